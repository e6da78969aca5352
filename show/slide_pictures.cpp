/*
 * Decodes slide pictures at their shown size on a one-thread pool and keeps the ones decoded
 * ahead. request reuses a kept picture only while its file's size and time are unchanged;
 * otherwise it makes the key wanted and starts a job. preload starts lower-priority jobs for up to
 * two keys ahead and lets other kept pictures go. Each job's result returns to this object's
 * thread through a queued call to finished, which emits ready for the wanted key, keeps an ahead
 * key, and drops a cancelled job.
 */
#include "show/slide_pictures.h"

#include "pictures/slide_picture.h"

#include <QFileInfo>

struct SlidePictures::Job {
    QString key;
    // Set on the window's thread and read on the decoding thread through Limits::cancelled, hence
    // atomic.
    std::atomic<bool> cancelled{false};
};

SlidePictures::SlidePictures(QString folder, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder))
{
    // One thread makes the decodes run one at a time; the priority given in start puts an asked
    // picture ahead of waiting preloads.
    pool_.setMaxThreadCount(1);
}

SlidePictures::~SlidePictures()
{
    // Flagging every job lets a running decode stop early, so that waitForDone returns sooner and
    // no job outlives the object.
    for (const auto& job : std::as_const(running_))
        job->cancelled = true;
    pool_.waitForDone();
}

// The doubles keep 17 digits so that nearby scales give different keys: 800×600, border 10, no
// stretching, scale 1, ratio 2 and "a.jpg" give "800|600|10|0|1|2|a.jpg".
QString SlidePictures::key(const QString& name, const Sizing& sizing)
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

SlidePictures::Kept SlidePictures::decode(const QString& folder, const QString& name,
                                          const Sizing& sizing, const decoding::Limits& limits)
{
    Kept kept;
    // A job cancelled while it waited in the pool stops before touching the file.
    if (limits.cancelled && limits.cancelled->load()) {
        kept.picture.failure = decoding::Failure::Cancelled;
        return kept;
    }
    SlidePicture file;
    if (!file.open(folder, name)) {
        kept.picture.failure = file.failure();
        kept.picture.reason = file.error();
        // The path is kept even on failure, so that unchanged() can tell a missing file (empty
        // path) from a changed one.
        kept.path = file.path();
        return kept;
    }
    kept.path = file.path();
    kept.fileSize = file.fileSize();
    kept.modified = file.modified();
    kept.picture.natural = file.naturalSize();
    const QSize target = fitting::shownPixels(file.naturalSize(), sizing.area, sizing.stretching,
                                              sizing.scale, sizing.devicePixelRatio);
    QImage image = file.decode(target, limits);
    if (image.isNull()) {
        kept.picture.failure = file.failure();
        kept.picture.reason = file.error();
        return kept;
    }
    // In the format the screen draws from, so that the window can share the pixels.
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // The ratio makes the image draw at its logical size on a high-density screen.
    image.setDevicePixelRatio(sizing.devicePixelRatio);
    kept.picture.image = std::move(image);
    return kept;
}

bool SlidePictures::unchanged(const Kept& kept)
{
    if (kept.path.isEmpty())
        return false; // not found: it may be there now
    const QFileInfo info(kept.path);
    return info.isFile() && info.size() == kept.fileSize && info.lastModified() == kept.modified;
}

std::optional<SlidePictures::Picture> SlidePictures::request(const QString& name,
                                                             const Sizing& sizing)
{
    // Any earlier request is given up first. In synchronous mode the picture is decoded here and
    // nothing is kept.
    const QString k = key(name, sizing);
    wanted_.clear();
    if (synchronous_)
        return decode(folder_, name, sizing, {}).picture;

    const auto kept = kept_.find(k);
    if (kept != kept_.end()) {
        const bool usable = unchanged(*kept);
        Picture picture = kept->picture;
        // The kept entry goes either way: a stale picture is decoded again rather than kept.
        kept_.erase(kept);
        if (usable)
            return picture;
    }
    wanted_ = k;
    const auto running = running_.constFind(k);
    // A cancelled job for the same key is not reused. Its result is dropped in finished, and a new
    // job takes its place.
    if (running == running_.cend() || (*running)->cancelled)
        start(k, name, sizing, true);
    // Jobs for the previous request that are not also ahead are now cancelled.
    cancelUnwanted();
    return std::nullopt;
}

void SlidePictures::dropRequest()
{
    wanted_.clear();
    cancelUnwanted();
}

void SlidePictures::preload(const QStringList& names, const Sizing& sizing)
{
    if (synchronous_)
        return; // nothing to win: the pictures are decoded when they are asked for
    ahead_.clear();
    // Only the first two non-empty names become ahead keys.
    for (const QString& name : names)
        if (ahead_.size() < 2 && !name.isEmpty())
            ahead_.append(key(name, sizing));
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (ahead_.contains(it.key()))
            ++it;
        else
            it = kept_.erase(it);
    }
    for (const QString& name : names) {
        const QString k = key(name, sizing);
        // Names beyond those two are skipped. A repeated name finds its job already running.
        if (!ahead_.contains(k) || kept_.contains(k))
            continue;
        const auto running = running_.constFind(k);
        if (running == running_.cend() || (*running)->cancelled)
            start(k, name, sizing, false);
    }
    cancelUnwanted();
}

bool SlidePictures::isDecodedAhead() const
{
    for (const QString& k : ahead_)
        if (!kept_.contains(k))
            return false;
    // With nothing asked ahead, this is false rather than true.
    return !ahead_.isEmpty();
}

void SlidePictures::start(const QString& key, const QString& name, const Sizing& sizing, bool asked)
{
    auto job = std::make_shared<Job>();
    job->key = key;
    // Replaces any cancelled job for the same key; the old one's finish then leaves this entry
    // alone.
    running_.insert(key, job);
    pool_.start(
        [this, job, folder = folder_, name, sizing] {
            decoding::Limits limits;
            limits.cancelled = &job->cancelled;
            Kept kept = decode(folder, name, sizing, limits);
            QMetaObject::invokeMethod(
                this, [this, job, kept = std::move(kept)]() mutable { finished(job, kept); },
                Qt::QueuedConnection);
        },
        asked ? 1 : 0);
}

void SlidePictures::finished(const std::shared_ptr<Job>& job, Kept kept)
{
    const auto running = running_.constFind(job->key);
    // Only this job's own entry is removed, never a newer job started for the same key.
    if (running != running_.cend() && *running == job)
        running_.erase(running);
    if (job->cancelled)
        return;
    // A result goes to the request first, then to the kept pictures if still ahead. Otherwise it
    // is let go.
    if (job->key == wanted_) {
        wanted_.clear();
        emit ready(kept.picture);
    } else if (ahead_.contains(job->key)) {
        kept_.insert(job->key, std::move(kept));
    }
}

void SlidePictures::cancelUnwanted()
{
    // Only flags the jobs. Their entries leave running_ when finished is called.
    for (const auto& job : std::as_const(running_))
        if (job->key != wanted_ && !ahead_.contains(job->key))
            job->cancelled = true;
}
