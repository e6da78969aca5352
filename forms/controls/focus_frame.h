#pragma once

#include <QRect>

class QPainter;

// The width of each of the focus frame's two lines, in pixels.
inline constexpr int focusFrameLineWidth = 2;

// The keyboard focus of a control: along its edge a black line, and inside it a white one, each
// focusFrameLineWidth wide, so that one of them stands out on every face, light or dark. Painted
// before the caption, which stays readable on top of it where the two meet on a small control.
void paintFocusFrame(QPainter& painter, const QRect& rect);
