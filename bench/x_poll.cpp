/*
 * Measures, from outside, how long a program takes to put its first painted frame on a private
 * Xvfb screen. Server starts Xvfb with a black root window and keeps the display name that Xvfb
 * reports. timeToFirstPaint connects to that display and spawns the program with DISPLAY pointed
 * there. It then polls, first for a viewable top-level window whose title starts with the prefix,
 * then until that window reads back mostly non-black. The program is killed and reaped whether or
 * not it got there.
 */
#include "bench/x_poll.h"

#include <QElapsedTimer>
#include <QProcess>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The caller's environment, copied for the child because posix_spawn takes an explicit
// environment.
extern char** environ;

namespace x_poll {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Xlib's default handler ends the process on an error; returning 0 lets a window that vanishes
// between two calls simply fail that call.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

QString titleOf(Display* d, Window w)
{
    // The UTF-8 _NET_WM_NAME is read first (1024 is counted in 32-bit units, so up to 4096 bytes);
    // XFetchName's WM_NAME, in the local encoding, is the fallback.
    const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after,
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

// Without a window manager a program's top-level windows are children of the root.
Window findViewable(Display* d, const QString& prefix)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            titleOf(d, children[i]).startsWith(prefix))
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// True once fewer than half of the pixels on eight rows across the window read back black. A
// few rows are enough, as a window is first put on the screen whole; grabbing the whole window
// at every poll would keep the server from the program being timed.
bool painted(Display* d, Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.width <= 0 || a.height <= 0)
        return false;
    constexpr int rows = 8;
    long black = 0;
    long total = 0;
    for (int r = 0; r < rows; ++r) {
        // Centres of eight equal bands: with a height of 1024, r = 0 gives 64 and r = 7 gives 960.
        const int y = (2 * r + 1) * a.height / (2 * rows);
        XImage* image =
            XGetImage(d, w, 0, y, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
        // A failed grab counts as not painted yet; the next poll tries again.
        if (!image)
            return false;
        for (int x = 0; x < image->width; ++x)
            black += (XGetPixel(image, x, 0) & 0xffffffUL) == 0;
        total += image->width;
        XDestroyImage(image);
    }
    // At a width of 1280, total is 10240, and the window counts as painted once fewer than 5120
    // pixels are black.
    return black * 2 < total;
}

} // namespace

Server::Server(QSize screen)
{
    auto* server = new QProcess;
    server->setStandardErrorFile(QProcess::nullDevice());
    // -displayfd 1: the server picks a free display number and writes it to standard output;
    // -br: a black root window.
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                   QStringLiteral("-br"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // On failure server_ stays null and name_ empty, so isRunning() is false.
    if (!server->waitForStarted(5000)) {
        delete server;
        return;
    }
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // Reads until a newline, 10 seconds pass or the server exits; "99\n" becomes ":99".
    while (!number.contains('\n') && clock.elapsed() < 10000 &&
           server->state() == QProcess::Running) {
        server->waitForReadyRead(200);
        number += server->readAllStandardOutput();
    }
    if (!number.trimmed().isEmpty())
        name_ = u':' + QString::fromLatin1(number.trimmed());
    server_ = server;
}

Server::~Server()
{
    if (server_) {
        // First a terminate with 3 seconds' grace, then a kill; the last wait lets the process be
        // reaped.
        server_->terminate();
        if (!server_->waitForFinished(3000))
            server_->kill();
        server_->waitForFinished(1000);
        delete server_;
    }
}

std::optional<Launch> timeToFirstPaint(const Server& server, const QString& program,
                                       const QString& titlePrefix, int timeoutMs)
{
    Display* d = XOpenDisplay(server.name().toLocal8Bit().constData());
    if (!d)
        return std::nullopt;
    XSetErrorHandler(ignoreErrors);

    // DISPLAY, QT_QPA_PLATFORM and WAYLAND_DISPLAY are dropped so the child can reach only the
    // private server, and xcb is forced.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + server.name().toStdString());
    env.push_back("QT_QPA_PLATFORM=xcb");
    // envp points into env's strings, which must outlive posix_spawn.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program.toStdString();
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    Launch launch;
    std::optional<Launch> result;
    // Taken before the spawn, so the time to start the process counts too.
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        Window window = 0;
        // Each pass looks for the window until it is found, and after that grabs it; a 0.5 ms
        // sleep follows each pass.
        while (msSince(start) < timeoutMs) {
            if (!window) {
                window = findViewable(d, titlePrefix);
                if (window)
                    launch.windowMs = msSince(start);
            }
            if (window) {
                if (painted(d, window)) {
                    launch.firstPaintedMs = msSince(start);
                    // result is set only here: a timeout leaves it empty, even when the window was
                    // seen.
                    result = launch;
                    break;
                }
                ++launch.polls;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // Killed however the loop ended, then waited for so that no zombie is left.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    XCloseDisplay(d);
    return result;
}

} // namespace x_poll
