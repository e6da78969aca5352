#include "checker/text_encoding.h"

#include "content/script_reader.h"

namespace dmo_check {

namespace {

bool continuation(unsigned char c)
{
    return c >= 0x80 && c <= 0xBF;
}

// The length of the valid UTF-8 sequence of two to four bytes at `i`, or 0.
int sequenceLength(const QByteArray& bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) -> unsigned char {
        return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0;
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

} // namespace

Utf8Evidence findUtf8(const QByteArray& bytes)
{
    Utf8Evidence evidence;
    evidence.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    int line = 1;
    for (qsizetype i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
            ++i;
            continue;
        }
        const int length = sequenceLength(bytes, i);
        if (length == 0) {
            ++i;
            continue;
        }
        const QByteArray sequence = bytes.mid(i, length);
        // The mark alone says little about what follows; the first real character says more.
        if (evidence.sequences == 0 || (evidence.byteOrderMark && evidence.sequences == 1)) {
            evidence.firstLine = line;
            evidence.meant = QString::fromUtf8(sequence);
            evidence.shown = script_reader::decodeWindows1252(sequence);
        }
        ++evidence.sequences;
        i += length;
    }
    return evidence;
}

} // namespace dmo_check
