/*
 * FrameControl fills its background from the palette's Window colour. ShapeControl draws an
 * outline and lets mouse events pass through to what lies beneath.
 */
#include "forms/controls/frame_control.h"

#include <QPainter>

FrameControl::FrameControl(QWidget* parent)
    : QWidget(parent)
    , Placed(this)
{
    setAutoFillBackground(true);
}

void FrameControl::setBackColour(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

ShapeControl::ShapeControl(QWidget* parent)
    : QWidget(parent)
    , Placed(this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::setLineColour(const QColor& colour)
{
    line_ = colour;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(line_);
    // Shrinking the rect by one pixel keeps the right and bottom lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
