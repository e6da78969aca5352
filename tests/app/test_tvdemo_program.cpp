// The program's command line as a user meets it: help and version without a display, a mistake
// in the command line, no display at all, and a content folder of one's own.

#include "support/temp_app_dir.h"
#include "tools/testkit/program_run.h"

#include <QProcess>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestTvdemoProgram)
#include "test_tvdemo_program.moc"
