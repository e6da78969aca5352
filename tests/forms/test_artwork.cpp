// The built-in pictures: present at their pixel sizes, each JPEG picture also at twice its size
// showing the same picture, the cursor's hot spot on the fingertip, and button faces drawn
// centred, cut off, and greyed while disabled.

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

#include <cmath>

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

// The resource path of the picture drawn at twice the size: "NAME@2x.jpg" beside "NAME.jpg".
QString doubleSizePath(Art art)
{
    const QString path = artworkPath(art);
    Q_ASSERT(path.endsWith(QLatin1String(".jpg")));
    return path.chopped(4) + QStringLiteral("@2x.jpg");
}

// Peak signal-to-noise ratio of `b` against `a` (same size) over the red, green and blue
// channels, in dB.
double psnr(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            for (const int d : {qRed(p[col]) - qRed(q[col]), qGreen(p[col]) - qGreen(q[col]),
                                qBlue(p[col]) - qBlue(q[col])})
                squares += d * d;
        }
    }
    const double meanSquare = squares / (3.0 * x.width() * x.height());
    return meanSquare == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    void preloadedPicturesAreTheFiles();
    void pictureSizes_data();
    void pictureSizes();
    void doubleSizeShowsTheSamePicture_data();
    void doubleSizeShowsTheSamePicture();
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
    if (!artworkPath(art).endsWith(QLatin1String(".jpg")))
        return; // the icon and the cursor come in one size
    QImageReader doubleSize(doubleSizePath(art));
    QCOMPARE(doubleSize.size(), size * 2);
    const QImage picture = doubleSize.read();
    QVERIFY2(!picture.isNull(), qPrintable(doubleSize.errorString()));
    QCOMPARE(picture.devicePixelRatio(), 2.0); // from its name
}

void TestArtwork::doubleSizeShowsTheSamePicture_data()
{
    QTest::addColumn<Art>("art");
    for (int i = static_cast<int>(Art::None) + 1; i <= static_cast<int>(Art::OrderingPanel); ++i) {
        const auto art = static_cast<Art>(i);
        if (artworkPath(art).endsWith(QLatin1String(".jpg")))
            QTest::newRow(qPrintable(artworkPath(art))) << art;
    }
}

void TestArtwork::doubleSizeShowsTheSamePicture()
{
    // Drawn at twice the size, then halved, a picture is its 1x self but for the finer edges of
    // text and shapes: the same text at the same places, nothing shifted or missing.
    QFETCH(Art, art);
    const QImage single(artworkPath(art));
    const QImage halved =
        QImage(doubleSizePath(art))
            .scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double similarity = psnr(single, halved);
    QVERIFY2(similarity > 30.0, qPrintable(QStringLiteral("%1 dB").arg(similarity)));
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
