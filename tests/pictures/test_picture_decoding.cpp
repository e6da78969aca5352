// Slide pictures decoded within the limits of a decode: crafted JPEGs that would take gigabytes,
// minutes or show half grey are refused with their reason; cancelling and the time budget end a
// decode; EXIF orientation turns a picture before it is fitted; what decodes, decodes as Qt's own
// reader does. Files that are no pictures' files (a FIFO, a link), that inflate for minutes, end
// early or go on far past their picture are refused, or decoded, within a decode's time and
// memory, in every format.

#include "pictures/jpeg_decoder.h"
#include "pictures/slide_picture.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/picture_bytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <jpeglib.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using decoding::Failure;
using testkit::noise;

// What is at the picture's place in the pictures folder.
enum class Entry {
    File, // the bytes, followed by `tail` bytes the system keeps as a hole (a sparse file)
    Fifo, // a named pipe: opened for reading, it waits for a writer
    Link, // a symbolic link to a file of the bytes beside it
};

// Clocks a test sets: the processor time and the time passed, as the test says.
struct SetMeter : decoding::Meter {
    std::chrono::nanoseconds processorTime() const override { return processor; }
    std::chrono::nanoseconds now() const override { return passed; }
    std::chrono::nanoseconds processor{0};
    std::chrono::nanoseconds passed{0};
};

// A machine busy with other work: every look at the clock finds `step` more time passed, while
// the processor time is the decoding thread's own.
struct BusyMeter : decoding::Meter {
    explicit BusyMeter(std::chrono::milliseconds stepPerLook)
        : step(stepPerLook)
    {}
    std::chrono::nanoseconds processorTime() const override
    {
        return decoding::systemMeter().processorTime();
    }
    std::chrono::nanoseconds now() const override { return ++looks * step; }
    std::chrono::milliseconds step;
    mutable std::atomic<int> looks = 0;
};

struct Outcome {
    bool opened = false;
    QImage image;
    Failure failure = Failure::None;
    QString reason;
};

// Opens and decodes `name` in the pictures folder `pictures` on a thread of its own, as the
// show's decoder does, and waits for it up to two minutes: a decode that blocks (a FIFO opened to
// be read waits for a writer) must not take the test with it. A FIFO is then opened for writing,
// which lets such an open return, so that the thread ends.
std::optional<Outcome> decodeWatched(const QString& pictures, const QString& name,
                                     const decoding::Limits& limits)
{
    auto outcome = std::make_shared<Outcome>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread decoding([=] {
        SlidePicture picture;
        outcome->opened = picture.open(pictures, name, limits);
        if (outcome->opened)
            outcome->image = picture.decode(picture.naturalSize().boundedTo({1016, 600}), limits);
        outcome->failure = picture.failure();
        outcome->reason = picture.error();
        *done = true;
    });
    const bool ended = QTest::qWaitFor([&done] { return done->load(); }, 120000);
    if (!ended) {
        const int writer =
            ::open(QFile::encodeName(pictures + name).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    decoding.join();
    if (!ended)
        return std::nullopt;
    return *outcome;
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestPictureDecoding : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void hostileFiles_data();
    void hostileFiles();
    void manyScansDecodeUnderAHigherLimit();
    void budgetCountsProcessorTime_data();
    void budgetCountsProcessorTime();
    void decodeOnABusyMachine_data();
    void decodeOnABusyMachine();
    void decodesAsQtDoes_data();
    void decodesAsQtDoes();
    void pngDecodesAsQtDoes_data();
    void pngDecodesAsQtDoes();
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
                                 << "more than 0 s of processor time";
    QTest::newRow("16-bit PNG over a small budget")
        << testkit::sixteenBitPng({1200, 1200}) << qint64(8 * 1024 * 1024) << time << false
        << int(Failure::OverMemory) << "more than the 8.0 MB";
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

void TestPictureDecoding::hostileFiles_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("tail");
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<int>("timeMs");
    QTest::addColumn<int>("cancelAfter"); // asked this often, the picture is no longer wanted
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("reason"); // what it says; empty: decoded

    const qint64 budget = decoding::memoryBudget;
    const int time = int(decoding::timeBudget.count());
    const QImage picture = noise({200, 150});
    const QByteArray png = testkit::encoded(picture, "PNG");
    const QByteArray gif = testkit::gif(picture);
    const QByteArray bmp = testkit::encoded(picture, "BMP");
    // 1000 x 1000 black pixels, then 4 GB of zeros to inflate: seconds of work.
    const QByteArray bomb = testkit::idatBomb({1000, 1000}, qint64(4) << 30);
    const qint64 twentyGB = qint64(20) * 1000 * 1000 * 1000;
    const auto cut = [](const QByteArray& file) {
        return file.left(file.size() / 2);
    };
    const auto endsAt = [](const char* format, qint64 end) {
        return QStringLiteral("damaged %1 data: the picture file ends early, at byte %2")
            .arg(format)
            .arg(end);
    };

    QTest::newRow("a FIFO where the picture was")
        << Entry::Fifo << QByteArray() << qint64(0) << budget << time << -1
        << int(Failure::Unreadable) << "a named pipe, not a file";
    QTest::newRow("a symbolic link to a picture")
        << Entry::Link << png << qint64(0) << budget << time << -1 << int(Failure::Unreadable)
        << "a symbolic link, not a file";
    QTest::newRow("PNG data that inflate for seconds, out of time")
        << Entry::File << bomb << qint64(0) << budget << 200 << -1 << int(Failure::TooSlow)
        << "decoding it takes more than 0.2 s of processor time";
    QTest::newRow("PNG data that inflate for seconds, no longer wanted while they do")
        << Entry::File << bomb << qint64(0) << budget << time << 40 << int(Failure::Cancelled)
        << "no longer wanted";
    QTest::newRow("GIF cut in half") << Entry::File << cut(gif) << qint64(0) << budget << time << -1
                                     << int(Failure::Damaged) << endsAt("GIF", gif.size() / 2);
    QTest::newRow("BMP cut in half") << Entry::File << cut(bmp) << qint64(0) << budget << time << -1
                                     << int(Failure::Damaged) << endsAt("BMP", bmp.size() / 2);
    QTest::newRow("PNG cut in half") << Entry::File << cut(png) << qint64(0) << budget << time << -1
                                     << int(Failure::Damaged) << endsAt("PNG", png.size() / 2);
    QTest::newRow("PNG cut in its header")
        << Entry::File << png.left(20) << qint64(0) << budget << time << -1 << int(Failure::Damaged)
        << "a PNG file whose header is damaged: the picture file ends early, at byte 20";
    // The bitmap's rows after its first kilobyte lie past what the decode may hold in memory.
    const qint64 bitmapDecode = 200 * 150 * (4 + 4) + 2 * 4 * 200 * 150;
    QTest::newRow("BMP whose data go on past a decode's memory")
        << Entry::File << bmp << qint64(0) << bitmapDecode + 1024 << time << -1
        << int(Failure::OverMemory) << "its data goes on past byte 1024 of the";
    QTest::newRow("PNG followed by 20 GB of other bytes")
        << Entry::File << png << twentyGB << budget << time << -1 << int(Failure::None) << "";
    QTest::newRow("JPEG followed by 20 GB of other bytes")
        << Entry::File << testkit::encoded(picture, "JPEG") << twentyGB << budget << time << -1
        << int(Failure::None) << "";
    // A JPEG is read as it is decoded, never further than a decode's memory: here 16 comments
    // of 64 kB each before its picture take it past 600 kB.
    const QByteArray jpeg = testkit::encoded(picture, "JPEG");
    QByteArray comment("\xff\xfe\xff\xff");
    comment += QByteArray(0xffff - 2, 'c');
    QTest::newRow("JPEG whose data go on past a decode's memory")
        << Entry::File << jpeg.left(2) + comment.repeated(16) + jpeg.mid(2) << qint64(0)
        << qint64(600 * 1024) << time << -1 << int(Failure::OverMemory)
        << "its data goes on past byte 614400 of the 1.0 MB file";
    QTest::newRow("GIF, whole") << Entry::File << gif << qint64(0) << budget << time << -1
                                << int(Failure::None) << "";
    QTest::newRow("BMP, whole") << Entry::File << bmp << qint64(0) << budget << time << -1
                                << int(Failure::None) << "";
    if (QImageWriter::supportedImageFormats().contains("tiff")) {
        const QByteArray tiff = testkit::encoded(picture, "TIFF");
        // Its directory, which says where the picture is, comes after the picture's data.
        QTest::newRow("TIFF cut in half")
            << Entry::File << cut(tiff) << qint64(0) << budget << time << -1
            << int(Failure::Damaged)
            << QStringLiteral("a TIFF file whose header is damaged: the picture file ends early, "
                              "at byte %1")
                   .arg(tiff.size() / 2);
    }
}

void TestPictureDecoding::hostileFiles()
{
    QFETCH(Entry, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, tail);
    QFETCH(qint64, memory);
    QFETCH(int, timeMs);
    QFETCH(int, cancelAfter);
    QFETCH(int, failure);
    QFETCH(QString, reason);

    TempAppDir dir;
    const QString path = dir.path() + "tvpics/bild.png";
    switch (entry) {
    case Entry::File: {
        dir.write("tvpics/bild.png", bytes);
        if (tail > 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(bytes.size() + tail));
        }
        break;
    }
    case Entry::Fifo:
        dir.mkdir("tvpics");
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        break;
    case Entry::Link:
        dir.write("tvpics/echt.png", bytes);
        QVERIFY(QFile::link("echt.png", path));
        break;
    }
    decoding::Limits limits;
    limits.memory = memory;
    limits.time = std::chrono::milliseconds(timeMs);
    if (cancelAfter >= 0)
        limits.cancelled = [asked = std::make_shared<std::atomic<int>>(0), cancelAfter] {
            return ++*asked > cancelAfter;
        };

    const std::optional<Outcome> outcome =
        decodeWatched(dir.path() + "tvpics/", "bild.png", limits);
    QVERIFY2(outcome, "the picture was still being opened or decoded after two minutes");
    QVERIFY2(outcome->reason.contains(reason), qPrintable(outcome->reason));
    QCOMPARE(int(outcome->failure), failure);
    QCOMPARE(outcome->image.isNull(), failure != int(Failure::None));
}

void TestPictureDecoding::manyScansDecodeUnderAHigherLimit()
{
    decoding::Limits limits;
    limits.scans = 200;
    const decoding::Result result = jpeg::decode(testkit::manyScans(), {64, 64}, limits);
    QCOMPARE(result.image.size(), QSize(64, 64));
    QCOMPARE(int(result.failure), int(Failure::None));
}

void TestPictureDecoding::budgetCountsProcessorTime_data()
{
    QTest::addColumn<int>("processorMs"); // taken by the decoding thread
    QTest::addColumn<int>("passedMs");    // in all, waiting for the processor and the file included
    QTest::addColumn<QString>("reason");  // empty: the decode goes on

    QTest::newRow("little work on a busy machine") << 500 << 100000 << "";
    QTest::newRow("just under the processor time") << 9999 << 9999 << "";
    QTest::newRow("work for ten seconds")
        << 10000 << 10000 << "decoding it takes more than 10 s of processor time";
    QTest::newRow("work for ten seconds, stretched by a busy machine")
        << 10000 << 60000 << "decoding it takes more than 10 s of processor time";
    QTest::newRow("reads that do not come") << 0 << 120000 << "reading it takes longer than 120 s";
}

// The budget counts what the decode does, not how long the machine lets it wait; only a decode
// that goes on for minutes in all is given up whatever it cost.
void TestPictureDecoding::budgetCountsProcessorTime()
{
    QFETCH(int, processorMs);
    QFETCH(int, passedMs);
    QFETCH(QString, reason);

    SetMeter meter;
    meter.processor = std::chrono::seconds(30); // the thread has worked before
    meter.passed = std::chrono::hours(5);
    decoding::Limits limits;
    limits.meter = &meter;
    decoding::Budget budget(limits);
    QVERIFY(!budget.spent());
    meter.processor += std::chrono::milliseconds(processorMs);
    meter.passed += std::chrono::milliseconds(passedMs);
    QCOMPARE(budget.spent(), !reason.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(budget.reason(), reason);
}

void TestPictureDecoding::decodeOnABusyMachine_data()
{
    QTest::addColumn<int>("stepMs");     // passed at each look at the clock
    QTest::addColumn<int>("ceilingMs");  // how long the decode may go on in all
    QTest::addColumn<QString>("reason"); // empty: decoded

    const int hour = 3600 * 1000;
    // The decode waits for the processor between its steps, far longer in all than the
    // processor time it may take; it is decoded all the same.
    QTest::newRow("a second passes at each look") << 1000 << hour << "";
    // Reads that take half a minute each: given up after two minutes.
    QTest::newRow("half a minute passes at each look")
        << 30000 << int(decoding::waitCeiling.count()) << "reading it takes longer than 120 s";
}

void TestPictureDecoding::decodeOnABusyMachine()
{
    QFETCH(int, stepMs);
    QFETCH(int, ceilingMs);
    QFETCH(QString, reason);

    TempAppDir dir;
    dir.write("tvpics/foto.jpg", testkit::progressiveJpeg({1600, 1200}));
    const BusyMeter meter{std::chrono::milliseconds(stepMs)};
    decoding::Limits limits;
    limits.meter = &meter;
    limits.ceiling = std::chrono::milliseconds(ceilingMs);
    const std::optional<Outcome> outcome =
        decodeWatched(dir.path() + "tvpics/", "foto.jpg", limits);
    QVERIFY(outcome);
    QCOMPARE(outcome->reason, reason);
    QCOMPARE(outcome->image.isNull(), !reason.isEmpty());
    if (reason.isEmpty())
        QVERIFY2(meter.looks.load() * meter.step > limits.time,
                 qPrintable(QStringLiteral("only %1 looks at the clock").arg(meter.looks.load())));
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

void TestPictureDecoding::pngDecodesAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("tolerance"); // in each component of each pixel

    const QImage picture = noise({97, 61});
    QImage translucent = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y)
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, (translucent.pixel(x, y) & 0xffffff) | uint(x * 2) << 24);
    QImage deep(picture.size(), QImage::Format_RGBA64);
    QImage deepGrey(picture.size(), QImage::Format_Grayscale16);
    QRandomGenerator random(3);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const quint64 r = random.generate64();
            deep.setPixelColor(x, y, QColor(QRgba64::fromRgba64(r)));
            reinterpret_cast<quint16*>(deepGrey.scanLine(y))[x] = quint16(r);
        }
    }
    QImage palette(16, 16, QImage::Format_Indexed8);
    palette.setColorCount(4);
    const QRgb colours[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128), qRgba(0, 0, 255, 0),
                            qRgba(250, 250, 250, 255)};
    for (int i = 0; i < 4; ++i)
        palette.setColor(i, colours[i]);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            palette.setPixel(x, y, uint((x + y) % 4));

    QTest::newRow("RGB") << testkit::encoded(picture, "PNG") << 0;
    QTest::newRow("RGB with alpha") << testkit::encoded(translucent, "PNG") << 0;
    QTest::newRow("palette") << testkit::encoded(picture.convertToFormat(QImage::Format_Indexed8),
                                                 "PNG")
                             << 0;
    QTest::newRow("palette with transparency") << testkit::encoded(palette, "PNG") << 0;
    QTest::newRow("grey") << testkit::encoded(picture.convertToFormat(QImage::Format_Grayscale8),
                                              "PNG")
                          << 0;
    QTest::newRow("black and white")
        << testkit::encoded(picture.convertToFormat(QImage::Format_Mono), "PNG") << 0;
    // 16 bits to 8: libpng rounds as Qt does but for one value in 512.
    QTest::newRow("16 bits a channel, with alpha") << testkit::encoded(deep, "PNG") << 1;
    QTest::newRow("16-bit grey") << testkit::encoded(deepGrey, "PNG") << 1;
    QTest::newRow("interlaced") << testkit::interlacedPng(picture) << 0;
    QTest::newRow("interlaced, with alpha") << testkit::interlacedPng(translucent) << 0;
}

void TestPictureDecoding::pngDecodesAsQtDoes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, tolerance);
    QImage qt = QImage::fromData(file, "PNG");
    QVERIFY(!qt.isNull());
    qt.convertTo(qt.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

    TempAppDir dir;
    dir.write("tvpics/bild.png", file);
    SlidePicture slide;
    QVERIFY(slide.open(dir.path() + "tvpics/", "bild.png"));
    QCOMPARE(slide.naturalSize(), qt.size());
    const QImage ours = slide.decode(qt.size());
    QVERIFY2(!ours.isNull(), qPrintable(slide.error()));
    QCOMPARE(ours.format(), qt.format());
    int worst = 0;
    for (int y = 0; y < qt.height(); ++y) {
        for (int x = 0; x < qt.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = qt.pixel(x, y);
            worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                              qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
        }
    }
    QVERIFY2(worst <= tolerance, qPrintable(QString("off by %1").arg(worst)));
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
