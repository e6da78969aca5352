#include "forms/controls/form_label.h"

#include "forms/controls/appearance.h"
#include "forms/controls/label_wrap.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Printable Latin letters, punctuation, currency signs and the trade mark: every printable
// character a script can hold. None of them combines with its neighbours or moves to a tab stop.
bool isPlainLatin(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x0300) || (u >= 0x2010 && u <= 0x20CF) ||
           u == 0x2122;
}

// Without kerning, such text is as wide as its characters' advances added up, which costs a
// fraction of shaping each word; anything else is shaped.
double textWidth(const QFontMetricsF& metrics, bool kerning, const QString& text)
{
    double width = 0;
    for (const QChar c : text) {
        if (kerning || !isPlainLatin(c))
            return metrics.horizontalAdvance(text);
        width += metrics.horizontalAdvance(c);
    }
    return width;
}

} // namespace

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

QList<FormLabel::Line> FormLabel::visibleLines() const
{
    QList<Line> shown;
    if (caption_.isEmpty())
        return shown;
    const QFontMetricsF metrics(font());
    const bool kerning = font().kerning();
    const auto measure = [&metrics, kerning](const QString& s) {
        return textWidth(metrics, kerning, s);
    };
    // Only as many lines as the label can show are laid out.
    const auto maxLines = static_cast<qsizetype>(height() / metrics.lineSpacing()) + 2;
    const QStringList lines = label_wrap::wrap(displayText(caption_), width(), measure, maxLines);
    double top = 0;
    for (const QString& line : lines) {
        if (top > height())
            break;
        double x = 0;
        if (alignment_ & (Qt::AlignHCenter | Qt::AlignRight)) {
            const double free = width() - label_wrap::lineWidth(line, measure);
            x = alignment_ & Qt::AlignHCenter ? free / 2 : free;
        }
        shown.append({line, x});
        top += metrics.lineSpacing();
    }
    return shown;
}

void FormLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (back_.isValid())
        p.fillRect(rect(), back_);
    const QList<Line> lines = visibleLines();
    if (lines.isEmpty())
        return;
    const QFontMetricsF metrics(font());
    p.setPen(text_.isValid() ? text_ : palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.setClipRect(rect());
    double y = metrics.ascent();
    for (const Line& line : lines) {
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
