// The contact sheet as a page: written by the dmo-check program, valid HTML by an HTML validator
// (tidy), opened in a real browser (chromium, headless, on a private X server) that shows its
// summary and its slides, and printed by that browser to PDF: the summary first, several slides
// a page, and no slide split across two pages; and as the PDF dmo-check makes itself.

#include "demo_folder.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/program_run.h"
#include "tools/x11/x11_display.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>

using namespace demo_folder;

namespace {

using Run = testkit::ProgramRun;

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return testkit::runProgram(program, arguments, environment, 300000);
}

// A program the test command installs; the test fails, with how to get it, when it is missing.
QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// "p1_05.png": the picture of slide 5 of module 1 in the printed demo.
QString printedPicture(int module, int slide)
{
    return QStringLiteral("p%1_%2.png").arg(module).arg(slide, 2, 10, QChar(u'0'));
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

} // namespace

class TestSheetPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void validHtml();
    void opensInBrowser();
    void summaryInBrowser();
    void printed();
    void pdfOfItsOwn();
    void pdfCaptionLongerThanAPage();

private:
    QStringList chromiumArguments() const;

    TempAppDir dir_;
    QTemporaryDir profile_;
    QString page_;
};

// A demo of two modules: photographs (noise, of many colours), one too large, one missing; the
// other six scripts are missing.
void TestSheetPage::initTestCase()
{
    dir_.write("demo/tvpics/foto.png", testkit::encoded(testkit::noise({400, 300}), "PNG"));
    dir_.write("demo/tvpics/gross.png", testkit::encoded(testkit::noise({1200, 900}, 2), "PNG"));
    dir_.write("demo/tv_1.dmo", cp1252(record("foto.png", "12", "wahr", "Ein Foto") +
                                       record("gross.png", "12", "falsch", "Ein großes Foto")));
    dir_.write("demo/tv_2.dmo", cp1252(record("fehlt.png") + record("foto.png")));
    // A name whose characters are percent-encoded in the page's links ("%2C" for ","): the
    // slides show in the browser only when each link is encoded once and left as it is.
    page_ = dir_.path() + "out/sheet, v2+[final]{a;b=c}.html";
    QDir().mkpath(dir_.path() + "out");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    const Run checked = run(QStringLiteral(DMO_CHECK_BINARY),
                            {"--sheet", page_, dir_.path() + "demo"}, environment);
    QCOMPARE(checked.status, 1); // errors: missing scripts, a missing picture
    QVERIFY(QFileInfo(page_).isFile());
    // Drawn as laid out, 1024 pixels wide, also on the platform's own small offscreen screen.
    const QImage slide(dir_.path() + "out/sheet, v2+[final]{a;b=c}_files/m1_s001.jpg");
    QCOMPARE(slide.width(), 1024);
    QVERIFY(slide.height() > 604 + 84);
}

void TestSheetPage::validHtml()
{
    const QString tidy = tool("tidy");
    if (tidy.isEmpty())
        QFAIL("tidy is missing (Debian package tidy; scripts/run-tests.sh installs it)");
    // -e: errors and warnings only; status 0 when there are none.
    const Run checked = run(tidy, {"-e", "-q", page_});
    QVERIFY2(checked.status == 0, checked.out + checked.err);
    QCOMPARE(checked.err, QByteArray());
}

QStringList TestSheetPage::chromiumArguments() const
{
    return {"--headless",        "--no-sandbox",   "--disable-gpu",
            "--hide-scrollbars", "--no-first-run", "--user-data-dir=" + profile_.path()};
}

// Opened in chromium on a private X server, the page is drawn with its slides: a screenshot of it
// holds the many thousands of colours of the photographs, which a page without its pictures
// lacks.
void TestSheetPage::opensInBrowser()
{
    const QString chromium = tool("chromium");
    if (chromium.isEmpty())
        QFAIL("chromium is missing (Debian package chromium; scripts/run-tests.sh installs it)");
    VirtualDisplay server;
    if (!server.isRunning())
        QFAIL("Xvfb did not start");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", server.name());
    const QString shot = dir_.path() + "shot.png";
    const Run shown =
        run(chromium,
            chromiumArguments() << "--window-size=1280,2400"
                                << "--screenshot=" + shot << QUrl::fromLocalFile(page_).toString(),
            environment);
    QVERIFY2(shown.status == 0, shown.err);
    const QImage image(shot);
    QVERIFY2(!image.isNull(), shown.err);
    QCOMPARE(image.size(), QSize(1280, 2400));
    const int colours = distinctColours(image);
    QVERIFY2(colours > 10000, qPrintable(QString::number(colours))); // text alone: some 2000
}

// The page as the browser reads it: the summary with its counts and the table of contents.
void TestSheetPage::summaryInBrowser()
{
    const QString chromium = tool("chromium");
    if (chromium.isEmpty())
        QFAIL("chromium is missing (Debian package chromium; scripts/run-tests.sh installs it)");
    const Run dumped =
        run(chromium, chromiumArguments() << "--dump-dom" << QUrl::fromLocalFile(page_).toString());
    QVERIFY2(dumped.status == 0, dumped.err);
    const QString dom = QString::fromUtf8(dumped.out);
    QVERIFY2(dom.contains("<section id=\"summary\""), qPrintable(dom.left(2000)));
    QVERIFY(dom.contains("<span class=\"count error\">7 errors</span>"));
    // The picture too large, and both modules and "Gesamte Demo" announced as "ca. 0 Minuten".
    QVERIFY(dom.contains("<span class=\"count warning\">4 warnings</span>"));
    QVERIFY(dom.contains("<a href=\"#module-2\">Module 2 \u2014 tv_2.dmo</a>"));
    QCOMPARE(dom.count("<li class=\"slide"), 2 + 2 + 2); // module 2 differs in "Gesamte Demo"
}

namespace {

// A demo of three modules of twelve slides, German captions of two and three lines, for the
// printed sheets; its slide 5 of each module shows a caption saved as UTF-8 ("fÃ¼r"). Five scripts
// are missing.
void writePrintedDemo(const TempAppDir& dir)
{
    const QStringList captions = {
        "Die Eingabemaske der Rohwasseranalyse: Kationen, Anionen und Summenparameter.",
        "Konzentrationen können wahlweise in mg/l, mmol/l oder mval/l eingegeben werden, "
        "Härteangaben auch in °dH. TERVALIN rechnet alle Einheiten automatisch um.",
        "Die Ergebnistabelle zeigt Gesamthärte, Säurekapazität und den Sättigungsindex."};
    for (int module = 1; module <= 3; ++module) {
        QByteArray script;
        for (int slide = 1; slide <= 12; ++slide) {
            const QString name = printedPicture(module, slide);
            dir.write("demo/tvpics/" + name,
                      testkit::encoded(testkit::noise({480, 360}, module * 100 + slide), "PNG"));
            if (slide == 5)
                script += cp1252(record(name, "12", "falsch", "Werte FUER alle"))
                              .replace("FUER", "f\xC3\xBCr"); // "für" in UTF-8
            else
                script += cp1252(record(name, "12", "falsch", u'"' + captions[slide % 3] + u'"'));
        }
        dir.write(QStringLiteral("demo/tv_%1.dmo").arg(module), script);
    }
}

// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const QString& pdf)
{
    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty())
        return {};
    const Run text = run(pdftotext, {"-layout", pdf, "-"});
    if (text.status != 0)
        return {};
    QStringList pages = QString::fromUtf8(text.out).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Each slide of the printed demo whole on one page: its heading, above or beside its picture,
// and the name of its picture, the last line of its text, stand on one page, once; the twelve
// slides of a module on `mostPages` pages at most.
void eachSlideWhole(const QStringList& pages, int mostPages)
{
    for (int module = 1; module <= 3; ++module) {
        QSet<int> moduleOn;
        for (int slide = 1; slide <= 12; ++slide) {
            const QRegularExpression heading(
                QStringLiteral("Module %1, slide %2(?![0-9])").arg(module).arg(slide));
            const QString name = printedPicture(module, slide);
            QList<int> headingOn;
            QList<int> nameOn;
            for (int n = 0; n < pages.size(); ++n) {
                if (pages[n].contains(heading))
                    headingOn << n;
                if (pages[n].contains(name))
                    nameOn << n;
            }
            QVERIFY2(headingOn.size() == 1 && headingOn == nameOn,
                     qPrintable(QStringLiteral("%1: heading on %2 pages, picture's name on %3")
                                    .arg(name)
                                    .arg(headingOn.size())
                                    .arg(nameOn.size())));
            moduleOn.insert(headingOn.first());
        }
        QVERIFY2(moduleOn.size() <= mostPages, qPrintable(QString::number(moduleOn.size())));
    }
}

} // namespace

// Printed from the browser (chromium's own print to PDF, A4): the summary on the first page, each
// module from a page of its own, several slides a page (six), and each slide whole on its page.
void TestSheetPage::printed()
{
    const QString chromium = tool("chromium");
    if (chromium.isEmpty())
        QFAIL("chromium is missing (Debian package chromium; scripts/run-tests.sh installs it)");
    if (tool("pdftotext").isEmpty())
        QFAIL("pdftotext is missing (Debian package poppler-utils; scripts/run-tests.sh installs "
              "it)");
    TempAppDir dir;
    writePrintedDemo(dir);
    const QString page = dir.path() + "out/sheet.html";
    QDir().mkpath(dir.path() + "out");
    const Run checked =
        run(QStringLiteral(DMO_CHECK_BINARY), {"--sheet", page, dir.path() + "demo"});
    QCOMPARE(checked.status, 1); // missing scripts, UTF-8 in the others

    const QString pdf = dir.path() + "printed.pdf";
    const Run printed = run(chromium, chromiumArguments() << "--no-pdf-header-footer"
                                                          << "--print-to-pdf=" + pdf
                                                          << QUrl::fromLocalFile(page).toString());
    QVERIFY2(printed.status == 0, printed.err);
    const QStringList pages = pdfPages(pdf);

    // Summary and contents first; then for each module a page with its slides at a glance and
    // the first slides, and pages of six slides; "Gesamte Demo" and the marks: 1 + 3 x 3 + 2.
    QVERIFY2(pages.size() >= 1 + 3 * 2 + 2 && pages.size() <= 1 + 3 * 3 + 2,
             qPrintable(QString::number(pages.size())));
    QVERIFY2(pages[0].contains("Summary") && pages[0].contains("Contents"), qPrintable(pages[0]));
    // The findings on no slide stand in the summary.
    QVERIFY2(pages[0].contains("tv_4.dmo the script is missing"), qPrintable(pages[0]));
    eachSlideWhole(pages, 3);
}

// The sheet as a PDF made by dmo-check itself: the summary on the first page, each slide whole on
// its page with its caption as text (a caption saved as UTF-8 as the screen shows it), four
// slides a page; each module's slides also at a glance; the pictures in it no larger than print
// needs.
void TestSheetPage::pdfOfItsOwn()
{
    if (tool("pdftotext").isEmpty() || tool("pdfimages").isEmpty())
        QFAIL("pdftotext or pdfimages is missing (Debian package poppler-utils; "
              "scripts/run-tests.sh installs it)");
    TempAppDir dir;
    writePrintedDemo(dir);
    const QString pdf = dir.path() + "out/sheet.pdf";
    const Run checked =
        run(QStringLiteral(DMO_CHECK_BINARY), {"--sheet", pdf, dir.path() + "demo"});
    QCOMPARE(checked.status, 1); // missing scripts, UTF-8 in the others
    QVERIFY2(checked.err.isEmpty(), checked.err);

    const QStringList pages = pdfPages(pdf);
    QVERIFY(!pages.isEmpty());
    QVERIFY2(pages[0].contains("Summary") && pages[0].contains("tv_4.dmo the script is missing"),
             qPrintable(pages[0]));
    QVERIFY2(!pages[0].contains("Module 1, slide 1"), qPrintable(pages[0]));
    eachSlideWhole(pages, 4);
    for (int module = 1; module <= 3; ++module) {
        const QString heading = QStringLiteral("Module %1, slide 5").arg(module);
        const QString on = *std::find_if(pages.begin(), pages.end(),
                                         [&](const QString& p) { return p.contains(heading); });
        QVERIFY2(on.contains(QStringLiteral("Werte fÃ¼r alle")), qPrintable(on));
    }
    const QString all = pages.join(u'\f');
    QVERIFY(all.contains("Die Ergebnistabelle zeigt Gesamthärte, Säurekapazität"));
    QCOMPARE(all.count("At a glance"), 3);

    // Two pictures a slide of the modules ("Gesamte Demo" shows them all alike), at a glance and
    // beside its text, each no larger than print needs (180 pixels an inch of 84 mm).
    const Run images = run(tool("pdfimages"), {"-list", pdf});
    QVERIFY2(images.status == 0, images.err);
    const QStringList rows = QString::fromUtf8(images.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 2 + 2 * 36); // two header lines
    for (const QString& row : rows.sliced(2)) {
        const QStringList cells = row.simplified().split(u' ');
        QVERIFY2(cells.size() > 4 && cells[3].toInt() > 0 && cells[3].toInt() <= 600,
                 qPrintable(row));
    }
}

// A caption longer than a page holds beside its picture goes on over the next pages, whole, and
// the slide after it follows.
void TestSheetPage::pdfCaptionLongerThanAPage()
{
    if (tool("pdftotext").isEmpty())
        QFAIL("pdftotext is missing (Debian package poppler-utils; scripts/run-tests.sh installs "
              "it)");
    TempAppDir dir;
    QStringList words;
    for (int n = 1; n <= 1500; ++n)
        words << QStringLiteral("Wort%1").arg(n);
    dir.write("demo/tvpics/a.png", picture(40, 30, "PNG"));
    dir.write("demo/tv_1.dmo", cp1252(record("a.png", "12", "falsch", "Davor") +
                                      record("a.png", "12", "falsch", words.join(u' ')) +
                                      record("a.png", "12", "falsch", "Danach")));
    const QString pdf = dir.path() + "sheet.pdf";
    const Run checked =
        run(QStringLiteral(DMO_CHECK_BINARY), {"--sheet", pdf, dir.path() + "demo"});
    QCOMPARE(checked.status, 1); // missing scripts

    const QStringList pages = pdfPages(pdf);
    // The last page a text stands on: the first words stand also in the slides at a glance.
    const auto pageOf = [&](const QString& text) {
        const QRegularExpression word(QRegularExpression::escape(text) + "(?![0-9])");
        for (auto n = pages.size() - 1; n >= 0; --n)
            if (pages[n].contains(word))
                return static_cast<int>(n);
        return -1;
    };
    const int heading = pageOf("Module 1, slide 2");
    QVERIFY(heading > 0);
    QCOMPARE(pageOf("Wort1"), heading);
    for (const QString& word : words)
        QVERIFY2(pageOf(word) >= heading, qPrintable(word));
    QVERIFY2(pageOf("Wort1500") > heading + 1, qPrintable(QString::number(pageOf("Wort1500"))));
    QVERIFY(pageOf("Module 1, slide 3") >= pageOf("Wort1500"));
}

QTEST_MAIN(TestSheetPage)
#include "test_sheet_page.moc"
