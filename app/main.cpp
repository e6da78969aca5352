#include "shell/tv_demo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tvdemo"));

    tv_demo window(QCoreApplication::applicationDirPath());
    QObject::connect(&window, &tv_demo::endRequested, &app, [&window] {
        window.hide();
        QCoreApplication::quit();
    });
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
