/*
 * Builds benchmark content that is the same every time for the same inputs. picture() paints a
 * noise-generated landscape over the whole image, then a drawn program window over its right part.
 * jpeg() encodes that picture through testkit, and record() writes CRLF text lines with a caption
 * in Windows-1252 bytes. All the randomness comes from the integer hash mix(), from xorshift
 * grain, and from a QRandomGenerator seeded with the caller's seed. Each noise field gets its own
 * seed offset (+1, +2, +3) so that the fields do not repeat one another.
 */
#include "bench/bench_content.h"

#include "tools/testkit/picture_bytes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace bench_content {

namespace {

// A stateless integer hash made of xor-shifts and multiplications. Equal inputs always give equal
// outputs, and nearby inputs give unrelated ones.
std::uint32_t mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Lattice value in [0, 1) at (ix, iy) of the octave `octave`.
float lattice(std::uint32_t seed, int octave, int ix, int iy)
{
    // The nested calls hash iy, ix, octave and seed in turn, so each lattice point of each octave
    // gets its own value. The top 24 bits divided by 2^24 give a value in [0, 1). For example, h =
    // 0xFFFFFFFF gives 16777215 / 16777216, just under 1.
    const std::uint32_t h =
        mix(seed * 0x9e3779b9U ^
            mix(static_cast<std::uint32_t>(octave) * 0x85ebca6bU ^
                mix(static_cast<std::uint32_t>(ix) ^ mix(static_cast<std::uint32_t>(iy)))));
    return static_cast<float>(h >> 8) / static_cast<float>(1 << 24);
}

float smooth(float t)
{
    // Smoothstep: 0 maps to 0, 0.5 to 0.5 and 1 to 1, and 0.25 maps to 0.15625. The slope is flat
    // at both ends, so neighbouring cells meet without a visible crease.
    return t * t * (3 - 2 * t);
}

// Value noise of several octaves over an image, row by row; each octave's lattice spacing is in
// pixels, so the finest detail sits at the scale of the pixels whatever the picture's size.
class Noise {
public:
    // spacing is the distance in pixels between lattice points and must be at least 1. Every call
    // site here passes 2 or more. weight is a share of the final mean.
    struct Octave {
        int spacing;
        float weight;
    };

    Noise(std::uint32_t seed, std::vector<Octave> octaves, int width)
        : seed_(seed)
        , octaves_(std::move(octaves))
        , width_(width)
    {}

    // Fills `out` (width values, about 0 … 1) for row y.
    void row(int y, std::vector<float>& out) const
    {
        // Clears the row on every call, because each octave adds into it.
        out.assign(static_cast<std::size_t>(width_), 0.f);
        float total = 0;
        for (std::size_t o = 0; o < octaves_.size(); ++o) {
            const int s = octaves_[o].spacing;
            // For y = 37 and s = 16: iy is 2, and 5 / 16 = 0.3125 smooths to about 0.232.
            const int iy = y / s;
            const float fy = smooth(static_cast<float>(y % s) / static_cast<float>(s));
            // The +2 covers the right-hand neighbour of the last cell. With width 100 and s = 16
            // there are 8 cells, and x = 99 reads cells 6 and 7.
            const int cells = width_ / s + 2;
            // The two lattice rows around y are hashed again on every call, so the cost of each
            // call grows with the width times the number of octaves.
            std::vector<float> top(static_cast<std::size_t>(cells)), bottom(top.size());
            for (int ix = 0; ix < cells; ++ix) {
                top[static_cast<std::size_t>(ix)] = lattice(seed_, static_cast<int>(o), ix, iy);
                bottom[static_cast<std::size_t>(ix)] =
                    lattice(seed_, static_cast<int>(o), ix, iy + 1);
            }
            const float w = octaves_[o].weight;
            total += w;
            for (int x = 0; x < width_; ++x) {
                const auto ix = static_cast<std::size_t>(x / s);
                const float fx = smooth(static_cast<float>(x % s) / static_cast<float>(s));
                const float a = top[ix] + (top[ix + 1] - top[ix]) * fx;
                const float b = bottom[ix] + (bottom[ix + 1] - bottom[ix]) * fx;
                // A bilinear blend of the four surrounding lattice values, using the smoothed
                // fractions fx and fy.
                out[static_cast<std::size_t>(x)] += w * (a + (b - a) * fy);
            }
        }
        // Dividing by the summed weights turns the sum into a weighted mean, which stays in [0,
        // 1).
        for (float& v : out)
            v /= total;
    }

private:
    std::uint32_t seed_;
    std::vector<Octave> octaves_;
    int width_;
};

int clamp255(float v)
{
    // Rounds to the nearest integer, then clamps to a colour channel. For example, -3.2 becomes 0
    // and 260.7 becomes 255.
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// The photograph: sky with clouds, a line of hills, textured ground, sensor grain.
void paintLandscape(QImage& image, int width, std::uint32_t seed)
{
    const int height = image.height();
    // For 1920x1080, scene is 1920 and big is 320. The cloud octaves are then 320, 107, 36 and 16
    // pixels, and the ground's first octave is 161.
    const float scene = static_cast<float>(std::max(width, height));
    const int big = std::max(8, static_cast<int>(scene / 6));
    const Noise clouds(seed, {{big, 1.f}, {big / 3 + 1, .5f}, {big / 9 + 1, .25f}, {16, .12f}},
                       width);
    const Noise ground(seed + 1, {{big / 2 + 1, 1.f}, {48, .7f}, {12, .6f}, {4, .5f}, {2, .35f}},
                       width);
    // The ridge: one row of coarse noise.
    const Noise ridgeNoise(
        seed + 2, {{big, 1.f}, {big / 4 + 1, .5f}, {big / 16 + 1, .25f}, {8, .08f}}, width);
    std::vector<float> ridge;
    // Only row 0 of the ridge noise is used, giving one value per column that sets where the
    // horizon lies.
    ridgeNoise.row(0, ridge);

    // The state is forced odd, so it is never zero. A zero xorshift state would stay zero and
    // produce no grain.
    std::uint32_t grain = mix(seed + 3) | 1;
    const auto next = [&grain] {
        grain ^= grain << 13;
        grain ^= grain >> 17;
        grain ^= grain << 5;
        // The low 8 bits divided by 255 give a value in [0, 1].
        return static_cast<float>(grain & 0xff) / 255.f;
    };

    std::vector<float> c;
    std::vector<float> g;
    for (int y = 0; y < height; ++y) {
        clouds.row(y, c);
        ground.row(y, g);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const float fy = static_cast<float>(y) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(x);
            // The horizon lies between 0.38 and 0.63 of the height. At a height of 1080, that is
            // rows 410 to 680.
            const float horizon = (0.38f + 0.25f * ridge[i]) * static_cast<float>(height);
            // The sum of two uniform values minus 1 is triangular on [-1, 1]. Scaled by 7, it
            // shifts each channel by at most 7 levels, and the same shift is applied to all three
            // channels.
            const float noise = (next() + next() - 1.f) * 7.f; // grain, triangular
            float r, gr, b;
            if (static_cast<float>(y) < horizon) {
                // A noise value of 0.45 or less is clear sky and 0.85 or more is full cloud. For
                // example, c = 0.65 gives 0.5.
                const float cloud = std::clamp((c[i] - 0.45f) * 2.5f, 0.f, 1.f);
                // The sky grows lighter toward the bottom as fy rises. The top row without cloud
                // is (70, 120, 200).
                r = 70 + 120 * fy + cloud * 150;
                gr = 120 + 90 * fy + cloud * 120;
                b = 200 + 40 * fy + cloud * 40;
            } else {
                const float t = g[i];
                // depth is 0 at the horizon and grows downward, which reddens the ground toward
                // the bottom edge.
                const float depth = (static_cast<float>(y) - horizon) / static_cast<float>(height);
                r = 60 + 140 * t * t + 60 * depth;
                gr = 80 + 120 * t + 20 * depth;
                b = 30 + 60 * t * t * t;
            }
            // Writes a packed QRgb straight into the RGB32 scan line.
            line[x] = qRgb(clamp255(r + noise), clamp255(gr + noise), clamp255(b + noise));
        }
    }
}

// The screenshot: a program window with a title bar, a table of measurements and a chart.
void paintWindow(QImage& image, QRect area, std::uint32_t seed)
{
    // Painting ends when p is destroyed at the end of this function, before picture() returns the
    // image.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The table's numbers and the chart's bars and curve all come from this generator, in drawing
    // order. Adding or reordering a draw changes every later value for the same seed.
    QRandomGenerator random(seed);
    // For a 1080-pixel picture the area is 864 high, so unit is 19.
    const int unit = std::max(8, area.height() / 45); // one line of text
    p.fillRect(area, QColor(236, 236, 236));
    // The title bar is 1.5 units high, and the text baseline at one unit sits inside it.
    p.fillRect(QRect(area.topLeft(), QSize(area.width(), unit * 3 / 2)), QColor(0, 84, 166));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(unit * 3 / 4);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(area.left() + unit / 2, area.top() + unit,
               QStringLiteral("Messwerte – Anlage 3, Zulauf und Ablauf"));

    // The table: alternating rows, numbers in columns.
    const int columns = 5;
    const int columnWidth = (area.width() - unit) / columns;
    int y = area.top() + unit * 2;
    const int tableRows = 18;
    // With 18 rows, y finishes 20 units below the area's top. That is 488 for a 1080-pixel
    // picture.
    for (int row = 0; row < tableRows; ++row, y += unit) {
        p.fillRect(QRect(area.left() + unit / 2, y, area.width() - unit, unit),
                   row % 2 ? QColor(255, 255, 255) : QColor(226, 234, 244));
        p.setPen(QColor(30, 30, 30));
        for (int col = 0; col < columns; ++col) {
            // The columns after the first hold a random value from 0 to 99.99 with a decimal
            // comma. For example, 4237 becomes "42,37 mg/l" in column 1, and columns 3 and 4 have
            // no unit.
            const QString text =
                col == 0
                    ? QStringLiteral("Probe %1").arg(row + 1)
                    : QString::number(random.bounded(10000) / 100.0, 'f', 2).replace(u'.', u',') +
                          (col == 1   ? QStringLiteral(" mg/l")
                           : col == 2 ? QStringLiteral(" µS/cm")
                                      : QString());
            p.drawText(area.left() + unit / 2 + col * columnWidth + unit / 4, y + unit * 3 / 4,
                       text);
        }
    }
    p.setPen(QColor(160, 160, 160));
    // The column dividers run from the table's top down to the row where the table ends.
    for (int col = 1; col < columns; ++col)
        p.drawLine(area.left() + unit / 2 + col * columnWidth, area.top() + unit * 2,
                   area.left() + unit / 2 + col * columnWidth, y);

    // The chart: bars and a curve on a grid.
    const QRect chart(area.left() + unit / 2, y + unit, area.width() - unit,
                      area.bottom() - y - unit * 2);
    // For a 1080-pixel picture the chart is 445 high, from 488 to an area bottom of 971, minus two
    // units. On small pictures it would be too short to draw, so it is skipped.
    if (chart.height() < unit * 2)
        return;
    p.fillRect(chart, Qt::white);
    p.setPen(QColor(210, 210, 210));
    for (int gy = chart.top(); gy < chart.bottom(); gy += unit)
        p.drawLine(chart.left(), gy, chart.right(), gy);
    const int bars = 24;
    const double barWidth = static_cast<double>(chart.width()) / bars;
    QPainterPath curve;
    for (int i = 0; i < bars; ++i) {
        // Bars take 20% to 90% of the chart's height, and the curve's points take 10% to 90%. Each
        // bar's draw comes before its point's draw.
        const double h = (0.2 + 0.7 * random.generateDouble()) * chart.height();
        const QRectF bar(chart.left() + i * barWidth + barWidth * 0.15, chart.bottom() - h,
                         barWidth * 0.7, h);
        QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
        fill.setColorAt(0, QColor(0, 150, 200));
        fill.setColorAt(1, QColor(0, 70, 130));
        p.fillRect(bar, fill);
        const QPointF point(bar.center().x(),
                            chart.bottom() -
                                (0.1 + 0.8 * random.generateDouble()) * chart.height());
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    // The pen is at least 2 pixels wide, so the curve stays visible on small pictures.
    p.setPen(QPen(QColor(220, 80, 0), std::max(2, unit / 6)));
    p.drawPath(curve);
}

} // namespace

// The landscape fills the whole image first, and the window is painted over it. For 1920x1080 the
// split is at 1152, and the window is 720x864 at (1152, 108).
QImage picture(QSize size, std::uint32_t seed)
{
    QImage image(size, QImage::Format_RGB32);
    const int split = size.width() * 3 / 5;
    paintLandscape(image, size.width(), seed);
    paintWindow(image,
                QRect(split, size.height() / 10, size.width() - split - size.width() / 40,
                      size.height() * 8 / 10),
                seed);
    return image;
}

QByteArray jpeg(QSize size, std::uint32_t seed, int quality)
{
    // Encodes picture() through testkit at the given quality, so equal arguments give equal bytes.
    return testkit::encoded(picture(size, seed), "JPEG", quality);
}

QByteArray record(const QByteArray& pictureName, int number, int captionLength)
{
    // Windows-1252: ä ö ü ß Ä „ “ – €
    static const std::array<QByteArray, 12> words = {"Die",
                                                     "Anlage",
                                                     "f\xfcr",
                                                     "Trinkwasser",
                                                     "enth\xe4rtet",
                                                     "zuverl\xe4ssig",
                                                     "Kalkschutz",
                                                     "\x84sicher\x93",
                                                     "Leitf\xe4higkeit",
                                                     "\x96",
                                                     "Stra\xdf"
                                                     "e",
                                                     "\x80/m\xb3"};
    // Everything except the name comes from number alone, so the same number always gives the same
    // numbers and caption words.
    const std::uint32_t h = mix(static_cast<std::uint32_t>(number));
    // The size runs from 9 to 16. Bit 8 of h decides between "wahr" and "falsch".
    const int size = 9 + static_cast<int>(h % 8);
    const bool bold = h & 0x100;
    QByteArray caption = "Bild " + QByteArray::number(number) + ":";
    std::uint32_t w = h;
    // Whole words are appended until the caption reaches at least captionLength bytes, so it may
    // overshoot by one word. A captionLength no longer than the "Bild N:" prefix adds no words.
    // About one word in seven is followed by a comma.
    while (caption.size() < captionLength) {
        w = mix(w);
        caption += ' ' + words[w % words.size()];
        if (w % 7 == 0)
            caption += ',';
    }
    // A caption with a comma is written in quotes, as the field would end there otherwise.
    if (caption.contains(','))
        caption = '"' + caption + '"';
    // Five CRLF-ended lines: the picture name; the two values h % 40 × 15 (0 to 585) and h / 40 %
    // 30 × 15 (0 to 435); the size, the bold word, 0 and h % 3; "0,0"; and the caption.
    return pictureName + "\r\n" + QByteArray::number(h % 40 * 15) + "," +
           QByteArray::number(h / 40 % 30 * 15) + "\r\n" + QByteArray::number(size) + "," +
           (bold ? "wahr" : "falsch") + ",0," + QByteArray::number(h % 3) + "\r\n0,0\r\n" +
           caption + "\r\n";
}

} // namespace bench_content
