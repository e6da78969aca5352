#include "forms/controls/label_wrap.h"

namespace label_wrap {

namespace {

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

} // namespace label_wrap
