// The program's command line as a user meets it: help and version without a display, a mistake
// in the command line, no display at all, and a content folder of one's own (one it may not read,
// one named not in UTF-8, one named like an option).

#include "support/temp_app_dir.h"
#include "tools/testkit/program_run.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Ran {
    int status = -1;
    QString out;
    QString err;
};

// Runs tvdemo with `arguments` and no display of any kind.
Ran runWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    const testkit::ProgramRun run = testkit::runProgram(TVDEMO_BINARY, arguments, env, 60000);
    return {run.status, QString::fromLocal8Bit(run.out), QString::fromLocal8Bit(run.err)};
}

// In the child, before the program starts: the capabilities that let root read any folder are
// gone for good (a program run by root would get them back when it starts), so that a folder's
// permission bits refuse it as they refuse anyone else.
void honourFilePermissions()
{
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) == 0) {
        data[0].inheritable &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header, data);
    }
}

// tvdemo on the offscreen platform with `options` and then the folder `folder` (raw bytes, which
// need not be UTF-8), run in `workingDirectory` until it has said `awaited` (or a minute has
// passed), then ended. What it said until then, on standard error (standard output stays empty).
QByteArray runUntilSaid(const QStringList& options, const QByteArray& folder,
                        const QString& workingDirectory, const QByteArray& awaited,
                        bool honourPermissions = false)
{
    static const QTemporaryDir runtime;
    // The folder's bytes reach the program through the shell, written as octal escapes: the
    // arguments of a QProcess are text, and would lose bytes that are not UTF-8.
    QString escaped;
    for (const char c : folder)
        escaped += QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 8, QChar(u'0'));
    QProcess tvdemo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("TVDEMO_FOLDER", escaped);
    tvdemo.setProcessEnvironment(env);
    tvdemo.setWorkingDirectory(workingDirectory);
    tvdemo.setProcessChannelMode(QProcess::MergedChannels);
    if (honourPermissions)
        tvdemo.setChildProcessModifier(honourFilePermissions);
    tvdemo.start("/bin/sh", QStringList{"-c", "exec \"$0\" \"$@\" \"$(printf \"$TVDEMO_FOLDER\")\"",
                                        TVDEMO_BINARY, "-platform", "offscreen"} +
                                options);
    QByteArray said;
    const QDeadlineTimer deadline(60000);
    while (!said.contains(awaited) && !deadline.hasExpired() &&
           tvdemo.state() != QProcess::NotRunning) {
        tvdemo.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
        said += tvdemo.readAll();
    }
    tvdemo.kill();
    tvdemo.waitForFinished();
    return said + tvdemo.readAll();
}

} // namespace

class TestTvdemoProgram : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersionNeedNoDisplay();
    void mistakesInTheCommandLine_data();
    void mistakesInTheCommandLine();
    void noDisplayIsOneLine();
    void qtOptionsReachQt_data();
    void qtOptionsReachQt();
    void aFolderThatCannotBeReadIsSaid_data();
    void aFolderThatCannotBeReadIsSaid();
    void foldersAsTheSystemNamesThem_data();
    void foldersAsTheSystemNamesThem();
};

void TestTvdemoProgram::helpAndVersionNeedNoDisplay()
{
    const Ran help = runWithoutDisplay({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("usage: tvdemo [--fullscreen] [--kiosk] [--attract=SECONDS]"));
    for (const char* option : {"--fullscreen", "--kiosk", "--attract=SECONDS", "--quiet",
                               "--version", "DIR", "-platform", "-display", "-geometry", "-style"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
    QCOMPARE(help.err, QString());

    const Ran version = runWithoutDisplay({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("tvdemo " TVDEMO_VERSION "\n"));
}

void TestTvdemoProgram::mistakesInTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    QTest::newRow("unknown option") << QStringList{"--fulscreen"} << "fulscreen";
    QTest::newRow("attract, no number") << QStringList{"--attract=bald"} << "bald";
    QTest::newRow("two folders") << QStringList{"a", "b"} << "one content folder";
    QTest::newRow("no such folder") << QStringList{"/nonexistent/demo"} << "/nonexistent/demo";
    QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << "platform";
    QTest::newRow("after Qt's options, no such folder")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "/nonexistent/demo"}
        << "/nonexistent/demo";
}

void TestTvdemoProgram::mistakesInTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    const Ran ran = runWithoutDisplay(arguments);
    QCOMPARE(ran.status, 2);
    QCOMPARE(ran.out, QString());
    QVERIFY2(ran.err.startsWith("tvdemo: ") && ran.err.contains(said), qPrintable(ran.err));
    QVERIFY2(ran.err.contains("usage: tvdemo"), qPrintable(ran.err));
}

void TestTvdemoProgram::noDisplayIsOneLine()
{
    TempAppDir dir;
    const Ran ran = runWithoutDisplay({dir.path()});
    QCOMPARE(ran.status, 1); // not Qt's abort
    QCOMPARE(ran.err.count(u'\n'), 1);
    QVERIFY2(ran.err.startsWith("tvdemo: no display"), qPrintable(ran.err));

    // A display that cannot be reached: still one line and status 1.
    QProcess tvdemo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":4711");
    env.remove("QT_QPA_PLATFORM");
    tvdemo.setProcessEnvironment(env);
    tvdemo.start(TVDEMO_BINARY, {dir.path()});
    QVERIFY(tvdemo.waitForFinished(60000));
    QCOMPARE(tvdemo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tvdemo.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(tvdemo.readAllStandardError());
    QVERIFY2(err.contains("tvdemo: no display can be opened"), qPrintable(err));
}

void TestTvdemoProgram::qtOptionsReachQt_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("said"); // by Qt, which was given the option
    QTest::newRow("-display") << QStringList{"-display", ":4712"} << ":4712";
    QTest::newRow("-platform") << QStringList{"-platform", "kein-fenstersystem"}
                               << "kein-fenstersystem";
    QTest::newRow("-platform=") << QStringList{"-platform=kein-fenstersystem"}
                                << "kein-fenstersystem";
}

void TestTvdemoProgram::qtOptionsReachQt()
{
    // Taken as any Qt program takes them: Qt tries the display or the platform named, and the
    // program says in one line that it found none.
    QFETCH(QStringList, options);
    QFETCH(QString, said);
    TempAppDir dir;
    const Ran ran = runWithoutDisplay(options + QStringList{dir.path()});
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.err.count(u'\n'), 1);
    QVERIFY2(ran.err.startsWith("tvdemo: no display can be opened") && ran.err.contains(said),
             qPrintable(ran.err));
}

void TestTvdemoProgram::aFolderThatCannotBeReadIsSaid_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("as it plays") << QStringList{};
    // What keeps a picture or a script from showing is left unsaid; a folder that cannot be read
    // keeps the whole demo from showing, and is always said.
    QTest::newRow("--quiet") << QStringList{"--quiet"};
}

// Once it has looked at the folder, the program names it, once; nothing about missing scripts or
// pictures (it used to show the menu of an incomplete demo and say nothing).
void TestTvdemoProgram::aFolderThatCannotBeReadIsSaid()
{
    QFETCH(QStringList, options);
    TempAppDir dir;
    dir.write("gesperrt/tv_1.dmo", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    QVERIFY(::chmod(QFile::encodeName(dir.path() + "gesperrt").constData(), 0) == 0);
    const QByteArray said = runUntilSaid(options, "gesperrt", dir.path(), "cannot be read", true);
    ::chmod(QFile::encodeName(dir.path() + "gesperrt").constData(), 0755);
    QCOMPARE(said, QByteArray("tvdemo: gesperrt: cannot be read: Permission denied\n"));
}

void TestTvdemoProgram::foldersAsTheSystemNamesThem_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("folder");
    // A folder with a script and no pictures folder: the program says so, naming it, once it has
    // found the script there.
    QTest::newRow("named in Latin-1, as on an old CD")
        << QStringList{} << QByteArray("Vorf\xfchrung");
    QTest::newRow("named like Qt's option, after --")
        << QStringList{"--"} << QByteArray("-platform");
    QTest::newRow("named like Qt's option with its value, after --")
        << QStringList{"-style", "Fusion", "--"} << QByteArray("-display");
}

void TestTvdemoProgram::foldersAsTheSystemNamesThem()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, folder);
    TempAppDir dir;
    const QByteArray path = QFile::encodeName(dir.path()) + folder;
    QVERIFY(::mkdir(path.constData(), 0755) == 0);
    QFile script;
    QVERIFY(script.open(::open((path + "/tv_1.dmo").constData(), O_WRONLY | O_CREAT, 0644),
                        QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    script.write("a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    script.close();

    const QByteArray expected = "tvdemo: " + path + "/tvpics/ not found";
    const QByteArray said = runUntilSaid(options, folder, dir.path(), expected);
    QVERIFY2(said.startsWith(expected), said.constData());
    QVERIFY(::unlink((path + "/tv_1.dmo").constData()) == 0);
    QVERIFY(::rmdir(path.constData()) == 0);
}

QTEST_GUILESS_MAIN(TestTvdemoProgram)
#include "test_tvdemo_program.moc"
