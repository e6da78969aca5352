#pragma once

#include "pictures/decode_limits.h"

#include <QByteArray>
#include <QSize>

class PictureDevice;

// JPEG pictures decoded with libjpeg-turbo itself rather than through Qt's image reader: the
// decoder's own memory is known from the header before anything is allocated, the picture is
// reduced while it is decoded (1/8 to 8/8), and the number of scans, the time taken and a wish
// to stop are looked at while it runs (and at every read of the file, by the device it is read
// through). Corrupt data ends the decode: a damaged picture is not shown half grey.
namespace jpeg {

struct Header {
    QSize size; // as the frame header gives it; invalid when there is none to be read
    bool progressive = false;
    int components = 0;
    decoding::Failure failure = decoding::Failure::None;
    QString reason; // why there is no size
};

// The headers of the file `device` reads, from its start up to the first scan.
Header readHeader(PictureDevice& device);

// Decodes the file `device` reads, from its start, reduced to the smallest of 1/8, 2/8 … 8/8 of
// the picture that is at least `atLeast` on both sides (the whole picture when it is smaller).
// The file is read as the decoder goes, a buffer at a time. `reserved` is memory the caller will
// need besides (a scaled copy) and counts against the limits' memory.
decoding::Result decode(PictureDevice& device, QSize atLeast, const decoding::Limits& limits,
                        qint64 reserved = 0);
// The same for a file's bytes in memory.
decoding::Result decode(const QByteArray& bytes, QSize atLeast, const decoding::Limits& limits,
                        qint64 reserved = 0);

} // namespace jpeg
