/*
 * Computes the steps of the speed buttons and applies each transport operation to the panel's
 * state. Faster and slower go through the free functions and always show the opposite button
 * again; the other operations only set the running flag and the pause caption.
 */
#include "show/transport.h"

namespace transport {

Step faster(int interval)
{
    const int x = interval - step;
    // A button hides only on the press after the bound is reached. From 3000 a press gives 1000
    // and leaves it shown; the next press gives 1000 − 2000 = −1000, which returns 1000 with the
    // hide flag.
    if (x < fastest)
        return {fastest, true};
    return {x, false};
}

Step slower(int interval)
{
    int x = interval;
    if (x < step)
        x = 0;
    x += step;
    if (x > slowest)
        return {slowest, true};
    return {x, false};
}

void Transport::choose()
{
    interval_ = startInterval;
    fasterShown_ = true;
    slowerShown_ = true;
}

void Transport::start()
{
    running_ = true;
}

bool Transport::pause()
{
    if (pause_ == PauseButton::Pauses) {
        pause_ = PauseButton::Resumes;
        running_ = false;
        return false;
    }
    pause_ = PauseButton::Pauses;
    running_ = true;
    return true;
}

void Transport::back()
{
    pause_ = PauseButton::Resumes;
    running_ = false;
}

void Transport::forward(bool nextSlideExists)
{
    pause_ = PauseButton::Pauses;
    if (nextSlideExists)
        running_ = true;
}

void Transport::faster()
{
    const Step s = transport::faster(interval_);
    interval_ = s.interval;
    if (s.hidePressed)
        fasterShown_ = false;
    slowerShown_ = true;
}

void Transport::slower()
{
    const Step s = transport::slower(interval_);
    interval_ = s.interval;
    if (s.hidePressed)
        slowerShown_ = false;
    fasterShown_ = true;
}

void Transport::cancel()
{
    running_ = false;
    fasterShown_ = true;
    slowerShown_ = true;
}

void Transport::end()
{
    running_ = false;
}

} // namespace transport
