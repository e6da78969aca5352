#pragma once

#include <QByteArray>
#include <QPoint>

#include <optional>

// The hot spot of the first image of a Windows cursor (.cur) file: its directory entry holds it
// where an icon file holds planes and bit count. Nothing for data that is no cursor file.
std::optional<QPoint> cursorHotSpot(const QByteArray& file);
