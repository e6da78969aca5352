#include "forms/slide_caption.h"

#include "forms/fonts.h"
#include "forms/layout.h"

#include <QRegularExpression>

namespace slide_caption {

namespace {

const layout::Control& captionLabel()
{
    return layout::mainWindow().control(layout::Role::CaptionLabel);
}

} // namespace

QSizeF labelSize()
{
    return twips::toPixels(captionLabel().rect).size();
}

label_wrap::Layout layout(const QString& caption, double points, bool bold)
{
    const layout::Control& label = captionLabel();
    return label_wrap::layout(caption, fontFor(label.font.face, points, bold), labelSize(),
                              layout::qtAlignment(label.align));
}

Fit fit(const QString& caption, double points, bool bold)
{
    Fit result;
    const label_wrap::Layout laidOut = layout(caption, points, bold);
    result.linesShown = laidOut.fullLines;
    if (!laidOut.overflows)
        return result;
    result.whole = false;
    // Lines break only at blanks and line breaks, and a word wider than the band stays whole:
    // the words of the lines seen whole are the caption's first words, the rest is not seen.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    qsizetype shown = 0;
    for (qsizetype i = 0; i < laidOut.fullLines && i < laidOut.lines.size(); ++i)
        shown += laidOut.lines[i].text.split(blanks, Qt::SkipEmptyParts).size();
    result.notSeen = caption.split(blanks, Qt::SkipEmptyParts).mid(shown).join(u' ');
    return result;
}

} // namespace slide_caption
