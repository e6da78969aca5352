#include "forms/controls/image_control.h"

#include <QPainter>

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent)
    , Placed(this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageControl::setPicture(const QPixmap& picture, QSize natural)
{
    picture_ = picture;
    natural_ = natural.isEmpty() ? picture_.deviceIndependentSize().toSize() : natural;
    scaled_ = {};
    if (!stretch_ && !picture_.isNull()) {
        twips().setWidth(twips::fromPixels(natural_.width()));
        twips().setHeight(twips::fromPixels(natural_.height()));
    }
    updateOpaque();
    update();
}

QSize ImageControl::shownSize() const
{
    const double scale = twips().scale();
    if (scale == 1)
        return natural_;
    return twips::toPixels(
               {0, 0, twips::fromPixels(natural_.width()), twips::fromPixels(natural_.height())},
               scale)
        .size();
}

void ImageControl::setStretch(bool on)
{
    stretch_ = on;
    scaled_ = {};
    updateOpaque();
    update();
}

void ImageControl::resizeEvent(QResizeEvent* event)
{
    scaled_ = {};
    updateOpaque();
    QWidget::resizeEvent(event);
}

// A picture without transparency hides what lies beneath it, and Qt then leaves that unpainted:
// a slide change does not paint the wallpaper under the slide. Where a picture that is not
// stretched leaves part of the control uncovered, a mask lets what lies beneath show there.
void ImageControl::updateOpaque()
{
    const bool opaque = !picture_.isNull() && !picture_.hasAlphaChannel();
    const QSize shown = shownSize();
    if (opaque && !stretch_ && (shown.width() < width() || shown.height() < height()))
        setMask(QRegion(QRect(QPoint(0, 0), shown)));
    else
        clearMask();
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    if (!stretch_) {
        // A picture made for its size on the screen is copied as it is; one made for another
        // scale (until it is made again for this one) is drawn at the size it belongs.
        const QSize shown = shownSize();
        if (picture_.deviceIndependentSize().toSize() == shown)
            p.drawPixmap(0, 0, picture_);
        else
            p.drawPixmap(QRect(QPoint(0, 0), shown), picture_);
        return;
    }
    const QSize target = size() * devicePixelRatioF();
    if (scaled_.size() != target) {
        scaled_ = picture_.size() == target
                      ? picture_
                      : picture_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(devicePixelRatioF());
    }
    p.drawPixmap(0, 0, scaled_);
}
