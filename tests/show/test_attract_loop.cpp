// The attract loop, driven by a clock that ticks only when told: it waits on the menu page,
// starts the whole demonstration when the wait is over, begins the wait anew after any input and
// again when a show has ended, and never while a show runs.

#include "show/attract_loop.h"
#include "show/slide_show.h"
#include "support/demo_scripts.h"
#include "support/temp_app_dir.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Screen = SlideShow::Screen;

struct Fixture {
    // With `decoder`, pictures are decoded when the test says; otherwise at once.
    explicit Fixture(bool withScripts = true, ManualExecutor* decoder = nullptr)
    {
        if (withScripts) {
            dir.write("tv_1.dmo", numberedScript(1, 2));
            dir.write("tv_2.dmo", numberedScript(2, 1));
        }
        SlideShow::Services services =
            SlideShow::Services::immediate(std::unique_ptr<Clock>(showClock));
        if (decoder)
            services.decoder.reset(decoder);
        show = std::make_unique<SlideShow>(DemoFolder(dir.path()), std::move(services));
        attract = std::make_unique<AttractLoop>(*show, 120, std::unique_ptr<Clock>(waitClock));
    }

    TempAppDir dir;
    ManualClock* showClock = new ManualClock; // owned by the show
    ManualClock* waitClock = new ManualClock; // owned by the loop
    std::unique_ptr<SlideShow> show;
    std::unique_ptr<AttractLoop> attract;
};

} // namespace

class TestAttractLoop : public QObject {
    Q_OBJECT
private slots:
    void waitsOnTheMenuAndStartsTheWholeDemo();
    void inputBeginsTheWaitAnew();
    void waitsAgainWhenTheShowEnds();
    void noWaitDuringAShowStartedByHand();
    void nothingToPlayKeepsWaiting();
    void unreadableScriptKeepsWaiting();
    void slowStartIsNotStartedTwice();
};

void TestAttractLoop::waitsOnTheMenuAndStartsTheWholeDemo()
{
    Fixture f;
    QCOMPARE(f.waitClock->interval(), 120000);
    QVERIFY(f.waitClock->isRunning());
    QVERIFY(f.attract->isWaiting());
    QSignalSpy starting(f.attract.get(), &AttractLoop::starting);

    f.waitClock->elapse();
    QCOMPARE(starting.size(), 1);
    QCOMPARE(f.show->screen(), Screen::Show);
    // The whole demonstration: both modules' slides, from the first.
    QCOMPARE(f.show->playlist().size(), 3);
    QCOMPARE(f.show->slideNumber(), 1);
    QCOMPARE(f.show->stage().caption(), QStringLiteral("Modul 1 Bild 1"));
    QVERIFY(f.showClock->isRunning());
    QVERIFY(!f.waitClock->isRunning());
    QVERIFY(!f.attract->isWaiting());
}

void TestAttractLoop::inputBeginsTheWaitAnew()
{
    Fixture f;
    const int starts = f.waitClock->starts();
    f.attract->noteInput();
    QCOMPARE(f.waitClock->starts(), starts + 1); // each start is a whole wait
    QVERIFY(f.waitClock->isRunning());
    // The user chose a module and looks at the estimate: still the menu page, still waiting.
    f.show->selectModule(2);
    f.attract->noteInput();
    QCOMPARE(f.waitClock->starts(), starts + 2);
    f.waitClock->elapse();
    QCOMPARE(f.show->screen(), Screen::Show);
    QCOMPARE(f.show->playlist().size(), 3); // the whole demonstration, not module 2
}

void TestAttractLoop::waitsAgainWhenTheShowEnds()
{
    Fixture f;
    f.waitClock->elapse();
    QCOMPARE(f.show->screen(), Screen::Show);
    const int starts = f.waitClock->starts();
    f.attract->noteInput(); // input during the show does not start a wait
    QCOMPARE(f.waitClock->starts(), starts);
    QVERIFY(!f.waitClock->isRunning());
    // Three slides: the tick after the last leaves it up, the next ends the show.
    for (int tick = 0; tick < 4; ++tick)
        f.showClock->elapse();
    QCOMPARE(f.show->screen(), Screen::Menu);
    QCOMPARE(f.waitClock->starts(), starts + 1);
    QVERIFY(f.waitClock->isRunning());
    f.waitClock->elapse();
    QCOMPARE(f.show->screen(), Screen::Show); // and the day goes on
}

void TestAttractLoop::noWaitDuringAShowStartedByHand()
{
    Fixture f;
    f.show->selectModule(1);
    f.show->start();
    QVERIFY(!f.waitClock->isRunning());
    f.show->cancel();
    QVERIFY(f.waitClock->isRunning());
}

void TestAttractLoop::nothingToPlayKeepsWaiting()
{
    Fixture f(false);
    QSignalSpy starting(f.attract.get(), &AttractLoop::starting);
    f.waitClock->elapse();
    QCOMPARE(starting.size(), 0);
    QCOMPARE(f.show->screen(), Screen::Menu);
    QVERIFY(f.waitClock->isRunning());
}

void TestAttractLoop::unreadableScriptKeepsWaiting()
{
    Fixture f;
    // There, but not a script: it cannot be read.
    QVERIFY(QFile::remove(f.dir.path() + "tv_2.dmo"));
    f.dir.mkdir("tv_2.dmo");
    QSignalSpy starting(f.attract.get(), &AttractLoop::starting);
    const int starts = f.waitClock->starts();
    f.waitClock->elapse();
    QCOMPARE(starting.size(), 1);
    QCOMPARE(f.show->screen(), Screen::Menu);
    QCOMPARE(f.waitClock->starts(), starts + 1); // tried again after the next wait
    QVERIFY(f.attract->isWaiting());
}

void TestAttractLoop::slowStartIsNotStartedTwice()
{
    auto* decoder = new ManualExecutor; // owned by the show
    Fixture f(true, decoder);
    QSignalSpy starting(f.attract.get(), &AttractLoop::starting);
    f.waitClock->elapse();
    QVERIFY(f.show->starting()); // its first picture is decoding
    f.waitClock->elapse();       // another wait has passed meanwhile
    QCOMPARE(starting.size(), 1);
    decoder->runAll();
    QCOMPARE(f.show->screen(), Screen::Show);
    QCOMPARE(f.show->stage().caption(), QStringLiteral("Modul 1 Bild 1"));
    QVERIFY(!f.waitClock->isRunning());

    // A visitor who takes over a show that is starting has it; the wait begins anew.
    f.show->cancel();
    f.waitClock->elapse();
    QVERIFY(f.show->starting());
    f.attract->noteInput();
    f.show->selectModule(2);
    decoder->runAll();
    QCOMPARE(f.show->screen(), Screen::Menu);
    QVERIFY(f.show->menu().confirming());
    QVERIFY(f.waitClock->isRunning());
    f.waitClock->elapse();
    decoder->runAll();
    QCOMPARE(f.show->screen(), Screen::Show);
    QCOMPARE(starting.size(), 3);
}

QTEST_GUILESS_MAIN(TestAttractLoop)
#include "test_attract_loop.moc"
