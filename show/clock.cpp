#include "show/clock.h"

TimerClock::TimerClock(QObject* parent)
    : Clock(parent)
{
    connect(&timer_, &QTimer::timeout, this, &Clock::ticked);
}
