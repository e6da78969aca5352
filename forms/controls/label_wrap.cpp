#include "forms/controls/label_wrap.h"

#include <QFontMetricsF>

namespace label_wrap {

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

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Widths are added up piece by piece, so that a long caption costs time in proportion to its
// length; `maxLines` ends the work once the label is full.
void wrapParagraph(QStringView text, double width, const Measure& measure, QStringList& lines,
                   qsizetype maxLines)
{
    QString line;
    double used = 0;
    qsizetype i = 0;
    while (i < text.size() && lines.size() < maxLines) {
        qsizetype j = i;
        while (j < text.size() && isBlank(text[j]))
            ++j;
        const QStringView blanks = text.mid(i, j - i);
        qsizetype k = j;
        while (k < text.size() && !isBlank(text[k]))
            ++k;
        const QStringView word = text.mid(j, k - j);
        i = k;

        if (word.isEmpty()) { // blanks at the end of the paragraph
            line += blanks;
            break;
        }
        QString piece = blanks.toString();
        piece += word;
        const double pieceWidth = measure(piece);
        if (used + pieceWidth <= width || (line.isEmpty() && blanks.isEmpty())) {
            line += piece;
            used += pieceWidth;
            continue;
        }
        // The word goes to the next line; blanks before it end this one.
        lines << (line.isEmpty() ? blanks.toString() : line);
        line = word.toString();
        used = measure(line);
    }
    if (lines.size() < maxLines)
        lines << line;
}

} // namespace

QStringList wrap(const QString& displayText, double width, const Measure& measure,
                 qsizetype maxLines)
{
    QStringList lines;
    for (const QStringView paragraph : QStringView(displayText).split(QChar::LineSeparator)) {
        if (lines.size() >= maxLines)
            break;
        wrapParagraph(paragraph, width, measure, lines, maxLines);
    }
    return lines;
}

double lineWidth(const QString& line, const Measure& measure)
{
    qsizetype end = line.size();
    while (end > 0 && isBlank(line[end - 1]))
        --end;
    return end == 0 ? 0 : measure(line.left(end));
}

QString displayText(const QString& caption)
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

Layout layout(const QString& caption, const QFont& font, QSizeF size, Qt::Alignment alignment)
{
    Layout result;
    const QFontMetricsF metrics(font);
    result.fullLines = static_cast<qsizetype>(size.height() / metrics.lineSpacing());
    if (caption.isEmpty())
        return result;
    const bool kerning = font.kerning();
    const auto measure = [&metrics, kerning](const QString& s) {
        return textWidth(metrics, kerning, s);
    };
    // Two lines more than are seen whole: the one cut off at the bottom, and one to tell
    // whether the caption goes on below it.
    const QStringList lines =
        wrap(displayText(caption), size.width(), measure, result.fullLines + 2);
    result.overflows = lines.size() > result.fullLines;
    double top = 0;
    for (const QString& line : lines) {
        if (top > size.height())
            break;
        double x = 0;
        if (alignment & (Qt::AlignHCenter | Qt::AlignRight)) {
            const double free = size.width() - lineWidth(line, measure);
            x = alignment & Qt::AlignHCenter ? free / 2 : free;
        }
        result.lines.append({line, x});
        top += metrics.lineSpacing();
    }
    return result;
}

} // namespace label_wrap
