// What a screen reader gets from the windows: every button, label and picture named (buttons and
// labels by their captions as spoken, pictures by what they show), with the role of what it is;
// the controls of each form in the order they are seen; the maker's card read as text; the
// estimate as the description of "starten", the caption as that of the slide's picture, the
// interval as that of the speed buttons; nothing of the menu page showing beneath a show; and,
// with the screen readers' bus (test_accessibility_atspi), the texts that change told, and the
// estimate, each slide's caption and each new speed announced.

#include "forms/branding.h"
#include "forms/controls/accessibility.h"
#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "forms/layout.h"
#include "support/demo_scripts.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"
#include "windows/ordering_window.h"

#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

using layout::Role;

struct Heard {
    QObject* object;
    QAccessible::Event type;
    QAccessible::Role role;
    QString name; // when the event came
};
QList<Heard> heard;

void listen(QAccessibleEvent* event)
{
    QAccessibleInterface* a = event->accessibleInterface();
    heard.append({event->object(), event->type(), a ? a->role() : QAccessible::NoRole,
                  a ? a->text(QAccessible::Name) : QString()});
}

bool nameChangeHeard(QObject* object)
{
    for (const Heard& h : std::as_const(heard))
        if (h.object == object && h.type == QAccessible::NameChanged)
            return true;
    return false;
}

// The texts announced since the list was cleared: objects of the role "notification" shown.
QStringList announced()
{
    QStringList texts;
    for (const Heard& h : std::as_const(heard))
        if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification)
            texts << h.name;
    return texts;
}

bool hideHeard(QObject* object)
{
    for (const Heard& h : std::as_const(heard))
        if (h.object == object && h.type == QAccessible::ObjectHide)
            return true;
    return false;
}

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every named control of `window` against its row of `layout`.
void checkNames(const FormControls& form, const layout::Window& layout)
{
    for (const layout::Control& c : layout.controls) {
        QWidget* widget = form.widget(c.role);
        QAccessibleInterface* a = accessible(widget);
        QVERIFY(a);
        const QString name = a->text(QAccessible::Name);
        const char* role = layout::roleName(c.role);
        switch (c.kind) {
        case layout::Kind::Button:
            QCOMPARE(a->role(), QAccessible::Button);
            QCOMPARE(name, spokenText(c.caption));
            break;
        case layout::Kind::Label:
            QVERIFY2(a->role() == QAccessible::StaticText || a->role() == QAccessible::Button,
                     role);
            QCOMPARE(name, spokenText(static_cast<FormLabel*>(widget)->caption()));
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

// The children of `a` that are showing, and theirs, lie in the order they are seen: by their top
// edge, then by their left; and each child knows its place among them.
void checkOrderSeen(QAccessibleInterface* a)
{
    std::optional<QRect> before;
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* child = a->child(i);
        QVERIFY(child);
        QCOMPARE(a->indexOfChild(child), i);
        if (child->state().invisible)
            continue;
        const QRect place = child->rect();
        if (before)
            QVERIFY2(std::pair(before->top(), before->left()) <=
                         std::pair(place.top(), place.left()),
                     qPrintable(child->text(QAccessible::Name)));
        before = place;
        checkOrderSeen(child);
    }
}

// The names of the labels and buttons showing below `a`, in the order a screen reader reads
// them.
QStringList textsRead(QAccessibleInterface* a)
{
    QStringList texts;
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* child = a->child(i);
        if (child->state().invisible)
            continue;
        if (child->role() == QAccessible::StaticText || child->role() == QAccessible::Button)
            texts << child->text(QAccessible::Name);
        texts << textsRead(child);
    }
    return texts;
}

// The controls of the menu page: the roles from the menu panel to the address strip.
bool onMenuPage(Role role)
{
    return static_cast<int>(role) <= static_cast<int>(Role::AddressStrip);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyControlIsNamed();
    void namesAreSpokenCaptions_data();
    void namesAreSpokenCaptions();
    void controlsInTheOrderSeen();
    void makerCardReadsAsText();
    void estimateDescribesStart();
    void slideAndSpeedAreDescribed_data();
    void slideAndSpeedAreDescribed();
    void menuPageOutOfViewDuringAShow();
    void changedTextsAreTold();
    void estimateCaptionsAndSpeedAreAnnounced();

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
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    checkNames(w.window().form(), layout::mainWindow());
    QCOMPARE(accessible(w.controls().titleLabel)->text(QAccessible::Name),
             QStringLiteral("Selbstlaufende DEMO"));

    OrderingWindow ordering;
    checkNames(ordering.form(), layout::orderingWindow());
    // "<< zurück" is pressed like a button, and is one.
    QAccessibleInterface* back = accessible(ordering.form().widget(Role::BackLink));
    QCOMPARE(back->role(), QAccessible::Button);
    QVERIFY(back->actionInterface());
    QCOMPARE(back->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    bool pressed = false;
    connect(static_cast<FormLabel*>(back->object()), &FormLabel::clicked, this,
            [&] { pressed = true; });
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(pressed);
}

void TestAccessibility::namesAreSpokenCaptions_data()
{
    QTest::addColumn<bool>("ordering");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("<<  zurück") << false << Role::BackButton << "zurück"
                                << "<<  zurück";
    QTest::newRow(">>  vor") << false << Role::ForwardButton << "vor"
                             << ">>  vor";
    QTest::newRow("anhalten") << false << Role::PauseButton << "anhalten"
                              << "anhalten";
    QTest::newRow("PDF hint") << false << Role::PdfHintLabel
                              << "Weitere infos als .pdf auf der Demo-CD"
                              << "Weitere infos  als .pdf  auf der Demo-CD";
    QTest::newRow("ordering window's << zurück")
        << true << Role::BackLink << "zurück" << QString(32, u' ') + "<< zurück";
    QTest::newRow("e-mail addresses")
        << true << Role::EmailLine << QString(branding::email1) + " // " + branding::email2
        << QString(branding::email1) + "  //  " + branding::email2;
}

void TestAccessibility::namesAreSpokenCaptions()
{
    QFETCH(bool, ordering);
    QFETCH(Role, role);
    QFETCH(QString, spoken);
    QFETCH(QString, drawn);
    DemoWindow w(dir_.path());
    OrderingWindow orderingWindow;
    const FormControls& form = ordering ? orderingWindow.form() : w.window().form();
    QWidget* control = form.widget(role);
    QCOMPARE(accessible(control)->text(QAccessible::Name), spoken);
    // What the window draws stays as it was.
    if (auto* button = qobject_cast<FaceButton*>(control))
        QCOMPARE(button->caption(), drawn);
    else
        QCOMPARE(static_cast<FormLabel*>(control)->caption(), drawn);
}

void TestAccessibility::controlsInTheOrderSeen()
{
    DemoWindow w(dir_.path());
    w.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    checkOrderSeen(accessible(&w.window()));
    w.show().selectModule(1);
    w.show().start();
    checkOrderSeen(accessible(&w.window()));
    const QStringList show = textsRead(accessible(&w.window()));
    QCOMPARE(show.mid(0, 6),
             (QStringList{"anhalten", "zurück", "vor", "schneller", "langsamer", "abbrechen"}));

    OrderingWindow ordering;
    ordering.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ordering, 30000));
    checkOrderSeen(accessible(&ordering));
    QCOMPARE(textsRead(accessible(&ordering)),
             (QStringList{branding::makerNameCapitals, branding::street, branding::postcodeAndTown,
                          QString("Tel. ") + branding::telephone,
                          QString(branding::email1) + " // " + branding::email2,
                          "Infos und Preise zur Software", "auf unserer Homepage", "zurück",
                          branding::web1, branding::web2}));
}

void TestAccessibility::makerCardReadsAsText()
{
    DemoWindow w(dir_.path());
    QAccessibleInterface* card = accessible(w.controls().makerCard);
    QCOMPARE(card->text(QAccessible::Name), QString("Visitenkarte ") + branding::makerName);
    const QString text = card->text(QAccessible::Description);
    for (const QString& line :
         {QString(branding::makerName), QString(branding::street),
          QString(branding::postcodeAndTown), QString("Telefon ") + branding::telephone,
          QString("E-Mail ") + branding::email1, QString("Internet ") + branding::web1})
        QVERIFY2(text.contains(line), qPrintable(text));
}

void TestAccessibility::estimateDescribesStart()
{
    DemoWindow w(dir_.path());
    QAccessibleInterface* start = accessible(w.controls().startButton);
    w.show().selectModule(1);
    const QString estimate = start->text(QAccessible::Description);
    QCOMPARE(estimate, spokenText(w.show().menu().message()));
    QVERIFY2(
        estimate.startsWith(QStringLiteral("Die Vorführung des gewählten Moduls beträgt ca. ")),
        qPrintable(estimate));
    w.show().decline();
    QCOMPARE(start->text(QAccessible::Description), QString());
}

void TestAccessibility::slideAndSpeedAreDescribed_data()
{
    QTest::addColumn<int>("faster");
    QTest::addColumn<int>("slower");
    QTest::addColumn<QString>("interval");
    QTest::newRow("as it starts") << 0 << 0 << "Anzeigedauer je Bild: 10 Sekunden";
    QTest::newRow("faster") << 1 << 0 << "Anzeigedauer je Bild: 8 Sekunden";
    QTest::newRow("fastest") << 5 << 0 << "Anzeigedauer je Bild: 1 Sekunde";
    QTest::newRow("slower") << 0 << 1 << "Anzeigedauer je Bild: 12 Sekunden";
}

void TestAccessibility::slideAndSpeedAreDescribed()
{
    QFETCH(int, faster);
    QFETCH(int, slower);
    QFETCH(QString, interval);
    DemoWindow w(dir_.path());
    w.show().selectModule(1);
    w.show().start();
    QCOMPARE(accessible(w.controls().slideImage)->text(QAccessible::Description),
             QStringLiteral("Modul 1 Bild 1"));
    for (int i = 0; i < faster; ++i)
        w.show().faster();
    for (int i = 0; i < slower; ++i)
        w.show().slower();
    for (const std::size_t button : {3u, 4u}) // "schneller", "langsamer"
        QCOMPARE(accessible(w.controls().transportButtons[button])->text(QAccessible::Description),
                 interval);
    w.clock().elapse();
    QCOMPARE(accessible(w.controls().slideImage)->text(QAccessible::Description),
             QStringLiteral("Modul 1 Bild 2"));
}

void TestAccessibility::menuPageOutOfViewDuringAShow()
{
    DemoWindow w(dir_.path());
    w.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    const FormControls& form = w.window().form();
    // Shown on the screen it is on, as the window shows it.
    const auto checkMenuPage = [&](bool show) {
        for (const layout::Control& c : layout::mainWindow().controls) {
            if (!onMenuPage(c.role))
                continue;
            QWidget* control = form.widget(c.role);
            const bool invisible = accessible(control)->state().invisible;
            QVERIFY2(invisible == (show || !control->isVisible()), layout::roleName(c.role));
        }
        QCOMPARE(accessible(w.controls().displayArea)->state().invisible, !show);
        QCOMPARE(accessible(w.controls().captionLabel)->state().invisible, !show);
    };
    checkMenuPage(false);
    w.show().selectModule(1);
    checkMenuPage(false);
    w.show().start();
    checkMenuPage(true);
    // The estimate is there as the window left it, only out of view.
    QVERIFY(w.controls().messageLabel->isVisible());
    w.show().cancel();
    checkMenuPage(false);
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
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    FormLabel* message = w.controls().messageLabel;
    FormLabel* caption = w.controls().captionLabel;
    heard.clear();
    w.show().selectModule(1);
    QVERIFY(nameChangeHeard(message));
    QVERIFY(
        accessible(message)->text(QAccessible::Name).contains(QStringLiteral("Die Vorführung")));

    heard.clear();
    w.show().start();
    QVERIFY(nameChangeHeard(caption));
    QCOMPARE(accessible(caption)->text(QAccessible::Name), QStringLiteral("Modul 1 Bild 1"));
    heard.clear();
    w.clock().elapse();
    QVERIFY(nameChangeHeard(caption));
    QCOMPARE(accessible(caption)->text(QAccessible::Name), QStringLiteral("Modul 1 Bild 2"));
}

void TestAccessibility::estimateCaptionsAndSpeedAreAnnounced()
{
    if (!bridgeUp()) {
        QVERIFY2(!qEnvironmentVariableIsSet("TVDEMO_EXPECT_ACCESSIBILITY_BUS"),
                 "the bridge to screen readers did not come up");
        QSKIP("no accessibility bus: run by run_with_atspi.sh (test_accessibility_atspi)");
    }
    DemoWindow w(dir_.path());
    w.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    const MainWindow::Controls& c = w.controls();

    // The estimate when it appears, and again when the same module is chosen again over it.
    heard.clear();
    c.moduleButtons[1]->click();
    const QString estimate = spokenText(w.show().menu().message());
    QCOMPARE(announced(), QStringList{estimate});
    c.moduleButtons[1]->setFocus();
    c.moduleButtons[1]->click();
    QCOMPARE(announced(), (QStringList{estimate, estimate}));
    QCOMPARE(w.window().focusWidget(), c.startButton);

    // Each slide's caption as the slide comes, and each new speed; the menu page goes out of
    // view.
    heard.clear();
    c.startButton->click();
    QCOMPARE(announced(), QStringList{"Modul 1 Bild 1"});
    QVERIFY(hideHeard(w.window().form().widget(Role::ToolsHeading)));
    QVERIFY(hideHeard(c.messageLabel));
    w.show().faster();
    w.clock().elapse();
    w.show().forward();
    QCOMPARE(announced(), (QStringList{"Modul 1 Bild 1", "Anzeigedauer je Bild: 8 Sekunden",
                                       "Modul 1 Bild 2", "Modul 1 Bild 3"}));

    // Back on the menu, nothing more of the show, and the menu page in view again.
    heard.clear();
    w.show().cancel();
    QCOMPARE(announced(), QStringList{});
    for (const Heard& h : std::as_const(heard))
        QVERIFY(!(h.object == w.window().form().widget(Role::ToolsHeading) &&
                  h.type == QAccessible::ObjectHide));
    QVERIFY(std::any_of(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.object == w.window().form().widget(Role::ToolsHeading) &&
               h.type == QAccessible::ObjectShow;
    }));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
