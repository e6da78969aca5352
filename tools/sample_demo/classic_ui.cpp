/*
 * Paints imitations of old-style desktop controls with a QPainter: frames, caption bars, menus,
 * toolbars, status bars, fields, buttons, grids and trees, plus 16-pixel icons and 32-pixel
 * message icons. Most of it rests on fill and edge, which lay down flat rectangles and two-tone
 * 1-pixel edges in the colour palette, and border combines these into bevel styles. window,
 * menuBar, toolBar, statusBar and tabs return the rectangle left over, so a caller nests them, for
 * instance passing a window's client area to menuBar and the rest to toolBar. Most functions set
 * pen and font without restoring them. Those that change transform, clip or antialiasing wrap that
 * in save and restore.
 */
#include "classic_ui.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Sizes are set in pixels rather than points. Antialiasing and full hinting are requested as
// preferences, which the font system may not honour.
QFont makeFont(const QString& family, int pixels, bool bold, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Pixel work is done with integer fillRect rather than lines, so pen width and line caps play no
// part.
void fill(QPainter& p, int x, int y, int w, int h, const QColor& c)
{
    p.fillRect(QRect(x, y, w, h), c);
}

// Two-colour 1-pixel edge: top and left in `tl`, bottom and right in `br`.
void edge(QPainter& p, const QRect& r, const QColor& tl, const QColor& br)
{
    // The top and left runs stop one pixel short, so the bottom-left and top-right corner pixels
    // take the bottom-right colour, as a bevel needs.
    fill(p, r.left(), r.top(), r.width() - 1, 1, tl);
    fill(p, r.left(), r.top(), 1, r.height() - 1, tl);
    fill(p, r.left(), r.bottom(), r.width(), 1, br);
    fill(p, r.right(), r.top(), 1, r.height(), br);
}

// Four rows or columns of 7, 5, 3 and 1 pixels form a triangle around r's centre. For DownArrow,
// row 0 starts 3 pixels left of centre and one above it, and each following row is one lower and
// one pixel shorter on each side. The other directions are the same shape mirrored or turned, and
// other arrow types draw nothing.
void arrow(QPainter& p, const QRect& r, Qt::ArrowType dir, const QColor& c = colour::text)
{
    const QPoint m = r.center();
    for (int i = 0; i < 4; ++i) {
        const int len = 7 - 2 * i;
        switch (dir) {
        case Qt::DownArrow:
            fill(p, m.x() - 3 + i, m.y() - 1 + i, len, 1, c);
            break;
        case Qt::UpArrow:
            fill(p, m.x() - 3 + i, m.y() + 2 - i, len, 1, c);
            break;
        case Qt::LeftArrow:
            fill(p, m.x() - 1 + i, m.y() - 3 + i, 1, len, c);
            break;
        case Qt::RightArrow:
            fill(p, m.x() + 2 - i, m.y() - 3 + i, 1, len, c);
            break;
        default:
            break;
        }
    }
}

// Called only after a save, so the matching restore turns antialiasing back off.
void antialiasOn(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
}

} // namespace

// If a family is not installed, Qt's font matching substitutes another.
QFont sansFont(int pixels, bool bold)
{
    return makeFont(QStringLiteral("Liberation Sans"), pixels, bold);
}
QFont narrowFont(int pixels, bool bold)
{
    return makeFont(QStringLiteral("Liberation Sans Narrow"), pixels, bold);
}
QFont monoFont(int pixels, bool bold)
{
    return makeFont(QStringLiteral("Liberation Mono"), pixels, bold);
}
QFont serifFont(int pixels, bool bold, bool italic)
{
    return makeFont(QStringLiteral("Liberation Serif"), pixels, bold, italic);
}

// Values that would round to zero at the given decimals become exactly 0, so -0.004 with 2
// decimals prints 0,00 and not -0,00. The point from QString::number is then replaced by a comma;
// in 'f' format it writes no group separators.
QString num(double value, int decimals)
{
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0; // no "-0,00"
    QString s = QString::number(value, 'f', decimals);
    s.replace(u'.', u',');
    return s;
}

// Each bevel is one or two nested 1-pixel edges, the outer on r and the inner on r shrunk by one.
// Two-edge kinds take 2 pixels on each side and thin kinds 1, so content should start inside that.
// Raised lights the top-left and darkens the bottom-right, and Sunken and Pressed do the reverse.
// Etched pairs a sunken outer edge with a raised inner one to make a groove.
void border(QPainter& p, const QRect& r, Border kind)
{
    using namespace colour;
    const QRect in = r.adjusted(1, 1, -1, -1);
    switch (kind) {
    case Border::Raised:
        edge(p, r, light, darkShadow);
        edge(p, in, face, shadow);
        break;
    case Border::Sunken:
        edge(p, r, shadow, light);
        edge(p, in, darkShadow, face);
        break;
    case Border::Window:
        edge(p, r, face, darkShadow);
        edge(p, in, light, shadow);
        break;
    case Border::ThinRaised:
        edge(p, r, light, shadow);
        break;
    case Border::ThinSunken:
        edge(p, r, shadow, light);
        break;
    case Border::Etched:
        edge(p, r, shadow, light);
        edge(p, in, light, shadow);
        break;
    case Border::Pressed:
        edge(p, r, darkShadow, light);
        edge(p, in, shadow, face);
        break;
    }
}

// Icons fill a 16-by-16 box whose top-left is at, in local coordinates after the translate. Many
// outlines sit on half-pixel positions so that 1-pixel strokes cover whole pixels. None and
// Separator leave the area untouched.
void icon(QPainter& p, QPoint at, Icon kind)
{
    p.save();
    p.translate(at);
    antialiasOn(p);
    const QColor outline(60, 60, 60);
    const QPen thin(outline, 1);
    // A white page whose top-right corner is cut off 3 pixels along each side.
    auto page = [&](int x, int y, int w, int h) {
        QPolygonF poly;
        poly << QPointF(x + 0.5, y + 0.5) << QPointF(x + w - 3.5, y + 0.5)
             << QPointF(x + w - 0.5, y + 3.5) << QPointF(x + w - 0.5, y + h - 0.5)
             << QPointF(x + 0.5, y + h - 0.5);
        p.setPen(thin);
        p.setBrush(Qt::white);
        p.drawPolygon(poly);
    };
    // n 1-pixel rules 2 pixels apart, the text lines on a page.
    auto lines = [&](int x, int y, int w, int n, const QColor& c) {
        p.setPen(QPen(c, 1));
        for (int i = 0; i < n; ++i)
            p.drawLine(QPointF(x + 0.5, y + 2 * i + 0.5), QPointF(x + w - 0.5, y + 2 * i + 0.5));
    };
    // A closed folder is a body with a tab on top; open adds a lighter slanted flap over the body.
    auto folder = [&](bool open) {
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(250, 210, 80));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        if (open) {
            QPolygonF flap;
            flap << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5)
                 << QPointF(1.5, 13.5);
            p.setBrush(QColor(255, 235, 140));
            p.drawPolygon(flap);
        }
    };
    switch (kind) {
    case Icon::None:
    case Icon::Separator:
        break;
    case Icon::New:
        page(3, 1, 11, 14);
        break;
    case Icon::Document:
        page(3, 1, 11, 14);
        lines(5, 5, 6, 4, QColor(90, 90, 160));
        break;
    case Icon::Open:
        folder(true);
        break;
    case Icon::Folder:
        folder(false);
        break;
    case Icon::Save:
        p.setPen(QPen(QColor(0, 0, 60), 1));
        p.setBrush(QColor(0, 0, 128));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 2, 8, 6));
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(QRectF(4, 10, 8, 5));
        p.setBrush(QColor(0, 0, 128));
        p.drawRect(QRectF(9, 11, 2, 3));
        break;
    case Icon::Print:
        page(4, 1, 8, 7);
        p.setPen(thin);
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(QRectF(1.5, 7.5, 13, 5));
        p.setBrush(QColor(128, 128, 128));
        p.drawRect(QRectF(3.5, 12.5, 9, 2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 160, 0));
        p.drawRect(QRectF(11, 9, 2, 1.5));
        break;
    case Icon::Preview:
        page(2, 1, 10, 13);
        p.setPen(QPen(QColor(40, 40, 40), 1.3));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(9.5, 8.5), 3.2, 3.2);
        p.setPen(QPen(QColor(120, 60, 0), 2));
        p.drawLine(QPointF(12, 11), QPointF(15, 14.5));
        break;
    case Icon::Cut:
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.drawLine(QPointF(5, 1.5), QPointF(10, 10));
        p.drawLine(QPointF(11, 1.5), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 128), 1.4));
        p.drawEllipse(QPointF(4.5, 12), 2.4, 2.4);
        p.drawEllipse(QPointF(11.5, 12), 2.4, 2.4);
        break;
    case Icon::Copy:
        page(1, 1, 9, 11);
        page(6, 4, 9, 11);
        lines(8, 8, 5, 3, QColor(90, 90, 160));
        break;
    case Icon::Paste:
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(190, 140, 70));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(QRectF(4.5, 1.5, 4, 2));
        page(7, 6, 8, 9);
        break;
    case Icon::Undo: {
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.setBrush(Qt::NoBrush);
        QPainterPath path(QPointF(4, 6));
        path.cubicTo(QPointF(9, 3), QPointF(15, 6), QPointF(12, 13));
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        p.drawPolygon(QPolygonF() << QPointF(1, 6) << QPointF(7, 2) << QPointF(7, 10));
        break;
    }
    case Icon::Calculate:
        p.setPen(thin);
        p.setBrush(QColor(230, 225, 200));
        p.drawRect(QRectF(2.5, 0.5, 11, 15));
        p.setBrush(QColor(150, 190, 150));
        p.drawRect(QRectF(4.5, 2.5, 7, 3));
        p.setPen(Qt::NoPen);
        // A 3-by-3 block of keys below the display, the bottom-right one red.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                p.setBrush(c == 2 && r == 2 ? QColor(200, 40, 40) : QColor(80, 80, 80));
                p.drawRect(QRectF(4.5 + 2.5 * c, 7 + 2.6 * r, 1.8, 1.7));
            }
        break;
    case Icon::Chart:
        p.setPen(thin);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.drawLine(QPointF(2.5, 3), QPointF(2.5, 12.5));
        p.drawLine(QPointF(2.5, 12.5), QPointF(14, 12.5));
        p.setPen(QPen(QColor(220, 0, 0), 1.3));
        p.drawPolyline(QPolygonF()
                       << QPointF(3, 11) << QPointF(6, 8) << QPointF(9, 9) << QPointF(14, 3));
        p.setPen(QPen(QColor(0, 0, 200), 1.3));
        p.drawPolyline(QPolygonF() << QPointF(3, 6) << QPointF(7, 10) << QPointF(14, 11));
        break;
    case Icon::Table:
        p.setPen(thin);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        p.drawRect(QRectF(1, 2, 14, 3));
        p.setPen(QPen(QColor(128, 128, 128), 1));
        for (int y = 8; y < 14; y += 3)
            p.drawLine(QPointF(1, y + 0.5), QPointF(15, y + 0.5));
        p.drawLine(QPointF(6.5, 5), QPointF(6.5, 14));
        p.drawLine(QPointF(10.5, 5), QPointF(10.5, 14));
        break;
    case Icon::Flask: {
        QPolygonF glass;
        glass << QPointF(6, 1.5) << QPointF(10, 1.5) << QPointF(10, 6) << QPointF(14.5, 14.5)
              << QPointF(1.5, 14.5) << QPointF(6, 6);
        p.setPen(thin);
        p.setBrush(QColor(235, 245, 255));
        p.drawPolygon(glass);
        QPolygonF liquid;
        liquid << QPointF(4.3, 10) << QPointF(11.7, 10) << QPointF(14, 14) << QPointF(2, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 120, 230));
        p.drawPolygon(liquid);
        break;
    }
    case Icon::Drop: {
        QPainterPath drop(QPointF(8, 1));
        drop.cubicTo(QPointF(9, 5), QPointF(14, 8), QPointF(13, 11));
        drop.cubicTo(QPointF(12, 16), QPointF(4, 16), QPointF(3, 11));
        drop.cubicTo(QPointF(2, 8), QPointF(7, 5), QPointF(8, 1));
        QLinearGradient g(3, 3, 13, 15);
        g.setColorAt(0, QColor(150, 210, 255));
        g.setColorAt(1, QColor(0, 70, 190));
        p.setPen(QPen(QColor(0, 40, 120), 1));
        p.setBrush(g);
        p.drawPath(drop);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(6, 10), 1.2, 2);
        break;
    }
    case Icon::Report:
        page(2, 0, 12, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawRect(QRectF(4, 3, 7, 2));
        lines(4, 7, 8, 4, QColor(100, 100, 100));
        break;
    case Icon::Help:
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(QColor(255, 255, 200));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QColor(0, 0, 160));
        p.setFont(sansFont(11, true));
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case Icon::Zoom:
        p.setPen(QPen(QColor(40, 40, 40), 1.4));
        p.setBrush(QColor(210, 235, 255));
        p.drawEllipse(QPointF(6.5, 6.5), 4.6, 4.6);
        p.setPen(QPen(QColor(120, 60, 0), 2.5));
        p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
        break;
    case Icon::Options:
        p.setPen(QPen(QColor(60, 60, 60), 1));
        for (int i = 0; i < 3; ++i) {
            const double y = 3.5 + 4.5 * i;
            p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
        }
        p.setPen(thin);
        p.setBrush(QColor(0, 0, 160));
        p.drawRect(QRectF(3.5, 1.5, 3, 4));
        p.drawRect(QRectF(9.5, 6, 3, 4));
        p.drawRect(QRectF(5.5, 10.5, 3, 4));
        break;
    case Icon::Pump:
        p.setPen(QPen(QColor(30, 30, 30), 1.2));
        p.setBrush(QColor(190, 220, 255));
        p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
        p.setBrush(QColor(30, 30, 30));
        p.drawPolygon(QPolygonF() << QPointF(5, 4) << QPointF(13.5, 8) << QPointF(5, 12));
        break;
    case Icon::Filter:
        p.setPen(thin);
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(QRectF(3.5, 0.5, 9, 15), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 170, 100));
        p.drawRect(QRectF(4, 7, 8, 5));
        p.setBrush(QColor(90, 160, 230));
        p.drawRect(QRectF(4, 3, 8, 4));
        break;
    case Icon::Membrane:
        p.setPen(thin);
        p.setBrush(QColor(225, 225, 235));
        p.drawRoundedRect(QRectF(0.5, 4.5, 15, 7), 3, 3);
        p.setPen(QPen(QColor(0, 90, 200), 1));
        for (int x = 4; x < 14; x += 3)
            p.drawLine(QPointF(x + 0.5, 5), QPointF(x + 0.5, 11));
        break;
    case Icon::Pipe:
        p.setPen(thin);
        p.setBrush(QColor(170, 170, 180));
        p.drawRect(QRectF(0.5, 5.5, 15, 5));
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(QRectF(4.5, 3.5, 2, 9));
        p.drawRect(QRectF(10.5, 3.5, 2, 9));
        break;
    case Icon::Tank:
        p.setPen(thin);
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(2.5, 3.5, 11, 11));
        p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 130, 220));
        p.drawRect(QRectF(3, 8, 10, 6));
        break;
    case Icon::Database:
        // Drawn from the bottom slice up, so each slice's top ellipse overlaps the body of the
        // slice below.
        for (int i = 2; i >= 0; --i) {
            p.setPen(thin);
            p.setBrush(QColor(240, 200, 60));
            p.drawRect(QRectF(2.5, 3.5 + 4 * i, 11, 3));
            p.drawEllipse(QRectF(2.5, 1.5 + 4 * i, 11, 4));
        }
        break;
    case Icon::Export:
        page(1, 1, 10, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 0));
        p.drawPolygon(QPolygonF() << QPointF(7, 7) << QPointF(11, 7) << QPointF(11, 4)
                                  << QPointF(16, 9) << QPointF(11, 14) << QPointF(11, 11)
                                  << QPointF(7, 11));
        break;
    case Icon::Well:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 130, 80));
        p.drawRect(QRectF(0, 6, 16, 10));
        p.setBrush(QColor(70, 140, 230));
        p.drawRect(QRectF(0, 11, 16, 5));
        p.setPen(thin);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(6.5, 0.5, 3, 14));
        break;
    case Icon::Air:
        p.setPen(QPen(QColor(70, 110, 170), 1.3));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            QPainterPath w(QPointF(1, 4 + 4 * i));
            w.cubicTo(QPointF(5, 1 + 4 * i), QPointF(9, 7 + 4 * i), QPointF(15, 3 + 4 * i));
            p.drawPath(w);
        }
        break;
    case Icon::Lamp:
        p.setPen(thin);
        p.setBrush(QColor(200, 170, 255));
        p.drawRoundedRect(QRectF(1.5, 5.5, 13, 5), 2.5, 2.5);
        p.setPen(QPen(QColor(130, 60, 220), 1));
        p.drawLine(QPointF(3, 3), QPointF(5, 5));
        p.drawLine(QPointF(8, 2), QPointF(8, 4.5));
        p.drawLine(QPointF(13, 3), QPointF(11, 5));
        break;
    case Icon::Check:
        p.setPen(QPen(QColor(0, 140, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(2, 8) << QPointF(6, 12.5) << QPointF(14, 3));
        break;
    case Icon::Warning:
        p.setPen(QPen(QColor(60, 60, 0), 1));
        p.setBrush(QColor(255, 220, 0));
        p.drawPolygon(QPolygonF() << QPointF(8, 1) << QPointF(15.5, 14.5) << QPointF(0.5, 14.5));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(7.2, 5, 1.7, 5.5));
        p.drawRect(QRectF(7.2, 11.6, 1.7, 1.7));
        break;
    case Icon::Network:
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(QPointF(3, 3), QPointF(12, 5));
        p.drawLine(QPointF(3, 3), QPointF(6, 13));
        p.drawLine(QPointF(6, 13), QPointF(12, 5));
        p.drawLine(QPointF(12, 5), QPointF(14, 13));
        p.setPen(thin);
        p.setBrush(QColor(0, 110, 220));
        // The links are drawn first so the nodes cover their ends.
        for (const QPointF& c : {QPointF(3, 3), QPointF(12, 5), QPointF(6, 13), QPointF(14, 13)})
            p.drawEllipse(c, 2, 2);
        break;
    }
    p.restore();
}

// Draws a window frame and caption bar and returns the client area. The caption bar is inset 4
// pixels and is 18 high, or 15 for Frame::Tool, filled with a left-to-right gradient in the active
// or inactive colours. Example: outer at (0, 0) sized 200 by 100: caption rows 4 to 21, and a
// client area from (4, 23), 192 wide and 74 high, ending at row 96.
QRect window(QPainter& p, const QRect& outer, const QString& title, Frame kind, bool active,
             bool helpButton)
{
    using namespace colour;
    fill(p, outer.x(), outer.y(), outer.width(), outer.height(), face);
    border(p, outer, Border::Window);
    const bool tool = kind == Frame::Tool;
    const int captionHeight = tool ? 15 : 18;
    const QRect bar(outer.left() + 4, outer.top() + 4, outer.width() - 8, captionHeight);

    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, active ? titleFrom : inactiveFrom);
    g.setColorAt(1, active ? titleTo : inactiveTo);
    p.fillRect(bar, g);

    int textLeft = bar.left() + 3;
    // Main and Child frames show the Drop icon before the title, which then starts 21 pixels in.
    if (kind == Frame::Main || kind == Frame::Child) {
        icon(p, QPoint(bar.left() + 1, bar.top() + 1), Icon::Drop);
        textLeft = bar.left() + 21;
    }

    // Caption buttons from the right.
    const int bw = tool ? 13 : 16;
    const int bh = tool ? 11 : 14;
    const int by = bar.top() + 2;
    int bx = bar.right() - 1 - bw;
    // glyph 0 draws close, 1 maximise, 2 minimise, and anything else a help question mark.
    auto capButton = [&](int x, int glyph) {
        const QRect b(x, by, bw, bh);
        fill(p, b.x(), b.y(), b.width(), b.height(), face);
        border(p, b, Border::Raised);
        const QRect inner = b.adjusted(3, 2, -3, -3);
        p.setPen(Qt::NoPen);
        if (glyph == 0) { // close
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            // The close cross is two 2-pixel runs per row, one moving right and one moving left as
            // the rows go down. Example: a 16-by-14 button gives a 10-by-9 inner box, w = 8 and 8
            // rows, with x0 = inner.left() + 1 + i * 8 / 7 in integer pixels. std::min keeps the
            // runs inside the box, std::max guards very small buttons, and with antialiasing off
            // the diagonals stay hard pixels.
            for (int i = 0; i < inner.height() - 1; ++i) {
                const int w = inner.width() - 2;
                const int x0 = inner.left() + 1 + i * w / std::max(1, inner.height() - 2);
                const int x1 = inner.left() + 1 +
                               (inner.height() - 2 - i) * w / std::max(1, inner.height() - 2);
                fill(p, std::min(x0, w + inner.left()), inner.top() + i, 2, 1, text);
                fill(p, std::min(x1, w + inner.left()), inner.top() + i, 2, 1, text);
            }
            p.restore();
        } else if (glyph == 1) { // maximise
            fill(p, inner.left() + 1, inner.top(), inner.width() - 1, 2, text);
            edge(p, QRect(inner.left() + 1, inner.top(), inner.width() - 1, inner.height()), text,
                 text);
        } else if (glyph == 2) { // minimise
            fill(p, inner.left() + 2, inner.bottom() - 1, 6, 2, text);
        } else { // help
            p.setPen(text);
            p.setFont(sansFont(11, true));
            p.drawText(b.adjusted(0, -1, 0, 0), Qt::AlignCenter, QStringLiteral("?"));
        }
    };
    // Close is placed first, at the right. Main and Child add maximise 2 pixels to its left and
    // minimise touching maximise; other kinds add only help, when helpButton asks for it.
    // buttonsLeft marks where the title must stop.
    capButton(bx, 0);
    int buttonsLeft = bx;
    if (kind == Frame::Main || kind == Frame::Child) {
        bx -= bw + 2;
        capButton(bx, 1);
        bx -= bw;
        capButton(bx, 2);
        buttonsLeft = bx;
    } else if (helpButton) {
        bx -= bw + 2;
        capButton(bx, 3);
        buttonsLeft = bx;
    }

    // Caption text is the light colour on an active window and a fixed grey on an inactive one. It
    // is elided with an ellipsis so that it ends 4 pixels before the buttons.
    p.setPen(active ? light : QColor(212, 208, 200));
    p.setFont(sansFont(tool ? 10 : 11, true));
    const QRect textRect(textLeft, bar.top(), buttonsLeft - textLeft - 4, bar.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(p.font()).elidedText(title, Qt::ElideRight, textRect.width()));

    return QRect(outer.left() + 4, bar.bottom() + 2, outer.width() - 8,
                 outer.bottom() - 3 - (bar.bottom() + 2) + 1);
}

// A 19-pixel row of menu titles starting 6 pixels plus indent in, 14 pixels apart. An & is removed
// before measuring, but the item is drawn with TextShowMnemonic, so Qt underlines the next letter
// instead of printing the &. The area below the bar is returned.
QRect menuBar(QPainter& p, const QRect& area, const QStringList& items, int indent)
{
    const int h = 19;
    fill(p, area.x(), area.y(), area.width(), h, colour::face);
    p.setFont(sansFont(11));
    p.setPen(colour::text);
    int x = area.left() + 6 + indent;
    const QFontMetrics fm(p.font());
    for (const QString& item : items) {
        QString plain = item;
        plain.remove(u'&');
        const int w = fm.horizontalAdvance(plain);
        p.drawText(QRect(x, area.top(), w + 2, h),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, item);
        x += w + 14;
    }
    return QRect(area.left(), area.top() + h, area.width(), area.height() - h);
}

// A 28-pixel bar with an etched line on top and a raised gripper at the left; items are laid left
// to right from 10 pixels in. A non-empty combo text makes a combo box comboWidth wide, and
// Icon::Separator makes a sunken rule taking 8 pixels. Anything else is a 23-pixel button; when
// down is set it is framed sunken and its icon moves one pixel right and down. Returns the area
// below.
QRect toolBar(QPainter& p, const QRect& area, const std::vector<ToolItem>& items)
{
    const int h = 28;
    fill(p, area.x(), area.y(), area.width(), h, colour::face);
    border(p, QRect(area.left(), area.top(), area.width(), 2), Border::Etched);
    // Gripper.
    border(p, QRect(area.left() + 3, area.top() + 5, 3, h - 8), Border::ThinRaised);
    int x = area.left() + 10;
    const int y = area.top() + 4;
    for (const ToolItem& item : items) {
        if (!item.combo.isEmpty()) {
            combo(p, QRect(x + 2, y + 1, item.comboWidth, 21), item.combo);
            x += item.comboWidth + 6;
        } else if (item.icon == Icon::Separator) {
            border(p, QRect(x + 3, y + 1, 2, 20), Border::ThinSunken);
            x += 8;
        } else {
            if (item.down) {
                fill(p, x, y, 23, 22, QColor(230, 228, 224));
                border(p, QRect(x, y, 23, 22), Border::ThinSunken);
            }
            icon(p, QPoint(x + 4 + (item.down ? 1 : 0), y + 3 + (item.down ? 1 : 0)), item.icon);
            x += 23;
        }
    }
    return QRect(area.left(), area.top() + h, area.width(), area.height() - h);
}

// A 20-pixel bar along the bottom of area, returning the part above it. Each pane takes its entry
// in widths. A missing or zero entry takes what is left after the margins, the 16-pixel grip, the
// fixed widths and 2-pixel gaps, at least 40. Example: area 600 wide, widths {0, 100, 80}: 600 - 4
// - 16 - 180 - 4 = 396 for the first pane.
QRect statusBar(QPainter& p, const QRect& area, const QStringList& panes,
                const std::vector<int>& widths)
{
    const int h = 20;
    const int top = area.bottom() - h + 1;
    fill(p, area.x(), top, area.width(), h, colour::face);
    p.setFont(sansFont(11));
    int used = 0;
    for (int w : widths)
        used += w;
    int x = area.left() + 2;
    const int gripper = 16;
    for (int i = 0; i < panes.size(); ++i) {
        int w = i < static_cast<int>(widths.size()) ? widths[i] : 0;
        if (w == 0)
            w = std::max(40, area.width() - 4 - gripper - used - 2 * (int(panes.size()) - 1));
        const QRect pane(x, top + 2, w, h - 3);
        border(p, pane, Border::ThinSunken);
        p.setPen(colour::text);
        p.drawText(pane.adjusted(4, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(p.font()).elidedText(panes[i], Qt::ElideRight, w - 6));
        x += w + 2;
    }
    // Size grip.
    for (int i = 0; i < 3; ++i) {
        // Three groups of diagonals 4 pixels apart, each a light line followed by two shadow
        // lines, make the size grip in the bottom-right corner.
        const int o = 4 * i;
        p.setPen(colour::light);
        p.drawLine(area.right() - 12 + o, area.bottom() - 1, area.right() - 1,
                   area.bottom() - 12 + o);
        p.setPen(colour::shadow);
        p.drawLine(area.right() - 11 + o, area.bottom() - 1, area.right() - 1,
                   area.bottom() - 11 + o);
        p.drawLine(area.right() - 10 + o, area.bottom() - 1, area.right() - 1,
                   area.bottom() - 10 + o);
    }
    return QRect(area.left(), area.top(), area.width(), area.height() - h);
}

void groupBox(QPainter& p, const QRect& r, const QString& title)
{
    // The etched frame starts 6 pixels down so the title crosses its top edge. The title sits on a
    // face-coloured patch that hides the frame line behind it.
    border(p, QRect(r.left(), r.top() + 6, r.width(), r.height() - 6), Border::Etched);
    if (title.isEmpty())
        return;
    p.setFont(sansFont(11));
    const int w = QFontMetrics(p.font()).horizontalAdvance(title);
    fill(p, r.left() + 6, r.top(), w + 6, 14, colour::face);
    p.setPen(colour::text);
    p.drawText(QRect(r.left() + 9, r.top() - 1, w + 2, 14), Qt::AlignLeft | Qt::AlignVCenter,
               title);
}

void label(QPainter& p, const QRect& r, const QString& s, int align, bool bold, const QColor& c)
{
    // TextShowMnemonic turns an & in s into an underline on the next letter.
    p.setFont(sansFont(11, bold));
    p.setPen(c);
    p.drawText(r, align | Qt::TextShowMnemonic, s);
}

void edit(QPainter& p, const QRect& r, const QString& s, int align, bool enabled, bool caret)
{
    // Disabled fields keep the face colour and grey text. Only the horizontal part of align is
    // used, and the text is always centred vertically.
    fill(p, r.x(), r.y(), r.width(), r.height(), enabled ? colour::light : colour::face);
    border(p, r, Border::Sunken);
    p.setFont(sansFont(11));
    p.setPen(enabled ? colour::text : colour::greyText);
    const QRect t = r.adjusted(4, 1, -4, 0);
    p.drawText(t, (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, s);
    // With left-aligned text the caret follows the text. With right-aligned text it sits at the
    // right edge of the text area, where such text ends.
    if (caret) {
        const int w = QFontMetrics(p.font()).horizontalAdvance(s);
        const int x = (align & Qt::AlignRight) ? t.right() + 1 : t.left() + w + 1;
        fill(p, x, r.top() + 4, 1, r.height() - 8, colour::text);
    }
}

void readOnly(QPainter& p, const QRect& r, const QString& s, int align)
{
    fill(p, r.x(), r.y(), r.width(), r.height(), colour::face);
    border(p, r, Border::Sunken);
    p.setFont(sansFont(11));
    p.setPen(colour::text);
    p.drawText(r.adjusted(4, 1, -4, 0), (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, s);
}

void combo(QPainter& p, const QRect& r, const QString& s, bool enabled)
{
    edit(p, r, s, Qt::AlignLeft, enabled);
    // The drop button is 16 pixels wide, 2 pixels inside the field's top, bottom and right, and
    // covers the end of long text.
    const QRect b(r.right() - 17, r.top() + 2, 16, r.height() - 4);
    fill(p, b.x(), b.y(), b.width(), b.height(), colour::face);
    border(p, b, Border::Raised);
    arrow(p, b, Qt::DownArrow, enabled ? colour::text : colour::greyText);
}

void spin(QPainter& p, const QRect& r, const QString& s)
{
    // The field gives up 16 pixels for the buttons and right-aligns its text. With an odd height
    // the down button gets the extra pixel; the up arrow's box is one pixel taller, which moves
    // its centre down.
    edit(p, r.adjusted(0, 0, -16, 0), s, Qt::AlignRight);
    const int h = r.height() / 2;
    const QRect up(r.right() - 15, r.top(), 16, h);
    const QRect down(r.right() - 15, r.top() + h, 16, r.height() - h);
    for (const QRect& b : {up, down}) {
        fill(p, b.x(), b.y(), b.width(), b.height(), colour::face);
        border(p, b, Border::Raised);
    }
    arrow(p, up.adjusted(0, 0, 0, 1), Qt::UpArrow);
    arrow(p, down, Qt::DownArrow);
}

void button(QPainter& p, const QRect& r, const QString& s, bool isDefault, bool enabled)
{
    fill(p, r.x(), r.y(), r.width(), r.height(), colour::face);
    QRect b = r;
    // A default button gets a 1-pixel ring in the text colour, with the raised bevel moved inside
    // it, and a dotted focus rectangle drawn with antialiasing off.
    if (isDefault) {
        edge(p, r, colour::text, colour::text);
        b = r.adjusted(1, 1, -1, -1);
    }
    border(p, b, Border::Raised);
    p.setFont(sansFont(11));
    // Disabled text is drawn twice, first a light copy one pixel down and right and then grey on
    // top, so it looks engraved.
    if (!enabled) {
        p.setPen(colour::light);
        p.drawText(r.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, s);
    }
    p.setPen(enabled ? colour::text : colour::greyText);
    p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, s);
    if (isDefault) {
        p.save();
        p.setPen(QPen(colour::text, 1, Qt::DotLine));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawRect(r.adjusted(4, 4, -6, -6));
        p.restore();
    }
}

void checkBox(QPainter& p, QPoint at, const QString& s, bool checked, bool enabled)
{
    const QRect box(at.x(), at.y(), 13, 13);
    fill(p, box.x(), box.y(), 13, 13, enabled ? colour::light : colour::face);
    border(p, box, Border::Sunken);
    if (checked) {
        const QColor c = enabled ? colour::text : colour::greyText;
        // The check mark is 7 columns, starting 3 pixels in, each 3 pixels tall. Their tops move
        // down one pixel per column for the first three and then back up, forming a tick.
        constexpr int tops[7] = {5, 6, 7, 6, 5, 4, 3};
        for (int i = 0; i < 7; ++i)
            fill(p, at.x() + 3 + i, at.y() + tops[i], 1, 3, c);
    }
    label(p, QRect(at.x() + 19, at.y() - 3, 400, 19), s, Qt::AlignLeft | Qt::AlignVCenter, false,
          enabled ? colour::text : colour::greyText);
}

void radio(QPainter& p, QPoint at, const QString& s, bool checked, bool enabled)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF c(at.x() + 0.5, at.y() + 0.5, 11, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? colour::light : colour::face);
    p.drawEllipse(c);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour::shadow, 1));
    // Qt arc angles are in sixteenths of a degree. The upper-left half, from 45 to 225 degrees,
    // gets the shadow colours and the lower-right half the light ones, matching a sunken bevel on
    // a circle.
    p.drawArc(c, 45 * 16, 180 * 16);
    p.setPen(QPen(colour::light, 1));
    p.drawArc(c, 225 * 16, 180 * 16);
    p.setPen(QPen(colour::darkShadow, 1));
    p.drawArc(c.adjusted(1, 1, -1, -1), 45 * 16, 180 * 16);
    p.setPen(QPen(colour::face, 1));
    p.drawArc(c.adjusted(1, 1, -1, -1), 225 * 16, 180 * 16);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(enabled ? colour::text : colour::greyText);
        p.drawEllipse(QPointF(at.x() + 6, at.y() + 6), 2, 2);
    }
    p.restore();
    label(p, QRect(at.x() + 18, at.y() - 3, 400, 19), s, Qt::AlignLeft | Qt::AlignVCenter, false,
          enabled ? colour::text : colour::greyText);
}

// Tabs sit in a 20-pixel row above a page with a Window frame, and the page inset by 2 is
// returned. The current tab is drawn after all the others, grown 2 pixels left, right and up and 1
// down. It overlaps its neighbours and covers the page's top edge, so it joins the page. When
// current is outside the titles, currentRect stays invalid and no tab is raised.
QRect tabs(QPainter& p, const QRect& r, const QStringList& titles, int current)
{
    const int th = 20;
    const QRect page(r.left(), r.top() + th, r.width(), r.height() - th);
    fill(p, page.x(), page.y(), page.width(), page.height(), colour::face);
    border(p, page, Border::Window);
    p.setFont(sansFont(11));
    const QFontMetrics fm(p.font());
    int x = r.left() + 2;
    QRect currentRect;
    for (int i = 0; i < titles.size(); ++i) {
        QString plain = titles[i];
        plain.remove(u'&');
        const int w = fm.horizontalAdvance(plain) + 14;
        const QRect t(x, r.top() + 2, w, th - 2);
        if (i == current) {
            currentRect = t;
        } else {
            fill(p, t.x(), t.y(), t.width(), t.height(), colour::face);
            // A single light pixel at (left + 1, top + 1) rounds the upper-left corner, and a dark
            // pixel rounds the upper-right one. The right side is a shadow line inside a
            // darkShadow line.
            fill(p, t.left(), t.top() + 2, 1, t.height() - 2, colour::light);
            fill(p, t.left() + 2, t.top(), t.width() - 4, 1, colour::light);
            fill(p, t.left() + 1, t.top() + 1, 1, 1, colour::light);
            fill(p, t.right() - 1, t.top() + 2, 1, t.height() - 2, colour::shadow);
            fill(p, t.right(), t.top() + 2, 1, t.height() - 2, colour::darkShadow);
            fill(p, t.right() - 1, t.top() + 1, 1, 1, colour::darkShadow);
            p.setPen(colour::text);
            p.drawText(t.adjusted(0, 1, 0, 0), Qt::AlignCenter | Qt::TextShowMnemonic, titles[i]);
        }
        x += w;
    }
    if (currentRect.isValid()) {
        const QRect t = currentRect.adjusted(-2, -2, 2, 1);
        fill(p, t.x(), t.y(), t.width(), t.height(), colour::face);
        fill(p, t.left(), t.top() + 2, 1, t.height() - 2, colour::light);
        fill(p, t.left() + 2, t.top(), t.width() - 4, 1, colour::light);
        fill(p, t.left() + 1, t.top() + 1, 1, 1, colour::light);
        fill(p, t.right() - 1, t.top() + 2, 1, t.height() - 2, colour::shadow);
        fill(p, t.right(), t.top() + 2, 1, t.height() - 3, colour::darkShadow);
        fill(p, t.right() - 1, t.top() + 1, 1, 1, colour::darkShadow);
        p.setPen(colour::text);
        p.drawText(t.adjusted(0, 0, 0, -1), Qt::AlignCenter | Qt::TextShowMnemonic,
                   titles[current]);
    }
    return page.adjusted(2, 2, -2, -2);
}

void scrollBar(QPainter& p, const QRect& r, Qt::Orientation o, double position, double length)
{
    fill(p, r.x(), r.y(), r.width(), r.height(), colour::face);
    // The track is a dithered pattern of the light colour over the face colour.
    p.fillRect(r, QBrush(colour::light, Qt::Dense4Pattern));
    const bool vertical = o == Qt::Vertical;
    // The arrow buttons are square, as long as the bar is thick, one at each end.
    const int s = vertical ? r.width() : r.height();
    const QRect a = vertical ? QRect(r.left(), r.top(), s, s) : QRect(r.left(), r.top(), s, s);
    const QRect b = vertical ? QRect(r.left(), r.bottom() - s + 1, s, s)
                             : QRect(r.right() - s + 1, r.top(), s, s);
    for (const QRect& q : {a, b}) {
        fill(p, q.x(), q.y(), q.width(), q.height(), colour::face);
        border(p, q, Border::Raised);
    }
    arrow(p, a, vertical ? Qt::UpArrow : Qt::LeftArrow);
    arrow(p, b, vertical ? Qt::DownArrow : Qt::RightArrow);
    // The thumb is length times the track between the buttons, at least 8 pixels, and position
    // places it along the remaining travel. Example: vertical bar 16 by 200: track 168, length
    // 0.25 gives 42, position 0.5 gives offset (168 - 42) * 0.5 = 63.
    const int track = (vertical ? r.height() : r.width()) - 2 * s;
    const int thumb = std::max(8, static_cast<int>(track * std::clamp(length, 0.0, 1.0)));
    const int offset = static_cast<int>((track - thumb) * std::clamp(position, 0.0, 1.0));
    const QRect t = vertical ? QRect(r.left(), r.top() + s + offset, s, thumb)
                             : QRect(r.left() + s + offset, r.top(), thumb, s);
    fill(p, t.x(), t.y(), t.width(), t.height(), colour::face);
    border(p, t, Border::Raised);
}

void progress(QPainter& p, const QRect& r, double fraction)
{
    fill(p, r.x(), r.y(), r.width(), r.height(), colour::face);
    border(p, r, Border::ThinSunken);
    const QRect in = r.adjusted(2, 2, -2, -2);
    // Blocks are two thirds of the inner height wide, at least 6, with 2-pixel gaps, and only
    // whole blocks are drawn. Example: inner 100 by 15, fraction 0.47: block 10 and filled 47, so
    // blocks start at 0, 12, 24 and 36; the next would end at 58 and is left out.
    const int blockWidth = std::max(6, in.height() * 2 / 3);
    const int filled = static_cast<int>(in.width() * std::clamp(fraction, 0.0, 1.0));
    for (int x = 0; x + blockWidth <= filled; x += blockWidth + 2)
        fill(p, in.left() + x, in.top(), blockWidth, in.height(), colour::selection);
}

void slider(QPainter& p, const QRect& r, double position, int ticks)
{
    const int y = r.top() + 6;
    border(p, QRect(r.left() + 4, y, r.width() - 8, 4), Border::Sunken);
    // position runs from 0 at the left of the groove to 1 at the right, 6 pixels in from each
    // side.
    const int x =
        r.left() + 6 + static_cast<int>((r.width() - 12) * std::clamp(position, 0.0, 1.0));
    const QRect thumb(x - 5, r.top(), 11, 18);
    fill(p, thumb.x(), thumb.y(), thumb.width(), thumb.height() - 4, colour::face);
    border(p, QRect(thumb.x(), thumb.y(), thumb.width(), thumb.height() - 4), Border::Raised);
    // Below the thumb's 14-pixel body, 5 rows narrowing by one pixel a side form a point, the last
    // row dark.
    for (int i = 0; i < 5; ++i)
        fill(p, thumb.left() + i, thumb.bottom() - 4 + i, thumb.width() - 2 * i, 1,
             i == 4 ? colour::darkShadow : colour::face);
    // ticks intervals give ticks + 1 marks, 4 pixels tall under the thumb. std::max keeps 0 from
    // dividing by zero and leaves one mark at the left.
    for (int i = 0; i <= ticks; ++i) {
        const int tx = r.left() + 6 + (r.width() - 12) * i / std::max(1, ticks);
        fill(p, tx, r.top() + 21, 1, 4, colour::text);
    }
}

// 32-pixel message icons with their top-left at `at`; Information and Question share the bubble
// and differ only in the letter.
void messageIcon(QPainter& p, QPoint at, Message kind)
{
    p.save();
    p.translate(at);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (kind) {
    case Message::Information:
    case Message::Question: {
        QPainterPath bubble;
        bubble.addEllipse(QRectF(1, 1, 30, 26));
        QPolygonF tail;
        tail << QPointF(8, 22) << QPointF(6, 31) << QPointF(16, 25);
        bubble.addPolygon(tail);
        // simplified() merges the ellipse and the tail into one outline, so no seam is stroked
        // where they overlap.
        bubble = bubble.simplified();
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(Qt::white);
        p.drawPath(bubble);
        p.setPen(QColor(0, 0, 200));
        p.setFont(kind == Message::Information ? serifFont(22, true) : sansFont(21, true));
        p.drawText(QRectF(1, 1, 30, 26), Qt::AlignCenter,
                   kind == Message::Information ? QStringLiteral("i") : QStringLiteral("?"));
        break;
    }
    case Message::Warning: {
        QPolygonF tri;
        tri << QPointF(16, 1.5) << QPointF(31, 29.5) << QPointF(1, 29.5);
        p.setPen(QPen(QColor(0, 0, 0), 1.2));
        p.setBrush(QColor(255, 230, 0));
        p.drawPolygon(tri);
        p.setPen(Qt::black);
        p.setFont(sansFont(20, true));
        p.drawText(QRectF(1, 7, 30, 23), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case Message::Error:
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(230, 0, 0));
        p.drawEllipse(QRectF(1, 1, 30, 30));
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
        break;
    }
    p.restore();
}

// Draws a table in a sunken frame. The header row is rowHeight + 1 high when there are headers,
// and bodyRows is how many whole rows fit below it. With vScroll and more rows than that, a scroll
// bar at its top position takes the right 16 pixels, its thumb showing the visible share.
void grid(QPainter& p, const QRect& r, const Grid& g)
{
    fill(p, r.x(), r.y(), r.width(), r.height(), colour::light);
    border(p, r, Border::Sunken);
    QRect in = r.adjusted(2, 2, -2, -2);
    const int headerHeight = g.headers.isEmpty() ? 0 : g.rowHeight + 1;
    const int bodyRows = (in.height() - headerHeight) / g.rowHeight;
    const bool scroll = g.vScroll && static_cast<int>(g.rows.size()) > bodyRows;
    if (scroll) {
        scrollBar(p, QRect(in.right() - 15, in.top(), 16, in.height()), Qt::Vertical, 0.0,
                  double(bodyRows) / double(g.rows.size()));
        in.setRight(in.right() - 16);
    }
    p.save();
    p.setClipRect(in);

    const int rowHeaderWidth = g.rowHeaders ? 28 : 0;
    std::vector<int> xs; // left edge of each column
    int x = in.left() + rowHeaderWidth;
    // The column count is the larger of headers and widths. A missing width is 80 pixels, and a
    // zero width stretches to the right edge with at least 20. xs ends with one extra entry, the
    // right end of the last column.
    const int columns =
        std::max(static_cast<int>(g.headers.size()), static_cast<int>(g.widths.size()));
    for (int c = 0; c < columns; ++c) {
        xs.push_back(x);
        int w = c < static_cast<int>(g.widths.size()) ? g.widths[c] : 80;
        if (w == 0)
            w = std::max(20, in.right() + 1 - x);
        x += w;
    }
    xs.push_back(x);

    // Grids with more than 7 columns and a font of 11 pixels or less use the narrow family, one
    // pixel larger.
    const QFont normal =
        g.fontPixels <= 11 && columns > 7 ? narrowFont(g.fontPixels + 1) : sansFont(g.fontPixels);
    const QFont bold = g.fontPixels <= 11 && columns > 7 ? narrowFont(g.fontPixels + 1, true)
                                                         : sansFont(g.fontPixels, true);
    auto alignOf = [&](int c) {
        return (c < static_cast<int>(g.align.size()) ? g.align[c] : int(Qt::AlignLeft)) |
               Qt::AlignVCenter;
    };

    // Header.
    if (headerHeight > 0) {
        if (g.rowHeaders) {
            const QRect corner(in.left(), in.top(), rowHeaderWidth, headerHeight);
            fill(p, corner.x(), corner.y(), corner.width(), corner.height(), colour::face);
            border(p, corner, Border::ThinRaised);
        }
        for (int c = 0; c < columns; ++c) {
            const QRect h(xs[c], in.top(), xs[c + 1] - xs[c], headerHeight);
            fill(p, h.x(), h.y(), h.width(), h.height(), colour::face);
            edge(p, h, colour::light, colour::darkShadow);
            fill(p, h.left() + 1, h.bottom() - 1, h.width() - 2, 1, colour::shadow);
            fill(p, h.right() - 1, h.top() + 1, 1, h.height() - 2, colour::shadow);
            p.setFont(normal);
            p.setPen(colour::text);
            if (c < g.headers.size())
                p.drawText(h.adjusted(4, 0, -4, 0), alignOf(c), g.headers[c]);
        }
        // The rest of the header row to the right.
        if (xs.back() < in.right()) {
            // Header space right of the last column is filled as an empty header cell.
            const QRect h(xs.back(), in.top(), in.right() - xs.back() + 1, headerHeight);
            fill(p, h.x(), h.y(), h.width(), h.height(), colour::face);
            edge(p, h, colour::light, colour::darkShadow);
        }
    }

    const QColor gridLine(192, 192, 192);
    // row <= bodyRows draws one row more than fits, so any partly visible row at the bottom shows
    // under the clip.
    for (int row = 0; row < static_cast<int>(g.rows.size()) && row <= bodyRows; ++row) {
        const int y = in.top() + headerHeight + row * g.rowHeight;
        const bool section =
            std::find(g.sectionRows.begin(), g.sectionRows.end(), row) != g.sectionRows.end();
        const bool selected = row == g.selected;
        if (g.rowHeaders) {
            const QRect h(in.left(), y, rowHeaderWidth, g.rowHeight);
            fill(p, h.x(), h.y(), h.width(), h.height(), colour::face);
            edge(p, h, colour::light, colour::shadow);
            p.setFont(normal);
            p.setPen(colour::text);
            p.drawText(h, Qt::AlignCenter, QString::number(row + 1));
        }
        const QStringList& cells = g.rows[row];
        for (int c = 0; c < columns; ++c) {
            const QRect cell(xs[c], y, xs[c + 1] - xs[c], g.rowHeight);
            // Cell colours are chosen in order. Section rows get a tinted default, per-cell
            // entries keyed by (row, column) override it, and the selected row overrides both with
            // selection colours. Rows with fewer strings than columns leave their remaining cells
            // blank.
            QColor bg = section ? QColor(234, 232, 226) : colour::light;
            QColor fg = colour::text;
            if (auto it = g.background.find({row, c}); it != g.background.end())
                bg = it->second;
            if (auto it = g.foreground.find({row, c}); it != g.foreground.end())
                fg = it->second;
            if (selected) {
                bg = colour::selection;
                fg = colour::light;
            }
            fill(p, cell.x(), cell.y(), cell.width(), cell.height(), bg);
            if (g.lines) {
                fill(p, cell.left(), cell.bottom(), cell.width(), 1, gridLine);
                fill(p, cell.right(), cell.top(), 1, cell.height(), gridLine);
            }
            if (c < cells.size()) {
                p.setFont(section ? bold : normal);
                p.setPen(fg);
                p.drawText(cell.adjusted(4, 0, -4, 0), alignOf(c), cells[c]);
            }
            // The current cell gets a 2-pixel frame in the text colour inside its own bounds.
            if (g.current == std::pair<int, int>(row, c)) {
                edge(p, cell.adjusted(0, 0, -1, -1), colour::text, colour::text);
                edge(p, cell.adjusted(1, 1, -2, -2), colour::text, colour::text);
            }
        }
    }
    p.restore();
}

// Draws items as an indented list in a sunken box, 18 pixels per item and 19 per depth level.
// Items have dotted connector lines, an expander box when they have children, an optional icon,
// and text that can be highlighted.
void tree(QPainter& p, const QRect& r, const std::vector<TreeItem>& items)
{
    fill(p, r.x(), r.y(), r.width(), r.height(), colour::light);
    border(p, r, Border::Sunken);
    p.save();
    p.setClipRect(r.adjusted(2, 2, -2, -2));
    const int step = 18;
    const int indent = 19;
    const QColor dots(160, 160, 160);
    auto dotted = [&](int x0, int y0, int x1, int y1) {
        if (x0 == x1) {
            for (int y = y0; y <= y1; y += 2)
                fill(p, x0, y, 1, 1, dots);
        } else {
            for (int x = x0; x <= x1; x += 2)
                fill(p, x, y0, 1, 1, dots);
        }
    };
    const int top = r.top() + 4;
    for (size_t i = 0; i < items.size(); ++i) {
        const TreeItem& it = items[i];
        const int y = top + static_cast<int>(i) * step;
        const int x = r.left() + 6 + it.depth * indent;
        const int mid = y + step / 2;
        // Vertical line down to the next sibling.
        for (size_t j = i + 1; j < items.size(); ++j) {
            // The line from an item reaches down to its next sibling at the same depth. An item at
            // a smaller depth ends the search first, so a last child draws no downward line.
            if (items[j].depth < it.depth)
                break;
            if (items[j].depth == it.depth) {
                dotted(x + 4, mid, x + 4, top + static_cast<int>(j) * step + step / 2);
                break;
            }
        }
        dotted(x + 4, mid, x + 14, mid);
        // The 9-pixel expander shows a minus, which gains a vertical bar to become a plus when the
        // item is collapsed.
        if (it.hasChildren) {
            const QRect box(x, mid - 4, 9, 9);
            fill(p, box.x(), box.y(), 9, 9, colour::light);
            edge(p, box, colour::shadow, colour::shadow);
            fill(p, x + 2, mid, 5, 1, colour::text);
            if (!it.expanded)
                fill(p, x + 4, mid - 2, 1, 5, colour::text);
        }
        if (it.icon != Icon::None)
            icon(p, QPoint(x + 14, y + 1), it.icon);
        p.setFont(sansFont(11));
        // Text starts 33 pixels after the indent with an icon and 16 without; the selection covers
        // only the text's width.
        const int tx = x + (it.icon != Icon::None ? 33 : 16);
        const int tw = QFontMetrics(p.font()).horizontalAdvance(it.text) + 4;
        if (it.selected) {
            fill(p, tx - 1, y + 1, tw, step - 2, colour::selection);
            p.setPen(colour::light);
        } else {
            p.setPen(colour::text);
        }
        p.drawText(QRect(tx + 1, y, tw, step), Qt::AlignLeft | Qt::AlignVCenter, it.text);
    }
    p.restore();
}

// Lays out rows of a label, a value box and an optional unit. A combo row draws a combo, a
// non-editable one a read-only box, and the rest right-aligned edit fields. Only the first row
// gets a caret, and only when caretOnFirst is set. Returns the y below the last row: three rows
// from y 10 with rowStep 24 return 82.
int fields(QPainter& p, QPoint at, int labelWidth, int editWidth, const std::vector<Field>& rows,
           int rowStep, bool caretOnFirst)
{
    int y = at.y();
    bool first = true;
    for (const Field& f : rows) {
        label(p, QRect(at.x(), y, labelWidth - 4, 20), f.label);
        const QRect box(at.x() + labelWidth, y, editWidth, 20);
        if (f.isCombo)
            combo(p, box, f.value);
        else if (!f.editable)
            readOnly(p, box, f.value);
        else
            edit(p, box, f.value, Qt::AlignRight, true, caretOnFirst && first);
        if (!f.unit.isEmpty())
            label(p, QRect(box.right() + 6, y, 90, 20), f.unit);
        y += rowStep;
        first = false;
    }
    return y;
}

void tooltip(QPainter& p, QPoint at, const QString& s)
{
    p.setFont(sansFont(11));
    // The box fits the measured text plus 4 pixels on each side and 2 above and below.
    const QSize size = QFontMetrics(p.font()).size(0, s) + QSize(8, 4);
    const QRect r(at, size);
    fill(p, r.x(), r.y(), r.width(), r.height(), colour::info);
    edge(p, r, colour::text, colour::text);
    p.setPen(colour::text);
    p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter, s);
}

// Draws a popup menu of the given width at `at`. An item equal to "-" is a 9-pixel separator and
// the others are 17 high, plus 6 for the border: {"&Open\tCtrl+O", "-", "E&xit"} gives 6 + 17 + 9
// + 17 = 49. A tab splits an item into its label and a right-aligned shortcut.
void popupMenu(QPainter& p, QPoint at, const QStringList& items, int highlighted, int width)
{
    const int itemHeight = 17;
    int h = 6;
    for (const QString& item : items)
        h += item == QLatin1String("-") ? 9 : itemHeight;
    const QRect r(at.x(), at.y(), width, h);
    fill(p, r.x(), r.y(), r.width(), r.height(), colour::face);
    border(p, r, Border::Window);
    int y = r.top() + 3;
    p.setFont(sansFont(11));
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] == QLatin1String("-")) {
            border(p, QRect(r.left() + 3, y + 3, r.width() - 6, 2), Border::ThinSunken);
            y += 9;
            continue;
        }
        const QRect row(r.left() + 3, y, r.width() - 6, itemHeight);
        const bool hi = i == highlighted;
        if (hi)
            fill(p, row.x(), row.y(), row.width(), row.height(), colour::selection);
        p.setPen(hi ? colour::light : colour::text);
        const QStringList parts = items[i].split(u'\t');
        p.drawText(row.adjusted(20, 0, -8, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, parts[0]);
        if (parts.size() > 1)
            p.drawText(row.adjusted(20, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter, parts[1]);
        y += itemHeight;
    }
}

} // namespace ui
