/*
 * Resolves each Art value to its picture in the Qt resource system and loads it on demand.
 * artworkPath maps values to resource paths, and artworkPixmap keeps every loaded pixmap in one
 * process-wide cache. handCursor builds the hand cursor once, from its cursor file and a hot spot
 * read from the same bytes.
 */
#include "forms/pictures/artwork.h"

#include "forms/pictures/cursor_file.h"

#include <QCursor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPixmap>

QString artworkPath(Art art)
{
    // Art::None, and any value outside the cases, gives an empty path.
    switch (art) {
    case Art::None:
        return {};
    case Art::Wallpaper:
        return QStringLiteral(":/pictures/wallpaper.jpg");
    case Art::WindowIcon:
        return QStringLiteral(":/pictures/window_icon.ico");
    case Art::HandCursor:
        return QStringLiteral(":/pictures/hand.cur");
    case Art::GlassFace:
        return QStringLiteral(":/pictures/glass_face.jpg");
    case Art::LightFace:
        return QStringLiteral(":/pictures/light_face.jpg");
    case Art::TurquoiseFace:
        return QStringLiteral(":/pictures/turquoise_face.jpg");
    case Art::BlueFace:
        return QStringLiteral(":/pictures/blue_face.jpg");
    case Art::OrangeFace:
        return QStringLiteral(":/pictures/orange_face.jpg");
    case Art::DemoLogo:
        return QStringLiteral(":/pictures/demo_logo.jpg");
    case Art::ProductLogo:
        return QStringLiteral(":/pictures/product_logo.jpg");
    case Art::MakerCard:
        return QStringLiteral(":/pictures/maker_card.jpg");
    case Art::AddressStrip:
        return QStringLiteral(":/pictures/address_strip.jpg");
    case Art::WordMark:
        return QStringLiteral(":/pictures/word_mark.jpg");
    case Art::MenuPanel:
        return QStringLiteral(":/pictures/menu_panel.jpg");
    case Art::OrderingPanel:
        return QStringLiteral(":/pictures/ordering_panel.jpg");
    }
    return {};
}

QPixmap artworkPixmap(Art art)
{
    // A cache shared by every caller. A picture that fails to load is cached as a null pixmap, so
    // each file is read at most once.
    static QHash<Art, QPixmap> loaded;
    // None is answered before the cache, so it never takes an entry.
    if (art == Art::None)
        return {};
    auto it = loaded.find(art);
    if (it == loaded.end())
        it = loaded.insert(art, QPixmap(artworkPath(art)));
    return *it;
}

QCursor handCursor()
{
    // Built once on first use. Each failure (a file that will not open, bytes Qt cannot decode as
    // CUR, or bytes without a hot spot) falls back to Qt's pointing-hand cursor.
    static const QCursor cursor = [] {
        QFile file(artworkPath(Art::HandCursor));
        if (!file.open(QIODevice::ReadOnly))
            return QCursor(Qt::PointingHandCursor);
        const QByteArray bytes = file.readAll();
        const QPixmap image = QPixmap::fromImage(QImage::fromData(bytes, "CUR"));
        const std::optional<QPoint> hotSpot = cursorHotSpot(bytes);
        if (image.isNull() || !hotSpot)
            return QCursor(Qt::PointingHandCursor);
        return QCursor(image, hotSpot->x(), hotSpot->y());
    }();
    return cursor;
}
