#pragma once

#include <QByteArray>
#include <QString>

// Scripts are Windows-1252 text; one saved as UTF-8 shows every umlaut as two odd characters.
namespace dmo_check {

struct Utf8Evidence {
    bool byteOrderMark = false; // the text starts with EF BB BF
    int sequences = 0;          // valid multi-byte UTF-8 sequences, the mark included
    int firstLine = 0;          // 1-based line of the first such sequence
    QString meant;              // the first sequence read as UTF-8, e.g. "ä"
    QString shown;              // the same bytes as the program shows them, e.g. "Ã¤"
};

Utf8Evidence findUtf8(const QByteArray& bytes);

} // namespace dmo_check
