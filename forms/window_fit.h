#pragma once

#include "forms/layout.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// How big a window's form is drawn. Every position and size stays in twips, as laid out; the
// whole form is drawn at one scale, so that it fits the screen, or fills the window it has.
namespace window_fit {

// The form's size as laid out, in pixels.
QSize innerPixels(const layout::Window& window);

// The largest scale at which the form of `window` fits into `area` pixels.
double scaleToFit(QSize area, const layout::Window& window);

// The window's frame and title bar as the layout was drawn with them; they do not scale.
QSize framePixels(const layout::Window& window);

// The largest scale at which the window, frame and all, fits into `workArea`.
double largestScale(const QRect& workArea, const layout::Window& window);

// The form's size in pixels at `scale`.
QSize scaledInner(const layout::Window& window, double scale);

// Where a window opens on a screen whose usable area is `workArea`, and at what scale.
struct Placement {
    double scale = 1;
    QPoint topLeft; // of the window's frame
    QSize inner;    // the window's inner size
};

// A window that fits the work area with its frame opens at scale 1, or at the largest whole
// factor at which it fits on screens of more than twice its size. One that does not fit is
// drawn smaller, at the largest scale at which it fits. Either way it is centred on the work
// area, as the form was always centred (a multiple of 10 twips).
Placement place(const QRect& workArea, const layout::Window& window);

} // namespace window_fit
