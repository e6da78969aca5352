/*
 * FormSurface builds a window's controls from its layout and sizes itself to that layout at a
 * scale. setScale() resizes it every time, but rescales the controls and emits scaleChanged only
 * when the scale or the screen's device pixel ratio has changed. scale_ and devicePixelRatio_
 * together record what the controls were last drawn for. fillWindow() picks the scale that fits
 * the parent and centres the form there. paintMargins() paints the part of the parent outside the
 * form.
 */
#include "forms/controls/form_surface.h"

#include "forms/controls/appearance.h"
#include "forms/window_fit.h"

#include <QPainter>

#include <cmath>

FormSurface::FormSurface(const layout::Window& layout, QWidget* window)
    : QWidget(window)
    , layout_(layout)
{
    setObjectName(QStringLiteral("form"));
    // Every paint covers the whole form, so the window need not paint beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    controls_ = buildControls(this, layout_);
    // The first size is the layout at scale 1, matching the default scale_.
    resize(window_fit::innerPixels(layout_));
}

void FormSurface::setScale(double scale)
{
    const QSize size = window_fit::scaledInner(layout_, scale);
    // With nothing changed, only the size is applied; the controls keep their scale and no signal
    // is sent.
    if (scale == scale_ && devicePixelRatioF() == devicePixelRatio_) {
        resize(size);
        return;
    }
    scale_ = scale;
    resize(size);
    // The controls are rescaled before the signal, so listeners see the new scale already applied.
    applyScale();
    emit scaleChanged(scale_);
}

void FormSurface::applyScale()
{
    devicePixelRatio_ = devicePixelRatioF();
    scaleControls(controls_, layout_, scale_, devicePixelRatio_);
    update();
}

void FormSurface::fillWindow()
{
    const QWidget* window = parentWidget();
    const QSize area = window->size();
    setScale(window_fit::scaleToFit(area, layout_));
    // For example, a 1000x700 window holding an 800x600 form moves it to (100, 50); integer
    // division drops an odd pixel.
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
}

void FormSurface::paintMargins(QPainter& painter) const
{
    const QWidget* window = parentWidget();
    // The form's geometry is in the parent's coordinates, so subtracting it leaves exactly the
    // margins.
    const QRegion margins = QRegion(window->rect()).subtracted(geometry());
    if (margins.isEmpty())
        return;
    painter.setClipRegion(margins);
    painter.fillRect(window->rect(), colourFor(layout_.back, QPalette::Window));
    // The window's picture goes on beyond the form, tile after tile from the form's corner, so
    // that its pattern reaches the screen's edges (the wallpaper is drawn to repeat seamlessly).
    const QPixmap picture = artworkPixmap(layout_.picture, scale_, devicePixelRatioF());
    if (!picture.isNull()) {
        const QSizeF tile = picture.deviceIndependentSize();
        const QPointF corner = geometry().topLeft();
        const QPointF offset(
            std::fmod(tile.width() - std::fmod(corner.x(), tile.width()), tile.width()),
            std::fmod(tile.height() - std::fmod(corner.y(), tile.height()), tile.height()));
        painter.drawTiledPixmap(QRectF(window->rect()), picture, offset);
    }
    // Clipping is turned off so that later painting on the same painter is not limited to the
    // margins.
    painter.setClipping(false);
}

void FormSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWindowBackground(painter, this, layout_, scale_);
}

void FormSurface::followScreen()
{
    // Only the pictures follow the new density; the scale stays the same, so no signal is emitted.
    if (devicePixelRatioF() != devicePixelRatio_)
        applyScale();
}
