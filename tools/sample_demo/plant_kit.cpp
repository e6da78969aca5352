/*
 * Draws the sample utility's plant pictures and computes the waters of its reverse-osmosis plant.
 * Each drawing function paints between save and restore, so callers get their painter state back.
 * townMap lays out a fixed network from a seeded Random, and drawTownMap paints it, colouring each
 * pipe from materials(). The water chain runs roFeed, then permeateOf, then concentrateOf. roAcid
 * repeats that chain to find the acid dose, and roWaters runs it once at that dose. Each water's
 * pH is solved again from its inorganic carbon by withCarbon.
 */
#include "plant_kit.h"

#include "slide_kit.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// The same water with its pH found for the inorganic carbon `dic` (mmol/l).
water::Analysis withCarbon(water::Analysis a, double dic)
{
    // The ionic strength comes from evaluating the water as passed in, before its pH is replaced.
    // Only pH changes; all ions stay as given.
    a.pH = water::pHFor(dic, a.ks43, a.temperature, water::evaluate(a).ionicStrength);
    return a;
}

} // namespace

// Heights are in metres and map to pixels by one scale shared by the water, every layer and a
// fixed 0.35 m for floor and bottom. A closed vessel reserves 30 px at the top for its dome and 10
// px below it; an open one reserves 6 px and 4 px.
void filterSection(QPainter& p, const QRectF& r, const std::vector<Layer>& layers, double water,
                   bool closed)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    double total = water;
    for (const Layer& l : layers)
        total += l.height;
    total += 0.35; // nozzle floor and bottom
    // Example: r is 400 px high and closed, with water 1.0 and layers 0.8 and 1.2. The total is
    // 3.35 m and the scale is 360 / 3.35 ≈ 107 px/m, so the water band is about 107 px tall from
    // r.top() + 30.
    const double scale = (r.height() - (closed ? 40 : 10)) / total;
    double y = r.top() + (closed ? 30 : 6);
    // Shell.
    QPainterPath shell;
    // A closed shell gets domed ends from cubic curves whose control points lie outside r; an open
    // one is a plain rectangle.
    if (closed) {
        shell.moveTo(r.left(), r.top() + 30);
        shell.cubicTo(QPointF(r.left(), r.top() - 6), QPointF(r.right(), r.top() - 6),
                      QPointF(r.right(), r.top() + 30));
        shell.lineTo(r.right(), r.bottom() - 20);
        shell.cubicTo(QPointF(r.right(), r.bottom() + 14), QPointF(r.left(), r.bottom() + 14),
                      QPointF(r.left(), r.bottom() - 20));
        shell.closeSubpath();
    } else {
        shell.addRect(r);
    }
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.setBrush(QColor(235, 240, 248));
    p.drawPath(shell);
    // Everything drawn after this is clipped to the shell, so bands and floor follow the domes of
    // a closed vessel.
    p.setClipPath(shell);
    // Water above the bed.
    p.fillRect(QRectF(r.left(), y, r.width(), water * scale), QColor(170, 205, 240));
    y += water * scale;
    for (const Layer& l : layers) {
        const QRectF band(r.left(), y, r.width(), l.height * scale);
        p.fillRect(band, l.colour);
        // The pattern is laid over the solid fill in a darker shade of the same colour, so a layer
        // with Qt::NoBrush shows only its solid colour.
        p.fillRect(band, QBrush(l.colour.darker(150), l.pattern));
        p.setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
        p.drawLine(band.topLeft(), band.topRight());
        y += l.height * scale;
    }
    // Nozzle floor.
    p.fillRect(QRectF(r.left(), y, r.width(), 6), QColor(90, 90, 90));
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    // Nozzles are 7 px ticks every 18 px, starting 12 px in, standing up from the floor's top edge
    // into the lowest layer.
    for (double x = r.left() + 12; x < r.right() - 6; x += 18)
        p.drawLine(QPointF(x, y), QPointF(x, y - 7));
    // The space under the floor down to r.bottom() is filled as water, and the clip trims whatever
    // runs past the shell.
    p.fillRect(QRectF(r.left(), y + 6, r.width(), r.bottom() - y), QColor(200, 220, 245));
    p.restore();
}

water::Analysis pureWater()
{
    const water::Analysis raw = sample::wellLindenau();
    // Free CO2 is set to 92 % of the raw water's equilibrium value, below equilibrium, and the
    // trace substances and oxygen then overwrite the raw values.
    water::Analysis w = water::withFreeCo2(raw, water::evaluate(raw).equilibriumCo2 * 0.92);
    w.iron = 0.01;
    w.manganese = 0.002;
    w.ammonium = 0.01;
    w.oxygen = 9.6;
    return w;
}

const std::vector<MaterialInfo>& materials()
{
    // Built once, on first call. Callers index this list by Material or by MapPipe::material, so
    // the order of the nine entries must match the nine enumerators.
    static const std::vector<MaterialInfo> list{
        {u("Grauguss, ohne Auskleidung"), u("GG"), QColor(70, 70, 70), u("Versorgung bis 1965"),
         u("Grauguss")},
        {u("Duktiles Gusseisen, ZM-ausgekleidet"), u("GGG-ZM"), QColor(20, 80, 210),
         u("Versorgung, Zubringer"), u("Duktilguss mit ZM")},
        {u("Stahl, bitumiert"), u("St"), QColor(150, 75, 20), u("Zubringer, Transport"),
         u("Stahl")},
        {u("Stahl, feuerverzinkt"), u("St-verz."), QColor(215, 160, 0), u("Hausinstallation"),
         QString()},
        {u("Kupfer"), u("Cu"), QColor(225, 95, 35), u("Hausinstallation"), QString()},
        {u("Nichtrostender Stahl 1.4571"), u("NiRo"), QColor(120, 140, 160),
         u("Installation, Armaturen"), QString()},
        {u("Faserzement"), u("FZ"), QColor(160, 90, 190), u("Versorgung 1955–1980"),
         u("Faserzement")},
        {u("PE-HD (PE 100)"), u("PE"), QColor(0, 150, 60), u("Versorgung, Anschlüsse"),
         u("Polyethylen")},
        {u("PVC-U"), u("PVC"), QColor(0, 170, 190), u("Versorgung 1970–1990"), u("PVC hart")},
    };
    return list;
}

TownMap townMap(const QRectF& area)
{
    // Every call with the same area gives the same map, because the generator is seeded from a
    // fixed string and draws in a fixed order. Adding, removing or moving any draw reshapes
    // everything that follows it.
    TownMap m;
    const int cols = 9;
    const int rows = 7;
    Random rnd(QStringLiteral("rl_town"));
    // A slightly rotated, irregular street grid.
    const double angle = -0.18;
    const QPointF centre = area.center();
    // Rotates a point by angle, in radians (about −10°), around the area's centre, which tilts the
    // whole grid.
    auto place = [&](double x, double y) {
        const double dx = x - centre.x();
        const double dy = y - centre.y();
        return QPointF(centre.x() + dx * std::cos(angle) - dy * std::sin(angle),
                       centre.y() + dx * std::sin(angle) + dy * std::cos(angle));
    };
    // Nodes spread over 92 % of the width and 90 % of the height, starting 4 % and 5 % in, with
    // normal jitter. Every odd row is shifted right by 15 % of a step. Nodes are stored row by
    // row, so node (i, j) is nodes[j * cols + i].
    const double stepX = area.width() * 0.92 / (cols - 1);
    const double stepY = area.height() * 0.9 / (rows - 1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            m.nodes.push_back(
                place(area.left() + area.width() * 0.04 + i * stepX + stepX * 0.22 * rnd.normal() +
                          (j % 2) * stepX * 0.15,
                      area.top() + area.height() * 0.05 + j * stepY + stepY * 0.18 * rnd.normal()));
    auto node = [&](int i, int j) {
        return m.nodes[static_cast<size_t>(j * cols + i)];
    };
    // Each pipe's material follows the age of its district: old town in the middle.
    auto materialAt = [&](int i, int j) {
        // Distance from the centre node (4, 3), with vertical steps weighted 1.3. Example: (4, 1)
        // gives hypot(0, −2.6) = 2.6, the middle ring, so fibre cement or PVC; (0, 0) gives
        // hypot(−4, −3.9) ≈ 5.6, the outer ring, so ductile or PE.
        const double d = std::hypot(i - 4.0, (j - 3.0) * 1.3);
        const double x = rnd.uniform();
        if (d < 2.2)
            return x < 0.7 ? static_cast<int>(GreyCast) : static_cast<int>(Steel);
        if (d < 3.6)
            return x < 0.5 ? static_cast<int>(FibreCement) : static_cast<int>(PVC);
        return x < 0.6 ? static_cast<int>(Ductile) : static_cast<int>(PE);
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Row 3 and columns 2 and 6 are mains: always laid and ductile, DN 300 along the row
            // and DN 200 down the columns. Other links are dropped at random, 18 % across and 22 %
            // down.
            const bool mainRow = j == 3;
            const bool mainCol = i == 2 || i == 6;
            if (i + 1 < cols && (mainRow || rnd.uniform() > 0.18)) {
                // materialAt also runs for main links. There its material only decides whether the
                // pipe may be marked damaged, and its draw keeps the random sequence in step.
                const int mat = materialAt(i, j);
                m.pipes.push_back({node(i, j), node(i + 1, j), mainRow ? Ductile : mat,
                                   mainRow ? 300 : (rnd.uniform() < 0.3 ? 150 : 100),
                                   (mat == GreyCast || mat == Steel) && rnd.uniform() < 0.35,
                                   mainRow && (i == 1 || i == 6) ? u("Hauptstraße")
                                   : j == 1 && i == 4            ? u("Mühlenweg")
                                   : j == 5 && i == 2            ? u("Wiesengrund")
                                                                 : QString()});
            }
            if (j + 1 < rows && (mainCol || rnd.uniform() > 0.22)) {
                const int mat = materialAt(i, j);
                m.pipes.push_back(
                    {node(i, j), node(i, j + 1), mainCol ? Ductile : mat, mainCol ? 200 : 100,
                     (mat == GreyCast || mat == Steel) && rnd.uniform() < 0.3,
                     mainCol && j == 1 ? (i == 2 ? u("Lindenallee") : u("Bahnhofstraße"))
                                       : QString()});
            }
            // Houses in the block to the lower right.
            if (i + 1 < cols && j + 1 < rows) {
                // Houses scatter around the centre of each block's four corner nodes. The last row
                // and column have no block below or to the right, so they get none.
                const QPointF c0 =
                    (node(i, j) + node(i + 1, j) + node(i, j + 1) + node(i + 1, j + 1)) / 4.0;
                const int count = 2 + static_cast<int>(rnd.uniform(0, 4));
                for (int k = 0; k < count; ++k) {
                    const QPointF at =
                        c0 + QPointF(stepX * 0.16 * rnd.normal(), stepY * 0.14 * rnd.normal());
                    const double w = stepX * rnd.uniform(0.1, 0.2);
                    const double h = stepY * rnd.uniform(0.1, 0.18);
                    m.houses.emplace_back(at.x() - w / 2, at.y() - h / 2, w, h);
                }
            }
        }
    // The tank sits up and to the right of the first node. It is joined to that node by one DN 300
    // steel pipe, appended after all grid pipes.
    m.tank = node(0, 0) + QPointF(stepX * 0.2, -stepY * 0.35);
    m.pipes.push_back({m.tank, node(0, 0), Steel, 300, false, QString()});
    return m;
}

// Paints in layers: ground, brook, wood, street bands under every pipe, houses, pipes, damage
// crosses, street names and tank, so later layers cover earlier ones. Every pen width and font
// size is multiplied by scale, so one map can be drawn at several sizes.
void drawTownMap(QPainter& p, const QRectF& area, const TownMap& m, double scale)
{
    p.save();
    p.setClipRect(area);
    p.fillRect(area, QColor(246, 244, 236));
    p.setRenderHint(QPainter::Antialiasing, true);
    // A brook across the town and a wood at the edge.
    QPainterPath brook(QPointF(area.left(), area.top() + area.height() * 0.78));
    brook.cubicTo(QPointF(area.left() + area.width() * 0.3, area.top() + area.height() * 0.62),
                  QPointF(area.left() + area.width() * 0.55, area.bottom() + 10),
                  QPointF(area.right(), area.top() + area.height() * 0.86));
    p.setPen(QPen(QColor(150, 195, 235), 9 * scale, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(brook);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 235, 205));
    p.drawEllipse(QRectF(area.right() - area.width() * 0.2, area.top() - area.height() * 0.08,
                         area.width() * 0.3, area.height() * 0.3));
    // Streets under the pipes, houses between them.
    p.setPen(QPen(QColor(225, 222, 214), 11 * scale, Qt::SolidLine, Qt::RoundCap));
    for (const MapPipe& q : m.pipes)
        p.drawLine(q.a, q.b);
    p.setPen(QPen(QColor(190, 175, 160), 0.8 * scale));
    p.setBrush(QColor(236, 222, 205));
    for (const QRectF& h : m.houses)
        p.drawRect(h);
    for (const MapPipe& q : m.pipes) {
        // Colour comes from the pipe's material and width from its diameter: DN 300 and up gives
        // 4.2, 200 and up 3.2, 150 and up 2.4, smaller 1.8, all times scale. q.material must be a
        // valid index into materials().
        p.setPen(QPen(materials()[q.material].colour,
                      (q.dn >= 300   ? 4.2
                       : q.dn >= 200 ? 3.2
                       : q.dn >= 150 ? 2.4
                                     : 1.8) *
                          scale,
                      Qt::SolidLine, Qt::RoundCap));
        p.drawLine(q.a, q.b);
    }
    // Damage since 1993.
    p.setPen(QPen(QColor(220, 0, 0), 1.6 * scale));
    for (const MapPipe& q : m.pipes)
        if (q.damaged) {
            // The cross sits 40 % of the way from a to b, each arm reaching 3.5 × scale from that
            // point.
            const QPointF at = q.a + (q.b - q.a) * 0.4;
            const double s = 3.5 * scale;
            p.drawLine(at + QPointF(-s, -s), at + QPointF(s, s));
            p.drawLine(at + QPointF(-s, s), at + QPointF(s, -s));
        }
    // Street names along their pipes.
    p.setFont(ui::sansFont(static_cast<int>(std::lround(10 * scale))));
    p.setPen(QColor(90, 80, 70));
    for (const MapPipe& q : m.pipes) {
        if (q.street.isEmpty())
            continue;
        QPointF from = q.a;
        QPointF to = q.b;
        // Endpoints are ordered left to right, so the rotation stays within ±90° and names never
        // read upside down.
        if (to.x() < from.x())
            std::swap(from, to);
        p.save();
        p.translate((from + to) / 2);
        p.rotate(std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / 3.14159265);
        // The box is 140 × 13, centred on the pipe's midpoint and lifted 4 to 17 units above it,
        // so the name runs along the pipe without covering it.
        p.drawText(QRectF(-70 * scale, -17 * scale, 140 * scale, 13 * scale), Qt::AlignCenter,
                   q.street);
        p.restore();
    }
    // The elevated tank.
    p.setPen(QPen(Qt::black, 1.2 * scale));
    p.setBrush(QColor(120, 170, 230));
    p.drawEllipse(m.tank, 9 * scale, 9 * scale);
    p.setFont(ui::sansFont(static_cast<int>(std::lround(10 * scale)), true));
    p.drawText(QRectF(m.tank.x() + 12 * scale, m.tank.y() - 8 * scale, 120 * scale, 16 * scale),
               Qt::AlignLeft | Qt::AlignVCenter, u("HB Eichberg"));
    p.restore();
}

// The acid lowers alkalinity and adds chloride by the same amount. The temperature is pinned to 12
// °C.
water::Analysis roFeed(double acid)
{
    water::Analysis a = sample::wellGravelPit();
    a.temperature = 12.0;
    return water::apply(a, {.alkalinity = -acid, .chloride = acid});
}

water::Analysis permeateOf(const water::Analysis& f, double recovery, double passageFactor)
{
    // Log-mean concentration factor along the membranes. Example: recovery 0.75 gives ln 4 / 0.75
    // ≈ 1.85, so calcium at 150 with rejection 0.993 passes as 150 × 0.007 × 1.85 ≈ 1.94. Recovery
    // must lie strictly between 0 and 1: 0 gives 0/0, and 1 divides by zero.
    const double mean = std::log(1.0 / (1.0 - recovery)) / recovery;
    auto pass = [&](double c, double rejection) {
        return c * (1.0 - rejection) * mean * passageFactor;
    };
    water::Analysis p = f;
    p.calcium = pass(f.calcium, 0.993);
    p.magnesium = pass(f.magnesium, 0.993);
    p.sodium = pass(f.sodium, 0.975);
    p.potassium = pass(f.potassium, 0.97);
    p.ammonium = pass(f.ammonium, 0.95);
    p.iron = pass(f.iron, 0.995);
    p.manganese = pass(f.manganese, 0.995);
    p.chloride = pass(f.chloride, 0.98);
    p.sulfate = pass(f.sulfate, 0.995);
    p.nitrate = pass(f.nitrate, 0.93);
    p.silica = pass(f.silica, 0.985);
    p.doc = pass(f.doc, 0.99);
    // Alkalinity is kept at 0.01 or more, so the permeate always has some bicarbonate for the pH
    // solve.
    p.ks43 = std::max(pass(f.ks43, 0.98), 0.01);
    // Permeate carbon is the feed's free CO2, converted by water::mCO2 and passed whole, plus the
    // permeate's alkalinity as bicarbonate.
    return withCarbon(p, water::evaluate(f).freeCo2 / water::mCO2 + p.ks43);
}

water::Analysis concentrateOf(const water::Analysis& f, const water::Analysis& p, double recovery)
{
    auto rest = [&](double cf, double cp) {
        // Solves feed = recovery × permeate + (1 − recovery) × concentrate for the concentrate.
        // Example: recovery 0.75, feed 100 and permeate 2 give (100 − 1.5) / 0.25 = 394.
        return (cf - recovery * cp) / (1.0 - recovery);
    };
    water::Analysis c = f;
    c.calcium = rest(f.calcium, p.calcium);
    c.magnesium = rest(f.magnesium, p.magnesium);
    c.sodium = rest(f.sodium, p.sodium);
    c.potassium = rest(f.potassium, p.potassium);
    c.ammonium = rest(f.ammonium, p.ammonium);
    c.iron = rest(f.iron, p.iron);
    c.manganese = rest(f.manganese, p.manganese);
    c.chloride = rest(f.chloride, p.chloride);
    c.sulfate = rest(f.sulfate, p.sulfate);
    c.nitrate = rest(f.nitrate, p.nitrate);
    c.silica = rest(f.silica, p.silica);
    c.doc = rest(f.doc, p.doc);
    c.ks43 = rest(f.ks43, p.ks43);
    // Inorganic carbon follows the same balance, and the pH is solved from it rather than carried
    // over from the feed.
    return withCarbon(c, rest(water::evaluate(f).dic, water::evaluate(p).dic));
}

double roAcid(double recovery)
{
    // Bisection from 0 to 4 mmol/l; 40 halvings leave an interval about 4e-12 wide. It assumes
    // more acid lowers the concentrate's index: above the target of calciteLimit − 0.1 the dose
    // rises, otherwise it falls. If 4 is not enough the result ends at 4; if no acid is needed it
    // ends at 0.
    double lo = 0;
    double hi = 4;
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        const water::Analysis f = roFeed(mid);
        const water::Analysis c = concentrateOf(f, permeateOf(f, recovery), recovery);
        if (water::evaluate(c).saturationIndex > calciteLimit - 0.1)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

RoWaters roWaters(double recovery)
{
    RoWaters w;
    // The dose is sized at recovery 0.75 whatever recovery is passed. Permeate and concentrate are
    // then computed at the requested recovery from that same feed.
    w.acid = roAcid(0.75);
    w.raw = roFeed(0);
    w.feed = roFeed(w.acid);
    w.permeate = permeateOf(w.feed, recovery);
    w.concentrate = concentrateOf(w.feed, w.permeate, recovery);
    return w;
}

QColor fluxColour(double share)
{
    const double s = std::clamp(share, 0.0, 1.0);
    // Hue runs from 220° at share 0 to 20° at share 1, so 0.5 gives 120°. Shares outside 0 … 1 are
    // clamped.
    return QColor::fromHsvF(static_cast<float>((220.0 - 200.0 * s) / 360.0), 0.75f, 0.95f);
}

void pressureVessel(QPainter& p, const QRectF& r, const std::vector<double>& flux)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(QColor(235, 235, 240));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // Elements fill the straight part between the rounded ends, with a 1 px gap to each neighbour.
    // Example: a 300 × 40 vessel with six elements has inset 20, and each slot is (300 − 40) / 6 ≈
    // 43.3 px wide.
    const double inset = r.height() / 2;
    const double w = (r.width() - 2 * inset) / static_cast<double>(flux.size());
    for (size_t i = 0; i < flux.size(); ++i) {
        const QRectF e(r.left() + inset + w * static_cast<double>(i) + 1, r.top() + 2, w - 2,
                       r.height() - 4);
        p.fillRect(e, fluxColour(flux[i]));
    }
    p.restore();
}

void pumpSymbol(QPainter& p, QPointF centre, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    // A triangle pointing right, with its tip on the circle's edge.
    p.drawPolygon(QPolygonF() << centre + QPointF(-radius * 0.55, -radius * 0.75)
                              << centre + QPointF(radius, 0)
                              << centre + QPointF(-radius * 0.55, radius * 0.75));
    p.restore();
}
