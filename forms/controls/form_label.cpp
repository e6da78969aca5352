#include "forms/controls/form_label.h"

#include "forms/controls/label_wrap.h"
#include "forms/fonts.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

FormLabel::FormLabel(QWidget* parent)
    : QWidget(parent)
    , Placed(this)
{
    setFocusPolicy(Qt::NoFocus);
}

void FormLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

bool FormLabel::setFontSize(double points)
{
    if (!(points >= 1 && points <= 2160))
        return false;
    points_ = points;
    QFont f = font();
    f.setPixelSize(fontPixels(points));
    setFont(f);
    return true;
}

void FormLabel::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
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
    return label_wrap::layout(caption_, font(), size(), alignment_).lines;
}

void FormLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (back_.isValid())
        p.fillRect(rect(), back_);
    const QList<label_wrap::Line> lines = visibleLines();
    if (lines.isEmpty())
        return;
    const QFontMetricsF metrics(font());
    p.setPen(text_.isValid() ? text_ : palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.setClipRect(rect());
    double y = metrics.ascent();
    for (const label_wrap::Line& line : lines) {
        p.drawText(QPointF(line.x, y), line.text);
        y += metrics.lineSpacing();
    }
}

void FormLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void FormLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
