// The real program as a screen reader meets it, with real key presses, on a private X server with
// the accessibility bus (run by run_with_atspi.sh): what it hears, in order, and what it reads.
// The menu page and the ordering window read in the order they are seen, the maker's address and
// telephone included; a second choice over an estimate puts the focus on "starten", whose
// description is the estimate, and Return starts it; each new estimate and each slide's caption
// is announced as it appears; during a show nothing of the menu page is showing; Escape declines
// an estimate.

#include "e2e/screen_reader.h"
#include "forms/branding.h"
#include "support/demo_scripts.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"
#include "tools/x11/x11_display.h"

#include <QProcess>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

using Heard = ScreenReader::Heard;
using Node = ScreenReader::Node;

const QString mainTitle = QString(6, ' ') + "TERVALIN - Demo";
const QString orderingTitle = QString(10, ' ') + "TERVALIN - DEMO";

// "Grundmodul": two slides, under a minute; "Gesamte Demo" with "Entsäuerung": five, a minute.
const QString grundmodulEstimate = QStringLiteral("beträgt ca. 0 Minuten");
const QString wholeDemoEstimate = QStringLiteral("beträgt ca. 1 Minuten");

// A hang guard, long enough for a busy machine.
constexpr int timeoutMs = 30000;

auto focused(const QString& name)
{
    return [name](const Heard& h) {
        return h.type == u"object:state-changed:focused" && h.detail == 1 && h.name == name;
    };
}

// Announced: an object of the role "notification" became showing with a text that has `text`.
auto announced(const QString& text)
{
    return [text](const Heard& h) {
        return h.type == u"object:state-changed:showing" && h.detail == 1 &&
               h.role == u"notification" && h.name.contains(text);
    };
}

// The children of every node that are showing lie in the order they are seen: by their top
// edge, then by their left.
void checkOrderSeen(const Node& node)
{
    QRect before;
    QString beforeName;
    for (const Node& child : node.children) {
        if (!child.showing)
            continue;
        if (!before.isNull())
            QVERIFY2(
                std::pair(before.top(), before.left()) <=
                    std::pair(child.extents.top(), child.extents.left()),
                qPrintable(
                    QStringLiteral("\"%1\" is read before \"%2\"").arg(beforeName, child.name)));
        before = child.extents;
        beforeName = child.name;
        checkOrderSeen(child);
        if (QTest::currentTestFailed())
            return;
    }
}

// The nodes of the window's form (the window's controls) that are showing.
QList<const Node*> showingControls(const Node& window)
{
    QList<const Node*> controls;
    for (const Node& form : window.children)
        for (const Node* node : form.all())
            if (node != &form && node->showing)
                controls << node;
    return controls;
}

} // namespace

class TestE2EScreenReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuPageReadsInTheOrderSeen();
    void secondChoiceIsStartedByReturn();
    void escapeDeclinesTheEstimate();
    void orderingWindowReadsTheAddress();
    void cleanupTestCase();

private:
    // The program's window of that role ("frame", "dialog") as it is now.
    Node window(const QString& role) const;
    // The control `name` of the main window has the focus.
    bool hasFocus(const QString& name) const;
    void press(const char* key);
    // Presses Tab until `name` has the focus.
    void tabTo(const QString& name);
    // Waits for `wanted` among the events heard from `from` on; its index.
    qsizetype hear(const std::function<bool(const Heard&)>& wanted, qsizetype from,
                   const char* what);

    std::unique_ptr<ScreenReader> reader_;
    std::unique_ptr<X11Display> display_;
    TempAppDir dir_;
    QProcess program_;
};

void TestE2EScreenReader::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"),
             "run by run_with_atspi.sh, which gives it an X server and the accessibility bus");
    display_ = X11Display::open(qEnvironmentVariable("DISPLAY"));
    QVERIFY(display_);
    // Listening before the program starts, as a screen reader does: the program's bridge sends
    // the events that someone listens for.
    reader_ = std::make_unique<ScreenReader>();
    QVERIFY(reader_->isListening());

    dir_.write("tvpics/s.jpg", testkit::encoded(testkit::solid({400, 300}, Qt::darkCyan), "JPEG"));
    dir_.write("tv_1.dmo", numberedScript(1, 2));
    dir_.write("tv_2.dmo", numberedScript(2, 3));
    program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_.start(TVDEMO_BINARY, {dir_.path()}); // the environment of run_with_atspi.sh
    QVERIFY(program_.waitForStarted());
    const X11Display::WindowId id = display_->waitForWindow(mainTitle, timeoutMs);
    QVERIFY(id);
    QTRY_VERIFY_WITH_TIMEOUT(!window("frame").children.isEmpty(), timeoutMs);
    // Without a window manager the window is made active by a click, here on the wallpaper at
    // its corner, where nothing reacts.
    QVERIFY(display_->click(display_->geometry(id).topLeft() + QPoint(4, 4)));
    QTRY_VERIFY_WITH_TIMEOUT(hasFocus(QStringLiteral("Gesamte Demo")), timeoutMs);
}

void TestE2EScreenReader::cleanupTestCase()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
}

Node TestE2EScreenReader::window(const QString& role) const
{
    for (const Node& w : reader_->windows(QStringLiteral("tvdemo")))
        if (w.role == role && w.showing)
            return w;
    return {};
}

bool TestE2EScreenReader::hasFocus(const QString& name) const
{
    const Node frame = window("frame");
    const Node* control = frame.find(name);
    return control && control->focused;
}

void TestE2EScreenReader::press(const char* key)
{
    QVERIFY2(display_->pressKey(key), key);
}

qsizetype TestE2EScreenReader::hear(const std::function<bool(const Heard&)>& wanted, qsizetype from,
                                    const char* what)
{
    const qsizetype at = reader_->waitFor(wanted, from, timeoutMs);
    if (at < 0) {
        QStringList all;
        for (qsizetype i = from; i < reader_->heard().size(); ++i) {
            const Heard& h = reader_->heard().at(i);
            all << QStringLiteral("%1 %2 %3 \"%4\"").arg(h.type).arg(h.detail).arg(h.role, h.name);
        }
        qWarning("not heard: %s; heard instead:\n%s", what, qPrintable(all.join(u'\n')));
    }
    return at;
}

void TestE2EScreenReader::tabTo(const QString& name)
{
    for (int presses = 0; presses < 16; ++presses) {
        const qsizetype from = reader_->heard().size();
        press("Tab");
        const qsizetype at = hear(
            [](const Heard& h) {
                return h.type == u"object:state-changed:focused" && h.detail == 1;
            },
            from, "the focus on the next control");
        QVERIFY(at >= 0);
        if (reader_->heard().at(at).name == name)
            return;
    }
    QFAIL(qPrintable(QStringLiteral("Tab does not reach \"%1\"").arg(name)));
}

void TestE2EScreenReader::menuPageReadsInTheOrderSeen()
{
    const Node frame = window("frame");
    QCOMPARE(frame.name, QStringLiteral("TERVALIN - Demo ") + branding::web1);
    checkOrderSeen(frame);
    if (QTest::currentTestFailed())
        return;
    QStringList read;
    for (const Node* node : showingControls(frame))
        if (!node->name.isEmpty())
            read << node->name;
    const QStringList expected = {QStringLiteral("Gesamte Demo"),
                                  QStringLiteral("Zusatz-Tools"),
                                  QStringLiteral("Grundmodul"),
                                  QStringLiteral("Entsäuerung"),
                                  QStringLiteral("Selbstlaufende DEMO"),
                                  QStringLiteral("Bezug"),
                                  QStringLiteral("Ende")};
    qsizetype before = -1;
    for (const QString& name : expected) {
        const qsizetype at = read.indexOf(name);
        QVERIFY2(at > before, qPrintable(name + " in " + read.join(QStringLiteral(" | "))));
        before = at;
    }

    // The maker's card: a picture, with the address and the numbers on it as its description.
    const Node* card = frame.find(QStringLiteral("Visitenkarte ") + branding::makerName);
    QVERIFY(card);
    QCOMPARE(card->role, QStringLiteral("image"));
    QVERIFY(card->showing);
    for (const QString& part :
         {QString::fromUtf8(branding::street), QString::fromUtf8(branding::postcodeAndTown),
          QStringLiteral("Telefon ") + branding::telephone})
        QVERIFY2(card->description.contains(part), qPrintable(card->description));

    QCOMPARE(frame.find(QStringLiteral("Gesamte Demo"))->role, QStringLiteral("push button"));
    QCOMPARE(frame.find(QStringLiteral("Zusatz-Tools"))->role, QStringLiteral("label"));
}

void TestE2EScreenReader::secondChoiceIsStartedByReturn()
{
    // Return on "Grundmodul": its estimate is announced, and the focus is on "starten", which
    // the estimate describes.
    qsizetype from = reader_->heard().size();
    tabTo(QStringLiteral("Grundmodul"));
    press("Return");
    const qsizetype first = hear(announced(grundmodulEstimate), from, "the first estimate");
    QVERIFY(first >= 0);
    qsizetype at = hear(focused(QStringLiteral("starten")), first, "the focus on starten");
    QVERIFY(at >= 0);
    QVERIFY2(reader_->heard().at(at).description.contains(grundmodulEstimate),
             qPrintable(reader_->heard().at(at).description));

    // Return on "Gesamte Demo" with that estimate up: the new one is announced, the focus is on
    // "starten" again, and Return starts the whole demonstration.
    tabTo(QStringLiteral("Gesamte Demo"));
    from = reader_->heard().size();
    press("Return");
    const qsizetype second = hear(announced(wholeDemoEstimate), from, "the second estimate");
    QVERIFY(second >= 0);
    at = hear(focused(QStringLiteral("starten")), second, "the focus on starten again");
    QVERIFY(at >= 0);
    QVERIFY2(reader_->heard().at(at).description.contains(wholeDemoEstimate),
             qPrintable(reader_->heard().at(at).description));
    const Node menu = window("frame");
    QSet<QString> menuPaths;
    for (const Node* node : showingControls(menu))
        menuPaths << node->path;
    QVERIFY(hasFocus(QStringLiteral("starten")));

    press("Return");
    const qsizetype caption1 =
        hear(announced(QStringLiteral("Modul 1 Bild 1")), second, "the first caption");
    QVERIFY(caption1 > second);
    // Space on the pause button, which has the focus: its first press shows the next slide at
    // once, its second pauses there, so that the slide stays while its tree is read (which takes
    // a while on a busy machine).
    press("space");
    const qsizetype caption2 =
        hear(announced(QStringLiteral("Modul 1 Bild 2")), caption1, "the second caption");
    QVERIFY(caption2 > caption1);
    press("space");
    // The slide's picture is described by its caption, and nothing of the menu page is showing
    // beneath the show.
    const Node show = window("frame");
    const Node* picture = show.find(QStringLiteral("Bild der Folie"));
    QVERIFY(picture);
    QCOMPARE(picture->description, QStringLiteral("Modul 1 Bild 2"));
    for (const Node* node : showingControls(show))
        QVERIFY2(!menuPaths.contains(node->path),
                 qPrintable(QStringLiteral("\"%1\" (%2) of the menu page is showing")
                                .arg(node->name, node->role)));

    // As fast as it goes (1 s), which is announced; then slower again, to 4 s, which a busy
    // machine reads each caption of before the next comes.
    for (int i = 0; i < 5; ++i)
        press("KP_Add");
    const qsizetype fastest =
        hear(announced(QStringLiteral("Anzeigedauer je Bild: 1 Sekunde")), caption2, "the speed");
    QVERIFY(fastest > caption2);
    for (int i = 0; i < 2; ++i)
        press("KP_Subtract");
    const qsizetype slower = hear(announced(QStringLiteral("Anzeigedauer je Bild: 4 Sekunden")),
                                  fastest, "the slower speed");
    QVERIFY(slower > fastest);
    // Space runs on at once with "Entsäuerung"'s first slide, and its second follows by itself:
    // the whole demonstration runs.
    press("space");
    const qsizetype caption3 =
        hear(announced(QStringLiteral("Modul 2 Bild 1")), slower, "the third caption");
    QVERIFY(caption3 > slower);
    const qsizetype caption4 =
        hear(announced(QStringLiteral("Modul 2 Bild 2")), caption3, "the fourth caption");
    QVERIFY(caption4 > caption3);

    // Escape ends the show (if it has not run to its end already): the focus is on the module
    // played.
    press("Escape");
    QTRY_VERIFY_WITH_TIMEOUT(hasFocus(QStringLiteral("Gesamte Demo")), timeoutMs);
}

void TestE2EScreenReader::escapeDeclinesTheEstimate()
{
    const qsizetype from = reader_->heard().size();
    press("Return"); // on "Gesamte Demo"
    const qsizetype estimate = hear(announced(wholeDemoEstimate), from, "the estimate");
    QVERIFY(estimate >= 0);
    QVERIFY(hear(focused(QStringLiteral("starten")), estimate, "the focus on starten") >= 0);
    press("Escape");
    QVERIFY(hear(focused(QStringLiteral("Gesamte Demo")), estimate, "the focus back") >= 0);
    const Node frame = window("frame");
    for (const Node* node : frame.all())
        QVERIFY2(!node->showing || (node->name != u"starten" && node->role != u"notification" &&
                                    !node->name.contains(wholeDemoEstimate)),
                 qPrintable(node->name));
}

void TestE2EScreenReader::orderingWindowReadsTheAddress()
{
    tabTo(QStringLiteral("Bezug"));
    const qsizetype from = reader_->heard().size();
    press("Return");
    const qsizetype opened = hear(focused(QStringLiteral("zurück")), from, "the ordering window");
    QVERIFY(opened >= 0);
    QCOMPARE(reader_->heard().at(opened).role, QStringLiteral("push button"));

    const Node dialog = window("dialog");
    QCOMPARE(dialog.name, QStringLiteral("TERVALIN - DEMO ") + branding::makerName);
    checkOrderSeen(dialog);
    if (QTest::currentTestFailed())
        return;
    QStringList read;
    for (const Node* node : showingControls(dialog))
        if (node->role != u"image")
            read << node->name;
    const QStringList expected = {QString::fromUtf8(branding::makerNameCapitals),
                                  QString::fromUtf8(branding::street),
                                  QString::fromUtf8(branding::postcodeAndTown),
                                  QStringLiteral("Tel. ") + branding::telephone,
                                  QString::fromUtf8(branding::email1) + " // " + branding::email2,
                                  QStringLiteral("Infos und Preise zur Software"),
                                  QStringLiteral("auf unserer Homepage"),
                                  QStringLiteral("zurück"),
                                  QString::fromUtf8(branding::web1),
                                  QString::fromUtf8(branding::web2)};
    QCOMPARE(read, expected);
    const Node* back = dialog.find(QStringLiteral("zurück"));
    QVERIFY(back);
    QCOMPARE(back->role, QStringLiteral("push button"));
    QVERIFY2(back->actions.contains(QStringLiteral("Press"), Qt::CaseInsensitive),
             qPrintable(back->actions.join(u' ')));

    press("Return");
    QTRY_VERIFY_WITH_TIMEOUT(window("dialog").children.isEmpty(), timeoutMs);
}

QTEST_GUILESS_MAIN(TestE2EScreenReader)
#include "test_e2e_screen_reader.moc"
