// Slides on the real widgets: which slide a number shows, the picture fitted and centred, the
// caption's size and weight, and pictures that cannot be shown.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/list_box.h"
#include "forms/controls/picture_box.h"
#include "shell/tv_demo.h"
#include "support/temp_app_dir.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

namespace {

// Paints the top-left quarter white over the fill colour, so the picture is not one flat colour.
// The result is encoded in the given format, which can differ from the file's extension, as the
// PNG saved as png.jpg shows.
QByteArray picture(QSize size, const char* format, QColor colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter(&image).fillRect(QRect(QPoint(0, 0), size / 2), Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Builds one script record. The picture name is on the first line, the caption size and bold flag
// lead the third line, and the caption is on the fifth.
QString record(const QString& name, const QString& size, const QString& bold,
               const QString& caption)
{
    return name + "\r\n0,0\r\n" + size + "," + bold + ",0,0\r\n0,0\r\n" + caption + "\r\n";
}

twips::Rect rectOf(const Placed* p)
{
    return p->twips().rect();
}

} // namespace

// dir_ is filled once in initTestCase and shared by the tests that only read it. Tests that need
// other files build a local TempAppDir.
class TestSlideDisplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fitsAndCentres();
    void stretchingStaysOn();
    void pictureThatCannotBeFittedIsHidden();
    void picturesThatCannotBeShown_data();
    void picturesThatCannotBeShown();
    void captionFont();
    void slideNumbers();
    void emptyPlaylist();
    void hugePictureIsShownReduced();
    void loadingAppends();

private:
    void start(tv_demo& w);

    TempAppDir dir_;
};

void TestSlideDisplay::initTestCase()
{
    dir_.write("tvpics/a640.jpg", picture({640, 480}, "JPEG"));
    dir_.write("tvpics/b800.bmp", picture({800, 600}, "BMP"));
    dir_.write("tvpics/c1024.jpg", picture({1024, 768}, "JPEG"));
    dir_.write("tvpics/Hoch.JPG", picture({600, 900}, "JPEG"));
    dir_.write("tvpics/png.jpg", picture({320, 240}, "PNG"));
    const QByteArray jpeg = picture({640, 480}, "JPEG");
    dir_.write("tvpics/halb.jpg", jpeg.left(jpeg.size() / 3));
    dir_.write("tvpics/kaputt.jpg", QByteArray(5000, '\x5a'));
    dir_.write("tvpics/leer.jpg");
    dir_.mkdir("tvpics/ordner.jpg");
    dir_.write("geheim.jpg", picture({100, 100}, "JPEG"));
    // The third record names hoch.jpg, while the file is Hoch.JPG, so the lookup has to ignore
    // letter case.
    dir_.write("tv_1.dmo", (record("a640.jpg", "12", "wahr", "Eins") +
                            record("c1024.jpg", "10.5", "falsch", "Zwei") +
                            record("hoch.jpg", "9", "WAHR", "Drei"))
                               .toLatin1());
}

void TestSlideDisplay::start(tv_demo& w)
{
    w.Form_Load();
    // QVERIFY in a helper returns only from the helper on failure. The calling test then goes on
    // with a window that is not ready.
    QVERIFY(w.dmo_laden("tv_1.dmo").ok);
    w.vis_1(0);
}

void TestSlideDisplay::fitsAndCentres()
{
    tv_demo w(dir_.path());
    start(w);

    w.demoshow(1);
    // The frame is the picture's pixel size at 15 twips per pixel plus 60: 640 × 15 + 60 = 9660
    // and 480 × 15 + 60 = 7260.
    QCOMPARE(rectOf(w.Picture6()).width, 9660);
    QCOMPARE(rectOf(w.Picture6()).height, 7260);
    QCOMPARE(rectOf(w.Image6()), (twips::Rect{2850, 900, 9660, 7260}));
    QVERIFY(!w.Image6()->stretch());
    QCOMPARE(w.Image6()->picture().size(), QSize(640, 480)); // natural size, not stretched
    QVERIFY(w.Image6()->isVisibleTo(&w));

    w.demoshow(2); // 1024 × 768: the height decides
    QCOMPARE(rectOf(w.Image6()), (twips::Rect{1648, 0, 12064, 9060}));
    QVERIFY(w.Image6()->stretch());
    // Decoded once, at the size it is shown.
    QCOMPARE(w.Image6()->picture().size(), w.Image6()->size());
    // 804 × 604 pixels is the placed rectangle at 15 twips per pixel, for example 9060 / 15 = 604.
    QCOMPARE(w.Image6()->size(), QSize(804, 604));

    w.demoshow(3); // portrait, found in another letter case
    QCOMPARE(rectOf(w.Image6()), (twips::Rect{4653, 0, 6053, 9060}));
}

void TestSlideDisplay::stretchingStaysOn()
{
    tv_demo w(dir_.path());
    start(w);
    w.demoshow(2);
    QVERIFY(w.Image6()->stretch());
    w.demoshow(1); // fits, but is drawn at its measured size from now on
    QVERIFY(w.Image6()->stretch());
    QCOMPARE(rectOf(w.Image6()), (twips::Rect{2850, 900, 9660, 7260}));
    // Once stretching is on, the 640 × 480 picture is decoded at its frame's pixel size: 9660 / 15
    // = 644 and 7260 / 15 = 484.
    QCOMPARE(w.Image6()->picture().size(), QSize(644, 484));
}

void TestSlideDisplay::pictureThatCannotBeFittedIsHidden()
{
    tv_demo w(dir_.path());
    start(w);
    w.show();
    w.demoshow(1);
    QVERIFY(w.Image6()->isVisible());
    const std::int16_t rand = w.rand;
    // 2 × 20000 = 40000 is above 32767, the largest 16-bit value, so the slide's picture is
    // hidden. Restoring the margin shows the next picture again.
    w.rand = 20000; // twice the margin does not fit in 16 bits
    w.demoshow(2);
    QVERIFY(!w.Image6()->isVisible());
    w.rand = rand;
    w.demoshow(1);
    QVERIFY(w.Image6()->isVisible());
    QCOMPARE(rectOf(w.Image6()), (twips::Rect{2850, 900, 9660, 7260}));
}

void TestSlideDisplay::picturesThatCannotBeShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "fehlt.jpg";
    QTest::newRow("random bytes") << "kaputt.jpg";
    QTest::newRow("truncated") << "halb.jpg";
    QTest::newRow("empty file") << "leer.jpg";
    QTest::newRow("directory") << "ordner.jpg";
    QTest::newRow("outside the folder") << "../geheim.jpg";
    QTest::newRow("no name") << "";
    // Every row must leave the previous picture, its placement and its visibility as they were,
    // while the caption still changes.
    QTest::newRow("cut to 15 characters") << "a640.jpg-and-more.jpg";
}

void TestSlideDisplay::picturesThatCannotBeShown()
{
    QFETCH(QString, name);
    TempAppDir local;
    QDir().mkpath(local.path() + "tvpics");
    // entryList with QDir::Files skips directories, so ordner.jpg is recreated below. geheim.jpg
    // sits one level above tvpics for the "../" row.
    for (const QString& f : QDir(dir_.path() + "tvpics").entryList(QDir::Files))
        QFile::copy(dir_.path() + "tvpics/" + f, local.path() + "tvpics/" + f);
    local.mkdir("tvpics/ordner.jpg");
    local.write("geheim.jpg", picture({100, 100}, "JPEG"));
    local.write("tv_1.dmo", (record("c1024.jpg", "12", "wahr", "Vorher") +
                             record(name, "12", "wahr", "Nachher"))
                                .toLatin1());
    tv_demo w(local.path());
    start(w);
    w.demoshow(1);
    // An unchanged cacheKey shows that the same picture is still shown, not just an equal one.
    const qint64 before = w.Image6()->picture().cacheKey();
    const twips::Rect placed = rectOf(w.Image6());

    w.demoshow(2);
    QCOMPARE(w.Image6()->picture().cacheKey(), before); // the previous picture stays
    QCOMPARE(rectOf(w.Image6()), placed);
    QVERIFY(w.Image6()->isVisibleTo(&w));
    QCOMPARE(w.Label1()->caption(), QString("Nachher")); // the caption changes
}

void TestSlideDisplay::captionFont()
{
    TempAppDir local;
    local.write("tv_1.dmo",
                (record("x.jpg", "12", "wahr", "A") + record("x.jpg", "0", "falsch", "B") +
                 record("x.jpg", "10.5", " Wahr", "C") + record("x.jpg", "abc", "", "D"))
                    .toLatin1());
    tv_demo w(local.path());
    start(w);
    // A size of "abc" is refused like 0, so 10.5 stays. Bold accepts " Wahr" with a leading space,
    // and an empty flag reads as not bold.
    const QList<std::tuple<int, double, bool, QString>> expected = {
        {1, 12.0, true, "A"},
        {2, 12.0, false, "B"}, // size 0 refused: the previous size stays
        {3, 10.5, true, "C"},
        {4, 10.5, false, "D"}};
    for (const auto& [xk, size, bold, caption] : expected) {
        w.demoshow(static_cast<std::int16_t>(xk));
        QCOMPARE(w.Label1()->fontSize(), size);
        QCOMPARE(w.Label1()->isBold(), bold);
        QCOMPARE(w.Label1()->caption(), caption);
    }
    // 10.5 × 96 / 72 = 14 pixels.
    QCOMPARE(w.Label1()->font().pixelSize(), 14); // 10.5 points at 96 per inch
}

void TestSlideDisplay::slideNumbers()
{
    tv_demo w(dir_.path());
    start(w);
    // The timer is started by hand because no start button has been clicked.
    w.Timer1()->start();
    w.demoshow(3);
    QCOMPARE(w.Label1()->caption(), QString("Drei"));
    const qint64 shown = w.Image6()->picture().cacheKey();

    w.demoshow(4); // one past the last: nothing changes, the show goes on
    QCOMPARE(w.Label1()->caption(), QString("Drei"));
    QCOMPARE(w.Image6()->picture().cacheKey(), shown);
    QVERIFY(w.Timer1()->isActive());
    QVERIFY(w.Frame2()->isVisibleTo(&w));

    w.demoshow(5); // two past: the show ends in menu mode
    QVERIFY(!w.Timer1()->isActive());
    QVERIFY(!w.Picture1()->isVisibleTo(&w));
    QVERIFY(w.Command1(1)->isVisibleTo(&w));
    QVERIFY(!w.Frame2()->isVisibleTo(&w));
    QCOMPARE(w.List2()->count(), 3); // the playlist stays
}

void TestSlideDisplay::emptyPlaylist()
{
    TempAppDir local;
    // An empty script still loads. Slide 1 is then one past the last of zero slides, so Label1
    // keeps its initial caption, and slide 2 ends the show.
    local.write("tv_1.dmo");
    tv_demo w(local.path());
    start(w);
    w.Timer1()->start();
    w.demoshow(1);
    QVERIFY(w.Timer1()->isActive());
    QCOMPARE(w.Label1()->caption(), QString("Label1"));
    w.demoshow(2);
    QVERIFY(!w.Timer1()->isActive());
    QVERIFY(w.Command1(1)->isVisibleTo(&w));
}

void TestSlideDisplay::hugePictureIsShownReduced()
{
    TempAppDir local;
    local.write("tvpics/riesig.jpg", picture({8000, 6000}, "JPEG"));
    local.write("tv_1.dmo", record("riesig.jpg", "12", "wahr", "Riesig").toLatin1());
    tv_demo w(local.path());
    start(w);
    w.demoshow(1);
    QCOMPARE(w.Label1()->caption(), QString("Riesig"));
    // The frame follows the picture's full size, 8000 × 15 + 60 = 120060 twips, while the image is
    // held to 9060 in height and stretched.
    QCOMPARE(rectOf(w.Picture6()).width, 8000 * 15 + 60);
    QCOMPARE(rectOf(w.Image6()).height, 9060);
    QVERIFY(w.Image6()->stretch());
    QCOMPARE(w.Image6()->picture().size(), w.Image6()->size());
}

void TestSlideDisplay::loadingAppends()
{
    tv_demo w(dir_.path());
    w.Form_Load();
    QVERIFY(w.dmo_laden("tv_1.dmo").ok);
    // The file name matches whatever its letter case. The second load appends 3 more lines, and
    // its numbering starts again at 001.
    QVERIFY(w.dmo_laden("TV_1.DMO").ok);
    QCOMPARE(w.List2()->count(), 6);
    QCOMPARE(w.List2()->item(3).left(5), QString("001  "));
    // A missing script reports failure and leaves the 6 lines in place.
    const auto missing = w.dmo_laden("tv_7.dmo");
    QVERIFY(!missing.ok);
    QCOMPARE(w.List2()->count(), 6);
}

QTEST_MAIN(TestSlideDisplay)
#include "test_slide_display.moc"
