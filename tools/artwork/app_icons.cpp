// make_app_icons OUTPUT_DIR
//
// Draws the icon desktops show for the installed program (its menu entry, its AppStream data) as
// the hicolor theme wants it: a square PNG at every size desktops ask for, and the same drawing
// as SVG, under OUTPUT_DIR/hicolor/SIZE/apps/ (normally packaging/icons). The icon is the water
// drop of the window icon on a pale blue tile. It is drawn once, on a grid of 256 units, by a
// list of layers that both the PNG painter and the SVG writer follow, so the two cannot drift
// apart. The output is the same bytes on every run.

#include "drop_path.h"
#include "tools/generator.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using generator::fail;
using generator::makeFolder;

const QString iconName = QStringLiteral("tervalin-demo");
constexpr double grid = 256.0; // the drawing's units; a PNG of N pixels scales them by N / 256

// The drop: its tip, the centre of its round bottom and that bottom's radius.
constexpr double dropX = 128;
constexpr double dropTipY = 26;
constexpr double dropCentreY = 150;
constexpr double dropRadius = 74;

struct Stop {
    double at;
    QColor colour;
};

// A radial gradient from `centre` (light gathering at `focus`) out to `radius`.
struct Radial {
    QPointF centre;
    double radius;
    QPointF focus;
    std::vector<Stop> stops;
};

QPainterPath tilePath()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(16, 16, 224, 224), 44, 44);
    return path;
}

QPainterPath dropPath()
{
    return ::dropPath(dropX, dropTipY, dropCentreY, dropRadius);
}

// One shape of the icon, painted in order. A shape is a path filled with a gradient or stroked
// with a colour, possibly clipped to the drop; an ellipse shape carries its own placement.
struct Layer {
    enum class Shape { Tile, Drop, Ellipse } shape;
    enum class Paint { LinearFill, RadialFill, Stroke } paint;
    // Fills: the gradient, in the shape's own units (for an ellipse: before its placement).
    QPointF linearFrom{}, linearTo{};
    Radial radial{};
    std::vector<Stop> stops{};
    // Strokes: colour and width in units; at least one pixel wide on small icons.
    QColor strokeColour{};
    double strokeWidth = 0;
    bool clippedToDrop = false;
    // Ellipses: centre and radii before placement, then translated, rotated and scaled.
    QPointF ellipseCentre{};
    double ellipseRadiusX = 0, ellipseRadiusY = 0;
    QPointF translate{};
    double rotate = 0;
    double scaleX = 1, scaleY = 1;
};

std::vector<Layer> layers()
{
    const double cx = dropX;
    const double cy = dropCentreY;
    const double r = dropRadius;
    std::vector<Layer> list;

    // Pale blue tile, lighter at the top left, with a fine edge.
    Layer tile{Layer::Shape::Tile, Layer::Paint::LinearFill};
    tile.linearFrom = {16, 16};
    tile.linearTo = {16 + 224 * 0.4, 240};
    tile.stops = {{0.0, QColor(246, 251, 255)}, {1.0, QColor(172, 206, 240)}};
    list.push_back(tile);
    Layer edge{Layer::Shape::Tile, Layer::Paint::Stroke};
    edge.strokeColour = QColor(40, 90, 160, 150);
    edge.strokeWidth = 2;
    list.push_back(edge);

    // Soft shadow under the drop.
    Layer shadow{Layer::Shape::Ellipse, Layer::Paint::RadialFill};
    shadow.ellipseRadiusX = shadow.ellipseRadiusY = r * 1.0;
    shadow.radial = {{0, 0}, r * 1.0, {0, 0}, {}};
    shadow.stops = {{0.0, QColor(10, 40, 90, 110)}, {1.0, QColor(10, 40, 90, 0)}};
    shadow.translate = {cx + 8, cy + r + 3};
    shadow.scaleY = 0.14;
    list.push_back(shadow);

    // Translucent body: clear in the middle, denser blue towards the edge.
    Layer body{Layer::Shape::Drop, Layer::Paint::RadialFill};
    body.radial = {{cx - r * 0.15, cy - r * 0.1}, r * 1.25, {cx - r * 0.30, cy - r * 0.35}, {}};
    body.stops = {{0.0, QColor(160, 215, 255, 70)},
                  {0.55, QColor(70, 150, 235, 140)},
                  {1.0, QColor(10, 70, 185, 225)}};
    list.push_back(body);

    // Light gathered at the bottom right, as a lens would.
    Layer caustic{Layer::Shape::Ellipse, Layer::Paint::RadialFill};
    caustic.ellipseRadiusX = r * 0.62;
    caustic.ellipseRadiusY = r * 0.42;
    caustic.radial = {{0, 0}, r * 0.55, {0, 0}, {}};
    caustic.stops = {{0.0, QColor(235, 250, 255, 200)}, {1.0, QColor(235, 250, 255, 0)}};
    caustic.translate = {cx + r * 0.30, cy + r * 0.52};
    caustic.clippedToDrop = true;
    list.push_back(caustic);

    // Darker rim band inside the outline, and the outline.
    Layer rim{Layer::Shape::Drop, Layer::Paint::Stroke};
    rim.strokeColour = QColor(0, 50, 150, 70);
    rim.strokeWidth = 10;
    rim.clippedToDrop = true;
    list.push_back(rim);
    Layer outline{Layer::Shape::Drop, Layer::Paint::Stroke};
    outline.strokeColour = QColor(0, 55, 150, 230);
    outline.strokeWidth = 3.5;
    list.push_back(outline);

    // Highlights: a long window reflection at the upper left and a small round one.
    Layer reflection{Layer::Shape::Ellipse, Layer::Paint::RadialFill};
    reflection.ellipseRadiusX = reflection.ellipseRadiusY = r * 0.50;
    reflection.radial = {{0, 0}, r * 0.50, {0, 0}, {}};
    reflection.stops = {{0.0, QColor(255, 255, 255, 245)},
                        {0.6, QColor(255, 255, 255, 150)},
                        {1.0, QColor(255, 255, 255, 0)}};
    reflection.translate = {cx - r * 0.50, cy - r * 0.30};
    reflection.rotate = 28;
    reflection.scaleX = 0.36;
    list.push_back(reflection);
    Layer glint{Layer::Shape::Ellipse, Layer::Paint::RadialFill};
    glint.ellipseRadiusX = glint.ellipseRadiusY = r * 0.13;
    glint.radial = {{0, 0}, r * 0.13, {0, 0}, {}};
    glint.stops = {{0.0, QColor(255, 255, 255, 230)}, {1.0, QColor(255, 255, 255, 0)}};
    glint.translate = {cx - r * 0.28, cy + r * 0.42};
    list.push_back(glint);
    return list;
}

QPainterPath shapePath(const Layer& layer)
{
    switch (layer.shape) {
    case Layer::Shape::Tile:
        return tilePath();
    case Layer::Shape::Drop:
        return dropPath();
    case Layer::Shape::Ellipse:
        break;
    }
    QPainterPath path;
    path.addEllipse(layer.ellipseCentre, layer.ellipseRadiusX, layer.ellipseRadiusY);
    return path;
}

// ---------------------------------------------------------------------------------------------
// PNG

QImage paintIcon(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = pixels / grid;
    p.scale(scale, scale);
    for (const Layer& layer : layers()) {
        p.save();
        if (layer.clippedToDrop)
            p.setClipPath(dropPath());
        if (layer.shape == Layer::Shape::Ellipse) {
            p.translate(layer.translate);
            p.rotate(layer.rotate);
            p.scale(layer.scaleX, layer.scaleY);
        }
        const QPainterPath path = shapePath(layer);
        if (layer.paint == Layer::Paint::Stroke) {
            // Never thinner than a pixel, or small icons lose their outline.
            const double width = std::max(layer.strokeWidth, 1.0 / scale);
            p.strokePath(path, QPen(layer.strokeColour, width));
        } else if (layer.paint == Layer::Paint::LinearFill) {
            QLinearGradient gradient(layer.linearFrom, layer.linearTo);
            for (const Stop& stop : layer.stops)
                gradient.setColorAt(stop.at, stop.colour);
            p.fillPath(path, gradient);
        } else {
            QRadialGradient gradient(layer.radial.centre, layer.radial.radius, layer.radial.focus);
            for (const Stop& stop : layer.stops)
                gradient.setColorAt(stop.at, stop.colour);
            p.fillPath(path, gradient);
        }
        p.restore();
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------------------------
// SVG

QString number(double value)
{
    return QString::number(value, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString svgPathData(const QPainterPath& path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            parts << QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            parts << QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << QStringLiteral("C%1 %2 %3 %4 %5 %6")
                         .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x),
                              number(end.y));
            i += 2;
        }
    }
    return parts.join(QLatin1Char(' ')) + QStringLiteral(" Z");
}

QString svgStops(const std::vector<Stop>& stops)
{
    QString out;
    for (const Stop& stop : stops) {
        out += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>\n")
                   .arg(number(stop.at), stop.colour.name(QColor::HexRgb),
                        number(stop.colour.alphaF()));
    }
    return out;
}

QString svgIcon()
{
    QString defs;
    QString body;
    const std::vector<Layer> list = layers();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Layer& layer = list[i];
        const QString id = QStringLiteral("paint%1").arg(i);
        QString paint;
        if (layer.paint == Layer::Paint::Stroke) {
            paint = QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-opacity=\"%2\" "
                                   "stroke-width=\"%3\"")
                        .arg(layer.strokeColour.name(QColor::HexRgb),
                             number(layer.strokeColour.alphaF()), number(layer.strokeWidth));
        } else if (layer.paint == Layer::Paint::LinearFill) {
            defs += QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                   "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">\n%6"
                                   "    </linearGradient>\n")
                        .arg(id, number(layer.linearFrom.x()), number(layer.linearFrom.y()),
                             number(layer.linearTo.x()), number(layer.linearTo.y()),
                             svgStops(layer.stops));
            paint = QStringLiteral("fill=\"url(#%1)\"").arg(id);
        } else {
            const Radial& g = layer.radial;
            defs += QStringLiteral("    <radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                   "cx=\"%2\" cy=\"%3\" r=\"%4\" fx=\"%5\" fy=\"%6\">\n%7"
                                   "    </radialGradient>\n")
                        .arg(id, number(g.centre.x()), number(g.centre.y()), number(g.radius),
                             number(g.focus.x()), number(g.focus.y()), svgStops(layer.stops));
            paint = QStringLiteral("fill=\"url(#%1)\"").arg(id);
        }
        QString element;
        if (layer.shape == Layer::Shape::Ellipse) {
            element = QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5 "
                                     "transform=\"translate(%6 %7) rotate(%8) scale(%9 %10)\"/>")
                          .arg(number(layer.ellipseCentre.x()), number(layer.ellipseCentre.y()),
                               number(layer.ellipseRadiusX), number(layer.ellipseRadiusY), paint,
                               number(layer.translate.x()), number(layer.translate.y()),
                               number(layer.rotate), number(layer.scaleX), number(layer.scaleY));
        } else {
            element =
                QStringLiteral("<path d=\"%1\" %2/>").arg(svgPathData(shapePath(layer)), paint);
        }
        if (layer.clippedToDrop)
            element = QStringLiteral("<g clip-path=\"url(#drop)\">%1</g>").arg(element);
        body += QStringLiteral("  ") + element + QLatin1Char('\n');
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                          "viewBox=\"0 0 256 256\">\n"
                          "  <defs>\n"
                          "    <clipPath id=\"drop\"><path d=\"%1\"/></clipPath>\n"
                          "%2"
                          "  </defs>\n"
                          "%3"
                          "</svg>\n")
        .arg(svgPathData(dropPath()), defs, body);
}

// ---------------------------------------------------------------------------------------------

void report(const QString& path, const QString& what)
{
    std::printf("%-50s %-10s %7lld bytes\n", qPrintable(path), qPrintable(what),
                static_cast<long long>(QFileInfo(path).size()));
}

bool writePng(const QDir& root, int pixels)
{
    const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(pixels);
    if (!root.mkpath(folder))
        return fail(QStringLiteral("cannot create %1").arg(root.filePath(folder)));
    const QString path = root.filePath(folder + QLatin1Char('/') + iconName + ".png");
    if (!paintIcon(pixels).save(path, "PNG"))
        return fail(QStringLiteral("%1: cannot write").arg(path));
    QImageReader reader(path, "png");
    const QImage back = reader.read();
    if (back.size() != QSize(pixels, pixels))
        return fail(QStringLiteral("%1: does not read back as %2 x %2 pixels: %3")
                        .arg(path)
                        .arg(pixels)
                        .arg(reader.errorString()));
    report(path, QStringLiteral("%1 x %1").arg(pixels));
    return true;
}

bool writeSvg(const QDir& root)
{
    const QString folder = QStringLiteral("hicolor/scalable/apps");
    if (!root.mkpath(folder))
        return fail(QStringLiteral("cannot create %1").arg(root.filePath(folder)));
    const QString path = root.filePath(folder + QLatin1Char('/') + iconName + ".svg");
    const QByteArray svg = svgIcon().toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg) != svg.size())
        return fail(QStringLiteral("%1: cannot write").arg(path));
    file.close();
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return fail(QStringLiteral("%1: not well-formed: %2").arg(path, xml.errorString()));
    report(path, QStringLiteral("scalable"));
    return true;
}

bool drawIcons(const QDir& root)
{
    if (!makeFolder(root))
        return false;
    bool ok = true;
    for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256})
        ok = writePng(root, pixels) && ok;
    return writeSvg(root) && ok;
}

} // namespace

int main(int argc, char** argv)
{
    return generator::run(argc, argv, "OUTPUT_DIR", drawIcons);
}
