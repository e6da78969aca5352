// The image libraries' words about damaged files stay off standard error once the program has
// called decoding::quietenLibraryWarnings(): libpng's and Qt's image readers' messages do not
// reach the message handler installed before, libtiff prints nothing, and slide pictures, whole
// or damaged, are read without a line. Every other message goes on as before.

#include "pictures/library_warnings.h"
#include "pictures/slide_picture.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/picture_bytes.h"

#include <QImageWriter>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// The messages that reached the handler installed before the quietening.
QStringList passedOn;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    passedOn << message;
}

// While it lives, what is written to standard error (file descriptor 2, where libraries print)
// goes to a file instead.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (!file_.open())
            qFatal("no file for standard error");
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    ~StandardErrorCapture() { restore(); }

    // Standard error back where it was; what was written meanwhile.
    QByteArray text()
    {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

QByteArray cut(const QByteArray& file)
{
    return file.left(file.size() / 2);
}

bool tiffIsRead()
{
    return QImageWriter::supportedImageFormats().contains("tiff");
}

} // namespace

class TestLibraryWarnings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void qtReadersSayNothing_data();
    void qtReadersSayNothing();
    void slidePicturesSayNothing_data();
    void slidePicturesSayNothing();
    void otherMessagesGoOn();

private:
    QtMessageHandler testHandler_ = nullptr;
};

void TestLibraryWarnings::initTestCase()
{
    testHandler_ = qInstallMessageHandler(recordMessage);
    decoding::quietenLibraryWarnings();
    decoding::quietenLibraryWarnings(); // a second call changes nothing
}

void TestLibraryWarnings::cleanupTestCase()
{
    qInstallMessageHandler(testHandler_);
}

void TestLibraryWarnings::init()
{
    passedOn.clear();
}

void TestLibraryWarnings::qtReadersSayNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("decodes");
    const QImage picture = testkit::noise({120, 80});
    // libpng warns through Qt's PNG reader ("tEXt: CRC error").
    QTest::newRow("PNG with a spoilt text chunk")
        << testkit::pngWithDamagedTextChunk(picture) << true;
    // libjpeg warns through Qt's JPEG reader ("Corrupt JPEG data: premature end of data
    // segment"), which reads the orientation of slide JPEGs.
    QTest::newRow("JPEG cut in half") << cut(testkit::encoded(picture, "JPEG")) << true;
    if (tiffIsRead()) // libtiff prints its errors itself
        QTest::newRow("TIFF cut in half") << cut(testkit::encoded(picture, "TIFF")) << false;
}

void TestLibraryWarnings::qtReadersSayNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, decodes);
    TempAppDir dir;
    const QString path = dir.write("bild", file);
    StandardErrorCapture standardError;
    const QImage image(path);
    const QByteArray printed = standardError.text();
    QCOMPARE(!image.isNull(), decodes);
    QVERIFY2(passedOn.isEmpty(), qPrintable(passedOn.join(u'\n')));
    QVERIFY2(printed.isEmpty(), printed.constData());
}

void TestLibraryWarnings::slidePicturesSayNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("shown");
    const QImage picture = testkit::noise({120, 80});
    const QByteArray png = testkit::encoded(picture, "PNG");
    QTest::newRow("PNG with a spoilt text chunk")
        << testkit::pngWithDamagedTextChunk(picture) << true;
    QTest::newRow("PNG cut in half") << cut(png) << false;
    QByteArray spoilt = png;
    spoilt[spoilt.indexOf("IDAT") + 20] = char(spoilt[spoilt.indexOf("IDAT") + 20] ^ 0x55);
    QTest::newRow("PNG with spoilt data") << spoilt << false;
    QTest::newRow("JPEG cut in half") << cut(testkit::encoded(picture, "JPEG")) << false;
    QTest::newRow("GIF cut in half") << cut(testkit::gif(picture)) << false;
    if (tiffIsRead())
        QTest::newRow("TIFF cut in half") << cut(testkit::encoded(picture, "TIFF")) << false;
}

void TestLibraryWarnings::slidePicturesSayNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, shown);
    TempAppDir dir;
    dir.write("tvpics/bild", file);
    StandardErrorCapture standardError;
    SlidePicture picture;
    const bool decoded =
        picture.open(dir.path() + "tvpics/", "bild") && !picture.decode({60, 40}).isNull();
    const QByteArray printed = standardError.text();
    QVERIFY2(decoded == shown, qPrintable(picture.error()));
    QVERIFY2(passedOn.isEmpty(), qPrintable(passedOn.join(u'\n')));
    QVERIFY2(printed.isEmpty(), printed.constData());
}

void TestLibraryWarnings::otherMessagesGoOn()
{
    const QLoggingCategory tiff("qt.imageformats.tiff");
    const QLoggingCategory imageio("qt.gui.imageio");
    const QLoggingCategory other("tvdemo.other");
    qCWarning(tiff) << "dropped";
    qCWarning(imageio) << "dropped";
    qCWarning(other) << "a warning of another part";
    qWarning() << "a warning";
    qCCritical(imageio) << "a critical message";
    QCOMPARE(passedOn,
             QStringList({"a warning of another part", "a warning", "a critical message"}));
}

QTEST_GUILESS_MAIN(TestLibraryWarnings)
#include "test_library_warnings.moc"
