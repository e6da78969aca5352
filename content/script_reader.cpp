#include "content/script_reader.h"

#include "content/safe_files.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace script_reader {

namespace {

// Scripts are parsed either as decoded text (QChar) or straight from their Windows-1252 bytes
// (char): every byte is one character, and the commas, quotes, blanks and line ends that give a
// script its structure are ASCII, the same in both.
char16_t unit(QChar c)
{
    return c.unicode();
}
char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}

template <typename Char>
bool isBlank(Char c)
{
    return unit(c) == u' ' || unit(c) == u'\t';
}
template <typename Char>
bool isLineEnd(Char c)
{
    return unit(c) == u'\r' || unit(c) == u'\n';
}

// The few characters where Windows-1252 differs from Latin-1; 0 marks an unassigned code.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The columns of fields 1 to 9, after the record number and two blanks, before the caption.
constexpr int fieldColumns = [] {
    int n = 0;
    for (int width : fieldWidths)
        n += width;
    return n;
}();
static_assert(3 + 2 + fieldColumns == captionColumn - 1);

// The first of `targets` in [p, end), or end. Fields are scanned a block of characters at a
// time (16 bytes, or 8 characters of text); this is where reading a script spends most of its
// time.
template <char... targets, typename Char>
const Char* findFirst(const Char* p, const Char* end)
{
#if defined(__SSE2__)
    constexpr qsizetype lanes = 16 / sizeof(Char);
    const auto equal = [](__m128i chunk, char c) {
        if constexpr (sizeof(Char) == 1)
            return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c));
        else
            return _mm_cmpeq_epi16(chunk, _mm_set1_epi16(c));
    };
    while (end - p >= lanes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = _mm_setzero_si128();
        ((hit = _mm_or_si128(hit, equal(chunk, targets))), ...);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask)
            return p + std::countr_zero(mask) / sizeof(Char);
        p += lanes;
    }
#endif
    while (p != end && ((unit(*p) != char16_t(targets)) && ...))
        ++p;
    return p;
}

template <typename Char>
const Char* findDelimiter(const Char* p, const Char* end)
{
    return findFirst<',', '\r', '\n'>(p, end);
}

template <typename Char>
const Char* findQuote(const Char* p, const Char* end)
{
    return findFirst<'"'>(p, end);
}

// A field's characters, in the text or the bytes being parsed.
template <typename Char>
struct Span {
    const Char* data = nullptr;
    qsizetype size = 0;
};

// Sequential input over a text, shared by RecordReader and the parsers: the position, the line
// number and whether the last delimiter was a comma.
template <typename Char>
struct Cursor {
    const Char* p;
    const Char* end;
    int line;
    bool afterComma;

    bool atEnd() const
    {
        for (const Char* q = p; q != end; ++q)
            if (!isBlank(*q) && !isLineEnd(*q))
                return false;
        return true;
    }

    void consumeDelimiter()
    {
        afterComma = false;
        if (p == end)
            return;
        if (unit(*p) == u',') {
            afterComma = true;
            ++p;
            return;
        }
        if (unit(*p) == u'\r') {
            ++p;
            if (p != end && unit(*p) == u'\n')
                ++p;
        } else if (unit(*p) == u'\n') {
            ++p;
        }
        ++line;
    }

    // One field; see RecordReader. Line ends inside quotes are counted only where the lines
    // are wanted.
    template <bool countLines>
    Span<Char> field(bool& missing, int& fieldLine, bool& quoted)
    {
        missing = p == end && !afterComma;
        while (p != end && isBlank(*p))
            ++p;
        fieldLine = line;
        quoted = p != end && unit(*p) == u'"';
        Span<Char> value;
        if (quoted) {
            const Char* start = ++p;
            p = findQuote(start, end);
            if constexpr (countLines) {
                for (const Char* q = start; q != p; ++q)
                    if (unit(*q) == u'\n' ||
                        (unit(*q) == u'\r' && (q + 1 == end || unit(q[1]) != u'\n')))
                        ++line;
            }
            value = {start, p - start};
            if (p != end)
                ++p;
            p = findDelimiter(p, end);
        } else {
            const Char* start = p;
            p = findDelimiter(p, end);
            const Char* stop = p;
            while (stop != start && isBlank(stop[-1]))
                --stop;
            value = {start, stop - start};
        }
        consumeDelimiter();
        return value;
    }
};

// Windows-1252 as this Qt decodes it, byte by byte; usable for whole texts when it is Latin-1
// but for 0x80 … 0x9F (a single-byte code: each byte is one character on its own).
struct Cp1252Table {
    bool latin1Elsewhere = false;
    std::array<char16_t, 256> characters{}; // each byte's character, where latin1Elsewhere
};

QString decodeWithCodec(const QByteArray& bytes, bool& decoded)
{
    QStringDecoder decoder("windows-1252");
    decoded = decoder.isValid();
    return decoded ? QString(decoder(bytes)) : QString();
}

const Cp1252Table& cp1252Table()
{
    static const Cp1252Table table = [] {
        Cp1252Table t;
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        bool decoded = false;
        QString text = decodeWithCodec(all, decoded);
        if (!decoded) {
            text = QString::fromLatin1(all);
            for (int b = 0x80; b < 0xA0; ++b)
                if (cp1252High[b - 0x80])
                    text[b] = QChar(cp1252High[b - 0x80]);
        }
        if (text.size() != 256)
            return t;
        for (int b = 0; b < 256; ++b) {
            const char16_t c = text[b].unicode();
            const bool high = b >= 0x80 && b < 0xA0;
            if (!high && c != b)
                return t;
            t.characters[static_cast<std::size_t>(b)] = high && c ? c : static_cast<char16_t>(b);
        }
        t.latin1Elsewhere = true;
        return t;
    }();
    return table;
}

} // namespace

RecordReader::RecordReader(QStringView text)
    : p_(text.data())
    , end_(text.data() + text.size())
{}

bool RecordReader::atEnd() const
{
    return Cursor<QChar>{p_, end_, line_, afterComma_}.atEnd();
}

RawRecord RecordReader::next()
{
    RawRecord record;
    record.present = 0;
    for (int i = 0; i < fieldCount; ++i) {
        bool missing = false;
        record.fields[i] = field(missing, record.lines[i], record.quoted[i]);
        if (!missing)
            record.present = i + 1;
    }
    return record;
}

QStringView RecordReader::field(bool& missing, int& line, bool& quoted)
{
    Cursor<QChar> cursor{p_, end_, line_, afterComma_};
    const Span<QChar> value = cursor.field<true>(missing, line, quoted);
    p_ = cursor.p;
    line_ = cursor.line;
    afterComma_ = cursor.afterComma;
    return QStringView(value.data, value.size);
}

namespace {

// Latin-1 widened a block at a time, with the few bytes from 0x80 to 0x9F put right; short runs
// (most fields) a byte at a time from the table.
void widenWindows1252(const char* data, qsizetype size, char16_t* out, const Cp1252Table& table)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i top3 = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i c1 = _mm_set1_epi8(static_cast<char>(0x80));
    for (; size - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(chunk, top3), c1)));
        for (; mask; mask &= mask - 1) {
            const qsizetype at = i + std::countr_zero(mask);
            out[at] = table.characters[bytes[at]];
        }
    }
#endif
    for (; i < size; ++i)
        out[i] = table.characters[bytes[i]];
}

// A field's characters into a playlist line: copied from text, widened from bytes.
void copyField(QChar* out, Span<QChar> field, qsizetype n, const Cp1252Table&)
{
    std::memcpy(static_cast<void*>(out), field.data, static_cast<std::size_t>(n) * sizeof(QChar));
}
void copyField(QChar* out, Span<char> field, qsizetype n, const Cp1252Table& table)
{
    widenWindows1252(field.data, n, reinterpret_cast<char16_t*>(out), table);
}

template <typename Char>
using Fields = std::array<Span<Char>, fieldCount>;

// The characters of a caption a playlist line keeps: at most maxCaptionLength, and never half of
// a character written as two (a script's Windows-1252 text has none; text given as such may).
template <typename Char>
qsizetype keptCaptionLength(Span<Char> caption)
{
    if (caption.size <= maxCaptionLength)
        return caption.size;
    if constexpr (sizeof(Char) == sizeof(QChar)) {
        if (caption.data[maxCaptionLength - 1].isHighSurrogate())
            return maxCaptionLength - 1;
    }
    return maxCaptionLength;
}

template <typename Char>
qsizetype playlistLineLength(const Fields<Char>& fields)
{
    return captionColumn - 1 + keptCaptionLength(fields[fieldCount - 1]);
}

// Writes the playlist line at `out`, which has room for playlistLineLength() characters.
template <typename Char>
void writePlaylistLine(QChar* out, int recordNumber, const Fields<Char>& fields,
                       const Cp1252Table& table)
{
    const Span<Char> caption = fields[fieldCount - 1];
    const int label = recordNumber % 1000;
    *out++ = QChar(u'0' + label / 100);
    *out++ = QChar(u'0' + label / 10 % 10);
    *out++ = QChar(u'0' + label % 10);
    *out++ = u' ';
    *out++ = u' ';
    // Blanks in all field columns at once, then each field over them.
    static constexpr auto blanks = [] {
        std::array<char16_t, fieldColumns> b{};
        b.fill(u' ');
        return b;
    }();
    std::memcpy(static_cast<void*>(out), blanks.data(), sizeof blanks);
    for (std::size_t i = 0; i < fieldWidths.size(); ++i) {
        const qsizetype width = fieldWidths[i];
        const qsizetype n = std::min(fields[i].size, width);
        if (n > 0) // a missing field has no data at all
            copyField(out, fields[i], n, table);
        out += width;
    }
    if (const qsizetype kept = keptCaptionLength(caption); kept > 0)
        copyField(out, caption, kept, table);
}

template <typename Char>
Parsed parseText(const Char* begin, const Char* end, int room)
{
    Parsed result;
    const Cp1252Table& table = cp1252Table();
    Cursor<Char> cursor{begin, end, 1, false};
    int counter = 0;
    Fields<Char> fields;
    while (!cursor.atEnd()) {
        if (result.lines.size() >= room) {
            result.truncated = true;
            break;
        }
        int present = 0;
        for (int i = 0; i < fieldCount; ++i) {
            bool missing = false;
            int line = 0;
            bool quoted = false;
            fields[i] = cursor.template field<false>(missing, line, quoted);
            if (!missing)
                present = i + 1;
            if (i == 0)
                result.recordLines.append(line);
        }
        result.incompleteLast = present < fieldCount;
        ++counter;
        // Written in place: the line's length is known before it is made.
        writePlaylistLine(result.lines.appendUninitialized(playlistLineLength(fields)), counter,
                          fields, table);
    }
    return result;
}

} // namespace

QString playlistLine(int recordNumber, const Record& fields)
{
    Fields<QChar> spans;
    for (int i = 0; i < fieldCount; ++i)
        spans[i] = {fields[i].data(), fields[i].size()};
    QString line(playlistLineLength(spans), Qt::Uninitialized);
    writePlaylistLine(line.data(), recordNumber, spans, cp1252Table());
    return line;
}

QString decodeWindows1252(const QByteArray& bytes)
{
    const Cp1252Table& table = cp1252Table();
    if (!table.latin1Elsewhere) {
        bool decoded = false;
        QString text = decodeWithCodec(bytes, decoded);
        if (decoded)
            return text;
    }
    if (bytes.isEmpty())
        return {};
    QString text(bytes.size(), Qt::Uninitialized);
    widenWindows1252(bytes.constData(), bytes.size(), reinterpret_cast<char16_t*>(text.data()),
                     table);
    return text;
}

Parsed parse(const QString& text, int room)
{
    return parseText(text.constData(), text.constData() + text.size(), room);
}

Parsed parseWindows1252(const QByteArray& bytes, int room)
{
    // Straight from the bytes where each stands for one character the table knows: no decoded
    // copy of the whole text (twice its size) to be written and read again.
    if (!cp1252Table().latin1Elsewhere)
        return parse(decodeWindows1252(bytes), room);
    return parseText(bytes.constData(), bytes.constData() + bytes.size(), room);
}

namespace {

// The reason a script could not be read, in words for the program's user.
QString reasonForUser(const Loaded& loaded)
{
    switch (loaded.failure) {
    case Failure::None:
        break;
    case Failure::Missing:
        return QStringLiteral("Die Datei wurde nicht gefunden.");
    case Failure::Folder:
        return QStringLiteral("Sie ist ein Verzeichnis, keine Datei.");
    case Failure::NotAFile:
        // A pipe or a device could keep the program waiting for ever.
        return QStringLiteral("Sie ist keine gewöhnliche Datei.");
    case Failure::Link:
        return QStringLiteral("Sie ist ein symbolischer Link, keine Datei.");
    case Failure::NoPermission:
        return QStringLiteral("Es fehlt die Berechtigung, sie zu lesen.");
    case Failure::Unopenable:
        return QStringLiteral("Sie lässt sich nicht öffnen (%1).").arg(loaded.detail);
    case Failure::TooLarge:
        return QStringLiteral("Sie ist mit %1 MB zu groß für ein Demo-Skript.")
            .arg(loaded.size / (1024 * 1024));
    case Failure::ReadError:
        return QStringLiteral("Sie lässt sich nicht lesen (%1).").arg(loaded.detail);
    }
    return {};
}

} // namespace

Loaded load(const QString& path)
{
    Loaded loaded;
    const safe_files::Opened opened = safe_files::openRegularFile(path);
    switch (opened.failure) {
    case safe_files::Opened::Failure::None:
        break;
    case safe_files::Opened::Failure::Missing:
        loaded.failure = Failure::Missing;
        return loaded;
    case safe_files::Opened::Failure::NotAFile:
        // Not opened, and not a link: what the path is now only chooses the words.
        loaded.failure = safe_files::stateOf(path).kind == safe_files::State::Kind::Folder
                             ? Failure::Folder
                             : Failure::NotAFile;
        loaded.detail = opened.error;
        return loaded;
    case safe_files::Opened::Failure::Link:
        loaded.failure = Failure::Link;
        loaded.detail = opened.error;
        return loaded;
    case safe_files::Opened::Failure::Unreadable:
        loaded.failure = opened.error == safe_files::systemError(EACCES) ||
                                 opened.error == safe_files::systemError(EPERM)
                             ? Failure::NoPermission
                             : Failure::Unopenable;
        loaded.detail = opened.error;
        return loaded;
    }
    QFile& file = *opened.file;
    loaded.size = opened.state.size;
    if (loaded.size > maxScriptBytes) {
        loaded.failure = Failure::TooLarge;
        return loaded;
    }
    // As many bytes as the file holds, one more to see whether it grew while being read, and
    // never more than one past the limit. (A buffer of the largest size for every script would
    // be fresh memory each time, with every page of it touched anew.)
    QByteArray bytes(loaded.size + 1, Qt::Uninitialized);
    qint64 got = 0;
    for (qint64 n; (n = file.read(bytes.data() + got, bytes.size() - got)) > 0;) {
        got += n;
        if (got == bytes.size()) {
            if (got > maxScriptBytes)
                break;
            bytes.resize(std::min(2 * got, maxScriptBytes + 1));
        }
    }
    if (file.error() != QFileDevice::NoError) {
        loaded.failure = Failure::ReadError;
        loaded.detail = file.errorString();
        return loaded;
    }
    if (got > maxScriptBytes) { // it grew while it was read
        loaded.failure = Failure::TooLarge;
        loaded.size = got;
        return loaded;
    }
    bytes.resize(got);
    loaded.bytes = std::move(bytes);
    return loaded;
}

Result read(const QString& path, int room)
{
    Result result;
    const Loaded loaded = load(path);
    if (loaded.failure != Failure::None) {
        result.failure = loaded.failure;
        result.error = reasonForUser(loaded);
        return result;
    }
    result.parsed = parseWindows1252(loaded.bytes, room);
    result.encoding = encodingOf(loaded.bytes);
    result.ok = true;
    return result;
}

Encoding encodingOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        (bytes.size() >= 2 && bytes.count('\0') * 3 >= bytes.size()))
        return Encoding::Utf16;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8ByteOrderMark;
    return Encoding::Windows1252;
}

} // namespace script_reader
