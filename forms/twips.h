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

// Nearest logical pixel; both edges of a rectangle are rounded, so neighbouring controls meet.
inline int toPixels(int t)
{
    return static_cast<int>(std::lround(static_cast<double>(t) / perPixel));
}

inline QRect toPixels(const Rect& r)
{
    const int x = toPixels(r.left);
    const int y = toPixels(r.top);
    return {x, y, toPixels(r.left + r.width) - x, toPixels(r.top + r.height) - y};
}

inline constexpr int fromPixels(int px)
{
    return px * perPixel;
}

} // namespace twips
