#pragma once

#include "show/stage_layout.h"

#include <QSize>

#include <cstdint>
#include <optional>

// Fitting a slide picture into the display area and centring it there, in twips.
namespace fitting {

// The area a slide picture is fitted into, in 16-bit twips as the show computes with them.
struct Area {
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t border = 0; // kept free on each side
};

// The display area of the main window: below the transport panel, above the caption band.
inline constexpr Area displayArea{stage_layout::displayArea.height, stage_layout::displayArea.width,
                                  stage_layout::displayBorder};

struct Fit {
    double factor = 1;
    bool stretch = false; // the picture had to be scaled down: stretching is switched on
    int width = 0;        // floor(factor × measured width)
    int height = 0;       // floor(factor × measured height)
};

// Twips one side of a picture of `pixels` measures in the measuring box, whose sunken border
// lies on both sides.
int measuredTwips(int pixels);

// Scales a measured picture (its box's outer size, border included) down to the available
// area, keeping proportions; pictures that fit keep factor 1. Nothing when the available area
// overflows 16-bit arithmetic.
std::optional<Fit> fit(int measuredWidth, int measuredHeight, const Area& area);

// The left and top edges that centre a picture of the given (read back) size in the area.
int centredLeft(int width, const Area& area);
int centredTop(int height, const Area& area);

// The size, in device pixels, a picture of `natural` pixels is decoded at to be shown in `area`
// of a window drawn at `scale` on a screen of `devicePixelRatio`: its natural size while it is
// not stretched, otherwise the size it is fitted to, rounded to whole pixels as the window
// places it at that scale.
QSize shownPixels(QSize natural, const Area& area, bool stretching, double scale,
                  double devicePixelRatio);

} // namespace fitting
