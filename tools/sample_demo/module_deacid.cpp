// The deacidification module (Entsäuerung): aeration, filtration over half-burnt dolomite and
// dosing of caustic soda, alone and combined.

#include "module_pictures.h"
#include "plant_kit.h"

#include <cmath>

using ui::Icon;

namespace {

// A soft, aggressive groundwater: the case that needs a real deacidification.
water::Analysis heide()
{
    // Every screen calls this afresh, so all of them start from the same raw water. Each
    // calculation below applies its changes to a copy, and this analysis is never altered.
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

// Builds the frame settings shared by all screens of this module. Only the document title and, if
// wanted, the status bar differ from screen to screen. Callers may still change fields such as
// childMaximised before passing the result to screen::app.
screen::App deacidApp(const QString& document, const QStringList& status = {})
{
    screen::App a;
    a.module = u("Entsäuerung");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Verfahren"), QStringLiteral("&Berechnung"));
    a.tools = screen::tools({Icon::Flask, Icon::Air, Icon::Filter, Icon::Pump, Icon::Calculate,
                             Icon::Chart, Icon::Report},
                            u("Brunnen 7 Heide"), 130);
    // An empty status list selects the default four panels. The widths on the next line are given
    // per panel, so a custom list should also hold four entries.
    a.status = status.isEmpty() ? QStringList{QStringLiteral("Bereit"), u("Durchsatz 120 m³/h"),
                                              u("9,0 °C"), QStringLiteral("NUM")}
                                : status;
    a.statusWidths = {0, 130, 60, 40};
    return a;
}

// Screens pick a tab by its index into this list: 1 is the targets tab, 2 the process tab, 3 the
// results tab and 4 the comparison tab.
const QStringList deacidTabs{u("&Ausgangswasser"), u("&Zielwerte"), u("&Verfahren"),
                             u("&Ergebnisse"), u("V&ergleich")};

// Free CO2 after aeration at an air-to-water ratio.
double aeratedCo2(double co2In, double ratio, double temperature, double efficiency)
{
    const double air = water::airCo2(temperature) * 1.6; // practical limit above air equilibrium
    // Free CO2 falls exponentially from co2In toward the floor set on the line above and never
    // drops below it. A ratio of 0 returns co2In unchanged. With efficiency 0.085 and ratio 40,
    // exp(-3.4) ≈ 0.033, so about 3.3 % of the excess over the floor is left. Doubling the ratio
    // squares that remaining fraction.
    return air + (co2In - air) * std::exp(-efficiency * ratio);
}

// Amount of dolomite reacted (mmol/l) along the bed: MgO and CaCO3 parts.
water::Analysis dolomiteAfter(const water::Analysis& a, double reacted)
{
    // Every mmol/l reacted is split in a fixed 65 : 35 ratio between the MgO and CaCO3 parts.
    const double mgo = 0.65 * reacted;
    const double caco3 = 0.35 * reacted;
    // Each part raises alkalinity by two units per unit reacted, while only the carbonate part
    // adds to dic. Example: reacted = 1.0 gives mgo 0.65 and caco3 0.35, so alkalinity rises by
    // 2.0, dic and calcium by 0.35, and magnesium by 0.65.
    return water::apply(
        a, {.alkalinity = 2 * mgo + 2 * caco3, .dic = caco3, .calcium = caco3, .magnesium = mgo});
}

// Bisects the reacted dolomite amount that brings the saturation index to targetSi. This assumes
// the index rises steadily with the amount. If the target is already exceeded at 0, the result
// tends to 0. If it is not reached by 3 mmol/l, the result tends to 3.
double dolomiteNeeded(const water::Analysis& a, double targetSi)
{
    double lo = 0;
    double hi = 3;
    // Fifty halvings shrink the 3 mmol/l search interval to about 3 / 2^50 ≈ 2.7e-15. The midpoint
    // returned below is therefore effectively exact.
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (water::evaluate(dolomiteAfter(a, mid)).saturationIndex > targetSi)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
}

// Same bisection as dolomiteNeeded, but the dose is added in equal amounts to alkalinity and
// sodium. It is searched in [0, 3] mmol/l and relies on the saturation index rising with the dose.
double sodaNeeded(const water::Analysis& a, double targetSi)
{
    double lo = 0;
    double hi = 3;
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (water::evaluate(water::apply(a, {.alkalinity = mid, .sodium = mid})).saturationIndex >
            targetSi)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
}

// Fills a tab page with the raw-water table and its two buttons. The measured values come from the
// analysis itself, and the derived ones (base capacity, hardness, CO2, saturation index, calcite
// capacity) come from one evaluation of it.
void drawDeacidAnalysis(QPainter& p, const QRect& page, const water::Analysis& a)
{
    const water::Evaluation e = water::evaluate(a);
    ui::label(p, QRect(page.left() + 10, page.top() + 8, 380, 20),
              u("Übernommen aus dem Grundmodul: Rohwasser Brunnen 7 Heide.tvw"));
    ui::Grid g;
    g.headers = {u("Parameter"), u("Wert"), u("Einheit")};
    g.widths = {170, 70, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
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
    // Grid cells are addressed as {row, column}. Rows 9 and 10 are the saturation index and the
    // calcite dissolving capacity, and column 1 holds the values. Inserting or reordering rows
    // above them would move the warning colour onto the wrong cells.
    g.background[{9, 1}] = ui::colour::warnCell;
    g.background[{10, 1}] = ui::colour::warnCell;
    ui::grid(p, QRect(page.left() + 10, page.top() + 30, 340, page.height() - 76), g);
    ui::button(p, QRect(page.left() + 10, page.bottom() - 36, 130, 24), u("&Analyse wählen..."));
    ui::button(p, QRect(page.left() + 148, page.bottom() - 36, 130, 24), u("Im &Grundmodul..."));
}

// Draws the main window on the process tab, then a modal selection dialog over it. The window is
// painted first inside its own block so the dialog lands on top.
void ent01(QPainter& p, const QRect& r)
{
    {
        const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
        screen::face(p, c);
        const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 2);
        drawDeacidAnalysis(p, page, heide());
    }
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
    // The buttons are placed 26 px apart. Only index 1, the dolomite filtration entry, is drawn as
    // selected, which matches the filter picture beside the list.
    for (int i = 0; i < methods.size(); ++i)
        ui::radio(p, QPoint(dc.left() + 20, dc.top() + 30 + 26 * i), methods[i], i == 1);

    // The picture fills the dialog width left over beside the 300 px method group, less a 10 px
    // margin.
    const QRect pic(dc.left() + 318, dc.top() + 12, dc.width() - 328, 230);
    p.fillRect(pic, Qt::white);
    ui::border(p, pic, ui::Border::Sunken);
    const QRectF vessel(pic.left() + 34, pic.top() + 26, 96, 180);
    // The layers are given as name, thickness, colour and fill pattern: 2.0 of dolomite over 0.3
    // of gravel, the same build-up as on the dimensioning screen.
    filterSection(p, vessel,
                  {{u("Dolomit"), 2.0, QColor(225, 215, 185), Qt::Dense6Pattern},
                   {u("Kies"), 0.3, QColor(170, 160, 140), Qt::Dense5Pattern}},
                  0.6, true);
    // The inflow arrow enters near the top of the vessel and the outflow leaves near its bottom,
    // showing downward flow through the bed.
    screen::flowArrow(p, QPointF(pic.left() + 8, vessel.top() + 34),
                      QPointF(vessel.left() - 1, vessel.top() + 34), QColor(0, 80, 200));
    screen::flowArrow(p, QPointF(vessel.right() + 1, vessel.bottom() - 14),
                      QPointF(pic.right() - 8, vessel.bottom() - 14), QColor(0, 80, 200));
    p.setFont(ui::sansFont(10));
    p.setPen(Qt::black);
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

// Shows the targets tab: the raw-water table on the left and, to its right, the goal, plant-data
// and regulation-note boxes stacked from top to bottom.
void ent02(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 1);
    drawDeacidAnalysis(p, page, heide());

    // The goal box starts 366 px into the page, just right of the 340 px analysis grid drawn at a
    // 10 px offset. It takes the remaining width.
    const QRect goal(page.left() + 366, page.top() + 8, page.width() - 376, 200);
    ui::groupBox(p, goal, u("Ziel der Entsäuerung"));
    // Only the saturation index goal is selected. The other goals and the hardening limit are
    // drawn with their disabled flag, and the calcite-capacity and hardening units use grey text.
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

    // Each box is placed 10 px below the bottom of the one above it, so changing the goal box
    // height moves the plant and note boxes with it.
    const QRect plant(goal.left(), goal.bottom() + 10, goal.width(), 150);
    ui::groupBox(p, plant, u("Anlagendaten"));
    const std::vector<ui::Field> f{
        {u("Durchsatz"), u("120"), u("m³/h")},
        {u("Betriebszeit"), u("20"), u("h/d")},
        {u("Jahresmenge"), u("876.000"), u("m³/a"), false},
        {u("Wassertemperatur"), u("9,0"), u("°C")},
    };
    ui::fields(p, QPoint(plant.left() + 12, plant.top() + 24), 130, 80, f, 29);
    screen::note(p, QRect(goal.left(), plant.bottom() + 10, goal.width(), 40),
                 u("Trinkwasserverordnung: Calcitlösekapazität am Ausgang\ndes Wasserwerks "
                   "höchstens 5 mg/l CaCO3."),
                 screen::Note::Hint);
}

// Aeration design tab: an input form, a result box computed at the fixed 40 : 1 operating point,
// and a chart sweeping the air-to-water ratio.
void ent03(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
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
    ui::fields(p, QPoint(form.left() + 10, form.top() + 24), 90, 92, f, 30, false);
    ui::groupBox(p, QRect(form.left(), form.top() + 260, form.width(), 160),
                 u("Ergebnis bei 40 : 1"));
    // The ratio 40 and efficiency 0.085 here match the values shown in the form above. Changing
    // the form values alone does not change this result.
    const double co2 = aeratedCo2(e.freeCo2, 40, a.temperature, 0.085);
    // Only free CO2 is replaced. The new pH, saturation index and calcite capacity all follow from
    // evaluating the changed analysis.
    const water::Analysis w = water::withFreeCo2(a, co2);
    const water::Evaluation ew = water::evaluate(w);
    const std::vector<ui::Field> res{
        {u("freies CO2"), n1(co2), u("mg/l"), false},
        {u("pH-Wert"), n2(w.pH), QString(), false},
        {u("SI"), n2(ew.saturationIndex), QString(), false},
        {u("Calcitlösek."), n1(ew.calciteCapacity), u("mg/l"), false},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 284), 90, 70, res, 30);

    std::vector<QPointF> co2Line;
    std::vector<QPointF> pHLine;
    // Samples 51 points at ratios 0, 2, …, 100, covering the chart's x range exactly. For each
    // point the CO2 and the resulting pH are both plotted.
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
    // pHc is constant across the ratio, so the reference line needs only two points spanning the
    // axis from 0 to 100.
    chart::Series phc{u("pHc (Calcitsättigung)"),
                      {QPointF(0, e.pHc), QPointF(100, e.pHc)},
                      QColor(200, 0, 0),
                      1.4,
                      Qt::DashLine};
    phc.rightAxis = true;
    ch.series.push_back(phc);
    // A vertical marker at x = 40 flags the operating point used in the result box.
    ch.levels.push_back({true, 40, QColor(90, 90, 90), Qt::DotLine, u("Betriebspunkt")});
    ch.legend = chart::Legend::TopRight;
    screen::chartPanel(p,
                       QRect(form.right() + 8, page.top() + 6, page.right() - form.right() - 14,
                             page.height() - 12),
                       ch);
}

// Results tab for aeration alone, with a message dialog on top. The dialog shows that even the
// largest ratio in the table misses the target.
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
        g.rows.push_back({u("Rohwasser"), u("–"), n1(e.freeCo2), n2(a.pH), n2(e.saturationIndex),
                          n1(e.calciteCapacity), u("nein")});
        // Ratios are listed in ascending order, so row 3 of the grid (after the raw-water row at
        // 0) is the 40 : 1 operating point that is highlighted below.
        const double ratios[] = {10, 20, 40, 60, 80, 100, 150};
        for (double ratio : ratios) {
            const double co2 = aeratedCo2(e.freeCo2, ratio, a.temperature, 0.085);
            const water::Analysis w = water::withFreeCo2(a, co2);
            const water::Evaluation ew = water::evaluate(w);
            // The -0.2 threshold is the lower edge of the SI = 0.00 ± 0.20 goal set on the targets
            // tab.
            g.rows.push_back({u("Belüftung"), n0(ratio) + u(" : 1"), n1(co2), n2(w.pH),
                              n2(ew.saturationIndex), n1(ew.calciteCapacity),
                              ew.saturationIndex >= -0.2 ? u("erreicht") : u("nicht erreicht")});
        }
        // Colours column 6 by text comparison. Only the exact string "erreicht" turns green, so
        // the raw-water row's "nein" is shown red like the failures.
        for (int i = 0; i < static_cast<int>(g.rows.size()); ++i)
            g.foreground[{i, 6}] =
                g.rows[i][6] == u("erreicht") ? QColor(0, 120, 0) : QColor(200, 0, 0);
        g.selected = 3;
        ui::grid(p, page.adjusted(8, 8, -8, -8), g);
    }
    // Recomputed at 150 : 1, the last and largest ratio in the table, so the dialog quotes the
    // best case reached by aeration.
    const double co2 = aeratedCo2(e.freeCo2, 150, a.temperature, 0.085);
    const water::Analysis w = water::withFreeCo2(a, co2);
    const water::Evaluation ew = water::evaluate(w);
    const QRect d(r.center().x() - 230, r.top() + 270, 460, 200);
    const QRect dc = screen::dialog(p, d, u("Entsäuerung – Hinweis"));
    // The three %1 to %3 placeholders are filled in order with pH, saturation index and calcite
    // capacity at 150 : 1.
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

// Dolomite filter dimensioning: an input form and bed section on the left, depth profiles on the
// right, and an inflow/outflow summary grid below the chart.
void ent05(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    // A target of 0.05 rather than 0.00 is used for the dolomite variant throughout the module.
    // The comparison screens rely on getting the same value each time.
    const double needed = dolomiteNeeded(a, 0.05);
    const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 2);

    const QRect form(page.left() + 8, page.top() + 6, 300, page.height() - 12);
    ui::groupBox(p, QRect(form.left(), form.top(), form.width(), 300),
                 u("Filter mit halbgebranntem Dolomit"));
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

    // The section box takes whatever height is left below the 300 px form plus a 12 px gap.
    const QRect sec(form.left(), form.top() + 312, form.width(), form.height() - 312);
    ui::groupBox(p, sec, u("Schnitt"));
    filterSection(p, QRectF(sec.left() + 90, sec.top() + 26, 120, sec.height() - 40),
                  {{u("Dolomit"), 2.0, QColor(225, 215, 185), Qt::Dense6Pattern},
                   {u("Kies"), 0.3, QColor(170, 160, 140), Qt::Dense5Pattern}},
                  0.6, true);
    p.setFont(ui::sansFont(10));
    p.setPen(Qt::black);
    p.drawText(QRect(sec.left() + 216, sec.top() + 100, 80, 40), Qt::AlignLeft,
               u("2,00 m\nDolomit"));
    p.drawText(QRect(sec.left() + 216, sec.bottom() - 70, 80, 40), Qt::AlignLeft,
               u("0,30 m\nStützkies"));

    std::vector<QPointF> pH;
    std::vector<QPointF> co2;
    std::vector<QPointF> hardness;
    // Rate constant per metre of bed for the assumed exponential approach along the depth.
    const double k = 2.4;
    // Scales the profile so the reacted amount equals needed exactly at the 2.0 m bed bottom.
    // exp(-4.8) ≈ 0.0082, so scale ≈ 1.008 × needed, and at depth 0 nothing has reacted.
    const double scale = needed / (1 - std::exp(-k * 2.0));
    // Forty steps of 0.05 m span 0 to 2.0 m, matching both the layer height and the x axis.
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
    ch.y2 = {u("freie Kohlensäure in mg/l  /  Gesamthärte in °dH"), 0, 42, 3.5, 1};
    ch.y2.labelEvery = 2;
    ch.hasY2 = true;
    // pH goes on the left axis. CO2 and hardness share the right axis, whose 0 to 42 range has to
    // hold both the falling CO2 and the rising hardness.
    ch.series.push_back(
        {u("pH-Wert"), pH, QColor(0, 140, 0), 2.2, Qt::SolidLine, chart::Marker::None});
    chart::Series s2{u("freie Kohlensäure"), co2, QColor(0, 0, 190), 2.0, Qt::DashLine};
    s2.rightAxis = true;
    ch.series.push_back(s2);
    chart::Series s3{u("Gesamthärte"), hardness, QColor(170, 0, 0), 2.0, Qt::DashDotLine};
    s3.rightAxis = true;
    ch.series.push_back(s3);
    // Evaluates the fully reacted outflow once. That result gives the horizontal pHc line and the
    // Ablauf row of the grid below.
    const water::Evaluation ee = water::evaluate(dolomiteAfter(a, needed));
    ch.levels.push_back({false, ee.pHc, QColor(200, 0, 0), Qt::DotLine,
                         u("pHc am Ablauf %1").arg(n2(ee.pHc)), true});
    ch.legend = chart::Legend::BottomRight;
    // The chart leaves 150 px at the bottom of the page for the summary grid and the button
    // underneath it.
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
    // Row 1 is the outflow. Columns 6 and 7 are its saturation index and calcite capacity, marked
    // as meeting the target.
    g.background[{1, 6}] = ui::colour::okCell;
    g.background[{1, 7}] = ui::colour::okCell;
    ui::grid(p, QRect(chartRect.left(), chartRect.bottom() + 8, chartRect.width(), 60), g);
    screen::sideButtons(p, QRect(chartRect.left(), chartRect.bottom() + 66, chartRect.width(), 60),
                        {u("&Berechnen")}, 100);
}

// Operating-data window for the dolomite filter, with two non-maximised child windows side by
// side: a quantities table and monthly material use.
void ent06(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const double needed = dolomiteNeeded(a, 0.05);
    const water::Evaluation e0 = water::evaluate(a);
    const water::Evaluation e1 = water::evaluate(dolomiteAfter(a, needed));
    screen::App app = deacidApp(u("Entsäuerung Heide.tve"));
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);

    // 120 m³/h over 20 operating hours gives 2,400 m³ per day.
    const double flow = 120 * 20;                                      // m³/d
    // Because 1 mg/l equals 1 g/m³, multiplying the CO2 drop by m³/d gives g/d, and dividing by
    // 1000 gives kg/d. For example, a 20 mg/l drop at 2,400 m³/d binds 48 kg/d.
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
    // The sectionRows list is set empty, so this table is drawn without section header rows.
    g.sectionRows = {};
    g.selected = 4;
    g.rowHeight = 20;
    ui::grid(p, lc.adjusted(4, 4, -4, -40), g);
    ui::button(p, QRect(lc.left() + 4, lc.bottom() - 30, 110, 24), u("&Kosten..."));
    ui::button(p, QRect(lc.left() + 120, lc.bottom() - 30, 110, 24), u("&Drucken..."));

    const QRect right(left.right() + 3, c.top() + 4, c.right() - left.right() - 6, c.height() - 8);
    const QRect rc = screen::child(p, right, u("Materialverbrauch im Jahreslauf"), false);
    chart::Chart ch;
    ch.title = u("Dolomitverbrauch je Monat");
    // The x range from -0.5 to 11.5 puts each of the twelve categories at its integer centre with
    // half a slot of margin on both sides.
    ch.x = {u("Monat"), -0.5, 11.5, 1, 0};
    ch.x.categories = {u("Jan"), u("Feb"), u("Mär"), u("Apr"), u("Mai"), u("Jun"),
                       u("Jul"), u("Aug"), u("Sep"), u("Okt"), u("Nov"), u("Dez")};
    ch.y = {u("Verbrauch in t"), 0, 3.5, 0.5, 1};
    chart::Series bars{u("Verbrauch"), {}, QColor(120, 150, 210)};
    bars.bars = true;
    bars.barWidth = 0.6;
    const double season[] = {1.08, 1.06, 1.02, 0.98, 0.96, 1.0, 1.06, 1.05, 0.97, 0.95, 0.98, 1.04};
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Each bar is daily use times the days in the month times a seasonal factor, converted from kg
    // to t. For example, January with factor 1.08 and 31 days at 100 kg/d gives 3.35 t.
    for (int m = 0; m < 12; ++m)
        bars.points.emplace_back(m, material * days[m] * season[m] / 1000);
    ch.series.push_back(bars);
    ch.legend = chart::Legend::None;
    chart::draw(p, QRectF(rc), ch);
}

// Caustic soda dosing tab: the dose needed for SI = 0 is found first, then the form, pump sizing
// and the dose-response chart are all derived from it.
void ent07(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const double dose = sodaNeeded(a, 0.0);
    // Uses the same equal alkalinity and sodium increase that sodaNeeded searched with, so the
    // outflow here reaches the target it found.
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
    // Converts mmol/l to mg/l with 40 mg per mmol of NaOH. Since mg/l equals g/m³, the value
    // doubles as the g/m³ dose shown below.
    const double mgPerL = dose * 40.0;                              // mg NaOH per litre
    // g/m³ times 120 m³/h gives g/h, and dividing by 1000 gives kg/h of pure NaOH. Dividing by
    // 0.25 gives kg/h of 25 % solution, and dividing by 1.27 kg/l gives l/h. For example, 20 g/m³
    // gives 2.4 kg/h, then 9.6 kg/h, then about 7.56 l/h.
    const double litresPerHour = mgPerL * 120 / 1000 / 0.25 / 1.27; // l/h of 25 % solution
    ui::groupBox(p, QRect(form.left(), form.top() + 160, form.width(), 250), u("Dosierung"));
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
    // Sweeps the dose from 0 to 100 g/m³ in 2 g/m³ steps. Each dose is turned back into mmol/l by
    // dividing by 40, the reverse of the conversion above.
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
    // A vertical line at the computed dose, placed on the same g/m³ axis as the sweep.
    ch.levels.push_back(
        {true, mgPerL, QColor(200, 0, 0), Qt::DashLine, u("Dosis %1 g/m³").arg(n1(mgPerL))});
    ch.legend = chart::Legend::BottomRight;
    screen::chartPanel(p,
                       QRect(form.right() + 8, page.top() + 6, page.right() - form.right() - 14,
                             page.height() - 12),
                       ch);
}

// Comparison tab: four variants are computed from the same raw water, and one grid row is built
// per criterion with a column per variant.
void ent08(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const water::Evaluation e0 = water::evaluate(a);
    const QRect c = screen::app(p, r, deacidApp(u("Entsäuerung Heide.tve")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), deacidTabs, 4);

    const double co2Air = aeratedCo2(e0.freeCo2, 40, a.temperature, 0.085);
    const water::Analysis air = water::withFreeCo2(a, co2Air);
    const water::Analysis dol = dolomiteAfter(a, dolomiteNeeded(a, 0.05));
    const double soda = sodaNeeded(a, 0.0);
    const water::Analysis naoh = water::apply(a, {.alkalinity = soda, .sodium = soda});
    // The combined variant doses caustic soda after aeration, so its dose is searched on the
    // aerated water rather than the raw water.
    const double soda2 = sodaNeeded(air, 0.0);
    const water::Analysis combo = water::apply(air, {.alkalinity = soda2, .sodium = soda2});
    // Column order in the grid follows this array: aeration, dolomite, caustic soda, then aeration
    // plus caustic soda. ev[i] is the evaluation of variants[i].
    const water::Analysis variants[] = {air, dol, naoh, combo};
    water::Evaluation ev[4];
    for (int i = 0; i < 4; ++i)
        ev[i] = water::evaluate(variants[i]);

    ui::Grid g;
    g.headers = {u("Kriterium"), u("Belüftung"), u("Dolomitfilter"), u("Natronlauge"),
                 u("Belüftung + NaOH")};
    g.widths = {200, 120, 120, 120, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Adds one row by calling f on each variant's analysis and evaluation, formatting with d
    // decimals. Because it reads variants and ev by reference, they must be filled before the
    // first call.
    auto row = [&](const QString& name, auto f, int d) {
        QStringList cells{name};
        for (int i = 0; i < 4; ++i)
            cells << ui::num(f(variants[i], ev[i]), d);
        g.rows.push_back(cells);
    };
    using A = const water::Analysis&;
    using E = const water::Evaluation&;
    // Each section header's index is recorded before the header row is pushed, so the index points
    // at the header itself.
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
    g.sectionRows.push_back(static_cast<int>(g.rows.size()));
    g.rows.push_back({u("Aufwand")});
    // Same kg/d calculation as the operating-data window (CO2 drop × 2,400 m³/d / 1000 × 1.05),
    // then × 365 / 1000 for tonnes per year.
    const double dolomite = (e0.freeCo2 - ev[1].freeCo2) * 2400 / 1000 * 1.05 * 365 / 1000;
    // NaOH volume per year: the dose in mmol/l × 40 gives g/m³. Multiplying by 876 thousand m³/a
    // and dividing by 250 g NaOH per kg of 25 % solution gives tonnes of solution. Dividing by
    // 1.27 then gives m³/a.
    g.rows.push_back({u("Chemikalien / Material"), u("–"), n1(dolomite) + u(" t/a Dolomit"),
                      n1(soda * 40 * 876 / 250 / 1.27) + u(" m³/a NaOH"),
                      n1(soda2 * 40 * 876 / 250 / 1.27) + u(" m³/a NaOH")});
    g.rows.push_back({u("Energie kWh/m³"), u("0,045"), u("0,020"), u("0,004"), u("0,049")});
    g.rows.push_back({u("Investition (Schätzung)"), u("185.000 €"), u("240.000 €"), u("45.000 €"),
                      u("215.000 €")});
    g.rows.push_back({u("Betriebskosten ct/m³"), u("0,6"), u("2,1"), u("1,9"), u("1,4")});
    g.sectionRows.push_back(static_cast<int>(g.rows.size()));
    g.rows.push_back({u("Bewertung")});
    // Only the aeration column is checked against its computed calcite capacity. The other three
    // are set to "ja".
    g.rows.push_back({u("Grenzwert 5 mg/l eingehalten"),
                      ev[0].calciteCapacity <= 5 ? u("ja") : u("nein"), u("ja"), u("ja"), u("ja")});
    g.rows.push_back({u("Rang"), u("4"), u("2"), u("3"), u("1")});
    // Row 13 is the limit check: the section row 0, six criteria, the cost section row 7 with four
    // rows, and section row 12 come before it. Adding or removing a row above it shifts this index
    // and the ones below.
    for (int col = 1; col <= 4; ++col) {
        const bool ok = g.rows[13][col] == u("ja");
        g.background[{13, col}] = ok ? ui::colour::okCell : ui::colour::warnCell;
    }
    // Row 14 is the rank row, and column 4 is the top-ranked aeration plus caustic soda variant.
    // Cell {3, 1} is the aeration variant's calcite capacity.
    g.background[{14, 4}] = ui::colour::okCell;
    g.background[{3, 1}] = ui::colour::warnCell;
    g.rowHeight = 20;
    ui::grid(p, QRect(page.left() + 8, page.top() + 8, page.width() - 16, page.height() - 52), g);
    ui::label(p, QRect(page.left() + 10, page.bottom() - 38, 180, 24), u("Gewichtung der Kosten:"));
    ui::slider(p, QRect(page.left() + 160, page.bottom() - 38, 180, 26), 0.6, 5);
    ui::button(p, QRect(page.right() - 120, page.bottom() - 36, 110, 24), u("&Drucken..."));
}

// Process-line view for pre-aeration followed by fine deacidification: three stage states are
// computed once and shared by the boxes and the chart.
void ent09(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const water::Evaluation e0 = water::evaluate(a);
    const double co2Air = aeratedCo2(e0.freeCo2, 40, a.temperature, 0.085);
    const water::Analysis air = water::withFreeCo2(a, co2Air);
    const water::Evaluation ea = water::evaluate(air);
    // The dose is searched on the already aerated water, as in the comparison's combined variant.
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
    // Spreads the four 140 px boxes across the window with 20 px margins on each side. The
    // remaining width is split into three equal gaps.
    const int gap = (wc.width() - 40 - 4 * bw) / 3;
    const QString titles[] = {u("Rohwasser"), u("Flachbelüfter"), u("NaOH-Dosierung"),
                              u("Reinwasser")};
    const QColor fills[] = {QColor(210, 225, 245), QColor(225, 240, 225), QColor(250, 235, 210),
                            QColor(200, 230, 250)};
    const QString details[] = {u("pH %1 · SI %2").arg(n2(a.pH), n2(e0.saturationIndex)),
                               u("Luft/Wasser 40 : 1"), u("%1 g/m³ NaOH").arg(n1(soda * 40)),
                               u("pH %1 · SI %2").arg(n2(out.pH), n2(eo.saturationIndex))};
    for (int i = 0; i < 4; ++i) {
        const QRectF box(wc.left() + 20 + i * (bw + gap), y, bw, 60);
        screen::processBox(p, box, titles[i], fills[i], details[i]);
        // Arrows join consecutive boxes only, so the last box, the clean water, has none leading
        // out.
        if (i < 3)
            screen::flowArrow(p, QPointF(box.right() + 2, box.center().y()),
                              QPointF(box.right() + gap - 2, box.center().y()), QColor(0, 70, 180));
    }

    chart::Chart ch;
    ch.title = u("Wasserbeschaffenheit nach jeder Stufe");
    // Three categories centred at 0, 1 and 2, with half a slot of margin on each side.
    ch.x = {QString(), -0.5, 2.5, 1, 0};
    ch.x.categories = {u("Rohwasser"), u("nach Belüftung"), u("nach Natronlauge")};
    ch.y = {u("freie Kohlensäure in mg/l"), 0, 40, 5, 0};
    // A step of 0.375 across 6.0 to 9.0 gives eight intervals. Labelling every second tick shows
    // 6.0, 6.75, 7.5, 8.25 and 9.0.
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
    // Each note is anchored at the top of its bar and aligned to its bottom edge, so the text sits
    // just above the bar.
    ch.notes.push_back({QPointF(0, e0.freeCo2), n1(e0.freeCo2) + u(" mg/l"), Qt::black,
                        Qt::AlignHCenter | Qt::AlignBottom});
    ch.notes.push_back({QPointF(1, ea.freeCo2), n1(ea.freeCo2) + u(" mg/l"), Qt::black,
                        Qt::AlignHCenter | Qt::AlignBottom});
    ch.notes.push_back({QPointF(2, eo.freeCo2), n1(eo.freeCo2) + u(" mg/l"), Qt::black,
                        Qt::AlignHCenter | Qt::AlignBottom});
    ch.legend = chart::Legend::Below;
    chart::draw(p, QRectF(wc.left() + 10, y + 76, wc.width() - 20, wc.bottom() - y - 84), ch);
}

// Print preview of the dolomite variant report: a key-value table, a pH profile, explanatory text
// and a variant comparison table drawn from top to bottom on one page.
void ent10(QPainter& p, const QRect& r)
{
    const water::Analysis a = heide();
    const water::Evaluation e0 = water::evaluate(a);
    const water::Analysis out = dolomiteAfter(a, dolomiteNeeded(a, 0.05));
    const water::Evaluation e1 = water::evaluate(out);
    const QRect c =
        screen::printPreview(p, r, u("Entsäuerung"), {u("Seite 1 von 3"), u("Zoom 85 %")});
    // The page is drawn 40 px taller than the preview area, so clipping keeps it from painting
    // outside the preview.
    p.setClipRect(c);
    // The page.
    const QRect pageRect(c.center().x() - 200, c.top() + 12, 400, c.height() + 40);
    screen::paper(p, pageRect);
    // Content is inset 30 px from both sides of the page. y advances downward as each block is
    // drawn.
    const int left = pageRect.left() + 30;
    const int w = pageRect.width() - 60;
    int y = pageRect.top() + 26;
    p.setFont(ui::sansFont(13, true));
    p.setPen(QColor(0, 40, 110));
    p.drawText(QRect(left, y, w, 18), Qt::AlignLeft, u("Entsäuerung Brunnen 7 Heide"));
    p.setFont(ui::sansFont(8));
    p.setPen(QColor(90, 90, 90));
    // Drawn into the same rectangle as the title but right-aligned, so both share one line.
    p.drawText(QRect(left, y, w, 18), Qt::AlignRight, u("Variante 2: Dolomitfilter"));
    y += 22;
    p.fillRect(QRect(left, y, w, 1), QColor(0, 40, 110));
    y += 8;
    p.setFont(ui::sansFont(8));
    p.setPen(Qt::black);
    const QStringList rows{
        u("Durchsatz|120 m³/h"),
        u("Filter|2 × Ø 2,80 m, Schicht 2,00 m"),
        u("pH Zulauf / Ablauf|%1 / %2").arg(n2(a.pH), n2(out.pH)),
        u("SI Zulauf / Ablauf|%1 / %2").arg(n2(e0.saturationIndex), n2(e1.saturationIndex)),
        u("Calcitlösekapazität Ablauf|%1 mg/l").arg(n1(e1.calciteCapacity)),
        u("Aufhärtung|%1 °dH").arg(n2(e1.hardnessDH - e0.hardnessDH))};
    // Each row's text before the '|' is drawn as the label in a 160 px column, and the text after
    // it as the value. A thin grey rule follows each 13 px row.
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
    const double needed = dolomiteNeeded(a, 0.05);
    for (int i = 0; i <= 40; ++i) {
        const double z = 0.05 * i;
        // Same depth profile as the dimensioning screen, with k = 2.4 written inline. exp(-4.8) is
        // exp(-2.4 × 2.0), so the reacted amount reaches needed exactly at 2.0 m.
        pH.emplace_back(
            z, dolomiteAfter(a, needed / (1 - std::exp(-4.8)) * (1 - std::exp(-2.4 * z))).pH);
    }
    ch.series.push_back({u("pH-Wert"), pH, QColor(0, 0, 0), 1.4});
    ch.legend = chart::Legend::None;
    chart::draw(p, QRectF(left, y, w, 170), ch);
    y += 180;
    p.setFont(ui::serifFont(9));
    p.drawText(QRect(left, y, w, 120), Qt::TextWordWrap,
               u("Mit der Filtration über halbgebranntem Dolomit wird das Wasser sicher in das "
                 "Kalk-Kohlensäure-Gleichgewicht gebracht. Die Aufhärtung bleibt gering, der "
                 "Grenzwert der Calcitlösekapazität wird eingehalten. Der Materialverbrauch ist "
                 "im Anhang aufgeführt."));
    // Only 62 px are advanced even though the text box is 120 px tall. This leaves room for about
    // four lines of wrapped text before the next heading.
    y += 62;
    p.setFont(ui::sansFont(10, true));
    p.setPen(QColor(0, 40, 110));
    p.drawText(QRect(left, y, w, 14), Qt::AlignLeft, u("Vergleich der Varianten"));
    y += 18;
    p.setFont(ui::sansFont(8));
    p.setPen(Qt::black);
    const QStringList cmp{u("Variante|SI Ablauf|Kosten ct/m³"), u("1  Belüftung|-1,27|0,6"),
                          u("2  Dolomitfilter|0,05|2,1"), u("3  Natronlauge|0,00|1,9"),
                          u("4  Belüftung + NaOH|0,00|1,4")};
    // Row 0 is the header and gets a tinted background. Each row is split at '|' into three 120 px
    // columns.
    for (int i = 0; i < cmp.size(); ++i) {
        if (i == 0)
            p.fillRect(QRect(left, y, w, 13), QColor(225, 230, 240));
        for (int k = 0; k < 3; ++k)
            p.drawText(QRect(left + 4 + k * 120, y, 116, 13), Qt::AlignLeft | Qt::AlignVCenter,
                       cmp[i].section(u'|', k, k));
        y += 13;
    }
}

} // namespace

// clang-format off
std::vector<Picture> deacidPictures()
{
    // Each entry pairs an output file name with the picture size in pixels and the function that
    // paints it. ent05 alone is rendered at 1024 × 768 for its denser layout.
    return {
        {u("ent_01.jpg"), {800, 600},  ent01},
        {u("ent_02.jpg"), {800, 600},  ent02},
        {u("ent_03.jpg"), {800, 600},  ent03},
        {u("ent_04.jpg"), {800, 600},  ent04},
        {u("ent_05.jpg"), {1024, 768}, ent05},
        {u("ent_06.jpg"), {800, 600},  ent06},
        {u("ent_07.jpg"), {800, 600},  ent07},
        {u("ent_08.jpg"), {800, 600},  ent08},
        {u("ent_09.jpg"), {800, 600},  ent09},
        {u("ent_10.jpg"), {800, 600},  ent10},
    };
}
// clang-format on
