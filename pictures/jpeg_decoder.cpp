#include "pictures/jpeg_decoder.h"

#include "pictures/picture_device.h"

#include <QBuffer>

#include <algorithm>
#include <csetjmp>
#include <cstdio>    // jpeglib.h uses FILE and size_t without including what declares them
#include <jconfig.h> // before jerror.h: which messages there are depends on it
#include <jerror.h>
#include <jpeglib.h>

namespace jpeg {

namespace {

// The state of one decode, reached from libjpeg's callbacks through `client_data`. libjpeg ends
// a decode that cannot go on by calling error_exit, which jumps back to the one setjmp below
// (libjpeg is C: no exception may pass through it). The functions that may jump hold nothing
// that needs destroying; everything else lives in decode().
struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};

    jpeg_source_mgr source{};
    PictureDevice* device = nullptr;
    JOCTET buffer[64 * 1024]{};
    qint64 consumed = 0;     // bytes handed to the decoder so far
    decoding::Limits limits; // the memory and scans; the device keeps the time and the wish to stop

    decoding::Failure failure = decoding::Failure::None;
    bool ranOut = false; // the data ended before the decoder had what it needed
    char message[JMSG_LENGTH_MAX]{};
    qint64 damagedAt = -1; // byte where corrupt data was met
};

// The byte of the file the decoder reads next.
qint64 readingAt(const Decoder& d)
{
    return d.consumed - static_cast<qint64>(d.source.bytes_in_buffer);
}

Decoder& decoderOf(j_common_ptr info)
{
    return *static_cast<Decoder*>(info->client_data);
}

// Ends the decode: back to the setjmp of the step that is running.
[[noreturn]] void stop(Decoder& d, decoding::Failure failure)
{
    if (d.failure == decoding::Failure::None)
        d.failure = failure;
    std::longjmp(d.jump, 1);
}

[[noreturn]] void errorExit(j_common_ptr info)
{
    Decoder& d = decoderOf(info);
    if (d.failure == decoding::Failure::None) {
        (*info->err->format_message)(info, d.message);
        switch (info->err->msg_code) {
        case JERR_BAD_PRECISION:
        case JERR_NOT_COMPILED:
        case JERR_CCIR601_NOTIMPL:
        case JERR_CONVERSION_NOTIMPL:
        case JERR_NO_ARITH_TABLE:
            d.failure = decoding::Failure::Unsupported;
            break;
        case JERR_NO_BACKING_STORE:
        case JERR_OUT_OF_MEMORY:
        case JERR_IMAGE_TOO_BIG:
        case JERR_WIDTH_OVERFLOW:
            d.failure = decoding::Failure::OverMemory;
            break;
        default:
            d.failure = decoding::Failure::Damaged;
            break;
        }
        d.damagedAt = readingAt(d);
    }
    std::longjmp(d.jump, 1);
}

// Warnings that say the data is corrupt end the decode; the decoder would fill what it could
// not read with grey and go on.
void emitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return; // trace messages
    switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION: {
        Decoder& d = decoderOf(info);
        (*info->err->format_message)(info, d.message);
        d.damagedAt = readingAt(d);
        stop(d, decoding::Failure::Damaged);
    }
    default:
        break; // an unknown JFIF revision, a bad colour profile: the picture is fine
    }
}

// Between reads too, the device is asked whether the decode may go on.
void progressMonitor(j_common_ptr info)
{
    Decoder& d = decoderOf(info);
    if (d.info.input_scan_number > d.limits.scans)
        stop(d, decoding::Failure::TooManyScans);
    if (!d.device->keepGoing())
        stop(d, d.device->stopped());
}

// Runs one step of the decode; false when libjpeg ended it.
template <typename Step>
bool guarded(Decoder& d, Step step)
{
    if (setjmp(d.jump))
        return false;
    step(d);
    return true;
}

// The file comes from the device a buffer at a time, never whole: the device stops the decode
// when it is no longer wanted or out of time, and says where the data ends.
void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInputBuffer(j_decompress_ptr info)
{
    Decoder& d = decoderOf(reinterpret_cast<j_common_ptr>(info));
    const qint64 n = d.device->read(reinterpret_cast<char*>(d.buffer), qint64(sizeof d.buffer));
    if (n < 0)
        stop(d, d.device->stopped());
    if (n == 0) {
        d.ranOut = true;
        stop(d, d.device->endFailure());
    }
    d.source.next_input_byte = d.buffer;
    d.source.bytes_in_buffer = static_cast<size_t>(n);
    d.consumed += n;
    return TRUE;
}

void skipInputData(j_decompress_ptr info, long count)
{
    Decoder& d = decoderOf(reinterpret_cast<j_common_ptr>(info));
    while (count > 0) {
        if (d.source.bytes_in_buffer == 0)
            fillInputBuffer(info);
        const long skipped = std::min(count, static_cast<long>(d.source.bytes_in_buffer));
        d.source.next_input_byte += skipped;
        d.source.bytes_in_buffer -= static_cast<size_t>(skipped);
        count -= skipped;
    }
}

// The decoder on `d`'s device, with this file's error handling and progress monitor.
bool setUp(Decoder& d)
{
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = errorExit;
    d.errors.emit_message = emitMessage;
    d.info.client_data = &d;
    d.progress.progress_monitor = progressMonitor;
    d.source.init_source = initSource;
    d.source.fill_input_buffer = fillInputBuffer;
    d.source.skip_input_data = skipInputData;
    d.source.resync_to_restart = jpeg_resync_to_restart;
    d.source.term_source = termSource;
    return guarded(d, [](Decoder& s) {
        jpeg_create_decompress(&s.info);
        s.info.progress = &s.progress;
        s.info.src = &s.source;
    });
}

// The memory a decode at the chosen output size takes beyond the file: the coefficients of every
// component at full size where all must be held before any pixel comes out (progressive and
// multi-scan pictures), the decoded picture, and the rows the decoder works on.
qint64 workMemory(const jpeg_decompress_struct& info)
{
    qint64 coefficients = 0;
    if (jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info))) {
        for (int c = 0; c < info.num_components; ++c) {
            const jpeg_component_info& component = info.comp_info[c];
            // Rounded up to whole MCU rows and columns, as the decoder allocates them.
            const auto roundUp = [](qint64 n, qint64 multiple) {
                return (n + multiple - 1) / multiple * multiple;
            };
            const qint64 blocksWide = roundUp(component.width_in_blocks, component.h_samp_factor);
            const qint64 blocksHigh = roundUp(component.height_in_blocks, component.v_samp_factor);
            coefficients += blocksWide * blocksHigh * DCTSIZE2 * qint64(sizeof(JCOEF));
        }
    }
    const qint64 picture = qint64(info.output_width) * info.output_height * 4;
    const qint64 rows =
        qint64(info.image_width) * info.num_components * 2 * DCTSIZE * info.max_v_samp_factor;
    return coefficients + picture + rows + 256 * 1024;
}

// The smallest scale M/8 that keeps the picture at least `atLeast` on both sides.
void chooseScale(jpeg_decompress_struct& info, QSize atLeast)
{
    info.scale_denom = 8;
    for (unsigned m = 1; m <= 8; ++m) {
        const auto scaled = [m](JDIMENSION side) {
            return (qint64(side) * m + 7) / 8;
        };
        if (scaled(info.image_width) >= atLeast.width() &&
            scaled(info.image_height) >= atLeast.height()) {
            info.scale_num = m;
            return;
        }
    }
    info.scale_num = 8;
}

QString reasonFor(const Decoder& d, qint64 needed)
{
    using decoding::Failure;
    if (d.ranOut)
        return d.device->endReason();
    switch (d.failure) {
    case Failure::None:
        return {};
    case Failure::Missing: // the decoder is given a device, never a name
        return QStringLiteral("the file cannot be read");
    case Failure::Unreadable:
        return d.device->stopReason();
    case Failure::Unsupported:
        if (d.errors.msg_code == JERR_BAD_PRECISION)
            return QStringLiteral("a %1-bit JPEG: only 8-bit JPEGs can be shown")
                .arg(d.errors.msg_parm.i[0]);
        return QStringLiteral("a kind of JPEG that cannot be shown (%1)")
            .arg(QString::fromLatin1(d.message));
    case Failure::Damaged:
        if (d.errors.msg_code == JWRN_JPEG_EOF)
            return decoding::endsEarlyReason(d.consumed);
        return QStringLiteral("damaged at byte %1: %2")
            .arg(d.damagedAt)
            .arg(QString::fromLatin1(d.message));
    case Failure::OverMemory:
        if (needed > 0)
            return QStringLiteral("decoding it takes %1, more than the %2 a picture may take")
                .arg(decoding::megabytes(needed), decoding::megabytes(d.limits.memory));
        return QStringLiteral("decoding it takes more than the %1 a picture may take (%2)")
            .arg(decoding::megabytes(d.limits.memory), QString::fromLatin1(d.message));
    case Failure::TooManyScans:
        return QStringLiteral("a progressive JPEG of more than %1 scans").arg(d.limits.scans);
    case Failure::TooSlow:
    case Failure::Cancelled:
        return d.device->stopReason();
    }
    return {};
}

// CMYK as Adobe's programs write it (inverted) to RGB, in place: 4 bytes a pixel in, one QRgb
// a pixel out.
void cmykToRgb(uchar* row, int width)
{
    auto* out = reinterpret_cast<QRgb*>(row);
    for (int x = 0; x < width; ++x) {
        const uchar* p = row + 4 * x;
        const int k = p[3];
        out[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
    }
}

} // namespace

Header readHeader(PictureDevice& device)
{
    Decoder d;
    d.device = &device;
    Header header;
    if (setUp(d) && guarded(d, [](Decoder& s) { jpeg_read_header(&s.info, TRUE); })) {
        header.size = QSize(int(d.info.image_width), int(d.info.image_height));
        header.progressive = d.info.progressive_mode;
        header.components = d.info.num_components;
    } else {
        header.failure = d.failure;
        header.reason = reasonFor(d, 0);
    }
    jpeg_destroy_decompress(&d.info);
    return header;
}

decoding::Result decode(PictureDevice& device, QSize atLeast, const decoding::Limits& limits,
                        qint64 reserved)
{
    Decoder d;
    d.device = &device;
    d.limits = limits;
    const bool ready = setUp(d);
    const auto finish = [&d](qint64 needed = 0) {
        decoding::Result result = decoding::Result::failed(d.failure, reasonFor(d, needed));
        jpeg_destroy_decompress(&d.info);
        return result;
    };

    if (!ready)
        return finish();
    const bool header = guarded(d, [atLeast](Decoder& s) {
        jpeg_read_header(&s.info, TRUE);
        chooseScale(s.info, atLeast);
        s.info.dct_method = JDCT_ISLOW;
        s.info.do_fancy_upsampling = TRUE;
        if (s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK)
            s.info.out_color_space = JCS_CMYK;
        else
            s.info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        jpeg_calc_output_dimensions(&s.info);
    });
    if (!header)
        return finish();

    // Checked before anything is allocated: the header decides what the decode will take.
    const qint64 needed = qint64(sizeof d.buffer) + reserved + workMemory(d.info);
    if (needed > limits.memory) {
        d.failure = decoding::Failure::OverMemory;
        return finish(needed);
    }
    d.info.mem->max_memory_to_use =
        static_cast<long>(limits.memory - qint64(sizeof d.buffer) - reserved);

    QImage image(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        d.failure = decoding::Failure::OverMemory;
        return finish(needed);
    }
    uchar* const first = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const bool cmyk = d.info.out_color_space == JCS_CMYK;
    const bool decoded = guarded(d, [first, stride, cmyk](Decoder& s) {
        jpeg_start_decompress(&s.info);
        while (s.info.output_scanline < s.info.output_height) {
            JSAMPROW row = first + stride * s.info.output_scanline;
            jpeg_read_scanlines(&s.info, &row, 1);
            if (cmyk)
                cmykToRgb(row, int(s.info.output_width));
        }
        jpeg_finish_decompress(&s.info);
    });
    if (!decoded)
        return finish(needed);
    jpeg_destroy_decompress(&d.info);
    return {std::move(image), decoding::Failure::None, {}};
}

decoding::Result decode(const QByteArray& bytes, QSize atLeast, const decoding::Limits& limits,
                        qint64 reserved)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    PictureDevice device(buffer, bytes.size(), bytes.size(), limits);
    return decode(device, atLeast, limits, reserved);
}

} // namespace jpeg
