#include "checker/contact_sheet.h"

#include "checker/report.h"
#include "checker/sheet_content.h"
#include "checker/sheet_pdf.h"
#include "checker/sheet_style.h"
#include "checker/show_renderer.h"
#include "content/demo_files.h"
#include "content/modules.h"
#include "content/printable_text.h"
#include "content/safe_files.h"
#include "content/script_reader.h"
#include "show/stage_layout.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace dmo_check {

namespace {

using safe_files::OutputFolder;
using safe_files::State;

// Pictures waiting to be written at most; each holds a whole slide in memory.
constexpr int maxPendingPictures = 4;

// The JPEG quality of the slides' pictures: with Qt's encoder, a caption of 10 points reads at it
// as the screen shows it, letter for letter, with faint fringes that blur no letter; the sample
// demo's 112 pictures take some 9 MB.
constexpr int slidePictureQuality = 60;

// The list of the files the sheet wrote into its pictures folder, kept in that folder: a first
// line that says what it is, then one name a line. Only names as the sheet gives its pictures
// count: whatever else a list says is never removed.
const QString manifestName = QStringLiteral(".dmo-check");
constexpr QByteArrayView manifestHeader = "dmo-check contact sheet files 1\n";
constexpr qint64 manifestLimit = 1024 * 1024; // a sheet writes some 8000 names at most

// The start of every page dmo-check writes, by which it knows its own page again. Pages of
// earlier versions had no generator line: they went on with `earlierPageHead` and named
// dmo-check at the end of their title.
constexpr QByteArrayView pageStart =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
constexpr QByteArrayView generatorStart = "<meta name=\"generator\" content=\"dmo-check ";
constexpr QByteArrayView earlierPageHead =
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>Contact sheet of ";
constexpr QByteArrayView earlierTitleEnd = " \xE2\x80\x94 dmo-check</title>\n<style>";
constexpr qint64 pageHeadBytes = 4096;

QString html(const QString& text)
{
    return printableText(text).toHtmlEscaped();
}

QString moduleAnchor(int module)
{
    return module == 0 ? QStringLiteral("whole-demo") : QStringLiteral("module-%1").arg(module);
}

QString slideAnchor(int module, int number)
{
    return QStringLiteral("m%1-s%2").arg(module).arg(number);
}

QString glanceAnchor(int module)
{
    return moduleAnchor(module) + QStringLiteral("-glance");
}

QString listAnchor(int module)
{
    return moduleAnchor(module) + QStringLiteral("-slides");
}

// "m1_s001.jpg": the name of a slide's picture.
QString slidePictureName(int module, int number)
{
    return QStringLiteral("m%1_s%2.jpg").arg(module).arg(number, 3, 10, QChar(u'0'));
}

// A name as the sheet names its pictures; also as earlier versions named them ("m1_s001.png" at
// full size, "m1_s001_half.jpg" at half), whose files a new sheet replaces.
bool isSlidePictureName(const QString& name)
{
    static const QRegularExpression slidePicture(
        QStringLiteral("^m[0-9]{1,3}_s[0-9]{3,6}(?:_half\\.jpg|\\.png|\\.jpg)$"));
    return slidePicture.match(name).hasMatch();
}

// Paths. They are taken apart as strings and looked at through the system's own calls, so that
// a name whose bytes are not UTF-8 (kept by safe_files::decodePath) is found as it is.

// "sheet.html" of "out/sheet.html"; empty when the path ends in a separator.
QString lastPart(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// "out" of "out/sheet.html", "." of "sheet.html", "/" of "/sheet.html".
QString folderPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString currentFolder()
{
    char* here = ::getcwd(nullptr, 0);
    if (!here)
        return QStringLiteral("/");
    const QString path = safe_files::decodePath(here);
    std::free(here);
    return path;
}

// `path` made absolute, with every link and "." and ".." resolved as far as it exists; the
// names in it that do not exist yet follow as they are written.
QString resolvedPath(const QString& path)
{
    const QString absolute = path.startsWith(u'/') ? path : joined(currentFolder(), path);
    const QStringList names = absolute.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype n = names.size(); n >= 0; --n) {
        const QString head = u'/' + names.first(n).join(u'/');
        char* real = ::realpath(safe_files::encodePath(head).constData(), nullptr);
        if (!real)
            continue;
        QString resolved = safe_files::decodePath(real);
        std::free(real);
        for (const QString& name : names.sliced(n)) {
            if (name == u"..")
                resolved = folderPart(resolved);
            else if (name != u".")
                resolved = joined(resolved, name);
        }
        return resolved;
    }
    return absolute; // not reached: the root always resolves
}

// A file or folder as the system knows it, whatever path leads there.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> idOf(const QString& path)
{
    struct stat st {};
    if (::stat(safe_files::encodePath(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// The absolute, resolved `path` is `folder` or lies inside it. Compared by what the system says
// each folder above it is, so that another spelling, a link or a letter case that the file
// system ignores makes no difference.
bool liesWithin(QString path, const FileId& folder)
{
    if (!path.startsWith(u'/'))
        return false;
    for (;;) {
        if (idOf(path) == folder)
            return true;
        if (path == u"/")
            return false;
        path = folderPart(path);
    }
}

// Makes the absolute folder `path` and the folders above it that are missing; `made` is told
// each folder made, the highest first. Empty, or the system's reason.
QString makeFolders(const QString& path, QStringList* made)
{
    QString prefix;
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        prefix += u'/' + name;
        if (::mkdir(safe_files::encodePath(prefix).constData(), 0777) == 0)
            made->append(prefix);
        else if (errno != EEXIST)
            return safe_files::systemError(errno);
    }
    return {};
}

// What a regular file under the page's name is.
enum class PageKind {
    Foreign,       // someone else's
    Own,           // a page dmo-check wrote
    EarlierVersion // a page of a dmo-check that kept no list of its pictures
};

// The file `name` in `folder`, known by the start of the page dmo-check writes, or for a PDF by
// the start of the PDFs it writes. Only its start is read (a page can be large), from the file
// the folder holds under that name.
PageKind pageKind(const OutputFolder& folder, const QString& name, SheetFormat format)
{
    const State state = folder.stateOf(name);
    const safe_files::Opened opened = safe_files::openRegularFile(joined(folder.path(), name));
    if (!opened.file || state.kind != State::Kind::File || opened.state.inode != state.inode)
        return PageKind::Foreign;
    const QByteArray head = opened.file->read(pageHeadBytes);
    if (format == SheetFormat::Pdf)
        return isSheetPdf(head) ? PageKind::Own : PageKind::Foreign;
    if (!head.startsWith(pageStart))
        return PageKind::Foreign;
    const QByteArrayView rest = QByteArrayView(head).sliced(pageStart.size());
    if (rest.startsWith(generatorStart))
        return PageKind::Own;
    if (rest.startsWith(earlierPageHead) && rest.contains(earlierTitleEnd))
        return PageKind::EarlierVersion;
    return PageKind::Foreign;
}

QByteArray manifestBytes(const QSet<QString>& names)
{
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    QByteArray bytes(manifestHeader.data(), manifestHeader.size());
    for (const QString& name : sorted)
        bytes += safe_files::encodePath(name) + '\n';
    return bytes;
}

// The names a list of the sheet's own holds; nothing when `bytes` are no such list.
std::optional<QSet<QString>> manifestNames(const QByteArray& bytes)
{
    if (!bytes.startsWith(manifestHeader))
        return std::nullopt;
    QSet<QString> names;
    for (const QByteArray& line : bytes.sliced(manifestHeader.size()).split('\n')) {
        const QString name = safe_files::decodePath(line);
        if (isSlidePictureName(name))
            names.insert(name);
    }
    return names;
}

QString quoted(const QString& path)
{
    return u'"' + printablePath(path) + u'"';
}

// Why a file that is there already is not written over, and what the user can do.
QString leftAlone(const State& state)
{
    switch (state.kind) {
    case State::Kind::Link:
        return QStringLiteral("is a symbolic link, which dmo-check does not write through: remove "
                              "it or choose another name");
    case State::Kind::Folder:
        return QStringLiteral("is a folder: choose another name");
    case State::Kind::Other:
        return QStringLiteral("is not a regular file (a named pipe, a socket or a device): remove "
                              "it or choose another name");
    case State::Kind::File:
        return QStringLiteral(
            "exists and was not written by dmo-check: remove it or choose another name");
    case State::Kind::Missing:
        break;
    }
    return QStringLiteral("cannot be looked at: ") + safe_files::systemError(state.error);
}

// A slide picture encoded as the bytes of its file.
struct EncodedSlide {
    QString name;
    QByteArray bytes;
    QString error;
};

// The slide as JPEG, at the quality slidePictureQuality says: the caption's letters stay sharp
// and the sample demo's sheet, 112 slides, stays some 9 MB (as PNG it was 58 MB).
EncodedSlide encodeSlide(const QImage& image, const QString& name)
{
    EncodedSlide slide{name, {}, {}};
    QBuffer buffer(&slide.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(slidePictureQuality);
    // Huffman tables made for the picture, and a progressive file: some tenth smaller, the
    // pixels alike.
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        slide.error = QStringLiteral("%1 cannot be encoded: %2").arg(name, writer.errorString());
    return slide;
}

// Encodes slide pictures on threads of their own, a few at a time, and hands each file to
// `store` on the caller's thread, in order; the first failure is kept, and nothing is stored
// after it.
class PictureWriter {
public:
    // Writes the file `name`; empty, or why it could not.
    using Store = std::function<QString(const QString& name, const QByteArray& bytes)>;

    explicit PictureWriter(Store store)
        : store_(std::move(store))
    {
        pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    }
    // Pictures still being encoded are waited for (by the pool) and not stored.
    ~PictureWriter() = default;

    void write(const QImage& image, const QString& name)
    {
        if (failed())
            return;
        while (pending_.size() >= maxPendingPictures)
            collect();
        pending_.append(QtConcurrent::run(&pool_, encodeSlide, image, name));
    }

    // Waits for every picture and stores it; the first failure, or empty.
    QString finish()
    {
        while (!pending_.isEmpty())
            collect();
        return error_;
    }

    bool failed() const { return !error_.isEmpty(); }

private:
    void collect()
    {
        const EncodedSlide slide = pending_.takeFirst().result();
        if (failed())
            return;
        error_ = slide.error;
        if (error_.isEmpty())
            error_ = store_(slide.name, slide.bytes);
    }

    Store store_;
    QThreadPool pool_;
    QList<QFuture<EncodedSlide>> pending_;
    QString error_;
};

// A file on its way into the page's folder as a device to write to, for Qt's PDF writer, which
// writes in many small pieces: they are gathered into blocks before they go to the file.
class PendingDevice : public QIODevice {
public:
    explicit PendingDevice(OutputFolder::Pending& file)
        : file_(file)
    {
        open(QIODevice::WriteOnly);
    }
    ~PendingDevice() override = default;

    // Writes what is gathered; false when the file did not take every byte written to it.
    bool finish()
    {
        flush();
        return !failed_;
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failed_)
            return -1;
        block_.append(data, size);
        if (block_.size() >= blockBytes)
            flush();
        return failed_ ? -1 : size;
    }

private:
    static constexpr qsizetype blockBytes = 256 * 1024;

    void flush()
    {
        if (!failed_ && !block_.isEmpty() && !file_.write(block_))
            failed_ = true;
        block_.clear();
    }

    OutputFolder::Pending& file_;
    QByteArray block_;
    bool failed_ = false;
};

// The lines each of the first `count` records of the script at `path` stands on, read as the
// program reads them (a byte order mark starts no line of its own).
std::vector<std::pair<int, int>> recordLines(const QString& path, int count)
{
    std::vector<std::pair<int, int>> lines;
    const safe_files::Opened opened = safe_files::openRegularFile(path);
    if (!opened.file)
        return lines;
    const QByteArray bytes = opened.file->read(script_reader::maxScriptBytes);
    const qsizetype mark = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QString text = script_reader::decodeWindows1252(bytes.mid(mark));
    script_reader::RecordReader reader(text);
    while (!reader.atEnd() && static_cast<int>(lines.size()) < count) {
        const script_reader::RawRecord record = reader.next();
        const auto last = static_cast<std::size_t>(std::max(1, record.present) - 1);
        lines.emplace_back(record.lines[0], record.lines[last]);
    }
    return lines;
}

// The menu's message in the lines it shows, blanks that centre them aside.
QString estimateHtml(const QString& message)
{
    QStringList lines = estimateLines(message);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

// The caption as text, in the lines the caption band starts; a line break is kept as one
// (white-space: pre-wrap keeps the blanks, too).
QString captionHtml(const QString& caption)
{
    const QStringList lines = captionLines(caption);
    if (lines.isEmpty())
        return QStringLiteral("<p class=\"caption empty\">(no caption)</p>\n");
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    return QStringLiteral("<p class=\"caption\" lang=\"de\">%1</p>\n")
        .arg(escaped.join(QStringLiteral("<br>")));
}

QString markHtml(const SlideMark& mark)
{
    QString out = mark.lead.toHtmlEscaped();
    if (!mark.code.isEmpty())
        out += QStringLiteral("<code>") + mark.code.toHtmlEscaped() + QStringLiteral("</code>");
    return out + mark.tail.toHtmlEscaped();
}

// "has-error" for a slide with a mark or finding that is an error, "has-warning" for one with a
// warning, empty for the others.
QString slideStanding(const SheetSlide& slide)
{
    const QString gravest = gravestSeverity(slide);
    return gravest.isEmpty() ? QString() : QStringLiteral("has-") + gravest;
}

// Plays the modules and "Gesamte Demo", hands the pictures of their slides to a store, and
// makes the page.
class SheetWriter {
public:
    // `picturesLink`: the pictures folder's name as the page links it, percent-encoded.
    SheetWriter(const SheetRequest& request, const Report& report, QString picturesLink,
                PictureWriter::Store store)
        : request_(request)
        , report_(report)
        , folderLink_(std::move(picturesLink))
        , renderer_(request.folder)
        , pictures_(std::move(store))
    {}

    // Draws every slide and stores its picture; false when a picture could not be stored
    // (error() says why) or the request's `stop` was set (stopped()).
    bool draw(const SheetProgress& progress);
    const QString& error() const { return error_; }
    bool stopped() const { return stopped_; }

    // What draw() found, for a page or a PDF.
    const SheetContent& content() const { return content_; }
    // The HTML page.
    QString page() const;

private:
    // A picture could not be stored, or the run is to stop: no more slides are drawn.
    bool stopping() const { return pictures_.failed() || (request_.stop && request_.stop->load()); }
    void drawModules(const SheetProgress& progress);
    void drawWholeDemo(const SheetProgress& progress);
    void placeFindings();
    SheetSlide keep(int module, SlideView& view);
    QString summary() const;
    QString contents() const;
    QString legend() const;
    QString moduleSection(const ModulePart& part) const;
    QString glance(const ModulePart& part) const;
    QString wholeDemoSection() const;
    QString slideItem(int module, const SheetSlide& slide) const;
    QString findingItem(const Finding& finding) const;
    QString pictureLink(const SheetSlide& slide) const;

    const SheetRequest& request_;
    const Report& report_;
    QString folderLink_;
    ShowRenderer renderer_;
    PictureWriter pictures_;
    SheetContent content_;
    int drawn_ = 0;
    int toDraw_ = 0;
    QString error_;
    bool stopped_ = false;
};

bool SheetWriter::draw(const SheetProgress& progress)
{
    for (const ModuleSummary& m : report_.modules) {
        ModulePart part;
        part.module = m.module;
        part.script = m.script;
        part.minutes = m.minutes;
        if (m.module == 0) {
            content_.whole = part;
            content_.wholeListed = true;
        } else {
            content_.modules.push_back(part);
        }
        toDraw_ += m.slides;
    }
    toDraw_ = std::min(toDraw_, maxDrawnSlides);
    drawModules(progress);
    if (content_.wholeListed && !stopping())
        drawWholeDemo(progress);
    if (request_.stop && request_.stop->load()) {
        stopped_ = true; // the pictures still being encoded are not stored
        return false;
    }
    error_ = pictures_.finish();
    if (!error_.isEmpty())
        return false;
    placeFindings();
    return true;
}

SheetSlide SheetWriter::keep(int module, SlideView& view)
{
    SheetSlide slide;
    slide.picture = slidePictureName(module, view.number);
    slide.size = view.image.deviceIndependentSize().toSize();
    pictures_.write(view.image, slide.picture);
    view.image = QImage();
    slide.view = view;
    return slide;
}

void SheetWriter::drawModules(const SheetProgress& progress)
{
    for (ModulePart& part : content_.modules) {
        if (stopping())
            return;
        const int room = maxDrawnSlides - drawn_;
        part.show = renderer_.play(part.module, room, [&](SlideView& view) {
            part.fingerprints.push_back(view.fingerprint);
            part.slides.push_back(keep(part.module, view));
            ++drawn_;
            if (progress)
                progress(drawn_, toDraw_, part.script);
            return !stopping();
        });
        content_.cut = content_.cut || part.show.slides > room;

        const QString path = demo_files::lookup(
            demo_files::withTrailingSeparator(QFileInfo(request_.folder).absoluteFilePath()),
            part.script);
        const auto lines = recordLines(path, static_cast<int>(part.slides.size()));
        for (std::size_t k = 0; k < part.slides.size() && k < lines.size(); ++k) {
            part.slides[k].firstLine = lines[k].first;
            part.slides[k].lastLine = lines[k].second;
        }
    }
}

// "Gesamte Demo" plays the modules one after the other in one show, which carries stretching,
// the caption's size and a picture that stays from one module into the next: each slide is
// drawn, and kept where it differs from the same slide in its module alone.
void SheetWriter::drawWholeDemo(const SheetProgress& progress)
{
    const int room = maxDrawnSlides - drawn_;
    int drawnHere = 0;
    std::size_t index = 0; // of the module the slide belongs to
    int start = 0;         // slides of the modules before it
    content_.whole.show = renderer_.play(0, room, [&](SlideView& view) {
        ++drawnHere;
        ++drawn_;
        if (progress)
            progress(drawn_, toDraw_, QStringLiteral("Gesamte Demo"));
        while (index < content_.modules.size() &&
               view.number > start + content_.modules[index].show.slides) {
            start += content_.modules[index].show.slides;
            ++index;
        }
        if (index == content_.modules.size())
            return !stopping();
        const ModulePart& alone = content_.modules[index];
        const int number = view.number - start;
        const auto k = static_cast<std::size_t>(number - 1);
        if (k < alone.fingerprints.size() && alone.fingerprints[k] == view.fingerprint)
            return !stopping();
        SheetSlide slide = keep(0, view);
        slide.fromModule = alone.module;
        slide.fromSlide = number;
        if (k < alone.slides.size()) {
            const SheetSlide& there = alone.slides[k];
            slide.firstLine = there.firstLine;
            slide.lastLine = there.lastLine;
            QStringList why;
            if (slide.view.stretching && !there.view.stretching)
                why << QStringLiteral("stretching is on, from a larger picture of a module "
                                      "before");
            if (slide.view.picture != there.view.picture)
                why << QStringLiteral("the picture that stays on the screen comes from a module "
                                      "before");
            if (slide.view.captionPoints != there.view.captionPoints)
                why << QStringLiteral("the caption keeps the size of a module before");
            slide.difference = why.isEmpty() ? QStringLiteral("shown differently")
                                             : why.join(QStringLiteral("; "));
        } else {
            slide.difference = QStringLiteral("not drawn in its module alone");
        }
        content_.whole.slides.push_back(std::move(slide));
        return !stopping();
    });
    content_.cut = content_.cut || content_.whole.show.slides > drawnHere;
}

// Each finding goes to the slide whose record holds its line, else to its script's module,
// else to the summary.
void SheetWriter::placeFindings()
{
    for (const Finding& f : report_.findings) {
        auto part = std::find_if(content_.modules.begin(), content_.modules.end(),
                                 [&](const ModulePart& m) { return m.script == f.file; });
        if (part == content_.modules.end()) {
            content_.outside.push_back(&f);
            continue;
        }
        auto slide =
            std::find_if(part->slides.begin(), part->slides.end(), [&](const SheetSlide& s) {
                return f.line >= s.firstLine && f.line <= s.lastLine && f.line > 0;
            });
        if (slide == part->slides.end()) {
            part->findings.push_back(&f);
            continue;
        }
        slide->findings.push_back(&f);
        for (SheetSlide& w : content_.whole.slides)
            if (w.fromModule == part->module && w.fromSlide == slide->view.number)
                w.findings.push_back(&f);
    }
}

QString SheetWriter::findingItem(const Finding& f) const
{
    const QString severity = severityName(f.severity);
    return QStringLiteral("<li class=\"%1\"><span class=\"severity\">%1</span> "
                          "<span class=\"place\">%2</span> %3</li>\n")
        .arg(severity, html(location(request_.folderShown, f)), html(f.message));
}

QString SheetWriter::page() const
{
    const QString folder =
        request_.folderShown.isEmpty() ? QStringLiteral(".") : request_.folderShown;
    QString out;
    // It starts as pageKind() expects a page of dmo-check's own to start.
    out += QString::fromUtf8(pageStart) + QString::fromUtf8(generatorStart) +
           html(request_.version) +
           QStringLiteral("\">\n<meta name=\"viewport\" content=\"width=device-width, "
                          "initial-scale=1\">\n");
    out +=
        QStringLiteral("<title>Contact sheet of %1 \u2014 dmo-check</title>\n").arg(html(folder));
    out += QStringLiteral("<style>") + QString::fromUtf8(sheetStyle) + QStringLiteral("</style>\n");
    out += QStringLiteral("</head>\n<body>\n<header>\n<h1>Contact sheet of <code>%1</code></h1>\n")
               .arg(html(folder));
    out += QStringLiteral("<p class=\"lead\">Every slide as the player shows it, module by "
                          "module: the display area with the picture fitted and centred, and the "
                          "caption band, drawn by the player's own window; beside it the caption "
                          "as the player reads it from the script, to proof-read. Each module "
                          "starts with its slides at a glance. Click a slide for its full size; "
                          "printed, the sheet keeps each slide whole on its page.</p>\n"
                          "</header>\n<main>\n");
    out += QStringLiteral("<div class=\"overview\">\n") + summary() + contents() +
           QStringLiteral("</div>\n");
    for (const ModulePart& part : content_.modules)
        out += moduleSection(part);
    if (content_.wholeListed)
        out += wholeDemoSection();
    out += legend();
    out += QStringLiteral("</main>\n<footer>Written by dmo-check %1.</footer>\n</body>\n</html>\n")
               .arg(html(request_.version));
    return out;
}

QString SheetWriter::summary() const
{
    QString out = QStringLiteral("<section id=\"summary\" aria-labelledby=\"summary-title\">\n"
                                 "<h2 id=\"summary-title\">Summary</h2>\n<p class=\"totals\">");
    const int errors = report_.errors();
    const int warnings = report_.warnings();
    if (errors == 0 && warnings == 0)
        out += QStringLiteral("<span class=\"count clean\">No mistakes found.</span>");
    else
        out += QStringLiteral("<span class=\"count error\">%1</span> "
                              "<span class=\"count warning\">%2</span>")
                   .arg(plural(errors, "error", "errors"), plural(warnings, "warning", "warnings"));
    out += QStringLiteral("</p>\n");

    out += QStringLiteral("<div class=\"table-scroll\"><table>\n<thead><tr><th scope=\"col\">"
                          "Module</th><th scope=\"col\">Script</th><th scope=\"col\">Slides</th>"
                          "<th scope=\"col\">Minutes</th><th scope=\"col\">Findings</th></tr>"
                          "</thead>\n<tbody>\n");
    const auto row = [&](const ModulePart& part) {
        return QStringLiteral("<tr><td><a href=\"#%1\">%2</a></td><td>%3</td>"
                              "<td class=\"number\">%4</td><td class=\"number\">%5</td>"
                              "<td>%6</td></tr>\n")
            .arg(moduleAnchor(part.module),
                 part.module == 0 ? QStringLiteral("Gesamte Demo") : QString::number(part.module),
                 part.module == 0 ? QString() : html(part.script),
                 QString::number(part.show.slides), QString::number(part.minutes),
                 findingCounts(report_, part));
    };
    for (const ModulePart& part : content_.modules)
        out += row(part);
    if (content_.wholeListed)
        out += row(content_.whole);
    out += QStringLiteral("</tbody>\n</table></div>\n");

    if (!content_.outside.empty()) {
        out += QStringLiteral("<h3>Findings outside the slides</h3>\n<ul class=\"findings\">\n");
        for (const Finding* f : content_.outside)
            out += findingItem(*f);
        out += QStringLiteral("</ul>\n");
    }
    if (content_.cut)
        out += QStringLiteral("<p>The demo has more slides than a sheet draws (%1): the sheet "
                              "stops there.</p>\n")
                   .arg(maxDrawnSlides);
    out += QStringLiteral("</section>\n");
    return out;
}

QString SheetWriter::legend() const
{
    const QSize unscaled = stage_layout::largestUnscaledPicture();
    return QStringLiteral(
               "<section id=\"marks\" aria-labelledby=\"marks-title\">\n"
               "<h2 id=\"marks-title\">Marks beside the slides</h2>\n<dl class=\"legend\">\n"
               "<dt>scaled down</dt><dd>The picture is larger than the display area (%1 \u00d7 %2 "
               "pixels) and is shown smaller; from then on every picture of the show is drawn at "
               "its fitted size.</dd>\n"
               "<dt>stretched</dt><dd>Stretching stays on after a larger picture: this picture is "
               "drawn "
               "at its fitted size, with its frame, a little larger than its pixels.</dd>\n"
               "<dt>cannot be shown</dt><dd>The slide's picture is missing or refused: the picture "
               "of "
               "the slide before stays on the screen.</dd>\n"
               "<dt>differs from its module alone</dt><dd>In \"Gesamte Demo\", where the modules "
               "run "
               "in one show, the slide looks different than when its module is chosen alone.</dd>\n"
               "</dl>\n</section>\n")
        .arg(unscaled.width())
        .arg(unscaled.height());
}

QString SheetWriter::contents() const
{
    QString out = QStringLiteral("<nav id=\"contents\" aria-labelledby=\"contents-title\">\n"
                                 "<h2 id=\"contents-title\">Contents</h2>\n<ol>\n"
                                 "<li><a href=\"#summary\">Summary</a></li>\n");
    for (const ModulePart& part : content_.modules) {
        out += QStringLiteral("<li><a href=\"#%1\">%2</a> (%3)")
                   .arg(moduleAnchor(part.module), html(moduleTitle(part.module, part.script)),
                        plural(part.show.slides, "slide", "slides"));
        if (!part.slides.empty())
            out += QStringLiteral(": <a href=\"#%1\">at a glance</a>, <a href=\"#%2\">slide by "
                                  "slide</a>")
                       .arg(glanceAnchor(part.module), listAnchor(part.module));
        out += QStringLiteral("</li>\n");
    }
    if (content_.wholeListed)
        out += QStringLiteral("<li><a href=\"#whole-demo\">Gesamte Demo</a> (%1)</li>\n")
                   .arg(plural(content_.whole.show.slides, "slide", "slides"));
    out += QStringLiteral("<li><a href=\"#marks\">Marks beside the slides</a></li>\n");
    return out + QStringLiteral("</ol>\n</nav>\n");
}

QString SheetWriter::slideItem(int module, const SheetSlide& slide) const
{
    const SlideView& v = slide.view;
    QString marks;
    for (const SlideMark& mark : slideMarks(slide))
        marks += QStringLiteral("<li class=\"%1\">%2</li>\n").arg(mark.severity, markHtml(mark));
    QString findings;
    for (const Finding* f : slide.findings)
        findings += findingItem(*f);

    const ModulePart* from = content_.module(module == 0 ? slide.fromModule : module);
    const QString script = from ? from->script : QString();
    QString where;
    if (module == 0)
        where = QStringLiteral("Gesamte Demo, slide %1: <a href=\"#%2\">module %3, slide %4</a>, ")
                    .arg(v.number)
                    .arg(slideAnchor(slide.fromModule, slide.fromSlide))
                    .arg(slide.fromModule)
                    .arg(slide.fromSlide);
    where += recordPlace(script, slide).toHtmlEscaped();

    const QString standing = slideStanding(slide);
    const QString classes =
        standing.isEmpty() ? QStringLiteral("slide") : QStringLiteral("slide ") + standing;
    // The heading first and the picture's name last: printed, both stand on the page the slide
    // is on. The picture is shown at half its size, and links to itself at full size.
    const QString link = pictureLink(slide);
    const QString alt = captionInOneLine(v.caption);
    QString out =
        QStringLiteral("<li class=\"%1\" id=\"%2\">\n<h3>%3</h3>\n<a class=\"thumb\" href=\"%4\">"
                       "<img src=\"%4\" width=\"%5\" height=\"%6\" alt=\"Slide %7: %8\"></a>\n"
                       "<div class=\"about\">\n<p class=\"place\">%9</p>\n")
            .arg(classes, slideAnchor(module, v.number), slideHeading(module, v.number), link,
                 QString::number(std::max(1, slide.size.width() / 2)),
                 QString::number(std::max(1, slide.size.height() / 2)), QString::number(v.number),
                 alt.isEmpty() ? QStringLiteral("no caption") : alt.toHtmlEscaped(), where);
    out += captionHtml(v.caption);
    out += QStringLiteral("<p class=\"picture\">Picture <code>%1</code>, %2</p>\n")
               .arg(html(v.pictureName), captionSize(v));
    if (!marks.isEmpty())
        out += QStringLiteral("<ul class=\"marks\">\n") + marks + QStringLiteral("</ul>\n");
    if (!findings.isEmpty())
        out += QStringLiteral("<ul class=\"findings\">\n") + findings + QStringLiteral("</ul>\n");
    return out + QStringLiteral("</div>\n</li>\n");
}

// The links are percent-encoded for the URL, then escaped for HTML, and put in by one arg(): a
// later arg() would take the "%2C" of a name such as "a,b_files" for a place of its own.
QString SheetWriter::pictureLink(const SheetSlide& slide) const
{
    return (folderLink_ + u'/' + slide.picture).toHtmlEscaped();
}

// A module's slides at a glance: each small, with its number and the start of its caption,
// linking to the slide in the list below.
QString SheetWriter::glance(const ModulePart& part) const
{
    QString out =
        QStringLiteral("<h3 class=\"part\" id=\"%1\">At a glance</h3>\n<ol class=\"grid\">\n")
            .arg(glanceAnchor(part.module));
    for (const SheetSlide& slide : part.slides) {
        const SlideView& v = slide.view;
        const QString start = captionStart(v.caption, 70);
        const QString standing = slideStanding(slide);
        const QString mark =
            standing.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(standing);
        out += QStringLiteral("<li%1><a href=\"#%2\"><img src=\"%3\" width=\"%4\" height=\"%5\" "
                              "alt=\"\"><span class=\"number\">%6</span> <span class=\"start\"%7>"
                              "%8</span></a></li>\n")
                   .arg(mark, slideAnchor(part.module, v.number), pictureLink(slide),
                        QString::number(std::max(1, slide.size.width() / 6)),
                        QString::number(std::max(1, slide.size.height() / 6)),
                        QString::number(v.number),
                        start.isEmpty() ? QStringLiteral(" data-empty")
                                        : QStringLiteral(" lang=\"de\""),
                        start.isEmpty() ? QStringLiteral("(no caption)") : start.toHtmlEscaped());
    }
    return out + QStringLiteral("</ol>\n");
}

QString SheetWriter::moduleSection(const ModulePart& part) const
{
    QString out = QStringLiteral("<section id=\"%1\" aria-labelledby=\"%1-title\">\n"
                                 "<h2 id=\"%1-title\">%2</h2>\n")
                      .arg(moduleAnchor(part.module), html(moduleTitle(part.module, part.script)));
    if (!part.show.shown) {
        out +=
            QStringLiteral("<p>The module cannot be shown: %1.</p>\n").arg(html(part.show.problem));
    } else {
        out +=
            QStringLiteral("<p class=\"estimate\">The menu announces: <q>%1</q> (%2)</p>\n")
                .arg(estimateHtml(part.show.estimate), plural(part.show.slides, "slide", "slides"));
    }
    if (!part.findings.empty()) {
        out += QStringLiteral("<ul class=\"findings\">\n");
        for (const Finding* f : part.findings)
            out += findingItem(*f);
        out += QStringLiteral("</ul>\n");
    }
    if (!part.slides.empty()) {
        out += glance(part);
        out += QStringLiteral(
                   "<h3 class=\"part\" id=\"%1\">Slide by slide</h3>\n<ol class=\"slides\">\n")
                   .arg(listAnchor(part.module));
        for (const SheetSlide& slide : part.slides)
            out += slideItem(part.module, slide);
        out += QStringLiteral("</ol>\n");
    }
    return out + QStringLiteral("</section>\n");
}

QString SheetWriter::wholeDemoSection() const
{
    QString out =
        QStringLiteral("<section id=\"whole-demo\" aria-labelledby=\"whole-demo-title\">\n"
                       "<h2 id=\"whole-demo-title\">Gesamte Demo</h2>\n");
    if (!content_.whole.show.shown)
        return out + QStringLiteral("<p>\"Gesamte Demo\" cannot be shown: %1.</p>\n</section>\n")
                         .arg(html(content_.whole.show.problem));
    out += QStringLiteral("<p class=\"estimate\">The menu announces: <q>%1</q> (%2)</p>\n")
               .arg(estimateHtml(content_.whole.show.estimate),
                    plural(content_.whole.show.slides, "slide", "slides"));
    out += QStringLiteral("<p>All modules in a row, in one show. Each slide looks as in its "
                          "module alone, except those drawn below: stretching, the caption's size "
                          "and a picture that stays carry over from one module into the "
                          "next.</p>\n");
    out += QStringLiteral("<div class=\"table-scroll\"><table>\n<thead><tr><th scope=\"col\">"
                          "Slides</th><th scope=\"col\">Module</th><th scope=\"col\">Shown</th>"
                          "</tr></thead>\n<tbody>\n");
    int start = 0;
    for (const ModulePart& part : content_.modules) {
        const int count = std::min(part.show.slides, content_.whole.show.slides - start);
        if (count <= 0)
            break;
        const auto differing =
            std::count_if(content_.whole.slides.begin(), content_.whole.slides.end(),
                          [&](const SheetSlide& s) { return s.fromModule == part.module; });
        out += QStringLiteral("<tr><td>%1\u2013%2</td><td><a href=\"#%3\">%4</a></td><td>%5</td>"
                              "</tr>\n")
                   .arg(start + 1)
                   .arg(start + count)
                   .arg(moduleAnchor(part.module), html(moduleTitle(part.module, part.script)),
                        differing == 0 ? QStringLiteral("as in the module alone")
                                       : plural(static_cast<int>(differing), "slide differs",
                                                "slides differ"));
        start += count;
    }
    out += QStringLiteral("</tbody>\n</table></div>\n");
    if (!content_.whole.slides.empty()) {
        out += QStringLiteral("<ol class=\"slides\">\n");
        for (const SheetSlide& slide : content_.whole.slides)
            out += slideItem(0, slide);
        out += QStringLiteral("</ol>\n");
    }
    return out + QStringLiteral("</section>\n");
}

} // namespace

// Where the sheet goes, checked and opened by prepare(), and what its run has written.
struct ContactSheet::Target {
    QString pageName;       // "sheet.html"
    QString pageFolderPath; // absolute and resolved
    QString picturesName;   // "sheet_files"
    QString picturesPath;   // absolute and resolved
    QString picturesShown;  // as the command line names it: "out/sheet_files"
    std::unique_ptr<OutputFolder> pageFolder;
    std::unique_ptr<OutputFolder> pictures;
    bool pageExists = false;   // a page of dmo-check's own is under the page's name
    QStringList madeFolders;   // by prepare(), the highest first
    bool manifestMade = false; // by prepare(): there was no list before
    QSet<QString> previous;    // the files an earlier sheet wrote, by its list
    QSet<QString> listed;      // the names the list now holds
    QSet<QString> written;     // by this run
    QSet<QString> created;     // by this run, where there was no file of that name
    bool ready = false;        // prepared, and neither written nor undone yet

    QString shownPicture(const QString& name) const { return joined(picturesShown, name); }

    QString writeManifest(const QSet<QString>& names)
    {
        const QString error = pictures->writeFile(manifestName, manifestBytes(names), true);
        if (!error.isEmpty())
            return quoted(shownPicture(manifestName)) + QStringLiteral(" cannot be written: ") +
                   error;
        listed = names;
        return {};
    }

    // Empty when this run may write the picture `name`: there is none of that name, or one the
    // earlier sheet wrote; otherwise why not.
    QString mayWritePicture(const QString& name) const
    {
        const State state = pictures->stateOf(name);
        if (state.kind == State::Kind::Missing && state.error == ENOENT)
            return {};
        if (state.kind == State::Kind::File && previous.contains(name))
            return {};
        return quoted(shownPicture(name)) + u' ' + leftAlone(state);
    }

    QString writePicture(const QString& name, const QByteArray& bytes)
    {
        if (const QString why = mayWritePicture(name); !why.isEmpty())
            return why;
        // The list names every file before it is there, so that a run cut short leaves no file
        // of the sheet's that the next run would not know as its own.
        if (!listed.contains(name)) {
            QSet<QString> names = listed;
            names.insert(name);
            if (const QString error = writeManifest(names); !error.isEmpty())
                return error;
        }
        const bool replacing = previous.contains(name);
        const bool there = pictures->stateOf(name).kind != State::Kind::Missing;
        if (const QString error = pictures->writeFile(name, bytes, replacing); !error.isEmpty())
            return quoted(shownPicture(name)) + QStringLiteral(" cannot be written: ") + error;
        written.insert(name);
        if (!there)
            created.insert(name);
        return {};
    }

    // After a run that failed or was stopped, and for a sheet prepared but never written: the
    // files this run made where there were none go again, the list says what the earlier sheet
    // wrote (and what could not be removed), and the folders prepare() made go where they are
    // empty. The earlier page is never touched.
    void undo()
    {
        if (!ready)
            return;
        ready = false;
        if (pictures) {
            QSet<QString> left = previous;
            for (const QString& name : std::as_const(created))
                if (!pictures->removeFile(name) &&
                    pictures->stateOf(name).kind == State::Kind::File)
                    left.insert(name);
            created.clear();
            if (left.isEmpty() && manifestMade)
                pictures->removeFile(manifestName);
            else if (left != listed)
                writeManifest(left);
        }
        pictures.reset();
        pageFolder.reset();
        for (auto folder = madeFolders.crbegin(); folder != madeFolders.crend(); ++folder)
            ::rmdir(safe_files::encodePath(*folder).constData()); // only when empty
    }
};

ContactSheet::ContactSheet(SheetRequest request)
    : request_(std::move(request))
{}

ContactSheet::~ContactSheet()
{
    if (target_)
        target_->undo();
}

QString ContactSheet::prepare()
{
    target_ = std::make_unique<Target>();
    Target& t = *target_;
    const QString& page = request_.page;
    t.pageName = lastPart(page);
    const bool pdf = request_.format == SheetFormat::Pdf;
    if (t.pageName.isEmpty() || t.pageName == u"." || t.pageName == u"..")
        return pdf ? QStringLiteral("it names a folder: give the file's name, such as "
                                    "out/sheet.pdf")
                   : QStringLiteral("it names a folder: give the page's file name, such as "
                                    "out/sheet.html");
    t.picturesName = sheetPicturesName(t.pageName);
    t.picturesShown = page.left(page.size() - t.pageName.size()) + t.picturesName;
    t.pageFolderPath = resolvedPath(folderPart(page));
    t.picturesPath = joined(t.pageFolderPath, t.picturesName);

    // Nothing goes into the demo folder, whichever way the paths lead there.
    if (const std::optional<FileId> demo = idOf(request_.folder)) {
        const QString demoShown =
            quoted(request_.folderShown.isEmpty() ? QStringLiteral(".") : request_.folderShown);
        if (liesWithin(resolvedPath(joined(t.pageFolderPath, t.pageName)), *demo))
            return QStringLiteral("it would be written into the demo folder %1, and dmo-check "
                                  "writes nothing there: choose a place outside it")
                .arg(demoShown);
        if (!pdf && liesWithin(resolvedPath(t.picturesPath), *demo))
            return QStringLiteral("its pictures folder %1 would be inside the demo folder %2, and "
                                  "dmo-check writes nothing there: choose another place or name")
                .arg(quoted(t.picturesShown), demoShown);
    }

    t.ready = true; // from here on, undo() takes back what prepare() makes

    // The page's folder: opened as it is, or made.
    QString error;
    t.pageFolder = OutputFolder::open(t.pageFolderPath, false, &error);
    if (!t.pageFolder) {
        const State state = safe_files::stateOf(t.pageFolderPath);
        if (state.kind != State::Kind::Missing)
            return QStringLiteral("its folder cannot be opened: ") + error;
        error = state.error == ENOENT ? makeFolders(t.pageFolderPath, &t.madeFolders)
                                      : safe_files::systemError(state.error);
        if (!error.isEmpty())
            return QStringLiteral("its folder cannot be made: ") + error;
        t.pageFolder = OutputFolder::open(t.pageFolderPath, false, &error);
        if (!t.pageFolder)
            return QStringLiteral("its folder cannot be opened: ") + error;
    }

    // The page: nothing there, or a page dmo-check wrote.
    const State pageState = t.pageFolder->stateOf(t.pageName);
    PageKind kind = PageKind::Foreign;
    if (pageState.kind == State::Kind::File)
        kind = pageKind(*t.pageFolder, t.pageName, request_.format);
    if (pageState.kind != State::Kind::Missing || pageState.error != ENOENT) {
        if (kind == PageKind::Foreign)
            return QStringLiteral("it ") + leftAlone(pageState);
        t.pageExists = true;
    }
    // That a page can be written there is known before the long work, too: a new file beside
    // its name is made, and removed again.
    if (!t.pageFolder->create(t.pageName, t.pageExists, &error))
        return QStringLiteral("it cannot be written: ") + error;
    if (pdf)
        return {}; // a PDF has its pictures in it

    // The pictures folder: a folder, never a link.
    const State picturesState = t.pageFolder->stateOf(t.picturesName);
    if (picturesState.kind == State::Kind::Missing && picturesState.error == ENOENT) {
        if (::mkdir(safe_files::encodePath(t.picturesPath).constData(), 0777) != 0)
            return QStringLiteral("its pictures folder %1 cannot be made: %2")
                .arg(quoted(t.picturesShown), safe_files::systemError(errno));
        t.madeFolders << t.picturesPath;
    } else if (picturesState.kind != State::Kind::Folder) {
        return QStringLiteral("its pictures folder %1 %2")
            .arg(quoted(t.picturesShown), leftAlone(picturesState));
    }
    t.pictures = OutputFolder::open(t.picturesPath, false, &error);
    if (!t.pictures)
        return QStringLiteral("its pictures folder %1 cannot be opened: %2")
            .arg(quoted(t.picturesShown), error);

    // The list of the files the earlier sheet wrote there.
    const State manifestState = t.pictures->stateOf(manifestName);
    if (manifestState.kind == State::Kind::File) {
        const std::optional<QByteArray> bytes = t.pictures->readFile(manifestName, manifestLimit);
        const std::optional<QSet<QString>> names =
            bytes ? manifestNames(*bytes) : std::optional<QSet<QString>>();
        if (!names)
            return quoted(t.shownPicture(manifestName)) + u' ' + leftAlone(manifestState);
        t.previous = *names;
    } else if (manifestState.kind != State::Kind::Missing || manifestState.error != ENOENT) {
        return quoted(t.shownPicture(manifestName)) + u' ' + leftAlone(manifestState);
    } else {
        t.manifestMade = true;
        // A page of a dmo-check that kept no list: the pictures beside it named as the sheet
        // names them are that sheet's, as that version took them.
        if (kind == PageKind::EarlierVersion)
            for (const QString& name :
                 safe_files::listFolder(t.picturesPath).value_or(QStringList()))
                if (isSlidePictureName(name) && t.pictures->stateOf(name).kind == State::Kind::File)
                    t.previous.insert(name);
    }
    // Written at once: that the folder can be written is known before the long work.
    if (const QString why = t.writeManifest(t.previous); !why.isEmpty())
        return QStringLiteral("its pictures folder cannot be written: ") + why;
    return {};
}

QString ContactSheet::write(const Report& report, const SheetProgress& progress)
{
    Q_ASSERT(target_ && target_->ready);
    Target& t = *target_;
    const auto failed = [&t](const QString& why) {
        t.undo();
        return why;
    };
    const bool pdf = request_.format == SheetFormat::Pdf;

    // The pictures of a PDF are kept until it is made; those of a page are written into its
    // pictures folder as they come.
    QHash<QString, QByteArray> kept;
    PictureWriter::Store store = [&kept](const QString& name, const QByteArray& bytes) {
        kept.insert(name, bytes);
        return QString();
    };
    QString picturesLink;
    if (!pdf) {
        // The names of the pictures of the modules' slides, which are all drawn; of the slides
        // of "Gesamte Demo" only those that differ from their module alone are.
        QSet<QString> planned;
        for (const ModuleSummary& m : report.modules)
            for (int number = 1; number <= std::min(m.slides, maxDrawnSlides); ++number)
                planned.insert(slidePictureName(m.module, number));
        // A file of someone else's under one of them stops the sheet before the long work.
        QStringList sorted(planned.begin(), planned.end());
        sorted.sort();
        for (const QString& name : std::as_const(sorted))
            if (!name.startsWith(u"m0_"))
                if (const QString why = t.mayWritePicture(name); !why.isEmpty())
                    return failed(why);
        QSet<QString> listed = t.previous;
        for (const QString& name : std::as_const(planned))
            if (t.pictures->stateOf(name).kind == State::Kind::Missing)
                listed.insert(name);
        if (const QString error = t.writeManifest(listed); !error.isEmpty())
            return failed(error);
        picturesLink =
            QString::fromLatin1(safe_files::encodePath(t.picturesName).toPercentEncoding());
        store = [&t](const QString& name, const QByteArray& bytes) {
            return t.writePicture(name, bytes);
        };
    }

    SheetWriter writer(request_, report, picturesLink, store);
    const bool drawn = writer.draw(progress);
    if (writer.stopped()) {
        stopped_ = true;
        return failed(QStringLiteral("stopped before it was complete"));
    }
    if (!drawn)
        return failed(writer.error());
    // The page, over the page dmo-check wrote before, looked at again now: it may have been
    // replaced meanwhile.
    bool replacing = false;
    const auto pageTaken = [&]() -> QString {
        const State pageState = t.pageFolder->stateOf(t.pageName);
        replacing = pageState.kind != State::Kind::Missing || pageState.error != ENOENT;
        if (replacing &&
            (pageState.kind != State::Kind::File ||
             pageKind(*t.pageFolder, t.pageName, request_.format) == PageKind::Foreign))
            return QStringLiteral("it ") + leftAlone(pageState);
        return {};
    };
    if (const QString why = pageTaken(); !why.isEmpty())
        return failed(why);
    if (pdf) {
        // Written into its new file as it is laid out, not held whole in memory. The new file
        // goes (or takes the page's name) before undo() closes the folder it lies in.
        const auto writePdf = [&]() -> QString {
            QString error;
            const std::unique_ptr<OutputFolder::Pending> file =
                t.pageFolder->create(t.pageName, replacing, &error);
            if (!file)
                return QStringLiteral("it cannot be written: ") + error;
            PendingDevice device(*file);
            const SheetPdfSource source{report, request_.folderShown, request_.version,
                                        request_.stop};
            if (!sheetPdf(
                    writer.content(), source,
                    [&kept](const QString& name) { return kept.value(name); }, &device, &error)) {
                if (source.stopping()) {
                    stopped_ = true;
                    return error;
                }
                return QStringLiteral("it cannot be made: ") + error;
            }
            if (!device.finish())
                return QStringLiteral("it cannot be written: ") + file->error();
            // Made over some time: the page's name is looked at again before the file takes it.
            if (const QString why = pageTaken(); !why.isEmpty())
                return why;
            if (!file->commit())
                return QStringLiteral("it cannot be written: ") + file->error();
            return {};
        };
        if (const QString why = writePdf(); !why.isEmpty())
            return failed(why);
        t.ready = false; // written: nothing of it is taken back from here on
        return {};
    }
    if (const QString error =
            t.pageFolder->writeFile(t.pageName, writer.page().toUtf8(), replacing);
        !error.isEmpty())
        return failed(QStringLiteral("it cannot be written: ") + error);
    t.ready = false; // written: nothing of it is taken back from here on

    // The earlier sheet's pictures that this one does not show.
    QSet<QString> shown = t.written;
    for (const QString& name : std::as_const(t.previous))
        if (!t.written.contains(name) && !t.pictures->removeFile(name) &&
            t.pictures->stateOf(name).kind == State::Kind::File)
            shown.insert(name);
    if (const QString error = t.writeManifest(shown); !error.isEmpty())
        return QStringLiteral("the page is written, but ") + error;
    return {};
}

SheetFormat sheetFormatFor(const QString& page)
{
    return page.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? SheetFormat::Pdf
                                                                      : SheetFormat::Html;
}

QString sheetPicturesName(const QString& pageName)
{
    const qsizetype dot = pageName.lastIndexOf(u'.');
    return (dot < 0 ? pageName : pageName.left(dot)) + QStringLiteral("_files");
}

QString printablePath(const QString& path)
{
    const QString printable = printableText(path);
    QString out;
    out.reserve(printable.size());
    for (qsizetype i = 0; i < printable.size(); ++i) {
        const char16_t u = printable[i].unicode();
        const bool byte =
            u >= 0xDC80 && u <= 0xDCFF && (i == 0 || !printable[i - 1].isHighSurrogate());
        if (byte)
            out += QStringLiteral("\\x%1").arg(int(u - 0xDC00), 2, 16, QChar(u'0'));
        else
            out += printable[i];
    }
    return out;
}

} // namespace dmo_check
