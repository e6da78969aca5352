/*
 * Paints the focus frame as filled bands rather than stroked lines, so each line is exactly its
 * width in pixels.
 */
#include "forms/controls/focus_frame.h"

#include <QPainter>

#include <algorithm>

namespace {

// A band `width` wide just inside the edge of `rect`.
void paintRing(QPainter& painter, const QRect& rect, int width, const QColor& colour)
{
    // Capped at half the width and height so that opposite bands never overlap; a rect under 2
    // pixels wide or high gets no band.
    const int w = std::min({width, rect.width() / 2, rect.height() / 2});
    if (w <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), colour);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), colour);
}

} // namespace

void paintFocusFrame(QPainter& painter, const QRect& rect)
{
    paintRing(painter, rect, focusFrameLineWidth, Qt::black);
    // The white ring's rect is the black ring's inner edge.
    paintRing(painter,
              rect.adjusted(focusFrameLineWidth, focusFrameLineWidth, -focusFrameLineWidth,
                            -focusFrameLineWidth),
              focusFrameLineWidth, Qt::white);
}
