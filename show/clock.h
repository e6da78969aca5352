#pragma once

#include <QObject>
#include <QTimer>

// What moves a running show on: once started, it ticks every interval until it is stopped.
class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Runs from now on: the first tick comes one whole interval later, also when it was running.
    virtual void start() = 0;
    virtual void stop() = 0;
    // A new interval, in milliseconds; a running clock starts its wait anew.
    virtual void setInterval(int milliseconds) = 0;

signals:
    void ticked();
};

// The clock of the program: a precise timer of the event loop.
class TimerClock : public Clock {
    Q_OBJECT
public:
    explicit TimerClock(QObject* parent = nullptr);

    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    void setInterval(int milliseconds) override { timer_.setInterval(milliseconds); }

private:
    QTimer timer_;
};

// A clock without time, for tests and for rendering a show offscreen: it ticks when told to.
class ManualClock : public Clock {
    Q_OBJECT
public:
    using Clock::Clock;

    void start() override
    {
        running_ = true;
        ++starts_;
    }
    void stop() override { running_ = false; }
    void setInterval(int milliseconds) override { interval_ = milliseconds; }

    bool isRunning() const { return running_; }
    int interval() const { return interval_; }
    // How often the clock was started: each start begins a whole interval.
    int starts() const { return starts_; }

    // The interval has passed: a running clock ticks.
    void elapse()
    {
        if (running_)
            emit ticked();
    }

private:
    bool running_ = false;
    int interval_ = 0;
    int starts_ = 0;
};
