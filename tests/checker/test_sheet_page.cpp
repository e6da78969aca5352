// The contact sheet as a page: written by the dmo-check program, valid HTML by an HTML validator
// (tidy), and opened in a real browser (chromium, headless, on a private X server) that shows
// its summary and its slides.

#include "demo_folder.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/program_run.h"
#include "tools/x11/x11_display.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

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
    const QImage slide(dir_.path() + "out/sheet, v2+[final]{a;b=c}_files/m1_s001.png");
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

QTEST_MAIN(TestSheetPage)
#include "test_sheet_page.moc"
