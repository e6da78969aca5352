#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class ProgressLine;
class QImage;

// tvdemo --export: a module's show played into a video file instead of onto a screen. The show
// runs by its own rules in the program's real main window, drawn offscreen at the video's size:
// the menu page with the estimate first, then every slide for the interval the show gives it at
// its starting speed, the last one for as long as the show keeps it. Each module of "Gesamte
// Demo" is a chapter named by its menu button, and the captions are a subtitle track and a
// WebVTT file beside the video.
namespace video_export {

// How long the video shows the menu page with the estimate, before the first slide.
inline constexpr int menuMilliseconds = 5000;
// The show keeps its last slide for two intervals: the first tick past it changes nothing, the
// second ends the show.
inline constexpr int lastSlideIntervals = 2;
// Written into each video's metadata and at the start of each WebVTT file: an existing file is
// replaced only when it holds this, so that no file the program did not make is ever written over.
inline constexpr char madeByNote[] = "written by tvdemo --export";

enum Status {
    Written = 0,
    CommandLineMistake = 2, // a FILE that ends in neither .mp4 nor .webm
    NotPlayable = 3,        // the folder or the module's script cannot be read, or is not there
    NotWritten = 4,         // the video cannot be made or written: nothing is left under its name
    Stopped = -1,           // `stop` was set: nothing is left under the video's name
};

struct Request {
    QString file;       // the video, as given on the command line
    QString folder;     // the demo folder, absolute
    QString folderName; // the demo folder as messages name it
    int module = 0;     // 0: "Gesamte Demo", 1 to 8: a module
    QSize size{1920, 1080};
    bool quiet = false; // nothing said about pictures and scripts that cannot be shown
};

// A line for standard error, without its line end.
using Sink = std::function<void(const QString& line)>;

// The module's show, each picture as the window shows it, in the order the video holds them.
struct Picture {
    int slide = 0;         // 0: the menu page with the estimate; else the slide's number
    qint64 startMs = 0;    // in the video
    qint64 durationMs = 0; // in the video
};

// Plays `request`'s module into its file. Needs a QApplication; a failure is said to `say` in one
// line, and so is, unless `quiet`, each picture that cannot be shown. `progress`, when given,
// shows how far it has come; `stop`, when set, ends it at the next slide. `shown`, when given,
// is handed each picture as the window drew it (for tests).
int exportVideo(const Request& request, const Sink& say, ProgressLine* progress = nullptr,
                const std::atomic_bool* stop = nullptr,
                const std::function<void(const Picture&, const QImage&)>& shown = {});

// The program's --export: makes the application on Qt's offscreen platform (no display and no
// window manager are needed, and none is used when there is one), with `qtArguments` (Qt's
// own options that still apply, such as -style) given to it, plays and writes, and returns the
// exit status. Ctrl+C, a hang-up or a request to terminate stop it at the next slide: nothing is
// left under the video's name, and the program ends as the signal asks.
int run(const char* program, const QStringList& qtArguments, const Request& request);

} // namespace video_export
