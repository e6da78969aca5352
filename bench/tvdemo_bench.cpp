// The benchmark suite: speed and memory of the program, each measured against a reference taken
// side by side in the same run, so that a busy machine moves both and their ratio stays put.
//
//   bench/run.sh                       configures build-bench/, builds and runs everything
//   build-bench/bench/tvdemo_bench [Google Benchmark flags, e.g. --benchmark_filter=slide]
//
// Repetitions of all benchmarks run in random interleaved order; the table at the end takes the
// median of each and the ratios between them.
//
//   slide/WxH            a slide with a JPEG of W × H on the shown (offscreen) window: demoshow
//                        and the event loop's pass that paints it
//   demoshow/WxH         demoshow alone on the shown window (it paints once itself, through
//                        Label1()->repaint()); the events it leaves are handled untimed
//   hidden/WxH           demoshow on a window that is never shown: nothing is painted
//   decode/WxH           one plain full decode of the same file (QImageReader, no size limit)
//   bytes/WxH            reading the file's bytes
//   script/read          script_reader::read of a script of 32767 records
//   script/bytes         reading the same file's bytes
//   startup/tvdemo       process start to the first painted menu page, on Xvfb
//   startup/empty        the same for a Qt Widgets program showing one empty window of that size
//   peak/WxH             peak resident memory of a process showing 100 slides of W × H
//   peak/none            the same process showing no slide

#include "bench/bench_content.h"
#include "bench/x_poll.h"
#include "forms/controls/image_control.h"
#include "forms/controls/list_box.h"
#include "playback/script_reader.h"
#include "shell/tv_demo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <sys/resource.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const QList<QSize> slideSizes = {{640, 480},   {800, 600},   {1024, 768},
                                 {1920, 1080}, {4000, 3000}, {8000, 6000}};
constexpr int scriptRecords = script_reader::maxPlaylistLines;
constexpr int showSlides = 100;
const QString tvdemoTitle = QString(6, u' ') + QStringLiteral("TERVALIN - Demo");
const QString emptyTitle = QStringLiteral("Leeres Fenster");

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
    QString slides;  // application folder: tvpics/ and tv_1.dmo with two slides of each size
    QString script;  // the script of 32767 records
    QString startup; // application folder with a copy of tvdemo and eight small scripts
    std::map<QString, QString> pictures[2];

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
        writeFile(slides + QStringLiteral("show8000.dmo"), show8000);
        writeFile(slides + QStringLiteral("show800.dmo"), show800);
        writeFile(slides + QStringLiteral("nothing.dmo"), {});

        script = root.filePath(QStringLiteral("script/tv_1.dmo"));
        QByteArray big;
        for (int k = 1; k <= scriptRecords; ++k)
            big += bench_content::record(QStringLiteral("bild%1.jpg").arg(k % 500, 3, 10, QChar(u'0')).toLatin1(), k);
        writeFile(script, big);
        std::fprintf(stderr, "Script: %d records, %.2f MB\n", scriptRecords, static_cast<double>(big.size()) / 1e6);

        startup = root.filePath(QStringLiteral("startup/"));
        QDir().mkpath(startup + QStringLiteral("tvpics"));
        for (int m = 1; m <= 8; ++m) {
            QByteArray small;
            for (int k = 1; k <= 20; ++k)
                small += bench_content::record(QStringLiteral("m%1_%2.jpg").arg(m).arg(k).toLatin1(), k);
            writeFile(startup + QStringLiteral("tv_%1.dmo").arg(m), small);
        }
        QFile::remove(startup + QStringLiteral("tvdemo"));
        if (!QFile::copy(QStringLiteral(TVDEMO_BINARY), startup + QStringLiteral("tvdemo")))
            qFatal("cannot copy %s", TVDEMO_BINARY);
    }
};

Content* content = nullptr;
tv_demo* window = nullptr;       // shown on the offscreen platform
tv_demo* hiddenWindow = nullptr; // never shown
x_poll::Server* xServer = nullptr;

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

enum class Showing { Painted, DemoshowOnly, Hidden };

// Each slide's picture is decoded anew: slides alternate between the two files of a size.
void slide(benchmark::State& state, int sizeIndex, Showing showing)
{
    tv_demo* w = showing == Showing::Hidden ? hiddenWindow : window;
    const auto first = static_cast<std::int16_t>(2 * sizeIndex + 1);
    QCoreApplication::processEvents();
    int k = 0;
    qint64 previous = 0;
    int reused = 0;
    {
        FaultCounter faults(state);
        for (auto _ : state) {
            w->demoshow(static_cast<std::int16_t>(first + (k++ & 1)));
            if (showing == Showing::Painted) {
                QCoreApplication::processEvents();
            } else if (showing == Showing::DemoshowOnly) {
                state.PauseTiming();
                QCoreApplication::processEvents();
                state.ResumeTiming();
            }
            const qint64 key = w->Image6()->picture().cacheKey();
            reused += key == previous;
            previous = key;
        }
    }
    QCoreApplication::processEvents();
    if (reused)
        state.SkipWithError("a slide kept the previous picture");
}

void decode(benchmark::State& state, const QString& size)
{
    int k = 0;
    FaultCounter faults(state);
    for (auto _ : state) {
        QImageReader reader(content->pictures[k++ & 1][size]);
        reader.setAllocationLimit(0);
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(image.constBits());
    }
}

void bytes(benchmark::State& state, std::function<QString(int)> path)
{
    int k = 0;
    FaultCounter faults(state);
    for (auto _ : state) {
        const QByteArray data = readBytes(path(k++));
        benchmark::DoNotOptimize(data.constData());
    }
}

void script(benchmark::State& state)
{
    FaultCounter faults(state);
    for (auto _ : state) {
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
        for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
            fields.push_back(text.substr(start, comma - start));
        fields.push_back(text.substr(start));
        if (fields.size() < script_reader::fieldCount)
            continue;
        QString line = QString::number(++number % 1000).rightJustified(3, u'0') + QStringLiteral("  ");
        for (std::size_t i = 0; i < script_reader::fieldWidths.size(); ++i)
            line += QString::fromLatin1(fields[i]).trimmed().leftJustified(script_reader::fieldWidths[i], u' ', true);
        line += QString::fromLatin1(fields[script_reader::fieldCount - 1]).trimmed();
        lines.append(line);
        fields.clear();
    }
    return lines;
}

void scriptGetline(benchmark::State& state)
{
    FaultCounter faults(state);
    for (auto _ : state) {
        auto lines = std::make_unique<QStringList>(getlineAndSplit(content->script));
        if (lines->size() != scriptRecords)
            state.SkipWithError("the script did not read whole");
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
            x_poll::timeToFirstPaint(*xServer, content->startup + QStringLiteral("tvdemo"),
                                     tvdemoTitle);
            x_poll::timeToFirstPaint(*xServer, QStringLiteral(EMPTY_WINDOW_BINARY), emptyTitle);
        }
        warm = true;
    }
    for (auto _ : state) {
        const auto launch = x_poll::timeToFirstPaint(*xServer, program, title);
        if (!launch) {
            state.SkipWithError("the window was not painted");
            break;
        }
        state.SetIterationTime(launch->firstPaintedMs / 1000);
        state.counters["window_ms"] = launch->windowMs;
        state.counters["black_grabs"] = launch->polls;
    }
}

void peak(benchmark::State& state, const QString& scriptName)
{
    const QRegularExpression pattern(QStringLiteral("VmHWM (\\d+) kB, before the show (\\d+) kB, slides (\\d+), decoded (\\d+)"));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess show;
        show.setProgram(QStringLiteral(SHOW_PEAK_BINARY));
        show.setArguments({content->slides, scriptName});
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

void printTable(const MedianReporter& reporter)
{
    const auto& m = reporter.medians;
    const auto has = [&m](const std::string& name) { return m.count(name) != 0; };
    std::printf("\n| Measurement | Median | Reference | Median | Ratio | Target | |\n");
    std::printf("|---|---:|---|---:|---:|---:|---|\n");
    const auto row = [](const std::string& what, double value, const std::string& reference,
                        double ref, double target, const char* unit) {
        const double ratio = value / ref;
        if (target > 0)
            std::printf("| %s | %.2f %s | %s | %.2f %s | %.2f | ≤ %.1f | %s |\n", what.c_str(), value,
                        unit, reference.c_str(), ref, unit, ratio, target,
                        ratio <= target ? "met" : "**missed**");
        else
            std::printf("| %s | %.2f %s | %s | %.2f %s | %.2f | | |\n", what.c_str(), value, unit,
                        reference.c_str(), ref, unit, ratio);
    };
    for (const QSize& s : slideSizes) {
        const std::string n = sizeName(s).toStdString();
        const double target = s.width() <= 800 ? 1.2 : s.width() <= 1920 ? 1.6 : s.width() <= 4000 ? 0.6 : 0.5;
        if (has("slide/" + n) && has("decode/" + n))
            row("slide " + n, m.at("slide/" + n).ms, "full decode", m.at("decode/" + n).ms, target, "ms");
    }
    for (const char* kind : {"demoshow", "hidden"}) {
        for (const QSize& s : slideSizes) {
            const std::string n = sizeName(s).toStdString();
            const std::string name = std::string(kind) + "/" + n;
            if (has(name) && has("decode/" + n))
                row(std::string(kind == std::string("hidden") ? "demoshow, window hidden, " : "demoshow alone, ") + n,
                    m.at(name).ms, "full decode", m.at("decode/" + n).ms, 0, "ms");
        }
    }
    for (const QSize& s : slideSizes) {
        const std::string n = sizeName(s).toStdString();
        if (has("decode/" + n) && has("bytes/" + n))
            row("full decode " + n, m.at("decode/" + n).ms, "file's bytes", m.at("bytes/" + n).ms, 0, "ms");
    }
    if (has("script/read") && has("script/bytes"))
        row("script, 32767 records", m.at("script/read").ms, "file's bytes", m.at("script/bytes").ms, 8, "ms");
    if (has("script/getline") && has("script/bytes"))
        row("plain getline-and-split parser", m.at("script/getline").ms, "file's bytes",
            m.at("script/bytes").ms, 0, "ms");
    if (has("startup/tvdemo") && has("startup/empty"))
        row("start to first painted menu", m.at("startup/tvdemo").ms, "empty window",
            m.at("startup/empty").ms, 1.5, "ms");
    const auto hwm = [&m](const std::string& name) { return m.at(name).counters.at("VmHWM_MiB"); };
    if (has("peak/8000x6000") && has("peak/800x600"))
        row("peak memory, 100 slides 8000x6000", hwm("peak/8000x6000"), "100 slides 800x600",
            hwm("peak/800x600"), 1.2, "MiB");
    if (has("peak/800x600") && has("peak/none"))
        row("peak memory, 100 slides 800x600", hwm("peak/800x600"), "no slide", hwm("peak/none"), 0,
            "MiB");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Defaults that the command line may override: interleaved repetitions, medians shown.
    std::vector<char*> args(argv, argv + argc);
    std::vector<std::string> defaults = {"--benchmark_repetitions=15",
                                         "--benchmark_enable_random_interleaving=true",
                                         "--benchmark_display_aggregates_only=true",
                                         "--benchmark_min_time=0.3"};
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

    tv_demo main(content->slides);
    main.Form_Load();
    main.dmo_laden(QStringLiteral("tv_1.dmo"));
    main.vis_1(0);
    main.show();
    QCoreApplication::processEvents();
    // One pass over every slide first: a real show has stretched pictures by then.
    for (int k = 1; k <= 2 * static_cast<int>(slideSizes.size()); ++k) {
        main.demoshow(static_cast<std::int16_t>(k));
        QCoreApplication::processEvents();
    }
    window = &main;

    tv_demo hidden(content->slides);
    hidden.Form_Load();
    hidden.dmo_laden(QStringLiteral("tv_1.dmo"));
    hidden.vis_1(0);
    for (int k = 1; k <= 2 * static_cast<int>(slideSizes.size()); ++k)
        hidden.demoshow(static_cast<std::int16_t>(k));
    hiddenWindow = &hidden;

    x_poll::Server server;
    xServer = &server;

    for (int i = 0; i < slideSizes.size(); ++i) {
        const QString n = sizeName(slideSizes[i]);
        for (const auto& [kind, showing] : {std::pair{"slide/", Showing::Painted},
                                            {"demoshow/", Showing::DemoshowOnly},
                                            {"hidden/", Showing::Hidden}})
            benchmark::RegisterBenchmark((kind + n).toStdString().c_str(), slide, i, showing)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        benchmark::RegisterBenchmark(("decode/" + n).toStdString().c_str(), decode, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("bytes/" + n).toStdString().c_str(), bytes,
                                     [n](int k) { return content->pictures[k & 1][n]; })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("script/read", script)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("script/getline", scriptGetline)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("script/bytes", bytes, [](int) { return content->script; })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("startup/tvdemo", startup, content->startup + QStringLiteral("tvdemo"),
                                 tvdemoTitle)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("startup/empty", startup, QStringLiteral(EMPTY_WINDOW_BINARY), emptyTitle)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    for (const auto& [name, scriptName] :
         {std::pair{"peak/8000x6000", "show8000.dmo"}, {"peak/800x600", "show800.dmo"}, {"peak/none", "nothing.dmo"}})
        benchmark::RegisterBenchmark(name, peak, QString::fromLatin1(scriptName))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(5);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    window = nullptr;
    hiddenWindow = nullptr;
    return 0;
}
