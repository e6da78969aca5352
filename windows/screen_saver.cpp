#include "windows/screen_saver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject* parent)
    : QObject(parent)
{}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // The program is ending: make sure the desktop hears it before the connection goes.
    wanted_ = false;
    unInhibit(true);
}

void ScreenSaverInhibitor::hold(const QString& reason)
{
    wanted_ = true;
    if (cookie_ || asking_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Inhibit"));
    call << QStringLiteral("tvdemo") << reason;
    asking_ = true;
    // Asynchronous, so that a slow desktop never holds up the show.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        asking_ = false;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            return; // no such service: the show runs as before
        cookie_ = reply.value();
        if (!wanted_)
            unInhibit(false); // the show ended while the desktop was answering
    });
}

void ScreenSaverInhibitor::release()
{
    wanted_ = false;
    unInhibit(false);
}

void ScreenSaverInhibitor::unInhibit(bool wait)
{
    if (!cookie_)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("UnInhibit"));
    call << *cookie_;
    cookie_.reset();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (wait)
        bus.call(call, QDBus::Block, 1000);
    else
        bus.send(call);
}
