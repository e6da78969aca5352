/*
 * Lays the contact sheet out as A4 PDF pages with Qt's PDF writer and painter. sheetPdf() gives
 * the writer its 300 dpi resolution and margins, then hands it to PdfPages. PdfPages keeps a
 * cursor down the current page, starts a new page when a block does not fit, and draws each page's
 * footer as it leaves that page. The free functions turn the content into HTML strings (title,
 * summary, each module with its estimate, glance grid and slides, "Gesamte Demo", legend), and
 * each string is laid out as a QTextDocument in the pages' font. isSheetPdf() recognises such a
 * file by the creator name written into it.
 */
#include "checker/sheet_pdf.h"

#include "checker/contact_sheet.h"
#include "checker/report.h"
#include "content/printable_text.h"
#include "show/stage_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace dmo_check {

namespace {

// Dots per inch the pages are laid out in; the pictures keep all their pixels whatever it is.
constexpr int resolution = 300;
// The same margin on all four sides of the A4 page in sheetPdf(); the pages' drawing width and
// height are what lies inside it.
constexpr double marginMm = 12;
constexpr double footerMm = 7;     // below the text, for the page's number
constexpr double pictureMm = 84;   // a slide's picture, wide
constexpr double columnGapMm = 6;  // between the picture and its text
constexpr double slideGapMm = 5;   // between two slides
constexpr double blockGapMm = 2.5; // between two blocks of text
constexpr double textPoints = 9;   // the text's size
constexpr double captionPoints = 10.5;
// The pixels a slide's picture keeps a printed inch: Qt's PDF writer stores every picture as a
// JPEG of high quality (94), whatever it was, so slides at full size (1024 pixels on 84 mm) make
// the sample demo's PDF some 18 MB. At this density the caption band's letters still print
// sharp, and the PDF stays under 10 MB.
constexpr double pictureDotsPerInch = 180;
// A module's slides at a glance: six small pictures a row, each with its number and the start of
// its caption below it, at a density enough to tell the slides apart.
constexpr int glanceColumns = 6;
// Used both between cells across a row and below each row; with a 186 mm text width it leaves six
// cells of about 28.5 mm each.
constexpr double glanceGapMm = 3;
constexpr double glanceTextPoints = 7;
constexpr double glanceDotsPerInch = 120;

// The creator the PDF names, as Qt writes it in its information at the file's start: in
// UTF-16BE with a byte order mark (and as plain text, should a Qt write it so).
const QString creatorStart = QStringLiteral("dmo-check ");

// Millimetres to layout pixels at `resolution`: 25.4 mm is one inch, so pixels(25.4) is 300 and
// the 12 mm margin is about 141.7.
double pixels(double mm)
{
    return mm * resolution / 25.4;
}

// The text is made printable before it is escaped for HTML, so whatever printableText() puts in is
// escaped too and shows as written.
QString html(const QString& text)
{
    return printableText(text).toHtmlEscaped();
}

// Colours as the HTML sheet's.
const char* inkFor(const QString& severity)
{
    // Only "error" and "warning" have colours of their own; "note", an empty severity and any
    // other string fall through to the blue.
    if (severity == u"error")
        return "#b3261e";
    if (severity == u"warning")
        return "#8a5300";
    return "#1f4e79";
}

// The severity word is set in capitals, bold, in its colour; `text` is inserted as it is, so it
// must already be HTML with its own escaping.
QString severityHtml(const QString& severity, const QString& text)
{
    return QStringLiteral("<p style=\"margin-top:3px\"><span style=\"color:%1; font-weight:bold\">"
                          "%2</span> %3</p>")
        .arg(QString::fromLatin1(inkFor(severity)), severity.toUpper(), text);
}

// Both the finding's place and its message pass through html(), so markup or control characters in
// them print as plain text.
QString findingHtml(const QString& folderShown, const Finding& f)
{
    return severityHtml(severityName(f.severity),
                        QStringLiteral("<span style=\"color:#5a6068\">%1</span> %2")
                            .arg(html(location(folderShown, f)), html(f.message)));
}

QString markHtml(const SlideMark& mark)
{
    // The mark's parts are only HTML-escaped here, because slideMarks() gives them already
    // printable; the code part gets the monospace font only when there is one.
    QString text = mark.lead.toHtmlEscaped();
    if (!mark.code.isEmpty())
        text += QStringLiteral("<span style=\"font-family:'Liberation Mono'\">%1</span>")
                    .arg(mark.code.toHtmlEscaped());
    return severityHtml(mark.severity, text + mark.tail.toHtmlEscaped());
}

// Lays out the pages: blocks of text and slides one below the other, each whole on its page.
class PdfPages {
public:
    // The drawing area is read once here, so the writer needs its resolution and page layout
    // first, as sheetPdf() sets them. The footer's strip is taken off the height, so content stops
    // 7 mm above the printable bottom: on A4 with 12 mm margins, roughly 2197 by 3142 pixels.
    PdfPages(QPdfWriter& writer, QString footer)
        : writer_(writer)
        , footer_(std::move(footer))
    {
        const QRect page = writer.pageLayout().paintRectPixels(resolution);
        width_ = page.width();
        height_ = page.height() - pixels(footerMm);
        font_ = QFont(QStringLiteral("Liberation Sans"));
        font_.setPointSizeF(textPoints);
    }

    // Must succeed before any text, slide or glance is laid out, since each of them paints with
    // painter_.
    bool begin() { return painter_.begin(&writer_); }
    void end()
    {
        // The last page's footer is drawn here, because newPage() draws a footer only for the page
        // it leaves.
        drawFooter();
        painter_.end();
    }
    int pages() const { return page_; }

    double width() const { return width_; }

    // A document of the pages' font laid out `width` wide.
    std::unique_ptr<QTextDocument> document(const QString& html, double width)
    {
        auto doc = std::make_unique<QTextDocument>();
        // Laying out against the writer gives the font metrics of the 300 dpi PDF, so measured
        // sizes are in the same pixels as width_, height_ and y_.
        doc->documentLayout()->setPaintDevice(&writer_);
        doc->setDefaultFont(font_);
        doc->setDocumentMargin(0);
        // Paragraphs and headings lose their default margins, so vertical space comes only from
        // inline margin-top styles and the gaps PdfPages adds.
        doc->setDefaultStyleSheet(QStringLiteral("p { margin: 0; } h1, h2, h3 { margin: 0; }"));
        doc->setHtml(html);
        doc->setTextWidth(width);
        return doc;
    }

    // Starts the next page, unless this one is still empty.
    void newPage()
    {
        // y_ is 0 only on a page with nothing on it yet, so a section that calls newPage() right
        // after a page was started leaves no blank page.
        if (y_ == 0)
            return;
        drawFooter();
        writer_.newPage();
        ++page_;
        y_ = 0;
    }

    // Room for `height` on this page: else the next page is started.
    void keep(double height)
    {
        // keep() does not split a block taller than a page; text() and slide() deal with such
        // blocks before they call it.
        if (y_ + height > height_)
            newPage();
    }

    // Text across the page; a block taller than a page goes on over the pages it needs.
    void text(const QString& html)
    {
        auto doc = document(html, width_);
        const double height = doc->size().height();
        // The usual case: the block fits on a page, so it moves to the next page only when it does
        // not fit below what is already here.
        if (height <= height_) {
            keep(height);
            draw(*doc, 0, y_, height);
            y_ += height + pixels(blockGapMm);
            return;
        }
        newPage();
        // Given a page size, the document paginates itself between lines into slices of height_,
        // and pageCount() says how many pages the block takes.
        doc->setPageSize(QSizeF(width_, height_));
        for (int n = 0; n < doc->pageCount(); ++n) {
            if (n > 0)
                newPage();
            painter_.save();
            // Shifting the painter up by n page heights and clipping to the nth slice puts that
            // slice at the top of the current PDF page.
            painter_.translate(0, -n * height_);
            doc->drawContents(&painter_, QRectF(0, n * height_, width_, height_));
            painter_.restore();
            // The cursor goes where the slice ends: a full height_ on every page but the last, and
            // on the last the rest of the unbroken height. A block of 1.5 pages leaves y_ at half
            // a page. The minimum of 1 lets the next newPage() still see the page as used.
            y_ = std::max(1.0, std::min(height_, height - n * height_));
        }
        y_ += pixels(blockGapMm);
    }

    // A slide: its picture on the left, its text beside it, both on one page. Text longer than a
    // page holds (a caption of thousands of characters) starts a page and goes on, in its
    // column, over the pages it needs.
    void slide(const QImage& picture, const QString& html)
    {
        const double pictureWidth = pixels(pictureMm);
        // The picture keeps its aspect ratio at 84 mm (about 992 pixels) wide, so a 1024 × 768
        // slide is about 744 pixels (63 mm) tall. A null picture gets a 20 mm box, and max(1, …)
        // keeps a zero-width image from dividing by zero.
        const double pictureHeight =
            picture.isNull() ? pixels(20)
                             : pictureWidth * picture.height() / std::max(1, picture.width());
        const double textX = pictureWidth + pixels(columnGapMm);
        auto doc = document(html, width_ - textX);
        const double textHeight = doc->size().height();
        const double height = std::max(pictureHeight, textHeight);
        // Too tall for a page: the picture is drawn once, at the top of a fresh page, and only the
        // text column goes on over the following pages.
        if (height > height_) {
            newPage();
            drawPicture(picture, QRectF(0, y_, pictureWidth, pictureHeight));
            doc->setPageSize(QSizeF(width_ - textX, height_));
            const int count = doc->pageCount();
            for (int n = 0; n < count; ++n) {
                // The page is turned directly rather than through newPage(): y_ stays 0 through
                // this loop after the newPage() above, so newPage() would return without starting
                // a page.
                if (n > 0) {
                    drawFooter();
                    writer_.newPage();
                    ++page_;
                }
                painter_.save();
                painter_.translate(textX, -n * height_);
                doc->drawContents(&painter_, QRectF(0, n * height_, width_ - textX, height_));
                painter_.restore();
            }
            // Where the text ends on its last page, as near as its height unbroken says.
            y_ = std::clamp(textHeight - (count - 1) * height_, 1.0, height_) + pixels(slideGapMm);
            return;
        }
        // Picture and text both fit on one page, so the slide is drawn whole, on the next page if
        // it does not fit on this one.
        keep(height);
        drawPicture(picture, QRectF(0, y_, pictureWidth, pictureHeight));
        draw(*doc, textX, y_, textHeight);
        y_ += height + pixels(slideGapMm);
    }

    // A cell of a module's slides at a glance: a small picture, and below it its text; framed in
    // the colour of `severity` where that is not empty.
    struct GlanceCell {
        QImage picture;
        QString html;
        QString severity;
    };

    // Cells in rows of glanceColumns, each row whole on its page.
    void glance(const std::vector<GlanceCell>& cells)
    {
        const double gap = pixels(glanceGapMm);
        // Six cells and five gaps fill the width: with about 2197 pixels and 35.4-pixel gaps, each
        // cell is about 337 pixels wide.
        const double cellWidth = (width_ - (glanceColumns - 1) * gap) / glanceColumns;
        // A cell's printed width in inches times 120: a 337-pixel (1.12 inch) cell keeps about 134
        // pixels of a slide's picture, and narrower pictures are drawn as they are.
        const int keepPixels = static_cast<int>(cellWidth / resolution * glanceDotsPerInch);
        for (std::size_t first = 0; first < cells.size(); first += glanceColumns) {
            const std::size_t end = std::min(cells.size(), first + glanceColumns);
            std::vector<std::unique_ptr<QTextDocument>> texts;
            double rowHeight = 0;
            for (std::size_t n = first; n < end; ++n) {
                const QImage& picture = cells[n].picture;
                // A null picture takes a 4:3 box. The drawing loop below works out the same
                // height, so each cell's text starts just below its frame.
                const double pictureHeight =
                    picture.isNull() ? cellWidth * 3 / 4
                                     : cellWidth * picture.height() / std::max(1, picture.width());
                texts.push_back(document(cells[n].html, cellWidth));
                // The row is as tall as its tallest cell: picture, a 1 mm gap, then the text.
                rowHeight =
                    std::max(rowHeight, pictureHeight + pixels(1) + texts.back()->size().height());
            }
            keep(rowHeight);
            for (std::size_t n = first; n < end; ++n) {
                const QImage& picture = cells[n].picture;
                const double x = static_cast<double>(n - first) * (cellWidth + gap);
                const double pictureHeight =
                    picture.isNull() ? cellWidth * 3 / 4
                                     : cellWidth * picture.height() / std::max(1, picture.width());
                const QRectF place(x, y_, cellWidth, pictureHeight);
                // A null picture gets only the frame drawn next, with no "(no picture)" inside.
                if (!picture.isNull())
                    painter_.drawImage(
                        place, picture.width() > keepPixels
                                   ? picture.scaledToWidth(keepPixels, Qt::SmoothTransformation)
                                   : picture);
                const QString& severity = cells[n].severity;
                // Cells without a severity get a thin grey 0.2 mm frame; flagged cells get a 0.6
                // mm frame in the severity's colour.
                painter_.setPen(QPen(severity.isEmpty()
                                         ? QColor(0x8c, 0x91, 0x96)
                                         : QColor(QString::fromLatin1(inkFor(severity))),
                                     pixels(severity.isEmpty() ? 0.2 : 0.6)));
                painter_.drawRect(place);
                QTextDocument& text = *texts[n - first];
                draw(text, x, y_ + pictureHeight + pixels(1), text.size().height());
            }
            y_ += rowHeight + pixels(glanceGapMm);
        }
    }

private:
    void drawPicture(const QImage& picture, const QRectF& place)
    {
        if (picture.isNull()) {
            painter_.setPen(QColor(0x8c, 0x91, 0x96));
            painter_.drawRect(place);
            painter_.drawText(place, Qt::AlignCenter, QStringLiteral("(no picture)"));
        } else {
            // 84 / 25.4 × 180 is about 595, so a 1024-pixel slide is smoothly scaled to 595 pixels
            // before it is drawn, and narrower pictures go in unscaled.
            const int keep = static_cast<int>(pictureMm / 25.4 * pictureDotsPerInch);
            painter_.drawImage(place, picture.width() > keep
                                          ? picture.scaledToWidth(keep, Qt::SmoothTransformation)
                                          : picture);
            painter_.setPen(QPen(QColor(0x8c, 0x91, 0x96), pixels(0.2)));
            painter_.drawRect(place);
        }
    }

    void draw(QTextDocument& doc, double x, double y, double height)
    {
        painter_.save();
        painter_.translate(x, y);
        // Only `height` of the document is painted, from its top, placed at (x, y).
        doc.drawContents(&painter_, QRectF(0, 0, doc.textWidth(), height));
        painter_.restore();
    }

    void drawFooter()
    {
        // The footer goes in the strip below height_, starting 2 mm down and 5 mm tall, with the
        // footer text on the left and the page number on the right. It reads page_, so callers
        // draw it before counting the next page.
        painter_.save();
        QFont small = font_;
        small.setPointSizeF(7.5);
        painter_.setFont(small);
        painter_.setPen(QColor(0x5a, 0x60, 0x68));
        const QRectF line(0, height_ + pixels(2), width_, pixels(footerMm - 2));
        painter_.drawText(line, Qt::AlignLeft | Qt::AlignBottom, footer_);
        painter_.drawText(line, Qt::AlignRight | Qt::AlignBottom,
                          QStringLiteral("page %1").arg(page_));
        painter_.restore();
    }

    QPdfWriter& writer_;
    QPainter painter_;
    QString footer_;
    QFont font_;
    double width_ = 0;
    double height_ = 0;
    // Pixels used on the current page, from the top of the drawing area; 0 means the page is still
    // empty.
    double y_ = 0;
    // The page being drawn, counted from 1; after end() it is the number of pages.
    int page_ = 1;
};

QString heading(const QString& text, double points)
{
    // `text` goes in as it is, so callers pass HTML that is already escaped.
    return QStringLiteral("<p style=\"font-size:%1pt; font-weight:bold\">%2</p>")
        .arg(points)
        .arg(text);
}

// The summary: counts, the modules' table and the findings on no slide.
void summary(PdfPages& pages, const SheetContent& content, const SheetPdfSource& source)
{
    const Report& report = source.report;
    QString out = heading(QStringLiteral("Summary"), 13);
    const int errors = report.errors();
    const int warnings = report.warnings();
    out += QStringLiteral("<p style=\"margin-top:4px; font-size:11pt\">%1</p>")
               .arg(errors == 0 && warnings == 0
                        ? QStringLiteral("No mistakes found.")
                        : QStringLiteral("<span style=\"color:#b3261e\"><b>%1</b></span>, "
                                         "<span style=\"color:#8a5300\"><b>%2</b></span>")
                              .arg(plural(errors, "error", "errors"),
                                   plural(warnings, "warning", "warnings")));
    out += QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"4\" "
                          "style=\"margin-top:6px\">"
                          "<tr bgcolor=\"#dde3ea\"><th align=\"left\">Module</th>"
                          "<th align=\"left\">Script</th>"
                          "<th align=\"right\">Slides</th><th align=\"right\">Minutes</th>"
                          "<th align=\"left\">Findings</th></tr>");
    // Counted across the module rows and the "Gesamte Demo" row alike, so the shading alternates
    // down the whole table: rows 2, 4, 6… are shaded.
    int rows = 0;
    const auto row = [&](const ModulePart& part) {
        // Every other row shaded, as a line to follow across.
        return QStringLiteral("<tr%6><td>%1</td><td>%2</td><td align=\"right\">%3</td>"
                              "<td align=\"right\">%4</td><td>%5</td></tr>")
            .arg(part.module == 0 ? QStringLiteral("Gesamte Demo") : QString::number(part.module),
                 part.module == 0 ? QString() : html(part.script),
                 QString::number(part.show.slides), QString::number(part.minutes),
                 findingCounts(report, part),
                 ++rows % 2 == 0 ? QStringLiteral(" bgcolor=\"#f1f3f5\"") : QString());
    };
    for (const ModulePart& part : content.modules)
        out += row(part);
    if (content.wholeListed)
        out += row(content.whole);
    out += QStringLiteral("</table>");
    // Shown only when content marks slides as left undrawn; the limit named is maxDrawnSlides.
    if (content.cut)
        out += QStringLiteral("<p style=\"margin-top:4px\">The demo has more slides than a sheet "
                              "draws (%1): the sheet stops there.</p>")
                   .arg(maxDrawnSlides);
    pages.text(out);
    // Each finding outside the scripts is a block of its own, so a page can break between
    // findings.
    if (!content.outside.empty()) {
        pages.text(heading(QStringLiteral("Findings outside the slides"), 11));
        for (const Finding* f : content.outside)
            pages.text(findingHtml(source.folderShown, *f));
    }
}

QString estimateHtml(const ModulePart& part, const QString& name)
{
    // A show that could not be played gives only its problem. Otherwise the menu's estimate is
    // shown line by line in German quotation marks, with the slide count.
    if (!part.show.shown)
        return QStringLiteral("<p>%1 cannot be shown: %2.</p>").arg(name, html(part.show.problem));
    QStringList lines = estimateLines(part.show.estimate);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p style=\"margin-top:3px\">The menu announces: \u201E%1\u201C (%2)</p>")
        .arg(lines.join(QStringLiteral("<br>")), plural(part.show.slides, "slide", "slides"));
}

// A slide's text, beside its picture.
QString slideHtml(const SheetContent& content, const SheetPdfSource& source, int module,
                  const SheetSlide& slide)
{
    const SlideView& v = slide.view;
    // In "Gesamte Demo" (module 0), a slide's record lies in the script of the module it came
    // from, so that module is looked up; when it is not listed, no script name is given.
    const ModulePart* from = content.module(module == 0 ? slide.fromModule : module);
    QString place;
    if (module == 0)
        place = QStringLiteral("module %1, slide %2, ").arg(slide.fromModule).arg(slide.fromSlide);
    place += recordPlace(from ? from->script : QString(), slide);

    QString out = heading(slideHeading(module, v.number).toHtmlEscaped(), 11);
    out += QStringLiteral("<p style=\"color:#5a6068\">%1</p>").arg(place.toHtmlEscaped());
    const QStringList lines = captionLines(v.caption);
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    // The caption goes in a one-cell table with a light blue background; each line the caption
    // band starts becomes a <br>, and pre-wrap keeps its runs of blanks.
    out += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"5\" "
                          "bgcolor=\"#eef3fa\" style=\"margin-top:4px; margin-bottom:4px\"><tr><td>"
                          "<p style=\"font-size:%1pt; white-space:pre-wrap\">%2</p>"
                          "</td></tr></table>")
               .arg(captionPoints)
               .arg(lines.isEmpty() ? QStringLiteral("<i>(no caption)</i>")
                                    : escaped.join(QStringLiteral("<br>")));
    out += QStringLiteral("<p>Picture <span style=\"font-family:'Liberation Mono'\">%1</span>, "
                          "%2</p>")
               .arg(html(v.pictureName), captionSize(v));
    // Marks about what the show does with the picture come before the findings on the slide's
    // record.
    for (const SlideMark& mark : slideMarks(slide))
        out += markHtml(mark);
    for (const Finding* f : slide.findings)
        out += findingHtml(source.folderShown, *f);
    return out;
}

void slides(PdfPages& pages, const SheetContent& content, const SheetPdfSource& source,
            const PictureBytes& picture, int module, const std::vector<SheetSlide>& list)
{
    for (const SheetSlide& slide : list) {
        // Checked before each slide, so a stop keeps the slides laid out so far and sheetPdf()
        // then reports the stop.
        if (source.stopping())
            return;
        // Bytes that do not decode give a null image, which is drawn as a framed "(no picture)".
        const QImage image = QImage::fromData(picture(slide.picture));
        pages.slide(image, slideHtml(content, source, module, slide));
    }
}

void moduleSection(PdfPages& pages, const SheetContent& content, const SheetPdfSource& source,
                   const PictureBytes& picture, const ModulePart& part)
{
    if (source.stopping())
        return;
    // Every module starts on a page of its own; newPage() skips this when the page is still empty.
    pages.newPage();
    pages.text(heading(html(moduleTitle(part.module, part.script)), 15) +
               estimateHtml(part, QStringLiteral("The module")));
    for (const Finding* f : part.findings)
        pages.text(findingHtml(source.folderShown, *f));
    // A module with no drawn slides ends after its estimate and findings, with neither a glance
    // grid nor slides.
    if (part.slides.empty())
        return;
    pages.text(heading(QStringLiteral("At a glance"), 11));
    std::vector<PdfPages::GlanceCell> cells;
    for (const SheetSlide& slide : part.slides) {
        // At most 70 characters of the caption, cut at a word, under each small picture.
        const QString start = captionStart(slide.view.caption, 70);
        cells.push_back({QImage::fromData(picture(slide.picture)),
                         QStringLiteral("<p style=\"font-size:%1pt\"><b>%2</b> %3</p>")
                             .arg(glanceTextPoints)
                             .arg(slide.view.number)
                             .arg(start.isEmpty() ? QStringLiteral("<i>(no caption)</i>")
                                                  : start.toHtmlEscaped()),
                         gravestSeverity(slide)});
    }
    pages.glance(cells);
    pages.text(heading(QStringLiteral("Slide by slide"), 11));
    slides(pages, content, source, picture, part.module, part.slides);
}

void wholeDemoSection(PdfPages& pages, const SheetContent& content, const SheetPdfSource& source,
                      const PictureBytes& picture)
{
    const ModulePart& whole = content.whole;
    pages.newPage();
    QString out = heading(QStringLiteral("Gesamte Demo"), 15) +
                  estimateHtml(whole, QStringLiteral("\"Gesamte Demo\""));
    if (whole.show.shown) {
        out += QStringLiteral("<p style=\"margin-top:4px\">All modules in a row, in one show. "
                              "Each slide looks as in its module alone, except those drawn "
                              "below: stretching, the caption's size and a picture that stays "
                              "carry over from one module into the next.</p>");
        int start = 0;
        for (const ModulePart& part : content.modules) {
            // The modules' slide counts run end to end in the whole show, so modules of 5 and 7
            // slides in a 12-slide show give slides 1–5 and 6–12. A shorter whole show cuts the
            // last range short, and the loop stops once no slides are left.
            const int count = std::min(part.show.slides, whole.show.slides - start);
            if (count <= 0)
                break;
            // Counts this module's slides among those "Gesamte Demo" lists, which are only the
            // slides that differ.
            const auto differing =
                std::count_if(whole.slides.begin(), whole.slides.end(),
                              [&](const SheetSlide& s) { return s.fromModule == part.module; });
            out += QStringLiteral("<p>Slides %1\u2013%2: %3, %4</p>")
                       .arg(start + 1)
                       .arg(start + count)
                       .arg(html(moduleTitle(part.module, part.script)),
                            differing == 0 ? QStringLiteral("as in the module alone")
                                           : plural(static_cast<int>(differing), "slide differs",
                                                    "slides differ"));
            start += count;
        }
    }
    pages.text(out);
    // Module 0 makes slideHtml() name each slide's own module and slide.
    slides(pages, content, source, picture, 0, whole.slides);
}

void legend(PdfPages& pages)
{
    const QSize unscaled = stage_layout::largestUnscaledPicture();
    pages.newPage();
    pages.text(
        heading(QStringLiteral("Marks beside the slides"), 13) +
        QStringLiteral(
            "<p style=\"margin-top:4px\"><b>scaled down</b>: the picture is larger than the "
            "display area (%1 \u00d7 %2 pixels) and is shown smaller; from then on every picture "
            "of the show is drawn at its fitted size.</p>"
            "<p style=\"margin-top:4px\"><b>stretched</b>: stretching stays on after a larger "
            "picture: this picture is drawn at its fitted size, with its frame, a little larger "
            "than its pixels.</p>"
            "<p style=\"margin-top:4px\"><b>cannot be shown</b>: the slide's picture is missing "
            "or refused: the picture of the slide before stays on the screen.</p>"
            "<p style=\"margin-top:4px\"><b>differs from its module alone</b>: in \"Gesamte "
            "Demo\", where the modules run in one show, the slide looks different than when its "
            "module is chosen alone.</p>")
            .arg(unscaled.width())
            .arg(unscaled.height()));
}

} // namespace

bool sheetPdf(const SheetContent& content, const SheetPdfSource& source,
              const PictureBytes& picture, QIODevice* out, QString* error)
{
    // An empty folder means the current one, shown as ".".
    const QString folder = source.folderShown.isEmpty() ? QStringLiteral(".") : source.folderShown;
    const QString title = QStringLiteral("Contact sheet of %1").arg(printableText(folder));
    {
        QPdfWriter writer(out);
        // isSheetPdf() recognises a sheet by this creator, so creatorStart has to stay at its
        // start.
        writer.setCreator(creatorStart + source.version);
        writer.setTitle(title);
        // Resolution and page layout are set before PdfPages reads the drawing area from them.
        writer.setResolution(resolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                         QPageLayout::Millimeter));
        PdfPages pages(writer, title + QStringLiteral(" \u2014 dmo-check ") + source.version);
        if (!pages.begin()) {
            *error = QStringLiteral("the PDF writer could not start");
            return false;
        }
        pages.text(QStringLiteral("<p style=\"font-size:18pt; font-weight:bold\">%1</p>"
                                  "<p style=\"margin-top:4px; color:#5a6068\">Every slide as the "
                                  "player shows it, module by module, drawn by the player's own "
                                  "window; beside it the caption as the player reads it from the "
                                  "script, to proof-read.</p>")
                       .arg(title.toHtmlEscaped()));
        summary(pages, content, source);
        for (const ModulePart& part : content.modules)
            moduleSection(pages, content, source, picture, part);
        if (content.wholeListed)
            wholeDemoSection(pages, content, source, picture);
        // The legend is laid out even after a stop, because only module sections and slides check
        // for one.
        legend(pages);
        pages.end();
    }
    // A stop still ends in a finished PDF with fewer slides, and the caller is told it is
    // incomplete.
    if (source.stopping()) {
        *error = QStringLiteral("stopped before it was complete");
        return false;
    }
    return true;
}

bool isSheetPdf(QByteArrayView head)
{
    if (!head.startsWith("%PDF-"))
        return false;
    // "/Creator (" and the two byte-order-mark bytes make 12 bytes, followed below by each
    // character as two bytes.
    QByteArray bigEndian("/Creator (\xFE\xFF", 12);
    for (const QChar c : creatorStart) {
        // High byte, then low byte; for these letters the high byte is 0, which the byte array
        // holds like any other byte.
        bigEndian += static_cast<char>(c.unicode() >> 8);
        bigEndian += static_cast<char>(c.unicode() & 0xFF);
    }
    // Either the UTF-16BE form or a plain Latin-1 form is taken as the creator.
    return head.indexOf(bigEndian) >= 0 ||
           head.indexOf(QByteArray("/Creator (") + creatorStart.toLatin1()) >= 0;
}

} // namespace dmo_check
