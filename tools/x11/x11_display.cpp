/*
 * Wraps one Xlib connection for tests: it finds windows by the start of their title, grabs their
 * pixels into QImages, fakes pointer and key input through XTest, asks a window to close, and
 * reads or sets the screen saver. open() is the only way to make an X11Display, and it installs an
 * error handler that ignores every X error, so requests on vanished windows just fail.
 * VirtualDisplay starts an Xvfb server and learns its display number from the server's output.
 * timeToFirstPaint spawns a program on such a server and times how long until its window appears
 * and until that window is mostly not black.
 */
#include "tools/x11/x11_display.h"

#include <QElapsedTimer>
#include <QSysInfo>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/scrnsaver.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// The process's own environment, copied by timeToFirstPaint for the program it starts.
extern char** environ;

namespace {

// Windows come and go while we look at them; a request about one that has just gone fails
// harmlessly instead of ending the process, as the default handler of Xlib would.
int ignoreErrors(Display*, XErrorEvent*)
{
    // Xlib's error handler is one for the whole process, so this holds for every connection in it.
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
    // Asks for up to 4096 32-bit units of the EWMH title as UTF-8; when no data comes back, the
    // older WM_NAME is read in the local encoding.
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
    // The isEmpty check is needed because every title starts with an empty prefix; an empty prefix
    // therefore walks the whole tree and finds nothing.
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
    // Depth first, in the order XQueryTree returns the children (bottom of the stacking order
    // first), stopping at the first match.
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
    // Installed only once a connection exists.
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

X11Display::WindowId X11Display::findWindowOn(int screen, const QString& titlePrefix) const
{
    Display* d = dpy(display_);
    // A screen number out of range is treated like a window not found.
    if (screen < 0 || screen >= ScreenCount(d))
        return 0;
    return search(d, RootWindow(d, screen), titlePrefix);
}

X11Display::WindowId X11Display::waitForWindow(const QString& titlePrefix, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    // A timeoutMs of 0 or less returns 0 without looking.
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
    // Translating the window's origin to the root gives its screen position, including the offset
    // of any parent window.
    XTranslateCoordinates(d, window, a.root, 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

QImage X11Display::grab(WindowId window) const
{
    return grab(window, QRect(QPoint(0, 0), geometry(window).size()));
}

QImage X11Display::grab(WindowId window, const QRect& part) const
{
    Display* d = dpy(display_);
    // The part is clipped to the window's size: (0, 0, 32768, 27) on a 1024-wide window becomes
    // (0, 0, 1024, 27); a part wholly outside gives a null image.
    const QRect r = part.intersected(QRect(QPoint(0, 0), geometry(window).size()));
    if (r.isEmpty())
        return {};
    XSync(d, False);
    XImage* image = XGetImage(d, window, r.x(), r.y(), static_cast<unsigned>(r.width()),
                              static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
    // An XGetImage that fails, as on a window that is not viewable, reaches here as null because
    // errors are ignored.
    if (!image)
        return {};
    QImage out(r.size(), QImage::Format_RGB32);
    // 32 bits a pixel as 0x00RRGGBB in the machine's order, as Xvfb's 24-bit screens hold them:
    // the rows are copied as they are; any other layout pixel by pixel.
    const bool asQRgb =
        image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
        image->blue_mask == 0xff &&
        image->byte_order == (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (asQRgb) {
            const auto* in = reinterpret_cast<const quint32*>(image->data +
                                                              qsizetype(y) * image->bytes_per_line);
            for (int x = 0; x < r.width(); ++x)
                line[x] = in[x] | 0xff000000U;
            continue;
        }
        for (int x = 0; x < r.width(); ++x) {
            // The shifts of 16 and 8 treat the masks as 8-bit fields at those places.
            const unsigned long p = XGetPixel(image, x, y);
            line[x] = qRgb(static_cast<int>((p & image->red_mask) >> 16),
                           static_cast<int>((p & image->green_mask) >> 8),
                           static_cast<int>(p & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return out;
}

bool X11Display::isPainted(WindowId window) const
{
    Display* d = dpy(display_);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window, &a) || a.width <= 0 || a.height <= 0)
        return false;
    constexpr int rows = 8;
    long black = 0;
    long total = 0;
    for (int r = 0; r < rows; ++r) {
        // The middle row of each of 8 equal bands: for a height of 756, rows 47, 141 and so on up
        // to 708.
        const int y = (2 * r + 1) * a.height / (2 * rows);
        XImage* image =
            XGetImage(d, window, 0, y, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
        // A row that cannot be read makes the whole answer false, so an unviewable window never
        // counts as painted.
        if (!image)
            return false;
        for (int x = 0; x < image->width; ++x)
            black += (XGetPixel(image, x, 0) & 0xffffffUL) == 0;
        total += image->width;
        XDestroyImage(image);
    }
    // Painted when fewer than half the sampled pixels are pure black: of 1024 × 8 = 8192 pixels,
    // at most 4095 may be black.
    return black * 2 < total;
}

bool X11Display::click(QPoint screenPos, int button) const
{
    if (!movePointer(screenPos))
        return false;
    Display* d = dpy(display_);
    // The pauses set motion, press and release 30 ms apart, as a person's click would be.
    QThread::msleep(30);
    XTestFakeButtonEvent(d, static_cast<unsigned>(button), True, CurrentTime);
    XSync(d, False);
    QThread::msleep(30);
    XTestFakeButtonEvent(d, static_cast<unsigned>(button), False, CurrentTime);
    XSync(d, False);
    return true;
}

bool X11Display::movePointer(QPoint screenPos) const
{
    Display* d = dpy(display_);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Without the XTest extension nothing is sent and every click and move fails.
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        return false;
    // Screen -1 is the screen the pointer is on; the coordinates are on that screen's root.
    XTestFakeMotionEvent(d, -1, screenPos.x(), screenPos.y(), CurrentTime);
    XSync(d, False);
    return true;
}

bool X11Display::pressKey(const char* keysymName) const
{
    Display* d = dpy(display_);
    const KeySym sym = XStringToKeysym(keysymName);
    const KeyCode code = XKeysymToKeycode(d, sym);
    // Unknown names, or keysyms that the server's keymap does not hold, send nothing.
    if (sym == NoSymbol || code == 0)
        return false;
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XSync(d, False);
    // The key is held 20 ms before it is let go.
    QThread::msleep(20);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
    return true;
}

bool X11Display::holdKey(const char* keysymName, bool down) const
{
    Display* d = dpy(display_);
    const KeySym sym = XStringToKeysym(keysymName);
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (sym == NoSymbol || code == 0)
        return false;
    // A key sent down stays down on the server until a call with down false.
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
    XSync(d, False);
    return true;
}

bool X11Display::askToClose(WindowId window) const
{
    Display* d = dpy(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The WM_DELETE_WINDOW request of the WM_PROTOCOLS convention, which a program that takes part
    // in it treats as its window's close box.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window; true means it was
    // sent, not that the program closed.
    const Status sent = XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
    return sent != 0;
}

bool X11Display::isViewable(WindowId window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(dpy(display_), window, &attributes) &&
           attributes.map_state == IsViewable;
}

bool X11Display::setScreenSaverTimeout(int seconds) const
{
    Display* d = dpy(display_);
    // The timeout is in seconds, with no cycle interval; a timeout of 0 turns the saver off.
    XSetScreenSaver(d, seconds, 0, DontPreferBlanking, AllowExposures);
    XSync(d, False);
    return true;
}

X11Display::Saver X11Display::screenSaver() const
{
    Display* d = dpy(display_);
    Saver saver;
    int event = 0;
    int error = 0;
    if (!XScreenSaverQueryExtension(d, &event, &error))
        return saver;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return saver;
    if (XScreenSaverQueryInfo(d, DefaultRootWindow(d), info)) {
        // Milliseconds since the last input on the server.
        saver.idleMs = static_cast<long>(info->idle);
        saver.state = info->state == ScreenSaverOn         ? SaverState::On
                      : info->state == ScreenSaverDisabled ? SaverState::Disabled
                                                           : SaverState::Off;
    }
    XFree(info);
    return saver;
}

VirtualDisplay::VirtualDisplay(QSize screen, Root root, QSize secondScreen)
{
    // -displayfd 1: the server picks a free display number and writes it to its standard output;
    // -noreset: the server stays as it is when its last client goes (a reset in between two
    // clients refuses the second one's connection for a moment); -br: a black root window.
    QStringList arguments = {QStringLiteral("-displayfd"),
                             QStringLiteral("1"),
                             QStringLiteral("-screen"),
                             QStringLiteral("0"),
                             QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                             QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"),
                             QStringLiteral("-noreset")};
    if (root == Root::Black)
        arguments << QStringLiteral("-br");
    // A second screen is added only when its size is not empty.
    if (!secondScreen.isEmpty())
        arguments
            << QStringLiteral("-screen") << QStringLiteral("1")
            << QStringLiteral("%1x%2x24").arg(secondScreen.width()).arg(secondScreen.height());
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start(QStringLiteral("Xvfb"), arguments);
    // The waits are hang guards: a busy machine may take seconds to start the server.
    if (!server_.waitForStarted(30000))
        return;
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // Reads until a full line, 30 s, or the server's end; output of "7\n" gives the name ":7".
    while (!number.contains('\n') && clock.elapsed() < 30000 &&
           server_.state() == QProcess::Running) {
        server_.waitForReadyRead(200);
        number += server_.readAllStandardOutput();
    }
    // name_ stays empty on failure; a server still running is stopped by the destructor.
    if (number.trimmed().isEmpty())
        return;
    name_ = u':' + QString::fromLatin1(number.trimmed());
}

VirtualDisplay::~VirtualDisplay()
{
    if (server_.state() != QProcess::NotRunning) {
        // A polite SIGTERM first; SIGKILL only if the server has not ended within 3 s.
        server_.terminate();
        if (!server_.waitForFinished(3000))
            server_.kill();
        server_.waitForFinished(1000);
    }
}

std::optional<FirstPaint> timeToFirstPaint(const VirtualDisplay& server, const QString& program,
                                           const QString& titlePrefix, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto msSince = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const auto display = X11Display::open(server.name());
    if (!display)
        return std::nullopt;

    // The environment of this process, with the server's display and the X11 platform.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // rfind from position 0 is a prefix test, so only these variables are dropped, to be
        // replaced below.
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + server.name().toStdString());
    env.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    // envp points into the strings of env, which must not change after this.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program.toStdString();
    // The program gets no arguments, only its own path.
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's standard output and error both go to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    FirstPaint launch;
    std::optional<FirstPaint> result;
    // The clock starts just before the program does.
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    // posix_spawn takes the path as given, with no PATH search; a spawn that fails leaves the
    // result empty.
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        X11Display::WindowId window = 0;
        while (msSince(start) < timeoutMs) {
            if (!window) {
                window = display->findWindow(titlePrefix);
                if (window)
                    launch.windowMs = msSince(start);
            }
            if (window) {
                if (display->isPainted(window)) {
                    launch.paintedMs = msSince(start);
                    result = launch;
                    break;
                }
                // Counts the polls that found the window but not yet painted.
                ++launch.blackGrabs;
            }
            // A half-millisecond pause keeps the measured times fine-grained.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // The program is killed once measured, or at the timeout, and waited for so that it leaves
        // no zombie.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}
