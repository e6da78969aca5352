#pragma once

#include "tools/x11/x11_display.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <functional>

// One look at a window, cheap enough to take every few milliseconds: its top rows (the
// transport panel of the main window) and one part of it, each in the window's coordinates.
struct Look {
    QImage top;       // rows 0 to topRows - 1, the window's whole width
    QImage part;      // the part asked for
    QPoint at;        // the part's top left corner in the window
    double startMs{}; // when taking it began, on the watch's clock
    double ms{};      // when it was taken (both grabs done), on the watch's clock

    static constexpr int topRows = 27;

    // `rect` of the window in the part's coordinates.
    QRect inPart(const QRect& rect) const { return rect.translated(-at); }
};

// A program started on a private X server, its window found by its title and watched from the
// outside: looks at it, clicks and keys as a person gives them.
class WatchedProgram {
public:
    // Starts `program` with `arguments` on `server`, its standard error passed through (or
    // discarded), and waits up to 30 s for a window whose title starts with `titlePrefix`.
    WatchedProgram(const VirtualDisplay& server, const X11Display& display, const QString& program,
                   const QStringList& arguments, const QString& titlePrefix,
                   bool passErrors = true);
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    bool hasWindow() const { return window_ != 0; }
    // For a failure's message: what became of the program.
    QByteArray state() const;

    QImage whole() const { return display_.grab(window_); }
    QImage grab(const QRect& part) const { return display_.grab(window_, part); }
    // The top rows and `part`, with the time on `clock`.
    Look look(const QRect& part, const QElapsedTimer& clock) const;

    bool click(QPoint inWindow) const { return display_.click(origin_ + inWindow); }
    bool movePointer(QPoint inWindow) const { return display_.movePointer(origin_ + inWindow); }
    bool pressKey(const char* keysym) const { return display_.pressKey(keysym); }

    // Looks at the whole window every 20 ms until `seen` says so, at most `timeoutMs`; false
    // then, with the last look saved as `failureName` (a PNG in the temporary folder).
    bool waitFor(const std::function<bool(const QImage&)>& seen, int timeoutMs,
                 const QString& failureName = QStringLiteral("watched-program-failed")) const;
    // Clicks at `inWindow` and waits up to `timeoutMs` until the pixel at `watched` differs from
    // what it was before.
    bool clickAndWaitForChange(QPoint inWindow, QPoint watched, int timeoutMs = 10000) const;

    // Looks at `part` as fast as the server gives the pictures, a millisecond apart so that the
    // program and the server keep their share of the processors, until `look` says it has seen
    // enough; false when `clock` has passed `timeoutMs`.
    bool watch(const QRect& part, const QElapsedTimer& clock,
               const std::function<bool(const Look&)>& look, int timeoutMs) const;

private:
    const X11Display& display_;
    QProcess process_;
    X11Display::WindowId window_ = 0;
    QPoint origin_;
};
