// tvdemo's command line, parsed as the program parses it.

#include "app/command_line.h"

#include <QTest>

using command_line::Parsed;
using Outcome = command_line::Parsed::Outcome;

// Data-driven: each *_data slot fills a table whose rows the slot of the same stem runs through
// command_line::parse.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void qtOptionsPassedOn();
    void exportOptions_data();
    void exportOptions();
};

void TestCommandLine::parse_data()
{
    // The outcome column holds the enum as int, and parse() casts the parsed outcome the same way
    // before comparing.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("fullscreen");
    QTest::addColumn<bool>("kiosk");
    QTest::addColumn<int>("attract");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QString>("folder");

    const int run = int(Outcome::Run);
    const int error = int(Outcome::Error);
    QTest::newRow("nothing") << QStringList{} << run << false << false << 0 << false << "";
    QTest::newRow("folder") << QStringList{"/media/stick/demo"} << run << false << false << 0
                            << false << "/media/stick/demo";
    QTest::newRow("full screen") << QStringList{"--fullscreen"} << run << true << false << 0
                                 << false << "";
    // --kiosk alone means full screen and a 120 s attract wait. An explicit --attract replaces the
    // wait whether it comes before or after --kiosk.
    QTest::newRow("kiosk: full screen, attract after 120 s")
        << QStringList{"--kiosk"} << run << true << true << 120 << false << "";
    QTest::newRow("kiosk, own wait")
        << QStringList{"--kiosk", "--attract=30"} << run << true << true << 30 << false << "";
    QTest::newRow("kiosk without attract")
        << QStringList{"--attract=0", "--kiosk"} << run << true << true << 0 << false << "";
    QTest::newRow("attract alone")
        << QStringList{"--attract=3", "demo"} << run << false << false << 3 << false << "demo";
    // --attract also takes its value as the next argument, which is then not read as the folder.
    QTest::newRow("attract, value apart")
        << QStringList{"--attract", "5"} << run << false << false << 5 << false << "";
    QTest::newRow("quiet") << QStringList{"--quiet", "d"} << run << false << false << 0 << true
                           << "d";
    QTest::newRow("help") << QStringList{"--help"} << int(Outcome::Help) << false << false << 0
                          << false << "";
    QTest::newRow("-h") << QStringList{"-h"} << int(Outcome::Help) << false << false << 0 << false
                        << "";
    QTest::newRow("version") << QStringList{"--version"} << int(Outcome::Version) << false << false
                             << 0 << false << "";
    // A misspelled long option is an error, never a folder name.
    QTest::newRow("unknown option")
        << QStringList{"--fulscreen"} << error << false << false << 0 << false << "";
    QTest::newRow("attract without seconds")
        << QStringList{"--attract"} << error << false << false << 0 << false << "";
    QTest::newRow("attract, no number")
        << QStringList{"--attract=soon"} << error << false << false << 0 << false << "";
    // These rows probe one past each end: -1 below zero, and 86401, above the seconds in a day.
    QTest::newRow("attract below 0")
        << QStringList{"--attract=-1"} << error << false << false << 0 << false << "";
    QTest::newRow("attract over a day")
        << QStringList{"--attract=86401"} << error << false << false << 0 << false << "";
    QTest::newRow("two folders") << QStringList{"a", "b"} << error << false << false << 0 << false
                                 << "";
    // Qt's options are taken with their values in either spelling (-style=Fusion, --geometry
    // 800x600+0+0), so only "demo" is left as the folder.
    QTest::newRow("Qt's options and a folder")
        << QStringList{"-platform", "offscreen", "-style=Fusion", "--geometry", "800x600+0+0",
                       "-display",  ":1",        "demo"}
        << run << false << false << 0 << false << "demo";
    // A Qt option that needs a value and has none is the program's own error.
    QTest::newRow("Qt's option without a value")
        << QStringList{"-style"} << error << false << false << 0 << false << "";
    // "--" ends option parsing: what follows is the folder even when it looks like an option,
    // while Qt options before it still count.
    QTest::newRow("a folder named like an option, after --")
        << QStringList{"--", "-reverse"} << run << false << false << 0 << false << "-reverse";
    QTest::newRow("a folder named like Qt's option, after --")
        << QStringList{"--", "-platform"} << run << false << false << 0 << false << "-platform";
    QTest::newRow("after Qt's options and --, a folder named like one")
        << QStringList{"-platform", "offscreen", "--", "-display"} << run << false << false << 0
        << false << "-display";
    // Bytes that are not UTF-8, kept by safe_files as lone surrogates, stay as they are.
    QTest::newRow("a folder named in Latin-1")
        << QStringList{QStringLiteral("Vorf") + QChar(0xDCFC) + QStringLiteral("hrung")} << run
        << false << false << 0 << false
        << QStringLiteral("Vorf") + QChar(0xDCFC) + QStringLiteral("hrung");
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    // parse() expects argv order with the program name first, so each row gets it prepended.
    arguments.prepend(QStringLiteral("tvdemo"));
    const Parsed parsed = command_line::parse(arguments);
    QCOMPARE(int(parsed.outcome), outcome);
    // For errors only a nonempty message is required; the option columns are not compared.
    if (parsed.outcome == Outcome::Error) {
        QVERIFY(!parsed.error.isEmpty());
        return;
    }
    // Help and version rows stop here, since their options carry nothing to check.
    if (parsed.outcome != Outcome::Run)
        return;
    QTEST(parsed.options.fullscreen, "fullscreen");
    QTEST(parsed.options.kiosk, "kiosk");
    QTEST(parsed.options.attractSeconds, "attract");
    QTEST(parsed.options.quiet, "quiet");
    QTEST(parsed.options.folder, "folder");
}

void TestCommandLine::qtOptionsPassedOn()
{
    const Parsed parsed =
        command_line::parse({"tvdemo", "-platform", "offscreen", "-style=Fusion", "--geometry",
                             "800x600+0+0", "--quiet", "-display", ":1", "demo"});
    // qtArguments comes out in a fixed order, not the input order: platform, display, geometry,
    // style, each as flag then value. --geometry is shortened to -geometry and -style=Fusion is
    // split; --quiet and the folder stay out.
    QCOMPARE(parsed.options.qtArguments,
             (QStringList{"-platform", "offscreen", "-display", ":1", "-geometry", "800x600+0+0",
                          "-style", "Fusion"}));
    // platform and display are also reported in fields of their own.
    QCOMPARE(parsed.options.platform, QString("offscreen"));
    QCOMPARE(parsed.options.display, QString(":1"));
    // Anything else stays the program's: after "--", a folder named like Qt's own options.
    const Parsed folder = command_line::parse({"tvdemo", "--", "-reverse"});
    QCOMPARE(folder.options.qtArguments, QStringList());
    QCOMPARE(folder.options.folder, QString("-reverse"));
    const Parsed named =
        command_line::parse({"tvdemo", "-platform", "offscreen", "--", "-display"});
    // Only the Qt options before "--" go to Qt; the -display after it is the folder, so display
    // stays empty.
    QCOMPARE(named.options.qtArguments, (QStringList{"-platform", "offscreen"}));
    QCOMPARE(named.options.display, QString());
    QCOMPARE(named.options.folder, QString("-display"));
}

void TestCommandLine::exportOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file"); // empty: a mistake in the command line
    QTest::addColumn<int>("module");
    QTest::addColumn<QSize>("size");

    // 1920x1080 is the size when --size is absent, and module 0 is the whole demo, as the first
    // row names it.
    const QSize hd(1920, 1080);
    QTest::newRow("whole demo, default size")
        << QStringList{"--export=out/demo.mp4", "demo"} << "out/demo.mp4" << 0 << hd;
    QTest::newRow("module and size, values apart")
        << QStringList{"--export", "a.webm", "--module", "7", "--size", "1280x720", "--quiet"}
        << "a.webm" << 7 << QSize(1280, 720);
    // 320x180 and 3840x2160 are accepted; the mistakes below include sizes just outside each.
    QTest::newRow("smallest and largest size")
        << QStringList{"--export=a.mp4", "--size=320x180"} << "a.mp4" << 0 << QSize(320, 180);
    QTest::newRow("UHD") << QStringList{"--export=a.mp4", "--size=3840x2160"} << "a.mp4" << 0
                         << QSize(3840, 2160);
    // One row per mistake: an empty file name, module 9 or -1, a non-numeric module, a size that
    // is odd, out of bounds or malformed, --module or --size without --export, and --export
    // together with kiosk, full screen or a Qt platform.
    const QStringList mistakes[] = {
        {"--export="},
        {"--export=a.mp4", "--module=9"},
        {"--export=a.mp4", "--module=-1"},
        {"--export=a.mp4", "--module=eins"},
        {"--export=a.mp4", "--size=1921x1080"}, // odd: 4:2:0 colours need even sizes
        {"--export=a.mp4", "--size=318x180"},
        {"--export=a.mp4", "--size=3842x2160"},
        {"--export=a.mp4", "--size=1920*1080"},
        {"--export=a.mp4", "--size=x1080"},
        {"--module=3"},
        {"--size=1280x720"},
        {"--export=a.mp4", "--kiosk"},
        {"--export=a.mp4", "--fullscreen"},
        {"--export=a.mp4", "-platform", "xcb"},
    };
    // Row names are the joined arguments; an empty file and a null size mark the row as a mistake.
    for (const QStringList& arguments : mistakes)
        QTest::newRow(qPrintable(arguments.join(u' '))) << arguments << QString() << 0 << QSize();
}

// --export and what goes with it; what does not is a mistake, said in a line of its own.
void TestCommandLine::exportOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    arguments.prepend(QStringLiteral("tvdemo"));
    const Parsed parsed = command_line::parse(arguments);
    // An empty expected file selects the error branch, where a message without a newline keeps it
    // to one line.
    if (file.isEmpty()) {
        QCOMPARE(parsed.outcome, Outcome::Error);
        QVERIFY(!parsed.error.isEmpty() && !parsed.error.contains(u'\n'));
        return;
    }
    QCOMPARE(parsed.outcome, Outcome::Run);
    QCOMPARE(parsed.options.exportFile, file);
    // QTEST compares against the named column of the current row, so module and size are checked
    // only for runs that succeed.
    QTEST(parsed.options.exportModule, "module");
    QTEST(parsed.options.videoSize, "size");
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
