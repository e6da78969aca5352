#pragma once

#include <cstdint>
#include <optional>

// Fitting a slide picture into the display area and centring it there, in twips.
namespace fitting {

struct Area {
    std::int16_t hoehe = 9060;   // height of the display area
    std::int16_t breite = 15360; // width of the display area
    std::int16_t rand = 0;       // border kept free on each side
};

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

} // namespace fitting
