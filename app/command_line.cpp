/*
 * Turns the program's arguments into a Parsed result: an outcome of Run, Help, Version or Error,
 * plus either the Options main acts on or one line of error text. parse() works through the
 * file-level QCommandLineOption constants in a fixed order and stops at the first mistake: the
 * parser's own errors, then help, then version, then Qt's options, then the window options, then
 * the folder, then the rules that hold only with or without --export. usage(), helpText() and
 * versionText() give the texts main prints for those outcomes.
 */
#include "app/command_line.h"

#include <QCommandLineParser>

namespace command_line {

namespace {

// Options built without a value name are plain flags. Those given a value name, such as
// attractOption below, take a value as --name=VALUE or --name VALUE. Every description is left
// empty, because helpText() writes the whole help by hand and the parser's own help text is never
// shown.
const QCommandLineOption fullscreenOption(QStringLiteral("fullscreen"));
const QCommandLineOption kioskOption(QStringLiteral("kiosk"));
const QCommandLineOption attractOption(QStringLiteral("attract"), QString(),
                                       QStringLiteral("SECONDS"));
const QCommandLineOption quietOption(QStringLiteral("quiet"));
const QCommandLineOption screenOption(QStringLiteral("screen"), QString(),
                                      QStringLiteral("SCREEN"));
const QCommandLineOption exportOption(QStringLiteral("export"), QString(), QStringLiteral("FILE"));
const QCommandLineOption moduleOption(QStringLiteral("module"), QString(), QStringLiteral("N"));
const QCommandLineOption sizeOption(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
// Has two names, so "-h" and "--help" both set it. names().first() is "h".
const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption versionOption(QStringLiteral("version"));

// The options of QGuiApplication and QApplication that make sense for this program.
const QCommandLineOption platformOption(QStringLiteral("platform"), QString(),
                                        QStringLiteral("NAME"));
const QCommandLineOption displayOption(QStringLiteral("display"), QString(),
                                       QStringLiteral("NAME"));
const QCommandLineOption geometryOption(QStringLiteral("geometry"), QString(),
                                        QStringLiteral("GEOMETRY"));
const QCommandLineOption styleOption(QStringLiteral("style"), QString(), QStringLiteral("NAME"));
// parse() walks this array twice, once to register the options and once to forward them. Its order
// is therefore the order of the pairs in Options::qtArguments. -style is forwarded with --export
// as well, since only the other three are refused there.
const QCommandLineOption* const qtOptions[] = {&platformOption, &displayOption, &geometryOption,
                                               &styleOption};

// WIDTHxHEIGHT within the sizes a video may have; an empty size otherwise.
QSize videoSize(const QString& text)
{
    // The split is case-sensitive on a lowercase x. "1920x1080" gives two parts. "1920X1080" gives
    // one part and "1920x1080x2" gives three, and both return an empty size.
    const QStringList parts = text.split(u'x');
    if (parts.size() != 2)
        return {};
    bool wide = false;
    bool high = false;
    // toInt clears wide or high on any text that is not a whole number. "640.5x360" fails on the
    // width.
    const QSize size(parts[0].toInt(&wide), parts[1].toInt(&high));
    // An empty QSize is how failure reaches the caller: parse() tests isEmpty(). A size that
    // passes is at least 320x180, so it is never empty. Examples: 1921x1080 fails on the odd
    // width, 3842x2160 is too wide, and 320x180 and 3840x2160 pass as the two limits.
    if (!wide || !high || size.width() % 2 != 0 || size.height() % 2 != 0 ||
        size.width() < smallestVideoSize.width() || size.height() < smallestVideoSize.height() ||
        size.width() > largestVideoSize.width() || size.height() > largestVideoSize.height())
        return {};
    return size;
}

} // namespace

// main prints this after every command-line error and exits with status 2, and helpText() starts
// with it.
QString usage()
{
    return QStringLiteral(
        "usage: tvdemo [--fullscreen] [--kiosk] [--attract=SECONDS] [--screen=SCREEN] [--quiet]\n"
        "              [Qt options] [DIR]\n"
        "       tvdemo --export=FILE [--module=N] [--size=WxH] [--quiet] [DIR]\n");
}

// Hand-written help, printed by main on the Help outcome with status 0. It has to be kept in step
// with the options registered in parse() and with the limits checked there.
QString helpText()
{
    return usage() +
           QStringLiteral("\n"
                          "Plays the TERVALIN demonstration in DIR: the scripts tv_1.dmo ... "
                          "tv_8.dmo, the\n"
                          "pictures folder tvpics/ and any PDF file (default: the folder the "
                          "program is in).\n"
                          "\n"
                          "  --fullscreen       fill the screen, the window drawn as large as it "
                          "fits\n"
                          "  --kiosk            a booth: full screen, the screen kept on, the "
                          "mouse pointer\n"
                          "                     hidden after 3 s without movement, the whole "
                          "demonstration\n"
                          "                     started by itself after 120 s without input on "
                          "the menu\n"
                          "                     page; no \"Ende\", and closing the window is "
                          "ignored: the\n"
                          "                     operator ends it by holding Ctrl+Alt+End for "
                          "3 s\n"
                          "  --attract=SECONDS  start the whole demonstration by itself after "
                          "SECONDS\n"
                          "                     without input on the menu page, again after each "
                          "show\n"
                          "                     (0: never)\n"
                          "  --screen=SCREEN    put the window on this screen: its number from 0, "
                          "left to\n"
                          "                     right, or its name as xrandr lists it (default: "
                          "the screen\n"
                          "                     with the mouse pointer)\n"

                          "  --quiet            say nothing on standard error about pictures or "
                          "scripts\n"
                          "                     that cannot be shown (a folder that cannot be "
                          "read is\n"
                          "                     said all the same); with --export, also "
                          "the progress line\n"
                          "  --export=FILE      play the show into the video FILE "
                          "instead of onto the\n"
                          "                     screen, without a display: FILE ending "
                          "in .mp4 (H.264) or\n"
                          "                     .webm (VP9), with a chapter a module and "
                          "the captions as\n"
                          "                     subtitles, also beside it as FILE.vtt\n"
                          "  --module=N         with --export: the module to play, 1 to "
                          "8 as on the menu\n"
                          "                     page, 0 for \"Gesamte Demo\" (default)\n"
                          "  --size=WxH         with --export: the video's size in "
                          "pixels, even numbers\n"
                          "                     from 320x180 to 3840x2160 (default: "
                          "1920x1080)\n"
                          "  -h, --help         show this help and end\n"
                          "  --version          show the version and end\n"
                          "\n"
                          "Qt's options, as every Qt program takes them:\n"
                          "  -platform NAME     the window system: xcb (X11), wayland, "
                          "offscreen, ...\n"
                          "  -display NAME      the X display to open instead of $DISPLAY\n"
                          "  -geometry WxH+X+Y  the window's size and place on an X display\n"
                          "  -style NAME        the style of the message boxes, e.g. Fusion\n"
                          "\n"
                          "Exit status: 0 when ended by \"Ende\", the window's close or the "
                          "kiosk's chord,\n"
                          "1 when there is no display, 2 on a mistake in the command line.\n"
                          "With --export: 0 when the video is written, 2 on a mistake in the "
                          "command line\n"
                          "(also a FILE that ends in neither .mp4 nor .webm), 3 when the module "
                          "cannot be\n"
                          "played (no script, a script or the folder cannot be read), 4 when the "
                          "video\n"
                          "cannot be written (nothing is left under its name then).\n");
}

// TVDEMO_VERSION must expand to a string literal, because it is joined to the literals beside it
// when compiling.
QString versionText()
{
    return QStringLiteral("tvdemo " TVDEMO_VERSION "\n");
}

// QCommandLineParser::parse takes the first element as the program's name and skips it. The other
// arguments are only read, never printed: nothing here ends the process.
Parsed parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Each single-dash word is read as one long option. "-platform xcb" becomes the option
    // "platform", not the flags p, l, a and so on. "-h" becomes the long name "h", which
    // helpOption has, and "-fullscreen" works like "--fullscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Help and version are ordinary options rather than the parser's built-in ones, so that
    // parse() can report them as outcomes and let main print and exit.
    parser.addOptions({fullscreenOption, kioskOption, attractOption, screenOption, quietOption,
                       exportOption, moduleOption, sizeOption, helpOption, versionOption});
    // Registering Qt's options is what lets the parser accept them instead of failing on an
    // unknown option.
    for (const QCommandLineOption* option : qtOptions)
        parser.addOption(*option);
    Parsed parsed;
    // parse() fails on an unknown option or on an option that wants a value and got none.
    // errorText() is the parser's own message and becomes the line main prints.
    if (!parser.parse(arguments)) {
        parsed.outcome = Parsed::Outcome::Error;
        parsed.error = parser.errorText();
        return parsed;
    }
    // Help and version are decided before any value is checked, so "--help --attract=abc" still
    // gives Help. When both are given, help wins.
    if (parser.isSet(helpOption)) {
        parsed.outcome = Parsed::Outcome::Help;
        return parsed;
    }
    if (parser.isSet(versionOption)) {
        parsed.outcome = Parsed::Outcome::Version;
        return parsed;
    }

    Options& o = parsed.options;
    // Each Qt option that was given is forwarded as a pair, for example "-platform" and
    // "offscreen". An empty value, as in "--platform=", is refused here, so QApplication never
    // sees an option without its value.
    for (const QCommandLineOption* option : qtOptions) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        if (value.isEmpty()) {
            parsed.outcome = Parsed::Outcome::Error;
            parsed.error = QStringLiteral("-%1 wants a value").arg(option->names().first());
            return parsed;
        }
        // The prefix builds the single-dash form QApplication reads, "-" followed by the first
        // name.
        o.qtArguments << u'-' + option->names().first() << value;
    }
    // value() returns an empty string for an option that was not given, so an empty platform or
    // display means none was named.
    o.platform = parser.value(platformOption);
    o.display = parser.value(displayOption);
    o.kiosk = parser.isSet(kioskOption);
    // Kiosk mode always implies full screen, whether or not --fullscreen was given.
    o.fullscreen = o.kiosk || parser.isSet(fullscreenOption);
    o.quiet = parser.isSet(quietOption);
    // Without --screen the field stays empty, which main reads as the screen under the mouse
    // pointer. An empty value given explicitly is an error instead.
    if (parser.isSet(screenOption)) {
        o.screen = parser.value(screenOption);
        if (o.screen.isEmpty()) {
            parsed.outcome = Parsed::Outcome::Error;
            parsed.error = QStringLiteral("--screen wants a screen's number or name");
            return parsed;
        }
    }
    // The default comes first and an explicit --attract replaces it. "--kiosk" alone gives 120
    // seconds, while "--kiosk --attract=0" turns the loop off.
    o.attractSeconds = o.kiosk ? kioskAttractSeconds : 0;
    if (parser.isSet(attractOption)) {
        bool ok = false;
        const QString value = parser.value(attractOption);
        // "90" is accepted. "1.5" and "soon" fail toInt, and "-5" converts but is refused by the
        // range test.
        const int seconds = value.toInt(&ok);
        // A day at most: a booth that waits longer wants no attract loop.
        if (!ok || seconds < 0 || seconds > 86400) {
            parsed.outcome = Parsed::Outcome::Error;
            parsed.error =
                QStringLiteral("--attract wants a number of seconds from 0 to 86400, not \"%1\"")
                    .arg(value);
            return parsed;
        }
        o.attractSeconds = seconds;
    }
    // At most one positional argument is taken, as the content folder. Whether it exists is
    // checked later by main, not here.
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        parsed.outcome = Parsed::Outcome::Error;
        parsed.error = QStringLiteral("one content folder at a time");
        return parsed;
    }
    if (!positional.isEmpty())
        o.folder = positional.first();

    // Sets the error on the shared result and returns a copy of it, so each export check below can
    // end parse() in a single return.
    const auto fail = [&parsed](const QString& error) {
        parsed.outcome = Parsed::Outcome::Error;
        parsed.error = error;
        return parsed;
    };
    // Run mode without --export: --module and --size only make sense with a video, so either one
    // is an error. Every other run-mode check has already passed at this point.
    if (!parser.isSet(exportOption)) {
        for (const QCommandLineOption* option : {&moduleOption, &sizeOption})
            if (parser.isSet(*option))
                return fail(QStringLiteral("--%1 goes with --export").arg(option->names().first()));
        return parsed;
    }
    // A video is drawn offscreen, at its own size: nothing of a screen or a window applies.
    for (const QCommandLineOption* option :
         {&fullscreenOption, &kioskOption, &attractOption, &screenOption})
        if (parser.isSet(*option))
            return fail(
                QStringLiteral("--%1 does not go with --export").arg(option->names().first()));
    // -style is left out on purpose of this list, so it is still accepted with --export.
    for (const QCommandLineOption* option : {&platformOption, &displayOption, &geometryOption})
        if (parser.isSet(*option))
            return fail(QStringLiteral("-%1 does not go with --export: the video is drawn "
                                       "without a display")
                            .arg(option->names().first()));
    // "--export=" with no name is refused. The file's extension is not looked at in this function.
    o.exportFile = parser.value(exportOption);
    if (o.exportFile.isEmpty())
        return fail(QStringLiteral("--export wants the name of the video file"));
    // Only values from 0 to 8 are allowed. When --module is absent, exportModule keeps its default
    // of 0, the whole demonstration.
    if (parser.isSet(moduleOption)) {
        bool ok = false;
        const QString value = parser.value(moduleOption);
        o.exportModule = value.toInt(&ok);
        if (!ok || o.exportModule < 0 || o.exportModule > 8)
            return fail(QStringLiteral("--module wants a module from 1 to 8, or 0 for the whole "
                                       "demonstration, not \"%1\"")
                            .arg(value));
    }
    // When --size is absent, videoSize keeps defaultVideoSize, 1920x1080.
    if (parser.isSet(sizeOption)) {
        const QString value = parser.value(sizeOption);
        o.videoSize = videoSize(value);
        if (o.videoSize.isEmpty())
            return fail(QStringLiteral("--size wants WIDTHxHEIGHT in even numbers of pixels, "
                                       "from %1x%2 to %3x%4, not \"%5\"")
                            .arg(smallestVideoSize.width())
                            .arg(smallestVideoSize.height())
                            .arg(largestVideoSize.width())
                            .arg(largestVideoSize.height())
                            .arg(value));
    }
    // Reaching here means Outcome::Run with every option checked.
    return parsed;
}

} // namespace command_line
