// What a screen reader gets from the windows: every button, label and picture named (buttons and
// labels by their captions, pictures by what they show), with the role of what it is, and the
// caption band and the running-time text telling when their text changes.

#include "forms/controls/form_label.h"
#include "forms/layout.h"
#include "support/demo_scripts.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"
#include "windows/ordering_window.h"

#include <QAccessible>
#include <QTest>

namespace {

struct Heard {
    QObject* object;
    QAccessible::Event type;
};
QList<Heard> heard;

void listen(QAccessibleEvent* event)
{
    heard.append({event->object(), event->type()});
}

bool nameChangeHeard(QObject* object)
{
    for (const Heard& h : std::as_const(heard))
        if (h.object == object && h.type == QAccessible::NameChanged)
            return true;
    return false;
}

// Every named control of `window` against its row of `layout`.
void checkNames(const FormControls& form, const layout::Window& layout)
{
    for (const layout::Control& c : layout.controls) {
        QWidget* widget = form.widget(c.role);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(a);
        const QString name = a->text(QAccessible::Name);
        const char* role = layout::roleName(c.role);
        switch (c.kind) {
        case layout::Kind::Button:
            QCOMPARE(a->role(), QAccessible::Button);
            QCOMPARE(name, c.caption);
            break;
        case layout::Kind::Label:
            QVERIFY2(a->role() == QAccessible::StaticText || a->role() == QAccessible::Link, role);
            QCOMPARE(name, static_cast<FormLabel*>(widget)->caption().simplified());
            break;
        case layout::Kind::Image:
        case layout::Kind::PictureBox:
            QCOMPARE(a->role(), QAccessible::Graphic);
            QVERIFY2(!name.isEmpty(), role);
            QCOMPARE(name, c.description);
            break;
        case layout::Kind::Frame:
        case layout::Kind::Shape:
            break;
        }
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyControlIsNamed();
    void changedTextsAreTold();

private:
    static bool bridgeUp();

    TempAppDir dir_;
};

void TestAccessibility::initTestCase()
{
    dir_.write("tv_1.dmo", numberedScript(1, 3));
}

bool TestAccessibility::bridgeUp()
{
    // Run by run_with_atspi.sh, Qt's bridge to screen readers comes up once it has reached the
    // accessibility bus; without one (the offscreen run) no event is sent at all.
    if (!qEnvironmentVariableIsSet("TVDEMO_EXPECT_ACCESSIBILITY_BUS"))
        return false;
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000))
        return false;
    QAccessible::installUpdateHandler(listen); // in the bridge's place: the events come here
    return true;
}

void TestAccessibility::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
}

void TestAccessibility::everyControlIsNamed()
{
    DemoWindow w(dir_.path());
    w.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window()));
    checkNames(w.window().form(), layout::mainWindow());
    QCOMPARE(
        QAccessible::queryAccessibleInterface(w.controls().titleLabel)->text(QAccessible::Name),
        QStringLiteral("Selbstlaufende DEMO"));

    OrderingWindow ordering;
    checkNames(ordering.form(), layout::orderingWindow());
    QAccessibleInterface* back =
        QAccessible::queryAccessibleInterface(ordering.form().widget(layout::Role::BackLink));
    QCOMPARE(back->role(), QAccessible::Link);
    QCOMPARE(back->text(QAccessible::Name), QStringLiteral("<< zurück"));
    QVERIFY(back->actionInterface());
    QCOMPARE(back->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
}

void TestAccessibility::changedTextsAreTold()
{
    if (!bridgeUp()) {
        QVERIFY2(!qEnvironmentVariableIsSet("TVDEMO_EXPECT_ACCESSIBILITY_BUS"),
                 "the bridge to screen readers did not come up");
        QSKIP("no accessibility bus: run by run_with_atspi.sh (test_accessibility_atspi)");
    }
    DemoWindow w(dir_.path());
    w.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window()));
    FormLabel* message = w.controls().messageLabel;
    FormLabel* caption = w.controls().captionLabel;
    heard.clear();
    w.show().selectModule(1);
    QVERIFY(nameChangeHeard(message));
    QVERIFY(QAccessible::queryAccessibleInterface(message)
                ->text(QAccessible::Name)
                .contains(QStringLiteral("Die Vorführung")));

    heard.clear();
    w.show().start();
    QVERIFY(nameChangeHeard(caption));
    QCOMPARE(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name),
             QStringLiteral("Modul 1 Bild 1"));
    heard.clear();
    w.clock().elapse();
    QVERIFY(nameChangeHeard(caption));
    QCOMPARE(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name),
             QStringLiteral("Modul 1 Bild 2"));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
