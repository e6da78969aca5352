// The module for pipes and tanks (Rohrleitung/Behälter): how a water treats the materials of the
// network, the house installations and the tanks.

#include "module_pictures.h"
#include "plant_kit.h"

#include <algorithm>
#include <cmath>

using ui::Icon;

namespace {

// Builds the application frame that every slide of this module shares. The caller supplies the
// document title and may supply its own status bar texts; without them, four default texts are
// used.
screen::App pipeApp(const QString& document, const QStringList& status = {})
{
    screen::App a;
    a.module = u("Rohrleitung/Behälter");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Netz"), QStringLiteral("&Werkstoffe"));
    a.tools = screen::tools({Icon::Flask, Icon::Pipe, Icon::Tank, Icon::Network, Icon::Calculate,
                             Icon::Chart, Icon::Report},
                            u("Reinwasser Lindenau"), 140);
    // An empty list, which is the default argument, selects the four standard texts. Any non-empty
    // list replaces them as a whole, so the two are never mixed.
    a.status = status.isEmpty()
                   ? QStringList{QStringLiteral("Bereit"), u("Hochzone: 412 Abschnitte, 48,6 km"),
                                 u("Reinwasser Lindenau"), QStringLiteral("NUM")}
                   : status;
    // These four widths match the four default status texts. A caller that passes a different
    // number of texts sets statusWidths itself afterwards, as rl06 does for five.
    a.statusWidths = {0, 210, 130, 40};
    return a;
}

// Slides pick their page by its index in this list: 1 materials, 2 corrosion, 3 copper/zinc, 5
// tanks, 6 measures. Inserting or reordering a tab therefore moves slides onto other pages.
const QStringList pipeTabs{u("&Wasser"), u("W&erkstoffe"), u("&Korrosion"), u("K&upfer/Zink"),
                           u("&Netz"),   u("&Behälter"),   u("&Maßnahmen")};

// Reservoir water as delivered: conditioned at its own works.
water::Analysis deliveredReservoir()
{
    // Starts from the sample reservoir analysis and replaces only pH and KS4.3; every other value
    // stays as sample::reservoir gives it.
    water::Analysis w = sample::reservoir();
    w.pH = 8.05;
    // A KS4.3 of 0.62 is below the 1.0 limit used in risk(). This water is therefore high risk for
    // grey cast iron, steel and galvanised steel whatever its other values, and at least medium
    // for ductile iron and fibre cement.
    w.ks43 = 0.62;
    return w;
}

// Quotients of the corrosion assessment, from concentrations in mmol/l.
double quotientS1(const water::Analysis& a)
{
    // Chloride plus twice the sulfate, each divided by its water:: constant, is divided by KS4.3.
    // A chloride term of 1.0 and a sulfate term of 0.5 give 2.0; with KS4.3 = 2.5 the quotient is
    // 0.8. KS4.3 is used as it stands, so the analysis must carry a non-zero value.
    return (a.chloride / water::mCl + 2 * a.sulfate / water::mSO4) / a.ks43;
}
double quotientS2(const water::Analysis& a)
{
    // Uses the same numerator as S1 but divides it by the nitrate term. The floor of 0.01 keeps a
    // nitrate-free water from dividing by zero, so a numerator of 1.0 with no nitrate gives S2 =
    // 100.
    return (a.chloride / water::mCl + 2 * a.sulfate / water::mSO4) /
           std::max(a.nitrate / water::mNO3, 0.01);
}

// Likelihood of corrosion damage of a material in a water: 0 low, 1 medium, 2 high.
int risk(int material, const water::Analysis& a)
{
    // Each call evaluates the analysis afresh. The saturation index, KB8.2 and calcite dissolving
    // capacity below come from this evaluation; the other criteria are read straight from the
    // analysis.
    const water::Evaluation e = water::evaluate(a);
    switch (material) {
    // Ferrous pipes are high risk when the water is clearly undersaturated (SI below -0.5) or
    // poorly buffered (KS4.3 below 1.0). They are low only when all four favourable conditions
    // hold together, otherwise medium. KS4.3 2.5, calcium 40, SI -0.1 and S1 0.3 give 0; the same
    // water with SI -0.6 gives 2.
    case GreyCast:
    case Steel:
        if (e.saturationIndex < -0.5 || a.ks43 < 1.0)
            return 2;
        return a.ks43 >= 2.0 && a.calcium >= 20 && e.saturationIndex >= -0.2 && quotientS1(a) < 0.5
                   ? 0
                   : 1;
    // For the low class, galvanised steel also needs S2 of at least 3. A water with little nitrate
    // relative to chloride and sulfate therefore stays medium even when its pH and KS4.3 are good.
    case Galvanised:
        if (a.pH < 7.0 || a.ks43 < 1.0)
            return 2;
        return a.pH >= 7.3 && a.ks43 >= 2.0 && quotientS2(a) >= 3 && quotientS1(a) < 0.5 ? 0 : 1;
    // Copper is judged only on pH and KB8.2. pH 7.2 with KB8.2 0.4 is medium because pH is below
    // 7.4; pH 7.6 with KB8.2 1.2 is high because of the base capacity.
    case Copper:
        if (a.pH < 7.0 || e.kb82 > 1.0)
            return 2;
        return a.pH >= 7.4 && e.kb82 < 0.5 ? 0 : 1;
    // Stainless steel never reaches the high class; only chloride above 250 lifts it to medium.
    case Stainless:
        return a.chloride > 250 ? 1 : 0;
    // Cement-bearing materials depend on the calcite dissolving capacity: above 15 is high and
    // above 5 is medium. KS4.3 below 1.0 or sulfate above 250 also give medium.
    case Ductile:
    case FibreCement:
        if (e.calciteCapacity > 15)
            return 2;
        return e.calciteCapacity > 5 || a.ks43 < 1.0 || a.sulfate > 250 ? 1 : 0;
    // Every other material index, PVC and PE among them, counts as low risk.
    default:
        return 0;
    }
}

// Any level other than 0 or 1, including values out of range, is shown as the high class.
QString riskText(int level)
{
    return level == 0 ? u("gering") : level == 1 ? u("mittel") : u("hoch");
}

// Uses the same three classes as riskText; every level other than 0 or 1 falls to the warning
// colour.
QColor riskColour(int level)
{
    return level == 0   ? ui::colour::okCell
           : level == 1 ? ui::colour::amberCell
                        : ui::colour::warnCell;
}

// One row of the pipe-section table. material is an index into materials() and matches the
// material constants used by risk(); length is in metres, as the table header shows.
struct Section {
    QString id;
    QString street;
    int material;
    int dn;
    int length;
    int year;
    int damages; // in the last ten years
};

// The pipe sections of the sample network, the same on every slide.
std::vector<Section> sections()
{
    const char* streets[] = {"Am Eichberg",   "Lindenallee",    "Mühlenweg",   "Kirchstraße",
                             "Gartenstraße",  "Ostfelder Weg",  "Schulstraße", "Bahnhofstraße",
                             "Hauptstraße",   "Wiesengrund",    "Am Hang",     "Birkenweg",
                             "Brunnenstraße", "Zum Wasserwerk", "Feldstraße",  "Rosenweg"};
    // All draws come from this one generator in a fixed order. That is why every material branch
    // below draws exactly once: each section then uses the same number of draws.
    Random rnd(QStringLiteral("rl_sections"));
    std::vector<Section> list;
    // Always 24 sections, and rl01 lists all of them.
    for (int i = 0; i < 24; ++i) {
        Section s;
        // The number rises by 7 per section plus a random offset and is padded to four digits. The
        // first section gets L-0101 or a little more; the 24th starts at 262, giving L-0262 or
        // above.
        s.id = QStringLiteral("L-%1").arg(101 + i * 7 + static_cast<int>(rnd.uniform(0, 6)), 4, 10,
                                          QLatin1Char('0'));
        // Streets are chosen by formula, not at random, and they repeat. i = 1 gives (5 + 0) % 16
        // = 5 and i = 4 gives (20 + 1) % 16 = 5, so both sections lie in Ostfelder Weg.
        s.street = u(streets[(i * 5 + i / 4) % 16]);
        // Years start at 1928. The era chooses the material below, so older sections are cast iron
        // or steel and only sections from 1992 on can be PE.
        s.year = 1928 + static_cast<int>(rnd.uniform(0, 75));
        if (s.year < 1965)
            s.material = rnd.uniform() < 0.75 ? GreyCast : Steel;
        else if (s.year < 1980)
            s.material = rnd.uniform() < 0.5 ? FibreCement : PVC;
        else if (s.year < 1992)
            s.material = rnd.uniform() < 0.6 ? Ductile : PVC;
        else
            s.material = rnd.uniform() < 0.55 ? PE : Ductile;
        // 100 and 150 appear twice, so they are drawn twice as often as the other diameters. The
        // index from uniform(0, 7) addresses the seven entries.
        const int dns[] = {80, 100, 100, 150, 150, 200, 300};
        s.dn = dns[static_cast<int>(rnd.uniform(0, 7))];
        // Lengths are multiples of 10 m, with 60 m the shortest.
        s.length = 10 * static_cast<int>(rnd.uniform(6, 46));
        // Age is counted up to 2003. Capping it at ten years below matches the ten-year damage
        // window of the damages field.
        const double age = 2003 - s.year;
        // Damage rate per 100 m and year, by material. Ductile iron, PE and any material not
        // listed share the lowest rate.
        const double rate = s.material == GreyCast      ? 0.09
                            : s.material == Steel       ? 0.07
                            : s.material == FibreCement ? 0.04
                            : s.material == PVC         ? 0.03
                                                        : 0.006;
        // The result is truncated to an integer. A grey-cast section of 200 m from 1938 gives 0.09
        // × 2 × 10 = 1.8; the random factor of 0.2 to 1.8 then yields anything from 0 to 3
        // damages.
        s.damages =
            static_cast<int>(rate * s.length / 100.0 * std::min(age, 10.0) * rnd.uniform(0.2, 1.8));
        list.push_back(s);
    }
    return list;
}

// Network overview slide: a docked tree on the left and, in the workspace, a child window listing
// all sample sections with their corrosion risk.
void rl01(QPainter& p, const QRect& r)
{
    screen::App app = pipeApp(QString());
    // Not maximised, so the child window is drawn with its own frame inside the workspace instead
    // of filling the client area.
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    const QRect panel(c.left(), c.top(), 196, c.height());
    const QRect treeArea = screen::dockPanel(p, panel, u("Netz und Behälter"));
    // Each entry starts with its depth in the tree (0 root, 1 group, 2 item), followed by its text
    // and icon; the remaining flags are passed through to ui::tree.
    ui::tree(p, treeArea,
             {{0, u("Wasserwerk Lindenau"), Icon::Database, true, true},
              {1, u("Hochzone"), Icon::Network, true, true},
              {2, u("Zubringer Eichberg"), Icon::Pipe},
              {2, u("Ortsnetz Lindenau"), Icon::Pipe, false, false, true},
              {2, u("Ortsnetz Ostfeld"), Icon::Pipe},
              {2, u("Gewerbegebiet Nord"), Icon::Pipe},
              {1, u("Tiefzone"), Icon::Network, false, true},
              {1, u("Behälter"), Icon::Folder, true, true},
              {2, u("Hochbehälter Eichberg"), Icon::Tank},
              {2, u("Reinwasserkammer WW"), Icon::Tank},
              {2, u("Wasserturm Ostfeld"), Icon::Tank},
              {1, u("Hausinstallationen"), Icon::Folder, true, true},
              {2, u("Schule Lindenallee"), Icon::Document},
              {2, u("Kreiskrankenhaus"), Icon::Document},
              {1, u("Wässer"), Icon::Folder, true, true},
              {2, u("Reinwasser Lindenau"), Icon::Drop},
              {2, u("Mischwasser Hochzone"), Icon::Drop},
              {2, u("Talsperre Grauwald"), Icon::Drop}});

    // The dock takes a fixed 196 pixels on the left. The workspace starts three pixels to its
    // right and runs to the client's right edge.
    const QRect ws(panel.right() + 3, c.top(), c.right() - panel.right() - 2, c.height());
    screen::workspace(p, ws);
    const QRect w = ws.adjusted(6, 6, -6, -6);
    const QRect wc = screen::child(p, w, u("Leitungsabschnitte – Ortsnetz Lindenau"));
    screen::face(p, wc);
    ui::label(p, QRect(wc.left() + 6, wc.top() + 4, 60, 21), u("Wasser:"));
    ui::combo(p, QRect(wc.left() + 58, wc.top() + 4, 170, 21), u("Reinwasser Lindenau"));
    ui::checkBox(p, QPoint(wc.left() + 244, wc.top() + 8), u("nur erhöhtes Risiko"), false);

    // The risk column is computed for the pure water named in the combo above. Changing this water
    // changes the class and colour of every row.
    const water::Analysis a = pureWater();
    ui::Grid g;
    g.headers = {u("Abschnitt"), u("Straße"),  u("Werkstoff"), u("DN"),
                 u("Länge m"),   u("Baujahr"), u("Schäden"),   u("Korrosion")};
    g.widths = {62, 108, 62, 36, 56, 54, 54, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    g.lines = false;
    int row = 0;
    // sections() rebuilds the list on each call. row counts positions in it because the background
    // and foreground maps are keyed by (row, column).
    for (const Section& s : sections()) {
        const int level = risk(s.material, a);
        g.rows.push_back({s.id, s.street, materials()[s.material].shortName, QString::number(s.dn),
                          QString::number(s.length), QString::number(s.year),
                          QString::number(s.damages), riskText(level)});
        // Column 7 is the risk column; its cell takes the colour of the class.
        g.background[{row, 7}] = riskColour(level);
        // A section with three or more damages gets its damage count in red.
        if (s.damages >= 3)
            g.foreground[{row, 6}] = QColor(200, 0, 0);
        ++row;
    }
    g.selected = 5;
    ui::grid(p, QRect(wc.left() + 2, wc.top() + 30, wc.width() - 4, wc.height() - 32), g);
}

// Materials page: the material list, copper's limits for drinking water, and copper's class in
// each water of the project.
void rl02(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, pipeApp(u("Hochzone Lindenau.tvr")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), pipeTabs, 1);

    ui::Grid g;
    g.headers = {u("Werkstoff"), u("Kurzz."), u("Einsatz")};
    g.widths = {196, 56, 0};
    int row = 0;
    // Rows follow the order of materials(), so row index equals material index. That is what lets
    // g.selected = Copper below mark the copper row.
    for (const MaterialInfo& m : materials()) {
        g.rows.push_back({m.name, m.shortName, m.use});
        g.foreground[{row, 1}] = m.colour;
        ++row;
    }
    g.selected = Copper;
    g.rowHeight = 20;
    const QRect list(page.left() + 8, page.top() + 8, 390, 210);
    ui::grid(p, list, g);
    const QStringList buttons{u("&Neu..."), u("&Kopieren"), u("&Bearbeiten..."), u("&Löschen")};
    for (int i = 0; i < buttons.size(); ++i)
        ui::button(p, QRect(page.left() + 8 + 98 * i, list.bottom() + 8, 92, 23), buttons[i], false,
                   i != 3);

    // The property group fills the page width to the right of the list, less an 18-pixel margin.
    const QRect props(list.right() + 10, page.top() + 2, page.right() - list.right() - 18,
                      page.height() - 62);
    ui::groupBox(p, props, u("Kupfer – Einsatzgrenzen im Trinkwasser"));
    const std::vector<ui::Field> f{
        {u("pH-Wert mindestens"), u("7,40"), QString()},
        {u("bei pH 7,0 … 7,4: TOC höchstens"), u("1,5"), u("mg/l")},
        {u("Basekapazität KB8,2 höchstens"), u("1,00"), u("mmol/l")},
        {u("Sulfat höchstens"), u("240"), u("mg/l")},
        {u("Sauerstoff mindestens"), u("3,0"), u("mg/l")},
        {u("Temperatur höchstens"), u("70"), u("°C")},
        {u("Fließgeschwindigkeit höchstens"), u("2,0"), u("m/s")},
    };
    // These limits are fixed text, not read from risk(). risk() does use pH 7.4 and KB8.2 1.0
    // among its limits, but TOC, sulfate, oxygen, temperature and flow speed take no part in it.
    ui::fields(p, QPoint(props.left() + 10, props.top() + 24), 196, 60, f, 27);
    ui::label(p, QRect(props.left() + 10, props.top() + 216, 200, 18),
              u("Zu prüfende Korrosionsarten:"), Qt::AlignLeft | Qt::AlignVCenter, true);
    const QStringList kinds{u("Flächenkorrosion (Kupferabgabe)"), u("Lochkorrosion Typ I"),
                            u("Lochkorrosion Typ II (Warmwasser)"), u("Erosionskorrosion"),
                            u("Spannungsrisskorrosion")};
    // The first four kinds are drawn checked; stress corrosion cracking is unchecked.
    for (int i = 0; i < kinds.size(); ++i)
        ui::checkBox(p, QPoint(props.left() + 16, props.top() + 240 + 22 * i), kinds[i], i < 4);
    ui::combo(p, QRect(props.left() + 10, props.bottom() - 28, props.width() - 20, 21),
              u("Regelwerk: Allgemein anerkannte Regeln der Technik"));

    // The material's behaviour in the waters of the project.
    const QRect waters(page.left() + 8, list.bottom() + 42, 390, 130);
    ui::groupBox(p, waters, u("Kupfer in den Wässern des Projekts"));
    // ws and names are parallel arrays of four. An entry added to one must also go into the other
    // and into the loop bound.
    const water::Analysis ws[] = {pureWater(), sample::wellLindenau(), sample::wellGravelPit(),
                                  deliveredReservoir()};
    const QString names[] = {u("Reinwasser Lindenau"), u("Rohwasser Brunnen 3"),
                             u("Brunnen 5 Kiesgrube"), u("Talsperre Grauwald")};
    for (int i = 0; i < 4; ++i) {
        const int level = risk(Copper, ws[i]);
        // Rows sit 24 pixels apart. Each holds a swatch in the class colour, the water's name, and
        // its pH and KB8.2 with the class in words.
        const int y = waters.top() + 24 + 24 * i;
        p.fillRect(QRect(waters.left() + 12, y + 3, 14, 14), riskColour(level));
        ui::border(p, QRect(waters.left() + 12, y + 3, 14, 14), ui::Border::ThinSunken);
        ui::label(p, QRect(waters.left() + 34, y, 170, 20), names[i]);
        // KB8.2 is evaluated again here, separately from the evaluation inside risk().
        ui::label(p, QRect(waters.left() + 200, y, 180, 20),
                  u("pH %1, KB8,2 %2 → %3")
                      .arg(n2(ws[i].pH), n2(water::evaluate(ws[i]).kb82), riskText(level)));
    }

    screen::note(p, QRect(page.left() + 8, page.bottom() - 52, page.width() - 16, 44),
                 u("Die Grenzen gelten für Kaltwasser. Für Warmwasser über 60 °C werden "
                   "zusätzlich Sulfat und Hydrogencarbonat bewertet."),
                 screen::Note::Hint);
}

// The likelihood of each kind of corrosion for a material, in percent, for the bar chart.
struct KindOfCorrosion {
    // Full name of the kind; rl03's overall assessment quotes it for the highest bar.
    QString name;
    QString shortName; // under the bar
    double value;      // 0 … 100
};

// Builds six kinds for galvanised steel from linear formulas in pH, KS4.3, SI, S1 and S2. Each
// result is clamped to 3…97, so no bar vanishes or reaches the top of the 0…100 axis.
std::vector<KindOfCorrosion> galvanisedKinds(const water::Analysis& a)
{
    const water::Evaluation e = water::evaluate(a);
    const double s1 = quotientS1(a);
    const double s2 = quotientS2(a);
    auto clampPct = [](double v) {
        return std::clamp(v, 3.0, 97.0);
    };
    // Worked values: SI -0.3 and KS4.3 2.0 give 30 + 12 + 6 = 48 for Flächenk.; S1 0.5 gives 48
    // for Muldenk.; S2 3 gives 33 for selektiv. pH 8.0 gives 12 - 15 = -3 for H2-Bildung, which
    // the clamp raises to 3.
    return {
        {u("Flächenkorrosion"), u("Flächenk."),
         clampPct(30 - 40 * e.saturationIndex + 12 * (2.5 - a.ks43))},
        {u("Muldenkorrosion"), u("Muldenk."), clampPct(18 + 60 * s1)},
        {u("Lochkorrosion"), u("Lochk."), clampPct(10 + 45 * s1 - 4 * (a.pH - 7))},
        {u("Selektive Korrosion"), u("selektiv"), clampPct(75 - 14 * s2)},
        {u("Zinkgeriesel"), u("Geriesel"), clampPct(20 + 18 * (a.ks43 - 3.5) + 20 * (7.6 - a.pH))},
        {u("Wasserstoffbildung"), u("H2-Bildung"), clampPct(12 + 25 * (7.4 - a.pH))},
    };
}

// Corrosion page for galvanised steel. It shows a table of water parameters with their favourable
// ranges, the boundary conditions, an overall assessment, and a bar chart of the six corrosion
// kinds.
void rl03(QPainter& p, const QRect& r)
{
    const water::Analysis a = pureWater();
    const water::Evaluation e = water::evaluate(a);
    const QRect c = screen::app(p, r, pipeApp(u("Hochzone Lindenau.tvr")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), pipeTabs, 2);

    const QRect left(page.left() + 8, page.top() + 6, 270, page.height() - 12);
    ui::label(p, QRect(left.left(), left.top(), 70, 21), u("Werkstoff:"));
    ui::combo(p, QRect(left.left() + 66, left.top(), left.width() - 66, 21),
              materials()[Galvanised].name);
    ui::Grid g;
    g.headers = {u("Kenngröße"), u("Wert"), u("günstig")};
    g.widths = {138, 56, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    const double s1 = quotientS1(a);
    const double s2 = quotientS2(a);
    const std::vector<KindOfCorrosion> kinds = galvanisedKinds(a);
    // Row order matters: the two background entries below address row 6 (Quotient S1) and row 7
    // (Quotient S2) by index.
    g.rows = {{u("pH-Wert"), n2(a.pH), u("≥ 7,3")},
              {u("Säurekapazität KS4,3"), n2(a.ks43), u("≥ 2,0 mmol/l")},
              {u("Calcium"), n1(a.calcium), u("≥ 20 mg/l")},
              {u("Sauerstoff"), n1(a.oxygen), u("≥ 3 mg/l")},
              {u("Sättigungsindex SI"), n2(e.saturationIndex), u("≥ -0,2")},
              {u("Calcitlösekapazität"), n1(e.calciteCapacity), u("≤ 5 mg/l")},
              {u("Quotient S1"), n2(s1), u("< 0,5")},
              {u("Quotient S2"), n2(s2), u("> 3")},
              {u("Leitfähigkeit µS/cm"), n0(e.conductivity), u("–")},
              {u("Temperatur °C"), n1(a.temperature), u("Kaltwasser")}};
    // S1 shows the ok colour below 0.5 and S2 above 3; otherwise the cell is amber.
    g.background[{6, 1}] = s1 < 0.5 ? ui::colour::okCell : ui::colour::amberCell;
    g.background[{7, 1}] = s2 > 3 ? ui::colour::okCell : ui::colour::amberCell;
    g.rowHeight = 19;
    const QRect gridRect(left.left(), left.top() + 28, left.width(), 216);
    ui::grid(p, gridRect, g);
    ui::groupBox(p, QRect(left.left(), gridRect.bottom() + 6, left.width(), 100),
                 u("Randbedingungen"));
    ui::radio(p, QPoint(left.left() + 12, gridRect.bottom() + 28), u("Kaltwasser"), true);
    ui::radio(p, QPoint(left.left() + 120, gridRect.bottom() + 28), u("Warmwasser 60 °C"), false);
    ui::checkBox(p, QPoint(left.left() + 12, gridRect.bottom() + 52),
                 u("Mischinstallation mit Kupfer"), false);
    ui::checkBox(p, QPoint(left.left() + 12, gridRect.bottom() + 76), u("lange Stagnation (> 4 h)"),
                 true);
    // galvanisedKinds always returns six entries, so worst is never end(). On equal values
    // max_element keeps the first, so the earlier kind in the list is named.
    const auto worst = std::max_element(
        kinds.begin(), kinds.end(),
        [](const KindOfCorrosion& x, const KindOfCorrosion& y) { return x.value < y.value; });
    // The overall class comes from risk(), not from the bar values. The note only names the
    // highest bar as the decisive kind.
    screen::note(p, QRect(left.left(), gridRect.bottom() + 114, left.width(), 60),
                 u("Gesamtbewertung: %1. Maßgebend ist die %2 (S1 = %3).")
                     .arg(riskText(risk(Galvanised, a)), worst->name, n2(s1)),
                 screen::Note::Hint);
    ui::button(p, QRect(left.left(), left.bottom() - 24, 120, 24), u("&Berechnen"), true);
    ui::button(p, QRect(left.left() + 128, left.bottom() - 24, 120, 24), u("&Erläuterung..."));

    chart::Chart ch;
    ch.title = u("Korrosionswahrscheinlichkeit – Stahl, feuerverzinkt");
    // The x range runs from -0.5 to count - 0.5, which centres bar i on value i with half a unit
    // free at each end. Six kinds give -0.5…5.5.
    ch.x = {QString(), -0.5, static_cast<double>(kinds.size()) - 0.5, 1, 0};
    for (const KindOfCorrosion& k : kinds)
        ch.x.categories << k.shortName;
    ch.y = {u("Wahrscheinlichkeit in %"), 0, 100, 10, 0};
    // Three background bands meeting at 33 and 66 percent, the same bounds that sort the bars into
    // the three coloured series below.
    ch.bands.push_back({false, 0, 33, QColor(225, 245, 225), QString()});
    ch.bands.push_back({false, 33, 66, QColor(255, 247, 214), QString()});
    ch.bands.push_back({false, 66, 100, QColor(255, 228, 228), QString()});
    chart::Series low{u("gering"), {}, QColor(60, 170, 80)};
    chart::Series mid{u("mittel"), {}, QColor(230, 170, 0)};
    chart::Series high{u("hoch"), {}, QColor(210, 50, 40)};
    // Pointers let one loop set the bar style of all three local series before they are assigned
    // to ch.series.
    for (chart::Series* s : {&low, &mid, &high}) {
        s->bars = true;
        s->barWidth = 0.55;
    }
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const double v = kinds[static_cast<size_t>(i)].value;
        (v < 33 ? low : v < 66 ? mid : high).points.emplace_back(i, v);
        // A label with the rounded percentage sits above each bar at its x index.
        ch.notes.push_back(
            {QPointF(i, v), n0(v) + u(" %"), Qt::black, Qt::AlignHCenter | Qt::AlignBottom});
    }
    // Assigned after the loop, because the three series are only filled there.
    ch.series = {low, mid, high};
    ch.legend = chart::Legend::TopRight;
    ch.x.labelEvery = 1;
    ch.fontPixels = 11;
    screen::chartPanel(p,
                       QRect(left.right() + 10, page.top() + 6, page.right() - left.right() - 16,
                             page.height() - 12),
                       ch);
}

// Suitability matrix: every material against six waters, with each cell coloured and named by
// risk().
void rl04(QPainter& p, const QRect& r)
{
    screen::App app =
        pipeApp(u("Werkstoffeignung.tvr"), {QStringLiteral("Bereit"), u("9 Werkstoffe × 6 Wässer"),
                                            u("Kaltwasser"), QStringLiteral("NUM")});
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect w = c.adjusted(8, 8, -8, -8);
    const QRect wc = screen::child(p, w, u("Werkstoffeignung – Vergleich der Wässer"));
    screen::face(p, wc);

    struct Water {
        QString name;
        water::Analysis a;
    };
    const water::Analysis pure = pureWater();
    // The last water is water::mix of the pure and delivered reservoir water with factor 0.4, the
    // same blend that rl08 assesses.
    const std::vector<Water> waters{
        {u("Reinwasser\nLindenau"), pure},
        {u("Rohwasser\nBrunnen 3"), sample::wellLindenau()},
        {u("Brunnen 5\nKiesgrube"), sample::wellGravelPit()},
        {u("Quelle\nAm Hang"), sample::spring()},
        {u("Talsperre\nGrauwald"), deliveredReservoir()},
        {u("Mischwasser\nHochzone"), water::mix(pure, deliveredReservoir(), 0.4)},
    };
    // A matrix of coloured cells, drawn like a grid with two-line column heads.
    const QRect m(wc.left() + 8, wc.top() + 8, wc.width() - 16, wc.height() - 60);
    p.fillRect(m, Qt::white);
    ui::border(p, m, ui::Border::Sunken);
    const int nameWidth = 230;
    const int headHeight = 36;
    // Integer division can leave up to five pixels unused at the right. A width of 740 gives (740
    // - 4 - 230) / 6 = 84, with 2 pixels to spare.
    const int colWidth = (m.width() - 4 - nameWidth) / static_cast<int>(waters.size());
    // The remaining height is divided evenly by the number of materials, so adding a material
    // makes every row shorter.
    const int rowHeight = (m.height() - 4 - headHeight) / static_cast<int>(materials().size());
    p.setFont(ui::sansFont(11));
    for (size_t j = 0; j < waters.size(); ++j) {
        const QRect h(m.left() + 2 + nameWidth + static_cast<int>(j) * colWidth, m.top() + 2,
                      colWidth, headHeight);
        p.fillRect(h, ui::colour::face);
        ui::border(p, h, ui::Border::ThinRaised);
        p.setPen(Qt::black);
        // Water names contain a line break, which fills the two-line column heads of 36 pixels.
        p.drawText(h, Qt::AlignCenter, waters[j].name);
    }
    const QRect corner(m.left() + 2, m.top() + 2, nameWidth, headHeight);
    p.fillRect(corner, ui::colour::face);
    ui::border(p, corner, ui::Border::ThinRaised);
    p.drawText(corner.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, u("Werkstoff"));
    for (size_t i = 0; i < materials().size(); ++i) {
        const int y = m.top() + 2 + headHeight + static_cast<int>(i) * rowHeight;
        const QRect nameCell(m.left() + 2, y, nameWidth, rowHeight);
        // Comparing the loop index with Copper relies on materials() being ordered by the material
        // constants, as rl02's selection does.
        if (i == Copper)
            p.fillRect(nameCell, ui::colour::selection);
        // Pen and font are set again for each row because the cells drawn below change them.
        p.setPen(i == Copper ? Qt::white : Qt::black);
        p.setFont(ui::sansFont(11));
        p.drawText(nameCell.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   materials()[i].name);
        for (size_t j = 0; j < waters.size(); ++j) {
            // Cell colour, text colour and weight all follow the class; high cells get dark red
            // bold text.
            const int level = risk(static_cast<int>(i), waters[j].a);
            const QRect cell(m.left() + 2 + nameWidth + static_cast<int>(j) * colWidth, y, colWidth,
                             rowHeight);
            p.fillRect(cell.adjusted(2, 2, -2, -2), riskColour(level));
            p.setPen(level == 2 ? QColor(170, 0, 0) : Qt::black);
            p.setFont(ui::sansFont(11, level == 2));
            p.drawText(cell, Qt::AlignCenter, riskText(level));
        }
        // A light rule closes each row on its last pixel line.
        p.setPen(QColor(200, 200, 200));
        p.drawLine(m.left() + 2, y + rowHeight - 1, m.right() - 2, y + rowHeight - 1);
    }
    const QRect legend(wc.left() + 8, wc.bottom() - 44, wc.width() - 16, 36);
    ui::border(p, legend, ui::Border::ThinSunken);
    const QString texts[] = {u("gering: geeignet"), u("mittel: bedingt geeignet, Maßnahmen prüfen"),
                             u("hoch: ungeeignet")};
    int x = legend.left() + 10;
    // The legend keys call riskColour(k) directly with k = 0, 1, 2, so they always match the
    // cells.
    for (int k = 0; k < 3; ++k) {
        p.fillRect(QRect(x, legend.top() + 11, 14, 14), riskColour(k));
        ui::border(p, QRect(x, legend.top() + 11, 14, 14), ui::Border::ThinSunken);
        ui::label(p, QRect(x + 20, legend.top(), 280, 36), texts[k]);
        // After the medium key, whose text is longer, the next key starts 300 pixels on instead of
        // 140.
        x += k == 1 ? 300 : 140;
    }
    ui::button(p, QRect(legend.right() - 96, legend.top() + 6, 88, 24), u("&Drucken..."));
}

// Copper in water that stood in a copper pipe for `hours`, mg/l.
double copperAfter(const water::Analysis& a, double hours)
{
    const water::Evaluation e = water::evaluate(a);
    // Copper rises toward a plateau set by e.dic and pH. Each pH unit lower multiplies the plateau
    // by 10^0.75 ≈ 5.6, and 0.05 is added. At pH 7.5 the power term is 1, so e.dic = 5 gives a
    // plateau of 0.9.
    const double plateau = 0.17 * e.dic * std::pow(10.0, 0.75 * (7.5 - a.pH)) + 0.05;
    // First-order approach with a 3.2 h time constant: zero at 0 h, 63 percent of the plateau
    // after 3.2 h, and over 99 percent after 16 h.
    return plateau * (1 - std::exp(-hours / 3.2));
}

// Copper/zinc page: an installation form, a table of copper after 16 h for each water, and the
// stagnation curves of the same waters.
void rl05(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, pipeApp(u("Hochzone Lindenau.tvr")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), pipeTabs, 3);

    const QRect form(page.left() + 8, page.top() + 6, 250, page.height() - 12);
    ui::groupBox(p, QRect(form.left(), form.top(), form.width(), 190), u("Installation"));
    const std::vector<ui::Field> f{
        {u("Werkstoff"), u("Kupfer"), QString(), true, true},
        {u("Alter"), u("2"), u("Jahre")},
        {u("Innendurchmesser"), u("13"), u("mm")},
        {u("Stagnation"), u("0 … 16"), u("h")},
        {u("Temperatur"), u("15,0"), u("°C")},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 24), 110, 76, f, 30);

    const water::Analysis pure = pureWater();
    struct Water {
        QString name;
        water::Analysis a;
        QColor colour;
    };
    // Each water keeps its own curve colour. The grid rows follow this list, so g.selected = 2
    // marks the pure water.
    const std::vector<Water> waters{
        {u("Rohwasser Brunnen 3"), sample::wellLindenau(), QColor(200, 0, 0)},
        {u("Brunnen 5 Kiesgrube"), sample::wellGravelPit(), QColor(200, 110, 0)},
        {u("Reinwasser Lindenau"), pure, QColor(0, 0, 190)},
        {u("Talsperre Grauwald"), deliveredReservoir(), QColor(0, 140, 0)},
    };
    ui::Grid g;
    g.headers = {u("Wasser"), u("Cu nach 16 h")};
    g.widths = {150, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight};
    chart::Chart ch;
    ch.title = u("Kupferkonzentration im Stagnationswasser");
    ch.x = {u("Stagnationszeit in h"), 0, 16, 2, 0};
    ch.y = {u("Kupfer in mg/l"), 0, 3.5, 0.5, 1};
    int row = 0;
    for (const Water& w : waters) {
        // Each curve samples copperAfter at 33 points across 0…16 h, with w the current list
        // element.
        ch.series.push_back(
            {w.name, chart::sample(0, 16, 33, [&](double t) { return copperAfter(w.a, t); }),
             w.colour, 2.0});
        // The value at 16 h is compared with the same 2.0 mg/l that is drawn as the dashed limit
        // line below.
        const double end = copperAfter(w.a, 16);
        g.rows.push_back({w.name, n2(end) + u(" mg/l")});
        g.background[{row, 1}] = end > 2.0 ? ui::colour::warnCell : ui::colour::okCell;
        ++row;
    }
    g.selected = 2;
    // Adds a limit at 2.0 mg/l on the copper axis. The entry after it uses the leading flag true
    // to mark the 4 h point on the time axis instead.
    ch.levels.push_back(
        {false, 2.0, QColor(200, 0, 0), Qt::DashLine, u("Grenzwert Kupfer 2,0 mg/l"), true});
    ch.levels.push_back({true, 4, QColor(90, 90, 90), Qt::DotLine, u("Prüfzeit 4 h")});
    ch.legend = chart::Legend::BottomRight;
    ui::grid(p, QRect(form.left(), form.top() + 200, form.width(), 100), g);
    ui::groupBox(p, QRect(form.left(), form.top() + 308, form.width(), form.height() - 308),
                 u("Zink aus verzinktem Stahl"));
    // The zinc values are fixed text, not computed from any water.
    const std::vector<ui::Field> zn{
        {u("Zink nach 16 h"), u("1,9"), u("mg/l"), false},
        {u("Richtwert"), u("5,0"), u("mg/l"), false},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 332), 110, 60, zn, 28);
    screen::chartPanel(p,
                       QRect(form.right() + 8, page.top() + 6, page.right() - form.right() - 14,
                             page.height() - 12),
                       ch);
}

// Network map slide: a legend dock and the town map. When a suitable damaged pipe is found, it
// also gets a highlight and a data dialog.
void rl06(QPainter& p, const QRect& r)
{
    screen::App app =
        pipeApp(u("Netz Hochzone.tvr"),
                {QStringLiteral("Bereit"), u("Abschnitt L-0236 gewählt"), u("Maßstab 1 : 5.000"),
                 u("x 3.512.440  y 5.628.115"), QStringLiteral("NUM")});
    // Five widths for the five status texts passed above.
    app.statusWidths = {0, 170, 120, 170, 40};
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    const QRect panel(c.left(), c.top(), 200, c.height());
    const QRect in = screen::dockPanel(p, panel, u("Legende"));
    screen::face(p, in);
    ui::label(p, QRect(in.left() + 6, in.top() + 4, 180, 18), u("Werkstoff"),
              Qt::AlignLeft | Qt::AlignVCenter, true);
    int y = in.top() + 26;
    for (const MaterialInfo& m : materials()) {
        // Materials without a map name get no legend row, and the next one moves up into its
        // place.
        if (m.mapName.isEmpty())
            continue;
        p.fillRect(QRect(in.left() + 8, y + 7, 22, 4), m.colour);
        ui::label(p, QRect(in.left() + 36, y, 56, 18), m.shortName);
        ui::label(p, QRect(in.left() + 93, y, 104, 18), m.mapName);
        y += 20;
    }
    y += 8;
    ui::label(p, QRect(in.left() + 6, y, 180, 18), u("Ebenen"), Qt::AlignLeft | Qt::AlignVCenter,
              true);
    y += 22;
    const QStringList layers{u("Schäden seit 1993"), u("Hausanschlüsse"), u("Schieber"),
                             u("Hydranten"),         u("Straßennamen"),   u("Flurkarte")};
    // The damage, street name and cadastral layers are drawn checked.
    for (int i = 0; i < layers.size(); ++i)
        ui::checkBox(p, QPoint(in.left() + 8, y + 22 * i), layers[i], i == 0 || i == 4 || i == 5);
    // Moves below the six checkboxes, which are 22 pixels apart.
    y += 22 * static_cast<int>(layers.size()) + 10;
    ui::label(p, QRect(in.left() + 6, y, 180, 18), u("Einfärben nach"),
              Qt::AlignLeft | Qt::AlignVCenter, true);
    ui::combo(p, QRect(in.left() + 6, y + 22, in.width() - 12, 21), u("Werkstoff"));
    ui::combo(p, QRect(in.left() + 6, y + 50, in.width() - 12, 21), u("Linienstärke: DN"));

    const QRect ws(panel.right() + 3, c.top(), c.right() - panel.right() - 2, c.height());
    screen::workspace(p, ws);
    const QRect mw = ws.adjusted(4, 4, -4, -4);
    const QRect mc = screen::child(p, mw, u("Netzplan Hochzone – Ortsnetz Lindenau"));
    // The map is laid out in a rectangle inset from the child window, then drawn using the child's
    // full rectangle.
    const TownMap map = townMap(QRectF(mc.adjusted(20, 30, -20, -10)));
    drawTownMap(p, QRectF(mc), map, 1.0);

    // A selected pipe with its data.
    const MapPipe* chosen = nullptr;
    // Takes the first damaged pipe whose start lies right of a quarter of the width and below the
    // top 30 percent, and whose end lies left of 60 percent. If none matches, neither highlight
    // nor dialog is drawn.
    for (const MapPipe& q : map.pipes)
        if (q.damaged && q.a.x() > mc.left() + mc.width() * 0.25 &&
            q.b.x() < mc.left() + mc.width() * 0.6 && q.a.y() > mc.top() + mc.height() * 0.3) {
            // chosen points into map.pipes, which lives until the end of this function.
            chosen = &q;
            break;
        }
    if (chosen) {
        // The painter state is saved because the highlight changes antialiasing, pen and brush;
        // restoring it keeps those settings away from the dialog and the scale bar.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        // Draws a wide translucent yellow stroke first, then the pipe again on top in its material
        // colour, then small white squares at both ends.
        p.setPen(QPen(QColor(255, 255, 0, 200), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(chosen->a, chosen->b);
        p.setPen(QPen(materials()[chosen->material].colour, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(chosen->a, chosen->b);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        for (const QPointF& end : {chosen->a, chosen->b})
            p.drawRect(QRectF(end.x() - 3, end.y() - 3, 6, 6));
        p.restore();
        const QRect d(mc.right() - 296, mc.top() + 14, 280, 300);
        const QRect dc = screen::dialog(p, d, u("Leitungsabschnitt L-0236"), true);
        const water::Analysis a = pureWater();
        // Only the material and diameter come from the chosen pipe. Street, length, year and
        // damage figures are fixed text.
        const int level = risk(chosen->material, a);
        const std::vector<ui::Field> f{
            {u("Straße"), u("Kirchstraße"), QString()},
            {u("Werkstoff"), materials()[chosen->material].shortName, QString(), true, true},
            {u("Nennweite DN"), QString::number(chosen->dn), QString()},
            {u("Länge"), u("184"), u("m")},
            {u("Baujahr"), u("1938"), QString()},
            {u("Schäden seit 1993"), u("4"), QString(), false},
            {u("Schadensrate"), u("2,17"), u("1/(km·a)"), false},
        };
        ui::fields(p, QPoint(dc.left() + 10, dc.top() + 10), 110, 80, f, 25);
        // A high class turns the note into a warning; any other class gives a hint.
        screen::note(p, QRect(dc.left() + 8, dc.top() + 188, dc.width() - 16, 40),
                     u("Korrosion: %1 – Erneuerung prüfen").arg(riskText(level)),
                     level == 2 ? screen::Note::Warning : screen::Note::Hint);
        screen::dialogButtons(p, dc, {QStringLiteral("OK"), QStringLiteral("Abbrechen")});
    }
    // Scale bar.
    const QRect bar(mc.left() + 14, mc.bottom() - 26, 160, 6);
    // Scale bar of two 80-pixel halves, black and white, labelled 0, 250 and 500 m. The labels are
    // fixed, not derived from the map.
    p.fillRect(QRect(bar.left(), bar.top(), 80, 6), Qt::black);
    p.fillRect(QRect(bar.left() + 80, bar.top(), 80, 6), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(bar);
    p.setFont(ui::sansFont(10));
    p.drawText(QRect(bar.left() - 10, bar.bottom() + 2, 40, 14), Qt::AlignCenter, u("0"));
    p.drawText(QRect(bar.left() + 60, bar.bottom() + 2, 40, 14), Qt::AlignCenter, u("250"));
    p.drawText(QRect(bar.right() - 20, bar.bottom() + 2, 60, 14), Qt::AlignCenter, u("500 m"));
}

// Damage statistics: grouped bars of damage rate by material and construction period, and a table
// of damages by cause and material.
void rl07(QPainter& p, const QRect& r)
{
    screen::App app =
        pipeApp(u("Schadensstatistik.tvr"), {QStringLiteral("Bereit"), u("277 Schäden 1993–2002"),
                                             u("48,6 km"), QStringLiteral("NUM")});
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect top(c.left() + 4, c.top() + 4, c.width() - 8, 318);
    const QRect tc = screen::child(p, top, u("Schadensrate nach Werkstoff und Baujahr"));
    chart::Chart ch;
    ch.title = u("Schäden je km und Jahr (1993–2002)");
    ch.x = {QString(), -0.5, 4.5, 1, 0};
    ch.x.categories = {u("vor 1945"), u("1945–1964"), u("1965–1979"), u("1980–1991"), u("ab 1992")};
    ch.y = {u("Schadensrate in 1/(km·a)"), 0, 1.6, 0.2, 1};
    struct Group {
        int material;
        double rates[5];
    };
    // One entry per material, with a rate for each of the five periods; zero means the material
    // was not laid in that period.
    const Group groups[] = {{GreyCast, {1.42, 1.05, 0, 0, 0}},    {Steel, {0.96, 0.88, 0.61, 0, 0}},
                            {FibreCement, {0, 0.35, 0.29, 0, 0}}, {PVC, {0, 0, 0.41, 0.22, 0}},
                            {Ductile, {0, 0, 0.12, 0.06, 0.03}},  {PE, {0, 0, 0, 0.09, 0.04}}};
    // Six bars of width 0.13 share each category. The offset (k - 2.5) × 0.13 puts the first at
    // -0.325 and the last at +0.325, so the group spans about ±0.39 around the category.
    const double width = 0.13;
    for (int k = 0; k < 6; ++k) {
        chart::Series s{
            materials()[groups[k].material].shortName, {}, materials()[groups[k].material].colour};
        s.bars = true;
        s.barWidth = width;
        // Zero rates are left out so no empty bar is drawn, but the remaining bars keep their
        // slots.
        for (int i = 0; i < 5; ++i)
            if (groups[k].rates[i] > 0)
                s.points.emplace_back(i + (k - 2.5) * width, groups[k].rates[i]);
        ch.series.push_back(s);
    }
    ch.levels.push_back({false, 0.1, QColor(0, 130, 0), Qt::DashLine, u("Zielwert 0,1"), false});
    ch.legend = chart::Legend::TopRight;
    chart::draw(p, QRectF(tc), ch);

    const QRect bottom(c.left() + 4, top.bottom() + 4, c.width() - 8,
                       c.bottom() - top.bottom() - 7);
    const QRect bc = screen::child(p, bottom, u("Schäden nach Ursache"), false);
    screen::face(p, bc);
    ui::Grid g;
    g.headers = {u("Ursache"), u("GG"), u("St"),    u("FZ"),    u("PVC"),
                 u("GGG"),     u("PE"), u("Summe"), u("Anteil")};
    g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Five causes by six materials, with columns in the same order as the headers GG, St, FZ, PVC,
    // GGG, PE.
    const int counts[][6] = {{58, 31, 2, 1, 3, 0},
                             {36, 12, 14, 9, 1, 1},
                             {22, 8, 6, 17, 2, 2},
                             {12, 9, 4, 3, 2, 3},
                             {6, 5, 3, 2, 1, 2}};
    const QString causes[] = {u("Innen-/Außenkorrosion"), u("Rohrbruch (Querriss)"),
                              u("Muffe undicht"), u("Fremdeinwirkung"), u("sonstige")};
    // The grand total is 277 (row sums 95, 73, 57, 33 and 19), matching the status text. It is the
    // denominator of every share.
    int total = 0;
    for (const auto& row : counts)
        for (int v : row)
            total += v;
    for (int i = 0; i < 5; ++i) {
        QStringList cells{causes[i]};
        int sum = 0;
        for (int v : counts[i]) {
            cells << QString::number(v);
            sum += v;
        }
        // Share of the row in the grand total; the corrosion row gives 100 × 95 / 277 = 34.3 %.
        cells << QString::number(sum) << n1(100.0 * sum / total) + u(" %");
        g.rows.push_back(cells);
    }
    // Column sums are 134, 65, 29, 32, 9 and 8. The share in the sum row is fixed text.
    QStringList sums{u("Summe")};
    for (int k = 0; k < 6; ++k) {
        int sum = 0;
        for (const auto& row : counts)
            sum += row[k];
        sums << QString::number(sum);
    }
    sums << QString::number(total) << u("100,0 %");
    g.rows.push_back(sums);
    // Row 5 is the sum row appended above.
    g.sectionRows = {5};
    // Highlights the corrosion counts of grey cast iron and steel.
    g.background[{0, 1}] = ui::colour::warnCell;
    g.background[{0, 2}] = ui::colour::warnCell;
    g.widths = {200, 56, 56, 56, 56, 56, 56, 70, 0};
    ui::grid(p, bc.adjusted(2, 2, -2, -2), g);
}

// Draws a cross-section of a buried two-chamber tank into r: earth cover, a hatched concrete
// shell, two chambers with their water levels and lining, and inlet and outlet arrows.
void tankSection(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Earth cover and the two chambers of reinforced concrete.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.22), QColor(205, 190, 150));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 6), QColor(120, 170, 90));
    // The shell is inset 62 pixels on each side, leaving room for the inlet and outlet labels. It
    // starts at 20 percent of the height, just inside the earth band that ends at 22 percent.
    const QRectF shell(r.left() + 62, r.top() + r.height() * 0.2, r.width() - 124,
                       r.height() * 0.74);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QBrush(QColor(185, 185, 180)));
    // The shell is drawn twice: first a solid fill, then the same rectangle hatched with
    // Dense6Pattern on top.
    p.drawRect(shell);
    p.setBrush(QBrush(QColor(150, 150, 145), Qt::Dense6Pattern));
    p.drawRect(shell);
    const double wall = 10;
    const QRectF inner = shell.adjusted(wall, wall, -wall, -wall);
    const double mid = inner.center().x();
    // The inner space is split at its centre by a dividing wall as thick as the outer wall, half
    // of it on each side.
    const QRectF chambers[] = {
        QRectF(inner.left(), inner.top(), mid - inner.left() - wall / 2, inner.height()),
        QRectF(mid + wall / 2, inner.top(), inner.right() - mid - wall / 2, inner.height())};
    // Fill levels as fractions of chamber height. The labels scale them by 4.5, giving 3.51 m and
    // 2.88 m.
    const double levels[] = {0.78, 0.64};
    for (int i = 0; i < 2; ++i) {
        const QRectF& k = chambers[i];
        p.fillRect(k, QColor(245, 245, 245));
        const double h = k.height() * levels[i];
        p.fillRect(QRectF(k.left(), k.bottom() - h, k.width(), h), QColor(150, 195, 240));
        // The mineral lining.
        p.setPen(QPen(QColor(230, 120, 40), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(k.adjusted(1, 1, -1, -1));
        p.setPen(Qt::black);
        p.setFont(ui::sansFont(11, true));
        p.drawText(QRectF(k.left(), k.top() + 8, k.width(), 16), Qt::AlignCenter,
                   u("Kammer %1").arg(i + 1));
        p.setFont(ui::sansFont(10));
        // The level text sits just below the water surface.
        p.drawText(QRectF(k.left(), k.bottom() - h + 4, k.width(), 16), Qt::AlignCenter,
                   u("WSP %1 m").arg(n2(4.5 * levels[i])));
    }
    // Inlet at the top of the first chamber and outlet at the bottom of the second.
    const double inletY = inner.top() + 34;
    const double outletY = inner.bottom() - 14;
    // The arrows start at the left edge and end at the right edge, each reaching 24 pixels into
    // its chamber.
    screen::flowArrow(p, QPointF(r.left(), inletY), QPointF(inner.left() + 24, inletY),
                      QColor(0, 70, 180), 3);
    screen::flowArrow(p, QPointF(inner.right() - 24, outletY), QPointF(r.right(), outletY),
                      QColor(0, 70, 180), 3);
    p.setFont(ui::sansFont(10));
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), inletY - 34, 60, 30), Qt::AlignLeft | Qt::AlignBottom,
               u("Zulauf\nDN 300"));
    p.drawText(QRectF(r.right() - 60, outletY - 34, 60, 30), Qt::AlignRight | Qt::AlignBottom,
               u("Entnahme\nDN 250"));
    // Restores the state saved at the start, so antialiasing, pen, brush and font don't carry over
    // to the caller.
    p.restore();
}

// Tank page: the cross-section, the tank data, and an assessment of the blended water against the
// limits for concrete attack.
void rl08(QPainter& p, const QRect& r)
{
    // The same blend of pure and reservoir water as the last column of the matrix slide.
    const water::Analysis a = water::mix(pureWater(), deliveredReservoir(), 0.4);
    const water::Evaluation e = water::evaluate(a);
    const QRect c = screen::app(p, r, pipeApp(u("Hochbehälter Eichberg.tvr")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), pipeTabs, 5);

    const QRect drawing(page.left() + 8, page.top() + 8, 370, 220);
    p.fillRect(drawing, Qt::white);
    ui::border(p, drawing, ui::Border::Sunken);
    tankSection(p, QRectF(drawing.adjusted(10, 10, -10, -10)));

    const QRect data(drawing.right() + 10, page.top() + 2, page.right() - drawing.right() - 18,
                     226);
    ui::groupBox(p, data, u("Behälter"));
    // The tank figures are fixed text; only the attack table and the note below depend on the
    // water.
    const std::vector<ui::Field> f{
        {u("Bauart"), u("Erdbehälter, 2 Kammern"), QString(), true, true},
        {u("Werkstoff"), u("Stahlbeton C30/37"), QString(), true, true},
        {u("Auskleidung"), u("mineralisch, 8 mm"), QString(), true, true},
        {u("Nutzinhalt"), u("2 × 2.000"), u("m³")},
        {u("Tagesabgabe"), u("5.300"), u("m³/d")},
        {u("Mittl. Verweilzeit"), u("18,1"), u("h"), false},
    };
    ui::fields(p, QPoint(data.left() + 10, data.top() + 24), 112, 146, f, 32);

    ui::Grid g;
    g.headers = {u("Angriffsgröße"), u("Wasser"), u("schwach ab"), u("stark ab"), u("Bewertung")};
    g.widths = {210, 90, 90, 90, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    // One assessment row: the water's value, the thresholds for weak and strong attack, and the
    // number of decimals to show.
    struct Attack {
        QString name;
        double value;
        int decimals;
        double weak;
        double strong;
        bool lower; // attacking when below the limits
    };
    // Excess CO2 and calcite dissolving capacity are floored at zero, so a water that deposits
    // rather than dissolves shows 0.
    const std::vector<Attack> attacks{
        {u("pH-Wert"), a.pH, 2, 6.5, 5.5, true},
        {u("Kalklösende Kohlensäure mg/l"), std::max(e.excessCo2, 0.0), 1, 15, 40, false},
        {u("Calcitlösekapazität mg/l"), std::max(e.calciteCapacity, 0.0), 1, 5, 20, false},
        {u("Ammonium mg/l"), a.ammonium, 2, 15, 30, false},
        {u("Magnesium mg/l"), a.magnesium, 1, 300, 1000, false},
        {u("Sulfat mg/l"), a.sulfate, 1, 200, 600, false},
        {u("Säurekapazität KS4,3 mmol/l"), a.ks43, 2, 1.0, 0.5, true},
    };
    int row = 0;
    for (const Attack& k : attacks) {
        // For lower-is-worse rows the tests flip: pH 6.0 is below 6.5 but not below 5.5, so it is
        // weakly attacking. For the other rows, a value above the threshold counts.
        const bool weak = k.lower ? k.value < k.weak : k.value > k.weak;
        const bool strong = k.lower ? k.value < k.strong : k.value > k.strong;
        // Strong is tested first, because any strongly attacking value is also weakly attacking.
        g.rows.push_back({k.name, ui::num(k.value, k.decimals), ui::num(k.weak, k.decimals),
                          ui::num(k.strong, k.decimals),
                          strong ? u("stark angreifend")
                          : weak ? u("schwach angreifend")
                                 : u("nicht angreifend")});
        g.background[{row, 4}] = strong ? ui::colour::warnCell
                                 : weak ? ui::colour::amberCell
                                        : ui::colour::okCell;
        ++row;
    }
    g.rowHeight = 19;
    const QRect gridRect(page.left() + 8, drawing.bottom() + 10, page.width() - 16,
                         page.bottom() - drawing.bottom() - 58);
    ui::grid(p, gridRect, g);
    // Uses the same 5 mg/l as the weak threshold of the calcite row, so the note agrees with that
    // row's class.
    const bool attacked = e.calciteCapacity > 5;
    screen::note(p, QRect(page.left() + 8, gridRect.bottom() + 6, page.width() - 16, 34),
                 attacked ? u("Mischwasser Hochzone: schwach angreifend (Calcitlösekapazität "
                              "%1 mg/l). Die mineralische Auskleidung ist dafür ausgelegt.")
                                .arg(n1(e.calciteCapacity))
                          : u("Mischwasser Hochzone: Die mineralische Auskleidung wird nicht "
                              "angegriffen."),
                 attacked ? screen::Note::Hint : screen::Note::Passed);
}

// pH of the water standing in a new cement-lined pipe.
double pHInLinedPipe(const water::Analysis& a, double hours, double weeks, double dn)
{
    // The leaching term fades with the age of the lining (time constant 9 weeks) and grows for
    // smaller pipes and lower KS4.3. The 0.2 floor keeps very soft water from dividing by zero.
    // With 2 weeks, DN 150 and KS4.3 0.62 the term is about 2.6 × 0.80 × 0.78 / 0.79 ≈ 2.1 pH
    // units.
    const double leach =
        2.6 * std::exp(-weeks / 9.0) * std::pow(100.0 / dn, 0.6) / std::sqrt(std::max(a.ks43, 0.2));
    // Rises toward pH + leach with an 8 h time constant and equals the inflow pH at 0 h. With the
    // values above and pH 8.05, pH 9.5 is passed at about 9.75 h.
    return a.pH + leach * (1 - std::exp(-hours / 8.0));
}

// New-pipe slide: form and results for a cement-lined pipe, and the pH rise during stagnation for
// linings of different age.
void rl09(QPainter& p, const QRect& r)
{
    const water::Analysis soft = deliveredReservoir();
    screen::App app =
        pipeApp(u("Neubau Wiesengrund.tvr"), {QStringLiteral("Bereit"), u("ZM-Auskleidung, DN 150"),
                                              u("Talsperre Grauwald"), QStringLiteral("NUM")});
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect left(c.left() + 4, c.top() + 4, 240, c.height() - 8);
    const QRect lc = screen::child(p, left, u("Neue Leitung"), false);
    screen::face(p, lc);
    const std::vector<ui::Field> f{
        {u("Werkstoff"), u("GGG-ZM"), QString(), true, true},
        {u("Nennweite"), u("150"), u("DN")},
        {u("Auskleidung"), u("ZM (HOZ)"), QString(), true, true},
        {u("Inbetriebnahme"), u("vor 2"), u("Wochen")},
        {u("Wasser"), u("Talsperre"), QString(), true, true},
        {u("KS4,3"), n2(soft.ks43), u("mmol/l"), false},
        {u("pH Zulauf"), n2(soft.pH), QString(), false},
    };
    ui::fields(p, QPoint(lc.left() + 8, lc.top() + 10), 92, 86, f, 27);
    // Steps in quarter hours up to 48 h and returns the first time the two-week curve reaches pH
    // 9.5, or 48 if it never does. With the delivered reservoir water this comes out near 9.75 h.
    const double hoursTo95 = [&] {
        for (double h = 0; h < 48; h += 0.25)
            if (pHInLinedPipe(soft, h, 2, 150) >= 9.5)
                return h;
        return 48.0;
    }();
    ui::groupBox(p, QRect(lc.left() + 6, lc.top() + 206, lc.width() - 12, 96), u("Ergebnis"));
    // The flushing interval is the crossing time rounded down, so flushing happens before the
    // limit is reached; 9.75 h gives every 9 h.
    const std::vector<ui::Field> res{
        {u("pH 9,5 nach"), n1(hoursTo95), u("h"), false},
        {u("Spülen alle"), n0(std::floor(hoursTo95)), u("h"), false},
    };
    ui::fields(p, QPoint(lc.left() + 14, lc.top() + 228), 84, 60, res, 28);
    screen::note(p, QRect(lc.left() + 6, lc.top() + 312, lc.width() - 12, 62),
                 u("Bis zur Einarbeitung der Auskleidung regelmäßig spülen."),
                 screen::Note::Warning);

    const QRect right(left.right() + 3, c.top() + 4, c.right() - left.right() - 6, c.height() - 8);
    const QRect rc =
        screen::child(p, right, u("pH-Anstieg bei Stagnation – Zementmörtelauskleidung"));
    chart::Chart ch;
    ch.title = u("pH-Wert des stehenden Wassers, DN 150, Talsperrenwasser");
    ch.x = {u("Stagnationszeit in h"), 0, 48, 6, 0};
    ch.y = {u("pH-Wert"), 7.0, 11.0, 0.5, 1};
    const double weeks[] = {1, 2, 6, 26};
    const QString names[] = {u("nach 1 Woche"), u("nach 2 Wochen"), u("nach 6 Wochen"),
                             u("nach 6 Monaten")};
    const QColor colours[] = {QColor(200, 0, 0), QColor(200, 110, 0), QColor(0, 0, 190),
                              QColor(0, 140, 0)};
    // One curve per lining age, sampled 49 times over 48 h. The names and colours arrays run
    // parallel to weeks.
    for (int i = 0; i < 4; ++i)
        ch.series.push_back(
            {names[i],
             chart::sample(0, 48, 49,
                           [&](double h) { return pHInLinedPipe(soft, h, weeks[i], 150); }),
             colours[i], 2.0});
    // A dashed comparison curve for the pure water at the same lining age of two weeks.
    ch.series.push_back(
        {u("hartes Wasser (Lindenau), 2 Wochen"),
         chart::sample(0, 48, 49, [&](double h) { return pHInLinedPipe(pureWater(), h, 2, 150); }),
         QColor(110, 110, 110), 1.6, Qt::DashLine});
    ch.levels.push_back({false, 9.5, QColor(200, 0, 0), Qt::DashLine, u("Grenzwert pH 9,5")});
    // Marks the computed crossing on the limit line, in the colour of the two-week curve it
    // belongs to.
    ch.notes.push_back({QPointF(hoursTo95, 9.5), u("%1 h").arg(n1(hoursTo95)), QColor(200, 110, 0),
                        Qt::AlignRight | Qt::AlignBottom, true, true});
    ch.legend = chart::Legend::BottomRight;
    chart::draw(p, QRectF(rc), ch);
}

// Measures page: a ranked table of measures, the reasoning for rank 1, a damage forecast with and
// without measures, and the totals.
void rl10(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, pipeApp(u("Hochzone Lindenau.tvr")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), pipeTabs, 6);
    ui::Grid g;
    g.headers = {u("Rang"),          u("Maßnahme"), u("Bereich"),
                 u("Dringlichkeit"), u("Kosten €"), u("Termin")};
    g.widths = {40, 250, 120, 110, 80, 0};
    g.align = {Qt::AlignRight, Qt::AlignLeft,  Qt::AlignLeft,
               Qt::AlignLeft,  Qt::AlignRight, Qt::AlignLeft};
    g.rows = {
        {u("1"), u("Erneuerung Grauguss Kirchstraße/Mühlenweg"), u("Ortsnetz"), u("hoch"),
         u("310.000"), u("2004")},
        {u("2"), u("Entsäuerung bis SI ≥ 0,0 (Wasserwerk)"), u("Wasserwerk"), u("hoch"),
         u("185.000"), u("2004")},
        {u("3"), u("Orthophosphat-Dosierung 1,0 mg/l PO4"), u("Mischwasser"), u("mittel"),
         u("12.000"), u("2003")},
        {u("4"), u("Spülplan Neubaugebiet Wiesengrund"), u("Neubau"), u("mittel"), u("2.500"),
         u("sofort")},
        {u("5"), u("Erneuerung Stahl, Bahnhofstraße"), u("Ortsnetz"), u("mittel"), u("145.000"),
         u("2006")},
        {u("6"), u("Kupfer in Neubauten erst ab pH 7,4"), u("Installation"), u("mittel"), u("–"),
         u("laufend")},
        {u("7"), u("Beschichtung Kammer 2 prüfen"), u("HB Eichberg"), u("gering"), u("8.000"),
         u("2005")},
        {u("8"), u("Faserzement: Zustand beobachten"), u("Ortsnetz"), u("gering"), u("–"),
         u("laufend")},
    };
    // Urgency colours are read back from the text in column 3. Only the exact words for high and
    // medium get the warning and amber colours; anything else is shown as ok.
    for (int i = 0; i < static_cast<int>(g.rows.size()); ++i) {
        const QString urgency = g.rows[static_cast<size_t>(i)][3];
        g.background[{i, 3}] = urgency == u("hoch")     ? ui::colour::warnCell
                               : urgency == u("mittel") ? ui::colour::amberCell
                                                        : ui::colour::okCell;
    }
    g.rowHeight = 22;
    g.selected = 0;
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 204);
    ui::grid(p, gridRect, g);

    const QRect why(page.left() + 8, gridRect.bottom() + 8, 440, 106);
    ui::groupBox(p, why, u("Begründung zu Rang 1"));
    p.setFont(ui::sansFont(11));
    p.setPen(Qt::black);
    p.drawText(why.adjusted(10, 20, -10, -4), Qt::TextWordWrap,
               u("Grauguss ohne Auskleidung, Baujahre 1932–1938, 2,6 km. Schadensrate 1,42 je km "
                 "und Jahr, überwiegend Korrosion. Eine schützende Deckschicht bildet sich im "
                 "alten Grauguss nicht mehr. Empfehlung: Erneuerung in duktilem Gusseisen mit "
                 "Zementmörtelauskleidung oder PE 100."));

    chart::Chart ch;
    ch.title = u("Schäden je Jahr: Prognose mit und ohne Maßnahmen");
    ch.x = {QString(), 2003, 2012, 1, 0};
    ch.x.labelEvery = 3;
    ch.y = {u("Schäden"), 0, 40, 10, 0};
    ch.fontPixels = 10;
    // Without measures, damages grow from 31 by 0.9 a year, reaching 39.1 in 2012.
    ch.series.push_back(
        {u("ohne"), chart::sample(2003, 2012, 10, [](double t) { return 31 + 0.9 * (t - 2003); }),
         QColor(200, 0, 0), 1.8, Qt::DashLine, chart::Marker::Square});
    // With measures, damages fall from 31 in 2003 toward 14 with a 1.2-year time constant, about
    // 21.4 in 2004. Both curves start at the same 31.
    ch.series.push_back(
        {u("mit Maßnahmen"),
         chart::sample(2003, 2012, 10,
                       [](double t) { return 14 + 17 * std::exp(-(t - 2003) / 1.2); }),
         QColor(0, 120, 0), 1.8, Qt::SolidLine, chart::Marker::Circle});
    ch.legend = chart::Legend::BottomLeft;
    screen::chartPanel(
        p, QRect(why.left(), why.bottom() + 6, why.width(), page.bottom() - why.bottom() - 14), ch);

    const QRect sum(why.right() + 10, why.top(), page.right() - why.right() - 18, 176);
    ui::groupBox(p, sum, u("Summe"));
    // Fixed text that agrees with the table and chart. The costs add up to 662,500, and the rows
    // due in 2003, 2004 or immediately add up to 509,500; 31 and 14 are the forecast's start and
    // the level it approaches.
    const std::vector<ui::Field> f{
        {u("Investitionen"), u("662.500"), u("€"), false},
        {u("davon 2003/04"), u("509.500"), u("€"), false},
        {u("Schäden/a vorher"), u("31"), QString(), false},
        {u("Schäden/a nachher"), u("14"), QString(), false},
    };
    ui::fields(p, QPoint(sum.left() + 10, sum.top() + 24), 120, 80, f, 28);
    ui::button(p, QRect(sum.left() + 10, sum.bottom() - 34, 140, 24), u("An &Planer-Tool"));
    screen::note(
        p, QRect(sum.left(), sum.bottom() + 8, sum.width(), page.bottom() - sum.bottom() - 16),
        u("Rangfolge nach Schadensrate, Korrosionsbewertung und Versorgungsbedeutung. "
          "Kosten und Termine gehen in das Planer-Tool über."),
        screen::Note::Hint);
}

} // namespace

// clang-format off
std::vector<Picture> pipeTankPictures()
{
    // Each entry pairs an image name with its size and the function that draws it. Only rl06, the
    // map slide, is drawn at 1024 × 768.
    return {
        {u("rl_01.jpg"), {800, 600},  rl01},
        {u("rl_02.jpg"), {800, 600},  rl02},
        {u("rl_03.jpg"), {800, 600},  rl03},
        {u("rl_04.jpg"), {800, 600},  rl04},
        {u("rl_05.jpg"), {800, 600},  rl05},
        {u("rl_06.jpg"), {1024, 768}, rl06},
        {u("rl_07.jpg"), {800, 600},  rl07},
        {u("rl_08.jpg"), {800, 600},  rl08},
        {u("rl_09.jpg"), {800, 600},  rl09},
        {u("rl_10.jpg"), {800, 600},  rl10},
    };
}
// clang-format on
