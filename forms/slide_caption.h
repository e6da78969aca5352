#pragma once

#include "forms/controls/label_wrap.h"

#include <QString>

// A slide's caption as the caption band shows it: in the show's caption label, at the record's
// font size and weight, wrapped at blanks. Used by the player's window, and by tools that must
// know whether a caption fits before anyone watches the show.
namespace slide_caption {

// The caption label's size in pixels at scale 1.
QSizeF labelSize();

// The caption laid out as the caption label lays it out.
label_wrap::Layout layout(const QString& caption, double points, bool bold);

// How much of a caption the caption band shows.
struct Fit {
    bool whole = true;        // all of it
    qsizetype linesShown = 0; // lines the band shows whole at this size
    QString notSeen;          // the words that are not seen, as the caption has them
};
Fit fit(const QString& caption, double points, bool bold);

} // namespace slide_caption
