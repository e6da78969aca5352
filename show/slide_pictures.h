#pragma once

#include "pictures/decode_limits.h"
#include "show/fitting.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

// The pictures of a show: each decoded on a thread of its own at the size it will be shown, the
// next ones decoded before they are due, a decode no one wants any more cancelled. The window's
// thread only asks and receives.
//
// Decodes run one at a time, so that memory stays within one decode's budget and the pictures
// held: the one asked for and at most two decoded ahead (the one on the screen belongs to the
// show).
class SlidePictures : public QObject {
    Q_OBJECT
public:
    // How big pictures are shown: fitted into `area` when too large, or always once stretching is
    // on; decoded for a window drawn at `scale` on a screen of `devicePixelRatio`.
    struct Sizing {
        fitting::Area area = fitting::displayArea;
        bool stretching = false;
        double scale = 1;
        double devicePixelRatio = 1;

        friend bool operator==(const Sizing& a, const Sizing& b)
        {
            return a.area.height == b.area.height && a.area.width == b.area.width &&
                   a.area.border == b.area.border && a.stretching == b.stretching &&
                   a.scale == b.scale && a.devicePixelRatio == b.devicePixelRatio;
        }
    };

    struct Picture {
        QImage image;  // decoded at its shown size; null when it cannot be shown
        QSize natural; // its size as shown, unscaled
        decoding::Failure failure = decoding::Failure::None;
        QString reason; // why it cannot be shown
    };

    // Pictures from `folder` (ending in a separator).
    explicit SlidePictures(QString folder, QObject* parent = nullptr);
    ~SlidePictures() override;

    // Decodes on the calling thread instead: for tests and for drawing a show offscreen, where
    // the window's thread is nobody's.
    void setSynchronous(bool synchronous) { synchronous_ = synchronous; }
    bool isSynchronous() const { return synchronous_; }

    // Asks for the picture `name` shown under `sizing`; it replaces the request before. The
    // picture comes at once when it is decoded already (and its file has not changed since);
    // otherwise ready() brings it, unless another request comes first.
    std::optional<Picture> request(const QString& name, const Sizing& sizing);
    // Gives up the request: nothing comes for it.
    void dropRequest();
    bool isWaiting() const { return !wanted_.isEmpty(); }

    // Decodes `names` ahead, for requests to come; pictures decoded ahead for other names are let
    // go. At most two are kept.
    void preload(const QStringList& names, const Sizing& sizing);
    // Every picture asked ahead for is decoded.
    bool isDecodedAhead() const;
    // A decode is running or waiting to run.
    bool isBusy() const { return !running_.isEmpty(); }

signals:
    // The picture asked for last is there.
    void ready(const SlidePictures::Picture& picture);

private:
    struct Job;
    struct Kept {
        QString path;
        qint64 fileSize = 0;
        QDateTime modified;
        Picture picture;
    };

    static QString key(const QString& name, const Sizing& sizing);
    // Decodes `name` (lookup, header, decode), on whichever thread calls it.
    static Kept decode(const QString& folder, const QString& name, const Sizing& sizing,
                       const decoding::Limits& limits);
    static bool unchanged(const Kept& kept);

    void start(const QString& key, const QString& name, const Sizing& sizing, bool asked);
    void finished(const std::shared_ptr<Job>& job, Kept kept);
    void cancelUnwanted();

    QString folder_;
    QThreadPool pool_;
    bool synchronous_ = false;
    QString wanted_;    // key of the picture asked for; empty when none
    QStringList ahead_; // keys of the pictures to decode ahead
    QHash<QString, Kept> kept_;
    QHash<QString, std::shared_ptr<Job>> running_;
};
