/*
 * Cuts one fixed-column playlist line into a slide's values, and reads the number that a text
 * field starts with.
 */
#include "content/slide_values.h"

#include "content/script_reader.h"

SlideValues SlideValues::fromPlaylistLine(const QString& line)
{
    const QStringView view(line);
    SlideValues values;
    // Field n counts from 1: it starts at fieldOffset(n), is fieldWidths[n - 1] wide, and has its
    // blanks at both ends trimmed.
    const auto field = [view](int n) {
        return view.mid(script_reader::fieldOffset(n), script_reader::fieldWidths[n - 1]).trimmed();
    };
    values.pictureName = field(1).toString();
    values.fontSize = leadingNumber(field(4));
    values.bold = field(5).compare(u"wahr", Qt::CaseInsensitive) == 0;
    values.caption = view.mid(script_reader::captionColumn - 1).toString();
    return values;
}

double leadingNumber(QStringView text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    const qsizetype digitsFrom = end;
    // Only ASCII digits are taken, because isDigit also accepts digits of other scripts; the kept
    // prefix then holds only a sign, ASCII digits and a point.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    bool digits = end > digitsFrom;
    // A point counts only when digits follow it: "12.x" gives 12, ".5" gives 0.5, and "-" alone
    // gives 0.
    if (end < text.size() && text[end] == u'.') {
        const qsizetype afterPoint = end + 1;
        qsizetype q = afterPoint;
        while (q < text.size() && text[q].isDigit() && text[q].unicode() < 128)
            ++q;
        if (q > afterPoint) {
            digits = true;
            end = q;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok ? value : 0;
}
