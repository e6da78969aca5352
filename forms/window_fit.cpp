/*
 * Turns a window layout's twip sizes into pixels and chooses the scale and the centred position at
 * which a window opens. place strings the others together: it measures the unscaled frame, finds
 * the largest fitting scale, then derives the inner size at the scale it chose.
 */
#include "forms/window_fit.h"

#include "forms/centring.h"

#include <algorithm>
#include <cmath>

namespace window_fit {

QSize innerPixels(const layout::Window& window)
{
    return {twips::toPixels(window.inner.width), twips::toPixels(window.inner.height)};
}

double scaleToFit(QSize area, const layout::Window& window)
{
    const QSize inner = innerPixels(window);
    if (inner.isEmpty() || area.isEmpty())
        return 1;
    return std::min(static_cast<double>(area.width()) / inner.width(),
                    static_cast<double>(area.height()) / inner.height());
}

QSize framePixels(const layout::Window& window)
{
    return {twips::toPixels(window.outer.width) - twips::toPixels(window.inner.width),
            twips::toPixels(window.outer.height) - twips::toPixels(window.inner.height)};
}

double largestScale(const QRect& workArea, const layout::Window& window)
{
    return scaleToFit(workArea.size() - framePixels(window), window);
}

QSize scaledInner(const layout::Window& window, double scale)
{
    return {twips::toPixels(window.inner.width, scale),
            twips::toPixels(window.inner.height, scale)};
}

Placement place(const QRect& workArea, const layout::Window& window)
{
    const QSize frame = framePixels(window);
    const double fitting = largestScale(workArea, window);

    Placement placement;
    // A scale of 1 or more drops to a whole factor, so 2.7 opens at 2 and 1.3 at 1; below 1 the
    // exact fraction is kept, so the window still fits.
    placement.scale = fitting >= 1 ? std::max(1.0, std::floor(fitting)) : fitting;
    placement.inner = scaledInner(window, placement.scale);
    const QSize outer = placement.inner + frame;
    // centredOn takes a twips rectangle, so the pixel size is turned back into twips.
    placement.topLeft = centring::centredOn(
        workArea, {0, 0, twips::fromPixels(outer.width()), twips::fromPixels(outer.height())});
    return placement;
}

} // namespace window_fit
