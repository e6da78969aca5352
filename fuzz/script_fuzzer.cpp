// Arbitrary bytes as a demo script: decoded, read into playlist lines (from the text and from the
// bytes, alike), each line cut back into
// the values of its slide, the running time estimated and the caption laid out as a label
// would. Nothing may crash, read out of bounds or overflow.

#include "content/script_reader.h"
#include "content/slide_values.h"
#include "forms/controls/label_wrap.h"
#include "show/estimate.h"
#include "show/transport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = script_reader::decodeWindows1252(bytes);

    script_reader::RecordReader reader(text);
    int records = 0;
    while (!reader.atEnd() && records < 64) {
        const script_reader::RawRecord record = reader.next();
        if (record.present < 1 || record.present > script_reader::fieldCount)
            __builtin_trap();
        ++records;
    }

    const script_reader::Parsed parsed = script_reader::parse(text, 1000);
    // Parsed straight from the bytes, the script must give the same playlist.
    const script_reader::Parsed fromBytes = script_reader::parseWindows1252(bytes, 1000);
    if (!(fromBytes.lines == parsed.lines) || fromBytes.truncated != parsed.truncated ||
        fromBytes.incompleteLast != parsed.incompleteLast)
        __builtin_trap();
    const auto perChar = [](const QString& s) {
        return static_cast<double>(s.size());
    };
    for (const QStringView line : parsed.lines) {
        if (line.size() < script_reader::captionColumn - 1)
            __builtin_trap();
        const SlideValues values = SlideValues::fromPlaylistLine(line.toString());
        if (values.pictureName.size() > 15)
            __builtin_trap();
        label_wrap::wrap(values.caption, 60, perChar, 20);
    }
    estimate::minutes(static_cast<int>(parsed.lines.size()), transport::startInterval);
    return 0;
}
