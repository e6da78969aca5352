// The road of a demonstration on the real widgets: module selection, the estimate, starting,
// the clock, the transport buttons and their keys.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/list_box.h"
#include "forms/controls/picture_box.h"
#include "shell/tv_demo.h"
#include "support/temp_app_dir.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// A script of `count` records whose captions name the module and the slide.
QByteArray script(int module, int count)
{
    QByteArray text;
    // Slides are counted from 1, so module 2 with count 3 yields the captions "Modul 2 Bild 1" to
    // "Modul 2 Bild 3". The tests compare these against Label1 and against List2's lines.
    for (int i = 1; i <= count; ++i)
        text += "s.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nModul " + QByteArray::number(module) +
                " Bild " + QByteArray::number(i) + "\r\n";
    return text;
}

QString caption(const QString& line)
{
    // A List2 line holds the caption from character 79 on. The line starts with the slide number
    // in three digits, as the "001" checks show.
    return line.mid(79);
}

} // namespace

// Each slot makes its own TempAppDir and window, so no state carries from one test to the next.
// Command1(n) loads the script tv_n.dmo, and Command1(0) loads all of them. Command2 holds the
// start and abort buttons, and Command5 holds the transport buttons.
class TestShow : public QObject {
    Q_OBJECT
private slots:
    void gesamteDemoLoadsAvailableModulesInOrder();
    void selectionReplacesThePlaylist();
    void selectionShowsTheEstimate();
    void unreadableScriptChangesNothing();
    void startAndAbort();
    void runsToTheEndByItself();
    void pauseButtonCaptions();
    void backAndForward();
    void forwardPastTheEnd();
    void speedButtons();
    void cancelAndNextShow();
    void slideNumberNeverWraps();
    void keysDriveTheButtons();
    void keysOnlyDuringAShow();

private:
    // A window on a directory with the scripts of `modules` (count records each), started up.
    std::unique_ptr<tv_demo> window(TempAppDir& dir, const QList<int>& modules, int count = 3);
};

std::unique_ptr<tv_demo> TestShow::window(TempAppDir& dir, const QList<int>& modules, int count)
{
    // The scripts are written before the window is constructed and Form_Load runs. The window is
    // then shown, because the key tests need it visible and active.
    for (int m : modules)
        dir.write(QString("tv_%1.dmo").arg(m), script(m, count));
    auto w = std::make_unique<tv_demo>(dir.path());
    w->Form_Load();
    w->show();
    return w;
}

void TestShow::gesamteDemoLoadsAvailableModulesInOrder()
{
    TempAppDir dir;
    // The modules are given out of order, with two slides each. The expected playlist is sorted by
    // module number: 1, 3, 4, 6, 7, 8, giving twelve captions.
    auto w = window(dir, {8, 1, 3, 4, 6, 7}, 2);
    QTest::mouseClick(w->Command1(0), Qt::LeftButton);
    QStringList captions;
    for (const QStringView line : w->List2()->items())
        captions << caption(line.toString());
    QStringList expected;
    for (int m : {1, 3, 4, 6, 7, 8})
        expected << QString("Modul %1 Bild 1").arg(m) << QString("Modul %1 Bild 2").arg(m);
    QCOMPARE(captions, expected);
    // Item 2 is the first slide of module 3, after the two slides of module 1, so its number
    // restarts at 001.
    QCOMPARE(w->List2()->item(2).left(3), QString("001")); // each script numbered afresh
}

void TestShow::selectionReplacesThePlaylist()
{
    TempAppDir dir;
    auto w = window(dir, {3, 5}, 4);
    // Selecting module 3 and then module 5 leaves 4 entries, not 8, because each selection
    // replaces the playlist.
    QTest::mouseClick(w->Command1(3), Qt::LeftButton);
    QTest::mouseClick(w->Command1(5), Qt::LeftButton);
    QCOMPARE(w->List2()->count(), 4);
    QCOMPARE(caption(w->List2()->item(0)), QString("Modul 5 Bild 1"));
    QTest::mouseClick(w->Command1(5), Qt::LeftButton);
    QCOMPARE(w->List2()->count(), 4); // read again, not appended
}

void TestShow::selectionShowsTheEstimate()
{
    TempAppDir dir;
    auto w = window(dir, {2}, 25);
    // Before any module is selected, Label11 holds the startup text.
    QVERIFY(w->Label11()->caption().startsWith(" Die Demo ist nicht komplett"));
    w->Timer1()->setInterval(4000); // as a previous show might have left it
    QTest::mouseClick(w->Command1(2), Qt::LeftButton);
    // Selecting a module resets the interval to 10000 ms, whatever a previous show left. With 25
    // slides at 10 s each, that is 250 s, which matches the "4 Minuten" estimate checked below.
    QCOMPARE(w->Timer1()->interval(), 10000);
    QVERIFY(!w->Timer1()->isActive());
    QVERIFY(!w->Label3()->isVisible());
    QVERIFY(w->Label11()->isVisible());
    QVERIFY(w->Label11()->caption().contains("beträgt ca.    4   Minuten"));
    QVERIFY(w->Command2(1)->isVisible());
    QVERIFY(w->Command2(2)->isVisible());
    QVERIFY(w->Command1(1)->isVisible()); // the menu stays usable
}

void TestShow::unreadableScriptChangesNothing()
{
    TempAppDir dir;
    auto w = window(dir, {1});
    // A directory under a script's name counts as present, so button 4 is enabled. Reading it as a
    // script fails. The window is built anew so that it sees the new entry.
    dir.mkdir("tv_4.dmo"); // present, but no script
    w = std::make_unique<tv_demo>(dir.path());
    w->Form_Load();
    w->show();
    QVERIFY(w->Command1(4)->isEnabled());
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    const LineList before = w->List2()->items();
    const QString estimate = w->Label11()->caption();

    QString message;
    // The click blocks inside the message box's own event loop. A zero-delay timer therefore runs
    // only once that box is up: it reads the message and accepts the box, so mouseClick can
    // return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        message = box->text() + " " + box->informativeText();
        box->accept();
    });
    QTest::mouseClick(w->Command1(4), Qt::LeftButton);
    QVERIFY(message.contains("tv_4.dmo"));
    QVERIFY(message.contains("Verzeichnis"));
    QCOMPARE(w->List2()->items(), before);
    QCOMPARE(w->Label11()->caption(), estimate);
    QVERIFY(w->Command2(1)->isVisible());

    // "Gesamte Demo" reads the same script and fails the same way, leaving everything as it was.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(w->Command1(0), Qt::LeftButton);
    QCOMPARE(w->List2()->items(), before);
}

void TestShow::startAndAbort()
{
    TempAppDir dir;
    auto w = window(dir, {1});
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    // Aborting returns to the menu but keeps the loaded playlist of 3 slides.
    QTest::mouseClick(w->Command2(2), Qt::LeftButton); // abbrechen
    QVERIFY(!w->Command2(1)->isVisible());
    QVERIFY(!w->Label11()->isVisible());
    QVERIFY(!w->Label3()->isVisible());
    QVERIFY(w->Command1(1)->isVisible());
    QCOMPARE(w->List2()->count(), 3);

    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton); // starten
    QVERIFY(w->Timer1()->isActive());
    QCOMPARE(w->Timer1()->interval(), 10000);
    QCOMPARE(w->bild_nr, 1);
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 1"));
    QVERIFY(w->Picture1()->isVisible());
    QVERIFY(w->Frame2()->isVisible());
    QVERIFY(w->Frame3()->isVisible());
    QVERIFY(!w->Command1(1)->isVisible());
    QVERIFY(!w->Command2(1)->isVisible());
    QVERIFY(!w->Image6()->stretch());
}

void TestShow::runsToTheEndByItself()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 3);
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);
    // Timer1_Timer is called directly so the test need not wait out the 10000 ms interval.
    w->Timer1_Timer();
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 2"));
    w->Timer1_Timer();
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 3"));
    // With 3 slides, this tick makes bild_nr 4, one past the last, which keeps slide 3 up.
    w->Timer1_Timer(); // the last slide stays up for a second interval
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 3"));
    QVERIFY(w->Frame2()->isVisible());
    // The fourth tick reaches 5, two past the last, which ends the show.
    w->Timer1_Timer(); // then the show ends in menu mode
    QVERIFY(!w->Timer1()->isActive());
    QVERIFY(w->Command1(1)->isVisible());
    QVERIFY(!w->Picture1()->isVisible());
    QVERIFY(!w->Label3()->isVisible()); // only the cancel button shows the title again
}

void TestShow::pauseButtonCaptions()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 5);
    FaceButton* pause = w->Command5(1);
    QCOMPARE(pause->caption(), QString("anhalten"));
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);

    // The pause button's caption goes "anhalten", then "STOP", then "weiter", then "STOP". Only a
    // click while it reads "STOP" stops the timer.
    QTest::mouseClick(pause, Qt::LeftButton); // "anhalten" does not pause: the next slide, now
    QCOMPARE(pause->caption(), QString("STOP"));
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 2"));
    QVERIFY(w->Timer1()->isActive());

    QTest::mouseClick(pause, Qt::LeftButton); // pauses
    QCOMPARE(pause->caption(), QString("weiter"));
    QVERIFY(!w->Timer1()->isActive());
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 2"));

    QTest::mouseClick(pause, Qt::LeftButton); // continues with the next slide at once
    QCOMPARE(pause->caption(), QString("STOP"));
    QVERIFY(w->Timer1()->isActive());
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 3"));
}

void TestShow::backAndForward()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 4);
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);

    // Going back on slide 1 keeps bild_nr at 1 instead of going to 0, and it pauses the show.
    QTest::mouseClick(w->Command5(2), Qt::LeftButton); // back on slide 1: stays, paused
    QCOMPARE(w->bild_nr, 1);
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 1"));
    QCOMPARE(w->Command5(1)->caption(), QString("weiter"));
    QVERIFY(!w->Timer1()->isActive());

    // Going forward while paused restarts the timer and sets the pause caption back to "STOP".
    QTest::mouseClick(w->Command5(3), Qt::LeftButton); // forward: runs again
    QCOMPARE(w->bild_nr, 2);
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 2"));
    QCOMPARE(w->Command5(1)->caption(), QString("STOP"));
    QVERIFY(w->Timer1()->isActive());
}

void TestShow::forwardPastTheEnd()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 2);
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);
    QTest::mouseClick(w->Command5(2), Qt::LeftButton); // paused on slide 1
    QTest::mouseClick(w->Command5(3), Qt::LeftButton); // slide 2, running
    QTest::mouseClick(w->Command5(1), Qt::LeftButton); // paused
    // With 2 slides, three forward clicks take bild_nr from 2 to 5 without ending the show, and
    // the caption stays on slide 2.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w->Command5(3), Qt::LeftButton); // past the end: nothing shown
    QCOMPARE(w->bild_nr, 5);
    QCOMPARE(w->Command5(1)->caption(), QString("STOP"));
    QVERIFY(!w->Timer1()->isActive()); // still paused, although the caption reads STOP
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 2"));

    // Stepping back from 5 gives 4, two past the last of 2 slides, and that number ends the show.
    QTest::mouseClick(w->Command5(2), Qt::LeftButton); // 4: two past the last: the end
    QVERIFY(w->Command1(1)->isVisible());
    QVERIFY(!w->Frame2()->isVisible());
}

void TestShow::speedButtons()
{
    TempAppDir dir;
    auto w = window(dir, {1});
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);
    FaceButton* faster = w->Command5(4);
    FaceButton* slower = w->Command5(5);
    // Each faster click takes the interval down from 10000 in 2000 ms steps, and the last step
    // goes from 2000 to 1000. At 1000 the faster button hides itself.
    const QList<int> down = {8000, 6000, 4000, 2000, 1000};
    for (int expected : down) {
        QVERIFY(faster->isVisible());
        QTest::mouseClick(faster, Qt::LeftButton);
        QCOMPARE(w->Timer1()->interval(), expected);
    }
    QVERIFY(!faster->isVisible());
    QVERIFY(slower->isVisible());
    QTest::mouseClick(slower, Qt::LeftButton);
    QCOMPARE(w->Timer1()->interval(), 2000);
    QVERIFY(faster->isVisible());
    // Going slower from 2000, nine steps of 2000 reach 20000. The button hides only when it is
    // clicked again at that ceiling.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(slower, Qt::LeftButton);
    QCOMPARE(w->Timer1()->interval(), 20000);
    QVERIFY(slower->isVisible()); // reaching 20000 leaves it shown
    QTest::mouseClick(slower, Qt::LeftButton);
    QCOMPARE(w->Timer1()->interval(), 20000);
    QVERIFY(!slower->isVisible());
}

void TestShow::cancelAndNextShow()
{
    TempAppDir dir;
    auto w = window(dir, {1, 2});
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);
    // Five faster clicks reach 1000 and hide the faster button. The back click on slide 1 then
    // leaves the caption at "weiter".
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(w->Command5(4), Qt::LeftButton);
    QTest::mouseClick(w->Command5(2), Qt::LeftButton); // paused: "weiter"
    QTest::mouseClick(w->Command5(6), Qt::LeftButton); // cancel
    QVERIFY(!w->Timer1()->isActive());
    QVERIFY(w->Label3()->isVisible());
    QVERIFY(w->Command1(2)->isVisible());
    QVERIFY(!w->Picture1()->isVisible());
    // The speed buttons are no longer hidden in their own right after cancel, although their frame
    // is not on screen.
    QVERIFY(!w->Command5(4)->isHidden());
    QVERIFY(!w->Command5(5)->isHidden());

    QTest::mouseClick(w->Command1(2), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);
    // A new show starts at 10000 ms with both speed buttons shown. The pause caption keeps the
    // "weiter" left by the cancelled show.
    QCOMPARE(w->Timer1()->interval(), 10000);
    QVERIFY(w->Command5(4)->isVisible());
    QVERIFY(w->Command5(5)->isVisible());
    QCOMPARE(w->Command5(1)->caption(), QString("weiter"));
    QCOMPARE(w->Label1()->caption(), QString("Modul 2 Bild 1"));
}

void TestShow::slideNumberNeverWraps()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 2);
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);
    // The first click shows slide 2 and reads "STOP". The second click pauses, so the timer cannot
    // interfere while bild_nr is set by hand.
    QTest::mouseClick(w->Command5(1), Qt::LeftButton);
    QTest::mouseClick(w->Command5(1), Qt::LeftButton); // paused
    w->bild_nr = 32765;
    for (int i = 0; i < 5; ++i)
        w->Command5_Click(3);
    QCOMPARE(w->bild_nr, std::int16_t{32767});
    QVERIFY(w->Frame2()->isVisible());
    w->Timer1_Timer(); // a tick past the largest number ends the show
    QCOMPARE(w->bild_nr, std::int16_t{32767});
    QVERIFY(w->Command1(1)->isVisible());
    QVERIFY(!w->Timer1()->isActive());
}

void TestShow::keysDriveTheButtons()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 6);
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    QTest::mouseClick(w->Command2(1), Qt::LeftButton);
    // Key clicks reach the window only once it is active.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->Command5(2)->setFocus(); // a focused button must not take the keys' place

    // Space acts as the pause button, Right as forward, Left as back, plus as faster, keypad minus
    // as slower, and Escape as cancel.
    QTest::keyClick(w.get(), Qt::Key_Space);
    QCOMPARE(w->Command5(1)->caption(), QString("STOP"));
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 2"));
    QTest::keyClick(w.get(), Qt::Key_Space);
    QCOMPARE(w->Command5(1)->caption(), QString("weiter"));
    QTest::keyClick(w.get(), Qt::Key_Right);
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 3"));
    QTest::keyClick(w.get(), Qt::Key_Left);
    QCOMPARE(w->Label1()->caption(), QString("Modul 1 Bild 2"));
    QVERIFY(!w->Timer1()->isActive());

    // Seven plus presses from 10000 pass 8000, 6000, 4000, 2000 and 1000. The last two presses
    // leave the interval at the 1000 floor.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(w.get(), Qt::Key_Plus);
    QCOMPARE(w->Timer1()->interval(), 1000);
    QTest::keyClick(w.get(), Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(w->Timer1()->interval(), 2000);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->Command1(1)->isVisible());
    QVERIFY(w->Label3()->isVisible());
}

void TestShow::keysOnlyDuringAShow()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 3);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // No show is running, so forward and faster keys leave the slide number, the interval and the
    // pause caption at their startup values.
    QTest::keyClick(w.get(), Qt::Key_Right);
    QTest::keyClick(w.get(), Qt::Key_Plus);
    QCOMPARE(w->bild_nr, 0);
    QCOMPARE(w->Timer1()->interval(), 10000);
    QCOMPARE(w->Command5(1)->caption(), QString("anhalten"));
}

QTEST_MAIN(TestShow)
#include "test_show.moc"
