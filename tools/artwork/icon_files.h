#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Writers for the two Windows resource formats the program ships: an icon with one 24-bit
// image and a cursor with one 16-colour image. Both carry a 1-bit AND mask.

// Writes `image` (any format; alpha is ignored, every pixel is opaque) as a one-image
// 24-bits-per-pixel icon file.
bool writeIcon24(const QString& path, const QImage& image);

// A 16-colour picture: one palette index per pixel, row by row from the top, and which pixels
// are transparent (those let the screen show through via the AND mask).
struct Picture16 {
    int width = 0;
    int height = 0;
    std::array<QRgb, 16> palette{};
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;
};

// Writes `picture` as a one-image 4-bits-per-pixel cursor file with the given hot spot.
bool writeCursor16(const QString& path, const Picture16& picture, int hotX, int hotY);
