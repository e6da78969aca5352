// The contact sheet against the player's own window: every slide the sheet draws is, pixel for
// pixel, what the window shows for that slide when the show is driven by hand, and the marks
// beside it say what the show does with its picture.

#include "checker/contact_sheet.h"
#include "checker/folder_check.h"
#include "demo_folder.h"
#include "forms/controls/form_surface.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/picture_box.h"
#include "support/demo_window.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

using namespace demo_folder;

namespace {

// A picture that shows where it is placed and how it is scaled: a frame, a diagonal, a corner.
QByteArray patterned(QSize size, QColor colour, const char* format)
{
    QImage image = testkit::solid(size, colour);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    painter.drawLine(QPoint(0, 0), QPoint(size.width(), size.height()));
    painter.fillRect(QRect(QPoint(0, 0), size / 4), Qt::yellow);
    painter.end();
    return testkit::encoded(image, format);
}

QString fourLines()
{
    return QStringLiteral("\"Eins\r\nZwei\r\nDrei\r\nVier\"");
}

// The part of the page about one slide, from its list item to the next.
QString slideItem(const QString& page, const QString& anchor)
{
    const qsizetype start = page.indexOf(QStringLiteral("id=\"%1\"").arg(anchor));
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf(QStringLiteral("</li>\n<li class=\"slide"), start);
    const qsizetype endOfList = page.indexOf(QStringLiteral("</ol>"), start);
    return page.mid(start, (end < 0 ? endOfList : std::min(end, endOfList)) - start);
}

// The region of the window the sheet draws: the display area and the caption band.
QImage windowRegion(DemoWindow& w)
{
    const QRect region =
        w.controls().displayArea->geometry().united(w.controls().captionBand->geometry());
    return w.window().grab(region).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestContactSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void slidesMatchTheWindow_data();
    void slidesMatchTheWindow();
    void wholeDemoDrawsOnlyWhatDiffers();
    void marks_data();
    void marks();
    void summaryAndContents();
    void previewsLinkTheirPictures();
    void earlierRunsPicturesGo();

private:
    TempAppDir demo_;
    TempAppDir out_;
    QString page_;
    QString pictures_;
};

// Module 1: a picture that fits; one larger than the display area (scaled down, and stretching
// on from then); the first again (drawn stretched); a missing picture (the one before stays); a
// caption of four lines at a size that shows three. Module 2 starts with a missing picture and a
// picture that fits: alone, nothing is shown and then the picture unstretched; in "Gesamte Demo"
// module 1's last picture stays and stretching is still on.
void TestContactSheet::initTestCase()
{
    demo_.write("tvpics/klein.png", patterned({320, 240}, QColor(30, 120, 60), "PNG"));
    demo_.write("tvpics/gross.jpg", patterned({1024, 768}, QColor(150, 40, 40), "JPEG"));
    demo_.write("tv_1.dmo", cp1252(record("klein.png", "12", "falsch", "Ein kleines Bild") +
                                   record("gross.jpg", "12", "wahr", "Ein großes Bild") +
                                   record("klein.png", "10", "falsch", "Wieder das kleine") +
                                   record("fehlt.png", "12", "falsch", "Ein Bild fehlt") +
                                   record("klein.png", "14", "wahr", fourLines())));
    demo_.write("tv_2.dmo", cp1252(record("fehlt.png", "12", "falsch", "Leer") +
                                   record("klein.png", "12", "falsch", "Klein")));

    const dmo_check::Report report = dmo_check::checkFolder(demo_.path());
    page_ = out_.path() + "sheet.html";
    pictures_ = out_.path() + "sheet_files/";
    const dmo_check::SheetRequest request{page_, demo_.path(), "demo", "test"};
    QCOMPARE(dmo_check::prepareSheet(request), QString());
    QCOMPARE(dmo_check::writeContactSheet(request, report), QString());
}

void TestContactSheet::slidesMatchTheWindow_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("slide");
    for (int slide = 1; slide <= 5; ++slide)
        QTest::addRow("module 1, slide %d", slide) << 1 << slide;
    for (int slide = 1; slide <= 2; ++slide)
        QTest::addRow("module 2, slide %d", slide) << 2 << slide;
    QTest::newRow("Gesamte Demo, slide 6") << 0 << 6;
    QTest::newRow("Gesamte Demo, slide 7") << 0 << 7;
}

// The window started as the program starts it, the module chosen, started and moved on slide by
// slide as the clock would: the region of the window is the sheet's picture.
void TestContactSheet::slidesMatchTheWindow()
{
    QFETCH(int, module);
    QFETCH(int, slide);
    DemoWindow w(demo_.path());
    w.window().show();
    QCOMPARE(w.window().surface().scale(), 1.0); // on the tests' screen, as laid out
    w.show().selectModule(module);
    w.show().start();
    for (int k = 1; k < slide; ++k)
        w.show().tick();
    const QImage shown = windowRegion(w);

    const QString name = QStringLiteral("m%1_s%2.png").arg(module).arg(slide, 3, 10, QChar(u'0'));
    const QImage sheet(pictures_ + name);
    QVERIFY2(!sheet.isNull(), qPrintable(name));
    QCOMPARE(sheet.size(), shown.size());
    QVERIFY2(sheet.convertToFormat(QImage::Format_RGB32) == shown, qPrintable(name));
}

// "Gesamte Demo" draws only the slides that look different from their module alone.
void TestContactSheet::wholeDemoDrawsOnlyWhatDiffers()
{
    const QStringList drawn =
        QDir(pictures_).entryList({QStringLiteral("m0_*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(drawn, (QStringList{"m0_s006.png", "m0_s007.png"}));
}

void TestContactSheet::marks_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("slideClass");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("absent");

    const QStringList pictureMarks{"scaled down", "stretched:", "cannot be shown"};
    QTest::newRow("fits") << "m1-s1"
                          << "slide" << QStringList{"Picture <code>klein.png</code>"}
                          << pictureMarks;
    QTest::newRow("scaled down")
        << "m1-s2"
        << "slide has-warning"
        << QStringList{"scaled down: 1024 \u00d7 768 pixels shown at 804 \u00d7 604",
                       "is 1024x768 pixels, larger than the display area"}
        << QStringList{"stretched:"};
    QTest::newRow("stretched after a larger picture")
        << "m1-s3"
        << "slide" << QStringList{"stretched: 320 \u00d7 240 pixels drawn at 324 \u00d7 244"}
        << QStringList{"scaled down", "cannot be shown"};
    QTest::newRow("missing picture, the one before stays")
        << "m1-s4"
        << "slide has-error"
        << QStringList{"picture <code>fehlt.png</code> cannot be shown: the picture of the slide "
                       "before stays",
                       "<span class=\"place\">demo/tv_1.dmo:16</span> picture "
                       "&quot;fehlt.png&quot; "
                       "does not exist in tvpics/"}
        << QStringList{"stretched:"};
    QTest::newRow("caption cut off")
        << "m1-s5"
        << "slide has-warning"
        << QStringList{"demo/tv_1.dmo:25</span> the caption does not fit: at 14 points bold the "
                       "caption band shows 3 lines of it; not seen: &quot;Vier&quot;",
                       "caption 14 points bold"}
        << QStringList{"cannot be shown"};
    QTest::newRow("missing picture, nothing before")
        << "m2-s1"
        << "slide has-error" << QStringList{"cannot be shown, and no picture was shown before"}
        << QStringList{};
    QTest::newRow("fits, module alone") << "m2-s2"
                                        << "slide" << QStringList{} << pictureMarks;
    QTest::newRow("Gesamte Demo: module 1's picture stays")
        << "m0-s6"
        << "slide has-error"
        << QStringList{"Gesamte Demo, slide 6: <a href=\"#m2-s1\">module 2, slide 1</a>",
                       "cannot be shown: the picture of the slide before stays",
                       "the picture that stays on the screen comes from a module before",
                       "does not exist in tvpics/"}
        << QStringList{};
    QTest::newRow("Gesamte Demo: stretching carried over")
        << "m0-s7"
        << "slide"
        << QStringList{"stretched: 320 \u00d7 240 pixels drawn at 324 \u00d7 244",
                       "differs from its module alone: stretching is on"}
        << QStringList{};
}

void TestContactSheet::marks()
{
    QFETCH(QString, anchor);
    QFETCH(QString, slideClass);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, absent);
    QFile file(page_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    const QString item = slideItem(page, anchor);
    QVERIFY2(!item.isEmpty(), qPrintable(anchor));
    QVERIFY2(page.contains(QStringLiteral("<li class=\"%1\" id=\"%2\">").arg(slideClass, anchor)),
             qPrintable(item));
    for (const QString& mark : marks)
        QVERIFY2(item.contains(mark), qPrintable(mark + "\nin\n" + item));
    for (const QString& mark : absent)
        QVERIFY2(!item.contains(mark), qPrintable(mark + "\nin\n" + item));
}

void TestContactSheet::summaryAndContents()
{
    QFile file(page_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // Six scripts missing, a picture missing in two scripts; two scaled or cut-off slides.
    QVERIFY(page.contains("<span class=\"count error\">8 errors</span> "
                          "<span class=\"count warning\">2 warnings</span>"));
    QVERIFY(
        page.contains("<li><a href=\"#module-1\">Module 1 \u2014 tv_1.dmo</a> (5 slides)</li>"));
    QVERIFY(page.contains("<li><a href=\"#whole-demo\">Gesamte Demo</a> (7 slides)</li>"));
    // The estimate as the menu's message says it: seven slides of 10 s, times 1.2, in minutes.
    QVERIFY(page.contains("Die Vorführung des gewählten Moduls<br>beträgt ca. 1 Minuten"));
    // Missing scripts concern no slide: they stand in the summary.
    const qsizetype summaryEnd = page.indexOf("id=\"contents\"");
    QVERIFY(page.indexOf("demo/tv_3.dmo</span> the script is missing") < summaryEnd);
    QVERIFY(page.indexOf("demo/tv_3.dmo</span> the script is missing") > 0);
}

// Each preview is the slide at half its size, and links to the slide at full size.
void TestContactSheet::previewsLinkTheirPictures()
{
    QFile file(page_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    static const QRegularExpression thumb(
        "<a class=\"thumb\" href=\"([^\"]+)\"><img src=\"([^\"]+)\" width=\"(\\d+)\" "
        "height=\"(\\d+)\"");
    int previews = 0;
    for (const QRegularExpressionMatch& m : thumb.globalMatch(page)) {
        ++previews;
        const QImage full(out_.path() + m.captured(1));
        const QImage half(out_.path() + m.captured(2));
        QVERIFY2(!full.isNull() && !half.isNull(), qPrintable(m.captured(0)));
        QCOMPARE(half.size(), QSize(m.captured(3).toInt(), m.captured(4).toInt()));
        QCOMPARE(half.size(), full.size() / 2);
        QVERIFY(m.captured(1).startsWith("sheet_files/m"));
    }
    QCOMPARE(previews, 5 + 2 + 2);
}

// A sheet written where an earlier one of more slides was: its pictures that this sheet does not
// have are gone, the ones it has are new, and files of the author's own are left alone.
void TestContactSheet::earlierRunsPicturesGo()
{
    TempAppDir out;
    const QStringList earlier = {"m1_s001.png", "m1_s001_half.jpg", "m1_s012.png",
                                 "m1_s012_half.jpg", "m9_s003.png"};
    const QStringList own = {"notes.txt", "m1_s012.png.bak", "logo.png", "m1_s1.png"};
    for (const QString& name : earlier + own)
        out.write("sheet_files/" + name, "old");

    const dmo_check::SheetRequest request{out.path() + "sheet.html", demo_.path(), "demo", "test"};
    QCOMPARE(dmo_check::prepareSheet(request), QString());
    QCOMPARE(dmo_check::writeContactSheet(request, dmo_check::checkFolder(demo_.path())),
             QString());

    const QString folder = out.path() + "sheet_files/";
    for (const char* name : {"m1_s012.png", "m1_s012_half.jpg", "m9_s003.png"})
        QVERIFY2(!QFile::exists(folder + name), name);
    QVERIFY(!QImage(folder + "m1_s001.png").isNull());
    QVERIFY(!QImage(folder + "m1_s001_half.jpg").isNull());
    for (const QString& name : own)
        QVERIFY2(QFile::exists(folder + name), qPrintable(name));
}

QTEST_MAIN(TestContactSheet)
#include "test_contact_sheet.moc"
