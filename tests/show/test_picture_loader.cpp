// A show's pictures decoded on the program's own threads, results handed back through its event
// loop: a slide waits for its picture and comes with it, the next picture is decoded before it
// is due, a changed file is decoded again, and a picture no one wants any more never reaches the
// screen. (Every order in which such work can end is played by hand in test_show_races.)

#include "show/slide_show.h"
#include "support/colour_demo.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/picture_bytes.h"

#include <QSignalSpy>
#include <QTest>

namespace {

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
        if (!QTest::qWaitFor([this] { return show->menu().folderKnown(); }, 10000))
            return false;
        show->selectModule(1);
        show->start();
        return QTest::qWaitFor([this] { return show->screen() == SlideShow::Screen::Show; },
                               10000) &&
               settled();
    }

    bool settled()
    {
        return QTest::qWaitFor([this] { return !show->slideWaiting(); }, 10000);
    }

    TempAppDir dir;
    std::unique_ptr<SlideShow> show;
};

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
        QVERIFY(QTest::qWaitFor([&f] { return f.show->pictures().isDecodedAhead(); }, 10000));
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
    QVERIFY(QTest::qWaitFor([&f] { return f.show->pictures().isDecodedAhead(); }, 10000));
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
    QVERIFY(QTest::qWaitFor([&f] { return !f.show->pictures().isBusy(); }, 10000));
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
    QVERIFY(QTest::qWaitFor([&f] { return !f.show->pictures().isBusy(); }, 10000));
    QCOMPARE(f.show->stage().caption(), QString("Rot"));
}

QTEST_GUILESS_MAIN(TestPictureLoader)
#include "test_picture_loader.moc"
