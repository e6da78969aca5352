// Slides on the real widgets: which slide a number shows, the picture fitted and centred, the
// caption's size and weight, and pictures that cannot be shown.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"

#include <QPainter>
#include <QTest>

namespace {

// Fills an image with the given colour and paints its top-left quarter white, so the encoded
// picture is not a single flat colour. The image is then encoded in the given format.
QByteArray picture(QSize size, const char* format, QColor colour = Qt::darkCyan)
{
    QImage image = testkit::solid(size, colour);
    QPainter(&image).fillRect(QRect(QPoint(0, 0), size / 2), Qt::white);
    return testkit::encoded(image, format);
}

// Builds one playlist record of five CRLF-ended lines: the name, "0,0", then size, bold, "0,0",
// then "0,0", then the caption. For example, ("a640.jpg", "12", "wahr", "Eins") gives
// "a640.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nEins\r\n".
QString record(const QString& name, const QString& size, const QString& bold,
               const QString& caption)
{
    return name + "\r\n0,0\r\n" + size + "," + bold + ",0,0\r\n0,0\r\n" + caption + "\r\n";
}

// Placement of a control in twips, as the assertions compare it.
twips::Rect rectOf(const Placed* p)
{
    return p->twips().rect();
}

} // namespace

// Each test builds its own DemoWindow. Tests that write no TempAppDir of their own read the shared
// folder that initTestCase fills.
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
    void showScreenComesWithItsFirstSlide();
    void onePaintPerSlideChange();

private:
    // Written once in initTestCase and only read afterwards. picturesThatCannotBeShown and
    // loadingAppends copy from it into their own folders.
    TempAppDir dir_;
};

// Besides good pictures, the folder holds a PNG named .jpg and the first third of a JPEG. It also
// holds 5000 identical bytes, an empty file, a directory named like a picture, and a picture one
// level above tvpics. The script's third record names "hoch.jpg" while the file is "Hoch.JPG".
void TestSlideDisplay::initTestCase()
{
    dir_.write("tvpics/a640.jpg", picture({640, 480}, "JPEG"));
    dir_.write("tvpics/b800.bmp", picture({800, 600}, "BMP"));
    dir_.write("tvpics/c1024.jpg", picture({1024, 768}, "JPEG"));
    dir_.write("tvpics/Hoch.JPG", picture({600, 900}, "JPEG"));
    dir_.write("tvpics/png.jpg", picture({320, 240}, "PNG"));
    const QByteArray jpeg = picture({640, 480}, "JPEG");
    dir_.write("tvpics/halb.jpg", jpeg.left(jpeg.size() / 3));
    // Repeats one byte 5000 times, so the file forms no picture.
    dir_.write("tvpics/kaputt.jpg", QByteArray(5000, '\x5a'));
    dir_.write("tvpics/leer.jpg");
    dir_.mkdir("tvpics/ordner.jpg");
    dir_.write("geheim.jpg", picture({100, 100}, "JPEG"));
    dir_.write("tv_1.dmo", (record("a640.jpg", "12", "wahr", "Eins") +
                            record("c1024.jpg", "10.5", "falsch", "Zwei") +
                            record("hoch.jpg", "9", "WAHR", "Drei"))
                               .toLatin1());
}

// Slide 1, at 640 × 480, measures 640·15 + 60 = 9660 by 480·15 + 60 = 7260 twips. Centred at x
// 2850 and y 900, that gives an area 15360 × 9060 twips, which the later slides use.
void TestSlideDisplay::fitsAndCentres()
{
    DemoWindow w(dir_.path());
    w.show().selectModule(1);

    w.show().start(); // slide 1
    QCOMPARE(w.show().stage().measuredSize().width(), 9660);
    QCOMPARE(w.show().stage().measuredSize().height(), 7260);
    QCOMPARE(rectOf(w.controls().slideImage), (twips::Rect{2850, 900, 9660, 7260}));
    QVERIFY(!w.controls().slideImage->stretch());
    QCOMPARE(w.controls().slideImage->picture().size(),
             QSize(640, 480)); // natural size, not stretched
    // Uses isVisibleTo because the window itself is never shown here.
    QVERIFY(w.controls().slideImage->isVisibleTo(&w.window()));

    w.show().tick(); // slide 2, 1024 × 768: the height decides
    // 1024 × 768 measures 15420 × 11580, too tall for 9060. The height becomes 9060 and the width
    // 15420·9060/11580 ≈ 12064. Centred, the width gives x = (15360 − 12064)/2 = 1648.
    QCOMPARE(rectOf(w.controls().slideImage), (twips::Rect{1648, 0, 12064, 9060}));
    QVERIFY(w.controls().slideImage->stretch());
    // Decoded once, at the size it is shown.
    QCOMPARE(w.controls().slideImage->picture().size(), w.controls().slideImage->size());
    // 12064 and 9060 twips divided by 15 give 804 × 604 pixels.
    QCOMPARE(w.controls().slideImage->size(), QSize(804, 604));

    w.show().tick(); // slide 3, portrait, found in another letter case
    // 600 × 900 measures 9060 × 13560. Its width becomes 9060·9060/13560 ≈ 6053, and x = (15360 −
    // 6053)/2 ≈ 4653, both rounded down.
    QCOMPARE(rectOf(w.controls().slideImage), (twips::Rect{4653, 0, 6053, 9060}));
}

// Once a slide has needed scaling, stretching is not switched off again. Slide 1 is then decoded
// at its measured 9660 × 7260 twips, which is 644 × 484 pixels, not its natural 640 × 480.
void TestSlideDisplay::stretchingStaysOn()
{
    DemoWindow w(dir_.path());
    w.show().selectModule(1);
    w.show().start();
    w.show().tick(); // slide 2
    QVERIFY(w.controls().slideImage->stretch());
    w.show().back(); // slide 1 fits, but is drawn at its measured size from now on
    QVERIFY(w.controls().slideImage->stretch());
    QCOMPARE(rectOf(w.controls().slideImage), (twips::Rect{2850, 900, 9660, 7260}));
    QCOMPARE(w.controls().slideImage->picture().size(), QSize(644, 484));
}

void TestSlideDisplay::pictureThatCannotBeFittedIsHidden()
{
    DemoWindow w(dir_.path());
    w.show().selectModule(1);
    // The window is shown so that isVisible, unlike isVisibleTo, reflects the image's own hiding.
    w.window().show();
    w.show().start(); // slide 1
    QVERIFY(w.controls().slideImage->isVisible());
    fitting::Area area = fitting::displayArea;
    area.border = 20000; // twice the border does not fit in 16 bits
    w.show().setDisplayArea(area);
    // No placement can be computed under that border, so the image is hidden rather than left
    // where slide 1 was.
    w.show().tick(); // slide 2
    QVERIFY(!w.controls().slideImage->isVisible());
    w.show().setDisplayArea(fitting::displayArea);
    w.show().back(); // slide 1
    QVERIFY(w.controls().slideImage->isVisible());
    // With the normal area restored, the same placement as in fitsAndCentres comes back.
    QCOMPARE(rectOf(w.controls().slideImage), (twips::Rect{2850, 900, 9660, 7260}));
}

// Each row becomes the picture of the second slide. The "outside the folder" row names a file that
// does exist one level above tvpics. The last row is longer than 15 characters, and it begins with
// the name of a picture that exists.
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
    QTest::newRow("cut to 15 characters") << "a640.jpg-and-more.jpg";
}

// A fresh folder per row, so no row sees another row's changes. Slide 1 is the scaled 1024 × 768
// picture, whose key and placement the second slide must leave untouched.
void TestSlideDisplay::picturesThatCannotBeShown()
{
    QFETCH(QString, name);
    TempAppDir local;
    QDir().mkpath(local.path() + "tvpics");
    // QDir::Files skips directories, so ordner.jpg is made again below.
    for (const QString& f : QDir(dir_.path() + "tvpics").entryList(QDir::Files))
        QFile::copy(dir_.path() + "tvpics/" + f, local.path() + "tvpics/" + f);
    local.mkdir("tvpics/ordner.jpg");
    local.write("geheim.jpg", picture({100, 100}, "JPEG"));
    local.write("tv_1.dmo", (record("c1024.jpg", "12", "wahr", "Vorher") +
                             record(name, "12", "wahr", "Nachher"))
                                .toLatin1());
    DemoWindow w(local.path());
    w.show().selectModule(1);
    w.show().start(); // slide 1
    const qint64 before = w.controls().slideImage->picture().cacheKey();
    const twips::Rect placed = rectOf(w.controls().slideImage);

    w.show().tick();                                                 // slide 2
    QCOMPARE(w.controls().slideImage->picture().cacheKey(), before); // the previous picture stays
    QCOMPARE(rectOf(w.controls().slideImage), placed);
    QVERIFY(w.controls().slideImage->isVisibleTo(&w.window()));
    QCOMPARE(w.controls().captionLabel->caption(), QString("Nachher")); // the caption changes
}

// No picture named x.jpg exists, so only the caption fields matter here. A refused size keeps the
// previous one, as do "0" and "abc". " Wahr", with its leading space, still counts as bold, and an
// empty bold field does not.
void TestSlideDisplay::captionFont()
{
    TempAppDir local;
    local.write("tv_1.dmo",
                (record("x.jpg", "12", "wahr", "A") + record("x.jpg", "0", "falsch", "B") +
                 record("x.jpg", "10.5", " Wahr", "C") + record("x.jpg", "abc", "", "D"))
                    .toLatin1());
    DemoWindow w(local.path());
    w.show().selectModule(1);
    const QList<std::tuple<int, double, bool, QString>> expected = {
        {1, 12.0, true, "A"},
        {2, 12.0, false, "B"}, // size 0 refused: the previous size stays
        {3, 10.5, true, "C"},
        {4, 10.5, false, "D"}};
    // xk is the slide number: the first slide comes from start, each later one from a tick.
    for (const auto& [xk, size, bold, caption] : expected) {
        if (xk == 1)
            w.show().start();
        else
            w.show().tick();
        QCOMPARE(w.controls().captionLabel->fontSize(), size);
        QCOMPARE(w.controls().captionLabel->isBold(), bold);
        QCOMPARE(w.controls().captionLabel->caption(), caption);
    }
    // 10.5 points · 96 / 72 = 14 pixels.
    QCOMPARE(w.controls().captionLabel->font().pixelSize(), 14); // 10.5 points at 96 per inch
}

// Past the end, the first tick changes nothing and the transport keeps running. The second tick
// past the end ends the show and returns to the menu.
void TestSlideDisplay::slideNumbers()
{
    DemoWindow w(dir_.path());
    w.show().selectModule(1);
    w.show().start();
    w.show().tick();
    w.show().tick(); // slide 3
    QCOMPARE(w.controls().captionLabel->caption(), QString("Drei"));
    const qint64 shown = w.controls().slideImage->picture().cacheKey();

    w.show().tick(); // one past the last: nothing changes, the show goes on
    QCOMPARE(w.controls().captionLabel->caption(), QString("Drei"));
    QCOMPARE(w.controls().slideImage->picture().cacheKey(), shown);
    QVERIFY(w.show().transport().running());
    QVERIFY(w.controls().transportPanel->isVisibleTo(&w.window()));

    w.show().tick(); // two past: the show ends in menu mode
    QVERIFY(!w.show().transport().running());
    QVERIFY(!w.controls().displayArea->isVisibleTo(&w.window()));
    QVERIFY(w.controls().moduleButtons[1]->isVisibleTo(&w.window()));
    QVERIFY(!w.controls().transportPanel->isVisibleTo(&w.window()));
    QCOMPARE(w.show().playlist().size(), 3); // the playlist stays
}

// An empty script: start already stands one past the last slide, so a single tick is the second
// one past and ends the show.
void TestSlideDisplay::emptyPlaylist()
{
    TempAppDir local;
    local.write("tv_1.dmo");
    DemoWindow w(local.path());
    w.show().selectModule(1);
    w.show().start(); // slide 1 of none: nothing changes
    QVERIFY(w.show().transport().running());
    // The caption band starts empty: no placeholder is ever seen.
    QCOMPARE(w.controls().captionLabel->caption(), QString());
    w.show().tick(); // two past the last
    QVERIFY(!w.show().transport().running());
    QVERIFY(w.controls().moduleButtons[1]->isVisibleTo(&w.window()));
}

// 8000 pixels measure 8000·15 + 60 = 120060 twips across, far past 16 bits. Unlike the oversized
// border, this still gets a placement, scaled to the full height of 9060 and decoded at the shown
// size.
void TestSlideDisplay::hugePictureIsShownReduced()
{
    TempAppDir local;
    local.write("tvpics/riesig.jpg", picture({8000, 6000}, "JPEG"));
    local.write("tv_1.dmo", record("riesig.jpg", "12", "wahr", "Riesig").toLatin1());
    DemoWindow w(local.path());
    w.show().selectModule(1);
    w.show().start();
    QCOMPARE(w.controls().captionLabel->caption(), QString("Riesig"));
    QCOMPARE(w.show().stage().measuredSize().width(), 8000 * 15 + 60);
    QCOMPARE(rectOf(w.controls().slideImage).height, 9060);
    QVERIFY(w.controls().slideImage->stretch());
    QCOMPARE(w.controls().slideImage->picture().size(), w.controls().slideImage->size());
}

// Two copies of the three-record script, one under an upper-case name. Script 7 does not exist, so
// reading it fails.
void TestSlideDisplay::loadingAppends()
{
    TempAppDir local;
    QFile::copy(dir_.path() + "tv_1.dmo", local.path() + "tv_1.dmo");
    QFile::copy(dir_.path() + "tv_1.dmo", local.path() + "TV_2.DMO");
    const DemoFolder folder(local.path());
    QVERIFY(folder.readScript(1, 100).ok);
    QVERIFY(folder.readScript(2, 100).ok); // found in another letter case
    QVERIFY(!folder.readScript(7, 100).ok);

    // The whole demonstration: each script's lines after the other's, each numbered afresh.
    DemoWindow w(local.path());
    w.show().selectModule(0);
    QCOMPARE(w.show().playlist().size(), 6);
    // Index 3 is the first line of the second script, and its number starts again at 001.
    QCOMPARE(w.show().playlist().lines().at(3).left(5).toString(), QString("001  "));
}

// The decoder runs only on runAll, so the test can look at the window between the start and the
// first decoded picture. The old and new pictures differ in size and colour, so a leftover slide
// would show in the assertions.
void TestSlideDisplay::showScreenComesWithItsFirstSlide()
{
    TempAppDir dir;
    dir.write("tvpics/alt.jpg", picture({320, 240}, "JPEG", Qt::darkYellow));
    dir.write("tvpics/neu.jpg", picture({640, 480}, "JPEG", Qt::darkBlue));
    dir.write("tv_3.dmo", record("alt.jpg", "12", "falsch", "ALTE FOLIE AUS MODUL 3").toLatin1());
    dir.write("tv_1.dmo", record("neu.jpg", "12", "falsch", "Neue Folie").toLatin1());
    auto* decoder = new ManualExecutor; // owned by the show
    DemoWindow w(dir.path(), decoder);
    w.window().show();
    const MainWindow::Controls& c = w.controls();

    // Module 3 played and cancelled: its slide is what the slide image and caption last held.
    w.show().selectModule(3);
    w.show().start();
    decoder->runAll();
    QCOMPARE(c.captionLabel->caption(), QString("ALTE FOLIE AUS MODUL 3"));
    // transportButtons[5] is the button that cancels the show, leaving module 3's slide in the
    // image and caption.
    QTest::mouseClick(c.transportButtons[5], Qt::LeftButton);

    // Module 1 chosen and started: until its first picture is decoded the menu stays, estimate,
    // buttons and all; then the show's screen comes with it, in one change.
    QTest::mouseClick(c.moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(c.startButton, Qt::LeftButton);
    QVERIFY(c.moduleButtons[1]->isVisible());
    QVERIFY(c.startButton->isVisible());
    QVERIFY(c.messageLabel->isVisible());
    QVERIFY(!c.transportPanel->isVisible());
    QVERIFY(!c.displayArea->isVisible());
    QVERIFY(!c.captionBand->isVisible());

    int changes = 0;
    // The window serves as the connection's context, so the lambda is dropped together with the
    // window.
    QObject::connect(&w.show(), &SlideShow::changed, &w.window(), [&] {
        ++changes;
        // Whenever the show's screen is up, it shows the new show's slide.
        if (c.transportPanel->isVisible()) {
            QCOMPARE(c.captionLabel->caption(), QString("Neue Folie"));
            QCOMPARE(c.slideImage->picture().size(), QSize(640, 480));
        }
    });
    decoder->runAll();
    // Exactly one change brings the show's screen up, together with the caption and picture of
    // module 1.
    QCOMPARE(changes, 1);
    QVERIFY(c.transportPanel->isVisible());
    QVERIFY(c.displayArea->isVisible());
    QVERIFY(c.captionBand->isVisible());
    QVERIFY(!c.moduleButtons[1]->isVisible());
    QVERIFY(!c.startButton->isVisible());
    // The first picture fits, so there is no stretching and slide 1's usual placement applies, as
    // in fitsAndCentres.
    QVERIFY(!c.slideImage->stretch());
    QCOMPARE(rectOf(c.slideImage), (twips::Rect{2850, 900, 9660, 7260}));
}

void TestSlideDisplay::onePaintPerSlideChange()
{
    // Counts the paints of the controls a slide change redraws.
    class PaintCounter : public QObject {
    public:
        int paints = 0;

    protected:
        // Returns false, so every event still reaches the control; the filter only counts.
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The comparison adds 1 for a paint and 0 otherwise.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };

    DemoWindow w(dir_.path());
    w.show().selectModule(1);
    w.window().show();
    // Without an exposed window no paint events arrive and the waits below would time out.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    const MainWindow::Controls& c = w.controls();
    PaintCounter caption;
    PaintCounter image;
    c.captionLabel->installEventFilter(&caption);
    c.slideImage->installEventFilter(&image);
    // The start of the show, the clock's ticks, a step back and one forward.
    const std::function<void()> changes[] = {
        [&] { w.show().start(); }, [&] { w.clock().elapse(); }, [&] { w.clock().elapse(); },
        [&] { w.show().back(); },  [&] { w.show().forward(); },
    };
    for (const auto& change : changes) {
        // Clears paints still pending from earlier steps before the counts are reset.
        QCoreApplication::processEvents();
        caption.paints = 0;
        image.paints = 0;
        change();
        // Waits for the caption's first paint; the processEvents loop below then lets any further
        // paints through. One paint per control is allowed.
        QTRY_VERIFY_WITH_TIMEOUT(caption.paints > 0, 30000);
        // Whatever else is waiting to be painted is painted now.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(caption.paints, 1);
        QCOMPARE(image.paints, 1);
    }
}

// Creates the application and runs every private slot in declaration order.
QTEST_MAIN(TestSlideDisplay)
#include "test_slide_display.moc"
