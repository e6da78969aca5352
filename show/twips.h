#pragma once

#include <QRect>

#include <cmath>

// Positions and sizes are kept in twips, as the layouts give them; pixels are derived from them.
namespace twips {

inline constexpr int perPixel = 15;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Nearest logical pixel of a form drawn at `scale` (1: as laid out, 15 twips a pixel); both
// edges of a rectangle are rounded, so neighbouring controls meet at every scale.
inline int toPixels(int t, double scale = 1)
{
    return static_cast<int>(std::lround(static_cast<double>(t) * scale / perPixel));
}

inline QRect toPixels(const Rect& r, double scale = 1)
{
    const int x = toPixels(r.left, scale);
    const int y = toPixels(r.top, scale);
    return {x, y, toPixels(r.left + r.width, scale) - x, toPixels(r.top + r.height, scale) - y};
}

inline constexpr int fromPixels(int px)
{
    return px * perPixel;
}

} // namespace twips
