#include "app/command_line.h"

#include <QCommandLineParser>

namespace command_line {

namespace {

const QCommandLineOption fullscreenOption(QStringLiteral("fullscreen"));
const QCommandLineOption kioskOption(QStringLiteral("kiosk"));
const QCommandLineOption attractOption(QStringLiteral("attract"), QString(),
                                       QStringLiteral("SECONDS"));
const QCommandLineOption quietOption(QStringLiteral("quiet"));
const QCommandLineOption screenOption(QStringLiteral("screen"), QString(),
                                      QStringLiteral("SCREEN"));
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
const QCommandLineOption* const qtOptions[] = {&platformOption, &displayOption, &geometryOption,
                                               &styleOption};

} // namespace

QString usage()
{
    return QStringLiteral(
        "usage: tvdemo [--fullscreen] [--kiosk] [--attract=SECONDS] [--screen=SCREEN] [--quiet]\n"
        "              [Qt options] [DIR]\n");
}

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
                          "                     said all the same)\n"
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
                          "1 when there is no display, 2 on a mistake in the command line.\n");
}

QString versionText()
{
    return QStringLiteral("tvdemo " TVDEMO_VERSION "\n");
}

Parsed parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({fullscreenOption, kioskOption, attractOption, screenOption, quietOption,
                       helpOption, versionOption});
    for (const QCommandLineOption* option : qtOptions)
        parser.addOption(*option);
    Parsed parsed;
    if (!parser.parse(arguments)) {
        parsed.outcome = Parsed::Outcome::Error;
        parsed.error = parser.errorText();
        return parsed;
    }
    if (parser.isSet(helpOption)) {
        parsed.outcome = Parsed::Outcome::Help;
        return parsed;
    }
    if (parser.isSet(versionOption)) {
        parsed.outcome = Parsed::Outcome::Version;
        return parsed;
    }

    Options& o = parsed.options;
    for (const QCommandLineOption* option : qtOptions) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        if (value.isEmpty()) {
            parsed.outcome = Parsed::Outcome::Error;
            parsed.error = QStringLiteral("-%1 wants a value").arg(option->names().first());
            return parsed;
        }
        o.qtArguments << u'-' + option->names().first() << value;
    }
    o.platform = parser.value(platformOption);
    o.display = parser.value(displayOption);
    o.kiosk = parser.isSet(kioskOption);
    o.fullscreen = o.kiosk || parser.isSet(fullscreenOption);
    o.quiet = parser.isSet(quietOption);
    if (parser.isSet(screenOption)) {
        o.screen = parser.value(screenOption);
        if (o.screen.isEmpty()) {
            parsed.outcome = Parsed::Outcome::Error;
            parsed.error = QStringLiteral("--screen wants a screen's number or name");
            return parsed;
        }
    }
    o.attractSeconds = o.kiosk ? kioskAttractSeconds : 0;
    if (parser.isSet(attractOption)) {
        bool ok = false;
        const QString value = parser.value(attractOption);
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
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        parsed.outcome = Parsed::Outcome::Error;
        parsed.error = QStringLiteral("one content folder at a time");
        return parsed;
    }
    if (!positional.isEmpty())
        o.folder = positional.first();
    return parsed;
}

} // namespace command_line
