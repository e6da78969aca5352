#pragma once

#include <QObject>
#include <QString>

#include <optional>

// Keeps the screen saver and the screen lock away while a show runs, through the desktop's
// standard interface (org.freedesktop.ScreenSaver on the session bus). Where the desktop offers
// no such service, holding and releasing do nothing.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverInhibitor(QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // Asks the desktop to hold off the screen saver; the answer arrives later.
    void hold(const QString& reason);
    // Lets the screen saver come back.
    void release();

    bool isHeld() const { return cookie_.has_value(); }
    // Waiting for the desktop's answer to the last request to hold it off.
    bool isAsking() const { return asking_; }

private:
    void unInhibit(bool wait);

    bool wanted_ = false;
    bool asking_ = false;
    std::optional<uint> cookie_;
};
