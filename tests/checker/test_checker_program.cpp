// The dmo-check program itself: its output on a small broken demo against the expected text
// and JSON kept beside this test, its exit status, and the sample demo that ships.

#include "demo_folder.h"
#include "tools/testkit/program_run.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

using namespace demo_folder;

namespace {

using Run = testkit::ProgramRun;

// dmo-check runs as in a terminal without a display: no platform chosen for it, and a session's
// runtime folder as a login gives one.
QProcessEnvironment terminalEnvironment()
{
    static const QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    return environment;
}

Run runDmoCheck(const QStringList& arguments, const QString& workingDirectory = {})
{
    return testkit::runProgram(QStringLiteral(DMO_CHECK_BINARY), arguments, terminalEnvironment(),
                               120000, workingDirectory);
}

// A small demo with one mistake of most kinds: a missing comma, a missing picture, a picture
// larger than the display area, a picture in another letter case, a missing script, a script
// saved as UTF-8, an unused picture, a caption longer than the caption band shows; in `dir` or
// in its folder `folder` ("demo/").
void writeBrokenDemo(const TempAppDir& dir, const QString& folder = {})
{
    writeCleanDemo(dir, folder);
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        dir.write(folder + name, bytes);
    };
    write("tv_2.dmo",
          cp1252(record("a.png") + "b.jpg\r\n0,0\r\n12 falsch,0,0\r\n0,0\r\nDie Härte\r\n" +
                 record("a.png") + record("b.jpg")));
    write("tv_3.dmo", cp1252(record("a.png") + record("fehlt.jpg")));
    write("tv_4.dmo", cp1252(record("gross.jpg") + record("B.JPG")));
    write("tvpics/gross.jpg", picture(1024, 768, "JPEG"));
    QFile::remove(dir.path() + folder + "tv_5.dmo");
    write("tv_6.dmo", (record("a.png") + record("b.jpg", "12", "falsch", "Härte")).toUtf8());
    write("tvpics/alt.png", picture(16, 16, "PNG"));
    write("tv_7.dmo", cp1252(record("a.png") +
                             record("b.jpg", "14", "wahr", "\"Eins\r\nZwei\r\nDrei\r\nVier\"")));
}

QByteArray expected(const QString& name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// With DMO_CHECK_UPDATE_GOLDEN set, the expected output is written anew (to be reviewed).
void compareWithGolden(const QByteArray& actual, const QString& name)
{
    if (qEnvironmentVariableIsSet("DMO_CHECK_UPDATE_GOLDEN")) {
        QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(actual);
    }
    const QByteArray golden = expected(name);
    QVERIFY2(!golden.isEmpty(), qPrintable("no expected output " + name));
    QVERIFY2(actual == golden, qPrintable("output differs from " + name + ":\n" + actual));
}

} // namespace

class TestCheckerProgram : public QObject {
    Q_OBJECT
private slots:
    void goldenText();
    void goldenJson();
    void exitStatus_data();
    void exitStatus();
    void unreadableFolderInJson();
    void sheetMakesItsFolder();
    void pathsAsGiven_data();
    void pathsAsGiven();
    void sampleDemo();
    void noProgressWithoutTerminal();
    void progressOnTerminal();
};

void TestCheckerProgram::goldenText()
{
    TempAppDir dir;
    writeBrokenDemo(dir);
    const Run run = runDmoCheck({}, dir.path()); // the current folder by default
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.isEmpty());
    compareWithGolden(run.out, "broken_demo.txt");
}

void TestCheckerProgram::goldenJson()
{
    TempAppDir dir;
    writeBrokenDemo(dir, "demo/");
    const Run run = runDmoCheck({"--json", "demo"}, dir.path());
    QCOMPARE(run.status, 1);
    compareWithGolden(run.out, "broken_demo.json");
}

void TestCheckerProgram::exitStatus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // a part of what is written

    QTest::newRow("clean") << "clean" << QStringList{} << 0 << "No mistakes found.";
    QTest::newRow("clean, strict")
        << "clean" << QStringList{"--strict"} << 0 << "No mistakes found.";
    QTest::newRow("warnings only") << "warnings" << QStringList{} << 0 << "0 errors, 1 warning.";
    QTest::newRow("warnings only, verbose")
        << "warnings" << QStringList{"--verbose"} << 0 << "alt.png: warning: picture is not used";
    QTest::newRow("warnings only, strict")
        << "warnings" << QStringList{"--strict"} << 1 << "0 errors, 1 warning.";
    QTest::newRow("errors") << "errors" << QStringList{} << 1 << "1 error, 0 warnings.";
    QTest::newRow("no such folder")
        << "absent" << QStringList{} << 3
        << "nicht_da\": the demo folder cannot be read: there is no such folder";
    QTest::newRow("no such folder, JSON")
        << "absent" << QStringList{"--json"} << 3
        << "\"message\": \"the demo folder cannot be read: there is no such folder\"";
    QTest::newRow("no such folder, strict") << "absent" << QStringList{"--strict"} << 3 << "";
    QTest::newRow("unknown option")
        << "clean" << QStringList{"--streng"} << 2 << "Unknown option 'streng'";
    QTest::newRow("unknown option before a missing folder")
        << "absent" << QStringList{"--streng"} << 2 << "Unknown option 'streng'";
    QTest::newRow("two folders") << "two" << QStringList{} << 2 << "one folder at a time";
    QTest::newRow("sheet where no folder can be made")
        << "clean" << QStringList{"--sheet", "DIR/tv_1.dmo/sheet.html"} << 2
        << "tv_1.dmo/sheet.html\": its folder cannot be made";
    QTest::newRow("version") << "clean" << QStringList{"--version"} << 0
                             << "dmo-check " TVDEMO_VERSION "\n";
    QTest::newRow("help lists the exit statuses")
        << "clean" << QStringList{"--help"} << 0 << "  3  the folder cannot be read";
}

void TestCheckerProgram::exitStatus()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, output);

    TempAppDir dir;
    writeCleanDemo(dir);
    QStringList arguments = options;
    arguments.replaceInStrings("DIR/", dir.path()); // the demo folder
    if (kind == "warnings")
        dir.write("tvpics/alt.png", picture(8, 8, "PNG"));
    if (kind == "errors")
        QFile::remove(dir.path() + "tv_3.dmo");
    arguments << (kind == "absent" ? dir.path() + "nicht_da" : dir.path());
    if (kind == "two")
        arguments << dir.path();

    const Run run = runDmoCheck(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2((run.out + run.err).contains(output.toUtf8()), run.out + run.err);
}

// A tool reading the JSON alone sees a folder that cannot be read as an error.
void TestCheckerProgram::unreadableFolderInJson()
{
    TempAppDir dir;
    const Run run = runDmoCheck({"--json", dir.path() + "nicht_da"});
    QCOMPARE(run.status, 3);
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(root["errors"].toInt(), 1);
    QCOMPARE(root["warnings"].toInt(), 0);
    QCOMPARE(root["modules"].toArray().size(), 0);
    const QJsonArray findings = root["findings"].toArray();
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings[0]["severity"].toString(), "error");
    QCOMPARE(findings[0]["file"].toString(), "");
    QVERIFY(findings[0]["line"].isNull());
    QCOMPARE(findings[0]["message"].toString(),
             "the demo folder cannot be read: there is no such folder");
}

// The page's folder is made when it is not there yet, as its pictures folder is.
void TestCheckerProgram::sheetMakesItsFolder()
{
    TempAppDir dir;
    writeCleanDemo(dir, "demo/");
    const Run run = runDmoCheck({"--sheet", "out/sheet.html", "demo"}, dir.path());
    QCOMPARE(run.status, 0);
    QVERIFY(QFileInfo(dir.path() + "out/sheet.html").isFile());
    QVERIFY(QFileInfo(dir.path() + "out/sheet_files/m1_s001.png").isFile());
}

// An editor jumps to "FILE:LINE" from where dmo-check ran: every path starts with the folder
// exactly as the command line named it.
void TestCheckerProgram::pathsAsGiven_data()
{
    QTest::addColumn<QString>("argument"); // "ABS" stands for the temporary folder
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("relative") << "demo"
                              << ""
                              << "demo/tv_3.dmo:6: error: picture";
    QTest::newRow("relative, with a separator") << "demo/"
                                                << ""
                                                << "demo/tv_3.dmo:6: error:";
    QTest::newRow("with a dot") << "./demo"
                                << ""
                                << "./demo/tv_3.dmo:6: error:";
    QTest::newRow("absolute") << "ABS/demo"
                              << ""
                              << "ABS/demo/tv_3.dmo:6: error:";
    QTest::newRow("from inside, no folder named") << ""
                                                  << "demo"
                                                  << "\ntv_3.dmo:6: error:";
    QTest::newRow("from inside, the folder named") << "."
                                                   << "demo"
                                                   << "./tv_3.dmo:6: error:";
    QTest::newRow("from beside") << "../demo"
                                 << "other"
                                 << "../demo/tv_3.dmo:6: error:";
    QTest::newRow("pictures") << "demo"
                              << ""
                              << "demo/tvpics/alt.png: warning:";
}

void TestCheckerProgram::pathsAsGiven()
{
    QFETCH(QString, argument);
    QFETCH(QString, workingFolder);
    QFETCH(QString, expected);
    TempAppDir dir;
    writeBrokenDemo(dir, "demo/");
    dir.mkdir("other");
    const QString top = dir.path().chopped(1);
    argument.replace("ABS", top);
    expected.replace("ABS", top);

    const Run run = runDmoCheck(argument.isEmpty() ? QStringList{} : QStringList{argument},
                                dir.path() + workingFolder);
    QCOMPARE(run.status, 1);
    QVERIFY2(("\n" + run.out).contains(expected.toUtf8()), run.out);
    const QJsonObject root =
        QJsonDocument::fromJson(runDmoCheck(argument.isEmpty() ? QStringList{"--json"}
                                                               : QStringList{"--json", argument},
                                            dir.path() + workingFolder)
                                    .out)
            .object();
    bool found = false;
    for (const QJsonValue finding : root["findings"].toArray()) {
        const QString path = finding["path"].toString();
        QVERIFY2(path.endsWith(finding["file"].toString()), qPrintable(path));
        found = found || ("\n" + expected).contains("\n" + path + ":");
    }
    QVERIFY2(found, qPrintable(expected));
}

// The sample demo in the source tree ships as it is: no errors. Some of its pictures are larger
// than the display area on purpose (one of them 4000 x 3000 pixels), so warnings about scaling
// are the only ones allowed, and that one must be among them.
void TestCheckerProgram::sampleDemo()
{
    const QString demo = QStringLiteral(TVDEMO_SOURCE_DIR "/demo");
    QVERIFY2(QFileInfo::exists(demo + "/tv_1.dmo"), "the sample demo is missing");
    const Run run = runDmoCheck({demo});
    QVERIFY2(run.status == 0, run.out + run.err);
    for (const QByteArray& line : run.out.split('\n')) {
        QVERIFY2(!line.contains(": error: "), line);
        if (line.contains(": warning: "))
            QVERIFY2(line.contains("it will be scaled down"), line);
    }
    QVERIFY2(run.out.contains("is 4000x3000 pixels"), run.out);
    QVERIFY2(run.out.contains("0 errors, "), run.out);
}

// Standard error to a pipe or a file: findings only, never a progress line between them.
void TestCheckerProgram::noProgressWithoutTerminal()
{
    TempAppDir dir;
    writeCleanDemo(dir);
    const Run run = runDmoCheck({dir.path()});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QVERIFY(!run.out.contains("dmo-check:"));
    QVERIFY(!run.out.contains('\r'));
}

// Standard error on a terminal (a pseudo-terminal here): one line, written over in place, from
// the first slide of the first script to the last of all, and cleared at the end.
void TestCheckerProgram::progressOnTerminal()
{
    TempAppDir dir;
    writeCleanDemo(dir); // eight scripts of four slides
    int master = -1;
    int terminal = -1;
    QVERIFY(openpty(&master, &terminal, nullptr, nullptr, nullptr) == 0);
    QProcess process;
    process.setProcessEnvironment(terminalEnvironment());
    process.setChildProcessModifier([terminal] { dup2(terminal, STDERR_FILENO); });
    process.start(QStringLiteral(DMO_CHECK_BINARY), {dir.path()});
    QByteArray shown;
    const auto readTerminal = [&] {
        char buffer[4096];
        pollfd ready{master, POLLIN, 0};
        while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            shown.append(buffer, n);
        }
    };
    while (!process.waitForFinished(50))
        readTerminal(); // a full terminal would hold the program up
    readTerminal();
    close(terminal);
    close(master);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(shown.startsWith("\rdmo-check: checking slide 1 of 32 (tv_1.dmo)"), shown);
    QVERIFY2(shown.contains("\rdmo-check: checking slide 5 of 32 (tv_2.dmo)"), shown);
    const QByteArray last = "\rdmo-check: checking slide 32 of 32 (tv_8.dmo)";
    QVERIFY2(shown.contains(last), shown);
    // Cleared: blanks over the last line, the cursor back at its start.
    QVERIFY2(shown.endsWith(last + '\r' + QByteArray(last.size() - 1, ' ') + '\r'), shown);
    QVERIFY2(!shown.contains('\n'), shown);
    QVERIFY(process.readAllStandardOutput().contains("No mistakes found."));
}

QTEST_MAIN(TestCheckerProgram)
#include "test_checker_program.moc"
