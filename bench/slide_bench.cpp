// Time to show one slide (playlist line, load, fit, caption) against one plain full decode of
// the same JPEG, measured side by side in one run. Prints medians in milliseconds.
//
//   cmake -S . -B build -DTVDEMO_BUILD_BENCH=ON && cmake --build build --target slide_bench
//   QT_QPA_PLATFORM=offscreen build/bench/slide_bench [repetitions]

#include "shell/tv_demo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Something like a screenshot or photo: gradients, shapes and text, so the JPEG has real detail.
QImage content(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(20, 60, 140));
    g.setColorAt(1, QColor(220, 235, 250));
    p.fillRect(image.rect(), g);
    // The fixed seed gives the same ellipses on every run, so each size's JPEG and its timings
    // compare from run to run.
    QRandomGenerator random(42);
    for (int i = 0; i < 400; ++i) {
        // Setting the top byte makes every colour fully opaque.
        p.setBrush(QColor::fromRgb(random.generate() | 0xff000000));
        // Radii reach up to an eighth of each side; the +1 keeps the bound at least 1 for pictures
        // narrower or lower than 8 pixels.
        p.drawEllipse(QPointF(random.bounded(size.width()), random.bounded(size.height())),
                      random.bounded(size.width() / 8 + 1), random.bounded(size.height() / 8 + 1));
    }
    p.setPen(Qt::black);
    p.setFont(QFont("Liberation Sans", std::max(10, size.height() / 60)));
    // About 30 lines of text whatever the height: for 480 the step is 17, giving lines at 0, 17, …
    // 476; the +1 keeps the step above zero.
    for (int y = 0; y < size.height(); y += size.height() / 30 + 1)
        p.drawText(10, y, "pH 7,45  Leitfähigkeit 512 µS/cm  Calcitlösekapazität −3,2 mg/l");
    return image;
}

// One untimed warm-up call, then `repetitions` timed calls sorted; the middle element is returned,
// the upper of the two middles for an even count (15 runs give index 7).
double medianMs(int repetitions, const std::function<void()>& work)
{
    std::vector<double> times;
    work(); // warm-up
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // A missing, zero or unreadable argument still gives at least one repetition; 15 without one.
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    const QList<QSize> sizes = {{640, 480}, {800, 600},   {1024, 768},
                                {1920, 1080}, {4000, 3000}, {8000, 6000}};
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("tvpics");
    QByteArray script;
    for (const QSize& s : sizes) {
        const QString name = QString("%1x%2.jpg").arg(s.width()).arg(s.height());
        content(s).save(dir.filePath("tvpics/" + name), "JPEG", 85);
        // One five-line record per picture, in the order of `sizes`, so record k + 1 shows size k.
        script += name.toLatin1() + "\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nBildunterschrift\r\n";
    }
    QFile f(dir.filePath("tv_1.dmo"));
    f.open(QIODevice::WriteOnly);
    f.write(script);
    f.close();

    // The window is loaded and the script above is read before any slide is shown.
    tv_demo window(dir.path());
    window.Form_Load();
    window.dmo_laden("tv_1.dmo");
    window.vis_1(0);

    std::printf("%-11s %12s %14s %8s\n", "picture", "slide (ms)", "decode (ms)", "ratio");
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QString path =
            dir.filePath(QString("tvpics/%1x%2.jpg").arg(sizes[i].width()).arg(sizes[i].height()));
        const auto xk = static_cast<std::int16_t>(i + 1);
        const double slide = medianMs(repetitions, [&] { window.demoshow(xk); });
        const double decode = medianMs(repetitions, [&] {
            QImageReader reader(path);
            // 0 lifts Qt's allocation limit, so the reference decodes every size.
            reader.setAllocationLimit(0);
            const QImage image = reader.read();
            Q_ASSERT(!image.isNull());
        });
        // A ratio above 1 means the slide took longer than the bare decode of its picture.
        std::printf("%5dx%-5d %12.2f %14.2f %8.2f\n", sizes[i].width(), sizes[i].height(), slide,
                    decode, slide / decode);
    }
    return 0;
}
