/*
 * Builds the ordering dialog from its layout on a FormSurface, whose size at the current scale
 * fixes the dialog's size. Each placement first picks a scale no larger than asked for, resizes
 * the dialog to the surface and only then moves it, because the position depends on that size. The
 * dialog itself paints only the surface's margins.
 */
#include "windows/ordering_window.h"

#include "forms/controls/form_label.h"
#include "forms/controls/form_surface.h"
#include "forms/layout.h"
#include "forms/window_fit.h"

#include <QPainter>

#include <algorithm>

OrderingWindow::OrderingWindow(QWidget* parent, Frame frame)
    : QDialog(parent, frame == Frame::None
                          ? Qt::Dialog | Qt::FramelessWindowHint
                          : Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setSizeGripEnabled(false);
    const layout::Window& layout = layout::orderingWindow();
    applyWindowLayout(this, layout);
    surface_ = new FormSurface(layout, this);
    // The dialog cannot be resized and always matches the surface at its current scale.
    setFixedSize(surface_->size());
    auto* back = form().get<FormLabel>(layout::Role::BackLink);
    connect(back, &FormLabel::clicked, this, &QDialog::close);
    back->setFocus();
}

const FormControls& OrderingWindow::form() const
{
    return surface_->controls();
}

void OrderingWindow::placeOn(const QRect& workArea, QPoint corner, double scale)
{
    const layout::Window& layout = layout::orderingWindow();
    // The scale never exceeds the largest at which the layout fits the work area, even when a
    // larger one is asked for.
    surface_->setScale(std::min(scale, window_fit::largestScale(workArea, layout)));
    setFixedSize(surface_->size());

    // The clamp's upper bound is kept at least at the work area's left or top, as std::clamp needs
    // low <= high; a window larger than the area then sits at its left or top edge. For example,
    // with a work area from x 0 to 1919, an outer width of 800 and a corner at x 1500, the upper
    // bound is 1120 and the window moves to 1120.
    const QSize outer = size() + window_fit::framePixels(layout);
    const int left = std::clamp(corner.x(), workArea.left(),
                                std::max(workArea.left(), workArea.right() + 1 - outer.width()));
    const int top = std::clamp(corner.y(), workArea.top(),
                               std::max(workArea.top(), workArea.bottom() + 1 - outer.height()));
    move(left, top);
}

void OrderingWindow::placeCentred(const QRect& area, double scale)
{
    // Without a frame, the form alone has to fit.
    const layout::Window& layout = layout::orderingWindow();
    surface_->setScale(std::min(scale, window_fit::scaleToFit(area.size(), layout)));
    setFixedSize(surface_->size());
    // For an area at (0,0) sized 1920x1080, the centre is (959,539); an 800x600 dialog moves to
    // (559,239).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void OrderingWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    surface_->paintMargins(painter);
}
