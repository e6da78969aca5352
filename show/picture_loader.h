#pragma once

#include "content/safe_files.h"
#include "pictures/decode_limits.h"
#include "show/executor.h"
#include "show/fitting.h"

#include <QCache>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

// Loads a show's pictures: each decoded off the window's thread at the size it will be shown,
// the next ones decoded before they are due, a decode no one wants any more cancelled. The
// window's thread only asks and receives.
//
// Decodes run one at a time on the decoder, so that memory stays within one decode's budget and
// the pictures held: the one asked for and at most two decoded ahead (the one on the screen
// belongs to the show). A picture decoded ahead is looked at again (its file's size, time and
// inode) on the file executor before it is handed over: a changed file is decoded anew.
class PictureLoader : public QObject {
    Q_OBJECT
public:
    // How big pictures are shown: fitted into `area` when too large, or always once stretching is
    // on; decoded for a window drawn at `scale` on a screen of `devicePixelRatio`.
    struct Sizing {
        fitting::Area area = fitting::displayArea;
        bool stretching = false;
        double scale = 1;
        double devicePixelRatio = 1;
    };

    struct Picture {
        QImage image;  // decoded at its shown size; null when it cannot be shown
        QSize natural; // its size as shown, unscaled
        decoding::Failure failure = decoding::Failure::None;
        QString reason; // why it cannot be shown
    };

    // Pictures from `folder` (ending in a separator), decoded on `decoder`; files looked at on
    // `files`. Both outlive the loader.
    PictureLoader(QString folder, Executor& decoder, Executor& files, QObject* parent = nullptr);
    ~PictureLoader() override;

    // Asks for the picture `name` shown under `sizing`, instead of what was asked for before.
    // ready() brings it, unless another request or dropRequest() comes first: before this
    // returns when the executors run their work at once, otherwise later.
    void request(const QString& name, const Sizing& sizing);
    // The limits of the decodes started from now on (their memory and time; whether a picture is
    // still wanted is the loader's to say). The program's own unless a test sets others.
    void setLimits(const decoding::Limits& limits) { limits_ = limits; }

    // Gives up the request: nothing comes for it.
    void dropRequest();
    bool isWaiting() const { return !wanted_.key.isEmpty(); }

    // Decodes `names` ahead, for requests to come; pictures decoded ahead for other names are let
    // go. At most two are kept.
    void preload(const QStringList& names, const Sizing& sizing);
    // Every picture asked ahead for is decoded.
    bool isDecodedAhead() const;
    // A decode is running or waiting to run.
    bool isBusy() const { return !running_.isEmpty(); }

signals:
    // The picture asked for last is there.
    void ready(const PictureLoader::Picture& picture);

private:
    // A decoded picture with what its file was when it was opened.
    struct Decoded {
        QString path;
        safe_files::State state;
        Picture picture;
    };
    struct Wanted {
        QString key; // empty: nothing is asked for
        QString name;
        Sizing sizing;
        quint64 number = 0; // counts requests: a reply to an earlier one is stale
    };

    static QString key(const QString& name, const Sizing& sizing);
    // Decodes `name` (lookup, header, decode), on whichever thread calls it.
    static Decoded decode(const QString& folder, const QString& name, const Sizing& sizing,
                          const decoding::Limits& limits);
    // The file is the one that was decoded: same size, same time, same inode.
    static bool unchanged(const Decoded& decoded);

    void start(const QString& key, const QString& name, const Sizing& sizing,
               Executor::Priority priority);
    void finished(const QString& key, quint64 job, const Decoded& decoded);
    void lookedAgain(quint64 request, const Decoded& decoded, bool unchanged);
    void cancelUnwanted();

    QString folder_;
    decoding::Limits limits_;
    Executor& decoder_;
    Executor& files_;
    std::shared_ptr<Delivery> delivery_;
    Wanted wanted_;
    QStringList ahead_;             // keys of the pictures to decode ahead
    QCache<QString, Decoded> kept_; // pictures decoded ahead, by key
    // The decodes that have not ended: each told through its future that it is not wanted any
    // more, and numbered, so that a decode started again for the same key is told apart.
    struct Job {
        QFuture<void> future;
        quint64 number = 0;
    };
    QHash<QString, Job> running_;
    quint64 jobs_ = 0;
};
