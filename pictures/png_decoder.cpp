#include "pictures/png_decoder.h"

#include "pictures/picture_device.h"

#include <QImage>

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace png {

namespace {

// The state of one decode, reached from libpng's callbacks. libpng ends a decode that cannot go
// on by calling the error function, which jumps back to the one setjmp below (libpng is C: no
// exception may pass through it). The functions that may jump hold nothing that needs
// destroying; everything else lives in the functions that call guarded().
struct Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::jmp_buf jump{};
    PictureDevice* device = nullptr;
    bool ending = false; // after the last row: the chunks up to the end are read

    decoding::Failure failure = decoding::Failure::None;
    bool ranOut = false; // the data ended before the decoder had what it needed
    char message[256]{};
};

Decoder& decoderOf(png_structp png)
{
    return *static_cast<Decoder*>(png_get_error_ptr(png));
}

[[noreturn]] void stop(Decoder& d, decoding::Failure failure)
{
    if (d.failure == decoding::Failure::None)
        d.failure = failure;
    std::longjmp(d.jump, 1);
}

[[noreturn]] void errorExit(png_structp png, png_const_charp message)
{
    Decoder& d = decoderOf(png);
    if (d.failure == decoding::Failure::None) {
        std::strncpy(d.message, message ? message : "", sizeof d.message - 1);
        const bool memory =
            std::strstr(d.message, "memory") || std::strstr(d.message, "user limit");
        d.failure = memory ? decoding::Failure::OverMemory : decoding::Failure::Damaged;
    }
    std::longjmp(d.jump, 1);
}

// Warnings (a bad checksum of a chunk that is skipped, an unknown colour profile) leave the
// picture as it is: they are dropped, as libpng would otherwise print them.
void warning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep data, size_t length)
{
    Decoder& d = decoderOf(png);
    const qint64 wanted = qint64(length);
    const qint64 n = d.device->read(reinterpret_cast<char*>(data), wanted);
    if (n == wanted)
        return;
    if (n < 0)
        stop(d, d.device->stopped());
    // Some writers leave out the checksum of the end chunk; Qt's reader has always taken such
    // files, so they are taken here too: its checksum is always the same.
    if (d.ending && length == 4) {
        static constexpr png_byte endChecksum[4] = {0xae, 0x42, 0x60, 0x82};
        std::memcpy(data, endChecksum, 4);
        return;
    }
    d.ranOut = true;
    stop(d, d.device->endFailure());
}

// Runs one step of the decode; false when it was ended.
template <typename Step>
bool guarded(Decoder& d, Step step)
{
    if (setjmp(d.jump))
        return false;
    step(d);
    return true;
}

// The chunks a slide needs are the picture's own (header, palette, data) and its transparency;
// the rest are skipped as they are read, so that none is held in memory (a text chunk may
// inflate to megabytes, and a file may hold thousands of them).
constexpr png_byte skippedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                     "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

bool setUp(Decoder& d, PictureDevice& device)
{
    d.device = &device;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, errorExit, warning);
    if (!d.png)
        return false;
    return guarded(d, [](Decoder& s) {
        s.info = png_create_info_struct(s.png);
        if (!s.info)
            png_error(s.png, "Out of memory");
        png_set_read_fn(s.png, &s, readBytes);
        png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, skippedChunks,
                                    int(sizeof skippedChunks / 5));
        png_set_chunk_malloc_max(s.png, 8 * 1024 * 1024);
        png_read_info(s.png, s.info);
    });
}

void tearDown(Decoder& d)
{
    if (d.png)
        png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
}

Header headerOf(const Decoder& d)
{
    Header header;
    header.size =
        QSize(int(png_get_image_width(d.png, d.info)), int(png_get_image_height(d.png, d.info)));
    header.bitDepth = png_get_bit_depth(d.png, d.info);
    header.colourType = png_get_color_type(d.png, d.info);
    return header;
}

// Why the decode ended; `damaged` says what is damaged ("damaged PNG data").
QString reasonFor(const Decoder& d, const QString& damaged)
{
    using decoding::Failure;
    if (d.ranOut && d.device->endFailure() == Failure::Damaged)
        return damaged + QStringLiteral(": ") + d.device->endReason();
    if (d.ranOut)
        return d.device->endReason();
    switch (d.failure) {
    case Failure::TooSlow:
    case Failure::Cancelled:
    case Failure::Unreadable:
        return d.device->stopReason();
    case Failure::OverMemory:
        return QStringLiteral("decoding it takes more memory than a picture may take (%1)")
            .arg(QString::fromLatin1(d.message));
    default:
        return damaged + QStringLiteral(": ") + QString::fromLatin1(d.message);
    }
}

} // namespace

Header readHeader(PictureDevice& device)
{
    Decoder d;
    Header header;
    if (setUp(d, device)) {
        header = headerOf(d);
    } else {
        header.failure =
            d.failure == decoding::Failure::None ? decoding::Failure::OverMemory : d.failure;
        header.reason = reasonFor(d, QStringLiteral("a PNG file whose header is damaged"));
    }
    tearDown(d);
    return header;
}

qint64 decodeMemory(const Header& header)
{
    const qint64 width = header.size.width();
    const qint64 picture = 4 * width * header.size.height();
    // The row being inflated and the one before it, at up to 8 bytes a pixel (16-bit RGBA),
    // and zlib's window and state.
    const qint64 rows = 2 * (8 * width + 1);
    return picture + rows + 256 * 1024;
}

decoding::Result decode(PictureDevice& device, const decoding::Limits& limits, qint64 reserved)
{
    Decoder d;
    const auto finish = [&d] {
        decoding::Result result =
            decoding::Result::failed(d.failure, reasonFor(d, QStringLiteral("damaged PNG data")));
        tearDown(d);
        return result;
    };
    if (!setUp(d, device)) {
        if (d.failure == decoding::Failure::None)
            d.failure = decoding::Failure::OverMemory;
        return finish();
    }
    const Header header = headerOf(d);
    const qint64 needed = decodeMemory(header) + reserved;
    if (needed > limits.memory) {
        tearDown(d);
        return decoding::Result::failed(
            decoding::Failure::OverMemory,
            QStringLiteral("decoding it takes %1, more than the %2 a picture may take")
                .arg(decoding::megabytes(needed), decoding::megabytes(limits.memory)));
    }

    // Every kind of PNG to 8 bits a channel in the byte order of QImage's 32-bit formats: the
    // palette, grey and transparency expanded, 16 bits rounded to 8.
    const bool alpha =
        (header.colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(d.png, d.info, PNG_INFO_tRNS);
    int passes = 1;
    const bool ready = guarded(d, [alpha, &passes](Decoder& s) {
        png_set_expand(s.png);
        png_set_scale_16(s.png);
        png_set_gray_to_rgb(s.png);
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            png_set_bgr(s.png);
            if (!alpha)
                png_set_filler(s.png, 0xff, PNG_FILLER_AFTER);
        } else {
            png_set_swap_alpha(s.png);
            if (!alpha)
                png_set_filler(s.png, 0xff, PNG_FILLER_BEFORE);
        }
        passes = png_set_interlace_handling(s.png);
        png_read_update_info(s.png, s.info);
    });
    if (!ready)
        return finish();

    QImage image(header.size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull() ||
        png_get_rowbytes(d.png, d.info) != size_t(4) * size_t(header.size.width())) {
        tearDown(d);
        return decoding::Result::failed(decoding::Failure::OverMemory,
                                        QStringLiteral("decoding it takes %1, more than there is")
                                            .arg(decoding::megabytes(needed)));
    }
    uchar* const first = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int height = header.size.height();
    const bool decoded = guarded(d, [first, stride, height, passes](Decoder& s) {
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < height; ++y) {
                // Rows that need no new data (a picture of one colour inflates from a few
                // bytes) are watched here; reads are watched by the device.
                if (y % 32 == 0 && !s.device->keepGoing())
                    stop(s, s.device->stopped());
                png_read_row(s.png, first + stride * y, nullptr);
            }
        }
        s.ending = true;
        png_read_end(s.png, nullptr);
    });
    if (!decoded)
        return finish();
    tearDown(d);
    return {std::move(image), decoding::Failure::None, {}};
}

} // namespace png
