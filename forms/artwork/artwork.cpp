#include "forms/artwork/artwork.h"

#include "forms/artwork/cursor_file.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPixmap>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

QString artworkPath(Art art)
{
    switch (art) {
    case Art::None:
        return {};
    case Art::Wallpaper:
        return QStringLiteral(":/artwork/wallpaper.jpg");
    case Art::WindowIcon:
        return QStringLiteral(":/artwork/window_icon.ico");
    case Art::HandCursor:
        return QStringLiteral(":/artwork/hand.cur");
    case Art::GlassFace:
        return QStringLiteral(":/artwork/glass_face.jpg");
    case Art::LightFace:
        return QStringLiteral(":/artwork/light_face.jpg");
    case Art::TurquoiseFace:
        return QStringLiteral(":/artwork/turquoise_face.jpg");
    case Art::BlueFace:
        return QStringLiteral(":/artwork/blue_face.jpg");
    case Art::OrangeFace:
        return QStringLiteral(":/artwork/orange_face.jpg");
    case Art::DemoLogo:
        return QStringLiteral(":/artwork/demo_logo.jpg");
    case Art::ProductLogo:
        return QStringLiteral(":/artwork/product_logo.jpg");
    case Art::MakerCard:
        return QStringLiteral(":/artwork/maker_card.jpg");
    case Art::AddressStrip:
        return QStringLiteral(":/artwork/address_strip.jpg");
    case Art::WordMark:
        return QStringLiteral(":/artwork/word_mark.jpg");
    case Art::MenuPanel:
        return QStringLiteral(":/artwork/menu_panel.jpg");
    case Art::OrderingPanel:
        return QStringLiteral(":/artwork/ordering_panel.jpg");
    }
    return {};
}

namespace {

QHash<Art, QPixmap>& loaded()
{
    static QHash<Art, QPixmap> pixmaps;
    return pixmaps;
}

// Pictures to be decoded, shared by a worker thread and the GUI thread: each takes the next
// picture no one has started; the GUI thread decodes a picture it needs itself unless the worker
// is already at it, and helps with the queue while it waits. Pixmaps are made from the images on
// the GUI thread.
class Preload {
public:
    void start(const QList<Art>& pictures)
    {
        {
            const std::lock_guard lock(mutex_);
            for (const Art art : pictures)
                if (!states_.contains(art))
                    states_.insert(art, State::Waiting);
            queue_.append(pictures);
            if (running_)
                return;
            running_ = true;
        }
        if (worker_.joinable())
            worker_.join(); // an earlier worker that ran out of pictures
        try {
            worker_ = std::thread([this] {
                while (takeNext()) {
                }
            });
        } catch (const std::system_error&) {
            const std::lock_guard lock(mutex_);
            running_ = false; // no thread to be had: the GUI thread decodes what it needs
        }
    }

    // Lets the worker finish the picture it is at and waits for it: pictures are not decoded
    // while the application object is taken down.
    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            queue_.clear();
        }
        if (worker_.joinable())
            worker_.join();
    }

    // The picture, decoded here or by the worker; a null image if it was never asked for. While
    // the worker is at the picture wanted, this thread decodes the next one waiting in the queue
    // rather than sit idle: two threads through a window's pictures.
    std::optional<QImage> take(Art art)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto state = states_.find(art);
            if (state == states_.end())
                return std::nullopt;
            if (images_.contains(art)) {
                states_.erase(state);
                return images_.take(art);
            }
            if (*state == State::Waiting) {
                QImage image = decodeUnlocked(state, lock);
                states_.remove(art);
                return image;
            }
            if (!decodeNext(lock))
                done_.wait(lock, [&] { return images_.contains(art); });
        }
    }

    ~Preload() { stop(); }

private:
    enum class State { Waiting, Decoding };

    // Marks the picture of `state` as being decoded and decodes it, with `lock` released
    // meanwhile.
    QImage decodeUnlocked(QHash<Art, State>::iterator state, std::unique_lock<std::mutex>& lock)
    {
        *state = State::Decoding;
        const Art art = state.key();
        lock.unlock();
        QImage image(artworkPath(art));
        lock.lock();
        return image;
    }

    // Decodes the next picture in the queue that no one has started, with `lock` released
    // meanwhile; false once nothing is left.
    bool decodeNext(std::unique_lock<std::mutex>& lock)
    {
        while (!queue_.isEmpty()) {
            const Art art = queue_.takeFirst();
            const auto state = states_.find(art);
            if (state == states_.end() || *state != State::Waiting)
                continue;
            QImage image = decodeUnlocked(state, lock);
            images_.insert(art, std::move(image));
            done_.notify_all();
            return true;
        }
        return false;
    }

    // The worker's step: false once nothing is left.
    bool takeNext()
    {
        std::unique_lock lock(mutex_);
        if (decodeNext(lock))
            return true;
        running_ = false;
        return false;
    }

    std::mutex mutex_;
    std::condition_variable done_;
    QList<Art> queue_;
    QHash<Art, State> states_;
    QHash<Art, QImage> images_;
    std::thread worker_;
    bool running_ = false; // a worker is taking pictures from the queue
};

Preload& preload()
{
    static Preload instance;
    return instance;
}

void stopPreloading()
{
    preload().stop();
}

} // namespace

void preloadArtwork(const QList<Art>& pictures)
{
    QList<Art> wanted;
    for (const Art art : pictures) {
        if (art != Art::None && !loaded().contains(art) && !wanted.contains(art))
            wanted.append(art);
    }
    if (wanted.isEmpty())
        return;
    static const bool stopsWithTheApplication = [] {
        qAddPostRoutine(stopPreloading);
        return true;
    }();
    Q_UNUSED(stopsWithTheApplication);
    preload().start(wanted);
}

QPixmap artworkPixmap(Art art)
{
    if (art == Art::None)
        return {};
    QHash<Art, QPixmap>& pixmaps = loaded();
    auto it = pixmaps.find(art);
    if (it == pixmaps.end()) {
        std::optional<QImage> image = preload().take(art);
        it = pixmaps.insert(art, image ? QPixmap::fromImage(std::move(*image))
                                       : QPixmap(artworkPath(art)));
    }
    return *it;
}

QCursor handCursor()
{
    static const QCursor cursor = [] {
        QFile file(artworkPath(Art::HandCursor));
        if (!file.open(QIODevice::ReadOnly))
            return QCursor(Qt::PointingHandCursor);
        const QByteArray bytes = file.readAll();
        // Taken from the window's preloaded pictures where it is one of them: the image reader
        // spends milliseconds on this small cursor, setting up colour conversions.
        const QPixmap image = artworkPixmap(Art::HandCursor);
        const std::optional<QPoint> hotSpot = cursorHotSpot(bytes);
        if (image.isNull() || !hotSpot)
            return QCursor(Qt::PointingHandCursor);
        return QCursor(image, hotSpot->x(), hotSpot->y());
    }();
    return cursor;
}
