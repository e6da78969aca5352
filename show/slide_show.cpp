#include "show/slide_show.h"

#include "forms/layout.h"
#include "forms/slide_caption.h"
#include "show/estimate.h"

#include <limits>

namespace {

// Two lines, joined by carriage return and line feed.
const QString incompleteHint = QStringLiteral(" Die Demo ist nicht komplett, laden Sie die fehlende"
                                              "\r\n"
                                              "  Demo  von der Homepage !");

// The slide number does not wrap: a show that would count past it has ended.
constexpr std::int16_t lastSlideNumber = std::numeric_limits<std::int16_t>::max();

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

SlideShow::SlideShow(DemoFolder folder, std::unique_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder))
    , clock_(clock ? std::move(clock) : std::make_unique<TimerClock>())
    , pictures_(folder_.picturesPath())
    , captionPoints_(slide_caption::defaultPoints())
{
    clock_->setInterval(interval_);
    connect(clock_.get(), &Clock::ticked, this, &SlideShow::tick);
    connect(&pictures_, &SlidePictures::ready, this, &SlideShow::pictureReady);

    placed_ = {area_.border, area_.border, area_.width - 2 * area_.border,
               area_.height - 2 * area_.border};
    pdfHint_ = folder_.hasPdf();
    if (folder_.availability().anyMissing) {
        messageShown_ = true;
        message_ = incompleteHint;
    }
}

SlideShow::~SlideShow() = default;

bool SlideShow::moduleAvailable(int module) const
{
    const modules::Availability& found = folder_.availability();
    if (module == 0)
        return found.anyPresent;
    return module >= 1 && module <= modules::count && found.present[module];
}

void SlideShow::selectModule(int module)
{
    QList<int> chosen;
    if (module == 0) {
        for (int n = 1; n <= modules::count; ++n)
            if (moduleAvailable(n))
                chosen << n;
    } else if (module >= 1 && module <= modules::count) {
        chosen << module;
    }

    // A script that cannot be read is reported, and everything stays exactly as it was.
    LineList lines;
    QList<Source> sources;
    for (const int n : chosen) {
        const int room = script_reader::maxPlaylistLines - static_cast<int>(lines.size());
        script_reader::Result result = folder_.readScript(n, room);
        if (!result.ok) {
            emit scriptUnreadable(modules::scriptName(n), result.error);
            return;
        }
        if (result.encoding != script_reader::Encoding::Windows1252)
            emit scriptEncoding(modules::scriptName(n), result.encoding);
        lines.append(result.parsed.lines);
        for (const int line : std::as_const(result.parsed.recordLines))
            sources.append({static_cast<std::int8_t>(n), line});
    }

    Change change(this);
    dropWaitingSlide();
    playlist_ = std::move(lines);
    sources_ = std::move(sources);
    // The first slide's picture is decoded while the estimate is read.
    pictures_.preload({pictureName(0)}, sizing(false));
    setInterval(transport::startInterval);
    // Every show starts at the start interval, where both speed buttons have work to do.
    fasterShown_ = true;
    slowerShown_ = true;
    titleShown_ = false;
    messageShown_ = true;
    confirming_ = true;
    message_ = estimate::text(estimate::minutes(static_cast<int>(playlist_.size()), interval_));
    pending_ |= MenuPart | TransportPart;
}

void SlideShow::start()
{
    if (!confirming_)
        return;
    Change change(this);
    confirming_ = false;
    startClock();
    slideNumber_ = 1;
    // Stretching is off for the first slide of every show; switched off before the slide is
    // loaded, its picture is decoded at the size it will be drawn.
    stretching_ = false;
    showSlide(1);
    screen_ = Screen::Show;
    fitSlide();
    pending_ |= MenuPart | ScreenPart | SlidePart;
}

void SlideShow::decline()
{
    if (!confirming_)
        return;
    Change change(this);
    confirming_ = false;
    enterMenu();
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
    if (pauseButton_ == PauseButton::Pauses) {
        pauseButton_ = PauseButton::Resumes;
        stopClock();
    } else {
        pauseButton_ = PauseButton::Pauses;
        startClock();
        tick();
    }
}

void SlideShow::back()
{
    Change change(this);
    steppedBack_ = true;
    slideNumber_ = static_cast<std::int16_t>(std::max(1, slideNumber_ - 1));
    stopClock();
    pauseButton_ = PauseButton::Resumes;
    pending_ |= TransportPart;
    showSlide(slideNumber_);
}

void SlideShow::forward()
{
    Change change(this);
    steppedBack_ = false;
    pauseButton_ = PauseButton::Pauses;
    pending_ |= TransportPart;
    if (slideNumber_ == lastSlideNumber)
        return; // already far past the end; the number stays
    ++slideNumber_;
    if (slideNumber_ <= playlist_.size()) {
        // Stopped and started again: the slide gets a whole interval, and a paused show runs.
        stopClock();
        showSlide(slideNumber_);
        startClock();
    }
}

void SlideShow::faster()
{
    Change change(this);
    const transport::Step step = transport::faster(interval_);
    if (step.hidePressed)
        fasterShown_ = false;
    slowerShown_ = true;
    setInterval(step.interval);
    pending_ |= TransportPart;
}

void SlideShow::slower()
{
    Change change(this);
    const transport::Step step = transport::slower(interval_);
    if (step.hidePressed)
        slowerShown_ = false;
    fasterShown_ = true;
    setInterval(step.interval);
    pending_ |= TransportPart;
}

void SlideShow::cancel()
{
    Change change(this);
    dropWaitingSlide();
    stopClock();
    enterMenu();
    titleShown_ = true;
    fasterShown_ = true;
    slowerShown_ = true;
    pending_ |= TransportPart;
}

void SlideShow::tick()
{
    Change change(this);
    steppedBack_ = false;
    if (slideNumber_ == lastSlideNumber) {
        endShow();
        return;
    }
    ++slideNumber_;
    showSlide(slideNumber_);
}

void SlideShow::showSlide(std::int16_t number)
{
    Change change(this);
    const long i = long{number} - 1;
    const long n = static_cast<long>(playlist_.size());
    if (i == n)
        return;
    if (i > n) {
        endShow();
        return;
    }

    // Each step stands on its own: one that cannot be done is skipped.
    const SlideValues values = SlideValues::fromPlaylistLine(
        i >= 0 ? playlist_.at(static_cast<qsizetype>(i)).toString() : QString());
    waiting_ = Waiting{number, values, values.pictureName};
    if (const auto picture = pictures_.request(values.pictureName, sizing(stretching_)))
        putOnScreen(values, *picture);
}

void SlideShow::setDrawingScale(double scale, double devicePixelRatio)
{
    if (scale == scale_ && devicePixelRatio == devicePixelRatio_)
        return;
    scale_ = scale;
    devicePixelRatio_ = devicePixelRatio;
    if (screen_ != Screen::Show)
        return;
    Change change(this);
    // The slide asked for is asked for again at the new size; without one, the slide on the
    // screen is, with the picture it shows.
    const std::optional<Waiting> again = waiting_ ? waiting_ : onScreen_;
    if (!again || (!waiting_ && pictureName_.isNull())) // no picture on the screen yet
        return;
    waiting_ = again;
    if (const auto picture = pictures_.request(again->pictureName, sizing(stretching_)))
        putOnScreen(again->values, *picture);
}

void SlideShow::pictureReady(const SlidePictures::Picture& picture)
{
    if (!waiting_)
        return;
    Change change(this);
    putOnScreen(waiting_->values, picture);
}

void SlideShow::putOnScreen(SlideValues values, const SlidePictures::Picture& picture)
{
    const std::int16_t number = waiting_ ? waiting_->number : slideNumber_;
    if (picture.image.isNull() && picture.failure != decoding::Failure::Cancelled)
        emit pictureRefused(number, waiting_ ? waiting_->pictureName : values.pictureName,
                            picture.failure, picture.reason);
    if (!picture.image.isNull()) {
        picture_ = picture.image;
        pictureName_ = waiting_ ? waiting_->pictureName : values.pictureName;
        pictureSize_ = picture.natural;
        measured_ = QSize(fitting::measuredTwips(picture.natural.width()),
                          fitting::measuredTwips(picture.natural.height()));
    }
    fitSlide();
    if (layout::Font::fits(values.fontSize))
        captionPoints_ = values.fontSize;
    captionBold_ = values.bold;
    caption_ = values.caption;
    onScreen_ = Waiting{number, values, pictureName_};
    waiting_.reset();
    pending_ |= SlidePart;
    preloadAround(number);
}

std::pair<QString, int> SlideShow::source(std::int16_t number) const
{
    const qsizetype i = qsizetype{number} - 1;
    if (i < 0 || i >= sources_.size())
        return {};
    return {modules::scriptName(sources_[i].module), sources_[i].line};
}

void SlideShow::preloadAround(std::int16_t number)
{
    QStringList names{pictureName(number)}; // the slide after `number`, 0-based
    if (steppedBack_)
        names << pictureName(long{number} - 2);
    pictures_.preload(names, sizing(stretching_));
}

SlidePictures::Sizing SlideShow::sizing(bool stretching) const
{
    return {area_, stretching, scale_, devicePixelRatio_};
}

QString SlideShow::pictureName(long index) const
{
    if (index < 0 || index >= playlist_.size())
        return {};
    return SlideValues::fromPlaylistLine(playlist_.at(static_cast<qsizetype>(index)).toString())
        .pictureName;
}

void SlideShow::dropWaitingSlide()
{
    waiting_.reset();
    pictures_.dropRequest();
}

void SlideShow::fitSlide()
{
    const auto fit = fitting::fit(measured_.width(), measured_.height(), area_);
    pending_ |= SlidePart;
    if (!fit) {
        pictureShown_ = false; // an overflow ends the fitting here
        return;
    }
    if (fit->stretch)
        stretching_ = true;
    placed_.height = fit->height;
    placed_.width = fit->width;
    placed_.left = fitting::centredLeft(placed_.width, area_);
    placed_.top = fitting::centredTop(placed_.height, area_);
    pictureShown_ = true;
}

void SlideShow::endShow()
{
    dropWaitingSlide();
    stopClock();
    enterMenu();
}

void SlideShow::enterMenu()
{
    screen_ = Screen::Menu;
    messageShown_ = false;
    pending_ |= ScreenPart | MenuPart;
}

void SlideShow::startClock()
{
    clockRunning_ = true;
    clock_->start();
}

void SlideShow::stopClock()
{
    clockRunning_ = false;
    clock_->stop();
}

void SlideShow::setInterval(int interval)
{
    interval_ = interval;
    clock_->setInterval(interval);
}
