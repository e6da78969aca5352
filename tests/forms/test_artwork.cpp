// The built-in pictures: present at their pixel sizes, the cursor's hot spot on the fingertip,
// and button faces drawn centred, cut off, and greyed while disabled.

#include "forms/artwork/artwork.h"
#include "forms/artwork/cursor_file.h"
#include "forms/controls/face_button.h"
#include "support/demo_window.h"
#include "windows/ordering_window.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QTest>

Q_DECLARE_METATYPE(Art)

namespace {

double saturation(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += QColor(image.pixel(x, y)).hsvSaturationF();
    return sum / (image.width() * image.height());
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    void preloadedPicturesAreTheFiles();
    void pictureSizes_data();
    void pictureSizes();
    void panelsNeedNoScaling();
    void iconIsOneLargeImage();
    void handCursorPointsWithItsFingertip();
    void cursorFileHotSpot();
    void faceIsCentredAndCut();
    void disabledFaceIsGreyed();
};

void TestArtwork::preloadedPicturesAreTheFiles()
{
    const auto decoded = [](Art art) {
        return QImage(artworkPath(art));
    };
    ArtworkCache cache; // a cache of its own: what other tests loaded does not matter
    cache.preload({Art::Wallpaper, Art::None, Art::MenuPanel, Art::DemoLogo, Art::Wallpaper});
    // Asked for in another order than queued.
    for (const Art art : {Art::DemoLogo, Art::MenuPanel, Art::Wallpaper})
        QCOMPARE(cache.pixmap(art).toImage(), decoded(art));
    QCOMPARE(cache.pixmap(Art::Wallpaper).cacheKey(), cache.pixmap(Art::Wallpaper).cacheKey());

    // A later window's pictures, more than the pool has threads: one loaded already, some still
    // waiting in the pool when they are asked for, decoded then by the thread that asks.
    const QList<Art> later{Art::AddressStrip, Art::MakerCard, Art::ProductLogo,  Art::WordMark,
                           Art::GlassFace,    Art::LightFace, Art::OrderingPanel};
    cache.preload(QList<Art>{Art::Wallpaper} + later);
    for (const Art art : later)
        QCOMPARE(cache.pixmap(art).toImage(), decoded(art));
    QVERIFY(cache.pixmap(Art::None).isNull());
    // Never preloaded: decoded when asked for.
    QCOMPARE(cache.pixmap(Art::OrangeFace).toImage(), decoded(Art::OrangeFace));
}

void TestArtwork::pictureSizes_data()
{
    QTest::addColumn<Art>("art");
    QTest::addColumn<QSize>("size");
    QTest::newRow("wallpaper") << Art::Wallpaper << QSize(1024, 768);
    QTest::newRow("window icon") << Art::WindowIcon << QSize(216, 224);
    QTest::newRow("hand cursor") << Art::HandCursor << QSize(32, 32);
    QTest::newRow("glass face") << Art::GlassFace << QSize(207, 76);
    QTest::newRow("light face") << Art::LightFace << QSize(140, 72);
    QTest::newRow("turquoise face") << Art::TurquoiseFace << QSize(255, 33);
    QTest::newRow("blue face") << Art::BlueFace << QSize(241, 38);
    QTest::newRow("orange face") << Art::OrangeFace << QSize(270, 50);
    QTest::newRow("demo logo") << Art::DemoLogo << QSize(408, 124);
    QTest::newRow("product logo") << Art::ProductLogo << QSize(416, 150);
    QTest::newRow("maker card") << Art::MakerCard << QSize(250, 356);
    QTest::newRow("address strip") << Art::AddressStrip << QSize(883, 24);
    QTest::newRow("word mark") << Art::WordMark << QSize(392, 55);
    // The panels are stored at the size their stretched images show them: no scaling at the
    // first paint.
    QTest::newRow("menu panel") << Art::MenuPanel << QSize(948, 627);
    QTest::newRow("ordering panel") << Art::OrderingPanel << QSize(1024, 740);
}

void TestArtwork::pictureSizes()
{
    QFETCH(Art, art);
    QFETCH(QSize, size);
    QImageReader reader(artworkPath(art));
    QCOMPARE(reader.size(), size);
    QVERIFY2(!reader.read().isNull(), qPrintable(reader.errorString()));
}

void TestArtwork::panelsNeedNoScaling()
{
    DemoWindow window(QDir::tempPath());
    const OrderingWindow ordering;
    QCOMPARE(window.window().form().widget(layout::Role::MenuPanel)->size(),
             QImageReader(artworkPath(Art::MenuPanel)).size());
    QCOMPARE(ordering.form().widget(layout::Role::OrderingPanel)->size(),
             QImageReader(artworkPath(Art::OrderingPanel)).size());
}

void TestArtwork::iconIsOneLargeImage()
{
    QImageReader reader(artworkPath(Art::WindowIcon));
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.imageCount(), 1);
    const QImage icon = reader.read();
    // The drop lies on its pale gradient, which fills the picture: the mask cuts nothing out.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
}

void TestArtwork::handCursorPointsWithItsFingertip()
{
    const QCursor hand = handCursor();
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    QCOMPARE(hand.hotSpot(), QPoint(12, 1));
    const QImage image = hand.pixmap().toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(qAlpha(image.pixel(12, 1)) > 0); // the fingertip is drawn
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);  // around the hand is transparent
}

void TestArtwork::cursorFileHotSpot()
{
    QCOMPARE(cursorHotSpot(QByteArray::fromHex("0000020001002020100001000c0000000000000000000000")),
             QPoint(1, 12));
    QVERIFY(!cursorHotSpot(QByteArray::fromHex("000001000100"))); // too short
    QVERIFY(!cursorHotSpot(QByteArray::fromHex("00000100010020201000010001000000000000000000")));
    QVERIFY(!cursorHotSpot(QByteArray::fromHex("0000020000002020100001000c00000000000000000000")));
}

void TestArtwork::faceIsCentredAndCut()
{
    const QPixmap face = artworkPixmap(Art::GlassFace);
    FaceButton button;
    button.resize(120, 19);
    button.setFace(face);
    const QImage drawn = button.grab().toImage();
    const QImage expected = face.toImage().copy((207 - 120) / 2, (76 - 19) / 2, 120, 19);
    // Inside the thin bevel, the button shows exactly the centre of its face.
    for (const QPoint p : {QPoint(5, 5), QPoint(60, 9), QPoint(110, 14)})
        QCOMPARE(drawn.pixelColor(p), expected.pixelColor(p));
}

void TestArtwork::disabledFaceIsGreyed()
{
    FaceButton button;
    button.resize(120, 19);
    button.setFace(artworkPixmap(Art::OrangeFace));
    button.setCaption("Ende");
    const double enabled = saturation(button.grab().toImage());
    button.setEnabled(false);
    const double disabled = saturation(button.grab().toImage());
    QVERIFY2(disabled < enabled / 2, qPrintable(QString("%1 %2").arg(disabled).arg(enabled)));
}

QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"
