// The menu, the show and the ordering window worked from the keyboard alone: where the focus
// starts, the order Tab and Shift+Tab go in, Space and Return pressing the focused button, the
// focus on "starten" whenever an estimate appears, and Escape declining it.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/layout.h"
#include "support/demo_scripts.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"
#include "windows/ordering_window.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

using Screen = SlideShow::Screen;
using Pause = transport::PauseButton;

QString nameOf(const QWidget* w)
{
    return w ? w->objectName() : QStringLiteral("(none)");
}

using layout::Role;

QStringList names(std::initializer_list<Role> roles)
{
    QStringList list;
    for (const Role role : roles)
        list << QString::fromLatin1(layout::roleName(role));
    return list;
}

// The focus's round through the window: Tab `count` times from where it is, as object names.
QStringList tabRound(QWidget* window, qsizetype count, Qt::KeyboardModifiers modifiers = {})
{
    QStringList names;
    for (qsizetype i = 0; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab, modifiers);
        names << nameOf(QApplication::focusWidget());
    }
    return names;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void returnAtStartOpensTheEstimateOfTheWholeDemo();
    void everyEstimateIsStartedByReturn_data();
    void everyEstimateIsStartedByReturn();
    void escapeDeclinesTheEstimate_data();
    void escapeDeclinesTheEstimate();
    void tabGoesTopToBottomLeftToRight();
    void showKeysAndFocusedButtons();
    void orderingWindowByKeyboard();

private:
    TempAppDir dir_;
    std::unique_ptr<DemoWindow> w_;
};

void TestKeyboard::initTestCase()
{
    for (int module = 1; module <= 8; ++module)
        dir_.write(QStringLiteral("tv_%1.dmo").arg(module), numberedScript(module, 2));
}

void TestKeyboard::init()
{
    w_ = std::make_unique<DemoWindow>(dir_.path());
    w_->window().show();
    QVERIFY(QTest::qWaitForWindowActive(&w_->window(), 30000));
}

void TestKeyboard::cleanup()
{
    w_.reset();
}

void TestKeyboard::returnAtStartOpensTheEstimateOfTheWholeDemo()
{
    QCOMPARE(nameOf(QApplication::focusWidget()), names({Role::WholeDemoButton}).first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w_->show().menu().confirming(), 30000);
    QVERIFY(w_->show().menu().message().contains(QStringLiteral("Minuten")));
    // The estimate asks: the focus is on "starten", and Return starts.
    QCOMPARE(QApplication::focusWidget(), w_->controls().startButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w_->show().screen(), Screen::Show, 30000);
    QCOMPARE(w_->show().slideNumber(), 1);
}

void TestKeyboard::everyEstimateIsStartedByReturn_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("Grundmodul, then Gesamte Demo") << 1 << 0;
    QTest::newRow("Gesamte Demo, then Grundmodul") << 0 << 1;
    QTest::newRow("Grundmodul twice") << 1 << 1;
}

void TestKeyboard::everyEstimateIsStartedByReturn()
{
    QFETCH(int, first);
    QFETCH(int, second);
    const auto& modules = w_->controls().moduleButtons;
    modules[static_cast<std::size_t>(first)]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w_->show().menu().confirming(), 30000);
    QCOMPARE(QApplication::focusWidget(), w_->controls().startButton);
    // Another choice while the estimate is up: its estimate comes with the focus on "starten"
    // again, and Return starts that choice.
    modules[static_cast<std::size_t>(second)]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), w_->controls().startButton, 30000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w_->show().screen(), Screen::Show, 30000);
    // Two slides of each module: all eight for "Gesamte Demo".
    QCOMPARE(w_->show().playlist().size(), second == 0 ? 16 : 2);
}

void TestKeyboard::escapeDeclinesTheEstimate_data()
{
    QTest::addColumn<Role>("focused");
    QTest::newRow("on starten") << Role::StartButton;
    QTest::newRow("on abbrechen") << Role::DeclineButton;
    QTest::newRow("on another module") << Role::ModuleButton2;
}

void TestKeyboard::escapeDeclinesTheEstimate()
{
    QFETCH(Role, focused);
    w_->controls().moduleButtons[1]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w_->show().menu().confirming(), 30000);
    w_->window().form().widget(focused)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w_->show().menu().confirming());
    QVERIFY(!w_->controls().startButton->isVisible());
    // Back on the module chosen; a second Escape on the menu changes nothing.
    QCOMPARE(nameOf(QApplication::focusWidget()), names({Role::ModuleButton1}).first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(w_->show().screen(), Screen::Menu);
    QCOMPARE(nameOf(QApplication::focusWidget()), names({Role::ModuleButton1}).first());
}

void TestKeyboard::tabGoesTopToBottomLeftToRight()
{
    const QStringList menu =
        names({Role::ModuleButton1, Role::ModuleButton8, Role::ModuleButton2, Role::ModuleButton3,
               Role::ModuleButton4, Role::ModuleButton5, Role::ModuleButton6, Role::ModuleButton7,
               Role::OrderingButton, Role::EndButton, Role::WholeDemoButton});
    QCOMPARE(tabRound(&w_->window(), menu.size()), menu);
    QStringList backwards(menu.rbegin() + 1, menu.rend());
    backwards << menu.last();
    QCOMPARE(tabRound(&w_->window(), menu.size(), Qt::ShiftModifier), backwards);

    // With the estimate's buttons: they lie in the rows they are drawn in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(w_->show().menu().confirming(), 30000);
    const QStringList confirming =
        names({Role::DeclineButton, Role::ModuleButton7, Role::OrderingButton, Role::EndButton,
               Role::WholeDemoButton, Role::ModuleButton1, Role::ModuleButton8, Role::ModuleButton2,
               Role::ModuleButton3, Role::ModuleButton4, Role::ModuleButton5, Role::ModuleButton6,
               Role::StartButton});
    QCOMPARE(tabRound(&w_->window(), confirming.size()), confirming);
}

void TestKeyboard::showKeysAndFocusedButtons()
{
    SlideShow& show = w_->show();
    w_->controls().moduleButtons[1]->click();
    show.start();
    QCOMPARE(show.screen(), Screen::Show);
    const auto& transport = w_->controls().transportButtons;
    QCOMPARE(QApplication::focusWidget(), transport[0]); // the pause button
    // The buttons of the show, left to right.
    QCOMPARE(tabRound(&w_->window(), 6),
             names({Role::BackButton, Role::ForwardButton, Role::FasterButton, Role::SlowerButton,
                    Role::CancelButton, Role::PauseButton}));

    // Space presses the pause button, which has the focus: "anhalten" runs on at once to the
    // next slide, as "STOP".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(show.transport().pauseButton(), Pause::Pauses);
    QCOMPARE(show.slideNumber(), 2);
    // The arrows are the show's wherever the focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(show.slideNumber(), 1);
    // Return presses the focused button: "schneller".
    const int interval = show.transport().interval();
    transport[3]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(show.transport().interval(), interval - 2000, 30000);
    // Space on "abbrechen" cancels: the focused button has Space, not the pause.
    transport[5]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(show.screen(), Screen::Menu);
    // Back on the menu, the focus is on the module that was played.
    QCOMPARE(nameOf(QApplication::focusWidget()), names({Role::ModuleButton1}).first());
    // Without a focused button, Space pauses a show.
    show.selectModule(2);
    show.start();
    QApplication::focusWidget()->clearFocus();
    QTest::keyClick(&w_->window(), Qt::Key_Space);
    QCOMPARE(show.transport().pauseButton(), Pause::Pauses);
}

void TestKeyboard::orderingWindowByKeyboard()
{
    // Tab to "Bezug" and press Return: the ordering window opens with the focus on "<< zurück",
    // and Return closes it.
    w_->controls().orderingButton->setFocus();
    // The ordering window runs its own event loop: a timer looks for it there and, once it has
    // the keyboard, presses Return on what has the focus.
    QString focused;
    bool pressed = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        OrderingWindow* ordering = w_->window().orderingWindow();
        if (pressed || !ordering || !ordering->isActiveWindow())
            return;
        pressed = true;
        QWidget* focus = QApplication::focusWidget();
        focused = nameOf(focus);
        QTest::keyClick(focus ? focus : ordering, Qt::Key_Return);
    });
    poll.start(10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!w_->window().orderingWindow(), 30000);
    QCOMPARE(focused, names({Role::BackLink}).first());
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
