// The reference for start-up: the least a Qt Widgets program does to show a window of the main
// window's size, 1016 × 729 pixels, with nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Leeres Fenster"));
    window.setFixedSize(1016, 729);
    window.show();
    return QApplication::exec();
}
