// tvdemo: plays the demonstration that lies beside the program.

#include "windows/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tvdemo"));

    SlideShow show{DemoFolder(QCoreApplication::applicationDirPath())};
    MainWindow window(show);
    QObject::connect(&window, &MainWindow::endRequested, &app, [&window] {
        window.hide();
        QCoreApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
