#include "pictures/library_warnings.h"

#include <QByteArrayView>

#include <atomic>
#include <cstdarg>
#include <dlfcn.h>
#include <mutex>

namespace decoding {

namespace {

std::atomic<QtMessageHandler> previousHandler{nullptr};

void dropOrPassOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isLibraryWarning(type, context.category, message))
        return;
    if (const QtMessageHandler previous = previousHandler.load())
        previous(type, context, message);
}

// libtiff prints its errors and warnings itself unless it is given functions of its own for
// them, and Qt's TIFF plugin gives it none. The program does not link libtiff: the plugin brings
// it when it is installed. So it is looked for by name; the plugin, loaded later, finds the same
// library with these functions already in place.
using TiffMessage = void (*)(const char* module, const char* format, va_list arguments);
using SetTiffMessage = TiffMessage (*)(TiffMessage);

void ignoreTiffMessage(const char*, const char*, va_list) {}

void quietenLibtiff()
{
    void* libtiff = ::dlopen("libtiff.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!libtiff)
        return; // no TIFF plugin either: nothing reads TIFF
    for (const char* setter : {"TIFFSetErrorHandler", "TIFFSetWarningHandler"}) {
        if (void* found = ::dlsym(libtiff, setter))
            reinterpret_cast<SetTiffMessage>(found)(ignoreTiffMessage);
    }
    // Kept loaded for the rest of the program's life, so that the functions stay in place.
}

} // namespace

bool isLibraryWarning(QtMsgType type, const char* category, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        return false;
    const QByteArrayView name(category ? category : "");
    if (name.startsWith("qt.gui.imageio") || name.startsWith("qt.imageformats"))
        return true;
    if (message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return true;
    // libpng's warnings as Qt's PNG reader passed them on before it had a category of its own.
    return (name.isEmpty() || name == "default") && message.startsWith(u"libpng ");
}

void quietenLibraryWarnings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        quietenLibtiff();
        previousHandler = qInstallMessageHandler(dropOrPassOn);
    });
}

} // namespace decoding
