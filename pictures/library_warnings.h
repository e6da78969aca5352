#pragma once

#include <QString>
#include <QtGlobal>

// The image-reading libraries say what they find wrong with a file on standard error: libpng and
// the Qt image readers through Qt's messages, libtiff by printing it itself. A damaged picture
// is reported by the program with its reason, once, where it belongs; these lines are noise
// (thousands for a folder of broken files) and would break the promise that standard error says
// nothing else. So is Qt's notice, on every start without XDG_RUNTIME_DIR (a service, an autostart
// under some session managers), that it uses a runtime folder of its own instead, which is all
// it needs. Both programs call quietenLibraryWarnings() once, before they make the application.
namespace decoding {

// From now on, warnings and lesser messages of Qt's image readers (the "qt.gui.imageio" and
// "qt.imageformats" categories, libpng's warnings among them) and the runtime folder's notice
// are dropped, and so is everything libtiff would print; every other message goes on to the
// message handler installed before.
// Calling it again changes nothing.
void quietenLibraryWarnings();

// Whether a message of `type` in `category` is one that quietenLibraryWarnings() drops.
bool isLibraryWarning(QtMsgType type, const char* category, const QString& message);

} // namespace decoding
