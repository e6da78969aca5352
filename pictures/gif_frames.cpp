#include "pictures/gif_frames.h"

#include <cstring>

namespace gif {

namespace {

bool readByte(QIODevice& device, uchar& byte)
{
    char c = 0;
    if (device.read(&c, 1) != 1)
        return false;
    byte = uchar(c);
    return true;
}

// Past `count` bytes: a read after them finds out whether they were there.
bool skip(QIODevice& device, qint64 count)
{
    return device.seek(device.pos() + count);
}

// A colour table of 2^(n + 1) entries of three bytes, when `flags` has one.
bool skipColourTable(QIODevice& device, uchar flags)
{
    return !(flags & 0x80) || skip(device, qint64(3) << ((flags & 0x07) + 1));
}

// Data blocks: a length byte and that many bytes each, up to a block of length 0.
bool skipBlocks(QIODevice& device)
{
    for (;;) {
        uchar length = 0;
        if (!readByte(device, length))
            return false;
        if (length == 0)
            return true;
        if (!skip(device, length))
            return false;
    }
}

} // namespace

FirstFrame firstFrame(QIODevice& device)
{
    // "GIF87a" or "GIF89a", then the logical screen: width, height, flags, background, aspect.
    char header[13];
    if (!device.seek(0) || device.read(header, sizeof header) != qint64(sizeof header))
        return FirstFrame::Cut;
    if (std::memcmp(header, "GIF8", 4) != 0)
        return FirstFrame::Unknown;
    if (!skipColourTable(device, uchar(header[10])))
        return FirstFrame::Cut;
    for (;;) {
        uchar introducer = 0;
        if (!readByte(device, introducer))
            return FirstFrame::Cut;
        if (introducer == 0x21) { // an extension: its label, then data blocks
            uchar label = 0;
            if (!readByte(device, label) || !skipBlocks(device))
                return FirstFrame::Cut;
            continue;
        }
        if (introducer != 0x2c) // the end marker, or no block GIF has
            return FirstFrame::Unknown;
        // The frame: left, top, width, height, flags; its colour table, the LZW code size and
        // the data blocks.
        char frame[9];
        uchar codeSize = 0;
        if (device.read(frame, sizeof frame) != qint64(sizeof frame) ||
            !skipColourTable(device, uchar(frame[8])) || !readByte(device, codeSize) ||
            !skipBlocks(device))
            return FirstFrame::Cut;
        return FirstFrame::Complete;
    }
}

} // namespace gif
