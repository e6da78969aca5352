// The main window's form drawn at one scale: every control where its twips say at that scale,
// the slide's picture decoded at the device pixels it covers, and the form centred in a window
// of any size. Scale 1 is the window as laid out.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/form_surface.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "forms/fonts.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"

#include <QTest>

namespace {

QString record(const QString& name, const QString& caption)
{
    return name + "\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\n" + caption + "\r\n";
}

// The pixels of a control in its container, as its twips give them at `scale`; `border` is the
// container's border.
QRect expectedPixels(const Placed* placed, double scale, QPoint border)
{
    return twips::toPixels(placed->twips().rect(), scale).translated(border);
}

} // namespace

class TestWindowScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void asLaidOutAtScaleOne();
    void twiceTheSize();
    void fillsAWindowOfAnySizeCentred_data();
    void fillsAWindowOfAnySizeCentred();
    void aNewScaleDuringAShowDecodesThePictureAgain();

private:
    TempAppDir dir_;
};

void TestWindowScale::initTestCase()
{
    dir_.write("tvpics/a640.jpg",
               testkit::encoded(testkit::solid({640, 480}, Qt::darkCyan), "JPEG"));
    dir_.write("tvpics/c1024.jpg",
               testkit::encoded(testkit::solid({1024, 768}, Qt::darkGreen), "JPEG"));
    dir_.write("tv_1.dmo", (record("a640.jpg", "Eins") + record("c1024.jpg", "Zwei")).toLatin1());
}

void TestWindowScale::asLaidOutAtScaleOne()
{
    DemoWindow w(dir_.path());
    w.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    // The test screen (1280 x 1024) holds the window as laid out.
    QCOMPARE(w.window().size(), QSize(1016, 729));
    QCOMPARE(w.window().surface().scale(), 1.0);
    QCOMPARE(w.window().surface().geometry(), QRect(0, 0, 1016, 729));
    const FaceButton* whole = w.controls().moduleButtons[0];
    QCOMPARE(whole->geometry(), QRect(395, 273, 120, 19)); // 5925, 4095, 1800, 285 twips
}

void TestWindowScale::twiceTheSize()
{
    DemoWindow w(dir_.path());
    MainWindow& window = w.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
    window.resize(2032, 1458);
    QTRY_COMPARE_WITH_TIMEOUT(window.surface().scale(), 2.0, 30000);
    QCOMPARE(window.surface().geometry(), QRect(0, 0, 2032, 1458));

    const MainWindow::Controls& c = w.controls();
    QCOMPARE(c.moduleButtons[0]->geometry(), QRect(790, 546, 240, 38));
    QCOMPARE(c.captionLabel->font().pixelSize(), fontPixels(9.75, 2));

    w.show().selectModule(1);
    w.show().start();
    QCOMPARE(w.show().stage().caption(), QStringLiteral("Eins"));
    // Not stretched: drawn at twice its natural size, decoded so, one picture pixel a screen
    // pixel.
    const ImageControl* image = c.slideImage;
    QCOMPARE(w.show().stage().picture().size(), QSize(1280, 960));
    QCOMPARE(image->picture().deviceIndependentSize().toSize(), QSize(1280, 960));
    QCOMPARE(image->size(), QSize(1288, 968)); // the measured box, its border included
    const QPoint display = c.displayArea->contentsRect().topLeft(); // its sunken border
    QCOMPARE(image->geometry(), expectedPixels(image, 2, display));
    QCOMPARE(c.captionLabel->font().pixelSize(), fontPixels(12, 2));

    // Fitted into the display area and stretched: decoded at the size it covers.
    w.show().forward();
    QCOMPARE(w.show().stage().caption(), QStringLiteral("Zwei"));
    QVERIFY(w.show().stage().stretching());
    QCOMPARE(w.show().stage().picture().size(), image->size());
    QCOMPARE(image->geometry(), expectedPixels(image, 2, display));
    QVERIFY(image->width() > 1500); // 800 pixels of the form, fitted to its height
}

void TestWindowScale::fillsAWindowOfAnySizeCentred_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("form");
    // Full screen at 1920 x 1080: 1080 / 729 of the size, the rest beside it.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QRect(207, 0, 1505, 1080);
    QTest::newRow("smaller, wide") << QSize(1000, 365) << QRect(245, 0, 509, 365);
    QTest::newRow("tall") << QSize(1016, 1000) << QRect(0, 135, 1016, 729);
}

void TestWindowScale::fillsAWindowOfAnySizeCentred()
{
    QFETCH(QSize, window);
    QFETCH(QRect, form);
    DemoWindow w(dir_.path());
    w.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window(), 30000));
    w.window().resize(window);
    QTRY_COMPARE_WITH_TIMEOUT(w.window().surface().geometry(), form, 30000);
    // Every control inside the form, where its twips say at that scale.
    const double scale = w.window().surface().scale();
    const FaceButton* end = w.controls().endButton;
    QCOMPARE(end->geometry(), twips::toPixels(end->twips().rect(), scale));
}

void TestWindowScale::aNewScaleDuringAShowDecodesThePictureAgain()
{
    DemoWindow w(dir_.path());
    MainWindow& window = w.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
    w.show().selectModule(1);
    w.show().start();
    QCOMPARE(w.show().stage().picture().size(), QSize(640, 480));
    const ImageControl* image = w.controls().slideImage;

    window.resize(2032, 1458);
    QTRY_COMPARE_WITH_TIMEOUT(w.show().stage().picture().size(), QSize(1280, 960), 30000);
    QCOMPARE(image->picture().deviceIndependentSize().toSize(), QSize(1280, 960));
    QCOMPARE(w.show().stage().caption(), QStringLiteral("Eins"));
    QCOMPARE(w.show().slideNumber(), 1);

    window.resize(1016, 729);
    QTRY_COMPARE_WITH_TIMEOUT(w.show().stage().picture().size(), QSize(640, 480), 30000);
    QCOMPARE(image->size(), QSize(644, 484));
}

QTEST_MAIN(TestWindowScale)
#include "test_window_scale.moc"
