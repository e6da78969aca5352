#include "show/slide_show.h"

#include "show/estimate.h"

#include <limits>
#include <utility>

namespace {

// The slide number does not wrap: a show that would count past it has ended.
constexpr std::int16_t lastSlideNumber = std::numeric_limits<std::int16_t>::max();

SlideShow::Services complete(SlideShow::Services services)
{
    if (!services.clock)
        services.clock = std::make_unique<TimerClock>();
    if (!services.decoder)
        services.decoder = std::make_unique<ThreadExecutor>();
    if (!services.files)
        services.files = std::make_unique<ThreadExecutor>();
    return services;
}

} // namespace

// Collects the parts an operation touches and reports them once, when the outermost operation
// ends.
class SlideShow::Change {
public:
    explicit Change(SlideShow* show)
        : show_(show)
    {
        ++show_->changeDepth_;
    }
    ~Change()
    {
        if (--show_->changeDepth_ == 0 && show_->pending_) {
            const Parts parts = show_->pending_;
            show_->pending_ = {};
            emit show_->changed(parts);
        }
    }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

private:
    SlideShow* show_;
};

SlideShow::Services SlideShow::Services::immediate(std::unique_ptr<Clock> clock)
{
    Services services;
    services.clock = std::move(clock);
    services.decoder = std::make_unique<ImmediateExecutor>();
    services.files = std::make_unique<ImmediateExecutor>();
    return services;
}

SlideShow::SlideShow(DemoFolder folder, Services services, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder))
    , services_(complete(std::move(services)))
    , delivery_(std::make_shared<Delivery>(this))
    , pictures_(folder_.picturesPath(), *services_.decoder, *services_.files)
{
    services_.clock->setInterval(transport_.interval());
    connect(services_.clock.get(), &Clock::ticked, this, &SlideShow::tick);
    connect(&pictures_, &PictureLoader::ready, this, &SlideShow::pictureReady);

    // Until the folder has been looked at, no module can be chosen.
    services_.files->post(
        [this, delivery = delivery_, folder = folder_] {
            const DemoFolder::Contents contents = folder.lookAt();
            delivery->deliver([this, contents] { lookedAt(contents); });
        },
        Executor::Priority::Asked);
}

SlideShow::~SlideShow()
{
    delivery_->close();
}

void SlideShow::lookedAt(const DemoFolder::Contents& contents)
{
    Change change(this);
    menu_.lookedAt(contents);
    pending_ |= MenuPart;
    emit folderLookedAt();
}

void SlideShow::selectModule(int module)
{
    Change change(this);
    abandonStart();
    const QList<int> modules = Playlist::modulesOf(module, menu_.contents().availability);
    const quint64 choice = ++choice_;
    choosing_ = true;
    startWhenChosen_ = false;
    services_.files->post(
        [this, delivery = delivery_, folder = folder_, modules, choice] {
            const Playlist::Reading reading = Playlist::read(folder, modules);
            delivery->deliver([this, choice, reading] { chosen(choice, reading); });
        },
        Executor::Priority::Asked);
}

void SlideShow::chosen(quint64 choice, const Playlist::Reading& reading)
{
    if (choice != choice_)
        return; // chosen again since
    Change change(this);
    choosing_ = false;
    const bool startNow = std::exchange(startWhenChosen_, false);
    for (const auto& [script, encoding] : reading.otherEncodings)
        emit scriptEncoding(script, encoding);
    // A script that cannot be read is reported, and everything stays exactly as it was.
    if (!reading.ok) {
        emit scriptUnreadable(reading.unreadable, reading.reason);
        return;
    }

    playlist_ = Playlist(reading);
    // Every show starts at the start interval, where both speed buttons have work to do.
    transport_.choose();
    services_.clock->setInterval(transport_.interval());
    menu_.offer(estimate::text(
        estimate::minutes(static_cast<int>(playlist_.size()), transport_.interval())));
    pending_ |= MenuPart | TransportPart;
    // The first slide's picture is decoded while the estimate is read.
    pictures_.preload({playlist_.pictureName(1)}, sizing(false));
    if (startNow)
        start();
}

void SlideShow::start()
{
    if (choosing_) {
        startWhenChosen_ = true; // the estimate that is coming is the one started
        return;
    }
    if (!menu_.confirming() || starting_)
        return;
    Change change(this);
    slideNumber_ = 1;
    if (playlist_.size() == 0) {
        // Nothing to wait for: the show's screen comes at once, with the picture it had.
        enterShow();
        stage_.refit();
        followClock(true);
        return;
    }
    // The menu with the estimate stays until the first slide can come with its picture.
    starting_ = true;
    requestSlide(1);
}

void SlideShow::decline()
{
    if (!menu_.confirming())
        return;
    Change change(this);
    abandonStart();
    if (choosing_) {
        ++choice_; // the choice still being read is given up too
        choosing_ = false;
    }
    startWhenChosen_ = false;
    menu_.decline();
    pending_ |= ScreenPart | MenuPart;
}

void SlideShow::perform(transport::Operation operation)
{
    using transport::Operation;
    switch (operation) {
    case Operation::Pause:
        pauseOrResume();
        break;
    case Operation::Back:
        back();
        break;
    case Operation::Forward:
        forward();
        break;
    case Operation::Faster:
        faster();
        break;
    case Operation::Slower:
        slower();
        break;
    case Operation::Cancel:
        cancel();
        break;
    }
}

void SlideShow::pauseOrResume()
{
    Change change(this);
    pending_ |= TransportPart;
    const bool nextNow = transport_.pause();
    followClock(false);
    if (nextNow)
        tick();
}

void SlideShow::back()
{
    Change change(this);
    steppedBack_ = true;
    slideNumber_ = static_cast<std::int16_t>(std::max(1, slideNumber_ - 1));
    transport_.back();
    pending_ |= TransportPart;
    followClock(false);
    requestSlide(slideNumber_);
}

void SlideShow::forward()
{
    Change change(this);
    steppedBack_ = false;
    pending_ |= TransportPart;
    const bool next = slideNumber_ < lastSlideNumber && slideNumber_ < playlist_.size();
    transport_.forward(next);
    if (slideNumber_ == lastSlideNumber)
        return; // already far past the end; the number stays
    ++slideNumber_;
    // The slide gets a whole interval once it is on the screen, and a paused show runs.
    if (next)
        requestSlide(slideNumber_);
}

void SlideShow::faster()
{
    Change change(this);
    transport_.faster();
    services_.clock->setInterval(transport_.interval());
    pending_ |= TransportPart;
}

void SlideShow::slower()
{
    Change change(this);
    transport_.slower();
    services_.clock->setInterval(transport_.interval());
    pending_ |= TransportPart;
}

void SlideShow::cancel()
{
    Change change(this);
    dropRequest();
    transport_.cancel();
    pending_ |= TransportPart;
    leaveShow(true);
}

void SlideShow::tick()
{
    if (screen_ != Screen::Show)
        return;
    Change change(this);
    steppedBack_ = false;
    if (slideNumber_ == lastSlideNumber) {
        endShow();
        return;
    }
    ++slideNumber_;
    requestSlide(slideNumber_);
}

void SlideShow::requestSlide(std::int16_t number)
{
    Change change(this);
    const long n = playlist_.size();
    if (number - 1 == n)
        return; // one past the last: the slide on the screen stays
    if (number - 1 > n) {
        endShow();
        return;
    }
    waiting_ = Request{number, playlist_.slide(number), playlist_.pictureName(number)};
    followClock(false); // held until the slide is on the screen
    askFor(*waiting_);
}

void SlideShow::askFor(const Request& request)
{
    // Stretching is off for the first slide of every show: decoded at the size it will have.
    pictures_.request(request.pictureName, sizing(!starting_ && stage_.stretching()));
}

void SlideShow::setDrawingScale(double scale, double devicePixelRatio)
{
    if (scale == scale_ && devicePixelRatio == devicePixelRatio_)
        return;
    scale_ = scale;
    devicePixelRatio_ = devicePixelRatio;
    Change change(this);
    if (waiting_) {
        askFor(*waiting_); // the slide that waits comes at the new size
        return;
    }
    if (screen_ != Screen::Show || !onScreen_ || stage_.pictureName().isNull())
        return; // no picture on the screen
    waiting_ = Request{onScreen_->number, onScreen_->values, stage_.pictureName(), true};
    askFor(*waiting_);
}

void SlideShow::pictureReady(const PictureLoader::Picture& picture)
{
    if (!waiting_)
        return;
    Change change(this);
    const Request shown = *std::exchange(waiting_, std::nullopt);
    if (picture.image.isNull() && picture.failure != decoding::Failure::Cancelled && !shown.again)
        emit pictureRefused(shown.number, shown.pictureName, picture.failure, picture.reason);
    if (starting_)
        enterShow();
    stage_.put(shown.values, picture, shown.pictureName);
    onScreen_ = shown;
    pending_ |= SlidePart;
    // A slide's interval starts when it is on the screen; a picture decoded again for a new
    // size is the same slide.
    followClock(!shown.again);
    preloadAround(shown.number);
}

void SlideShow::preloadAround(std::int16_t number)
{
    QStringList names{playlist_.pictureName(long{number} + 1)};
    if (steppedBack_)
        names << playlist_.pictureName(long{number} - 1);
    pictures_.preload(names, sizing(stage_.stretching()));
}

PictureLoader::Sizing SlideShow::sizing(bool stretching) const
{
    return {stage_.area(), stretching, scale_, devicePixelRatio_};
}

void SlideShow::dropRequest()
{
    waiting_.reset();
    pictures_.dropRequest();
}

void SlideShow::abandonStart()
{
    if (!starting_)
        return;
    starting_ = false;
    dropRequest();
}

void SlideShow::enterShow()
{
    starting_ = false;
    menu_.enterShow();
    screen_ = Screen::Show;
    stage_.beginShow();
    transport_.start();
    pending_ |= MenuPart | ScreenPart | SlidePart | TransportPart;
}

void SlideShow::leaveShow(bool cancelled)
{
    screen_ = Screen::Menu;
    menu_.leaveShow(cancelled);
    followClock(false);
    pending_ |= ScreenPart | MenuPart;
}

void SlideShow::endShow()
{
    dropRequest();
    transport_.end();
    leaveShow(false);
}

void SlideShow::followClock(bool restart)
{
    const bool held = waiting_ && !waiting_->again;
    const bool run = screen_ == Screen::Show && transport_.running() && !held;
    if (!run) {
        if (clockOn_)
            services_.clock->stop();
        clockOn_ = false;
        return;
    }
    if (restart || !clockOn_)
        services_.clock->start();
    clockOn_ = true;
}
