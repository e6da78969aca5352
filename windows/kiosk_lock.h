#pragma once

#include "show/clock.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

// Kiosk mode's lock: a visitor cannot end the program. Closing its window (the close button,
// Alt+F4, the window manager's menu) is ignored; the operator ends it by holding Ctrl+Alt+End for
// three seconds, or by stopping its service. The keyboard is not grabbed: under a window manager
// the program stays an ordinary window.
class KioskLock : public QObject {
    Q_OBJECT
public:
    static constexpr int holdMilliseconds = 3000;

    // Locks `window` (and every window it opens); the hold is timed by `clock`, the program's
    // timer unless another is given.
    explicit KioskLock(QWidget& window, std::unique_ptr<Clock> clock = nullptr,
                       QObject* parent = nullptr);
    ~KioskLock() override;

    // The chord is down and its time is running.
    bool isHeld() const { return held_; }

signals:
    // The operator held the chord long enough: the program is to end.
    void operatorEnds();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongs(QObject* watched) const;
    void letGo();
    void finish();
    void elapsed();

    QPointer<QWidget> window_;
    std::unique_ptr<Clock> clock_;
    bool held_ = false;
    bool endDown_ = false;     // End's last event was a press
    bool inRepeatGap_ = false; // the hold's time is over; waiting for End to come down again
};
