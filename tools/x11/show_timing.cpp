// show_timing: how long the program takes to put a slide of a 24-megapixel photograph on the
// screen, and how evenly its clock moves a show on, measured from outside as a person sees it.
//
//     cmake --build build --target show_timing tvdemo && build/show_timing
//
// takes about three and a half minutes (and 20 s more to write its demo, unless DIR holds it
// already):
//
//     show_timing [--runs N] [--program TVDEMO] [--no-intervals] [DIR]
//
// It starts the program (`TVDEMO`, the build's own by default) on a private Xvfb with the demo
// folder DIR, and looks at the middle of the display area and at the transport panel every two
// milliseconds or so, in grabs small enough to leave the program its processors. The demo is its
// own: a slide is told by its colour, so DIR is where it is written (a temporary folder unless
// given; written once, then used again). Module 1 ("Grundmodul") plays 12 slides: photographs
// of 6000 × 4000 pixels, progressive JPEGs of 4:4:4 colour at quality 95 with a strong grain,
// about 38 MB each, in four colours in turn. Module 2 ("Entsäuerung") plays 12 small pictures
// of the same colours, decoded in a few milliseconds.
//
// Each of N runs (5 unless given) of the first three kinds starts the program anew, so that no
// picture is decoded before it is asked for:
//   starten: "Grundmodul", and "starten" as soon as the estimate is there: the time from the
//            click on "starten" until slide 1 is on the screen;
//   vor:     ">> vor" as soon as slide 1 is there: until slide 2 is;
//   weiter:  "anhalten" as soon as slide 1 is there (slide 2 comes at once), "STOP" as soon as
//            slide 2 is there, then "weiter": until slide 3 is.
// Then one show of module 1 at the start interval, 10 s, and one of module 2 sped up to the
// fastest, 1 s, as soon as its first slide is there: the times between the successive slide
// changes seen on the screen, from slide 2 to slide 12 (slide 1's time is printed apart: it began
// with the click on "starten", or before the speed-up).

#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/picture_bytes.h"
#include "tools/x11/watched_program.h"
#include "tools/x11/window_map.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace window_map;

namespace {

const QString mainTitle = QString(6, ' ') + "TERVALIN - Demo";
const QSize photoSize(6000, 4000);
constexpr int slideCount = 12;
constexpr int startInterval = 10000;

// Far apart from each other, 64 or more from 0 and 255 so that the grain averages out to them.
const QColor colours[] = {{190, 70, 70}, {70, 180, 90}, {70, 90, 190}, {190, 180, 70}};
const char* photoNames[] = {"mess_rot.jpg", "mess_gruen.jpg", "mess_blau.jpg", "mess_gelb.jpg"};
const char* smallNames[] = {"klein_rot.jpg", "klein_gruen.jpg", "klein_blau.jpg", "klein_gelb.jpg"};

// Module 1's script: the photographs; module 2's: the small pictures.
QByteArray script(int module)
{
    const char** names = module == 1 ? photoNames : smallNames;
    QByteArray text;
    for (int i = 0; i < slideCount; ++i)
        text += QByteArray(names[i % 4]) + "\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nMessfolie " +
                QByteArray::number(i + 1) + "\r\n";
    return text;
}

void say(const QString& text)
{
    std::fprintf(stderr, "show_timing: %s\n", qPrintable(text));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes the demo into `dir` unless it is there already.
bool prepareDemo(const QString& dir)
{
    const QDir d(dir);
    bool complete = true;
    for (const int module : {1, 2}) {
        QFile existing(d.filePath(QStringLiteral("tv_%1.dmo").arg(module)));
        complete =
            complete && existing.open(QIODevice::ReadOnly) && existing.readAll() == script(module);
    }
    for (int i = 0; i < 4; ++i)
        for (const char* name : {photoNames[i], smallNames[i]})
            complete =
                complete && QFileInfo(d.filePath(QStringLiteral("tvpics/") + name)).size() > 0;
    if (complete) {
        say(QStringLiteral("using the demo in %1").arg(dir));
        return true;
    }
    say(QStringLiteral("writing the demo into %1 (about 20 s)").arg(dir));
    if (!d.mkpath(QStringLiteral("tvpics")))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!writeFile(d.filePath(QStringLiteral("tvpics/") + photoNames[i]),
                       testkit::photographJpeg(photoSize, colours[i], quint32(i + 1))) ||
            !writeFile(d.filePath(QStringLiteral("tvpics/") + smallNames[i]),
                       testkit::encoded(testkit::solid({800, 600}, colours[i]), "JPEG", 95)))
            return false;
    return writeFile(d.filePath(QStringLiteral("tv_1.dmo")), script(1)) &&
           writeFile(d.filePath(QStringLiteral("tv_2.dmo")), script(2));
}

// The slide (0-based) whose colour the middle of the display area shows under the transport
// panel; nothing on the menu page, on the empty display area, or between two slides.
std::optional<int> slideShown(const Look& look, int slide)
{
    if (!transportShown(look.top))
        return std::nullopt;
    const QColor mean = meanColour(look.part, look.part.rect());
    if (near(mean.rgb(), colours[slide % 4], 40))
        return slide;
    return std::nullopt;
}

struct Sample {
    double ms = -1;      // the figure measured; negative when the run did not get there
    double panelMs = -1; // starten: when the transport panel came
};

class Runner {
public:
    Runner(const VirtualDisplay& server, const X11Display& display, QString program, QString dir)
        : server_(server)
        , display_(display)
        , program_(std::move(program))
        , dir_(std::move(dir))
    {}

    std::unique_ptr<WatchedProgram> start() const
    {
        auto tvdemo = std::make_unique<WatchedProgram>(server_, display_, program_,
                                                       QStringList{dir_}, mainTitle, false);
        if (!tvdemo->hasWindow() ||
            !tvdemo->waitFor([](const QImage& s) { return !transportShown(s); }, 20000))
            return nullptr;
        return tvdemo;
    }

    // Clicks at `button` and times until `slide` is on the screen; nothing after `timeoutMs`.
    static std::optional<double> clickAndTime(const WatchedProgram& tvdemo, QPoint button,
                                              int slide, double* panelMs = nullptr,
                                              int timeoutMs = 60000)
    {
        if (!tvdemo.click(button))
            return std::nullopt;
        QElapsedTimer clock;
        clock.start();
        double arrived = -1;
        tvdemo.watch(
            displayMiddle, clock,
            [&](const Look& l) {
                if (panelMs && *panelMs < 0 && transportShown(l.top))
                    *panelMs = l.ms;
                if (!slideShown(l, slide))
                    return false;
                arrived = l.ms;
                return true;
            },
            timeoutMs);
        if (arrived < 0)
            return std::nullopt;
        return arrived;
    }

    // "Grundmodul", then "starten" as soon as the estimate is there.
    static std::optional<double> startShow(const WatchedProgram& tvdemo, double* panelMs)
    {
        if (!tvdemo.clickAndWaitForChange(moduleButtons[1], startButton))
            return std::nullopt;
        return clickAndTime(tvdemo, startButton, 0, panelMs);
    }

    Sample starten() const
    {
        Sample s;
        if (const auto tvdemo = start())
            s.ms = startShow(*tvdemo, &s.panelMs).value_or(-1);
        return s;
    }

    Sample vor() const
    {
        Sample s;
        const auto tvdemo = start();
        if (tvdemo && startShow(*tvdemo, nullptr))
            s.ms = clickAndTime(*tvdemo, forwardButton, 1).value_or(-1);
        return s;
    }

    Sample weiter() const
    {
        Sample s;
        const auto tvdemo = start();
        if (!tvdemo || !startShow(*tvdemo, nullptr) ||
            !clickAndTime(*tvdemo, pauseButton, 1)) // "anhalten": slide 2 at once
            return s;
        // "STOP": paused, "weiter" on the button.
        const QRect face(pauseButton - QPoint(30, 6), QSize(60, 12));
        const QImage running = tvdemo->grab(face);
        if (!tvdemo->click(pauseButton))
            return s;
        QElapsedTimer clock;
        clock.start();
        while (tvdemo->grab(face) == running) {
            if (clock.elapsed() > 10000)
                return s;
            QThread::msleep(5);
        }
        s.ms = clickAndTime(*tvdemo, pauseButton, 2).value_or(-1);
        return s;
    }

    // The times at which slides 1 to slideCount of `module` came, from the click on "starten";
    // `fastest`: sped up to 1 s as soon as slide 1 is there.
    QList<double> changes(int module, bool fastest) const
    {
        QList<double> times;
        const auto tvdemo = start();
        if (!tvdemo || !tvdemo->clickAndWaitForChange(moduleButtons[module], startButton) ||
            !tvdemo->click(startButton))
            return times;
        QElapsedTimer clock;
        clock.start();
        tvdemo->watch(
            displayMiddle, clock,
            [&](const Look& l) {
                const int next = int(times.size());
                if (slideShown(l, next)) {
                    times << l.ms;
                    say(QStringLiteral("module %1, slide %2 at %3 s")
                            .arg(module)
                            .arg(next + 1)
                            .arg(l.ms / 1000, 0, 'f', 3));
                    // Five presses of keypad + ("schneller"); the click on "starten" gave the
                    // window the keys.
                    if (fastest && next == 0)
                        for (int i = 0; i < 5; ++i)
                            tvdemo->pressKey("KP_Add");
                }
                if (!transportShown(l.top) && !times.isEmpty())
                    return true; // the show ended before its last slide was seen
                return times.size() == slideCount;
            },
            (slideCount + 3) * startInterval * 2);
        return times;
    }

private:
    const VirtualDisplay& server_;
    const X11Display& display_;
    QString program_;
    QString dir_;
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void row(const char* what, const QList<double>& values)
{
    if (values.isEmpty()) {
        std::printf("%-40s %4d %9s %9s %9s\n", what, 0, "-", "-", "-");
        return;
    }
    std::printf("%-40s %4d %9.0f %9.0f %9.0f\n", what, int(values.size()),
                *std::min_element(values.begin(), values.end()), median(values),
                *std::max_element(values.begin(), values.end()));
}

QString list(const QList<double>& values)
{
    QStringList parts;
    for (const double v : values)
        parts << (v < 0 ? QStringLiteral("-") : QString::number(v, 'f', 0));
    return parts.join(QStringLiteral(" "));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int runs = 5;
    bool intervals = true;
    QString program = QStringLiteral(TVDEMO_BINARY);
    QString dir;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QStringLiteral("--runs") && !args.isEmpty()) {
            runs = std::max(1, args.takeFirst().toInt());
        } else if (a == QStringLiteral("--program") && !args.isEmpty()) {
            program = args.takeFirst();
        } else if (a == QStringLiteral("--no-intervals")) {
            intervals = false;
        } else if (!a.startsWith(u'-') && dir.isEmpty()) {
            dir = a;
        } else {
            std::fprintf(stderr, "usage: show_timing [--runs N] [--program TVDEMO] "
                                 "[--no-intervals] [DIR]\n");
            return 2;
        }
    }
    QTemporaryDir temporary;
    if (dir.isEmpty())
        dir = temporary.path();
    dir = QDir(dir).absolutePath() + u'/';
    if (!prepareDemo(dir)) {
        say(QStringLiteral("cannot write the demo into %1").arg(dir));
        return 1;
    }

    VirtualDisplay server({1280, 1024});
    const auto display = server.isRunning() ? X11Display::open(server.name()) : nullptr;
    if (!display) {
        say(QStringLiteral("no Xvfb"));
        return 1;
    }
    const Runner runner(server, *display, program, dir);

    QList<double> starten, panel, vor, weiter;
    for (int i = 0; i < runs; ++i) {
        const Sample s = runner.starten();
        say(QStringLiteral("starten, run %1: slide 1 after %2 ms, the panel after %3 ms")
                .arg(i + 1)
                .arg(s.ms, 0, 'f', 0)
                .arg(s.panelMs, 0, 'f', 0));
        starten << s.ms;
        panel << s.panelMs;
    }
    for (int i = 0; i < runs; ++i) {
        vor << runner.vor().ms;
        say(QStringLiteral("vor, run %1: slide 2 after %2 ms")
                .arg(i + 1)
                .arg(vor.last(), 0, 'f', 0));
    }
    for (int i = 0; i < runs; ++i) {
        weiter << runner.weiter().ms;
        say(QStringLiteral("weiter, run %1: slide 3 after %2 ms")
                .arg(i + 1)
                .arg(weiter.last(), 0, 'f', 0));
    }
    QList<double> slow, fast;
    if (intervals) {
        say(QStringLiteral("one show at 10 s a slide (about two minutes)"));
        slow = runner.changes(1, false);
        say(QStringLiteral("one show at 1 s a slide"));
        fast = runner.changes(2, true);
    }

    const auto valid = [](const QList<double>& v) {
        QList<double> out;
        for (const double x : v)
            if (x >= 0)
                out << x;
        return out;
    };
    // The times slides 2 to 12 stayed.
    const auto steps = [](const QList<double>& changes) {
        QList<double> out;
        for (qsizetype k = 2; k < changes.size(); ++k)
            out << changes[k] - changes[k - 1];
        return out;
    };
    std::printf("tvdemo: %s\ndemo: %s\n\n", qPrintable(program), qPrintable(dir));
    std::printf("%-40s %4s %9s %9s %9s\n", "ms", "n", "min", "median", "max");
    row("starten -> slide 1 (24 MP)", valid(starten));
    row("starten -> transport panel", valid(panel));
    row(">> vor at once -> slide 2 (24 MP)", valid(vor));
    row("weiter at once -> slide 3 (24 MP)", valid(weiter));
    if (intervals) {
        row("intervals at 10 s, 24 MP (slides 2-11)", steps(slow));
        row("intervals at 1 s, small (slides 2-11)", steps(fast));
    }
    std::printf("\nstarten -> slide 1: %s\n", qPrintable(list(starten)));
    std::printf("starten -> transport panel: %s\n", qPrintable(list(panel)));
    std::printf(">> vor -> slide 2: %s\n", qPrintable(list(vor)));
    std::printf("weiter -> slide 3: %s\n", qPrintable(list(weiter)));
    const auto report = [&](const char* what, const QList<double>& changes, int interval) {
        std::printf("\n%s:\n", what);
        if (changes.size() >= 2)
            std::printf("  slide 1 stayed %.0f ms (not counted: it came %.0f ms after the click "
                        "on \"starten\")\n",
                        changes[1] - changes[0], changes[0]);
        const QList<double> s = steps(changes);
        std::printf("  slides 2 to %d: %s\n", int(changes.size()) - 1, qPrintable(list(s)));
        if (!s.isEmpty()) {
            const double lo = *std::min_element(s.begin(), s.end());
            const double hi = *std::max_element(s.begin(), s.end());
            std::printf("  from %d ms: %+.1f %% to %+.1f %%\n", interval,
                        100.0 * (lo - interval) / interval, 100.0 * (hi - interval) / interval);
        }
        if (changes.size() < slideCount)
            std::printf("  only %d of %d slides were seen\n", int(changes.size()), slideCount);
    };
    if (intervals) {
        report("intervals at 10 s, 24 MP", slow, startInterval);
        report("intervals at 1 s, small pictures", fast, 1000);
    }
    return 0;
}
