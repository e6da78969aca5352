/*
 * A request takes one of three paths. A picture decoded ahead is taken from kept_ and its file
 * checked again on the file executor. A decode already running for the key is waited for.
 * Otherwise start() posts a new decode. Results return on the window's thread through the shared
 * Delivery to finished() or lookedAgain(), which drop any whose job or request number is no longer
 * current.
 */
#include "show/picture_loader.h"

#include "pictures/slide_picture.h"

#include <QPromise>

namespace {

// Pictures decoded ahead: the slide after the one on the screen, and the one before it after a
// step back.
constexpr int keptAhead = 2;

} // namespace

// kept_ has a total cost of keptAhead and each entry costs one, so at most two decoded pictures
// are held.
PictureLoader::PictureLoader(QString folder, Executor& decoder, Executor& files, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder))
    , decoder_(decoder)
    , files_(files)
    , delivery_(std::make_shared<Delivery>(this))
    , kept_(keptAhead)
{}

PictureLoader::~PictureLoader()
{
    // The delivery is closed first, so no result of work still running reaches this object;
    // cancelling then tells each decode through its future to stop early.
    delivery_->close();
    for (Job& job : running_)
        job.future.cancel();
}

// Doubles are written with 17 significant digits, so scales that differ at all give different
// keys.
QString PictureLoader::key(const QString& name, const Sizing& sizing)
{
    // The name last: whatever it holds, the fields before it stay apart.
    return QStringList{QString::number(sizing.area.width),
                       QString::number(sizing.area.height),
                       QString::number(sizing.area.border),
                       QString::number(int(sizing.stretching)),
                       QString::number(sizing.scale, 'g', 17),
                       QString::number(sizing.devicePixelRatio, 'g', 17),
                       name}
        .join(u'|');
}

PictureLoader::Decoded PictureLoader::decode(const QString& folder, const QString& name,
                                             const Sizing& sizing, const decoding::Limits& limits)
{
    Decoded decoded;
    // A decode cancelled while it waited in the queue ends here without touching the file.
    if (limits.cancelled && limits.cancelled()) {
        decoded.picture.failure = decoding::Failure::Cancelled;
        return decoded;
    }
    SlidePicture file;
    if (!file.open(folder, name, limits)) {
        decoded.picture.failure = file.failure();
        decoded.picture.reason = file.error();
        decoded.path = file.path();
        return decoded;
    }
    decoded.path = file.path();
    decoded.state = file.fileState(); // from the file that was opened and read
    decoded.picture.natural = file.naturalSize();
    // The picture is decoded straight at the size it will be drawn, not at its natural size.
    const QSize target = fitting::shownPixels(file.naturalSize(), sizing.area, sizing.stretching,
                                              sizing.scale, sizing.devicePixelRatio);
    QImage image = file.decode(target, limits);
    if (image.isNull()) {
        decoded.picture.failure = file.failure();
        decoded.picture.reason = file.error();
        return decoded;
    }
    // In the format the screen draws from, so that the window can share the pixels.
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(sizing.devicePixelRatio);
    decoded.picture.image = std::move(image);
    return decoded;
}

bool PictureLoader::unchanged(const Decoded& decoded)
{
    if (decoded.path.isEmpty())
        return false; // not found: it may be there now
    return safe_files::stateOf(decoded.path).sameAs(decoded.state);
}

void PictureLoader::request(const QString& name, const Sizing& sizing)
{
    const QString k = key(name, sizing);
    // Each request gets a new number, so answers to earlier ones are recognised as stale.
    wanted_ = {k, name, sizing, wanted_.number + 1};
    // take() removes the entry from the cache and hands ownership to the unique_ptr; the posted
    // check gets a copy.
    if (const std::unique_ptr<Decoded> kept{kept_.take(k)}) {
        // Decoded ahead: handed over once its file is seen to be the one decoded.
        files_.post(
            [this, delivery = delivery_, number = wanted_.number, decoded = *kept] {
                const bool same = unchanged(decoded);
                delivery->deliver([=, this] { lookedAgain(number, decoded, same); });
            },
            Executor::Priority::Asked);
    } else {
        const auto running = running_.constFind(k);
        // A running decode for the same key is reused; one already cancelled is replaced by a
        // fresh start.
        if (running == running_.cend() || running->future.isCanceled())
            start(k, name, sizing, Executor::Priority::Asked);
    }
    cancelUnwanted();
}

void PictureLoader::lookedAgain(quint64 request, const Decoded& decoded, bool same)
{
    if (request != wanted_.number || wanted_.key.isEmpty())
        return; // asked for something else since
    if (!same) {
        // The file changed since it was decoded ahead, so it is decoded anew under the same
        // request, whose key stays set.
        start(wanted_.key, wanted_.name, wanted_.sizing, Executor::Priority::Asked);
        return;
    }
    wanted_.key.clear();
    emit ready(decoded.picture);
}

void PictureLoader::dropRequest()
{
    wanted_.key.clear();
    cancelUnwanted();
}

void PictureLoader::preload(const QStringList& names, const Sizing& sizing)
{
    ahead_.clear();
    // Only the first two non-empty names are decoded ahead.
    for (const QString& name : names)
        if (ahead_.size() < keptAhead && !name.isEmpty())
            ahead_.append(key(name, sizing));
    // Kept pictures whose keys are no longer ahead are freed at once.
    for (const QString& k : kept_.keys())
        if (!ahead_.contains(k))
            kept_.remove(k);
    for (const QString& name : names) {
        const QString k = key(name, sizing);
        if (!ahead_.contains(k) || kept_.contains(k))
            continue;
        const auto running = running_.constFind(k);
        if (running == running_.cend() || running->future.isCanceled())
            start(k, name, sizing, Executor::Priority::Ahead);
    }
    cancelUnwanted();
}

bool PictureLoader::isDecodedAhead() const
{
    for (const QString& k : ahead_)
        if (!kept_.contains(k))
            return false;
    // When nothing is asked ahead, the loader does not count as decoded ahead.
    return !ahead_.isEmpty();
}

void PictureLoader::start(const QString& key, const QString& name, const Sizing& sizing,
                          Executor::Priority priority)
{
    // The promise tells the decode when it is no longer wanted; its future is how it is told.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const quint64 job = ++jobs_;
    // Inserting replaces any earlier job for the key; that job's result is later refused by its
    // number.
    running_.insert(key, {promise->future(), job});
    decoder_.post(
        [this, delivery = delivery_, promise, job, key, folder = folder_, name, sizing,
         limits = limits_]() mutable {
            // The decode calls this to learn whether its promise was cancelled.
            limits.cancelled = [promise] {
                return promise->isCanceled();
            };
            const Decoded decoded = decode(folder, name, sizing, limits);
            promise->finish();
            delivery->deliver([=, this] { finished(key, job, decoded); });
        },
        priority);
}

void PictureLoader::finished(const QString& key, quint64 job, const Decoded& decoded)
{
    const auto running = running_.constFind(key);
    if (running == running_.cend() || running->number != job)
        return; // started again since, or given up: this one was cancelled
    // The job is erased in both cases; a cancelled decode's result is thrown away.
    const bool cancelled = running->future.isCanceled();
    running_.erase(running);
    if (cancelled)
        return;
    // A result that is neither asked for nor ahead any more is dropped.
    if (key == wanted_.key) {
        wanted_.key.clear();
        emit ready(decoded.picture);
    } else if (ahead_.contains(key)) {
        kept_.insert(key, new Decoded(decoded));
    }
}

void PictureLoader::cancelUnwanted()
{
    // Every decode except the asked-for key and the keys ahead is cancelled.
    for (auto it = running_.begin(); it != running_.end(); ++it)
        if (it.key() != wanted_.key && !ahead_.contains(it.key()))
            it->future.cancel();
}
