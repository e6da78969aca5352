/*
 * Fits a measured picture into a display area and centres it there, all in twips. The free room on
 * each side is the area's side less twice its border, worked out in checked 16-bit arithmetic so
 * that an overflow refuses the fit instead of wrapping. fit() shrinks both sides by one factor and
 * never enlarges. centredLeft() and centredTop() then place the size the control reports back.
 * Measured sizes come from measuredTwips(), which adds the box's border on both sides.
 */
#include "playback/fitting.h"

#include "forms/layout.h"
#include "forms/twips.h"
#include "playback/checked16.h"

#include <cmath>

namespace fitting {

namespace {

std::optional<std::int16_t> available(std::int16_t side, std::int16_t rand)
{
    // Both the doubling and the subtraction are checked: a border of 20000 twips already overflows
    // as 40000, and the area is then refused.
    const auto border = checked16::mul(2, rand);
    if (!border)
        return std::nullopt;
    return checked16::sub(side, *border);
}

int floorToInt(double v)
{
    return static_cast<int>(std::floor(v));
}

} // namespace

int measuredTwips(int pixels)
{
    return twips::fromPixels(pixels + 2 * layout::sunkenBorderPixels);
}

std::optional<Fit> fit(int measuredWidth, int measuredHeight, const Area& area)
{
    Fit result;
    double f = 1;
    const auto availableHeight = available(area.hoehe, area.rand);
    const auto availableWidth = available(area.breite, area.rand);
    if (!availableHeight || !availableWidth)
        return std::nullopt;
    // The height factor is worked out first. For example, with the default area and no border, a
    // picture measured 20000 × 9060 fits in height and keeps f = 1, but its width gives g = 0.768,
    // so its height becomes floor(6958.08) = 6958.
    if (measuredHeight > *availableHeight) {
        f = static_cast<double>(*availableHeight) / measuredHeight;
        result.stretch = true;
    }
    if (measuredWidth > *availableWidth) {
        const double g = static_cast<double>(*availableWidth) / measuredWidth;
        // The smaller factor wins, so that both sides fit.
        if (g > f) {
            // A height factor of exactly zero gives way to the width factor.
            if (f == 0)
                f = g;
        } else {
            f = g;
        }
        result.stretch = true;
    }
    result.factor = f;
    result.height = floorToInt(f * measuredHeight);
    result.width = floorToInt(f * measuredWidth);
    return result;
}

int centredLeft(int width, const Area& area)
{
    // The sum is done in double, so no 16-bit overflow, and it equals floor((breite − width) / 2);
    // a gap of 181 gives 90.
    return floorToInt(area.rand + ((area.breite - width) - 2.0 * area.rand) / 2);
}

int centredTop(int height, const Area& area)
{
    return floorToInt(area.rand + ((area.hoehe - height) - 2.0 * area.rand) / 2);
}

} // namespace fitting
