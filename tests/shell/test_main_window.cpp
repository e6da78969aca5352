// The main window on real widgets, without a display: start-up, screen modes, availability,
// the ordering window and "Ende".

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "forms/layout.h"
#include "shell/subs.h"
#include "shell/tv_demo.h"
#include "support/temp_app_dir.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Label11 must show exactly this text whenever a script is missing, including the CR LF and the
// runs of blanks, because the comparison in availability is verbatim.
const QString hint =
    " Die Demo ist nicht komplett, laden Sie die fehlende\r\n  Demo  von der Homepage !";

// Gives the rectangle as the layout stores it in twips, so these checks do not depend on how twips
// are rounded to pixels.
twips::Rect rectOf(const Placed* p)
{
    return p->twips().rect();
}

// Where a control lies in the window's inner area, in pixels.
QRect windowRect(const QWidget* w)
{
    // Maps the widget's own origin into the top-level window, so nested controls are measured from
    // the window's inner area and not from their parent.
    return {w->mapTo(w->window(), QPoint(0, 0)), w->size()};
}

} // namespace

// Qt Test runs each private slot as one test; a slot ending in _data supplies the rows for the
// slot of the same name.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startupGeometry();
    void startupCentresOnTheUsableScreen();
    void pdfHint_data();
    void pdfHint();
    void availability_data();
    void availability();
    void screenModes();
    void showModeCoversTheMenuPage();
    void menuModeKeepsEnabledStates();
    void labelLineBreaks_data();
    void labelLineBreaks();
    void layoutIsConsistent();
    void bezugOpensAtTheWindowCorner();
    void closingThroughTheFrameUnloads();
    void endeEndsEvenWithoutModules();
};

void TestMainWindow::startupGeometry()
{
    TempAppDir dir;
    tv_demo w(dir.path());
    w.Form_Load();

    QCOMPARE(w.pfad, dir.path());
    QCOMPARE(w.pfad_pics, dir.path() + "tvpics/");
    QCOMPARE(w.size(), QSize(1016, 729)); // 15240 × 10935 twips

    // Picture1 is 15360 twips wide, which is 1024 px, so it is wider than the 1016 px window; the
    // pixel checks below rely on this.
    QCOMPARE(rectOf(w.Picture1()), (twips::Rect{0, 400, 15360, 9060}));
    QCOMPARE(rectOf(w.Image6()), (twips::Rect{0, 0, 15360, 9060}));
    QCOMPARE(rectOf(w.Image4()), (twips::Rect{200, 160, 4800, 940}));
    QCOMPARE(rectOf(w.Frame3()), (twips::Rect{0, 9500, 15360, 1260}));

    // The caption band's children move with it.
    QCOMPARE(windowRect(w.Label1()).topLeft(), QPoint(520, 633)); // 7800, 9500 twips
    // Image4 sits at 200,160 inside Frame3, whose top is at 9500, so it lands at 200,9660 twips;
    // 200/15 = 13.3 gives 13 and 9660/15 gives 644.
    QCOMPARE(windowRect(w.Image4()).topLeft(), QPoint(13, 644));  // 200, 9660 twips
    // The display area and its picture in pixels; the bands reach past the inner area's edge.
    QCOMPARE(windowRect(w.Picture1()), QRect(0, 27, 1024, 604));
    // Image6 lies at 0,0 in Picture1, so both have the same window rectangle; 400/15 = 26.7 rounds
    // to 27 and 9060/15 = 604.
    QCOMPARE(windowRect(w.Image6()), QRect(0, 27, 1024, 604));
}

void TestMainWindow::startupCentresOnTheUsableScreen()
{
    TempAppDir dir;
    tv_demo w(dir.path());
    w.Form_Load();
    const QRect usable = w.screen()->availableGeometry();
    // Centres in twips, rounds down to a multiple of 10 twips, then converts to pixels: a 1920 px
    // screen gives (28800 − 15360)/2 = 6720 twips, which is 448 px.
    auto centred = [](int screenPx, int windowTwips) {
        const double exact = (screenPx * 15.0 - windowTwips) / 2;
        return static_cast<int>(std::lround(std::floor(exact / 10) * 10 / 15));
    };
    QCOMPARE(w.pos(), QPoint(usable.x() + centred(usable.width(), 15360),
                             usable.y() + centred(usable.height(), 11340)));
}

// The rows cover no file, a PDF named in upper case, and a directory with a .pdf name; only a real
// file makes Label8 visible, and the extension matches in any case.
void TestMainWindow::pdfHint_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("directory");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no pdf") << "" << false << false;
    QTest::newRow("pdf file") << "Info.PDF" << false << true;
    QTest::newRow("directory named .pdf") << "Info.pdf" << true << false;
}

void TestMainWindow::pdfHint()
{
    QFETCH(QString, file);
    QFETCH(bool, directory);
    QFETCH(bool, shown);
    TempAppDir dir;
    if (!file.isEmpty())
        directory ? (void)dir.mkdir(file) : (void)dir.write(file, "%PDF");
    tv_demo w(dir.path());
    w.Form_Load();
    // isVisibleTo checks the label against the window, which is never shown in this test, where
    // isVisible would always be false.
    QCOMPARE(w.Label8()->isVisibleTo(&w), shown);
    // The caption is set whether or not the label is shown.
    QCOMPARE(w.Label8()->caption(), QString("Weitere infos  als .pdf  auf der Demo-CD"));
}

void TestMainWindow::availability_data()
{
    QTest::addColumn<QStringList>("scripts");
    // Each index is one digit, so a plain contains() on this string decides each button; 0 is
    // enabled as soon as any module script exists.
    QTest::addColumn<QString>("enabled"); // module digits; 0 for "Gesamte Demo"
    QTest::addColumn<bool>("hintShown");
    QStringList all;
    for (int n = 1; n <= 8; ++n)
        all << QString("tv_%1.dmo").arg(n);
    QTest::newRow("all") << all << "012345678" << false;
    QTest::newRow("only tv_3") << QStringList{"tv_3.dmo"} << "03" << true;
    QTest::newRow("none") << QStringList{} << "" << true;
    // Upper-case names still count, so script names are matched without regard to case.
    QTest::newRow("upper case") << QStringList{"TV_2.DMO", "tv_7.DMO"} << "027" << true;
}

void TestMainWindow::availability()
{
    QFETCH(QStringList, scripts);
    QFETCH(QString, enabled);
    QFETCH(bool, hintShown);
    TempAppDir dir;
    for (const QString& s : scripts)
        dir.write(s, ""); // an empty script counts as present
    tv_demo w(dir.path());
    w.Form_Load();
    for (int i = 0; i <= 8; ++i)
        QCOMPARE(w.Command1(i)->isEnabled(), enabled.contains(QString::number(i)));
    // Both Command3 buttons stay enabled with any set of scripts, even with none.
    QVERIFY(w.Command3(1)->isEnabled());
    QVERIFY(w.Command3(2)->isEnabled());
    QCOMPARE(w.Label11()->isVisibleTo(&w), hintShown);
    // When nothing is missing the caption is empty, not only hidden.
    QCOMPARE(w.Label11()->caption(), hintShown ? hint : QString());
}

void TestMainWindow::screenModes()
{
    TempAppDir dir;
    dir.write("tv_1.dmo");
    tv_demo w(dir.path());
    w.Form_Load();
    const QList<QWidget*> menuOnly = {w.Command3(1), w.Command3(2), w.Picture2(), w.Picture4(),
                                      w.Image1()};
    const QList<QWidget*> showOnly = {w.Picture1(), w.Frame2(), w.Label1(), w.Image4(), w.Frame3()};
    const QList<QWidget*> untouched = {w.controls().widget("Picture3"),
                                       w.controls().widget("Label3"), w.controls().widget("Label7"),
                                       w.controls().widget("Image2")};

    QVERIFY(w.Label11()->isVisibleTo(&w)); // the hint shown after the start-up call
    // Only 1 selects menu mode, and 0 and 2 both select show mode; the sequence repeats modes and
    // switches in both directions, so no result depends on the mode before it.
    for (int x : {0, 2, 1, 0, 1}) {
        w.vis_1(x);
        const bool menu = x == 1;
        for (int i = 0; i <= 8; ++i)
            QCOMPARE(w.Command1(i)->isVisibleTo(&w), menu);
        for (QWidget* c : menuOnly)
            QVERIFY2(c->isVisibleTo(&w) == menu, qPrintable(c->objectName()));
        for (QWidget* c : showOnly)
            QVERIFY2(c->isVisibleTo(&w) == !menu, qPrintable(c->objectName()));
        for (QWidget* c : untouched)
            QVERIFY2(c->isVisibleTo(&w), qPrintable(c->objectName()));
        // Show mode leaves the message label alone; menu mode always hides it.
        if (menu)
            QVERIFY(!w.Label11()->isVisibleTo(&w));
        else
            QCOMPARE(w.Label11()->isVisibleTo(&w), true);
        // Menu mode has just hidden the label, so it is shown again here; the next show-mode pass
        // can then prove that show mode leaves it as it finds it.
        if (menu)
            w.Label11()->setVisible(true); // as a module selection would
    }
}

void TestMainWindow::showModeCoversTheMenuPage()
{
    TempAppDir dir;
    tv_demo w(dir.path());
    w.Form_Load();
    w.vis_1(0);
    // Everything from 400 to 9460 twips over the full width belongs to the display area.
    const QWidget* display = w.Picture1();
    // These are window pixels between 27 and 630, the pixel range of 400 to 9460 twips, so
    // whichever control childAt finds on top must be the display area or lie inside it.
    for (const QPoint p :
         {QPoint(600, 120), QPoint(5, 30), QPoint(1010, 600), QPoint(560, 350), QPoint(420, 300)}) {
        QWidget* top = w.childAt(p);
        QVERIFY2(top == display || display->isAncestorOf(top), qPrintable(top->objectName()));
    }
}

// tv_4.dmo alone is present, so after a round trip through show mode button 4 must still be
// enabled and button 5 still disabled.
void TestMainWindow::menuModeKeepsEnabledStates()
{
    TempAppDir dir;
    dir.write("tv_4.dmo");
    tv_demo w(dir.path());
    w.Form_Load();
    w.vis_1(0);
    w.vis_1(1);
    QVERIFY(w.Command1(4)->isEnabled());
    QVERIFY(!w.Command1(5)->isEnabled());
}

void TestMainWindow::labelLineBreaks_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    const QString br(QChar::LineSeparator);
    // A CR LF or LF CR pair becomes one line separator, while each lone CR is a break of its own,
    // so "a\r\rb" gives two.
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a" + br + "b";
    QTest::newRow("LF CR") << "a\n\rb"
                           << "a" + br + "b";
    QTest::newRow("empty line between") << "a\n\r\n\rb"
                                        << "a" + br + br + "b";
    QTest::newRow("two CRs are two breaks") << "a\r\rb"
                                            << "a" + br + br + "b";
    QTest::newRow("blanks kept") << "   a  b   "
                                 << "   a  b   ";
}

void TestMainWindow::labelLineBreaks()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    FormLabel label;
    label.setCaption(caption);
    // The caption keeps the raw text; only displayText converts the breaks.
    QCOMPARE(label.caption(), caption);
    QCOMPARE(label_wrap::displayText(caption), shown);
}

void TestMainWindow::layoutIsConsistent()
{
    // Every control named by a container or a stacking order exists, and each container's
    // children are all placed in its stacking order.
    for (const layout::Window* window : {&layout::tvDemoWindow(), &layout::subsWindow()}) {
        QSet<QString> names;
        for (const auto& c : window->controls) {
            // Indexed controls are keyed by name and index; containers are looked up with index
            // -1, so a container has to be an unindexed control.
            const QString key = FormControls::key(c.id.name, c.id.index);
            QVERIFY2(!names.contains(key), qPrintable(key));
            if (!c.container.empty())
                QVERIFY2(names.contains(FormControls::key(c.container, -1)), qPrintable(key));
            names.insert(key);
        }
        QSet<QString> stacked;
        for (const auto& s : window->stacking)
            for (const auto* group : {&s.windowed, &s.windowless})
                for (const auto& id : *group) {
                    const QString key = FormControls::key(id.name, id.index);
                    QVERIFY2(names.contains(key), qPrintable(key));
                    stacked.insert(key);
                }
        // Set equality requires every control to appear in some stacking group, and the groups to
        // name nothing that is not a control.
        QCOMPARE(stacked, names);
    }
}

void TestMainWindow::bezugOpensAtTheWindowCorner()
{
    TempAppDir dir;
    tv_demo w(dir.path());
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Two corners show that the window opens where the main window is now, not at a fixed place.
    for (const QPoint corner : {QPoint(40, 30), QPoint(120, 90)}) {
        w.move(corner);
        QPoint openedAt;
        QString title;
        bool modal = false;
        // The timer fires once the click has opened the modal window; it records what the test
        // checks after the click and closes the window through Label6, clicked near its
        // bottom-left.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<subs*>(QApplication::activeModalWidget());
            QVERIFY(window);
            openedAt = window->pos();
            title = window->windowTitle();
            modal = window->isModal();
            QCOMPARE(window->size(), QSize(1016, 734)); // 15240 × 11010 twips
            auto* back = window->controls().widget("Label6");
            QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(5, back->height() - 5));
        });
        QTest::mouseClick(w.Command3(1), Qt::LeftButton);
        QCOMPARE(openedAt, w.frameGeometry().topLeft());
        QVERIFY(modal);
        // Only the prefix is checked: 10 blanks, the name, then 176 blanks.
        QVERIFY(title.startsWith(QString(10, ' ') + "TERVALIN - DEMO" + QString(176, ' ')));
        // Closed and gone: nothing of it is left loaded.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<subs*>(top));
    }
}

void TestMainWindow::closingThroughTheFrameUnloads()
{
    TempAppDir dir;
    tv_demo w(dir.path());
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bool opened = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        opened = qobject_cast<subs*>(window) != nullptr;
        window->close(); // what the frame's close button does
    });
    // Calls the handler directly instead of clicking, so closing through the frame is tested on
    // the same path.
    w.Command3_Click(1);
    QVERIFY(opened);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<subs*>(top));
}

void TestMainWindow::endeEndsEvenWithoutModules()
{
    TempAppDir dir;
    tv_demo w(dir.path());
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // No scripts exist, so button 0 is disabled, yet Command3(2) must still emit endRequested
    // exactly once.
    QVERIFY(!w.Command1(0)->isEnabled());
    QSignalSpy ended(&w, &tv_demo::endRequested);
    QTest::mouseClick(w.Command3(2), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
}

// QTEST_MAIN creates a QApplication, which these tests need for their real widgets.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
