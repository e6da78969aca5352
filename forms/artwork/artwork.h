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

// Resource path of a picture (":/artwork/…"); empty for Art::None.
QString artworkPath(Art art);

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

private:
    QHash<Art, QFuture<QImage>> decoding_;
    QHash<Art, QPixmap> pixmaps_;
};

// The program's one cache.
ArtworkCache& artwork();

inline QPixmap artworkPixmap(Art art)
{
    return artwork().pixmap(art);
}
inline void preloadArtwork(const QList<Art>& pictures)
{
    artwork().preload(pictures);
}

// The hand cursor, with the hot spot its file gives (the fingertip).
QCursor handCursor();
