// The show's rules without a window: what a sequence of presses and clock ticks leaves on the
// screen, the clock's restarts, what each operation reports, and a script that cannot be read.

#include "show/slide_show.h"
#include "support/demo_scripts.h"
#include "support/temp_app_dir.h"
#include "support/transport_presses.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Pause = transport::PauseButton;
using Screen = SlideShow::Screen;

// A show on a folder with the scripts of modules 1 and 2 (`count` records each), a clock that
// ticks only when told, and everything else done at once: each operation is done when it
// returns.
struct Fixture {
    explicit Fixture(int count = 3)
    {
        dir.write("tv_1.dmo", numberedScript(1, count));
        dir.write("tv_2.dmo", numberedScript(2, count));
        show = std::make_unique<SlideShow>(
            DemoFolder(dir.path()), SlideShow::Services::immediate(std::unique_ptr<Clock>(clock)));
    }

    // 'p' pause, 'b' back, 'f' forward, '+' faster, '-' slower, 'x' cancel, 't' an interval
    // passes on the clock.
    void press(const QString& presses)
    {
        for (const QChar c : presses) {
            if (c == u't')
                clock->elapse();
            else if (!pressTransport(*show, c))
                QFAIL(qPrintable(QStringLiteral("no such press: %1").arg(c)));
        }
    }

    TempAppDir dir;
    ManualClock* clock = new ManualClock; // owned by the show
    std::unique_ptr<SlideShow> show;
};

} // namespace

Q_DECLARE_METATYPE(Pause)
Q_DECLARE_METATYPE(Screen)

class TestSlideShow : public QObject {
    Q_OBJECT
private slots:
    void presses_data();
    void presses();
    void nextShowStartsFresh();
    void forwardRestartsTheInterval();
    void slideNumberNeverWraps();
    void eachOperationReportsOnce_data();
    void eachOperationReportsOnce();
    void unreadableScriptChangesNothing();
    void confirmationOnlyAfterAChoice();
};

void TestSlideShow::presses_data()
{
    QTest::addColumn<int>("slides");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("number");      // the slide number last asked for
    QTest::addColumn<QString>("caption"); // the slide on the screen
    QTest::addColumn<Pause>("pause");
    QTest::addColumn<bool>("running");
    QTest::addColumn<Screen>("screen");

    const auto row = [](const char* name, int slides, const char* presses, int number, int shown,
                        Pause pause, bool running, Screen screen = Screen::Show) {
        QTest::newRow(name) << slides << QString(presses) << number
                            << QString("Modul 1 Bild %1").arg(shown) << pause << running << screen;
    };
    // Left alone, slide k comes up k − 1 intervals after the start; the last stays up for two
    // intervals, and one more ends the show.
    row("started", 3, "", 1, 1, Pause::Untouched, true);
    row("one interval", 3, "t", 2, 2, Pause::Untouched, true);
    row("last slide", 3, "tt", 3, 3, Pause::Untouched, true);
    row("last slide, a second interval", 3, "ttt", 4, 3, Pause::Untouched, true);
    row("then the end", 3, "tttt", 5, 3, Pause::Untouched, false, Screen::Menu);

    // The pause button: its first press runs on at once, the second pauses.
    row("first press of anhalten runs on", 5, "p", 2, 2, Pause::Pauses, true);
    row("second press pauses", 5, "pp", 2, 2, Pause::Resumes, false);
    row("paused: intervals pass by", 5, "pptt", 2, 2, Pause::Resumes, false);
    row("weiter runs on at once", 5, "ppp", 3, 3, Pause::Pauses, true);

    // Back pauses, forward runs.
    row("back on slide 1 stays there", 4, "b", 1, 1, Pause::Resumes, false);
    row("back twice", 4,
        "tt"
        "bb",
        1, 1, Pause::Resumes, false);
    row("forward runs again", 4, "bf", 2, 2, Pause::Pauses, true);
    row("forward gets a whole interval", 4, "bft", 3, 3, Pause::Pauses, true);
    row("back after weiter", 4,
        "ppp"
        "b",
        2, 2, Pause::Resumes, false);

    // Past the end. Paused on the last slide, forward shows nothing and leaves the clock off
    // although the caption reads STOP; the next press only sets weiter.
    row("forward paused on the last slide", 2,
        "bfp"
        "f",
        3, 2, Pause::Pauses, false);
    row("then pause only says weiter", 2,
        "bfp"
        "fp",
        3, 2, Pause::Resumes, false);
    row("forward past the end while paused", 2,
        "bfp"
        "fff",
        5, 2, Pause::Pauses, false);
    row("back to one past the end: nothing", 2,
        "bfp"
        "ff"
        "b",
        3, 2, Pause::Resumes, false);
    row("back to the last slide", 2,
        "bfp"
        "ff"
        "bb",
        2, 2, Pause::Resumes, false);
    row("back to two past the end: the end", 2,
        "bfp"
        "fff"
        "b",
        4, 2, Pause::Resumes, false, Screen::Menu);
    row("forward on the last slide while running", 2,
        "f"
        "f",
        3, 2, Pause::Pauses, true);
    row("its next tick ends the show", 2,
        "f"
        "f"
        "t",
        4, 2, Pause::Pauses, false, Screen::Menu);

    // Speed changes move no slide; cancel ends the show wherever it is.
    row("speed changes", 3, "+-+", 1, 1, Pause::Untouched, true);
    row("cancel", 3,
        "t"
        "x",
        2, 2, Pause::Untouched, false, Screen::Menu);
    row("cancel while paused", 3,
        "b"
        "x",
        1, 1, Pause::Resumes, false, Screen::Menu);
}

void TestSlideShow::presses()
{
    QFETCH(int, slides);
    QFETCH(QString, presses);
    QFETCH(int, number);
    QFETCH(QString, caption);
    QFETCH(Pause, pause);
    QFETCH(bool, running);
    QFETCH(Screen, screen);

    Fixture f(slides);
    f.show->selectModule(1);
    f.show->start();
    f.press(presses);
    QCOMPARE(int(f.show->slideNumber()), number);
    QCOMPARE(f.show->stage().caption(), caption);
    QCOMPARE(f.show->transport().pauseButton(), pause);
    QCOMPARE(f.show->transport().running(), running);
    QCOMPARE(f.clock->isRunning(), running);
    QCOMPARE(f.show->screen(), screen);
    // Only the cancel button shows the menu's title again; the end of the playlist does not.
    QCOMPARE(f.show->menu().titleShown(), presses.endsWith(u'x'));
}

void TestSlideShow::nextShowStartsFresh()
{
    Fixture f;
    f.show->selectModule(1);
    f.show->start();
    f.press("+++++");
    QCOMPARE(f.show->transport().interval(), 1000);
    QVERIFY(!f.show->transport().fasterShown());
    f.press("b"
            "x"); // paused, then cancelled: both speed buttons again
    QVERIFY(f.show->transport().fasterShown() && f.show->transport().slowerShown());
    QCOMPARE(f.show->transport().interval(), 1000); // until the next choice

    // Faster all the way, to the end by itself: the speed button stays hidden in the menu.
    f.show->selectModule(1);
    f.show->start();
    f.press("+++++"
            "tttt");
    QCOMPARE(f.show->screen(), Screen::Menu);
    QVERIFY(!f.show->transport().fasterShown());

    f.show->selectModule(2);
    QCOMPARE(f.show->transport().interval(), 10000);
    QCOMPARE(f.clock->interval(), 10000);
    QVERIFY(!f.show->transport().running());
    f.show->start();
    QVERIFY(f.show->transport().fasterShown() && f.show->transport().slowerShown());
    QCOMPARE(f.show->transport().pauseButton(), Pause::Resumes); // left as the first show left it
    QCOMPARE(int(f.show->slideNumber()), 1);
    QCOMPARE(f.show->stage().caption(), QString("Modul 2 Bild 1"));
    QVERIFY(f.show->transport().running());
}

void TestSlideShow::forwardRestartsTheInterval()
{
    Fixture f(2);
    f.show->selectModule(1);
    f.show->start();
    const int started = f.clock->starts();
    f.show->forward(); // to slide 2: a whole interval for it
    QCOMPARE(f.clock->starts(), started + 1);
    f.show->forward(); // past the end: the clock goes on as it was
    QCOMPARE(f.clock->starts(), started + 1);

    // A new interval reaches the clock at once.
    f.show->slower();
    QCOMPARE(f.clock->interval(), 12000);
}

void TestSlideShow::slideNumberNeverWraps()
{
    Fixture f(2);
    f.show->selectModule(1);
    f.show->start();
    f.press("pp"); // paused on the last slide
    while (f.show->slideNumber() < 32765)
        f.show->forward();
    for (int i = 0; i < 5; ++i)
        f.show->forward();
    QCOMPARE(int(f.show->slideNumber()), 32767);
    QCOMPARE(f.show->screen(), Screen::Show);
    f.show->tick(); // a tick past the largest number ends the show
    QCOMPARE(int(f.show->slideNumber()), 32767);
    QCOMPARE(f.show->screen(), Screen::Menu);
    QVERIFY(!f.show->transport().running());
}

void TestSlideShow::eachOperationReportsOnce_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("parts");
    using S = SlideShow;
    QTest::newRow("tick") << "t" << 1 << int(S::SlidePart);
    QTest::newRow("pause, running on at once") << "p" << 1 << int(S::TransportPart | S::SlidePart);
    QTest::newRow("faster") << "+" << 1 << int(S::TransportPart);
    QTest::newRow("back") << "b" << 1 << int(S::TransportPart | S::SlidePart);
    // The tick one past the last slide changes nothing that is seen: no report.
    QTest::newRow("ticks to the end")
        << "ttt" << 2 << int(S::SlidePart | S::ScreenPart | S::MenuPart);
    QTest::newRow("cancel") << "x" << 1 << int(S::TransportPart | S::ScreenPart | S::MenuPart);
}

void TestSlideShow::eachOperationReportsOnce()
{
    QFETCH(QString, presses);
    QFETCH(int, reports);
    QFETCH(int, parts);
    Fixture f(2);
    f.show->selectModule(1);
    f.show->start();
    QSignalSpy changed(f.show.get(), &SlideShow::changed);
    f.press(presses);
    QCOMPARE(changed.size(), reports);
    SlideShow::Parts all;
    for (const QList<QVariant>& report : changed)
        all |= report.at(0).value<SlideShow::Parts>();
    QCOMPARE(int(all), parts);
}

void TestSlideShow::unreadableScriptChangesNothing()
{
    Fixture f;
    f.dir.mkdir("tv_4.dmo"); // present, but no script
    SlideShow show{DemoFolder(f.dir.path()),
                   SlideShow::Services::immediate(std::make_unique<ManualClock>())};
    QVERIFY(show.menu().available(4));
    show.selectModule(1);
    const LineList before = show.playlist().lines();
    const QString estimate = show.menu().message();

    QSignalSpy changed(&show, &SlideShow::changed);
    QSignalSpy unreadable(&show, &SlideShow::scriptUnreadable);
    for (const int module : {4, 0}) { // alone, and as part of the whole demonstration
        show.selectModule(module);
        QCOMPARE(unreadable.size(), 1);
        const QList<QVariant> report = unreadable.takeFirst();
        QCOMPARE(report.at(0).toString(), QString("tv_4.dmo"));
        QVERIFY2(report.at(1).toString().contains("Verzeichnis"),
                 qPrintable(report.at(1).toString()));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(show.playlist().lines(), before);
        QCOMPARE(show.menu().message(), estimate);
        QVERIFY(show.menu().confirming());
    }
}

void TestSlideShow::confirmationOnlyAfterAChoice()
{
    Fixture f;
    QSignalSpy changed(f.show.get(), &SlideShow::changed);
    f.show->start(); // nothing chosen: there is no "starten" to press
    f.show->decline();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(f.show->screen(), Screen::Menu);

    f.show->selectModule(1);
    f.show->decline(); // "abbrechen": the playlist stays, the message goes
    QVERIFY(!f.show->menu().confirming());
    QVERIFY(!f.show->menu().messageShown());
    QCOMPARE(f.show->playlist().size(), 3);
    f.show->start(); // no confirmation any more
    QCOMPARE(f.show->screen(), Screen::Menu);
}

QTEST_GUILESS_MAIN(TestSlideShow)
#include "test_slide_show.moc"
