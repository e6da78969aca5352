#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdlib>

// The main window as a person sees it at scale 1 (its inner area 1024 × 756, on a screen of
// 1280 × 1024): where its buttons are, where slides are drawn, and what tells the menu page from
// a running show. For the end-to-end tests and the tools that watch the program from outside.
namespace window_map {

// The centre of a control given in twips (15 to a pixel), in the window's inner area.
constexpr QPoint centre(int left, int top, int width, int height)
{
    return {(left + width / 2) / 15, (top + height / 2) / 15};
}

// The menu page.
inline constexpr QPoint wholeDemoButton = centre(5925, 4095, 1800, 285);
inline constexpr QPoint moduleButtons[] = {
    wholeDemoButton,                // 0: "Gesamte Demo"
    centre(5925, 4515, 1800, 285),  // 1: "Grundmodul"
    centre(5925, 4845, 1800, 285),  // 2: "Entsäuerung"
    centre(5925, 5175, 1800, 285),  // 3: "Mischwasser"
    centre(5925, 5505, 1800, 285),  // 4: "Filtration Fe/Mn"
    centre(5925, 5835, 1800, 285),  // 5: "Desinfektion/Dos."
    centre(5925, 6165, 1800, 285),  // 6: "Rohrleitung/Behälter"
    centre(5925, 6490, 1800, 285),  // 7: "Osmose"
    centre(8200, 4515, 2400, 285)}; // 8: "GWP / DEW / Planer-Tool"
inline constexpr QPoint startButton = centre(8670, 6400, 2130, 315);
inline constexpr QPoint declineButton = centre(11130, 6400, 2130, 315);
// The maker's card: a click there does nothing but give the window the keys (without a window
// manager, a click is what does).
inline constexpr QPoint makerCard{150, 300};

// The transport panel of a show.
inline constexpr QPoint pauseButton = centre(3600, 40, 1200, 300);
inline constexpr QPoint backButton = centre(5040, 40, 1200, 300);
inline constexpr QPoint forwardButton = centre(6330, 40, 1200, 300);
inline constexpr QPoint fasterButton = centre(7620, 40, 1200, 300);
inline constexpr QPoint slowerButton = centre(8880, 40, 1200, 300);
inline constexpr QPoint cancelButton = centre(10320, 40, 1200, 300);
// A point of the panel that no button covers.
inline constexpr QPoint panelPoint{20, 10};
inline constexpr QColor panelGrey(192, 192, 192);

// Where slides are drawn: below the transport panel, above the caption band.
inline constexpr QRect displayArea(0, 27, 1024, 604);

// Sum of the differences of red, green and blue.
inline int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

inline bool near(QRgb a, QColor b, int tolerance = 40)
{
    return distance(a, b.rgb()) <= tolerance;
}

// `shot` is a grab of the window from its top left corner: the whole window, or its top rows.
inline bool transportShown(const QImage& shot)
{
    return near(shot.pixel(panelPoint), panelGrey, 6);
}

// "schneller" is hidden: the panel's grey where it was.
inline bool fasterHidden(const QImage& shot)
{
    return near(shot.pixel(fasterButton), panelGrey, 6);
}

// How many of the pixels on a grid of `stride` within `area` of `image` are near `colour`.
inline int colourCount(const QImage& image, QRect area, QColor colour, int tolerance, int stride)
{
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += stride) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); x += stride)
            count += near(line[x], colour, tolerance);
    }
    return count;
}

// Every pixel on a grid of `stride` within `area` of `image` is near `colour`.
inline bool covered(const QImage& image, QRect area, QColor colour, int tolerance, int stride)
{
    area &= image.rect();
    const int columns = (area.width() + stride - 1) / stride;
    const int rows = (area.height() + stride - 1) / stride;
    return !area.isEmpty() && colourCount(image, area, colour, tolerance, stride) == columns * rows;
}

// The mean saturation of the pixels of `area` (0 to 1): a control drawn in colour, or greyed.
inline double meanSaturation(const QImage& image, const QRect& area)
{
    double sum = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++n)
            sum += QColor(image.pixel(x, y)).hsvSaturationF();
    return n ? sum / n : 0;
}

// The mean colour of `area` of `image`: a grainy picture's own colour, which no single pixel of
// it need be near.
inline QColor meanColour(const QImage& image, QRect area)
{
    area &= image.rect();
    if (area.isEmpty())
        return {};
    qint64 r = 0, g = 0, b = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
        }
    }
    const qint64 n = qint64(area.width()) * area.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// The middle of the display area, which a slide of any size but the smallest covers.
inline constexpr QRect displayMiddle(462, 279, 100, 100);

// The bounding box of the pixels near `colour` within `area` of `image`.
inline QRect colourBox(const QImage& image, QRect area, QColor colour, int tolerance = 40)
{
    area &= image.rect();
    int left = area.right() + 1, right = -1, top = area.bottom() + 1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!near(line[x], colour, tolerance))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace window_map
