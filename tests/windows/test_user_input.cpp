// The user's input as kiosk mode sees it: any key, click or movement counts, and the mouse
// pointer hides after a while without movement and comes back when the mouse moves.

#include "windows/user_input.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TestUserInput : public QObject {
    Q_OBJECT
private slots:
    void everyInputCountsOnce();
    void pointerHidesAndComesBack();
};

void TestUserInput::everyInputCountsOnce()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, 30000));
    UserInput input;
    QSignalSpy acted(&input, &UserInput::acted);
    QSignalSpy moved(&input, &UserInput::mouseMoved);

    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    QCOMPARE(acted.size(), 1); // the press; a release is no input of its own
    QCOMPARE(moved.size(), 0);
    QTest::mouseMove(window.windowHandle(), QPoint(50, 50));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(acted.size(), 2);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(acted.size(), 3); // the press, where the mouse already was
    QCOMPARE(moved.size(), 1);
}

void TestUserInput::pointerHidesAndComesBack()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, 30000));
    UserInput input;
    // Two seconds of rest. The movement is delivered through the event loop, which also runs a
    // rest that has expired: were the rest as short as a busy machine may hold the test up
    // between the movement and its check, the pointer would be hidden again before the check.
    PointerHider pointer(input, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(pointer.isHidden(), 30000);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

    QTest::mouseMove(window.windowHandle(), QPoint(60, 40));
    QVERIFY(!pointer.isHidden());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(pointer.isHidden(), 30000); // and hides again when the mouse rests
}

QTEST_MAIN(TestUserInput)
#include "test_user_input.moc"
