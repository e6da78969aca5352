// One show in a process of its own, for its peak memory: the main window, a script loaded, every
// slide of it shown and painted in turn on the offscreen platform, its pictures decoded as the
// program decodes them (on their own thread, the next one ahead). Prints the process's peak
// resident size (VmHWM) and how many slides showed a newly decoded picture.
//
//   show_peak <demo folder> <module>

#include "forms/controls/image_control.h"
#include "tools/testkit/process_status.h"
#include "windows/main_window.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: show_peak <demo folder> <module>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", TVDEMO_OFFSCREEN_PLATFORM);
    QApplication app(argc, argv);

    const DemoFolder folder(QString::fromLocal8Bit(argv[1]));
    const int module = QString::fromLocal8Bit(argv[2]).toInt();
    if (!folder.readScript(module, script_reader::maxPlaylistLines).ok)
        return 1;
    SlideShow::Services services; // the program's own threads, with a clock told when to tick
    services.clock = std::make_unique<ManualClock>();
    SlideShow show(folder, std::move(services));
    MainWindow window(show);
    window.show();
    QCoreApplication::processEvents();
    const long before = testkit::statusKilobytes("VmHWM");

    const auto settle = [&show] {
        while (show.choosing() || show.starting() || show.slideWaiting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents(); // painted
    };
    show.selectModule(module);
    show.start();
    settle();
    const auto slides = static_cast<int>(show.playlist().size());
    int decoded = 0;
    qint64 previous = 0;
    for (int k = 1; k <= slides; ++k) {
        if (k > 1) {
            show.tick();
            settle();
        }
        const qint64 key = window.controls().slideImage->picture().cacheKey();
        decoded += key != previous;
        previous = key;
    }
    std::printf("VmHWM %ld kB, before the show %ld kB, slides %d, decoded %d\n",
                testkit::statusKilobytes("VmHWM"), before, slides, decoded);
    return 0;
}
