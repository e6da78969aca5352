#pragma once

#include "forms/fonts.h"
#include "forms/layout.h"

#include <QColor>
#include <QPalette>

// A colour of a layout, or the system colour `fallback` where the layout names none.
QColor colourFor(const layout::Colour& c, QPalette::ColorRole fallback);
