/*
 * Centres a window on the usable screen area by converting pixels to twips, snapping the offset
 * down to a multiple of 10 twips, and converting back to pixels.
 */
#include "forms/centring.h"

#include <cmath>

namespace centring {

double centredPosition(double screenOuter, double windowOuter)
{
    const double exact = (screenOuter - windowOuter) / 2;
    // floor rounds negative offsets down too, where a cast would round toward zero.
    return std::floor(exact / 10) * 10;
}

QPoint centredOn(const QRect& usable, const twips::Rect& outer)
{
    const double left = twips::fromPixels(usable.x()) +
                        centredPosition(twips::fromPixels(usable.width()), outer.width);
    const double top = twips::fromPixels(usable.y()) +
                       centredPosition(twips::fromPixels(usable.height()), outer.height);
    return {twips::toPixels(static_cast<int>(left)), twips::toPixels(static_cast<int>(top))};
}

} // namespace centring
