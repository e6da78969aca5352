// Kiosk mode on the real window: a visitor cannot end the program ("Ende" is gone, closing the
// window is ignored, Escape only cancels a show), the operator's chord held long enough ends it,
// the screen stays on all the time, and the ordering information opens over the show without a
// frame of its own.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "support/demo_scripts.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"
#include "windows/kiosk_lock.h"
#include "windows/ordering_window.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

struct Kiosk {
    Kiosk()
    {
        dir.write("tv_1.dmo", numberedScript(1, 3));
        window = std::make_unique<DemoWindow>(dir.path());
        window->window().setKioskMode(true);
        lock = std::make_unique<KioskLock>(window->window(), std::unique_ptr<Clock>(clock));
        window->window().show();
        window->window().activateWindow();
        active = QTest::qWaitForWindowActive(&window->window(), 30000);
    }

    TempAppDir dir;
    std::unique_ptr<DemoWindow> window;
    ManualClock* clock = new ManualClock; // owned by the lock
    std::unique_ptr<KioskLock> lock;
    bool active = false; // the window has the keyboard
};

} // namespace

class TestKiosk : public QObject {
    Q_OBJECT
private slots:
    void visitorCannotEndIt();
    void operatorsChord_data();
    void operatorsChord();
    void screenStaysOnAllTheTime();
    void orderingInformationOverTheShow();
};

void TestKiosk::visitorCannotEndIt()
{
    Kiosk k;
    QVERIFY(k.active);
    MainWindow& w = k.window->window();
    const MainWindow::Controls& c = k.window->controls();
    // "Ende" is gone; everything around it stays where it was.
    QVERIFY(!c.endButton->isVisible());
    QVERIFY(c.orderingButton->isVisible());
    QVERIFY(c.moduleButtons[0]->isVisible());
    QSignalSpy ended(&w, &MainWindow::endRequested);

    // Closing the window (its button, Alt+F4, the window manager's menu all ask this) is ignored.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCloseEvent close;
    QCoreApplication::sendEvent(&w, &close);
    QVERIFY(!close.isAccepted());

    // Escape on the menu does nothing; in a show it cancels the show, nothing more.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    k.window->show().selectModule(1);
    k.window->show().start();
    QCOMPARE(k.window->show().screen(), SlideShow::Screen::Show);
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(k.window->show().screen(), SlideShow::Screen::Menu);
    QVERIFY(!c.endButton->isVisible()); // not back after a show either
    QVERIFY(w.isVisible());
    QCOMPARE(ended.size(), 0);
}

void TestKiosk::operatorsChord_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("ends");
    // 'P' End pressed, 'p' End repeating, 'R' End let go, 'C' Ctrl let go, 't' the clock's time
    // (first the hold's three seconds, then a repeat's gap).
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier;
    QTest::newRow("held for its time") << chord << "Ppppt" << true;
    QTest::newRow("held, the key not repeating") << chord << "Pt" << true;
    // Between a repeat's release and its next press the window system may report a release
    // that looks real: the hold goes on when End comes down again within the gap.
    QTest::newRow("a repeat's gap at its end") << chord << "PpRtp" << true;
    QTest::newRow("End let go before") << chord << "PpRtt" << false;
    QTest::newRow("End let go, pressed again later") << chord << "PRttP" << false;
    QTest::newRow("Ctrl let go before") << chord << "PpCt" << false;
    QTest::newRow("without Alt") << Qt::KeyboardModifiers(Qt::ControlModifier) << "Pt" << false;
    QTest::newRow("without Ctrl") << Qt::KeyboardModifiers(Qt::AltModifier) << "Pt" << false;
}

void TestKiosk::operatorsChord()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, steps);
    QFETCH(bool, ends);

    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier;
    Kiosk k;
    QVERIFY(k.active);
    QSignalSpy ending(k.lock.get(), &KioskLock::operatorEnds);
    // The keys go to the button that has the focus, wherever it is.
    QWidget* focused = k.window->window().focusWidget();
    QVERIFY(focused);
    for (const QChar step : steps) {
        switch (step.unicode()) {
        case u'P':
            QTest::keyPress(focused, Qt::Key_End, modifiers);
            if (modifiers == chord)
                QCOMPARE(k.clock->interval(), KioskLock::holdMilliseconds);
            break;
        case u'p': {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_End, modifiers, QString(), true);
            QCoreApplication::sendEvent(focused, &repeat);
            break;
        }
        case u'R': { // End alone: the modifiers stay down
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, modifiers);
            QCoreApplication::sendEvent(focused, &release);
            break;
        }
        case u'C': {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control,
                              modifiers & ~Qt::ControlModifier);
            QCoreApplication::sendEvent(focused, &release);
            break;
        }
        case u't':
            k.clock->elapse();
            break;
        }
    }
    QCOMPARE(ending.size(), ends ? 1 : 0);
    QVERIFY(!k.lock->isHeld() || !ends);
}

void TestKiosk::screenStaysOnAllTheTime()
{
    Kiosk k;
    const ScreenSaverInhibitor& saver = k.window->window().screenSaver();
    QVERIFY(saver.isWanted()); // on the menu page already
    k.window->show().selectModule(1);
    k.window->show().start();
    QVERIFY(saver.isWanted());
    k.window->show().cancel();
    QVERIFY(saver.isWanted());

    // Outside kiosk mode only while a show runs.
    k.window->window().setKioskMode(false);
    QVERIFY(!saver.isWanted());
}

void TestKiosk::orderingInformationOverTheShow()
{
    Kiosk k;
    MainWindow& w = k.window->window();
    w.resize(1200, 900);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        OrderingWindow* ordering = w.orderingWindow();
        QVERIFY(ordering);
        seen = true;
        QVERIFY(ordering->isModal());
        QVERIFY(ordering->windowFlags() & Qt::FramelessWindowHint);
        // Centred over the main window, within a pixel.
        const QPoint offset = ordering->geometry().center() - w.geometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
        // "<< zurück" is the way out.
        auto* back = ordering->form().get<FormLabel>(layout::Role::BackLink);
        QTest::mouseClick(back, Qt::LeftButton);
    });
    QTest::mouseClick(k.window->controls().orderingButton, Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(w.orderingWindow(), nullptr);
}

QTEST_MAIN(TestKiosk)
#include "test_kiosk.moc"
