#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// Keeps the screen on while it is held: no screen saver, no blanking, no power saving of the
// monitor, no screen lock. Every way the session offers is used, as desktops differ:
// - the desktop's screen-saver service on the session bus (org.freedesktop.ScreenSaver: KDE,
//   Xfce, LXQt, GNOME on X11 through their own services);
// - the desktop portal's Inhibit (org.freedesktop.portal.Inhibit: GNOME and KDE on Wayland, and
//   any desktop that runs a portal);
// - on X11, the X server's own screen saver and its monitor power saving, suspended for as long
//   as the program asks (XScreenSaverSuspend): a plain X session with no desktop at all.
// The desktop's answers arrive later; the show never waits for them.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverInhibitor(QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // Where to say, once, that no way keeps the screen on (no X server, no service answered).
    void setComplaint(std::function<void(const QString&)> say) { say_ = std::move(say); }

    // Keeps the screen on from now on.
    void hold(const QString& reason);
    // Lets the screen saver come back.
    void release();

    bool isWanted() const { return wanted_; }
    // Some way keeps the screen on.
    bool isHeld() const { return cookie_ || portalHandle_ || x11Suspended_; }
    bool heldByDesktop() const { return cookie_.has_value(); }
    bool heldByPortal() const { return portalHandle_.has_value(); }
    bool heldByX11() const { return x11Suspended_; }
    // Waiting for a desktop's answer to the last request.
    bool isAsking() const { return askingDesktop_ || askingPortal_; }

signals:
    // What holds the screen on has changed: a desktop answered, or it was let go.
    void stateChanged();

private:
    void askDesktop(const QString& reason);
    void askPortal(const QString& reason);
    void letDesktopGo(bool wait);
    void letPortalGo(bool wait);
    void suspendX11(bool suspend);
    // Every answer is in: if nothing holds the screen on, say so, once a run.
    void judge();

    std::function<void(const QString&)> say_;
    bool wanted_ = false;
    bool askingDesktop_ = false;
    bool askingPortal_ = false;
    bool complained_ = false;
    std::optional<uint> cookie_;
    std::optional<QString> portalHandle_;
    bool x11Suspended_ = false;
};
