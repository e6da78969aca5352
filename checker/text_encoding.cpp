#include "checker/text_encoding.h"

#include "content/script_reader.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace dmo_check {

namespace {

bool continuation(unsigned char c)
{
    return c >= 0x80 && c <= 0xBF;
}

// The length of the valid UTF-8 sequence of two to four bytes at `i` of `bytes` (`size` long),
// or 0. Qt's decoder says whether a whole text is UTF-8, but not where in it each sequence
// stands, which the findings name.
int sequenceLength(const unsigned char* bytes, qsizetype size, qsizetype i)
{
    const auto at = [&](qsizetype k) -> unsigned char {
        return k < size ? bytes[k] : 0;
    };
    const unsigned char lead = at(i);
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(at(i + 1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char second = at(i + 1);
        const bool ok = (lead == 0xE0)   ? second >= 0xA0 && second <= 0xBF
                        : (lead == 0xED) ? second >= 0x80 && second <= 0x9F
                                         : continuation(second);
        return ok && continuation(at(i + 2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char second = at(i + 1);
        const bool ok = (lead == 0xF0)   ? second >= 0x90 && second <= 0xBF
                        : (lead == 0xF4) ? second >= 0x80 && second <= 0x8F
                                         : continuation(second);
        return ok && continuation(at(i + 2)) && continuation(at(i + 3)) ? 4 : 0;
    }
    return 0;
}

// The character of a valid sequence of `length` bytes.
char32_t sequenceCharacter(const unsigned char* sequence, int length)
{
    char32_t c = sequence[0] & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k)
        c = (c << 6) | (sequence[k] & 0x3F);
    return c;
}

// A character an author writes and an editor saves as UTF-8, which the program shows as two or
// three characters: one Windows-1252 holds, past the control characters.
bool garbledCharacter(char32_t c)
{
    return c >= 0xA0 && isWindows1252Character(c);
}

// Each byte's character as the program reads Windows-1252, and the way back.
struct Windows1252Table {
    QHash<char16_t, unsigned char> byteOf;
};

const Windows1252Table& windows1252Table()
{
    static const Windows1252Table table = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString characters = script_reader::decodeWindows1252(all);
        Windows1252Table t;
        for (qsizetype b = 0; b < characters.size() && b < 256; ++b)
            if (characters[b] != QChar::ReplacementCharacter)
                t.byteOf.insert(characters[b].unicode(), static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

// Counts lines as the program does: a line feed, a carriage return and line feed, or a carriage
// return alone each end one.
template <typename Unit>
class LineCounter {
public:
    // Moves on to index `i` of `text`, counting the line ends before it.
    int lineAt(const Unit* text, qsizetype size, qsizetype i)
    {
        for (; next_ < i && next_ < size; ++next_) {
            const Unit c = text[next_];
            if (c == Unit('\n') ||
                (c == Unit('\r') && (next_ + 1 == size || text[next_ + 1] != Unit('\n'))))
                ++line_;
        }
        return line_;
    }

private:
    qsizetype next_ = 0;
    int line_ = 1;
};

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString codePoint(char32_t c)
{
    return QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
}

using Conversion = Windows1252Conversion;

Conversion refused(const QString& from, const QString& why)
{
    return {Conversion::Outcome::Refused, from, {}, why};
}

// `text` as Windows-1252 bytes, encoded by Qt and read back as the program reads it: the same
// text, or the first character it cannot hold is named.
Conversion encodeWindows1252(const QString& text, const QString& from)
{
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return refused(from, QStringLiteral("Qt on this system cannot write Windows-1252 text"));
    QByteArray bytes = encoder(text);
    if (!encoder.hasError() && script_reader::decodeWindows1252(bytes) == text)
        return {Conversion::Outcome::Converted, from, bytes, {}};

    LineCounter<char16_t> lines;
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size();) {
        // One character at a time, a pair of surrogates as the character it makes.
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (!isWindows1252Character(c)) {
            Conversion conversion = refused(from, {});
            conversion.foreignCharacter =
                QStringLiteral("line %1 holds %2 (%3), which Windows-1252 cannot hold")
                    .arg(lines.lineAt(units, text.size(), i))
                    .arg(quoted(text.mid(i, width)), codePoint(c));
            conversion.why =
                conversion.foreignCharacter + QStringLiteral(": replace it, then convert again");
            return conversion;
        }
        i += width;
    }
    return refused(from, QStringLiteral("its text does not read back the same as "
                                        "Windows-1252"));
}

Conversion fromUtf16(const QByteArray& bytes)
{
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    const QString from = littleEndian ? QStringLiteral("little-endian UTF-16 text")
                                      : QStringLiteral("big-endian UTF-16 text");
    const QByteArray body = bytes.sliced(2);
    if (body.size() % 2 != 0)
        return refused(from, QStringLiteral("its last byte is half a UTF-16 character: the file "
                                            "is not whole"));
    QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(body);
    if (decoder.hasError()) {
        // Qt's decoder puts U+FFFD where a half of a pair of surrogates stands alone; the line
        // is counted here.
        LineCounter<char16_t> lines;
        const auto* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype at = text.indexOf(QChar::ReplacementCharacter);
        return refused(from,
                       QStringLiteral("line %1 holds a character that is no UTF-16: the "
                                      "file is not UTF-16 text throughout")
                           .arg(lines.lineAt(units, text.size(), std::max<qsizetype>(at, 0))));
    }
    return encodeWindows1252(text, from);
}

} // namespace

bool isWindows1252Character(char32_t c)
{
    return c <= 0xFFFF && windows1252Table().byteOf.contains(static_cast<char16_t>(c));
}

Utf8Evidence findUtf8(const QByteArray& bytes)
{
    Utf8Evidence evidence;
    evidence.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    const qsizetype start = evidence.byteOrderMark ? 3 : 0;

    // UTF-8 throughout, or where its first byte of Windows-1252 stands.
    qsizetype foreign = -1;
    for (qsizetype i = start; i < size;) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = sequenceLength(data, size, i);
        if (length == 0) {
            foreign = i;
            break;
        }
        i += length;
    }

    LineCounter<unsigned char> lines;
    if (foreign >= 0)
        evidence.firstWindows1252Line = lines.lineAt(data, size, foreign);
    lines = {};
    if (evidence.byteOrderMark) {
        evidence.sequences = 1;
        evidence.firstLine = 1;
        evidence.meant = QString(QChar(0xFEFF));
        evidence.shown = script_reader::decodeWindows1252(bytes.first(3));
    }
    for (qsizetype i = start; i < size;) {
        const int length = data[i] < 0x80 ? 0 : sequenceLength(data, size, i);
        if (length == 0 ||
            (foreign >= 0 && !garbledCharacter(sequenceCharacter(data + i, length)))) {
            ++i;
            continue;
        }
        // The mark alone says little about what follows; the first real character says more.
        if (evidence.sequences == (evidence.byteOrderMark ? 1 : 0)) {
            const QByteArray sequence = bytes.mid(i, length);
            evidence.firstLine = lines.lineAt(data, size, i);
            evidence.meant = QString::fromUtf8(sequence);
            evidence.shown = script_reader::decodeWindows1252(sequence);
        }
        ++evidence.sequences;
        i += length;
    }
    return evidence;
}

GarbledText findGarbled(QStringView text)
{
    // The caption's bytes in the script, one for each of its characters.
    const Windows1252Table& table = windows1252Table();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<char>(table.byteOf.value(text[i].unicode(), 0));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    const auto garbledAt = [&](qsizetype i) {
        const int length = data[i] < 0x80 ? 0 : sequenceLength(data, size, i);
        return length > 0 && garbledCharacter(sequenceCharacter(data + i, length)) ? length : 0;
    };

    // A long word is quoted up to this many characters on either side of its first sequence.
    // Words end at blanks and line ends; a non-breaking space may be part of a sequence.
    constexpr qsizetype reach = 40;
    const auto blank = [&](qsizetype i) {
        return text[i].unicode() < 0x80 && text[i].isSpace();
    };
    GarbledText garbled;
    for (qsizetype begin = 0; begin < size;) {
        if (blank(begin)) {
            ++begin;
            continue;
        }
        qsizetype end = begin;
        while (end < size && !blank(end))
            ++end;
        qsizetype first = -1;
        for (qsizetype i = begin; i < end && first < 0; ++i)
            if (garbledAt(i) > 0)
                first = i;
        if (first >= 0 && ++garbled.words == 1) {
            const qsizetype from = std::max(begin, first - reach);
            const qsizetype to = std::min(end, first + reach);
            garbled.shown = text.sliced(from, to - from).toString();
            for (qsizetype k = from; k < to;) {
                const int length = garbledAt(k);
                if (length > 0 && k + length <= to) {
                    garbled.meant += QString::fromUtf8(bytes.mid(k, length));
                    k += length;
                } else {
                    garbled.meant += text[k];
                    ++k;
                }
            }
        }
        begin = end;
    }
    return garbled;
}

Conversion convertToWindows1252(const QByteArray& bytes)
{
    using Outcome = Conversion::Outcome;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return fromUtf16(bytes);
    if (script_reader::encodingOf(bytes) == script_reader::Encoding::Utf16)
        return refused(QStringLiteral("UTF-16 text"),
                       QStringLiteral("it looks like UTF-16 text without a byte order mark, "
                                      "whose byte order cannot be told: save it as "
                                      "Windows-1252 (\"ANSI\") text in an editor"));

    const Utf8Evidence utf8 = findUtf8(bytes);
    const int sequences = utf8.sequences - (utf8.byteOrderMark ? 1 : 0);
    const QByteArray body = bytes.sliced(utf8.byteOrderMark ? 3 : 0);
    if (utf8.firstWindows1252Line == 0) {
        if (!utf8.byteOrderMark && sequences == 0)
            return {Outcome::AlreadyWindows1252, QStringLiteral("Windows-1252 text"), {}, {}};
        const QString from = utf8.byteOrderMark
                                 ? QStringLiteral("UTF-8 text with a byte order mark")
                                 : QStringLiteral("UTF-8 text");
        // The mark is taken off above; one more at the start would be a character of the text.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return encodeWindows1252(decoder(body), from);
    }
    if (sequences > 0)
        return refused(QStringLiteral("UTF-8 and Windows-1252 text"),
                       QStringLiteral("it mixes UTF-8 (line %1: %2 for %3) with Windows-1252 text "
                                      "(line %4), and which bytes are which cannot be told for "
                                      "sure: retype the characters of line %1 in an editor that "
                                      "saves Windows-1252")
                           .arg(utf8.firstLine)
                           .arg(quoted(utf8.shown), quoted(utf8.meant))
                           .arg(utf8.firstWindows1252Line));
    if (utf8.byteOrderMark)
        return {Outcome::Converted,
                QStringLiteral("Windows-1252 text after a UTF-8 byte order mark"),
                body,
                {},
                true};
    return {Outcome::AlreadyWindows1252, QStringLiteral("Windows-1252 text"), {}, {}};
}

} // namespace dmo_check
