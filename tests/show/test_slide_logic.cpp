// Values cut from playlist lines, and the fitting of pictures into the display area.

#include "content/slide_values.h"
#include "pictures/slide_picture.h"
#include "show/fitting.h"

#include <QTest>

// Each row builds its input by hand, so every expected value can be traced from the row alone.
class TestSlideLogic : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void fitting_data();
    void fitting();
    void fittingOverflow();
    void safeNames_data();
    void safeNames();
};

void TestSlideLogic::values_data()
{
    // The four raw fields go into a fixed-width playlist line, and the last three columns are what
    // SlideValues should read back from it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<double>("expectedSize");
    QTest::addColumn<bool>("expectedBold");

    // Bold is true only for the word "wahr" in any case, with surrounding blanks trimmed.
    // "falsch", "1", "wahrx" and "wa hr" all give false.
    QTest::newRow("plain") << "bild01.jpg"
                           << "12"
                           << "wahr"
                           << "Text"
                           << "bild01.jpg" << 12.0 << true;
    QTest::newRow("blanks around") << "  b.jpg"
                                   << " 9"
                                   << "  Wahr"
                                   << ""
                                   << "b.jpg" << 9.0 << true;
    QTest::newRow("upper case") << "B.JPG"
                                << "10.5"
                                << "WAHR"
                                << "x"
                                << "B.JPG" << 10.5 << true;
    QTest::newRow("falsch") << "b.jpg"
                            << "8"
                            << "falsch"
                            << "x"
                            << "b.jpg" << 8.0 << false;
    QTest::newRow("digit") << "b.jpg"
                           << "8"
                           << "1"
                           << "x"
                           << "b.jpg" << 8.0 << false;
    QTest::newRow("empty fields") << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "" << 0.0 << false;
    // A size field that starts with no number gives 0.
    QTest::newRow("no number") << "b.jpg"
                               << "gr"
                               << "wahrx"
                               << "x"
                               << "b.jpg" << 0.0 << false;
    // The leading number is read and the rest ignored, so "12pt" gives 12.
    QTest::newRow("number then text") << "b.jpg"
                                      << "12pt"
                                      << "wa hr"
                                      << "x"
                                      << "b.jpg" << 12.0 << false;
    QTest::newRow("point first") << "b.jpg"
                                 << ".5"
                                 << ""
                                 << "x"
                                 << "b.jpg" << 0.5 << false;
    // A sign is kept: -3 comes through as -3. The stage then refuses it and keeps the size before,
    // as the caption-size rows show.
    QTest::newRow("sign") << "b.jpg"
                          << "-3"
                          << ""
                          << "x"
                          << "b.jpg" << -3.0 << false;
}

void TestSlideLogic::values()
{
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QString, bold);
    QFETCH(QString, caption);
    QFETCH(QString, expectedName);
    QFETCH(double, expectedSize);
    QFETCH(bool, expectedBold);
    // The columns are "001  " (5 characters), name 15, blanks 14, size 4, bold 8 and blanks 33,
    // which puts the caption at column 79. leftJustified pads and does not cut a longer value.
    const QString line = "001  " + name.leftJustified(15) + QString(14, ' ') +
                         size.leftJustified(4) + bold.leftJustified(8) + QString(33, ' ') + caption;
    // Confirms that every field fit its width: a longer value would shift the columns and break
    // this length.
    QCOMPARE(line.size(), 79 + caption.size());
    const SlideValues v = SlideValues::fromPlaylistLine(line);
    QCOMPARE(v.pictureName, expectedName);
    QCOMPARE(v.fontSize, expectedSize);
    QCOMPARE(v.bold, expectedBold);
    QCOMPARE(v.caption, caption);
}

// The display area is 15360 × 9060 twips. Pictures taller or wider than it are scaled by the
// smaller of the two ratios, with stretch set. Smaller pictures keep factor 1 and are centred.
void TestSlideLogic::fitting_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("stretch");
    // Measured sizes include the measuring box's border (60 twips each way).
    QTest::newRow("640 x 480") << 9660 << 7260 << 1.0 << 9660 << 7260 << 2850 << 900 << false;
    QTest::newRow("800 x 600, as high as the area")
        << 12060 << 9060 << 1.0 << 12060 << 9060 << 1650 << 0 << false;
    // The factor is 9060 / 11580 ≈ 0.7824. The width is 15420 × 0.7824 ≈ 12064.4, taken as 12064,
    // and left is (15360 − 12064) / 2 = 1648.
    QTest::newRow("1024 x 768, height decides")
        << 15420 << 11580 << 9060.0 / 11580 << 12064 << 9060 << 1648 << 0 << true;
    // (15360 − 9601) / 2 = 2879.5, and the centring floors it to 2879.
    QTest::newRow("half twips floored")
        << 9601 << 7200 << 1.0 << 9601 << 7200 << 2879 << 930 << false;
    QTest::newRow("exact fit") << 15360 << 9060 << 1.0 << 15360 << 9060 << 0 << 0 << false;
    QTest::newRow("too high") << 15360 << 11520 << 9060.0 / 11520 << 12080 << 9060 << 1640 << 0
                              << true;
    QTest::newRow("portrait") << 9000 << 13500 << 9060.0 / 13500 << 6040 << 9060 << 4660 << 0
                              << true;
    QTest::newRow("too wide only") << 30720 << 4000 << 0.5 << 15360 << 2000 << 0 << 3530 << true;
    // The width ratio is 0.8 and the height ratio 0.755. The smaller one scales, so the width is
    // 19200 × 0.755 = 14496 and left is (15360 − 14496) / 2 = 432.
    QTest::newRow("both, height decides")
        << 19200 << 12000 << 0.755 << 14496 << 9060 << 432 << 0 << true;
    // The width ratio is 0.768 and the height ratio 0.906. Width decides, so the height is 7680
    // and top is (9060 − 7680) / 2 = 690.
    QTest::newRow("both, width decides")
        << 20000 << 10000 << 0.768 << 15360 << 7680 << 0 << 690 << true;
}

void TestSlideLogic::fitting()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(double, factor);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, stretch);
    const fitting::Area area = fitting::displayArea;
    const auto fit = fitting::fit(W, H, area);
    // fit gives an empty result when its arithmetic would overflow, so it must be checked before
    // use.
    QVERIFY(fit);
    QCOMPARE(fit->factor, factor);
    QCOMPARE(fit->width, w);
    QCOMPARE(fit->height, h);
    QCOMPARE(fit->stretch, stretch);
    QCOMPARE(fitting::centredLeft(fit->width, area), left);
    QCOMPARE(fitting::centredTop(fit->height, area), top);
}

void TestSlideLogic::fittingOverflow()
{
    QVERIFY(!fitting::fit(100, 100, {9060, 15360, 20000}));   // twice the border overflows
    QVERIFY(!fitting::fit(100, 100, {-30000, 15360, 10000})); // the difference overflows
    // 16383 is the largest value whose double, 32766, stays at or below 32767. 20000 doubled is
    // 40000, which does not.
    QVERIFY(fitting::fit(100, 100, {9060, 15360, 16383}));    // 2 × 16383 still fits
}

// Names are taken as paths below tvpics, with "/" or "\" as separators. Empty names and empty
// parts are refused, as are "." or ".." parts, absolute paths, drive letters and NUL.
void TestSlideLogic::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "bild01.jpg" << true;
    QTest::newRow("no extension") << "bild01" << true;
    QTest::newRow("dots inside") << "a..b.jpg" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent") << "../tv_1.dmo" << false;
    QTest::newRow("folder in tvpics") << "sub/a.jpg" << true;
    QTest::newRow("folder as written on Windows") << "bilder\\x.jpg" << true;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("absolute, Windows") << "\\x.jpg" << false;
    QTest::newRow("parent, Windows") << "..\\a.jpg" << false;
    QTest::newRow("parent inside") << "sub/../../tv_1.dmo" << false;
    QTest::newRow("dot part") << "sub/./a.jpg" << false;
    QTest::newRow("empty part") << "sub//a.jpg" << false;
    QTest::newRow("folder only") << "sub/" << false;
    QTest::newRow("drive") << "C:x.jpg" << false;
    QTest::newRow("drive and folder") << "c:\\bilder\\x.jpg" << false;
    // The NUL is added as a QChar, because a string literal would end at it.
    QTest::newRow("NUL") << QString("a.jpg") + QChar(0) + ".png" << false;
}

void TestSlideLogic::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(SlidePicture::isSafeName(name), safe);
}

QTEST_GUILESS_MAIN(TestSlideLogic)
#include "test_slide_logic.moc"
