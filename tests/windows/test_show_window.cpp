// The road of a demonstration on the real widgets: module selection, the estimate, starting,
// the clock, the transport buttons and their keys.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "support/demo_window.h"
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
    for (int i = 1; i <= count; ++i)
        text += "s.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nModul " + QByteArray::number(module) +
                " Bild " + QByteArray::number(i) + "\r\n";
    return text;
}

QString caption(QStringView line)
{
    return line.mid(79).toString();
}

} // namespace

class TestShowWindow : public QObject {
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
    std::unique_ptr<DemoWindow> window(TempAppDir& dir, const QList<int>& modules, int count = 3);
};

std::unique_ptr<DemoWindow> TestShowWindow::window(TempAppDir& dir, const QList<int>& modules,
                                                   int count)
{
    for (int m : modules)
        dir.write(QString("tv_%1.dmo").arg(m), script(m, count));
    auto w = std::make_unique<DemoWindow>(dir.path());
    w->window().show();
    return w;
}

void TestShowWindow::gesamteDemoLoadsAvailableModulesInOrder()
{
    TempAppDir dir;
    auto w = window(dir, {8, 1, 3, 4, 6, 7}, 2);
    QTest::mouseClick(w->controls().moduleButtons[0], Qt::LeftButton);
    QStringList captions;
    for (const QStringView line : w->show().playlist())
        captions << caption(line.toString());
    QStringList expected;
    for (int m : {1, 3, 4, 6, 7, 8})
        expected << QString("Modul %1 Bild 1").arg(m) << QString("Modul %1 Bild 2").arg(m);
    QCOMPARE(captions, expected);
    QCOMPARE(w->show().playlist().at(2).left(3), QString("001")); // each script numbered afresh
}

void TestShowWindow::selectionReplacesThePlaylist()
{
    TempAppDir dir;
    auto w = window(dir, {3, 5}, 4);
    QTest::mouseClick(w->controls().moduleButtons[3], Qt::LeftButton);
    QTest::mouseClick(w->controls().moduleButtons[5], Qt::LeftButton);
    QCOMPARE(w->show().playlist().size(), 4);
    QCOMPARE(caption(w->show().playlist().at(0)), QString("Modul 5 Bild 1"));
    QTest::mouseClick(w->controls().moduleButtons[5], Qt::LeftButton);
    QCOMPARE(w->show().playlist().size(), 4); // read again, not appended
}

void TestShowWindow::selectionShowsTheEstimate()
{
    TempAppDir dir;
    auto w = window(dir, {2}, 25);
    QVERIFY(w->controls().messageLabel->caption().startsWith(" Die Demo ist nicht komplett"));
    for (int i = 0; i < 3; ++i)
        w->show().faster(); // as a previous show might have left it
    QCOMPARE(w->show().interval(), 4000);
    QTest::mouseClick(w->controls().moduleButtons[2], Qt::LeftButton);
    QCOMPARE(w->show().interval(), 10000);
    QVERIFY(!w->show().clockRunning());
    QVERIFY(!w->controls().titleLabel->isVisible());
    QVERIFY(w->controls().messageLabel->isVisible());
    QVERIFY(w->controls().messageLabel->caption().contains("beträgt ca.    4   Minuten"));
    QVERIFY(w->controls().startButton->isVisible());
    QVERIFY(w->controls().declineButton->isVisible());
    QVERIFY(w->controls().moduleButtons[1]->isVisible()); // the menu stays usable
}

void TestShowWindow::unreadableScriptChangesNothing()
{
    TempAppDir dir;
    auto w = window(dir, {1});
    dir.mkdir("tv_4.dmo"); // present, but no script
    w = std::make_unique<DemoWindow>(dir.path());
    w->window().show();
    QVERIFY(w->controls().moduleButtons[4]->isEnabled());
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    const LineList before = w->show().playlist();
    const QString estimate = w->controls().messageLabel->caption();

    QString message;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        message = box->text() + " " + box->informativeText();
        box->accept();
    });
    QTest::mouseClick(w->controls().moduleButtons[4], Qt::LeftButton);
    QVERIFY(message.contains("tv_4.dmo"));
    QVERIFY(message.contains("Verzeichnis"));
    QCOMPARE(w->show().playlist(), before);
    QCOMPARE(w->controls().messageLabel->caption(), estimate);
    QVERIFY(w->controls().startButton->isVisible());

    // "Gesamte Demo" reads the same script and fails the same way, leaving everything as it was.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(w->controls().moduleButtons[0], Qt::LeftButton);
    QCOMPARE(w->show().playlist(), before);
}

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
    QVERIFY(w->show().clockRunning());
    QCOMPARE(w->show().interval(), 10000);
    QCOMPARE(w->show().slideNumber(), 1);
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 1"));
    QVERIFY(w->controls().displayArea->isVisible());
    QVERIFY(w->controls().transportPanel->isVisible());
    QVERIFY(w->controls().captionBand->isVisible());
    QVERIFY(!w->controls().moduleButtons[1]->isVisible());
    QVERIFY(!w->controls().startButton->isVisible());
    QVERIFY(!w->show().stretching());
}

void TestShowWindow::runsToTheEndByItself()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 3);
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    w->show().tick();
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 2"));
    w->show().tick();
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 3"));
    w->show().tick(); // the last slide stays up for a second interval
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 3"));
    QVERIFY(w->controls().transportPanel->isVisible());
    w->show().tick(); // then the show ends in menu mode
    QVERIFY(!w->show().clockRunning());
    QVERIFY(w->controls().moduleButtons[1]->isVisible());
    QVERIFY(!w->controls().displayArea->isVisible());
    QVERIFY(!w->controls().titleLabel->isVisible()); // only the cancel button shows the title again
}

void TestShowWindow::pauseButtonCaptions()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 5);
    FaceButton* pause = w->controls().transportButtons[0];
    QCOMPARE(pause->caption(), QString("anhalten"));
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);

    QTest::mouseClick(pause, Qt::LeftButton); // "anhalten" does not pause: the next slide, now
    QCOMPARE(pause->caption(), QString("STOP"));
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 2"));
    QVERIFY(w->show().clockRunning());

    QTest::mouseClick(pause, Qt::LeftButton); // pauses
    QCOMPARE(pause->caption(), QString("weiter"));
    QVERIFY(!w->show().clockRunning());
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 2"));

    QTest::mouseClick(pause, Qt::LeftButton); // continues with the next slide at once
    QCOMPARE(pause->caption(), QString("STOP"));
    QVERIFY(w->show().clockRunning());
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 3"));
}

void TestShowWindow::backAndForward()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 4);
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);

    QTest::mouseClick(w->controls().transportButtons[1],
                      Qt::LeftButton); // back on slide 1: stays, paused
    QCOMPARE(w->show().slideNumber(), 1);
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 1"));
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("weiter"));
    QVERIFY(!w->show().clockRunning());

    QTest::mouseClick(w->controls().transportButtons[2], Qt::LeftButton); // forward: runs again
    QCOMPARE(w->show().slideNumber(), 2);
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 2"));
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("STOP"));
    QVERIFY(w->show().clockRunning());
}

void TestShowWindow::forwardPastTheEnd()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 2);
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QTest::mouseClick(w->controls().transportButtons[1], Qt::LeftButton); // paused on slide 1
    QTest::mouseClick(w->controls().transportButtons[2], Qt::LeftButton); // slide 2, running
    QTest::mouseClick(w->controls().transportButtons[0], Qt::LeftButton); // paused
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w->controls().transportButtons[2],
                          Qt::LeftButton); // past the end: nothing shown
    QCOMPARE(w->show().slideNumber(), 5);
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("STOP"));
    QVERIFY(!w->show().clockRunning()); // still paused, although the caption reads STOP
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 2"));

    QTest::mouseClick(w->controls().transportButtons[1],
                      Qt::LeftButton); // 4: two past the last: the end
    QVERIFY(w->controls().moduleButtons[1]->isVisible());
    QVERIFY(!w->controls().transportPanel->isVisible());
}

void TestShowWindow::speedButtons()
{
    TempAppDir dir;
    auto w = window(dir, {1});
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    FaceButton* faster = w->controls().transportButtons[3];
    FaceButton* slower = w->controls().transportButtons[4];
    const QList<int> down = {8000, 6000, 4000, 2000, 1000};
    for (int expected : down) {
        QVERIFY(faster->isVisible());
        QTest::mouseClick(faster, Qt::LeftButton);
        QCOMPARE(w->show().interval(), expected);
    }
    QVERIFY(!faster->isVisible());
    QVERIFY(slower->isVisible());
    QTest::mouseClick(slower, Qt::LeftButton);
    QCOMPARE(w->show().interval(), 2000);
    QVERIFY(faster->isVisible());
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(slower, Qt::LeftButton);
    QCOMPARE(w->show().interval(), 20000);
    QVERIFY(slower->isVisible()); // reaching 20000 leaves it shown
    QTest::mouseClick(slower, Qt::LeftButton);
    QCOMPARE(w->show().interval(), 20000);
    QVERIFY(!slower->isVisible());
}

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
    QVERIFY(!w->show().clockRunning());
    QVERIFY(w->controls().titleLabel->isVisible());
    QVERIFY(w->controls().moduleButtons[2]->isVisible());
    QVERIFY(!w->controls().displayArea->isVisible());
    QVERIFY(!w->controls().transportButtons[3]->isHidden());
    QVERIFY(!w->controls().transportButtons[4]->isHidden());

    QTest::mouseClick(w->controls().moduleButtons[2], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QCOMPARE(w->show().interval(), 10000);
    QVERIFY(w->controls().transportButtons[3]->isVisible());
    QVERIFY(w->controls().transportButtons[4]->isVisible());
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("weiter"));
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 2 Bild 1"));
}

void TestShowWindow::slideNumberNeverWraps()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 2);
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QTest::mouseClick(w->controls().transportButtons[0], Qt::LeftButton);
    QTest::mouseClick(w->controls().transportButtons[0], Qt::LeftButton); // paused
    while (w->show().slideNumber() < 32765)
        w->show().forward(); // past the end while paused: nothing is shown, the number goes on
    QVERIFY(!w->show().clockRunning());
    for (int i = 0; i < 5; ++i)
        w->show().forward();
    QCOMPARE(w->show().slideNumber(), std::int16_t{32767});
    QVERIFY(w->controls().transportPanel->isVisible());
    w->show().tick(); // a tick past the largest number ends the show
    QCOMPARE(w->show().slideNumber(), std::int16_t{32767});
    QVERIFY(w->controls().moduleButtons[1]->isVisible());
    QVERIFY(!w->show().clockRunning());
}

void TestShowWindow::keysDriveTheButtons()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 6);
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(&w->window()));
    w->controls().transportButtons[1]->setFocus(); // a focused button must not take the keys' place

    QTest::keyClick(&w->window(), Qt::Key_Space);
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("STOP"));
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 2"));
    QTest::keyClick(&w->window(), Qt::Key_Space);
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("weiter"));
    QTest::keyClick(&w->window(), Qt::Key_Right);
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 3"));
    QTest::keyClick(&w->window(), Qt::Key_Left);
    QCOMPARE(w->controls().captionLabel->caption(), QString("Modul 1 Bild 2"));
    QVERIFY(!w->show().clockRunning());

    for (int i = 0; i < 7; ++i)
        QTest::keyClick(&w->window(), Qt::Key_Plus);
    QCOMPARE(w->show().interval(), 1000);
    QTest::keyClick(&w->window(), Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(w->show().interval(), 2000);
    QTest::keyClick(&w->window(), Qt::Key_Escape);
    QVERIFY(w->controls().moduleButtons[1]->isVisible());
    QVERIFY(w->controls().titleLabel->isVisible());
}

void TestShowWindow::keysOnlyDuringAShow()
{
    TempAppDir dir;
    auto w = window(dir, {1}, 3);
    QVERIFY(QTest::qWaitForWindowActive(&w->window()));
    QTest::keyClick(&w->window(), Qt::Key_Right);
    QTest::keyClick(&w->window(), Qt::Key_Plus);
    QCOMPARE(w->show().slideNumber(), 0);
    QCOMPARE(w->show().interval(), 10000);
    QCOMPARE(w->controls().transportButtons[0]->caption(), QString("anhalten"));
}

QTEST_MAIN(TestShowWindow)
#include "test_show_window.moc"
