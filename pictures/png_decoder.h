#pragma once

#include "pictures/decode_limits.h"

#include <QSize>

class PictureDevice;

// PNG pictures decoded with libpng itself rather than through Qt's image reader: libpng's errors
// and warnings come here instead of going to standard error (Qt's reader leaves libpng's own
// error printer in place), the memory a decode takes is known from the header, the chunks a
// slide has no use for (text, colour profiles, unknown chunks) are skipped instead of held in
// memory, and the decode reads through a PictureDevice, which stops it when it is no longer
// wanted or out of time: also while libpng inflates data that goes on past the picture's last
// row (a few megabytes of it can inflate to gigabytes).
namespace png {

struct Header {
    QSize size; // invalid when there is none to be read
    int bitDepth = 0;
    int colourType = 0;
    decoding::Failure failure = decoding::Failure::None;
    QString reason; // why there is no size: "a PNG file whose header is damaged: …"
};

// The header of the PNG file `device` reads, from its start.
Header readHeader(PictureDevice& device);

// The memory a decode of a picture with `header` takes: the picture, 32 bits a pixel, and the
// decoder's rows and inflate window.
qint64 decodeMemory(const Header& header);

// Decodes the PNG file `device` reads, from its start, to a picture of 32 bits a pixel
// (QImage::Format_RGB32, or Format_ARGB32 when it has transparency). `reserved` is memory the
// caller will need besides (a scaled copy) and counts against the limits' memory.
decoding::Result decode(PictureDevice& device, const decoding::Limits& limits, qint64 reserved = 0);

} // namespace png
