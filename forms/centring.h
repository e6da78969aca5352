#pragma once

#include "show/twips.h"

#include <QPoint>
#include <QRect>

// Placing the main window in the middle of the usable screen, in twips.
namespace centring {

// The position that centres a window of outer size `windowOuter` on a maximised window of outer
// size `screenOuter`: the largest multiple of 10 twips not above the exact centred position, so
// 67.5 gives 60 and -1432.5 gives -1440.
double centredPosition(double screenOuter, double windowOuter);

// The top-left corner, in pixels, that puts a window of the outer size `outer` in the middle of
// the screen's usable area `usable` (in pixels).
QPoint centredOn(const QRect& usable, const twips::Rect& outer);

} // namespace centring
