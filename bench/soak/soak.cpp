// A long show at the fastest pace: a show of a few hundred slides driven through many slide
// changes (20000 by default), each picture decoded ahead on its own thread as in the program,
// painted each time, with the resident memory sampled as it goes.
// Memory must stay flat after warm-up; built with the sanitizers, LeakSanitizer checks at exit
// that nothing leaked.
//
//   soak [changes]

#include "tools/testkit/process_status.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double megabytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / 1024.0;
}

QImage slide(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QRandomGenerator random(static_cast<quint32>(seed));
    p.fillRect(image.rect(), QColor::fromHsv(seed * 37 % 360, 60, 230));
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromRgb(random.generate() | 0xff000000));
        p.drawRect(random.bounded(size.width()), random.bounded(size.height()),
                   random.bounded(size.width() / 4 + 1), random.bounded(size.height() / 4 + 1));
    }
    p.drawText(20, 40, QStringLiteral("Folie %1").arg(seed));
    return image;
}

// Writes the pictures and a script of `records` slides that use them in turn.
void writeDemo(const QString& folder, int records)
{
    const QList<QSize> sizes = {{800, 600}, {640, 480}, {1024, 768},  {800, 600}, {1920, 1080},
                                {600, 900}, {800, 600}, {4000, 3000}, {320, 240}, {1280, 1024}};
    QDir(folder).mkpath(QStringLiteral("tvpics"));
    for (int i = 0; i < sizes.size(); ++i)
        slide(sizes[i], i).save(folder + QStringLiteral("/tvpics/s%1.jpg").arg(i), "JPEG", 85);
    QByteArray script;
    for (int r = 0; r < records; ++r) {
        const QByteArray caption =
            QByteArray("Folie ") + QByteArray::number(r) + " mit einer Bildunterschrift, die " +
            QByteArray(static_cast<qsizetype>(r % 7) * 12, 'x') + " umbricht";
        script += "s" + QByteArray::number(r % sizes.size()) + ".jpg\r\n0,0\r\n" +
                  QByteArray::number(9 + r % 5) + (r % 2 ? ",wahr" : ",falsch") +
                  ",0,0\r\n0,0\r\n\"" + caption + "\"\r\n";
    }
    QFile file(folder + QStringLiteral("/tv_1.dmo"));
    if (file.open(QIODevice::WriteOnly))
        file.write(script);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", TVDEMO_OFFSCREEN_PLATFORM);
    QApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    constexpr int records = 300;

    QTemporaryDir dir;
    writeDemo(dir.path(), records);
    long warm = 0;
    long last = 0;
    {
        // Pictures decoded as the program decodes them: on their own thread, the next one ahead.
        SlideShow::Services services; // the program's own threads, with a clock told when to tick
        services.clock = std::make_unique<ManualClock>();
        SlideShow show(DemoFolder(dir.path()), std::move(services));
        MainWindow window(show);
        window.show();
        const auto settle = [&show] {
            while (show.choosing() || show.starting() || show.slideWaiting())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            QCoreApplication::processEvents(); // paint, as the clock's event loop would
        };

        QElapsedTimer clock;
        clock.start();
        std::printf("%8s %10s %10s %8s\n", "changes", "RSS (MB)", "peak (MB)", "seconds");
        int shown = 0;
        while (shown < changes) {
            show.selectModule(1);
            show.start();
            settle();
            // One playlist: slides 2 … 300, then one past the last, then the end.
            while (show.transport().running() && shown < changes) {
                show.tick();
                settle();
                ++shown;
                if (shown % 1000 == 0) {
                    const long rss = testkit::statusKilobytes("VmRSS");
                    if (shown == 1000)
                        warm = rss;
                    last = rss;
                    std::printf("%8d %10.1f %10.1f %8.1f\n", shown, megabytes(rss),
                                megabytes(testkit::statusKilobytes("VmHWM")),
                                static_cast<double>(clock.elapsed()) / 1000.0);
                    std::fflush(stdout);
                }
            }
        }
    }
    std::printf("after warm-up %.1f MB, at the end %.1f MB, growth %.1f MB\n", megabytes(warm),
                megabytes(last), megabytes(last - warm));
    return 0;
}
