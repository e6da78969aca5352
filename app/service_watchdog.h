#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// Tells systemd, when it runs the program as a notify service (the booth's user unit), that the
// program is up, and then, as long as its event loop turns, that it is alive: a program that
// hangs is restarted as surely as one that ends. Started by anything else, it does nothing.
class ServiceWatchdog : public QObject {
    Q_OBJECT
public:
    explicit ServiceWatchdog(QObject* parent = nullptr);
    ~ServiceWatchdog() override;

    // The window is on the screen.
    void ready();
    // systemd asked for signs of life, this often.
    bool isWatched() const { return timer_.isActive(); }
    std::chrono::milliseconds interval() const { return interval_; }

private:
    void alive();

    QTimer timer_;
    std::chrono::milliseconds interval_{0};
};
