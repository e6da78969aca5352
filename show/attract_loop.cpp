#include "show/attract_loop.h"

#include "show/slide_show.h"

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
    follow();
}

AttractLoop::~AttractLoop() = default;

void AttractLoop::follow()
{
    const bool menu = show_.screen() == SlideShow::Screen::Menu;
    if (menu && !waiting_)
        clock_->start();
    else if (!menu && waiting_)
        clock_->stop();
    waiting_ = menu;
}

void AttractLoop::noteInput()
{
    if (waiting_)
        clock_->start(); // a running clock starts its wait anew
}

void AttractLoop::elapsed()
{
    if (!waiting_ || show_.screen() != SlideShow::Screen::Menu)
        return;
    if (!show_.moduleAvailable(0)) {
        clock_->start(); // nothing to play: wait on, the folder may be filled
        return;
    }
    emit starting();
    show_.selectModule(0);
    if (show_.confirming())
        show_.start();
    else
        clock_->start(); // the script could not be read: try again after the next wait
}
