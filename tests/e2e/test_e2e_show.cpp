// A whole demonstration with the real program in a real X window, driven with the mouse and
// the keyboard as a person would, and checked on the screen: a module with its estimate,
// starting, speeding up, pausing, stepping, slowing down and cancelling; the whole demo to its
// end; the ordering window; keys; "Ende".

#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"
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
    QRect box;
    for (int y = 27; y < 631 && y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (near(shot.pixelColor(x, y), colour))
                box |= QRect(x, y, 1, 1);
    return box;
}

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
    bool clickAndWaitForChange(QPoint inWindow, QPoint watched);
    bool waitFor(const std::function<bool(const QImage&)>& seen, int timeoutMs);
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
    window_ = display_->waitForWindow(mainTitle, 20000);
    QVERIFY(window_);
    origin_ = display_->geometry(window_).topLeft();
    QVERIFY(waitFor([this](const QImage& s) { return menuShown(s); }, 5000));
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

// Clicks at `inWindow` and waits until the pixel at `watched` differs from what it was before:
// what the click shows there has been drawn.
bool TestE2EShow::clickAndWaitForChange(QPoint inWindow, QPoint watched)
{
    const QColor before = shot().pixelColor(watched);
    if (!display_->click(origin_ + inWindow))
        return false;
    return waitFor([&](const QImage& s) { return s.pixelColor(watched) != before; }, 2000);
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
    return waitFor([&](const QImage& s) { return colourBox(s, colour) == where; }, 3000);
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

    // A module, its estimate, then the start.
    QVERIFY(clickAndWaitForChange(grundmodul, starten));
    click(starten);
    QVERIFY(showsSlide(red, natural800));
    QVERIFY(near(shot().pixelColor(QPoint(20, 10)), panelGrey, 6)); // transport panel

    // Five times faster: 1000 ms, "schneller" gone; two slides pass by themselves.
    for (int i = 0; i < 5; ++i)
        click(fasterButton);
    QVERIFY(waitFor([](const QImage& s) { return near(s.pixelColor(fasterButton), panelGrey, 6); },
                    2000));
    QVERIFY(!near(shot().pixelColor(slowerButton), panelGrey, 6));
    QVERIFY(showsSlide(green, fitted1024));
    QVERIFY(showsSlide(blue, portrait));

    // The first press of "anhalten" shows the next slide at once; the second pauses.
    click(pauseButton);
    QVERIFY(showsSlide(cyan, stretched800));
    click(pauseButton);
    // Paused: two intervals pass and the slide stays. That nothing happens cannot be waited for
    // as a condition, so this one step waits for a fixed time.
    QTest::qWait(2500);
    QCOMPARE(colourBox(shot(), cyan), stretched800);

    click(backButton);
    QVERIFY(showsSlide(blue, portrait));
    click(forwardButton);
    QVERIFY(showsSlide(cyan, stretched800));
    click(slowerButton); // 2000 ms: "schneller" is back
    QVERIFY(waitFor([](const QImage& s) { return !near(s.pixelColor(fasterButton), panelGrey, 6); },
                    2000));
    click(cancelButton);
    QVERIFY(waitFor([this](const QImage& s) { return menuShown(s); }, 2000));

    // The whole demo, faster, to its end and back to the menu by itself.
    QVERIFY(clickAndWaitForChange(gesamteDemo, starten));
    click(starten);
    QVERIFY(showsSlide(red, natural800));
    for (int i = 0; i < 5; ++i)
        click(fasterButton);
    QSet<QRgb> seen;
    QVERIFY(waitFor(
        [&](const QImage& s) {
            if (colourBox(s, yellow) == bitmap)
                seen.insert(yellow.rgb());
            if (colourBox(s, magenta) == stretched800)
                seen.insert(magenta.rgb());
            return menuShown(s);
        },
        15000));
    QVERIFY(seen.contains(yellow.rgb()));
    QVERIFY(seen.contains(magenta.rgb()));

    // Keys: a module started, one slide forward, Escape back to the menu.
    QVERIFY(clickAndWaitForChange(entsaeuerung, starten));
    click(starten);
    QVERIFY(showsSlide(yellow, QRect(190, 87, 640, 480)));
    QVERIFY(display_->pressKey("Right"));
    QVERIFY(showsSlide(magenta, natural800));
    QVERIFY(display_->pressKey("Escape"));
    QVERIFY(waitFor([this](const QImage& s) { return menuShown(s); }, 2000));

    // The ordering window at the main window's corner, and back.
    click(bezug);
    const auto ordering = display_->waitForWindow(orderingTitle, 5000);
    QVERIFY(ordering);
    QCOMPARE(display_->geometry(ordering), QRect(origin_, QSize(1016, 734)));
    QVERIFY(display_->click(origin_ + centre(900, 9285, 2685, 1125) + QPoint(0, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(!display_->findWindow(orderingTitle), 5000);

    // "Ende" ends the program.
    click(ende);
    QTRY_COMPARE_WITH_TIMEOUT(program_.state(), QProcess::NotRunning, 5000);
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestE2EShow)
#include "test_e2e_show.moc"
