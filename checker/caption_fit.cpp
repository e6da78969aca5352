/*
 * Turns a caption that overflows its band into one finding sentence, from the fit, the size in
 * points and whether the text is bold.
 */
#include "checker/caption_fit.h"

namespace dmo_check {

namespace {

// Words longer than this in a finding are shortened.
constexpr qsizetype longestQuote = 80;

} // namespace

QString overflowText(const slide_caption::Fit& fit, double points, bool bold)
{
    QString cut = fit.notSeen;
    // A 100-character remainder becomes its first 79 characters plus an ellipsis, 80 in all.
    if (cut.size() > longestQuote)
        cut = cut.left(longestQuote - 1) + QChar(0x2026);
    const QString size = QString::number(points) + QStringLiteral(" points") +
                         (bold ? QStringLiteral(" bold") : QString());
    QString shown;
    // With zero lines shown, the sentence says that no whole line is visible.
    if (fit.linesShown == 0)
        shown = QStringLiteral("the caption band shows no whole line of it");
    else if (fit.linesShown == 1)
        shown = QStringLiteral("the caption band shows 1 line of it");
    else
        shown = QStringLiteral("the caption band shows %1 lines of it").arg(fit.linesShown);
    return QStringLiteral("the caption does not fit: at %1 %2; not seen: \"%3\"")
        .arg(size, shown, cut);
}

} // namespace dmo_check
