/*
 * Builds Windows icon and cursor files byte by byte. writeIcon24 and writeCursor16 each turn their
 * picture into a bottom-up colour bitmap and an AND mask made by andMask. resourceFile puts the
 * little-endian directory and bitmap header in front of both bitmaps, and writeFile stores the
 * result. Each file holds one image, whose data starts after 22 bytes of directory. Sizes outside
 * 1 to 256 pixels in either direction return false before anything is written.
 */
#include "icon_files.h"

#include <QByteArray>
#include <QFile>

namespace {

// Only the low byte is kept, and put16 and put32 write the least significant byte first:
// put16(0x1234) appends 0x34, then 0x12.
void put8(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xff));
}

void put16(QByteArray& out, int value)
{
    put8(out, value);
    put8(out, value >> 8);
}

void put32(QByteArray& out, qint64 value)
{
    put16(out, static_cast<int>(value & 0xffff));
    put16(out, static_cast<int>((value >> 16) & 0xffff));
}

// Bytes per bitmap row: rows are padded to a multiple of four bytes.
int rowBytes(int width, int bitsPerPixel)
{
    // Bits are rounded up to whole 32-bit words. For example, width 10 at 24 bits is 240 bits,
    // giving (240 + 31) / 32 = 8 words, or 32 bytes; a 1-bit row 16 wide takes 4 bytes.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

// The AND mask, bottom row first: bit set = transparent.
QByteArray andMask(int width, int height, const std::vector<bool>& transparent)
{
    const int stride = rowBytes(width, 1);
    QByteArray mask(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        // Image row y goes to file row height - 1 - y, so the top row is stored last.
        char* row = mask.data() + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y * width + x);
            // An empty vector leaves every bit clear, which gives a fully opaque mask.
            if (!transparent.empty() && transparent[i])
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return mask;
}

// ICONDIR + one ICONDIRENTRY + BITMAPINFOHEADER (+ colour table), then the two bitmaps.
// For an icon, `field1`/`field2` are the planes and bit count; for a cursor, the hot spot.
QByteArray resourceFile(int type, int width, int height, int colourCount, int field1, int field2,
                        int bitsPerPixel, const QByteArray& colourTable, const QByteArray& xorBits,
                        const QByteArray& andBits)
{
    // The 40 is the BITMAPINFOHEADER; imageBytes counts everything that follows the directory.
    const qint64 imageBytes = 40 + colourTable.size() + xorBits.size() + andBits.size();
    QByteArray out;
    // ICONDIR
    put16(out, 0);
    put16(out, type);
    put16(out, 1);
    // ICONDIRENTRY (width and height 256 are stored as 0)
    put8(out, width % 256);
    put8(out, height % 256);
    put8(out, colourCount);
    put8(out, 0);
    put16(out, field1);
    put16(out, field2);
    put32(out, imageBytes);
    // The offset of the image data: a 6-byte ICONDIR plus one 16-byte entry.
    put32(out, 6 + 16);
    // BITMAPINFOHEADER: the height counts both the colour bitmap and the mask
    put32(out, 40);
    put32(out, width);
    // The doubled height is how the format makes room for both the colour bitmap and the mask.
    put32(out, height * 2);
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, 0); // uncompressed
    put32(out, xorBits.size() + andBits.size());
    put32(out, 0);
    put32(out, 0);
    put32(out, colourCount);
    put32(out, 0);
    out.append(colourTable);
    out.append(xorBits);
    out.append(andBits);
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A failed open, a short write or a failed flush all return false; a partly written file may
    // remain.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

bool writeIcon24(const QString& path, const QImage& image)
{
    // Converting to RGB32 drops alpha, and the empty mask below keeps every pixel opaque.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    if (width < 1 || height < 1 || width > 256 || height > 256)
        return false;
    const int stride = rowBytes(width, 24);
    QByteArray xorBits(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        char* row = xorBits.data() + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            // Pixels are stored in blue, green, red order with no alpha byte.
            row[3 * x + 0] = static_cast<char>(qBlue(src[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(src[x]));
            row[3 * x + 2] = static_cast<char>(qRed(src[x]));
        }
    }
    const QByteArray mask = andMask(width, height, {});
    return writeFile(path,
                     resourceFile(1, width, height, 0, 1, 24, 24, QByteArray(), xorBits, mask));
}

bool writeCursor16(const QString& path, const Picture16& picture, int hotX, int hotY)
{
    const int width = picture.width;
    const int height = picture.height;
    // At most 256 x 256, so the product cannot overflow an int.
    const auto pixels = static_cast<std::size_t>(width * height);
    if (width < 1 || height < 1 || width > 256 || height > 256 ||
        picture.indices.size() != pixels || picture.transparent.size() != pixels)
        return false;
    QByteArray colourTable;
    for (const QRgb colour : picture.palette) {
        put8(colourTable, qBlue(colour));
        put8(colourTable, qGreen(colour));
        put8(colourTable, qRed(colour));
        put8(colourTable, 0);
    }
    const int stride = rowBytes(width, 4);
    QByteArray xorBits(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        char* row = xorBits.data() + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y * width + x);
            // Transparent pixels are black in the colour bitmap so the screen shows unchanged.
            const int index = picture.transparent[i] ? 0 : (picture.indices[i] & 0x0f);
            // Two pixels share a byte, the even one in the high nibble: x = 0 fills bits 7-4 and x
            // = 1 fills bits 3-0 of byte 0.
            const int shift = (x % 2 == 0) ? 4 : 0;
            row[x / 2] = static_cast<char>(row[x / 2] | (index << shift));
        }
    }
    const QByteArray mask = andMask(width, height, picture.transparent);
    return writeFile(path,
                     resourceFile(2, width, height, 16, hotX, hotY, 4, colourTable, xorBits, mask));
}
