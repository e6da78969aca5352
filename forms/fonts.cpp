#include "forms/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace {

// A program folder that brings its own fonts (the portable folder: fonts/ beside the program)
// makes them known to the program, so that its faces are found on a machine that lacks them;
// elsewhere the system's fonts serve. Once, as soon as there is an application to add them to.
void addFontsBesideProgram()
{
    static std::atomic<bool> added = false;
    static std::mutex adding;
    if (added.load(std::memory_order_acquire))
        return;
    const std::lock_guard lock(adding);
    if (added.load(std::memory_order_relaxed) ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    added.store(true, std::memory_order_release);
}

} // namespace

int fontPixels(double points, double scale)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0 * scale));
}

QFont fontFor(layout::Face face, double points, bool bold, double scale)
{
    addFontsBesideProgram();
    QFont font;
    switch (face) {
    case layout::Face::Arial:
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        break;
    case layout::Face::ArialNarrow:
        font.setFamilies(
            {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow")});
        font.setStretch(QFont::Condensed);
        break;
    case layout::Face::MsSansSerif:
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Liberation Sans")});
        break;
    }
    font.setStyleHint(QFont::SansSerif);
    // Form text is set without kerning, as the forms were drawn; labels rely on it to measure
    // their captions a character at a time.
    font.setKerning(false);
    font.setPixelSize(std::max(1, fontPixels(points, scale)));
    font.setBold(bold);
    return font;
}
