/*
 * Builds the text pieces of the check sheet: module titles, slide headings, finding counts,
 * caption excerpts and the marks that a slide's view earns. Captions pass through the label
 * wrapping's display text and then printableText, so they read line by line as shown. slideMarks
 * derives its marks from the slide's SlideView, and gravestSeverity folds those marks together
 * with the slide's findings. Both rely on the same severity words "error", "warning" and "note".
 */
#include "checker/sheet_content.h"

#include "content/printable_text.h"
#include "forms/controls/label_wrap.h"

namespace dmo_check {

// Linear search that returns the first part with that number, or nullptr when there is none.
const ModulePart* SheetContent::module(int number) const
{
    for (const ModulePart& part : modules)
        if (part.module == number)
            return &part;
    return nullptr;
}

QString plural(int n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

QString findingCounts(const Report& report, const ModulePart& part)
{
    // Module 0 stands for the whole demo and gets no counts.
    if (part.module == 0)
        return {};
    int errors = 0;
    int warnings = 0;
    // Findings are matched by script name, and any finding that is not an Error counts as a
    // warning. With none the result is an empty string; 1 error and 3 warnings give "1 error, 3
    // warnings".
    for (const Finding& f : report.findings)
        if (f.file == part.script)
            ++(f.severity == Severity::Error ? errors : warnings);
    QStringList found;
    if (errors)
        found << plural(errors, "error", "errors");
    if (warnings)
        found << plural(warnings, "warning", "warnings");
    return found.join(QStringLiteral(", "));
}

QString moduleTitle(int module, const QString& script)
{
    // Module 0 gets one fixed title for the whole demo; other modules read like "Module 2 —
    // intro.txt".
    if (module == 0)
        return QStringLiteral("Gesamte Demo");
    return QStringLiteral("Module %1 \u2014 %2").arg(QString::number(module), script);
}

QString slideHeading(int module, int number)
{
    if (module == 0)
        return QStringLiteral("Gesamte Demo, slide %1").arg(number);
    return QStringLiteral("Module %1, slide %2").arg(module).arg(number);
}

QStringList captionLines(const QString& caption)
{
    // A caption of blanks alone yields no lines, rather than one empty line.
    if (caption.trimmed().isEmpty())
        return {};
    QStringList lines;
    // displayText marks its line breaks with QChar::LineSeparator, and each piece becomes one
    // entry.
    for (const QString& line : label_wrap::displayText(caption).split(QChar::LineSeparator))
        lines << printableText(line);
    return lines;
}

QString captionInOneLine(const QString& caption)
{
    return captionLines(caption).join(u' ').simplified();
}

QString captionStart(const QString& caption, int characters)
{
    const QString line = captionInOneLine(caption);
    // With characters 10, "The big red dog" gives "The big re", whose last blank is at index 7,
    // past 5, so it is cut to "The big…". In "Hello there world" the blank at 5 is not past 5, so
    // the result is "Hello ther…".
    if (line.size() <= characters)
        return line;
    QString start = line.left(characters);
    const qsizetype blank = start.lastIndexOf(u' ');
    if (blank > characters / 2)
        start.truncate(blank);
    // Trailing spaces and punctuation are chopped so the ellipsis follows a word; a start made
    // only of these leaves the ellipsis alone.
    while (!start.isEmpty() && (start.back().isSpace() || start.back().isPunct()))
        start.chop(1);
    return start + QChar(0x2026);
}

QStringList estimateLines(const QString& message)
{
    QStringList lines;
    // Each CR becomes LF, so CRLF, CR and LF all split lines; the empty piece a CRLF leaves is
    // skipped by the blank test.
    for (const QString& line : QString(message).replace(u'\r', u'\n').split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << printableText(line.simplified());
    return lines;
}

std::vector<SlideMark> slideMarks(const SheetSlide& slide)
{
    const SlideView& v = slide.view;
    const QString name = printableText(v.pictureName);
    std::vector<SlideMark> marks;
    // Each picture state other than Own gives exactly one error mark; the picture's name sits in
    // its own field, between the text before and the text after it.
    switch (v.picture) {
    case SlideView::Picture::Kept:
        marks.push_back(
            {QStringLiteral("error"), QStringLiteral("picture "), name,
             QStringLiteral(" cannot be shown: the picture of the slide before stays")});
        break;
    case SlideView::Picture::None:
        marks.push_back({QStringLiteral("error"), QStringLiteral("picture "), name,
                         QStringLiteral(" cannot be shown, and no picture was shown before: the "
                                        "display area stays empty")});
        break;
    case SlideView::Picture::Hidden:
        marks.push_back({QStringLiteral("error"),
                         QStringLiteral("the picture cannot be fitted into the display area: none "
                                        "is shown"),
                         {},
                         {}});
        break;
    case SlideView::Picture::Own:
        break;
    }
    // Scaling outranks stretching: a picture that is both scaled and stretched gets only the
    // warning.
    if (v.picture == SlideView::Picture::Own && v.scaled) {
        marks.push_back({QStringLiteral("warning"),
                         QStringLiteral("scaled down: %1 \u00d7 %2 pixels shown at %3 \u00d7 %4")
                             .arg(v.natural.width())
                             .arg(v.natural.height())
                             .arg(v.shown.width())
                             .arg(v.shown.height()),
                         {},
                         {}});
    } else if (v.picture == SlideView::Picture::Own && v.stretching) {
        marks.push_back({QStringLiteral("note"),
                         QStringLiteral("stretched: %1 \u00d7 %2 pixels drawn at %3 \u00d7 %4, as "
                                        "stretching stays on after a larger picture")
                             .arg(v.natural.width())
                             .arg(v.natural.height())
                             .arg(v.shown.width())
                             .arg(v.shown.height()),
                         {},
                         {}});
    }
    // A non-empty difference adds one note as the last mark.
    if (!slide.difference.isEmpty())
        marks.push_back({QStringLiteral("note"),
                         QStringLiteral("differs from its module alone: ") + slide.difference,
                         {},
                         {}});
    return marks;
}

QString gravestSeverity(const SheetSlide& slide)
{
    bool error = false;
    bool warning = false;
    // Notes raise nothing. "error" wins over "warning", and the result is an empty string when
    // neither appears.
    for (const SlideMark& mark : slideMarks(slide)) {
        error = error || mark.severity == u"error";
        warning = warning || mark.severity == u"warning";
    }
    for (const Finding* f : slide.findings) {
        error = error || f->severity == Severity::Error;
        warning = warning || f->severity == Severity::Warning;
    }
    if (error)
        return QStringLiteral("error");
    return warning ? QStringLiteral("warning") : QString();
}

QString recordPlace(const QString& script, const SheetSlide& slide)
{
    if (slide.firstLine == slide.lastLine)
        return QStringLiteral("%1, line %2")
            .arg(printableText(script), QString::number(slide.firstLine));
    return QStringLiteral("%1, lines %2\u2013%3")
        .arg(printableText(script), QString::number(slide.firstLine),
             QString::number(slide.lastLine));
}

QString captionSize(const SlideView& view)
{
    // 12 points in bold reads "caption 12 points bold"; without bold the suffix is empty.
    return QStringLiteral("caption %1 points%2")
        .arg(QString::number(view.captionPoints),
             view.captionBold ? QStringLiteral(" bold") : QString());
}

} // namespace dmo_check
