#include "checker/caption_fit.h"

#include "forms/layout.h"
#include "forms/slide_caption.h"

#include <QRegularExpression>
#include <QStringList>

namespace dmo_check {

namespace {

// Words longer than this in a finding are shortened.
constexpr qsizetype longestQuote = 80;

} // namespace

CaptionFit fitCaption(const QString& caption, double points, bool bold)
{
    CaptionFit fit;
    const label_wrap::Layout layout = slide_caption::layout(caption, points, bold);
    fit.linesShown = layout.fullLines;
    if (!layout.overflows)
        return fit;
    fit.fits = false;
    // Lines break only at blanks and line breaks, and a word wider than the band stays whole:
    // the words of the lines seen whole are the caption's first words, the rest is not seen.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    qsizetype shown = 0;
    for (qsizetype i = 0; i < layout.fullLines && i < layout.lines.size(); ++i)
        shown += layout.lines[i].text.split(blanks, Qt::SkipEmptyParts).size();
    fit.cutOff = caption.split(blanks, Qt::SkipEmptyParts).mid(shown).join(u' ');
    return fit;
}

QString overflowText(const CaptionFit& fit, double points, bool bold)
{
    QString cut = fit.cutOff;
    if (cut.size() > longestQuote)
        cut = cut.left(longestQuote - 1) + QChar(0x2026);
    const QString size = QString::number(points) + QStringLiteral(" points") +
                         (bold ? QStringLiteral(" bold") : QString());
    QString shown;
    if (fit.linesShown == 0)
        shown = QStringLiteral("the caption band shows no whole line of it");
    else if (fit.linesShown == 1)
        shown = QStringLiteral("the caption band shows 1 line of it");
    else
        shown = QStringLiteral("the caption band shows %1 lines of it").arg(fit.linesShown);
    return QStringLiteral("the caption does not fit: at %1 %2; not seen: \"%3\"")
        .arg(size, shown, cut);
}

double shownPoints(double recordSize, double before)
{
    return layout::Font::fits(recordSize) ? recordSize : before;
}

} // namespace dmo_check
