#pragma once

#include "show/clock.h"

#include <QObject>

#include <memory>

class SlideShow;

// Runs the demonstration all day by itself: after a while without input on the menu page, the
// whole demonstration starts as if "Gesamte Demo" and "starten" had been pressed; when it ends,
// the menu page is back and the wait begins again. A show started so is an ordinary show: every
// button and key acts on it as always.
class AttractLoop : public QObject {
    Q_OBJECT
public:
    // Waits `seconds` of no input; the clock is the program's timer unless another is given.
    AttractLoop(SlideShow& show, int seconds, std::unique_ptr<Clock> clock = nullptr,
                QObject* parent = nullptr);
    ~AttractLoop() override;

    // The user did something: the wait begins anew.
    void noteInput();
    // Waiting for the time without input to pass.
    bool isWaiting() const { return waiting_; }
    int seconds() const { return seconds_; }

signals:
    // The wait has passed: the whole demonstration is about to start.
    void starting();

private:
    void follow();
    void elapsed();

    SlideShow& show_;
    int seconds_;
    std::unique_ptr<Clock> clock_;
    bool waiting_ = false;
    bool starting_ = false; // the whole demonstration was asked to start and has not yet
};
