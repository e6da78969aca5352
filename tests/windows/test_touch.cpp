// A booth with a touch screen, on the real window: a tap presses a button as a click does, and on
// the display area a swipe to the left is "vor", to the right "zurück", a tap pauses or runs on.

#include "forms/controls/face_button.h"
#include "forms/controls/picture_box.h"
#include "support/demo_scripts.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"
#include "windows/slide_gestures.h"

#include <QPointingDevice>
#include <QTest>

using Gesture = SlideGestures::Gesture;
Q_DECLARE_METATYPE(Gesture)

class TestTouch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void recognise_data();
    void recognise();
    void touchesPlayAShow();

private:
    void tap(QWidget* widget, QPoint at = {});
    void swipe(QWidget* widget, int dx);
    QPointingDevice* screen_ = nullptr;
};

void TestTouch::initTestCase()
{
    screen_ = QTest::createTouchDevice();
}

void TestTouch::cleanupTestCase()
{
    delete screen_; // the test's own: nothing else lets it go
}

void TestTouch::recognise_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<Gesture>("gesture");
    // From the middle of an area of 1000 × 600.
    QTest::newRow("standing still") << QPointF(500, 300) << Gesture::Tap;
    QTest::newRow("a finger that rests") << QPointF(506, 305) << Gesture::Tap;
    QTest::newRow("to the left") << QPointF(300, 320) << Gesture::SwipeLeft;
    QTest::newRow("to the right") << QPointF(700, 280) << Gesture::SwipeRight;
    QTest::newRow("a tenth of the width") << QPointF(400, 300) << Gesture::SwipeLeft;
    QTest::newRow("too short") << QPointF(450, 300) << Gesture::None;
    QTest::newRow("up") << QPointF(500, 100) << Gesture::None;
    QTest::newRow("more down than across") << QPointF(350, 500) << Gesture::None;
}

void TestTouch::recognise()
{
    QFETCH(QPointF, end);
    QFETCH(Gesture, gesture);
    QCOMPARE(SlideGestures::recognise({500, 300}, end, {1000, 600}), gesture);
}

void TestTouch::tap(QWidget* widget, QPoint at)
{
    const QPoint point = at.isNull() ? widget->rect().center() : at;
    QTest::touchEvent(widget, screen_).press(0, point, widget);
    QTest::touchEvent(widget, screen_).release(0, point, widget);
}

void TestTouch::swipe(QWidget* widget, int dx)
{
    const QPoint start = widget->rect().center() - QPoint(dx / 2, 0);
    QTest::touchEvent(widget, screen_).press(0, start, widget);
    for (int step = 1; step <= 4; ++step)
        QTest::touchEvent(widget, screen_).move(0, start + QPoint(dx * step / 4, 0), widget);
    QTest::touchEvent(widget, screen_).release(0, start + QPoint(dx, 0), widget);
}

void TestTouch::touchesPlayAShow()
{
    TempAppDir dir;
    dir.write("tv_1.dmo", numberedScript(1, 4));
    DemoWindow w(dir.path());
    w.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    const MainWindow::Controls& c = w.controls();
    SlideShow& show = w.show();

    // Taps on buttons: a module, then "starten".
    tap(c.moduleButtons[1]);
    QTRY_VERIFY_WITH_TIMEOUT(show.menu().confirming(), 30000);
    tap(c.startButton);
    QTRY_COMPARE_WITH_TIMEOUT(show.screen(), SlideShow::Screen::Show, 30000);
    QCOMPARE(show.stage().caption(), QString("Modul 1 Bild 1"));

    // On the display area: swipes step, a tap pauses and runs on.
    QWidget* area = c.displayArea;
    const int across = area->width() / 3;
    swipe(area, -across);
    QTRY_COMPARE_WITH_TIMEOUT(show.stage().caption(), QString("Modul 1 Bild 2"), 30000);
    QVERIFY(show.transport().running());
    swipe(area, across);
    QTRY_COMPARE_WITH_TIMEOUT(show.stage().caption(), QString("Modul 1 Bild 1"), 30000);
    QVERIFY(!show.transport().running());
    tap(area);
    QTRY_VERIFY_WITH_TIMEOUT(show.transport().running(),
                             30000); // "weiter": runs on with the next slide at once
    QCOMPARE(show.stage().caption(), QString("Modul 1 Bild 2"));
    tap(area);
    QTRY_VERIFY_WITH_TIMEOUT(!show.transport().running(), 30000);
    // A drag up and down is no gesture: nothing changes.
    QTest::touchEvent(area, screen_).press(0, area->rect().center(), area);
    QTest::touchEvent(area, screen_).release(0, area->rect().center() + QPoint(0, 150), area);
    QCOMPARE(show.stage().caption(), QString("Modul 1 Bild 2"));
    QVERIFY(!show.transport().running());

    // A tap on "abbrechen" in the transport panel ends the show.
    tap(c.transportButtons[5]);
    QTRY_COMPARE_WITH_TIMEOUT(show.screen(), SlideShow::Screen::Menu, 30000);
}

QTEST_MAIN(TestTouch)
#include "test_touch.moc"
