/*
 * Maps each picture to its resource path and keeps the decoded pictures in one cache for the whole
 * program. preload starts decodes on the thread pool and records their futures. pixmap(art) later
 * takes a future's result, or decodes on the spot, and keeps the pixmap for good. The scaled
 * overload builds on pixmap(art), reading the doubled file when the screen needs more pixels, and
 * keeps only the last scale per picture. handCursor reads the cursor file for its hot spot and
 * takes its image from the cache.
 */
#include "forms/artwork/artwork.h"

#include "forms/artwork/cursor_file.h"

#include <QCursor>
#include <QFile>
#include <QtConcurrent>

#include <optional>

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

QString doubledArtworkPath(Art art)
{
    QString path = artworkPath(art);
    if (!path.endsWith(QLatin1String(".jpg")))
        return {};
    path.insert(path.size() - 4, QLatin1String("@2x"));
    return QFile::exists(path) ? path : QString();
}

ArtworkCache::~ArtworkCache()
{
    // Nothing decodes while the application is taken down.
    for (QFuture<QImage>& future : decoding_)
        future.waitForFinished();
}

void ArtworkCache::preload(const QList<Art>& pictures)
{
    for (const Art art : pictures) {
        // A picture already loaded or already decoding is skipped, so repeated preloads start no
        // second decode.
        if (art == Art::None || pixmaps_.contains(art) || decoding_.contains(art))
            continue;
        decoding_.insert(art,
                         QtConcurrent::run([path = artworkPath(art)] { return QImage(path); }));
    }
}

QPixmap ArtworkCache::pixmap(Art art)
{
    if (art == Art::None)
        return {};
    auto it = pixmaps_.find(art);
    if (it != pixmaps_.end())
        return *it;
    QImage image;
    if (const auto future = decoding_.find(art); future != decoding_.end()) {
        // result() waits for the decode; the future is dropped once its image is kept in pixmaps_.
        image = future->result();
        decoding_.erase(future);
    } else {
        image = QImage(artworkPath(art));
    }
    // The pixmap is kept even when the image is null, so a resource that fails to load is not read
    // again.
    return *pixmaps_.insert(art, QPixmap::fromImage(std::move(image)));
}

QPixmap ArtworkCache::pixmap(Art art, double scale, double devicePixelRatio)
{
    if (art == Art::None || (scale == 1 && devicePixelRatio == 1))
        return pixmap(art);
    // Device pixels per natural pixel: scale 1.5 on a screen of ratio 2 gives 3, so a 100×40
    // picture becomes 300×120.
    const double pixels = scale * devicePixelRatio;
    const auto it = scaled_.constFind(art);
    // Only a match of both scale and ratio is reused; any other request replaces the entry below.
    if (it != scaled_.cend() && it->scale == scale && it->devicePixelRatio == devicePixelRatio)
        return it->pixmap;

    const QPixmap natural = pixmap(art);
    // expandedTo keeps the target at least 1×1, so a tiny scale never asks for an empty image.
    const QSize target = (QSizeF(natural.size()) * pixels).toSize().expandedTo(QSize(1, 1));
    QImage source;
    if (const QString doubled = doubledArtworkPath(art); pixels > 1 && !doubled.isEmpty())
        source = QImage(doubled);
    // A doubled file that is absent, not wanted or fails to load leaves source null, and the
    // natural picture is scaled instead.
    if (source.isNull())
        source = natural.toImage();
    if (source.size() != target)
        source = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap result = QPixmap::fromImage(std::move(source));
    // The ratio makes the pixmap lay out at scale times its natural size in device-independent
    // units.
    result.setDevicePixelRatio(devicePixelRatio);
    scaled_.insert(art, {scale, devicePixelRatio, result});
    return result;
}

ArtworkCache& artwork()
{
    static ArtworkCache cache;
    return cache;
}

QCursor handCursor()
{
    // Built on the first call only; an unreadable file, a null image or no hot spot gives Qt's
    // pointing hand.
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
