// make_sample_demo OUTPUT_DIR
//
// Writes believable sample content for the demonstration player: the demo scripts
// tv_1.dmo … tv_8.dmo and the slides they name in OUTPUT_DIR/tvpics. The slides are screenshots
// of the calculation modules, drawn here; the captions explain them. Every run writes the same
// bytes.

#include "script_file.h"
#include "slides.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <cstdio>

namespace {

struct Module {
    int number;
    const char* name;
    std::vector<Slide> (*slides)();
};

bool fail(const QString& message)
{
    std::fprintf(stderr, "make_sample_demo: %s\n", qPrintable(message));
    return false;
}

// The caption area of the player: 467 x 84 pixels, Arial-like text at the record's size.
bool captionFits(const Slide& s)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(s.fontPoints * 96.0 / 72.0));
    font.setBold(s.bold);
    const QRect used =
        QFontMetrics(font).boundingRect(QRect(0, 0, 467, 10000), Qt::TextWordWrap, s.caption);
    if (used.height() > 84)
        return fail(QStringLiteral("%1: caption needs %2 pixels of height, 84 are there")
                        .arg(s.file)
                        .arg(used.height()));
    return true;
}

QImage render(const Slide& s)
{
    QImage image(s.size, QImage::Format_RGB32);
    image.fill(ui::colour::face);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::Antialiasing, false);
    s.draw(p, QRect(QPoint(0, 0), s.size));
    p.end();
    return image;
}

bool writePicture(const QDir& pics, const Slide& s)
{
    const QString path = pics.filePath(s.file);
    const QImage image = render(s);
    const QByteArray format = s.format == PictureFormat::Bmp ? "bmp" : "jpeg";
    QImageWriter writer(path, format);
    if (s.format == PictureFormat::Jpeg) {
        writer.setQuality(s.quality);
        writer.setOptimizedWrite(true);
        writer.setProgressiveScanWrite(false);
    }
    const QImage out =
        s.format == PictureFormat::Bmp ? image.convertToFormat(QImage::Format_RGB888) : image;
    if (!writer.write(out))
        return fail(QStringLiteral("%1: %2").arg(path, writer.errorString()));
    QImageReader reader(path, format);
    const QImage back = reader.read();
    if (back.isNull() || back.size() != s.size)
        return fail(QStringLiteral("%1: does not read back at %2 x %3")
                        .arg(path)
                        .arg(s.size.width())
                        .arg(s.size.height()));
    std::printf("  %-16s %4d x %-4d %8lld bytes\n", qPrintable(s.file), s.size.width(),
                s.size.height(), static_cast<long long>(QFileInfo(path).size()));
    return true;
}

// Reads a written script back as the player would and compares it with what was meant.
bool checkScript(const QString& path, const QDir& pics, const std::vector<Slide>& slides)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot reopen").arg(path));
    const QByteArray bytes = file.readAll();
    if (bytes.contains("\n") && bytes.count("\r\n") != bytes.count("\n"))
        return fail(QStringLiteral("%1: a line does not end in CR LF").arg(path));
    const QStringList f = script_file::fields(script_file::decode(bytes));
    if (f.size() != static_cast<qsizetype>(slides.size()) * 10)
        return fail(QStringLiteral("%1: %2 fields for %3 slides")
                        .arg(path)
                        .arg(f.size())
                        .arg(slides.size()));
    for (size_t i = 0; i < slides.size(); ++i) {
        const qsizetype b = static_cast<qsizetype>(i) * 10;
        if (f[b] != slides[i].file || !QFileInfo::exists(pics.filePath(f[b])))
            return fail(
                QStringLiteral("%1: record %2 names \"%3\"").arg(path).arg(i + 1).arg(f[b]));
        if (f[b + 9] != slides[i].caption)
            return fail(QStringLiteral("%1: caption %2 does not read back").arg(path).arg(i + 1));
        if (f[b + 4] != (slides[i].bold ? QLatin1String("wahr") : QLatin1String("falsch")))
            return fail(QStringLiteral("%1: record %2 has bold flag \"%3\"")
                            .arg(path)
                            .arg(i + 1)
                            .arg(f[b + 4]));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_sample_demo OUTPUT_DIR\n");
        return 2;
    }
    QDir dir(args.at(1));
    if (!dir.mkpath(QStringLiteral("tvpics"))) {
        fail(QStringLiteral("cannot create %1/tvpics").arg(args.at(1)));
        return 1;
    }
    const QDir pics(dir.filePath(QStringLiteral("tvpics")));

    const Module modules[] = {
        {1, "Grundmodul", basicModuleSlides},
        {2, "Entsäuerung", deacidSlides},
        {3, "Mischwasser", mixingSlides},
        {4, "Filtration Fe/Mn", ironManganeseSlides},
        {5, "Desinfektion/Dos.", disinfectionSlides},
        {6, "Rohrleitung/Behälter", pipeTankSlides},
        {7, "Osmose", osmosisSlides},
        {8, "GWP / DEW / Planer-Tool", plannerSlides},
    };

    const QRegularExpression goodName(QStringLiteral("^[a-z0-9_]{1,11}\\.(jpg|bmp)$"));
    QSet<QString> names;
    bool ok = true;
    int total = 0;
    for (const Module& m : modules) {
        const std::vector<Slide> slides = m.slides();
        std::printf("tv_%d.dmo  %s: %zu slides\n", m.number, m.name, slides.size());
        std::vector<script_file::Record> records;
        for (const Slide& s : slides) {
            if (!goodName.match(s.file).hasMatch() || s.file.size() > 15)
                ok = fail(QStringLiteral("bad picture name \"%1\"").arg(s.file));
            if (names.contains(s.file))
                ok = fail(QStringLiteral("picture \"%1\" drawn twice").arg(s.file));
            names.insert(s.file);
            ok = captionFits(s) && ok;
            ok = writePicture(pics, s) && ok;
            records.push_back({s.file, s.fontPoints, s.bold, s.caption});
        }
        total += static_cast<int>(slides.size());
        QString error;
        const QByteArray bytes = script_file::encode(records, &error);
        if (bytes.isEmpty()) {
            ok = fail(QStringLiteral("tv_%1.dmo: %2").arg(m.number).arg(error));
            continue;
        }
        const QString path = dir.filePath(QStringLiteral("tv_%1.dmo").arg(m.number));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            ok = fail(QStringLiteral("%1: cannot write").arg(path));
            continue;
        }
        file.close();
        ok = checkScript(path, pics, slides) && ok;
    }

    // Pictures no script names any more.
    for (const QString& f : pics.entryList(QDir::Files))
        if (!names.contains(f))
            std::fprintf(stderr, "make_sample_demo: note: %s is not named by any script\n",
                         qPrintable(f));

    std::printf("%d slides in 8 scripts\n", total);
    return ok ? 0 : 1;
}
