// The real program on screens of other sizes, looked at from the outside: on 800 x 600 the whole
// window and, in a show, the transport bar are on the screen, and the menu works from the
// keyboard; in kiosk mode the window fills the screen and the demonstration starts by itself.

#include "support/temp_app_dir.h"
#include "tools/x11/window_map.h"
#include "tools/x11/x11_display.h"

#include <QProcess>
#include <QTest>

namespace {

const QString titlePrefix = QString(6, ' ') + "TERVALIN - Demo";

// The transport bar's grey (192, 192, 192): the most of it along any of the window's rows.
int greyPixels(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int grey = 0;
        for (int x = 0; x < image.width(); ++x)
            grey += image.pixel(x, y) == qRgb(192, 192, 192);
        most = std::max(most, grey);
    }
    return most;
}

struct Program {
    explicit Program(const VirtualDisplay& server, const QStringList& arguments)
    {
        dir.write("tv_1.dmo", "a.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nEins\r\n"
                              "a.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nZwei\r\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.name());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("WAYLAND_DISPLAY");
        env.remove("DBUS_SESSION_BUS_ADDRESS"); // the desktop's screen saver is left alone
        process.setProcessEnvironment(env);
        // The program's own lines (its diagnostics, a sanitizer's report) go to the test's output.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(TVDEMO_BINARY, QStringList(arguments) << dir.path());
    }
    // For a failure's message: what became of the program.
    QByteArray state() const
    {
        if (process.state() != QProcess::NotRunning)
            return "tvdemo is running";
        if (process.exitStatus() == QProcess::CrashExit)
            return "tvdemo crashed";
        return "tvdemo ended with status " + QByteArray::number(process.exitCode());
    }
    ~Program()
    {
        process.kill();
        process.waitForFinished();
    }

    TempAppDir dir;
    QProcess process;
};

} // namespace

class TestE2EScreens : public QObject {
    Q_OBJECT
private slots:
    void smallScreen();
    void kioskStartsByItself();
};

void TestE2EScreens::smallScreen()
{
    VirtualDisplay server({800, 600}, VirtualDisplay::Root::Black);
    QVERIFY(server.isRunning());
    const auto display = X11Display::open(server.name());
    QVERIFY(display);
    Program tvdemo(server, {});
    QVERIFY(tvdemo.process.waitForStarted());
    const auto window = display->waitForWindow(titlePrefix, 30000);
    QVERIFY2(window, tvdemo.state().constData());
    QTRY_VERIFY_WITH_TIMEOUT(display->isPainted(window), 30000);
    const QRect g = display->geometry(window);
    QVERIFY2(
        QRect(0, 0, 800, 600).contains(g),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    QCOMPARE(g.size(), QSize(792, 568)); // drawn at 792 / 1016 of its size

    // The keyboard alone: the focus is on "Gesamte Demo"; Return shows the estimate, Return
    // again starts the show. (Without a window manager keys go where the pointer is.) The module
    // buttons take the focus once the program has looked at its folder, off the window's thread:
    // until then Return would press another button. That is seen when "Grundmodul" (5925, 4515,
    // 1800, 285 twips at 792 / 1016) is enabled and "Entsäuerung" (5925, 4845) below it is not.
    const QRect grundmodul = QRect(308, 234, 94, 15).adjusted(3, 3, -3, -3);
    const QRect entsaeuerung = QRect(308, 251, 94, 15).adjusted(3, 3, -3, -3);
    QTRY_VERIFY_WITH_TIMEOUT(window_map::meanSaturation(display->grab(window), grundmodul) >
                                 window_map::meanSaturation(display->grab(window), entsaeuerung) +
                                     0.05,
                             30000);
    QVERIFY(display->click(g.topLeft() + QPoint(150, 300))); // on the maker's card: no action
    // "starten" under the estimate: 8670, 6400, 2130, 315 twips, at 792 / 1016.
    const QRect start = QRect(451, 333, 110, 16).adjusted(3, 3, -3, -3);
    const QImage before = display->grab(window).copy(start);
    QVERIFY(display->pressKey("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(display->grab(window).copy(start) != before, 30000);
    QVERIFY(display->pressKey("Return"));
    // The transport bar across the window, all of it on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(greyPixels(display->grab(window)) > 700, 30000);
    const QImage shot = display->grab(window);
    QVERIFY(shot.save(QDir::temp().filePath("tvdemo-e2e-800x600.png")));
}

void TestE2EScreens::kioskStartsByItself()
{
    VirtualDisplay server({1280, 1024}, VirtualDisplay::Root::Black);
    QVERIFY(server.isRunning());
    const auto display = X11Display::open(server.name());
    QVERIFY(display);
    Program tvdemo(server, {"--kiosk", "--attract=2"});
    QVERIFY(tvdemo.process.waitForStarted());
    const auto window = display->waitForWindow(titlePrefix, 30000);
    QVERIFY2(window, tvdemo.state().constData());
    QTRY_COMPARE_WITH_TIMEOUT(display->geometry(window), QRect(0, 0, 1280, 1024), 30000);
    // No input at all: the whole demonstration starts after its wait, the transport bar across
    // the top of the form.
    QTRY_VERIFY_WITH_TIMEOUT(greyPixels(display->grab(window)) > 1200, 30000);
    QVERIFY(tvdemo.process.state() == QProcess::Running);
}

QTEST_GUILESS_MAIN(TestE2EScreens)
#include "test_e2e_screens.moc"
