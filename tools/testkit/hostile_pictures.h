#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// Picture files made to hurt a decoder, small to make and to keep: each claims, or makes the
// decoder do, far more than its size suggests.
namespace testkit {

// Noise of `size`: every pixel its own colour, so that a JPEG of it has data in every block.
QImage noise(QSize size, quint32 seed = 1);

// A progressive JPEG of 16 × 16 pixels whose frame header claims `claimed`: a decoder that holds
// every coefficient of the picture, as progressive decoding must, would need gigabytes.
QByteArray progressiveClaiming(QSize claimed);

// A baseline JPEG of the data of a small picture whose frame header claims `claimed`.
QByteArray baselineClaiming(QSize claimed);

// A valid progressive JPEG of `size` in 1 + 3 × 63 scans (the DC of all components, then each AC
// coefficient of each component in a scan of its own): more scans than any photograph has.
QByteArray manyScans(QSize size = {64, 64});

// A progressive JPEG of `size`, as libjpeg's standard progression writes it.
QByteArray progressiveJpeg(QSize size, quint32 seed = 1);

// `colour` with a grain of up to ±`grain` in each component of each pixel: its JPEG has data in
// every block, while the mean of any few hundred of its pixels is `colour` within a level or two
// (for components at least `grain` from 0 and 255).
QImage grainy(QSize size, QColor colour, int grain, quint32 seed = 1);

// As much work for a decoder as a photograph of `size` saved at its best, and more: a grainy
// `colour` (±64) as a progressive JPEG of quality 95, its colour at full resolution (4:4:4).
// 6000 × 4000 pixels make about 38 MB that take libjpeg-turbo about two seconds on one core.
QByteArray photographJpeg(QSize size, QColor colour, quint32 seed = 1);

// A JPEG cut off in the middle of its data, with the end-of-picture marker appended: decoded
// carelessly it shows half grey.
QByteArray cutJpegWithEnd();

// A JPEG whose frame header says 12 bits a sample.
QByteArray twelveBitJpeg();

// A 16-bit PNG of one colour: small as a file, 8 bytes a pixel once read.
QByteArray sixteenBitPng(QSize size);

// A JPEG of one colour in CMYK, stored inverted as Adobe's programs store it.
QByteArray cmykJpeg(QSize size, int c, int m, int y, int k);

// A black PNG of `size` whose picture data inflate to `inflated` bytes: the rows its header asks
// for, then zeros that a decoder inflates and throws away to find the end of the data. One
// megabyte of zeros deflates to about a kilobyte, so a few megabytes of file make gigabytes of
// inflating.
QByteArray idatBomb(QSize size, qint64 inflated);

// The PNG of `image` with a text chunk before its data whose checksum is wrong: libpng warns and
// skips the chunk; the picture is whole.
QByteArray pngWithDamagedTextChunk(const QImage& image);

// The PNG of `image` (8 bits a channel, RGB, or RGBA when it has an alpha channel) interlaced:
// its rows in seven passes of growing detail, as web tools save them. Qt writes no interlaced
// PNG, so libpng writes it.
QByteArray interlacedPng(const QImage& image);

// A GIF of `image` in the 216 colours of a 6 x 6 x 6 cube, each pixel its nearest. Qt writes no
// GIF, so the bytes are laid out here: LZW codes of 9 bits, a clear code before the table would
// need a tenth (a valid GIF, only a larger one).
QByteArray gif(const QImage& image);

} // namespace testkit
