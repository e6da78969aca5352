#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// tvdemo's command line: [--fullscreen] [--kiosk] [--attract=SECONDS] [--screen=N|NAME] [--quiet]
// [DIR], or --export=FILE [--module=N] [--size=WxH] [--quiet] [DIR]; and the options every Qt
// program takes: -platform, -display, -geometry and -style.
namespace command_line {

// The sizes a video may have: even numbers of pixels (its colours are stored for 2 × 2 pixels),
// from a phone's small screen up to UHD.
inline constexpr QSize defaultVideoSize{1920, 1080};
inline constexpr QSize smallestVideoSize{320, 180};
inline constexpr QSize largestVideoSize{3840, 2160};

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

    // --export: the show is played into this video file instead of onto a screen; empty: the
    // program runs in its window.
    QString exportFile;
    int exportModule = 0;               // --module: 0 "Gesamte Demo", or 1 to 8
    QSize videoSize = defaultVideoSize; // --size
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
