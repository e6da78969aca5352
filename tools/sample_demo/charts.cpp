/*
 * Renders a chart::Chart into a rectangle with QPainter in fixed layers. draw first works out the
 * plot rectangle from the measured tick-label widths, the titles and the legend row. It then
 * builds Mapping objects that turn data coordinates into pixels, one for the left y axis and one
 * for the second. Bands, areas and grid are painted clipped to the plot, and frame, ticks, labels
 * and axis titles follow unclipped. Series and levels are clipped with a small margin, and notes
 * and the legend come last so they sit on top. tickCount, tickValue and tickLabel let each axis
 * loop treat category and numeric axes alike.
 */
#include "charts.h"

#include "classic_ui.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Linear map from data to pixels over the plot rectangle. py subtracts from the bottom so that
// larger values go up. Example: plot left 50, width 300, x from 0 to 10: px(5) = 50 + 0.5 * 300 =
// 200.
struct Mapping {
    QRectF plot;
    Axis x;
    Axis y;

    double px(double v) const { return plot.left() + (v - x.min) / (x.max - x.min) * plot.width(); }
    double py(double v) const
    {
        return plot.bottom() - (v - y.min) / (y.max - y.min) * plot.height();
    }
    QPointF map(const QPointF& d) const { return {px(d.x()), py(d.y())}; }
};

// Draws one marker centred on c. size is the half-extent, so a Square of size 3 covers 6 by 6
// pixels. The fill is the given colour with a slightly darker outline; Cross has no fill and
// strokes in the colour itself. save and restore keep these pen and brush changes off the caller's
// later drawing.
void marker(QPainter& p, const QPointF& c, Marker m, const QColor& colour, double size)
{
    p.save();
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    const double s = size;
    switch (m) {
    case Marker::None:
        break;
    case Marker::Square:
        p.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        break;
    case Marker::Circle:
        p.drawEllipse(c, s, s);
        break;
    case Marker::Triangle:
        p.drawPolygon(QPolygonF() << QPointF(c.x(), c.y() - s * 1.2)
                                  << QPointF(c.x() + s * 1.1, c.y() + s * 0.8)
                                  << QPointF(c.x() - s * 1.1, c.y() + s * 0.8));
        break;
    case Marker::Diamond:
        p.drawPolygon(QPolygonF() << QPointF(c.x(), c.y() - s * 1.3) << QPointF(c.x() + s, c.y())
                                  << QPointF(c.x(), c.y() + s * 1.3) << QPointF(c.x() - s, c.y()));
        break;
    case Marker::Cross:
        p.setPen(QPen(colour, 1.5));
        p.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
        p.drawLine(QPointF(c.x() + s, c.y() - s), QPointF(c.x() - s, c.y() + s));
        break;
    }
    p.restore();
}

// Category axes label tick i with categories[i] and give an empty label outside the list. Numeric
// axes format the value with the axis' decimals through ui::num, so they show a decimal comma.
QString tickLabel(const Axis& a, int index, double value)
{
    if (!a.categories.isEmpty())
        return index >= 0 && index < a.categories.size() ? a.categories[index] : QString();
    return ui::num(value, a.decimals);
}

int tickCount(const Axis& a)
{
    if (!a.categories.isEmpty())
        return static_cast<int>(a.categories.size());
    return static_cast<int>(std::floor((a.max - a.min) / a.step + 1e-6)) + 1;
}

// Category i sits at data value i. Numeric ticks are computed as min + step * i rather than by
// repeated adding, so error does not build up along the axis.
double tickValue(const Axis& a, int i)
{
    if (!a.categories.isEmpty())
        return i;
    return a.min + a.step * i;
}

} // namespace

void draw(QPainter& p, const QRectF& r, const Chart& c)
{
    // This save is matched by the restore at the very end, so antialiasing, pens and fonts set
    // below do not stay on the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(r, c.background);
    const int fpx = c.fontPixels;
    const QFont font = ui::sansFont(fpx);
    const QFont titleFont = ui::sansFont(fpx + 2, true);
    const QFontMetricsF fm(font);

    // Margins from the label widths.
    double yLabelWidth = 0;
    // The widest y tick label sets the width of the label column left of the plot, so labels do
    // not run into the frame; y2 is measured the same way for the right side.
    for (int i = 0; i < tickCount(c.y); ++i)
        yLabelWidth =
            std::max(yLabelWidth, fm.horizontalAdvance(tickLabel(c.y, i, tickValue(c.y, i))));
    double y2LabelWidth = 0;
    if (c.hasY2)
        for (int i = 0; i < tickCount(c.y2); ++i)
            y2LabelWidth = std::max(y2LabelWidth,
                                    fm.horizontalAdvance(tickLabel(c.y2, i, tickValue(c.y2, i))));
    const double lh = fm.height();
    // Left margin: a title column (line height plus 10) when the y axis has a title, otherwise 8,
    // then the label column and an 8-pixel gap. Example: line height 13, widest label 30: left =
    // r.left() + 23 + 30 + 8. Without a second y axis the right margin is a fixed 14.
    const double left = r.left() + (c.y.title.isEmpty() ? 8 : lh + 10) + yLabelWidth + 8;
    const double right =
        r.right() - (c.hasY2 ? (c.y2.title.isEmpty() ? 8 : lh + 10) + y2LabelWidth + 8 : 14);
    // Room for the chart title (1.3 line heights), the x tick labels (line height plus 8) and the
    // x title is reserved before the plot rectangle is fixed.
    const double top = r.top() + (c.title.isEmpty() ? 12 : lh * 1.3 + 14);
    double bottom = r.bottom() - lh - 8 - (c.x.title.isEmpty() ? 0 : lh + 4);
    double legendHeight = 0;
    // Only Legend::Below takes space outside the plot; the other positions draw a framed box
    // inside it.
    if (c.legend == Legend::Below) {
        legendHeight = lh + 10;
        bottom -= legendHeight;
    }
    const QRectF plot(QPointF(left, top), QPointF(right, bottom));
    // Both mappings share the x axis. m2 differs only in using y2 and is built whether or not
    // hasY2 is set.
    const Mapping m{plot, c.x, c.y};
    const Mapping m2{plot, c.x, c.y2};

    if (!c.title.isEmpty()) {
        p.setFont(titleFont);
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left(), r.top() + 6, r.width(), lh * 1.3), Qt::AlignCenter, c.title);
    }

    p.fillRect(plot, c.plotBackground);
    p.save();
    // Clipping keeps bands, areas and grid lines whose data lies outside the axis ranges inside
    // the plot.
    p.setClipRect(plot);
    for (const Band& b : c.bands) {
        // A vertical band spans from..to in x over the whole height; a horizontal one spans in y,
        // with py(to) as its top because pixel y grows downward. normalized() lets a band with
        // from greater than to still fill.
        const QRectF br =
            b.vertical
                ? QRectF(QPointF(m.px(b.from), plot.top()), QPointF(m.px(b.to), plot.bottom()))
                : QRectF(QPointF(plot.left(), m.py(b.to)), QPointF(plot.right(), m.py(b.from)));
        p.fillRect(br.normalized(), b.colour);
        if (!b.text.isEmpty()) {
            p.setFont(ui::sansFont(fpx - 1, true));
            p.setPen(b.colour.darker(250));
            p.drawText(br.normalized().adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop,
                       b.text);
        }
    }
    for (const Area& a : c.areas) {
        QPolygonF poly;
        // Areas are mapped against the left y axis only.
        for (const QPointF& q : a.polygon)
            poly << m.map(q);
        p.setPen(Qt::NoPen);
        p.setBrush(a.colour);
        p.drawPolygon(poly);
    }
    if (c.grid) {
        p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
        for (int i = 0; i < tickCount(c.x); ++i) {
            // Rounding and then adding 0.5 puts a 1-pixel line on a pixel centre, so it stays one
            // crisp pixel wide with antialiasing on; the frame, ticks and legend box use the same
            // rule.
            const double x = std::round(m.px(tickValue(c.x, i))) + 0.5;
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        for (int i = 0; i < tickCount(c.y); ++i) {
            const double y = std::round(m.py(tickValue(c.y, i))) + 0.5;
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
    // Ending the clip here lets the frame, ticks and labels outside the plot be drawn.
    p.restore();

    // Axes and ticks.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(std::round(plot.left()) + 0.5, std::round(plot.top()) + 0.5,
                      std::round(plot.width()), std::round(plot.height())));
    p.setFont(font);
    for (int i = 0; i < tickCount(c.x); ++i) {
        const double x = std::round(m.px(tickValue(c.x, i))) + 0.5;
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        // labelEvery picks which ticks get text; std::max turns 0 or below into 1 and so avoids a
        // division by zero. Each x label is centred in a 120-pixel box under its tick.
        if (i % std::max(1, c.x.labelEvery) == 0)
            p.drawText(QRectF(x - 60, plot.bottom() + 5, 120, lh), Qt::AlignHCenter | Qt::AlignTop,
                       tickLabel(c.x, i, tickValue(c.x, i)));
    }
    for (int i = 0; i < tickCount(c.y); ++i) {
        const double y = std::round(m.py(tickValue(c.y, i))) + 0.5;
        p.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
        if (i % std::max(1, c.y.labelEvery) == 0)
            p.drawText(QRectF(plot.left() - 8 - yLabelWidth, y - lh / 2, yLabelWidth, lh),
                       Qt::AlignRight | Qt::AlignVCenter, tickLabel(c.y, i, tickValue(c.y, i)));
    }
    if (c.hasY2) {
        for (int i = 0; i < tickCount(c.y2); ++i) {
            const double y = std::round(m2.py(tickValue(c.y2, i))) + 0.5;
            p.drawLine(QPointF(plot.right(), y), QPointF(plot.right() + 4, y));
            if (i % std::max(1, c.y2.labelEvery) == 0)
                p.drawText(QRectF(plot.right() + 8, y - lh / 2, y2LabelWidth + 4, lh),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           tickLabel(c.y2, i, tickValue(c.y2, i)));
        }
    }
    p.setFont(ui::sansFont(fpx, true));
    if (!c.x.title.isEmpty())
        p.drawText(QRectF(plot.left(), plot.bottom() + lh + 8, plot.width(), lh + 2),
                   Qt::AlignCenter, c.x.title);
    // Rotating by -90 degrees makes the text read bottom to top. After translating to the plot's
    // vertical centre, the text box spans the plot height in the rotated coordinates.
    auto verticalTitle = [&](const QString& s, double x) {
        p.save();
        p.translate(x, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2, -lh / 2, plot.height(), lh + 2), Qt::AlignCenter, s);
        p.restore();
    };
    if (!c.y.title.isEmpty())
        verticalTitle(c.y.title, r.left() + 4 + lh / 2);
    if (c.hasY2 && !c.y2.title.isEmpty())
        verticalTitle(c.y2.title, r.right() - 4 - lh / 2);

    // Levels, series and notes.
    p.save();
    // The 6-pixel slack keeps markers at the plot edge whole while still cutting lines that run
    // outside the axis ranges.
    p.setClipRect(plot.adjusted(-6, -6, 6, 6));
    for (const Series& s : c.series) {
        const Mapping& mm = s.rightAxis ? m2 : m;
        if (s.bars) {
            p.setPen(QPen(s.colour.darker(160), 1));
            p.setBrush(s.colour);
            for (const QPointF& q : s.points) {
                const double x0 = mm.px(q.x() - s.barWidth / 2);
                const double x1 = mm.px(q.x() + s.barWidth / 2);
                // Bars grow from zero, or from y.min when the axis starts above zero: with y.min =
                // 2 the base is at 2; with y.min = -5 the base stays at 0 and negative values hang
                // below it.
                const double y0 = mm.py(std::max(mm.y.min, 0.0));
                p.drawRect(QRectF(QPointF(x0, mm.py(q.y())), QPointF(x1, y0)).normalized());
            }
            continue;
        }
        QPolygonF poly;
        for (const QPointF& q : s.points)
            poly << mm.map(q);
        // A polyline needs two points, while markers are drawn even for a single point, after the
        // line so they sit on top. The marker half-size is 0.3 font pixels, 3.3 at 11.
        if (s.line && poly.size() > 1) {
            p.setPen(QPen(s.colour, s.width, s.style, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(poly);
        }
        if (s.marker != Marker::None)
            for (const QPointF& q : poly)
                marker(p, q, s.marker, s.colour, fpx * 0.3);
    }
    // Levels come after the series so they draw over them, and they use the left y axis only.
    // Vertical level text sits just right of the line, near the top or, with textAtStart, near the
    // bottom.
    for (const Level& l : c.levels) {
        p.setPen(QPen(l.colour, 1.2, l.style));
        p.setFont(ui::sansFont(fpx - 1));
        if (l.vertical) {
            const double x = m.px(l.value);
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            p.drawText(
                QRectF(x + 3, l.textAtStart ? plot.bottom() - lh - 2 : plot.top() + 2, 200, lh),
                Qt::AlignLeft | Qt::AlignTop, l.text);
        } else {
            const double y = m.py(l.value);
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            // Horizontal level text sits just above the line, in a 300-pixel box at the left or
            // right end.
            if (l.textAtStart)
                p.drawText(QRectF(plot.left() + 4, y - lh - 1, 300, lh),
                           Qt::AlignLeft | Qt::AlignBottom, l.text);
            else
                p.drawText(QRectF(plot.right() - 303, y - lh - 1, 300, lh),
                           Qt::AlignRight | Qt::AlignBottom, l.text);
        }
    }
    // Notes are drawn unclipped, so their text may extend beyond the plot.
    p.restore();
    for (const Note& n : c.notes) {
        const QPointF at = m.map(n.at);
        if (n.dot)
            marker(p, at, Marker::Circle, n.colour, fpx * 0.38);
        p.setFont(ui::sansFont(fpx, n.bold));
        p.setPen(n.colour);
        const QRectF box =
            QFontMetricsF(p.font()).boundingRect(QRectF(0, 0, 2000, 2000), 0, n.text);
        // align names the side of the point the text goes to, with a gap of 6 pixels across and 4
        // up or down. The default AlignLeft | AlignBottom puts the text right of and above the
        // point. AlignRight puts it to the left and AlignTop below, and the centre flags centre it
        // on the point.
        double x = at.x() + 6;
        if (n.align & Qt::AlignRight)
            x = at.x() - 6 - box.width();
        else if (n.align & Qt::AlignHCenter)
            x = at.x() - box.width() / 2;
        double y = at.y() - 4 - box.height();
        if (n.align & Qt::AlignTop)
            y = at.y() + 4;
        else if (n.align & Qt::AlignVCenter)
            y = at.y() - box.height() / 2;
        p.drawText(QRectF(x, y, box.width() + 2, box.height()), Qt::AlignLeft, n.text);
    }

    // Legend.
    std::vector<const Series*> named;
    // Only series with a name appear in the legend; with none, no legend is drawn.
    for (const Series& s : c.series)
        if (!s.name.isEmpty())
            named.push_back(&s);
    if (c.legend != Legend::None && !named.empty()) {
        p.setFont(font);
        // The line sample is 2.4 font pixels long, 26.4 at 11; a bar series shows a filled block
        // 0.6 of that width instead.
        const double sampleWidth = fpx * 2.4;
        if (c.legend == Legend::Below) {
            // The Below legend runs in one row from the plot's left edge, each entry advancing by
            // sample, name width and 24 pixels, with no wrapping.
            double x = plot.left();
            const double y = r.bottom() - legendHeight + 2;
            for (const Series* s : named) {
                const double w = fm.horizontalAdvance(s->name);
                const double cy = y + lh / 2;
                if (s->bars) {
                    p.fillRect(QRectF(x, cy - fpx * 0.35, sampleWidth * 0.6, fpx * 0.7), s->colour);
                } else {
                    p.setPen(QPen(s->colour, s->width, s->style));
                    if (s->line)
                        p.drawLine(QPointF(x, cy), QPointF(x + sampleWidth, cy));
                    if (s->marker != Marker::None)
                        marker(p, QPointF(x + sampleWidth / 2, cy), s->marker, s->colour,
                               fpx * 0.3);
                }
                p.setPen(Qt::black);
                p.drawText(QRectF(x + sampleWidth + 5, y, w + 4, lh),
                           Qt::AlignLeft | Qt::AlignVCenter, s->name);
                x += sampleWidth + w + 24;
            }
        } else {
            // The framed legend is as wide as the widest name plus sample and padding. It is one
            // line height plus 2 per entry, plus 8, high: three names at line height 13 give 3 *
            // 15 + 8 = 53.
            double textWidth = 0;
            for (const Series* s : named)
                textWidth = std::max(textWidth, fm.horizontalAdvance(s->name));
            const double w = textWidth + sampleWidth + 18;
            const double h = static_cast<double>(named.size()) * (lh + 2) + 8;
            // TopRight is the starting position. The Left variants move the box to the left edge
            // and the Bottom variants to the bottom, each 8 pixels inside the plot.
            double x = plot.right() - w - 8;
            double y = plot.top() + 8;
            if (c.legend == Legend::TopLeft || c.legend == Legend::BottomLeft)
                x = plot.left() + 8;
            if (c.legend == Legend::BottomLeft || c.legend == Legend::BottomRight)
                y = plot.bottom() - h - 8;
            const QRectF box(std::round(x) + 0.5, std::round(y) + 0.5, std::round(w),
                             std::round(h));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(box);
            double ly = box.top() + 4;
            for (const Series* s : named) {
                const double cy = ly + lh / 2;
                if (s->bars) {
                    p.fillRect(
                        QRectF(box.left() + 6, cy - fpx * 0.35, sampleWidth * 0.6, fpx * 0.7),
                        s->colour);
                } else {
                    p.setPen(QPen(s->colour, s->width, s->style));
                    if (s->line)
                        p.drawLine(QPointF(box.left() + 6, cy),
                                   QPointF(box.left() + 6 + sampleWidth, cy));
                    if (s->marker != Marker::None)
                        marker(p, QPointF(box.left() + 6 + sampleWidth / 2, cy), s->marker,
                               s->colour, fpx * 0.3);
                }
                p.setPen(Qt::black);
                p.drawText(QRectF(box.left() + sampleWidth + 12, ly, textWidth + 4, lh),
                           Qt::AlignLeft | Qt::AlignVCenter, s->name);
                ly += lh + 2;
            }
        }
    }
    p.restore();
}

} // namespace chart
