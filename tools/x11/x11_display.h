#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

// A look at an X display from the outside, as a person sees it: find a window by its title,
// read its place and size, take a picture of it, move the mouse, click and type.
class X11Display {
public:
    using WindowId = unsigned long;

    // Connects to the display `name` (e.g. ":99"); nullptr when that fails.
    static std::unique_ptr<X11Display> open(const QString& name);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // The first viewable top-level window whose title starts with `prefix`; 0 when none.
    WindowId findWindow(const QString& titlePrefix) const;
    // The same on X screen `screen` of a server with several.
    WindowId findWindowOn(int screen, const QString& titlePrefix) const;
    // Waits up to `timeoutMs` for such a window to appear.
    WindowId waitForWindow(const QString& titlePrefix, int timeoutMs) const;

    QString title(WindowId window) const;
    // The window's inner area in the coordinates of its X screen.
    QRect geometry(WindowId window) const;

    QImage grab(WindowId window) const;
    // A part of the window, in its own coordinates (clipped to the window): cheaper to poll
    // tightly than the whole of it.
    QImage grab(WindowId window, const QRect& part) const;

    // True once fewer than half of the pixels on eight rows across the window read back black.
    // On a black root window (VirtualDisplay::Root::Black) a window that has not painted yet
    // reads back black, so this tells its first painted frame. A few rows are enough, as a
    // window is first put on the screen whole, and they are cheap enough to poll tightly.
    bool isPainted(WindowId window) const;

    // Synthesised input through the XTEST extension; false when the server lacks it.
    bool click(QPoint screenPos, int button = 1) const;
    bool pressKey(const char* keysymName) const;
    // Presses or lets go of one key, so that a chord can be held ("Control_L", "End").
    bool holdKey(const char* keysymName, bool down) const;

    // Asks `window` to close as a window manager does (WM_DELETE_WINDOW).
    bool askToClose(WindowId window) const;
    // The window is mapped and all its parents are: it can be seen.
    bool isViewable(WindowId window) const;

    // The X server's own screen saver: its timeout in seconds (0: never), and what it does now.
    bool setScreenSaverTimeout(int seconds) const;
    enum class SaverState { Off, On, Disabled, Unknown };
    struct Saver {
        SaverState state = SaverState::Unknown;
        long idleMs = 0; // since the last input
    };
    Saver screenSaver() const;
    // Without a window manager, keys go to the window under the pointer.
    bool movePointer(QPoint screenPos) const;

private:
    explicit X11Display(void* display);
    void* display_; // Display*
};

// A private X server for one run (Xvfb), on a display number it picks itself.
class VirtualDisplay {
public:
    // The root window: Xvfb's default pattern, or black, so that windows not painted yet read
    // back black (see X11Display::isPainted).
    enum class Root { Pattern, Black };

    // With `secondScreen`, the server has a second X screen of that size (":N.1"), which Qt
    // shows the program as a screen of its own.
    explicit VirtualDisplay(QSize screen = {1280, 1024}, Root root = Root::Pattern,
                            QSize secondScreen = {});
    ~VirtualDisplay();

    bool isRunning() const { return !name_.isEmpty(); }
    QString name() const { return name_; } // ":N"

private:
    QProcess server_;
    QString name_;
};

// How long a program took to show its window, as seen from outside.
struct FirstPaint {
    double paintedMs = 0; // from just before the program is started to the first painted grab
    double windowMs = 0;  // when its window was first seen viewable
    int blackGrabs = 0;   // grabs taken of the window before it was painted
};

// Starts `program` (no arguments, its output discarded, environment DISPLAY set to the
// server's) and polls the display every half millisecond until a viewable top-level window whose
// title starts with `titlePrefix` is painted (X11Display::isPainted; the server should have a
// black root window). The program is killed afterwards. Nothing when it did not get there within
// `timeoutMs`.
std::optional<FirstPaint> timeToFirstPaint(const VirtualDisplay& server, const QString& program,
                                           const QString& titlePrefix, int timeoutMs = 20000);
