// The module for iron and manganese removal by filtration (Filtration Fe/Mn).

#include "module_pictures.h"
#include "plant_kit.h"

#include <algorithm>
#include <cmath>

using ui::Icon;

namespace {

// Builds the screen::App description that every picture in this file starts from: module title,
// document name, the two extra menus, the toolbar icon row with its "Brunnen 1 Ostfeld" entry at
// width 130, and the status bar. When status is empty, the four default cells are used. A caller's
// own list replaces all four cells, so it should also hold four entries to line up with
// statusWidths.
screen::App filterApp(const QString& document, const QStringList& status = {})
{
    screen::App a;
    a.module = u("Filtration Fe/Mn");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Filter"), QStringLiteral("&Berechnung"));
    a.tools = screen::tools({Icon::Flask, Icon::Air, Icon::Filter, Icon::Calculate, Icon::Chart,
                             Icon::Table, Icon::Report},
                            u("Brunnen 1 Ostfeld"), 130);
    a.status = status.isEmpty() ? QStringList{QStringLiteral("Bereit"), u("Durchsatz 240 m³/h"),
                                              u("3 Filter"), QStringLiteral("NUM")}
                                : status;
    // One width per status cell, in the same order as the default list above.
    a.statusWidths = {0, 130, 70, 40};
    return a;
}

// Shared tab captions. Each tab page passes its own index to ui::tabs so that the matching tab is
// drawn active: 0 in fem01, 1 in fem02, 2 in fem03, 3 in fem04, 4 in fem05 and 6 in fem07. fem06
// draws the run-time view in a child window instead of a tab page.
const QStringList filterTabs{u("&Rohwasser"),     u("&Sauerstoff"), u("&Bemessung"),
                             u("Schicht&aufbau"), u("&Profile"),    u("&Laufzeit"),
                             u("Spü&lung")};

// Draws the raw-water input page. The Fe/Mn/NH4 group and the milieu group read their numbers from
// the sample well analysis. The process group below shows fixed choices: pressure filters, single
// stage, biological manganese removal and nitrification ticked.
void fem01(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellOstfeld();
    // The evaluation is needed only for the free carbon dioxide shown in the milieu group.
    const water::Evaluation e = water::evaluate(a);
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    // Every rectangle below is derived from page, so the layout follows the size of r rather than
    // fixed screen positions.
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 0);
    const QRect g1(page.left() + 8, page.top() + 6, 370, 238);
    ui::groupBox(p, g1, u("Eisen, Mangan und Ammonium"));
    // Dissolved iron(II) is not taken from the analysis; it is shown as 96 % of total iron. H2S
    // and methane are fixed text.
    const std::vector<ui::Field> f1{
        {u("Eisen gesamt"), n2(a.iron), u("mg/l")},
        {u("Eisen(II) gelöst"), n2(a.iron * 0.96), u("mg/l")},
        {u("Mangan"), n2(a.manganese), u("mg/l")},
        {u("Ammonium"), n2(a.ammonium), u("mg/l")},
        {u("Schwefelwasserstoff"), u("0,00"), u("mg/l")},
        {u("Methan"), u("0,02"), u("mg/l")},
        {u("DOC"), n1(a.doc), u("mg/l")},
    };
    ui::fields(p, QPoint(g1.left() + 12, g1.top() + 24), 150, 80, f1, 29, true);
    // g2 starts 10 px right of g1. Its width, page.right() - g1.right() - 18, stops it about 8 px
    // inside the right edge of the page, so it takes whatever width g1 leaves over.
    const QRect g2(g1.right() + 10, page.top() + 6, page.right() - g1.right() - 18, 238);
    ui::groupBox(p, g2, u("Milieu"));
    const std::vector<ui::Field> f2{
        {u("pH-Wert"), n2(a.pH), QString()},
        {u("Temperatur"), n1(a.temperature), u("°C")},
        {u("Sauerstoff"), n1(a.oxygen), u("mg/l")},
        {u("Redoxspannung"), u("95"), u("mV")},
        {u("KS4,3"), n2(a.ks43), u("mmol/l")},
        {u("freie Kohlensäure"), n1(e.freeCo2), u("mg/l"), false},
        {u("Kieselsäure"), n1(a.silica), u("mg/l")},
    };
    ui::fields(p, QPoint(g2.left() + 12, g2.top() + 24), 140, 70, f2, 29);

    // g3 spans the page width minus 8 px margins and fills from 10 px below g1 down to 8 px above
    // the page bottom.
    const QRect g3(page.left() + 8, g1.bottom() + 10, page.width() - 16,
                   page.bottom() - g1.bottom() - 18);
    ui::groupBox(p, g3, u("Verfahren"));
    // The radio states are fixed. In each column exactly one of the pair is true: pressure filters
    // on the left, single stage on the right.
    ui::radio(p, QPoint(g3.left() + 14, g3.top() + 26), u("Offene Schnellfilter"), false);
    ui::radio(p, QPoint(g3.left() + 14, g3.top() + 50), u("Geschlossene Druckfilter"), true);
    ui::radio(p, QPoint(g3.left() + 250, g3.top() + 26), u("einstufig (Fe und Mn in einem Filter)"),
              true);
    ui::radio(p, QPoint(g3.left() + 250, g3.top() + 50),
              u("zweistufig (Enteisenung, dann Entmanganung)"), false);
    ui::checkBox(p, QPoint(g3.left() + 14, g3.top() + 82),
                 u("Biologische Entmanganung (eingearbeiteter Filter)"), true);
    ui::checkBox(p, QPoint(g3.left() + 14, g3.top() + 106),
                 u("Nitrifikation des Ammoniums berücksichtigen"), true);
    ui::checkBox(p, QPoint(g3.left() + 14, g3.top() + 130),
                 u("Oxidationsmittel dosieren (Kaliumpermanganat)"), false);
}

// Draws the oxygen balance page. Each reducing substance is multiplied by its oxygen factor, and a
// fixed 2.0 mg/l residual is added to give the total demand. The oxygen already in the raw water
// is subtracted to give the amount to add. A chart then compares the stacked demand with the
// supply reachable by aeration.
void fem02(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellOstfeld();
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 1);
    // These three factors also appear as text in the grid's factor column, so a change here needs
    // the same change there. Example: 2.0 mg/l iron × 0.143 gives 0.286 mg/l O2.
    const double fe = a.iron * 0.143;
    const double mn = a.manganese * 0.291;
    const double nh4 = a.ammonium * 3.55;
    const double reserve = 2.0;
    // Residual oxygen counts as part of the demand. "Einzutragen" (total - a.oxygen) is not
    // clamped, so it turns negative when the raw water already holds more oxygen than the total.
    const double total = fe + mn + nh4 + reserve;
    ui::Grid g;
    g.headers = {u("Reaktion"), u("Gehalt mg/l"), u("Faktor mg O2/mg"), u("O2-Bedarf mg/l")};
    g.widths = {210, 90, 120, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    g.rows = {{u("Oxidation Eisen(II)"), n2(a.iron), u("0,143"), n2(fe)},
              {u("Oxidation Mangan(II)"), n2(a.manganese), u("0,291"), n2(mn)},
              {u("Nitrifikation Ammonium"), n2(a.ammonium), u("3,55"), n2(nh4)},
              {u("Restsauerstoff im Filtrat"), u("–"), u("–"), n2(reserve)},
              {u("Summe Sauerstoffbedarf"), QString(), QString(), n2(total)},
              {u("Vorhanden im Rohwasser"), QString(), QString(), n2(a.oxygen)},
              {u("Einzutragen"), QString(), QString(), n2(total - a.oxygen)}};
    // Indices 4 and 6 are the "Summe Sauerstoffbedarf" and "Einzutragen" rows.
    g.sectionRows = {4, 6};
    g.rowHeight = 20;
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 168);
    ui::grid(p, gridRect, g);

    const QRect aer(page.left() + 8, gridRect.bottom() + 10, 330,
                    page.bottom() - gridRect.bottom() - 18);
    ui::groupBox(p, aer, u("Sauerstoffeintrag"));
    // "Erreichbar" applies the 60 % efficiency to the deficit below the 11.0 mg/l saturation.
    // Example: 0.5 mg/l in raw water gives 0.5 + 0.6 × 10.5 = 6.8 mg/l. The 11.0 and 60 shown as
    // text are separate literals and must be kept in step with the formula.
    const std::vector<ui::Field> f{
        {u("Belüftung"), u("Oxidator, Druckluft"), QString(), true, true},
        {u("Sättigung bei 11 °C"), u("11,0"), u("mg/l"), false},
        {u("Wirkungsgrad"), u("60"), u("%")},
        {u("Erreichbar"), n1(a.oxygen + 0.6 * (11.0 - a.oxygen)), u("mg/l"), false},
        {u("Luftbedarf"), u("4,8"), u("Nm³/h")},
    };
    ui::fields(p, QPoint(aer.left() + 12, aer.top() + 24), 130, 130, f, 29);
    screen::note(p, QRect(aer.left() + 12, aer.bottom() - 34, aer.width() - 24, 26),
                 u("Sauerstoffangebot ausreichend"), screen::Note::Passed);

    // The x axis runs from -0.5 to 1.5, so the two categories sit at x = 0 (demand) and x = 1
    // (supply), each with half a unit of space on either side. The y range is fixed at 0..10 and
    // does not adapt to total or supply.
    chart::Chart ch;
    ch.title = u("Sauerstoffbilanz in mg/l");
    ch.x = {QString(), -0.5, 1.5, 1, 0};
    ch.x.categories = {u("Bedarf"), u("Angebot")};
    ch.y = {u("mg/l O2"), 0, 10, 1, 0};
    ch.y.labelEvery = 2;
    const double parts[] = {fe, mn, nh4, reserve};
    const QColor colours[] = {QColor(190, 90, 40), QColor(110, 60, 130), QColor(60, 150, 90),
                              QColor(180, 180, 180)};
    const QString names[] = {u("Eisen"), u("Mangan"), u("Ammonium"), u("Reserve")};
    // base accumulates the parts so that each substance is drawn as a rectangle stacked on the
    // previous one. Example: fe 0.29 and mn 0.05 give bands 0..0.29 and 0.29..0.34. The x span of
    // ±0.25 gives a width of 0.5, which matches barWidth of the supply bar.
    double base = 0;
    for (int i = 0; i < 4; ++i) {
        ch.areas.push_back({{QPointF(-0.25, base), QPointF(0.25, base),
                             QPointF(0.25, base + parts[i]), QPointF(-0.25, base + parts[i])},
                            colours[i]});
        // This series has no points and only puts the colour and name into the legend, because the
        // stacked rectangles are areas and not series.
        chart::Series key{names[i], {}, colours[i]};
        key.bars = true;
        ch.series.push_back(key);
        base += parts[i];
    }
    // Recomputes the same reachable-oxygen formula as the "Erreichbar" field; the two must stay
    // identical so that the bar matches the field.
    const double supply = a.oxygen + 0.6 * (11.0 - a.oxygen);
    chart::Series bar{u("Angebot"), {QPointF(1, supply)}, QColor(90, 150, 230)};
    bar.bars = true;
    bar.barWidth = 0.5;
    ch.series.push_back(bar);
    ch.legend = chart::Legend::TopLeft;
    screen::chartPanel(p,
                       QRect(aer.right() + 10, gridRect.bottom() + 16,
                             page.right() - aer.right() - 18, aer.height() - 6),
                       ch);
}

// Draws the sizing page. The input group is fixed text. The result group computes the area from a
// fixed 1.6 m radius and derives velocities and bed volume from 240 m³/h and three filters. A
// schematic plan of the filter hall fills the right side.
void fem03(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 2);
    const QRect g1(page.left() + 8, page.top() + 6, 360, 206);
    ui::groupBox(p, g1, u("Vorgaben"));
    const std::vector<ui::Field> f1{
        {u("Durchsatz"), u("240"), u("m³/h")},
        {u("Filtergeschwindigkeit"), u("10,0"), u("m/h")},
        {u("Höchstgeschw. (1 Filter in Spülung)"), u("15,0"), u("m/h")},
        {u("Filterdurchmesser"), u("3,20"), u("m"), true, true},
        {u("Bauart"), u("Druckfilter, stehend"), QString(), true, true},
        {u("Betriebsdruck"), u("4,0"), u("bar")},
    };
    ui::fields(p, QPoint(g1.left() + 12, g1.top() + 24), 190, 110, f1, 29, true);
    const QRect g2(page.left() + 8, g1.bottom() + 10, 360, page.bottom() - g1.bottom() - 18);
    ui::groupBox(p, g2, u("Ergebnis"));
    // The radius is hard-coded and not read from the "3,20" field: π × 1.6² ≈ 8.04 m². With it,
    // 240 / (3 × 8.04) ≈ 9.95 m/h in normal operation, 240 / (2 × 8.04) ≈ 14.9 m/h while one
    // filter is backwashed, and 3 × 8.04 × 2.0 ≈ 48.3 m³ of bed.
    const double area = 3.14159 * 1.6 * 1.6;
    const std::vector<ui::Field> f2{
        {u("Erforderliche Filterfläche"), u("24,0"), u("m²"), false},
        {u("Fläche je Filter"), n2(area), u("m²"), false},
        {u("Anzahl Filter"), u("3"), QString(), false},
        {u("Filtergeschwindigkeit (3 Filter)"), n1(240 / (3 * area)), u("m/h"), false},
        {u("bei Spülung eines Filters"), n1(240 / (2 * area)), u("m/h"), false},
        {u("Filterbettvolumen gesamt"), n1(3 * area * 2.0), u("m³"), false},
    };
    ui::fields(p, QPoint(g2.left() + 12, g2.top() + 24), 190, 70, f2, 29);

    // Plan view of the filter hall.
    const QRect plan(g1.right() + 10, page.top() + 12, page.right() - g1.right() - 18,
                     page.height() - 20);
    p.fillRect(plan, Qt::white);
    ui::border(p, plan, ui::Border::Sunken);
    // save() and restore() enclose all the clip, font, pen, brush and antialiasing changes, so the
    // caller's painter state is unchanged afterwards.
    p.save();
    // The 2 px inset keeps shapes that run past the edge, such as the full-width pipes, from
    // painting over the sunken border.
    p.setClipRect(plan.adjusted(2, 2, -2, -2));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(ui::sansFont(11, true));
    p.setPen(Qt::black);
    p.drawText(plan.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               u("Draufsicht Filterhalle"));
    p.setPen(QPen(QColor(90, 90, 90), 4));
    p.setBrush(QColor(246, 246, 240));
    // The hall leaves 16 px at each side and starts 34 px down, below the title text. It ends 26
    // px above the bottom of the plan.
    const QRectF hall(plan.left() + 16, plan.top() + 34, plan.width() - 32, plan.height() - 60);
    p.drawRect(hall);
    p.setFont(ui::sansFont(10));
    p.setPen(Qt::black);
    // Pump and blower boxes sit side by side, 70 px above the hall bottom, 110 px wide with a 20
    // px gap.
    const QRectF pump(hall.left() + 20, hall.bottom() - 70, 110, 44);
    const QRectF blower(hall.left() + 150, hall.bottom() - 70, 110, 44);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(220, 235, 250));
    p.drawRect(pump);
    p.drawText(pump, Qt::AlignCenter, u("Spülpumpe\n160 m³/h"));
    p.setBrush(QColor(235, 235, 250));
    p.drawRect(blower);
    p.drawText(blower, Qt::AlignCenter, u("Spülluftgebläse\n480 Nm³/h"));
    // The radius is capped by both width/8 and 52 px. The outer centres lie 2.6 radii from the
    // middle, so neighbouring circles keep a gap of 0.6 radius. The outer edges lie at most 3.6 ×
    // width/8 = 0.45 × width from the centre, which stays inside the plan. Example: plan width 400
    // gives radius 50 and centres at cx0 ± 130. All filters are placed at a fixed 150 px below the
    // plan top.
    const double cx0 = plan.left() + plan.width() / 2.0;
    const double radius = std::min(plan.width() / 8.0, 52.0);
    const QPointF centres[] = {QPointF(cx0 - 2.6 * radius, plan.top() + 150),
                               QPointF(cx0, plan.top() + 150),
                               QPointF(cx0 + 2.6 * radius, plan.top() + 150)};
    p.setPen(QPen(QColor(0, 0, 0), 1.2));
    // The brush and bold font are set again inside the loop so that each circle and its "F1".."F3"
    // label use the same style.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(220, 205, 170));
        p.drawEllipse(centres[i], radius, radius);
        p.setFont(ui::sansFont(11, true));
        p.drawText(QRectF(centres[i].x() - 30, centres[i].y() - 8, 60, 16), Qt::AlignCenter,
                   u("F%1").arg(i + 1));
    }
    // Collecting pipes.
    p.setPen(QPen(QColor(0, 80, 200), 3));
    // The filtrate header runs across the hall radius + 30 px below the filter centres, with a
    // vertical stub down from each circle's bottom. The raw-water header below mirrors this radius
    // + 26 px above, with stubs from each circle's top.
    p.drawLine(QPointF(hall.left(), plan.top() + 150 + radius + 30),
               QPointF(hall.right(), plan.top() + 150 + radius + 30));
    for (const QPointF& q : centres)
        p.drawLine(QPointF(q.x(), q.y() + radius), QPointF(q.x(), q.y() + radius + 30));
    p.setPen(QPen(QColor(180, 60, 0), 3));
    p.drawLine(QPointF(hall.left(), plan.top() + 150 - radius - 26),
               QPointF(hall.right(), plan.top() + 150 - radius - 26));
    for (const QPointF& q : centres)
        p.drawLine(QPointF(q.x(), q.y() - radius), QPointF(q.x(), q.y() - radius - 26));
    p.setFont(ui::sansFont(10));
    p.setPen(QColor(180, 60, 0));
    // Labels sit 6 px above the raw-water header and 16 px below the filtrate header, so they do
    // not overlap the pipes.
    p.drawText(QPointF(hall.left() + 6, plan.top() + 150 - radius - 32), u("Rohwasser"));
    p.setPen(QColor(0, 80, 200));
    p.drawText(QPointF(hall.left() + 6, plan.top() + 150 + radius + 46), u("Filtrat"));
    // Dimension.
    p.setPen(QPen(Qt::black, 1));
    // The dimension line spans the middle filter's drawn diameter, with 5 px end ticks, radius +
    // 70 px below its centre. Its "Ø 3,20 m" text is fixed and does not depend on the pixel
    // radius.
    const double dy = plan.top() + 150 + radius + 70;
    p.drawLine(QPointF(centres[1].x() - radius, dy), QPointF(centres[1].x() + radius, dy));
    p.drawLine(QPointF(centres[1].x() - radius, dy - 5), QPointF(centres[1].x() - radius, dy + 5));
    p.drawLine(QPointF(centres[1].x() + radius, dy - 5), QPointF(centres[1].x() + radius, dy + 5));
    p.setPen(Qt::black);
    p.drawText(QRectF(centres[1].x() - 40, dy + 4, 80, 16), Qt::AlignCenter, u("Ø 3,20 m"));
    p.restore();
}

// Draws the bed-structure page. On the left, filterSection draws a vessel section, and this code
// adds leader labels and height ticks on top of it. On the right, a grid lists the volume and mass
// of each layer, followed by fixed side buttons and a fixed check list.
void fem04(QPainter& p, const QRect& r)
{
    screen::App app = filterApp(u("Enteisenung Ostfeld.tvf"));
    const QRect c = screen::app(p, r, app);
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 3);
    const std::vector<Layer> layers{
        {u("Anthrazit 1,4–2,5 mm"), 0.6, QColor(70, 70, 75), Qt::Dense5Pattern},
        {u("Quarzsand 0,71–1,25 mm"), 1.2, QColor(230, 210, 160), Qt::Dense6Pattern},
        {u("Stützkies 2,0–3,15 mm"), 0.15, QColor(190, 175, 150), Qt::Dense4Pattern},
        {u("Stützkies 3,15–5,6 mm"), 0.15, QColor(160, 150, 130), Qt::Dense3Pattern},
    };
    const QRect drawing(page.left() + 8, page.top() + 8, 380, page.height() - 16);
    p.fillRect(drawing, Qt::white);
    ui::border(p, drawing, ui::Border::Sunken);
    const QRectF vessel(drawing.left() + 80, drawing.top() + 34, 150, drawing.height() - 70);
    // The 0.9 passed here is used again below for total and the label start y; both places must
    // hold the same value.
    filterSection(p, vessel, layers, 0.9, true);
    // Labels with leader lines and dimensions.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The vertical scale covers 0.9 + 0.35 + 2.1 = 3.35 m in vessel.height() - 40 px. Example: a
    // 400 px vessel gives 360 / 3.35 ≈ 107.5 px/m. The first layer then starts 30 + 0.9 × 107.5 ≈
    // 126.7 px below the vessel top, and the anthracite layer is about 64.5 px tall.
    double total = 0.9 + 0.35;
    for (const Layer& l : layers)
        total += l.height;
    const double scale = (vessel.height() - 40) / total;
    double y = vessel.top() + 30 + 0.9 * scale;
    p.setFont(ui::sansFont(10));
    for (const Layer& l : layers) {
        // mid is the vertical centre of the layer. The leader runs from 20 px inside the right
        // wall to 16 px outside it, and the name is word-wrapped into a 124 px box beyond it.
        const double mid = y + l.height * scale / 2;
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(vessel.right() - 20, mid), QPointF(vessel.right() + 16, mid));
        p.drawText(QRectF(vessel.right() + 20, mid - 14, 124, 28),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, l.name);
        // Height dimension at the left.
        p.drawLine(QPointF(vessel.left() - 30, y), QPointF(vessel.left() - 4, y));
        p.drawText(QRectF(vessel.left() - 88, mid - 8, 54, 16), Qt::AlignRight | Qt::AlignVCenter,
                   ui::num(l.height, 2) + u(" m"));
        y += l.height * scale;
    }
    p.drawLine(QPointF(vessel.left() - 30, y), QPointF(vessel.left() - 4, y));
    p.drawLine(QPointF(vessel.left() - 24, vessel.top() + 30 + 0.9 * scale),
               QPointF(vessel.left() - 24, y));
    p.setFont(ui::sansFont(11, true));
    p.drawText(QRectF(drawing.left(), drawing.top() + 6, drawing.width(), 18), Qt::AlignCenter,
               u("Zweischichtfilter F1 – Schnitt"));
    p.setFont(ui::sansFont(10));
    p.drawText(QRectF(vessel.left(), vessel.top() + 36, vessel.width(), 16), Qt::AlignCenter,
               u("Überstand 0,90 m"));
    p.drawText(QRectF(vessel.left(), vessel.bottom() - 30, vessel.width(), 16), Qt::AlignCenter,
               u("Düsenboden, 55 Düsen/m²"));
    p.restore();

    ui::Grid g;
    g.headers = {u("Schicht"), u("Körnung mm"), u("Höhe m"), u("Volumen m³"), u("Masse t")};
    g.widths = {92, 78, 54, 78, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Same fixed 1.6 m radius as on the sizing page. Volume is height × area and mass is volume ×
    // density. Example for sand: 1.2 × 8.04 ≈ 9.65 m³, × 1.5 ≈ 14.5 t.
    const double area = 3.14159 * 1.6 * 1.6;
    const double density[] = {0.75, 1.5, 1.6, 1.6};
    const QString grain[] = {u("1,4–2,5"), u("0,71–1,25"), u("2,0–3,15"), u("3,15–5,6")};
    const QString names[] = {u("Anthrazit"), u("Quarzsand"), u("Stützkies 1"), u("Stützkies 2")};
    // The loop needs layers, density, grain and names to hold four entries each, in the same
    // order.
    for (int i = 0; i < 4; ++i)
        g.rows.push_back({names[i], grain[i], n2(layers[i].height), n2(layers[i].height * area),
                          n1(layers[i].height * area * density[i])});
    // The sum row is written by hand. The height "2,10" is text, and the mass puts both gravel
    // layers together as 0.3 m at 1.6: area × (0.45 + 1.8 + 0.48) = area × 2.73 ≈ 22.0 t. This
    // equals the per-row sum only while the layers and densities above stay as they are.
    g.rows.push_back({u("Summe"), QString(), u("2,10"), n2(2.1 * area),
                      n1(area * (0.6 * 0.75 + 1.2 * 1.5 + 0.3 * 1.6))});
    // Index 4 is the "Summe" row; selected = 1 is the Quarzsand row.
    g.sectionRows = {4};
    g.selected = 1;
    const QRect gridRect(drawing.right() + 10, page.top() + 8, page.right() - drawing.right() - 18,
                         130);
    ui::grid(p, gridRect, g);
    screen::sideButtons(p,
                        QRect(gridRect.left(), gridRect.bottom() + 4, gridRect.width() + 10, 100),
                        {u("Schicht &einfügen"), u("Schicht &löschen")}, 130);
    // The check box starts 80 px below the grid, beneath the side-button area.
    const QRect info(gridRect.left(), gridRect.bottom() + 80, gridRect.width(), 170);
    ui::groupBox(p, info, u("Prüfung der Schichtung"));
    ui::icon(p, QPoint(info.left() + 12, info.top() + 24), Icon::Check);
    ui::label(p, QRect(info.left() + 34, info.top() + 22, info.width() - 40, 20),
              u("Dichteverhältnis Anthrazit/Sand: 0,48"));
    ui::icon(p, QPoint(info.left() + 12, info.top() + 50), Icon::Check);
    ui::label(p, QRect(info.left() + 34, info.top() + 48, info.width() - 40, 20),
              u("Körnungsverhältnis d90/d10: 1,9"));
    ui::icon(p, QPoint(info.left() + 12, info.top() + 76), Icon::Check);
    ui::label(p, QRect(info.left() + 34, info.top() + 74, info.width() - 40, 20),
              u("Bettausdehnung bei Spülung: 18 %"));
    ui::icon(p, QPoint(info.left() + 12, info.top() + 102), Icon::Warning);
    ui::label(p, QRect(info.left() + 34, info.top() + 100, info.width() - 40, 36),
              u("Überstand knapp: Spülrinne\nmind. 0,25 m über Ausdehnung"),
              Qt::AlignLeft | Qt::AlignTop);
}

// Draws the concentration profiles along the filter depth. Each curve is built from the raw
// analysis value with an analytic shape, and a small floor is added so that no curve reaches zero.
// Iron is plotted on the left axis; manganese and ammonium are plotted on the right axis because
// their values are smaller.
void fem05(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellOstfeld();
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 4);
    std::vector<QPointF> fe;
    std::vector<QPointF> mn;
    std::vector<QPointF> nh4;
    // 43 samples 0.05 m apart cover z = 0..2.1 m, which is the x range of the chart.
    for (int i = 0; i <= 42; ++i) {
        const double z = 0.05 * i;
        // Iron decays exponentially with a 0.13 m length: at z = 0.3 about 0.10 × a.iron remains.
        // Manganese and ammonium drop as logistic steps centred at 0.6 m and 0.75 m, so each is at
        // half its raw value (plus its floor) at that depth.
        fe.emplace_back(z, a.iron * std::exp(-z / 0.13) + 0.01);
        mn.emplace_back(z, a.manganese / (1 + std::exp((z - 0.6) / 0.09)) + 0.004);
        nh4.emplace_back(z, a.ammonium * (1 / (1 + std::exp((z - 0.75) / 0.12))) + 0.01);
    }
    chart::Chart ch;
    ch.title = u("Konzentrationsprofile im eingearbeiteten Filter (v = 10,0 m/h)");
    ch.x = {u("Filtertiefe in m"), 0, 2.1, 0.3, 1};
    ch.y = {u("Eisen in mg/l"), 0, 3.0, 0.25, 2};
    ch.y.labelEvery = 2;
    // The right-axis range is fixed at 0..0.48, and the iron axis at 0..3.0. Raw values above
    // these ranges are not rescaled here.
    ch.y2 = {u("Mangan / Ammonium in mg/l"), 0, 0.48, 0.04, 2};
    ch.y2.labelEvery = 2;
    ch.hasY2 = true;
    ch.series.push_back({u("Eisen"), fe, QColor(190, 80, 20), 2.2});
    chart::Series m{u("Mangan"), mn, QColor(120, 40, 150), 2.2, Qt::DashLine};
    m.rightAxis = true;
    ch.series.push_back(m);
    chart::Series n{u("Ammonium"), nh4, QColor(0, 130, 60), 1.8, Qt::DashDotLine};
    n.rightAxis = true;
    ch.series.push_back(n);
    // The bands 0–0.6 m and 0.6–1.8 m repeat the anthracite and sand heights of the bed-structure
    // page as separate literals.
    ch.bands.push_back({true, 0.0, 0.6, QColor(235, 235, 235), u("Anthrazit")});
    ch.bands.push_back({true, 0.6, 1.8, QColor(250, 244, 225), u("Quarzsand")});
    ch.levels.push_back(
        {false, 0.2, QColor(190, 80, 20), Qt::DotLine, u("Grenzwert Eisen 0,2 mg/l")});
    // The note's position and "ab 0,8 m" text are fixed and not computed from mn.
    ch.notes.push_back({QPointF(1.05, 0.55), u("Mangan < 0,05 mg/l ab 0,8 m"), QColor(120, 40, 150),
                        Qt::AlignLeft | Qt::AlignBottom});
    ch.legend = chart::Legend::TopRight;
    const QRect chartRect(page.left() + 6, page.top() + 6, page.width() - 12, page.height() - 80);
    screen::chartPanel(p, chartRect, ch);
    const QRect g(page.left() + 6, chartRect.bottom() + 8, page.width() - 12, 58);
    ui::groupBox(p, g, u("Darstellung"));
    ui::radio(p, QPoint(g.left() + 12, g.top() + 26), u("eingearbeiteter Filter"), true);
    ui::radio(p, QPoint(g.left() + 180, g.top() + 26), u("neues Filtermaterial"), false);
    ui::checkBox(p, QPoint(g.left() + 360, g.top() + 26), u("Grenzwerte anzeigen"), true);
    ui::checkBox(p, QPoint(g.left() + 520, g.top() + 26), u("Schichten anzeigen"), true);
}

// Draws the run-time view in a non-maximised child window. For filter velocities of 8, 10 and 12
// m/h, a head-loss curve h(t) = h0 + rate·t + 0.00004·v·t² is plotted. The run time at which h
// reaches 2.0 m is found for each, and a grid row with the derived values is added.
void fem06(QPainter& p, const QRect& r)
{
    screen::App app =
        filterApp(u("Enteisenung Ostfeld.tvf"), {QStringLiteral("Bereit"), u("Laufzeit 45 h"),
                                                 u("3 Filter"), QStringLiteral("NUM")});
    // With the child not maximised, screen::app leaves a workspace area, and screen::child draws
    // the window frame inside it and returns its client rect.
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect w(c.left() + 6, c.top() + 6, c.width() - 12, c.height() - 12);
    const QRect wc = screen::child(p, w, u("Filterwiderstand und Laufzeit"));
    screen::face(p, wc);
    chart::Chart ch;
    ch.title = u("Anstieg des Filterwiderstands bis zur Spülung");
    ch.x = {u("Betriebszeit in h"), 0, 72, 6, 0};
    ch.y = {u("Filterwiderstand in m WS"), 0, 3.0, 0.25, 2};
    ch.y.labelEvery = 2;
    const double speeds[] = {8.0, 10.0, 12.0};
    const QColor colours[] = {QColor(0, 140, 0), QColor(0, 0, 190), QColor(200, 0, 0)};
    ui::Grid g;
    g.headers = {u("v m/h"), u("Anfangswiderstand m"), u("Anstieg cm/h"), u("Laufzeit h"),
                 u("Feststoff kg/m²")};
    g.widths = {60, 130, 100, 90, 0};
    g.align = {Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        const double v = speeds[i];
        // h0 = 0.022·v + 0.18 and rate = 0.00045·v^1.6. Example: v = 10 gives h0 = 0.40 m and rate
        // ≈ 0.0179 m/h, which the grid shows as 1.8 cm/h.
        const double h0 = 0.22 * v / 10 + 0.18;
        const double rate = 0.0045 * std::pow(v, 1.6) / 10;
        std::vector<QPointF> pts;
        // 25 points every 3 h cover the chart's 0..72 h axis; the run-time search below is not
        // limited to 72 h.
        for (int t = 0; t <= 72; t += 3)
            pts.emplace_back(t, h0 + rate * t + 0.00004 * v * t * t);
        ch.series.push_back(
            {u("v = %1 m/h").arg(n1(v)), pts, colours[i], 2.0, Qt::SolidLine, chart::Marker::None});
        // Run time to 2.0 m.
        double tEnd = 0;
        for (double t = 0; t < 200; t += 0.5)
            if (h0 + rate * t + 0.00004 * v * t * t >= 2.0) {
                tEnd = t;
                break;
            }
        // The solids column depends only on v and tEnd, so it shows 0 when tEnd is 0. For v = 10
        // and tEnd = 45 it gives about 0.342 + 0.023 ≈ 0.37.
        g.rows.push_back({n1(v), n2(h0), n1(100 * rate), n0(tEnd),
                          n2(2.8 * 0.143 * v * tEnd / 1000 * 1.9 + 0.05 * v * tEnd / 1000)});
        // Each note is anchored at (tEnd, 2.0), where the curve crosses the backwash level drawn
        // below.
        ch.notes.push_back({QPointF(tEnd, 2.0), u("%1 h").arg(n0(tEnd)), colours[i],
                            Qt::AlignRight | Qt::AlignBottom, true, true});
    }
    ch.levels.push_back({false, 2.0, QColor(90, 90, 90), Qt::DashLine, u("Spülkriterium 2,0 m")});
    ch.legend = chart::Legend::TopLeft;
    const QRect chartRect(wc.left() + 4, wc.top() + 4, wc.width() - 8, wc.height() - 112);
    screen::chartPanel(p, chartRect, ch);
    g.selected = 1;
    // The grid leaves 140 px free on the right, where sideButtons draws its 116 px buttons.
    ui::grid(p,
             QRect(wc.left() + 4, chartRect.bottom() + 6, wc.width() - 140,
                   wc.bottom() - chartRect.bottom() - 9),
             g);
    screen::sideButtons(p, QRect(wc.left(), chartRect.bottom(), wc.width(), 100),
                        {u("&Berechnen"), u("&Optionen...")}, 116);
}

// Draws the backwash page. Each phase converts air and water velocities into volumes for one
// filter of π·1.6² m². The grid lists the phases with a sum row, and the chart shows a step
// profile of air and water velocity over the 28 minutes of one wash.
void fem07(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 6);
    const double area = 3.14159 * 1.6 * 1.6;
    // Velocities are in m/h and durations in minutes, so the volume is velocity × area × minutes /
    // 60.
    struct Phase {
        const char* name;
        double air;   // m/h
        double water; // m/h
        double minutes;
    };
    const Phase phases[] = {{"Absenken des Wasserspiegels", 0, 0, 2},
                            {"Luftspülung", 60, 0, 3},
                            {"Luft-Wasser-Spülung", 60, 8, 5},
                            {"Wasserspülung (Klarspülen)", 0, 25, 8},
                            {"Erstfiltrat verwerfen", 0, 10, 10}};
    ui::Grid g;
    g.headers = {u("Nr."),       u("Phase"),    u("Luft m/h"), u("Wasser m/h"),
                 u("Dauer min"), u("Luft Nm³"), u("Wasser m³")};
    g.widths = {34, 210, 70, 80, 74, 74, 0};
    g.align = {Qt::AlignRight, Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    double airSum = 0;
    double waterSum = 0;
    double time = 0;
    std::vector<QPointF> airLine;
    std::vector<QPointF> waterLine;
    int i = 0;
    for (const Phase& ph : phases) {
        // Example, the air–water phase: water 8 × 8.04 × 5 / 60 ≈ 5.4 m³ and air 60 × 8.04 × 5 /
        // 60 ≈ 40.2 Nm³. Over all phases the water sums to about 45.6 m³ and the air to about 64.3
        // Nm³.
        const double airVol = ph.air * area * ph.minutes / 60;
        const double waterVol = ph.water * area * ph.minutes / 60;
        airSum += airVol;
        waterSum += waterVol;
        g.rows.push_back({QString::number(i + 1), u(ph.name), n0(ph.air), n0(ph.water),
                          n0(ph.minutes), n1(airVol), n1(waterVol)});
        // Each phase adds a point at its start and one at its end with the same height.
        // Consecutive phases therefore join with vertical jumps, giving a step curve instead of
        // slopes between phase midpoints.
        airLine.emplace_back(time, ph.air);
        waterLine.emplace_back(time, ph.water);
        time += ph.minutes;
        airLine.emplace_back(time, ph.air);
        waterLine.emplace_back(time, ph.water);
        ++i;
    }
    g.rows.push_back({QString(), u("Summe je Spülung"), QString(), QString(), n0(time), n1(airSum),
                      n1(waterSum)});
    // Index 5 is the sum row after the five phase rows.
    g.sectionRows = {5};
    g.current = {3, 3};
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 132);
    ui::grid(p, gridRect, g);
    chart::Chart ch;
    ch.title = u("Ablauf der Spülung (Filter F1, %1 m²)").arg(n2(area));
    // The x axis ends at 28 min, which equals the total of the phase durations; longer phases
    // would run past it.
    ch.x = {u("Zeit in min"), 0, 28, 2, 0};
    ch.y = {u("Spülgeschwindigkeit in m/h"), 0, 70, 10, 0};
    ch.series.push_back({u("Luft"), airLine, QColor(120, 120, 200), 2.4});
    ch.series.push_back({u("Wasser"), waterLine, QColor(0, 110, 220), 2.4, Qt::DashLine});
    // Closing the air step line down to (time, 0) and back to (0, 0) turns it into a polygon for
    // the shaded area under the air curve.
    std::vector<QPointF> airArea = airLine;
    airArea.emplace_back(time, 0);
    airArea.emplace_back(0, 0);
    ch.areas.push_back({airArea, QColor(215, 215, 245)});
    ch.legend = chart::Legend::TopRight;
    screen::chartPanel(p,
                       QRect(page.left() + 8, gridRect.bottom() + 8, page.width() - 130,
                             page.bottom() - gridRect.bottom() - 16),
                       ch);
    screen::sideButtons(p, QRect(page.left(), gridRect.bottom() + 2, page.width(), 200),
                        {u("&Übernehmen"), u("&Standard"), QString(), u("&Drucken...")}, 100);
}

// Draws the wash-water and sludge balance in a child window as a flow diagram of process boxes and
// arrows, with a summary grid in the bottom-right corner. The daily volumes come from fixed rates:
// 240 m³/h for 22 h a day, three filters each washed with 46 m³ every 45 h. The sludge mass is
// computed from the sample's iron and manganese.
void fem08(QPainter& p, const QRect& r)
{
    screen::App app =
        filterApp(u("Enteisenung Ostfeld.tvf"), {QStringLiteral("Bereit"), u("Spülwasserbilanz"),
                                                 u("3 Filter"), QStringLiteral("NUM")});
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const water::Analysis a = sample::wellOstfeld();
    const QRect w(c.left() + 6, c.top() + 6, c.width() - 12, c.height() - 12);
    const QRect wc = screen::child(p, w, u("Spülwasser- und Schlammbilanz"));
    p.fillRect(wc, Qt::white);
    // 240 × 22 = 5280 m³/d. The wash rate is 3 × 46 × 24 / 45 ≈ 73.6 m³/d, which is 24/45 washes
    // per filter per day, or 11.2 per week for all three.
    const double daily = 240 * 22;            // m³/d
    const double wash = 3 * 46.0 * 24 / 45.0; // m³/d for three filters
    // Iron and manganese are each turned into dry solids by their own factor; the grid shows the
    // two terms separately and they add up to this total.
    const double sludge = daily * (a.iron * 1.91 + a.manganese * 1.58) / 1000; // kg dry solids/d
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const int top = wc.top() + 30;
    const QRectF raw(wc.left() + 20, top + 40, 130, 60);
    const QRectF filt(wc.left() + 250, top + 40, 130, 60);
    const QRectF clean(wc.left() + 480, top + 40, 150, 60);
    const QRectF settle(wc.left() + 250, top + 200, 130, 60);
    const QRectF sludgeBox(wc.left() + 250, top + 330, 130, 60);
    const QRectF back(wc.left() + 20, top + 200, 130, 60);
    screen::processBox(p, raw, u("Rohwasser"), QColor(215, 225, 245), n0(daily) + u(" m³/d"));
    screen::processBox(p, filt, u("Filter F1–F3"), QColor(235, 225, 200),
                       u("Fe ") + n2(a.iron) + u(" → 0,02 mg/l"));
    // Clean water is the daily volume minus 10 % of the wash water (5280 - 7.4 ≈ 5273 m³/d). The
    // other 90 % (about 66 m³/d) is the return flow to the raw water.
    screen::processBox(p, clean, u("Reinwasser"), QColor(200, 230, 250),
                       n0(daily - wash * 0.1) + u(" m³/d"));
    screen::processBox(p, settle, u("Absetzbecken"), QColor(225, 225, 225), u("2 × 60 m³"));
    screen::processBox(p, sludgeBox, u("Schlamm"), QColor(200, 170, 140),
                       n1(sludge) + u(" kg TS/d"));
    screen::processBox(p, back, u("Rückführung"), QColor(215, 235, 215),
                       n0(wash * 0.9) + u(" m³/d"));
    // Each arrow runs between the edge midpoints of two boxes, so moving a box rect moves its
    // arrows with it.
    screen::flowArrow(p, QPointF(raw.right(), raw.center().y()),
                      QPointF(filt.left(), filt.center().y()), QColor(0, 70, 180), 3);
    screen::flowArrow(p, QPointF(filt.right(), filt.center().y()),
                      QPointF(clean.left(), clean.center().y()), QColor(0, 70, 180), 3);
    screen::flowArrow(p, QPointF(filt.center().x(), filt.bottom()),
                      QPointF(settle.center().x(), settle.top()), QColor(150, 90, 30), 3);
    screen::flowArrow(p, QPointF(settle.center().x(), settle.bottom()),
                      QPointF(sludgeBox.center().x(), sludgeBox.top()), QColor(120, 70, 30), 3);
    screen::flowArrow(p, QPointF(settle.left(), settle.center().y()),
                      QPointF(back.right(), back.center().y()), QColor(0, 130, 60), 2.5);
    screen::flowArrow(p, QPointF(back.center().x(), back.top()),
                      QPointF(raw.center().x(), raw.bottom()), QColor(0, 130, 60), 2.5);
    p.setFont(ui::sansFont(10));
    p.setPen(QColor(120, 70, 30));
    p.drawText(QPointF(filt.center().x() + 8, filt.bottom() + 50),
               u("Spülwasser ") + n0(wash) + u(" m³/d"));
    p.restore();
    ui::Grid g;
    g.headers = {u("Bilanzgröße"), u("Wert"), u("Einheit")};
    g.widths = {150, 70, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    // Share of throughput: 100 × 73.6 / 5280 ≈ 1.4 %. The sludge volume divides by 30 because 3 %
    // dry solids means 30 kg per m³ at a density of 1 t/m³.
    g.rows = {{u("Spülungen je Woche"), n1(3 * 7 * 24 / 45.0), QString()},
              {u("Spülwasser je Spülung"), u("46"), u("m³")},
              {u("Spülwasser"), n0(wash), u("m³/d")},
              {u("Anteil am Durchsatz"), n1(100 * wash / daily), u("%")},
              {u("Eisenhydroxid"), n1(daily * a.iron * 1.91 / 1000), u("kg TS/d")},
              {u("Manganoxid"), n2(daily * a.manganese * 1.58 / 1000), u("kg TS/d")},
              {u("Schlamm (3 % TS)"), n2(sludge / 30), u("m³/d")}};
    // The grid is anchored 290 px from the right and 170 px from the bottom of the child client
    // area, so it follows the window size.
    ui::grid(p, QRect(wc.right() - 290, wc.bottom() - 170, 282, 160), g);
}

// Draws the complete raw-water page, then a warning dialog centred horizontally over it. The
// dialog is drawn unconditionally; the pH in its text comes from the same sample as the page
// beneath, so both show the same value.
void fem09(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellOstfeld();
    fem01(p, r);
    const QRect d(r.center().x() - 240, r.top() + 170, 480, 230);
    // screen::dialog returns the dialog's client rect. The message, check box and buttons are
    // placed relative to it.
    const QRect dc = screen::dialog(p, d, u("Filtration Fe/Mn – Prüfung der Randbedingungen"));
    screen::message(
        p, dc, ui::Message::Warning,
        u("Der pH-Wert des Rohwassers (%1) ist für eine sichere Entmanganung zu niedrig. "
          "Mangan wird erst ab etwa pH 7,2 zuverlässig im Filter zurückgehalten.\n\n"
          "Empfehlung: Entsäuerung vor der Filtration, z. B. durch Belüftung. Die "
          "Rohwasseranalyse kann direkt an das Modul Entsäuerung übergeben werden.")
            .arg(n2(a.pH)),
        120);
    ui::checkBox(p, QPoint(dc.left() + 62, dc.top() + 140),
                 u("Diesen Hinweis für dieses Projekt nicht mehr zeigen"), false);
    screen::dialogButtons(p, dc, {u("An &Entsäuerung"), u("&Weiter rechnen"), u("&Hilfe")}, 110);
}

} // namespace

// clang-format off
std::vector<Picture> ironManganesePictures()
{
    // Each entry pairs an output file name and an 800 × 600 size with the function that paints it.
    // Every function above fits itself to the rectangle it is given.
    return {
        {u("fem_01.jpg"), {800, 600}, fem01},
        {u("fem_02.jpg"), {800, 600}, fem02},
        {u("fem_03.jpg"), {800, 600}, fem03},
        {u("fem_04.jpg"), {800, 600}, fem04},
        {u("fem_05.jpg"), {800, 600}, fem05},
        {u("fem_06.jpg"), {800, 600}, fem06},
        {u("fem_07.jpg"), {800, 600}, fem07},
        {u("fem_08.jpg"), {800, 600}, fem08},
        {u("fem_09.jpg"), {800, 600}, fem09},
    };
}
// clang-format on
