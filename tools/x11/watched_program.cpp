/*
 * Starts a program whose only display is a virtual X server, finds its window by title, and then
 * drives and watches it from outside through the shared X11Display. Every grab, click and key goes
 * through that display; clicks and pointer moves are given in window coordinates and shifted by
 * the window's screen position, which the constructor reads once. The waiting methods poll with
 * short sleeps against a millisecond budget and return false when it runs out. The destructor
 * kills the program if it is still running.
 */
#include "tools/x11/watched_program.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

WatchedProgram::WatchedProgram(const VirtualDisplay& server, const X11Display& display,
                               const QString& program, const QStringList& arguments,
                               const QString& titlePrefix, bool passErrors)
    : display_(display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), server.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // With WAYLAND_DISPLAY gone and the platform set to xcb, the private server is the only
    // display the program is pointed at.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The desktop's screen saver is left alone.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    process_.setProcessEnvironment(env);
    if (passErrors) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else {
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
    }
    process_.start(program, arguments);
    // If the program does not start, window_ stays 0, so hasWindow() is false and every grab comes
    // back null.
    if (!process_.waitForStarted())
        return;
    // Polls every 50 ms for up to 30 s; 0 when no viewable window's title starts with titlePrefix.
    window_ = display_.waitForWindow(titlePrefix, 30000);
    if (window_)
        origin_ = display_.geometry(window_).topLeft();
}

WatchedProgram::~WatchedProgram()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // Waits so that the killed process is reaped before the QProcess goes away.
        process_.waitForFinished();
    }
}

QByteArray WatchedProgram::state() const
{
    // Only the file name, so "/opt/x/prog" gives "prog".
    const QByteArray name = QFileInfo(process_.program()).fileName().toLocal8Bit();
    if (process_.state() != QProcess::NotRunning)
        return name + " is running";
    if (process_.exitStatus() == QProcess::CrashExit)
        return name + " crashed";
    // Reached only after a normal exit, the one case where the exit code means something.
    return name + " ended with status " + QByteArray::number(process_.exitCode());
}

Look WatchedProgram::look(const QRect& part, const QElapsedTimer& clock) const
{
    Look look;
    // startMs and ms bracket both grabs, so ms - startMs is what one look cost.
    look.startMs = double(clock.nsecsElapsed()) / 1e6;
    // 1 << 15 is wider than any window; the grab clips the rect to the window, so this gives the
    // full width of rows 0 to 26.
    look.top = display_.grab(window_, QRect(0, 0, 1 << 15, Look::topRows));
    look.part = display_.grab(window_, part);
    look.at = part.topLeft();
    look.ms = double(clock.nsecsElapsed()) / 1e6;
    return look;
}

bool WatchedProgram::waitFor(const std::function<bool(const QImage&)>& seen, int timeoutMs,
                             const QString& failureName) const
{
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    do {
        shot = whole();
        // A null shot, from a window gone or of no size, never counts as seen; polling goes on.
        if (!shot.isNull() && seen(shot))
            return true;
        QThread::msleep(20);
    } while (clock.elapsed() < timeoutMs);
    // Only the last shot is kept; a null one writes no file.
    shot.save(QDir::temp().filePath(failureName + QStringLiteral(".png")));
    return false;
}

bool WatchedProgram::clickAndWaitForChange(QPoint inWindow, QPoint watched, int timeoutMs) const
{
    // A single pixel; null when `watched` lies outside the window, and then no click is sent.
    const QImage before = grab(QRect(watched, QSize(1, 1)));
    if (before.isNull() || !click(inWindow))
        return false;
    QElapsedTimer clock;
    clock.start();
    do {
        const QImage now = grab(QRect(watched, QSize(1, 1)));
        // QImage comparison is by pixel content, so any change of that pixel's colour ends the
        // wait.
        if (!now.isNull() && now != before)
            return true;
        QThread::msleep(5);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

bool WatchedProgram::watch(const QRect& part, const QElapsedTimer& clock,
                           const std::function<bool(const Look&)>& look, int timeoutMs) const
{
    // The clock is the caller's, so the time already spent counts against timeoutMs; a clock
    // already past it returns false without a look.
    while (clock.elapsed() < timeoutMs) {
        const Look seen = this->look(part, clock);
        if (!seen.top.isNull() && !seen.part.isNull() && look(seen))
            return true;
        QThread::msleep(1);
    }
    return false;
}
