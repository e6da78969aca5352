#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// Line, point and bar diagrams as a calculation program of its day drew them: white plot,
// dotted grid, axis titles with units, a framed legend and notes at data positions.
namespace chart {

enum class Marker { None, Square, Circle, Triangle, Diamond, Cross };

struct Series {
    QString name;
    std::vector<QPointF> points;
    QColor colour = QColor(0, 0, 200);
    double width = 1.6;
    Qt::PenStyle style = Qt::SolidLine;
    Marker marker = Marker::None;
    bool rightAxis = false; // plotted against the second y axis
    bool bars = false;      // bars from zero, `barWidth` wide in x units
    double barWidth = 0.6;
    bool line = true; // false: markers only
};

struct Axis {
    QString title;
    double min = 0;
    double max = 1;
    double step = 0.2;
    int decimals = 1;
    QStringList categories{}; // labels at 0, 1, 2, … instead of numbers
    int labelEvery = 1;       // label only every n-th tick
};

struct Note {
    QPointF at; // data coordinates
    QString text;
    QColor colour = Qt::black;
    int align = Qt::AlignLeft | Qt::AlignBottom; // which side of the point the text goes
    bool dot = false;
    bool bold = false;
};

struct Band {
    bool vertical = true; // x range; otherwise y range
    double from = 0;
    double to = 0;
    QColor colour;
    QString text;
};

struct Level {
    bool vertical = false; // a line at x = value; otherwise at y = value
    double value = 0;
    QColor colour = QColor(200, 0, 0);
    Qt::PenStyle style = Qt::DashLine;
    QString text;
    bool textAtStart = false; // text at the left (or top) end instead of the right
};

struct Area {
    std::vector<QPointF> polygon; // data coordinates
    QColor colour;
};

enum class Legend { None, TopLeft, TopRight, BottomLeft, BottomRight, Below };

struct Chart {
    QString title;
    Axis x;
    Axis y;
    Axis y2;
    bool hasY2 = false;
    std::vector<Series> series;
    std::vector<Note> notes;
    std::vector<Band> bands;
    std::vector<Level> levels;
    std::vector<Area> areas;
    Legend legend = Legend::TopRight;
    int fontPixels = 11;
    QColor background = Qt::white;
    QColor plotBackground = Qt::white;
    bool grid = true;
};

// Draws the whole diagram, titles and legend included, into `r`.
void draw(QPainter& p, const QRectF& r, const Chart& c);

// Evenly spaced samples of f over [from, to].
template <typename F>
std::vector<QPointF> sample(double from, double to, int count, F f)
{
    std::vector<QPointF> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double x = from + (to - from) * i / (count - 1);
        points.emplace_back(x, f(x));
    }
    return points;
}

} // namespace chart
