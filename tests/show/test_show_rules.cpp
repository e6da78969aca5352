// The running-time estimate, the speed steps and the transport panel's states, against the
// figures and captions the window must show; the stage's caption size from slide to slide.

#include "show/estimate.h"
#include "show/stage.h"
#include "show/transport.h"

#include <QTest>

namespace {

using transport::PauseButton;
using transport::Transport;

// 'c' a module chosen, 's' the show on the screen, 'p' pause, 'b' back, 'f' forward with a next
// slide, 'F' forward past the last, '+' faster, '-' slower, 'x' cancel, 'e' the end of the
// playlist. Returns the presses of the pause button that brought the next slide at once.
int press(Transport& t, const QString& presses)
{
    // Each pause press adds what t.pause() returns, so the count is the number of presses that
    // brought the next slide at once. For example, "csppp" gives 1 + 0 + 1 = 2.
    int nextNow = 0;
    // A character with no case in the switch falls through and changes nothing. Unlike the races
    // fixture, a mistyped step here does not fail the row.
    for (const QChar c : presses) {
        switch (c.unicode()) {
        case u'c':
            t.choose();
            break;
        case u's':
            t.start();
            break;
        case u'p':
            nextNow += t.pause();
            break;
        case u'b':
            t.back();
            break;
        case u'f':
            // The flag says whether a next slide exists: 'f' passes true, and 'F' passes false for
            // a press past the last slide.
            t.forward(true);
            break;
        case u'F':
            t.forward(false);
            break;
        case u'+':
            t.faster();
            break;
        case u'-':
            t.slower();
            break;
        case u'x':
            t.cancel();
            break;
        case u'e':
            t.end();
            break;
        }
    }
    return nextNow;
}

} // namespace

// Needed so that PauseButton can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(PauseButton)

class TestShowRules : public QObject {
    Q_OBJECT
private slots:
    void minutes_data();
    void minutes();
    void estimateText();
    void speedSteps_data();
    void speedSteps();
    void transportPanel_data();
    void transportPanel();
    void captionSizeCarriesOver_data();
    void captionSizeCarriesOver();
};

// The rows follow one rule. Seconds are lines times the whole seconds of the interval. Below 200 s
// they are multiplied by 1.2, from 200 s on 40 is added, and the minutes are floored. For example,
// 25 lines give 250 + 40 = 290 s, which is 4 minutes.
void TestShowRules::minutes_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("expected");
    QTest::newRow("25 lines: 250 s + 40") << 25 << 10000 << 4;
    // 8 lines × 10 s = 80 s, and 80 × 1.2 = 96 s, which floors to 1 minute.
    QTest::newRow("8 lines: 80 s × 1.2") << 8 << 10000 << 1;
    QTest::newRow("5 lines: exactly 60 s") << 5 << 10000 << 1;
    QTest::newRow("19 lines: 228 s") << 19 << 10000 << 3;
    // 200 s is the first total that takes the addition: 200 + 40 = 240 s gives 4 minutes, where ×
    // 1.2 would give the same 240.
    QTest::newRow("20 lines: 200 s takes the addition") << 20 << 10000 << 4;
    QTest::newRow("26 lines: 300 s") << 26 << 10000 << 5;
    QTest::newRow("empty playlist") << 0 << 10000 << 0;
    // 2500 ms counts as 2 s, so 50 lines give 100 s. That is below 200, so 100 × 1.2 = 120 s,
    // which is 2 minutes.
    QTest::newRow("2500 ms counts 2 s") << 50 << 2500 << 2;
    // 32767 lines × 10 s = 327670 s, plus 40 is 327710 s, which floors to 5461 minutes.
    QTest::newRow("longest playlist") << 32767 << 10000 << 5461;
}

void TestShowRules::minutes()
{
    QFETCH(int, lines);
    QFETCH(int, interval);
    QFETCH(int, expected);
    QCOMPARE(estimate::minutes(lines, interval), expected);
}

void TestShowRules::estimateText()
{
    const QString text = estimate::text(4);
    // Lines are parted by "\n\r", newline first. Five parts with four of each character mean every
    // break is exactly that pair and none trails.
    const QStringList lines = text.split("\n\r");
    QCOMPARE(lines.size(), 5);
    QCOMPARE(text.count('\n'), 4);
    QCOMPARE(text.count('\r'), 4);
    QVERIFY(!text.endsWith('\r') && !text.endsWith('\n'));
    for (const QString& line : lines)
        QVERIFY(!line.endsWith(' '));
    QCOMPARE(lines[0], QString(17, ' ') + "Die Vorführung des gewählten Moduls");
    // The figure sits with four blanks before it and three after, and the last two checks show
    // this spacing holds for 0 and for a four-digit 5461.
    QCOMPARE(lines[1], QString(28, ' ') + "beträgt ca." + QString(4, ' ') + "4" + QString(3, ' ') +
                           "Minuten");
    QCOMPARE(lines[2], QString());
    QCOMPARE(lines[3], QString(16, ' ') + "Sie können die DEMO  jederzeit  anhalten -");
    QCOMPARE(lines[4], QString(18, ' ') + "langsamer oder schneller laufen lassen");
    QCOMPARE(estimate::text(0).split("\n\r")[1].trimmed(), QString("beträgt ca.    0   Minuten"));
    QCOMPARE(estimate::text(5461).split("\n\r")[1].trimmed(),
             QString("beträgt ca.    5461   Minuten"));
}

// Intervals move in steps of 2000 ms between 1000 and 20000. Faster hides its button as soon as it
// reaches 1000. Slower only hides when pressed again at 20000. An interval off the grid, such as
// 3000, still moves by 2000, to 5000.
void TestShowRules::speedSteps_data()
{
    QTest::addColumn<bool>("faster");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("faster 10000") << true << 10000 << 8000 << false;
    QTest::newRow("faster 4000") << true << 4000 << 2000 << false;
    QTest::newRow("faster 2000 reaches the bound") << true << 2000 << 1000 << true;
    QTest::newRow("faster 1000 stays") << true << 1000 << 1000 << true;
    QTest::newRow("slower 1000 back on the grid") << false << 1000 << 2000 << false;
    QTest::newRow("slower 2000") << false << 2000 << 4000 << false;
    QTest::newRow("slower 18000 reaches 20000, still shown") << false << 18000 << 20000 << false;
    QTest::newRow("slower 20000 stays and hides") << false << 20000 << 20000 << true;
    QTest::newRow("slower off the grid") << false << 3000 << 5000 << false;
}

void TestShowRules::speedSteps()
{
    QFETCH(bool, faster);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, hidden);
    // A step gives both the new interval and whether the pressed button is hidden afterwards.
    const auto step = faster ? transport::faster(from) : transport::slower(from);
    QCOMPARE(step.interval, to);
    QCOMPARE(step.hidePressed, hidden);
}

void TestShowRules::transportPanel_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("running");
    QTest::addColumn<PauseButton>("pause");
    QTest::addColumn<bool>("faster");
    QTest::addColumn<bool>("slower");
    QTest::addColumn<int>("nextNow");

    // nextNow defaults to 0, since most rows press no pause that brings a slide at once.
    const auto row = [](const char* name, const char* presses, int interval, bool running,
                        PauseButton pause, bool faster, bool slower, int nextNow = 0) {
        QTest::newRow(name) << QString(presses) << interval << running << pause << faster << slower
                            << nextNow;
    };
    using P = PauseButton;
    row("as laid out", "", 10000, false, P::Untouched, true, true);
    row("a show runs", "cs", 10000, true, P::Untouched, true, true);
    row("anhalten runs on at once", "csp", 10000, true, P::Pauses, true, true, 1);
    row("STOP pauses", "cspp", 10000, false, P::Resumes, true, true, 1);
    row("weiter runs on at once", "csppp", 10000, true, P::Pauses, true, true, 2);
    row("back pauses", "csb", 10000, false, P::Resumes, true, true);
    row("forward runs again", "csbf", 10000, true, P::Pauses, true, true);
    // Forward past the last slide does not restart the clock, yet the button still reads Pauses.
    // The next row shows the following pause press only switches it to Resumes and brings nothing.
    row("forward past the last leaves it paused", "csbF", 10000, false, P::Pauses, true, true);
    row("then pause only says weiter", "csbFp", 10000, false, P::Resumes, true, true);
    row("forward past the last while running", "csF", 10000, true, P::Pauses, true, true);
    // Five presses take 10000 to 8000, 6000, 4000, 2000 and then 1000, where faster is hidden.
    row("five times faster", "cs+++++", 1000, true, P::Untouched, false, true);
    row("slower from the fastest", "cs+++++-", 2000, true, P::Untouched, true, true);
    row("slower to the slowest", "cs-----", 20000, true, P::Untouched, true, true);
    // Five presses reach 20000 with slower still shown; the sixth press, at 20000, hides it.
    row("slower at the slowest hides it", "cs------", 20000, true, P::Untouched, true, false);
    // Back pauses the show, and two faster presses still take 10000 to 6000 without starting the
    // clock.
    row("speed while paused", "csb++", 6000, false, P::Resumes, true, true);
    row("cancel shows both speed buttons", "cs+++++x", 1000, false, P::Untouched, true, true);
    // The end keeps the interval and the hidden faster button. Only a new choice, in the next row,
    // resets them to 10000 and shows both buttons.
    row("the end leaves them as they are", "cs+++++e", 1000, false, P::Untouched, false, true);
    row("a new choice: start interval, both buttons", "cs+++++ec", 10000, false, P::Untouched, true,
        true);
    // The Resumes caption left by back survives the cancel, the new choice and the start.
    row("the pause caption outlives the show", "csbxcs", 10000, true, P::Resumes, true, true);
}

void TestShowRules::transportPanel()
{
    QFETCH(QString, presses);
    QFETCH(int, interval);
    QFETCH(bool, running);
    QFETCH(PauseButton, pause);
    QFETCH(bool, faster);
    QFETCH(bool, slower);
    QFETCH(int, nextNow);

    // A fresh Transport for each row, so no state carries from one row to the next.
    Transport t;
    QCOMPARE(press(t, presses), nextNow);
    QCOMPARE(t.interval(), interval);
    QCOMPARE(t.running(), running);
    QCOMPARE(t.pauseButton(), pause);
    QCOMPARE(t.fasterShown(), faster);
    QCOMPARE(t.slowerShown(), slower);
}

// Sizes from 1 to 2160 points are taken, half points included. Zero, negatives, fractions below 1
// and anything above 2160 keep the size before.
void TestShowRules::captionSizeCarriesOver_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("shown");
    QTest::newRow("a size the caption takes") << 12.0 << 9.75 << 12.0;
    QTest::newRow("half points") << 10.5 << 9.75 << 10.5;
    QTest::newRow("0 from an empty field keeps the size") << 0.0 << 14.0 << 14.0;
    QTest::newRow("below 1 point keeps it") << 0.5 << 14.0 << 14.0;
    QTest::newRow("the smallest") << 1.0 << 14.0 << 1.0;
    QTest::newRow("the largest") << 2160.0 << 14.0 << 2160.0;
    QTest::newRow("above it keeps the size") << 2160.5 << 14.0 << 14.0;
    QTest::newRow("negative keeps it") << -12.0 << 8.0 << 8.0;
}

void TestShowRules::captionSizeCarriesOver()
{
    QFETCH(double, asked);
    QFETCH(double, before);
    QFETCH(double, shown);
    QCOMPARE(Stage::captionPointsAfter(asked, before), shown);

    // On the stage: the slide's caption at that size, or at the one before.
    Stage stage;
    SlideValues first;
    first.fontSize = before;
    stage.put(first, {}, {});
    SlideValues next;
    next.fontSize = asked;
    next.caption = QStringLiteral("Bildunterschrift");
    stage.put(next, {}, {});
    // The stage's points are compared only when stage_layout::labelTakes accepts the earlier size.
    // The caption text is checked in every row.
    if (stage_layout::labelTakes(before))
        QCOMPARE(stage.captionPoints(), shown);
    QCOMPARE(stage.caption(), next.caption);
}

QTEST_GUILESS_MAIN(TestShowRules)
#include "test_show_rules.moc"
