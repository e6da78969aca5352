// The main window on real widgets, without a display: start-up, screen modes, availability,
// the ordering window and "Ende".

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/form_surface.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "forms/layout.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"
#include "windows/ordering_window.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using layout::Role;

// The message label's exact caption when at least one module script is missing, CR LF and doubled
// blanks included; availability expects it whenever hintShown is true, and an empty caption
// otherwise.
const QString hint =
    " Die Demo ist nicht komplett, laden Sie die fehlende\r\n  Demo  von der Homepage !";

// Reads a control's placement from its twips record rather than from the widget, so layout numbers
// are checked before any rounding to pixels.
twips::Rect rectOf(const Placed* p)
{
    return p->twips().rect();
}

// Where a control lies in the window's inner area, in pixels.
QRect windowRect(const QWidget* w)
{
    // mapTo walks up through every parent, so a child of the caption band reports the band's
    // offset added to its own.
    return {w->mapTo(w->window(), QPoint(0, 0)), w->size()};
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name without the suffix.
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
    void stackingFollowsTheDepths();
    void bezugOpensAtTheWindowCorner();
    void closingThroughTheFrameUnloads();
    void endeEndsEvenWithoutModules();
};

// Checks the start-up layout twice: in twips as the layout declares it, and in pixels once the
// window has placed it, at 15 twips to a pixel.
void TestMainWindow::startupGeometry()
{
    TempAppDir dir;
    DemoWindow d(dir.path());
    const MainWindow::Controls& c = d.controls();

    QCOMPARE(d.show().folder().path(), dir.path());
    QCOMPARE(d.show().folder().picturesPath(), dir.path() + "tvpics/");
    // The inner area: 15240 / 15 = 1016 and 10935 / 15 = 729.
    QCOMPARE(d.window().size(), QSize(1016, 729)); // 15240 × 10935 twips

    // Twips rectangles read as left, top, width, height; divided by 15 this one gives the pixel
    // rectangle checked at the end: 400 / 15 ≈ 26.7 rounds to 27, 15360 / 15 = 1024 and 9060 / 15
    // = 604.
    QCOMPARE(rectOf(c.displayArea), (twips::Rect{0, 400, 15360, 9060}));
    QCOMPARE(rectOf(c.slideImage), (twips::Rect{0, 0, 15360, 9060}));
    // The logo's rectangle is relative to the caption band that holds it: its top of 160 plus the
    // band's 9500 gives the 9660 twips checked below, and 9660 / 15 = 644 pixels.
    QCOMPARE(rectOf(c.captionLogo), (twips::Rect{200, 160, 4800, 940}));
    QCOMPARE(rectOf(c.captionBand), (twips::Rect{0, 9500, 15360, 1260}));

    // The caption band's children move with it.
    QCOMPARE(windowRect(c.captionLabel).topLeft(), QPoint(520, 633)); // 7800, 9500 twips
    QCOMPARE(windowRect(c.captionLogo).topLeft(), QPoint(13, 644));   // 200, 9660 twips
    // The display area and its picture in pixels; the bands reach past the inner area's edge.
    QCOMPARE(windowRect(c.displayArea), QRect(0, 27, 1024, 604));
    // The picture lies at 0, 0 inside the display area and has the same size, so both map to the
    // same window rectangle.
    QCOMPARE(windowRect(c.slideImage), QRect(0, 27, 1024, 604));
}

void TestMainWindow::startupCentresOnTheUsableScreen()
{
    TempAppDir dir;
    DemoWindow d(dir.path());
    // The tests' screen is 1280 × 1024 pixels, 19200 × 15360 twips; the window's outer size
    // is 15360 × 11340: Left (19200 − 15360) / 2 = 1920, Top (15360 − 11340) / 2 = 2010 twips.
    QCOMPARE(d.window().screen()->availableGeometry(), QRect(0, 0, 1280, 1024));
    // At 15 twips per pixel: 1920 / 15 = 128 and 2010 / 15 = 134.
    QCOMPARE(d.window().pos(), QPoint(128, 134));
    QCOMPARE(d.window().size(), QSize(1016, 729));
}

// Columns: the file name to create (empty for none), whether to create it as a directory, and
// whether the hint label should then be visible; an upper-case extension still counts, a directory
// does not.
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
    // With an empty name nothing is created; otherwise the row decides between a directory and a
    // small file whose content begins with %PDF.
    if (!file.isEmpty())
        directory ? (void)dir.mkdir(file) : (void)dir.write(file, "%PDF");
    DemoWindow d(dir.path());
    // isVisibleTo asks about visibility relative to the window, which works although the window is
    // never shown here.
    QCOMPARE(d.controls().pdfHintLabel->isVisibleTo(&d.window()), shown);
    QCOMPARE(d.controls().pdfHintLabel->caption(),
             QString("Weitere infos  als .pdf  auf der Demo-CD"));
}

// enabled lists the digits of the buttons expected enabled; "only tv_3" gives "03" because the
// whole-demo button is enabled whenever any script is present, and "none" gives an empty string,
// leaving even button 0 disabled.
void TestMainWindow::availability_data()
{
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QString>("enabled"); // module digits; 0 for "Gesamte Demo"
    QTest::addColumn<bool>("hintShown");
    QStringList all;
    for (int n = 1; n <= 8; ++n)
        all << QString("tv_%1.dmo").arg(n);
    QTest::newRow("all") << all << "012345678" << false;
    QTest::newRow("only tv_3") << QStringList{"tv_3.dmo"} << "03" << true;
    QTest::newRow("none") << QStringList{} << "" << true;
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
    DemoWindow d(dir.path());
    const MainWindow::Controls& c = d.controls();
    for (int i = 0; i <= 8; ++i)
        QCOMPARE(c.moduleButtons[i]->isEnabled(), enabled.contains(QString::number(i)));
    // The ordering and end buttons stay enabled whatever scripts exist.
    QVERIFY(c.orderingButton->isEnabled());
    QVERIFY(c.endButton->isEnabled());
    QCOMPARE(c.messageLabel->isVisibleTo(&d.window()), hintShown);
    // When no hint is due, the label's caption is empty, not just hidden.
    QCOMPARE(c.messageLabel->caption(), hintShown ? hint : QString());
}

// Walks the window between menu and show mode in several ways and checks after each which controls
// are visible.
void TestMainWindow::screenModes()
{
    TempAppDir dir;
    dir.write("tv_1.dmo", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    DemoWindow d(dir.path());
    MainWindow& w = d.window();
    const MainWindow::Controls& c = d.controls();
    // Visible only in menu mode, together with the nine module buttons.
    const QList<QWidget*> menuOnly = {c.orderingButton, c.endButton, c.makerCard, c.addressStrip,
                                      c.menuPanel};
    const QList<QWidget*> showOnly = {c.displayArea, c.transportPanel, c.captionLabel,
                                      c.captionLogo, c.captionBand};
    const QList<QWidget*> untouched = {
        w.form().widget(Role::ProductLogo), w.form().widget(Role::OfferLabel),
        w.form().widget(Role::WordMark), w.form().widget(Role::SubtitleLabel)};
    // menu says which of the two states is expected; the same lambda checks after every
    // transition.
    const auto check = [&](bool menu) {
        for (int i = 0; i <= 8; ++i)
            QCOMPARE(c.moduleButtons[i]->isVisibleTo(&w), menu);
        for (QWidget* control : menuOnly)
            QVERIFY2(control->isVisibleTo(&w) == menu, qPrintable(control->objectName()));
        for (QWidget* control : showOnly)
            QVERIFY2(control->isVisibleTo(&w) == !menu, qPrintable(control->objectName()));
        for (QWidget* control : untouched)
            QVERIFY2(control->isVisibleTo(&w), qPrintable(control->objectName()));
    };

    // Start-up ends in menu mode.
    check(true);
    QVERIFY(c.messageLabel->isVisibleTo(&w)); // the hint, shown after start-up's menu mode
    // A show started from the estimate, then cancelled; a second one that runs to its end.
    for (const bool runToTheEnd : {false, true}) {
        // Selecting a module shows its estimate in the message label before the show starts.
        d.show().selectModule(1);
        d.show().start();
        check(false);
        // Show mode leaves the message label alone, behind the display area.
        QVERIFY(c.messageLabel->isVisibleTo(&w));
        if (runToTheEnd) {
            // With a one-slide playlist the first tick reaches the end and the second returns to
            // the menu, just as four ticks do for a three-slide show in the show window's
            // transport test.
            d.show().tick();
            d.show().tick();
        } else {
            d.show().cancel();
        }
        check(true);
        // Menu mode always hides it.
        QVERIFY(!c.messageLabel->isVisibleTo(&w));
    }
    // "abbrechen" under the estimate: menu mode again.
    d.show().selectModule(1);
    // The estimate is up again after this selection.
    QVERIFY(c.messageLabel->isVisibleTo(&w));
    // Declining the estimate returns to menu mode without a show having run.
    d.show().decline();
    check(true);
    QVERIFY(!c.messageLabel->isVisibleTo(&w));
}

// The display area must lie on top at each of these pixel points, so that no menu control shows
// through during a show.
void TestMainWindow::showModeCoversTheMenuPage()
{
    TempAppDir dir;
    dir.write("tv_1.dmo", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    DemoWindow d(dir.path());
    d.show().selectModule(1);
    d.show().start();
    // Everything from 400 to 9460 twips over the full width belongs to the display area.
    const QWidget* display = d.controls().displayArea;
    // Every point lies within 0–1023 × 27–630, the display area's pixel rectangle from
    // startupGeometry.
    for (const QPoint p :
         {QPoint(600, 120), QPoint(5, 30), QPoint(1010, 600), QPoint(560, 350), QPoint(420, 300)}) {
        QWidget* top = d.window().childAt(p);
        // childAt gives the frontmost child at the point; any widget outside the display area's
        // subtree fails, and the message names it.
        QVERIFY2(top == display || display->isAncestorOf(top), qPrintable(top->objectName()));
    }
}

// Only module 4 has a script, so after a show and its cancellation button 4 must stay enabled and
// button 5 disabled: returning to the menu keeps the states that start-up set.
void TestMainWindow::menuModeKeepsEnabledStates()
{
    TempAppDir dir;
    dir.write("tv_4.dmo");
    DemoWindow d(dir.path());
    d.show().selectModule(4);
    d.show().start();
    d.show().cancel();
    QVERIFY(d.controls().moduleButtons[4]->isEnabled());
    QVERIFY(!d.controls().moduleButtons[5]->isEnabled());
}

// QChar::LineSeparator is the character at which Qt's text layout breaks a line; each row gives
// the caption as stored and the text as it should be displayed.
void TestMainWindow::labelLineBreaks_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    const QString br(QChar::LineSeparator);
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a" + br + "b";
    QTest::newRow("LF CR") << "a\n\rb"
                           << "a" + br + "b";
    QTest::newRow("empty line between") << "a\n\r\n\rb"
                                        << "a" + br + br + "b";
    // CR LF and LF CR each count as one break, so two such pairs make two breaks; two CRs with no
    // LF between them also give two.
    QTest::newRow("two CRs are two breaks") << "a\r\rb"
                                            << "a" + br + br + "b";
    QTest::newRow("blanks kept") << "   a  b   "
                                 << "   a  b   ";
}

// The label keeps its caption exactly as set; the conversion happens only in
// label_wrap::displayText.
void TestMainWindow::labelLineBreaks()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    FormLabel label;
    label.setCaption(caption);
    QCOMPARE(label.caption(), caption);
    QCOMPARE(label_wrap::displayText(caption), shown);
}

void TestMainWindow::layoutIsConsistent()
{
    // Every control has one row, a container's row comes before its children's, and within each
    // container the controls with a window of their own and those without each have distinct
    // places in the stacking order, from 0 on.
    for (const layout::Window* window : {&layout::mainWindow(), &layout::orderingWindow()}) {
        // A role seen twice fails, and a container must have been seen before any control that
        // names it.
        QSet<Role> roles;
        // Controls placed directly in the window use -1 as their container, so each window's
        // top-level controls form groups of their own.
        QMap<std::pair<int, bool>, QList<int>> depths; // (container, has a window) → depths
        for (const auto& c : window->controls) {
            QVERIFY2(!roles.contains(c.role), layout::roleName(c.role));
            if (c.container)
                QVERIFY2(roles.contains(*c.container), layout::roleName(c.role));
            roles.insert(c.role);
            const int container = c.container ? static_cast<int>(*c.container) : -1;
            depths[{container, layout::hasWindow(c.kind)}].append(c.depth);
        }
        // group is a copy, so sorting leaves the map untouched; once sorted, a group must read 0,
        // 1, 2, …: {2, 0, 1} passes, while {0, 0, 1} and {0, 2} both fail at index 1.
        for (QList<int> group : depths) {
            std::sort(group.begin(), group.end());
            for (int i = 0; i < group.size(); ++i)
                QCOMPARE(group[i], i);
        }
    }
}

// Checks the stacking order of selected controls against the layout's depths, using the order of
// each parent's child list.
void TestMainWindow::stackingFollowsTheDepths()
{
    TempAppDir dir;
    DemoWindow d(dir.path());
    const FormControls& form = d.window().form();
    // Front to back among the form's own children: later in children() lies in front.
    const QObjectList children = d.window().surface().children();
    // indexOf gives -1 for a widget that is not a direct child of the surface.
    const auto place = [&](Role role) {
        return children.indexOf(form.widget(role));
    };
    QVERIFY(place(Role::ModuleButton7) > place(Role::ModuleButton8));
    QVERIFY(place(Role::DisplayArea) > place(Role::ProductLogo));      // the show covers the logo
    QVERIFY(place(Role::WholeDemoButton) > place(Role::PdfHintLabel)); // windowed above windowless
    QVERIFY(place(Role::MessageLabel) > place(Role::MenuPanel));       // the panel lies beneath
    // Inside the caption band the order must be backdrop, then label, then logo in front.
    const QObjectList band = d.controls().captionBand->children();
    QVERIFY(band.indexOf(d.controls().captionLabel) >
            band.indexOf(form.widget(Role::CaptionBackdrop)));
    QVERIFY(band.indexOf(d.controls().captionLogo) > band.indexOf(d.controls().captionLabel));
}

// Opens the ordering window from two main window positions and checks where it opens, its title,
// icon, modality and size, and that closing it leaves nothing loaded.
void TestMainWindow::bezugOpensAtTheWindowCorner()
{
    TempAppDir dir;
    DemoWindow d(dir.path());
    MainWindow& w = d.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));

    // Two corners show that the ordering window follows the main window rather than opening at a
    // fixed place.
    for (const QPoint corner : {QPoint(40, 30), QPoint(120, 90)}) {
        w.move(corner);
        QPoint openedAt;
        QString title;
        bool modal = false;
        bool hasIcon = false;
        // The ordering button's click does not return while the modal window is open, so this
        // zero-delay timer fires inside that window's event loop, records what the test checks
        // afterwards and closes it through its back link.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<OrderingWindow*>(QApplication::activeModalWidget());
            QVERIFY(window);
            openedAt = window->pos();
            title = window->windowTitle();
            // The program's icon, as the main window has it, not a blank one.
            hasIcon = !window->windowIcon().isNull() &&
                      window->windowIcon().cacheKey() != QIcon().cacheKey() &&
                      window->windowIcon().availableSizes() == w.windowIcon().availableSizes();
            modal = window->isModal();
            // 15240 / 15 = 1016 and 11010 / 15 = 734 pixels.
            QCOMPARE(window->size(), QSize(1016, 734)); // 15240 × 11010 twips
            auto* back = window->form().widget(Role::BackLink);
            // Clicks near the link's lower left corner, 5 pixels in from each edge.
            QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(5, back->height() - 5));
        });
        QTest::mouseClick(d.controls().orderingButton, Qt::LeftButton);
        // The ordering window must open at the main window frame's outer corner, not at its inner
        // area's.
        QCOMPARE(openedAt, w.frameGeometry().topLeft());
        QVERIFY(modal);
        QVERIFY(hasIcon);
        // The title starts with ten blanks, the name and 176 further blanks.
        QVERIFY(title.startsWith(QString(10, ' ') + "TERVALIN - DEMO" + QString(176, ' ')));
        // Closed and gone: nothing of it is left loaded.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 30000);
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<OrderingWindow*>(top));
    }
}

// Like the previous test, but the modal window is closed the way the frame's close button closes
// it, and afterwards no OrderingWindow may remain among the top-level widgets.
void TestMainWindow::closingThroughTheFrameUnloads()
{
    TempAppDir dir;
    DemoWindow d(dir.path());
    MainWindow& w = d.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
    bool opened = false;
    // Fires inside the modal window's event loop, because the click does not return before that
    // window closes.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        opened = qobject_cast<OrderingWindow*>(window) != nullptr;
        window->close(); // what the frame's close button does
    });
    d.controls().orderingButton->click();
    QVERIFY(opened);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 30000);
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<OrderingWindow*>(top));
}

// An empty directory leaves the whole-demo button disabled, yet the end button must still request
// the end.
void TestMainWindow::endeEndsEvenWithoutModules()
{
    TempAppDir dir;
    DemoWindow d(dir.path());
    MainWindow& w = d.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
    QVERIFY(!d.controls().moduleButtons[0]->isEnabled());
    // QSignalSpy counts each emission of endRequested; one click must give exactly one.
    QSignalSpy ended(&w, &MainWindow::endRequested);
    QTest::mouseClick(d.controls().endButton, Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
}

// QTEST_MAIN supplies main, creates the application object and runs the test slots.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
