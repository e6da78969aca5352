#include "checker/contact_sheet.h"

#include "checker/report.h"
#include "checker/sheet_style.h"
#include "checker/show_renderer.h"
#include "content/demo_files.h"
#include "content/modules.h"
#include "content/printable_text.h"
#include "content/script_reader.h"
#include "show/stage_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <map>

namespace dmo_check {

namespace {

// Pictures waiting to be written at most; each holds a whole slide in memory.
constexpr int maxPendingPictures = 4;

QString html(const QString& text)
{
    return printableText(text).toHtmlEscaped();
}

QString plural(int n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

QString moduleTitle(int module, const QString& script)
{
    if (module == 0)
        return QStringLiteral("Gesamte Demo");
    return QStringLiteral("Module %1 \u2014 %2").arg(module).arg(script);
}

QString moduleAnchor(int module)
{
    return module == 0 ? QStringLiteral("whole-demo") : QStringLiteral("module-%1").arg(module);
}

QString slideAnchor(int module, int number)
{
    return QStringLiteral("m%1-s%2").arg(module).arg(number);
}

// Writes slide pictures on threads of their own, a few at a time: the full size as PNG, exact to
// the pixel, and one at half the size as JPEG, a preview; the first failure is kept.
class PictureWriter {
public:
    explicit PictureWriter(QString folder)
        : folder_(std::move(folder))
    {
        pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    }
    ~PictureWriter() { finish(); }

    void write(const QImage& image, const QString& full, const QString& half)
    {
        while (pending_.size() >= maxPendingPictures)
            collect();
        written_ << full << half;
        const QString folder = folder_;
        pending_.append(QtConcurrent::run(&pool_, [image, folder, full, half] {
            const QSize halfSize(std::max(1, image.width() / 2), std::max(1, image.height() / 2));
            const QImage small =
                image.scaled(halfSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QImageWriter exact(folder + u'/' + full, "png");
            // The fastest compression but one: two and a half times as fast as the default, and
            // hardly larger (screenshots are mostly flat).
            exact.setQuality(80);
            if (!exact.write(image))
                return QStringLiteral("cannot write %1: %2").arg(full, exact.errorString());
            QImageWriter preview(folder + u'/' + half, "jpeg");
            preview.setQuality(90);
            if (!preview.write(small))
                return QStringLiteral("cannot write %1: %2").arg(half, preview.errorString());
            return QString();
        }));
    }

    // Waits for every picture; the first failure, or empty.
    QString finish()
    {
        while (!pending_.isEmpty())
            collect();
        return error_;
    }

    // Removes the slide pictures an earlier run wrote into the folder and this one did not (a
    // sheet of more slides, or of another folder): only files named as this writer names them,
    // so that anything else put there is left as it is.
    void removeStale() const
    {
        static const QRegularExpression slidePicture(
            QStringLiteral("^m\\d+_s\\d{3,}(?:_half\\.jpg|\\.png)$"));
        QDir folder(folder_);
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : names) {
            if (!written_.contains(name) && slidePicture.match(name).hasMatch())
                folder.remove(name);
        }
    }

private:
    void collect()
    {
        const QString error = pending_.takeFirst().result();
        if (error_.isEmpty())
            error_ = error;
    }

    QString folder_;
    QThreadPool pool_;
    QList<QFuture<QString>> pending_;
    QString error_;
    QSet<QString> written_;
};

// A slide on the page.
struct SheetSlide {
    SlideView view;    // without its image, which is written and let go
    QString full;      // file name of the picture at full size, in the pictures folder
    QString half;      // and at half size
    QSize size;        // the full picture's size in logical pixels
    int firstLine = 0; // the lines of its record in the script
    int lastLine = 0;
    std::vector<const Finding*> findings;
    // In "Gesamte Demo": the module and slide it is, and how it differs from there.
    int fromModule = 0;
    int fromSlide = 0;
    QString difference;
};

struct ModulePart {
    int module = 0;
    QString script; // as found in the folder
    int minutes = 0;
    ShowView show;
    std::vector<SheetSlide> slides;       // drawn, in show order
    std::vector<const Finding*> findings; // of the script, on no slide
    std::vector<QByteArray> fingerprints; // of the slides drawn
};

// The lines each of the first `count` records of the script at `path` stands on, read as the
// program reads them (a byte order mark starts no line of its own).
std::vector<std::pair<int, int>> recordLines(const QString& path, int count)
{
    std::vector<std::pair<int, int>> lines;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray bytes = file.read(script_reader::maxScriptBytes);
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
    QStringList lines;
    for (const QString& line : QString(message).replace(u'\r', u'\n').split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << html(line.simplified());
    return lines.join(QStringLiteral("<br>"));
}

QString pictureMark(const SlideView& v, bool& error)
{
    const QString name = QStringLiteral("<code>%1</code>").arg(html(v.pictureName));
    error = true;
    switch (v.picture) {
    case SlideView::Picture::Kept:
        return QStringLiteral("picture %1 cannot be shown: the picture of the slide before "
                              "stays")
            .arg(name);
    case SlideView::Picture::None:
        return QStringLiteral("picture %1 cannot be shown, and no picture was shown before: the "
                              "display area stays empty")
            .arg(name);
    case SlideView::Picture::Hidden:
        return QStringLiteral("the picture cannot be fitted into the display area: none is "
                              "shown");
    case SlideView::Picture::Own:
        break;
    }
    error = false;
    return {};
}

class SheetWriter {
public:
    SheetWriter(const SheetRequest& request, const Report& report)
        : request_(request)
        , report_(report)
        , folder_(sheetPicturesFolder(request.page))
        , folderLink_(
              QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(folder_).fileName(), "-._~")))
        , renderer_(request.folder)
        , pictures_(folder_)
    {}

    QString write(const SheetProgress& progress);

private:
    void drawModules(const SheetProgress& progress);
    void drawWholeDemo(const SheetProgress& progress);
    void placeFindings();
    SheetSlide keep(int module, SlideView& view);
    QString page() const;
    QString summary() const;
    QString contents() const;
    QString legend() const;
    QString moduleSection(const ModulePart& part) const;
    QString wholeDemoSection() const;
    QString slideItem(int module, const SheetSlide& slide) const;
    QString findingItem(const Finding& finding) const;

    const SheetRequest& request_;
    const Report& report_;
    QString folder_;
    QString folderLink_;
    ShowRenderer renderer_;
    PictureWriter pictures_;
    std::vector<ModulePart> modules_;
    ModulePart whole_;
    bool wholeListed_ = false;
    std::vector<const Finding*> outside_; // findings on no module's script
    int drawn_ = 0;
    int toDraw_ = 0;
    bool cut_ = false; // slides were left undrawn
};

QString SheetWriter::write(const SheetProgress& progress)
{
    for (const ModuleSummary& m : report_.modules) {
        ModulePart part;
        part.module = m.module;
        part.script = m.script;
        part.minutes = m.minutes;
        if (m.module == 0) {
            whole_ = part;
            wholeListed_ = true;
        } else {
            modules_.push_back(part);
        }
        toDraw_ += m.slides;
    }
    toDraw_ = std::min(toDraw_, maxDrawnSlides);
    drawModules(progress);
    if (wholeListed_)
        drawWholeDemo(progress);
    placeFindings();
    if (const QString error = pictures_.finish(); !error.isEmpty())
        return error;

    QSaveFile file(request_.page);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(page().toUtf8());
    if (!file.commit())
        return file.errorString();
    pictures_.removeStale();
    return {};
}

SheetSlide SheetWriter::keep(int module, SlideView& view)
{
    SheetSlide slide;
    const QString stem = QStringLiteral("m%1_s%2").arg(module).arg(view.number, 3, 10, QChar(u'0'));
    slide.full = stem + QStringLiteral(".png");
    slide.half = stem + QStringLiteral("_half.jpg");
    slide.size = view.image.deviceIndependentSize().toSize();
    pictures_.write(view.image, slide.full, slide.half);
    view.image = QImage();
    slide.view = view;
    return slide;
}

void SheetWriter::drawModules(const SheetProgress& progress)
{
    for (ModulePart& part : modules_) {
        const int room = maxDrawnSlides - drawn_;
        part.show = renderer_.play(part.module, room, [&](SlideView& view) {
            part.fingerprints.push_back(view.fingerprint);
            part.slides.push_back(keep(part.module, view));
            ++drawn_;
            if (progress)
                progress(drawn_, toDraw_, part.script);
        });
        cut_ = cut_ || part.show.slides > room;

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
    whole_.show = renderer_.play(0, room, [&](SlideView& view) {
        ++drawnHere;
        ++drawn_;
        if (progress)
            progress(drawn_, toDraw_, QStringLiteral("Gesamte Demo"));
        while (index < modules_.size() && view.number > start + modules_[index].show.slides) {
            start += modules_[index].show.slides;
            ++index;
        }
        if (index == modules_.size())
            return;
        const ModulePart& alone = modules_[index];
        const int number = view.number - start;
        const auto k = static_cast<std::size_t>(number - 1);
        if (k < alone.fingerprints.size() && alone.fingerprints[k] == view.fingerprint)
            return;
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
        whole_.slides.push_back(std::move(slide));
    });
    cut_ = cut_ || whole_.show.slides > drawnHere;
}

// Each finding goes to the slide whose record holds its line, else to its script's module,
// else to the summary.
void SheetWriter::placeFindings()
{
    for (const Finding& f : report_.findings) {
        auto part = std::find_if(modules_.begin(), modules_.end(),
                                 [&](const ModulePart& m) { return m.script == f.file; });
        if (part == modules_.end()) {
            outside_.push_back(&f);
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
        for (SheetSlide& w : whole_.slides)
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
    out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, "
                          "initial-scale=1\">\n");
    out +=
        QStringLiteral("<title>Contact sheet of %1 \u2014 dmo-check</title>\n").arg(html(folder));
    out += QStringLiteral("<style>") + QString::fromUtf8(sheetStyle) + QStringLiteral("</style>\n");
    out += QStringLiteral("</head>\n<body>\n<header>\n<h1>Contact sheet of <code>%1</code></h1>\n")
               .arg(html(folder));
    out += QStringLiteral("<p class=\"lead\">Every slide as the player shows it, module by "
                          "module: the display area with the picture fitted and centred, and the "
                          "caption band, drawn by the player's own window. Click a slide for its "
                          "full size.</p>\n</header>\n<main>\n");
    out += QStringLiteral("<div class=\"overview\">\n") + summary() + contents() +
           QStringLiteral("</div>\n");
    for (const ModulePart& part : modules_)
        out += moduleSection(part);
    if (wholeListed_)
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
        int errorsHere = 0;
        int warningsHere = 0;
        for (const Finding& f : report_.findings)
            if (part.module != 0 && f.file == part.script)
                ++(f.severity == Severity::Error ? errorsHere : warningsHere);
        QStringList found;
        if (errorsHere)
            found << plural(errorsHere, "error", "errors");
        if (warningsHere)
            found << plural(warningsHere, "warning", "warnings");
        return QStringLiteral("<tr><td><a href=\"#%1\">%2</a></td><td>%3</td>"
                              "<td class=\"number\">%4</td><td class=\"number\">%5</td>"
                              "<td>%6</td></tr>\n")
            .arg(moduleAnchor(part.module),
                 part.module == 0 ? QStringLiteral("Gesamte Demo") : QString::number(part.module),
                 part.module == 0 ? QString() : html(part.script))
            .arg(part.show.slides)
            .arg(part.minutes)
            .arg(part.module == 0 ? QString() : found.join(QStringLiteral(", ")));
    };
    for (const ModulePart& part : modules_)
        out += row(part);
    if (wholeListed_)
        out += row(whole_);
    out += QStringLiteral("</tbody>\n</table></div>\n");

    if (!outside_.empty()) {
        out += QStringLiteral("<h3>Findings outside the slides</h3>\n<ul class=\"findings\">\n");
        for (const Finding* f : outside_)
            out += findingItem(*f);
        out += QStringLiteral("</ul>\n");
    }
    if (cut_)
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
    for (const ModulePart& part : modules_)
        out += QStringLiteral("<li><a href=\"#%1\">%2</a> (%3)</li>\n")
                   .arg(moduleAnchor(part.module), html(moduleTitle(part.module, part.script)),
                        plural(part.show.slides, "slide", "slides"));
    if (wholeListed_)
        out += QStringLiteral("<li><a href=\"#whole-demo\">Gesamte Demo</a> (%1)</li>\n")
                   .arg(plural(whole_.show.slides, "slide", "slides"));
    out += QStringLiteral("<li><a href=\"#marks\">Marks beside the slides</a></li>\n");
    return out + QStringLiteral("</ol>\n</nav>\n");
}

QString SheetWriter::slideItem(int module, const SheetSlide& slide) const
{
    const SlideView& v = slide.view;
    bool hasError = false;
    bool hasWarning = false;
    QString marks;
    bool pictureError = false;
    if (const QString mark = pictureMark(v, pictureError); !mark.isEmpty())
        marks += QStringLiteral("<li class=\"error\">%1</li>\n").arg(mark);
    hasError = pictureError;
    if (v.picture == SlideView::Picture::Own && v.scaled) {
        marks += QStringLiteral("<li class=\"warning\">scaled down: %1 \u00d7 %2 pixels shown at "
                                "%3 \u00d7 %4</li>\n")
                     .arg(v.natural.width())
                     .arg(v.natural.height())
                     .arg(v.shown.width())
                     .arg(v.shown.height());
        hasWarning = true;
    } else if (v.picture == SlideView::Picture::Own && v.stretching) {
        marks += QStringLiteral("<li class=\"note\">stretched: %1 \u00d7 %2 pixels drawn at %3 "
                                "\u00d7 %4, as stretching stays on after a larger picture</li>\n")
                     .arg(v.natural.width())
                     .arg(v.natural.height())
                     .arg(v.shown.width())
                     .arg(v.shown.height());
    }
    if (!slide.difference.isEmpty())
        marks += QStringLiteral("<li class=\"note\">differs from its module alone: %1</li>\n")
                     .arg(html(slide.difference));
    QString findings;
    for (const Finding* f : slide.findings) {
        findings += findingItem(*f);
        hasError = hasError || f->severity == Severity::Error;
        hasWarning = hasWarning || f->severity == Severity::Warning;
    }

    const ModulePart* from = nullptr;
    for (const ModulePart& part : modules_)
        if (part.module == (module == 0 ? slide.fromModule : module))
            from = &part;
    const QString script = from ? from->script : QString();
    QString where;
    if (module == 0)
        where = QStringLiteral("Gesamte Demo, slide %1: <a href=\"#%2\">module %3, slide %4</a>, ")
                    .arg(v.number)
                    .arg(slideAnchor(slide.fromModule, slide.fromSlide))
                    .arg(slide.fromModule)
                    .arg(slide.fromSlide);
    where += slide.firstLine == slide.lastLine
                 ? QStringLiteral("%1, line %2").arg(html(script)).arg(slide.firstLine)
                 : QStringLiteral("%1, lines %2\u2013%3")
                       .arg(html(script))
                       .arg(slide.firstLine)
                       .arg(slide.lastLine);

    const QString classes = hasError     ? QStringLiteral("slide has-error")
                            : hasWarning ? QStringLiteral("slide has-warning")
                                         : QStringLiteral("slide");
    const QString full = folderLink_ + u'/' + slide.full;
    const QString half = folderLink_ + u'/' + slide.half;
    QString out =
        QStringLiteral("<li class=\"%1\" id=\"%2\">\n<a class=\"thumb\" href=\"%3\">"
                       "<img src=\"%4\" width=\"%5\" height=\"%6\" alt=\"Slide %7: "
                       "picture %8\"></a>\n<div class=\"about\">\n<h3>Slide %7</h3>\n")
            .arg(classes, slideAnchor(module, v.number), full.toHtmlEscaped(), half.toHtmlEscaped())
            .arg(std::max(1, slide.size.width() / 2))
            .arg(std::max(1, slide.size.height() / 2))
            .arg(v.number)
            .arg(html(v.pictureName));
    out += QStringLiteral("<p class=\"place\">%1</p>\n<p>Picture <code>%2</code>, caption %3 "
                          "points%4</p>\n")
               .arg(where, html(v.pictureName), QString::number(v.captionPoints),
                    v.captionBold ? QStringLiteral(" bold") : QString());
    if (!marks.isEmpty())
        out += QStringLiteral("<ul class=\"marks\">\n") + marks + QStringLiteral("</ul>\n");
    if (!findings.isEmpty())
        out += QStringLiteral("<ul class=\"findings\">\n") + findings + QStringLiteral("</ul>\n");
    return out + QStringLiteral("</div>\n</li>\n");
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
        out += QStringLiteral("<ol class=\"slides\">\n");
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
    if (!whole_.show.shown)
        return out + QStringLiteral("<p>\"Gesamte Demo\" cannot be shown: %1.</p>\n</section>\n")
                         .arg(html(whole_.show.problem));
    out +=
        QStringLiteral("<p class=\"estimate\">The menu announces: <q>%1</q> (%2)</p>\n")
            .arg(estimateHtml(whole_.show.estimate), plural(whole_.show.slides, "slide", "slides"));
    out += QStringLiteral("<p>All modules in a row, in one show. Each slide looks as in its "
                          "module alone, except those drawn below: stretching, the caption's size "
                          "and a picture that stays carry over from one module into the "
                          "next.</p>\n");
    out += QStringLiteral("<div class=\"table-scroll\"><table>\n<thead><tr><th scope=\"col\">"
                          "Slides</th><th scope=\"col\">Module</th><th scope=\"col\">Shown</th>"
                          "</tr></thead>\n<tbody>\n");
    int start = 0;
    for (const ModulePart& part : modules_) {
        const int count = std::min(part.show.slides, whole_.show.slides - start);
        if (count <= 0)
            break;
        const auto differing =
            std::count_if(whole_.slides.begin(), whole_.slides.end(),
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
    if (!whole_.slides.empty()) {
        out += QStringLiteral("<ol class=\"slides\">\n");
        for (const SheetSlide& slide : whole_.slides)
            out += slideItem(0, slide);
        out += QStringLiteral("</ol>\n");
    }
    return out + QStringLiteral("</section>\n");
}

} // namespace

QString sheetPicturesFolder(const QString& page)
{
    const QFileInfo info(page);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_files"));
}

QString prepareSheet(const SheetRequest& request)
{
    const QFileInfo page(request.page);
    if (!QDir().mkpath(page.dir().path()))
        return QStringLiteral("its folder cannot be made");
    if (page.isDir())
        return QStringLiteral("it is a folder");
    const QString folder = sheetPicturesFolder(request.page);
    if (!QDir().mkpath(folder))
        return QStringLiteral("the pictures folder %1 cannot be made").arg(folder);
    QFile probe(folder + QStringLiteral("/.dmo-check"));
    if (!probe.open(QIODevice::WriteOnly))
        return QStringLiteral("the pictures folder %1 cannot be written").arg(folder);
    probe.remove();
    return {};
}

QString writeContactSheet(const SheetRequest& request, const Report& report,
                          const SheetProgress& progress)
{
    SheetWriter writer(request, report);
    return writer.write(progress);
}

} // namespace dmo_check
