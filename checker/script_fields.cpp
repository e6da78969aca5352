/*
 * Turns a script's text into located fields for the checks, and finds single lines to quote in
 * messages. splitFields splits with the program's own record reader, so fields break exactly where
 * the program breaks them. It walks the records in order and keeps only the fields of the first
 * `maxRecords` records, as views into `text`, which must outlive the result.
 */
#include "checker/script_fields.h"

#include "content/script_reader.h"

namespace dmo_check {

namespace {

// What stands between a closing quote at `from` - 1 and the end of its field.
QStringView afterClosingQuote(const QChar* from, const QChar* end)
{
    // Scans to the field's comma, to a line end or to the end of the text, then trims; for `"ab"
    // x,` it returns "x".
    const QChar* stop = from;
    while (stop != end && *stop != u',' && *stop != u'\r' && *stop != u'\n')
        ++stop;
    return QStringView(from, stop).trimmed();
}

} // namespace

ScriptFields splitFields(QStringView text, int maxRecords)
{
    ScriptFields result;
    script_reader::RecordReader reader(text);
    // A quoted field whose view reaches this point never found its closing quote.
    const QChar* textEnd = text.data() + text.size();
    int previousLine = 0;
    while (!reader.atEnd()) {
        const script_reader::RawRecord record = reader.next();
        ++result.records;
        // These two are updated for records past the limit too, so they always describe the very
        // last record of the text.
        result.lastPresent = record.present;
        result.lastLine = record.lines[0];
        if (result.records > maxRecords) {
            // Only the first record past the limit sets the line; later ones leave it.
            if (!result.cutOff)
                result.cutOffLine = record.lines[0];
            result.cutOff = true;
            continue;
        }
        for (int i = 0; i < record.present; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const QStringView value = record.fields[k];
            Field field;
            field.text = value;
            field.line = record.lines[k];
            field.quoted = record.quoted[k];
            // previousLine starts at 0 and lines are 1-based, so the first field always starts a
            // line.
            field.startsLine = field.line != previousLine;
            field.unclosedQuote = field.quoted && value.data() + value.size() == textEnd;
            if (field.quoted && !field.unclosedQuote)
                field.dropped = afterClosingQuote(value.data() + value.size() + 1, textEnd);
            previousLine = field.line;
            result.fields.push_back(std::move(field));
        }
    }
    return result;
}

QStringView lineText(QStringView text, int line)
{
    int current = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() && current < line; ++i) {
        if (text[i] == u'\n' ||
            (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
            ++current;
            start = i + 1;
        }
    }
    if (current != line)
        return {};
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.sliced(start, end - start);
}

} // namespace dmo_check
