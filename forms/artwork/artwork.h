#pragma once

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

// The program's own pictures, built into it as resources.
enum class Art {
    None,
    Wallpaper,
    WindowIcon,
    HandCursor,
    GlassFace,
    LightFace,
    TurquoiseFace,
    BlueFace,
    OrangeFace,
    DemoLogo,
    ProductLogo,
    MakerCard,
    AddressStrip,
    WordMark,
    MenuPanel,
    OrderingPanel,
};

// Resource path of a picture (":/artwork/…"); empty for Art::None. The photographs are also
// drawn at twice their size (":/artwork/…@2x.jpg"), for forms drawn larger than laid out.
QString artworkPath(Art art);
QString doubledArtworkPath(Art art); // empty where there is none

class QCursor;

// The program's pictures as pixmaps, each loaded once. A window's pictures are decoded on the
// thread pool while its fonts load; asking for one that is still waiting in the pool decodes it
// on the spot (QFuture runs a task that has not started in the thread that waits for it).
class ArtworkCache {
public:
    ~ArtworkCache();

    // Starts decoding `pictures` on the thread pool, those not loaded or started yet.
    void preload(const QList<Art>& pictures);
    // The picture, shared by every control that shows it; null for Art::None.
    QPixmap pixmap(Art art);
    // The picture for a form drawn at `scale` on a screen of `devicePixelRatio`: `scale` times
    // its natural size, made from the picture drawn at twice the size when that is sharper.
    // At scale 1 on an ordinary screen it is pixmap(art).
    QPixmap pixmap(Art art, double scale, double devicePixelRatio);

private:
    struct Scaled {
        double scale = 0;
        double devicePixelRatio = 0;
        QPixmap pixmap;
    };

    QHash<Art, QFuture<QImage>> decoding_;
    QHash<Art, QPixmap> pixmaps_;
    QHash<Art, Scaled> scaled_; // the last scale each picture was asked for
};

// The program's one cache.
ArtworkCache& artwork();

inline QPixmap artworkPixmap(Art art)
{
    return artwork().pixmap(art);
}
inline QPixmap artworkPixmap(Art art, double scale, double devicePixelRatio)
{
    return artwork().pixmap(art, scale, devicePixelRatio);
}
inline void preloadArtwork(const QList<Art>& pictures)
{
    artwork().preload(pictures);
}

// The hand cursor, with the hot spot its file gives (the fingertip).
QCursor handCursor();
