// The shell's window-free logic: directory rules, file lookup, the PDF hint, the module probe
// and the centring arithmetic; folders as hostile or old media give them (100,000 entries, no
// read permission, names that are not UTF-8).

#include "content/demo_files.h"
#include "content/demo_folder.h"
#include "content/modules.h"
#include "content/safe_files.h"
#include "forms/centring.h"
#include "forms/layout.h"
#include "show/menu_page.h"
#include "support/file_access.h"
#include "support/temp_app_dir.h"

#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// An empty file, or with `bytes`, named by the raw bytes `native`; its folders are made first.
void writeNative(const QByteArray& native, const QByteArray& bytes = {})
{
    for (qsizetype slash = native.indexOf('/', 1); slash > 0;
         slash = native.indexOf('/', slash + 1))
        ::mkdir(native.left(slash).constData(), 0755);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, native.constData());
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// Removes what the test made under names that are not UTF-8, which QTemporaryDir would not find:
// made after the TempAppDir, it ends before it.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(const TempAppDir& dir)
        : path_(safe_files::encodePath(dir.path()).toStdString())
    {}
    ~RemovedAtEnd()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    std::filesystem::path path_;
};

// The folder's modification time set to long ago, as on a medium written once: a listing made
// now is kept until the folder changes.
void settle(const QString& folder)
{
    const struct timespec times[2] = {{1'500'000'000, 0}, {1'500'000'000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, safe_files::encodePath(folder).constData(), times, 0), 0);
}

} // namespace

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
    void aFolderIsListedOnceForManyLookups();
    void lookupsFromTwoThreads();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void aFolderNamedNotInUtf8();
    void foldersThatCannotBeRead_data();
    void foldersThatCannotBeRead();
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

// 400 pictures named in another letter case than on the disc, in a folder of 100,000: each look-up
// used to read the whole folder again (69 ms each, 27.6 s in all).
void TestDemoFolder::aFolderIsListedOnceForManyLookups()
{
    TempAppDir dir;
    const QString pictures = dir.mkdir("tvpics") + u'/';
    const QByteArray native = safe_files::encodePath(pictures);
    for (int i = 0; i < 100000; ++i)
        writeNative(native + QByteArray::number(100000 + i) + ".jpg");
    settle(pictures);

    const quint64 before = demo_files::listingsMade();
    for (int i = 0; i < 400; ++i) {
        const QString onDisc = QString::number(100000 + i * 250) + ".jpg";
        QCOMPARE(demo_files::lookupPicture(pictures, onDisc.toUpper()), pictures + onDisc);
    }
    QVERIFY(demo_files::lookupPicture(pictures, "fehlt.jpg").isEmpty());
    QCOMPARE(demo_files::listingsMade() - before, quint64(1));

    // A file added changes the folder: it is listed anew, and the new name is found.
    writeNative(native + "Neu.JPG");
    QCOMPARE(demo_files::lookupPicture(pictures, "neu.jpg"), pictures + "Neu.JPG");
    QCOMPARE(demo_files::listingsMade() - before, quint64(2));
}

// The show looks up pictures on its decoding thread while scripts are looked up on the file
// thread, and a folder may change meanwhile: every look-up finds what is there.
void TestDemoFolder::lookupsFromTwoThreads()
{
    TempAppDir dir;
    const QString pictures = dir.mkdir("tvpics") + u'/';
    for (int i = 0; i < 200; ++i)
        dir.write(QStringLiteral("tvpics/Bild%1.JPG").arg(i));
    for (int n = 1; n <= 8; ++n)
        dir.write(QStringLiteral("TV_%1.DMO").arg(n));

    std::atomic<int> wrong{0};
    const auto lookUpPictures = [&] {
        for (int round = 0; round < 20; ++round)
            for (int i = 0; i < 200; ++i)
                if (demo_files::lookupPicture(pictures, QStringLiteral("bild%1.jpg").arg(i)) !=
                    pictures + QStringLiteral("Bild%1.JPG").arg(i))
                    ++wrong;
    };
    const auto lookUpScripts = [&] {
        for (int round = 0; round < 500; ++round)
            for (int n = 1; n <= 8; ++n)
                if (demo_files::lookup(dir.path(), modules::scriptName(n)) !=
                    dir.path() + QStringLiteral("TV_%1.DMO").arg(n))
                    ++wrong;
    };
    std::thread decoder(lookUpPictures);
    std::thread files(lookUpScripts);
    std::thread another(lookUpPictures);
    for (int i = 0; i < 50; ++i) // the folder changes while it is looked into
        dir.write(QStringLiteral("tvpics/extra%1.jpg").arg(i));
    decoder.join();
    files.join();
    another.join();
    QCOMPARE(wrong.load(), 0);
}

void TestDemoFolder::namesThatAreNotUtf8_data()
{
    QTest::addColumn<QByteArrayList>("onDisc"); // inside tvpics/, as raw bytes
    QTest::addColumn<QString>("named");         // as the script names it (read as Windows-1252)
    QTest::addColumn<QByteArray>("found");      // inside tvpics/; empty: none
    QTest::newRow("Latin-1, as old CDs hold it")
        << QByteArrayList{"bild\xfc.jpg"} << "bildü.jpg" << QByteArray("bild\xfc.jpg");
    QTest::newRow("UTF-8") << QByteArrayList{"bild\xc3\xbc.jpg"} << "bildü.jpg"
                           << QByteArray("bild\xc3\xbc.jpg");
    QTest::newRow("both: the exact name first")
        << QByteArrayList{"bild\xfc.jpg", "bild\xc3\xbc.jpg"} << "bildü.jpg"
        << QByteArray("bild\xc3\xbc.jpg");
    QTest::newRow("Latin-1 in another letter case")
        << QByteArrayList{"BILD\xdc.JPG"} << "bildü.jpg" << QByteArray("BILD\xdc.JPG");
    QTest::newRow("Windows-1252 beyond Latin-1")
        << QByteArrayList{"preis\x80.jpg"} << "preis€.jpg" << QByteArray("preis\x80.jpg");
    QTest::newRow("in a folder named in Latin-1") << QByteArrayList{"Gr\xfc\xdf"
                                                                    "e/x.jpg"}
                                                  << "grüße\\x.jpg"
                                                  << QByteArray("Gr\xfc\xdf"
                                                                "e/x.jpg");
    QTest::newRow("another letter only looks alike")
        << QByteArrayList{"bild\xfc.jpg"} << "bildu.jpg" << QByteArray();
    QTest::newRow("a UTF-8 name is not read as Windows-1252")
        << QByteArrayList{"bild\xc3\xbc.jpg"} << "bildÃ¼.jpg" << QByteArray();
}

void TestDemoFolder::namesThatAreNotUtf8()
{
    QFETCH(QByteArrayList, onDisc);
    QFETCH(QString, named);
    QFETCH(QByteArray, found);
    TempAppDir dir;
    const RemovedAtEnd removed(dir);
    const QString pictures = dir.mkdir("tvpics") + u'/';
    for (const QByteArray& name : onDisc)
        writeNative(safe_files::encodePath(pictures) + name, "JPEG");
    const QString path = demo_files::lookupPicture(pictures, named);
    QCOMPARE(safe_files::encodePath(path),
             found.isEmpty() ? QByteArray() : safe_files::encodePath(pictures) + found);
    // What is found can be opened as it is named.
    if (!found.isEmpty())
        QCOMPARE(safe_files::openRegularFile(path).file->readAll(), QByteArray("JPEG"));
}

// A demo folder whose own name is not UTF-8: its scripts, pictures folder and PDF are found and
// read as in any other.
void TestDemoFolder::aFolderNamedNotInUtf8()
{
    TempAppDir dir;
    const RemovedAtEnd removed(dir);
    const QByteArray folder = safe_files::encodePath(dir.path()) + "Vorf\xfchrung/";
    for (int n = 1; n <= 8; ++n)
        writeNative(folder + "tv_" + QByteArray::number(n) + ".dmo",
                    "bild.jpg,0,0,12,wahr,0,0,0,0,Die Vorf\xfchrung\r\n");
    writeNative(folder + "tvpics/bild.jpg", "JPEG");
    writeNative(folder + "Preisliste.PDF", "%PDF-1.4\n");

    const DemoFolder demo(safe_files::decodePath(folder));
    const DemoFolder::Contents contents = demo.lookAt();
    QVERIFY(contents.folderReadable);
    QVERIFY(contents.availability.anyPresent);
    QVERIFY(!contents.availability.anyMissing);
    QVERIFY(contents.picturesFolder);
    QVERIFY(contents.pdf);
    const script_reader::Result script = demo.readScript(3, 100);
    QVERIFY2(script.ok, qPrintable(script.error));
    QCOMPARE(script.parsed.lines.size(), 1);
    QVERIFY(script.parsed.lines.at(0).endsWith(u"Die Vorführung"));
    QCOMPARE(safe_files::encodePath(demo_files::lookupPicture(demo.picturesPath(), "BILD.JPG")),
             folder + "tvpics/bild.jpg");
}

void TestDemoFolder::foldersThatCannotBeRead_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("present"); // digits of the modules found
    // Without any permission nothing in it can be looked at; allowed to search it but not to
    // read it, a script is still found under its exact name, but not in another letter case.
    QTest::newRow("no permission at all") << 0 << "";
    QTest::newRow("searched, not read") << 0100 << "1";
}

// The menu of a folder that cannot be read shows no hint that scripts are missing: what was not
// found there is not known to be missing. Once the folder may be read, it is listed.
void TestDemoFolder::foldersThatCannotBeRead()
{
    QFETCH(int, mode);
    QFETCH(QString, present);
    TempAppDir dir;
    const QString demoPath = dir.mkdir("demo");
    dir.write("demo/tv_1.dmo", "bild.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    dir.write("demo/TV_2.DMO", "bild.jpg,0,0,12,wahr,0,0,0,0,Zwei\r\n");
    const DemoFolder demo(demoPath);
    QVERIFY(::chmod(safe_files::encodePath(demoPath).constData(), mode_t(mode)) == 0);

    DemoFolder::Contents contents;
    {
        HonourFilePermissions honour;
        contents = demo.lookAt();
    }
    QVERIFY(!contents.folderReadable);
    QCOMPARE(contents.folderError, safe_files::systemError(EACCES));
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(contents.availability.present[n], present.contains(QString::number(n)));
    QVERIFY(!contents.availability.anyMissing);
    MenuPage menu;
    menu.lookedAt(contents);
    QVERIFY(!menu.messageShown());
    QCOMPARE(menu.available(1), present.contains(u'1'));

    QVERIFY(::chmod(safe_files::encodePath(demoPath).constData(), 0755) == 0);
    contents = demo.lookAt();
    QVERIFY(contents.folderReadable);
    QVERIFY(contents.availability.present[1] && contents.availability.present[2]);
    QVERIFY(contents.availability.anyMissing);
}

QTEST_GUILESS_MAIN(TestDemoFolder)
#include "test_demo_folder.moc"
