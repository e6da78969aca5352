#include "forms/controls/form_label.h"

#include "forms/controls/appearance.h"
#include "forms/controls/label_wrap.h"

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

QString FormLabel::displayText(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'\r' || c == u'\n') {
            const bool pair = i + 1 < caption.size() && caption.at(i + 1) != c &&
                              (caption.at(i + 1) == u'\r' || caption.at(i + 1) == u'\n');
            if (pair)
                ++i;
            out += QChar::LineSeparator;
        } else {
            out += c;
        }
    }
    return out;
}

void FormLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (back_.isValid())
        p.fillRect(rect(), back_);
    if (caption_.isEmpty())
        return;

    const QFontMetricsF metrics(font());
    const auto measure = [&metrics](const QString& s) {
        return metrics.horizontalAdvance(s);
    };
    // Only as many lines as the label can show are laid out.
    const auto visibleLines = static_cast<qsizetype>(height() / metrics.lineSpacing()) + 2;
    const QStringList lines =
        label_wrap::wrap(displayText(caption_), width(), measure, visibleLines);

    p.setPen(text_.isValid() ? text_ : palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.setClipRect(rect());
    double y = metrics.ascent();
    for (const QString& line : lines) {
        if (y - metrics.ascent() > height())
            break;
        double x = 0;
        if (alignment_ & (Qt::AlignHCenter | Qt::AlignRight)) {
            const double free = width() - label_wrap::lineWidth(line, measure);
            x = alignment_ & Qt::AlignHCenter ? free / 2 : free;
        }
        p.drawText(QPointF(x, y), line);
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
