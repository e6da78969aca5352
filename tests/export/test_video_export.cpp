// tvdemo --export: a demo of three slides of known colours and captions played into MP4 and
// WebM, read back with FFmpeg's libraries (times, pictures, chapters, captions), played in a
// browser, and the export's failures as the program reports them.

#include "export/video_export.h"
#include "support/colour_demo.h"
#include "tools/testkit/program_run.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QUrl>

#include <cmath>
#include <map>
#include <memory>

using namespace video_export;

namespace {

// The video's size: small, so that the test runs fast; the window is drawn at it all the same.
constexpr QSize videoSize{640, 360};

struct Slide {
    const char* picture;
    QColor colour;
    QString caption;
    QString inWebVtt; // the caption as WebVTT writes it
};

// Two modules: "Grundmodul" with red and green, "Mischwasser" with blue. The captions hold what
// WebVTT has to write as character references, and letters beyond ASCII.
const Slide slides[] = {
    {"rot.jpg", Qt::red, QStringLiteral("Rot"), QStringLiteral("Rot")},
    {"gruen.jpg", Qt::green, QStringLiteral("Grün & <Weiß>"),
     QStringLiteral("Grün &amp; &lt;Weiß&gt;")},
    {"blau.jpg", Qt::blue, QStringLiteral("Blau"), QStringLiteral("Blau")},
};
// The slide's record in the script, its caption in the script's Windows-1252 (of which these
// letters are the Latin-1 part).
QByteArray record(const Slide& slide)
{
    return slideRecord(slide.picture, slide.caption.toLatin1());
}

const QStringList chapterTitles{QStringLiteral("Grundmodul"), QStringLiteral("Mischwasser")};

// What a video file holds, as FFmpeg's libraries read it.
struct ReadBack {
    QString error;
    qint64 durationMs = 0;
    struct Frame {
        qint64 startMs;
        QImage image;
    };
    std::vector<Frame> frames; // in the order of their times
    struct Chapter {
        qint64 startMs;
        qint64 endMs;
        QString title;
    };
    std::vector<Chapter> chapters;
    struct Cue {
        qint64 startMs;
        qint64 endMs;
        QString text;
    };
    std::vector<Cue> cues; // the subtitle track, its samples' text as stored
};

qint64 toMs(int64_t t, AVRational base)
{
    return av_rescale_q(t, base, AVRational{1, 1000});
}

// Reads `path` through: every video frame decoded and converted to RGB, every subtitle sample.
ReadBack readBack(const QString& path)
{
    ReadBack result;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) {
        result.error = QStringLiteral("cannot open");
        return result;
    }
    const std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeFormat(
        &format, avformat_close_input);
    if (avformat_find_stream_info(format, nullptr) < 0) {
        result.error = QStringLiteral("no stream info");
        return result;
    }
    result.durationMs = av_rescale(format->duration, 1000, AV_TIME_BASE);
    for (unsigned i = 0; i < format->nb_chapters; ++i) {
        const AVChapter* c = format->chapters[i];
        const AVDictionaryEntry* title = av_dict_get(c->metadata, "title", nullptr, 0);
        result.chapters.push_back({toMs(c->start, c->time_base), toMs(c->end, c->time_base),
                                   title ? QString::fromUtf8(title->value) : QString()});
    }
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int subtitles = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            subtitles = static_cast<int>(i);
    if (video < 0 || subtitles < 0) {
        result.error = QStringLiteral("a video and a subtitle stream wanted");
        return result;
    }
    const AVStream* stream = format->streams[video];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* context = avcodec_alloc_context3(decoder);
    const std::unique_ptr<AVCodecContext*, void (*)(AVCodecContext**)> freeContext(
        &context, avcodec_free_context);
    avcodec_parameters_to_context(context, stream->codecpar);
    if (avcodec_open2(context, decoder, nullptr) < 0) {
        result.error = QStringLiteral("no decoder");
        return result;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto receive = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            QImage image(frame->width, frame->height, QImage::Format_RGB32);
            SwsContext* sws = sws_getContext(frame->width, frame->height,
                                             static_cast<AVPixelFormat>(frame->format),
                                             frame->width, frame->height, AV_PIX_FMT_BGRA,
                                             SWS_BICUBIC, nullptr, nullptr, nullptr);
            const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
            sws_setColorspaceDetails(sws, bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
            uint8_t* const planes[] = {image.bits()};
            const int strides[] = {static_cast<int>(image.bytesPerLine())};
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
            sws_freeContext(sws);
            result.frames.push_back({toMs(frame->best_effort_timestamp, stream->time_base), image});
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        const AVStream* from = format->streams[packet->stream_index];
        if (packet->stream_index == video) {
            avcodec_send_packet(context, packet);
            receive();
        } else if (packet->stream_index == subtitles) {
            QByteArray text(reinterpret_cast<const char*>(packet->data), packet->size);
            if (from->codecpar->codec_id == AV_CODEC_ID_MOV_TEXT)
                text = text.mid(2); // after its length in 16 bits
            const qint64 start = toMs(packet->pts, from->time_base);
            // MP4's muxer ends each caption with an empty sample.
            if (!text.isEmpty())
                result.cues.push_back({start, start + toMs(packet->duration, from->time_base),
                                       QString::fromUtf8(text)});
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(context, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    return result;
}

// The peak signal-to-noise ratio of `a`'s brightness to `b`'s (BT.709's luma), in decibels.
// The colours are kept for 2 × 2 pixels in the video, which costs pure red or green on blue some
// 10 dB at every edge, as it does in any video; the brightness is kept for every pixel.
double psnr(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 0;
    const auto luma = [](QRgb c) {
        return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
    };
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const double d = luma(p[x]) - luma(q[x]);
            sum += d * d;
        }
    }
    const double mse = sum / (double(a.width()) * a.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The share of `image`'s pixels near `colour`.
double shareOf(const QImage& image, QColor colour)
{
    qint64 near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 &&
                std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++near;
        }
    return double(near) / (double(image.width()) * image.height());
}

} // namespace

class TestVideoExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void timesAndPictures_data();
    void timesAndPictures();
    void chaptersAndCaptions_data();
    void chaptersAndCaptions();
    void captionFile();
    void playsInBrowser_data();
    void playsInBrowser();
    void failures_data();
    void failures();

private:
    TempAppDir dir_;
    QTemporaryDir profile_;
    std::vector<Picture> pictures_; // as the export made them
    std::map<int, QImage> grabs_;   // the window's own pictures, by slide (0: the menu page)
    std::map<QString, ReadBack> videos_;
};

void TestVideoExport::initTestCase()
{
    for (const Slide& slide : slides)
        dir_.write(QStringLiteral("demo/tvpics/") + slide.picture,
                   colourJpeg({800, 600}, slide.colour));
    dir_.write("demo/tv_1.dmo", record(slides[0]) + record(slides[1]));
    dir_.write("demo/tv_3.dmo", record(slides[2]));
    dir_.mkdir("out");

    for (const QString& name : {QStringLiteral("demo.mp4"), QStringLiteral("demo.webm")}) {
        Request request;
        request.file = dir_.path() + "out/" + name;
        request.folder = dir_.path() + "demo";
        request.folderName = request.folder;
        request.size = videoSize;
        QStringList said;
        pictures_.clear();
        const int status = exportVideo(
            request, [&said](const QString& line) { said << line; }, nullptr, nullptr,
            [this](const Picture& picture, const QImage& image) {
                pictures_.push_back(picture);
                grabs_[picture.slide] = image;
            });
        QVERIFY2(status == Written, qPrintable(said.join(u'\n')));
        QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
        videos_[name] = readBack(request.file);
        QVERIFY2(videos_[name].error.isEmpty(), qPrintable(videos_[name].error));
    }
    QCOMPARE(pictures_.size(), std::size(slides) + 1);
    // The window's pictures show the slides: the picture's colour fills much of each.
    for (std::size_t i = 0; i < std::size(slides); ++i)
        QVERIFY(shareOf(grabs_[int(i) + 1], slides[i].colour) > 0.1);
}

void TestVideoExport::timesAndPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("MP4") << "demo.mp4";
    QTest::newRow("WebM") << "demo.webm";
}

// The video lasts as the menu page and the slides' intervals do, to a frame; in the middle of
// each picture's time, the video shows what the window drew, also to a tool that takes the first
// frame at or after a time.
void TestVideoExport::timesAndPictures()
{
    QFETCH(QString, name);
    const ReadBack& video = videos_[name];
    qint64 total = 0;
    for (const Picture& picture : pictures_) {
        QCOMPARE(picture.startMs, total);
        total += picture.durationMs;
    }
    QVERIFY2(std::abs(video.durationMs - total) <= 40,
             qPrintable(QStringLiteral("%1 ms, not %2 ms").arg(video.durationMs).arg(total)));
    QVERIFY(!video.frames.empty());
    for (const Picture& picture : pictures_) {
        const qint64 middle = picture.startMs + picture.durationMs / 2;
        // The frame a player shows at that time, and the first one at or after it, where tools
        // that seek to a time stop.
        const ReadBack::Frame* shown = nullptr;
        const ReadBack::Frame* next = nullptr;
        for (const ReadBack::Frame& frame : video.frames) {
            if (frame.startMs <= middle)
                shown = &frame;
            if (frame.startMs >= middle && !next)
                next = &frame;
        }
        QVERIFY(shown && next);
        for (const ReadBack::Frame* frame : {shown, next}) {
            const double db = psnr(frame->image, grabs_[picture.slide]);
            QVERIFY2(db > 38, qPrintable(QStringLiteral("picture %1, frame at %2 ms: %3 dB")
                                             .arg(picture.slide)
                                             .arg(frame->startMs)
                                             .arg(db)));
        }
    }
}

void TestVideoExport::chaptersAndCaptions_data()
{
    timesAndPictures_data();
}

// A chapter a module, named by its button, from its first slide on (the first from the start);
// a subtitle a slide, timed with it.
void TestVideoExport::chaptersAndCaptions()
{
    QFETCH(QString, name);
    const ReadBack& video = videos_[name];
    QCOMPARE(video.chapters.size(), std::size_t(2));
    const qint64 end = pictures_.back().startMs + pictures_.back().durationMs;
    const qint64 second = pictures_[3].startMs; // blue, the first slide of "Mischwasser"
    QCOMPARE(video.chapters[0].startMs, qint64(0));
    QCOMPARE(video.chapters[0].endMs, second);
    QCOMPARE(video.chapters[1].startMs, second);
    QCOMPARE(video.chapters[1].endMs, end);
    QCOMPARE(video.chapters[0].title, chapterTitles[0]);
    QCOMPARE(video.chapters[1].title, chapterTitles[1]);

    QCOMPARE(video.cues.size(), std::size(slides));
    const bool webvtt = name.endsWith(".webm");
    for (std::size_t i = 0; i < std::size(slides); ++i) {
        const Picture& picture = pictures_[i + 1];
        QCOMPARE(video.cues[i].startMs, picture.startMs);
        QCOMPARE(video.cues[i].endMs, picture.startMs + picture.durationMs);
        QCOMPARE(video.cues[i].text, webvtt ? slides[i].inWebVtt : slides[i].caption);
    }
}

// Beside the video, the captions as a WebVTT file a web page can give its <video> element.
void TestVideoExport::captionFile()
{
    QFile file(dir_.path() + "out/demo.webm.vtt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith("WEBVTT\n"));
    const auto time = [](qint64 ms) {
        return QTime(0, 0).addMSecs(static_cast<int>(ms)).toString("hh:mm:ss.zzz");
    };
    const Picture& green = pictures_[2];
    QVERIFY2(text.contains("\n2\n" + time(green.startMs) + " --> " +
                           time(green.startMs + green.durationMs) + "\n" + slides[1].inWebVtt +
                           "\n"),
             qPrintable(text));
}

void TestVideoExport::playsInBrowser_data()
{
    timesAndPictures_data();
}

// In a browser's <video> element, the video seeked to its second chapter shows the blue slide.
// (Debian's chromium plays H.264 as well as VP9.)
void TestVideoExport::playsInBrowser()
{
    QFETCH(QString, name);
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        QFAIL("chromium is missing (Debian package chromium; scripts/run-tests.sh installs it)");
    const qint64 at = videos_[name].chapters.at(1).startMs + pictures_[3].durationMs / 2;
    // The page turns white around the video once it has sought the time (the browser has the
    // frame of that time decoded then), and red when the video cannot be played.
    const QString page =
        dir_.write("out/" + name + ".html",
                   QStringLiteral("<!DOCTYPE html><html><head><title>%2</title><style>"
                                  "body{margin:0;background:#000}video{display:block;width:640px;"
                                  "height:360px}</style></head><body><video muted preload=\"auto\">"
                                  "</video><script>"
                                  "const v = document.querySelector('video');"
                                  "v.onerror = () => { document.body.style.background = '#f00'; };"
                                  "v.onloadedmetadata = () => { v.currentTime = %1; };"
                                  "v.onseeked = () => { document.body.style.background = '#fff'; };"
                                  "v.src = '%2';"
                                  "</script></body></html>")
                       .arg(double(at) / 1000)
                       .arg(name)
                       .toUtf8());
    const QString shot = dir_.path() + "out/" + name + ".png";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    const QStringList arguments{"--headless",
                                "--no-sandbox",
                                "--disable-gpu",
                                "--hide-scrollbars",
                                "--no-first-run",
                                "--user-data-dir=" + profile_.path(),
                                "--virtual-time-budget=20000",
                                "--window-size=680,400",
                                "--screenshot=" + shot,
                                QUrl::fromLocalFile(page).toString()};
    // The browser takes its screenshot when the page has nothing more to do by its own clock,
    // which does not wait for the video's decoder and compositor: it is asked again until the
    // page is white and the frame is drawn.
    QImage image;
    const QColor white(255, 255, 255);
    const auto margin = [&image] {
        return image.isNull() ? QColor() : image.pixelColor(670, 390);
    };
    // The frame drawn: the video's place, black before, holds the window's picture.
    const auto drawn = [&image] {
        return shareOf(image.copy(0, 0, 640, 360), Qt::black) < 0.5;
    };
    // Under load the compositor may still show the frame it had before the seek when the page
    // turns white: that is asked again too, and a video that never shows the slide fails below.
    const auto blueShown = [&image] {
        return shareOf(image.copy(0, 0, 640, 360), Qt::blue) > 0.1;
    };
    for (int attempt = 0; attempt < 20 && (margin() != white || !drawn() || !blueShown());
         ++attempt) {
        QFile::remove(shot);
        const testkit::ProgramRun shown =
            testkit::runProgram(chromium, arguments, environment, 120000);
        QVERIFY2(shown.status == 0, shown.err);
        image = QImage(shot);
        QVERIFY2(!image.isNull(), shown.err);
        QVERIFY2(margin() != QColor(255, 0, 0), "the video cannot be played");
    }
    QCOMPARE(margin(), white);
    QVERIFY(drawn());
    const QImage video = image.copy(0, 0, 640, 360);
    const double blue = shareOf(video, Qt::blue);
    const double red = shareOf(video, Qt::red);
    QVERIFY2(blue > 0.1 && red < 0.01,
             qPrintable(QStringLiteral("blue %1, red %2").arg(blue).arg(red)));
}

void TestVideoExport::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shell"); // run before the program, in bash
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");

    const QString out = dir_.path() + "out/";
    const QString demo = dir_.path() + "demo";
    QTest::newRow("module without a script")
        << QStringList{"--export=" + out + "a.mp4", "--module=2", demo} << QString() << 3
        << "there is no script tv_2.dmo";
    QTest::newRow("unknown extension")
        << QStringList{"--export=" + out + "a.avi", demo} << QString() << 2 << ".mp4";
    QTest::newRow("folder is a file") << QStringList{"--export=" + out + "notes.mp4/a.webm", demo}
                                      << QString() << 4 << "cannot write";
    QTest::newRow("name taken by a file of another program")
        << QStringList{"--export=" + out + "notes.mp4", demo} << QString() << 4
        << "was not written by tvdemo";
    // A full disc, as a process sees it: a limit on the size of the files it writes (the signal
    // that limit sends is ignored, so that the write fails with its error instead).
    QTest::newRow("disc full") << QStringList{"--export=" + out + "a.mp4", demo}
                               << "trap '' XFSZ; ulimit -f 16;" << 4 << "File too large";
}

// One line on standard error, a status that tells the failure, and nothing left in the folder
// under the video's name or any other.
void TestVideoExport::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shell);
    QFETCH(int, status);
    QFETCH(QString, said);
    const QString out = dir_.path() + "out/";
    const QByteArray notes = "not a video";
    dir_.write("out/notes.mp4", notes);
    const QStringList before = QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    const testkit::ProgramRun run = testkit::runProgram(
        "bash", QStringList{"-c", shell + " exec \"$0\" \"$@\"", TVDEMO_BINARY} + arguments,
        environment, 120000);
    QCOMPARE(run.status, status);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.startsWith("tvdemo: ") && run.err.contains(said.toUtf8()), run.err);
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QFile file(out + "notes.mp4");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), notes);
}

QTEST_MAIN(TestVideoExport)
#include "test_video_export.moc"
