// One show in a process of its own, for its peak memory: the main window, a script loaded, every
// slide of it shown and painted in turn on the offscreen platform. Prints the process's peak
// resident size (VmHWM) and how many slides showed a newly decoded picture.
//
//   show_peak <application folder> <script>

#include "forms/controls/image_control.h"
#include "forms/controls/list_box.h"
#include "shell/tv_demo.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLong();
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: show_peak <application folder> <script>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    tv_demo window(QString::fromLocal8Bit(argv[1]));
    window.Form_Load();
    if (!window.dmo_laden(QString::fromLocal8Bit(argv[2])).ok)
        return 1;
    window.vis_1(0);
    window.show();
    QCoreApplication::processEvents();
    const long before = statusKilobytes("VmHWM:");

    const auto slides = static_cast<int>(window.List2()->count());
    int decoded = 0;
    qint64 previous = 0;
    for (int k = 1; k <= slides; ++k) {
        window.demoshow(static_cast<std::int16_t>(k));
        QCoreApplication::processEvents();
        const qint64 key = window.Image6()->picture().cacheKey();
        decoded += key != previous;
        previous = key;
    }
    std::printf("VmHWM %ld kB, before the show %ld kB, slides %d, decoded %d\n",
                statusKilobytes("VmHWM:"), before, slides, decoded);
    return 0;
}
