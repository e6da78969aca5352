#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Scripts are Windows-1252 text; one saved as UTF-8 shows every umlaut as two odd characters.
namespace dmo_check {

struct Utf8Evidence {
    bool byteOrderMark = false; // the text starts with EF BB BF
    int sequences = 0;          // multi-byte UTF-8 sequences taken as such, the mark included
    int firstLine = 0;          // 1-based line of the first such sequence
    QString meant;              // the first sequence read as UTF-8, e.g. "ä"
    QString shown;              // the same bytes as the program shows them, e.g. "Ã¤"
    // The 1-based line of the first byte that is no part of UTF-8 text (a Windows-1252 umlaut);
    // 0 when the text after the mark is UTF-8 throughout.
    int firstWindows1252Line = 0;
};

// Where a text is UTF-8 throughout, every multi-byte sequence in it counts. Where it is not, two
// Windows-1252 characters may still make a sequence by chance ("ß" and "“" in „Fuß“); there only
// those count that spell a character Windows-1252 holds (what an author writes and an editor
// saves as UTF-8).
Utf8Evidence findUtf8(const QByteArray& bytes);

// The character `c` has a byte of its own in Windows-1252, as the program reads it.
bool isWindows1252Character(char32_t c);

// A caption as the program shows it, where UTF-8 text was read as Windows-1252 ("fÃ¼r").
struct GarbledText {
    int words = 0; // words with such sequences; 0 when the text has none
    QString shown; // the first of them, as shown: "fÃ¼r"
    QString meant; // what it says read as UTF-8: "für"
};

// The sequences of characters in `text` that are the bytes of a UTF-8 sequence for a printable
// character Windows-1252 holds ("Ã¼" for "ü", "â€ž" for "„").
GarbledText findGarbled(QStringView text);

// A script's bytes as Windows-1252 text: what --fix-encoding makes of a script saved as UTF-8
// (with or without a byte order mark) or UTF-16 (with its byte order mark).
struct Windows1252Conversion {
    enum class Outcome {
        AlreadyWindows1252, // nothing to do
        Converted,          // `bytes` holds the script as Windows-1252 text
        Refused,            // `why` says what stands in the way, with its line
    };
    Outcome outcome = Outcome::AlreadyWindows1252;
    QString from; // what the script is: "UTF-8 text", "big-endian UTF-16 text", …
    QByteArray bytes;
    QString why;
    bool markOnly = false; // Converted: only a UTF-8 byte order mark is taken off
    // Refused for a character Windows-1252 cannot hold: where it is and which it is ("line 4
    // holds "→" (U+2192), which Windows-1252 cannot hold"); empty otherwise.
    QString foreignCharacter;
};

// Every character is kept as it was, and so is every line end: only the bytes that spell each
// character change (and the byte order mark goes). Text that holds a character Windows-1252
// cannot hold, or mixes UTF-8 and Windows-1252, is refused.
Windows1252Conversion convertToWindows1252(const QByteArray& bytes);

} // namespace dmo_check
