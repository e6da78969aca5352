#pragma once

#include "show/twips.h"

#include <QSize>

// Where the show puts a slide in the main window and how its caption starts: the display area,
// the caption band with the caption's label, and the sunken border of the display area and of
// the box a picture is measured in. The show computes with these values; the window's layout is
// built from them.
namespace stage_layout {

// The standard sunken border: two pixels on every side.
inline constexpr int sunkenBorderPixels = 2;

// The display area, in the window's inner area: below the transport panel, across the window.
inline constexpr twips::Rect displayArea{0, 400, 15360, 9060};
// Kept free inside the display area on every side.
inline constexpr int displayBorder = 0;

// The caption band below the display area, and in it the demo logo and the caption's label.
inline constexpr twips::Rect captionBand{0, 9500, 15360, 1260};
inline constexpr int captionLogoWidth = 4800;
inline constexpr int captionLogoHeight = 940;
inline constexpr twips::Rect captionLabel{7800, 0, 7005, 1260};

// The caption's size until a slide sets its own.
inline constexpr double captionPoints = 9.75;

// The sizes a label's text can take; asked for another, it keeps the size it has.
inline constexpr double smallestPoints = 1;
inline constexpr double largestPoints = 2160;
constexpr bool labelTakes(double points)
{
    return points >= smallestPoints && points <= largestPoints;
}

// The largest picture shown at its own size, in pixels: the display area less the border of the
// box a picture is measured in (1020 × 600).
constexpr QSize largestUnscaledPicture()
{
    return {(displayArea.width - 2 * displayBorder) / twips::perPixel - 2 * sunkenBorderPixels,
            (displayArea.height - 2 * displayBorder) / twips::perPixel - 2 * sunkenBorderPixels};
}

} // namespace stage_layout
