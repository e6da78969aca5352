#include "windows/screen_saver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

// The X headers last: they define words such as None and Bool that Qt's headers use.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

const QString desktopService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString desktopPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString desktopInterface = QStringLiteral("org.freedesktop.ScreenSaver");

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Inhibit");
// What the portal is asked to hold off: the session going idle (screen saver, blanking, lock)
// and the machine going to sleep.
constexpr uint portalSuspend = 4;
constexpr uint portalIdle = 8;

// The X server the program's windows are on; none on another platform.
Display* x11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// Suspends or resumes the X server's screen saver and monitor power saving for this client;
// false when the server cannot (no X, or an X server without the screen-saver extension 1.1).
bool suspendXScreenSaver(bool suspend)
{
    Display* display = x11Display();
    if (!display)
        return false;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XScreenSaverQueryExtension(display, &event, &error) ||
        !XScreenSaverQueryVersion(display, &major, &minor) || major < 1 ||
        (major == 1 && minor < 1))
        return false;
    XScreenSaverSuspend(display, suspend ? True : False);
    XFlush(display);
    return true;
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject* parent)
    : QObject(parent)
{}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // The program is ending: make sure the desktop hears it before the connection goes. (The X
    // server resumes its screen saver by itself when the program's connection closes.)
    wanted_ = false;
    // An answer on its way is waited for, so that what it holds is let go too.
    for (QDBusPendingCallWatcher* asking : findChildren<QDBusPendingCallWatcher*>())
        asking->waitForFinished();
    letDesktopGo(true);
    letPortalGo(true);
    suspendX11(false);
}

void ScreenSaverInhibitor::hold(const QString& reason)
{
    if (wanted_)
        return;
    wanted_ = true;
    suspendX11(true);
    askDesktop(reason);
    askPortal(reason);
    emit stateChanged();
    judge();
}

void ScreenSaverInhibitor::release()
{
    if (!wanted_)
        return;
    wanted_ = false;
    letDesktopGo(false);
    letPortalGo(false);
    suspendX11(false);
    emit stateChanged();
}

void ScreenSaverInhibitor::suspendX11(bool suspend)
{
    if (suspend == x11Suspended_)
        return;
    const bool done = suspendXScreenSaver(suspend);
    x11Suspended_ = suspend && done;
}

void ScreenSaverInhibitor::askDesktop(const QString& reason)
{
    if (cookie_ || askingDesktop_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(desktopService, desktopPath,
                                                       desktopInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("tvdemo") << reason;
    askingDesktop_ = true;
    // Asynchronous, so that a slow desktop never holds up the show.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        askingDesktop_ = false;
        const QDBusPendingReply<uint> reply = *w;
        if (!reply.isError()) {
            cookie_ = reply.value();
            if (!wanted_)
                letDesktopGo(false); // the show ended while the desktop was answering
        }
        emit stateChanged();
        judge();
    });
}

void ScreenSaverInhibitor::askPortal(const QString& reason)
{
    if (portalHandle_ || askingPortal_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface,
                                                       QStringLiteral("Inhibit"));
    call << QString() << (portalIdle | portalSuspend)
         << QVariantMap{{QStringLiteral("reason"), reason}};
    askingPortal_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        askingPortal_ = false;
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (!reply.isError()) {
            portalHandle_ = reply.value().path();
            if (!wanted_)
                letPortalGo(false);
        }
        emit stateChanged();
        judge();
    });
}

void ScreenSaverInhibitor::letDesktopGo(bool wait)
{
    if (!cookie_)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        desktopService, desktopPath, desktopInterface, QStringLiteral("UnInhibit"));
    call << *cookie_;
    cookie_.reset();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (wait)
        bus.call(call, QDBus::Block, 1000);
    else
        bus.send(call);
}

void ScreenSaverInhibitor::letPortalGo(bool wait)
{
    if (!portalHandle_)
        return;
    // The portal holds the screen on for as long as its request is open.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, *portalHandle_, QStringLiteral("org.freedesktop.portal.Request"),
        QStringLiteral("Close"));
    portalHandle_.reset();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (wait)
        bus.call(call, QDBus::Block, 1000);
    else
        bus.send(call);
}

void ScreenSaverInhibitor::judge()
{
    if (!wanted_ || isAsking() || isHeld() || complained_)
        return;
    complained_ = true;
    if (say_)
        say_(QStringLiteral("the screen may blank during the show: the X server's screen saver "
                            "cannot be held off here, and no desktop service "
                            "(org.freedesktop.ScreenSaver, org.freedesktop.portal.Inhibit) "
                            "answered"));
}
