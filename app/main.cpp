// tvdemo: plays the demonstration that lies beside the program.

#include "windows/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tvdemo"));
    // The menu entry's name: Wayland desktops match the window to tervalin-demo.desktop by it,
    // as X11 desktops do by the window class ("tvdemo", from the application name).
    QGuiApplication::setDesktopFileName(QStringLiteral("tervalin-demo"));

    SlideShow show{DemoFolder(QCoreApplication::applicationDirPath())};
    MainWindow window(show);
    QObject::connect(&window, &MainWindow::endRequested, &app, [&window] {
        window.hide();
        QCoreApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
