#include "export/video_writer.h"

#include "content/safe_files.h"
#include "export/captions.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace video_export {

namespace {

// Every time in the video is counted in milliseconds, as the show counts its intervals.
constexpr AVRational millisecond{1, 1000};
constexpr int ioBufferSize = 256 * 1024;

// The name the muxer is given for the file; it opens it again, for reading, by this name only.
constexpr char fileUrl[] = "tvdemo-export";

// FFmpeg says what it does and what goes wrong on standard error by itself. The program says
// what is wrong in its own words; FFmpeg's last error is kept to be named with it.
std::mutex libraryErrorMutex;
QString libraryError;

void keepLibraryError(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_ERROR)
        return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    const std::lock_guard lock(libraryErrorMutex);
    libraryError = QString::fromUtf8(line).trimmed();
}

QString takeLibraryError()
{
    const std::lock_guard lock(libraryErrorMutex);
    return std::exchange(libraryError, QString());
}

QString errorText(int averror)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    return QString::fromUtf8(text);
}

// The file, as FFmpeg reads and writes it: at a position of its own, with the system's reason
// for the first read or write that failed.
struct FileAccess {
    int fd = -1;
    qint64 position = 0;
    int error = 0;
};

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WrittenBytes = const uint8_t*;
#else
using WrittenBytes = uint8_t*;
#endif

int writeAt(void* opaque, WrittenBytes buffer, int size)
{
    auto* file = static_cast<FileAccess*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(file->fd, buffer + done, static_cast<size_t>(size - done),
                                   file->position + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            file->error = n < 0 ? errno : ENOSPC;
            return AVERROR(file->error);
        }
        done += static_cast<int>(n);
    }
    file->position += done;
    return done;
}

int readAt(void* opaque, uint8_t* buffer, int size)
{
    auto* file = static_cast<FileAccess*>(opaque);
    for (;;) {
        const ssize_t n = ::pread(file->fd, buffer, static_cast<size_t>(size), file->position);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file->error = errno;
            return AVERROR(file->error);
        }
        if (n == 0)
            return AVERROR_EOF;
        file->position += n;
        return static_cast<int>(n);
    }
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    auto* file = static_cast<FileAccess*>(opaque);
    whence &= ~AVSEEK_FORCE;
    qint64 base = 0;
    if (whence == AVSEEK_SIZE || whence == SEEK_END) {
        struct stat st {};
        if (::fstat(file->fd, &st) != 0)
            return AVERROR(errno);
        if (whence == AVSEEK_SIZE)
            return st.st_size;
        base = st.st_size;
    } else if (whence == SEEK_CUR) {
        base = file->position;
    } else if (whence != SEEK_SET) {
        return AVERROR(EINVAL);
    }
    if (base + offset < 0)
        return AVERROR(EINVAL);
    file->position = base + offset;
    return file->position;
}

AVIOContext* makeIo(FileAccess* file, bool writing)
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
    if (!buffer)
        return nullptr;
    AVIOContext* io =
        avio_alloc_context(buffer, ioBufferSize, writing ? 1 : 0, file, writing ? nullptr : readAt,
                           writing ? writeAt : nullptr, seekTo);
    if (!io) {
        av_free(buffer);
        return nullptr;
    }
    io->seekable = AVIO_SEEKABLE_NORMAL;
    return io;
}

void freeIo(AVIOContext* io)
{
    if (!io)
        return;
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// The file being written, and a second look at it while the muxer moves its index in front.
struct Output {
    FileAccess writer;
    std::unique_ptr<FileAccess> reader;
};

int openAgainForReading(AVFormatContext* format, AVIOContext** io, const char* url, int flags,
                        AVDictionary**)
{
    auto* output = static_cast<Output*>(format->opaque);
    if ((flags & AVIO_FLAG_WRITE) || !url || std::strcmp(url, fileUrl) != 0 || output->reader)
        return AVERROR(EPERM);
    output->reader = std::make_unique<FileAccess>(FileAccess{.fd = output->writer.fd});
    *io = makeIo(output->reader.get(), false);
    if (!*io) {
        output->reader.reset();
        return AVERROR(ENOMEM);
    }
    return 0;
}

int closeReading(AVFormatContext* format, AVIOContext* io)
{
    auto* output = static_cast<Output*>(format->opaque);
    freeIo(io);
    const int error = output->reader ? output->reader->error : 0;
    output->reader.reset();
    if (error && !output->writer.error)
        output->writer.error = error;
    return error ? AVERROR(error) : 0;
}

// The sample description of MP4's timed text (3GPP TS 26.245, TextSampleEntry after its box
// header, which the muxer writes): captions centred at the bottom, white, in the player's
// sans-serif face. FFmpeg's own timed text encoder makes it only from a script in ASS markup, so
// the few bytes are written here.
QByteArray timedTextDescription()
{
    QByteArray d;
    const auto u8 = [&d](unsigned v) {
        d.append(char(v & 0xFF));
    };
    const auto u16 = [&u8](unsigned v) {
        u8(v >> 8);
        u8(v);
    };
    const auto u32 = [&u16](unsigned v) {
        u16(v >> 16);
        u16(v);
    };
    const QByteArray font = "Sans-Serif";
    u32(0);                                              // display flags
    u8(1);                                               // horizontal justification: centred
    u8(0xFF);                                            // vertical justification: at the bottom
    u32(0);                                              // background colour, RGBA: none
    u32(0);                                              // default text box: top, left,
    u32(0);                                              // bottom, right (0: the whole track)
    u16(0);                                              // style record: first character,
    u16(0);                                              // last character,
    u16(1);                                              // font 1,
    u8(0);                                               // plain,
    u8(18);                                              // 18 points,
    u32(0xFFFFFFFF);                                     // white
    u32(static_cast<unsigned>(8 + 2 + 3 + font.size())); // the font table's size,
    d.append("ftab");
    u16(1); // one font,
    u16(1); // number 1,
    u8(static_cast<unsigned>(font.size()));
    d.append(font);
    return d;
}

void setExtradata(AVCodecParameters* parameters, const QByteArray& bytes)
{
    parameters->extradata = static_cast<uint8_t*>(
        av_mallocz(static_cast<size_t>(bytes.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!parameters->extradata)
        return;
    std::memcpy(parameters->extradata, bytes.constData(), static_cast<size_t>(bytes.size()));
    parameters->extradata_size = static_cast<int>(bytes.size());
}

} // namespace

std::optional<Format> formatOf(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".mp4"), Qt::CaseInsensitive))
        return Format::Mp4;
    if (fileName.endsWith(QStringLiteral(".webm"), Qt::CaseInsensitive))
        return Format::WebM;
    return std::nullopt;
}

struct VideoWriter::State {
    Format kind = Format::Mp4;
    QSize size;
    Output output; // outlives the muxer, which reads and writes through it
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* captionStream = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::map<int64_t, int64_t> durations; // of the pictures in the encoder, by their start
    bool started = false;                 // the header is written

    ~State()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(converter);
        avcodec_free_context(&video);
        if (format) {
            freeIo(format->pb);
            format->pb = nullptr;
            avformat_free_context(format);
        }
    }
};

VideoWriter::VideoWriter(std::unique_ptr<State> state)
    : state_(std::move(state))
{}

VideoWriter::~VideoWriter() = default;

std::unique_ptr<VideoWriter> VideoWriter::open(int fd, const Settings& settings, QString* error)
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_callback(keepLibraryError); });

    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    auto state = std::make_unique<State>();
    State& s = *state;
    s.kind = settings.format;
    s.size = settings.size;
    s.output.writer.fd = fd;
    const bool mp4 = settings.format == Format::Mp4;

    if (avformat_alloc_output_context2(&s.format, nullptr, mp4 ? "mp4" : "webm", nullptr) < 0 ||
        !s.format)
        return failed(QStringLiteral("FFmpeg has no %1 muxer").arg(mp4 ? "MP4" : "WebM"));
    av_freep(&s.format->url);
    s.format->url = av_strdup(fileUrl);
    s.format->opaque = &s.output;
    s.format->io_open = openAgainForReading;
    s.format->io_close2 = closeReading;
    s.format->pb = makeIo(&s.output.writer, true);
    if (!s.format->url || !s.format->pb)
        return failed(QStringLiteral("out of memory"));

    // The video: a key frame for every picture, then its repeats (see addPicture).
    const char* encoderName = mp4 ? "libx264" : "libvpx-vp9";
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder)
        return failed(QStringLiteral("FFmpeg has no encoder %1").arg(encoderName));
    s.video = avcodec_alloc_context3(encoder);
    if (!s.video)
        return failed(QStringLiteral("out of memory"));
    AVCodecContext* c = s.video;
    c->width = settings.size.width();
    c->height = settings.size.height();
    c->sample_aspect_ratio = {1, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = millisecond;
    // A picture is repeated once a second: that is the video's frame rate, from which x264 also
    // takes the level a decoder must manage.
    c->framerate = {1000, repeatMilliseconds};
    // Key frames come with the pictures; the encoder adds one of its own only in a picture that
    // stays for longer than ten minutes.
    c->gop_size = 600;
    c->max_b_frames = 0;
    c->thread_count = 0; // as many as there are cores
    // Colours as HD video has them (BT.709, the studio range), as every player expects them.
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (mp4) {
        // See bench/RESULTS.md for how these were chosen: text as sharp as on the screen at
        // under 2 MB a minute, and a slide a fraction of a second. A key frame is coded for
        // itself, a repeat refers to the frame before it only; nothing looks ahead, since every
        // frame is either a new picture or the one before again; and the least search that
        // still gives the same sharpness for fewer bytes.
        av_dict_set(&options, "preset", "faster", 0);
        av_dict_set(&options, "tune", "stillimage", 0);
        av_dict_set(&options, "crf", "17", 0);
        av_dict_set(&options, "profile", "high", 0);
        av_dict_set(&options, "x264-params",
                    "scenecut=0:ref=1:rc-lookahead=0:mbtree=0:weightp=0:me=dia:subme=1:"
                    "trellis=0:partitions=i4x4,i8x8",
                    0);
    } else {
        c->bit_rate = 0; // constant quality
        av_dict_set(&options, "deadline", "realtime", 0);
        av_dict_set(&options, "cpu-used", "7", 0);
        av_dict_set(&options, "crf", "30", 0);
        av_dict_set(&options, "row-mt", "1", 0);
        av_dict_set(&options, "lag-in-frames", "0", 0);
        // A block that has not changed since the frame before is skipped without a search:
        // repeats cost a fifth of what they would.
        av_dict_set(&options, "static-thresh", "1000", 0);
    }
    const int opened = avcodec_open2(c, encoder, &options);
    av_dict_free(&options);
    if (opened < 0)
        return failed(QStringLiteral("the encoder %1 cannot be set up: %2")
                          .arg(encoderName, errorText(opened)));

    s.videoStream = avformat_new_stream(s.format, nullptr);
    if (!s.videoStream || avcodec_parameters_from_context(s.videoStream->codecpar, c) < 0)
        return failed(QStringLiteral("out of memory"));
    s.videoStream->time_base = millisecond;
    s.videoStream->disposition = AV_DISPOSITION_DEFAULT;

    // The captions: not shown by default, since the slides show them in their caption band.
    s.captionStream = avformat_new_stream(s.format, nullptr);
    if (!s.captionStream)
        return failed(QStringLiteral("out of memory"));
    AVCodecParameters* captions = s.captionStream->codecpar;
    captions->codec_type = AVMEDIA_TYPE_SUBTITLE;
    captions->codec_id = mp4 ? AV_CODEC_ID_MOV_TEXT : AV_CODEC_ID_WEBVTT;
    captions->width = settings.size.width();
    captions->height = settings.size.height();
    if (mp4) {
        setExtradata(captions, timedTextDescription());
        if (!captions->extradata)
            return failed(QStringLiteral("out of memory"));
    }
    s.captionStream->time_base = millisecond;
    av_dict_set(&s.captionStream->metadata, "language", "ger", 0);
    av_dict_set(&s.captionStream->metadata, "title", "Bildtexte", 0);
    av_dict_set(&s.captionStream->metadata, "handler_name", "Bildtexte", 0);

    av_dict_set(&s.format->metadata, "title", settings.title.toUtf8().constData(), 0);
    av_dict_set(&s.format->metadata, "comment", settings.comment.toUtf8().constData(), 0);
    for (const Chapter& chapter : settings.chapters) {
        auto* added = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        auto* list = static_cast<AVChapter**>(
            av_realloc_array(s.format->chapters, s.format->nb_chapters + 1, sizeof(AVChapter*)));
        if (!added || !list) {
            av_free(added);
            return failed(QStringLiteral("out of memory"));
        }
        s.format->chapters = list;
        added->id = s.format->nb_chapters + 1;
        added->time_base = millisecond;
        added->start = chapter.startMs;
        added->end = chapter.endMs;
        av_dict_set(&added->metadata, "title", chapter.title.toUtf8().constData(), 0);
        s.format->chapters[s.format->nb_chapters++] = added;
    }

    // The index in front of the pictures, so that a browser can start and seek before it has
    // loaded the whole file; the muxer reads the file again for it (openAgainForReading).
    AVDictionary* muxerOptions = nullptr;
    if (mp4)
        av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
    else
        av_dict_set(&muxerOptions, "cues_to_front", "1", 0);
    const int header = avformat_write_header(s.format, &muxerOptions);
    av_dict_free(&muxerOptions);
    if (header < 0) {
        if (s.output.writer.error)
            return failed(safe_files::systemError(s.output.writer.error));
        return failed(QStringLiteral("the video cannot be started: %1").arg(errorText(header)));
    }
    s.started = true;

    // The window's pixels (QImage::Format_RGB32: B, G, R, A in memory on a little-endian
    // machine) to the encoder's, with BT.709's colours in the studio range.
    const AVPixelFormat windowPixels =
        Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB;
    s.converter = sws_getContext(
        c->width, c->height, windowPixels, c->width, c->height, AV_PIX_FMT_YUV420P,
        SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr);
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.converter || !s.frame || !s.packet)
        return failed(QStringLiteral("out of memory"));
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(s.converter, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    s.frame->format = AV_PIX_FMT_YUV420P;
    s.frame->width = c->width;
    s.frame->height = c->height;
    s.frame->color_range = c->color_range;
    s.frame->colorspace = c->colorspace;
    s.frame->color_primaries = c->color_primaries;
    s.frame->color_trc = c->color_trc;
    if (av_frame_get_buffer(s.frame, 0) < 0)
        return failed(QStringLiteral("out of memory"));
    return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(state)));
}

bool VideoWriter::fail(int averror, const QString& what)
{
    if (state_->output.writer.error) {
        error_ = safe_files::systemError(state_->output.writer.error);
        return false;
    }
    const QString library = takeLibraryError();
    error_ = QStringLiteral("%1: %2").arg(what, library.isEmpty() ? errorText(averror) : library);
    return false;
}

bool VideoWriter::drain()
{
    State& s = *state_;
    for (;;) {
        const int received = avcodec_receive_packet(s.video, s.packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return fail(received, QStringLiteral("the encoder failed"));
        if (const auto it = s.durations.find(s.packet->pts); it != s.durations.end()) {
            s.packet->duration = it->second;
            s.durations.erase(it);
        }
        s.packet->stream_index = s.videoStream->index;
        av_packet_rescale_ts(s.packet, millisecond, s.videoStream->time_base);
        // Takes the packet's data, and leaves it empty.
        const int written = av_interleaved_write_frame(s.format, s.packet);
        if (written < 0 || s.output.writer.error)
            return fail(written, QStringLiteral("the video cannot be written"));
    }
}

bool VideoWriter::addPicture(const QImage& picture, qint64 startMs, qint64 durationMs)
{
    State& s = *state_;
    if (picture.size() != s.size) {
        error_ = QStringLiteral("a picture of %1x%2 pixels for a video of %3x%4")
                     .arg(picture.width())
                     .arg(picture.height())
                     .arg(s.size.width())
                     .arg(s.size.height());
        return false;
    }
    const QImage pixels = picture.format() == QImage::Format_RGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGB32);
    // The encoder may still hold the frame sent before: then this one gets buffers of its own.
    const int writable = av_frame_make_writable(s.frame);
    if (writable < 0)
        return fail(writable, QStringLiteral("out of memory"));
    const uint8_t* const planes[] = {pixels.constBits()};
    const int strides[] = {static_cast<int>(pixels.bytesPerLine())};
    sws_scale(s.converter, planes, strides, 0, pixels.height(), s.frame->data, s.frame->linesize);
    av_frame_remove_side_data(s.frame, AV_FRAME_DATA_REGIONS_OF_INTEREST);
    const qint64 endMs = startMs + durationMs;
    for (qint64 at = startMs; at < endMs; at += repeatMilliseconds) {
        const bool key = at == startMs;
        if (at == startMs + repeatMilliseconds && s.kind == Format::Mp4) {
            // x264 would spend bits on a repeat to bring it closer to the picture than the key
            // frame came; at the coarsest quantiser everywhere, every block of it is skipped
            // instead: a repeat costs some seventy bytes, and shows the key frame unchanged.
            AVFrameSideData* data = av_frame_new_side_data(
                s.frame, AV_FRAME_DATA_REGIONS_OF_INTEREST, sizeof(AVRegionOfInterest));
            if (!data)
                return fail(AVERROR(ENOMEM), QStringLiteral("out of memory"));
            auto* region = reinterpret_cast<AVRegionOfInterest*>(data->data);
            *region = AVRegionOfInterest{};
            region->self_size = sizeof(AVRegionOfInterest);
            region->bottom = s.size.height();
            region->right = s.size.width();
            region->qoffset = {1, 1};
        }
        s.frame->pts = at;
        s.frame->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        s.durations[at] = std::min<qint64>(repeatMilliseconds, endMs - at);
        // The encoder takes a reference to the frame's pixels: a repeat costs no copy.
        const int sent = avcodec_send_frame(s.video, s.frame);
        if (sent < 0)
            return fail(sent, QStringLiteral("the encoder failed"));
        if (!drain())
            return false;
    }
    return true;
}

bool VideoWriter::addCaption(const QString& text, qint64 startMs, qint64 endMs)
{
    State& s = *state_;
    const QString plain = plainCaption(text, longestCaptionBytes);
    if (plain.isEmpty())
        return true;
    QByteArray data;
    if (s.kind == Format::Mp4) {
        // A timed text sample: the text's length in 16 bits, then the text.
        const QByteArray utf8 = plain.toUtf8();
        data.append(char(utf8.size() >> 8)).append(char(utf8.size() & 0xFF)).append(utf8);
    } else {
        data = webvttCueText(plain).toUtf8();
    }
    AVPacket* packet = av_packet_alloc();
    if (!packet || av_new_packet(packet, static_cast<int>(data.size())) < 0) {
        av_packet_free(&packet);
        return fail(AVERROR(ENOMEM), QStringLiteral("out of memory"));
    }
    std::memcpy(packet->data, data.constData(), static_cast<size_t>(data.size()));
    packet->pts = startMs;
    packet->dts = startMs;
    packet->duration = endMs - startMs;
    packet->flags |= AV_PKT_FLAG_KEY;
    packet->stream_index = s.captionStream->index;
    av_packet_rescale_ts(packet, millisecond, s.captionStream->time_base);
    const int written = av_interleaved_write_frame(s.format, packet);
    av_packet_free(&packet);
    if (written < 0 || s.output.writer.error)
        return fail(written, QStringLiteral("the video cannot be written"));
    return true;
}

bool VideoWriter::finish()
{
    State& s = *state_;
    const int flushed = avcodec_send_frame(s.video, nullptr);
    if (flushed < 0 && flushed != AVERROR_EOF)
        return fail(flushed, QStringLiteral("the encoder failed"));
    if (!drain())
        return false;
    const int trailer = av_write_trailer(s.format);
    if (trailer < 0 || s.output.writer.error)
        return fail(trailer, QStringLiteral("the video cannot be finished"));
    avio_flush(s.format->pb);
    if (s.format->pb->error < 0 || s.output.writer.error)
        return fail(s.format->pb->error, QStringLiteral("the video cannot be written"));
    return true;
}

} // namespace video_export
