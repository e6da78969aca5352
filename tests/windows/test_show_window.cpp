// The road of a demonstration on the real widgets: module selection, the estimate, starting,
// the clock, and the transport buttons and their keys, each press sequence by clicks and by keys
// with what the window then shows.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "support/demo_scripts.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Playlist lines are fixed-width records; the caption is everything after the first 79 characters.
QString caption(QStringView line)
{
    return line.mid(79).toString();
}

} // namespace

// Drives the show through real clicks and key presses, then checks the playlist, the transport
// state and which controls are visible.
class TestShowWindow : public QObject {
    Q_OBJECT
private slots:
    void gesamteDemoLoadsAvailableModulesInOrder();
    void selectionReplacesThePlaylist();
    void selectionShowsTheEstimate();
    void unreadableScriptChangesNothing();
    void startAndAbort();
    void transport_data();
    void transport();
    void cancelAndNextShow();
    void keysOnlyDuringAShow();

private:
    // A window on a directory with the scripts of `modules` (count records each), started up.
    std::unique_ptr<DemoWindow> window(TempAppDir& dir, const QList<int>& modules, int count = 3);
};

// Each module gets numberedScript(m, count), and the tests expect captions of the form "Modul m
// Bild k" from it; the window is shown so that visibility and focus checks apply.
std::unique_ptr<DemoWindow> TestShowWindow::window(TempAppDir& dir, const QList<int>& modules,
                                                   int count)
{
    for (int m : modules)
        dir.write(QString("tv_%1.dmo").arg(m), numberedScript(m, count));
    auto w = std::make_unique<DemoWindow>(dir.path());
    w->window().show();
    return w;
}

// Scripts are written out of order and modules 2 and 5 are missing; the whole-demo button must
// load the present ones in ascending module order.
void TestShowWindow::gesamteDemoLoadsAvailableModulesInOrder()
{
    TempAppDir dir;
    auto w = window(dir, {8, 1, 3, 4, 6, 7}, 2);
    QTest::mouseClick(w->controls().moduleButtons[0], Qt::LeftButton);
    QStringList captions;
    for (const QStringView line : w->show().playlist().lines())
        captions << caption(line.toString());
    QStringList expected;
    for (int m : {1, 3, 4, 6, 7, 8})
        expected << QString("Modul %1 Bild 1").arg(m) << QString("Modul %1 Bild 2").arg(m);
    QCOMPARE(captions, expected);
    // Index 2 is module 3's first slide; its number starts again at 001.
    QCOMPARE(w->show().playlist().lines().at(2).left(3),
             QString("001")); // each script numbered afresh
}

// Selecting module 3 and then module 5 must leave only module 5's four slides.
void TestShowWindow::selectionReplacesThePlaylist()
{
    TempAppDir dir;
    auto w = window(dir, {3, 5}, 4);
    QTest::mouseClick(w->controls().moduleButtons[3], Qt::LeftButton);
    QTest::mouseClick(w->controls().moduleButtons[5], Qt::LeftButton);
    QCOMPARE(w->show().playlist().size(), 4);
    QCOMPARE(caption(w->show().playlist().lines().at(0)), QString("Modul 5 Bild 1"));
    QTest::mouseClick(w->controls().moduleButtons[5], Qt::LeftButton);
    QCOMPARE(w->show().playlist().size(), 4); // read again, not appended
}

// One module with 25 slides: before any choice the message label holds the hint about missing
// modules, and choosing the module replaces it with the estimate.
void TestShowWindow::selectionShowsTheEstimate()
{
    TempAppDir dir;
    auto w = window(dir, {2}, 25);
    QVERIFY(w->controls().messageLabel->caption().startsWith(" Die Demo ist nicht komplett"));
    // Each faster step removes 2000 ms, so three steps take 10000 down to 4000.
    for (int i = 0; i < 3; ++i)
        w->show().faster(); // as a previous show might have left it
    QCOMPARE(w->show().transport().interval(), 4000);
    QTest::mouseClick(w->controls().moduleButtons[2], Qt::LeftButton);
    // Choosing a module resets the interval to 10000 ms.
    QCOMPARE(w->show().transport().interval(), 10000);
    QVERIFY(!w->show().transport().running());
    QVERIFY(!w->controls().titleLabel->isVisible());
    QVERIFY(w->controls().messageLabel->isVisible());
    // 25 slides at 10000 ms make 250 seconds, a little over the 4 minutes the caption names; the
    // blanks around the number are part of the caption.
    QVERIFY(w->controls().messageLabel->caption().contains("beträgt ca.    4   Minuten"));
    QVERIFY(w->controls().startButton->isVisible());
    QVERIFY(w->controls().declineButton->isVisible());
    QVERIFY(w->controls().moduleButtons[1]->isVisible()); // the menu stays usable
}

// A directory named like a script enables its button but cannot be read; the failure must open a
// message and leave the playlist, the estimate and the buttons unchanged.
void TestShowWindow::unreadableScriptChangesNothing()
{
    TempAppDir dir;
    auto w = window(dir, {1});
    dir.mkdir("tv_4.dmo"); // present, but no script
    // The window is rebuilt so that start-up sees the new directory entry; the reassignment
    // destroys the first window.
    w = std::make_unique<DemoWindow>(dir.path());
    w->window().show();
    QVERIFY(w->controls().moduleButtons[4]->isEnabled());
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    const LineList before = w->show().playlist().lines();
    const QString estimate = w->controls().messageLabel->caption();

    // The message opens without an event loop of its own: the click has returned, the message
    // is up, modal to the window, and nothing can call into the show from inside it.
    QTest::mouseClick(w->controls().moduleButtons[4], Qt::LeftButton);
    // QPointer becomes null once the box is deleted, which the wait further down relies on.
    QPointer<QMessageBox> box = w->window().findChild<QMessageBox*>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    const QString message = box->text() + " " + box->informativeText();
    QVERIFY(message.contains("tv_4.dmo"));
    QVERIFY(message.contains("Verzeichnis"));
    // Nothing of the earlier selection of module 1 is lost.
    QCOMPARE(w->show().playlist().lines(), before);
    QCOMPARE(w->controls().messageLabel->caption(), estimate);
    QVERIFY(w->controls().startButton->isVisible());

    // "Gesamte Demo" reads the same script and fails the same way, leaving everything as it was;
    // its message takes the place of the first.
    w->show().selectModule(0);
    // The first message must be deleted rather than left behind, and exactly one message must
    // remain.
    QTRY_VERIFY_WITH_TIMEOUT(!box, 30000);
    QCOMPARE(w->window().findChildren<QMessageBox*>().size(), 1);
    QCOMPARE(w->show().playlist().lines(), before);
}

// Declining leaves the menu as it was, with the playlist still loaded; starting then shows slide 1
// in show mode at the default interval.
void TestShowWindow::startAndAbort()
{
    TempAppDir dir;
    auto w = window(dir, {1});
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().declineButton, Qt::LeftButton); // abbrechen
    QVERIFY(!w->controls().startButton->isVisible());
    QVERIFY(!w->controls().messageLabel->isVisible());
    QVERIFY(!w->controls().titleLabel->isVisible());
    QVERIFY(w->controls().moduleButtons[1]->isVisible());
    QCOMPARE(w->show().playlist().size(), 3);

    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton); // starten
    QVERIFY(w->show().transport().running());
    QCOMPARE(w->show().transport().interval(), 10000);
    QCOMPARE(w->show().slideNumber(), 1);
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 1"));
    QVERIFY(w->controls().displayArea->isVisible());
    QVERIFY(w->controls().transportPanel->isVisible());
    QVERIFY(w->controls().captionBand->isVisible());
    QVERIFY(!w->controls().moduleButtons[1]->isVisible());
    QVERIFY(!w->controls().startButton->isVisible());
    QVERIFY(!w->show().stage().stretching());
}

namespace {

// What pressing a transport button does through each way of pressing it.
enum class Input { Buttons, Keys, KeysWithoutFocus };

} // namespace

// Registers Input with Qt's meta-type system so that addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Input)

void TestShowWindow::transport_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("slides");
    QTest::addColumn<QString>("presses"); // p b f + - x as the buttons; t: an interval passes
    QTest::addColumn<QString>("caption"); // the slide's caption, or empty in the menu
    QTest::addColumn<QString>("pause");   // the pause button's caption
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("speedButtons"); // "+-": both shown, "+" or "-" alone, "" none

    // One scenario, expanded into one data row for each way of pressing.
    struct Row {
        const char* name;
        int slides;
        const char* presses;
        int shown; // slide on the screen; 0: back in the menu
        const char* pause;
        bool running;
        const char* speed;
    };
    // Adjacent string literals join into one press string. In "weiter runs on at once", the first
    // p moves to slide 2 and keeps running under "STOP", the second pauses under "weiter" and the
    // third moves to slide 3 and runs; in "runs to its end", three ticks on three slides leave
    // slide 3 up and a fourth returns to the menu; five faster presses hide "+", while slower
    // needs six presses before "-" hides.
    const Row rows[] = {
        {"anhalten runs on at once", 5, "p", 2, "STOP", true, "+-"},
        {"the second press pauses", 5, "pp", 2, "weiter", false, "+-"},
        {"weiter runs on at once", 5, "ppp", 3, "STOP", true, "+-"},
        {"back on slide 1, paused", 4, "b", 1, "weiter", false, "+-"},
        {"forward runs again", 4, "bf", 2, "STOP", true, "+-"},
        {"back after two slides", 4,
         "tt"
         "b",
         2, "weiter", false, "+-"},
        {"runs to its end", 3,
         "tt"
         "t",
         3, "anhalten", true, "+-"},
        {"and back to the menu", 3,
         "tt"
         "tt",
         0, "anhalten", false, "+-"},
        {"forward past the end while paused", 2,
         "bfp"
         "fff",
         2, "STOP", false, "+-"},
        {"back to one past the end", 2,
         "bfp"
         "ff"
         "b",
         2, "weiter", false, "+-"},
        {"back to two past the end ends it", 2,
         "bfp"
         "fff"
         "b",
         0, "weiter", false, "+-"},
        {"forward on the last slide, running", 2,
         "f"
         "f"
         "t",
         0, "STOP", false, "+-"},
        {"five times faster", 3, "+++++", 1, "anhalten", true, "-"},
        {"slower brings faster back", 3,
         "+++++"
         "-",
         1, "anhalten", true, "+-"},
        {"slower to its bound", 3, "-----", 1, "anhalten", true, "+-"},
        {"and past it", 3, "------", 1, "anhalten", true, "+"},
        {"faster while paused", 3,
         "pp"
         "+",
         2, "weiter", false, "+-"},
        {"cancel shows both speed buttons", 3,
         "+++++"
         "b"
         "x",
         0, "weiter", false, "+-"},
    };
    // Every scenario runs three times: by clicking the buttons, by keys with the pause button
    // focused, and by keys with nothing focused.
    for (const Input input : {Input::Buttons, Input::Keys, Input::KeysWithoutFocus}) {
        const char* by = input == Input::Buttons ? "buttons"
                         : input == Input::Keys  ? "keys"
                                                 : "keys, no button focused";
        // A shown value of 0 becomes an empty caption, which the test reads as being back in the
        // menu.
        for (const Row& r : rows)
            QTest::addRow("%s: %s", by, r.name)
                << input << r.slides << QString(r.presses)
                << (r.shown ? QString("Modul 1 Bild %1").arg(r.shown) : QString())
                << QString(r.pause) << r.running << QString(r.speed);
    }
}

void TestShowWindow::transport()
{
    QFETCH(Input, input);
    QFETCH(int, slides);
    QFETCH(QString, presses);
    QFETCH(QString, caption);
    QFETCH(QString, pause);
    QFETCH(bool, running);
    QFETCH(QString, speedButtons);

    TempAppDir dir;
    auto w = window(dir, {1}, slides);
    const MainWindow::Controls& c = w->controls();
    QTest::mouseClick(c.moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(c.startButton, Qt::LeftButton);
    // Keys reach a widget only in the active window, so key input first waits for activation.
    if (input != Input::Buttons) {
        QVERIFY(QTest::qWaitForWindowActive(&w->window(), 30000));
        // A show starts with the focus on the pause button, which then takes Space; with no
        // button focused, the window has every key.
        if (input == Input::KeysWithoutFocus)
            QApplication::focusWidget()->clearFocus();
    }
    // Maps each press letter to its transport button index and the key bound to it.
    const QHash<QChar, std::pair<int, Qt::Key>> buttons = {
        {u'p', {0, Qt::Key_Space}}, {u'b', {1, Qt::Key_Left}},  {u'f', {2, Qt::Key_Right}},
        {u'+', {3, Qt::Key_Plus}},  {u'-', {4, Qt::Key_Minus}}, {u'x', {5, Qt::Key_Escape}}};
    for (const QChar press : presses) {
        if (press == u't') {
            // 't' lets the test clock elapse one interval instead of pressing anything.
            w->clock().elapse();
        } else if (input == Input::Buttons) {
            FaceButton* button = c.transportButtons[buttons[press].first];
            // A press aimed at a hidden button fails and names it, so rows that hide a speed
            // button must not press it afterwards.
            QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QWidget* focus = QApplication::focusWidget();
            // Sent to the focused widget if there is one, as a real key press would be, otherwise
            // to the window.
            QTest::keyClick(focus ? focus : &w->window(), buttons[press].second);
        }
    }

    // An empty expected caption means the show has ended and the menu is back.
    const bool inShow = !caption.isEmpty();
    QCOMPARE(c.transportPanel->isVisible(), inShow);
    QCOMPARE(c.displayArea->isVisible(), inShow);
    QCOMPARE(c.captionBand->isVisible(), inShow);
    QCOMPARE(c.moduleButtons[1]->isVisible(), !inShow);
    if (inShow)
        QCOMPARE(c.captionLabel->caption(), caption);
    // Only the cancel button shows the title again; the end of the playlist does not.
    QCOMPARE(c.titleLabel->isVisible(), presses.endsWith(u'x'));
    QCOMPARE(c.transportButtons[0]->caption(), pause);
    QCOMPARE(w->show().transport().running(), running);
    // The test clock must run exactly when the transport does.
    QCOMPARE(w->clock().isRunning(), running);
    // isHidden checks the button's own flag, which still means something while the whole panel is
    // hidden in the menu; isVisible would be false for both speed buttons there.
    QCOMPARE(!c.transportButtons[3]->isHidden(), speedButtons.contains(u'+'));
    QCOMPARE(!c.transportButtons[4]->isHidden(), speedButtons.contains(u'-'));
}

// Leaves a show at its fastest and paused, then starts another: both speed buttons return and the
// interval is back at 10000 ms.
void TestShowWindow::cancelAndNextShow()
{
    TempAppDir dir;
    auto w = window(dir, {1, 2});
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(w->controls().transportButtons[3], Qt::LeftButton);
    QTest::mouseClick(w->controls().transportButtons[1], Qt::LeftButton); // paused: "weiter"
    QTest::mouseClick(w->controls().transportButtons[5], Qt::LeftButton); // cancel
    QVERIFY(!w->show().transport().running());
    QVERIFY(w->controls().titleLabel->isVisible());
    QVERIFY(w->controls().moduleButtons[2]->isVisible());
    QVERIFY(!w->controls().displayArea->isVisible());
    QVERIFY(!w->controls().transportButtons[3]->isHidden());
    QVERIFY(!w->controls().transportButtons[4]->isHidden());

    QTest::mouseClick(w->controls().moduleButtons[2], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QCOMPARE(w->show().transport().interval(), 10000);
    QVERIFY(w->controls().transportButtons[3]->isVisible());
    QVERIFY(w->controls().transportButtons[4]->isVisible());
    // The pause button still reads "weiter" when the next show starts.
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("weiter"));
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 2 Bild 1"));
}

// In the menu, Right and Plus must change nothing: no slide, the default interval and the pause
// button's start-up caption.
void TestShowWindow::keysOnlyDuringAShow()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 3);
    QVERIFY(QTest::qWaitForWindowActive(&w->window(), 30000));
    QTest::keyClick(&w->window(), Qt::Key_Right);
    QTest::keyClick(&w->window(), Qt::Key_Plus);
    QCOMPARE(w->show().slideNumber(), 0);
    QCOMPARE(w->show().transport().interval(), 10000);
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("anhalten"));
}

// QTEST_MAIN supplies main and the application object, then runs the test slots.
QTEST_MAIN(TestShowWindow)
#include "test_show_window.moc"
