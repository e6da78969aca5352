// The shell's window-free logic: directory rules, file lookup, the PDF hint, the module probe
// and the centring arithmetic.

#include "content/demo_files.h"
#include "content/modules.h"
#include "forms/centring.h"
#include "forms/layout.h"
#include "support/temp_app_dir.h"

#include <QTest>

class TestDemoFolder : public QObject {
    Q_OBJECT
private slots:
    void centredPosition_data();
    void centredPosition();
    void centredOnTheScreen_data();
    void centredOnTheScreen();
    void trailingSeparator_data();
    void trailingSeparator();
    void lookupPrefersExactThenIgnoresCase();
    void lookupSkipsDanglingLinks();
    void picturesInFolders_data();
    void picturesInFolders();
    void pdfHint_data();
    void pdfHint();
    void probe_data();
    void probe();
    void probeCountsOnlyMissingFilesAsMissing();
};

void TestDemoFolder::centredPosition_data()
{
    QTest::addColumn<double>("screen");
    QTest::addColumn<double>("window");
    QTest::addColumn<double>("expected");
    // Largest multiple of 10 twips not above the exact centred position.
    QTest::newRow("135 wider: 67.5 gives 60") << 15495.0 << 15360.0 << 60.0;
    QTest::newRow("120 wider: 60") << 15480.0 << 15360.0 << 60.0;
    QTest::newRow("exact fit") << 15360.0 << 15360.0 << 0.0;
    QTest::newRow("1280 px screen") << 19200.0 << 15360.0 << 1920.0;
    QTest::newRow("768 px high screen") << 11520.0 << 11340.0 << 90.0;
    QTest::newRow("2865 narrower: -1432.5 gives -1440") << 12495.0 << 15360.0 << -1440.0;
    QTest::newRow("5 narrower: -2.5 gives -10") << 15355.0 << 15360.0 << -10.0;
    QTest::newRow("20 narrower: exactly -10") << 15340.0 << 15360.0 << -10.0;
}

void TestDemoFolder::centredPosition()
{
    QFETCH(double, screen);
    QFETCH(double, window);
    QFETCH(double, expected);
    QCOMPARE(centring::centredPosition(screen, window), expected);
}

void TestDemoFolder::centredOnTheScreen_data()
{
    QTest::addColumn<QRect>("usable");
    QTest::addColumn<QPoint>("expected");
    // The main window's outer size is 15360 × 11340 twips, 1024 × 756 pixels.
    QTest::newRow("1280 x 1024: 1920, 2010 twips") << QRect(0, 0, 1280, 1024) << QPoint(128, 134);
    QTest::newRow("800 x 600: -1680, -1170 twips") << QRect(0, 0, 800, 600) << QPoint(-112, -78);
    QTest::newRow("panel of 40 above: 6720, 600 + 2130 twips")
        << QRect(0, 40, 1920, 1040) << QPoint(448, 182);
    QTest::newRow("second screen at the right") << QRect(1280, 0, 1280, 1024) << QPoint(1408, 134);
}

void TestDemoFolder::centredOnTheScreen()
{
    QFETCH(QRect, usable);
    QFETCH(QPoint, expected);
    QCOMPARE(centring::centredOn(usable, layout::mainWindow().outer), expected);
}

void TestDemoFolder::trailingSeparator_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root stays as it is") << "/"
                                         << "/";
    QTest::newRow("one separator appended") << "/opt/tervalin"
                                            << "/opt/tervalin/";
    QTest::newRow("no second separator") << "/opt/tervalin/"
                                         << "/opt/tervalin/";
}

void TestDemoFolder::trailingSeparator()
{
    QFETCH(QString, directory);
    QFETCH(QString, expected);
    QCOMPARE(demo_files::withTrailingSeparator(directory), expected);
}

void TestDemoFolder::lookupPrefersExactThenIgnoresCase()
{
    TempAppDir dir;
    dir.write("TV_3.DMO");
    dir.write("tv_5.dmo");
    dir.write("TV_5.DMO");
    QCOMPARE(demo_files::lookup(dir.path(), "tv_3.dmo"), dir.path() + "TV_3.DMO");
    QCOMPARE(demo_files::lookup(dir.path(), "tv_5.dmo"), dir.path() + "tv_5.dmo");
    QCOMPARE(demo_files::lookup(dir.path(), "TV_5.DMO"), dir.path() + "TV_5.DMO");
    QVERIFY(demo_files::lookup(dir.path(), "tv_4.dmo").isEmpty());
    QVERIFY(demo_files::lookup(dir.path(), "").isEmpty());
}

void TestDemoFolder::lookupSkipsDanglingLinks()
{
    TempAppDir dir;
    dir.link(dir.path() + "nowhere", "TV_2.DMO");
    QVERIFY(demo_files::lookup(dir.path(), "tv_2.dmo").isEmpty());
}

void TestDemoFolder::picturesInFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found"); // below tvpics/; empty: none
    QTest::newRow("top level") << "a.jpg"
                               << "a.jpg";
    QTest::newRow("folder, Windows separator, other case") << "bilder\\x.jpg"
                                                           << "Bilder/X.JPG";
    QTest::newRow("folder, slash") << "BILDER/x.jpg"
                                   << "Bilder/X.JPG";
    QTest::newRow("two folders") << "bilder\\alt\\y.png"
                                 << "Bilder/alt/y.png";
    QTest::newRow("a file taken for a folder") << "a.jpg/x.jpg"
                                               << "";
    QTest::newRow("missing in the folder") << "bilder\\z.jpg"
                                           << "";
    QTest::newRow("back out and in again") << "bilder\\..\\a.jpg"
                                           << "";
    QTest::newRow("out of tvpics") << "..\\tv_1.dmo"
                                   << "";
    QTest::newRow("absolute") << "/tmp"
                              << "";
    QTest::newRow("drive letter") << "c:\\bilder\\x.jpg"
                                  << "";
}

void TestDemoFolder::picturesInFolders()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    TempAppDir dir;
    dir.write("tv_1.dmo");
    dir.mkdir("tvpics");
    dir.mkdir("tvpics/Bilder");
    dir.mkdir("tvpics/Bilder/alt");
    dir.write("tvpics/a.jpg");
    dir.write("tvpics/Bilder/X.JPG");
    dir.write("tvpics/Bilder/alt/y.png");
    const QString pictures = dir.path() + "tvpics/";
    QCOMPARE(demo_files::lookupPicture(pictures, name),
             found.isEmpty() ? QString() : pictures + found);
}

void TestDemoFolder::pdfHint_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<bool>("expected");
    QTest::newRow("nothing") << QStringList{} << QStringList{} << false;
    QTest::newRow("other files") << QStringList{"tv_1.dmo", "info.txt", "pdf"} << QStringList{}
                                 << false;
    QTest::newRow("one pdf") << QStringList{"Preise.pdf"} << QStringList{} << true;
    QTest::newRow("upper case") << QStringList{"PREISE.PDF"} << QStringList{} << true;
    QTest::newRow("mixed case") << QStringList{"Preise.Pdf"} << QStringList{} << true;
    QTest::newRow("directory only") << QStringList{} << QStringList{"handbuch.pdf"} << false;
    QTest::newRow("hidden file only") << QStringList{".preise.pdf"} << QStringList{} << false;
    QTest::newRow("pdf inside a folder")
        << QStringList{"docs/preise.pdf"} << QStringList{} << false;
}

void TestDemoFolder::pdfHint()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, directories);
    QFETCH(bool, expected);
    TempAppDir dir;
    for (const QString& f : files)
        dir.write(f, "%PDF-1.4\n");
    for (const QString& d : directories)
        dir.mkdir(d);
    QCOMPARE(demo_files::hasPdfFile(dir.path()), expected);
}

void TestDemoFolder::probe_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("present"); // digits of the modules found
    QTest::addColumn<bool>("anyPresent");
    QTest::addColumn<bool>("anyMissing");
    QStringList all;
    for (int n = 1; n <= 8; ++n)
        all << modules::scriptName(n);
    QTest::newRow("all eight") << all << "12345678" << true << false;
    QTest::newRow("only tv_3") << QStringList{"tv_3.dmo"} << "3" << true << true;
    QTest::newRow("none") << QStringList{} << "" << false << true;
    QTest::newRow("upper-case names")
        << QStringList{"TV_1.DMO", "Tv_8.Dmo"} << "18" << true << true;
    QTest::newRow("near misses do not count")
        << QStringList{"tv_9.dmo", "tv_1.dmo.bak", "tv_01.dmo", "tv_2.txt"} << "" << false << true;
}

void TestDemoFolder::probe()
{
    QFETCH(QStringList, files);
    QFETCH(QString, present);
    QFETCH(bool, anyPresent);
    QFETCH(bool, anyMissing);
    TempAppDir dir;
    for (const QString& f : files)
        dir.write(f, "bild01.jpg\r\n");
    const auto found = modules::probe(dir.path());
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(found.present[n], present.contains(QString::number(n)));
    QCOMPARE(found.anyPresent, anyPresent);
    QCOMPARE(found.anyMissing, anyMissing);
}

void TestDemoFolder::probeCountsOnlyMissingFilesAsMissing()
{
    TempAppDir dir;
    dir.write("tv_5.dmo");                                     // empty
    const QString locked = dir.write("tv_6.dmo", "x.jpg\r\n"); // no read permission
    QFile::setPermissions(locked, QFileDevice::Permissions());
    dir.mkdir("tv_2.dmo");                         // not a file at all
    dir.link(dir.path() + "gone.dmo", "tv_7.dmo"); // dangling link: not found
    const auto found = modules::probe(dir.path());
    QVERIFY(found.present[5]);
    QVERIFY(found.present[6]);
    QVERIFY(found.present[2]);
    QVERIFY(!found.present[7]);
    QVERIFY(found.anyPresent);
    QVERIFY(found.anyMissing);
}

QTEST_GUILESS_MAIN(TestDemoFolder)
#include "test_demo_folder.moc"
