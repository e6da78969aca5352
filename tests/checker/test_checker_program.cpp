// The dmo-check program itself: its output on a small broken demo against the expected text
// and JSON kept beside this test, its exit status, and the sample demo that ships; and what it
// does with a hostile output folder or a careless command line: refuses, says why, and leaves
// every file it did not make as it was.

#include "content/safe_files.h"
#include "demo_folder.h"
#include "tools/testkit/program_run.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cctype>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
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

// dmo-check with arguments given as bytes, as a shell passes them: a name that is no UTF-8
// reaches it as it is.
Run runDmoCheckWithBytes(const QList<QByteArray>& arguments, const QString& workingDirectory)
{
    // Each byte but letters and digits as an octal escape of printf's.
    QString command = QStringLiteral("exec \"$0\"");
    for (const QByteArray& argument : arguments) {
        command += QStringLiteral(" \"$(printf '");
        for (const char c : argument) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                command += QLatin1Char(c);
            else
                command +=
                    QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 8, QChar(u'0'));
        }
        command += QStringLiteral("')\"");
    }
    return testkit::runProgram(QStringLiteral("/bin/sh"),
                               {"-c", command, QStringLiteral(DMO_CHECK_BINARY)},
                               terminalEnvironment(), 120000, workingDirectory);
}

// Every entry below `folder` by its path there, links not followed: the SHA-256 of what a
// regular file holds, "link to TARGET", "folder" or "other".
QMap<QString, QByteArray> tree(const QString& folder, const QString& inside = {})
{
    QMap<QString, QByteArray> entries;
    for (const QString& name : safe_files::listFolder(folder + inside).value_or(QStringList())) {
        const QString path = inside + name;
        const QByteArray native = safe_files::encodePath(folder + path);
        const safe_files::State state = safe_files::stateOf(folder + path);
        switch (state.kind) {
        case safe_files::State::Kind::File: {
            const safe_files::Opened opened = safe_files::openRegularFile(folder + path);
            entries[path] = opened.file ? QCryptographicHash::hash(opened.file->readAll(),
                                                                   QCryptographicHash::Sha256)
                                              .toHex()
                                        : QByteArray("unreadable");
            break;
        }
        case safe_files::State::Kind::Link: {
            char target[4096];
            const ssize_t n = readlink(native.constData(), target, sizeof target);
            entries[path] = "link to " + QByteArray(target, std::max<ssize_t>(0, n));
            break;
        }
        case safe_files::State::Kind::Folder:
            entries[path] = "folder";
            entries.insert(tree(folder, path + u'/'));
            break;
        default:
            entries[path] = "other";
        }
    }
    return entries;
}

// Removes `path` and everything in it, also names that Qt's file classes cannot name.
void removeTree(const QString& path)
{
    for (const QString& name : safe_files::listFolder(path).value_or(QStringList())) {
        const QString inside = path + u'/' + name;
        if (safe_files::stateOf(inside).kind == safe_files::State::Kind::Folder)
            removeTree(inside);
        else
            ::unlink(safe_files::encodePath(inside).constData());
    }
    ::rmdir(safe_files::encodePath(path).constData());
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
    void hostileFolders_data();
    void hostileFolders();
    void namesThatAreNoUtf8();
    void interruptedSheet();
    void pathsAsGiven_data();
    void pathsAsGiven();
    void sampleDemo();
    void noProgressWithoutTerminal();
    void progressOnTerminal();
    void codes();
    void fixEncoding_data();
    void fixEncoding();
    void fixEncodingLeavesOthersAlone_data();
    void fixEncodingLeavesOthersAlone();
    void fixEncodingOfAFolderThatCannotBeRead();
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
        << "warnings" << QStringList{"--verbose"} << 0
        << "alt.png: warning [unused-picture]: picture is not used";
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
        << "clean" << QStringList{"--sheet", "DIR/tvpics/a.png/sheet.html"} << 2
        << "a.png/sheet.html\": it would be written into the demo folder";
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
    QVERIFY(QFileInfo(dir.path() + "out/sheet_files/m1_s001.jpg").isFile());
}

// A folder the sheet is written into, or a command line, as someone careless or hostile makes
// it: each case ends at once with a clear message and its status, and every file dmo-check did
// not make stays byte for byte as it was (where dmo-check refuses, the whole folder does: no
// folder made, no file, no link followed). A victim file lies outside, where the links point.
void TestCheckerProgram::hostileFolders_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // a part of standard output or error

    const QStringList sheet{"--sheet", "out/sheet.html", "demo"};
    const QString link = "is a symbolic link, which dmo-check does not write through: remove it "
                         "or choose another name";
    const QString foreign = "exists and was not written by dmo-check: remove it or choose "
                            "another name";
    const QString intoDemo = "it would be written into the demo folder \"demo\", and dmo-check "
                             "writes nothing there: choose a place outside it";

    // A link named as each file dmo-check writes into the pictures folder.
    QTest::newRow("the list is a link")
        << "link sheet_files/.dmo-check" << sheet << 2 << "\"out/sheet_files/.dmo-check\" " + link;
    QTest::newRow("a picture is a link") << "link sheet_files/m1_s001.jpg" << sheet << 2
                                         << "\"out/sheet_files/m1_s001.jpg\" " + link;
    // Named as earlier versions named their half-size previews, which this one no longer writes:
    // left as it is.
    QTest::newRow("a link named as an earlier preview")
        << "link sheet_files/m1_s001_half.jpg" << sheet << 0 << "No mistakes found.";
    QTest::newRow("a picture of the last module is a link")
        << "link sheet_files/m8_s004.jpg" << sheet << 2
        << "\"out/sheet_files/m8_s004.jpg\" " + link;
    QTest::newRow("a picture of an earlier sheet became a link")
        << "earlier sheet, link sheet_files/m1_s002.jpg" << sheet << 2
        << "\"out/sheet_files/m1_s002.jpg\" " + link;
    QTest::newRow("the pictures folder is a link")
        << "link sheet_files" << sheet << 2 << "its pictures folder \"out/sheet_files\" " + link;
    // The page itself.
    QTest::newRow("the page is a link") << "link sheet.html" << sheet << 2
                                        << "cannot write the sheet \"out/sheet.html\": it " + link;
    QTest::newRow("the page is a link to nothing yet")
        << "dangling link sheet.html" << sheet << 2 << "\"out/sheet.html\": it " + link;
    QTest::newRow("the page is a link into the demo")
        << "link into the demo sheet.html" << sheet << 2 << "\"out/sheet.html\": " + intoDemo;
    QTest::newRow("the page is someone else's")
        << "foreign sheet.html" << sheet << 2 << "\"out/sheet.html\": it " + foreign;
    QTest::newRow("the page is a named pipe")
        << "pipe sheet.html" << sheet << 2 << "it is not a regular file";
    // The sheet as a PDF, under the same rules.
    const QStringList pdf{"--sheet", "out/sheet.pdf", "demo"};
    QTest::newRow("the PDF is a link")
        << "link sheet.pdf" << pdf << 2 << "cannot write the sheet \"out/sheet.pdf\": it " + link;
    QTest::newRow("the PDF is someone else's")
        << "foreign sheet.pdf" << pdf << 2 << "\"out/sheet.pdf\": it " + foreign;
    QTest::newRow("the PDF inside the demo")
        << "" << QStringList{"--sheet", "demo/sheet.pdf", "demo"} << 2 << intoDemo;
    QTest::newRow("a picture is someone else's") << "foreign sheet_files/m1_s001.jpg" << sheet << 2
                                                 << "\"out/sheet_files/m1_s001.jpg\" " + foreign;
    QTest::newRow("the list is someone else's") << "foreign sheet_files/.dmo-check" << sheet << 2
                                                << "\"out/sheet_files/.dmo-check\" " + foreign;
    // The demo folder.
    QTest::newRow("the page is a script of the demo")
        << "" << QStringList{"--sheet", "demo/tv_1.dmo", "demo"} << 2
        << "\"demo/tv_1.dmo\": " + intoDemo;
    QTest::newRow("the page inside the demo")
        << "" << QStringList{"--sheet", "demo/tvpics/neu/sheet.html", "demo"} << 2 << intoDemo;
    QTest::newRow("the page inside the demo, by way of ..")
        << "folder out" << QStringList{"--sheet", "out/../demo/sheet.html", "demo"} << 2
        << intoDemo;
    QTest::newRow("the page inside the demo, named through a link")
        << "link demolink" << QStringList{"--sheet", "demo/sheet.html", "demolink"} << 2
        << "it would be written into the demo folder \"demolink\"";
    QTest::newRow("the page inside the demo, the demo named with /.")
        << "" << QStringList{"--sheet", "demo/sheet.html", "demo/."} << 2
        << "it would be written into the demo folder \"demo/.\"";
    QTest::newRow("the pictures folder is the demo")
        << "demo in x_files" << QStringList{"--sheet", "x.html", "x_files"} << 2
        << "its pictures folder \"x_files\" would be inside the demo folder \"x_files\"";
    // Files of the author's own beside an earlier sheet stay, also when named as the sheet names
    // its pictures.
    QTest::newRow("the author's m3_s123.jpg beside an earlier sheet")
        << "earlier sheet, foreign sheet_files/m3_s123.jpg" << sheet << 0 << "No mistakes found.";
    // The command line.
    QTest::newRow("-- -reverse: the folder \"-reverse\"")
        << "demo in -reverse" << QStringList{"--", "-reverse"} << 1
        << "-reverse/tv_3.dmo: error [missing-script]: the script is missing";
    QTest::newRow("-reverse, without --")
        << "demo in -reverse" << QStringList{"-reverse"} << 2 << "Unknown options";
    QTest::newRow("-- --sheet x.html: the folders \"--sheet\" and \"x.html\"")
        << "" << QStringList{"--", "--sheet", "x.html"} << 2 << "one folder at a time";
}

void TestCheckerProgram::hostileFolders()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);

    TempAppDir dir;
    const QString top = dir.path();
    writeCleanDemo(dir, "demo/");
    dir.write("victim/secret.txt", "the author's own words\n");
    dir.write("victim/folder/keep.txt", "kept\n");
    if (setup.startsWith("earlier sheet")) {
        QCOMPARE(runDmoCheck({"--sheet", "out/sheet.html", "demo"}, top).status, 0);
        setup = setup.section(", ", 1);
    }
    const QString name = setup.section(' ', -1);
    if (setup.startsWith("link into the demo")) {
        dir.mkdir("out");
        QVERIFY(QFile::link("../demo/tv_1.dmo", top + "out/" + name));
    } else if (setup.startsWith("dangling link")) {
        dir.mkdir("out");
        QVERIFY(QFile::link("../victim/new.html", top + "out/" + name));
    } else if (setup == "link sheet_files") {
        dir.mkdir("out");
        QVERIFY(QFile::link("../victim/folder", top + "out/sheet_files"));
    } else if (setup == "link demolink") {
        QVERIFY(QFile::link("demo", top + "demolink"));
    } else if (setup.startsWith("link ")) {
        dir.mkdir(QFileInfo("out/" + name).path());
        QFile::remove(top + "out/" + name);
        const QString up = name.contains('/') ? "../../" : "../";
        QVERIFY(QFile::link(up + "victim/secret.txt", top + "out/" + name));
    } else if (setup.startsWith("foreign ")) {
        dir.write("out/" + name, "the author's own " + name.toUtf8() + "\n");
        dir.write("out/sheet_files/notes.txt", "the author's notes\n");
    } else if (setup.startsWith("pipe ")) {
        dir.mkdir("out");
        QCOMPARE(mkfifo(QFile::encodeName(top + "out/" + name).constData(), 0644), 0);
    } else if (setup == "folder out") {
        dir.mkdir("out");
    } else if (setup == "demo in x_files") {
        writeCleanDemo(dir, "x_files/");
    } else if (setup == "demo in -reverse") {
        writeCleanDemo(dir, "-reverse/");
        QFile::remove(top + "-reverse/tv_3.dmo");
    }

    // What the earlier sheet wrote may be written again; everything else is the author's.
    const QMap<QString, QByteArray> all = tree(top);
    QMap<QString, QByteArray> before = all;
    QFile list(top + "out/sheet_files/.dmo-check");
    if (list.open(QIODevice::ReadOnly)) {
        before.remove("out/sheet.html");
        before.remove("out/sheet_files/.dmo-check");
        for (const QByteArray& listed : list.readAll().split('\n').mid(1))
            before.remove("out/sheet_files/" + QString::fromUtf8(listed));
    }

    QElapsedTimer clock;
    clock.start();
    const Run run = runDmoCheck(arguments, top);
    QVERIFY2(run.status == status,
             qPrintable(QString::number(run.status) + "\n" + run.out + run.err));
    QVERIFY2((run.out + run.err).contains(message.toUtf8()), run.out + run.err);
    QVERIFY2(clock.elapsed() < 60000, "it did not end promptly");

    const QMap<QString, QByteArray> after = tree(top);
    if (status == 2) {
        QCOMPARE(after, all);
        return;
    }
    for (auto entry = before.begin(); entry != before.end(); ++entry)
        QVERIFY2(after.value(entry.key()) == entry.value(), qPrintable(entry.key()));
}

// A name whose bytes are no UTF-8 reaches dmo-check as it is: the demo folder is found by it
// (a sheet inside it is refused), the sheet is written under it, and messages show its bytes
// as "\xHH".
void TestCheckerProgram::namesThatAreNoUtf8()
{
    TempAppDir dir;
    const QString top = dir.path();
    // QTemporaryDir cannot remove what Qt's file classes cannot name.
    const auto removeNamesThatAreNoUtf8 = qScopeGuard([&] {
        removeTree(top + safe_files::decodePath("aus\xe4"));
        removeTree(top + safe_files::decodePath("demo\xff"));
    });
    writeCleanDemo(dir, "demo/");
    const QByteArray native = QFile::encodeName(top);
    QCOMPARE(::rename((native + "demo").constData(), (native + "demo\xff").constData()), 0);
    writeCleanDemo(dir, "demo/");

    Run run = runDmoCheckWithBytes({"--sheet", "demo\xff/sheet.html", "demo\xff"}, top);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("cannot write the sheet \"demo\\xff/sheet.html\": it would be "
                              "written into the demo folder \"demo\\xff\""),
             run.err);

    run = runDmoCheckWithBytes({"nicht\xfe"}, top);
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.contains("\"nicht\\xfe\": the demo folder cannot be read"), run.err);

    run = runDmoCheckWithBytes({"--sheet",
                                "aus\xe4/\xdc"
                                "bersicht.html",
                                "demo"},
                               top);
    QVERIFY2(run.status == 0, run.out + run.err);
    const QString pictures = top + safe_files::decodePath("aus\xe4/\xdc"
                                                          "bersicht_files/");
    QCOMPARE(safe_files::stateOf(top + safe_files::decodePath("aus\xe4/\xdc"
                                                              "bersicht.html"))
                 .kind,
             safe_files::State::Kind::File);
    QCOMPARE(safe_files::stateOf(pictures + "m1_s001.jpg").kind, safe_files::State::Kind::File);
}

// Ctrl+C while the sheet is drawn: dmo-check ends at once, by the signal, and takes back what it
// wrote; the page's folder, made by this run, is gone again.
void TestCheckerProgram::interruptedSheet()
{
    TempAppDir dir;
    QString script;
    for (int n = 0; n < 24; ++n) // 240 slides a script
        script += cleanScript();
    for (int n = 1; n <= 8; ++n)
        dir.write(QStringLiteral("demo/tv_%1.dmo").arg(n), cp1252(script));
    dir.write("demo/tvpics/a.png", picture(40, 30, "PNG"));
    dir.write("demo/tvpics/b.jpg", picture(64, 48, "JPEG"));

    QProcess process;
    process.setProcessEnvironment(terminalEnvironment());
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(DMO_CHECK_BINARY), {"--sheet", "out/sheet.html", "demo"});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.path() + "out/sheet_files/m1_s002.jpg"), 60000);
    QVERIFY(process.state() == QProcess::Running);
    QCOMPARE(::kill(static_cast<pid_t>(process.processId()), SIGINT), 0);
    QVERIFY2(process.waitForFinished(30000), "it did not end promptly");
    QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by the signal, as asked
    QVERIFY(process.readAllStandardError().contains("stopped before it was complete"));
    QVERIFY2(!QFileInfo::exists(dir.path() + "out"),
             qPrintable(QStringList(tree(dir.path() + "out").keys()).join(' ')));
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
                              << "demo/tv_3.dmo:6: error [missing-picture]: picture";
    QTest::newRow("relative, with a separator") << "demo/"
                                                << ""
                                                << "demo/tv_3.dmo:6: error [missing-picture]:";
    QTest::newRow("with a dot") << "./demo"
                                << ""
                                << "./demo/tv_3.dmo:6: error [missing-picture]:";
    QTest::newRow("absolute") << "ABS/demo"
                              << ""
                              << "ABS/demo/tv_3.dmo:6: error [missing-picture]:";
    QTest::newRow("from inside, no folder named") << ""
                                                  << "demo"
                                                  << "\ntv_3.dmo:6: error [missing-picture]:";
    QTest::newRow("from inside, the folder named") << "."
                                                   << "demo"
                                                   << "./tv_3.dmo:6: error [missing-picture]:";
    QTest::newRow("from beside") << "../demo"
                                 << "other"
                                 << "../demo/tv_3.dmo:6: error [missing-picture]:";
    QTest::newRow("pictures") << "demo"
                              << ""
                              << "demo/tvpics/alt.png: warning [unused-picture]:";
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
// than the display area on purpose (one of them 4000 x 3000 pixels), and four of its modules are
// short ("ca. 1 Minuten"), so warnings about scaling and estimates are the only ones allowed, and
// the largest picture must be among them.
void TestCheckerProgram::sampleDemo()
{
    const QString demo = QStringLiteral(TVDEMO_SOURCE_DIR "/demo");
    QVERIFY2(QFileInfo::exists(demo + "/tv_1.dmo"), "the sample demo is missing");
    const Run run = runDmoCheck({demo});
    QVERIFY2(run.status == 0, run.out + run.err);
    for (const QByteArray& line : run.out.split('\n')) {
        QVERIFY2(!line.contains(": error ["), line);
        if (line.contains(": warning ["))
            QVERIFY2(line.contains(": warning [picture-scaled-down]: ") ||
                         line.contains(": warning [short-estimate]: "),
                     line);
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
    writeCleanDemo(dir); // eight scripts of ten slides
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
    QVERIFY2(shown.startsWith("\rdmo-check: checking slide 1 of 80 (tv_1.dmo)"), shown);
    QVERIFY2(shown.contains("\rdmo-check: checking slide 11 of 80 (tv_2.dmo)"), shown);
    const QByteArray last = "\rdmo-check: checking slide 80 of 80 (tv_8.dmo)";
    QVERIFY2(shown.contains(last), shown);
    // Cleared: blanks over the last line, the cursor back at its start.
    QVERIFY2(shown.endsWith(last + '\r' + QByteArray(last.size() - 1, ' ') + '\r'), shown);
    QVERIFY2(!shown.contains('\n'), shown);
    QVERIFY(process.readAllStandardOutput().contains("No mistakes found."));
}

// The codes a tool may rely on, as `--codes` lists them: a code once given stays (the golden list
// changes only by codes added).
void TestCheckerProgram::codes()
{
    const Run run = runDmoCheck({"--codes"});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    compareWithGolden(run.out, "codes.txt");
    // --help lists them too, after the options.
    const QByteArray help = runDmoCheck({"--help"}).out;
    QVERIFY2(help.endsWith("Codes of the findings:\n" + run.out), help);
}

namespace {

QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

// A script as an editor saves it: umlauts and typographic quotes in its captions, the line ends
// as given.
QString editedScript(const QString& lineEnd)
{
    QString text = record("a.png", "12", "falsch", "Härte und Leitfähigkeit") +
                   record("b.jpg", "14", "wahr", "„Größe“ – 10 €") + record("a.png");
    return text.replace(QStringLiteral("\r\n"), lineEnd);
}

QByteArray readBytes(const QString& path)
{
    const safe_files::Opened opened = safe_files::openRegularFile(path);
    return opened.file ? opened.file->readAll() : QByteArray();
}

} // namespace

// A script saved as UTF-8 or UTF-16 is Windows-1252 text after --fix-encoding, every character
// and line end as it was, its original bytes in NAME.bak; the check then finds nothing about it.
void TestCheckerProgram::fixEncoding_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("converted");
    QTest::addColumn<QString>("said");

    const QString crlf = editedScript("\r\n");
    const QString converted = "converted from %1 to Windows-1252 text; the original is kept as "
                              "tv_6.dmo.bak";
    QTest::newRow("UTF-8") << crlf.toUtf8() << cp1252(crlf) << converted.arg("UTF-8 text");
    QTest::newRow("UTF-8 with a byte order mark")
        << "\xEF\xBB\xBF" + crlf.toUtf8() << cp1252(crlf)
        << converted.arg("UTF-8 text with a byte order mark");
    QTest::newRow("UTF-8, lines ending in LF")
        << editedScript("\n").toUtf8() << cp1252(editedScript("\n")) << converted.arg("UTF-8 text");
    QTest::newRow("UTF-8, lines ending in CR")
        << editedScript("\r").toUtf8() << cp1252(editedScript("\r")) << converted.arg("UTF-8 text");
    QTest::newRow("UTF-8, a tab and a control character kept")
        << (crlf + "\t\x01\r\n").toUtf8() << cp1252(crlf + "\t\x01\r\n")
        << converted.arg("UTF-8 text");
    QTest::newRow("UTF-16, little-endian")
        << utf16(crlf, true) << cp1252(crlf) << converted.arg("little-endian UTF-16 text");
    QTest::newRow("UTF-16, big-endian")
        << utf16(crlf, false) << cp1252(crlf) << converted.arg("big-endian UTF-16 text");
    QTest::newRow("a byte order mark before Windows-1252 text")
        << "\xEF\xBB\xBF" + cp1252(crlf) << cp1252(crlf)
        << "its UTF-8 byte order mark taken off (the rest is Windows-1252 text already); the "
           "original is kept as tv_6.dmo.bak";
}

void TestCheckerProgram::fixEncoding()
{
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, converted);
    QFETCH(QString, said);
    TempAppDir dir;
    writeCleanDemo(dir, "demo/");
    dir.write("demo/tv_6.dmo", saved);
    QFile::setPermissions(dir.path() + "demo/tv_6.dmo",
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    const QByteArray before = runDmoCheck({"demo"}, dir.path()).out;
    QVERIFY2(before.contains("convert it with: dmo-check --fix-encoding demo\n"), before);

    const Run run = runDmoCheck({"--fix-encoding", "demo"}, dir.path());
    QVERIFY2(run.status == 0, run.out + run.err);
    QVERIFY(run.err.isEmpty());
    QByteArray expected;
    for (int n = 1; n <= 8; ++n)
        expected += "demo/tv_" + QByteArray::number(n) + ".dmo: " +
                    (n == 6 ? said.toUtf8() : "Windows-1252 text already; left as it is") + '\n';
    QCOMPARE(run.out, expected);
    QCOMPARE(readBytes(dir.path() + "demo/tv_6.dmo"), converted);
    QCOMPARE(readBytes(dir.path() + "demo/tv_6.dmo.bak"), saved);
    // The owner's, the group's and the others' bits (not those of the user running the test).
    QCOMPARE(QFileInfo(dir.path() + "demo/tv_6.dmo").permissions() & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QCOMPARE(readBytes(dir.path() + "demo/tv_1.dmo"), cp1252(cleanScript()));
    QVERIFY(!QFileInfo::exists(dir.path() + "demo/tv_1.dmo.bak"));
    const QStringList left = QDir(dir.path() + "demo").entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left.filter("tv_6").size(), 2); // no file of the writing left behind

    // Checked again: nothing about the encoding; converted again: nothing to do.
    const Run after = runDmoCheck({"demo"}, dir.path());
    QVERIFY2(!after.out.contains("UTF") && !after.out.contains("byte order mark"), after.out);
    const Run again = runDmoCheck({"--fix-encoding", "demo"}, dir.path());
    QCOMPARE(again.status, 0);
    QVERIFY(again.out.contains("demo/tv_6.dmo: Windows-1252 text already; left as it is\n"));
    QCOMPARE(readBytes(dir.path() + "demo/tv_6.dmo.bak"), saved);
}

// What --fix-encoding leaves as it was, each with its reason and status 1: the script, its backup
// and whatever a link leads to are byte for byte the same afterwards, and no file is added.
void TestCheckerProgram::fixEncodingLeavesOthersAlone_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");

    const QString script = editedScript("\r\n");
    QTest::newRow("a character Windows-1252 cannot hold")
        << (script + record("b.jpg", "12", "falsch", "Pfeil → hier")).toUtf8() << "" << 1
        << "left as it is (UTF-8 text): line 20 holds \"→\" (U+2192), which Windows-1252 cannot "
           "hold: replace it, then convert again";
    QTest::newRow("a character beyond the first 65536")
        << (record("a.png", "12", "falsch", "Wasser 💧")).toUtf8() << "" << 1
        << "left as it is (UTF-8 text): line 5 holds \"💧\" (U+1F4A7)";
    QTest::newRow("UTF-8 and Windows-1252 mixed")
        << cp1252(record("a.png", "12", "falsch", "Härte")) +
               record("b.jpg", "12", "falsch", "Größe").toUtf8()
        << "" << 1
        << "left as it is (UTF-8 and Windows-1252 text): it mixes UTF-8 (line 10: \"Ã¶\" for "
           "\"ö\") with Windows-1252 text (line 5)";
    QTest::newRow("UTF-16 without a byte order mark")
        << utf16(script, true).sliced(2) << "" << 1
        << "left as it is (UTF-16 text): it looks like UTF-16 text without a byte order mark";
    QTest::newRow("UTF-16 cut in half a character")
        << utf16(script, true).chopped(1) << "" << 1 << "its last byte is half a UTF-16 character";
    QTest::newRow("a backup that is another file")
        << script.toUtf8() << "backup other" << 1
        << "left as it is (UTF-8 text): tv_6.dmo.bak exists and is not a copy of it; move "
           "tv_6.dmo.bak away, then convert again";
    QTest::newRow("a backup that is a link")
        << script.toUtf8() << "backup link" << 1
        << "tv_6.dmo.bak exists and is a symbolic link; move it away";
    QTest::newRow("the script is a link")
        << script.toUtf8() << "script link" << 1
        << "left as it is: it is a symbolic link, which dmo-check does not write through";
    QTest::newRow("another option besides")
        << script.toUtf8() << "--json" << 2 << "--fix-encoding takes no other option";
}

void TestCheckerProgram::fixEncodingLeavesOthersAlone()
{
    QFETCH(QByteArray, saved);
    QFETCH(QString, setup);
    QFETCH(int, status);
    QFETCH(QString, said);
    TempAppDir dir;
    writeCleanDemo(dir, "demo/");
    dir.write("victim.txt", "the author's own words\n");
    QStringList arguments{"--fix-encoding", "demo"};
    if (setup == "script link") {
        dir.write("elsewhere.dmo", saved);
        QFile::remove(dir.path() + "demo/tv_6.dmo");
        QVERIFY(QFile::link("../elsewhere.dmo", dir.path() + "demo/tv_6.dmo"));
    } else {
        dir.write("demo/tv_6.dmo", saved);
    }
    if (setup == "backup other")
        dir.write("demo/tv_6.dmo.bak", "the author's own backup\n");
    if (setup == "backup link")
        QVERIFY(QFile::link("../victim.txt", dir.path() + "demo/tv_6.dmo.bak"));
    if (setup.startsWith("--"))
        arguments.prepend(setup);

    const QMap<QString, QByteArray> before = tree(dir.path());
    const Run run = runDmoCheck(arguments, dir.path());
    QVERIFY2(run.status == status, run.out + run.err);
    QVERIFY2((run.out + run.err).contains(said.toUtf8()), run.out + run.err);
    if (status == 1)
        QVERIFY2(run.out.contains("demo/tv_6.dmo: " + said.toUtf8()) ||
                     run.out.contains(said.toUtf8()),
                 run.out);
    QCOMPARE(tree(dir.path()), before);
}

// A folder that is not there, or a link named as the folder: status 3, and nothing is written.
void TestCheckerProgram::fixEncodingOfAFolderThatCannotBeRead()
{
    TempAppDir dir;
    writeCleanDemo(dir, "demo/");
    dir.write("demo/tv_6.dmo", editedScript("\r\n").toUtf8());
    QVERIFY(QFile::link("demo", dir.path() + "demolink"));
    const QMap<QString, QByteArray> before = tree(dir.path());

    Run run = runDmoCheck({"--fix-encoding", "nicht_da"}, dir.path());
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.contains("dmo-check: \"nicht_da\": the demo folder cannot be read: there is "
                              "no such folder"),
             run.err);
    run = runDmoCheck({"--fix-encoding", "demolink"}, dir.path());
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.contains("\"demolink\": the demo folder cannot be read: it cannot be opened "
                              "to write into: a symbolic link, not a folder"),
             run.err);
    QCOMPARE(tree(dir.path()), before);
}

QTEST_MAIN(TestCheckerProgram)
#include "test_checker_program.moc"
