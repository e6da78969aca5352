/*
 * Builds picture files for decoder tests by steering libjpeg, libpng and zlib directly or by
 * writing the bytes by hand. The pixel sources noise and grainy feed rgbJpeg, which passes each
 * pixel to libjpegFile through a callback; a second callback may change the compressor after its
 * defaults are set and before compression starts. Other makers take a file Qt encoded through
 * encoded() and then either overwrite header bytes in place (claiming, twelveBitJpeg) or splice in
 * chunks built by pngChunk. idatBomb builds its zlib stream piece by piece with deflated and
 * writes its own checksum, and gif writes every byte of its file itself.
 */
#include "tools/testkit/hostile_pictures.h"

#include "tools/testkit/picture_bytes.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cstdio> // jpeglib.h uses FILE and size_t without including what declares them
#include <functional>
#include <jpeglib.h>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace testkit {

namespace {

// A JPEG written by libjpeg itself, for what Qt's writer cannot make: scan scripts of our own,
// CMYK. `pixel` gives each pixel's components (3 for RGB, 4 for CMYK).
QByteArray libjpegFile(QSize size, int components,
                       const std::function<void(int x, int y, JSAMPLE* out)>& pixel,
                       const std::function<void(jpeg_compress_struct&)>& configure = {})
{
    // The error manager must be attached before jpeg_create_compress. libjpeg's standard error
    // handler exits the process on a fatal error, so no call below reports failure.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // libjpeg allocates and grows `buffer` itself; `buffer` and `length` hold the finished file
    // only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = components;
    info.in_color_space = components == 4 ? JCS_CMYK : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set first. `configure`
    // runs afterwards so that its settings override the defaults.
    jpeg_set_defaults(&info);
    if (configure)
        configure(info);
    jpeg_start_compress(&info, TRUE);
    // One row is reused for every scanline, and pixel x starts at sample x × components: for 16
    // RGB pixels the row holds 48 samples, and pixel 5 starts at sample 15.
    std::vector<JSAMPLE> row(size_t(size.width() * components));
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < size.width(); ++x)
            pixel(x, int(info.next_scanline), &row[size_t(x * components)]);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before libjpeg's malloc'd buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(length));
    free(buffer);
    return bytes;
}

QByteArray rgbJpeg(const QImage& picture,
                   const std::function<void(jpeg_compress_struct&)>& configure)
{
    // Alpha is dropped: only red, green and blue of each QImage pixel reach libjpeg.
    return libjpegFile(
        picture.size(), 3,
        [&picture](int x, int y, JSAMPLE* out) {
            const QRgb p = picture.pixel(x, y);
            out[0] = JSAMPLE(qRed(p));
            out[1] = JSAMPLE(qGreen(p));
            out[2] = JSAMPLE(qBlue(p));
        },
        configure);
}

// Sets the height and width of the frame header that starts with the marker `sof`.
QByteArray claiming(QByteArray jpeg, char sof, QSize claimed)
{
    // Uses the first 0xFF followed by the marker byte. A frame header is FF, marker, two length
    // bytes and a precision byte, then height and width as big-endian 16-bit values at offsets 5
    // to 8. Only the low 16 bits of each dimension are written: a height of 40000 (0x9C40) puts
    // 0x9C at offset 5 and 0x40 at offset 6.
    const qsizetype at = jpeg.indexOf(QByteArray("\xff") + sof);
    if (at < 0)
        qFatal("no frame header 0xff%02x", static_cast<unsigned char>(sof));
    jpeg[at + 5] = char(claimed.height() >> 8);
    jpeg[at + 6] = char(claimed.height() & 0xff);
    jpeg[at + 7] = char(claimed.width() >> 8);
    jpeg[at + 8] = char(claimed.width() & 0xff);
    return jpeg;
}

// A PNG chunk: length, type, data and the checksum of type and data.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    // The length counts only the data. The CRC covers everything after the 4-byte length field, so
    // an empty chunk such as IEND is 12 bytes.
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += QByteArray(type, 4) + data;
    const auto* checked = reinterpret_cast<const Bytef*>(chunk.constData() + 4);
    const uLong sum = crc32(0, checked, uInt(chunk.size() - 4));
    QByteArray checksum(4, '\0');
    qToBigEndian(quint32(sum), checksum.data());
    return chunk + checksum;
}

// What deflate makes of `input` up to a full flush (which makes the next output independent of
// what came before).
QByteArray deflated(z_stream& stream, const QByteArray& input, int flush)
{
    QByteArray out;
    // zlib's next_in is not const, but deflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = uInt(input.size());
    char buffer[64 * 1024];
    // Output is taken in 64 KiB pieces until deflate leaves room in one, which is how zlib shows
    // that it has nothing more pending for this flush.
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, flush);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
    return out;
}

} // namespace

// Each pixel gets 32 random bits with alpha forced to opaque, so the same seed always gives the
// same picture.
QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xff000000;
    }
    return image;
}

QByteArray progressiveJpeg(QSize size, quint32 seed)
{
    // jpeg_simple_progression replaces the scan script with libjpeg's standard progression; it
    // depends on the colour space, which libjpegFile sets before calling `configure`.
    return rgbJpeg(noise(size, seed),
                   [](jpeg_compress_struct& info) { jpeg_simple_progression(&info); });
}

QImage grainy(QSize size, QColor colour, int grain, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    // span counts the offsets from -grain to +grain. For grain 64, span is 129, and component 190
    // with random byte 200 gives 190 - 64 + 200 % 129 = 126 + 71 = 197, clamped to 0..255.
    const int span = 2 * grain + 1;
    const auto grained = [&](int component, quint32 byte) {
        return std::clamp(component - grain + int(byte % quint32(span)), 0, 255);
    };
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // One random value per pixel: its lowest three bytes give the red, green and blue
            // offsets.
            const quint32 r = random.generate();
            line[x] =
                qRgb(grained(colour.red(), r & 0xff), grained(colour.green(), (r >> 8) & 0xff),
                     grained(colour.blue(), (r >> 16) & 0xff));
        }
    }
    return image;
}

QByteArray photographJpeg(QSize size, QColor colour, quint32 seed)
{
    return rgbJpeg(grainy(size, colour, 64, seed), [](jpeg_compress_struct& info) {
        // Quality 95 with baseline-limited quantisation tables. libjpeg's defaults sample
        // luminance 2×2 and chroma 1×1; setting luminance to 1×1 gives full-resolution colour
        // (4:4:4).
        jpeg_set_quality(&info, 95, TRUE);
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
        jpeg_simple_progression(&info);
    });
}

QByteArray progressiveClaiming(QSize claimed)
{
    // 0xC2 marks a progressive frame header. The 16×16 picture data stay unchanged, and only the
    // claimed size changes.
    return claiming(progressiveJpeg({16, 16}), '\xc2', claimed);
}

QByteArray baselineClaiming(QSize claimed)
{
    // claiming looks for a 0xC0 (baseline) frame header in Qt's output and ends the process if
    // there is none.
    return claiming(encoded(noise({96, 64}), "JPEG"), '\xc0', claimed);
}

QByteArray manyScans(QSize size)
{
    std::vector<jpeg_scan_info> script;
    // The fields are component count, component indices, Ss, Se, Ah, Al. This first scan holds the
    // DC coefficients (Ss = Se = 0) of all three components.
    script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    // Then each component gets one scan per AC coefficient k = 1 to 63, with no successive
    // approximation, giving 1 + 3 × 63 = 190 scans.
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k < 64; ++k)
            script.push_back({1, {c, 0, 0, 0}, k, k, 0, 0});
    return rgbJpeg(noise(size), [&script](jpeg_compress_struct& info) {
        // libjpeg keeps only the pointer, so `script` must stay alive through compression; it
        // does, because rgbJpeg returns before the vector is destroyed.
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    });
}

QByteArray cutJpegWithEnd()
{
    const QByteArray jpeg = encoded(noise({96, 64}), "JPEG");
    // Keeps the first 60 % of the file (10000 bytes become 6000), then appends the end-of-image
    // marker FF D9.
    return jpeg.left(jpeg.size() * 6 / 10) + "\xff\xd9";
}

QByteArray twelveBitJpeg()
{
    QByteArray jpeg = encoded(noise({32, 32}), "JPEG");
    // Four bytes after the start of FF C0 (marker plus two length bytes) sits the sample
    // precision. Only that byte changes; the coded data stay 8-bit.
    jpeg[jpeg.indexOf("\xff\xc0") + 4] = 12;
    return jpeg;
}

QByteArray sixteenBitPng(QSize size)
{
    // A 64-bit-per-pixel format so that the PNG is written with 16 bits per channel.
    QImage image(size, QImage::Format_RGBA64);
    image.fill(QColor(10, 200, 30));
    return encoded(image, "PNG");
}

QByteArray cmykJpeg(QSize size, int c, int m, int y, int k)
{
    // Every pixel gets the same four values, in C, M, Y, K order, exactly as given.
    return libjpegFile(size, 4, [=](int, int, JSAMPLE* out) {
        out[0] = JSAMPLE(c);
        out[1] = JSAMPLE(m);
        out[2] = JSAMPLE(y);
        out[3] = JSAMPLE(k);
    });
}

QByteArray idatBomb(QSize size, qint64 inflated)
{
    // Works in pieces of one MiB: 3.5 GiB gives 3584 pieces, and anything below 1 MiB still gives
    // one piece.
    constexpr qint64 piece = 1 << 20;
    const qint64 pieces = std::max<qint64>(1, inflated / piece);
    const QByteArray zeros(piece, '\0');
    z_stream stream{};
    // All calls below share this z_stream, whose state carries over from one call to the next.
    deflateInit(&stream, 9);
    // The first piece carries the zlib header; every one after it deflates to the same bytes.
    QByteArray data = deflated(stream, zeros, Z_FULL_FLUSH);
    const QByteArray again = deflated(stream, zeros, Z_FULL_FLUSH);
    // Reserves room for all repeated pieces plus the final block and checksum, so the appends
    // below do not reallocate.
    data.reserve(data.size() + again.size() * (pieces - 1) + 16);
    for (qint64 i = 1; i < pieces; ++i)
        data += again;
    data += deflated(stream, {}, Z_FINISH).chopped(4); // the last block, without the checksum
    // zlib's own trailer covered only the two pieces it actually compressed, which is why it was
    // dropped and rebuilt below.
    deflateEnd(&stream);
    // Adler-32 of pieces * piece zeros: the sum of the bytes stays 1, the sum of the sums counts
    // the bytes.
    const quint32 adler = quint32((pieces * piece) % 65521) << 16 | 1;
    QByteArray checksum(4, '\0');
    qToBigEndian(adler, checksum.data());
    data += checksum;

    QByteArray header(13, '\0'); // width, height, 8 bits, RGB, deflate, filters, not interlaced
    qToBigEndian(quint32(size.width()), header.data());
    qToBigEndian(quint32(size.height()), header.data() + 4);
    // Bit depth 8 and colour type 2; the compression, filter and interlace bytes stay 0. Rows of
    // zeros decode as black.
    header[8] = 8;
    header[9] = 2;
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
    // Decoders join the data of consecutive IDAT chunks into one stream, so splitting it into 1
    // MiB chunks changes nothing they inflate.
    for (qsizetype at = 0; at < data.size(); at += 1 << 20)
        png += pngChunk("IDAT", data.mid(at, 1 << 20));
    return png + pngChunk("IEND", {});
}

QByteArray pngWithDamagedTextChunk(const QImage& image)
{
    const QByteArray png = encoded(image, "PNG");
    // 23 bytes: "Comment" (7), a NUL separator (1) and "checksum spoilt" (15); the literal's own
    // terminating NUL is not included.
    QByteArray text = pngChunk("tEXt", QByteArray("Comment\0checksum spoilt", 23));
    // Flips every bit of the last CRC byte, so the stored checksum no longer matches.
    text[text.size() - 1] = char(text[text.size() - 1] ^ 0xff);
    // Starts at the 4-byte length in front of the first "IDAT", so the text chunk lands just
    // before the first data chunk.
    const qsizetype data = png.indexOf("IDAT") - 4;
    return png.left(data) + text + png.mid(data);
}

QByteArray interlacedPng(const QImage& image)
{
    const bool alpha = image.hasAlphaChannel();
    // RGBX keeps 4 bytes a pixel even without alpha; libpng drops the filler byte when writing.
    const QImage rgba =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on an error, and the process then ends.
    if (setjmp(png_jmpbuf(png)))
        qFatal("libpng could not write an interlaced PNG");
    // A captureless lambda converts to libpng's C callback and appends to `out`. The flush
    // callback is null because writing to memory needs no flushing.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // the X of RGBX is left out
    // Adam7 takes pixels from every row in each pass, so png_write_image needs all rows at once.
    std::vector<png_bytep> rows(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(rgba.constScanLine(y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

QByteArray gif(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    QByteArray out("GIF89a");
    const auto little16 = [&out](int value) {
        out += char(value & 0xff);
        out += char((value >> 8) & 0xff);
    };
    little16(width);
    little16(height);
    out += char(0xf7); // a colour table of 256 entries follows
    out += '\0';       // background
    out += '\0';       // aspect
    // Entry i holds cube colour min(i, 215), with levels 51 apart. For i = 100: red 100/36 = 2 →
    // 102, green 100/6 % 6 = 4 → 204, blue 100 % 6 = 4 → 204. Entries 216 to 255 repeat 215, which
    // is white.
    for (int i = 0; i < 256; ++i) {
        const int c = std::min(i, 215);
        out += char(c / 36 * 51);
        out += char(c / 6 % 6 * 51);
        out += char(c % 6 * 51);
    }
    // ',' begins the image descriptor: left and top at 0, then the frame's width and height.
    out += ',';
    little16(0);
    little16(0);
    little16(width);
    little16(height);
    out += '\0'; // no colour table of its own, not interlaced
    // Minimum code size 8, so codes start at 9 bits, with clear code 256 and end code 257.
    out += char(8);

    // Codes of 9 bits: a clear code (256) before every 254 pixels keeps the table below 512.
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    // LZW codes are packed least significant bit first: each code goes above the bits still
    // pending, and whole bytes leave from the bottom.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            codes += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    const auto level = [](int component) {
        // Rounds 0..255 to the nearest of six levels: 190 gives (950 + 127) / 255 = 4.
        return (component * 5 + 127) / 255;
    };
    qint64 written = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++written) {
            // After a clear the decoder's next free entry is 258, and 254 pixel codes add 253
            // entries, up to 511. That stays below 512, where codes would widen to 10 bits.
            // `written` runs across rows, so row ends do not reset this count.
            if (written % 254 == 0)
                put(256);
            const QRgb p = image.pixel(x, y);
            put(level(qRed(p)) * 36 + level(qGreen(p)) * 6 + level(qBlue(p)));
        }
    }
    put(257); // end of the data
    // Flushes the last partial byte, whose unused high bits are zero.
    if (count > 0)
        codes += char(bits & 0xff);
    // Data go out in sub-blocks of at most 255 bytes, each preceded by its length byte.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out += char(block.size());
        out += block;
    }
    out += '\0'; // the end of the frame's data
    out += ';';  // the end of the file
    return out;
}

} // namespace testkit
