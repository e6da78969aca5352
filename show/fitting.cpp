/*
 * Implements the show's picture fitting in 16-bit twips. fit() scales a measured picture down to
 * the area less its borders, and centredLeft() and centredTop() place the result. shownPixels()
 * runs both to learn the pixel size a picture will be drawn at.
 */
#include "show/fitting.h"

#include "show/checked16.h"
#include "show/stage_layout.h"

#include <cmath>

namespace fitting {

namespace {

std::optional<std::int16_t> available(std::int16_t side, std::int16_t border)
{
    // Both borders are checked for overflow before they are taken from the side.
    const auto both = checked16::mul(2, border);
    if (!both)
        return std::nullopt;
    return checked16::sub(side, *both);
}

int floorToInt(double v)
{
    return static_cast<int>(std::floor(v));
}

} // namespace

int measuredTwips(int pixels)
{
    return twips::fromPixels(pixels + 2 * stage_layout::sunkenBorderPixels);
}

std::optional<Fit> fit(int measuredWidth, int measuredHeight, const Area& area)
{
    Fit result;
    double f = 1;
    const auto availableHeight = available(area.height, area.border);
    const auto availableWidth = available(area.width, area.border);
    if (!availableHeight || !availableWidth)
        return std::nullopt;
    // For example, an area 5000 high with border 100 leaves 4800. A picture measured 6000 high
    // gets f = 0.8 and ends up floor(0.8 × 6000) = 4800 high.
    if (measuredHeight > *availableHeight) {
        f = static_cast<double>(*availableHeight) / measuredHeight;
        result.stretch = true;
    }
    if (measuredWidth > *availableWidth) {
        const double g = static_cast<double>(*availableWidth) / measuredWidth;
        // The smaller factor wins, so that both sides fit.
        if (g > f) {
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
    // For example, an area 7200 wide with border 100 and a picture 5600 wide gives 100 + (1600 −
    // 200) / 2 = 800, an equal gap of 800 on each side.
    return floorToInt(area.border + ((area.width - width) - 2.0 * area.border) / 2);
}

int centredTop(int height, const Area& area)
{
    return floorToInt(area.border + ((area.height - height) - 2.0 * area.border) / 2);
}

QSize shownPixels(QSize natural, const Area& area, bool stretching, double scale,
                  double devicePixelRatio)
{
    twips::Rect placed{0, 0, twips::fromPixels(natural.width()),
                       twips::fromPixels(natural.height())};
    const auto fitted = fit(measuredTwips(natural.width()), measuredTwips(natural.height()), area);
    // With no fit because of overflow, or when the picture fits and stretching is off, it keeps
    // its natural size at 0,0.
    if (fitted && (fitted->stretch || stretching))
        placed = {centredLeft(fitted->width, area), centredTop(fitted->height, area), fitted->width,
                  fitted->height};
    return twips::toPixels(placed, scale).size() * devicePixelRatio;
}

} // namespace fitting
