// Slides of the treatment modules: deacidification, iron and manganese removal by filtration,
// and disinfection with dosing.

#include "plant_kit.h"
#include "slides.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using ui::Icon;

namespace {

// ---------------------------------------------------------------------------------------------
// Entsäuerung

// A soft, aggressive groundwater: the case that needs a real deacidification.
water::Analysis heide()
{
    // Only these fields are set here; no iron, manganese or ammonium values are assigned. Each
    // deacidification slide calls heide() afresh, so any change here moves every number in that
    // section, including the targets the bisections below converge to.
    water::Analysis a;
    a.temperature = 9.0;
    a.pH = 6.35;
    a.ks43 = 0.70;
    a.calcium = 17.0;
    a.magnesium = 4.1;
    a.sodium = 9.5;
    a.potassium = 1.6;
    a.chloride = 14.0;
    a.sulfate = 21.0;
    a.nitrate = 8.5;
    a.oxygen = 7.5;
    a.silica = 16.0;
    a.doc = 0.8;
    return a;
}

// Builds the frame shared by all deacidification slides: module caption, menus, toolbar and status
// bar. Callers never change the module or menus; they vary only the document name and, optionally,
// the status cells.
screen::App deacidApp(const QString& document, const QStringList& status = {})
{
    screen::App a;
    a.module = u("Entsäuerung");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Verfahren"), QStringLiteral("&Berechnung"));
    // The trailing caption and width are handed to screen::tools unchanged; the icon list sets the
    // toolbar order from left to right.
    a.tools = screen::tools({Icon::Flask, Icon::Air, Icon::Filter, Icon::Pump, Icon::Calculate,
                             Icon::Chart, Icon::Report},
                            u("Brunnen 7 Heide"), 130);
    // An empty status list selects the default four cells. A non-empty list replaces them
    // completely, so a caller's own list should also have four entries to line up with the four
    // statusWidths below.
    a.status = status.isEmpty() ? QStringList{QStringLiteral("Bereit"), u("Durchsatz 120 m³/h"),
                                              u("9,0 °C"), QStringLiteral("NUM")}
                                : status;
    a.statusWidths = {0, 130, 60, 40};
    return a;
}

// Slides pass an index into this list to ui::tabs (0 Ausgangswasser up to 4 Vergleich). Reordering
// the entries changes which caption every hard-coded index in ent01 to ent08 refers to.
const QStringList deacidTabs{u("&Ausgangswasser"), u("&Zielwerte"), u("&Verfahren"),
                             u("&Ergebnisse"), u("V&ergleich")};

// Free CO2 after aeration at an air-to-water ratio.
double aeratedCo2(double co2In, double ratio, double temperature, double efficiency)
{
    // airCo2 supplies the equilibrium value for the given temperature; the result decays from
    // co2In towards this raised floor and never goes below it when co2In starts above it.
    const double air = water::airCo2(temperature) * 1.6; // practical limit above air equilibrium
    // Exponential approach to the floor. With efficiency 0.085 and ratio 40, exp(-3.4) ≈ 0.033, so
    // about 3 % of the excess co2In − air remains. Ratio 0 returns co2In unchanged. If co2In
    // already lies below the floor, the same formula raises it towards the floor.
    return air + (co2In - air) * std::exp(-efficiency * ratio);
}

// Amount of dolomite reacted (mmol/l) along the bed: MgO and CaCO3 parts.
water::Analysis dolomiteAfter(const water::Analysis& a, double reacted)
{
    // Splits the reacted amount 65 : 35 between the MgO and CaCO3 parts. For example, reacted =
    // 1.0 gives mgo = 0.65 and caco3 = 0.35.
    const double mgo = 0.65 * reacted;
    const double caco3 = 0.35 * reacted;
    // Both parts raise alkalinity by two per unit, so 1.0 reacted adds 2.0 alkalinity, 0.35
    // inorganic carbon and calcium, and 0.65 magnesium. Only the CaCO3 part adds carbon. The input
    // analysis is taken by const reference, and a new analysis is returned from water::apply.
    return water::apply(
        a, {.alkalinity = 2 * mgo + 2 * caco3, .dic = caco3, .calcium = caco3, .magnesium = mgo});
}

// Bisection for the reacted amount whose saturation index just reaches targetSi. It relies on the
// index rising with the amount: any midpoint whose index lies above the target pulls hi down, and
// all others push lo up.
double dolomiteNeeded(const water::Analysis& a, double targetSi)
{
    // The search bracket is 0 to 3. If even 3 stays below the target, the result converges to 3.
    // If 0 is already above it, the result converges to 0. Neither case is reported.
    double lo = 0;
    double hi = 3;
    // Fifty halvings shrink the bracket to 3 / 2^50, far below any displayed decimal. Each step
    // costs one dolomiteAfter and one water::evaluate, so every call means 50 evaluations; ent05,
    // ent06, ent08 and ent10 each pay this again.
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (water::evaluate(dolomiteAfter(a, mid)).saturationIndex > targetSi)
            hi = mid;
        else
            lo = mid;
    }
    // Returns the midpoint of the final bracket, which lies within one bracket width of the
    // crossing.
    return 0.5 * (lo + hi);
}

// The same bisection as dolomiteNeeded, for a dose that raises alkalinity and sodium by the same
// amount. ent07 multiplies the result by 40 to get mg NaOH per litre, so it is read as mmol/l
// there.
double sodaNeeded(const water::Analysis& a, double targetSi)
{
    // The bracket is again 0 to 3, with the same silent convergence to an end when the target lies
    // outside it.
    double lo = 0;
    double hi = 3;
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        // The delta is applied to the untouched input every iteration, so the steps do not build
        // on one another. The comparison is strict: a midpoint landing exactly on the target
        // raises lo.
        if (water::evaluate(water::apply(a, {.alkalinity = mid, .sodium = mid})).saturationIndex >
            targetSi)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
}

// Draws the raw-water table and two buttons into a tab page; ent01 and ent02 share it. Measured
// values come from a, and derived ones (KB8,2, hardness, free CO2, SI, calcite capacity) come from
// a single evaluate call.
void drawDeacidAnalysis(QPainter& p, const QRect& page, const water::Analysis& a)
{
    const water::Evaluation e = water::evaluate(a);
    // Fixed source label; it does not depend on the analysis that is passed in.
    ui::label(p, QRect(page.left() + 10, page.top() + 8, 380, 20),
              u("Übernommen aus dem Grundmodul: Rohwasser Brunnen 7 Heide.tvw"));
    ui::Grid g;
    g.headers = {u("Parameter"), u("Wert"), u("Einheit")};
    g.widths = {170, 70, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    // The row order is fixed because the background keys below address cells by row index: row 9
    // is the saturation index and row 10 the calcite capacity.
    g.rows = {{u("Temperatur"), n1(a.temperature), u("°C")},
              {u("pH-Wert"), n2(a.pH), QString()},
              {u("Säurekapazität KS4,3"), n2(a.ks43), u("mmol/l")},
              {u("Basekapazität KB8,2"), n2(e.kb82), u("mmol/l")},
              {u("Calcium"), n1(a.calcium), u("mg/l")},
              {u("Magnesium"), n1(a.magnesium), u("mg/l")},
              {u("Natrium"), n1(a.sodium), u("mg/l")},
              {u("Gesamthärte"), n2(e.hardnessDH), u("°dH")},
              {u("Freie Kohlensäure"), n1(e.freeCo2), u("mg/l")},
              {u("Sättigungsindex"), n2(e.saturationIndex), QString()},
              {u("Calcitlösekapazität"), n1(e.calciteCapacity), u("mg/l CaCO3")},
              {u("Sauerstoff"), n1(a.oxygen), u("mg/l")}};
    // Marks the value column (1) of the SI and calcite-capacity rows as warning cells. This
    // happens on every call, without comparing the values to any limit.
    g.background[{9, 1}] = ui::colour::warnCell;
    g.background[{10, 1}] = ui::colour::warnCell;
    // The grid height leaves 76 px under it, room for the 24-px buttons drawn at page.bottom() −
    // 36.
    ui::grid(p, QRect(page.left() + 10, page.top() + 30, 340, page.height() - 76), g);
    ui::button(p, QRect(page.left() + 10, page.bottom() - 36, 130, 24), u("&Analyse wählen..."));
    ui::button(p, QRect(page.left() + 148, page.bottom() - 36, 130, 24), u("Im &Grundmodul..."));
}

// Draws the application on its process tab, then the method-selection dialog over it. The dialog
// is positioned from r alone, not from the application's client area.
void ent01(QPainter& p, const QRect& r)
{
    {
        // The inner block confines c and page to the background window, so nothing below can place
        // dialog parts from them by mistake.
        const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
        screen::face(p, c);
        const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 2);
        drawDeacidAnalysis(p, page, heide());
    }
    // The dialog rectangle is fixed at 150/110 px from r's corner with a size of 560 × 400;
    // screen::dialog returns the client area dc, and all later coordinates are taken from it.
    const QRect d(r.left() + 150, r.top() + 110, 560, 400);
    const QRect dc = screen::dialog(p, d, u("Verfahren wählen"), true);
    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 6, 300, 236), u("Entsäuerungsverfahren"));
    const QStringList methods{u("Belüftung (Verdüsung, Kaskade, Flachbelüfter)"),
                              u("Filtration über halbgebranntem Dolomit"),
                              u("Filtration über Calciumcarbonat"),
                              u("Dosierung von Natronlauge"),
                              u("Dosierung von Kalkwasser"),
                              u("Dosierung von Soda"),
                              u("Belüftung mit Natronlauge"),
                              u("Belüftung mit Dolomitfiltration")};
    // Eight radio buttons are stacked 26 px apart. Only index 1, filtration over half-burnt
    // dolomite, is drawn selected, which matches the section picture beside the list.
    for (int i = 0; i < methods.size(); ++i)
        ui::radio(p, QPoint(dc.left() + 20, dc.top() + 30 + 26 * i), methods[i], i == 1);

    // The picture area starts 318 px in and is 328 px narrower than dc, leaving a 10-px right
    // margin.
    const QRect pic(dc.left() + 318, dc.top() + 12, dc.width() - 328, 230);
    p.fillRect(pic, Qt::white);
    ui::border(p, pic, ui::Border::Sunken);
    const QRectF vessel(pic.left() + 34, pic.top() + 26, 96, 180);
    // A 2.0-m dolomite layer over 0.3 m of gravel. The same layer list and the same 0.6 and true
    // arguments appear again in ent05's section.
    filterSection(p, vessel,
                  {{u("Dolomit"), 2.0, QColor(225, 215, 185), Qt::Dense6Pattern},
                   {u("Kies"), 0.3, QColor(170, 160, 140), Qt::Dense5Pattern}},
                  0.6, true);
    // The inlet arrow ends at the vessel's upper left and the outlet arrow starts near its lower
    // right, showing flow downward through the bed.
    screen::flowArrow(p, QPointF(pic.left() + 8, vessel.top() + 34),
                      QPointF(vessel.left() - 1, vessel.top() + 34), QColor(0, 80, 200));
    screen::flowArrow(p, QPointF(vessel.right() + 1, vessel.bottom() - 14),
                      QPointF(pic.right() - 8, vessel.bottom() - 14), QColor(0, 80, 200));
    p.setFont(ui::sansFont(10));
    p.setPen(Qt::black);
    // The text box runs from 8 px right of the vessel to 4 px short of the picture edge. The
    // explicit line breaks keep the word wrap from splitting the German hyphenation differently.
    p.drawText(QRect(static_cast<int>(vessel.right()) + 8, pic.top() + 56,
                     pic.right() - static_cast<int>(vessel.right()) - 12, 100),
               Qt::TextWordWrap, u("Dolomit bindet\nfreie Kohlen-\nsäure und\nhärtet auf"));

    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 250, dc.width() - 16, 68), u("Bemessung"));
    ui::checkBox(p, QPoint(dc.left() + 20, dc.top() + 272),
                 u("Zielwerte aus Registerkarte übernehmen"), true);
    ui::checkBox(p, QPoint(dc.left() + 20, dc.top() + 294),
                 u("Verfahren anschließend mit den übrigen vergleichen"), true);
    screen::dialogButtons(
        p, dc, {QStringLiteral("OK"), QStringLiteral("Abbrechen"), QStringLiteral("Hilfe")});
}

// The target tab (index 1): the shared analysis table on the left, and the target and plant boxes
// in the space to its right.
void ent02(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 1);
    drawDeacidAnalysis(p, page, heide());

    // The goal box starts 366 px into the page, beyond the 340-px grid that drawDeacidAnalysis
    // draws at +10. Its width takes the rest of the page less 10 px.
    const QRect goal(page.left() + 366, page.top() + 8, page.width() - 376, 200);
    ui::groupBox(p, goal, u("Ziel der Entsäuerung"));
    // Option rows are 28 px apart, each with its edit box at +200 and its unit at +266. Only the
    // SI option is drawn selected.
    ui::radio(p, QPoint(goal.left() + 12, goal.top() + 26), u("Sättigungsindex SI"), true);
    ui::edit(p, QRect(goal.left() + 200, goal.top() + 22, 60, 20), u("0,00"), Qt::AlignRight, true,
             true);
    ui::label(p, QRect(goal.left() + 266, goal.top() + 22, 100, 20), u("± 0,20"));
    ui::radio(p, QPoint(goal.left() + 12, goal.top() + 54), u("pH-Wert"), false);
    ui::edit(p, QRect(goal.left() + 200, goal.top() + 50, 60, 20), u("8,00"), Qt::AlignRight,
             false);
    ui::radio(p, QPoint(goal.left() + 12, goal.top() + 82), u("Calcitlösekapazität höchstens"),
              false);
    ui::edit(p, QRect(goal.left() + 200, goal.top() + 78, 60, 20), u("5,0"), Qt::AlignRight, false);
    // Units beside unselected options are drawn in greyText so that they match their unselected
    // radios.
    ui::label(p, QRect(goal.left() + 266, goal.top() + 78, 60, 20), u("mg/l"),
              Qt::AlignLeft | Qt::AlignVCenter, false, ui::colour::greyText);
    ui::checkBox(p, QPoint(goal.left() + 12, goal.top() + 114), u("Natrium höchstens"), true);
    ui::edit(p, QRect(goal.left() + 200, goal.top() + 110, 60, 20), u("200"), Qt::AlignRight);
    ui::label(p, QRect(goal.left() + 266, goal.top() + 110, 60, 20), u("mg/l"));
    ui::checkBox(p, QPoint(goal.left() + 12, goal.top() + 142), u("Aufhärtung höchstens"), false);
    ui::edit(p, QRect(goal.left() + 200, goal.top() + 138, 60, 20), u("3,0"), Qt::AlignRight,
             false);
    ui::label(p, QRect(goal.left() + 266, goal.top() + 138, 60, 20), u("°dH"),
              Qt::AlignLeft | Qt::AlignVCenter, false, ui::colour::greyText);

    // The plant box is placed 10 px under the goal box and spans the same width.
    const QRect plant(goal.left(), goal.bottom() + 10, goal.width(), 150);
    ui::groupBox(p, plant, u("Anlagendaten"));
    // The annual volume 876.000 m³/a equals 120 m³/h × 20 h/d × 365 d. All values are literals and
    // do not follow a change of the flow field.
    const std::vector<ui::Field> f{
        {u("Durchsatz"), u("120"), u("m³/h")},
        {u("Betriebszeit"), u("20"), u("h/d")},
        {u("Jahresmenge"), u("876.000"), u("m³/a"), false},
        {u("Wassertemperatur"), u("9,0"), u("°C")},
    };
    ui::fields(p, QPoint(plant.left() + 12, plant.top() + 24), 130, 80, f, 29);
    // The hint sits 10 px under the plant box and repeats the 5 mg/l calcite limit that ent08
    // tests.
    screen::note(p, QRect(goal.left(), plant.bottom() + 10, goal.width(), 40),
                 u("Trinkwasserverordnung: Calcitlösekapazität am Ausgang\ndes Wasserwerks "
                   "höchstens 5 mg/l CaCO3."),
                 screen::Note::Hint);
}

// The aeration design tab: input form and computed result on the left, and on the right a chart of
// residual CO2 and pH against the air-to-water ratio.
void ent03(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    // Provides the raw free CO2 that every aeration call below starts from.
    const water::Evaluation e = water::evaluate(a);
    const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 2);
    const QRect form(page.left() + 8, page.top() + 6, 250, page.height() - 12);
    ui::groupBox(p, QRect(form.left(), form.top(), form.width(), 250), u("Belüftung"));
    const std::vector<ui::Field> f{
        {u("Bauart"), u("Flachbelüfter"), QString(), true, true},
        {u("Luft/Wasser"), u("40"), u(": 1")},
        {u("Kennzahl k"), u("0,085"), QString()},
        {u("Stufen"), u("1"), QString()},
        {u("CO2 der Luft"), u("0,04"), u("Vol.-%")},
        {u("Temperatur"), n1(a.temperature), u("°C")},
        {u("O2-Sättigung"), u("95"), u("%")},
    };
    // Seven input rows at 30-px spacing. The 40 and 0,085 shown here are literal text, repeated as
    // numbers in the calculations below.
    ui::fields(p, QPoint(form.left() + 10, form.top() + 24), 90, 92, f, 30, false);
    ui::groupBox(p, QRect(form.left(), form.top() + 260, form.width(), 160),
                 u("Ergebnis bei 40 : 1"));
    // The operating point uses ratio 40 and k 0.085 as literals. Changing the form text alone does
    // not change the computed result.
    const double co2 = aeratedCo2(e.freeCo2, 40, a.temperature, 0.085);
    // w carries the free CO2 after aeration; its pH is shown directly, and its evaluation provides
    // the SI and calcite capacity.
    const water::Analysis w = water::withFreeCo2(a, co2);
    const water::Evaluation ew = water::evaluate(w);
    const std::vector<ui::Field> res{
        {u("freies CO2"), n1(co2), u("mg/l"), false},
        {u("pH-Wert"), n2(w.pH), QString(), false},
        {u("SI"), n2(ew.saturationIndex), QString(), false},
        {u("Calcitlösek."), n1(ew.calciteCapacity), u("mg/l"), false},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 284), 90, 70, res, 30);

    // Curves are sampled from 0 to 100 in steps of 2 (51 points), matching the x axis. Each point
    // calls withFreeCo2 to get the pH at that CO2.
    std::vector<QPointF> co2Line;
    std::vector<QPointF> pHLine;
    for (int i = 0; i <= 50; ++i) {
        const double ratio = 2.0 * i;
        const double c2 = aeratedCo2(e.freeCo2, ratio, a.temperature, 0.085);
        co2Line.emplace_back(ratio, c2);
        pHLine.emplace_back(ratio, water::withFreeCo2(a, c2).pH);
    }
    chart::Chart ch;
    ch.title = u("Restkohlensäure und pH-Wert nach Belüftung");
    ch.x = {u("Luft-Wasser-Verhältnis"), 0, 100, 10, 0};
    ch.y = {u("freie Kohlensäure in mg/l"), 0, 40, 5, 0};
    ch.y2 = {u("pH-Wert"), 5.5, 9.5, 0.5, 1};
    ch.hasY2 = true;
    ch.series.push_back({u("freie Kohlensäure"), co2Line, QColor(0, 0, 190), 2.0});
    chart::Series ph{u("pH-Wert"), pHLine, QColor(0, 140, 0), 2.0};
    ph.rightAxis = true;
    ch.series.push_back(ph);
    // The pHc line is computed once from the raw-water evaluation and drawn flat across the whole
    // x range.
    chart::Series phc{u("pHc (Calcitsättigung)"),
                      {QPointF(0, e.pHc), QPointF(100, e.pHc)},
                      QColor(200, 0, 0),
                      1.4,
                      Qt::DashLine};
    phc.rightAxis = true;
    ch.series.push_back(phc);
    // As in the other slides, a leading true puts the level on the x axis, here at the operating
    // ratio 40 used above.
    ch.levels.push_back({true, 40, QColor(90, 90, 90), Qt::DotLine, u("Betriebspunkt")});
    ch.legend = chart::Legend::TopRight;
    screen::chartPanel(p,
                       QRect(form.right() + 8, page.top() + 6, page.right() - form.right() - 14,
                             page.height() - 12),
                       ch);
}

// The results tab: a table of aeration ratios, followed by an information dialog stating that the
// SI target is missed even at the highest ratio.
void ent04(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const water::Evaluation e = water::evaluate(a);
    {
        const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
        screen::face(p, c);
        const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 3);
        ui::Grid g;
        g.headers = {u("Stufe"), u("Luft/Wasser"),         u("CO2 mg/l"), u("pH"),
                     u("SI"),    u("Calcitlösekap. mg/l"), u("Ziel SI")};
        g.widths = {150, 90, 80, 60, 60, 140, 0};
        g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
                   Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
        // The raw-water row comes first; its fixed "nein" is coloured red by the loop below.
        g.rows.push_back({u("Rohwasser"), u("–"), n1(e.freeCo2), n2(a.pH), n2(e.saturationIndex),
                          n1(e.calciteCapacity), u("nein")});
        // Seven ratios up to 150:1, beyond the 0–100 chart range of ent03. The 150 entry is
        // recomputed at the dialog below.
        const double ratios[] = {10, 20, 40, 60, 80, 100, 150};
        for (double ratio : ratios) {
            const double co2 = aeratedCo2(e.freeCo2, ratio, a.temperature, 0.085);
            const water::Analysis w = water::withFreeCo2(a, co2);
            const water::Evaluation ew = water::evaluate(w);
            // A row counts as reached once the SI is at least −0.2, the lower edge of the 0.00 ±
            // 0.20 target. Only the lower edge is tested.
            g.rows.push_back({u("Belüftung"), n0(ratio) + u(" : 1"), n1(co2), n2(w.pH),
                              n2(ew.saturationIndex), n1(ew.calciteCapacity),
                              ew.saturationIndex >= -0.2 ? u("erreicht") : u("nicht erreicht")});
        }
        // Colours column 6 by comparing its text with "erreicht". Renaming that word in one place
        // and not the other turns every cell red.
        for (int i = 0; i < static_cast<int>(g.rows.size()); ++i)
            g.foreground[{i, 6}] =
                g.rows[i][6] == u("erreicht") ? QColor(0, 120, 0) : QColor(200, 0, 0);
        // Row 3 is the 40:1 row (0 raw water, 1 → 10, 2 → 20, 3 → 40), matching the operating
        // point of ent03.
        g.selected = 3;
        ui::grid(p, page.adjusted(8, 8, -8, -8), g);
    }
    // The dialog numbers are recomputed at ratio 150 with the same formula as the last loop
    // iteration, so they match the final table row.
    const double co2 = aeratedCo2(e.freeCo2, 150, a.temperature, 0.085);
    const water::Analysis w = water::withFreeCo2(a, co2);
    const water::Evaluation ew = water::evaluate(w);
    // The dialog is centred horizontally on r, 460 px wide, 270 px below its top.
    const QRect d(r.center().x() - 230, r.top() + 270, 460, 200);
    const QRect dc = screen::dialog(p, d, u("Entsäuerung – Hinweis"));
    // arg fills %1 to %3 in order: pH, SI and calcite capacity at 150:1.
    screen::message(p, dc, ui::Message::Information,
                    u("Das Ziel SI = 0,00 ± 0,20 wird durch Belüftung allein nicht erreicht.\n\n"
                      "Auch bei einem Luft-Wasser-Verhältnis von 150 : 1 bleiben pH %1 und "
                      "SI %2, die Calcitlösekapazität beträgt noch %3 mg/l. Dem weichen Wasser "
                      "fehlt Hydrogencarbonat.\n\nEmpfehlung: Filtration über "
                      "halbgebranntem Dolomit oder Belüftung mit Natronlauge.")
                        .arg(n2(w.pH), n2(ew.saturationIndex), n1(ew.calciteCapacity)),
                    130);
    screen::dialogButtons(p, dc, {QStringLiteral("OK"), u("&Verfahren wählen...")}, 110);
}

// The dolomite filter tab: design fields, a bed section, depth profiles of pH, CO2 and hardness,
// and an inlet/outlet table.
void ent05(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    // The dolomite target is SI 0.05 (ent07 aims at 0.0). The bisection runs once, and its result
    // feeds the profile, the pHc level line and the outlet row.
    const double needed = dolomiteNeeded(a, 0.05);
    const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 2);

    const QRect form(page.left() + 8, page.top() + 6, 300, page.height() - 12);
    ui::groupBox(p, QRect(form.left(), form.top(), form.width(), 300),
                 u("Filter mit halbgebranntem Dolomit"));
    // Design values are literals. Area 12,32 ≈ 2 × π × 1.4²; velocity 120 / 12.32 ≈ 9.7 m/h;
    // contact time 2.00 m / 9.7 m/h × 60 ≈ 12.4 min.
    const std::vector<ui::Field> f{
        {u("Filtermaterial"), u("Dolomit, halbgebrannt 0,5–2,5"), QString(), true, true},
        {u("Bauart"), u("geschlossen, Druckfilter"), QString(), true, true},
        {u("Anzahl Filter"), u("2"), QString()},
        {u("Durchmesser"), u("2,80"), u("m")},
        {u("Filterfläche"), u("12,32"), u("m²"), false},
        {u("Schichthöhe"), u("2,00"), u("m")},
        {u("Filtergeschw."), u("9,7"), u("m/h"), false},
        {u("Kontaktzeit"), u("12,4"), u("min"), false},
        {u("Schüttgewicht"), u("1,25"), u("t/m³")},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 24), 104, 140, f, 29);

    // The section box starts 12 px under the 300-px form box and fills the rest of the form
    // height.
    const QRect sec(form.left(), form.top() + 312, form.width(), form.height() - 312);
    ui::groupBox(p, sec, u("Schnitt"));
    filterSection(p, QRectF(sec.left() + 90, sec.top() + 26, 120, sec.height() - 40),
                  {{u("Dolomit"), 2.0, QColor(225, 215, 185), Qt::Dense6Pattern},
                   {u("Kies"), 0.3, QColor(170, 160, 140), Qt::Dense5Pattern}},
                  0.6, true);
    p.setFont(ui::sansFont(10));
    p.setPen(Qt::black);
    // Layer labels are fixed text and fixed offsets; they do not read the layer list passed to
    // filterSection.
    p.drawText(QRect(sec.left() + 216, sec.top() + 100, 80, 40), Qt::AlignLeft,
               u("2,00 m\nDolomit"));
    p.drawText(QRect(sec.left() + 216, sec.bottom() - 70, 80, 40), Qt::AlignLeft,
               u("0,30 m\nStützkies"));

    std::vector<QPointF> pH;
    std::vector<QPointF> co2;
    std::vector<QPointF> hardness;
    // k is per metre of bed depth. The amount reacted at depth z is scale × (1 − exp(−k z)), steep
    // near the inlet and flattening towards 2 m.
    const double k = 2.4;
    // Normalises the curve so that at z = 2.0 m exactly `needed` has reacted. exp(−4.8) ≈ 0.0082,
    // so scale ≈ 1.0083 × needed; at z = 0.5 m, 1 − exp(−1.2) ≈ 0.70, so about 70 % has reacted.
    const double scale = needed / (1 - std::exp(-k * 2.0));
    // 41 points at 0.05-m steps from 0 to 2.0 m, the full x range of the chart.
    for (int i = 0; i <= 40; ++i) {
        const double z = 0.05 * i;
        const water::Analysis w = dolomiteAfter(a, scale * (1 - std::exp(-k * z)));
        const water::Evaluation e = water::evaluate(w);
        pH.emplace_back(z, w.pH);
        co2.emplace_back(z, e.freeCo2);
        hardness.emplace_back(z, e.hardnessDH);
    }
    chart::Chart ch;
    ch.title = u("Profile über die Filterschicht (Filtergeschwindigkeit 9,7 m/h)");
    ch.x = {u("Filterschichthöhe in m (von oben)"), 0, 2.0, 0.2, 1};
    ch.y = {u("pH-Wert"), 6.0, 9.0, 0.25, 2};
    ch.y.labelEvery = 2;
    // The right axis runs from 0 to 42 in steps of 3.5 (12 intervals), like the left axis from 6.0
    // to 9.0 in steps of 0.25, so the grid lines of both axes coincide.
    ch.y2 = {u("freie Kohlensäure in mg/l  /  Gesamthärte in °dH"), 0, 42, 3.5, 1};
    ch.y2.labelEvery = 2;
    ch.hasY2 = true;
    ch.series.push_back(
        {u("pH-Wert"), pH, QColor(0, 140, 0), 2.2, Qt::SolidLine, chart::Marker::None});
    chart::Series s2{u("freie Kohlensäure"), co2, QColor(0, 0, 190), 2.0, Qt::DashLine};
    s2.rightAxis = true;
    ch.series.push_back(s2);
    chart::Series s3{u("Gesamthärte"), hardness, QColor(170, 0, 0), 2.0, Qt::DashDotLine};
    s3.rightAxis = true;
    ch.series.push_back(s3);
    // ee is the outlet at the full amount; it equals the last profile point, since scale × (1 −
    // exp(−4.8)) = needed.
    const water::Evaluation ee = water::evaluate(dolomiteAfter(a, needed));
    // A horizontal level (leading false) at the outlet pHc on the pH axis, with its value in the
    // label.
    ch.levels.push_back({false, ee.pHc, QColor(200, 0, 0), Qt::DotLine,
                         u("pHc am Ablauf %1").arg(n2(ee.pHc)), true});
    ch.legend = chart::Legend::BottomRight;
    // The chart stops 150 px above the page bottom, leaving room for the 60-px table and the
    // button row.
    const QRect chartRect(form.right() + 10, page.top() + 6, page.right() - form.right() - 16,
                          page.height() - 150);
    screen::chartPanel(p, chartRect, ch);

    const water::Evaluation e0 = water::evaluate(a);
    const water::Analysis out = dolomiteAfter(a, needed);
    ui::Grid g;
    g.headers = {QString(),   u("pH"),      u("CO2 mg/l"), u("KS4,3"),
                 u("GH °dH"), u("Mg mg/l"), u("SI"),       u("Calcitlösekap.")};
    g.widths = {100, 60, 80, 70, 70, 70, 60, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    g.rows = {{u("Zulauf"), n2(a.pH), n1(e0.freeCo2), n2(a.ks43), n2(e0.hardnessDH),
               n1(a.magnesium), n2(e0.saturationIndex), n1(e0.calciteCapacity)},
              {u("Ablauf"), n2(out.pH), n1(ee.freeCo2), n2(out.ks43), n2(ee.hardnessDH),
               n1(out.magnesium), n2(ee.saturationIndex), n1(ee.calciteCapacity)}};
    // The outlet SI and calcite-capacity cells are marked green without any test of their values.
    g.background[{1, 6}] = ui::colour::okCell;
    g.background[{1, 7}] = ui::colour::okCell;
    ui::grid(p, QRect(chartRect.left(), chartRect.bottom() + 8, chartRect.width(), 60), g);
    screen::sideButtons(p, QRect(chartRect.left(), chartRect.bottom() + 66, chartRect.width(), 60),
                        {u("&Berechnen")}, 100);
}

// The operating data of the dolomite filter in one child window, and the monthly material use as
// bars in a second one.
void ent06(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const double needed = dolomiteNeeded(a, 0.05);
    const water::Evaluation e0 = water::evaluate(a);
    // The outlet after reacting the bisected amount; its difference from the raw water gives the
    // bound CO2 and the added hardness.
    const water::Evaluation e1 = water::evaluate(dolomiteAfter(a, needed));
    screen::App app = deacidApp(u("Entsäuerung Heide.tve"));
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);

    // 120 m³/h × 20 h/d = 2400 m³/d.
    const double flow = 120 * 20;                                      // m³/d
    // mg/l equals g/m³, so multiplying by m³/d gives g/d, and dividing by 1000 gives kg/d. For
    // example, 20 mg/l bound gives 20 × 2400 / 1000 = 48 kg/d.
    const double co2Removed = (e0.freeCo2 - e1.freeCo2) * flow / 1000; // kg/d
    // Half-burnt dolomite: about 1.9 kg per kg of CO2 bound, of which part stays as inert core.
    const double material = co2Removed * 1.05;
    const QRect left(c.left() + 4, c.top() + 4, 380, c.height() - 8);
    const QRect lc = screen::child(p, left, u("Betriebsdaten Dolomitfilter"));
    screen::face(p, lc);
    ui::Grid g;
    g.headers = {u("Größe"), u("Wert"), u("Einheit")};
    g.widths = {200, 80, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    // The refill row treats 3080 kg as 10 % of the 30.8 t in each filter. Two filters give 6160
    // kg; dividing by the daily use gives days, and dividing by 7 gives weeks. At 50 kg/d that is
    // about 18 weeks. The daily flow text "2.400" is a literal.
    g.rows = {{u("Tagesdurchsatz"), u("2.400"), u("m³/d")},
              {u("Gebundene Kohlensäure"), n1(e0.freeCo2 - e1.freeCo2), u("mg/l")},
              {u("Kohlensäurefracht"), n1(co2Removed), u("kg/d")},
              {u("Materialverbrauch"), n1(material), u("kg/d")},
              {u("Materialverbrauch"), n1(material * 365 / 1000), u("t/a")},
              {u("Füllmenge je Filter"), u("30,8"), u("t")},
              {u("Nachfüllen bei 10 % Abbrand"), n0(2 * 3080 / material / 7), u("Wochen")},
              {u("Aufhärtung"), n2(e1.hardnessDH - e0.hardnessDH), u("°dH")},
              {u("Erhöhung Magnesium"),
               n1(water::evaluate(dolomiteAfter(a, needed)).totalHardness > 0
                      ? dolomiteAfter(a, needed).magnesium - a.magnesium
                      : 0),
               u("mg/l")},
              {u("Rückspülung"), u("alle 4"), u("Tage")},
              {u("Spülwasser je Spülung"), u("46"), u("m³")},
              {u("Spülwasseranteil"), u("0,5"), u("%")}};
    // Explicitly no section heading rows in this table.
    g.sectionRows = {};
    // Row 4 is the annual consumption in t/a.
    g.selected = 4;
    g.rowHeight = 20;
    // The grid stops 40 px above the child's bottom for the two buttons at bottom − 30.
    ui::grid(p, lc.adjusted(4, 4, -4, -40), g);
    ui::button(p, QRect(lc.left() + 4, lc.bottom() - 30, 110, 24), u("&Kosten..."));
    ui::button(p, QRect(lc.left() + 120, lc.bottom() - 30, 110, 24), u("&Drucken..."));

    // The right child fills the space from 3 px right of the left one to 3 px inside c.
    const QRect right(left.right() + 3, c.top() + 4, c.right() - left.right() - 6, c.height() - 8);
    const QRect rc = screen::child(p, right, u("Materialverbrauch im Jahreslauf"), false);
    chart::Chart ch;
    ch.title = u("Dolomitverbrauch je Monat");
    // The range −0.5 to 11.5 centres one bar on each integer 0 to 11, one per category.
    ch.x = {u("Monat"), -0.5, 11.5, 1, 0};
    ch.x.categories = {u("Jan"), u("Feb"), u("Mär"), u("Apr"), u("Mai"), u("Jun"),
                       u("Jul"), u("Aug"), u("Sep"), u("Okt"), u("Nov"), u("Dez")};
    ch.y = {u("Verbrauch in t"), 0, 3.5, 0.5, 1};
    chart::Series bars{u("Verbrauch"), {}, QColor(120, 150, 210)};
    bars.bars = true;
    bars.barWidth = 0.6;
    // Seasonal factors and the days of a non-leap year. Monthly tonnes = material kg/d × days ×
    // factor / 1000; at 50 kg/d, January gives 50 × 31 × 1.08 / 1000 ≈ 1.67 t.
    const double season[] = {1.08, 1.06, 1.02, 0.98, 0.96, 1.0, 1.06, 1.05, 0.97, 0.95, 0.98, 1.04};
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 0; m < 12; ++m)
        bars.points.emplace_back(m, material * days[m] * season[m] / 1000);
    ch.series.push_back(bars);
    ch.legend = chart::Legend::None;
    // chart::draw paints directly into the child's rectangle, without the chartPanel frame used on
    // the tab slides.
    chart::draw(p, QRectF(rc), ch);
}

// The NaOH dosing tab: the dose found for SI 0.0, its conversion to pump flow and monthly demand,
// and pH and SI plotted against the dose.
void ent07(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    // The target is exactly SI 0.0. The returned value is in mmol/l and is applied below with the
    // same delta shape the bisection used.
    const double dose = sodaNeeded(a, 0.0);
    // Because the delta matches sodaNeeded's internal one, out reproduces the bisected end point
    // within its tolerance.
    const water::Analysis out = water::apply(a, {.alkalinity = dose, .sodium = dose});
    const water::Evaluation eo = water::evaluate(out);
    const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 2);

    const QRect form(page.left() + 8, page.top() + 6, 280, page.height() - 12);
    ui::groupBox(p, QRect(form.left(), form.top(), form.width(), 150), u("Natronlauge"));
    const std::vector<ui::Field> f{
        {u("Handelsware"), u("NaOH 25 %"), QString(), true, true},
        {u("Dichte"), u("1,27"), u("kg/l")},
        {u("Ziel"), u("SI = 0,00"), QString(), true, true},
        {u("Durchsatz"), u("120"), u("m³/h")},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 24), 90, 110, f, 29);
    // For example, 0.5 mmol/l × 40 = 20 mg/l of NaOH.
    const double mgPerL = dose * 40.0;                              // mg NaOH per litre
    // mg/l × 120 m³/h / 1000 gives kg/h of NaOH; / 0.25 gives kg/h of 25 % solution; / 1.27 kg/l
    // gives l/h. 20 mg/l → 2.4 → 9.6 kg/h → about 7.56 l/h.
    const double litresPerHour = mgPerL * 120 / 1000 / 0.25 / 1.27; // l/h of 25 % solution
    ui::groupBox(p, QRect(form.left(), form.top() + 160, form.width(), 250), u("Dosierung"));
    // Monthly demand = l/h × 20 h/d × 30.4 d; 7.56 l/h gives about 4600 l.
    const std::vector<ui::Field> res{
        {u("Dosis"), n3(dose), u("mmol/l"), false},
        {u("Dosis NaOH"), n1(mgPerL), u("g/m³"), false},
        {u("Pumpe"), n2(litresPerHour), u("l/h"), false},
        {u("Monatsbedarf"), n0(litresPerHour * 20 * 30.4), u("l"), false},
        {u("pH Reinwasser"), n2(out.pH), QString(), false},
        {u("Natrium"), n1(out.sodium), u("mg/l"), false},
        {u("Gesamthärte"), n2(eo.hardnessDH), u("°dH"), false},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 184), 100, 80, res, 29);

    std::vector<QPointF> pH;
    std::vector<QPointF> si;
    // Doses from 0 to 100 g/m³ in steps of 2 (51 points), each divided by 40 to give the mmol/l
    // value passed to apply, the inverse of the conversion above.
    for (int i = 0; i <= 50; ++i) {
        const double mg = i * 2.0;
        const water::Analysis w = water::apply(a, {.alkalinity = mg / 40.0, .sodium = mg / 40.0});
        pH.emplace_back(mg, w.pH);
        si.emplace_back(mg, water::evaluate(w).saturationIndex);
    }
    chart::Chart ch;
    ch.title = u("pH-Wert und Sättigungsindex über der Natronlauge-Dosis");
    ch.x = {u("Dosis NaOH in g/m³"), 0, 100, 10, 0};
    ch.y = {u("pH-Wert"), 6.0, 10.0, 0.5, 1};
    ch.y2 = {u("Sättigungsindex SI"), -2.0, 2.0, 0.5, 1};
    ch.hasY2 = true;
    ch.series.push_back({u("pH-Wert"), pH, QColor(0, 140, 0), 2.2});
    chart::Series s{u("Sättigungsindex"), si, QColor(0, 0, 190), 2.0, Qt::DashLine};
    s.rightAxis = true;
    ch.series.push_back(s);
    // A vertical line at the computed dose, so the curves can be read at the operating point.
    ch.levels.push_back(
        {true, mgPerL, QColor(200, 0, 0), Qt::DashLine, u("Dosis %1 g/m³").arg(n1(mgPerL))});
    ch.legend = chart::Legend::BottomRight;
    screen::chartPanel(p,
                       QRect(form.right() + 8, page.top() + 6, page.right() - form.right() - 14,
                             page.height() - 12),
                       ch);
}

// The comparison tab: four treatment variants side by side, with computed water-quality rows and
// literal cost and rating rows.
void ent08(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const water::Evaluation e0 = water::evaluate(a);
    const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 4);

    // Aeration alone at 40:1 with k 0.085, the same operating point as ent03.
    const double co2Air = aeratedCo2(e0.freeCo2, 40, a.temperature, 0.085);
    const water::Analysis air = water::withFreeCo2(a, co2Air);
    const water::Analysis dol = dolomiteAfter(a, dolomiteNeeded(a, 0.05));
    const double soda = sodaNeeded(a, 0.0);
    const water::Analysis naoh = water::apply(a, {.alkalinity = soda, .sodium = soda});
    // The second bisection starts from the aerated water, so it searches for the NaOH still needed
    // after the CO2 stripping.
    const double soda2 = sodaNeeded(air, 0.0);
    const water::Analysis combo = water::apply(air, {.alkalinity = soda2, .sodium = soda2});
    // The array order fixes the column order and the ev indices: 0 aeration, 1 dolomite, 2 NaOH, 3
    // aeration plus NaOH. ev[1] feeds the dolomite consumption below.
    const water::Analysis variants[] = {air, dol, naoh, combo};
    water::Evaluation ev[4];
    for (int i = 0; i < 4; ++i)
        ev[i] = water::evaluate(variants[i]);

    ui::Grid g;
    g.headers = {u("Kriterium"), u("Belüftung"), u("Dolomitfilter"), u("Natronlauge"),
                 u("Belüftung + NaOH")};
    g.widths = {200, 120, 120, 120, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Appends one row: the name, then f(analysis, evaluation) for each of the four variants,
    // formatted with d decimals by ui::num. f is generic, so each lambda reads either the analysis
    // or the evaluation.
    auto row = [&](const QString& name, auto f, int d) {
        QStringList cells{name};
        for (int i = 0; i < 4; ++i)
            cells << ui::num(f(variants[i], ev[i]), d);
        g.rows.push_back(cells);
    };
    using A = const water::Analysis&;
    using E = const water::Evaluation&;
    // The heading index is recorded before the push so that it equals the heading's own row, 0
    // here.
    g.sectionRows.push_back(0);
    g.rows.push_back({u("Reinwasser")});
    row(
        u("pH-Wert"), [](A w, E) { return w.pH; }, 2);
    row(
        u("Sättigungsindex"), [](A, E e) { return e.saturationIndex; }, 2);
    row(
        u("Calcitlösekapazität mg/l"), [](A, E e) { return e.calciteCapacity; }, 1);
    row(
        u("Gesamthärte °dH"), [](A, E e) { return e.hardnessDH; }, 2);
    row(
        u("Natrium mg/l"), [](A w, E) { return w.sodium; }, 1);
    row(
        u("freie Kohlensäure mg/l"), [](A, E e) { return e.freeCo2; }, 1);
    // Recorded before the push again: after one heading and six value rows this is row 7.
    g.sectionRows.push_back(static_cast<int>(g.rows.size()));
    g.rows.push_back({u("Aufwand")});
    // The same formula as ent06: bound CO2 × 2400 m³/d / 1000 × 1.05 gives kg/d, × 365 / 1000
    // gives t/a.
    const double dolomite = (e0.freeCo2 - ev[1].freeCo2) * 2400 / 1000 * 1.05 * 365 / 1000;
    // mmol/l × 40 gives g/m³, and × 876 (thousand m³/a) gives kg/a of NaOH. Dividing by 250
    // combines / 0.25 for the 25 % solution with / 1000 for litres to m³, and / 1.27 converts kg
    // to litres.
    g.rows.push_back({u("Chemikalien / Material"), u("–"), n1(dolomite) + u(" t/a Dolomit"),
                      n1(soda * 40 * 876 / 250 / 1.27) + u(" m³/a NaOH"),
                      n1(soda2 * 40 * 876 / 250 / 1.27) + u(" m³/a NaOH")});
    // Energy, investment and operating cost are fixed text, not derived from the variants above.
    g.rows.push_back({u("Energie kWh/m³"), u("0,045"), u("0,020"), u("0,004"), u("0,049")});
    g.rows.push_back({u("Investition (Schätzung)"), u("185.000 €"), u("240.000 €"), u("45.000 €"),
                      u("215.000 €")});
    g.rows.push_back({u("Betriebskosten ct/m³"), u("0,6"), u("2,1"), u("1,9"), u("1,4")});
    g.sectionRows.push_back(static_cast<int>(g.rows.size()));
    g.rows.push_back({u("Bewertung")});
    // Only the aeration column is tested against 5 mg/l; the other three are literal "ja".
    g.rows.push_back({u("Grenzwert 5 mg/l eingehalten"),
                      ev[0].calciteCapacity <= 5 ? u("ja") : u("nein"), u("ja"), u("ja"), u("ja")});
    g.rows.push_back({u("Rang"), u("4"), u("2"), u("3"), u("1")});
    // Row 13 is the limit row: headings at 0, 7 and 12, with this row directly after the third
    // heading. Each cell is coloured from its text.
    for (int col = 1; col <= 4; ++col) {
        const bool ok = g.rows[13][col] == u("ja");
        g.background[{13, col}] = ok ? ui::colour::okCell : ui::colour::warnCell;
    }
    // Cell (14, 4) is the rank of the combined variant. Cell (3, 1) is the calcite capacity of
    // aeration alone, marked as a warning without a test.
    g.background[{14, 4}] = ui::colour::okCell;
    g.background[{3, 1}] = ui::colour::warnCell;
    g.rowHeight = 20;
    // The grid stops 52 px above the page bottom, leaving room for the weighting label, slider and
    // print button.
    ui::grid(p, QRect(page.left() + 8, page.top() + 8, page.width() - 16, page.height() - 52), g);
    ui::label(p, QRect(page.left() + 10, page.bottom() - 38, 180, 24), u("Gewichtung der Kosten:"));
    ui::slider(p, QRect(page.left() + 160, page.bottom() - 38, 180, 26), 0.6, 5);
    ui::button(p, QRect(page.right() - 120, page.bottom() - 36, 110, 24), u("&Drucken..."));
}

// Pre-aeration followed by NaOH fine dosing: a four-box process line with arrows, and below it a
// chart of the water after each stage.
void ent09(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const water::Evaluation e0 = water::evaluate(a);
    const double co2Air = aeratedCo2(e0.freeCo2, 40, a.temperature, 0.085);
    const water::Analysis air = water::withFreeCo2(a, co2Air);
    const water::Evaluation ea = water::evaluate(air);
    // The NaOH dose on the aerated water, computed the same way as the combined variant in ent08.
    const double soda = sodaNeeded(air, 0.0);
    const water::Analysis out = water::apply(air, {.alkalinity = soda, .sodium = soda});
    const water::Evaluation eo = water::evaluate(out);

    screen::App app = deacidApp(u("Kombination Heide.tve"));
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect w(c.left() + 6, c.top() + 6, c.width() - 12, c.height() - 12);
    const QRect wc =
        screen::child(p, w, u("Verfahrenskombination: Vorbelüftung und Feinentsäuerung"));
    p.fillRect(wc, Qt::white);

    // The process line.
    const int y = wc.top() + 20;
    const int bw = 140;
    // Three equal gaps between four boxes of 140 px inside 20-px margins. For a width of 760, (760
    // − 40 − 560) / 3 = 53 px.
    const int gap = (wc.width() - 40 - 4 * bw) / 3;
    const QString titles[] = {u("Rohwasser"), u("Flachbelüfter"), u("NaOH-Dosierung"),
                              u("Reinwasser")};
    const QColor fills[] = {QColor(210, 225, 245), QColor(225, 240, 225), QColor(250, 235, 210),
                            QColor(200, 230, 250)};
    // The detail lines of the outer boxes show pH and SI; the dosing box shows mmol/l × 40 as g/m³
    // of NaOH.
    const QString details[] = {u("pH %1 · SI %2").arg(n2(a.pH), n2(e0.saturationIndex)),
                               u("Luft/Wasser 40 : 1"), u("%1 g/m³ NaOH").arg(n1(soda * 40)),
                               u("pH %1 · SI %2").arg(n2(out.pH), n2(eo.saturationIndex))};
    for (int i = 0; i < 4; ++i) {
        // Box i starts at 20 + i × (140 + gap), so the last box ends 20 px plus any rounding
        // remainder before the right edge.
        const QRectF box(wc.left() + 20 + i * (bw + gap), y, bw, 60);
        screen::processBox(p, box, titles[i], fills[i], details[i]);
        // Only three arrows, between neighbouring boxes, each trimmed by 2 px at both ends.
        if (i < 3)
            screen::flowArrow(p, QPointF(box.right() + 2, box.center().y()),
                              QPointF(box.right() + gap - 2, box.center().y()), QColor(0, 70, 180));
    }

    chart::Chart ch;
    ch.title = u("Wasserbeschaffenheit nach jeder Stufe");
    // The range −0.5 to 2.5 centres the three category bars on 0, 1 and 2.
    ch.x = {QString(), -0.5, 2.5, 1, 0};
    ch.x.categories = {u("Rohwasser"), u("nach Belüftung"), u("nach Natronlauge")};
    ch.y = {u("freie Kohlensäure in mg/l"), 0, 40, 5, 0};
    // The pH axis runs from 6.0 to 9.0 in steps of 0.375 (8 intervals), matching the CO2 axis from
    // 0 to 40 in steps of 5, so the grid lines line up.
    ch.y2 = {u("pH-Wert"), 6.0, 9.0, 0.375, 2};
    ch.y2.labelEvery = 2;
    ch.hasY2 = true;
    chart::Series bars{u("freie Kohlensäure"),
                       {QPointF(0, e0.freeCo2), QPointF(1, ea.freeCo2), QPointF(2, eo.freeCo2)},
                       QColor(130, 160, 220)};
    bars.bars = true;
    bars.barWidth = 0.45;
    ch.series.push_back(bars);
    chart::Series ph{u("pH-Wert"),      {QPointF(0, a.pH), QPointF(1, air.pH), QPointF(2, out.pH)},
                     QColor(0, 140, 0), 2.2,
                     Qt::SolidLine,     chart::Marker::Square};
    ph.rightAxis = true;
    ch.series.push_back(ph);
    chart::Series phc{
        u("pHc"),          {QPointF(0, e0.pHc), QPointF(1, ea.pHc), QPointF(2, eo.pHc)},
        QColor(200, 0, 0), 1.6,
        Qt::DashLine,      chart::Marker::Diamond};
    phc.rightAxis = true;
    ch.series.push_back(phc);
    // Each value label is anchored at the top of its bar and aligned to sit above it.
    ch.notes.push_back({QPointF(0, e0.freeCo2), n1(e0.freeCo2) + u(" mg/l"), Qt::black,
                        Qt::AlignHCenter | Qt::AlignBottom});
    ch.notes.push_back({QPointF(1, ea.freeCo2), n1(ea.freeCo2) + u(" mg/l"), Qt::black,
                        Qt::AlignHCenter | Qt::AlignBottom});
    ch.notes.push_back({QPointF(2, eo.freeCo2), n1(eo.freeCo2) + u(" mg/l"), Qt::black,
                        Qt::AlignHCenter | Qt::AlignBottom});
    ch.legend = chart::Legend::Below;
    // The chart starts 76 px below the process line (60-px boxes plus 16) and runs to 8 px above
    // the window bottom.
    chart::draw(p, QRectF(wc.left() + 10, y + 76, wc.width() - 20, wc.bottom() - y - 84), ch);
}

// The report in print preview: one partly visible page with key figures, a pH profile, a paragraph
// and a variant comparison, laid out with a running y cursor.
void ent10(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const water::Evaluation e0 = water::evaluate(a);
    const water::Analysis out = dolomiteAfter(a, dolomiteNeeded(a, 0.05));
    const water::Evaluation e1 = water::evaluate(out);
    const QRect c =
        screen::printPreview(p, r, u("Entsäuerung"), {u("Seite 1 von 3"), u("Zoom 85 %")});
    // The page below is taller than the preview area, so the clip cuts off its lower part.
    p.setClipRect(c);
    // The page.
    const QRect pageRect(c.center().x() - 200, c.top() + 12, 400, c.height() + 40);
    screen::paper(p, pageRect);
    // Text starts 30 px inside the page edges; w is the usable width.
    const int left = pageRect.left() + 30;
    const int w = pageRect.width() - 60;
    int y = pageRect.top() + 26;
    p.setFont(ui::sansFont(13, true));
    p.setPen(QColor(0, 40, 110));
    // Title and variant name share one rectangle, one aligned left and one right.
    p.drawText(QRect(left, y, w, 18), Qt::AlignLeft, u("Entsäuerung Brunnen 7 Heide"));
    p.setFont(ui::sansFont(8));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(left, y, w, 18), Qt::AlignRight, u("Variante 2: Dolomitfilter"));
    y += 22;
    p.fillRect(QRect(left, y, w, 1), QColor(0, 40, 110));
    y += 8;
    p.setFont(ui::sansFont(8));
    p.setPen(Qt::black);
    // Each entry is "label|value"; the loop below splits it at '|' into two columns.
    const QStringList rows{
        u("Durchsatz|120 m³/h"),
        u("Filter|2 × Ø 2,80 m, Schicht 2,00 m"),
        u("pH Zulauf / Ablauf|%1 / %2").arg(n2(a.pH), n2(out.pH)),
        u("SI Zulauf / Ablauf|%1 / %2").arg(n2(e0.saturationIndex), n2(e1.saturationIndex)),
        u("Calcitlösekapazität Ablauf|%1 mg/l").arg(n1(e1.calciteCapacity)),
        u("Aufhärtung|%1 °dH").arg(n2(e1.hardnessDH - e0.hardnessDH))};
    // Rows are 13 px apart, each followed by a light 1-px rule just above the next row.
    for (const QString& row : rows) {
        p.drawText(QRect(left, y, 160, 13), Qt::AlignLeft, row.section(u'|', 0, 0));
        p.drawText(QRect(left + 160, y, w - 160, 13), Qt::AlignLeft, row.section(u'|', 1, 1));
        y += 13;
        p.fillRect(QRect(left, y - 1, w, 1), QColor(225, 225, 225));
    }
    y += 10;
    chart::Chart ch;
    ch.title = u("Profile über die Filterschicht");
    ch.x = {u("Schichthöhe in m"), 0, 2.0, 0.5, 1};
    ch.y = {u("pH"), 6.0, 9.0, 0.5, 1};
    ch.fontPixels = 8;
    std::vector<QPointF> pH;
    // The same profile as ent05: 1 − exp(−4.8) equals 1 − exp(−2.4 × 2.0), so the curve reaches
    // `needed` at the bed's full 2.0 m.
    const double needed = dolomiteNeeded(a, 0.05);
    for (int i = 0; i <= 40; ++i) {
        const double z = 0.05 * i;
        pH.emplace_back(
            z, dolomiteAfter(a, needed / (1 - std::exp(-4.8)) * (1 - std::exp(-2.4 * z))).pH);
    }
    ch.series.push_back({u("pH-Wert"), pH, QColor(0, 0, 0), 1.4});
    ch.legend = chart::Legend::None;
    // The chart is 170 px high, and the cursor moves 180 px to leave a 10-px gap.
    chart::draw(p, QRectF(left, y, w, 170), ch);
    y += 180;
    p.setFont(ui::serifFont(9));
    p.drawText(QRect(left, y, w, 120), Qt::TextWordWrap,
               u("Mit der Filtration über halbgebranntem Dolomit wird das Wasser sicher in das "
                 "Kalk-Kohlensäure-Gleichgewicht gebracht. Die Aufhärtung bleibt gering, der "
                 "Grenzwert der Calcitlösekapazität wird eingehalten. Der Materialverbrauch ist "
                 "im Anhang aufgeführt."));
    // A fixed 62-px step for the paragraph; the height actually used by the wrapped text is not
    // measured.
    y += 62;
    p.setFont(ui::sansFont(10, true));
    p.setPen(QColor(0, 40, 110));
    p.drawText(QRect(left, y, w, 14), Qt::AlignLeft, u("Vergleich der Varianten"));
    y += 18;
    p.setFont(ui::sansFont(8));
    p.setPen(Qt::black);
    // The comparison values are fixed text, not computed; row 0 is the header and gets a shaded
    // background.
    const QStringList cmp{u("Variante|SI Ablauf|Kosten ct/m³"), u("1  Belüftung|-1,27|0,6"),
                          u("2  Dolomitfilter|0,05|2,1"), u("3  Natronlauge|0,00|1,9"),
                          u("4  Belüftung + NaOH|0,00|1,4")};
    for (int i = 0; i < cmp.size(); ++i) {
        if (i == 0)
            p.fillRect(QRect(left, y, w, 13), QColor(225, 230, 240));
        // Three columns of 116 px on a 120-px pitch, starting 4 px in, filled from the '|' fields.
        for (int k = 0; k < 3; ++k)
            p.drawText(QRect(left + 4 + k * 120, y, 116, 13), Qt::AlignLeft | Qt::AlignVCenter,
                       cmp[i].section(u'|', k, k));
        y += 13;
    }
}

// ---------------------------------------------------------------------------------------------
// Filtration Fe/Mn

screen::App filterApp(const QString& document, const QStringList& status = {})
{
    // The frame for the iron and manganese slides, built the same way as deacidApp, with its own
    // module name, toolbar and default status cells.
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
    a.statusWidths = {0, 130, 70, 40};
    return a;
}

// Seven tabs, indexed 0 to 6 by the fem slides (Rohwasser 0 up to Spülung 6).
const QStringList filterTabs{u("&Rohwasser"),     u("&Sauerstoff"), u("&Bemessung"),
                             u("Schicht&aufbau"), u("&Profile"),    u("&Laufzeit"),
                             u("Spü&lung")};

// The raw-water tab: iron, manganese and ammonium on the left, environment values on the right,
// and process options below.
void fem01(QPainter& p, const QRect& r)
{
    // The same analysis source is used by fem02, fem05, fem08 and fem09.
    const water::Analysis a = sample::wellOstfeld();
    const water::Evaluation e = water::evaluate(a);
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 0);
    const QRect g1(page.left() + 8, page.top() + 6, 370, 238);
    ui::groupBox(p, g1, u("Eisen, Mangan und Ammonium"));
    // Dissolved Fe(II) is shown as 96 % of total iron; 2.50 mg/l would display 2.40.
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

    // The process box fills the page below the upper boxes, with 8-px margins.
    const QRect g3(page.left() + 8, g1.bottom() + 10, page.width() - 16,
                   page.bottom() - g1.bottom() - 18);
    ui::groupBox(p, g3, u("Verfahren"));
    // Two option columns: construction type at x + 14, single or two stages at x + 250.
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

// The oxygen tab: a demand table, an aeration box and a stacked-column chart comparing demand with
// supply.
void fem02(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellOstfeld();
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 1);
    // Oxygen factors in mg O2 per mg: 0.143 for iron, 0.291 for manganese, 3.55 for ammonium. For
    // example, 2.5 mg/l iron needs about 0.36 mg/l O2.
    const double fe = a.iron * 0.143;
    const double mn = a.manganese * 0.291;
    const double nh4 = a.ammonium * 3.55;
    // A fixed 2.0 mg/l residual oxygen is added to the demand.
    const double reserve = 2.0;
    // The row to be supplied is total − raw oxygen; raw water that already holds more oxygen shows
    // a negative value.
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
    // Rows 0 to 3 are the reactions, 4 the sum, 5 the raw oxygen and 6 the amount to supply; rows
    // 4 and 6 are marked.
    g.sectionRows = {4, 6};
    g.rowHeight = 20;
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 168);
    ui::grid(p, gridRect, g);

    const QRect aer(page.left() + 8, gridRect.bottom() + 10, 330,
                    page.bottom() - gridRect.bottom() - 18);
    ui::groupBox(p, aer, u("Sauerstoffeintrag"));
    // Reachable = O + 0.6 × (11 − O), 60 % of the gap to 11 mg/l saturation. With O = 1.0 that
    // gives 1 + 0.6 × 10 = 7.0 mg/l.
    const std::vector<ui::Field> f{
        {u("Belüftung"), u("Oxidator, Druckluft"), QString(), true, true},
        {u("Sättigung bei 11 °C"), u("11,0"), u("mg/l"), false},
        {u("Wirkungsgrad"), u("60"), u("%")},
        {u("Erreichbar"), n1(a.oxygen + 0.6 * (11.0 - a.oxygen)), u("mg/l"), false},
        {u("Luftbedarf"), u("4,8"), u("Nm³/h")},
    };
    ui::fields(p, QPoint(aer.left() + 12, aer.top() + 24), 130, 130, f, 29);
    // The pass note is drawn without comparing supply to demand.
    screen::note(p, QRect(aer.left() + 12, aer.bottom() - 34, aer.width() - 24, 26),
                 u("Sauerstoffangebot ausreichend"), screen::Note::Passed);

    chart::Chart ch;
    ch.title = u("Sauerstoffbilanz in mg/l");
    ch.x = {QString(), -0.5, 1.5, 1, 0};
    ch.x.categories = {u("Bedarf"), u("Angebot")};
    ch.y = {u("mg/l O2"), 0, 10, 1, 0};
    ch.y.labelEvery = 2;
    // Each part becomes a rectangle from −0.25 to 0.25 stacked on a running base, so the top of
    // the column equals the total demand.
    const double parts[] = {fe, mn, nh4, reserve};
    const QColor colours[] = {QColor(190, 90, 40), QColor(110, 60, 130), QColor(60, 150, 90),
                              QColor(180, 180, 180)};
    const QString names[] = {u("Eisen"), u("Mangan"), u("Ammonium"), u("Reserve")};
    double base = 0;
    for (int i = 0; i < 4; ++i) {
        ch.areas.push_back({{QPointF(-0.25, base), QPointF(0.25, base),
                             QPointF(0.25, base + parts[i]), QPointF(-0.25, base + parts[i])},
                            colours[i]});
        // A bar series with no points draws nothing; it only gives each stacked colour its legend
        // entry.
        chart::Series key{names[i], {}, colours[i]};
        key.bars = true;
        ch.series.push_back(key);
        base += parts[i];
    }
    // The same supply formula as the field above, repeated here for the single supply bar at x =
    // 1.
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

// The sizing tab: fixed input values, results for three filters of 3.20 m diameter, and a drawn
// plan of the filter hall.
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
    // π × 1.6² ≈ 8.04 m² per filter of 3.20 m diameter.
    const double area = 3.14159 * 1.6 * 1.6;
    // The required 24,0 m² is 240 m³/h / 10 m/h. Three filters give 24.1 m², hence 240 / 24.1 ≈
    // 9.9 m/h, and with one filter backwashing 240 / 16.1 ≈ 14.9 m/h, just under the 15 m/h
    // maximum. Bed volume is 3 × 8.04 × 2.0 ≈ 48.3 m³.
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
    // White background with a sunken border; save/restore below brackets the clip, antialiasing
    // and pens used for the drawing.
    p.fillRect(plan, Qt::white);
    ui::border(p, plan, ui::Border::Sunken);
    p.save();
    p.setClipRect(plan.adjusted(2, 2, -2, -2));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(ui::sansFont(11, true));
    p.setPen(Qt::black);
    p.drawText(plan.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               u("Draufsicht Filterhalle"));
    p.setPen(QPen(QColor(90, 90, 90), 4));
    p.setBrush(QColor(246, 246, 240));
    // The hall is inset 16 px at the sides and starts 34 px down, below the title.
    const QRectF hall(plan.left() + 16, plan.top() + 34, plan.width() - 32, plan.height() - 60);
    p.drawRect(hall);
    p.setFont(ui::sansFont(10));
    p.setPen(Qt::black);
    const QRectF pump(hall.left() + 20, hall.bottom() - 70, 110, 44);
    const QRectF blower(hall.left() + 150, hall.bottom() - 70, 110, 44);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(220, 235, 250));
    p.drawRect(pump);
    p.drawText(pump, Qt::AlignCenter, u("Spülpumpe\n160 m³/h"));
    p.setBrush(QColor(235, 235, 250));
    p.drawRect(blower);
    p.drawText(blower, Qt::AlignCenter, u("Spülluftgebläse\n480 Nm³/h"));
    const double cx0 = plan.left() + plan.width() / 2.0;
    // The radius is capped at 52 px. Centres lie 2.6 radii apart, so neighbours leave a 0.6-radius
    // gap, and the three circles span 7.2 radii, at most 0.9 of the plan width.
    const double radius = std::min(plan.width() / 8.0, 52.0);
    const QPointF centres[] = {QPointF(cx0 - 2.6 * radius, plan.top() + 150),
                               QPointF(cx0, plan.top() + 150),
                               QPointF(cx0 + 2.6 * radius, plan.top() + 150)};
    p.setPen(QPen(QColor(0, 0, 0), 1.2));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(220, 205, 170));
        p.drawEllipse(centres[i], radius, radius);
        p.setFont(ui::sansFont(11, true));
        p.drawText(QRectF(centres[i].x() - 30, centres[i].y() - 8, 60, 16), Qt::AlignCenter,
                   u("F%1").arg(i + 1));
    }
    // Collecting pipes.
    p.setPen(QPen(QColor(0, 80, 200), 3));
    // The filtrate header runs 30 px below the circles, with a stub down from each filter.
    p.drawLine(QPointF(hall.left(), plan.top() + 150 + radius + 30),
               QPointF(hall.right(), plan.top() + 150 + radius + 30));
    for (const QPointF& q : centres)
        p.drawLine(QPointF(q.x(), q.y() + radius), QPointF(q.x(), q.y() + radius + 30));
    p.setPen(QPen(QColor(180, 60, 0), 3));
    // The raw-water header runs 26 px above the circles, with a stub up to each filter.
    p.drawLine(QPointF(hall.left(), plan.top() + 150 - radius - 26),
               QPointF(hall.right(), plan.top() + 150 - radius - 26));
    for (const QPointF& q : centres)
        p.drawLine(QPointF(q.x(), q.y() - radius), QPointF(q.x(), q.y() - radius - 26));
    p.setFont(ui::sansFont(10));
    p.setPen(QColor(180, 60, 0));
    p.drawText(QPointF(hall.left() + 6, plan.top() + 150 - radius - 32), u("Rohwasser"));
    p.setPen(QColor(0, 80, 200));
    p.drawText(QPointF(hall.left() + 6, plan.top() + 150 + radius + 46), u("Filtrat"));
    // Dimension.
    p.setPen(QPen(Qt::black, 1));
    // The diameter dimension spans the middle filter 70 px below its circle, with 10-px end ticks.
    const double dy = plan.top() + 150 + radius + 70;
    p.drawLine(QPointF(centres[1].x() - radius, dy), QPointF(centres[1].x() + radius, dy));
    p.drawLine(QPointF(centres[1].x() - radius, dy - 5), QPointF(centres[1].x() - radius, dy + 5));
    p.drawLine(QPointF(centres[1].x() + radius, dy - 5), QPointF(centres[1].x() + radius, dy + 5));
    p.setPen(Qt::black);
    p.drawText(QRectF(centres[1].x() - 40, dy + 4, 80, 16), Qt::AlignCenter, u("Ø 3,20 m"));
    // Restores the clip, pen, brush and render hints set since the save above.
    p.restore();
}

// The layer tab: a scaled section with leader labels and height dimensions, a table of layer
// volumes and masses, and fixed check results.
void fem04(QPainter& p, const QRect& r)
{
    screen::App app = filterApp(u("Enteisenung Ostfeld.tvf"));
    const QRect c = screen::app(p, r, app);
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 3);
    // The layers from top to bottom; the height field (metres) drives both the drawing scale and
    // the table.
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
    // 0.9 is also used below as the supernatant height when the leader lines are positioned.
    filterSection(p, vessel, layers, 0.9, true);
    // Labels with leader lines and dimensions.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // 0.9 m supernatant + 0.35 m + 2.1 m of layers = 3.35 m. The pixel scale maps this onto vessel
    // height − 40; a 400-px vessel gives 360 / 3.35 ≈ 107 px/m.
    double total = 0.9 + 0.35;
    for (const Layer& l : layers)
        total += l.height;
    const double scale = (vessel.height() - 40) / total;
    // The first layer's top is 30 px below the vessel top plus the scaled supernatant. The leader
    // lines are placed from this computed scale, not from anything filterSection returns.
    double y = vessel.top() + 30 + 0.9 * scale;
    p.setFont(ui::sansFont(10));
    for (const Layer& l : layers) {
        // Leader lines and labels are placed at each layer's vertical middle.
        const double mid = y + l.height * scale / 2;
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(vessel.right() - 20, mid), QPointF(vessel.right() + 16, mid));
        p.drawText(QRectF(vessel.right() + 20, mid - 14, 124, 28),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, l.name);
        // Height dimension at the left.
        p.drawLine(QPointF(vessel.left() - 30, y), QPointF(vessel.left() - 4, y));
        p.drawText(QRectF(vessel.left() - 88, mid - 8, 54, 16), Qt::AlignRight | Qt::AlignVCenter,
                   ui::num(l.height, 2) + u(" m"));
        // Advances to the next layer's top; after the loop y is the bottom of the last layer.
        y += l.height * scale;
    }
    p.drawLine(QPointF(vessel.left() - 30, y), QPointF(vessel.left() - 4, y));
    // A vertical dimension line joining the top of the first layer to the bottom of the last, 24
    // px left of the vessel.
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
    // The same 8.04 m² filter area as fem03.
    const double area = 3.14159 * 1.6 * 1.6;
    // Bulk densities in t/m³, in the same order as the layers.
    const double density[] = {0.75, 1.5, 1.6, 1.6};
    const QString grain[] = {u("1,4–2,5"), u("0,71–1,25"), u("2,0–3,15"), u("3,15–5,6")};
    const QString names[] = {u("Anthrazit"), u("Quarzsand"), u("Stützkies 1"), u("Stützkies 2")};
    // Volume = height × area and mass = volume × density; anthracite gives 0.6 × 8.04 ≈ 4.83 m³
    // and × 0.75 ≈ 3.6 t.
    for (int i = 0; i < 4; ++i)
        g.rows.push_back({names[i], grain[i], n2(layers[i].height), n2(layers[i].height * area),
                          n1(layers[i].height * area * density[i])});
    // The sum uses the literal 2,10 m and combines both gravel layers as 0.3 m at 1.6: 8.04 ×
    // (0.45 + 1.8 + 0.48) ≈ 21.9 t.
    g.rows.push_back({u("Summe"), QString(), u("2,10"), n2(2.1 * area),
                      n1(area * (0.6 * 0.75 + 1.2 * 1.5 + 0.3 * 1.6))});
    // Row 4, the sum, is marked as a section row; row 1, the sand, is selected.
    g.sectionRows = {4};
    g.selected = 1;
    const QRect gridRect(drawing.right() + 10, page.top() + 8, page.right() - drawing.right() - 18,
                         130);
    ui::grid(p, gridRect, g);
    screen::sideButtons(p,
                        QRect(gridRect.left(), gridRect.bottom() + 4, gridRect.width() + 10, 100),
                        {u("Schicht &einfügen"), u("Schicht &löschen")}, 130);
    const QRect info(gridRect.left(), gridRect.bottom() + 80, gridRect.width(), 170);
    ui::groupBox(p, info, u("Prüfung der Schichtung"));
    // The check marks and texts are fixed; none is derived from the table values.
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

// The profile tab: model curves of iron, manganese and ammonium against filter depth, with layer
// bands and the iron limit.
void fem05(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellOstfeld();
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 4);
    std::vector<QPointF> fe;
    std::vector<QPointF> mn;
    std::vector<QPointF> nh4;
    // 43 points from 0 to 2.1 m in steps of 0.05.
    for (int i = 0; i <= 42; ++i) {
        const double z = 0.05 * i;
        // Iron decays exponentially with a length of 0.13 m: at 0.3 m, exp(−2.31) ≈ 0.10 of the
        // raw value remains, plus a 0.01 floor.
        fe.emplace_back(z, a.iron * std::exp(-z / 0.13) + 0.01);
        // Manganese follows a logistic step that halves at 0.6 m with width 0.09: at 0.8 m, 1 / (1
        // + exp(2.22)) ≈ 0.10 of the raw value remains, plus 0.004.
        mn.emplace_back(z, a.manganese / (1 + std::exp((z - 0.6) / 0.09)) + 0.004);
        // Ammonium uses the same step shape, halving at 0.75 m with width 0.12, plus a 0.01 floor.
        nh4.emplace_back(z, a.ammonium * (1 / (1 + std::exp((z - 0.75) / 0.12))) + 0.01);
    }
    chart::Chart ch;
    ch.title = u("Konzentrationsprofile im eingearbeiteten Filter (v = 10,0 m/h)");
    ch.x = {u("Filtertiefe in m"), 0, 2.1, 0.3, 1};
    ch.y = {u("Eisen in mg/l"), 0, 3.0, 0.25, 2};
    ch.y.labelEvery = 2;
    // The right axis runs from 0 to 0.48 in steps of 0.04 (12 intervals), matching the left axis
    // from 0 to 3.0 in steps of 0.25, so the grid lines coincide.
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
    // Vertical bands for 0 to 0.6 m anthracite and 0.6 to 1.8 m sand, the heights used in fem04.
    ch.bands.push_back({true, 0.0, 0.6, QColor(235, 235, 235), u("Anthrazit")});
    ch.bands.push_back({true, 0.6, 1.8, QColor(250, 244, 225), u("Quarzsand")});
    ch.levels.push_back(
        {false, 0.2, QColor(190, 80, 20), Qt::DotLine, u("Grenzwert Eisen 0,2 mg/l")});
    ch.notes.push_back({QPointF(1.05, 0.55), u("Mangan < 0,05 mg/l ab 0,8 m"), QColor(120, 40, 150),
                        Qt::AlignLeft | Qt::AlignBottom});
    ch.legend = chart::Legend::TopRight;
    // The chart leaves 80 px at the bottom for the 58-px display box.
    const QRect chartRect(page.left() + 6, page.top() + 6, page.width() - 12, page.height() - 80);
    screen::chartPanel(p, chartRect, ch);
    const QRect g(page.left() + 6, chartRect.bottom() + 8, page.width() - 12, 58);
    ui::groupBox(p, g, u("Darstellung"));
    ui::radio(p, QPoint(g.left() + 12, g.top() + 26), u("eingearbeiteter Filter"), true);
    ui::radio(p, QPoint(g.left() + 180, g.top() + 26), u("neues Filtermaterial"), false);
    ui::checkBox(p, QPoint(g.left() + 360, g.top() + 26), u("Grenzwerte anzeigen"), true);
    ui::checkBox(p, QPoint(g.left() + 520, g.top() + 26), u("Schichten anzeigen"), true);
}

// The run-time chart: head loss against time for three filter velocities, the time each needs to
// reach 2.0 m, and a summary table.
void fem06(QPainter& p, const QRect& r)
{
    // The status override shows a run time of 45 h, the value the scan below gives for v = 10.
    screen::App app =
        filterApp(u("Enteisenung Ostfeld.tvf"), {QStringLiteral("Bereit"), u("Laufzeit 45 h"),
                                                 u("3 Filter"), QStringLiteral("NUM")});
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
        // Initial head loss; v = 10 gives 0.22 + 0.18 = 0.40 m.
        const double h0 = 0.22 * v / 10 + 0.18;
        // The linear rise in m/h; v = 10 gives 0.0045 × 39.8 / 10 ≈ 0.0179 m/h, shown as 1.8 cm/h.
        const double rate = 0.0045 * std::pow(v, 1.6) / 10;
        std::vector<QPointF> pts;
        // Curve points every 3 h up to 72 h, including the quadratic term 0.00004 × v × t².
        for (int t = 0; t <= 72; t += 3)
            pts.emplace_back(t, h0 + rate * t + 0.00004 * v * t * t);
        ch.series.push_back(
            {u("v = %1 m/h").arg(n1(v)), pts, colours[i], 2.0, Qt::SolidLine, chart::Marker::None});
        // Run time to 2.0 m.
        double tEnd = 0;
        // Scans in 0.5-h steps up to 200 h for the first time the head loss reaches 2.0 m. At v =
        // 10, 0.40 + 0.0179 t + 0.0004 t² reaches 2.0 near 44.7 h, so tEnd = 45. If 2.0 m is never
        // reached, tEnd stays 0.
        for (double t = 0; t < 200; t += 0.5)
            if (h0 + rate * t + 0.00004 * v * t * t >= 2.0) {
                tEnd = t;
                break;
            }
        g.rows.push_back({n1(v), n2(h0), n1(100 * rate), n0(tEnd),
                          n2(2.8 * 0.143 * v * tEnd / 1000 * 1.9 + 0.05 * v * tEnd / 1000)});
        // Marks each curve where it crosses the 2.0-m wash criterion and labels the run time.
        ch.notes.push_back({QPointF(tEnd, 2.0), u("%1 h").arg(n0(tEnd)), colours[i],
                            Qt::AlignRight | Qt::AlignBottom, true, true});
    }
    ch.levels.push_back({false, 2.0, QColor(90, 90, 90), Qt::DashLine, u("Spülkriterium 2,0 m")});
    ch.legend = chart::Legend::TopLeft;
    // The chart leaves 112 px for the table and buttons.
    const QRect chartRect(wc.left() + 4, wc.top() + 4, wc.width() - 8, wc.height() - 112);
    screen::chartPanel(p, chartRect, ch);
    // Row 1 is the 10 m/h design velocity.
    g.selected = 1;
    ui::grid(p,
             QRect(wc.left() + 4, chartRect.bottom() + 6, wc.width() - 140,
                   wc.bottom() - chartRect.bottom() - 9),
             g);
    screen::sideButtons(p, QRect(wc.left(), chartRect.bottom(), wc.width(), 100),
                        {u("&Berechnen"), u("&Optionen...")}, 116);
}

// The backwash tab: a table of phases with volumes, and a step chart of air and water rates over
// the wash time.
void fem07(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, filterApp(u("Enteisenung Ostfeld.tvf")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), filterTabs, 6);
    // The same 8.04 m² area as the other filter slides.
    const double area = 3.14159 * 1.6 * 1.6;
    struct Phase {
        const char* name;
        double air;   // m/h
        double water; // m/h
        double minutes;
    };
    // The durations add up to 28 min, the x-axis maximum below.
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
        // Rate × area × minutes / 60 gives volume. The air phase gives 60 × 8.04 × 3 / 60 ≈ 24.1
        // m³; the rinse gives 25 × 8.04 × 8 / 60 ≈ 26.8 m³.
        const double airVol = ph.air * area * ph.minutes / 60;
        const double waterVol = ph.water * area * ph.minutes / 60;
        airSum += airVol;
        waterSum += waterVol;
        g.rows.push_back({QString::number(i + 1), u(ph.name), n0(ph.air), n0(ph.water),
                          n0(ph.minutes), n1(airVol), n1(waterVol)});
        // Each phase adds a point at its start and at its end, so the lines become steps rather
        // than slopes between phases.
        airLine.emplace_back(time, ph.air);
        waterLine.emplace_back(time, ph.water);
        time += ph.minutes;
        airLine.emplace_back(time, ph.air);
        waterLine.emplace_back(time, ph.water);
        ++i;
    }
    g.rows.push_back({QString(), u("Summe je Spülung"), QString(), QString(), n0(time), n1(airSum),
                      n1(waterSum)});
    // Row 5 is the sum row; cell (3, 3), the rinse water rate, is shown as the current cell.
    g.sectionRows = {5};
    g.current = {3, 3};
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 132);
    ui::grid(p, gridRect, g);
    chart::Chart ch;
    ch.title = u("Ablauf der Spülung (Filter F1, %1 m²)").arg(n2(area));
    ch.x = {u("Zeit in min"), 0, 28, 2, 0};
    ch.y = {u("Spülgeschwindigkeit in m/h"), 0, 70, 10, 0};
    ch.series.push_back({u("Luft"), airLine, QColor(120, 120, 200), 2.4});
    ch.series.push_back({u("Wasser"), waterLine, QColor(0, 110, 220), 2.4, Qt::DashLine});
    // Closes the air step line down to zero at the end time and back to the origin, so the polygon
    // fills the area under it.
    std::vector<QPointF> airArea = airLine;
    airArea.emplace_back(time, 0);
    airArea.emplace_back(0, 0);
    ch.areas.push_back({airArea, QColor(215, 215, 245)});
    ch.legend = chart::Legend::TopRight;
    // The chart leaves 130 px on the right for the side buttons.
    screen::chartPanel(p,
                       QRect(page.left() + 8, gridRect.bottom() + 8, page.width() - 130,
                             page.bottom() - gridRect.bottom() - 16),
                       ch);
    screen::sideButtons(p, QRect(page.left(), gridRect.bottom() + 2, page.width(), 200),
                        {u("&Übernehmen"), u("&Standard"), QString(), u("&Drucken...")}, 100);
}

// The wash-water and sludge balance: a flow diagram of raw water, filters, settling, sludge and
// return, with a balance table.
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
    // 240 m³/h × 22 h/d = 5280 m³/d.
    const double daily = 240 * 22;            // m³/d
    // Each of three filters is washed every 45 h with 46 m³: 3 × 46 × 24 / 45 ≈ 73.6 m³/d.
    const double wash = 3 * 46.0 * 24 / 45.0; // m³/d for three filters
    // Iron and manganese times their factors give solids. With 2.5 and 0.3 mg/l: 5280 × (4.78 +
    // 0.47) / 1000 ≈ 27.7 kg/d.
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
    // The clean-water figure subtracts 10 % of the wash water; the return box shows the other 90
    // %.
    screen::processBox(p, clean, u("Reinwasser"), QColor(200, 230, 250),
                       n0(daily - wash * 0.1) + u(" m³/d"));
    screen::processBox(p, settle, u("Absetzbecken"), QColor(225, 225, 225), u("2 × 60 m³"));
    screen::processBox(p, sludgeBox, u("Schlamm"), QColor(200, 170, 140),
                       n1(sludge) + u(" kg TS/d"));
    screen::processBox(p, back, u("Rückführung"), QColor(215, 235, 215),
                       n0(wash * 0.9) + u(" m³/d"));
    // Main line left to right; wash water down to settling and sludge; the return goes left and
    // back up into the raw water.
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
    // Washes per week = 3 × 7 × 24 / 45 ≈ 11.2; share = 100 × 73.6 / 5280 ≈ 1.4 %. At 3 % solids a
    // cubic metre holds 30 kg, hence kg/d / 30.
    g.rows = {{u("Spülungen je Woche"), n1(3 * 7 * 24 / 45.0), QString()},
              {u("Spülwasser je Spülung"), u("46"), u("m³")},
              {u("Spülwasser"), n0(wash), u("m³/d")},
              {u("Anteil am Durchsatz"), n1(100 * wash / daily), u("%")},
              {u("Eisenhydroxid"), n1(daily * a.iron * 1.91 / 1000), u("kg TS/d")},
              {u("Manganoxid"), n2(daily * a.manganese * 1.58 / 1000), u("kg TS/d")},
              {u("Schlamm (3 % TS)"), n2(sludge / 30), u("m³/d")}};
    // The table is anchored 8 px inside the child's lower right corner.
    ui::grid(p, QRect(wc.right() - 290, wc.bottom() - 170, 282, 160), g);
}

// Draws the full raw-water slide fem01 as background, then a warning dialog on top.
void fem09(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellOstfeld();
    fem01(p, r);
    const QRect d(r.center().x() - 240, r.top() + 170, 480, 230);
    const QRect dc = screen::dialog(p, d, u("Filtration Fe/Mn – Prüfung der Randbedingungen"));
    // The warning is drawn without testing the pH; only the raw value is inserted into the text.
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

// ---------------------------------------------------------------------------------------------
// Desinfektion/Dos.

screen::App disinfectionApp(const QString& document, const QStringList& status = {})
{
    // The frame for the disinfection slides, built like the other two with its own module, toolbar
    // and default status cells.
    screen::App a;
    a.module = u("Desinfektion");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Dosierung"), QStringLiteral("&Berechnung"));
    a.tools = screen::tools({Icon::Flask, Icon::Pump, Icon::Lamp, Icon::Tank, Icon::Calculate,
                             Icon::Chart, Icon::Report},
                            u("Reinwasser Lindenau"), 140);
    a.status = status.isEmpty() ? QStringList{QStringLiteral("Bereit"), u("Durchsatz 240 m³/h"),
                                              u("12,0 °C"), QStringLiteral("NUM")}
                                : status;
    a.statusWidths = {0, 130, 60, 40};
    return a;
}

// Seven tabs indexed 0 to 6; des06 uses index 5 for the storage tab.
const QStringList disinfectionTabs{u("&Verfahren"),    u("&Chlor"), u("Chlor&dioxid"),  u("&UV"),
                                   u("D&osierpumpen"), u("&Lager"), u("&Nebenprodukte")};

void des01(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, disinfectionApp(u("Desinfektion Lindenau.tvd")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), disinfectionTabs, 0);
    // Three cards, each (width − 40) / 3 wide, with 10-px gaps and margins.
    const int w = (page.width() - 40) / 3;
    struct Card {
        QString title;
        Icon icon;
        QStringList options;
        int checked;
        QString note;
    };
    const Card cards[] = {
        {u("Chlor"),
         Icon::Flask,
         {u("Chlorgas"), u("Natriumhypochlorit"), u("Calciumhypochlorit"),
          u("Elektrolyse vor Ort")},
         1,
         u("Zugabe nach TrinkwV höchstens 1,2 mg/l,\nnach der Aufbereitung 0,1–0,3 mg/l.")},
        {u("Chlordioxid"),
         Icon::Pump,
         {u("Chlorit-Salzsäure-Verfahren"), u("Chlorit-Chlor-Verfahren"),
          u("Peroxodisulfat-Verfahren")},
         0,
         u("Zugabe höchstens 0,4 mg/l;\nChlorit im Wasser höchstens 0,2 mg/l.")},
        {u("UV-Bestrahlung"),
         Icon::Lamp,
         {u("Niederdruckstrahler"), u("Mitteldruckstrahler"), u("mit UV-Sensor (geregelt)")},
         0,
         u("Bestrahlung mindestens 400 J/m²,\nkeine Depotwirkung im Netz.")},
    };
    // Each card gets a header checkbox, icon, bold title, option radios 24 px apart and a note.
    // The UV card (i == 2) is drawn with its checkbox unchecked and false passed as the radios'
    // last argument.
    for (int i = 0; i < 3; ++i) {
        const QRect box(page.left() + 10 + i * (w + 10), page.top() + 8, w, 250);
        ui::groupBox(p, box, QString());
        ui::checkBox(p, QPoint(box.left() + 10, box.top() + 16), QString(), i != 2);
        ui::icon(p, QPoint(box.left() + 30, box.top() + 14), cards[i].icon);
        ui::label(p, QRect(box.left() + 52, box.top() + 12, w - 60, 20), cards[i].title,
                  Qt::AlignLeft | Qt::AlignVCenter, true);
        for (int k = 0; k < cards[i].options.size(); ++k)
            ui::radio(p, QPoint(box.left() + 16, box.top() + 48 + 24 * k), cards[i].options[k],
                      k == cards[i].checked, i != 2);
        p.setFont(ui::sansFont(10));
        p.setPen(QColor(70, 70, 70));
        // The note fills the lowest 64 px of its card, word-wrapped.
        p.drawText(QRect(box.left() + 12, box.bottom() - 64, w - 20, 56), Qt::TextWordWrap,
                   cards[i].note);
    }
    // The water and network box fills the page below the 250-px cards.
    const QRect wd(page.left() + 10, page.top() + 270, page.width() - 20, page.height() - 280);
    ui::groupBox(p, wd, u("Wasser und Netz"));
    const std::vector<ui::Field> f1{
        {u("Durchsatz"), u("240"), u("m³/h")},
        {u("Temperatur"), u("12,0"), u("°C")},
        {u("pH-Wert"), u("7,65"), QString()},
        {u("DOC"), u("1,2"), u("mg/l")},
    };
    const std::vector<ui::Field> f2{
        {u("Ammonium"), u("0,02"), u("mg/l")},
        {u("Fließzeit bis zum letzten Verbraucher"), u("31"), u("h")},
        {u("Behältervolumen"), u("4.000"), u("m³")},
        {u("Ziel freies Chlor im Netz"), u("0,10"), u("mg/l")},
    };
    // Two field columns; the second uses a 230-px label width for its longer captions.
    ui::fields(p, QPoint(wd.left() + 12, wd.top() + 24), 100, 70, f1, 28);
    ui::fields(p, QPoint(wd.left() + 260, wd.top() + 24), 230, 70, f2, 28);
}

// The chlorine tab: inputs, the end-of-network residual at 12 °C and 20 °C, and decay curves over
// flow time for three temperatures.
void des02(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, disinfectionApp(u("Desinfektion Lindenau.tvd")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), disinfectionTabs, 1);
    const QRect form(page.left() + 8, page.top() + 6, 230, page.height() - 12);
    ui::groupBox(p, QRect(form.left(), form.top(), form.width(), 220), u("Chlorung"));
    const std::vector<ui::Field> f{
        {u("Mittel"), u("NaOCl 13 %"), QString(), true, true},
        {u("Zugabe"), u("0,35"), u("mg/l")},
        {u("Sofortzehrung"), u("0,08"), u("mg/l")},
        {u("Zehrung k20"), u("0,042"), u("1/h")},
        {u("Temperatur"), u("12,0"), u("°C")},
        {u("Fließzeit"), u("31"), u("h")},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 24), 90, 80, f, 30);
    // Effective start = dose 0.35 − immediate demand 0.08 = 0.27 mg/l.
    const double c0 = 0.35 - 0.08;
    // Temperature-corrected decay rate per hour: k(20) = 0.042 and k(12) = 0.042 × 1.07⁻⁸ ≈
    // 0.0244.
    auto k = [](double t) {
        return 0.042 * std::pow(1.07, t - 20);
    };
    // 0.27 × exp(−0.0244 × 31) ≈ 0.27 × 0.469 ≈ 0.127 mg/l; at 20 °C, exp(−1.302) gives about
    // 0.073.
    const double end12 = c0 * std::exp(-k(12) * 31);
    ui::groupBox(p, QRect(form.left(), form.top() + 230, form.width(), 130), u("Ergebnis"));
    // 0.35 g/m³ × 240 m³/h = 84 g/h; / 1000 / 0.13 / 1.2 gives about 0.54 l/h, the delivery shown
    // in des04.
    const std::vector<ui::Field> res{
        {u("Chlor am Ende"), n2(end12), u("mg/l"), false},
        {u("im Sommer 20 °C"), n2(c0 * std::exp(-k(20) * 31)), u("mg/l"), false},
        {u("NaOCl-Lösung"), n2(0.35 * 240 / 1000 / 0.13 / 1.2), u("l/h"), false},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 254), 100, 70, res, 30);

    chart::Chart ch;
    ch.title = u("Freies Chlor über der Fließzeit im Netz");
    ch.x = {u("Fließzeit in h"), 0, 48, 6, 0};
    ch.y = {u("freies Chlor in mg/l"), 0, 0.4, 0.05, 2};
    const double temps[] = {8, 12, 20};
    const QColor colours[] = {QColor(0, 0, 190), QColor(0, 140, 0), QColor(200, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        // Each curve starts at the full dose 0.35 at t = 0, then drops to c0 at t = 0.2. The
        // near-vertical segment shows the immediate demand, and the rest is shifted by 0.2 h.
        std::vector<QPointF> pts{QPointF(0, 0.35)};
        for (int t = 0; t <= 48; ++t)
            pts.emplace_back(t + 0.2, c0 * std::exp(-k(temps[i]) * t));
        ch.series.push_back({u("%1 °C").arg(n0(temps[i])), pts, colours[i], 2.0});
    }
    // A horizontal minimum at 0.10 mg/l and a vertical marker at the 31-h flow time.
    ch.levels.push_back(
        {false, 0.1, QColor(200, 0, 0), Qt::DashLine, u("Mindestgehalt 0,10 mg/l")});
    ch.levels.push_back({true, 31, QColor(90, 90, 90), Qt::DotLine, u("letzter Verbraucher")});
    ch.legend = chart::Legend::TopRight;
    screen::chartPanel(p,
                       QRect(form.right() + 8, page.top() + 6, page.right() - form.right() - 14,
                             page.height() - 12),
                       ch);
}

// The chlorine dioxide tab: chemical demand, a chlorite gauge against its limit, and a sketch of
// the generator.
void des03(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, disinfectionApp(u("Desinfektion Lindenau.tvd")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), disinfectionTabs, 2);
    const double flow = 240;
    const double dose = 0.20;
    // 0.20 mg/l × 240 m³/h = 48 g/h.
    const double clo2 = dose * flow;                           // g/h
    // 48 × 1.68 / 0.075 / 1.06 / 1000 ≈ 1.01 l/h.
    const double chlorite = clo2 * 1.68 / 0.075 / 1.06 / 1000; // l/h NaClO2 7.5 %
    // 48 × 1.35 / 0.09 / 1.045 / 1000 ≈ 0.69 l/h.
    const double acid = clo2 * 1.35 / 0.09 / 1.045 / 1000;     // l/h HCl 9 %
    const QRect g1(page.left() + 8, page.top() + 6, 380, 170);
    ui::groupBox(p, g1, u("Erzeugung"));
    const std::vector<ui::Field> f{
        {u("Verfahren"), u("Chlorit-Salzsäure"), QString(), true, true},
        {u("Zugabe ClO2"), n2(dose), u("mg/l")},
        {u("Durchsatz"), n0(flow), u("m³/h")},
        {u("Natriumchlorit"), u("7,5 %"), QString(), true, true},
        {u("Salzsäure"), u("9 %"), QString(), true, true},
    };
    ui::fields(p, QPoint(g1.left() + 12, g1.top() + 24), 120, 150, f, 28, true);
    const QRect g2(page.left() + 8, g1.bottom() + 10, 380, 170);
    ui::groupBox(p, g2, u("Bedarf"));
    const std::vector<ui::Field> res{
        {u("Chlordioxid"), n1(clo2), u("g/h"), false},
        {u("Natriumchlorit 7,5 %"), n2(chlorite), u("l/h"), false},
        {u("Salzsäure 9 %"), n2(acid), u("l/h"), false},
        {u("Chlorit im Reinwasser"), u("0,13"), u("mg/l"), false},
        {u("Chlorat im Reinwasser"), u("0,02"), u("mg/l"), false},
    };
    ui::fields(p, QPoint(g2.left() + 12, g2.top() + 24), 150, 80, res, 28);

    // Limit gauge for chlorite.
    const QRect gauge(g1.right() + 12, page.top() + 12, page.right() - g1.right() - 20, 150);
    p.fillRect(gauge, Qt::white);
    ui::border(p, gauge, ui::Border::Sunken);
    p.setFont(ui::sansFont(11, true));
    p.setPen(Qt::black);
    p.drawText(gauge.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               u("Chlorit im Reinwasser"));
    const QRect bar(gauge.left() + 24, gauge.top() + 60, gauge.width() - 48, 28);
    p.fillRect(bar, QColor(235, 235, 235));
    // The gauge runs from 0 to 0.3 mg/l. The literal 0.13 fills 0.13 / 0.3 ≈ 43 % of the bar, and
    // the limit mark sits at 0.2 / 0.3 ≈ 67 %.
    const double fraction = 0.13 / 0.3;
    p.fillRect(QRect(bar.left(), bar.top(), static_cast<int>(bar.width() * fraction), bar.height()),
               QColor(80, 180, 90));
    p.setPen(Qt::black);
    p.drawRect(bar);
    // A 3-px red mark centred on the limit, reaching 10 px beyond the bar at both ends.
    const int limitX = bar.left() + static_cast<int>(bar.width() * 0.2 / 0.3);
    p.fillRect(QRect(limitX - 1, bar.top() - 10, 3, bar.height() + 20), QColor(200, 0, 0));
    p.setFont(ui::sansFont(10));
    p.drawText(QRect(limitX - 60, bar.bottom() + 12, 120, 16), Qt::AlignCenter,
               u("Grenzwert 0,2 mg/l"));
    p.drawText(QRect(bar.left(), bar.top() - 20, 200, 16), Qt::AlignLeft,
               u("0,13 mg/l (65 % des Grenzwerts)"));
    p.drawText(QRect(bar.left(), bar.bottom() + 12, 40, 16), Qt::AlignLeft, u("0"));
    p.drawText(QRect(bar.right() - 40, bar.bottom() + 12, 40, 16), Qt::AlignRight, u("0,3"));

    // Flow scheme of the generator.
    const QRect scheme(gauge.left(), gauge.bottom() + 12, gauge.width(),
                       page.bottom() - gauge.bottom() - 20);
    p.fillRect(scheme, Qt::white);
    ui::border(p, scheme, ui::Border::Sunken);
    // save/restore covers only the tanks and reactor; the arrows and the label after it use the
    // painter's previous state.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double x0 = scheme.left() + 20;
    const double y0 = scheme.top() + 30;
    const QRectF tankA(x0, y0, 60, 70);
    const QRectF tankB(x0, y0 + 100, 60, 70);
    const QRectF reactor(x0 + 150, y0 + 50, 70, 90);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(240, 235, 200));
    p.drawRect(tankA);
    p.setBrush(QColor(220, 235, 250));
    p.drawRect(tankB);
    p.setBrush(QColor(250, 225, 190));
    p.drawRoundedRect(reactor, 8, 8);
    p.setFont(ui::sansFont(10));
    p.drawText(tankA, Qt::AlignCenter, u("NaClO2\n7,5 %"));
    p.drawText(tankB, Qt::AlignCenter, u("HCl\n9 %"));
    p.drawText(reactor, Qt::AlignCenter, u("Reaktor"));
    p.restore();
    screen::flowArrow(p, QPointF(tankA.right(), tankA.center().y()),
                      QPointF(reactor.left(), reactor.top() + 25), QColor(120, 100, 0));
    screen::flowArrow(p, QPointF(tankB.right(), tankB.center().y()),
                      QPointF(reactor.left(), reactor.bottom() - 25), QColor(0, 90, 180));
    screen::flowArrow(p, QPointF(reactor.right(), reactor.center().y()),
                      QPointF(scheme.right() - 20, reactor.center().y()), QColor(200, 90, 0));
    ui::label(p,
              QRect(static_cast<int>(reactor.right()) + 8,
                    static_cast<int>(reactor.center().y()) - 24, 120, 20),
              u("ClO2-Lösung"));
}

// A dialog alone: the picture is the dialog window itself.
void des04(QPainter& p, const QRect& r)
{
    // The dialog fills all of r; dc is its client area, and every control below is offset from it.
    const QRect dc =
        screen::dialog(p, r, u("Dosierpumpe einstellen – Dosierstelle D2 (NaOCl)"), true);
    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 6, dc.width() - 16, 130), u("Pumpe"));
    const std::vector<ui::Field> f{
        {u("Typ"), u("Membranpumpe 2,4 l/h, 10 bar"), QString(), true, true},
        {u("Förderleistung max."), u("2,40"), u("l/h")},
        {u("Hubvolumen"), u("0,33"), u("ml")},
        {u("Hubfrequenz max."), u("120"), u("1/min")},
    };
    // Maximum flow check: 0.33 ml × 120 strokes/min ≈ 39.6 ml/min ≈ 2.4 l/h, the stated maximum.
    ui::fields(p, QPoint(dc.left() + 18, dc.top() + 28), 140, 250, f, 26);
    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 144, dc.width() - 16, 160), u("Einstellung"));
    ui::label(p, QRect(dc.left() + 18, dc.top() + 168, 110, 20), u("Hublänge:"));
    // Slider positions 0.45 and 0.50 match the 45 and 50 in the edit boxes; both are literals.
    ui::slider(p, QRect(dc.left() + 130, dc.top() + 164, 300, 26), 0.45, 10);
    ui::edit(p, QRect(dc.left() + 446, dc.top() + 166, 60, 20), u("45"), Qt::AlignRight);
    ui::label(p, QRect(dc.left() + 512, dc.top() + 166, 30, 20), u("%"));
    ui::label(p, QRect(dc.left() + 18, dc.top() + 208, 110, 20), u("Hubfrequenz:"));
    ui::slider(p, QRect(dc.left() + 130, dc.top() + 204, 300, 26), 0.50, 10);
    ui::edit(p, QRect(dc.left() + 446, dc.top() + 206, 60, 20), u("50"), Qt::AlignRight);
    ui::label(p, QRect(dc.left() + 512, dc.top() + 206, 30, 20), u("%"));
    ui::label(p, QRect(dc.left() + 18, dc.top() + 248, 200, 20), u("Förderstrom:"));
    // 45 % stroke × 50 % frequency × 2.40 l/h = 0.54 l/h, matching the NaOCl flow from des02.
    ui::readOnly(p, QRect(dc.left() + 130, dc.top() + 248, 80, 20), u("0,54"));
    ui::label(p, QRect(dc.left() + 216, dc.top() + 248, 40, 20), u("l/h"));
    ui::label(p, QRect(dc.left() + 260, dc.top() + 248, 200, 20), u("Dosis freies Chlor:"));
    ui::readOnly(p, QRect(dc.left() + 380, dc.top() + 248, 60, 20), u("0,35"));
    ui::label(p, QRect(dc.left() + 446, dc.top() + 248, 40, 20), u("mg/l"));
    ui::checkBox(p, QPoint(dc.left() + 18, dc.top() + 280),
                 u("mengenproportional über Kontaktwasserzähler"), true);
    screen::note(p, QRect(dc.left() + 8, dc.bottom() - 92, dc.width() - 16, 44),
                 u("Hublänge zwischen 30 und 100 % wählen: Unter 30 % wird die\nDosiergenauigkeit "
                   "der Membranpumpe ungenügend."),
                 screen::Note::Hint);
    screen::dialogButtons(p, dc,
                          {QStringLiteral("OK"), QStringLiteral("Abbrechen"), u("Ü&bernehmen")});
}

// The UV tab: unit data, proof of the fluence, and fluence plotted against UV transmission for
// three flows.
void des05(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, disinfectionApp(u("Desinfektion Lindenau.tvd")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), disinfectionTabs, 3);
    const QRect form(page.left() + 8, page.top() + 6, 270, page.height() - 12);
    ui::groupBox(p, QRect(form.left(), form.top(), form.width(), 250), u("UV-Anlage"));
    const std::vector<ui::Field> f{
        {u("Gerät"), u("UV 250-4 N"), QString(), true, true},
        {u("Durchfluss"), u("240"), u("m³/h")},
        {u("Strahler"), u("4 × 250"), u("W")},
        {u("UV-Transm. (1 cm)"), u("88"), u("%")},
        {u("SAK 254"), u("5,6"), u("1/m")},
        {u("Alterungsfaktor"), u("0,80"), QString()},
        {u("Verschmutzung"), u("0,90"), QString()},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 24), 114, 90, f, 30);
    ui::groupBox(p, QRect(form.left(), form.top() + 260, form.width(), 120), u("Nachweis"));
    // 512 and 400 J/m² are literals; the 512 matches the operating point computed in the chart
    // formula.
    const std::vector<ui::Field> res{
        {u("Bestrahlung"), u("512"), u("J/m²"), false},
        {u("gefordert"), u("400"), u("J/m²"), false},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 284), 114, 70, res, 30);
    screen::note(p, QRect(form.left() + 10, form.top() + 346, form.width() - 20, 26),
                 u("Anforderung erfüllt"), screen::Note::Passed);

    chart::Chart ch;
    ch.title = u("Bestrahlung über der UV-Transmission");
    ch.x = {u("UV-Transmission in % (1 cm)"), 70, 98, 2, 0};
    ch.x.labelEvery = 2;
    ch.y = {u("Bestrahlung in J/m²"), 0, 1000, 100, 0};
    const double flows[] = {180, 240, 300};
    const QColor colours[] = {QColor(0, 140, 0), QColor(0, 0, 190), QColor(200, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        // The lambda captures i by reference and runs inside chart::sample during this iteration,
        // so each series uses its own flow.
        ch.series.push_back({u("%1 m³/h").arg(n0(flows[i])),
                             chart::sample(70, 98, 29,
                                           [&](double t) {
                                               // Fluence scales with 240 / flow and with (T /
                                               // 88)^1.6, times the 0.8 ageing and 0.9 fouling
                                               // factors. At T = 88 and 240 m³/h both ratios are 1,
                                               // giving 0.72 × 712 ≈ 513; at 300 m³/h it is about
                                               // 410.
                                               return 0.8 * 0.9 * 712 * 240 / flows[i] *
                                                      std::pow((t / 100.0), 1.6) /
                                                      std::pow(0.88, 1.6);
                                           }),
                             colours[i], 2.0});
    }
    // A horizontal minimum at 400 J/m²; the note below marks the operating point at (88, 512).
    ch.levels.push_back(
        {false, 400, QColor(200, 0, 0), Qt::DashLine, u("Mindestbestrahlung 400 J/m²"), true});
    ch.notes.push_back({QPointF(88, 512), u("Betriebspunkt"), Qt::black,
                        Qt::AlignRight | Qt::AlignBottom, true, true});
    ch.legend = chart::Legend::TopLeft;
    screen::chartPanel(p,
                       QRect(form.right() + 8, page.top() + 6, page.right() - form.right() - 14,
                             page.height() - 12),
                       ch);
}

// The storage tab: one table row and one bar per chemical, with bars below 14 days of reach in a
// separate red series.
void des06(QPainter& p, const QRect& r)
{
    screen::App app =
        disinfectionApp(u("Lager Lindenau.tvd"), {QStringLiteral("Bereit"), u("Stand 24.03.2003"),
                                                  u("5 Chemikalien"), QStringLiteral("NUM")});
    // Replaces the default status widths to fit the longer second and third cells.
    app.statusWidths = {0, 120, 100, 40};
    const QRect c = screen::app(p, r, app);
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), disinfectionTabs, 5);
    struct Stock {
        const char* name;
        double perDay; // l/d
        double volume; // l
        double level;  // fraction
        const char* delivery;
    };
    const Stock stock[] = {{"Natriumhypochlorit 13 %", 13, 1000, 0.42, "16.04.2003"},
                           {"Natriumchlorit 7,5 %", 24, 1000, 0.71, "14.04.2003"},
                           {"Salzsäure 9 %", 17, 1000, 0.18, "27.03.2003"},
                           {"Natronlauge 25 %", 96, 10000, 0.55, "14.04.2003"},
                           {"Orthophosphat 10 %", 12, 1000, 0.83, "08.05.2003"}};
    ui::Grid g;
    g.headers = {u("Chemikalie"), u("Verbrauch l/d"), u("Tank l"),
                 u("Bestand l"),  u("Reichweite d"),  u("Lieferung")};
    g.widths = {180, 100, 80, 90, 100, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    chart::Chart ch;
    ch.title = u("Reichweite der Vorräte");
    ch.x = {QString(), -0.5, 4.5, 1, 0};
    ch.x.categories = {u("NaOCl"), u("NaClO2"), u("HCl"), u("NaOH"), u("Phosphat")};
    ch.y = {u("Reichweite in Tagen"), 0, 80, 10, 0};
    chart::Series ok{u("ausreichend"), {}, QColor(110, 170, 230)};
    ok.bars = true;
    chart::Series low{u("nachbestellen"), {}, QColor(230, 110, 90)};
    low.bars = true;
    for (int i = 0; i < 5; ++i) {
        // Reach = tank volume × fill fraction / daily use. HCl gives 1000 × 0.18 / 17 ≈ 10.6 days;
        // NaOCl gives 420 / 13 ≈ 32 days.
        const double days = stock[i].volume * stock[i].level / stock[i].perDay;
        g.rows.push_back({u(stock[i].name), n0(stock[i].perDay), n0(stock[i].volume),
                          n0(stock[i].volume * stock[i].level), n1(days), u(stock[i].delivery)});
        // Under 14 days the reach cell (column 4) is marked and the bar goes to the red series.
        // Splitting the bars into two series is what gives each bar its colour.
        if (days < 14) {
            g.background[{i, 4}] = ui::colour::warnCell;
            low.points.emplace_back(i, days);
        } else {
            ok.points.emplace_back(i, days);
        }
    }
    ch.series.push_back(ok);
    ch.series.push_back(low);
    // The dashed limit at 14 days uses the same threshold as the test above.
    ch.levels.push_back(
        {false, 14, QColor(200, 0, 0), Qt::DashLine, u("Bestellgrenze 14 Tage"), true});
    g.rowHeight = 20;
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 130);
    ui::grid(p, gridRect, g);
    screen::chartPanel(p,
                       QRect(page.left() + 8, gridRect.bottom() + 8, page.width() - 16,
                             page.bottom() - gridRect.bottom() - 16),
                       ch);
}

// The THM estimate: inputs and result in one child window, and THM against chlorine dose for four
// DOC values in a second one.
void des07(QPainter& p, const QRect& r)
{
    screen::App app = disinfectionApp(u("Desinfektion Lindenau.tvd"));
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect left(c.left() + 4, c.top() + 4, 250, c.height() - 8);
    const QRect lc = screen::child(p, left, u("Eingaben THM"), false);
    screen::face(p, lc);
    const std::vector<ui::Field> f{
        {u("DOC"), u("1,2"), u("mg/l")},      {u("SAK 254"), u("3,1"), u("1/m")},
        {u("Bromid"), u("0,04"), u("mg/l")},  {u("Chlorzugabe"), u("0,35"), u("mg/l")},
        {u("Kontaktzeit"), u("31"), u("h")},  {u("Temperatur"), u("12,0"), u("°C")},
        {u("pH-Wert"), u("7,65"), QString()},
    };
    ui::fields(p, QPoint(lc.left() + 10, lc.top() + 12), 90, 80, f, 28);
    ui::groupBox(p, QRect(lc.left() + 6, lc.top() + 214, lc.width() - 12, 104), u("Abschätzung"));
    // 14.5 × DOC^1.1 × Cl^0.45 × (1 − exp(−t/12)). With DOC 1.2, Cl 0.35 and t 31: 14.5 × 1.222 ×
    // 0.624 × 0.924 ≈ 10.2 µg/l. The inputs are literals matching the fields, not read from them.
    const double thm =
        14.5 * std::pow(1.2, 1.1) * std::pow(0.35, 0.45) * (1 - std::exp(-31.0 / 12.0));
    // thm × 2 equals thm / 50 × 100 %, so 10.2 µg/l shows about 20 %.
    const std::vector<ui::Field> res{
        {u("THM"), n1(thm), u("µg/l"), false},
        {u("Grenzwert"), u("50"), u("µg/l"), false},
        {u("Ausschöpfung"), n0(thm * 2), u("%"), false},
    };
    ui::fields(p, QPoint(lc.left() + 14, lc.top() + 236), 84, 70, res, 26);
    ui::button(p, QRect(lc.left() + 10, lc.top() + 330, 100, 24), u("&Berechnen"), true);
    ui::button(p, QRect(lc.left() + 118, lc.top() + 330, 100, 24), u("&Literatur..."));

    const QRect right(left.right() + 3, c.top() + 4, c.right() - left.right() - 6, c.height() - 8);
    const QRect rc = screen::child(p, right, u("Trihalogenmethane über der Chlorzugabe"));
    chart::Chart ch;
    ch.title = u("Bildung von Trihalogenmethanen (Abschätzung)");
    ch.x = {u("Chlorzugabe in mg/l"), 0, 1.2, 0.1, 1};
    ch.x.labelEvery = 2;
    ch.y = {u("THM in µg/l"), 0, 70, 10, 0};
    const double docs[] = {0.8, 1.2, 2.0, 3.0};
    const QColor colours[] = {QColor(0, 140, 0), QColor(0, 0, 190), QColor(200, 110, 0),
                              QColor(200, 0, 0)};
    // One curve per DOC value, each asking chart::sample for 25 points from 0 to 1.2 mg/l of the
    // same formula.
    for (int i = 0; i < 4; ++i)
        ch.series.push_back({u("DOC %1 mg/l").arg(n1(docs[i])),
                             chart::sample(0, 1.2, 25,
                                           [&](double cl) {
                                               return 14.5 * std::pow(docs[i], 1.1) *
                                                      std::pow(cl, 0.45) *
                                                      (1 - std::exp(-31.0 / 12.0));
                                           }),
                             colours[i], 2.0});
    ch.levels.push_back({false, 50, QColor(200, 0, 0), Qt::DashLine, u("Grenzwert 50 µg/l")});
    // The operating point repeats the thm formula with the same literals, so the marker lands on
    // the DOC 1.2 curve.
    ch.notes.push_back({QPointF(0.35, 14.5 * std::pow(1.2, 1.1) * std::pow(0.35, 0.45) *
                                          (1 - std::exp(-31.0 / 12.0))),
                        u("Betriebspunkt"), Qt::black, Qt::AlignLeft | Qt::AlignTop, true, true});
    ch.legend = chart::Legend::TopLeft;
    chart::draw(p, QRectF(rc), ch);
}

} // namespace

// Lists the deacidification slides. Each entry holds an output picture name, a width/height pair,
// a number, a flag, the German caption and the function that draws it. Only ent_05 uses the larger
// 1024 × 768 size.
std::vector<Slide> deacidSlides()
{
    return {
        {u("ent_01.jpg"),
         {800, 600},
         12,
         true,
         u("Das Modul Entsäuerung vergleicht die gängigen Verfahren: Belüftung, Filtration über "
           "halbgebranntem Dolomit und Dosierung von Natronlauge."),
         ent01},
        {u("ent_02.jpg"),
         {800, 600},
         12,
         false,
         u("Ausgangspunkt ist die Rohwasseranalyse aus dem Grundmodul. Als Ziel wird ein "
           "Sättigungsindex oder ein pH-Wert vorgegeben."),
         ent02},
        {u("ent_03.jpg"),
         {800, 600},
         12,
         false,
         u("Für die Belüftung berechnet TERVALIN die Restkohlensäure in Abhängigkeit vom "
           "Luft-Wasser-Verhältnis und der Wirksamkeit des Belüfters."),
         ent03},
        {u("ent_04.jpg"),
         {800, 600},
         10.5,
         true,
         u("Bei weichen Wässern reicht die Belüftung allein nicht aus: Das Programm zeigt den "
           "erreichbaren pH-Wert und die verbleibende Calcitlösekapazität."),
         ent04},
        {u("ent_05.jpg"),
         {1024, 768},
         12,
         true,
         u("Filtration über halbgebranntem Dolomit: Profile von pH-Wert, freier Kohlensäure und "
           "Gesamthärte über die Filterschicht."),
         ent05},
        {u("ent_06.jpg"),
         {800, 600},
         12,
         false,
         u("Aus der gebundenen Kohlensäure ergeben sich Materialverbrauch, Nachfüllintervall und "
           "die Aufhärtung des Reinwassers."),
         ent06},
        {u("ent_07.jpg"),
         {800, 600},
         12,
         false,
         u("Bei der Natronlauge-Dosierung wird die Menge für den Zielwert berechnet, in g/m³ und "
           "als Förderstrom der Dosierpumpe."),
         ent07},
        {u("ent_08.jpg"),
         {800, 600},
         12,
         true,
         u("Der Verfahrensvergleich stellt Reinwasserqualität, Chemikalienbedarf und Kosten der "
           "Varianten gegenüber."),
         ent08},
        {u("ent_09.jpg"),
         {800, 600},
         10.5,
         false,
         u("Auch Kombinationen sind möglich, etwa eine Vorbelüftung mit anschließender "
           "Feinentsäuerung durch Natronlauge."),
         ent09},
        {u("ent_10.jpg"),
         {800, 600},
         14,
         false,
         u("Alle Ergebnisse lassen sich als Bericht ausgeben und in die Planung übernehmen."),
         ent10},
    };
}

// The same structure for the iron and manganese slides; fem_09 reuses fem01's drawing under its
// dialog.
std::vector<Slide> ironManganeseSlides()
{
    return {
        {u("fem_01.jpg"),
         {800, 600},
         12,
         true,
         u("Das Modul Filtration Fe/Mn bemisst offene und geschlossene Filter für Grundwässer mit "
           "Eisen, Mangan und Ammonium."),
         fem01},
        {u("fem_02.jpg"),
         {800, 600},
         12,
         false,
         u("Aus Eisen, Mangan und Ammonium ergibt sich der Sauerstoffbedarf. TERVALIN prüft, ob "
           "die Belüftung ausreicht."),
         fem02},
        {u("fem_03.jpg"),
         {800, 600},
         12,
         false,
         u("Die Filterbemessung liefert Filterfläche, Filtergeschwindigkeit und Anzahl der Filter "
           "für den gewählten Durchsatz."),
         fem03},
        {u("fem_04.jpg"),
         {800, 600},
         12,
         false,
         u("Der Schichtaufbau des Mehrschichtfilters wird mit Körnungen und Schichthöhen "
           "maßstäblich dargestellt und geprüft."),
         fem04},
        {u("fem_05.jpg"),
         {800, 600},
         12,
         true,
         u("Die Konzentrationsprofile zeigen, in welcher Filtertiefe Eisen, Mangan und Ammonium "
           "zurückgehalten werden."),
         fem05},
        {u("fem_06.jpg"),
         {800, 600},
         12,
         false,
         u("Aus dem Anstieg des Filterwiderstands berechnet das Programm die Laufzeit bis zur "
           "nächsten Rückspülung."),
         fem06},
        {u("fem_07.jpg"),
         {800, 600},
         10.5,
         false,
         u("Das Rückspülprogramm mit Luftspülung, kombinierter Spülung und Wasserspülung – mit "
           "Spülmengen und Dauer jeder Phase."),
         fem07},
        {u("fem_08.jpg"),
         {800, 600},
         12,
         false,
         u("Spülwasseranfall und Schlammmenge gehen direkt in die Planung der "
           "Spülwasseraufbereitung ein."),
         fem08},
        {u("fem_09.jpg"),
         {800, 600},
         10.5,
         true,
         u("Ist der pH-Wert für die Entmanganung zu niedrig, schlägt TERVALIN eine vorgeschaltete "
           "Entsäuerung vor."),
         fem09},
    };
}

// The same structure for the disinfection slides. des_04 alone is a 640 × 480 picture with the
// extra PictureFormat::Bmp field, matching its .bmp name.
std::vector<Slide> disinfectionSlides()
{
    return {
        {u("des_01.jpg"),
         {800, 600},
         14,
         true,
         u("Das Modul Desinfektion berechnet die Dosierung von Chlor und Chlordioxid und bemisst "
           "UV-Anlagen."),
         des01},
        {u("des_02.jpg"),
         {800, 600},
         12,
         false,
         u("Die Chlorzehrung wird über die Fließzeit bis zum letzten Verbraucher verfolgt. So "
           "bleibt der Mindestgehalt an freiem Chlor gesichert."),
         des02},
        {u("des_03.jpg"),
         {800, 600},
         12,
         false,
         u("Für Chlordioxid berechnet das Programm den Bedarf an Natriumchlorit und Salzsäure "
           "und prüft den Grenzwert für Chlorit."),
         des03},
        {u("des_04.bmp"),
         {640, 480},
         12,
         false,
         u("Für jede Dosierstelle werden Hublänge und Hubfrequenz der Dosierpumpe für die "
           "gewünschte Konzentration ermittelt."),
         des04,
         PictureFormat::Bmp},
        {u("des_05.jpg"),
         {800, 600},
         12,
         true,
         u("Die UV-Bemessung berücksichtigt Transmission, Durchfluss und Alterung der Strahler "
           "und weist die Bestrahlung von 400 J/m² nach."),
         des05},
        {u("des_06.jpg"),
         {800, 600},
         10.5,
         false,
         u("Eine Lagerbilanz zeigt Verbrauch und Reichweite aller Dosierchemikalien und erinnert "
           "rechtzeitig an die nächste Bestellung."),
         des06},
        {u("des_07.jpg"),
         {800, 600},
         12,
         false,
         u("Aus organischem Kohlenstoff und Chlorzugabe schätzt TERVALIN die Bildung von "
           "Trihalogenmethanen ab."),
         des07},
    };
}
