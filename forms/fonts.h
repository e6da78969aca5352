#pragma once

#include "forms/layout.h"

#include <QFont>

// Fonts are sized as the layouts were drawn: 96 logical pixels per inch, so a point size maps
// to the same pixel height on every screen (Qt scales logical pixels on dense screens).
// A form drawn at `scale` sets its text at `scale` times the size.
QFont fontFor(layout::Face face, double points, bool bold, double scale = 1);
inline QFont fontFor(const layout::Font& f, double scale = 1)
{
    return fontFor(f.face, f.points, f.bold, scale);
}

// The pixel height of a font of the given point size, in a form drawn at `scale`.
int fontPixels(double points, double scale = 1);
