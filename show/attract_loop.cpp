#include "show/attract_loop.h"

#include "show/slide_show.h"

#include <utility>

AttractLoop::AttractLoop(SlideShow& show, int seconds, std::unique_ptr<Clock> clock,
                         QObject* parent)
    : QObject(parent)
    , show_(show)
    , seconds_(seconds)
    , clock_(clock ? std::move(clock) : std::make_unique<TimerClock>())
{
    clock_->setInterval(seconds_ * 1000);
    connect(clock_.get(), &Clock::ticked, this, &AttractLoop::elapsed);
    connect(&show_, &SlideShow::changed, this, [this](SlideShow::Parts parts) {
        if (parts & SlideShow::ScreenPart)
            follow();
    });
    // The whole demonstration could not be started: wait on, and try again after the next wait.
    connect(&show_, &SlideShow::scriptUnreadable, this, [this] {
        if (std::exchange(starting_, false))
            clock_->start();
    });
    follow();
}

AttractLoop::~AttractLoop() = default;

void AttractLoop::follow()
{
    const bool menu = show_.screen() == SlideShow::Screen::Menu;
    if (!menu)
        starting_ = false;
    if (menu && !waiting_)
        clock_->start();
    else if (!menu && waiting_)
        clock_->stop();
    waiting_ = menu;
}

void AttractLoop::noteInput()
{
    if (!waiting_)
        return;
    // The user may have taken over a show that was starting: from now on it is theirs.
    starting_ = false;
    clock_->start(); // a running clock starts its wait anew
}

void AttractLoop::elapsed()
{
    if (!waiting_ || starting_ || show_.screen() != SlideShow::Screen::Menu)
        return;
    if (!show_.menu().available(0)) {
        clock_->start(); // nothing to play: wait on, the folder may be filled
        return;
    }
    emit starting();
    // The show starts once its scripts are read and its first picture is decoded; the wait
    // begins again when it is over, or when it cannot start.
    starting_ = true;
    show_.selectModule(0);
    show_.start();
}
