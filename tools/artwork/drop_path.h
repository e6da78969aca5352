#pragma once

#include <QPainterPath>
#include <QRectF>

// The water drop of the program's icons: tip at (cx, tipY), round part of radius r around
// (cx, cy). The window icon, the maker's card and the menu entry's icon all draw this one.
inline QPainterPath dropPath(double cx, double tipY, double cy, double r)
{
    QPainterPath path;
    path.moveTo(cx, tipY);
    path.cubicTo(cx + r * 0.18, tipY + (cy - tipY) * 0.32, cx + r, cy - r * 0.78, cx + r, cy);
    path.arcTo(QRectF(cx - r, cy - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(cx - r, cy - r * 0.78, cx - r * 0.18, tipY + (cy - tipY) * 0.32, cx, tipY);
    path.closeSubpath();
    return path;
}
