#include "show/clock.h"

TimerClock::TimerClock(QObject* parent)
    : Clock(parent)
{
    // Qt's default timer may fire up to 5 % early or late; a slide's interval is meant to the
    // millisecond.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Clock::ticked);
}
