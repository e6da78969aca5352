// The contact sheet against the player's own window: every slide the sheet draws is, pixel for
// pixel, what the window shows for that slide when the show is driven by hand, and the marks
// beside it say what the show does with its picture. And the sheet's files: links that lead to
// its pictures whatever the page is called, an earlier sheet's pictures replaced and removed but
// nothing else, and a run that fails or is stopped leaving no file of its own behind.

#include "checker/contact_sheet.h"
#include "checker/folder_check.h"
#include "content/safe_files.h"
#include "demo_folder.h"
#include "forms/controls/form_surface.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/picture_box.h"
#include "support/demo_window.h"
#include "support/file_access.h"
#include "tools/testkit/hostile_pictures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString longCaption()
{
    return QStringLiteral("Die Mischungsrechnung zeigt den Sättigungsindex über dem "
                          "Mischungsverhältnis aller Wässer");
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

// prepare() and write() of a sheet of `request.folder`: the first failure, or empty.
QString writeSheet(const dmo_check::SheetRequest& request,
                   const dmo_check::SheetProgress& progress = {})
{
    dmo_check::ContactSheet sheet(request);
    if (const QString why = sheet.prepare(); !why.isEmpty())
        return why;
    return sheet.write(dmo_check::checkFolder(request.folder), progress);
}

// Every entry of `folder` (hidden ones too, links not followed) with the SHA-256 of what a
// regular file holds, "link" or "folder" for the others.
QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    for (const QString& name : safe_files::listFolder(folder).value_or(QStringList())) {
        const QString path = folder + u'/' + name;
        const safe_files::State state = safe_files::stateOf(path);
        if (state.kind == safe_files::State::Kind::File) {
            const safe_files::Opened opened = safe_files::openRegularFile(path);
            entries[name] = opened.file ? QCryptographicHash::hash(opened.file->readAll(),
                                                                   QCryptographicHash::Sha256)
                                              .toHex()
                                        : QByteArray("unreadable");
        } else {
            entries[name] = state.kind == safe_files::State::Kind::Link ? "link" : "folder";
        }
    }
    return entries;
}

QSet<QString> listedInManifest(const QString& picturesFolder)
{
    QFile file(picturesFolder + "/.dmo-check");
    QSet<QString> names;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n').mid(1))
            if (!line.isEmpty())
                names.insert(safe_files::decodePath(line));
    return names;
}

// A demo whose third slide of module 3 is a photograph (noise: a large PNG), after two small
// slides of module 1 and one of module 3.
void writeDemoWithPhotograph(const TempAppDir& dir)
{
    dir.write("tvpics/klein.png",
              testkit::encoded(testkit::solid({320, 240}, Qt::darkGreen), "PNG"));
    dir.write("tvpics/foto.png", testkit::encoded(testkit::noise({1000, 580}), "PNG"));
    dir.write("tv_1.dmo", cp1252(record("klein.png") + record("klein.png", "14")));
    dir.write("tv_3.dmo", cp1252(record("klein.png") + record("foto.png") + record("klein.png")));
}

// The region of the window the sheet draws: the display area and the caption band.
QImage windowRegion(DemoWindow& w)
{
    const QRect region =
        w.controls().displayArea->geometry().united(w.controls().captionBand->geometry());
    return w.window().grab(region).toImage().convertToFormat(QImage::Format_RGB32);
}

// How alike two pictures of one size are: the peak signal-to-noise ratio of their red, green and
// blue in the rows from `fromRow` to before `toRow`, in dB; 100 for pictures alike to the bit.
// The sheet's JPEG of a slide: some 35.
double likeness(const QImage& a, const QImage& b, int fromRow, int toRow)
{
    double squares = 0;
    qint64 samples = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                squares += d * d;
                ++samples;
            }
        }
    if (squares == 0)
        return 100;
    return 10 * std::log10(255.0 * 255.0 * static_cast<double>(samples) / squares);
}

// The largest of the mean differences of red, green and blue in the 8 x 8 blocks of two pictures
// of one size: JPEG changes each block a little, another picture or another letter a lot.
double worstBlock(const QImage& a, const QImage& b)
{
    double worst = 0;
    for (int top = 0; top < a.height(); top += 8)
        for (int left = 0; left < a.width(); left += 8) {
            double sum = 0;
            int samples = 0;
            for (int y = top; y < std::min(top + 8, a.height()); ++y)
                for (int x = left; x < std::min(left + 8, a.width()); ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q));
                    samples += 3;
                }
            worst = std::max(worst, sum / samples);
        }
    return worst;
}

// The page as the sheet wrote it.
QString pageText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
    void captionsAsText_data();
    void captionsAsText();
    void glance();
    void previewsLinkTheirPictures();
    void linksWhateverThePageIsCalled_data();
    void linksWhateverThePageIsCalled();
    void earlierRunsPicturesGo();
    void earlierVersionsSheetIsTakenOver();
    void failedRunLeavesNoFileOfItsOwn_data();
    void failedRunLeavesNoFileOfItsOwn();
    void stoppedRunLeavesNothing();
    void preparedAndNotWrittenLeavesNothing();
    void pdfReplacesOnlyItsOwn();
    void pdfCutShortLeavesTheEarlier();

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

    page_ = out_.path() + "sheet.html";
    pictures_ = out_.path() + "sheet_files/";
    QCOMPARE(writeSheet({page_, demo_.path(), "demo", "test"}), QString());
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

    const QString name = QStringLiteral("m%1_s%2.jpg").arg(module).arg(slide, 3, 10, QChar(u'0'));
    const QImage sheet(pictures_ + name);
    QVERIFY2(!sheet.isNull(), qPrintable(name));
    QCOMPARE(sheet.size(), shown.size());
    // JPEG: alike, not equal to the bit; the caption band as alike as the picture above it, and no
    // block of 8 x 8 pixels changed as much as another letter or picture changes it (those
    // change a block by 80 and more on average; JPEG by some 20 here).
    const int band = w.controls().displayArea->height();
    const double picture = likeness(sheet, shown, 0, band);
    const double caption = likeness(sheet, shown, band, shown.height());
    QVERIFY2(picture > 30, qPrintable(QString::number(picture)));
    QVERIFY2(caption > 30, qPrintable(QString::number(caption)));
    const double worst = worstBlock(sheet, shown);
    QVERIFY2(worst < 40, qPrintable(QString::number(worst)));
}

// "Gesamte Demo" draws only the slides that look different from their module alone.
void TestContactSheet::wholeDemoDrawsOnlyWhatDiffers()
{
    const QStringList drawn =
        QDir(pictures_).entryList({QStringLiteral("m0_*")}, QDir::Files, QDir::Name);
    QCOMPARE(drawn, (QStringList{"m0_s006.jpg", "m0_s007.jpg"}));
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
    // Six scripts missing, a picture missing in two scripts; two scaled or cut-off slides, and
    // both modules and "Gesamte Demo" announced as less than two minutes.
    QVERIFY(page.contains("<span class=\"count error\">8 errors</span> "
                          "<span class=\"count warning\">5 warnings</span>"));
    QVERIFY(page.contains("<li><a href=\"#module-1\">Module 1 \u2014 tv_1.dmo</a> (5 slides): "
                          "<a href=\"#module-1-glance\">at a glance</a>, "
                          "<a href=\"#module-1-slides\">slide by slide</a></li>"));
    QVERIFY(page.contains("<li><a href=\"#whole-demo\">Gesamte Demo</a> (7 slides)</li>"));
    // The estimate as the menu's message says it: seven slides of 10 s, times 1.2, in minutes.
    QVERIFY(page.contains("Die Vorführung des gewählten Moduls<br>beträgt ca. 1 Minuten"));
    // Missing scripts concern no slide: they stand in the summary.
    const qsizetype summaryEnd = page.indexOf("id=\"contents\"");
    QVERIFY(page.indexOf("demo/tv_3.dmo</span> the script is missing") < summaryEnd);
    QVERIFY(page.indexOf("demo/tv_3.dmo</span> the script is missing") > 0);
}

// The caption of each slide as text beside it and in its picture's alternative text, as the
// player reads it from the script (Windows-1252): a script saved as UTF-8 shows "fÃ¼r" as the
// screen does, a control character shows as an escape, HTML's own characters as themselves, a
// line break as one.
void TestContactSheet::captionsAsText_data()
{
    QTest::addColumn<int>("slide");
    QTest::addColumn<QString>("text"); // beside the slide, as HTML
    QTest::addColumn<QString>("alt");  // the alternative text, as HTML

    QTest::newRow("umlauts") << 1 << "Grüße für das Wasserwerk"
                             << "Slide 1: Grüße für das Wasserwerk";
    QTest::newRow("saved as UTF-8") << 2 << "Härte fÃ¼r alle" // "Härte" as Windows-1252
                                    << "Slide 2: Härte fÃ¼r alle";
    QTest::newRow("control character") << 3 << "Achtung\\u0007Ton"
                                       << "Slide 3: Achtung\\u0007Ton";
    QTest::newRow("HTML's own characters") << 4 << "a &lt; b &amp; c &gt; d"
                                           << "Slide 4: a &lt; b &amp; c &gt; d";
    QTest::newRow("two lines") << 5 << "Eins<br>Zwei"
                               << "Slide 5: Eins Zwei";
    QTest::newRow("a long caption, whole") << 6 << longCaption() << "Slide 6: " + longCaption();
}

void TestContactSheet::captionsAsText()
{
    QFETCH(int, slide);
    QFETCH(QString, text);
    QFETCH(QString, alt);
    static const QString page = [] {
        TempAppDir demo;
        TempAppDir out;
        demo.write("tvpics/klein.png", patterned({320, 240}, QColor(30, 120, 60), "PNG"));
        QByteArray script = cp1252(record("klein.png", "12", "falsch", "Grüße für das Wasserwerk") +
                                   record("klein.png", "12", "falsch", "Härte FUER alle") +
                                   record("klein.png", "12", "falsch", "Achtung BEL Ton") +
                                   record("klein.png", "12", "falsch", "a < b & c > d") +
                                   record("klein.png", "12", "falsch", "\"Eins\r\nZwei\"") +
                                   record("klein.png", "12", "falsch", longCaption()));
        script.replace("FUER", "f\xC3\xBCr"); // "für" in UTF-8
        script.replace(" BEL ", "\x07");
        demo.write("tv_1.dmo", script);
        if (!writeSheet({out.path() + "sheet.html", demo.path(), "demo", "test"}).isEmpty())
            return QString();
        return pageText(out.path() + "sheet.html");
    }();
    QVERIFY(!page.isEmpty());
    const QString item = slideItem(page, QStringLiteral("m1-s%1").arg(slide));
    QVERIFY2(item.contains("<p class=\"caption\" lang=\"de\">" + text + "</p>"), qPrintable(item));
    QVERIFY2(item.contains("alt=\"" + alt + "\""), qPrintable(item));
    // At a glance: the caption's start, in one line, a long one cut before a word.
    QString start = alt.section(": ", 1);
    if (slide == 6)
        start = "Die Mischungsrechnung zeigt den Sättigungsindex über dem\u2026";
    QVERIFY2(page.contains(QStringLiteral("<a href=\"#m1-s%1\">").arg(slide)), qPrintable(page));
    QVERIFY2(page.contains("<span class=\"start\" lang=\"de\">" + start + "</span>"),
             qPrintable(start));
    // In "Gesamte Demo", where the slide looks as in its module, it is not drawn again.
    QVERIFY(!page.contains("id=\"m0-s"));
}

// Each module's slides at a glance, before the list: small pictures, each with its number and
// the start of its caption, linking to the slide in the list; reached from the contents.
void TestContactSheet::glance()
{
    const QString page = pageText(page_);
    const qsizetype start =
        page.indexOf("<h3 class=\"part\" id=\"module-1-glance\">At a glance</h3>");
    QVERIFY(start > 0);
    QVERIFY(page.indexOf("<a href=\"#module-1-glance\">at a glance</a>") < start);
    const qsizetype end = page.indexOf("</ol>", start);
    QVERIFY(end < page.indexOf("<h3 class=\"part\" id=\"module-1-slides\">Slide by slide</h3>"));
    const QString grid = page.mid(start, end - start);
    static const QRegularExpression item(
        "<li( class=\"[^\"]+\")?><a href=\"#(m1-s\\d)\"><img src=\"(sheet_files/m1_s00\\d\\.jpg)\" "
        "width=\"\\d+\" height=\"\\d+\" alt=\"\"><span class=\"number\">(\\d)</span> "
        "<span class=\"start\" lang=\"de\">([^<]*)</span></a></li>");
    QStringList starts;
    QStringList classes;
    int number = 0;
    for (const QRegularExpressionMatch& m : item.globalMatch(grid)) {
        ++number;
        QCOMPARE(m.captured(2), QStringLiteral("m1-s%1").arg(number));
        QCOMPARE(m.captured(3), QStringLiteral("sheet_files/m1_s00%1.jpg").arg(number));
        QCOMPARE(m.captured(4), QString::number(number));
        QVERIFY(page.contains("id=\"" + m.captured(2) + "\""));
        starts << m.captured(5);
        classes << m.captured(1);
    }
    QCOMPARE(number, 5);
    QCOMPARE(starts, (QStringList{"Ein kleines Bild", "Ein großes Bild", "Wieder das kleine",
                                  "Ein Bild fehlt", "Eins Zwei Drei Vier"}));
    QCOMPARE(classes, (QStringList{"", " class=\"has-warning\"", "", " class=\"has-error\"",
                                   " class=\"has-warning\""}));
    QCOMPARE(page.count("<ol class=\"grid\">"), 2); // a grid for each module
}

// Each slide is shown at half its size, and links to its picture at full size; all pictures are
// JPEG files, one a slide.
void TestContactSheet::previewsLinkTheirPictures()
{
    const QString page = pageText(page_);
    static const QRegularExpression thumb(
        "<a class=\"thumb\" href=\"([^\"]+)\"><img src=\"([^\"]+)\" width=\"(\\d+)\" "
        "height=\"(\\d+)\"");
    int previews = 0;
    for (const QRegularExpressionMatch& m : thumb.globalMatch(page)) {
        ++previews;
        QCOMPARE(m.captured(2), m.captured(1));
        QFile file(out_.path() + m.captured(1));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(m.captured(1)));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.startsWith("\xFF\xD8\xFF"), qPrintable(m.captured(1))); // JPEG
        const QImage full = QImage::fromData(bytes);
        QVERIFY2(!full.isNull(), qPrintable(m.captured(0)));
        QCOMPARE(QSize(m.captured(3).toInt(), m.captured(4).toInt()), full.size() / 2);
        QVERIFY(m.captured(1).startsWith("sheet_files/m"));
        QVERIFY(m.captured(1).endsWith(".jpg"));
    }
    QCOMPARE(previews, 5 + 2 + 2);
    QStringList files = QDir(pictures_).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(files.size(), 1 + 5 + 2 + 2);
    QCOMPARE(files.filter(QRegularExpression("^m\\d_s\\d{3}\\.jpg$")).size(), 5 + 2 + 2);
}

// The page's links lead to its pictures whatever the page is called: its pictures folder's name
// is percent-encoded for the link, then escaped for HTML, once (a "," encoded as "%2C" was once
// taken for a place of QString::arg's, and every link broke), also when its bytes are no UTF-8.
void TestContactSheet::linksWhateverThePageIsCalled_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "sheet.html";
    QTest::newRow(", + ; = [ {") << "a,b+c;d=e[f{g.html";
    QTest::newRow("percent signs") << "100%25 %1%2 sure.html";
    QTest::newRow("HTML's own characters") << "R&D \"x\" <y> 'z'.html";
    QTest::newRow("umlauts") << "Übersicht für Kunden.html";
    QTest::newRow("bytes that are no UTF-8") << safe_files::decodePath("bild\xff\xfe.html");
}

void TestContactSheet::linksWhateverThePageIsCalled()
{
    QFETCH(QString, name);
    TempAppDir out;
    const QString page = out.path() + name;
    QCOMPARE(writeSheet({page, demo_.path(), "demo", "test"}), QString());
    const safe_files::Opened opened = safe_files::openRegularFile(page);
    QVERIFY2(opened.file, qPrintable(opened.error));
    const QString text = QString::fromUtf8(opened.file->readAll());

    static const QRegularExpression link(
        "<a class=\"thumb\" href=\"([^\"]+)\"><img src=\"([^\"]+)\"");
    const auto target = [&](QString reference) {
        reference.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">");
        reference.replace("&amp;", "&");
        return out.path() +
               safe_files::decodePath(QByteArray::fromPercentEncoding(reference.toLatin1()));
    };
    int previews = 0;
    for (const QRegularExpressionMatch& m : link.globalMatch(text)) {
        ++previews;
        for (const QString& reference : {m.captured(1), m.captured(2)}) {
            const QString file = target(reference);
            QVERIFY2(file.startsWith(out.path() + dmo_check::sheetPicturesName(name) + "/"),
                     qPrintable(reference));
            QCOMPARE(safe_files::stateOf(file).kind, safe_files::State::Kind::File);
        }
    }
    QCOMPARE(previews, 5 + 2 + 2);

    // QTemporaryDir removes only what Qt's file classes can name.
    const QString pictures = out.path() + dmo_check::sheetPicturesName(name) + u'/';
    for (const QString& file : safe_files::listFolder(pictures).value_or(QStringList()))
        ::unlink(safe_files::encodePath(pictures + file).constData());
    ::rmdir(safe_files::encodePath(pictures).constData());
    ::unlink(safe_files::encodePath(page).constData());
}

// A sheet written again where an earlier one of more slides was: the pictures that run wrote and
// this one does not show are gone, the ones it shows are new, and the author's own files are
// left as they were, also those named as the sheet names its pictures.
void TestContactSheet::earlierRunsPicturesGo()
{
    TempAppDir out;
    const QString page = out.path() + "sheet.html";
    const QString folder = out.path() + "sheet_files";
    QCOMPARE(writeSheet({page, demo_.path(), "demo", "test"}), QString());
    QVERIFY(QFile::exists(folder + "/m1_s005.jpg"));
    QVERIFY(QFile::exists(folder + "/m0_s007.jpg"));
    const QStringList own = {"m3_s123.jpg",     "m3_s124.png", "m1_s1.jpg",
                             "m1_s012.jpg.bak", "notes.txt",   ".hidden"};
    for (const QString& name : own)
        out.write("sheet_files/" + name, "the author's " + name.toUtf8());
    const QMap<QString, QByteArray> before = contents(folder);

    TempAppDir smaller; // one module of one slide
    smaller.write("tvpics/klein.png", patterned({320, 240}, Qt::darkBlue, "PNG"));
    smaller.write("tv_1.dmo", cp1252(record("klein.png")));
    QCOMPARE(writeSheet({page, smaller.path(), "smaller", "test"}), QString());

    const QMap<QString, QByteArray> after = contents(folder);
    QStringList expected = own + QStringList{".dmo-check", "m1_s001.jpg"};
    expected.sort();
    QCOMPARE(after.keys(), expected);
    for (const QString& name : own)
        QVERIFY2(after[name] == before[name], qPrintable(name));
    QVERIFY(after["m1_s001.jpg"] != before["m1_s001.jpg"]);
    QCOMPARE(listedInManifest(folder), (QSet<QString>{"m1_s001.jpg"}));
}

// A sheet of a dmo-check that kept no list of its pictures: its page, known by its start, is
// replaced, and its pictures are the files named as the sheet names them, which that version
// replaced and removed as its own (then PNG at full size and JPEG at half); other files stay.
void TestContactSheet::earlierVersionsSheetIsTakenOver()
{
    TempAppDir out;
    out.write("sheet.html",
              "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
              "<meta name=\"viewport\" content=\"width=device-width, "
              "initial-scale=1\">\n<title>Contact sheet of demo \u2014 "
              "dmo-check</title>\n<style>:root {}</style>\n</head>\n");
    const QStringList earlier = {"m1_s001.png", "m1_s001_half.jpg", "m1_s012.png",
                                 "m1_s012_half.jpg", "m9_s003.png"};
    const QStringList own = {"notes.txt", "m1_s012.png.bak", "logo.png", "m1_s1.png"};
    for (const QString& name : earlier + own)
        out.write("sheet_files/" + name, "old");

    QCOMPARE(writeSheet({out.path() + "sheet.html", demo_.path(), "demo", "test"}), QString());
    const QString folder = out.path() + "sheet_files/";
    for (const QString& name : earlier)
        QVERIFY2(!QFile::exists(folder + name), qPrintable(name));
    QVERIFY(!QImage(folder + "m1_s001.jpg").isNull());
    for (const QString& name : own)
        QVERIFY2(QFile::exists(folder + name), qPrintable(name));
    QVERIFY(!listedInManifest(folder).contains("m1_s012.png"));
}

// A run that cannot write a picture (a full disc, a folder that may no longer be written) says
// why, in the system's words, leaves the earlier page as it was and no half-written file: the
// files it made where there were none are removed where the folder lets them be, and whatever is
// left is a whole picture the list knows as the sheet's own.
void TestContactSheet::failedRunLeavesNoFileOfItsOwn_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    // A file may grow only so large (as a full disc lets it): the photograph's slide fails.
    QTest::newRow("file too large") << "size"
                                    << "File too large";
    // The pictures folder is made read-only after the first slides.
    QTest::newRow("folder made read-only") << "read-only"
                                           << "Permission denied";
}

void TestContactSheet::failedRunLeavesNoFileOfItsOwn()
{
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    TempAppDir out;
    const QString page = out.path() + "sheet.html";
    const QString folder = out.path() + "sheet_files";
    QCOMPARE(writeSheet({page, demo_.path(), "demo", "test"}), QString());
    const QMap<QString, QByteArray> pageBefore = contents(out.path().chopped(1));
    const QMap<QString, QByteArray> before = contents(folder);

    TempAppDir photographed;
    writeDemoWithPhotograph(photographed);
    const dmo_check::SheetRequest request{page, photographed.path(), "demo", "test"};
    dmo_check::ContactSheet sheet(request);
    QCOMPARE(sheet.prepare(), QString());
    const dmo_check::Report report = dmo_check::checkFolder(request.folder);
    QString why;
    if (cause == "size") {
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 128 * 1024; // the photograph: some 250 KiB; the others: 40
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        why = sheet.write(report);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    } else {
        const HonourFilePermissions honoured; // the tests run as root
        why = sheet.write(report, [&](int done, int, const QString&) {
            if (done == 3)
                chmod(QFile::encodeName(folder).constData(), 0555);
        });
        chmod(QFile::encodeName(folder).constData(), 0755);
    }
    QVERIFY2(why.contains(reason), qPrintable(why));
    QVERIFY2(why.contains("sheet_files/m"), qPrintable(why)); // the file it could not write

    // The earlier page as it was; no new file beside it, none half-written.
    QCOMPARE(contents(out.path().chopped(1)).keys(), pageBefore.keys());
    QCOMPARE(contents(out.path().chopped(1))["sheet.html"], pageBefore["sheet.html"]);
    const QMap<QString, QByteArray> after = contents(folder);
    const QSet<QString> listed = listedInManifest(folder);
    for (auto entry = after.begin(); entry != after.end(); ++entry) {
        const QString& name = entry.key();
        if (name == ".dmo-check")
            continue;
        QVERIFY2(!name.startsWith('.'), qPrintable(name)); // a file on its way
        QVERIFY2(listed.contains(name), qPrintable(name));
        QVERIFY2(!QImage(folder + "/" + name).isNull(), qPrintable(name));
        if (!before.contains(name))
            QVERIFY2(cause == "read-only", qPrintable(name)); // there, it cannot be removed
    }
    if (cause == "size")
        QCOMPARE(after.keys(), before.keys());
}

// A run stopped while it draws (Ctrl+C) takes back what it wrote: here, where there was nothing,
// nothing is left, not even the folders it made.
void TestContactSheet::stoppedRunLeavesNothing()
{
    TempAppDir out;
    std::atomic_bool stop{false};
    dmo_check::SheetRequest request{out.path() + "new/sheet.html", demo_.path(), "demo", "test"};
    request.stop = &stop;
    dmo_check::ContactSheet sheet(request);
    QCOMPARE(sheet.prepare(), QString());
    QVERIFY(QFile::exists(out.path() + "new/sheet_files/.dmo-check"));
    const QString why =
        sheet.write(dmo_check::checkFolder(request.folder), [&](int done, int, const QString&) {
            if (done == 5)
                stop = true;
        });
    QVERIFY(sheet.stopped());
    QVERIFY(!why.isEmpty());
    QCOMPARE(contents(out.path().chopped(1)), (QMap<QString, QByteArray>()));
}

// A sheet prepared and then not written (the folder cannot be read) leaves nothing either.
void TestContactSheet::preparedAndNotWrittenLeavesNothing()
{
    TempAppDir out;
    out.write("other.txt", "the author's");
    {
        dmo_check::ContactSheet sheet(
            {out.path() + "a/b/sheet.html", demo_.path(), "demo", "test"});
        QCOMPARE(sheet.prepare(), QString());
        QVERIFY(QFileInfo(out.path() + "a/b/sheet_files").isDir());
    }
    QCOMPARE(contents(out.path().chopped(1)).keys(), QStringList{"other.txt"});
}

// The sheet as a PDF: one file, no pictures folder; written again over a PDF of its own, never
// over someone else's, nor into the demo folder.
void TestContactSheet::pdfReplacesOnlyItsOwn()
{
    TempAppDir out;
    dmo_check::SheetRequest request{out.path() + "sheet.pdf", demo_.path(), "demo", "test"};
    request.format = dmo_check::SheetFormat::Pdf;
    QCOMPARE(writeSheet(request), QString());
    QCOMPARE(contents(out.path().chopped(1)).keys(), QStringList{"sheet.pdf"});
    QFile file(request.page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    QVERIFY(first.startsWith("%PDF-"));
    QVERIFY(first.size() > 100000); // nine pictures

    QCOMPARE(writeSheet(request), QString()); // its own: replaced
    QCOMPARE(contents(out.path().chopped(1)).keys(), QStringList{"sheet.pdf"});

    out.write("theirs.pdf", "%PDF-1.4\n% someone else's\n");
    request.page = out.path() + "theirs.pdf";
    QVERIFY(writeSheet(request).contains("exists and was not written by dmo-check"));
    QCOMPARE(pageText(request.page), QStringLiteral("%PDF-1.4\n% someone else's\n"));

    request.page = demo_.path() + "sheet.pdf";
    QVERIFY(writeSheet(request).contains("it would be written into the demo folder"));
    QVERIFY(!QFile::exists(request.page));

    QCOMPARE(dmo_check::sheetFormatFor("out/Sheet.PDF"), dmo_check::SheetFormat::Pdf);
    QCOMPARE(dmo_check::sheetFormatFor("out/sheet.html"), dmo_check::SheetFormat::Html);
    QCOMPARE(dmo_check::sheetFormatFor("out/sheet.pdf.html"), dmo_check::SheetFormat::Html);
}

// A PDF that cannot be written to its end (the file may grow only so large, as a full disc lets
// it) says why, leaves the earlier PDF as it was and no file of its own beside it.
void TestContactSheet::pdfCutShortLeavesTheEarlier()
{
    TempAppDir out;
    dmo_check::SheetRequest request{out.path() + "sheet.pdf", demo_.path(), "demo", "test"};
    request.format = dmo_check::SheetFormat::Pdf;
    QCOMPARE(writeSheet(request), QString());
    const QMap<QString, QByteArray> before = contents(out.path().chopped(1));
    QCOMPARE(before.keys(), QStringList{"sheet.pdf"});

    dmo_check::ContactSheet sheet(request);
    QCOMPARE(sheet.prepare(), QString());
    const dmo_check::Report report = dmo_check::checkFolder(request.folder);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = before["sheet.pdf"].size() / 2;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString why = sheet.write(report);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    QVERIFY2(why.contains("File too large"), qPrintable(why));
    QCOMPARE(contents(out.path().chopped(1)), before);
}

QTEST_MAIN(TestContactSheet)
#include "test_contact_sheet.moc"
