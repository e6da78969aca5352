/*
 * Reads a demo script into fixed-width playlist lines. read() checks the file, caps its size,
 * decodes it as Windows-1252 and hands the text to parse(). parse() pulls records from a
 * RecordReader until only blanks remain or the room runs out. The reader keeps its position, the
 * current line number and whether the last delimiter was a comma. Each record is exactly
 * fieldCount fields, and a line end separates fields as a comma does, so a short line's record
 * carries on into the next line.
 */
#include "playback/script_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

namespace script_reader {

namespace {

// A script larger than this is no demo script; reading it whole would only waste memory.
constexpr qint64 maxScriptBytes = 64 * 1024 * 1024;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The few characters where Windows-1252 differs from Latin-1; 0 marks an unassigned code.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

// The view does not own the text, which must outlive the reader.
RecordReader::RecordReader(QStringView text)
    : p_(text.data())
    , end_(text.data() + text.size())
{}

// Trailing blanks and empty lines yield no further record.
bool RecordReader::atEnd() const
{
    for (const QChar* q = p_; q != end_; ++q)
        if (!isBlank(*q) && !isLineEnd(*q))
            return false;
    return true;
}

RawRecord RecordReader::next()
{
    RawRecord record;
    record.present = 0;
    for (int i = 0; i < fieldCount; ++i) {
        bool missing = false;
        record.fields[i] = field(missing, record.lines[i], record.quoted[i]);
        // present ends as one more than the index of the last field found before the text ran out.
        if (!missing)
            record.present = i + 1;
    }
    return record;
}

QStringView RecordReader::field(bool& missing, int& line, bool& quoted)
{
    // A field counts as missing only at the end of the text with no comma just before it, so a
    // trailing comma gives one more empty field.
    missing = p_ == end_ && !afterComma_;
    while (p_ != end_ && isBlank(*p_))
        ++p_;
    line = line_;
    quoted = p_ != end_ && *p_ == u'"';
    QStringView value;
    if (quoted) {
        const QChar* start = ++p_;
        while (p_ != end_ && *p_ != u'"') {
            // A CR LF pair is counted once, at its LF.
            if (*p_ == u'\n' || (*p_ == u'\r' && (p_ + 1 == end_ || p_[1] != u'\n')))
                ++line_;
            ++p_;
        }
        // An unclosed quote runs to the end of the text. After a closing quote, anything up to the
        // next delimiter is dropped.
        value = QStringView(start, p_);
        if (p_ != end_)
            ++p_;
        while (p_ != end_ && *p_ != u',' && !isLineEnd(*p_))
            ++p_;
    } else {
        const QChar* start = p_;
        while (p_ != end_ && *p_ != u',' && !isLineEnd(*p_))
            ++p_;
        const QChar* stop = p_;
        // Unquoted values lose trailing blanks; leading ones were skipped above.
        while (stop != start && isBlank(stop[-1]))
            --stop;
        value = QStringView(start, stop);
    }
    consumeDelimiter();
    return value;
}

void RecordReader::consumeDelimiter()
{
    afterComma_ = false;
    if (p_ == end_)
        return;
    if (*p_ == u',') {
        afterComma_ = true;
        ++p_;
        return;
    }
    if (*p_ == u'\r') {
        ++p_;
        if (p_ != end_ && *p_ == u'\n')
            ++p_;
    } else if (*p_ == u'\n') {
        ++p_;
    }
    ++line_;
}

QString playlistLine(int recordNumber, const Record& fields)
{
    const QStringView caption = fields[fieldCount - 1];
    QString line;
    line.reserve(captionColumn - 1 + caption.size());
    // Only the last three digits are kept: record 7 becomes "007", and record 1234 becomes "234".
    const int label = recordNumber % 1000;
    line += QChar(u'0' + label / 100);
    line += QChar(u'0' + label / 10 % 10);
    line += QChar(u'0' + label % 10);
    line += u"  ";
    for (std::size_t i = 0; i < fieldWidths.size(); ++i) {
        const qsizetype width = fieldWidths[i];
        // Each value is cut to its width or padded with spaces to it, so the caption starts in the
        // same column on every line.
        const QStringView value = fields[i].left(width);
        line += value;
        if (value.size() < width)
            line.append(QString(width - value.size(), u' '));
    }
    line += caption;
    return line;
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    if (decoder.isValid())
        return decoder(bytes);
    // Qt without a codec library: Latin-1 with the Windows characters in 0x80 to 0x9F.
    QString text = QString::fromLatin1(bytes);
    // Bytes 0x80 to 0x9F whose table entry is zero keep their Latin-1 code.
    for (QChar& c : text)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0 && cp1252High[c.unicode() - 0x80])
            c = QChar(cp1252High[c.unicode() - 0x80]);
    return text;
}

Parsed parse(const QString& text, int room)
{
    Parsed result;
    RecordReader reader(text);
    int counter = 0;
    while (!reader.atEnd()) {
        // Room is checked before each record: with room 2 and three records, two lines come back
        // with truncated set.
        if (result.lines.size() >= room) {
            result.truncated = true;
            break;
        }
        const RawRecord record = reader.next();
        // Only the last record's value survives the loop.
        result.incompleteLast = record.present < fieldCount;
        ++counter;
        result.lines.append(playlistLine(counter, record.fields));
    }
    return result;
}

Result read(const QString& path, int room)
{
    Result result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("Die Datei wurde nicht gefunden.");
        return result;
    }
    if (info.isDir()) {
        result.error = QStringLiteral("Sie ist ein Verzeichnis, keine Datei.");
        return result;
    }
    if (!info.isFile()) {
        // A pipe or a device could keep the program waiting for ever.
        result.error = QStringLiteral("Sie ist keine gewöhnliche Datei.");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Access and permission errors get their own message; any other failure quotes the file's
        // error text.
        const bool refused = errno == EACCES || errno == EPERM;
        result.error =
            refused ? QStringLiteral("Es fehlt die Berechtigung, sie zu lesen.")
                    : QStringLiteral("Sie lässt sich nicht öffnen (%1).").arg(file.errorString());
        return result;
    }
    if (file.size() > maxScriptBytes) {
        result.error = QStringLiteral("Sie ist mit %1 MB zu groß für ein Demo-Skript.")
                           .arg(file.size() / (1024 * 1024));
        return result;
    }
    // The size was checked first, but reading stops one byte past the limit however far the file
    // has grown since.
    const QByteArray bytes = file.read(maxScriptBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("Sie lässt sich nicht lesen (%1).").arg(file.errorString());
        return result;
    }
    result.parsed = parse(decodeWindows1252(bytes), room);
    // A truncated read still counts as ok; the caller sees parsed.truncated.
    result.ok = true;
    return result;
}

} // namespace script_reader
