// A booth, tried as its operator and its visitors would, with the real program on a private X
// server: in a plain X session (no desktop's screen-saver service) the X screen saver never comes
// during a show and is back after it; in kiosk mode, under a window manager, a click where "Ende"
// was, Alt+F4 and the window manager's close leave the program running, and the operator's chord
// ends it; with two monitors, --screen puts the show on the one asked for.

#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"
#include "tools/x11/window_map.h"
#include "tools/x11/x11_display.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace {

const QString titlePrefix = QString(6, ' ') + "TERVALIN - Demo";

// A program on `server`, with no desktop services on a bus.
struct Program {
    Program(const VirtualDisplay& server, const QStringList& arguments)
    {
        QByteArray script;
        for (int i = 1; i <= 3; ++i)
            script += "a.jpg,0,0,12,wahr,0,0,0,0,Folie " + QByteArray::number(i) + "\r\n";
        dir.write("tv_1.dmo", script);
        dir.write("tvpics/a.jpg",
                  testkit::encoded(testkit::solid({320, 240}, Qt::darkCyan), "JPEG"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.name());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("WAYLAND_DISPLAY");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.remove("XDG_RUNTIME_DIR"); // as a service or an autostart may start it
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(TVDEMO_BINARY, QStringList(arguments) << dir.path());
        // Until the start has been seen, the process says "Starting", however long it has run.
        process.waitForStarted(30000);
    }
    ~Program()
    {
        process.kill();
        process.waitForFinished();
    }
    QByteArray state()
    {
        if (process.state() != QProcess::NotRunning)
            return "tvdemo is running; it said: " + process.readAllStandardError();
        return "tvdemo ended with status " + QByteArray::number(process.exitCode()) +
               "; it said: " + process.readAllStandardError();
    }

    TempAppDir dir;
    QProcess process;
};

// A window manager on `server`, as a plain X session has one.
struct WindowManager {
    explicit WindowManager(const VirtualDisplay& server)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.name());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    }
    ~WindowManager()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }
    QProcess process;
};

// Where a control given in twips of the form lies on a full-screen window of `size`: the form
// (1016 × 729 at scale 1) drawn as large as fits, centred.
QPoint onFullScreen(QSize size, int left, int top, int width, int height)
{
    const double scale = std::min(size.width() / 1016.0, size.height() / 729.0);
    const QPointF corner((size.width() - 1016 * scale) / 2, (size.height() - 729 * scale) / 2);
    return (corner + QPointF(left + width / 2.0, top + height / 2.0) * scale / 15).toPoint();
}

// The inside of a control given in twips on a full-screen window of `size`, as above.
QRect insideOnFullScreen(QSize size, int left, int top, int width, int height)
{
    const double scale = std::min(size.width() / 1016.0, size.height() / 729.0);
    const QPointF corner((size.width() - 1016 * scale) / 2, (size.height() - 729 * scale) / 2);
    const QRectF control(corner + QPointF(left, top) * scale / 15,
                         QSizeF(width, height) * scale / 15);
    return control.toRect().adjusted(4, 4, -4, -4);
}

// The menu page is drawn and its buttons can be pressed, which they can only once the program
// has looked at its folder (off the window's thread, late on a busy machine): "Grundmodul",
// whose script is there, is enabled, and "Entsäuerung", whose script is not, is greyed; their
// faces differ in colour. Their insides are given in the window's coordinates.
bool menuReady(const X11Display& display, X11Display::WindowId window, const QRect& grundmodul,
               const QRect& entsaeuerung)
{
    const QImage shot = display.grab(window);
    return !shot.isNull() && window_map::meanSaturation(shot, grundmodul) >
                                 window_map::meanSaturation(shot, entsaeuerung) + 0.05;
}

} // namespace

class TestE2EBooth : public QObject {
    Q_OBJECT
private slots:
    void screenSaverHeldOffInAPlainXSession();
    void visitorCannotEndAKiosk();
    void showOnTheScreenAskedFor();
};

void TestE2EBooth::screenSaverHeldOffInAPlainXSession()
{
    VirtualDisplay server({1280, 1024});
    QVERIFY(server.isRunning());
    auto display = X11Display::open(server.name());
    QVERIFY(display);
    Program tvdemo(server, {});
    const auto window = display->waitForWindow(titlePrefix, 30000);
    QVERIFY2(window, tvdemo.state().constData());
    const QPoint origin = display->geometry(window).topLeft();

    // "Grundmodul", then "starten": a show of three slides at 10 s, its transport panel's grey
    // at the top of the window.
    const auto showing = [&] {
        return display->grab(window).pixelColor(20, 10) == QColor(192, 192, 192);
    };
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return menuReady(*display, window, QRect(399, 305, 112, 11),
                                      QRect(399, 327, 112, 11));
                 },
                 30000),
             tvdemo.state().constData());
    // The saver comes after a second without input from here on: not before the menu page is
    // ready, which a busy machine may take longer than that to draw, and which the saver would
    // hide from the looks that wait for it. Each click is input that sends it away.
    QVERIFY(display->setScreenSaverTimeout(1));
    QVERIFY(display->click(origin + QPoint((5925 + 900) / 15, (4515 + 142) / 15)));
    QVERIFY(QTest::qWaitFor(
        [&] {
            display->click(origin + QPoint((8670 + 1065) / 15, (6400 + 157) / 15));
            return QTest::qWaitFor(showing, 1000);
        },
        30000));

    // Three seconds without input, three times the timeout: the saver never comes.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const X11Display::Saver saver = display->screenSaver();
            return saver.state == X11Display::SaverState::On || saver.idleMs >= 3000;
        },
        30000));
    QVERIFY(display->screenSaver().state != X11Display::SaverState::On);
    QVERIFY(showing());

    // The show ends (Escape): the saver is the X server's again, and comes after its second.
    QVERIFY(display->pressKey("Escape"));
    QVERIFY2(QTest::qWaitFor(
                 [&] { return display->screenSaver().state == X11Display::SaverState::On; }, 30000),
             tvdemo.state().constData());
    // And nothing was said on standard error: the X server's saver was there to hold off, and
    // the missing runtime folder is no news.
    QVERIFY(tvdemo.process.state() == QProcess::Running);
    QCOMPARE(tvdemo.process.readAllStandardError(), QByteArray());
}

void TestE2EBooth::visitorCannotEndAKiosk()
{
    VirtualDisplay server({1024, 768});
    QVERIFY(server.isRunning());
    auto display = X11Display::open(server.name());
    QVERIFY(display);
    WindowManager openbox(server);
    QVERIFY(openbox.process.waitForStarted());
    Program tvdemo(server, {QStringLiteral("--kiosk"), QStringLiteral("--attract=0")});
    const auto window = display->waitForWindow(titlePrefix, 30000);
    QVERIFY2(window, tvdemo.state().constData());
    QVERIFY(QTest::qWaitFor([&] { return display->geometry(window).size() == QSize(1024, 768); },
                            30000));
    const QSize screen(1024, 768);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return menuReady(*display, window,
                                      insideOnFullScreen(screen, 5925, 4515, 1800, 285),
                                      insideOnFullScreen(screen, 5925, 4845, 1800, 285));
                 },
                 30000),
             tvdemo.state().constData());

    // A click where "Ende" was, Alt+F4, the window manager's close: still there, and still
    // answering (a click on "Gesamte Demo" brings its estimate, so everything before it has
    // been handled).
    QVERIFY(display->click(onFullScreen(screen, 5925, 7400, 1800, 285)));
    QVERIFY(display->holdKey("Alt_L", true));
    QVERIFY(display->pressKey("F4"));
    QVERIFY(display->holdKey("Alt_L", false));
    QVERIFY(display->askToClose(window));
    const QPoint starten = onFullScreen(screen, 8670, 6400, 2130, 315);
    const QColor before = display->grab(window).pixelColor(starten);
    QVERIFY(display->click(onFullScreen(screen, 5925, 4095, 1800, 285)));
    QVERIFY2(
        QTest::qWaitFor([&] { return display->grab(window).pixelColor(starten) != before; }, 30000),
        tvdemo.state().constData());
    QCOMPARE(tvdemo.process.state(), QProcess::Running);
    QVERIFY(display->isViewable(window));

    // The operator's chord, held until the program has ended.
    QVERIFY(display->holdKey("Control_L", true));
    QVERIFY(display->holdKey("Alt_L", true));
    QVERIFY(display->holdKey("End", true));
    const bool ended = tvdemo.process.waitForFinished(30000);
    display->holdKey("End", false);
    display->holdKey("Alt_L", false);
    display->holdKey("Control_L", false);
    QVERIFY2(ended, tvdemo.state().constData());
    QCOMPARE(tvdemo.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tvdemo.process.exitCode(), 0);
}

void TestE2EBooth::showOnTheScreenAskedFor()
{
    // Two screens, the second of another size. (An X server of two screens: Xvfb neither splits
    // one screen into monitors nor places its Xinerama screens side by side.)
    VirtualDisplay server({1024, 768}, VirtualDisplay::Root::Pattern, {1280, 720});
    QVERIFY(server.isRunning());
    auto display = X11Display::open(server.name());
    QVERIFY(display);

    {
        Program tvdemo(server, {QStringLiteral("--kiosk"), QStringLiteral("--attract=0"),
                                QStringLiteral("--screen=1")});
        X11Display::WindowId window = 0;
        QVERIFY2(QTest::qWaitFor([&] { return (window = display->findWindowOn(1, titlePrefix)); },
                                 30000),
                 tvdemo.state().constData());
        QVERIFY2(QTest::qWaitFor(
                     [&] { return display->geometry(window) == QRect(0, 0, 1280, 720); }, 30000),
                 qPrintable(QStringLiteral("the window is at %1,%2 %3x%4")
                                .arg(display->geometry(window).x())
                                .arg(display->geometry(window).y())
                                .arg(display->geometry(window).width())
                                .arg(display->geometry(window).height())));
        QCOMPARE(display->findWindowOn(0, titlePrefix), X11Display::WindowId(0));
    }

    // A screen that is not there is said, with the screens there are.
    Program wrong(server, {QStringLiteral("--screen=7")});
    QVERIFY(wrong.process.waitForFinished(30000));
    QCOMPARE(wrong.process.exitCode(), 2);
    const QByteArray said = wrong.process.readAllStandardError();
    QVERIFY2(said.contains("--screen=7") && said.contains("1280x720"), said.constData());
}

QTEST_GUILESS_MAIN(TestE2EBooth)
#include "test_e2e_booth.moc"
