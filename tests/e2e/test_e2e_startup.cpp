// The real program in a real X window: started from a directory that holds only tv_3.dmo and a
// PDF, looked at from the outside as a person would.

#include "forms/branding.h"
#include "support/temp_app_dir.h"
#include "tools/x11/window_map.h"
#include "tools/x11/x11_display.h"

#include <QProcess>
#include <QTest>

namespace {

const QString titlePrefix = QString(6, ' ') + "TERVALIN - Demo";

// The pixel rectangle, in the window's inner area, of a control given in twips.
QRect px(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

int distinctColours(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

} // namespace

class TestE2EStartup : public QObject {
    Q_OBJECT
private slots:
    void startsCentredWithTheMenuPage();
};

void TestE2EStartup::startsCentredWithTheMenuPage()
{
    // A black root window: until the program paints its window, the window reads back black.
    VirtualDisplay server({1280, 1024}, VirtualDisplay::Root::Black);
    if (!server.isRunning())
        QFAIL("Xvfb did not start");
    const auto display = X11Display::open(server.name());
    QVERIFY(display);

    TempAppDir dir;
    dir.write("tv_3.dmo", "bild01.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nText\r\n");
    dir.write("Preisliste.pdf", "%PDF-1.4\n");
    const QString program = dir.path() + "tvdemo";
    QVERIFY(QFile::copy(TVDEMO_BINARY, program));

    QProcess tvdemo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    tvdemo.setProcessEnvironment(env);
    tvdemo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tvdemo.start(program, {});
    QVERIFY(tvdemo.waitForStarted());
    auto stop = qScopeGuard([&] {
        tvdemo.kill();
        tvdemo.waitForFinished();
    });

    const auto window = display->waitForWindow(titlePrefix, 30000);
    QVERIFY2(window, "the main window did not appear");
    QCOMPARE(display->title(window),
             titlePrefix + QString(149, ' ') + QString::fromUtf8(branding::web1));

    // 15240 × 10935 twips inside; centred as a 15360 × 11340 window on 19200 × 15360 twips:
    // Left 1920 and Top 2010 twips.
    const QRect g = display->geometry(window);
    QCOMPARE(g.size(), QSize(1016, 729));
    QCOMPARE(g.topLeft(), QPoint(128, 134));

    QTRY_VERIFY_WITH_TIMEOUT(display->isPainted(window), 30000); // the first painted frame
    QImage shot = display->grab(window);
    QCOMPARE(shot.size(), QSize(1016, 729));
    // The menu page is drawn from the first frame: picture content, not a blank window.
    QVERIFY(distinctColours(shot, shot.rect()) > 200);

    // Module 3 is enabled, its neighbours greyed: their faces differ in colour. The PDF hint is
    // shown: yellow lettering in its place. Both come once the program has looked at its folder,
    // which it does off the window's thread and a busy machine may finish after the first frame:
    // they are waited for.
    const QRect mischwasser = px(5925, 5175, 1800, 285).adjusted(4, 4, -4, -4);
    const QRect filtration = px(5925, 5505, 1800, 285).adjusted(4, 4, -4, -4);
    const QRect pdfHint = px(7000, 8400, 6000, 345);
    const auto yellowIn = [&](const QImage& image) {
        int yellow = 0;
        for (int y = pdfHint.top(); y <= pdfHint.bottom(); ++y)
            for (int x = pdfHint.left(); x <= pdfHint.right(); ++x) {
                const QColor c(image.pixel(x, y));
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        return yellow;
    };
    const auto folderShown = [&] {
        shot = display->grab(window);
        return shot.size() == QSize(1016, 729) &&
               window_map::meanSaturation(shot, mischwasser) >
                   window_map::meanSaturation(shot, filtration) + 0.05 &&
               yellowIn(shot) > 50;
    };
    (void)QTest::qWaitFor(folderShown, 30000);
    QVERIFY(shot.save(QDir::temp().filePath("tvdemo-e2e-startup.png")));
    QCOMPARE(shot.size(), QSize(1016, 729));
    QVERIFY(window_map::meanSaturation(shot, mischwasser) >
            window_map::meanSaturation(shot, filtration) + 0.05);
    QVERIFY2(yellowIn(shot) > 50, qPrintable(QString::number(yellowIn(shot))));
    QVERIFY(tvdemo.state() == QProcess::Running);
}

QTEST_GUILESS_MAIN(TestE2EStartup)
#include "test_e2e_startup.moc"
