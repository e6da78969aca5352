// A whole demonstration with the real program in a real X window, driven with the mouse and
// the keyboard as a person would, and checked on the screen: a module with its estimate,
// starting, pausing, speeding up, slowing down, stepping and cancelling; the whole demo to its
// end; the ordering window; keys; "Ende".
//
// The machine may be busy: every slide the test waits to see stays until it has been seen, or
// for an interval of several seconds, and every timeout is only a guard against a hang.

#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"
#include "tools/x11/window_map.h"
#include "tools/x11/x11_display.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTest>

namespace {

const QString mainTitle = QString(6, ' ') + "TERVALIN - Demo";
const QString orderingTitle = QString(10, ' ') + "TERVALIN - DEMO";

QByteArray solid(QSize size, QColor colour, const char* format)
{
    return testkit::encoded(testkit::solid(size, colour), format, 95);
}

QByteArray record(const char* picture, const char* caption)
{
    return QByteArray(picture) + "\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\n" + caption + "\r\n";
}

// The centre of a control given in twips, in the window's inner area.
QPoint centre(int left, int top, int width, int height)
{
    return {(left + width / 2) / 15, (top + height / 2) / 15};
}

bool near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <=
           tolerance;
}

// The bounding box of the pixels of one colour inside the display area.
QRect colourBox(const QImage& shot, QColor colour)
{
    return window_map::colourBox(shot, window_map::displayArea, colour);
}

// A hang guard: far longer than anything takes, also on a busy machine.
constexpr int patience = 30000;

const QColor red(220, 30, 30), green(30, 180, 60), blue(40, 60, 220), cyan(30, 200, 210),
    yellow(240, 220, 40), magenta(200, 40, 200);
const QColor panelGrey(192, 192, 192);

// Controls of the main window, in twips.
const QPoint grundmodul = centre(5925, 4515, 1800, 285);
const QPoint entsaeuerung = centre(5925, 4845, 1800, 285);
const QPoint gesamteDemo = centre(5925, 4095, 1800, 285);
const QPoint bezug = centre(5925, 7060, 1800, 285);
const QPoint ende = centre(5925, 7400, 1800, 285);
const QPoint starten = centre(8670, 6400, 2130, 315);
const QPoint pauseButton = centre(3600, 40, 1200, 300);
const QPoint backButton = centre(5040, 40, 1200, 300);
const QPoint forwardButton = centre(6330, 40, 1200, 300);
const QPoint fasterButton = centre(7620, 40, 1200, 300);
const QPoint slowerButton = centre(8880, 40, 1200, 300);
const QPoint cancelButton = centre(10320, 40, 1200, 300);

} // namespace

class TestE2EShow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wholeRoad();
    void cleanupTestCase();

private:
    QImage shot() const { return display_->grab(window_); }
    void click(QPoint inWindow);
    bool chooseModule(QPoint button);
    bool waitFor(const std::function<bool(const QImage&)>& seen, int timeoutMs = patience);
    bool showsSlide(QColor colour, QRect where);
    bool menuShown(const QImage& image) const;

    std::unique_ptr<VirtualDisplay> server_;
    std::unique_ptr<X11Display> display_;
    TempAppDir dir_;
    QProcess program_;
    X11Display::WindowId window_ = 0;
    QPoint origin_;
};

void TestE2EShow::initTestCase()
{
    server_ = std::make_unique<VirtualDisplay>(QSize(1280, 1024));
    QVERIFY(server_->isRunning());
    display_ = X11Display::open(server_->name());
    QVERIFY(display_);

    dir_.write("tvpics/rot.jpg", solid({800, 600}, red, "JPEG"));
    dir_.write("tvpics/gruen.jpg", solid({1024, 768}, green, "JPEG"));
    dir_.write("tvpics/blau.jpg", solid({600, 900}, blue, "JPEG"));
    dir_.write("tvpics/tuerkis.jpg", solid({800, 600}, cyan, "JPEG"));
    dir_.write("tvpics/gelb.bmp", solid({640, 480}, yellow, "BMP"));
    dir_.write("tvpics/magenta.jpg", solid({800, 600}, magenta, "PNG"));
    dir_.write("tv_1.dmo", record("rot.jpg", "Rot") + record("gruen.jpg", "Gr\xfcn") +
                               record("blau.jpg", "Blau") + record("tuerkis.jpg", "T\xfcrkis"));
    dir_.write("tv_2.dmo", record("gelb.bmp", "Gelb") + record("magenta.jpg", "Magenta"));
    QVERIFY(QFile::copy(TVDEMO_BINARY, dir_.path() + "tvdemo"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server_->name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    program_.setProcessEnvironment(env);
    program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_.start(dir_.path() + "tvdemo", {});
    QVERIFY(program_.waitForStarted());
    window_ = display_->waitForWindow(mainTitle, patience);
    QVERIFY(window_);
    origin_ = display_->geometry(window_).topLeft();
    QVERIFY(waitFor([this](const QImage& s) { return menuShown(s); }));
}

void TestE2EShow::cleanupTestCase()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
}

// Every step after a click waits for what the click should bring about.
void TestE2EShow::click(QPoint inWindow)
{
    QVERIFY(display_->click(origin_ + inWindow));
}

// Clicks a module's button until its estimate and "starten" are there: the buttons can be
// pressed only once the program has looked at its folder, which a busy machine may not have
// done yet when the menu page is first drawn. A second click on the same button does nothing
// more.
bool TestE2EShow::chooseModule(QPoint button)
{
    const QColor before = shot().pixelColor(starten);
    return QTest::qWaitFor(
        [&] {
            return display_->click(origin_ + button) &&
                   QTest::qWaitFor([&] { return shot().pixelColor(starten) != before; }, 2000);
        },
        patience);
}

bool TestE2EShow::waitFor(const std::function<bool(const QImage&)>& seen, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (seen(shot()))
            return true;
        QTest::qWait(50);
    } while (clock.elapsed() < timeoutMs);
    shot().save(QDir::temp().filePath("tvdemo-e2e-show-failed.png"));
    return false;
}

bool TestE2EShow::showsSlide(QColor colour, QRect where)
{
    return waitFor([&](const QImage& s) { return colourBox(s, colour) == where; });
}

bool TestE2EShow::menuShown(const QImage& image) const
{
    // The glass face of "Grundmodul" and no transport panel.
    return !near(image.pixelColor(grundmodul), image.pixelColor(QPoint(5, 200)), 60) &&
           !near(image.pixelColor(QPoint(20, 10)), panelGrey, 6);
}

void TestE2EShow::wholeRoad()
{
    const QRect natural800(110, 27, 800, 600);   // fits: drawn at its own size
    const QRect stretched800(110, 27, 804, 604); // once stretching is on: its measured size
    const QRect fitted1024(110, 27, 804, 604);   // 1024 × 768, scaled to the area's height
    const QRect portrait(310, 27, 404, 604);     // 600 × 900
    const QRect bitmap(190, 87, 644, 484);       // 640 × 480, stretched to its measured size
    const auto fasterGone = [](const QImage& s) {
        return near(s.pixelColor(fasterButton), panelGrey, 6);
    };

    // A module, its estimate, then the start: the first slide at the start interval, 10 s.
    QVERIFY(chooseModule(grundmodul));
    click(starten);
    QVERIFY(showsSlide(red, natural800));
    QVERIFY(near(shot().pixelColor(QPoint(20, 10)), panelGrey, 6)); // transport panel

    // The first press of "anhalten" shows the next slide at once; the second pauses. Each slide
    // waited for here stays at least 10 s.
    click(pauseButton);
    QVERIFY(showsSlide(green, fitted1024));
    click(pauseButton);

    // Five times faster: 1000 ms, the fastest, where "schneller" is gone and "langsamer" stays.
    for (int i = 0; i < 5; ++i)
        click(fasterButton);
    QVERIFY(waitFor(fasterGone));
    QVERIFY(!near(shot().pixelColor(slowerButton), panelGrey, 6));
    // Paused: two of those intervals pass and the slide stays. That nothing happens cannot be
    // waited for as a condition, so this one step waits for a fixed time; a busy machine only
    // makes the show's clock later, never earlier.
    QTest::qWait(2500);
    QCOMPARE(colourBox(shot(), green), fitted1024);

    // Slower: 2000 ms, "schneller" is back. Three more presses: 8000 ms, which a busy machine
    // still sees each slide of before it goes.
    click(slowerButton);
    QVERIFY(waitFor([&](const QImage& s) { return !fasterGone(s); }));
    for (int i = 0; i < 3; ++i)
        click(slowerButton);

    // ">>  vor" shows the next slide and runs again; the one after it comes by itself.
    click(forwardButton);
    QVERIFY(showsSlide(blue, portrait));
    QVERIFY(showsSlide(cyan, stretched800));
    // "<<  zurück" goes back and pauses there; "abbrechen" ends the show.
    click(backButton);
    QVERIFY(showsSlide(blue, portrait));
    click(cancelButton);
    QVERIFY(waitFor([this](const QImage& s) { return menuShown(s); }));

    // The whole demo, faster (6000 ms, twice "schneller"), every slide in order by itself to
    // its end, and back to the menu by itself.
    QVERIFY(chooseModule(gesamteDemo));
    click(starten);
    QVERIFY(showsSlide(red, natural800));
    for (int i = 0; i < 2; ++i)
        click(fasterButton);
    struct Slide {
        QColor colour;
        QRect where;
    };
    const Slide wholeDemo[] = {{red, natural800},    {green, fitted1024}, {blue, portrait},
                               {cyan, stretched800}, {yellow, bitmap},    {magenta, stretched800}};
    QStringList seen;
    QVERIFY2(waitFor(
                 [&](const QImage& s) {
                     for (const Slide& slide : wholeDemo)
                         if (colourBox(s, slide.colour) == slide.where &&
                             (seen.isEmpty() || seen.last() != slide.colour.name()))
                             seen << slide.colour.name();
                     return menuShown(s);
                 },
                 120000),
             qPrintable(seen.join(u' ')));
    QStringList expected;
    for (const Slide& slide : wholeDemo)
        expected << slide.colour.name();
    QCOMPARE(seen, expected);

    // Keys: a module started, one slide forward, Escape back to the menu.
    QVERIFY(chooseModule(entsaeuerung));
    click(starten);
    QVERIFY(showsSlide(yellow, QRect(190, 87, 640, 480)));
    QVERIFY(display_->pressKey("Right"));
    QVERIFY(showsSlide(magenta, natural800));
    QVERIFY(display_->pressKey("Escape"));
    QVERIFY(waitFor([this](const QImage& s) { return menuShown(s); }));

    // The ordering window at the main window's corner, and back.
    click(bezug);
    const auto ordering = display_->waitForWindow(orderingTitle, patience);
    QVERIFY(ordering);
    QTRY_COMPARE_WITH_TIMEOUT(display_->geometry(ordering), QRect(origin_, QSize(1016, 734)),
                              patience);
    QVERIFY(display_->click(origin_ + centre(900, 9285, 2685, 1125) + QPoint(0, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(!display_->findWindow(orderingTitle), patience);

    // "Ende" ends the program.
    click(ende);
    QTRY_COMPARE_WITH_TIMEOUT(program_.state(), QProcess::NotRunning, patience);
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestE2EShow)
#include "test_e2e_show.moc"
