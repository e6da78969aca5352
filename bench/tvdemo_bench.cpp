// The benchmark suite: speed and memory of the program, each measured against a reference taken
// side by side in the same run, so that a busy machine moves both and their ratio stays put.
//
//   bench/run.sh                       configures build-bench/, builds and runs everything
//   build-bench/bench/tvdemo_bench [Google Benchmark flags, e.g. --benchmark_filter=slide]
//
// Repetitions of all benchmarks run in random interleaved order; the table at the end takes the
// median of each and the ratios between them. Pictures and scripts are made afresh for each run
// (fixed seeds) in a temporary folder.
//
//   slide/WxH            a slide with a JPEG of W × H on a shown main window (offscreen
//                        platform): showSlide and the event loop's pass after it, so the slide
//                        is painted
//   show_slide/WxH       showSlide alone on the shown window (the window paints once itself,
//                        repainting the caption at once); the events it leaves are handled
//                        untimed
//   hidden/WxH           showSlide on a main window that is never shown: nothing is painted
//   …_stretched/WxH      the same for pictures that fit, once stretching is on (as after any
//                        larger picture): they are drawn 4 pixels larger, at their measured size
//   decode/WxH           one plain full decode of the same file (QImageReader, no size limit),
//                        into the same QImage each time
//   decode_fresh/WxH     the same into a new QImage each time
//   bytes/WxH            reading the file's bytes
//   script/read          script_reader::read of a script of 32767 records, caches cold
//   script/bytes         reading the same file's bytes, caches cold
//   script/getline       a plain getline-and-split parser, for comparison
//   script/lines_only    reading the bytes and making the 32767 lines without parsing
//   script/…_warm        the same three in a tight loop, caches warm
//   startup/tvdemo       process start to the first painted menu page, on Xvfb
//   startup/empty        the same for a Qt Widgets program showing one empty window of that size
//   startup/text         the same window with one line of text
//   preloaded/WxH        a slide change by the clock on a shown window whose pictures are decoded
//                        on their own thread: the next picture decoded ahead (waited for,
//                        untimed), the tick and the event loop's pass that paints it
//   budget/WxH_progressive  a slide's picture opened and decoded at the size it is shown, as the
//                        show's decoder does it, for a progressive photograph of 24 megapixels
//                        saved at its best (grainy, quality 95, 4:4:4: testkit::photographJpeg);
//                        CPU is the decoding thread's processor time, what the decode budget
//                        counts; the counter budget_share is that time over the budget (10 s)
//   stall/hostile        the longest the window's event loop was held up while a show stepped
//                        through pictures made to hurt a decoder and large photographs
//   peak/WxH             peak resident memory of a process showing 100 slides of W × H
//   peak/none            the same process showing no slide
//   peak/refused         the same, 100 slides of pictures that are refused
//   peak/photos          the same, 20 slides of progressive photographs of 8000 × 6000
//   export/mp4           tvdemo --export of the whole sample demo (the program's own folder) at
//                        1920 × 1080 into MP4, process start to end; counters: the video's
//                        minutes and megabytes, megabytes a minute, and the processor time
//                        the program took on all cores
//   export/webm          the same into WebM
//
// TVDEMO_BENCH_PROGRAM=path starts another build of tvdemo for the start-up benchmark.

#include "bench/bench_content.h"
#include "content/script_reader.h"
#include "forms/controls/image_control.h"
#include "pictures/slide_picture.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/x11/x11_display.h"
#include "windows/main_window.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <vector>

namespace {

const QList<QSize> slideSizes = {{640, 480},   {800, 600},   {1024, 768},
                                 {1920, 1080}, {4000, 3000}, {8000, 6000}};
constexpr int scriptRecords = script_reader::maxPlaylistLines;
constexpr int showSlides = 100;
const QString tvdemoTitle = QString(6, u' ') + QStringLiteral("TERVALIN - Demo");
const QString emptyTitle = QStringLiteral("Leeres Fenster");
const QString textTitle = QStringLiteral("Fenster mit Text");

QString sizeName(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Two pictures of each size, so that consecutive slides never show the same file.
QString pictureName(QSize s, int which)
{
    return sizeName(s) + (which ? u'b' : u'a') + QStringLiteral(".jpg");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Everything the benchmarks read, made once per run in a temporary folder.
struct Content {
    QTemporaryDir root;
    // Application folder: tvpics/, tv_1.dmo with two slides of each size, and the shows of the
    // peak memory: tv_2.dmo (8000 × 6000), tv_3.dmo (800 × 600) and an empty tv_4.dmo.
    QString slides;
    QString script;  // the script of 32767 records
    QString startup; // application folder with a copy of tvdemo and eight small scripts
    std::map<QString, QString> pictures[2];
    // A demo folder for each size: 40 slides of its two pictures in turn.
    std::map<QString, QString> preload;
    // tv_1.dmo: hostile pictures between ordinary ones; tv_2.dmo: progressive photographs of
    // 8000 × 6000; tv_3.dmo: only pictures that are refused; tv_4.dmo: 800 × 600 slides.
    QString hostile;

    void makeHostile();

    void make()
    {
        slides = root.filePath(QStringLiteral("slides/"));
        QByteArray slideScript;
        QByteArray show8000;
        QByteArray show800;
        int number = 0;
        std::fprintf(stderr, "Pictures (JPEG quality 85):\n");
        for (const QSize& s : slideSizes) {
            for (int which = 0; which < 2; ++which) {
                const QString name = pictureName(s, which);
                const QByteArray jpeg =
                    bench_content::jpeg(s, static_cast<std::uint32_t>(s.width() * 2 + which));
                writeFile(slides + QStringLiteral("tvpics/") + name, jpeg);
                pictures[which][sizeName(s)] = slides + QStringLiteral("tvpics/") + name;
                slideScript += bench_content::record(name.toLatin1(), ++number);
                if (which == 0)
                    std::fprintf(stderr, "  %-10s %9.2f MB  %.2f bits per pixel\n",
                                 qPrintable(sizeName(s)), static_cast<double>(jpeg.size()) / 1e6,
                                 8.0 * static_cast<double>(jpeg.size()) / (s.width() * s.height()));
            }
        }
        for (int k = 0; k < showSlides; ++k) {
            show8000 += bench_content::record(pictureName({8000, 6000}, k % 2).toLatin1(), k + 1);
            show800 += bench_content::record(pictureName({800, 600}, k % 2).toLatin1(), k + 1);
        }
        writeFile(slides + QStringLiteral("tv_1.dmo"), slideScript);
        writeFile(slides + QStringLiteral("tv_2.dmo"), show8000);
        writeFile(slides + QStringLiteral("tv_3.dmo"), show800);
        writeFile(slides + QStringLiteral("tv_4.dmo"), {});

        script = root.filePath(QStringLiteral("script/tv_1.dmo"));
        QByteArray big;
        for (int k = 1; k <= scriptRecords; ++k)
            big += bench_content::record(
                QStringLiteral("bild%1.jpg").arg(k % 500, 3, 10, QChar(u'0')).toLatin1(), k);
        writeFile(script, big);
        std::fprintf(stderr, "Script: %d records, %.2f MB\n", scriptRecords,
                     static_cast<double>(big.size()) / 1e6);

        for (const QSize& s : slideSizes) {
            const QString folder = root.filePath(QStringLiteral("preload/%1/").arg(sizeName(s)));
            QDir().mkpath(folder + QStringLiteral("tvpics"));
            QByteArray show;
            for (int which = 0; which < 2; ++which)
                QFile::link(pictures[which][sizeName(s)],
                            folder + QStringLiteral("tvpics/") + pictureName(s, which));
            for (int k = 0; k < 40; ++k)
                show += bench_content::record(pictureName(s, k % 2).toLatin1(), k + 1);
            writeFile(folder + QStringLiteral("tv_1.dmo"), show);
            preload[sizeName(s)] = folder;
        }
        makeHostile();

        startup = root.filePath(QStringLiteral("startup/"));
        QDir().mkpath(startup + QStringLiteral("tvpics"));
        for (int m = 1; m <= 8; ++m) {
            QByteArray small;
            for (int k = 1; k <= 20; ++k)
                small +=
                    bench_content::record(QStringLiteral("m%1_%2.jpg").arg(m).arg(k).toLatin1(), k);
            writeFile(startup + QStringLiteral("tv_%1.dmo").arg(m), small);
        }
        // TVDEMO_BENCH_PROGRAM names another build of the program to start instead, e.g. to
        // measure a change before it is made.
        const QString program = qEnvironmentVariableIsEmpty("TVDEMO_BENCH_PROGRAM")
                                    ? QStringLiteral(TVDEMO_BINARY)
                                    : qEnvironmentVariable("TVDEMO_BENCH_PROGRAM");
        QFile::remove(startup + QStringLiteral("tvdemo"));
        if (!QFile::copy(program, startup + QStringLiteral("tvdemo")))
            qFatal("cannot copy %s", qPrintable(program));
    }
};

void Content::makeHostile()
{
    hostile = root.filePath(QStringLiteral("hostile/"));
    const QString pics = hostile + QStringLiteral("tvpics/");
    const std::pair<const char*, QByteArray> refused[] = {
        {"claims.jpg", testkit::progressiveClaiming({20000, 20000})},
        {"claims60k.jpg", testkit::baselineClaiming({60000, 60000})},
        {"scans.jpg", testkit::manyScans({1024, 1024})},
        {"cut.jpg", testkit::cutJpegWithEnd()},
        {"deep.jpg", testkit::twelveBitJpeg()},
        {"deep.png", testkit::sixteenBitPng({6000, 6000})},
    };
    for (const auto& [name, bytes] : refused)
        writeFile(pics + QString::fromLatin1(name), bytes);
    writeFile(pics + QStringLiteral("plain.jpg"),
              readBytes(pictures[0][QStringLiteral("800x600")]));
    for (int which = 0; which < 2; ++which) {
        QByteArray photo;
        QBuffer buffer(&photo);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(85);
        writer.setProgressiveScanWrite(true);
        if (!writer.write(bench_content::picture({8000, 6000}, 77 + std::uint32_t(which))))
            qFatal("cannot write the photograph");
        writeFile(pics + QStringLiteral("photo%1.jpg").arg(which), photo);
    }
    QByteArray mixed;
    QByteArray onlyRefused;
    QByteArray photos;
    QByteArray plain;
    int number = 0;
    for (const auto& [name, bytes] : refused) {
        mixed += bench_content::record(name, ++number);
        mixed += bench_content::record("plain.jpg", ++number);
    }
    mixed += bench_content::record("photo0.jpg", ++number);
    mixed += bench_content::record("plain.jpg", ++number);
    for (int k = 0; k < showSlides; ++k) {
        onlyRefused += bench_content::record(refused[k % std::size(refused)].first, k + 1);
        plain += bench_content::record("plain.jpg", k + 1);
    }
    for (int k = 0; k < 20; ++k)
        photos += bench_content::record(k % 2 ? "photo1.jpg" : "photo0.jpg", k + 1);
    writeFile(hostile + QStringLiteral("tv_1.dmo"), mixed);
    writeFile(hostile + QStringLiteral("tv_2.dmo"), photos);
    writeFile(hostile + QStringLiteral("tv_3.dmo"), onlyRefused);
    writeFile(hostile + QStringLiteral("tv_4.dmo"), plain);
    std::fprintf(stderr, "Hostile pictures; progressive photographs of 8000 x 6000, %.2f MB\n",
                 double(QFileInfo(pics + QStringLiteral("photo0.jpg")).size()) / 1e6);
}

Content* content = nullptr;
VirtualDisplay* xServer = nullptr;

// A main window for one kind of slide: shown on the offscreen platform or never shown, and with
// the slide picture stretched (as after any picture larger than the display area, which turns
// stretching on for the rest of the show) or not.
struct ShowWindow {
    // Pictures decoded as each slide is shown, on this thread, unless `threaded`: then as the
    // program decodes them, on their own thread and ahead.
    explicit ShowWindow(const QString& folder, bool threaded = false)
        : show(DemoFolder(folder), services(threaded))
        , window(show)
    {
        waitUntil([this] { return show.menu().folderKnown(); });
    }

    // Work asked for is done at once, on this thread; work ahead (the next picture) is dropped.
    class AskedAtOnce final : public Executor {
    public:
        void post(std::function<void()> work, Priority priority) override
        {
            if (priority == Priority::Asked)
                work();
        }
    };

    static SlideShow::Services services(bool threaded)
    {
        SlideShow::Services s;
        s.clock = std::make_unique<ManualClock>();
        if (!threaded) {
            s.decoder = std::make_unique<AskedAtOnce>();
            s.files = std::make_unique<ImmediateExecutor>();
        }
        return s;
    }

    // Runs the event loop until `done`; false after 60 s.
    static bool waitUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 60000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    SlideShow show;
    MainWindow window;
};

std::unique_ptr<ShowWindow> makeWindow(bool shown, bool stretched, int sizeIndex)
{
    auto w = std::make_unique<ShowWindow>(content->slides);
    w->show.selectModule(1);
    w->show.start();
    if (shown)
        w->window.show();
    QCoreApplication::processEvents();
    if (stretched) {
        w->show.requestSlide(
            static_cast<std::int16_t>(2 * slideSizes.indexOf(QSize(1920, 1080)) + 1));
        QCoreApplication::processEvents();
    }
    for (int k = 1; k <= 2; ++k) {
        w->show.requestSlide(static_cast<std::int16_t>(2 * sizeIndex + k));
        QCoreApplication::processEvents();
    }
    return w;
}

// Reads through more memory than any processor cache holds, so that what follows starts with
// cold caches, as a script read once does: its file in the page cache, nothing of it in the
// processor's caches.
void evictCaches()
{
    static std::vector<std::uint64_t> sweep(128 * 1024 * 1024 / sizeof(std::uint64_t), 1);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < sweep.size(); i += 8)
        sum += sweep[i];
    benchmark::DoNotOptimize(sum);
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Pages of fresh memory touched per iteration: each costs a minor page fault.
class FaultCounter {
public:
    explicit FaultCounter(benchmark::State& state)
        : state_(state)
        , start_(minorFaults())
    {}
    ~FaultCounter()
    {
        state_.counters["faults"] = benchmark::Counter(static_cast<double>(minorFaults() - start_),
                                                       benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long start_;
};

enum class Showing { Painted, ShowSlideOnly, Hidden };

// Each slide's picture is decoded anew: slides alternate between the two files of a size.
void slide(benchmark::State& state, int sizeIndex, Showing showing, bool stretched)
{
    const std::unique_ptr<ShowWindow> w =
        makeWindow(showing != Showing::Hidden, stretched, sizeIndex);
    if (w->show.stage().stretching() != (stretched || slideSizes[sizeIndex].width() > 800)) {
        state.SkipWithError("the slide picture is not stretched as expected");
        return;
    }
    const auto first = static_cast<std::int16_t>(2 * sizeIndex + 1);
    int k = 0;
    qint64 previous = 0;
    int reused = 0;
    {
        FaultCounter faults(state);
        for (auto _ : state) {
            w->show.requestSlide(static_cast<std::int16_t>(first + (k++ & 1)));
            if (showing == Showing::Painted) {
                QCoreApplication::processEvents();
            } else if (showing == Showing::ShowSlideOnly) {
                state.PauseTiming();
                QCoreApplication::processEvents();
                state.ResumeTiming();
            }
            const qint64 key = w->window.controls().slideImage->picture().cacheKey();
            reused += key == previous;
            previous = key;
        }
    }
    QCoreApplication::processEvents();
    if (reused)
        state.SkipWithError("a slide kept the previous picture");
}

// Slide changes as the program makes them: the clock ticks, and the next picture, decoded ahead
// while the slide before was up, is put on the screen and painted.
void preloaded(benchmark::State& state, int sizeIndex)
{
    ShowWindow w(content->preload.at(sizeName(slideSizes[sizeIndex])), true);
    w.window.show();
    const auto startShow = [&w] {
        w.show.selectModule(1);
        w.show.start();
        return ShowWindow::waitUntil(
            [&w] { return w.show.screen() == SlideShow::Screen::Show && !w.show.slideWaiting(); });
    };
    if (!startShow()) {
        state.SkipWithError("the first slide did not come");
        return;
    }
    int waited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (w.show.slideNumber() >= w.show.playlist().size())
            startShow();
        const bool ahead =
            ShowWindow::waitUntil([&w] { return w.show.pictures().isDecodedAhead(); });
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.show.tick();
        // Decoded ahead, the picture needs only a look at its file on the file thread.
        const bool decoding = w.show.pictures().isBusy();
        while (w.show.slideWaiting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        waited += !ahead || decoding;
    }
    if (waited)
        state.SkipWithError("a slide was not decoded ahead");
}

// The longest time the window's event loop went without a turn while a show stepped through
// hostile pictures and large photographs, slide by slide, each waited for until it was painted.
// A zero timer takes a turn of the loop whenever it gets one; the longest gap between two turns
// is the stall.
void stall(benchmark::State& state)
{
    ShowWindow w(content->hostile, true);
    w.window.show();
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    for (auto _ : state) {
        w.show.selectModule(1);
        w.show.start();
        clock.start();
        last = 0;
        longest = 0;
        heartbeat.start();
        bool settled =
            ShowWindow::waitUntil([&w] { return !w.show.choosing() && !w.show.starting(); });
        while (settled && w.show.screen() == SlideShow::Screen::Show) {
            settled = ShowWindow::waitUntil([&w] { return !w.show.slideWaiting(); });
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents(); // painted
            w.show.tick();
        }
        heartbeat.stop();
        if (!settled) {
            state.SkipWithError("a slide did not come");
            break;
        }
        state.SetIterationTime(double(longest) / 1e9);
    }
}

// One plain full decode: QImageReader into a QImage, with no allocation limit. By default into
// the same QImage each time, as the slides reuse their memory too: a new 183 MiB image for each
// decode of 8000 × 6000 is fresh memory, whose page faults cost more than the decoding on a
// virtual machine (see RESULTS.md); `fresh` gives that figure.
void decode(benchmark::State& state, const QString& size, bool fresh)
{
    int k = 0;
    static std::map<QString, QImage> kept; // across repetitions, which may be of one iteration
    QImage local;
    QImage& image = fresh ? local : kept[size];
    FaultCounter faults(state);
    for (auto _ : state) {
        QImageReader reader(content->pictures[k++ & 1][size]);
        reader.setAllocationLimit(0);
        if (fresh)
            image = {};
        if (!reader.read(&image))
            state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(image.constBits());
        if (fresh) {
            state.PauseTiming();
            image = {};
            state.ResumeTiming();
        }
    }
}

// What one slide's picture costs against the decode budget: open (header) and decode at the
// display area's size, on this thread, whose processor time is the CPU column.
void budget(benchmark::State& state, QSize size)
{
    const QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("tvpics/foto.jpg")),
              testkit::photographJpeg(size, QColor(70, 90, 190)));
    const QString pictures = dir.filePath(QStringLiteral("tvpics/"));
    std::chrono::nanoseconds processor{0};
    for (auto _ : state) {
        const auto before = decoding::systemMeter().processorTime();
        SlidePicture picture;
        if (!picture.open(pictures, QStringLiteral("foto.jpg")))
            state.SkipWithError(qPrintable(picture.error()));
        const QImage image =
            picture.decode(picture.naturalSize().scaled(QSize(1016, 600), Qt::KeepAspectRatio));
        if (image.isNull())
            state.SkipWithError(qPrintable(picture.error()));
        benchmark::DoNotOptimize(image.constBits());
        processor += decoding::systemMeter().processorTime() - before;
    }
    state.counters["budget_share"] = std::chrono::duration<double>(processor).count() /
                                     std::chrono::duration<double>(decoding::timeBudget).count() /
                                     static_cast<double>(state.iterations());
}

void bytes(benchmark::State& state, std::function<QString(int)> path, bool cold)
{
    int k = 0;
    FaultCounter faults(state);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        const QByteArray data = readBytes(path(k++));
        benchmark::DoNotOptimize(data.constData());
    }
}

void script(benchmark::State& state, bool cold)
{
    FaultCounter faults(state);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        auto result = std::make_unique<script_reader::Result>(script_reader::read(content->script));
        if (result->parsed.lines.size() != scriptRecords)
            state.SkipWithError("the script did not read whole");
        benchmark::DoNotOptimize(result.get());
        // Throwing the playlist away is no part of reading it.
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
}

// A plain parser for comparison: line by line with std::getline, split at every comma, ten fields
// to a record, the playlist line put together with QString. (It knows no quoted fields.)
QStringList getlineAndSplit(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string text;
    std::vector<std::string> fields;
    QStringList lines;
    int number = 0;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::size_t start = 0;
        for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos;
             start = comma + 1)
            fields.push_back(text.substr(start, comma - start));
        fields.push_back(text.substr(start));
        if (fields.size() < script_reader::fieldCount)
            continue;
        QString line =
            QString::number(++number % 1000).rightJustified(3, u'0') + QStringLiteral("  ");
        for (std::size_t i = 0; i < script_reader::fieldWidths.size(); ++i)
            line += QString::fromLatin1(fields[i]).trimmed().leftJustified(
                script_reader::fieldWidths[i], u' ', true);
        line += QString::fromLatin1(fields[script_reader::fieldCount - 1]).trimmed();
        lines.append(line);
        fields.clear();
    }
    return lines;
}

void scriptGetline(benchmark::State& state, bool cold)
{
    FaultCounter faults(state);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        auto lines = std::make_unique<QStringList>(getlineAndSplit(content->script));
        if (lines->size() != scriptRecords)
            state.SkipWithError("the script did not read whole");
        state.PauseTiming();
        lines.reset();
        state.ResumeTiming();
    }
}

// The least any reader must do: the 32767 playlist lines, kept as the playlist keeps them, made
// from the file's bytes by widening, with no parsing at all.
void scriptLinesOnly(benchmark::State& state)
{
    const QByteArray text = readBytes(content->script);
    const script_reader::Result read = script_reader::read(content->script);
    std::vector<qsizetype> lengths;
    for (const QStringView line : read.parsed.lines)
        lengths.push_back(line.size());
    FaultCounter faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        evictCaches();
        state.ResumeTiming();
        const QByteArray bytes = readBytes(content->script);
        auto lines = std::make_unique<LineList>();
        qsizetype at = 0;
        for (const qsizetype length : lengths) {
            const char* from = bytes.constData() + at % (bytes.size() - length);
            QChar* to = lines->appendUninitialized(length);
            for (qsizetype i = 0; i < length; ++i)
                to[i] = QLatin1Char(from[i]);
            at += length;
        }
        benchmark::DoNotOptimize(lines.get());
        state.PauseTiming();
        lines.reset();
        state.ResumeTiming();
    }
}

void startup(benchmark::State& state, const QString& program, const QString& title)
{
    static bool warm = false;
    if (!xServer || !xServer->isRunning()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    if (!warm) {
        // Libraries, fonts and caches into memory before anything is timed.
        for (int i = 0; i < 2; ++i) {
            timeToFirstPaint(*xServer, content->startup + QStringLiteral("tvdemo"), tvdemoTitle);
            timeToFirstPaint(*xServer, QStringLiteral(EMPTY_WINDOW_BINARY), emptyTitle);
            timeToFirstPaint(*xServer, QStringLiteral(TEXT_WINDOW_BINARY), textTitle);
        }
        warm = true;
    }
    for (auto _ : state) {
        const auto launch = timeToFirstPaint(*xServer, program, title);
        if (!launch) {
            state.SkipWithError("the window was not painted");
            break;
        }
        state.SetIterationTime(launch->paintedMs / 1000);
        state.counters["window_ms"] = launch->windowMs;
        state.counters["black_grabs"] = launch->blackGrabs;
    }
}

void peak(benchmark::State& state, const QString* folder, int module)
{
    const QRegularExpression pattern(QStringLiteral(
        "VmHWM (\\d+) kB, before the show (\\d+) kB, slides (\\d+), decoded (\\d+)"));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess show;
        show.setProgram(QStringLiteral(SHOW_PEAK_BINARY));
        show.setArguments({*folder, QString::number(module)});
        show.setProcessChannelMode(QProcess::SeparateChannels);
        show.start();
        show.waitForFinished(600000);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        const auto match = pattern.match(QString::fromLatin1(show.readAllStandardOutput()));
        if (show.exitCode() != 0 || !match.hasMatch()) {
            state.SkipWithError("the show did not run");
            break;
        }
        state.counters["VmHWM_MiB"] = match.captured(1).toDouble() / 1024;
        state.counters["before_MiB"] = match.captured(2).toDouble() / 1024;
        state.counters["slides"] = match.captured(3).toDouble();
        state.counters["decoded"] = match.captured(4).toDouble();
    }
}

// The length of the video `path` in minutes, as FFmpeg's demuxer reads it; 0 when unreadable.
double videoMinutes(const QString& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return 0;
    double minutes = 0;
    if (avformat_find_stream_info(format, nullptr) >= 0 && format->duration > 0)
        minutes = static_cast<double>(format->duration) / AV_TIME_BASE / 60;
    avformat_close_input(&format);
    return minutes;
}

// tvdemo --export of the sample demo that every build places beside the program, at the
// default size of 1920 × 1080.
void exportSample(benchmark::State& state, const QString& extension)
{
    for (auto _ : state) {
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("demo.") + extension);
        rusage before{};
        getrusage(RUSAGE_CHILDREN, &before);
        QElapsedTimer clock;
        clock.start();
        QProcess program;
        program.setProgram(QStringLiteral(TVDEMO_BINARY));
        program.setArguments({QStringLiteral("--export=") + file, QStringLiteral("--quiet")});
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        program.waitForFinished(600000);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        const double minutes = videoMinutes(file);
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0 ||
            minutes <= 0) {
            state.SkipWithError("the video was not written");
            break;
        }
        rusage after{};
        getrusage(RUSAGE_CHILDREN, &after);
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
        };
        // The processor time the program took, on all cores: what a busy machine does not
        // stretch.
        state.counters["cpu_s"] = seconds(after.ru_utime) - seconds(before.ru_utime) +
                                  seconds(after.ru_stime) - seconds(before.ru_stime);
        const double megabytes = static_cast<double>(QFileInfo(file).size()) / 1e6;
        state.counters["minutes"] = minutes;
        state.counters["MB"] = megabytes;
        state.counters["MB_per_min"] = megabytes / minutes;
    }
}

// Keeps the median of every benchmark for the table at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Median {
        double ms = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Median> medians;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" ||
                run.error_occurred)
                continue;
            Median& m = medians[run.run_name.function_name];
            m.ms = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                m.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The machine, as the table's heading.
void printMachine()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    QString model;
    if (cpuinfo.open(QIODevice::ReadOnly))
        for (const QByteArray& line : cpuinfo.readAll().split('\n'))
            if (line.startsWith("model name") && model.isEmpty())
                model = QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    std::printf("\nMachine: %s, %d cores; Qt %s; %s\n", qPrintable(model),
                QThread::idealThreadCount(), qVersion(), qPrintable(QSysInfo::prettyProductName()));
}

void printTable(const MedianReporter& reporter)
{
    printMachine();
    const auto& m = reporter.medians;
    const auto has = [&m](const std::string& name) {
        return m.count(name) != 0;
    };
    std::printf("\n| Measurement | Median | Reference | Median | Ratio | Target | |\n");
    std::printf("|---|---:|---|---:|---:|---:|---|\n");
    const auto row = [](const std::string& what, double value, const std::string& reference,
                        double ref, double target, const char* unit) {
        const double ratio = value / ref;
        if (target > 0)
            std::printf("| %s | %.2f %s | %s | %.2f %s | %.2f | ≤ %g | %s |\n", what.c_str(), value,
                        unit, reference.c_str(), ref, unit, ratio, target,
                        ratio <= target ? "met" : "**missed**");
        else
            std::printf("| %s | %.2f %s | %s | %.2f %s | %.2f | | |\n", what.c_str(), value, unit,
                        reference.c_str(), ref, unit, ratio);
    };
    const auto target = [](QSize s) {
        return s.width() <= 800 ? 1.2 : s.width() <= 1920 ? 1.6 : s.width() <= 4000 ? 0.6 : 0.5;
    };
    const std::pair<const char*, const char*> kinds[] = {
        {"slide", "slide %1, painted"},
        {"slide_stretched", "slide %1, painted, picture stretched"},
        {"show_slide", "showSlide alone %1"},
        {"show_slide_stretched", "showSlide alone %1, picture stretched"},
        {"hidden", "slide %1, window hidden"},
        {"hidden_stretched", "slide %1, window hidden, picture stretched"}};
    for (const auto& [kind, label] : kinds) {
        for (const QSize& s : slideSizes) {
            const std::string n = sizeName(s).toStdString();
            const std::string name = std::string(kind) + "/" + n;
            const bool judged = std::string(kind).rfind("slide", 0) == 0;
            if (has(name) && has("decode/" + n))
                row(QString::fromLatin1(label).arg(sizeName(s)).toStdString(), m.at(name).ms,
                    "full decode", m.at("decode/" + n).ms, judged ? target(s) : 0, "ms");
        }
    }
    for (const QSize& s : slideSizes) {
        const std::string n = sizeName(s).toStdString();
        if (has("preloaded/" + n) && has("decode/" + n))
            row("slide " + n + ", decoded ahead, painted", m.at("preloaded/" + n).ms, "full decode",
                m.at("decode/" + n).ms, s.width() <= 1024 ? 0.5 : 0.15, "ms");
    }
    if (has("stall/hostile"))
        std::printf("| longest stall of the event loop, hostile pictures and photographs | %.2f ms "
                    "| | | | ≤ 50 ms | %s |\n",
                    m.at("stall/hostile").ms,
                    m.at("stall/hostile").ms <= 50 ? "met" : "**missed**");
    for (const QSize& s : slideSizes) {
        const std::string n = sizeName(s).toStdString();
        if (has("decode_fresh/" + n) && has("decode/" + n))
            row("full decode " + n + " into a new image", m.at("decode_fresh/" + n).ms,
                "into the same image", m.at("decode/" + n).ms, 0, "ms");
    }
    for (const QSize& s : slideSizes) {
        const std::string n = sizeName(s).toStdString();
        if (has("decode/" + n) && has("bytes/" + n))
            row("full decode " + n, m.at("decode/" + n).ms, "file's bytes", m.at("bytes/" + n).ms,
                0, "ms");
    }
    if (has("script/lines_only") && has("script/bytes"))
        row("reading the bytes and making the lines only, no parsing, caches cold",
            m.at("script/lines_only").ms, "file's bytes", m.at("script/bytes").ms, 0, "ms");
    for (const auto& [suffix, how] : {std::pair{std::string(), std::string(", caches cold")},
                                      {std::string("_warm"), std::string(", tight loop")}}) {
        if (has("script/read" + suffix) && has("script/bytes" + suffix))
            row("script, 32767 records" + how, m.at("script/read" + suffix).ms, "file's bytes",
                m.at("script/bytes" + suffix).ms, suffix.empty() ? 8 : 0, "ms");
        if (has("script/getline" + suffix) && has("script/bytes" + suffix))
            row("plain getline-and-split parser" + how, m.at("script/getline" + suffix).ms,
                "file's bytes", m.at("script/bytes" + suffix).ms, 0, "ms");
    }
    if (has("startup/tvdemo") && has("startup/empty"))
        row("start to first painted menu", m.at("startup/tvdemo").ms, "empty window",
            m.at("startup/empty").ms, 1.5, "ms");
    if (has("startup/tvdemo") && has("startup/text"))
        row("start to first painted menu", m.at("startup/tvdemo").ms,
            "window with one line of text", m.at("startup/text").ms, 0, "ms");
    if (has("startup/text") && has("startup/empty"))
        row("window with one line of text", m.at("startup/text").ms, "empty window",
            m.at("startup/empty").ms, 0, "ms");
    const auto hwm = [&m](const std::string& name) {
        return m.at(name).counters.at("VmHWM_MiB");
    };
    for (const char* format : {"mp4", "webm"}) {
        const std::string name = std::string("export/") + format;
        if (!has(name))
            continue;
        const bool mp4 = std::string(format) == "mp4";
        const double seconds = m.at(name).ms / 1000;
        const double perMinute = m.at(name).counters.at("MB_per_min");
        std::printf("| whole sample demo as %s, 1920x1080 (%.1f min of video; processor time %.1f "
                    "s) | %.1f s | | | | %s | %s |\n",
                    mp4 ? "MP4" : "WebM", m.at(name).counters.at("minutes"),
                    m.at(name).counters.at("cpu_s"), seconds, mp4 ? "≤ 20 s" : "",
                    mp4 ? (seconds <= 20 ? "met" : "**missed**") : "");
        std::printf("| whole sample demo as %s, size | %.2f MB a minute | | | | %s | %s |\n",
                    mp4 ? "MP4" : "WebM", perMinute, mp4 ? "≤ 2 MB" : "",
                    mp4 ? (perMinute <= 2 ? "met" : "**missed**") : "");
    }
    if (has("peak/8000x6000") && has("peak/800x600"))
        row("peak memory, 100 slides 8000x6000", hwm("peak/8000x6000"), "100 slides 800x600",
            hwm("peak/800x600"), 1.2, "MiB");
    if (has("peak/refused") && has("peak/800x600_hostile"))
        row("peak memory, 100 slides refused", hwm("peak/refused"), "100 slides 800x600",
            hwm("peak/800x600_hostile"), 1.5, "MiB");
    if (has("peak/photos") && has("peak/none"))
        row("peak memory, 20 progressive photographs 8000x6000", hwm("peak/photos"), "no slide",
            hwm("peak/none"), 0, "MiB");
    if (has("peak/800x600") && has("peak/none"))
        row("peak memory, 100 slides 800x600", hwm("peak/800x600"), "no slide", hwm("peak/none"), 0,
            "MiB");
}

} // namespace

int main(int argc, char* argv[])
{
    // Freed memory stays with the process: the benchmarks measure work, not how the allocator's
    // moving thresholds happen to hand pages back and forth with the kernel. (On a virtual
    // machine a page touched anew can cost 10 µs or more; the faults counter shows where fresh
    // pages are still touched, as by allocations above 32 MiB, which always get fresh memory.)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", TVDEMO_OFFSCREEN_PLATFORM);

    // Defaults that the command line may override: interleaved repetitions, medians shown.
    std::vector<char*> args(argv, argv + argc);
    std::vector<std::string> defaults = {
        "--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
        "--benchmark_display_aggregates_only=true", "--benchmark_min_time=0.3"};
    for (std::string& d : defaults) {
        const std::string flag = d.substr(0, d.find('='));
        bool given = false;
        for (int i = 1; i < argc; ++i)
            given = given || std::string(argv[i]).rfind(flag + "=", 0) == 0;
        if (!given)
            args.insert(args.begin() + 1, d.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    QApplication app(count, args.data());
    Content made;
    made.make();
    content = &made;

    // A black root window, so that a window not painted yet reads back black.
    VirtualDisplay server({1280, 1024}, VirtualDisplay::Root::Black);
    xServer = &server;

    for (int i = 0; i < slideSizes.size(); ++i) {
        const QString n = sizeName(slideSizes[i]);
        for (const bool stretched : {false, true}) {
            if (stretched && slideSizes[i].width() > 800)
                continue; // stretched anyway
            for (const auto& [kind, showing] : {std::pair{"slide", Showing::Painted},
                                                {"show_slide", Showing::ShowSlideOnly},
                                                {"hidden", Showing::Hidden}})
                benchmark::RegisterBenchmark(
                    (kind + QString(stretched ? "_stretched/" : "/") + n).toStdString().c_str(),
                    slide, i, showing, stretched)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        }
        // A fixed number of slide changes: between them the next picture is decoded, untimed,
        // which for 8000 × 6000 takes 400 times as long as the change.
        benchmark::RegisterBenchmark(("preloaded/" + n).toStdString().c_str(), preloaded, i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(30);
        benchmark::RegisterBenchmark(("decode/" + n).toStdString().c_str(), decode, n, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("decode_fresh/" + n).toStdString().c_str(), decode, n, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("bytes/" + n).toStdString().c_str(), bytes,
                                     [n](int k) { return content->pictures[k & 1][n]; }, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("budget/6000x4000_progressive", budget, QSize(6000, 4000))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("stall/hostile", stall)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("script/lines_only", scriptLinesOnly)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const auto& [suffix, cold] : {std::pair{"", true}, {"_warm", false}}) {
        benchmark::RegisterBenchmark((std::string("script/read") + suffix).c_str(), script, cold)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("script/getline") + suffix).c_str(),
                                     scriptGetline, cold)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("script/bytes") + suffix).c_str(), bytes,
                                     [](int) { return content->script; }, cold)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("startup/tvdemo", startup,
                                 content->startup + QStringLiteral("tvdemo"), tvdemoTitle)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("startup/empty", startup, QStringLiteral(EMPTY_WINDOW_BINARY),
                                 emptyTitle)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("startup/text", startup, QStringLiteral(TEXT_WINDOW_BINARY),
                                 textTitle)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    for (const auto& [name, folder, module] : {std::tuple{"peak/8000x6000", &content->slides, 2},
                                               {"peak/800x600", &content->slides, 3},
                                               {"peak/none", &content->slides, 4},
                                               {"peak/photos", &content->hostile, 2},
                                               {"peak/refused", &content->hostile, 3},
                                               {"peak/800x600_hostile", &content->hostile, 4}})
        benchmark::RegisterBenchmark(name, peak, folder, module)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(5);

    for (const char* format : {"mp4", "webm"})
        benchmark::RegisterBenchmark((std::string("export/") + format).c_str(), exportSample,
                                     QString::fromLatin1(format))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
