// The references for start-up: the least a Qt Widgets program does to show a window of the main
// window's size, 1016 × 729 pixels, with nothing in it; built as text_window (WITH_TEXT_LINE),
// the same window showing one line of text, which is what it takes to start the fonts.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
#ifdef WITH_TEXT_LINE
    window.setWindowTitle(QStringLiteral("Fenster mit Text"));
    auto* line = new QLabel(QStringLiteral("Eine Zeile Text"), &window);
    line->move(20, 20);
#else
    window.setWindowTitle(QStringLiteral("Leeres Fenster"));
#endif
    window.setFixedSize(1016, 729);
    window.show();
    return QApplication::exec();
}
