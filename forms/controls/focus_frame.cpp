#include "forms/controls/focus_frame.h"

#include <QPainter>
#include <QPen>

void paintFocusFrame(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const QRect outer = rect.adjusted(2, 2, -3, -3);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(outer);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(outer.adjusted(1, 1, -1, -1));
    painter.restore();
}
