#pragma once

#include <QRect>

class QPainter;

// The keyboard focus of a control: a black and a white line inside its edge, visible on every
// face, light or dark.
void paintFocusFrame(QPainter& painter, const QRect& rect);
