// make_sample_demo DEMO_DIR
//
// Draws the pictures of the sample demo for the demonstration player. The demo scripts
// DEMO_DIR/tv_1.dmo … tv_8.dmo, read with the player's own reader, say which pictures there are
// and hold their captions, font sizes and bold flags; the picture table in the module sources
// says how each picture is drawn (drawing, pixel size, format, JPEG quality). The pictures are
// screenshots of the calculation modules; they are written to DEMO_DIR/tvpics. The scripts are
// only read. Every run writes the same bytes.
//
// Nothing is written when a script cannot be read, when it names a picture the table does not
// know or a name the player would not find as meant (longer than 15 characters, or other than
// lower-case letters, digits and '_' with .jpg or .bmp), when the table holds a picture no
// script names, or when a caption does not fit the caption area as the player lays it out (with
// its own line wrapping and fonts). Each mistake is reported with its script and record.

#include "content/modules.h"
#include "content/script_reader.h"
#include "content/slide_values.h"
#include "forms/slide_caption.h"
#include "module_pictures.h"
#include "tools/generator.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

using generator::fail;

// The pictures of all modules.
std::vector<Picture> pictureTable()
{
    std::vector<Picture> table;
    for (auto part : {basicModulePictures, deacidPictures, mixingPictures, ironManganesePictures,
                      disinfectionPictures, pipeTankPictures, osmosisPictures, plannerPictures}) {
        const std::vector<Picture> rows = part();
        table.insert(table.end(), rows.begin(), rows.end());
    }
    return table;
}

// One slide of a script as the player reads it.
struct ScriptSlide {
    QString writtenName; // the picture name as the script writes it
    SlideValues values;  // what the player takes from the record's playlist line
};

struct Script {
    QString path;
    std::vector<ScriptSlide> slides;
};

// The picture names as the records write them. The playlist line keeps only the first 15
// characters of a name, so a longer one is seen here only.
QStringList writtenPictureNames(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = script_reader::decodeWindows1252(file.readAll());
    QStringList names;
    for (script_reader::RecordReader records(text); !records.atEnd();)
        names << records.next().fields[0].toString();
    return names;
}

bool readScript(const QString& path, Script& script)
{
    script.path = path;
    const script_reader::Result read = script_reader::read(path);
    if (!read.ok)
        return fail(QStringLiteral("%1: cannot be read: %2").arg(path, read.error));
    const LineList& lines = read.parsed.lines;
    if (read.parsed.incompleteLast)
        return fail(
            QStringLiteral("%1: the text ends inside record %2").arg(path).arg(lines.size()));
    const QStringList written = writtenPictureNames(path);
    if (written.size() != lines.size())
        return fail(QStringLiteral("%1: changed while it was read").arg(path));
    for (qsizetype i = 0; i < lines.size(); ++i)
        script.slides.push_back(
            {written[i], SlideValues::fromPlaylistLine(lines.at(i).toString())});
    return true;
}

// Whether the picture of one record is one the player finds and the table draws.
bool checkPictureName(const QString& where, const ScriptSlide& s,
                      const QHash<QString, const Picture*>& table)
{
    static const QRegularExpression goodName(QStringLiteral("^[a-z0-9_]+\\.(jpg|bmp)$"));
    if (s.writtenName.size() > 15)
        return fail(QStringLiteral("%1: picture name \"%2\" is longer than 15 characters; the "
                                   "player reads \"%3\"")
                        .arg(where, s.writtenName, s.values.pictureName));
    if (!goodName.match(s.writtenName).hasMatch())
        return fail(QStringLiteral("%1: picture name \"%2\" is not lower-case letters, digits and "
                                   "'_' with .jpg or .bmp")
                        .arg(where, s.writtenName));
    if (!table.contains(s.values.pictureName))
        return fail(QStringLiteral("%1: the picture table does not know \"%2\"")
                        .arg(where, s.values.pictureName));
    return true;
}

// Whether the caption shows whole in the player's caption area, laid out as the player's
// caption label lays it out, in its font at the record's size and weight.
bool captionFits(const QString& where, const SlideValues& v)
{
    const slide_caption::Fit fit = slide_caption::fit(v.caption, v.fontSize, v.bold);
    if (fit.whole)
        return true;
    return fail(QStringLiteral("%1: the caption does not fit: %2 lines of it fit at %3 points%4, "
                               "these words are cut off: \"%5\"")
                    .arg(where)
                    .arg(fit.linesShown)
                    .arg(v.fontSize)
                    .arg(v.bold ? QStringLiteral(" bold") : QString())
                    .arg(fit.notSeen));
}

QImage render(const Picture& picture)
{
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(ui::colour::face);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::Antialiasing, false);
    picture.draw(p, QRect(QPoint(0, 0), picture.size));
    p.end();
    return image;
}

bool writePicture(const QDir& pics, const Picture& picture)
{
    const QString path = pics.filePath(picture.name);
    const QImage image = render(picture);
    const QByteArray format = picture.format == PictureFormat::Bmp ? "bmp" : "jpeg";
    QImageWriter writer(path, format);
    if (picture.format == PictureFormat::Jpeg) {
        writer.setQuality(picture.quality);
        writer.setOptimizedWrite(true);
        writer.setProgressiveScanWrite(false);
    }
    const QImage out =
        picture.format == PictureFormat::Bmp ? image.convertToFormat(QImage::Format_RGB888) : image;
    if (!writer.write(out))
        return fail(QStringLiteral("%1: %2").arg(path, writer.errorString()));
    QImageReader reader(path, format);
    const QImage back = reader.read();
    if (back.isNull() || back.size() != picture.size)
        return fail(QStringLiteral("%1: does not read back at %2 x %3")
                        .arg(path)
                        .arg(picture.size.width())
                        .arg(picture.size.height()));
    std::printf("  %-16s %4d x %-4d %8lld bytes\n", qPrintable(picture.name), picture.size.width(),
                picture.size.height(), static_cast<long long>(QFileInfo(path).size()));
    return true;
}

// Reads the scripts in `dir` and draws the pictures they name into its tvpics/.
bool drawSampleDemo(const QDir& dir)
{
    bool ok = true;

    const std::vector<Picture> pictures = pictureTable();
    QHash<QString, const Picture*> table;
    for (const Picture& picture : pictures) {
        if (table.contains(picture.name))
            ok = fail(QStringLiteral("picture table: \"%1\" is listed twice").arg(picture.name));
        table.insert(picture.name, &picture);
    }

    std::vector<Script> scripts(modules::count);
    bool allRead = true;
    QSet<QString> named;
    for (int module = 1; module <= modules::count; ++module) {
        Script& script = scripts[static_cast<size_t>(module - 1)];
        if (!readScript(dir.filePath(modules::scriptName(module)), script)) {
            ok = allRead = false;
            continue;
        }
        for (size_t i = 0; i < script.slides.size(); ++i) {
            const ScriptSlide& s = script.slides[i];
            const QString where = QStringLiteral("%1, record %2").arg(script.path).arg(i + 1);
            if (checkPictureName(where, s, table))
                named.insert(s.values.pictureName);
            else
                ok = false;
            ok = captionFits(where, s.values) && ok;
        }
    }
    // A picture no script names would be drawn for nothing; when a script could not be read,
    // its pictures are not known to be unnamed.
    if (allRead)
        for (const Picture& picture : pictures)
            if (!named.contains(picture.name))
                ok =
                    fail(QStringLiteral("picture table: no script names \"%1\"").arg(picture.name));
    if (!ok)
        return fail(QStringLiteral("nothing written"));

    if (!dir.mkpath(QStringLiteral("tvpics")))
        return fail(QStringLiteral("cannot create %1").arg(dir.filePath(QStringLiteral("tvpics"))));
    const QDir pics(dir.filePath(QStringLiteral("tvpics")));
    QSet<QString> drawn;
    int slides = 0;
    for (const Script& script : scripts) {
        std::printf("%s: %zu slides\n", qPrintable(QFileInfo(script.path).fileName()),
                    script.slides.size());
        slides += static_cast<int>(script.slides.size());
        for (const ScriptSlide& s : script.slides) {
            const QString& name = s.values.pictureName;
            if (drawn.contains(name))
                continue;
            drawn.insert(name);
            ok = writePicture(pics, *table.value(name)) && ok;
        }
    }

    // Pictures no script names any more.
    for (const QString& f : pics.entryList(QDir::Files))
        if (!drawn.contains(f))
            std::fprintf(stderr, "make_sample_demo: note: %s is not named by any script\n",
                         qPrintable(f));

    std::printf("%d pictures for %d slides in %d scripts\n", static_cast<int>(drawn.size()), slides,
                modules::count);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    return generator::run(argc, argv, "DEMO_DIR", drawSampleDemo);
}
