// Content that others edited by hand, or broke: pictures that cannot be shown (cut short, a FIFO
// or a link in their place), scripts that cannot be read or are absurd, folders that are not what
// they should be. The program reports what it must, skips what it cannot show, showing the
// picture before, and never crashes, hangs or wraps.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "support/demo_window.h"
#include "support/file_access.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/picture_bytes.h"
#include "tools/testkit/process_status.h"

#include <QApplication>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

QByteArray encoded(QSize size, const char* format, QColor colour = Qt::darkCyan)
{
    return testkit::encoded(testkit::solid(size, colour), format);
}

// A small JPEG whose frame header claims 60000 × 60000 pixels.
QByteArray hugeClaimingJpeg()
{
    // Finds the SOF0 marker (0xFF 0xC0). Its bytes after the marker are a two-byte length, one
    // byte of precision, then two-byte height and two-byte width, so sof + 5 and sof + 7 are the
    // two dimensions. The assertion needs the marker after the start, which the SOI marker always
    // takes.
    QByteArray jpeg = encoded({16, 16}, "JPEG");
    const qsizetype sof = jpeg.indexOf("\xff\xc0");
    Q_ASSERT(sof > 0);
    for (qsizetype at : {sof + 5, sof + 7}) { // height, then width, big-endian
        // 0xEA60 is 60000, written high byte first into each dimension; the scan data still
        // describes 16 × 16.
        jpeg[at] = static_cast<char>(0xEA);
        jpeg[at + 1] = static_cast<char>(0x60);
    }
    return jpeg;
}

// A bitmap whose header makes no sense: a header size and dimensions out of all proportion.
QByteArray brokenBitmap()
{
    // Bytes 14 to 25 follow the 14-byte file header: the info header's size, width and height,
    // four bytes each. Filling them with 0x7f makes each one 0x7f7f7f7f.
    QByteArray bmp = encoded({64, 64}, "BMP");
    for (qsizetype i = 14; i < 26; ++i)
        bmp[i] = static_cast<char>(0x7f);
    return bmp;
}

// Five CRLF-terminated lines, picture name first and caption last. Tests concatenate records to
// build scripts of several slides.
QByteArray record(const QString& name, const QString& caption)
{
    return (name + "\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\n" + caption + "\r\n").toLatin1();
}

long peakKilobytes()
{
    // VmHWM is the process's peak resident memory so far. It never falls, so only its growth
    // across a stretch of the test is meaningful.
    return testkit::statusKilobytes("VmHWM");
}

// What kind of file-system entry the test puts at the script's or picture's path.
enum class Entry { File, Directory, Fifo, LinkLoop, Unreadable, Link, SparseTail };

} // namespace

// Lets QTest data columns carry Entry values.
Q_DECLARE_METATYPE(Entry)

class TestHostileContent : public QObject {
    Q_OBJECT
private slots:
    void hostilePictures_data();
    void hostilePictures();
    void hostilePicturesKeepMemoryFlat();
    void scriptsThatCannotBeRead_data();
    void scriptsThatCannotBeRead();
    void hugeScriptFillsThePlaylistAndNoMore();
    void garbageAndEndlessCaptions();
    void picturesFolderGone_data();
    void picturesFolderGone();

private:
    QString readFailure(DemoWindow& w, int module);
};

void TestHostileContent::hostilePictures_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");

    const QByteArray jpeg = encoded({320, 240}, "JPEG", Qt::darkRed);
    QTest::newRow("zero bytes") << Entry::File << QByteArray() << false;
    // 20000 copies of the byte 0xa7, so no decoder recognises a format.
    QTest::newRow("random bytes") << Entry::File << QByteArray(20000, '\0').replace('\0', '\xa7')
                                  << false;
    // Keeps the first two thirds of a 320 × 240 JPEG, cutting into its scan data.
    QTest::newRow("truncated JPEG") << Entry::File << jpeg.left(jpeg.size() * 2 / 3) << false;
    QTest::newRow("bitmap with a broken header") << Entry::File << brokenBitmap() << false;
    QTest::newRow("JPEG claiming 60000 x 60000") << Entry::File << hugeClaimingJpeg() << false;
    QTest::newRow("directory") << Entry::Directory << QByteArray() << false;
    QTest::newRow("pipe") << Entry::Fifo << QByteArray() << false;
    QTest::newRow("link in a loop") << Entry::LinkLoop << QByteArray() << false;
    QTest::newRow("no read permission") << Entry::Unreadable << jpeg << false;
    // Expected to show: the decoder goes by the bytes, not the extension.
    QTest::newRow("PNG named .jpg is a picture")
        << Entry::File << encoded({320, 240}, "PNG", Qt::darkRed) << true;
    const QImage noise = testkit::noise({320, 240});
    const QByteArray gif = testkit::gif(noise);
    const QByteArray bmp = testkit::encoded(noise, "BMP");
    QTest::newRow("GIF cut in half") << Entry::File << gif.left(gif.size() / 2) << false;
    QTest::newRow("BMP cut in half") << Entry::File << bmp.left(bmp.size() / 2) << false;
    QTest::newRow("link to a picture") << Entry::Link << encoded({320, 240}, "PNG") << false;
    // The PNG itself is intact; only the file's length is huge.
    QTest::newRow("PNG followed by 20 GB of other bytes (a sparse file)")
        << Entry::SparseTail << encoded({320, 240}, "PNG", Qt::darkRed) << true;
}

void TestHostileContent::hostilePictures()
{
    QFETCH(Entry, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);

    TempAppDir dir;
    // Slide 1 is always a valid 640 × 480 picture, which the failing slide 2 must leave in place.
    dir.write("tvpics/gut.jpg", encoded({640, 480}, "JPEG"));
    const QString path = dir.path() + "tvpics/boese.jpg";
    switch (entry) {
    case Entry::File:
    case Entry::Unreadable:
        dir.write("tvpics/boese.jpg", bytes);
        break;
    case Entry::Directory:
        dir.mkdir("tvpics/boese.jpg");
        break;
    case Entry::Fifo:
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        break;
    case Entry::LinkLoop:
        // The link points at its own path, so resolving it never ends.
        dir.link(path, "tvpics/boese.jpg");
        break;
    case Entry::Link:
        dir.write("tvpics/echt.png", bytes);
        // A relative target, resolved from the link's own folder tvpics.
        dir.link("echt.png", "tvpics/boese.jpg");
        break;
    case Entry::SparseTail: {
        QFile file(dir.write("tvpics/boese.jpg", bytes));
        QVERIFY(file.open(QIODevice::ReadWrite) &&
                file.resize(bytes.size() + qint64(20) * 1000 * 1000 * 1000));
        break;
    }
    }
    // Permissions are removed only after the bytes are written, so the file has content but cannot
    // be opened.
    if (entry == Entry::Unreadable)
        QFile::setPermissions(path, QFileDevice::Permissions());
    dir.write("tv_1.dmo", record("gut.jpg", "Vorher") + record("boese.jpg", "Nachher"));

    DemoWindow w(dir.path());
    w.show().selectModule(1);
    qint64 before = 0;
    {
        // Also while slide 1 is up: the next slide's picture is decoded ahead then.
        HonourFilePermissions honour;
        w.show().start(); // slide 1
        // The cache key identifies slide 1's picture, so a later equal key means the picture was
        // not replaced.
        before = w.controls().slideImage->picture().cacheKey();
        w.show().tick(); // slide 2
    }
    QCOMPARE(w.controls().captionLabel->caption(), QString("Nachher"));
    QVERIFY(w.controls().slideImage->isVisibleTo(&w.window()));
    if (shown) {
        QVERIFY(w.controls().slideImage->picture().cacheKey() != before);
        // The stage width follows the picture shown: 320 × 15 + 60 = 4860 for the new one, against
        // 640 × 15 + 60 = 9660 for the one kept.
        QCOMPARE(w.show().stage().measuredSize().width(), 320 * 15 + 60);
    } else {
        QCOMPARE(w.controls().slideImage->picture().cacheKey(), before);
        QCOMPARE(w.show().stage().measuredSize().width(), 640 * 15 + 60);
    }
}

void TestHostileContent::hostilePicturesKeepMemoryFlat()
{
    // Skipped, not failed, where memory cannot be measured.
    if (!testkit::memoryIsMeasurable)
        QSKIP("the sanitizers' own bookkeeping hides the program's memory");
    TempAppDir dir;
    dir.write("tvpics/gut.jpg", encoded({640, 480}, "JPEG"));
    dir.write("tvpics/riesig.jpg", hugeClaimingJpeg());
    dir.write("tvpics/kaputt.bmp", brokenBitmap());
    dir.write("tv_1.dmo",
              record("gut.jpg", "1") + record("riesig.jpg", "2") + record("kaputt.bmp", "3"));
    DemoWindow w(dir.path());
    w.show().selectModule(1);
    w.show().start(); // slide 1
    const long before = peakKilobytes();
    // Five rounds forward to slide 3 and back to slide 1, so each hostile picture is decoded
    // several times and any leak or huge allocation would add up.
    for (int i = 0; i < 5; ++i) {
        w.show().tick(); // slide 2
        w.show().tick(); // slide 3
        w.show().back();
        w.show().back(); // slide 1
    }
    // A fitted slide needs a few megabytes; a decoder that believed the headers would need
    // gigabytes.
    QVERIFY2(peakKilobytes() - before < 64 * 1024,
             qPrintable(QString("peak grew by %1 kB").arg(peakKilobytes() - before)));
}

// Returns the text and informative text of the message box the choice left open, or an empty
// string when none is visible. Accepting the box clears it for the test's next steps.
QString TestHostileContent::readFailure(DemoWindow& w, int module)
{
    {
        HonourFilePermissions honour;
        w.show().selectModule(module);
    }
    // The message is up, and the choice has returned: it has no event loop of its own.
    auto* box = w.window().findChild<QMessageBox*>();
    if (!box || !box->isVisible())
        return {};
    const QString message = box->text() + " " + box->informativeText();
    box->accept();
    return message;
}

void TestHostileContent::scriptsThatCannotBeRead_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    QTest::newRow("directory") << Entry::Directory << qint64(0) << "Verzeichnis";
    QTest::newRow("no read permission") << Entry::Unreadable << qint64(100) << "Berechtigung";
    QTest::newRow("pipe") << Entry::Fifo << qint64(0) << "keine gewöhnliche Datei";
    // 65 × 1024 × 1024 = 68,157,440 bytes of 'x', computed in qint64.
    QTest::newRow("far too large") << Entry::File << qint64(65) * 1024 * 1024 << "zu groß";
}

void TestHostileContent::scriptsThatCannotBeRead()
{
    QFETCH(Entry, entry);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    TempAppDir dir;
    dir.write("tv_1.dmo", record("a.jpg", "Eins"));
    const QString path = dir.path() + "tv_2.dmo";
    switch (entry) {
    case Entry::File:
    case Entry::Unreadable:
        dir.write("tv_2.dmo", QByteArray(size, 'x'));
        break;
    case Entry::Directory:
        dir.mkdir("tv_2.dmo");
        break;
    case Entry::Fifo:
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        break;
    // These kinds have no row in this test, so tv_2.dmo is simply left absent.
    case Entry::LinkLoop:
    case Entry::Link:
    case Entry::SparseTail:
        break;
    }
    if (entry == Entry::Unreadable)
        QFile::setPermissions(path, QFileDevice::Permissions());

    DemoWindow w(dir.path());
    w.window().show();
    // Present: only a script that is not found is missing.
    QVERIFY(w.controls().moduleButtons[2]->isEnabled());
    w.show().selectModule(1);
    const LineList before = w.show().playlist().lines();
    const QString message = readFailure(w, 2);
    QVERIFY2(message.contains("tv_2.dmo") && message.contains(reason), qPrintable(message));
    // A failed read leaves the playlist loaded before it untouched.
    QCOMPARE(w.show().playlist().lines(), before);
    QVERIFY(w.controls().moduleButtons[2]->isVisible()); // the menu stays usable
}

void TestHostileContent::hugeScriptFillsThePlaylistAndNoMore()
{
    TempAppDir dir;
    QByteArray script;
    // Each line is a whole slide, so the script holds 33000 slides.
    for (int i = 0; i < 33000; ++i)
        script += "a.jpg,0,0,12,wahr,0,0,0,0,Bild\r\n";
    dir.write("tv_1.dmo", script);
    dir.write("tv_2.dmo", record("a.jpg", "Noch eins"));
    DemoWindow w(dir.path()); // not shown: thirty thousand slides go by unpainted
    w.show().selectModule(0); // both scripts: the second finds no room left
    // The playlist stops at 32767, the largest std::int16_t, and drops the rest together with the
    // second script.
    QCOMPARE(w.show().playlist().size(), 32767);
    QVERIFY(w.show().playlist().lines().at(32766).startsWith(u"767  "));
    QVERIFY(w.controls().messageLabel->caption().contains("beträgt ca.    5461   Minuten"));

    w.show().start();
    // Ticks one slide at a time up to slide 32766 so the last two steps can be checked singly.
    while (w.show().slideNumber() < 32766)
        w.show().tick();
    w.show().tick(); // the last slide
    QCOMPARE(w.show().slideNumber(), std::int16_t{32767});
    QVERIFY(w.show().transport().running());
    w.show().tick(); // one more: the number cannot go on, and the show ends without wrapping
    // The number stays at 32767 instead of wrapping to −32768.
    QCOMPARE(w.show().slideNumber(), std::int16_t{32767});
    QVERIFY(!w.show().transport().running());
    // The show is over and the menu is back.
    QVERIFY(w.controls().moduleButtons[1]->isVisibleTo(&w.window()));
}

void TestHostileContent::garbageAndEndlessCaptions()
{
    TempAppDir dir;
    QByteArray garbage(100000, '\0');
    // Seed 7 makes the garbage the same on every run.
    QRandomGenerator random(7);
    for (char& c : garbage)
        c = static_cast<char>(random.bounded(256));
    dir.write("tv_1.dmo", garbage);
    const QByteArray endless = QByteArray("a.jpg,0,0,12,wahr,0,0,0,0,") +
                               QByteArray(2'000'000, 'W').replace("WWWWWWWWWW", "Wasserwerk ");
    // A second line of 300,000 'x' as its first field, with no caption at all.
    dir.write("tv_2.dmo", endless + "\r\n" + QByteArray(300000, 'x') + ",0,0,12\r\n");
    DemoWindow w(dir.path());
    w.window().show();
    const FormLabel* caption = w.controls().captionLabel;
    for (int module : {1, 2}) {
        w.show().selectModule(module);
        QVERIFY(w.show().playlist().size() > 0);
        w.show().start();
        // Runs playlist size + 1 times, so the last tick goes past the end of the show.
        for (qsizetype xk = 2; xk <= w.show().playlist().size() + 2; ++xk) {
            // Every caption is painted, and laid out only as far as the band shows it: at most
            // the lines that fit and the one cut off below them, each a piece of the caption.
            w.window().grab();
            const QString shown = label_wrap::displayText(caption->caption());
            const QList<label_wrap::Line> lines = caption->visibleLines();
            // For example, a band 100 pixels high with a line spacing of 20 fits 5 lines, so at
            // most 6 may be laid out.
            const qsizetype fit = caption->height() / QFontMetrics(caption->font()).lineSpacing();
            QVERIFY2(lines.size() <= fit + 1, qPrintable(QString::number(lines.size())));
            if (!shown.trimmed().isEmpty())
                QVERIFY(!lines.isEmpty());
            for (const label_wrap::Line& line : lines)
                QVERIFY(shown.contains(line.text.trimmed()));
            w.show().tick();
        }
        // After the show ends on its own, the menu is usable again.
        QVERIFY(w.controls().moduleButtons[1]->isVisible());
    }
}

void TestHostileContent::picturesFolderGone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a file") << "file";
    QTest::newRow("a link to itself") << "loop";
}

void TestHostileContent::picturesFolderGone()
{
    QFETCH(QString, kind);
    TempAppDir dir;
    if (kind == "file")
        dir.write("tvpics", "no folder");
    else if (kind == "loop")
        dir.link(dir.path() + "tvpics", "tvpics");
    dir.write("tv_1.dmo", record("a.jpg", "Eins") + record("b.jpg", "Zwei"));
    DemoWindow w(dir.path());
    w.window().show();
    w.show().selectModule(1);
    w.show().start();
    // Captions still advance with no pictures, and slide 2 leaves the image control empty rather
    // than showing an old picture.
    QCOMPARE(w.controls().captionLabel->caption(), QString("Eins"));
    w.show().tick();
    QCOMPARE(w.controls().captionLabel->caption(), QString("Zwei"));
    QVERIFY(w.controls().slideImage->picture().isNull());
}

QTEST_MAIN(TestHostileContent)
#include "test_hostile_content.moc"
