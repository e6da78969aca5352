/*
 * TwipsGeometry keeps a rectangle in twips and a scale, and every setter ends in apply(), which
 * turns them into the widget's pixel geometry.
 */
#include "forms/controls/twips_geometry.h"

#include <QWidget>

#include <algorithm>

void TwipsGeometry::setRect(const twips::Rect& r)
{
    rect_ = r;
    apply();
}

void TwipsGeometry::setLeft(int t)
{
    rect_.left = t;
    apply();
}

void TwipsGeometry::setTop(int t)
{
    rect_.top = t;
    apply();
}

void TwipsGeometry::setWidth(int t)
{
    rect_.width = t;
    apply();
}

void TwipsGeometry::setHeight(int t)
{
    rect_.height = t;
    apply();
}

void TwipsGeometry::setScale(double scale)
{
    scale_ = scale;
    apply();
}

void TwipsGeometry::apply()
{
    QRect px = twips::toPixels(rect_, scale_);
    // A negative size in pixels is clamped to zero.
    px.setWidth(std::max(0, px.width()));
    px.setHeight(std::max(0, px.height()));
    // The offset places the control inside its container's contents margins, such as a picture
    // box's sunken border.
    if (const QWidget* container = widget_->parentWidget())
        px.translate(container->contentsRect().topLeft());
    widget_->setGeometry(px);
}
