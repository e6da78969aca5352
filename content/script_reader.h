#pragma once

#include "content/line_list.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// Demo scripts: Windows-1252 text, records of ten comma-separated fields, read in five steps of
// 1, 2, 4, 2 and 1 fields. Each record becomes one fixed-column playlist line.
namespace script_reader {

inline constexpr int fieldCount = 10;
inline constexpr int captionColumn = 80; // 1-based column where the caption starts
inline constexpr int maxPlaylistLines = 32767;
// A script larger than this is no demo script; reading it whole would only waste memory.
inline constexpr qint64 maxScriptBytes = 64 * 1024 * 1024;
// The characters of a caption a playlist line keeps; the rest of a longer caption is dropped.
// The caption band can never show as many: its label is 467 x 84 pixels at scale 1 (and scales
// with its font), which at the smallest size a caption takes (1 point) holds fewer than 40,000
// characters of one pixel each. Without a bound one record could make a line of 64 MiB, and
// everything that reads the line (the show, the checker's layout of the caption) would copy it.
inline constexpr qsizetype maxCaptionLength = 64 * 1024;
inline constexpr std::array<int, 9> fieldWidths = {15, 7, 7, 4, 8, 12, 12, 3, 6};
// A playlist line starts with the record number (3 columns) and two blanks.
inline constexpr int firstFieldColumn = 6;

// The 0-based index in a playlist line where field `field` (1 to 9) starts.
constexpr int fieldOffset(int field)
{
    int offset = firstFieldColumn - 1;
    for (int i = 1; i < field; ++i)
        offset += fieldWidths[static_cast<std::size_t>(i - 1)];
    return offset;
}
static_assert(fieldOffset(fieldCount) == captionColumn - 1);

using Record = std::array<QStringView, fieldCount>;

// One record as it stands in a script's text.
struct RawRecord {
    Record fields;                         // views into the text; empty where missing
    std::array<int, fieldCount> lines{};   // 1-based line on which each field starts
    std::array<bool, fieldCount> quoted{}; // the field was written in double quotes
    int present = fieldCount;              // fewer when the text ended inside the record
};

// Comma-separated sequential input: a comma or a line end ends a field, blanks before and
// after an unquoted field are dropped, and a field that starts with a double quote runs to the
// next one (commas, blanks and line ends included; what follows the closing quote up to the
// delimiter is dropped). Records are taken ten fields at a time; the end of the text is
// tested only before a record, and blanks and line ends at the very end make no record.
class RecordReader {
public:
    explicit RecordReader(QStringView text);

    bool atEnd() const;
    RawRecord next();

private:
    QStringView field(bool& missing, int& line, bool& quoted);

    const QChar* p_;
    const QChar* end_;
    int line_ = 1;
    bool afterComma_ = false;
};

// "001" for the first record, "000" for the thousandth, "234" for the 1234th, then two blanks,
// the fields 1 to 9 filled with blanks or cut to their widths, and the caption, cut to
// maxCaptionLength characters.
QString playlistLine(int recordNumber, const Record& fields);

// Windows-1252 bytes as text.
QString decodeWindows1252(const QByteArray& bytes);

struct Parsed {
    LineList lines;              // one playlist line per record, in file order
    QList<int> recordLines;      // the 1-based line each record starts on
    bool incompleteLast = false; // the text ended inside its last record
    bool truncated = false;      // records past the playlist's limit were left out
};

// Parses the text of one script; `room` is how many lines the playlist can still take. A last
// record that ends early keeps its fields read so far and empty ones for the rest.
Parsed parse(const QString& text, int room = maxPlaylistLines);

// The same for a script's Windows-1252 bytes: parse(decodeWindows1252(bytes), room).
Parsed parseWindows1252(const QByteArray& bytes, int room = maxPlaylistLines);

// How a script's text is written, as far as its first bytes tell. The program reads every
// script as Windows-1252; the others are read so all the same.
enum class Encoding {
    Windows1252,
    Utf16, // "Unicode": a byte-order mark for it, or a zero byte in every other place, as Latin
           // letters have in UTF-16; every name reads as noise
    Utf8ByteOrderMark, // read as the start of the first picture name
};

Encoding encodingOf(const QByteArray& bytes);

// Why a script's file could not be read.
enum class Failure {
    None,
    Missing,
    Folder,       // a folder, not a file
    NotAFile,     // a named pipe, a device, a socket
    Link,         // a symbolic link, which is not followed
    NoPermission, // the permission to read it is missing
    Unopenable,   // it cannot be opened for another reason
    TooLarge,     // larger than maxScriptBytes
    ReadError,    // opened, but reading it failed
};

// A script's file read whole. It is opened only when it is a regular file (through
// safe_files::openRegularFile: a named pipe or a device never keeps the reader waiting, a link is
// not followed, and nothing can be swapped in between a look and the open).
struct Loaded {
    Failure failure = Failure::None;
    QString detail;  // the system's words, where they say more: "a named pipe, not a file"
    qint64 size = 0; // of the file, as far as it was seen
    QByteArray bytes;
};

// Reads the script file at `path` (a path as safe_files keeps it), at most maxScriptBytes.
Loaded load(const QString& path);

struct Result {
    bool ok = false;
    QString error; // why the script could not be read, for a message to the user (in German)
    Failure failure = Failure::None;
    Encoding encoding = Encoding::Windows1252;
    Parsed parsed;
};

// Reads the script file at `path` (a path as safe_files keeps it) into playlist lines.
Result read(const QString& path, int room = maxPlaylistLines);

} // namespace script_reader
