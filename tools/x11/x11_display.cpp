#include "tools/x11/x11_display.h"

#include <QElapsedTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// Windows come and go while we look at them; a request about one that has just gone fails
// harmlessly instead of ending the process, as the default handler of Xlib would.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

Display* dpy(void* d)
{
    return static_cast<Display*>(d);
}

QString readTitle(Display* d, Window w)
{
    const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, netWmName, 0, 4096, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        QString title =
            QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        QString title = QString::fromLocal8Bit(name);
        XFree(name);
        return title;
    }
    return {};
}

Window search(Display* d, Window w, const QString& prefix)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable &&
        readTitle(d, w).startsWith(prefix) && !prefix.isEmpty())
        return w;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = search(d, children[i], prefix);
    if (children)
        XFree(children);
    return found;
}

} // namespace

std::unique_ptr<X11Display> X11Display::open(const QString& name)
{
    Display* d = XOpenDisplay(name.toLocal8Bit().constData());
    if (!d)
        return nullptr;
    XSetErrorHandler(ignoreErrors);
    return std::unique_ptr<X11Display>(new X11Display(d));
}

X11Display::X11Display(void* display)
    : display_(display)
{}

X11Display::~X11Display()
{
    XCloseDisplay(dpy(display_));
}

X11Display::WindowId X11Display::findWindow(const QString& titlePrefix) const
{
    Display* d = dpy(display_);
    return search(d, DefaultRootWindow(d), titlePrefix);
}

X11Display::WindowId X11Display::waitForWindow(const QString& titlePrefix, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (WindowId w = findWindow(titlePrefix))
            return w;
        QThread::msleep(50);
    }
    return 0;
}

QString X11Display::title(WindowId window) const
{
    return readTitle(dpy(display_), window);
}

QRect X11Display::geometry(WindowId window) const
{
    Display* d = dpy(display_);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window, &a))
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

bool X11Display::isViewable(WindowId window) const
{
    XWindowAttributes a;
    return XGetWindowAttributes(dpy(display_), window, &a) && a.map_state == IsViewable;
}

QSize X11Display::screenSize() const
{
    Display* d = dpy(display_);
    const int screen = DefaultScreen(d);
    return {DisplayWidth(d, screen), DisplayHeight(d, screen)};
}

QImage X11Display::grab(WindowId window) const
{
    const QRect g = geometry(window);
    return grabArea(window, {0, 0, g.width(), g.height()});
}

QImage X11Display::grabScreen() const
{
    Display* d = dpy(display_);
    const QSize s = screenSize();
    return grabArea(DefaultRootWindow(d), {0, 0, s.width(), s.height()});
}

QImage X11Display::grabArea(WindowId drawable, QRect area) const
{
    Display* d = dpy(display_);
    XSync(d, False);
    XImage* image = XGetImage(d, drawable, area.x(), area.y(), static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            line[x] = qRgb(static_cast<int>((p & image->red_mask) >> 16),
                           static_cast<int>((p & image->green_mask) >> 8),
                           static_cast<int>(p & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return out;
}

bool X11Display::click(QPoint screenPos, int button) const
{
    Display* d = dpy(display_);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        return false;
    XTestFakeMotionEvent(d, -1, screenPos.x(), screenPos.y(), CurrentTime);
    XSync(d, False);
    QThread::msleep(30);
    XTestFakeButtonEvent(d, static_cast<unsigned>(button), True, CurrentTime);
    XSync(d, False);
    QThread::msleep(30);
    XTestFakeButtonEvent(d, static_cast<unsigned>(button), False, CurrentTime);
    XSync(d, False);
    return true;
}

bool X11Display::pressKey(const char* keysymName) const
{
    Display* d = dpy(display_);
    const KeySym sym = XStringToKeysym(keysymName);
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (sym == NoSymbol || code == 0)
        return false;
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XSync(d, False);
    QThread::msleep(20);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
    return true;
}

VirtualDisplay::VirtualDisplay(QSize screen)
{
    // -displayfd 1: the server picks a free display number and writes it to its standard output.
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(5000))
        return;
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 10000 &&
           server_.state() == QProcess::Running) {
        server_.waitForReadyRead(200);
        number += server_.readAllStandardOutput();
    }
    if (number.trimmed().isEmpty())
        return;
    name_ = u':' + QString::fromLatin1(number.trimmed());
}

VirtualDisplay::~VirtualDisplay()
{
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(3000))
            server_.kill();
        server_.waitForFinished(1000);
    }
}
