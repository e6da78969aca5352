// x11shot DISPLAY TITLE-PREFIX OUT.png [TIMEOUT-MS]
// Waits for a window whose title starts with TITLE-PREFIX, lets it settle, and saves a picture
// of its inner area. Exit status 0 when the picture was saved.
// x11shot DISPLAY
// Exit status 0 when an X server answers on DISPLAY.

#include "tools/x11/x11_display.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 2)
        return X11Display::open(args.at(1)) ? 0 : 1;
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: x11shot DISPLAY [TITLE-PREFIX OUT.png [TIMEOUT-MS]]\n");
        return 2;
    }
    const auto display = X11Display::open(args.at(1));
    if (!display) {
        std::fprintf(stderr, "x11shot: cannot open display %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const int timeout = args.size() > 4 ? args.at(4).toInt() : 20000;
    const auto window = display->waitForWindow(args.at(2), timeout);
    if (!window) {
        std::fprintf(stderr, "x11shot: no window titled \"%s…\" appeared\n",
                     qPrintable(args.at(2)));
        return 1;
    }
    QThread::msleep(1000); // let the first paint finish
    if (!display->grab(window).save(args.at(3), "PNG")) {
        std::fprintf(stderr, "x11shot: cannot write %s\n", qPrintable(args.at(3)));
        return 1;
    }
    return 0;
}
