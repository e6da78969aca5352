// A show's pictures decoded on the program's own threads, results handed back through its event
// loop: a slide waits for its picture and comes with it, the next picture is decoded before it
// is due, a changed file is decoded again (also one swapped for another of the same size and
// time), a picture no one wants any more never reaches the screen, a FIFO put where a picture
// was is refused without a wait, and a show closed while a picture inflates for seconds ends at
// once. (Every order in which such work can end is played by hand in test_show_races.)

#include "show/slide_show.h"
#include "support/colour_demo.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/picture_bytes.h"

#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a wait may go on before the test takes it for a hang: long enough for a decode on a
// busy machine under the sanitizers. Nothing here waits for a time to pass.
constexpr int hangGuard = 120000;

QColor centre(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
}

// A show on a folder of four slides, red, green, blue and cyan, with its pictures decoded and its
// files read on threads of their own.
struct Fixture {
    Fixture()
    {
        writeColourModule(dir);
        SlideShow::Services services;
        services.clock = std::make_unique<ManualClock>();
        show = std::make_unique<SlideShow>(DemoFolder(dir.path()), std::move(services));
    }

    // The first slide on the screen.
    bool started()
    {
        if (!QTest::qWaitFor([this] { return show->menu().folderKnown(); }, hangGuard))
            return false;
        show->selectModule(1);
        show->start();
        return QTest::qWaitFor([this] { return show->screen() == SlideShow::Screen::Show; },
                               hangGuard) &&
               settled();
    }

    bool settled()
    {
        return QTest::qWaitFor([this] { return !show->slideWaiting(); }, hangGuard);
    }

    TempAppDir dir;
    std::unique_ptr<SlideShow> show;
};

// While it lives, nothing; when it goes, a reader that is waiting on the FIFO `path` gets a
// writer and then the end of its data: a decode that blocked on the FIFO ends, so that a test
// that finds one blocked can still end.
class FifoRelease {
public:
    explicit FifoRelease(QString path)
        : path_(std::move(path))
    {}
    ~FifoRelease()
    {
        const int writer = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

private:
    QString path_;
};

// The processor time this process, all its threads, has taken so far.
std::chrono::nanoseconds processorTime()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// The bytes this process has read from files so far (/proc/self/io).
qint64 bytesRead()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

} // namespace

class TestPictureLoader : public QObject {
    Q_OBJECT
private slots:
    void slideComesWithItsPicture();
    void nextPictureIsReadyBeforeItIsDue();
    void stepsBackAndForth();
    void changedFileIsDecodedAgain();
    void unwantedPictureNeverShows();
    void cancelActsWhileAPictureDecodes();
    void fileSwappedForOneOfTheSameSizeAndTimeIsDecodedAgain();
    void fifoWherePictureWasIsRefusedAtOnce();
    void closingWhileAPictureInflatesEndsAtOnce();
};

void TestPictureLoader::slideComesWithItsPicture()
{
    Fixture f;
    QVERIFY(f.started());
    QCOMPARE(f.show->stage().caption(), QString("Rot"));
    QVERIFY(near(centre(f.show->stage().picture()), Qt::red));

    // A slide waiting for its picture keeps the one before on the screen, caption and all.
    f.show->pictures().preload({}, {});
    QSignalSpy changed(f.show.get(), &SlideShow::changed);
    f.show->forward();
    f.show->forward();
    if (f.show->slideWaiting()) {
        QCOMPARE(f.show->stage().caption(), QString("Rot"));
        QVERIFY(near(centre(f.show->stage().picture()), Qt::red));
    }
    QVERIFY(f.settled());
    QCOMPARE(f.show->stage().caption(), QString("Blau"));
    QVERIFY(near(centre(f.show->stage().picture()), Qt::blue));
    QCOMPARE(f.show->stage().measuredSize(), QSize(600 * 15 + 60, 900 * 15 + 60));
}

void TestPictureLoader::nextPictureIsReadyBeforeItIsDue()
{
    Fixture f;
    QVERIFY(f.started());
    for (const char* caption : {"Gruen", "Blau", "Tuerkis"}) {
        // Once the slide is up, the next picture is decoded ahead; the tick then needs no
        // decode, only a look at the file to see that it has not changed.
        QVERIFY(QTest::qWaitFor([&f] { return f.show->pictures().isDecodedAhead(); }, hangGuard));
        f.show->tick();
        QVERIFY2(!f.show->pictures().isBusy(), caption);
        QVERIFY(f.settled());
        QCOMPARE(f.show->stage().caption(), QString(caption));
    }
}

void TestPictureLoader::stepsBackAndForth()
{
    Fixture f;
    QVERIFY(f.started());
    const struct {
        void (SlideShow::*press)();
        const char* caption;
        QColor colour;
    } steps[] = {
        {&SlideShow::tick, "Gruen", Qt::green},    {&SlideShow::tick, "Blau", Qt::blue},
        {&SlideShow::back, "Gruen", Qt::green},    {&SlideShow::back, "Rot", Qt::red},
        {&SlideShow::forward, "Gruen", Qt::green}, {&SlideShow::forward, "Blau", Qt::blue},
        {&SlideShow::tick, "Tuerkis", Qt::cyan},
    };
    for (const auto& step : steps) {
        (f.show.get()->*step.press)();
        QVERIFY(f.settled());
        QCOMPARE(f.show->stage().caption(), QString(step.caption));
        QVERIFY2(near(centre(f.show->stage().picture()), step.colour), step.caption);
    }
}

void TestPictureLoader::changedFileIsDecodedAgain()
{
    Fixture f;
    QVERIFY(f.started());
    QVERIFY(QTest::qWaitFor([&f] { return f.show->pictures().isDecodedAhead(); }, hangGuard));
    // The next picture, decoded ahead, is replaced by another file of another size.
    f.dir.write("tvpics/gruen.jpg", colourJpeg({640, 480}, Qt::magenta));
    f.show->tick();
    QVERIFY(f.settled());
    QCOMPARE(f.show->stage().caption(), QString("Gruen"));
    QVERIFY(near(centre(f.show->stage().picture()), Qt::magenta));
    QCOMPARE(f.show->stage().measuredSize(), QSize(640 * 15 + 60, 480 * 15 + 60));
}

void TestPictureLoader::unwantedPictureNeverShows()
{
    // A picture that takes its time; asked for, then passed by before it is decoded.
    Fixture f;
    f.dir.write("tvpics/gruen.jpg", testkit::progressiveJpeg({4000, 3000}));
    QVERIFY(f.started());
    f.show->pictures().preload({}, {});
    QSignalSpy ready(&f.show->pictures(), &PictureLoader::ready);
    f.show->tick(); // green: 4000 × 3000, decoding
    f.show->tick(); // blue, asked for before green is there
    QVERIFY(f.settled());
    QCOMPARE(f.show->stage().caption(), QString("Blau"));
    QVERIFY(near(centre(f.show->stage().picture()), Qt::blue));
    // Green never comes: not now, and not once its decode has ended.
    QVERIFY(QTest::qWaitFor([&f] { return !f.show->pictures().isBusy(); }, hangGuard));
    QCOMPARE(ready.size(), 1);
    QCOMPARE(f.show->stage().caption(), QString("Blau"));
}

void TestPictureLoader::cancelActsWhileAPictureDecodes()
{
    Fixture f;
    f.dir.write("tvpics/gruen.jpg", testkit::progressiveJpeg({4000, 3000}));
    QVERIFY(f.started());
    f.show->pictures().preload({}, {});
    f.show->tick(); // green, decoding
    f.show->cancel();
    QCOMPARE(f.show->screen(), SlideShow::Screen::Menu);
    QVERIFY(!f.show->slideWaiting());
    QCOMPARE(f.show->stage().caption(), QString("Rot")); // and it stays so
    QVERIFY(QTest::qWaitFor([&f] { return !f.show->pictures().isBusy(); }, hangGuard));
    QCOMPARE(f.show->stage().caption(), QString("Rot"));
}

void TestPictureLoader::fileSwappedForOneOfTheSameSizeAndTimeIsDecodedAgain()
{
    // Bitmaps of one size are files of one size.
    Fixture f;
    const QString path = f.dir.write(
        "tvpics/gruen.jpg", testkit::encoded(testkit::solid({640, 480}, Qt::green), "BMP"));
    QVERIFY(f.started());
    QVERIFY(QTest::qWaitFor([&f] { return f.show->pictures().isDecodedAhead(); }, hangGuard));
    // Another file, given the time of the one decoded ahead to the nanosecond, takes its name.
    const QString other = f.dir.write(
        "tvpics/neu.bmp", testkit::encoded(testkit::solid({640, 480}, Qt::magenta), "BMP"));
    struct stat decoded {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &decoded), 0);
    const struct timespec times[2] = {decoded.st_atim, decoded.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0), 0);
    QCOMPARE(QFileInfo(other).size(), QFileInfo(path).size());
    QVERIFY(QFile::rename(other, path) || (QFile::remove(path) && QFile::rename(other, path)));

    f.show->tick();
    QVERIFY(f.settled());
    QCOMPARE(f.show->stage().caption(), QString("Gruen"));
    QVERIFY(near(centre(f.show->stage().picture()), Qt::magenta));
}

void TestPictureLoader::fifoWherePictureWasIsRefusedAtOnce()
{
    Fixture f;
    QVERIFY(f.started());
    QVERIFY(QTest::qWaitFor([&f] { return f.show->pictures().isDecodedAhead(); }, hangGuard));
    // The next picture, decoded ahead, is replaced by a FIFO: it is looked at again, and opened
    // again to be decoded anew.
    const QString path = f.dir.path() + "tvpics/gruen.jpg";
    QVERIFY(QFile::remove(path));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    const FifoRelease release(path);
    QSignalSpy refused(f.show.get(), &SlideShow::pictureRefused);
    f.show->tick();
    QVERIFY2(f.settled(), "the slide still waits for its picture");
    QCOMPARE(f.show->stage().caption(), QString("Gruen"));
    QVERIFY(near(centre(f.show->stage().picture()), Qt::red)); // the picture before stays
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0][2].value<decoding::Failure>(), decoding::Failure::Unreadable);
    QCOMPARE(refused[0][3].toString(), QString("a named pipe, not a file"));
}

void TestPictureLoader::closingWhileAPictureInflatesEndsAtOnce()
{
    // The next picture takes seconds of processor time to inflate (17 s on a 2020 laptop) and is
    // decoded ahead while the first slide is up. Its decode is given an hour, so that only
    // being told that it is no longer wanted can end it soon.
    Fixture f;
    decoding::Limits unhurried;
    unhurried.time = std::chrono::hours(1);
    unhurried.ceiling = std::chrono::hours(1);
    f.show->pictures().setLimits(unhurried);
    f.dir.write("tvpics/gruen.jpg", testkit::idatBomb({1000, 1000}, qint64(10) << 30));
    const qint64 readBefore = bytesRead();
    QVERIFY(f.started());
    // Its decode runs once it has read a few megabytes of the file.
    QVERIFY(QTest::qWaitFor([readBefore] { return bytesRead() - readBefore > 3 * 1024 * 1024; },
                            hangGuard));
    QVERIFY(f.show->pictures().isBusy());
    // What closing costs is counted in processor time, which a busy machine does not stretch:
    // the decode told to stop ends within milliseconds of it, one left to run takes seconds.
    const std::chrono::nanoseconds before = processorTime();
    f.show.reset(); // as when the program ends: its decoder's thread is waited for
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(processorTime() - before);
    QVERIFY2(spent < std::chrono::seconds(2), qPrintable(QString("%1 ms").arg(spent.count())));
}

QTEST_GUILESS_MAIN(TestPictureLoader)
#include "test_picture_loader.moc"
