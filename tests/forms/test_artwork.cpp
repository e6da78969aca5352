// The built-in pictures: present at their pixel sizes, the cursor's hot spot on the fingertip,
// and button faces drawn centred, cut off, and greyed while disabled.

#include "forms/controls/face_button.h"
#include "forms/pictures/artwork.h"
#include "forms/pictures/cursor_file.h"
#include "shell/subs.h"
#include "shell/tv_demo.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QTest>
#include <QtEndian>

Q_DECLARE_METATYPE(Art)

namespace {

void putLE(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A one-image cursor or icon file as Windows writes them: a bitmap of `bitCount` bits per pixel
// bottom up, then its mask. Colours, mask and alpha follow fixed patterns, so that every row,
// palette entry and mask bit differs from its neighbours.
QByteArray dibFile(quint16 type, int width, int height, int bitCount, bool withAlpha)
{
    const int paletteSize = bitCount <= 8 ? 1 << bitCount : 0;
    const int colourStride = (width * bitCount + 31) / 32 * 4;
    const int maskStride = (width + 31) / 32 * 4;
    const int imageSize = 40 + 4 * paletteSize + (colourStride + maskStride) * height;

    QByteArray file;
    putLE(file, 0, 2);
    putLE(file, type, 2);
    putLE(file, 1, 2);
    file.append(static_cast<char>(width));
    file.append(static_cast<char>(height));
    file.append(static_cast<char>(paletteSize & 0xff));
    file.append('\0');
    putLE(file, type == 2 ? 3 : 1, 2); // hot spot x, or planes
    putLE(file, type == 2 ? 5 : static_cast<quint32>(bitCount), 2);
    putLE(file, static_cast<quint32>(imageSize), 4);
    putLE(file, 22, 4);

    for (const quint32 field : {40u, static_cast<quint32>(width), 2u * height, 1u})
        putLE(file, field, field == 1u ? 2 : 4);
    putLE(file, static_cast<quint32>(bitCount), 2);
    for (int i = 0; i < 6; ++i)
        putLE(file, 0, 4); // no compression, sizes and colour counts left to the reader
    for (int i = 0; i < paletteSize; ++i)
        putLE(file, qRgb(37 * i % 256, 255 - 11 * i % 256, 90 + 3 * i % 160), 4);
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < width; ++x) {
            const int value = (x * 7 + y * 3) % 256;
            if (bitCount <= 8) {
                const int index = value % paletteSize;
                const int perByte = 8 / bitCount;
                row[x / perByte] = static_cast<char>(row[x / perByte] |
                                                     index << (8 - bitCount * (1 + x % perByte)));
            } else {
                const int alpha = withAlpha ? (x + y * 5) % 256 : 0;
                const QRgb pixel = qRgba(value, 255 - value, (x * y) % 256, alpha);
                const int size = bitCount / 8;
                for (int b = 0; b < size; ++b)
                    row[x * size + b] = static_cast<char>(pixel >> (8 * b));
            }
        }
        file.append(row);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x)
            if ((x + 2 * y) % 5 == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | 0x80 >> (x % 8));
        file.append(row);
    }
    return file;
}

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
    void preloadedPicturesAreTheFiles(); // first: nothing is loaded yet
    void pictureSizes_data();
    void pictureSizes();
    void panelsNeedNoScaling();
    void iconIsOneLargeImage();
    void handCursorPointsWithItsFingertip();
    void cursorFileHotSpot();
    void cursorImageAsTheImageReaderDecodesIt_data();
    void cursorImageAsTheImageReaderDecodesIt();
    void cursorImageWithoutAlphaTakesItsMask();
    void cursorImageOfBrokenFilesIsNull();
    void faceIsCentredAndCut();
    void disabledFaceIsGreyed();
};

void TestArtwork::preloadedPicturesAreTheFiles()
{
    const auto decoded = [](Art art) {
        return QImage(artworkPath(art));
    };
    preloadArtwork({Art::Wallpaper, Art::None, Art::MenuPanel, Art::DemoLogo, Art::Wallpaper});
    // Asked for in another order than queued: some the worker has, some this thread decodes.
    for (const Art art : {Art::DemoLogo, Art::MenuPanel, Art::Wallpaper})
        QCOMPARE(artworkPixmap(art).toImage(), decoded(art));
    QCOMPARE(artworkPixmap(Art::Wallpaper).cacheKey(), artworkPixmap(Art::Wallpaper).cacheKey());

    // A later window's pictures: one loaded already, the others for a new worker. Waiting for
    // the first, this thread takes on those after it.
    const QList<Art> later{Art::AddressStrip, Art::MakerCard, Art::ProductLogo,  Art::WordMark,
                           Art::GlassFace,    Art::LightFace, Art::OrderingPanel};
    preloadArtwork(QList<Art>{Art::Wallpaper} + later);
    for (const Art art : later)
        QCOMPARE(artworkPixmap(art).toImage(), decoded(art));
    QVERIFY(artworkPixmap(Art::None).isNull());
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
    const tv_demo window(QDir::tempPath());
    const subs ordering;
    QCOMPARE(window.controls().widget("Image1")->size(),
             QImageReader(artworkPath(Art::MenuPanel)).size());
    QCOMPARE(ordering.controls().widget("Image1")->size(),
             QImageReader(artworkPath(Art::OrderingPanel)).size());
}

void TestArtwork::iconIsOneLargeImage()
{
    QImageReader reader(artworkPath(Art::WindowIcon));
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.imageCount(), 1);
    const QImage icon = reader.read();
    QVERIFY(icon.hasAlphaChannel()); // the mask cuts out the drop's surroundings where needed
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

void TestArtwork::cursorImageAsTheImageReaderDecodesIt_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    QFile hand(artworkPath(Art::HandCursor));
    QVERIFY(hand.open(QIODevice::ReadOnly));
    QTest::newRow("the hand cursor") << hand.readAll() << QByteArray("cur");
    QTest::newRow("1 bit, cursor") << dibFile(2, 32, 32, 1, false) << QByteArray("cur");
    QTest::newRow("4 bits, odd width") << dibFile(2, 13, 7, 4, false) << QByteArray("cur");
    QTest::newRow("8 bits, icon") << dibFile(1, 48, 48, 8, false) << QByteArray("ico");
    QTest::newRow("32 bits, alpha") << dibFile(1, 24, 24, 32, true) << QByteArray("ico");
}

void TestArtwork::cursorImageAsTheImageReaderDecodesIt()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    const QImage expected = QImage::fromData(file, format.constData())
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    const QImage image = cursorImage(file);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image, expected);
}

// Where the image reader differs: it leaves 24-bit pictures opaque and 32-bit pictures without
// alpha invisible; the mask says which pixels are transparent.
void TestArtwork::cursorImageWithoutAlphaTakesItsMask()
{
    for (const int bitCount : {24, 32}) {
        const int width = 17;
        const int height = 9;
        const QImage image = cursorImage(dibFile(2, width, height, bitCount, false));
        QCOMPARE(image.size(), QSize(width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int value = (x * 7 + y * 3) % 256;
                const QRgb expected = (x + 2 * y) % 5 == 0 ? 0 : qRgb(value, 255 - value, x * y);
                QCOMPARE(image.pixel(x, y), expected);
            }
        }
    }
}

void TestArtwork::cursorImageOfBrokenFilesIsNull()
{
    const QByteArray good = dibFile(2, 16, 16, 4, false);
    QVERIFY(!cursorImage(good).isNull());
    // Cut anywhere: never read past the end.
    for (qsizetype size = 0; size < good.size(); ++size)
        QVERIFY2(cursorImage(good.left(size)).isNull(), qPrintable(QString::number(size)));

    const auto changed = [&good](qsizetype at, quint32 value, int bytes) {
        QByteArray file = good;
        for (int i = 0; i < bytes; ++i)
            file[at + i] = static_cast<char>(value >> (8 * i));
        return file;
    };
    constexpr qsizetype header = 22;
    QVERIFY(cursorImage(changed(2, 3, 2)).isNull());                   // neither icon nor cursor
    QVERIFY(cursorImage(changed(18, 0xfffffff0u, 4)).isNull());        // image beyond the file
    QVERIFY(cursorImage(changed(18, 4, 4)).isNull());                  // image inside the directory
    QVERIFY(cursorImage(changed(header, 124, 4)).isNull());            // another header
    QVERIFY(cursorImage(changed(header + 4, 0x7fffffff, 4)).isNull()); // absurd width
    QVERIFY(cursorImage(changed(header + 8, 0x80000000u, 4)).isNull()); // negative height
    QVERIFY(cursorImage(changed(header + 8, 33, 4)).isNull());          // no mask rows
    QVERIFY(cursorImage(changed(header + 14, 16, 2)).isNull());         // 16 bits per pixel
    QVERIFY(cursorImage(changed(header + 16, 2, 4)).isNull());          // run-length compressed
    // A palette said to be larger than the bits can index is read as the full palette.
    QCOMPARE(cursorImage(changed(header + 32, 0xffffffffu, 4)), cursorImage(good));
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
