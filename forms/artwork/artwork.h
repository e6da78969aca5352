#pragma once

#include <QList>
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
class QPixmap;

// The picture itself, loaded once and shared by every control that shows it.
QPixmap artworkPixmap(Art art);

// Starts decoding `pictures` on a worker thread; artworkPixmap() takes them from there (waiting
// for the worker if need be). A window's pictures decode while the GUI thread loads its fonts.
void preloadArtwork(const QList<Art>& pictures);

// The hand cursor, with the hot spot its file gives (the fingertip).
QCursor handCursor();
