#include "forms/controls/label_wrap.h"

namespace label_wrap {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

void wrapParagraph(QStringView text, double width, const Measure& measure, QStringList& lines)
{
    QString line;
    qsizetype i = 0;
    while (i < text.size()) {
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
        QString candidate = line;
        candidate += blanks;
        candidate += word;
        if (measure(candidate) <= width || (line.isEmpty() && blanks.isEmpty())) {
            line = std::move(candidate);
            continue;
        }
        // The word goes to the next line; blanks before it end this one.
        lines << (line.isEmpty() ? blanks.toString() : line);
        line = word.toString();
    }
    lines << line;
}

} // namespace

QStringList wrap(const QString& displayText, double width, const Measure& measure)
{
    QStringList lines;
    for (const QStringView paragraph : QStringView(displayText).split(QChar::LineSeparator))
        wrapParagraph(paragraph, width, measure, lines);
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
