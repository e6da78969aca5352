#pragma once

#include "forms/layout.h"

#include <QFont>

// Fonts are sized as the layouts were drawn: 96 logical pixels per inch, so a point size maps
// to the same pixel height on every screen (Qt scales logical pixels on dense screens).
QFont fontFor(layout::Face face, double points, bool bold);
inline QFont fontFor(const layout::Font& f)
{
    return fontFor(f.face, f.points, f.bold);
}

// The pixel height of a font of the given point size.
int fontPixels(double points);
