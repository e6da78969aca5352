// Slide pictures decoded within the limits of a decode: crafted JPEGs that would take gigabytes,
// minutes or show half grey are refused with their reason; cancelling and the time budget end a
// decode; EXIF orientation turns a picture before it is fitted; what decodes, decodes as Qt's own
// reader does.

#include "pictures/jpeg_decoder.h"
#include "pictures/slide_picture.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/picture_bytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <vector>

namespace {

using decoding::Failure;
using testkit::noise;

} // namespace

class TestPictureDecoding : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void manyScansDecodeUnderAHigherLimit();
    void decodesAsQtDoes_data();
    void decodesAsQtDoes();
    void reducedWhileDecoding();
    void turnedAsTheCameraSays();
    void cmykAndGrey();
};

void TestPictureDecoding::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<int>("timeMs");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("reason");

    const qint64 budget = decoding::memoryBudget;
    const int time = int(decoding::timeBudget.count());
    const QByteArray jpeg = testkit::encoded(noise({96, 64}), "JPEG");

    QTest::newRow("progressive, claims 20000 x 20000")
        << testkit::progressiveClaiming({20000, 20000}) << budget << time << false
        << int(Failure::OverMemory) << "GB, more than the 256 MB a picture may take";
    QTest::newRow("baseline, claims 60000 x 60000, data for 96 x 64")
        << testkit::baselineClaiming({60000, 60000}) << budget << time << false
        << int(Failure::Damaged) << "damaged at byte";
    QTest::newRow("more scans than the limit")
        << testkit::manyScans() << budget << time << false << int(Failure::TooManyScans)
        << "more than 100 scans";
    QTest::newRow("cut off, end marker appended")
        << testkit::cutJpegWithEnd() << budget << time << false << int(Failure::Damaged)
        << "damaged at byte";
    QTest::newRow("cut off") << jpeg.left(jpeg.size() / 2) << budget << time << false
                             << int(Failure::Damaged) << "ends early";
    QTest::newRow("12-bit JPEG") << testkit::twelveBitJpeg() << budget << time << false
                                 << int(Failure::Unsupported) << "12-bit JPEG";
    QTest::newRow("no longer wanted")
        << jpeg << budget << time << true << int(Failure::Cancelled) << "no longer wanted";
    QTest::newRow("out of time") << jpeg << budget << 0 << false << int(Failure::TooSlow)
                                 << "longer than 0 s";
    QTest::newRow("16-bit PNG over a small budget")
        << testkit::sixteenBitPng({1200, 1200}) << qint64(16 * 1024 * 1024) << time << false
        << int(Failure::OverMemory) << "more than the 16 MB";
    QTest::newRow("no picture at all")
        << QByteArray("this is no picture at all") << budget << time << false
        << int(Failure::Unsupported) << "not a picture format";
}

void TestPictureDecoding::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, memory);
    QFETCH(int, timeMs);
    QFETCH(bool, cancelled);
    QFETCH(int, failure);
    QFETCH(QString, reason);

    TempAppDir dir;
    dir.write("tvpics/bild.jpg", file);
    SlidePicture picture;
    decoding::Limits limits;
    limits.memory = memory;
    limits.time = std::chrono::milliseconds(timeMs);
    if (cancelled)
        limits.cancelled = [] {
            return true;
        };
    if (picture.open(dir.path() + "tvpics/", "bild.jpg")) {
        const QSize shown = picture.naturalSize().boundedTo({1016, 600});
        QVERIFY(picture.decode(shown, limits).isNull());
    }
    QCOMPARE(int(picture.failure()), failure);
    QVERIFY2(picture.error().contains(reason), qPrintable(picture.error()));
}

void TestPictureDecoding::manyScansDecodeUnderAHigherLimit()
{
    decoding::Limits limits;
    limits.scans = 200;
    const decoding::Result result = jpeg::decode(testkit::manyScans(), {64, 64}, limits);
    QCOMPARE(result.image.size(), QSize(64, 64));
    QCOMPARE(int(result.failure), int(Failure::None));
}

void TestPictureDecoding::decodesAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("baseline 4:2:0") << testkit::encoded(noise({97, 61}), "JPEG");
    QTest::newRow("progressive") << testkit::progressiveJpeg({80, 40});
    QTest::newRow("high quality") << testkit::encoded(noise({33, 65}, 7), "JPEG", 98);
}

void TestPictureDecoding::decodesAsQtDoes()
{
    QFETCH(QByteArray, file);
    QImage qt = QImage::fromData(file, "JPEG");
    QVERIFY(!qt.isNull());
    qt.convertTo(QImage::Format_RGB32);
    const decoding::Result ours = jpeg::decode(file, qt.size(), {});
    QCOMPARE(int(ours.failure), int(Failure::None));
    QCOMPARE(ours.image, qt);
}

void TestPictureDecoding::reducedWhileDecoding()
{
    // Left half red, right half blue: reduced to a quarter while decoding, then to the target.
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < 800; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    TempAppDir dir;
    dir.write("tvpics/gross.jpg", testkit::encoded(picture, "JPEG", 95));
    SlidePicture slide;
    QVERIFY(slide.open(dir.path() + "tvpics/", "gross.jpg"));
    QCOMPARE(slide.naturalSize(), QSize(1600, 1200));
    const QImage shown = slide.decode({397, 298});
    QCOMPARE(shown.size(), QSize(397, 298));
    QVERIFY(qRed(shown.pixel(50, 150)) > 200 && qBlue(shown.pixel(50, 150)) < 60);
    QVERIFY(qBlue(shown.pixel(350, 150)) > 200 && qRed(shown.pixel(350, 150)) < 60);
    QCOMPARE(jpeg::decode(testkit::encoded(picture, "JPEG"), {400, 300}, {}).image.size(),
             QSize(400, 300)); // exactly a quarter: no scaling after the decoder's
}

void TestPictureDecoding::turnedAsTheCameraSays()
{
    // Stored 200 × 100, left red and right blue, with the EXIF orientation "turn a quarter
    // clockwise": shown 100 × 200, red at the top.
    QImage stored(200, 100, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    writer.setQuality(95);
    QVERIFY(writer.write(stored));

    TempAppDir dir;
    dir.write("tvpics/kamera.jpg", bytes);
    SlidePicture picture;
    QVERIFY(picture.open(dir.path() + "tvpics/", "kamera.jpg"));
    QCOMPARE(picture.naturalSize(), QSize(100, 200)); // what the fitting sees
    const QImage shown = picture.decode({50, 100});
    QCOMPARE(shown.size(), QSize(50, 100));
    QVERIFY(qRed(shown.pixel(25, 20)) > 200 && qBlue(shown.pixel(25, 20)) < 60);
    QVERIFY(qBlue(shown.pixel(25, 80)) > 200 && qRed(shown.pixel(25, 80)) < 60);
}

void TestPictureDecoding::cmykAndGrey()
{
    // CMYK as Adobe's programs store it, inverted: red is C 255, M 0, Y 0, K 255.
    const decoding::Result red =
        jpeg::decode(testkit::cmykJpeg({32, 32}, 255, 0, 0, 255), {32, 32}, {});
    QVERIFY2(!red.image.isNull(), qPrintable(red.reason));
    const QRgb p = red.image.pixel(16, 16);
    QVERIFY2(qRed(p) > 240 && qGreen(p) < 16 && qBlue(p) < 16, qPrintable(QString::number(p, 16)));

    QImage grey(40, 30, QImage::Format_Grayscale8);
    grey.fill(128);
    const decoding::Result decoded = jpeg::decode(testkit::encoded(grey, "JPEG"), {40, 30}, {});
    QVERIFY(!decoded.image.isNull());
    QCOMPARE(decoded.image.format(), QImage::Format_RGB32);
    QVERIFY(qAbs(qGreen(decoded.image.pixel(20, 15)) - 128) <= 2);
}

QTEST_GUILESS_MAIN(TestPictureDecoding)
#include "test_picture_decoding.moc"
