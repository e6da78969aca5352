#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>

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
    // Waits up to `timeoutMs` for such a window to appear.
    WindowId waitForWindow(const QString& titlePrefix, int timeoutMs) const;

    QString title(WindowId window) const;
    // The window's inner area in screen coordinates.
    QRect geometry(WindowId window) const;
    bool isViewable(WindowId window) const;
    QSize screenSize() const;

    QImage grab(WindowId window) const;
    QImage grabScreen() const;

    // Synthesised input through the XTEST extension; false when the server lacks it.
    bool click(QPoint screenPos, int button = 1) const;
    bool pressKey(const char* keysymName) const;

private:
    explicit X11Display(void* display);
    QImage grabArea(WindowId drawable, QRect area) const;
    void* display_; // Display*
};

// A private X server for one run (Xvfb), on a display number it picks itself.
class VirtualDisplay {
public:
    explicit VirtualDisplay(QSize screen = {1280, 1024});
    ~VirtualDisplay();

    bool isRunning() const { return !name_.isEmpty(); }
    QString name() const { return name_; } // ":N"

private:
    QProcess server_;
    QString name_;
};
