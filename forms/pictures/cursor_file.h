#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <optional>

// The hot spot of the first image of a Windows cursor (.cur) file: its directory entry holds it
// where an icon file holds planes and bit count. Nothing for data that is no cursor file.
std::optional<QPoint> cursorHotSpot(const QByteArray& file);

// The first image of a cursor or icon file whose picture is an uncompressed device-independent
// bitmap of 1, 4, 8, 24 or 32 bits per pixel, with its mask as alpha (premultiplied ARGB32); a null
// image for anything else. Small and direct: the general image reader makes a cursor cost
// milliseconds at start-up, most of them in setting up colour conversions a cursor does not need.
QImage cursorImage(const QByteArray& file);
