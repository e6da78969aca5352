// Where the main window opens and how large its form is drawn, on the screens people have. The
// figures are worked out by hand from the layout: inner 15240 x 10935 twips (1016 x 729 pixels),
// outer 15360 x 11340 twips (1024 x 756 pixels, so 8 x 27 pixels of frame).

#include "forms/layout.h"
#include "forms/window_fit.h"

#include <QTest>

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void fillsAnyWindowCentred_data();
    void fillsAnyWindowCentred();
};

void TestWindowFit::placement_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("inner");

    // 792 / 1016 = 0.779528 (the width is tighter than 573 / 729); 600 - 595 leaves 2 pixels
    // above, rounded down to a multiple of 10 twips (37.5 -> 30 twips).
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << 792.0 / 1016 << QPoint(0, 2)
                               << QSize(792, 568);
    // A panel of 25 pixels at the top: 743 - 27 = 716 pixels for 729; 1024 - 1006 = 18 pixels
    // across, 135 twips to the left, rounded down to 130 twips, 8.67 pixels.
    QTest::newRow("1024 x 768, panel of 25")
        << QRect(0, 25, 1024, 743) << 716.0 / 729 << QPoint(9, 25) << QSize(998, 716);
    // A laptop with a panel of 28 pixels: 713 pixels for 729; 1366 - 1002 = 364 pixels across.
    QTest::newRow("1366 x 768, panel of 28")
        << QRect(0, 28, 1366, 740) << 713.0 / 729 << QPoint(182, 28) << QSize(994, 713);
    // Fits as laid out: drawn as laid out, in the middle (the figures the window always had).
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << 1.0 << QPoint(128, 134)
                                 << QSize(1016, 729);
    QTest::newRow("1920 x 1080, panel of 40")
        << QRect(0, 40, 1920, 1040) << 1.0 << QPoint(448, 182) << QSize(1016, 729);
    // Room for more than twice the window: drawn at twice its size. 3840 - 2040 = 1800 pixels
    // across; 2160 - 1485 = 675 pixels, 5062.5 twips halved to 5060, 337.3 pixels.
    QTest::newRow("3840 x 2160") << QRect(0, 0, 3840, 2160) << 2.0 << QPoint(900, 337)
                                 << QSize(2032, 1458);
    QTest::newRow("second screen at the right, 800 x 600")
        << QRect(1280, 0, 800, 600) << 792.0 / 1016 << QPoint(1280, 2) << QSize(792, 568);
}

void TestWindowFit::placement()
{
    QFETCH(QRect, workArea);
    QFETCH(double, scale);
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, inner);
    const window_fit::Placement placed = window_fit::place(workArea, layout::mainWindow());
    QVERIFY2(qAbs(placed.scale - scale) < 1e-9, qPrintable(QString::number(placed.scale, 'g', 17)));
    QCOMPARE(placed.topLeft, topLeft);
    QCOMPARE(placed.inner, inner);
    // Frame and all on the work area.
    const QRect outer(placed.topLeft, placed.inner + window_fit::framePixels(layout::mainWindow()));
    QVERIFY2(workArea.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(outer.x())
                                                      .arg(outer.y())
                                                      .arg(outer.width())
                                                      .arg(outer.height())));
}

void TestWindowFit::fillsAnyWindowCentred_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("form");
    QTest::newRow("as laid out") << QSize(1016, 729) << 1.0 << QSize(1016, 729);
    // Full screen at 1920 x 1080: the height decides, 1080 / 729 = 1.4815.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1080.0 / 729 << QSize(1505, 1080);
    QTest::newRow("maximised on 1366 x 740") << QSize(1366, 740) << 740.0 / 729 << QSize(1031, 740);
    QTest::newRow("narrow") << QSize(508, 729) << 0.5 << QSize(508, 365);
}

void TestWindowFit::fillsAnyWindowCentred()
{
    QFETCH(QSize, window);
    QFETCH(double, scale);
    QFETCH(QSize, form);
    const double fitted = window_fit::scaleToFit(window, layout::mainWindow());
    QVERIFY(qAbs(fitted - scale) < 1e-9);
    QCOMPARE(window_fit::scaledInner(layout::mainWindow(), fitted), form);
}

QTEST_GUILESS_MAIN(TestWindowFit)
#include "test_window_fit.moc"
