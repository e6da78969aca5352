// Everything that happens later than it is asked for, played in every order that matters: the
// show runs on executors and a clock that this test steps by hand, so that each race (a decode
// that ends late, a request superseded before its picture is there, a burst of presses, a cancel
// during a decode, a file replaced while it waits, a show destroyed with work still out) is a
// row. Each row checks what the screen shows, and that nothing superseded was ever drawn.

#include "show/slide_show.h"
#include "support/colour_demo.h"
#include "support/temp_app_dir.h"
#include "support/transport_presses.h"
#include "tools/testkit/picture_bytes.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The colours of the pictures, by the name a row writes them with.
const struct {
    const char* name;
    QColor colour;
} colours[] = {{"red", Qt::red},   {"green", Qt::green},     {"blue", Qt::blue},
               {"cyan", Qt::cyan}, {"magenta", Qt::magenta}, {"yellow", Qt::yellow}};

QString colourName(const QImage& picture)
{
    if (picture.isNull())
        return QStringLiteral("none");
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    for (const auto& known : colours)
        if (qAbs(c.red() - known.colour.red()) + qAbs(c.green() - known.colour.green()) +
                qAbs(c.blue() - known.colour.blue()) <
            60)
            return QString::fromLatin1(known.name);
    return c.name();
}

// An executor that hands its work to one the test keeps: work can then end after the show that
// posted it is gone.
class Forwarding final : public Executor {
public:
    explicit Forwarding(Executor& to)
        : to_(to)
    {}
    void post(std::function<void()> work, Priority priority) override
    {
        to_.post(std::move(work), priority);
    }

private:
    Executor& to_;
};

// Module 1: red 800 × 600, green 1024 × 768 (scaled down: stretching comes on), blue 600 × 900,
// cyan 800 × 600. Module 3: one small yellow slide. Nothing runs until the test says so.
struct Fixture {
    Fixture()
    {
        writeColourModule(dir);
        dir.write("tvpics/alt.jpg", colourJpeg({320, 240}, Qt::yellow));
        dir.write("tv_3.dmo", slideRecord("alt.jpg", "ALTE FOLIE"));

        SlideShow::Services services;
        services.clock.reset(clock);
        services.decoder = std::make_unique<Forwarding>(decoder);
        services.files = std::make_unique<Forwarding>(files);
        show = std::make_unique<SlideShow>(DemoFolder(dir.path()), std::move(services));
        // What the window would draw: each slide change while the show's screen is up.
        QObject::connect(show.get(), &SlideShow::changed, [this](SlideShow::Parts parts) {
            if ((parts & SlideShow::SlidePart) && show->screen() == SlideShow::Screen::Show)
                drawn << show->stage().caption() + u':' + colourName(show->stage().picture());
        });
    }

    // Runs every piece of work there is, also the work that running it brings.
    void settle()
    {
        while (files.pending() || decoder.pending()) {
            files.runAll();
            decoder.runAll();
        }
    }

    // '0'-'8' a module button, 's' "starten", 'a' "abbrechen" under the estimate, 'p' pause,
    // 'b' back, 'f' forward, '+' faster, '-' slower, 'x' cancel, 't' an interval passes on the
    // clock; 'd' one decode ends, 'D' all decodes end, 'r' one look at files ends, 'R' all do,
    // '.' everything ends; 'M' the green slide's file is replaced by a magenta 640 × 480 one; a
    // blank only parts the steps for the reader.
    void play(const QString& steps)
    {
        for (const QChar c : steps) {
            if (c.isDigit()) {
                show->selectModule(c.digitValue());
                continue;
            }
            if (pressTransport(*show, c))
                continue;
            switch (c.unicode()) {
            case u' ':
                break;
            case u's':
                show->start();
                break;
            case u'a':
                show->decline();
                break;
            case u't':
                clock->elapse();
                break;
            case u'd':
                decoder.runNext();
                break;
            case u'D':
                decoder.runAll();
                break;
            case u'r':
                files.runNext();
                break;
            case u'R':
                files.runAll();
                break;
            case u'.':
                settle();
                break;
            case u'M':
                dir.write("tvpics/gruen.jpg", colourJpeg({640, 480}, Qt::magenta));
                break;
            default:
                QFAIL(qPrintable(QStringLiteral("no such step: %1").arg(c)));
            }
        }
    }

    TempAppDir dir;
    ManualExecutor decoder;
    ManualExecutor files;
    ManualClock* clock = new ManualClock; // owned by the show
    std::unique_ptr<SlideShow> show;
    QStringList drawn;
};

} // namespace

Q_DECLARE_METATYPE(SlideShow::Screen)

class TestShowRaces : public QObject {
    Q_OBJECT
private slots:
    void races_data();
    void races();
    void intervalStartsWhenTheSlideIsShown();
    void firstSlideOfEveryShowUnstretched();
    void workEndingAfterTheShowIsGone();
    void showDestroyedWhileADecodeRuns();
};

void TestShowRaces::races_data()
{
    using Screen = SlideShow::Screen;
    QTest::addColumn<QString>("steps");
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("drawn"); // each slide drawn, in order: caption and picture
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("clockOn");

    const auto row = [](const char* name, const char* steps, Screen screen, const char* drawn,
                        int number, bool clockOn) {
        QTest::newRow(name) << QString(steps) << screen << QString(drawn) << number << clockOn;
    };

    // The show's screen comes with its first slide, picture and caption together.
    row("starten waits for the first picture", "R1R s", Screen::Menu, "", 1, false);
    row("the first slide brings the show", "R1R s D", Screen::Show, "Rot:red", 1, true);
    row("the last show's slide is not seen", "R3RsD x 1Rs", Screen::Menu, "ALTE FOLIE:yellow", 1,
        false);
    row("then the new show's", "R3RsD x 1Rs D", Screen::Show, "ALTE FOLIE:yellow Rot:red", 1, true);
    row("abbrechen while the show is starting", "R1Rs a .", Screen::Menu, "", 1, false);
    row("another module while the show is starting", "R1Rs 3 .", Screen::Menu, "", 1, false);
    row("starten while the scripts are read", "R1 s .", Screen::Show, "Rot:red", 1, true);
    row("two choices read in turn: the last counts", "R 1 3 s .", Screen::Show, "ALTE FOLIE:yellow",
        1, true);

    // A tick while the next picture decodes waits for it: the clock is held, and the slide gets
    // its whole interval once it is there. ("R1Rsd": the first slide is up, and the decode of
    // the next picture ahead has not run yet.)
    row("a late picture holds the clock", "R1Rsd t", Screen::Show, "Rot:red", 2, false);
    row("intervals pass while it decodes", "R1Rsd t ttt", Screen::Show, "Rot:red", 2, false);
    row("then it comes, and the clock runs", "R1Rsd t ttt d", Screen::Show, "Rot:red Gruen:green",
        2, true);
    row("every slide in order", "R1Rs. t. t. t. tt", Screen::Menu,
        "Rot:red Gruen:green Blau:blue Tuerkis:cyan", 6, false);

    // Back and forward act on the slide that waits; the one passed by is never drawn.
    row("back while a slide waits", "R1Rsd t b .", Screen::Show, "Rot:red Rot:red", 1, false);
    row("forward while a slide waits", "R1Rsd t f .", Screen::Show, "Rot:red Blau:blue", 3, true);
    row("A, B, A", "R1Rs. t. b f b .", Screen::Show, "Rot:red Gruen:green Rot:red", 1, false);
    row("twenty presses, then the decodes", "R1Rsd fbfbfffbbbffbbfbfbff .", Screen::Show,
        "Rot:red Blau:blue", 3, true);
    row("twenty presses past the end", "R1Rsd ffffffffffffffffffff .", Screen::Show,
        "Rot:red Tuerkis:cyan", 21, true);
    row("twenty presses, decoding as they come", "R1Rsd fdbdfdbdfdfdbdbdfdfd .", Screen::Show,
        // A decode superseded before it ran takes a step and brings nothing: the second
        // forward's and the fourth back's slides are passed by unseen.
        "Rot:red Gruen:green Rot:red Rot:red Gruen:green Blau:blue Gruen:green Gruen:green "
        "Blau:blue",
        3, true);
    row("pause runs on while a slide waits", "R1Rsd t p .", Screen::Show, "Rot:red Blau:blue", 3,
        true);
    row("paused while the next slide decodes", "R1Rsd p p .", Screen::Show, "Rot:red Gruen:green",
        2, false);
    row("speed changes while a slide waits", "R1Rsd t +-+ .", Screen::Show, "Rot:red Gruen:green",
        2, true);

    // A cancel is at once, whatever is still decoding.
    row("cancel during a decode", "R1Rsd t x .", Screen::Menu, "Rot:red", 2, false);
    row("the end while a slide waits", "R1Rsd fff fff b .", Screen::Menu, "Rot:red", 6, false);

    // A file replaced while its slide waits is shown as it is when it is decoded.
    row("replaced before its decode", "R1Rsd t M d", Screen::Show, "Rot:red Gruen:magenta", 2,
        true);
    row("replaced after it was decoded ahead", "R1Rsd d M t .", Screen::Show,
        "Rot:red Gruen:magenta", 2, true);
    row("passed by while it is looked at again", "R1Rsd d t f .", Screen::Show, "Rot:red Blau:blue",
        3, true);
}

void TestShowRaces::races()
{
    QFETCH(QString, steps);
    QFETCH(SlideShow::Screen, screen);
    QFETCH(QString, drawn);
    QFETCH(int, number);
    QFETCH(bool, clockOn);

    Fixture f;
    f.play(steps);
    QCOMPARE(f.drawn.join(u' '), drawn);
    QCOMPARE(f.show->screen(), screen);
    QCOMPARE(int(f.show->slideNumber()), number);
    QCOMPARE(f.clock->isRunning(), clockOn);
    // The slide on the screen is the one asked for last, unless it is still on its way.
    if (screen == SlideShow::Screen::Show && !f.show->slideWaiting() && !f.drawn.isEmpty())
        QCOMPARE(f.show->stage().caption() + u':' + colourName(f.show->stage().picture()),
                 f.drawn.last());
}

void TestShowRaces::intervalStartsWhenTheSlideIsShown()
{
    Fixture f;
    f.play("R1Rsd");
    int starts = f.clock->starts();
    // The next picture is decoded ahead: the tick puts it up after the file is looked at again,
    // and its interval starts then.
    f.play("d t");
    QVERIFY(f.show->slideWaiting());
    QCOMPARE(f.clock->starts(), starts);
    f.play("r");
    QCOMPARE(f.show->stage().caption(), QString("Gruen"));
    QCOMPARE(f.clock->starts(), starts + 1);

    // A slide stays for two of the clock's intervals only as the last one.
    starts = f.clock->starts();
    f.play("t D");
    QCOMPARE(f.show->stage().caption(), QString("Blau"));
    QCOMPARE(f.clock->starts(), starts + 1);
}

void TestShowRaces::firstSlideOfEveryShowUnstretched()
{
    Fixture f;
    // A show that turns stretching on with its second slide, run to its end; then another.
    f.play("R1Rs. t. t. t. tt.");
    QCOMPARE(f.show->screen(), SlideShow::Screen::Menu);
    QVERIFY(f.show->stage().stretching());
    for (int show = 0; show < 2; ++show) {
        f.play("1Rs");
        // Until the first slide is there, the screen shows the menu, nothing else has changed.
        QCOMPARE(f.show->screen(), SlideShow::Screen::Menu);
        f.play(".");
        const Stage& stage = f.show->stage();
        QCOMPARE(stage.caption(), QString("Rot"));
        QVERIFY(!stage.stretching());
        // 800 × 600 pixels: drawn at its own size, decoded at it, centred.
        QCOMPARE(stage.picture().size(), QSize(800, 600));
        QCOMPARE(stage.pictureRect(), (twips::Rect{1650, 0, 12060, 9060}));
        f.play("x");
    }
}

void TestShowRaces::workEndingAfterTheShowIsGone()
{
    // Every kind of work left out: the folder, the scripts, a decode, a file looked at again.
    for (const char* steps : {"", "R1", "R1Rs", "R1Rsd", "R1Rsddt"}) {
        Fixture f;
        f.play(steps);
        QVERIFY2(f.decoder.pending() + f.files.pending() > 0, steps);
        f.show.reset();
        f.settle(); // nothing to hand the results to: they go nowhere
        QCOMPARE(f.decoder.pending() + f.files.pending(), 0);
    }
}

void TestShowRaces::showDestroyedWhileADecodeRuns()
{
    // On the program's own threads: the show goes while a large picture decodes.
    TempAppDir dir;
    dir.write("tvpics/gross.jpg", testkit::encoded(testkit::solid({4000, 3000}, Qt::red), "JPEG"));
    dir.write("tv_1.dmo", slideRecord("gross.jpg", "Gross"));
    for (int round = 0; round < 3; ++round) {
        auto show = std::make_unique<SlideShow>(DemoFolder(dir.path()));
        // Waits bounded only against a hang: the threads may be slow to get a core.
        QVERIFY(QTest::qWaitFor([&] { return show->menu().folderKnown(); }, 120000));
        show->selectModule(1);
        show->start();
        QVERIFY(QTest::qWaitFor([&] { return show->starting(); }, 120000));
        show.reset(); // waits for the decode it cancelled; nothing is delivered
        QCoreApplication::processEvents();
    }
}

QTEST_GUILESS_MAIN(TestShowRaces)
#include "test_show_races.moc"
