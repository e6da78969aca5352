#pragma once

#include <QString>

// Whether a slide's caption shows whole in the caption band: laid out by the player's own
// caption layout, in its font at the slide's size and weight. Fonts need a QGuiApplication.
namespace dmo_check {

struct CaptionFit {
    bool fits = true;
    qsizetype linesShown = 0; // lines the caption band shows whole at this size
    QString cutOff;           // the words that are not seen, as the caption has them
};

CaptionFit fitCaption(const QString& caption, double points, bool bold);

// "at 14 points bold the caption band shows 2 lines of it; not seen: "…"", for a finding.
QString overflowText(const CaptionFit& fit, double points, bool bold);

// The size the caption is shown at: the record's own size where a caption can take it,
// otherwise the size of the slide before, as the show keeps it.
double shownPoints(double recordSize, double before);

} // namespace dmo_check
