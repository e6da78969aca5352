/*
 * Reads a cursor's hot spot and decodes the first image of an icon or cursor file held in memory.
 * Both functions first check the six-byte directory and that its first 16-byte entry fits.
 * cursorImage then follows that entry's offset to a 40-byte bitmap header and works out where the
 * palette, colour rows and mask rows lie. It checks that they end inside the file, and only then
 * decodes: colours in one pass, then alpha from the pixels or the mask in a second. Any failed
 * check gives nullopt or a null image.
 */
#include "forms/pictures/cursor_file.h"

#include <QtEndian>

namespace {

// ICONDIR: reserved 0, type (1 icon, 2 cursor), count; then 16-byte entries.
constexpr qsizetype dirSize = 6;
constexpr qsizetype entrySize = 16;

bool hasDirectory(const QByteArray& file, quint16 type)
{
    // Needs 22 bytes, the directory plus the first entry, so callers may read any of the entry's
    // 16 bytes without checking again; a count of zero is refused too.
    if (file.size() < dirSize + entrySize)
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    return qFromLittleEndian<quint16>(bytes) == 0 &&
           qFromLittleEndian<quint16>(bytes + 2) == type &&
           qFromLittleEndian<quint16>(bytes + 4) != 0;
}

} // namespace

std::optional<QPoint> cursorHotSpot(const QByteArray& file)
{
    if (!hasDirectory(file, 2))
        return std::nullopt;
    const auto* entry = reinterpret_cast<const uchar*>(file.constData()) + dirSize;
    // The first entry's bytes 4 and 6 hold the hot spot as unsigned 16-bit values, so each
    // coordinate lies in 0..65535.
    return QPoint(qFromLittleEndian<quint16>(entry + 4), qFromLittleEndian<quint16>(entry + 6));
}

QImage cursorImage(const QByteArray& file)
{
    if (!hasDirectory(file, 1) && !hasDirectory(file, 2))
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const qint64 fileSize = file.size();
    const uchar* entry = bytes + dirSize;
    // The offset is widened to 64 bits, so adding the header size to it cannot overflow.
    const qint64 offset = qFromLittleEndian<quint32>(entry + 12);

    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    constexpr qint64 headerSize = 40;
    if (offset < dirSize + entrySize || offset + headerSize > fileSize)
        return {};
    const uchar* header = bytes + offset;
    const qint64 width = qFromLittleEndian<qint32>(header + 4);
    const qint64 doubleHeight = qFromLittleEndian<qint32>(header + 8);
    const int bitCount = qFromLittleEndian<quint16>(header + 14);
    const quint32 compression = qFromLittleEndian<quint32>(header + 16);
    qint64 paletteSize = qFromLittleEndian<quint32>(header + 32);
    // Only the 40-byte header with no compression is read; any other header or compressed data
    // gives a null image.
    if (qFromLittleEndian<quint32>(header) != headerSize || compression != 0)
        return {};
    constexpr qint64 maxSide = 256; // the largest a cursor or icon image can be
    // The height field counts colour and mask rows together, so it must be even: 64 stands for a
    // 32-pixel-high image.
    if (width <= 0 || width > maxSide || doubleHeight <= 0 || doubleHeight % 2 != 0 ||
        doubleHeight / 2 > maxSide)
        return {};
    const qint64 height = doubleHeight / 2;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return {};
    // An indexed picture gets at most 2^bits palette entries; a count of zero or of more than that
    // means the full palette, e.g. 16 four-byte entries at 4 bits.
    if (bitCount > 8)
        paletteSize = 0;
    else if (paletteSize == 0 || paletteSize > (qint64{1} << bitCount))
        paletteSize = qint64{1} << bitCount;

    // Rows run bottom up, each padded to four bytes; the mask (1 bit a pixel) follows the colours.
    const qint64 colourStride = (width * bitCount + 31) / 32 * 4;
    // Strides round each row up to whole four-byte words: at width 10 and 24 bits, 30 bytes of
    // colour take 32, and the 10 mask bits take 4.
    const qint64 maskStride = (width + 31) / 32 * 4;
    const qint64 palette = offset + headerSize;
    const qint64 colours = palette + 4 * paletteSize;
    const qint64 mask = colours + colourStride * height;
    // With sides of at most 256 and at most 256 palette entries the sums cannot overflow, and this
    // one check covers every palette, colour and mask byte read below.
    if (mask + maskStride * height > fileSize)
        return {};

    QImage image(static_cast<int>(width), static_cast<int>(height),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    bool anyAlpha = false;
    for (qint64 y = 0; y < height; ++y) {
        const uchar* row = bytes + colours + (height - 1 - y) * colourStride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (qint64 x = 0; x < width; ++x) {
            QRgb pixel = qRgb(0, 0, 0);
            if (bitCount == 32) {
                // Little-endian B, G, R, A bytes read as one 32-bit value give 0xAARRGGBB, the
                // layout of QRgb.
                pixel = qFromLittleEndian<quint32>(row + 4 * x);
                anyAlpha = anyAlpha || qAlpha(pixel) != 0;
            } else if (bitCount == 24) {
                const uchar* p = row + 3 * x;
                pixel = qRgb(p[2], p[1], p[0]);
            } else {
                const int perByte = 8 / bitCount;
                // Packed indices start at each byte's high bits: at 4 bits, x = 2 takes the high
                // nibble of byte 1 and x = 3 its low nibble.
                const int shift = 8 - bitCount * (1 + static_cast<int>(x % perByte));
                const qint64 index = (row[x / perByte] >> shift) & ((1 << bitCount) - 1);
                if (index < paletteSize) {
                    const uchar* p = bytes + palette + 4 * index;
                    pixel = qRgb(p[2], p[1], p[0]);
                }
            }
            out[x] = pixel;
        }
    }
    // Pixels with alpha of their own keep it; without, those whose mask bit is set are
    // transparent (so are 32-bit pictures whose alpha is zero throughout, as in older files).
    for (qint64 y = 0; y < height; ++y) {
        const uchar* row = bytes + mask + (height - 1 - y) * maskStride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (qint64 x = 0; x < width; ++x) {
            // Once any pixel has had alpha, the mask is ignored and each pixel is premultiplied;
            // otherwise a set mask bit, read high bit first (x = 9 is bit 6 of byte 1), makes the
            // pixel fully transparent and a clear one forces it opaque.
            if (anyAlpha)
                out[x] = qPremultiply(out[x]);
            else
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : out[x] | 0xff000000u;
        }
    }
    return image;
}
