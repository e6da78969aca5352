#include "pictures.h"

#include "drop_path.h"
#include "forms/branding.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QString sans = QStringLiteral("Liberation Sans");
const QString sansNarrow = QStringLiteral("Liberation Sans Narrow");
const QString serif = QStringLiteral("Liberation Serif");

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// ---------------------------------------------------------------------------------------------
// Small helpers

double clamp01(double t)
{
    return std::clamp(t, 0.0, 1.0);
}

double smooth(double t)
{
    t = clamp01(t);
    return t * t * (3.0 - 2.0 * t);
}

int channel(double a, double b, double t)
{
    return std::clamp(static_cast<int>(std::lround(a + (b - a) * t)), 0, 255);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    t = clamp01(t);
    return QColor(channel(a.red(), b.red(), t), channel(a.green(), b.green(), t),
                  channel(a.blue(), b.blue(), t), channel(a.alpha(), b.alpha(), t));
}

QFont face(const QString& family, int pixelSize, QFont::Weight weight = QFont::Normal,
           bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    static QStringList warned;
    const QString got = QFontInfo(font).family();
    if (got != family && !warned.contains(family)) {
        warned.append(family);
        std::fprintf(stderr, "make_artwork: font \"%s\" not found, using \"%s\"\n",
                     qPrintable(family), qPrintable(got));
    }
    return font;
}

// A `width` x `height` picture drawn at `scale` times its size: painters and images drawn into
// it take positions and sizes in units of the 1x picture, so the same code draws both.
QImage canvas(int width, int height, int scale)
{
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    return image;
}

QImage blank(int width, int height, const QColor& colour, int scale = 1)
{
    QImage image = canvas(width, height, scale);
    image.fill(colour);
    return image;
}

// Sets every pixel from a function of its centre's position relative to the image (0..1); at a
// larger scale, the pixels sample the same picture at finer steps.
void shade(QImage& image, const std::function<QColor(double, double)>& colourAt)
{
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = (y + 0.5) / h;
        for (int x = 0; x < w; ++x)
            row[x] = colourAt((x + 0.5) / w, v).rgba();
    }
}

QImage opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

void antialiased(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Largest pixel size (at most `maxSize`) at which `s` fits into `width` pixels.
int fittingSize(const QString& s, const QString& family, QFont::Weight weight, bool italic,
                int maxSize, double width, int minSize = 6)
{
    for (int size = maxSize; size > minSize; --size) {
        if (QFontMetricsF(face(family, size, weight, italic)).horizontalAdvance(s) <= width)
            return size;
    }
    return minSize;
}

// A raised bevel of `w` pixels around the inside of `r`: `light` on top and left, `dark` on
// bottom and right (swap the colours for a sunken one).
void bevel(QPainter& p, const QRect& r, int w, const QColor& light, const QColor& dark)
{
    const double x0 = r.left();
    const double y0 = r.top();
    const double x1 = r.left() + r.width();
    const double y1 = r.top() + r.height();
    const QPolygonF topLeft{{x0, y0},         {x1, y0},         {x1 - w, y0 + w},
                            {x0 + w, y0 + w}, {x0 + w, y1 - w}, {x0, y1}};
    const QPolygonF bottomRight{{x1, y1},         {x0, y1},         {x0 + w, y1 - w},
                                {x1 - w, y1 - w}, {x1 - w, y0 + w}, {x1, y0}};
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPolygon(topLeft);
    p.setBrush(dark);
    p.drawPolygon(bottomRight);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// The product logo: "TERVALIN" in blue capitals resting on a swoosh.

struct Logo {
    QPainterPath letters;
    QPainterPath swoosh;
    QRectF letterBounds;
    QRectF bounds;
};

const Logo& logo()
{
    static const Logo shapes = [] {
        Logo l;
        QFont font = face(sans, 100, QFont::Bold, true);
        font.setLetterSpacing(QFont::PercentageSpacing, 97);
        l.letters.addText(0, 0, font, QStringLiteral("TERVALIN"));
        const QRectF r = l.letters.boundingRect();
        l.letterBounds = r;
        const double x0 = r.left();
        const double y0 = r.top();
        const double w = r.width();
        const double h = r.height();
        auto at = [&](double fx, double fy) {
            return QPointF(x0 + fx * w, y0 + fy * h);
        };
        // A crescent: along the lower edge from the left, under the word, rising past its end.
        l.swoosh.moveTo(at(-0.03, 0.74));
        l.swoosh.cubicTo(at(0.30, 1.46), at(0.92, 1.40), at(1.13, 0.36));
        l.swoosh.cubicTo(at(0.96, 1.14), at(0.33, 1.21), at(-0.03, 0.74));
        l.swoosh.closeSubpath();
        l.bounds = r.united(l.swoosh.boundingRect());
        return l;
    }();
    return shapes;
}

// Paints the logo scaled to fit `target` (kept in proportion, centred); returns where it went.
QRectF paintLogo(QPainter& p, const QRectF& target)
{
    const Logo& l = logo();
    const double scale =
        std::min(target.width() / l.bounds.width(), target.height() / l.bounds.height());
    const QSizeF size(l.bounds.width() * scale, l.bounds.height() * scale);
    const QRectF used(target.center().x() - size.width() / 2,
                      target.center().y() - size.height() / 2, size.width(), size.height());
    p.save();
    antialiased(p);
    p.translate(used.topLeft());
    p.scale(scale, scale);
    p.translate(-l.bounds.topLeft());
    p.setPen(Qt::NoPen);

    const QRectF s = l.swoosh.boundingRect();
    QLinearGradient swooshFill(s.left(), 0, s.right(), 0);
    swooshFill.setColorAt(0.0, QColor(120, 200, 240));
    swooshFill.setColorAt(0.5, QColor(20, 150, 215));
    swooshFill.setColorAt(1.0, QColor(0, 90, 180));
    p.fillPath(l.swoosh, swooshFill);

    const QRectF r = l.letterBounds;
    QLinearGradient letterFill(0, r.top(), 0, r.bottom());
    letterFill.setColorAt(0.0, QColor(40, 105, 210));
    letterFill.setColorAt(0.55, QColor(10, 65, 170));
    letterFill.setColorAt(1.0, QColor(0, 40, 125));
    // A fine light edge along the upper side of each stroke.
    p.fillPath(l.letters, QColor(150, 195, 250));
    p.setClipPath(l.letters);
    p.fillPath(l.letters.translated(r.height() * 0.012, r.height() * 0.03), letterFill);
    p.restore();
    return used;
}

// The logo in `logoArea` of a transparent `width` x `height` picture, with its mirror image
// below it, fading out and striped every `stripe` rows, down to `reflectionBottom`. At a larger
// scale, the mirror line, the gap and the stripes lie where they lie in the 1x picture.
QImage logoWithReflection(int width, int height, const QRectF& logoArea, int reflectionBottom,
                          int stripe, int scale)
{
    QImage image = blank(width, height, Qt::transparent, scale);
    QRectF used;
    {
        QPainter p(&image);
        used = paintLogo(p, logoArea);
    }
    // In pixels of the drawn picture.
    const int top = static_cast<int>(std::floor(used.top())) * scale;
    const int bottom = static_cast<int>(std::ceil(used.bottom())) * scale;
    const int gap = scale;
    const int reflectionRows = std::min(reflectionBottom, height) * scale - (bottom + gap);
    for (int r = 0; r < reflectionRows; ++r) {
        const int from = bottom - 1 - r;
        const int to = bottom + gap + r;
        if (from < top)
            break;
        const double fade = 0.42 * std::pow(1.0 - static_cast<double>(r) / reflectionRows, 1.6);
        const bool gapRow = (r / (stripe * scale)) % 2 == 1;
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(from));
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(to));
        for (int x = 0; x < image.width(); ++x) {
            const double f = gapRow ? fade * 0.25 : fade;
            const QRgb c = src[x];
            dst[x] = qRgba(channel(0, qRed(c), f), channel(0, qGreen(c), f),
                           channel(0, qBlue(c), f), channel(0, qAlpha(c), f));
        }
    }
    return image;
}

void paintOnWhite(QImage& target, const QImage& overlay, const QPoint& at)
{
    QPainter p(&target);
    p.drawImage(at, overlay);
}

// ---------------------------------------------------------------------------------------------
// The panel behind the menu and ordering pages: a bevelled grey frame, inside white at the top
// turning into medium blue at the bottom (a little deeper towards the right).

QImage panel(int scale)
{
    const int w = 1024;
    const int h = 768;
    QImage image = blank(w, h, QColor(196, 198, 204), scale);
    const int frame = 18;
    QImage inside = canvas(w - 2 * frame, h - 2 * frame, scale);
    const QColor white(255, 255, 255);
    const QColor paleBlue(214, 228, 247);
    shade(inside, [&](double x, double y) {
        const QColor mid = mix(QColor(76, 124, 208), QColor(50, 94, 184), x);
        const QColor deep = mix(QColor(62, 106, 196), QColor(30, 66, 158), x);
        if (y < 0.37)
            return white;
        if (y < 0.54)
            return mix(white, paleBlue, smooth((y - 0.37) / 0.17));
        if (y < 0.77)
            return mix(paleBlue, mid, smooth((y - 0.54) / 0.23));
        return mix(mid, deep, (y - 0.77) / 0.23);
    });
    QPainter p(&image);
    p.drawImage(frame, frame, inside);
    // The grey frame: raised outside, sunken where it meets the inside.
    bevel(p, QRect(0, 0, w, h), 2, QColor(250, 250, 252), QColor(84, 86, 94));
    bevel(p, QRect(2, 2, w - 4, h - 4), 2, QColor(226, 228, 232), QColor(136, 138, 146));
    bevel(p, QRect(frame - 3, frame - 3, w - 2 * frame + 6, h - 2 * frame + 6), 3,
          QColor(128, 130, 140), QColor(246, 247, 250));
    // The inner bevelled line: a groove, dark then light.
    const int inset = 32;
    const QRect groove(inset, inset, w - 2 * inset, h - 2 * inset);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 20, 60, 70), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(groove).adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(255, 255, 255, 170), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(groove).adjusted(3, 3, 1, 1));
    return image;
}

// ---------------------------------------------------------------------------------------------
// The hand cursor, drawn pixel by pixel.
//   . transparent   K black   W white   S silver shading   B blue   N navy

const char* const handRows[32] = {
    "................................", //
    "............K...................", //
    "...........KWK..................", //
    "..........KWWWK.................", //
    "..........KWWSK.................", //
    "..........KWWSK.................", //
    "..........KWWSK.................", //
    "..........KWWSKK................", //
    "..........KWWSKWKKK.............", //
    "..........KWWSKWSKWKK...........", //
    "..........KWWSKWSKWSKK..........", //
    "..........KWWSKWSKWSKWK.........", //
    "..........KWWSKWSKWSKWSK........", //
    ".....KKK..KWWWWWWWWWWWSK........", //
    ".....KWWK.KWWWWWWWWWWWSK........", //
    ".....KWWWKKWWWWWWWWWWWSK........", //
    "......KWWWKWWWWWWWWWWWSK........", //
    ".......KWWWWWWWWWWWWWWSK........", //
    ".......KWWWWWWWWWWWWWWSK........", //
    "........KWWWWWWWWWWWWWSK........", //
    "........KWWWWWWWWWWWWSK.........", //
    ".........KWWWWWWWWWWWSK.........", //
    ".........KWWWWWWWWWWSK..........", //
    "..........KWWWWWWWWWSK..........", //
    "..........KKKKKKKKKKKK..........", //
    "..........KBBBBBBBBBNK..........", //
    "..........KBBBBBBBBBNK..........", //
    "..........KNNNNNNNNNNK..........", //
    "..........KKKKKKKKKKKK..........", //
    "................................", //
    "................................", //
    "................................", //
};

} // namespace

// =============================================================================================

QString faxNumber()
{
    // The telephone number with its last two digits changed to "99" (or "98").
    QString number = text(branding::telephone);
    int last = static_cast<int>(number.size()) - 1;
    while (last >= 0 && !number.at(last).isDigit())
        --last;
    if (last < 1 || !number.at(last - 1).isDigit())
        return number + QStringLiteral("-99");
    const bool already99 = number.at(last) == u'9' && number.at(last - 1) == u'9';
    number[last - 1] = u'9';
    number[last] = already99 ? u'8' : u'9';
    return number;
}

QImage drawWallpaper(int scale)
{
    const int w = 1024;
    const int h = 768;
    const QColor navy(0, 0, 128);
    QImage image = blank(w, h, navy, scale);
    QPainter p(&image);
    antialiased(p);
    p.setPen(Qt::NoPen);
    const QColor light(30, 30, 164);
    const QColor dark(0, 0, 82);

    struct Row {
        int size;
        double stagger; // fraction of the pitch the row is shifted by
    };
    // Large, small, medium, small, ... rows, each shifted against the one above.
    const Row pattern[] = {{58, 0.0}, {24, 0.30}, {38, 0.55}, {24, 0.80}};
    const QString word = QStringLiteral("Demo");
    // The picture repeats without a seam, so that a window larger than its form can go on
    // tiling it to the screen's edges: each row's words are spaced to divide the width, and
    // the rows are drawn again one height above and below, so that those crossing an edge go
    // on at the other.
    struct Placed {
        QPainterPath path;
        double baseline;
        double first; // x of the row's first word, left of the picture
        double pitch;
        double shift;
    };
    std::vector<Placed> rows;
    double baseline = 8;
    double firstTop = 0; // where the first row's words begin: the next period's rows do too
    double bottom = 0;   // of the last row's words
    int index = 0;
    while (true) {
        const Row& row = pattern[index % 4];
        const QFont font = face(sans, row.size, QFont::Bold, true);
        const QFontMetricsF metrics(font);
        baseline += metrics.ascent() * 0.92 + (index == 0 ? 0.0 : 10.0);
        if (index == 0)
            firstTop = baseline - metrics.ascent();
        // Only whole rows, with their gap before the next period's first row.
        if (baseline + metrics.descent() + 10 > h + firstTop)
            break;
        bottom = baseline + metrics.descent();
        QPainterPath path;
        path.addText(0, 0, font, word);
        const double natural = metrics.horizontalAdvance(word) + row.size * 1.1;
        const double pitch = double(w) / std::max(1.0, std::round(w / natural));
        const double first = -pitch * (1.0 - row.stagger) - (index / 4) * pitch * 0.13;
        rows.push_back({path, baseline, std::fmod(first, pitch) - pitch, pitch,
                        std::max(1.0, row.size / 22.0)});
        baseline += metrics.descent();
        ++index;
    }
    // What is left over is shared by the gaps between the rows, the one across the edge too.
    const double spare = (h + firstTop) - (bottom + 10);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].baseline += spare * double(i) / double(rows.size());
    for (const int period : {-h, 0, h}) {
        for (const Placed& row : rows) {
            for (double x = row.first; x < w; x += row.pitch) {
                const QPainterPath at = row.path.translated(x, row.baseline + period);
                p.fillPath(at.translated(-row.shift, -row.shift), light);
                p.fillPath(at.translated(row.shift, row.shift), dark);
                p.fillPath(at, navy);
            }
        }
    }
    return opaque(image);
}

QImage drawWindowIcon()
{
    const int w = 216;
    const int h = 224;
    QImage image = blank(w, h, Qt::white);
    QPainter p(&image);
    antialiased(p);
    p.setPen(Qt::NoPen);

    // Pale blue ground, lighter at the top left.
    QLinearGradient ground(0, 0, w * 0.4, h);
    ground.setColorAt(0.0, QColor(246, 251, 255));
    ground.setColorAt(1.0, QColor(172, 206, 240));
    p.fillRect(image.rect(), ground);

    const double cx = 106;
    const double tipY = 10;
    const double cy = 138;
    const double r = 68;

    // Soft shadow under the drop.
    {
        p.save();
        p.translate(cx + 10, cy + r + 2);
        p.scale(1.0, 0.16);
        QRadialGradient g(QPointF(0, 0), r * 1.05);
        g.setColorAt(0.0, QColor(10, 40, 90, 110));
        g.setColorAt(1.0, QColor(10, 40, 90, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), r * 1.05, r * 1.05);
        p.restore();
    }

    const QPainterPath drop = dropPath(cx, tipY, cy, r);
    // Translucent body: clear in the middle, denser blue towards the edge.
    QRadialGradient body(QPointF(cx - r * 0.15, cy - r * 0.1), r * 1.25,
                         QPointF(cx - r * 0.30, cy - r * 0.35));
    body.setColorAt(0.0, QColor(160, 215, 255, 70));
    body.setColorAt(0.55, QColor(70, 150, 235, 140));
    body.setColorAt(1.0, QColor(10, 70, 185, 225));
    p.fillPath(drop, body);

    p.save();
    p.setClipPath(drop);
    // Light gathered at the bottom right, as a lens would.
    {
        QRadialGradient caustic(QPointF(cx + r * 0.30, cy + r * 0.52), r * 0.55);
        caustic.setColorAt(0.0, QColor(235, 250, 255, 200));
        caustic.setColorAt(1.0, QColor(235, 250, 255, 0));
        p.setBrush(caustic);
        p.drawEllipse(QPointF(cx + r * 0.30, cy + r * 0.52), r * 0.62, r * 0.42);
    }
    // Darker rim band inside the outline.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 50, 150, 70), 9));
    p.drawPath(drop);
    p.restore();

    p.setPen(QPen(QColor(0, 55, 150, 230), 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(drop);
    p.setPen(Qt::NoPen);

    // Highlights: a long window reflection at the upper left and a small round one.
    {
        p.save();
        p.translate(cx - r * 0.50, cy - r * 0.30);
        p.rotate(28);
        QRadialGradient g(QPointF(0, 0), r * 0.50);
        g.setColorAt(0.0, QColor(255, 255, 255, 245));
        g.setColorAt(0.6, QColor(255, 255, 255, 150));
        g.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(g);
        p.scale(0.36, 1.0);
        p.drawEllipse(QPointF(0, 0), r * 0.50, r * 0.50);
        p.restore();
    }
    {
        QRadialGradient g(QPointF(cx - r * 0.28, cy + r * 0.42), r * 0.13);
        g.setColorAt(0.0, QColor(255, 255, 255, 230));
        g.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(cx - r * 0.28, cy + r * 0.42), r * 0.13, r * 0.13);
    }
    return opaque(image);
}

Picture16 drawHandCursor()
{
    Picture16 picture;
    picture.width = 32;
    picture.height = 32;
    // The usual 16-colour palette.
    picture.palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    picture.indices.assign(32 * 32, 0);
    picture.transparent.assign(32 * 32, true);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = handRows[y][x];
            const auto i = static_cast<std::size_t>(y * 32 + x);
            std::uint8_t index = 0;
            switch (c) {
            case 'K':
                index = 0;
                break;
            case 'W':
                index = 15;
                break;
            case 'S':
                index = 7;
                break;
            case 'B':
                index = 12;
                break;
            case 'N':
                index = 4;
                break;
            default:
                continue;
            }
            picture.indices[i] = index;
            picture.transparent[i] = false;
        }
    }
    return picture;
}

QImage drawGlassFace(int scale)
{
    const int w = 207;
    const int h = 76;
    QImage image = blank(w, h, QColor(232, 236, 242), scale);
    QPainter p(&image);
    antialiased(p);
    const QRectF body(0.5, 0.5, w - 1.0, h - 1.0);
    QPainterPath outline;
    outline.addRoundedRect(body, 9, 9);

    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0.0, QColor(238, 247, 255));
    fill.setColorAt(0.46, QColor(206, 229, 250));
    fill.setColorAt(0.54, QColor(186, 215, 245));
    fill.setColorAt(1.0, QColor(218, 236, 253));
    p.fillPath(outline, fill);

    p.save();
    p.setClipPath(outline);
    // Upper gloss.
    QLinearGradient gloss(0, 0, 0, h * 0.5);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 170));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 30));
    p.fillRect(QRectF(0, 0, w, h * 0.5), gloss);
    // Diagonal sheen from the lower left to the upper right.
    QPolygonF band;
    band << QPointF(w * 0.20, h) << QPointF(w * 0.50, 0) << QPointF(w * 0.74, 0)
         << QPointF(w * 0.44, h);
    QLinearGradient sheen(w * 0.30, h * 0.6, w * 0.62, h * 0.6);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.45, QColor(255, 255, 255, 150));
    sheen.setColorAt(0.6, QColor(255, 255, 255, 120));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawPolygon(band);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 156, 166), 1.0));
    p.drawPath(outline);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.0));
    p.drawRoundedRect(body.adjusted(1, 1, -1, -1), 8, 8);
    return opaque(image);
}

QImage drawLightFace(int scale)
{
    QImage image = blank(140, 72, Qt::white, scale);
    const QColor palest(246, 250, 255);
    const QColor deepest(168, 203, 240);
    shade(image, [&](double x, double y) { return mix(palest, deepest, x * 0.45 + y * 0.55); });
    return opaque(image);
}

QImage drawTurquoiseFace(int scale)
{
    QImage image = blank(255, 33, Qt::white, scale);
    shade(image, [](double, double y) {
        if (y < 0.5)
            return mix(QColor(170, 242, 238), QColor(92, 206, 206), y / 0.5);
        return mix(QColor(92, 206, 206), QColor(24, 150, 160), (y - 0.5) / 0.5);
    });
    return opaque(image);
}

QImage drawBlueFace(int scale)
{
    QImage image = blank(241, 38, Qt::white, scale);
    shade(image, [](double, double y) {
        if (y < 0.5)
            return mix(QColor(214, 236, 255), QColor(160, 202, 245), y / 0.5);
        return mix(QColor(160, 202, 245), QColor(96, 150, 220), (y - 0.5) / 0.5);
    });
    return opaque(image);
}

QImage drawOrangeFace(int scale)
{
    QImage image = blank(270, 50, Qt::white, scale);
    shade(image, [](double x, double y) {
        QColor c = x < 0.5 ? mix(QColor(255, 204, 80), QColor(236, 140, 44), x / 0.5)
                           : mix(QColor(236, 140, 44), QColor(168, 72, 28), (x - 0.5) / 0.5);
        // A little relief: lighter above, darker below.
        if (y < 0.5)
            return mix(c, Qt::white, 0.16 * (0.5 - y) / 0.5);
        return mix(c, Qt::black, 0.10 * (y - 0.5) / 0.5);
    });
    return opaque(image);
}

QImage drawProductLogo(int scale)
{
    const int w = 416;
    const int h = 150;
    QImage image = blank(w, h, Qt::white, scale);
    paintOnWhite(image, logoWithReflection(w, h, QRectF(12, 8, w - 24, 86), h - 2, 2, scale),
                 {0, 0});
    return opaque(image);
}

QImage drawDemoLogo(int scale)
{
    const int w = 408;
    const int h = 124;
    QImage image = blank(w, h, Qt::white, scale);
    const QImage mark = logoWithReflection(w, h, QRectF(14, 3, w - 28, 62), 96, 3, scale);
    paintOnWhite(image, mark, {0, 0});

    QPainter p(&image);
    antialiased(p);
    const QFont font = face(sans, 34, QFont::Bold, true);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("Demo"));
    const QRectF b = word.boundingRect();
    const QPointF at(w - 24 - b.right(), h - 4 - b.bottom());
    word.translate(at);
    QLinearGradient green(0, at.y() + b.top(), 0, at.y() + b.bottom());
    green.setColorAt(0.0, QColor(70, 175, 80));
    green.setColorAt(1.0, QColor(0, 115, 50));
    p.fillPath(word, green);
    return opaque(image);
}

QImage drawMakerCard(int scale)
{
    const int w = 250;
    const int h = 356;
    QImage image = blank(w, h, Qt::white, scale);
    shade(image, [](double, double y) { return mix(QColor(40, 86, 170), QColor(18, 46, 116), y); });
    QPainter p(&image);
    antialiased(p);

    // The lighter band at the left.
    const int band = 26;
    QLinearGradient bandFill(0, 0, 0, h);
    bandFill.setColorAt(0.0, QColor(130, 176, 232));
    bandFill.setColorAt(1.0, QColor(78, 126, 204));
    p.fillRect(QRect(0, 0, band, h), bandFill);
    p.fillRect(QRect(band, 0, 1, h), QColor(190, 214, 245));
    p.fillRect(QRect(band + 1, 0, 1, h), QColor(14, 36, 96));
    // Small drops on the band.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const double y = 24 + i * 16;
        p.setBrush(QColor(255, 255, 255, 200 - i * 60));
        p.drawPath(dropPath(band / 2.0, y - 6, y + 2, 4));
    }

    const int left = band + 12;
    const int right = w - 10;
    const double textWidth = right - left;
    const QColor white(255, 255, 255);
    const QColor soft(206, 224, 252);

    // The maker's name, as large as it fits on at most two lines.
    const QString name = text(branding::makerName);
    int size = 19;
    QRectF nameBox;
    QFont nameFont;
    for (; size >= 11; --size) {
        nameFont = face(sans, size, QFont::Bold);
        nameBox = QFontMetricsF(nameFont).boundingRect(QRectF(0, 0, textWidth, 1000),
                                                       Qt::TextWordWrap, name);
        if (nameBox.height() <= QFontMetricsF(nameFont).lineSpacing() * 2 + 1)
            break;
    }
    p.setFont(nameFont);
    p.setPen(white);
    const QRectF nameRect(left, 16, textWidth, nameBox.height());
    p.drawText(nameRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, name);
    double y = nameRect.bottom() + 10;
    p.fillRect(QRectF(left, y, textWidth, 1), QColor(150, 186, 238));
    y += 14;

    // Fields of work.
    const QStringList fields{QStringLiteral("Wasserchemie"), QStringLiteral("Verfahrenstechnik"),
                             QStringLiteral("Software-Entwicklung")};
    const QFont fieldFont = face(sans, 14, QFont::Normal, true);
    const QFontMetricsF fieldMetrics(fieldFont);
    p.setFont(fieldFont);
    p.setPen(soft);
    for (const QString& field : fields) {
        p.setBrush(soft);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(left + 3, y + fieldMetrics.ascent() * 0.62), 2.2, 2.2);
        p.setPen(soft);
        p.drawText(QPointF(left + 12, y + fieldMetrics.ascent()),
                   fieldMetrics.elidedText(field, Qt::ElideRight, textWidth - 12));
        y += fieldMetrics.lineSpacing() + 4;
    }

    // Address and numbers, at the foot of the card.
    const QFont bodyFont = face(sans, 13);
    const QFont labelFont = face(sans, 13, QFont::Bold);
    const QFontMetricsF body(bodyFont);
    const double line = body.lineSpacing() + 2;
    struct Line {
        QString label;
        QString value;
    };
    const QString fax = faxNumber();
    const Line lines[] = {
        {QString(), text(branding::street)},
        {QString(), text(branding::postcodeAndTown)},
        {QString(), QString()},
        {QStringLiteral("Telefon"), text(branding::telephone)},
        {QStringLiteral("Telefax"), fax},
        {QStringLiteral("E-Mail"), text(branding::email1)},
        {QStringLiteral("Internet"), text(branding::web1)},
    };
    const int count = static_cast<int>(std::size(lines));
    y = h - 18 - count * line;
    p.fillRect(QRectF(left, y - 12, textWidth, 1), QColor(110, 150, 215));
    double labelWidth = 0;
    for (const Line& l : lines)
        labelWidth = std::max(labelWidth, QFontMetricsF(labelFont).horizontalAdvance(l.label));
    labelWidth += 8;
    for (const Line& l : lines) {
        double x = left;
        if (!l.label.isEmpty()) {
            p.setFont(labelFont);
            p.setPen(soft);
            p.drawText(QPointF(x, y + body.ascent()), l.label);
            x += labelWidth;
        }
        p.setFont(bodyFont);
        p.setPen(white);
        p.drawText(QPointF(x, y + body.ascent()),
                   body.elidedText(l.value, Qt::ElideRight, right - x));
        y += line;
    }
    return opaque(image);
}

QImage drawAddressStrip(int scale)
{
    const int w = 883;
    const int h = 24;
    QImage image = blank(w, h, Qt::white, scale);
    shade(image, [](double, double y) {
        if (y < 0.5)
            return mix(QColor(78, 124, 202), QColor(48, 92, 176), y / 0.5);
        return mix(QColor(48, 92, 176), QColor(30, 66, 148), (y - 0.5) / 0.5);
    });
    QPainter p(&image);
    antialiased(p);
    p.fillRect(QRect(0, 0, w, 1), QColor(150, 184, 232));
    p.fillRect(QRect(0, h - 1, w, 1), QColor(16, 40, 100));

    const QString web = text(branding::web1);
    QFont font = face(sans, 13, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(web);
    const double gap = 46;
    const int copies = std::max(1, static_cast<int>((w + gap) / (advance + gap)));
    const double used = copies * advance + (copies - 1) * gap;
    double x = (w - used) / 2;
    // On a whole pixel row, where text drawn at 1x lands anyway: the 2x strip puts it there too.
    const double baseline = std::round((h - metrics.height()) / 2 + metrics.ascent());
    p.setFont(font);
    for (int i = 0; i < copies; ++i) {
        p.setPen(QColor(12, 30, 80, 150));
        p.drawText(QPointF(x + 1, baseline + 1), web);
        p.setPen(QColor(224, 236, 255));
        p.drawText(QPointF(x, baseline), web);
        if (i + 1 < copies) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(160, 192, 240));
            p.drawEllipse(QPointF(x + advance + gap / 2, h / 2.0), 2.0, 2.0);
        }
        x += advance + gap;
    }
    return opaque(image);
}

QImage drawWordMark(int scale)
{
    const int w = 392;
    const int h = 55;
    QImage image = blank(w, h, Qt::white, scale);
    QPainter p(&image);
    antialiased(p);

    // Narrow bold capitals, spaced a little, drawn somewhat taller than the face's own
    // proportions, filling the width.
    const QString name = text(branding::makerNameCapitals);
    const double left = 8;
    const double width = w - 2 * left;
    const int size = fittingSize(name, sansNarrow, QFont::Bold, false, 40, width);
    QFont font = face(sansNarrow, size, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, size * 0.04);
    QPainterPath letters;
    letters.addText(0, 0, font, name);
    const QRectF b = letters.boundingRect();
    // The subtitle of the menu page stands on the lowest 13 rows: letters and bar stay above.
    const double capTop = 3;
    const double capBottom = 29;
    const double scaleX = std::min(1.0, width / b.width());
    const double scaleY = std::min(scaleX * 1.3, (capBottom - capTop) / b.height());
    QTransform t;
    t.translate(left + (width - b.width() * scaleX) / 2, capBottom);
    t.scale(scaleX, scaleY);
    t.translate(-b.left(), -b.bottom());
    letters = t.map(letters);
    QLinearGradient ink(0, capTop, 0, capBottom);
    ink.setColorAt(0.0, QColor(44, 54, 78));
    ink.setColorAt(1.0, QColor(16, 22, 40));
    p.fillPath(letters, ink);

    // The tapering bar: full height at the left, a hairline at the right.
    const double barBottom = 38;
    QPainterPath bar;
    bar.moveTo(8, barBottom);
    bar.lineTo(8, barBottom - 8);
    bar.cubicTo(w * 0.45, barBottom - 6.5, w * 0.75, barBottom - 2.5, w - 8, barBottom - 1);
    bar.lineTo(w - 8, barBottom);
    bar.closeSubpath();
    QLinearGradient barFill(8, 0, w - 8, 0);
    barFill.setColorAt(0.0, QColor(70, 96, 136));
    barFill.setColorAt(1.0, QColor(150, 170, 198));
    p.setPen(Qt::NoPen);
    p.fillPath(bar, barFill);
    return opaque(image);
}

QImage drawMenuPanel(int scale)
{
    return opaque(panel(scale));
}

QImage drawOrderingPanel(int scale)
{
    QImage image = panel(scale);
    const QImage mark = logoWithReflection(416, 150, QRectF(12, 8, 392, 86), 148, 2, scale);
    QPainter p(&image);
    p.drawImage(QPoint(560, 44), mark);
    return opaque(image);
}
