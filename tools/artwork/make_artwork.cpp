// make_artwork OUTPUT_DIR
//
// Draws every built-in picture of the demonstration program and writes it into OUTPUT_DIR
// (normally forms/artwork). The maker's texts come from forms/branding.h, so after editing
// that header, rebuild this tool and run it again. The output is the same bytes on every run.
// Each JPEG picture NAME.jpg comes with NAME@2x.jpg, drawn at twice its width and height, which
// the program uses when it draws its windows larger than 1:1.

#include "forms/layout.h"
#include "icon_files.h"
#include "pictures.h"
#include "show/twips.h"
#include "tools/generator.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSize>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

using generator::fail;
using generator::makeFolder;

struct Photo {
    const char* file;
    QSize size; // drawn at
    int quality;
    std::function<QImage(int scale)> draw;
    Art shownBy = Art::None; // stored at the size the window shows it stretched to
};

// The pixel size of the stretched image showing `art` in `window`. Stored at that size, the
// picture needs no scaling when it is first painted, which shortens the start.
QSize shownSize(const layout::Window& window, Art art)
{
    for (const layout::Control& c : window.controls) {
        if (c.picture == art && c.kind == layout::Kind::Image && c.stretch && !c.container)
            return twips::toPixels(c.rect).size();
    }
    return {};
}

// Reads the file back with Qt and checks format and pixel size.
bool checkReadable(const QString& path, const QByteArray& format, const QSize& size)
{
    QImageReader reader(path, format);
    const QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("%1: cannot be read back: %2").arg(path, reader.errorString()));
    if (image.size() != size)
        return fail(QStringLiteral("%1: reads back as %2 x %3 pixels")
                        .arg(path)
                        .arg(image.width())
                        .arg(image.height()));
    return true;
}

void report(const QString& path, const QSize& size)
{
    std::printf("%-22s %4d x %-4d %7lld bytes\n", qPrintable(QFileInfo(path).fileName()),
                size.width(), size.height(), static_cast<long long>(QFileInfo(path).size()));
}

// The file name of `photo` drawn at `scale`: "name.jpg", "name@2x.jpg".
QString scaledName(const Photo& photo, int scale)
{
    const QString name = QString::fromLatin1(photo.file);
    if (scale == 1)
        return name;
    const QFileInfo info(name);
    return QStringLiteral("%1@%2x.%3").arg(info.completeBaseName()).arg(scale).arg(info.suffix());
}

bool writePhoto(const QDir& dir, const Photo& photo, int scale)
{
    const QString path = dir.filePath(scaledName(photo, scale));
    QImage image = photo.draw(scale);
    if (image.size() != photo.size * scale)
        return fail(QStringLiteral("%1: drawn at the wrong size").arg(path));
    QSize stored = image.size();
    if (photo.shownBy != Art::None) {
        const layout::Window& window =
            photo.shownBy == Art::MenuPanel ? layout::mainWindow() : layout::orderingWindow();
        stored = shownSize(window, photo.shownBy) * scale;
        if (stored.isEmpty())
            return fail(QStringLiteral("%1: no stretched image shows it").arg(path));
        image = image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(photo.quality);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(image))
        return fail(QStringLiteral("%1: %2").arg(path, writer.errorString()));
    if (!checkReadable(path, "jpeg", stored))
        return false;
    report(path, stored);
    return true;
}

bool writeWindowIcon(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("window_icon.ico"));
    const QImage image = drawWindowIcon();
    if (!writeIcon24(path, image))
        return fail(QStringLiteral("%1: cannot write").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot reopen").arg(path));
    const QByteArray head = file.read(22);
    if (head.size() != 22 || static_cast<unsigned char>(head[6]) != image.width() % 256 ||
        static_cast<unsigned char>(head[7]) != image.height() % 256)
        return fail(QStringLiteral("%1: directory entry has the wrong size").arg(path));
    if (!checkReadable(path, "ico", image.size()))
        return false;
    report(path, image.size());
    return true;
}

bool writeHandCursor(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("hand.cur"));
    const Picture16 hand = drawHandCursor();
    if (!writeCursor16(path, hand, handHotX, handHotY))
        return fail(QStringLiteral("%1: cannot write").arg(path));
    if (!checkReadable(path, "cur", QSize(hand.width, hand.height)))
        return false;
    report(path, QSize(hand.width, hand.height));
    return true;
}

bool drawArtwork(const QDir& dir)
{
    if (!makeFolder(dir))
        return false;

    const Photo photos[] = {
        {"wallpaper.jpg", {1024, 768}, 90, drawWallpaper},
        {"glass_face.jpg", {207, 76}, 95, drawGlassFace},
        {"light_face.jpg", {140, 72}, 95, drawLightFace},
        {"turquoise_face.jpg", {255, 33}, 95, drawTurquoiseFace},
        {"blue_face.jpg", {241, 38}, 95, drawBlueFace},
        {"orange_face.jpg", {270, 50}, 95, drawOrangeFace},
        {"demo_logo.jpg", {408, 124}, 92, drawDemoLogo},
        {"product_logo.jpg", {416, 150}, 92, drawProductLogo},
        {"maker_card.jpg", {250, 356}, 90, drawMakerCard},
        {"address_strip.jpg", {883, 24}, 90, drawAddressStrip},
        {"word_mark.jpg", {392, 55}, 90, drawWordMark},
        {"menu_panel.jpg", {1024, 768}, 88, drawMenuPanel, Art::MenuPanel},
        {"ordering_panel.jpg", {1024, 768}, 88, drawOrderingPanel, Art::OrderingPanel},
    };

    bool ok = true;
    for (const Photo& photo : photos) {
        for (const int scale : {1, 2})
            ok = writePhoto(dir, photo, scale) && ok;
    }
    ok = writeWindowIcon(dir) && ok;
    return writeHandCursor(dir) && ok;
}

} // namespace

int main(int argc, char** argv)
{
    return generator::run(argc, argv, "OUTPUT_DIR", drawArtwork);
}
