#pragma once

#include <QString>
#include <QStringList>

// tvdemo's command line: [--fullscreen] [--kiosk] [--attract=SECONDS] [--screen=N|NAME] [--quiet]
// [DIR], and the
// options every Qt program takes: -platform, -display, -geometry and -style.
namespace command_line {

struct Options {
    bool fullscreen = false;
    bool kiosk = false;     // full screen, the pointer hidden while it rests, the attract loop on
    int attractSeconds = 0; // 0: off
    bool quiet = false;
    // The screen the window goes on: its number from 0, or its name as xrandr gives it;
    // empty: the screen with the mouse pointer.
    QString screen;
    QString folder; // the content folder; empty: the program's own
    // Qt's own options, as QApplication reads them ("-platform", "offscreen", …); nothing else
    // on the command line reaches QApplication.
    QStringList qtArguments;
    QString platform; // -platform, when given
    QString display;  // -display, when given
};

struct Parsed {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    Options options;
    QString error; // for Outcome::Error
};

inline constexpr int kioskAttractSeconds = 120;

// `arguments` as the program got them, its own name first.
Parsed parse(const QStringList& arguments);

QString usage();
QString helpText();
QString versionText();

} // namespace command_line
