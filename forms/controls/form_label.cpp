/*
 * FormLabel draws a caption wrapped by label_wrap, in a font whose pixel size comes from its point
 * size and the scale held in its twips geometry. Each setter stores its value and calls update().
 * paintEvent then lays the caption out again from the current caption, font and widget size. Being
 * clickable is not a separate flag: isClickable() reads the focus policy back. A click comes from
 * a left press followed by a left release inside the label, or from Space, Return or Enter while
 * the label has focus.
 */
#include "forms/controls/form_label.h"

#include "forms/controls/focus_frame.h"
#include "forms/controls/label_wrap.h"
#include "forms/fonts.h"
#include "show/stage_layout.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

FormLabel::FormLabel(QWidget* parent)
    : QWidget(parent)
    , Placed(this)
{
    // NoFocus also means the label starts out not clickable, because isClickable() tests the focus
    // policy.
    setFocusPolicy(Qt::NoFocus);
}

void FormLabel::setCaption(const QString& caption)
{
    // An equal caption returns here, so it causes no repaint and no accessibility event.
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    // Read out when it changes, as a screen reader is told of any label's new text.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

bool FormLabel::setFontSize(double points)
{
    // A refused size leaves both points_ and the font untouched, and the caller gets false.
    if (!stage_layout::labelTakes(points))
        return false;
    points_ = points;
    QFont f = font();
    // For example, the default 8.25 points at scale 1 gives 8.25*96/72 = 11 pixels, and at scale 2
    // gives 22.
    f.setPixelSize(fontPixels(points, twips().scale()));
    setFont(f);
    return true;
}

void FormLabel::setScale(double scale)
{
    twips().setScale(scale);
    // The stored point size is applied again, so the text grows with the label's place on the
    // form.
    setFontSize(points_);
}

void FormLabel::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void FormLabel::setClickable(bool clickable)
{
    // StrongFocus lets the label take focus by both Tab and click, which is what makes it read as
    // clickable.
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
}

void FormLabel::setAlignment(Qt::Alignment horizontal)
{
    alignment_ = horizontal;
    update();
}

void FormLabel::setTextColour(const QColor& colour)
{
    text_ = colour;
    update();
}

void FormLabel::setBackColour(const QColor& colour)
{
    back_ = colour;
    update();
}

QList<label_wrap::Line> FormLabel::visibleLines() const
{
    // Nothing is cached: each call wraps the whole caption again.
    return label_wrap::layout(caption_, font(), size(), alignment_).lines;
}

void FormLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // An invalid back colour skips the fill, so the parent shows through.
    if (back_.isValid())
        p.fillRect(rect(), back_);
    if (hasFocus())
        paintFocusFrame(p, rect());
    const QList<label_wrap::Line> lines = visibleLines();
    if (lines.isEmpty())
        return;
    const QFontMetricsF metrics(font());
    p.setPen(text_.isValid() ? text_ : palette().color(QPalette::ButtonText));
    p.setFont(font());
    // The last line drawn may be only partly inside the rect, and the clip cuts it off there.
    p.setClipRect(rect());
    // The first baseline sits one ascent below the top, and each next one is a line spacing lower,
    // matching the line tops that layout counts.
    double y = metrics.ascent();
    for (const label_wrap::Line& line : lines) {
        p.drawText(QPointF(line.x, y), line.text);
        y += metrics.lineSpacing();
    }
}

void FormLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Auto-repeat is ignored, so holding a key down gives only one click.
    if (isClickable() && !event->isAutoRepeat() &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormLabel::focusInEvent(QFocusEvent* event)
{
    // paintEvent draws the focus frame only while hasFocus(), so each focus change needs a
    // repaint.
    update();
    QWidget::focusInEvent(event);
}

void FormLabel::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void FormLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void FormLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged out of the label and released there gives no click; pressed_ is
    // cleared either way.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
