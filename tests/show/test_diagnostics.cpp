// The lines the program says on standard error about a demo folder that does not show as
// written: each once, with the script and line that name the picture; nothing for a clean show.

#include "show/diagnostics.h"
#include "show/slide_show.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"

#include <QTest>

namespace {

QByteArray record(const QByteArray& picture, const QByteArray& caption)
{
    return picture + "\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\n" + caption + "\r\n";
}

struct Run {
    explicit Run(const TempAppDir& dir)
        : show(DemoFolder(dir.path()),
               SlideShow::Services::immediate(std::unique_ptr<Clock>(clock)))
        , diagnostics(show, [this](const QString& line) { lines << line; })
    {}

    // Plays `module` to its end, the clock ticking slide by slide.
    void play(int module)
    {
        show.selectModule(module);
        if (!show.menu().confirming())
            return;
        show.start();
        for (int tick = 0; tick < 100 && show.screen() == SlideShow::Screen::Show; ++tick)
            clock->elapse();
        QCOMPARE(show.screen(), SlideShow::Screen::Menu);
    }

    ManualClock* clock = new ManualClock; // owned by the show
    QStringList lines;
    SlideShow show;
    ShowDiagnostics diagnostics;
};

} // namespace

class TestDiagnostics : public QObject {
    Q_OBJECT
private slots:
    void cleanShowSaysNothing();
    void brokenFolderEachOnce();
    void missingPicturesFolder();
};

void TestDiagnostics::cleanShowSaysNothing()
{
    TempAppDir dir;
    dir.write("tvpics/a.jpg", testkit::encoded(testkit::solid({64, 48}, Qt::red), "JPEG"));
    dir.write("tv_1.dmo", record("a.jpg", "Eins") + record("A.JPG", "Zwei"));
    Run run(dir);
    run.play(1);
    run.play(0);
    QCOMPARE(run.lines, QStringList());
}

void TestDiagnostics::brokenFolderEachOnce()
{
    TempAppDir dir;
    dir.write("tvpics/a.jpg", testkit::encoded(testkit::solid({64, 48}, Qt::red), "JPEG"));
    dir.write("tvpics/kaputt.jpg", QByteArray(3000, 'x'));
    dir.write("tv_1.dmo", record("a.jpg", "Eins") + record("gm_04.jpg", "Zwei") +
                              record("kaputt.jpg", "Drei") + record("gm_04.jpg", "Vier"));
    QByteArray utf16("\xFF\xFE", 2);
    for (const char c : record("a.jpg", "Eins"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    dir.write("tv_2.dmo", utf16);
    dir.write("tv_3.dmo", record(QByteArray("b\x1b[2J.jpg"), "Escape"));

    Run run(dir);
    run.play(1); // gm_04.jpg is named twice: said where it is first met
    run.play(1); // a second time: nothing new
    run.play(2); // the names read from UTF-16 as Windows-1252 are not said
    QCOMPARE(run.lines.size(), 3);
    QCOMPARE(run.lines[0],
             QStringLiteral("tvdemo: tv_1.dmo:6: picture \"gm_04.jpg\" not found in tvpics/"));
    QVERIFY2(run.lines[1].startsWith(
                 QStringLiteral("tvdemo: tv_1.dmo:11: picture \"kaputt.jpg\" cannot be shown: ")),
             qPrintable(run.lines[1]));
    QVERIFY2(run.lines[2].startsWith(QStringLiteral("tvdemo: tv_2.dmo: written in UTF-16")),
             qPrintable(run.lines[2]));
    // A control character from a script is written, not sent to the terminal.
    run.play(3);
    QCOMPARE(run.lines.size(), 4);
    QCOMPARE(
        run.lines[3],
        QStringLiteral("tvdemo: tv_3.dmo:1: picture \"b\\u001b[2J.jpg\" not found in tvpics/"));
}

void TestDiagnostics::missingPicturesFolder()
{
    TempAppDir dir;
    dir.write("tv_1.dmo", record("a.jpg", "Eins") + record("b.jpg", "Zwei"));
    Run run(dir);
    run.play(1);
    // One line for the folder, none for each picture it would have held.
    QCOMPARE(run.lines.size(), 1);
    QVERIFY2(run.lines[0].startsWith(QStringLiteral("tvdemo: ") + dir.path() + "tvpics/ not found"),
             qPrintable(run.lines[0]));
}

QTEST_GUILESS_MAIN(TestDiagnostics)
#include "test_diagnostics.moc"
