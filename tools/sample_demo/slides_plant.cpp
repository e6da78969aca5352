// Slides of the modules for the plant and its planning: pipes and tanks, reverse osmosis and
// the planning tools.

#include "plant_kit.h"
#include "slides.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using ui::Icon;

namespace {

// A whole number with points between the thousands, as German tables write money.
QString grouped(double v)
{
    // Rounds to the nearest whole number with qRound64 before formatting, so no decimals ever
    // show: 662500 becomes "662.500" and 1234.6 becomes "1.235". The German locale supplies the
    // point as the group separator. pl03 and pl05 use it for euro amounts, and pl05 also passes
    // values already divided by 1000 for thousands of euros.
    return QLocale(QLocale::German, QLocale::Germany).toString(qRound64(v));
}

// ---------------------------------------------------------------------------------------------
// Rohrleitung/Behälter

screen::App pipeApp(const QString& document, const QStringList& status = {})
{
    // Each pipe screen builds its App the same way: a fresh value, then module, document, two
    // module menus through screen::menus and seven module icons plus a combo through
    // screen::tools. Callers change fields such as childMaximised or statusWidths on the returned
    // copy before handing it to screen::app.
    screen::App a;
    a.module = u("Rohrleitung/Behälter");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Netz"), QStringLiteral("&Werkstoffe"));
    a.tools = screen::tools({Icon::Flask, Icon::Pipe, Icon::Tank, Icon::Network, Icon::Calculate,
                             Icon::Chart, Icon::Report},
                            u("Reinwasser Lindenau"), 140);
    // An empty list selects the four default fields, and any non-empty list replaces them whole.
    // The widths set below are always four long, so a caller that passes a different number of
    // fields also sets statusWidths itself, as rl06 does for its five.
    a.status = status.isEmpty()
                   ? QStringList{QStringLiteral("Bereit"), u("Hochzone: 412 Abschnitte, 48,6 km"),
                                 u("Reinwasser Lindenau"), QStringLiteral("NUM")}
                   : status;
    // One width per status field, in the same order as status.
    a.statusWidths = {0, 210, 130, 40};
    return a;
}

// The index handed to ui::tabs counts from zero into this list: rl02 shows 1 (W&erkstoffe), rl03 2
// (&Korrosion), rl05 3, rl08 5 and rl10 6 (&Maßnahmen). Reordering the list changes which page
// each slide marks as active. The ampersand marks the accelerator letter.
const QStringList pipeTabs{u("&Wasser"), u("W&erkstoffe"), u("&Korrosion"), u("K&upfer/Zink"),
                           u("&Netz"),   u("&Behälter"),   u("&Maßnahmen")};

// Reservoir water as delivered: conditioned at its own works.
water::Analysis deliveredReservoir()
{
    // Starts from a copy of the shared reservoir sample and overrides only pH and KS4,3; every
    // other value stays as sample::reservoir() returns it. rl02, rl04, rl05, rl08 and rl09 all use
    // this as their Talsperre water, so a change here moves all of them.
    water::Analysis w = sample::reservoir();
    w.pH = 8.05;
    w.ks43 = 0.62;
    return w;
}

// Quotients of the corrosion assessment, from concentrations in mmol/l.
double quotientS1(const water::Analysis& a)
{
    // Chloride and sulfate arrive in mg/l and are divided by their molar masses to get mmol/l;
    // sulfate counts twice for its double charge, and the sum is set against KS4,3 in mmol/l.
    // Example: chloride equal to one mCl and sulfate equal to one mSO4, with KS4,3 of 2.0, gives
    // (1 + 2) / 2 = 1.5.
    return (a.chloride / water::mCl + 2 * a.sulfate / water::mSO4) / a.ks43;
}
double quotientS2(const water::Analysis& a)
{
    // Same numerator as S1, divided by nitrate in mmol/l. The denominator never falls below 0.01,
    // so a nitrate-free water gives a large finite value instead of a division by zero: a
    // numerator of 3 mmol/l with no nitrate yields 300, which passes every S2 threshold used in
    // this file.
    return (a.chloride / water::mCl + 2 * a.sulfate / water::mSO4) /
           std::max(a.nitrate / water::mNO3, 0.01);
}

// Likelihood of corrosion damage of a material in a water: 0 low, 1 medium, 2 high.
int risk(int material, const water::Analysis& a)
{
    // The water is evaluated once per call and each branch reads only a few of its values. rl01
    // and rl04 call this once per grid cell, so the same water is evaluated again for every
    // material.
    const water::Evaluation e = water::evaluate(a);
    // Each branch tests its high-risk conditions first and returns 2 on any of them; the low
    // result needs all of its conditions at once, and everything in between is 1.
    switch (material) {
    case GreyCast:
    case Steel:
        // Grey cast iron and steel: a saturation index below -0.5 or KS4,3 under 1.0 mmol/l is
        // high. Low needs KS4,3 of at least 2.0, calcium from 20 mg/l, SI from -0.2 and S1 under
        // 0.5. Example: SI -0.3, KS4,3 2.5, calcium 40 and S1 0.4 fail only the SI test, so the
        // result is 1.
        if (e.saturationIndex < -0.5 || a.ks43 < 1.0)
            return 2;
        return a.ks43 >= 2.0 && a.calcium >= 20 && e.saturationIndex >= -0.2 && quotientS1(a) < 0.5
                   ? 0
                   : 1;
    case Galvanised:
        // Galvanised steel: pH under 7.0 or KS4,3 under 1.0 is high; low needs pH from 7.3, KS4,3
        // from 2.0, S2 from 3 and S1 under 0.5 together.
        if (a.pH < 7.0 || a.ks43 < 1.0)
            return 2;
        return a.pH >= 7.3 && a.ks43 >= 2.0 && quotientS2(a) >= 3 && quotientS1(a) < 0.5 ? 0 : 1;
    case Copper:
        // Copper depends only on pH and the base capacity KB8,2 from the evaluation. Example: pH
        // 7.2 with KB8,2 0.6 escapes the high test but fails pH >= 7.4, so the result is 1.
        if (a.pH < 7.0 || e.kb82 > 1.0)
            return 2;
        return a.pH >= 7.4 && e.kb82 < 0.5 ? 0 : 1;
    case Stainless:
        // Stainless steel is rated by chloride alone and never reaches 2: more than 250 mg/l gives
        // 1, anything else 0.
        return a.chloride > 250 ? 1 : 0;
    case Ductile:
    case FibreCement:
        // Ductile iron and fibre cement are judged by the calcite dissolution capacity: above 15
        // is high; above 5, or KS4,3 under 1.0, or sulfate over 250 mg/l is medium.
        if (e.calciteCapacity > 15)
            return 2;
        return e.calciteCapacity > 5 || a.ks43 < 1.0 || a.sulfate > 250 ? 1 : 0;
    default:
        // Every other material code, PVC and PE among them, is rated low in any water.
        return 0;
    }
}

QString riskText(int level)
{
    // Only 0 and 1 have their own words; 2 and any other value read "hoch".
    return level == 0 ? u("gering") : level == 1 ? u("mittel") : u("hoch");
}

QColor riskColour(int level)
{
    // Maps a level to the three cell colours used across all slides, with the same fallback as
    // riskText: any level other than 0 or 1 gets the warning colour.
    return level == 0   ? ui::colour::okCell
           : level == 1 ? ui::colour::amberCell
                        : ui::colour::warnCell;
}

// One row of the invented network on rl01. material holds one of the material constants, which
// also index materials(); length is in metres and year is the year of construction.
struct Section {
    QString id;
    QString street;
    int material;
    int dn;
    int length;
    int year;
    // Derived in sections() from material, length and age, not read from any data.
    int damages; // in the last ten years
};

// The pipe sections of the sample network, the same on every slide.
std::vector<Section> sections()
{
    // Sixteen street names; the index (i * 5 + i / 4) % 16 spreads them over the 24 sections.
    // Example: i = 0 picks Am Eichberg, i = 5 gives (25 + 1) % 16 = 10, Am Hang, and i = 7 gives
    // (35 + 1) % 16 = 4, Gartenstraße.
    const char* streets[] = {"Am Eichberg",   "Lindenallee",    "Mühlenweg",   "Kirchstraße",
                             "Gartenstraße",  "Ostfelder Weg",  "Schulstraße", "Bahnhofstraße",
                             "Hauptstraße",   "Wiesengrund",    "Am Hang",     "Birkenweg",
                             "Brunnenstraße", "Zum Wasserwerk", "Feldstraße",  "Rosenweg"};
    // The fixed seed makes every call return the same 24 sections. Draws happen in a fixed order
    // per section: id offset, year, material, diameter, length, damage factor. Adding or removing
    // a draw anywhere shifts every value that follows it.
    Random rnd(QStringLiteral("rl_sections"));
    std::vector<Section> list;
    for (int i = 0; i < 24; ++i) {
        Section s;
        // Ids rise by 7 per section plus an offset of 0 to 5 (uniform gives [0, 6), truncated), so
        // they stay unique and ascending: section 0 gets one of L-0101 to L-0106, section 23 one
        // of 262 to 267. The extra arguments pad the number to four digits with zeros.
        s.id = QStringLiteral("L-%1").arg(101 + i * 7 + static_cast<int>(rnd.uniform(0, 6)), 4, 10,
                                          QLatin1Char('0'));
        s.street = u(streets[(i * 5 + i / 4) % 16]);
        // uniform(0, 75) truncated gives 0 to 74, so years run from 1928 to 2002.
        s.year = 1928 + static_cast<int>(rnd.uniform(0, 75));
        // The year picks the era and one more draw picks between that era's two materials: before
        // 1965 three in four are grey cast iron, 1965 to 1979 half fibre cement, 1980 to 1991 60 %
        // ductile iron, and later 55 % PE.
        if (s.year < 1965)
            s.material = rnd.uniform() < 0.75 ? GreyCast : Steel;
        else if (s.year < 1980)
            s.material = rnd.uniform() < 0.5 ? FibreCement : PVC;
        else if (s.year < 1992)
            s.material = rnd.uniform() < 0.6 ? Ductile : PVC;
        else
            s.material = rnd.uniform() < 0.55 ? PE : Ductile;
        // 100 and 150 appear twice, so those diameters come up twice as often; the draw gives an
        // index from 0 to 6.
        const int dns[] = {80, 100, 100, 150, 150, 200, 300};
        s.dn = dns[static_cast<int>(rnd.uniform(0, 7))];
        // uniform(6, 46) truncated gives 6 to 45, so lengths run from 60 to 450 m in steps of 10.
        s.length = 10 * static_cast<int>(rnd.uniform(6, 46));
        // Age counts to 2003 and is capped at 10 years below, matching the ten-year window of the
        // damages field. The rate is per 100 m and year by material; ductile iron, PE and any
        // other material share the last value.
        const double age = 2003 - s.year;
        const double rate = s.material == GreyCast      ? 0.09
                            : s.material == Steel       ? 0.07
                            : s.material == FibreCement ? 0.04
                            : s.material == PVC         ? 0.03
                                                        : 0.006;
        // The product is truncated, so anything under one damage becomes 0. Example: grey cast
        // iron from 1938, 200 m long, factor 1.0 gives 0.09 · 2 · 10 · 1.0 = 1.8, stored as 1. The
        // factor drawn between 0.2 and 1.8 spreads sections of equal age and material.
        s.damages =
            static_cast<int>(rate * s.length / 100.0 * std::min(age, 10.0) * rnd.uniform(0.2, 1.8));
        list.push_back(s);
    }
    return list;
}

// rl01: the main window with the docked network tree and, in the workspace, a non-maximised list
// of the pipe sections. Every section is judged against the same water, so its corrosion column
// varies only with the material.
void rl01(QPainter& p, const QRect& r)
{
    screen::App app = pipeApp(QString());
    // With childMaximised false the list is drawn as its own child window inside the workspace,
    // which is why no document title is passed to pipeApp.
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    // The docked panel is 196 px wide and spans the full height of the area returned by
    // screen::app.
    const QRect panel(c.left(), c.top(), 196, c.height());
    const QRect treeArea = screen::dockPanel(p, panel, u("Netz und Behälter"));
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

    // The workspace starts 3 px right of the panel and its width makes its right edge land on
    // c.right(): left = panel.right() + 3, and a QRect's right is left + width - 1, which works
    // out to c.right().
    const QRect ws(panel.right() + 3, c.top(), c.right() - panel.right() - 2, c.height());
    screen::workspace(p, ws);
    const QRect w = ws.adjusted(6, 6, -6, -6);
    const QRect wc = screen::child(p, w, u("Leitungsabschnitte – Ortsnetz Lindenau"));
    screen::face(p, wc);
    ui::label(p, QRect(wc.left() + 6, wc.top() + 4, 60, 21), u("Wasser:"));
    ui::combo(p, QRect(wc.left() + 58, wc.top() + 4, 170, 21), u("Reinwasser Lindenau"));
    ui::checkBox(p, QPoint(wc.left() + 244, wc.top() + 8), u("nur erhöhtes Risiko"), false);

    // Every row is judged against this one water, so rows of the same material always show the
    // same rating.
    const water::Analysis a = pureWater();
    ui::Grid g;
    g.headers = {u("Abschnitt"), u("Straße"),  u("Werkstoff"), u("DN"),
                 u("Länge m"),   u("Baujahr"), u("Schäden"),   u("Korrosion")};
    g.widths = {62, 108, 62, 36, 56, 54, 54, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    g.lines = false;
    int row = 0;
    for (const Section& s : sections()) {
        const int level = risk(s.material, a);
        g.rows.push_back({s.id, s.street, materials()[s.material].shortName, QString::number(s.dn),
                          QString::number(s.length), QString::number(s.year),
                          QString::number(s.damages), riskText(level)});
        // Colours are keyed by {row, column}: column 7 is the Korrosion column, and column 6,
        // Schäden, turns red from three damages on.
        g.background[{row, 7}] = riskColour(level);
        if (s.damages >= 3)
            g.foreground[{row, 6}] = QColor(200, 0, 0);
        ++row;
    }
    // Highlights the row with index 5, the sixth section.
    g.selected = 5;
    // The grid starts 30 px under the client top, below the water combo at +4 with its height of
    // 21, and keeps a 2 px margin on the other sides.
    ui::grid(p, QRect(wc.left() + 2, wc.top() + 30, wc.width() - 4, wc.height() - 32), g);
}

// rl02: the material database page: all materials in a list, copper's limits beside it, copper's
// rating in four project waters below and a hint at the bottom.
void rl02(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, pipeApp(u("Hochzone Lindenau.tvr")));
    screen::face(p, c);
    // Index 1 marks the W&erkstoffe tab as active.
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), pipeTabs, 1);

    ui::Grid g;
    g.headers = {u("Werkstoff"), u("Kurzz."), u("Einsatz")};
    g.widths = {196, 56, 0};
    int row = 0;
    // The list follows materials() order, so row indices equal the material constants; each short
    // name is drawn in the material's own colour.
    for (const MaterialInfo& m : materials()) {
        g.rows.push_back({m.name, m.shortName, m.use});
        g.foreground[{row, 1}] = m.colour;
        ++row;
    }
    // Works as a row index only because the rows were added in materials() order, so Copper's
    // constant is also its row.
    g.selected = Copper;
    g.rowHeight = 20;
    const QRect list(page.left() + 8, page.top() + 8, 390, 210);
    ui::grid(p, list, g);
    const QStringList buttons{u("&Neu..."), u("&Kopieren"), u("&Bearbeiten..."), u("&Löschen")};
    // Four buttons 92 px wide on a 98 px pitch, 8 px under the list.
    for (int i = 0; i < buttons.size(); ++i)
        ui::button(p, QRect(page.left() + 8 + 98 * i, list.bottom() + 8, 92, 23), buttons[i], false,
                   i != 3);

    // The properties box fills the page right of the list and stops 62 px short of the page
    // height, leaving room for the note placed at page.bottom() - 52.
    const QRect props(list.right() + 10, page.top() + 2, page.right() - list.right() - 18,
                      page.height() - 62);
    ui::groupBox(p, props, u("Kupfer – Einsatzgrenzen im Trinkwasser"));
    // These limits are display text only. risk() applies its own copper thresholds (pH 7.0 and
    // 7.4, KB8,2 0.5 and 1.0), so editing these strings leaves the coloured ratings drawn below
    // unchanged.
    const std::vector<ui::Field> f{
        {u("pH-Wert mindestens"), u("7,40"), QString()},
        {u("bei pH 7,0 … 7,4: TOC höchstens"), u("1,5"), u("mg/l")},
        {u("Basekapazität KB8,2 höchstens"), u("1,00"), u("mmol/l")},
        {u("Sulfat höchstens"), u("240"), u("mg/l")},
        {u("Sauerstoff mindestens"), u("3,0"), u("mg/l")},
        {u("Temperatur höchstens"), u("70"), u("°C")},
        {u("Fließgeschwindigkeit höchstens"), u("2,0"), u("m/s")},
    };
    ui::fields(p, QPoint(props.left() + 10, props.top() + 24), 196, 60, f, 27);
    ui::label(p, QRect(props.left() + 10, props.top() + 216, 200, 18),
              u("Zu prüfende Korrosionsarten:"), Qt::AlignLeft | Qt::AlignVCenter, true);
    const QStringList kinds{u("Flächenkorrosion (Kupferabgabe)"), u("Lochkorrosion Typ I"),
                            u("Lochkorrosion Typ II (Warmwasser)"), u("Erosionskorrosion"),
                            u("Spannungsrisskorrosion")};
    // Five checkboxes 22 px apart; the first four are checked.
    for (int i = 0; i < kinds.size(); ++i)
        ui::checkBox(p, QPoint(props.left() + 16, props.top() + 240 + 22 * i), kinds[i], i < 4);
    ui::combo(p, QRect(props.left() + 10, props.bottom() - 28, props.width() - 20, 21),
              u("Regelwerk: Allgemein anerkannte Regeln der Technik"));

    // The material's behaviour in the waters of the project.
    const QRect waters(page.left() + 8, list.bottom() + 42, 390, 130);
    // Sits 42 px under the list, just below the button row.
    ui::groupBox(p, waters, u("Kupfer in den Wässern des Projekts"));
    // ws and names are parallel arrays read by the same index, and the loop bound of 4 must match
    // both.
    const water::Analysis ws[] = {pureWater(), sample::wellLindenau(), sample::wellGravelPit(),
                                  deliveredReservoir()};
    const QString names[] = {u("Reinwasser Lindenau"), u("Rohwasser Brunnen 3"),
                             u("Brunnen 5 Kiesgrube"), u("Talsperre Grauwald")};
    for (int i = 0; i < 4; ++i) {
        const int level = risk(Copper, ws[i]);
        // Rows 24 px apart starting 24 px under the group title; each shows a 14 px coloured
        // square, the water's name and the values behind the rating.
        const int y = waters.top() + 24 + 24 * i;
        p.fillRect(QRect(waters.left() + 12, y + 3, 14, 14), riskColour(level));
        ui::border(p, QRect(waters.left() + 12, y + 3, 14, 14), ui::Border::ThinSunken);
        ui::label(p, QRect(waters.left() + 34, y, 170, 20), names[i]);
        // Evaluates the water once more only to print KB8,2; it is the same value risk() judged
        // above.
        ui::label(p, QRect(waters.left() + 200, y, 180, 20),
                  u("pH %1, KB8,2 %2 → %3")
                      .arg(n2(ws[i].pH), n2(water::evaluate(ws[i]).kb82), riskText(level)));
    }

    // Placed 52 px above the page bottom with a height of 44, inside the space the properties box
    // left free.
    screen::note(p, QRect(page.left() + 8, page.bottom() - 52, page.width() - 16, 44),
                 u("Die Grenzen gelten für Kaltwasser. Für Warmwasser über 60 °C werden "
                   "zusätzlich Sulfat und Hydrogencarbonat bewertet."),
                 screen::Note::Hint);
}

// The likelihood of each kind of corrosion for a material, in percent, for the bar chart.
struct KindOfCorrosion {
    QString name;
    QString shortName; // under the bar
    double value;      // 0 … 100
};

std::vector<KindOfCorrosion> galvanisedKinds(const water::Analysis& a)
{
    // Scores each kind of corrosion for galvanised steel as a linear sum of evaluation values, the
    // two quotients, KS4,3 and pH. rl03 draws the result as bars and names the highest in its
    // note; the list position of each kind is its bar position.
    const water::Evaluation e = water::evaluate(a);
    const double s1 = quotientS1(a);
    const double s2 = quotientS2(a);
    // Keeps every score between 3 and 97 so a bar never vanishes or fills the whole 0 to 100 axis:
    // a raw -10 shows as 3, a raw 120 as 97.
    auto clampPct = [](double v) {
        return std::clamp(v, 3.0, 97.0);
    };
    // Examples: Flächenkorrosion with SI -0.3 and KS4,3 2.0 gives 30 + 12 + 6 = 48; Zinkgeriesel
    // at KS4,3 3.5 and pH 7.6 gives exactly 20; H2-Bildung gives 12 at pH 7.4 and 22 at pH 7.0.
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

// rl03: the corrosion page for galvanised steel in the pure water: a parameter grid, boundary
// conditions and a verdict on the left, the probability bars on the right. S1, S2 and the kinds
// are computed once and shared by the grid, the note and the chart.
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
    // The row order is tied to the background keys below: {6, 1} and {7, 1} address the values of
    // Quotient S1 and Quotient S2, so inserting a row above them means moving those keys too.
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
    // Only the two quotient cells are coloured: S1 under 0.5 and S2 over 3 are green, anything
    // else amber.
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
    // Picks the kind with the highest score; kinds always holds six entries, so the iterator is
    // never end(). On equal scores the first in list order wins.
    const auto worst = std::max_element(
        kinds.begin(), kinds.end(),
        [](const KindOfCorrosion& x, const KindOfCorrosion& y) { return x.value < y.value; });
    // The overall rating comes from risk(Galvanised, a) and the named kind from the bar scores;
    // the two are computed independently of each other.
    screen::note(p, QRect(left.left(), gridRect.bottom() + 114, left.width(), 60),
                 u("Gesamtbewertung: %1. Maßgebend ist die %2 (S1 = %3).")
                     .arg(riskText(risk(Galvanised, a)), worst->name, n2(s1)),
                 screen::Note::Hint);
    ui::button(p, QRect(left.left(), left.bottom() - 24, 120, 24), u("&Berechnen"), true);
    ui::button(p, QRect(left.left() + 128, left.bottom() - 24, 120, 24), u("&Erläuterung..."));

    chart::Chart ch;
    ch.title = u("Korrosionswahrscheinlichkeit – Stahl, feuerverzinkt");
    // The x axis runs from -0.5 to 5.5 with a step of 1, so each category sits on a whole number
    // and the bars at 0 to 5 are centred in their slots.
    ch.x = {QString(), -0.5, static_cast<double>(kinds.size()) - 0.5, 1, 0};
    for (const KindOfCorrosion& k : kinds)
        ch.x.categories << k.shortName;
    ch.y = {u("Wahrscheinlichkeit in %"), 0, 100, 10, 0};
    // The bands colour 0 to 33, 33 to 66 and 66 to 100 %, the same limits that sort the bars into
    // the three series below.
    ch.bands.push_back({false, 0, 33, QColor(225, 245, 225), QString()});
    ch.bands.push_back({false, 33, 66, QColor(255, 247, 214), QString()});
    ch.bands.push_back({false, 66, 100, QColor(255, 228, 228), QString()});
    chart::Series low{u("gering"), {}, QColor(60, 170, 80)};
    chart::Series mid{u("mittel"), {}, QColor(230, 170, 0)};
    chart::Series high{u("hoch"), {}, QColor(210, 50, 40)};
    // Three series exist only to give three bar colours; each bar joins exactly one of them, so
    // every category still shows a single bar.
    for (chart::Series* s : {&low, &mid, &high}) {
        s->bars = true;
        s->barWidth = 0.55;
    }
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        // A score of 48 goes to mid and is drawn amber; a score of exactly 33 or 66 goes to the
        // higher series.
        const double v = kinds[static_cast<size_t>(i)].value;
        (v < 33 ? low : v < 66 ? mid : high).points.emplace_back(i, v);
        // Each bar gets its score rounded to whole percent as a label resting on its top.
        ch.notes.push_back(
            {QPointF(i, v), n0(v) + u(" %"), Qt::black, Qt::AlignHCenter | Qt::AlignBottom});
    }
    ch.series = {low, mid, high};
    ch.legend = chart::Legend::TopRight;
    ch.x.labelEvery = 1;
    ch.fontPixels = 11;
    screen::chartPanel(p,
                       QRect(left.right() + 10, page.top() + 6, page.right() - left.right() - 16,
                             page.height() - 12),
                       ch);
}

// rl04: a matrix of materials against six waters, each cell coloured and worded by risk(). Cell
// width and height are derived from the matrix size, so another water or material shrinks the
// cells rather than overflowing.
void rl04(QPainter& p, const QRect& r)
{
    // Four status fields, so the default four widths still fit.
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
    // The newline splits each name over two lines of the 36 px heading. The last water is built
    // with water::mix from the pure and the delivered reservoir water with 0.4 as its share
    // argument; rl08 builds the same mix for its tank.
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
    // The matrix leaves 60 px below it for the legend strip, which is drawn 44 px above the client
    // bottom.
    p.fillRect(m, Qt::white);
    ui::border(p, m, ui::Border::Sunken);
    const int nameWidth = 230;
    const int headHeight = 36;
    // Integer division leaves the remainder blank at the right. Example: a matrix 700 px wide
    // gives (700 - 4 - 230) / 6 = 77 px per column with 4 px left over.
    const int colWidth = (m.width() - 4 - nameWidth) / static_cast<int>(waters.size());
    // The same split for rows, by the number of materials.
    const int rowHeight = (m.height() - 4 - headHeight) / static_cast<int>(materials().size());
    p.setFont(ui::sansFont(11));
    // Column heads are drawn in a pass of their own before the rows; each is a raised face cell
    // with its two-line name centred.
    for (size_t j = 0; j < waters.size(); ++j) {
        const QRect h(m.left() + 2 + nameWidth + static_cast<int>(j) * colWidth, m.top() + 2,
                      colWidth, headHeight);
        p.fillRect(h, ui::colour::face);
        ui::border(p, h, ui::Border::ThinRaised);
        p.setPen(Qt::black);
        p.drawText(h, Qt::AlignCenter, waters[j].name);
    }
    const QRect corner(m.left() + 2, m.top() + 2, nameWidth, headHeight);
    p.fillRect(corner, ui::colour::face);
    ui::border(p, corner, ui::Border::ThinRaised);
    p.drawText(corner.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, u("Werkstoff"));
    // One row per material in materials() order, which is why the loop index can be compared with
    // the Copper constant and passed to risk() as a material code.
    for (size_t i = 0; i < materials().size(); ++i) {
        const int y = m.top() + 2 + headHeight + static_cast<int>(i) * rowHeight;
        const QRect nameCell(m.left() + 2, y, nameWidth, rowHeight);
        // The Copper row is shown selected: selection fill and white text in its name cell.
        if (i == Copper)
            p.fillRect(nameCell, ui::colour::selection);
        p.setPen(i == Copper ? Qt::white : Qt::black);
        p.setFont(ui::sansFont(11));
        p.drawText(nameCell.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   materials()[i].name);
        for (size_t j = 0; j < waters.size(); ++j) {
            const int level = risk(static_cast<int>(i), waters[j].a);
            const QRect cell(m.left() + 2 + nameWidth + static_cast<int>(j) * colWidth, y, colWidth,
                             rowHeight);
            // Each cell is inset 2 px so neighbouring colours stay apart; high risk also gets dark
            // red bold text.
            p.fillRect(cell.adjusted(2, 2, -2, -2), riskColour(level));
            p.setPen(level == 2 ? QColor(170, 0, 0) : Qt::black);
            p.setFont(ui::sansFont(11, level == 2));
            p.drawText(cell, Qt::AlignCenter, riskText(level));
        }
        p.setPen(QColor(200, 200, 200));
        // A light rule on the last pixel of each row separates the materials.
        p.drawLine(m.left() + 2, y + rowHeight - 1, m.right() - 2, y + rowHeight - 1);
    }
    const QRect legend(wc.left() + 8, wc.bottom() - 44, wc.width() - 16, 36);
    ui::border(p, legend, ui::Border::ThinSunken);
    const QString texts[] = {u("gering: geeignet"), u("mittel: bedingt geeignet, Maßnahmen prüfen"),
                             u("hoch: ungeeignet")};
    // The legend advances 140 px after the first entry and 300 px after the second, whose text is
    // longer.
    int x = legend.left() + 10;
    for (int k = 0; k < 3; ++k) {
        p.fillRect(QRect(x, legend.top() + 11, 14, 14), riskColour(k));
        ui::border(p, QRect(x, legend.top() + 11, 14, 14), ui::Border::ThinSunken);
        ui::label(p, QRect(x + 20, legend.top(), 280, 36), texts[k]);
        x += k == 1 ? 300 : 140;
    }
    ui::button(p, QRect(legend.right() - 96, legend.top() + 6, 88, 24), u("&Drucken..."));
}

// Copper in water that stood in a copper pipe for `hours`, mg/l.
double copperAfter(const water::Analysis& a, double hours)
{
    // Copper release approaches a plateau in first order. The plateau grows with DIC and tenfold
    // for every 1.33 pH units below 7.5, from the factor 10^(0.75 · (7.5 - pH)), on top of a floor
    // of 0.05 mg/l.
    const water::Evaluation e = water::evaluate(a);
    const double plateau = 0.17 * e.dic * std::pow(10.0, 0.75 * (7.5 - a.pH)) + 0.05;
    // Time constant 3.2 h: 63 % of the plateau after 3.2 h, 99.3 % after 16 h. Example: dic 2 at
    // pH 7.5 gives a plateau of 0.17 · 2 + 0.05 = 0.39 and 0.387 mg/l after 16 h; at pH 6.5 the
    // factor is 10^0.75 = 5.62 and the plateau 1.96 mg/l.
    return plateau * (1 - std::exp(-hours / 3.2));
}

// rl05: copper and zinc in the installation: input fields, a grid of copper after 16 h, fixed zinc
// values and the stagnation curves. Grid rows and chart series come from one loop, so row i and
// series i always describe the same water.
void rl05(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, pipeApp(u("Hochzone Lindenau.tvr")));
    screen::face(p, c);
    // Index 3 marks the K&upfer/Zink tab.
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
    // Each water brings its own curve colour; the list order sets the grid rows, the curve order
    // and the legend order.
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
        // Each curve is sampled at 33 points from 0 to 16 h, one every half hour.
        ch.series.push_back(
            {w.name, chart::sample(0, 16, 33, [&](double t) { return copperAfter(w.a, t); }),
             w.colour, 2.0});
        // The grid shows the exact 16 h value of the same model, red above 2.0 mg/l, the value of
        // the dashed limit line added below.
        const double end = copperAfter(w.a, 16);
        g.rows.push_back({w.name, n2(end) + u(" mg/l")});
        g.background[{row, 1}] = end > 2.0 ? ui::colour::warnCell : ui::colour::okCell;
        ++row;
    }
    // Row 2 is Reinwasser Lindenau.
    g.selected = 2;
    ch.levels.push_back(
        {false, 2.0, QColor(200, 0, 0), Qt::DashLine, u("Grenzwert Kupfer 2,0 mg/l"), true});
    // true places this line at an x value, the 4 h test time, while the limit line above lies at a
    // y value of 2.0 mg/l.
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

// rl06: the network map with a material legend and layer switches on the left, a highlighted
// damaged pipe with its data dialog, and a scale bar. Five status fields need five widths, set
// right after the App is built.
void rl06(QPainter& p, const QRect& r)
{
    screen::App app =
        pipeApp(u("Netz Hochzone.tvr"),
                {QStringLiteral("Bereit"), u("Abschnitt L-0236 gewählt"), u("Maßstab 1 : 5.000"),
                 u("x 3.512.440  y 5.628.115"), QStringLiteral("NUM")});
    app.statusWidths = {0, 170, 120, 170, 40};
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    const QRect panel(c.left(), c.top(), 200, c.height());
    const QRect in = screen::dockPanel(p, panel, u("Legende"));
    screen::face(p, in);
    ui::label(p, QRect(in.left() + 6, in.top() + 4, 180, 18), u("Werkstoff"),
              Qt::AlignLeft | Qt::AlignVCenter, true);
    int y = in.top() + 26;
    // Only materials with a map name get a legend line, 20 px apart; the colour strip is the
    // colour the map uses for that material.
    for (const MaterialInfo& m : materials()) {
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
    // Layers 0, 4 and 5 (damages, street names, base map) are checked.
    for (int i = 0; i < layers.size(); ++i)
        ui::checkBox(p, QPoint(in.left() + 8, y + 22 * i), layers[i], i == 0 || i == 4 || i == 5);
    // Moves y past the six checkbox rows of 22 px plus a 10 px gap, before the colouring combos.
    y += 22 * static_cast<int>(layers.size()) + 10;
    ui::label(p, QRect(in.left() + 6, y, 180, 18), u("Einfärben nach"),
              Qt::AlignLeft | Qt::AlignVCenter, true);
    ui::combo(p, QRect(in.left() + 6, y + 22, in.width() - 12, 21), u("Werkstoff"));
    ui::combo(p, QRect(in.left() + 6, y + 50, in.width() - 12, 21), u("Linienstärke: DN"));

    const QRect ws(panel.right() + 3, c.top(), c.right() - panel.right() - 2, c.height());
    screen::workspace(p, ws);
    const QRect mw = ws.adjusted(4, 4, -4, -4);
    const QRect mc = screen::child(p, mw, u("Netzplan Hochzone – Ortsnetz Lindenau"));
    // The map is laid out in an area inset from the client so streets keep clear of the window's
    // top, while drawTownMap is given the whole client to paint.
    const TownMap map = townMap(QRectF(mc.adjusted(20, 30, -20, -10)));
    drawTownMap(p, QRectF(mc), map, 1.0);

    // A selected pipe with its data.
    const MapPipe* chosen = nullptr;
    // Takes the first damaged pipe whose start lies right of a quarter of the width and below 30 %
    // of the height, and whose end lies left of 60 %. If none matches, the highlight and the
    // dialog are skipped and only the scale bar is drawn.
    for (const MapPipe& q : map.pipes)
        if (q.damaged && q.a.x() > mc.left() + mc.width() * 0.25 &&
            q.b.x() < mc.left() + mc.width() * 0.6 && q.a.y() > mc.top() + mc.height() * 0.3) {
            chosen = &q;
            break;
        }
    if (chosen) {
        // Pen, brush and antialiasing change only between save and restore, so the dialog and the
        // scale bar start from the painter's earlier state.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        // A 9 px translucent yellow stroke drawn first forms a halo under the 2.4 px line in the
        // material's colour.
        p.setPen(QPen(QColor(255, 255, 0, 200), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(chosen->a, chosen->b);
        p.setPen(QPen(materials()[chosen->material].colour, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(chosen->a, chosen->b);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        // White 6 px squares on both ends serve as selection handles.
        for (const QPointF& end : {chosen->a, chosen->b})
            p.drawRect(QRectF(end.x() - 3, end.y() - 3, 6, 6));
        p.restore();
        // The dialog is 280 px wide and starts 296 px left of the map's right edge, leaving a 16
        // px margin at the right and 14 px at the top.
        const QRect d(mc.right() - 296, mc.top() + 14, 280, 300);
        const QRect dc = screen::dialog(p, d, u("Leitungsabschnitt L-0236"), true);
        const water::Analysis a = pureWater();
        const int level = risk(chosen->material, a);
        // Only the material and the nominal width come from the chosen pipe; street, length, year,
        // damages and rate are fixed text, as is the section id in the title.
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
        // A high rating turns the note into a warning; medium and low both show a hint.
        screen::note(p, QRect(dc.left() + 8, dc.top() + 188, dc.width() - 16, 40),
                     u("Korrosion: %1 – Erneuerung prüfen").arg(riskText(level)),
                     level == 2 ? screen::Note::Warning : screen::Note::Hint);
        screen::dialogButtons(p, dc, {QStringLiteral("OK"), QStringLiteral("Abbrechen")});
    }
    // Scale bar.
    const QRect bar(mc.left() + 14, mc.bottom() - 26, 160, 6);
    // Two 80 px halves, black then white, labelled 0, 250 and 500 m. The labels are fixed text and
    // do not follow the scale of the drawn map.
    p.fillRect(QRect(bar.left(), bar.top(), 80, 6), Qt::black);
    p.fillRect(QRect(bar.left() + 80, bar.top(), 80, 6), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(bar);
    p.setFont(ui::sansFont(10));
    p.drawText(QRect(bar.left() - 10, bar.bottom() + 2, 40, 14), Qt::AlignCenter, u("0"));
    p.drawText(QRect(bar.left() + 60, bar.bottom() + 2, 40, 14), Qt::AlignCenter, u("250"));
    p.drawText(QRect(bar.right() - 20, bar.bottom() + 2, 60, 14), Qt::AlignCenter, u("500 m"));
}

// rl07: damage rates per material and age class as grouped bars in the upper window, and damage
// counts by cause and material in the lower window.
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
    // Five age classes on the whole numbers 0 to 4, between -0.5 and 4.5.
    ch.x = {QString(), -0.5, 4.5, 1, 0};
    ch.x.categories = {u("vor 1945"), u("1945–1964"), u("1965–1979"), u("1980–1991"), u("ab 1992")};
    ch.y = {u("Schadensrate in 1/(km·a)"), 0, 1.6, 0.2, 1};
    struct Group {
        int material;
        double rates[5];
    };
    // One rate per age class; a zero means the material has no value for that class and gets no
    // bar.
    const Group groups[] = {{GreyCast, {1.42, 1.05, 0, 0, 0}},    {Steel, {0.96, 0.88, 0.61, 0, 0}},
                            {FibreCement, {0, 0.35, 0.29, 0, 0}}, {PVC, {0, 0, 0.41, 0.22, 0}},
                            {Ductile, {0, 0, 0.12, 0.06, 0.03}},  {PE, {0, 0, 0, 0.09, 0.04}}};
    const double width = 0.13;
    // Six bars of width 0.13 sit side by side around each category: the offset (k - 2.5) · 0.13
    // runs from -0.325 for grey cast iron to +0.325 for PE. Example: steel in class 1 sits at 1 -
    // 1.5 · 0.13 = 0.805. The offsets assume exactly six groups.
    for (int k = 0; k < 6; ++k) {
        chart::Series s{
            materials()[groups[k].material].shortName, {}, materials()[groups[k].material].colour};
        s.bars = true;
        s.barWidth = width;
        for (int i = 0; i < 5; ++i)
            if (groups[k].rates[i] > 0)
                s.points.emplace_back(i + (k - 2.5) * width, groups[k].rates[i]);
        ch.series.push_back(s);
    }
    // Horizontal target line at 0.1 damages per km and year.
    ch.levels.push_back({false, 0.1, QColor(0, 130, 0), Qt::DashLine, u("Zielwert 0,1"), false});
    ch.legend = chart::Legend::TopRight;
    chart::draw(p, QRectF(tc), ch);

    // The lower window takes the height left under the upper one, less the 4 px gap and margins.
    const QRect bottom(c.left() + 4, top.bottom() + 4, c.width() - 8,
                       c.bottom() - top.bottom() - 7);
    const QRect bc = screen::child(p, bottom, u("Schäden nach Ursache"), false);
    screen::face(p, bc);
    ui::Grid g;
    g.headers = {u("Ursache"), u("GG"), u("St"),    u("FZ"),    u("PVC"),
                 u("GGG"),     u("PE"), u("Summe"), u("Anteil")};
    g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Rows follow causes[], columns the material order of the header (GG, St, FZ, PVC, GGG, PE).
    // The counts add up to 277, which the status bar above also shows as fixed text; changing a
    // count leaves that text as it is.
    const int counts[][6] = {{58, 31, 2, 1, 3, 0},
                             {36, 12, 14, 9, 1, 1},
                             {22, 8, 6, 17, 2, 2},
                             {12, 9, 4, 3, 2, 3},
                             {6, 5, 3, 2, 1, 2}};
    const QString causes[] = {u("Innen-/Außenkorrosion"), u("Rohrbruch (Querriss)"),
                              u("Muffe undicht"), u("Fremdeinwirkung"), u("sonstige")};
    // The grand total feeds each row's share: the corrosion row sums to 95, so its share is 100 ·
    // 95 / 277 = 34.3 %.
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
        cells << QString::number(sum) << n1(100.0 * sum / total) + u(" %");
        g.rows.push_back(cells);
    }
    // Column sums for the closing row; its share cell is fixed text rather than the sum of the
    // rounded shares.
    QStringList sums{u("Summe")};
    for (int k = 0; k < 6; ++k) {
        int sum = 0;
        for (const auto& row : counts)
            sum += row[k];
        sums << QString::number(sum);
    }
    sums << QString::number(total) << u("100,0 %");
    g.rows.push_back(sums);
    // Marks row 5, the sum row, as a section row.
    g.sectionRows = {5};
    // The corrosion counts of grey cast iron and steel, the two largest cells in the table, are
    // highlighted.
    g.background[{0, 1}] = ui::colour::warnCell;
    g.background[{0, 2}] = ui::colour::warnCell;
    g.widths = {200, 56, 56, 56, 56, 56, 56, 70, 0};
    ui::grid(p, bc.adjusted(2, 2, -2, -2), g);
}

// Draws a cross-section of a two-chamber tank into r: earth cover over the top 22 % with a green
// strip, a hatched concrete shell, two chambers with water and lining, labels, and inlet and
// outlet arrows. Every painter change stays between save and restore.
void tankSection(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Earth cover and the two chambers of reinforced concrete.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.22), QColor(205, 190, 150));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 6), QColor(120, 170, 90));
    // The shell keeps 62 px clear on each side for the inlet and outlet labels, starts at 20 % of
    // the height and covers 74 % of it.
    const QRectF shell(r.left() + 62, r.top() + r.height() * 0.2, r.width() - 124,
                       r.height() * 0.74);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QBrush(QColor(185, 185, 180)));
    p.drawRect(shell);
    // The shell is drawn twice, first with a solid grey brush, then with a Dense6Pattern brush
    // that lays the hatching over the fill.
    p.setBrush(QBrush(QColor(150, 150, 145), Qt::Dense6Pattern));
    p.drawRect(shell);
    // A 10 px wall; the two chambers share the inner area, split at its centre with a partition of
    // wall / 2 on each side.
    const double wall = 10;
    const QRectF inner = shell.adjusted(wall, wall, -wall, -wall);
    const double mid = inner.center().x();
    const QRectF chambers[] = {
        QRectF(inner.left(), inner.top(), mid - inner.left() - wall / 2, inner.height()),
        QRectF(mid + wall / 2, inner.top(), inner.right() - mid - wall / 2, inner.height())};
    // Fill fraction of each chamber. The label shows 4.5 times the fraction, so 0.78 reads 3.51 m
    // and 0.64 reads 2.88 m.
    const double levels[] = {0.78, 0.64};
    for (int i = 0; i < 2; ++i) {
        const QRectF& k = chambers[i];
        p.fillRect(k, QColor(245, 245, 245));
        const double h = k.height() * levels[i];
        p.fillRect(QRectF(k.left(), k.bottom() - h, k.width(), h), QColor(150, 195, 240));
        // The mineral lining.
        p.setPen(QPen(QColor(230, 120, 40), 2.5));
        p.setBrush(Qt::NoBrush);
        // Inset by 1 px so the 2.5 px lining stroke sits just inside the chamber.
        p.drawRect(k.adjusted(1, 1, -1, -1));
        p.setPen(Qt::black);
        p.setFont(ui::sansFont(11, true));
        p.drawText(QRectF(k.left(), k.top() + 8, k.width(), 16), Qt::AlignCenter,
                   u("Kammer %1").arg(i + 1));
        p.setFont(ui::sansFont(10));
        p.drawText(QRectF(k.left(), k.bottom() - h + 4, k.width(), 16), Qt::AlignCenter,
                   u("WSP %1 m").arg(n2(4.5 * levels[i])));
    }
    // Inlet at the top of the first chamber and outlet at the bottom of the second.
    const double inletY = inner.top() + 34;
    // The inlet enters 34 px under the inner top of chamber 1 and the outlet leaves 14 px above
    // the inner bottom of chamber 2; both arrows reach the edges of r, where the labels sit.
    const double outletY = inner.bottom() - 14;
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
    p.restore();
}

// rl08: the tank page for the high-zone mix: the cross-section, the tank data, a grid judging the
// water's attack on concrete and a closing note.
void rl08(QPainter& p, const QRect& r)
{
    // The same mix as the Mischwasser column on rl04.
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
    // Fixed text; the dwell time agrees with the others: 2 × 2,000 m³ / 5,300 m³/d = 0.755 d =
    // 18.1 h, so changing the volume or the daily output means editing it as well.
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
    // One row of the attack grid: weak and strong are the thresholds from which a value counts as
    // weakly or strongly attacking, and lower flips the comparison for quantities that attack when
    // they fall.
    struct Attack {
        QString name;
        double value;
        int decimals;
        double weak;
        double strong;
        bool lower; // attacking when below the limits
    };
    // Negative excess CO2 and calcite capacity are shown and judged as 0, so a depositing water
    // never passes their thresholds.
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
        // Example with lower set: pH 6.2 is below 6.5 but not below 5.5, so the row reads schwach
        // angreifend on amber. Because strong is tested first, a value past both limits reads
        // stark.
        const bool weak = k.lower ? k.value < k.weak : k.value > k.weak;
        const bool strong = k.lower ? k.value < k.strong : k.value > k.strong;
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
    // The grid fills the page below the drawing, leaving 58 px for the note.
    const QRect gridRect(page.left() + 8, drawing.bottom() + 10, page.width() - 16,
                         page.bottom() - drawing.bottom() - 58);
    ui::grid(p, gridRect, g);
    // Uses the same 5 mg/l as the schwach ab limit of the calcite row, so the note and that row
    // agree.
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
    // Leaching falls with the lining's age (9-week time constant), with pipe size as (100 /
    // DN)^0.6 and with buffering as 1 / sqrt(KS4,3); KS4,3 is floored at 0.2, so very soft water
    // caps the divisor near 0.45.
    const double leach =
        2.6 * std::exp(-weeks / 9.0) * std::pow(100.0 / dn, 0.6) / std::sqrt(std::max(a.ks43, 0.2));
    // The pH climbs toward pH + leach with an 8 h time constant. Example for the delivered
    // reservoir water (pH 8.05, KS4,3 0.62), 2 weeks, DN 150: leach = 2.6 · 0.801 · 0.784 / 0.787
    // ≈ 2.07, and pH 9.5 is reached after about 9.6 h.
    return a.pH + leach * (1 - std::exp(-hours / 8.0));
}

// rl09: a new cement-lined pipe in soft water: inputs, the time to pH 9.5 and the flushing
// interval on the left, pH curves by lining age on the right.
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
    // Scans 0 to 47.75 h in quarter hours and returns the first time the pH reaches 9.5, or 48
    // when it never does. For the water above the crossing near 9.6 h is reported as 9.75.
    const double hoursTo95 = [&] {
        for (double h = 0; h < 48; h += 0.25)
            if (pHInLinedPipe(soft, h, 2, 150) >= 9.5)
                return h;
        return 48.0;
    }();
    ui::groupBox(p, QRect(lc.left() + 6, lc.top() + 206, lc.width() - 12, 96), u("Ergebnis"));
    // The flushing interval is that time rounded down to whole hours, so 9.75 gives 9.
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
    // weeks, names and colours are parallel arrays; each curve has 49 samples from 0 to 48 h, one
    // per hour.
    const double weeks[] = {1, 2, 6, 26};
    const QString names[] = {u("nach 1 Woche"), u("nach 2 Wochen"), u("nach 6 Wochen"),
                             u("nach 6 Monaten")};
    const QColor colours[] = {QColor(200, 0, 0), QColor(200, 110, 0), QColor(0, 0, 190),
                              QColor(0, 140, 0)};
    for (int i = 0; i < 4; ++i)
        ch.series.push_back(
            {names[i],
             chart::sample(0, 48, 49,
                           [&](double h) { return pHInLinedPipe(soft, h, weeks[i], 150); }),
             colours[i], 2.0});
    // A comparison curve for the pure water at the same two weeks, drawn dashed.
    ch.series.push_back(
        {u("hartes Wasser (Lindenau), 2 Wochen"),
         chart::sample(0, 48, 49, [&](double h) { return pHInLinedPipe(pureWater(), h, 2, 150); }),
         QColor(110, 110, 110), 1.6, Qt::DashLine});
    ch.levels.push_back({false, 9.5, QColor(200, 0, 0), Qt::DashLine, u("Grenzwert pH 9,5")});
    // The marker sits where the 2-week curve meets the limit, at the time found by the scan, so it
    // moves with the scan's result.
    ch.notes.push_back({QPointF(hoursTo95, 9.5), u("%1 h").arg(n1(hoursTo95)), QColor(200, 110, 0),
                        Qt::AlignRight | Qt::AlignBottom, true, true});
    ch.legend = chart::Legend::BottomRight;
    chart::draw(p, QRectF(rc), ch);
}

// rl10: the ranked measures, the reasoning for rank 1, a forecast chart and the totals. All of its
// figures are fixed values written here.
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
    // The numeric costs add up to the fixed totals below: 310,000 + 185,000 + 12,000 + 2,500 +
    // 145,000 + 8,000 = 662,500, and ranks 1 to 4 give the 509,500 shown as the early share.
    // Changing a cost means updating both fields.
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
    // Urgency colours come from the exact text in column 3: hoch red, mittel amber, and any other
    // text, a reworded one too, green.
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
    // Ten yearly points from 2003 to 2012, labelled every third year.
    ch.x = {QString(), 2003, 2012, 1, 0};
    ch.x.labelEvery = 3;
    ch.y = {u("Schäden"), 0, 40, 10, 0};
    ch.fontPixels = 10;
    // Both curves start at 31 damages, the fixed before value below; without measures they rise
    // 0.9 a year to 39.1, with measures they fall with a 1.2-year time constant toward 14, the
    // fixed after value.
    ch.series.push_back(
        {u("ohne"), chart::sample(2003, 2012, 10, [](double t) { return 31 + 0.9 * (t - 2003); }),
         QColor(200, 0, 0), 1.8, Qt::DashLine, chart::Marker::Square});
    ch.series.push_back(
        {u("mit Maßnahmen"),
         chart::sample(2003, 2012, 10,
                       [](double t) { return 14 + 17 * std::exp(-(t - 2003) / 1.2); }),
         QColor(0, 120, 0), 1.8, Qt::SolidLine, chart::Marker::Circle});
    ch.legend = chart::Legend::BottomLeft;
    screen::chartPanel(
        p, QRect(why.left(), why.bottom() + 6, why.width(), page.bottom() - why.bottom() - 14), ch);

    // The totals box sits right of the reasoning box and fills the page width minus margins.
    const QRect sum(why.right() + 10, why.top(), page.right() - why.right() - 18, 176);
    ui::groupBox(p, sum, u("Summe"));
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

// ---------------------------------------------------------------------------------------------
// Osmose

screen::App osmosisApp(const QString& document, const QStringList& status = {})
{
    // Built like pipeApp, with five default status fields and five widths to match.
    screen::App a;
    a.module = QStringLiteral("Osmose");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Anlage"), QStringLiteral("&Berechnung"));
    a.tools = screen::tools({Icon::Flask, Icon::Filter, Icon::Pump, Icon::Membrane, Icon::Calculate,
                             Icon::Chart, Icon::Report},
                            u("Brunnen 5 Kiesgrube"), 140);
    // A caller's list replaces the defaults; ro08 and ro09 pass five fields and set their own
    // widths.
    a.status = status.isEmpty()
                   ? QStringList{QStringLiteral("Bereit"), u("Permeat 100 m³/h"),
                                 u("Ausbeute 75 %"), u("12,0 °C"), QStringLiteral("NUM")}
                   : status;
    a.statusWidths = {0, 120, 100, 60, 40};
    return a;
}

// Tab indices used: 1 &Auslegung (ro02), 2 A&nordnung (ro03, ro07), 3 &Ergebnisse (ro04), 4
// &Scaling (ro05) and 6 &Verschnitt (ro10).
const QStringList osmosisTabs{u("&Zulauf"),  u("&Auslegung"), u("A&nordnung"), u("&Ergebnisse"),
                              u("&Scaling"), u("&Betrieb"),   u("&Verschnitt")};

// The sample plant: 100 m³/h of permeate from the hard Kiesgrube water, 2 stages 16 : 8 with
// six 8-inch elements per pressure vessel.
struct RoDesign {
    // The defaults are the design itself; a caller changes fields on a copy, as ro08 does with
    // temperature. Feed follows as permeate / recovery: 100 / 0.75 = 133.3 m³/h.
    double permeate = 100; // m³/h
    double recovery = 0.75;
    double temperature = 12; // °C
    int vessels1 = 16;
    // vessels1 : vessels2 is 16 : 8, the ratio the screens also print as fixed text.
    int vessels2 = 8;
    int perVessel = 6;
    double area = 37.2;        // m² per element
    // Scaled to the design temperature with temperatureFactor() inside roRunAt.
    double permeability = 3.2; // l/(m² h bar) at 25 °C
    double elementLoss = 0.22; // bar per element
    double permeatePressure = 0.5;
    // (16 + 8) · 6 = 144 elements and 144 · 37.2 = 5,357 m² of membrane with the defaults.
    int elements() const { return (vessels1 + vessels2) * perVessel; }
};

// The state of one element in a single representative vessel; roRunAt takes every vessel of a
// stage as running alike and multiplies only the permeate by the vessel count.
struct RoElement {
    int stage;
    int position;
    double feed;     // m³/h into the element of one vessel
    double permeate; // m³/h
    double flux;     // l/(m² h)
    // exp(0.7 · permeate / feed) from the iteration; 1 would mean no polarisation.
    double beta;     // concentration polarisation
    double pressure; // bar at the element's inlet
    double osmotic;  // bar at the membrane surface
    double tds;      // mg/l at the element's inlet
};

// The result of one pass through both stages. feed and permeate are totals over all vessels;
// elements holds perVessel entries per stage, 12 with the defaults.
struct RoRun {
    std::vector<RoElement> elements; // one vessel of each stage, stage 1 first
    double feedPressure = 0;
    double concentratePressure = 0;
    double feed = 0;
    double permeate = 0;
    double concentrateTds = 0;
};

// Permeability relative to 25 °C, exponential in 1/T with T in kelvin: 1.0 at 25 °C, about 0.67 at
// 12 °C and about 0.51 at 4 °C.
double temperatureFactor(double t)
{
    return std::exp(2640.0 * (1.0 / 298.15 - 1.0 / (273.15 + t)));
}

double osmoticPressure(double tds)
{
    // Linear in dissolved solids: 1,000 mg/l gives 0.75 bar.
    return 0.00075 * tds; // bar for brackish water
}

// Walks the feed through one vessel of each stage, element by element. For each element a fixed
// eight-round iteration balances permeate against osmotic pressure; salt, flow and pressure then
// pass on to the next element. All salt counts as retained, so TDS rises by q / (q - qp).
RoRun roRunAt(const RoDesign& d, double tdsFeed, double feedPressure)
{
    RoRun run;
    run.feedPressure = feedPressure;
    // Total feed from the design, 100 / 0.75 = 133.3 m³/h, split evenly over the 16 first-stage
    // vessels: 8.33 m³/h each.
    run.feed = d.permeate / d.recovery;
    const double tcf = temperatureFactor(d.temperature);
    double pressure = feedPressure;
    double tds = tdsFeed;
    double q = run.feed / d.vessels1;
    for (int stage = 1; stage <= 2; ++stage) {
        const int vessels = stage == 1 ? d.vessels1 : d.vessels2;
        // Stage 2 takes the concentrate of all 16 first-stage vessels spread over 8, so the
        // per-vessel flow doubles.
        if (stage == 2)
            q = q * d.vessels1 / d.vessels2;
        for (int k = 1; k <= d.perVessel; ++k) {
            // Starting guesses for the fixed eight rounds; the loop count is not tied to any
            // convergence test.
            double qp = 0.5;
            double beta = 1.05;
            double osmotic = 0;
            for (int it = 0; it < 8; ++it) {
                // Concentrate TDS if qp leaves salt-free; the osmotic pressure uses the element's
                // mean TDS raised by polarisation.
                const double out = tds * q / (q - qp);
                osmotic = osmoticPressure(0.5 * (tds + out) * beta);
                // Net driving pressure: inlet pressure less half the element's own loss, the
                // osmotic pressure and the permeate back pressure.
                const double ndp = pressure - d.elementLoss / 2 - osmotic - d.permeatePressure;
                // l/(m²·h·bar) times bar and m² gives l/h, divided by 1000 for m³/h; a negative
                // driving pressure yields no permeate rather than backflow. Example at 12 °C: 3.2
                // · 0.668 · 37.2 / 1000 = 0.0795 m³/h per bar, so 0.80 m³/h at 10 bar.
                qp = std::max(d.permeability * tcf * ndp * d.area / 1000.0, 0.0);
                beta = std::exp(0.7 * qp / q);
            }
            run.elements.push_back(
                {stage, k, q, qp, qp * 1000.0 / d.area, beta, pressure, osmotic, tds});
            // Every vessel of the stage is counted with the same permeate.
            run.permeate += qp * vessels;
            tds = tds * q / (q - qp);
            q -= qp;
            // Each element costs a full elementLoss, so after twelve elements the concentrate
            // pressure is 12 · 0.22 = 2.64 bar below the feed pressure.
            pressure -= d.elementLoss;
        }
    }
    run.concentratePressure = pressure;
    run.concentrateTds = tds;
    return run;
}

// The run at the feed pressure that gives the design's permeate.
RoRun roRun(const RoDesign& d, double tdsFeed)
{
    // Bisection on the feed pressure between 3 and 40 bar; 60 halvings shrink the interval far
    // below any displayed digit. It relies on permeate rising with pressure: if even 40 bar falls
    // short the result converges to 40, and if 3 bar already exceeds the target, to 3.
    double lo = 3;
    double hi = 40;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (roRunAt(d, tdsFeed, mid).permeate > d.permeate)
            hi = mid;
        else
            lo = mid;
    }
    return roRunAt(d, tdsFeed, 0.5 * (lo + hi));
}

// Saturation of the sparingly soluble salts, in percent of their solubility; calcite as SI.
struct Scaling {
    // Calcite is kept as the saturation index from the evaluation; the other fields are
    // percentages, where 100 means just saturated.
    double calciteSi;
    double gypsum;
    double barite;
    double celestite;
    double silica;
    double fluorite;
};

// Davies form of the activity coefficient: log10 γ = -0.51 z² (√I / (1 + √I) - 0.3 I). Example at
// I = 0.01: z = 1 gives 0.90, z = 2 gives 0.66.
double activity(int charge, double ionicStrength)
{
    const double s = std::sqrt(ionicStrength);
    return std::pow(10.0, -0.51 * charge * charge * (s / (1 + s) - 0.3 * ionicStrength));
}

// `factor`: how much the trace ions barium, strontium and fluoride are concentrated.
Scaling scalingOf(const water::Analysis& a, double factor)
{
    // Works on the analysis passed in, usually an already concentrated one, so calcium, sulfate
    // and silica are read as they stand. Barium, strontium and fluoride come from fixed base
    // values in mg/l multiplied by factor. Each mg/l turns into mol/l by dividing by the molar
    // mass and by 1000.
    const water::Evaluation e = water::evaluate(a);
    const double g1 = activity(1, e.ionicStrength);
    const double g2 = activity(2, e.ionicStrength);
    const double ca = a.calcium / water::mCa * 1e-3;
    const double so4 = a.sulfate / water::mSO4 * 1e-3;
    const double ba = 0.045 * factor / 137.33 * 1e-3;
    const double sr = 0.35 * factor / 87.62 * 1e-3;
    const double f = 0.16 * factor / 18.998 * 1e-3;
    // Each percentage is 100 times the ion activity product over that salt's constant; silica
    // compares mg/l with 75 + 1.6 T mg/l, 94.2 at 12 °C. Example: calcium 2 mmol/l, sulfate 1
    // mmol/l and γ2 0.66 give 0.002 · 0.001 · 0.4356 / 2.4e-5 = 3.6 % for gypsum.
    return {e.saturationIndex,
            100 * ca * so4 * g2 * g2 / 2.4e-5,
            100 * ba * so4 * g2 * g2 / 1.1e-10,
            100 * sr * so4 * g2 * g2 / 3.2e-7,
            100 * a.silica / (75 + 1.6 * a.temperature),
            100 * ca * f * f * g2 * g1 * g1 / 3.9e-11};
}

// A membrane stage in a flow sheet: box with the diagonal membrane line.
void membraneSymbol(QPainter& p, const QRectF& r, const QString& title)
{
    // A light box crossed by a diagonal from bottom left to top right, its title centred
    // underneath in a strip 20 px wider on each side. The painter is restored afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(QColor(235, 240, 250));
    p.drawRect(r);
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setFont(ui::sansFont(10, true));
    p.drawText(QRectF(r.left() - 20, r.bottom() + 4, r.width() + 40, 16), Qt::AlignCenter, title);
    p.restore();
}

// A stream label: small framed box with the stream's values.
void streamLabel(QPainter& p, QPointF at, const QString& text)
{
    p.save();
    p.setFont(ui::sansFont(10));
    // Measures the text in the label font so multi-line text gets a box of its full height; the
    // box adds 8 px of width and 4 px of height for padding, with its top-left corner at the given
    // point.
    const QRect size = QFontMetrics(p.font()).boundingRect(QRect(0, 0, 200, 100), 0, text);
    const QRectF box(at.x(), at.y(), size.width() + 8, size.height() + 4);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(255, 255, 240));
    p.drawRect(box);
    p.setPen(Qt::black);
    p.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.restore();
}

// ro01: the flow sheet with stream labels and a four-row stream table. The run is solved once for
// the feed's salinity and its flows and pressures feed both the labels and the table; the water
// qualities come from roWaters().
void ro01(QPainter& p, const QRect& r)
{
    const RoDesign d;
    const RoWaters w = roWaters();
    const RoRun run = roRun(d, water::evaluate(w.feed).salinity);
    const water::Evaluation ef = water::evaluate(w.feed);
    const water::Evaluation ep = water::evaluate(w.permeate);
    const water::Evaluation ec = water::evaluate(w.concentrate);
    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    p.fillRect(c, Qt::white);
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(13, true));
    p.drawText(QRect(c.left() + 12, c.top() + 8, 500, 20), Qt::AlignLeft,
               u("Fließbild Umkehrosmose – Brunnen 5 Kiesgrube"));

    // Base line of the main stream; boxes and arrows are placed relative to it and to the left
    // edge of c.
    const double y = c.top() + 160;
    const QColor water(0, 80, 200);
    const QColor conc(170, 90, 20);
    const QColor chemical(0, 130, 60);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Raw water, cartridge filter, dosing, pump, two stages.
    const QRectF well(c.left() + 16, y - 22, 70, 44);
    // Boxes and arrows in flow order: well, cartridge filter, pump, stage 1 and, lower right,
    // stage 2; the arrows stop 18 px either side of the pump centre to meet its symbol.
    screen::processBox(p, well, u("Brunnen 5"), QColor(215, 225, 245));
    const QRectF cartridge(c.left() + 120, y - 26, 60, 52);
    screen::processBox(p, cartridge, u("Filter\n5 µm"), QColor(235, 225, 200));
    const QPointF pump(c.left() + 280, y);
    pumpSymbol(p, pump, 17);
    const QRectF stage1(c.left() + 350, y - 34, 110, 68);
    const QRectF stage2(c.left() + 520, y + 56, 90, 56);
    membraneSymbol(p, stage1, u("Stufe 1: 16 DR"));
    membraneSymbol(p, stage2, u("Stufe 2: 8 DR"));
    screen::flowArrow(p, QPointF(well.right(), y), QPointF(cartridge.left(), y), water, 2.4);
    screen::flowArrow(p, QPointF(cartridge.right(), y), QPointF(pump.x() - 18, y), water, 2.4);
    screen::flowArrow(p, QPointF(pump.x() + 18, y), QPointF(stage1.left(), y), water, 2.4);
    // Dosing of acid and antiscalant ahead of the pump.
    for (int i = 0; i < 2; ++i) {
        // Two dosing tanks 40 px apart above the line, HCl first; each arrow drops to 2 px above
        // the main line.
        const QPointF tank(c.left() + 200 + 40 * i, y - 84);
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(230, 245, 230));
        p.drawRect(QRectF(tank.x() - 12, tank.y() - 18, 24, 30));
        p.setFont(ui::sansFont(9, true));
        p.drawText(QRectF(tank.x() - 30, tank.y() - 36, 60, 16), Qt::AlignCenter,
                   i == 0 ? u("HCl") : u("AS"));
        screen::flowArrow(p, QPointF(tank.x(), tank.y() + 12), QPointF(tank.x(), y - 2), chemical,
                          1.4);
    }
    // Concentrate of stage 1 to stage 2, permeate collector, concentrate outlet.
    const double permeateY = y - 70;
    // Stage 1 concentrate leaves 10 px above its bottom, runs 30 px right, then down to the height
    // of stage 2's centre, where the arrow into stage 2 starts.
    QPainterPath toStage2(QPointF(stage1.right(), stage1.bottom() - 10));
    toStage2.lineTo(stage1.right() + 30, stage1.bottom() - 10);
    toStage2.lineTo(stage1.right() + 30, stage2.center().y());
    p.setPen(QPen(conc, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(toStage2);
    screen::flowArrow(p, QPointF(stage1.right() + 30, stage2.center().y()),
                      QPointF(stage2.left(), stage2.center().y()), conc, 2.4);
    screen::flowArrow(p, QPointF(stage2.right(), stage2.bottom() - 10),
                      QPointF(c.right() - 30, stage2.bottom() - 10), conc, 2.4);
    p.setPen(QPen(water, 2.4));
    // Both permeate risers rise 14 px inside each stage's right edge to a common collector at
    // permeateY, whose arrow leads out to the right.
    p.drawLine(QPointF(stage1.right() - 14, stage1.top()), QPointF(stage1.right() - 14, permeateY));
    p.drawLine(QPointF(stage2.right() - 14, stage2.top()), QPointF(stage2.right() - 14, permeateY));
    p.drawLine(QPointF(stage1.right() - 14, permeateY), QPointF(stage2.right() - 14, permeateY));
    // The cleaning unit, connected when the plant is cleaned.
    const QRectF cip(stage1.left(), stage2.bottom() + 40, 110, 40);
    // Dashed links mark the cleaning unit as connected only for cleaning: one up to stage 1, one
    // across and up to 20 px under stage 2.
    screen::processBox(p, cip, u("CIP-Anlage"), QColor(240, 240, 240), u("Reinigung"));
    p.setPen(QPen(QColor(110, 110, 110), 1.2, Qt::DashLine));
    p.drawLine(QPointF(cip.left() + 20, cip.top()), QPointF(cip.left() + 20, stage1.bottom()));
    p.drawLine(QPointF(cip.right(), cip.center().y()),
               QPointF(stage2.center().x(), cip.center().y()));
    p.drawLine(QPointF(stage2.center().x(), cip.center().y()),
               QPointF(stage2.center().x(), stage2.bottom() + 20));
    screen::flowArrow(p, QPointF(stage2.right() - 14, permeateY),
                      QPointF(c.right() - 30, permeateY), water, 2.4);
    p.setFont(ui::sansFont(11, true));
    p.setPen(water);
    p.drawText(QPointF(c.right() - 100, permeateY - 8), u("Permeat"));
    p.setPen(conc);
    p.drawText(QPointF(c.right() - 110, stage2.bottom() + 8), u("Konzentrat"));
    p.restore();

    streamLabel(p, QPointF(c.left() + 16, y + 34),
                u("Zulauf\n%1 m³/h\n%2 µS/cm").arg(n1(run.feed), n0(ef.conductivity)));
    streamLabel(p, QPointF(pump.x() - 40, y + 30), u("%1 bar").arg(n1(run.feedPressure)));
    streamLabel(p, QPointF(stage2.left() - 30, permeateY - 46),
                u("Permeat %1 m³/h\n%2 µS/cm").arg(n1(run.permeate), n0(ep.conductivity)));
    streamLabel(
        p, QPointF(stage2.right() + 20, stage2.bottom() + 18),
        u("Konzentrat %1 m³/h\n%2 bar, %3 µS/cm")
            .arg(n1(run.feed - run.permeate), n1(run.concentratePressure), n0(ec.conductivity)));
    // 36.46 is the molar mass of HCl; the product is printed as the g/m³ of the acid dose.
    streamLabel(p, QPointF(c.left() + 268, y - 116),
                u("HCl %1 g/m³\nAntiscalant 2,5 g/m³").arg(n0(w.acid * 36.46)));

    // Stream table.
    ui::Grid g;
    g.headers = {u("Strom"), u("Q m³/h"), u("p bar"), u("LF µS/cm"),
                 u("pH"),    u("GH °dH"), u("SI"),    u("Salzgehalt mg/l")};
    g.widths = {150, 70, 60, 80, 60, 70, 60, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Appends one stream row; a pressure of 0 is printed as a dash, which is how the raw-water row
    // reads.
    auto row = [&](const QString& name, double q, double pressure, const water::Analysis& a) {
        const water::Evaluation e = water::evaluate(a);
        g.rows.push_back({name, n1(q), pressure > 0 ? n1(pressure) : u("–"), n0(e.conductivity),
                          n2(a.pH), n1(e.hardnessDH), n2(e.saturationIndex), n0(e.salinity)});
    };
    // Concentrate flow is feed less solved permeate, 133.3 - 100 = 33.3 m³/h when the run meets
    // the design.
    row(u("1 Rohwasser"), run.feed, 0, w.raw);
    row(u("2 Zulauf nach Dosierung"), run.feed, run.feedPressure, w.feed);
    row(u("3 Permeat"), run.permeate, d.permeatePressure, w.permeate);
    row(u("4 Konzentrat"), run.feed - run.permeate, run.concentratePressure, w.concentrate);
    // The concentrate's SI cell is always marked red, whatever its value.
    g.background[{3, 6}] = ui::colour::warnCell;
    g.selected = 2;
    ui::grid(p, QRect(c.left() + 8, c.bottom() - 104, c.width() - 16, 96), g);
}

// ro02: the design inputs and derived values in five group boxes with a verdict on the mean flux.
// The run is solved again here, so pressure and flows match ro01 for the same design.
void ro02(QPainter& p, const QRect& r)
{
    const RoDesign d;
    const RoWaters w = roWaters();
    const RoRun run = roRun(d, water::evaluate(w.feed).salinity);
    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), osmosisTabs, 1);
    // Two equal columns with 8 px outer margins and a 10 px gap, 26 px in all.
    const int half = (page.width() - 26) / 2;
    const QRect g1(page.left() + 8, page.top() + 4, half, 160);
    ui::groupBox(p, g1, u("Leistung"));
    const std::vector<ui::Field> f1{
        {u("Permeat"), n1(d.permeate), u("m³/h")},
        {u("Ausbeute"), n0(d.recovery * 100), u("%")},
        {u("Zulauf"), n1(run.feed), u("m³/h"), false},
        {u("Konzentrat"), n1(run.feed - run.permeate), u("m³/h"), false},
        {u("Auslegungstemperatur"), n1(d.temperature), u("°C")},
    };
    ui::fields(p, QPoint(g1.left() + 10, g1.top() + 22), 150, 80, f1, 27, true);
    const QRect g2(g1.right() + 10, page.top() + 4, half, 160);
    ui::groupBox(p, g2, u("Membranelement"));
    const std::vector<ui::Field> f2{
        {u("Typ"), u("TVM 8040-BW"), QString(), true, true},
        {u("Fläche"), n1(d.area), u("m²"), false},
        {u("Wasserdurchlässigkeit"), n1(d.permeability), u("l/(m²·h·bar)"), false},
        {u("Salzrückhalt"), u("99,2"), u("%"), false},
        {u("Flux höchstens"), u("22"), u("l/(m²·h)")},
    };
    ui::fields(p, QPoint(g2.left() + 10, g2.top() + 22), 140, 100, f2, 27);

    const QRect g3(page.left() + 8, g1.bottom() + 8, half, 136);
    ui::groupBox(p, g3, u("Anordnung"));
    // Permeate in l/h over the whole membrane: 100,000 / 5,357 = 18.7 l/(m²·h) with the defaults.
    const double meanFlux = d.permeate * 1000 / (d.elements() * d.area);
    const std::vector<ui::Field> f3{
        {u("Stufen"), u("2"), QString()},
        {u("Druckrohre"), u("16 : 8"), QString()},
        {u("Elemente je Druckrohr"), QString::number(d.perVessel), QString()},
        {u("Mittlerer Flux"), n1(meanFlux), u("l/(m²·h)"), false},
    };
    ui::fields(p, QPoint(g3.left() + 10, g3.top() + 22), 150, 80, f3, 27);
    const QRect g4(g3.right() + 10, g3.top(), half, 136);
    ui::groupBox(p, g4, u("Vorbehandlung"));
    ui::checkBox(p, QPoint(g4.left() + 12, g4.top() + 22), u("Kerzenfilter 5 µm"), true);
    ui::checkBox(p, QPoint(g4.left() + 12, g4.top() + 44), u("Salzsäure 30 %"), true);
    ui::readOnly(p, QRect(g4.left() + 170, g4.top() + 40, 60, 20), n0(w.acid * 36.46));
    ui::label(p, QRect(g4.left() + 236, g4.top() + 40, 60, 20), u("g/m³ HCl"));
    ui::checkBox(p, QPoint(g4.left() + 12, g4.top() + 66), u("Antiscalant"), true);
    ui::edit(p, QRect(g4.left() + 170, g4.top() + 62, 60, 20), u("2,5"));
    ui::label(p, QRect(g4.left() + 236, g4.top() + 62, 60, 20), u("g/m³"));
    ui::checkBox(p, QPoint(g4.left() + 12, g4.top() + 88), u("Enthärtung mit Ionenaustauscher"),
                 false);
    ui::checkBox(p, QPoint(g4.left() + 12, g4.top() + 110), u("Permeat entgasen (CO2)"), true);

    const QRect g5(page.left() + 8, g3.bottom() + 8, page.width() - 16, 80);
    ui::groupBox(p, g5, u("Hochdruckpumpe"));
    // Hydraulic power in kW is bar times m³/h divided by 36, then divided by 0.78 for the drawn
    // power. Example: 12 bar and 133.3 m³/h give 44.4 kW, 57.0 kW drawn and 0.57 kWh/m³ at 100
    // m³/h.
    const double power = run.feedPressure * run.feed / 36.0 / 0.78;
    const std::vector<ui::Field> f5a{
        {u("Förderstrom"), n1(run.feed), u("m³/h"), false},
        {u("Förderdruck"), n1(run.feedPressure), u("bar"), false},
    };
    const std::vector<ui::Field> f5b{
        {u("Leistungsaufnahme"), n1(power), u("kW"), false},
        {u("Spez. Energiebedarf"), n2(power / run.permeate), u("kWh/m³"), false},
    };
    ui::fields(p, QPoint(g5.left() + 10, g5.top() + 22), 150, 80, f5a, 27);
    ui::fields(p, QPoint(g5.left() + 20 + half, g5.top() + 22), 140, 100, f5b, 27);

    // The 22 l/(m²·h) is the same limit as the Flux höchstens field and the flux marking on ro03;
    // 18.7 passes.
    const bool fluxOk = meanFlux <= 22;
    screen::note(p,
                 QRect(page.left() + 8, g5.bottom() + 8, page.width() - 16,
                       page.bottom() - g5.bottom() - 16),
                 u("%1 Elemente, %2 m² Membranfläche. Speisedruck %3 bar bei %4 °C. "
                   "Der mittlere Flux von %5 l/(m²·h) liegt %6 der Grenze für Brunnenwasser.")
                     .arg(d.elements())
                     .arg(n0(d.elements() * d.area), n1(run.feedPressure), n1(d.temperature),
                          n1(meanFlux), fluxOk ? u("innerhalb") : u("oberhalb")),
                 fluxOk ? screen::Note::Passed : screen::Note::Warning);
}

// ro03: the vessel layout coloured by each element's flux, a colour scale and a table of all
// twelve modelled elements. Every vessel of a stage is drawn with the same shades, because the
// model runs one vessel per stage.
void ro03(QPainter& p, const QRect& r)
{
    const RoDesign d;
    const RoWaters w = roWaters();
    const RoRun run = roRun(d, water::evaluate(w.feed).salinity);
    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), osmosisTabs, 2);

    // The vessels, their elements coloured by flux.
    const QRect drawing(page.left() + 8, page.top() + 8, page.width() - 16, 336);
    p.fillRect(drawing, Qt::white);
    ui::border(p, drawing, ui::Border::Sunken);
    // Starting at 0 and 99 lets the first element set both bounds; the shades are then (flux -
    // min) / (max - min), 0 for the weakest element and 1 for the strongest.
    double maxFlux = 0;
    double minFlux = 99;
    for (const RoElement& e : run.elements) {
        maxFlux = std::max(maxFlux, e.flux);
        minFlux = std::min(minFlux, e.flux);
    }
    auto shadesOf = [&](int stage) {
        std::vector<double> s;
        for (const RoElement& e : run.elements)
            if (e.stage == stage)
                s.push_back((e.flux - minFlux) / (maxFlux - minFlux));
        return s;
    };
    const std::vector<double> s1 = shadesOf(1);
    const std::vector<double> s2 = shadesOf(2);
    p.setFont(ui::sansFont(11, true));
    p.setPen(Qt::black);
    // Stage 1 fills two columns of eight vessels and stage 2 one column of eight; x3 leaves 70 px
    // between them for the concentrate arrow.
    const int vw = 260;
    const int vh = 22;
    const int x1 = drawing.left() + 30;
    const int x2 = x1 + vw + 30;
    const int x3 = x2 + vw + 70;
    p.drawText(QRect(x1, drawing.top() + 8, 2 * vw + 30, 18), Qt::AlignCenter,
               u("Stufe 1 – 16 Druckrohre"));
    p.drawText(QRect(x3, drawing.top() + 8, vw, 18), Qt::AlignCenter, u("Stufe 2 – 8 Druckrohre"));
    // Eight rows 31 px apart, each with one vessel in every column.
    for (int i = 0; i < 8; ++i) {
        const double y = drawing.top() + 34 + i * 31;
        pressureVessel(p, QRectF(x1, y, vw, vh), s1);
        pressureVessel(p, QRectF(x2, y, vw, vh), s1);
        pressureVessel(p, QRectF(x3, y, vw, vh), s2);
    }
    screen::flowArrow(p, QPointF(x2 + vw + 6, drawing.top() + 150),
                      QPointF(x3 - 6, drawing.top() + 150), QColor(170, 90, 20), 3);
    p.setFont(ui::sansFont(10));
    p.drawText(QRect(x2 + vw, drawing.top() + 154, 70, 30), Qt::AlignCenter,
               u("Konzentrat\nStufe 1"));
    // Feed and concentrate.
    screen::flowArrow(p, QPointF(drawing.left() + 4, drawing.top() + 150),
                      QPointF(x1 - 4, drawing.top() + 150), QColor(0, 80, 200), 3);
    screen::flowArrow(p, QPointF(x3 + vw + 4, drawing.top() + 150),
                      QPointF(drawing.right() - 4, drawing.top() + 150), QColor(170, 90, 20), 3);
    p.drawText(QRect(x3 + vw + 4, drawing.top() + 154, drawing.right() - x3 - vw - 6, 30),
               Qt::AlignCenter, u("Konzentrat"));
    p.drawText(QRect(drawing.left() + 2, drawing.top() + 126, 60, 16), Qt::AlignLeft, u("Zulauf"));
    // Flux scale.
    const QRect scale(x3 + 40, drawing.bottom() - 24, 160, 10);
    // One-pixel columns from fluxColour(0) to fluxColour(1), the same 0 to 1 range as the shades,
    // labelled with the minimum and maximum flux.
    for (int x = 0; x < scale.width(); ++x)
        p.fillRect(QRect(scale.left() + x, scale.top(), 1, scale.height()),
                   fluxColour(x / double(scale.width() - 1)));
    p.setPen(Qt::black);
    p.drawRect(scale);
    p.drawText(QRect(scale.left() - 64, scale.top() - 3, 60, 16), Qt::AlignRight, n1(minFlux));
    p.drawText(QRect(scale.right() + 6, scale.top() - 3, 120, 16), Qt::AlignLeft,
               n1(maxFlux) + u(" l/(m²·h)"));
    p.drawText(QRect(scale.left(), scale.top() - 18, scale.width(), 16), Qt::AlignCenter,
               u("Permeatfluss"));
    ui::Grid g;
    g.headers = {u("Stufe"),         u("Element"),        u("Zulauf m³/h"), u("Permeat m³/h"),
                 u("Flux l/(m²·h)"), u("Ausbeute %"),     u("Beta"),        u("Druck bar"),
                 u("π bar"),         u("Salzgehalt mg/l")};
    g.widths = {60, 70, 110, 120, 120, 100, 70, 100, 90, 0};
    g.rowHeight = 20;
    g.align = std::vector<int>(10, Qt::AlignRight);
    int row = 0;
    for (const RoElement& e : run.elements) {
        // Element yield is permeate / feed; flux above 22 and beta above 1.13 are marked amber.
        g.rows.push_back({QString::number(e.stage), QString::number(e.position), n2(e.feed),
                          n3(e.permeate), n1(e.flux), n1(100 * e.permeate / e.feed), n2(e.beta),
                          n2(e.pressure), n2(e.osmotic), n0(e.tds)});
        if (e.flux > 22)
            g.background[{row, 4}] = ui::colour::amberCell;
        if (e.beta > 1.13)
            g.background[{row, 6}] = ui::colour::amberCell;
        ++row;
    }
    // The current cell is the flux of the first element.
    g.current = {0, 4};
    ui::grid(p,
             QRect(page.left() + 8, drawing.bottom() + 8, page.width() - 16,
                   page.bottom() - drawing.bottom() - 16),
             g);
}

// ro04: the result table for feed, permeate and concentrate with retention, a salt-load chart and
// the permeate figures.
void ro04(QPainter& p, const QRect& r)
{
    const RoWaters w = roWaters();
    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), osmosisTabs, 3);
    const water::Evaluation ef = water::evaluate(w.feed);
    const water::Evaluation ep = water::evaluate(w.permeate);
    const water::Evaluation ec = water::evaluate(w.concentrate);
    ui::Grid g;
    g.headers = {u("Parameter"), u("Einheit"),    u("Zulauf"),
                 u("Permeat"),   u("Konzentrat"), u("Rückhalt %")};
    g.widths = {180, 70, 100, 100, 100, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Permeate values get one more decimal, except a row with no unit (pH), which keeps its own.
    // Retention is 100 · (1 - permeate / feed): calcium 120 in and 1.2 out gives 99.0 %; rows
    // passing false show a dash.
    auto row = [&](const QString& name, const QString& unit, double f, double pm, double cc,
                   int decimals, bool retention) {
        g.rows.push_back({name, unit, ui::num(f, decimals),
                          ui::num(pm, unit.isEmpty() ? decimals : decimals + 1),
                          ui::num(cc, decimals),
                          retention ? n1(100 * (1 - pm / f)) : QStringLiteral("–")});
    };
    row(u("Calcium"), u("mg/l"), w.feed.calcium, w.permeate.calcium, w.concentrate.calcium, 1,
        true);
    row(u("Magnesium"), u("mg/l"), w.feed.magnesium, w.permeate.magnesium, w.concentrate.magnesium,
        1, true);
    row(u("Natrium"), u("mg/l"), w.feed.sodium, w.permeate.sodium, w.concentrate.sodium, 1, true);
    row(u("Kalium"), u("mg/l"), w.feed.potassium, w.permeate.potassium, w.concentrate.potassium, 1,
        true);
    row(u("Chlorid"), u("mg/l"), w.feed.chloride, w.permeate.chloride, w.concentrate.chloride, 1,
        true);
    row(u("Sulfat"), u("mg/l"), w.feed.sulfate, w.permeate.sulfate, w.concentrate.sulfate, 1, true);
    row(u("Nitrat"), u("mg/l"), w.feed.nitrate, w.permeate.nitrate, w.concentrate.nitrate, 1, true);
    row(u("Hydrogencarbonat"), u("mg/l"), ef.hydrogenCarbonate, ep.hydrogenCarbonate,
        ec.hydrogenCarbonate, 1, true);
    row(u("Kieselsäure SiO2"), u("mg/l"), w.feed.silica, w.permeate.silica, w.concentrate.silica, 1,
        true);
    row(u("Freie Kohlensäure"), u("mg/l"), ef.freeCo2, ep.freeCo2, ec.freeCo2, 1, false);
    row(u("pH-Wert"), QString(), w.feed.pH, w.permeate.pH, w.concentrate.pH, 2, false);
    row(u("Gesamthärte"), u("°dH"), ef.hardnessDH, ep.hardnessDH, ec.hardnessDH, 2, true);
    row(u("Leitfähigkeit (25 °C)"), u("µS/cm"), ef.conductivity, ep.conductivity, ec.conductivity,
        0, true);
    row(u("Gelöste Stoffe"), u("mg/l"), ef.salinity, ep.salinity, ec.salinity, 0, true);
    g.rowHeight = 19;
    // The whole permeate column is tinted light blue.
    for (int i = 0; i < static_cast<int>(g.rows.size()); ++i)
        g.background[{i, 3}] = QColor(225, 238, 255);
    // Row 12 is conductivity; column 3 is its permeate value.
    g.current = {12, 3};
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 300);
    ui::grid(p, gridRect, g);

    // Where the salt goes: a bar per stream.
    chart::Chart ch;
    ch.title = u("Salzfracht in kg/h");
    ch.x = {QString(), -0.5, 2.5, 1, 0};
    ch.x.categories = {u("Zulauf"), u("Permeat"), u("Konzentrat")};
    // Salt load in kg/h is mg/l times m³/h divided by 1000, using the solved flows: 1,000 mg/l in
    // 133.3 m³/h of feed gives 133.3 kg/h.
    const RoRun run = roRun(RoDesign(), ef.salinity);
    const double qc = run.feed - run.permeate;
    ch.y = {u("kg/h"), 0, 140, 20, 0};
    chart::Series bars{u("Salzfracht"),
                       {QPointF(0, ef.salinity * run.feed / 1000),
                        QPointF(1, ep.salinity * run.permeate / 1000),
                        QPointF(2, ec.salinity * qc / 1000)},
                       QColor(120, 150, 210)};
    bars.bars = true;
    bars.barWidth = 0.5;
    ch.series.push_back(bars);
    for (const QPointF& q : bars.points)
        ch.notes.push_back({q, n1(q.y()), Qt::black, Qt::AlignHCenter | Qt::AlignBottom});
    ch.legend = chart::Legend::None;
    ch.fontPixels = 10;
    const QRect chartRect(page.left() + 8, gridRect.bottom() + 8, 330,
                          page.bottom() - gridRect.bottom() - 16);
    screen::chartPanel(p, chartRect, ch);
    const QRect sum(chartRect.right() + 10, chartRect.top() - 6,
                    page.right() - chartRect.right() - 18, chartRect.height() + 6);
    ui::groupBox(p, sum, u("Permeat"));
    // Retention and passage are complementary: 99.2 % retention is 0.8 % passage.
    const std::vector<ui::Field> f{
        {u("Salzrückhalt gesamt"), n1(100 * (1 - ep.salinity / ef.salinity)), u("%"), false},
        {u("Salzdurchgang"), n2(100 * ep.salinity / ef.salinity), u("%"), false},
        {u("Permeat pH"), n2(w.permeate.pH), QString(), false},
        {u("Sättigungsindex"), n2(ep.saturationIndex), QString(), false},
    };
    ui::fields(p, QPoint(sum.left() + 10, sum.top() + 22), 140, 70, f, 26);
}

// ro05: scaling in the concentrate with and without acid, as a grid, a chart scaled to the
// antiscalant limits and the conditioning figures.
void ro05(QPainter& p, const QRect& r)
{
    const RoWaters w = roWaters();
    // Trace-ion concentration factor at 75 % recovery with all salt retained: 1 / (1 - 0.75) = 4.
    const double factor = 1 / (1 - 0.75);
    const Scaling sf = scalingOf(w.feed, 1);
    const Scaling sc = scalingOf(w.concentrate, factor);
    // The without-acid column concentrates the raw water at the same recovery through permeateOf
    // and concentrateOf.
    const Scaling sRaw = scalingOf(concentrateOf(w.raw, permeateOf(w.raw, 0.75), 0.75), factor);
    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), osmosisTabs, 4);

    struct Salt {
        QString name;
        double feed;
        double conc;
        double withoutAcid;
        double limitPlain;
        double limitInhibited;
        bool index; // an SI, not a percentage
    };
    // Each salt has a limit without and with antiscalant; calcite compares its SI with 0.0 and
    // calciteLimit, the rest compare percentages. Silica has 100 for both, so it can be green or
    // red but never amber.
    const std::vector<Salt> salts{
        {u("Calcit CaCO3 (SI)"), sf.calciteSi, sc.calciteSi, sRaw.calciteSi, 0.0, calciteLimit,
         true},
        {u("Gips CaSO4"), sf.gypsum, sc.gypsum, sRaw.gypsum, 100, 230, false},
        {u("Bariumsulfat BaSO4"), sf.barite, sc.barite, sRaw.barite, 100, 6000, false},
        {u("Strontiumsulfat SrSO4"), sf.celestite, sc.celestite, sRaw.celestite, 100, 800, false},
        {u("Kieselsäure SiO2"), sf.silica, sc.silica, sRaw.silica, 100, 100, false},
        {u("Calciumfluorid CaF2"), sf.fluorite, sc.fluorite, sRaw.fluorite, 100, 12000, false},
    };
    ui::Grid g;
    g.headers = {u("Verbindung"),     u("Zulauf"),        u("Konzentrat"), u("ohne Säure"),
                 u("Grenze ohne AS"), u("Grenze mit AS"), u("Bewertung")};
    g.widths = {170, 70, 84, 84, 100, 96, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    int row = 0;
    for (const Salt& s : salts) {
        auto fmt = [&](double v) {
            return s.index ? n2(v) : n0(v) + u(" %");
        };
        // Example: gypsum at 150 % is above 100 but within 230, so it reads mit Antiscalant
        // beherrschbar on amber.
        const bool plain = s.conc <= s.limitPlain;
        const bool inhibited = s.conc <= s.limitInhibited;
        g.rows.push_back({s.name, fmt(s.feed), fmt(s.conc), fmt(s.withoutAcid), fmt(s.limitPlain),
                          fmt(s.limitInhibited),
                          plain       ? u("untersättigt")
                          : inhibited ? u("mit Antiscalant beherrschbar")
                                      : u("Ausbeute senken!")});
        g.background[{row, 2}] = plain       ? ui::colour::okCell
                                 : inhibited ? ui::colour::amberCell
                                             : ui::colour::warnCell;
        // The without-acid value turns red only past the antiscalant limit.
        if (s.withoutAcid > s.limitInhibited)
            g.foreground[{row, 3}] = QColor(200, 0, 0);
        ++row;
    }
    g.rowHeight = 21;
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 152);
    ui::grid(p, gridRect, g);

    chart::Chart ch;
    ch.title = u("Sättigung im Konzentrat, bezogen auf die Grenze mit Antiscalant");
    ch.x = {QString(), -0.5, 5.5, 1, 0};
    ch.x.categories = {u("CaCO3"), u("CaSO4"), u("BaSO4"), u("SrSO4"), u("SiO2"), u("CaF2")};
    ch.y = {u("Ausnutzung der Grenze in %"), 0, 120, 20, 0};
    chart::Series used{u("mit Säure"), {}, QColor(90, 140, 220)};
    chart::Series raw{u("ohne Säure"), {}, QColor(230, 130, 90)};
    used.bars = raw.bars = true;
    used.barWidth = raw.barWidth = 0.32;
    // Two bars per salt at ±0.17, each 0.32 wide. Heights are the share of the antiscalant limit,
    // and the without-acid bar is capped at 118 so it stays inside the 120 axis. For calcite the
    // share is SI / calciteLimit.
    for (int i = 0; i < static_cast<int>(salts.size()); ++i) {
        const Salt& s = salts[static_cast<size_t>(i)];
        used.points.emplace_back(i - 0.17, 100 * s.conc / s.limitInhibited);
        raw.points.emplace_back(i + 0.17, std::min(118.0, 100 * s.withoutAcid / s.limitInhibited));
    }
    ch.series = {used, raw};
    ch.levels.push_back({false, 100, QColor(200, 0, 0), Qt::DashLine, u("Grenze"), true});
    ch.legend = chart::Legend::TopRight;
    const QRect chartRect(page.left() + 8, gridRect.bottom() + 8, page.width() - 250,
                          page.bottom() - gridRect.bottom() - 16);
    screen::chartPanel(p, chartRect, ch);
    const QRect box(chartRect.right() + 10, chartRect.top() - 6,
                    page.right() - chartRect.right() - 18, 200);
    ui::groupBox(p, box, u("Konditionierung"));
    // Converts the dose into ml of 30 % acid per m³: grams of HCl divided by 0.3 give grams of
    // solution, divided by 1.15 millilitres.
    const double acidMl = w.acid * 36.46 / 0.3 / 1.15;
    // The design feed, 133.3 m³/h; both consumption rows multiply by it and by 20, then divide by
    // 1000.
    const double feed = 100 / 0.75;
    const std::vector<ui::Field> f{
        {u("Salzsäure 30 %"), n0(acidMl), u("ml/m³"), false},
        {u("Verbrauch"), n0(acidMl * feed * 20 / 1000), u("l/d"), false},
        {u("pH Zulauf"), n2(w.feed.pH), QString(), false},
        {u("Antiscalant"), u("2,5"), u("g/m³")},
        {u("Verbrauch"), n1(2.5 * feed * 20 / 1000), u("kg/d"), false},
        {u("SI Konzentrat"), n2(sc.calciteSi), QString(), false},
    };
    ui::fields(p, QPoint(box.left() + 10, box.top() + 22), 100, 56, f, 29);
    screen::note(
        p, QRect(box.left(), box.bottom() + 8, box.width(), chartRect.bottom() - box.bottom() - 8),
        u("Ohne Säure würde Calcit die Grenze überschreiten. Bei höherer Ausbeute wird "
          "auch Kieselsäure kritisch."),
        screen::Note::Hint);
}

// ro06: recovery scanned from 50 to 90 % in 1 % steps; gypsum, silica, scaled barite and calcite
// SI are plotted and the highest passing recovery is marked. The acid dose for 75 % stays fixed
// over the whole scan.
void ro06(QPainter& p, const QRect& r)
{
    const double acid = roAcid(0.75);
    const water::Analysis feed = roFeed(acid);
    std::vector<QPointF> si;
    std::vector<QPointF> gypsum;
    std::vector<QPointF> silica;
    std::vector<QPointF> barite;
    double maxRecovery = 0;
    for (int i = 0; i <= 40; ++i) {
        const double y = 0.5 + 0.01 * i;
        // Each step concentrates the same feed at recovery y; the trace-ion factor 1 / (1 - y) is
        // 2 at 50 % and 10 at 90 %.
        const water::Analysis conc = concentrateOf(feed, permeateOf(feed, y), y);
        const Scaling s = scalingOf(conc, 1 / (1 - y));
        si.emplace_back(100 * y, s.calciteSi);
        gypsum.emplace_back(100 * y, s.gypsum);
        silica.emplace_back(100 * y, s.silica);
        barite.emplace_back(100 * y, s.barite / 60); // share of the 6000 % limit
        // maxRecovery is the last recovery at which all four limits hold, so it stays 0 if none
        // passes; the gypsum, silica and barite limits are the antiscalant limits of ro05.
        if (s.calciteSi <= calciteLimit && s.gypsum <= 230 && s.silica <= 100 && s.barite <= 6000)
            maxRecovery = 100 * y;
    }
    // Built after the scan because the status shows its result.
    screen::App app =
        osmosisApp(u("Umkehrosmose Kiesgrube.tvo"),
                   {QStringLiteral("Bereit"), u("Ausbeute 50 … 90 %"),
                    u("höchstens %1 %").arg(n0(maxRecovery)), u("12,0 °C"), QStringLiteral("NUM")});
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect w = c.adjusted(6, 6, -6, -6);
    const QRect wc = screen::child(p, w, u("Ausbeute und Scaling – Grenzkurven"));
    screen::face(p, wc);
    chart::Chart ch;
    ch.title = u("Sättigung im Konzentrat über der Ausbeute (HCl %1 g/m³, Antiscalant)")
                   .arg(n0(acid * 36.46));
    ch.x = {u("Ausbeute in %"), 50, 90, 5, 0};
    ch.y = {u("Sättigung in % der Löslichkeit"), 0, 250, 25, 0};
    ch.y.labelEvery = 2;
    // Calcite SI goes on the right axis, 0 to 2.5.
    ch.y2 = {u("Sättigungsindex Calcit"), 0, 2.5, 0.25, 2};
    ch.y2.labelEvery = 2;
    ch.hasY2 = true;
    ch.series.push_back({u("Gips CaSO4"), gypsum, QColor(200, 110, 0), 2.0});
    ch.series.push_back({u("Kieselsäure SiO2"), silica, QColor(120, 40, 150), 2.0});
    ch.series.push_back(
        {u("Bariumsulfat (1 : 60)"), barite, QColor(0, 130, 60), 2.0, Qt::DashDotLine});
    chart::Series calcite{u("Calcit SI"), si, QColor(0, 0, 190), 2.2, Qt::DashLine};
    calcite.rightAxis = true;
    ch.series.push_back(calcite);
    ch.levels.push_back(
        {false, 100, QColor(120, 40, 150), Qt::DotLine, u("Grenze Kieselsäure 100 %"), true});
    ch.levels.push_back({false, 230, QColor(200, 110, 0), Qt::DotLine, u("Grenze Gips 230 %")});
    // The red line and the band mark the recoveries above the highest passing one.
    ch.levels.push_back({true, maxRecovery, QColor(200, 0, 0), Qt::DashLine,
                         u("höchste Ausbeute %1 %").arg(n0(maxRecovery))});
    ch.bands.push_back({true, maxRecovery, 90, QColor(255, 230, 230), QString()});
    ch.notes.push_back({QPointF(75, 200), u("Auslegung 75 %"), Qt::black,
                        Qt::AlignRight | Qt::AlignBottom, false, true});
    ch.levels.push_back({true, 75, QColor(60, 60, 60), Qt::DotLine, QString()});
    ch.legend = chart::Legend::TopLeft;
    screen::chartPanel(p, wc.adjusted(4, 4, -4, -40), ch);
    ui::label(p, QRect(wc.left() + 8, wc.bottom() - 30, 200, 22), u("Grenzen gelten:"));
    ui::radio(p, QPoint(wc.left() + 110, wc.bottom() - 26), u("ohne Antiscalant"), false);
    ui::radio(p, QPoint(wc.left() + 250, wc.bottom() - 26), u("mit Antiscalant"), true);
    ui::button(p, QRect(wc.right() - 186, wc.bottom() - 32, 180, 24),
               u("Ausbeute %1 % &übernehmen").arg(n0(maxRecovery)));
}

// ro07: flux bars and pressure lines along the twelve modelled elements, with the pressures beside
// the chart.
void ro07(QPainter& p, const QRect& r)
{
    const RoDesign d;
    const RoWaters w = roWaters();
    const RoRun run = roRun(d, water::evaluate(w.feed).salinity);
    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), osmosisTabs, 2);
    chart::Chart ch;
    ch.title = u("Druck und Permeatfluss entlang der Druckrohre");
    ch.x = {u("Stufe und Element"), -0.5, 11.5, 1, 0};
    ch.y = {u("Flux in l/(m²·h)"), 0, 30, 5, 0};
    ch.y2 = {u("Druck in bar"), 0, 15, 2.5, 1};
    ch.hasY2 = true;
    chart::Series flux{u("Permeatfluss"), {}, QColor(130, 170, 230)};
    flux.bars = true;
    flux.barWidth = 0.6;
    chart::Series pressure{u("Speisedruck"),     {}, QColor(0, 0, 170), 2.2, Qt::SolidLine,
                           chart::Marker::Square};
    chart::Series osmotic{u("osmotischer Druck"), {}, QColor(200, 0, 0), 2.0, Qt::DashLine,
                          chart::Marker::Triangle};
    pressure.rightAxis = osmotic.rightAxis = true;
    int i = 0;
    // Categories read stage-position, 1-1 to 2-6; i is the bar position.
    for (const RoElement& e : run.elements) {
        ch.x.categories << QStringLiteral("%1-%2").arg(e.stage).arg(e.position);
        flux.points.emplace_back(i, e.flux);
        pressure.points.emplace_back(i, e.pressure);
        osmotic.points.emplace_back(i, e.osmotic);
        ++i;
    }
    ch.series = {flux, pressure, osmotic};
    // The band from 5.5 to 11.5 covers positions 6 to 11, the stage-2 elements, which holds while
    // each vessel has six elements.
    ch.bands.push_back({true, 5.5, 11.5, QColor(240, 240, 250), u("Stufe 2")});
    ch.levels.push_back({false, 22, QColor(200, 110, 0), Qt::DotLine, u("Flux höchstens 22")});
    ch.legend = chart::Legend::Below;
    const QRect chartRect(page.left() + 6, page.top() + 6, page.width() - 200, page.height() - 12);
    screen::chartPanel(p, chartRect, ch);
    const QRect box(chartRect.right() + 8, page.top() + 2, page.right() - chartRect.right() - 12,
                    250);
    ui::groupBox(p, box, u("Drücke"));
    const std::vector<ui::Field> f{
        {u("Speisedruck"), n1(run.feedPressure), u("bar"), false},
        {u("Konzentrat"), n1(run.concentratePressure), u("bar"), false},
        {u("Druckverlust"), n1(run.feedPressure - run.concentratePressure), u("bar"), false},
        {u("Permeat"), n1(d.permeatePressure), u("bar")},
        {u("π Konzentrat"), n1(osmoticPressure(run.concentrateTds)), u("bar"), false},
        {u("Zwischendruck"), u("0,0"), u("bar")},
    };
    ui::fields(p, QPoint(box.left() + 8, box.top() + 22), 86, 50, f, 36);
    ui::checkBox(p, QPoint(box.left(), box.bottom() + 12), u("Druckerhöhung Stufe 2"), false);
    ui::button(p, QRect(box.left(), box.bottom() + 50, box.width(), 24), u("&Optimieren..."));
}

// ro08: the plant is solved anew for every whole degree from 4 to 26 °C, 23 runs with a bisection
// each. Pressure and permeate quality go to the chart; every fourth degree and 26 go to the table.
void ro08(QPainter& p, const QRect& r)
{
    const RoWaters w = roWaters();
    const double tds = water::evaluate(w.feed).salinity;
    const double conductivity12 = water::evaluate(w.permeate).conductivity;
    std::vector<QPointF> pressure;
    std::vector<QPointF> quality;
    ui::Grid g;
    g.headers = {u("Temperatur °C"), u("Speisedruck bar"), u("Permeat µS/cm"), u("Energie kWh/m³"),
                 u("Bemerkung")};
    g.widths = {110, 120, 120, 120, 0};
    g.align = {Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    for (int t = 4; t <= 26; t += 1) {
        RoDesign d;
        d.temperature = t;
        const RoRun run = roRun(d, tds);
        // Permeate conductivity scales from its 12 °C value by (tcf(t) / tcf(12))^1.1, so it
        // equals conductivity12 at 12 °C and grows with temperature as permeability does.
        const double lf =
            conductivity12 * std::pow(temperatureFactor(t) / temperatureFactor(12), 1.1);
        pressure.emplace_back(t, run.feedPressure);
        quality.emplace_back(t, lf);
        // Rows at 4, 8, 12, 16, 20, 24 and 26 °C, seven in all.
        if (t % 4 == 0 || t == 26)
            g.rows.push_back({n0(t), n1(run.feedPressure), n1(lf),
                              n2(run.feedPressure * run.feed / 36.0 / 0.78 / run.permeate),
                              t == 4    ? u("Pumpe auf Winterbetrieb auslegen")
                              : t == 12 ? u("Auslegungspunkt")
                              : t >= 24 ? u("Permeat noch unter 100 µS/cm")
                                        : QString()});
    }
    screen::App app = osmosisApp(u("Umkehrosmose Kiesgrube.tvo"),
                                 {QStringLiteral("Bereit"), u("Temperaturreihe 4 … 26 °C"),
                                  u("Ausbeute 75 %"), u("12,0 °C"), QStringLiteral("NUM")});
    app.statusWidths = {0, 160, 100, 60, 40};
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect top(c.left() + 4, c.top() + 4, c.width() - 8, c.height() - 186);
    const QRect tc =
        screen::child(p, top, u("Speisedruck und Permeatqualität über der Temperatur"));
    chart::Chart ch;
    ch.x = {u("Wassertemperatur in °C"), 4, 26, 2, 0};
    ch.y = {u("Speisedruck in bar"), 6, 18, 1, 0};
    ch.y.labelEvery = 2;
    ch.y2 = {u("Leitfähigkeit Permeat in µS/cm"), 0, 70, 5, 0};
    ch.y2.labelEvery = 2;
    ch.hasY2 = true;
    ch.series.push_back({u("Speisedruck"), pressure, QColor(0, 0, 190), 2.2});
    chart::Series q{u("Permeat"), quality, QColor(200, 0, 0), 2.0, Qt::DashLine};
    q.rightAxis = true;
    ch.series.push_back(q);
    ch.bands.push_back({true, 4, 8, QColor(225, 235, 255), u("Winter")});
    ch.bands.push_back({true, 18, 26, QColor(255, 238, 220), u("Sommer")});
    ch.levels.push_back({true, 12, QColor(90, 90, 90), Qt::DotLine, u("Auslegung 12 °C")});
    ch.legend = chart::Legend::TopRight;
    chart::draw(p, QRectF(tc), ch);
    const QRect bottom(c.left() + 4, top.bottom() + 4, c.width() - 8,
                       c.bottom() - top.bottom() - 7);
    const QRect bc = screen::child(p, bottom, u("Tabelle"), false);
    screen::face(p, bc);
    // Row 2 is the 12 °C design point.
    g.selected = 2;
    ui::grid(p, bc.adjusted(2, 2, -2, -2), g);
}

// ro09: a year of invented operating data every three days with three cleanings, drawn as
// normalised permeate flow, salt passage and pressure drop.
void ro09(QPainter& p, const QRect& r)
{
    screen::App app = osmosisApp(u("Betriebsdaten 2002.tvb"),
                                 {QStringLiteral("Bereit"), u("365 Tage, 3 Reinigungen"),
                                  u("normiert auf 12 °C"), u("Stufe 1+2"), QStringLiteral("NUM")});
    app.statusWidths = {0, 160, 120, 70, 40};
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    // The seed makes the noise repeat; the draws per day come in the order flow, passage, loss.
    Random rnd(QStringLiteral("ro_09"));
    std::vector<QPointF> flow;
    std::vector<QPointF> passage;
    std::vector<QPointF> loss;
    const int cleanings[] = {104, 212, 309};
    double lastClean = 0;
    double base = 100;
    // Days 0, 3, …, 363. A cleaning takes effect on the first sampled day at or after it, so the
    // one at 104 is first seen on day 105.
    for (int day = 0; day <= 364; day += 3) {
        // lastClean < cd counts each cleaning once, given the list ascends. Each cleaning resets
        // the decline and lowers the base by 1.4 points for good.
        for (int cd : cleanings)
            if (day >= cd && lastClean < cd) {
                lastClean = cd;
                base -= 1.4;
            }
        const double since = day - lastClean;
        // The decline approaches 9.5 points with a 55-day time constant: 6.0 points after 55 days,
        // 8.1 points by day 104, so flow is about 91.9 % just before the first cleaning.
        const double decline = 9.5 * (1 - std::exp(-since / 55.0));
        flow.emplace_back(day, base - decline + 0.7 * rnd.normal());
        // Passage and pressure drop rise with days since cleaning; passage also climbs 0.02 a day
        // over the year, which no cleaning resets.
        passage.emplace_back(day, 100 + 0.05 * since + 0.02 * day + 1.0 * rnd.normal());
        loss.emplace_back(day, 2.6 + 0.011 * since + 0.05 * rnd.normal());
    }
    const QRect w = c.adjusted(6, 6, -6, -6);
    const QRect wc = screen::child(p, w, u("Normierte Betriebsdaten – Umkehrosmose Kiesgrube"));
    screen::face(p, wc);
    chart::Chart ch;
    ch.title = u("Normierter Permeatstrom und Salzdurchgang 2002");
    ch.x = {u("Betriebstag"), 0, 365, 30, 0};
    ch.x.labelEvery = 2;
    ch.y = {u("in % des Anfangswerts"), 80, 120, 5, 0};
    ch.y2 = {u("Differenzdruck in bar"), 0, 8, 1, 0};
    ch.hasY2 = true;
    ch.series.push_back({u("Permeatstrom"), flow, QColor(0, 0, 190), 1.2, Qt::SolidLine,
                         chart::Marker::Circle, false, false, 0.6, false});
    ch.series.push_back({u("Salzdurchgang"), passage, QColor(200, 0, 0), 1.2, Qt::SolidLine,
                         chart::Marker::Triangle, false, false, 0.6, false});
    chart::Series dp{u("Differenzdruck"), loss, QColor(0, 130, 60), 1.6};
    dp.rightAxis = true;
    ch.series.push_back(dp);
    for (int cd : cleanings)
        ch.levels.push_back(
            {true, static_cast<double>(cd), QColor(110, 110, 110), Qt::DashLine, u("Reinigung")});
    ch.levels.push_back(
        {false, 90, QColor(200, 110, 0), Qt::DotLine, u("Reinigen bei 90 %"), true});
    ch.legend = chart::Legend::Below;
    screen::chartPanel(p, wc.adjusted(4, 4, -4, -40), ch);
    ui::label(p, QRect(wc.left() + 8, wc.bottom() - 30, 90, 22), u("Normierung:"));
    ui::combo(p, QRect(wc.left() + 90, wc.bottom() - 30, 220, 21),
              u("Temperatur, Druck, Salzgehalt"));
    ui::button(p, QRect(wc.right() - 226, wc.bottom() - 32, 110, 24), u("&Import..."));
    ui::button(p, QRect(wc.right() - 110, wc.bottom() - 32, 104, 24), u("&Protokoll..."));
}

// ro10: permeate blended with raw water to a target hardness, then degassed. The raw share comes
// from linear interpolation of hardness and the bypass flow from the share; the scheme, chart and
// field box show the results.
void ro10(QPainter& p, const QRect& r)
{
    const RoWaters w = roWaters();
    const water::Evaluation ep = water::evaluate(w.permeate);
    const water::Evaluation er = water::evaluate(w.raw);
    const double target = 12.0; // °dH
    // Example: permeate at 0.5 °dH and raw at 30 °dH give (12 - 0.5) / (30 - 0.5) = 0.39 as the
    // raw share.
    const double share = (target - ep.hardnessDH) / (er.hardnessDH - ep.hardnessDH);
    const water::Analysis blend = water::mix(w.permeate, w.raw, share);
    const water::Evaluation eb = water::evaluate(blend);
    // Degassing is modelled by setting free CO2 to 85 % of the blend's equilibrium CO2.
    const water::Analysis degassed = water::withFreeCo2(blend, eb.equilibriumCo2 * 0.85);
    const water::Evaluation ed = water::evaluate(degassed);
    // The 100 m³/h of permeate is the 1 - share part of the blend, so the bypass is 100 · share /
    // (1 - share): 0.39 gives 63.9 m³/h.
    const double bypass = 100.0 * share / (1 - share);

    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), osmosisTabs, 6);
    const QRect scheme(page.left() + 8, page.top() + 8, page.width() - 16, 110);
    p.fillRect(scheme, Qt::white);
    ui::border(p, scheme, ui::Border::Sunken);
    const QString titles[] = {u("Osmose"), u("Mischung"), u("CO2-Rieseler"), u("Reinwasser")};
    const QString details[] = {u("%1 m³/h, %2 °dH").arg(n0(100), n1(ep.hardnessDH)),
                               u("Bypass %1 m³/h").arg(n1(bypass)),
                               u("SI %1 → %2").arg(n2(eb.saturationIndex), n2(ed.saturationIndex)),
                               u("%1 m³/h, %2 °dH").arg(n1(100 + bypass), n1(ed.hardnessDH))};
    const QColor fills[] = {QColor(225, 235, 250), QColor(235, 235, 235), QColor(225, 240, 225),
                            QColor(200, 230, 250)};
    const int bw = 150;
    // Four 150 px boxes spread with equal gaps between 20 px outer margins.
    const int gap = (scheme.width() - 40 - 4 * bw) / 3;
    for (int i = 0; i < 4; ++i) {
        const QRectF box(scheme.left() + 20 + i * (bw + gap), scheme.top() + 14, bw, 54);
        screen::processBox(p, box, titles[i], fills[i], details[i]);
        if (i < 3)
            screen::flowArrow(p, QPointF(box.right() + 2, box.center().y()),
                              QPointF(box.right() + gap - 2, box.center().y()), QColor(0, 70, 180));
    }
    // Centre of the second box, Mischung; the bypass arrow enters it from below.
    const double mixX = scheme.left() + 20 + bw + gap + bw / 2.0;
    screen::flowArrow(p, QPointF(scheme.left() + 20, scheme.bottom() - 18),
                      QPointF(mixX, scheme.bottom() - 18), QColor(170, 90, 20));
    screen::flowArrow(p, QPointF(mixX, scheme.bottom() - 18), QPointF(mixX, scheme.top() + 70),
                      QColor(170, 90, 20));
    p.setFont(ui::sansFont(10));
    p.setPen(QColor(170, 90, 20));
    p.drawText(QRect(scheme.left() + 24, scheme.bottom() - 34, 200, 14), Qt::AlignLeft,
               u("Rohwasser-Bypass"));

    std::vector<QPointF> hardness;
    std::vector<QPointF> si;
    std::vector<QPointF> sodium;
    // Shares from 0 to 60 % in 1 % steps for the chart.
    for (int i = 0; i <= 60; ++i) {
        const double s = i / 100.0;
        const water::Analysis m = water::mix(w.permeate, w.raw, s);
        const water::Evaluation e = water::evaluate(m);
        hardness.emplace_back(i, e.hardnessDH);
        si.emplace_back(i, e.saturationIndex);
        sodium.emplace_back(i, m.sodium);
    }
    chart::Chart ch;
    ch.title = u("Härte und Sättigungsindex über dem Bypassanteil");
    ch.x = {u("Anteil Rohwasser im Reinwasser in %"), 0, 60, 5, 0};
    ch.x.labelEvery = 2;
    ch.y = {u("Gesamthärte in °dH"), 0, 20, 2, 0};
    ch.y2 = {u("Sättigungsindex SI"), -3, 1, 0.5, 1};
    ch.hasY2 = true;
    ch.series.push_back({u("Gesamthärte"), hardness, QColor(0, 0, 190), 2.2});
    chart::Series sis{u("SI vor Rieseler"), si, QColor(200, 0, 0), 2.0, Qt::DashLine};
    sis.rightAxis = true;
    ch.series.push_back(sis);
    ch.bands.push_back({false, 8.4, 14, QColor(225, 245, 225), u("Härtebereich mittel")});
    // The note marks the target hardness at the computed share.
    ch.notes.push_back({QPointF(100 * share, target),
                        u("%1 % → %2 °dH").arg(n0(100 * share), n1(target)), Qt::black,
                        Qt::AlignLeft | Qt::AlignTop, true, true});
    ch.legend = chart::Legend::BottomRight;
    const QRect chartRect(page.left() + 8, scheme.bottom() + 8, page.width() - 240,
                          page.bottom() - scheme.bottom() - 16);
    screen::chartPanel(p, chartRect, ch);
    const QRect box(chartRect.right() + 10, chartRect.top() - 4,
                    page.right() - chartRect.right() - 18, chartRect.height() + 4);
    ui::groupBox(p, box, u("Reinwasser"));
    const std::vector<ui::Field> f{
        {u("Zielhärte"), n1(target), u("°dH")},
        {u("Bypassanteil"), n1(100 * share), u("%"), false},
        {u("Gesamthärte"), n1(ed.hardnessDH), u("°dH"), false},
        {u("pH-Wert"), n2(degassed.pH), QString(), false},
        {u("SI"), n2(ed.saturationIndex), QString(), false},
        {u("Natrium"), n1(degassed.sodium), u("mg/l"), false},
        {u("Chlorid"), n1(degassed.chloride), u("mg/l"), false},
        {u("Leitfähigkeit"), n0(ed.conductivity), u("µS/cm"), false},
    };
    ui::fields(p, QPoint(box.left() + 10, box.top() + 22), 90, 64, f, 27, true);
    ui::button(p, QRect(box.left() + 10, box.bottom() - 32, box.width() - 20, 24),
               u("An &Entsäuerung..."));
}

// ---------------------------------------------------------------------------------------------
// GWP / DEW / Planer-Tool

screen::App plannerApp(const QString& document, const QStringList& status = {})
{
    screen::App a;
    a.module = u("Planer-Tool");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Projekt"), QStringLiteral("&Planung"));
    a.tools = screen::tools({Icon::Database, Icon::Network, Icon::Table, Icon::Chart,
                             Icon::Calculate, Icon::Report, Icon::Export},
                            u("Variante 1: Osmose"), 150);
    a.status = status.isEmpty()
                   ? QStringList{QStringLiteral("Bereit"), u("Wasserwerk Lindenau – Erweiterung"),
                                 u("Stand 24.04.2003"), QStringLiteral("NUM")}
                   : status;
    a.statusWidths = {0, 220, 110, 40};
    return a;
}

// Tab indices used: 1 &Bedarf (pl02), 3 B&ilanz (pl04), 4 &Kosten (pl05), 5 &Varianten (pl06) and
// 6 &Termine (pl07).
const QStringList planTabs{u("&Projekt"), u("&Bedarf"),    u("&Schema"), u("B&ilanz"),
                           u("&Kosten"),  u("&Varianten"), u("&Termine")};

const QString planDocument = u("Erweiterung Lindenau.tvp");

// The project tree shared by the planning screens.
std::vector<ui::TreeItem> projectTree(int selected)
{
    // Seventeen items in depth order, index 0 the project root.
    std::vector<ui::TreeItem> items{
        {0, u("Erweiterung Lindenau"), Icon::Database, true, true},
        {1, u("Grundlagen"), Icon::Folder, true, true},
        {2, u("Analysen (148)"), Icon::Flask},
        {2, u("Bedarfsprognose"), Icon::Chart},
        {1, u("Aufbereitung"), Icon::Folder, true, true},
        {2, u("Enteisenung Ostfeld"), Icon::Filter},
        {2, u("Entsäuerung Lindenau"), Icon::Air},
        {2, u("Umkehrosmose Kiesgrube"), Icon::Membrane},
        {2, u("Desinfektion"), Icon::Lamp},
        {1, u("Verteilung"), Icon::Folder, true, true},
        {2, u("Mischung Hochzone"), Icon::Drop},
        {2, u("Netz und Behälter"), Icon::Pipe},
        {1, u("Planung"), Icon::Folder, true, true},
        {2, u("Anlagenschema"), Icon::Network},
        {2, u("Kosten und Varianten"), Icon::Table},
        {2, u("Termine"), Icon::Document},
        {1, u("Berichte"), Icon::Folder, false, true},
    };
    // An index outside 0 to 16, such as -1, leaves the items as built.
    if (selected >= 0 && selected < static_cast<int>(items.size()))
        items[static_cast<size_t>(selected)].selected = true;
    return items;
}

// Main window with the project tree docked at the left; returns the workspace.
QRect plannerWithTree(QPainter& p, const QRect& r, int selected, const QStringList& status = {})
{
    // The App without a document, a 190 px docked project tree with the given item selected, and
    // the grey workspace right of it, which is returned.
    screen::App app = plannerApp(QString(), status);
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    const QRect panel(c.left(), c.top(), 190, c.height());
    ui::tree(p, screen::dockPanel(p, panel, u("Projekt")), projectTree(selected));
    const QRect ws(panel.right() + 3, c.top(), c.right() - panel.right() - 2, c.height());
    screen::workspace(p, ws);
    return ws;
}

// pl01: the project overview with project data, key figures and the list of module calculations;
// pl08 draws this slide as its background.
void pl01(QPainter& p, const QRect& r)
{
    const QRect ws = plannerWithTree(p, r, 0);
    const QRect w = ws.adjusted(6, 6, -6, -6);
    const QRect wc = screen::child(p, w, u("Projekt – Erweiterung Wasserwerk Lindenau"));
    screen::face(p, wc);
    const QRect head(wc.left() + 8, wc.top() + 4, wc.width() - 16, 162);
    ui::groupBox(p, head, u("Projektdaten"));
    const std::pair<QString, QString> f1[] = {
        {u("Projekt"), u("Erweiterung Wasserwerk Lindenau")},
        {u("Auftraggeber"), u("Zweckverband Lindenau")},
        {u("Projektnummer"), u("2003-017")},
        {u("Bearbeiter"), u("Dipl.-Ing. K. Mertens")},
        {u("Stand"), u("24.04.2003")},
    };
    int y = head.top() + 22;
    bool first = true;
    // Five label and edit pairs 27 px apart; only the first edit gets true as its last argument.
    for (const auto& [name, value] : f1) {
        ui::label(p, QRect(head.left() + 10, y, 100, 20), name);
        ui::edit(p, QRect(head.left() + 106, y, 204, 20), value, Qt::AlignLeft, true, first);
        y += 27;
        first = false;
    }
    const std::vector<ui::Field> f2{
        {u("Versorgte Einwohner"), u("22.090"), QString(), false},
        {u("Jahresmenge"), u("1,31"), u("Mio. m³"), false},
        {u("Tagesspitze"), u("5.580"), u("m³/d"), false},
        {u("Kapazität heute"), u("6.500"), u("m³/d"), false},
    };
    ui::fields(p, QPoint(head.left() + 328, head.top() + 22), 118, 56, f2, 27);

    ui::Grid g;
    g.headers = {u("Modul"), u("Dokument"), u("Stand"), u("Ergebnis"), u("Status")};
    g.widths = {104, 160, 74, 128, 0};
    g.rows = {
        {u("Grundmodul"), u("Analysen Lindenau.tdb"), u("28.03.2003"), u("148 Analysen"),
         u("aktuell")},
        {u("Entsäuerung"), u("Entsäuerung Lindenau.tve"), u("02.04.2003"),
         u("Flachbelüfter, SI 0,03"), u("aktuell")},
        {u("Mischwasser"), u("Mischung Hochzone.tvm"), u("04.04.2003"), u("SI min. -0,25"),
         u("neu berechnen")},
        {u("Filtration Fe/Mn"), u("Enteisenung Ostfeld.tvf"), u("21.03.2003"),
         u("3 Filter Ø 3,20 m"), u("aktuell")},
        {u("Desinfektion"), u("Desinfektion Lindenau.tvd"), u("11.04.2003"), u("UV 512 J/m²"),
         u("aktuell")},
        {u("Rohrleitung"), u("Hochzone Lindenau.tvr"), u("15.04.2003"), u("8 Maßnahmen"),
         u("aktuell")},
        {u("Osmose"), u("Umkehrosmose Kiesgrube.tvo"), u("22.04.2003"), u("100 m³/h, 75 %"),
         u("neu berechnen")},
    };
    // Status cells are green only for the exact text aktuell; any other status is amber.
    for (int i = 0; i < static_cast<int>(g.rows.size()); ++i)
        g.background[{i, 4}] = g.rows[static_cast<size_t>(i)][4] == u("aktuell")
                                   ? ui::colour::okCell
                                   : ui::colour::amberCell;
    g.rowHeight = 20;
    g.selected = 6;
    const QRect gridRect(wc.left() + 8, head.bottom() + 28, wc.width() - 16,
                         wc.bottom() - head.bottom() - 72);
    ui::label(p, QRect(wc.left() + 8, head.bottom() + 6, 300, 20), u("Berechnungen im Projekt:"),
              Qt::AlignLeft | Qt::AlignVCenter, true);
    ui::grid(p, gridRect, g);
    const QStringList buttons{u("Ö&ffnen"), u("&Hinzufügen..."), u("Alle &neu berechnen")};
    for (int i = 0; i < buttons.size(); ++i)
        ui::button(p, QRect(wc.left() + 8 + 128 * i, wc.bottom() - 34, 120, 24), buttons[i],
                   i == 2);
}

// Demand of the supply area: population, litres per head and day, industry.
struct Demand {
    double people;
    double perHead;  // l/(E·d)
    double industry; // m³/d
    // Mean demand in m³/d: people times litres per head over 1000, plus industry. Example for
    // 2002: 22,088 · 131.4 / 1000 + 700 = 3,602 m³/d.
    double mean() const { return people * perHead / 1000 + industry; }
    // Peak day is 1.55 times the mean: 3,602 gives 5,584 m³/d.
    double peak() const { return mean() * 1.55; }
};

Demand demandIn(double year, int scenario) // scenario 0 low, 1 mean, 2 high
{
    // Up to 2002 a linear history from 1990, later a scenario forecast. The forecast starts from
    // the history's 2002 values (22,088 people, 131.4 l, 700 m³/d), so the curves join without a
    // step.
    if (year <= 2002) {
        const double t = year - 1990;
        return {23000 - 76 * t, 141 - 0.8 * t, 820 - 10 * t};
    }
    // scenario must be 0, 1 or 2, as it indexes the three-entry arrays; industry grows 14, 28 or
    // 42 m³/d a year. Example, mean scenario in 2030 (t = 28): 24,748 people, 123.0 l, 1,484 m³/d,
    // a mean of 4,528 and a peak of 7,018 m³/d.
    const double t = year - 2002;
    const double growth[] = {-20, 95, 190};
    const double perHead[] = {-0.5, -0.3, -0.1};
    return {22088 + growth[scenario] * t, 131.4 + perHead[scenario] * t,
            700 + (scenario + 1) * 14 * t};
}

// pl02: demand history and forecast against capacity, the 2030 assumptions, the scenario choice, a
// small table and a note on how long the capacity lasts.
void pl02(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, plannerApp(planDocument));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), planTabs, 1);
    chart::Chart ch;
    ch.title = u("Wasserbedarf Versorgungsgebiet Lindenau 1990–2030");
    ch.x = {u("Jahr"), 1990, 2030, 5, 0};
    ch.y = {u("Wasserbedarf in m³/d"), 0, 8000, 1000, 0};
    ch.y2 = {u("Einwohner"), 15000, 31000, 2000, 0};
    ch.hasY2 = true;
    chart::Series history{u("Qd,max gemessen"), {}, QColor(0, 0, 0), 1.2, Qt::SolidLine,
                          chart::Marker::Square};
    history.line = false;
    // Seeded noise of 4.5 % on the measured peaks, the same on every run.
    Random rnd(QStringLiteral("pl_02"));
    for (int year = 1990; year <= 2002; ++year)
        history.points.emplace_back(year, demandIn(year, 1).peak() * (1 + 0.045 * rnd.normal()));
    ch.series.push_back(history);
    const QColor colours[] = {QColor(0, 140, 0), QColor(0, 0, 190), QColor(200, 0, 0)};
    const QString names[] = {u("Qd,max niedrig"), u("Qd,max mittel"), u("Qd,max hoch")};
    double crossing = 0;
    for (int s = 0; s < 3; ++s) {
        ch.series.push_back(
            {names[s],
             chart::sample(2002, 2030, 29, [s](double t) { return demandIn(t, s).peak(); }),
             colours[s], s == 1 ? 2.4 : 1.4, s == 1 ? Qt::SolidLine : Qt::DashLine});
    }
    // First forecast year whose mean-scenario peak tops 6,500 m³/d: 2019 gives 6,463 and 2020
    // gives 6,514, so crossing is 2020 and the note reports 2019. It stays 0 if no year up to 2030
    // crosses.
    for (int year = 2003; year <= 2030 && crossing == 0; ++year)
        if (demandIn(year, 1).peak() > 6500)
            crossing = year;
    ch.series.push_back(
        {u("Qd,m mittel"),
         chart::sample(1990, 2030, 41, [](double t) { return demandIn(t, 1).mean(); }),
         QColor(90, 90, 90), 1.6, Qt::DashDotLine});
    chart::Series people{
        u("Einwohner (mittel)"),
        chart::sample(1990, 2030, 41, [](double t) { return demandIn(t, 1).people; }),
        QColor(170, 110, 0), 1.4, Qt::DotLine};
    people.rightAxis = true;
    ch.series.push_back(people);
    ch.levels.push_back(
        {false, 6500, QColor(200, 0, 0), Qt::DashLine, u("Kapazität Wasserwerk 6.500 m³/d"), true});
    ch.bands.push_back({true, 2002, 2030, QColor(245, 245, 252), u("Prognose")});
    // The chart marker is added only when a crossing was found.
    if (crossing > 0)
        ch.notes.push_back({QPointF(crossing, 6500), u("Kapazität erreicht %1").arg(n0(crossing)),
                            QColor(200, 0, 0), Qt::AlignRight | Qt::AlignTop, true, true});
    ch.legend = chart::Legend::BottomRight;
    const QRect chartRect(page.left() + 6, page.top() + 6, page.width() - 226, page.height() - 12);
    screen::chartPanel(p, chartRect, ch);

    const QRect box(chartRect.right() + 10, page.top() + 2, page.right() - chartRect.right() - 16,
                    194);
    ui::groupBox(p, box, u("Annahmen 2030 (mittel)"));
    const Demand d30 = demandIn(2030, 1);
    const std::vector<ui::Field> f{
        {u("Einwohner"), n0(d30.people), QString()},
        {u("l/(E·d)"), n0(d30.perHead), QString()},
        {u("Gewerbe m³/d"), n0(d30.industry), QString()},
        {u("Spitzenfaktor"), u("1,55"), QString()},
        {u("Qd,max m³/d"), n0(d30.peak()), QString(), false},
    };
    ui::fields(p, QPoint(box.left() + 8, box.top() + 22), 104, 76, f, 32);
    const QRect scenario(box.left(), box.bottom() + 6, box.width(), 98);
    ui::groupBox(p, scenario, u("Szenario"));
    ui::radio(p, QPoint(box.left() + 10, scenario.top() + 22), u("niedrig"), false);
    ui::radio(p, QPoint(box.left() + 10, scenario.top() + 44), u("mittel"), true);
    ui::radio(p, QPoint(box.left() + 10, scenario.top() + 66), u("hoch"), false);
    ui::Grid g;
    g.headers = {u("Jahr"), u("Qd,m"), u("Qd,max")};
    g.widths = {50, 60, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    // One row per decade of the mean scenario.
    for (int year : {2010, 2020, 2030}) {
        const Demand dy = demandIn(year, 1);
        g.rows.push_back({QString::number(year), n0(dy.mean()), n0(dy.peak())});
    }
    g.vScroll = false;
    const QRect gridRect(box.left(), scenario.bottom() + 8, box.width(), 74);
    ui::grid(p, gridRect, g);
    screen::note(p,
                 QRect(box.left(), gridRect.bottom() + 8, box.width(),
                       page.bottom() - gridRect.bottom() - 14),
                 u("Die Kapazität reicht im mittleren Szenario bis %1.").arg(n0(crossing - 1)),
                 screen::Note::Warning);
}

// One block of the plant scheme.
struct Block {
    QString title;
    Icon icon;
    // Grid cell of the block: columns 0 to 5 and rows 0 to 3, as blockRect spreads them.
    int column;
    int row;
};

const std::vector<Block>& schemeBlocks()
{
    // Built once on first use. Links and pl03's selection refer to blocks by index (2 is the
    // filters, 5 the mixing block), so inserting a block shifts those references.
    static const std::vector<Block> blocks{
        {u("Brunnen 1/2\nOstfeld"), Icon::Well, 0, 0},
        {u("Oxidator"), Icon::Air, 1, 0},
        {u("Filter\nF1–F3"), Icon::Filter, 2, 0},
        {u("Brunnen 3/4\nLindenau"), Icon::Well, 0, 1},
        {u("Flach-\nbelüfter"), Icon::Air, 1, 1},
        {u("Mischung"), Icon::Drop, 3, 1},
        {u("UV-Anlage"), Icon::Lamp, 4, 1},
        {u("Rein-\nwasser"), Icon::Tank, 5, 1},
        {u("Brunnen 5\nKiesgrube"), Icon::Well, 0, 2},
        {u("Umkehr-\nosmose"), Icon::Membrane, 1, 2},
        {u("CO2-\nRieseler"), Icon::Air, 2, 2},
        {u("Netzpumpen"), Icon::Pump, 5, 2},
        {u("HB Eichberg"), Icon::Tank, 5, 3},
    };
    return blocks;
}

// The connections between the blocks, by index, with bends along the way.
struct Link {
    // Indices into schemeBlocks().
    int from;
    int to;
};

const std::vector<Link>& schemeLinks()
{
    // Twelve links for thirteen blocks; pl03's status gives both counts as fixed text.
    static const std::vector<Link> links{{0, 1}, {1, 2}, {2, 5},  {3, 4},  {4, 5},  {5, 6},
                                         {6, 7}, {8, 9}, {9, 10}, {10, 5}, {7, 11}, {11, 12}};
    return links;
}

QRectF blockRect(const Block& b, const QRectF& area, double w, double h)
{
    // Columns spread over the free width in five steps and rows over the free height in three, so
    // column 5 and row 3 end flush with the area. Example: an area 600 wide with w = 84 gives dx =
    // 103.2, placing column 5 from 516 to 600.
    const double dx = (area.width() - w) / 5.0;
    const double dy = (area.height() - h) / 3.0;
    return QRectF(area.left() + b.column * dx, area.top() + b.row * dy, w, h);
}

void drawScheme(QPainter& p, const QRectF& area, double w, double h, int selected)
{
    const std::vector<Block>& blocks = schemeBlocks();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Link& l : schemeLinks()) {
        const QRectF a = blockRect(blocks[static_cast<size_t>(l.from)], area, w, h);
        const QRectF b = blockRect(blocks[static_cast<size_t>(l.to)], area, w, h);
        // Raw water leaves the wells and the oxidator; everything else is treated.
        const bool raw = l.from == 0 || l.from == 1 || l.from == 3 || l.from == 8;
        const QColor colour = raw ? QColor(150, 90, 30) : QColor(0, 70, 180);
        // Blocks on one row are joined straight across; blocks in one column from the bottom of
        // the source to the top of the target. Others get an elbow. Centres within 1 px count as
        // equal. Example: {7, 11}, both in column 5, is a vertical link.
        if (std::abs(a.center().y() - b.center().y()) < 1) {
            screen::flowArrow(p, QPointF(a.right(), a.center().y()),
                              QPointF(b.left(), b.center().y()), colour);
        } else if (std::abs(a.center().x() - b.center().x()) < 1) {
            screen::flowArrow(p, QPointF(a.center().x(), a.bottom()),
                              QPointF(b.center().x(), b.top()), colour);
        } else {
            // Across and then up or down into the mixing block.
            const QPointF bend(b.center().x(), a.center().y());
            // The elbow runs along the source's row to the target's centre, then the arrow turns
            // to whichever edge of the target faces the source: {2, 5} runs from the filters on
            // row 0 across and down into the top of Mischung.
            p.setPen(QPen(colour, 2));
            p.drawLine(QPointF(a.right(), a.center().y()), bend);
            screen::flowArrow(
                p, bend,
                QPointF(b.center().x(), a.center().y() < b.center().y() ? b.top() : b.bottom()),
                colour);
        }
    }
    // Blocks are drawn after all links so their boxes cover the line ends.
    for (size_t i = 0; i < blocks.size(); ++i) {
        const QRectF br = blockRect(blocks[i], area, w, h);
        screen::processBox(p, br, QString(),
                           static_cast<int>(i) == selected ? QColor(255, 250, 205)
                                                           : QColor(236, 242, 250));
        ui::icon(p, QPoint(static_cast<int>(br.left()) + 4, static_cast<int>(br.top()) + 4),
                 blocks[i].icon);
        p.setPen(Qt::black);
        p.setFont(ui::sansFont(10, true));
        p.drawText(br.adjusted(18, 2, -2, -2), Qt::AlignCenter, blocks[i].title);
        // The selected block gets a yellow fill and four black 5 px handles on its corners.
        if (static_cast<int>(i) == selected) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::black);
            for (const QPointF& corner :
                 {br.topLeft(), br.topRight(), br.bottomLeft(), br.bottomRight()})
                p.drawRect(QRectF(corner.x() - 2.5, corner.y() - 2.5, 5, 5));
        }
    }
    p.restore();
}

// pl03: the scheme editor with a parts palette, a dotted canvas with the plant scheme and a
// properties strip for the selected block.
void pl03(QPainter& p, const QRect& r)
{
    screen::App app =
        plannerApp(planDocument, {QStringLiteral("Bereit"), u("13 Bausteine, 12 Verbindungen"),
                                  u("Raster 10 mm"), QStringLiteral("NUM")});
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    const QRect panel(c.left(), c.top(), 130, c.height());
    const QRect in = screen::dockPanel(p, panel, u("Bausteine"));
    p.fillRect(in, Qt::white);
    ui::border(p, in, ui::Border::Sunken);
    const std::pair<Icon, const char*> parts[] = {
        {Icon::Well, "Brunnen"},    {Icon::Air, "Belüftung"},   {Icon::Filter, "Filter"},
        {Icon::Flask, "Dosierung"}, {Icon::Membrane, "Osmose"}, {Icon::Lamp, "UV-Anlage"},
        {Icon::Drop, "Mischung"},   {Icon::Tank, "Behälter"},   {Icon::Pump, "Pumpwerk"},
        {Icon::Pipe, "Leitung"},    {Icon::Network, "Netz"}};
    // Eleven palette entries 26 px apart.
    int y = in.top() + 6;
    for (const auto& part : parts) {
        ui::icon(p, QPoint(in.left() + 8, y), part.first);
        ui::label(p, QRect(in.left() + 30, y - 2, 96, 20), u(part.second));
        y += 26;
    }
    const QRect ws(panel.right() + 3, c.top(), c.right() - panel.right() - 2, c.height());
    screen::workspace(p, ws);
    const QRect w = ws.adjusted(4, 4, -4, -4);
    const QRect wc = screen::child(p, w, u("Anlagenschema – Variante 1: Osmose"));
    // The canvas leaves 132 px below it for the properties strip.
    const QRect canvas(wc.left(), wc.top(), wc.width(), wc.height() - 132);
    p.fillRect(canvas, Qt::white);
    // A dot grid every 20 px, starting 10 px in.
    for (int gx = canvas.left() + 10; gx < canvas.right(); gx += 20)
        for (int gy = canvas.top() + 10; gy < canvas.bottom(); gy += 20)
            p.fillRect(QRect(gx, gy, 1, 1), QColor(170, 170, 170));
    // Blocks 84 × 46 with index 2, the filters, selected; the properties strip below describes
    // that block.
    drawScheme(p, QRectF(canvas.adjusted(16, 14, -16, -12)), 84, 46, 2);

    const QRect props(wc.left(), canvas.bottom() + 1, wc.width(), wc.bottom() - canvas.bottom());
    screen::face(p, props);
    ui::groupBox(p, props.adjusted(6, 2, -6, -6), u("Eigenschaften – Filter F1–F3"));
    const std::vector<ui::Field> f1{
        {u("Modul"), u("Filtration Fe/Mn"), QString(), false},
        {u("Dokument"), u("Enteisenung Ostfeld.tvf"), QString(), false},
        {u("Durchsatz"), u("100"), u("m³/h")},
    };
    const std::vector<ui::Field> f2{
        {u("Berechnet am"), u("21.03.2003"), QString(), false},
        {u("Fe / Mn Ablauf"), u("0,02 / 0,01"), u("mg/l"), false},
        {u("Investition F3"), grouped(260000), u("€")},
    };
    ui::fields(p, QPoint(props.left() + 16, props.top() + 24), 66, 150, f1, 27);
    ui::fields(p, QPoint(props.left() + 290, props.top() + 24), 92, 80, f2, 27);
    ui::button(p, QRect(props.right() - 128, props.top() + 22, 112, 24), u("Im &Modul öffnen"),
               true);
    ui::button(p, QRect(props.right() - 128, props.top() + 52, 112, 24), u("&Neu berechnen"));
}

// The streams of the extended plant at its design point.
struct PlantStream {
    QString name;
    double flow; // m³/h
    water::Analysis a;
};

std::vector<PlantStream> plantStreams()
{
    // Derives the nine streams of the extended works: Ostfeld water filtered by overwriting iron,
    // manganese, ammonium, oxygen and free CO2; Lindenau water as pureWater(); Kiesgrube water
    // softened as on ro10. Flows are in m³/h, and the last stream mixes the three lines by flow.
    water::Analysis ostfeld = sample::wellOstfeld();
    water::Analysis filtered = water::withFreeCo2(ostfeld, 6.0);
    filtered.iron = 0.02;
    filtered.manganese = 0.01;
    filtered.ammonium = 0.02;
    filtered.oxygen = 7.5;
    const water::Analysis lindenau = sample::wellLindenau();
    const water::Analysis aerated = pureWater();
    const RoWaters ro = roWaters();
    const water::Evaluation ep = water::evaluate(ro.permeate);
    const water::Evaluation er = water::evaluate(ro.raw);
    // The same raw share as on ro10, so both slides agree on the bypass.
    const double share = (12.0 - ep.hardnessDH) / (er.hardnessDH - ep.hardnessDH);
    const water::Analysis blend = water::mix(ro.permeate, ro.raw, share);
    const water::Analysis softened =
        water::withFreeCo2(blend, water::evaluate(blend).equilibriumCo2 * 0.85);
    // Softened flow: 100 m³/h of permeate plus the bypass, 100 / (1 - share); a share of 0.39
    // gives 163.9 m³/h.
    const double qSoft = 100 / (1 - share);
    // Ostfeld at 100 and Lindenau at 160 m³/h mix by flow (160 / 260 is Lindenau's part), then
    // those 260 m³/h mix with the softened flow by its part of the total.
    const water::Analysis m1 = water::mix(filtered, aerated, 160.0 / 260.0);
    const water::Analysis mixed = water::mix(m1, softened, qSoft / (260.0 + qSoft));
    // Stream 5 carries the osmosis feed of 133.3 m³/h plus the bypass, qSoft - 100. Order matters:
    // pl04 and pl09 read the streams by index (0, 2 and 4 raw, 6 concentrate, 7 softened, 8 the
    // works' output).
    return {{u("1 Rohwasser Ostfeld"), 100, ostfeld},
            {u("2 nach Filter F1–F3"), 100, filtered},
            {u("3 Rohwasser Lindenau"), 160, lindenau},
            {u("4 nach Flachbelüfter"), 160, aerated},
            {u("5 Rohwasser Kiesgrube"), 100 / 0.75 + qSoft - 100, ro.raw},
            {u("6 Permeat"), 100, ro.permeate},
            {u("7 Konzentrat (Ableitung)"), 100 / 0.75 - 100, ro.concentrate},
            {u("8 nach Rieseler"), qSoft, softened},
            {u("9 Reinwasser ab Werk"), 260 + qSoft, mixed}};
}

// pl04: the stream table of plantStreams(), a flow chart per source and the balance.
void pl04(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, plannerApp(planDocument));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), planTabs, 3);
    const std::vector<PlantStream> streams = plantStreams();
    ui::Grid g;
    g.headers = {u("Strom"),   u("Q m³/h"),  u("pH"),       u("GH °dH"),  u("SI"),
                 u("Fe mg/l"), u("Mn mg/l"), u("NO3 mg/l"), u("LF µS/cm")};
    g.widths = {190, 66, 52, 64, 56, 66, 70, 74, 0};
    g.align = std::vector<int>(9, Qt::AlignRight);
    g.align[0] = Qt::AlignLeft;
    int row = 0;
    for (const PlantStream& s : streams) {
        const water::Evaluation e = water::evaluate(s.a);
        g.rows.push_back({s.name, n1(s.flow), n2(s.a.pH), n1(e.hardnessDH), n2(e.saturationIndex),
                          n2(s.a.iron), n3(s.a.manganese), n1(s.a.nitrate), n0(e.conductivity)});
        // Iron over 0.2 and manganese over 0.05 mg/l are red; SI below -0.2 is amber.
        if (s.a.iron > 0.2)
            g.background[{row, 5}] = ui::colour::warnCell;
        if (s.a.manganese > 0.05)
            g.background[{row, 6}] = ui::colour::warnCell;
        if (e.saturationIndex < -0.2)
            g.background[{row, 4}] = ui::colour::amberCell;
        // Row 8, the works' output, fills its remaining cells green; count() keeps any warning
        // colour already set.
        if (row == 8)
            for (int k = 1; k < 9; ++k)
                if (!g.background.count({row, k}))
                    g.background[{row, k}] = ui::colour::okCell;
        ++row;
    }
    g.rowHeight = 21;
    g.selected = -1;
    g.current = {8, 4};
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 222);
    ui::grid(p, gridRect, g);

    // Flows as a bar per source.
    chart::Chart ch;
    ch.title = u("Volumenströme in m³/h");
    ch.x = {QString(), -0.5, 3.5, 1, 0};
    ch.x.categories = {u("Ostfeld"), u("Lindenau"), u("Kiesgrube"), u("Reinwasser")};
    ch.y = {QString(), 0, 600, 100, 0};
    chart::Series in{u("Rohwasser"), {}, QColor(190, 150, 100)};
    chart::Series out{u("Reinwasser"), {}, QColor(90, 140, 220)};
    chart::Series lost{u("Konzentrat"), {}, QColor(220, 120, 60)};
    for (chart::Series* s : {&in, &out, &lost}) {
        s->bars = true;
        s->barWidth = 0.26;
    }
    // Raw bars sit 0.14 left and treated bars 0.14 right of each category; the pure-water total
    // stands alone at 3, the concentrate at 2.42 beside Kiesgrube, narrower.
    in.points = {QPointF(-0.14, streams[0].flow), QPointF(0.86, streams[2].flow),
                 QPointF(1.86, streams[4].flow)};
    out.points = {QPointF(0.14, streams[1].flow), QPointF(1.14, streams[3].flow),
                  QPointF(2.14, streams[7].flow), QPointF(3, streams[8].flow)};
    lost.points = {QPointF(2.42, streams[6].flow)};
    lost.barWidth = 0.2;
    ch.series = {in, out, lost};
    ch.legend = chart::Legend::TopLeft;
    ch.fontPixels = 10;
    const QRect chartRect(page.left() + 8, gridRect.bottom() + 8, 380,
                          page.bottom() - gridRect.bottom() - 16);
    screen::chartPanel(p, chartRect, ch);
    // Raw minus pure always equals the concentrate flow, 133.3 - 100 = 33.3 m³/h, whatever the
    // share, since no other line loses water.
    const double raw = streams[0].flow + streams[2].flow + streams[4].flow;
    const double pure = streams[8].flow;
    const QRect box(chartRect.right() + 10, chartRect.top() - 6,
                    page.right() - chartRect.right() - 18, 130);
    ui::groupBox(p, box, u("Bilanz"));
    const std::vector<ui::Field> f{
        {u("Rohwasser"), n1(raw), u("m³/h"), false},
        {u("Reinwasser"), n1(pure), u("m³/h"), false},
        {u("Verluste"), n1(raw - pure), u("m³/h"), false},
        {u("Ausbeute Werk"), n1(100 * pure / raw), u("%"), false},
    };
    ui::fields(p, QPoint(box.left() + 10, box.top() + 22), 110, 70, f, 26);
    // Only iron and manganese decide the verdict.
    const bool allMet = streams[8].a.iron <= 0.2 && streams[8].a.manganese <= 0.05;
    screen::note(
        p, QRect(box.left(), box.bottom() + 8, box.width(), chartRect.bottom() - box.bottom() - 8),
        allMet ? u("Reinwasser ab Werk: alle Grenzwerte eingehalten, SI %1.")
                     .arg(n2(water::evaluate(streams[8].a).saturationIndex))
               : u("Reinwasser ab Werk: Grenzwerte prüfen."),
        allMet ? screen::Note::Passed : screen::Note::Warning);
}

// Annuity factor for an interest rate and a life in years.
double annuity(double rate, double years)
{
    // Annuity factor i · q / (q - 1) with q = (1 + i)^n. At 4 %: 15 years give 0.0899, 50 years
    // 0.0466.
    const double q = std::pow(1 + rate, years);
    return rate * q / (q - 1);
}

struct CostItem {
    QString name;
    double invest;  // €
    double life;    // years
    double running; // €/a, without energy and chemicals
};

const std::vector<CostItem>& costItems()
{
    // The investments sum to 4,032,500 € and the running costs to 51,500 €/a. The pipe-renewal
    // item equals rl10's total of 662,500 €.
    static const std::vector<CostItem> items{
        {u("Brunnen 5, Ausbau und Pumpe"), 185000, 40, 3500},
        {u("Umkehrosmose 100 m³/h"), 1150000, 15, 21000},
        {u("CO2-Rieseler"), 140000, 25, 2500},
        {u("Erweiterung Filter F3"), 260000, 30, 4000},
        {u("UV-Anlage"), 95000, 12, 6500},
        {u("Gebäude und Technikraum"), 620000, 50, 5000},
        {u("EMSR und Leittechnik"), 310000, 12, 9000},
        {u("Leitungserneuerung Ortsnetz"), 662500, 50, 0},
        {u("Baunebenkosten (18 %)"), 610000, 30, 0},
    };
    return items;
}

// Prices and quantities behind the cost slides.
const double interestRate = 0.04;
// The same volume pl01 shows as fixed text.
const double annualVolume = 1.31e6; // m³/a
const double powerPrice = 0.11;     // €/kWh
// Applied to 33.3 m³/h of concentrate in annualCosts.
const double sewerFee = 0.20;       // €/m³ of concentrate

// The yearly costs of variant 1, €/a.
struct AnnualCosts {
    double invest = 0;
    double capital = 0;
    double energy = 0;
    double chemicals = 0;
    double staff = 48000;
    double upkeep = 0;
    double disposal = 0;
    // invest is carried for display and left out of the total.
    double total() const { return capital + energy + chemicals + staff + upkeep + disposal; }
};

AnnualCosts annualCosts()
{
    AnnualCosts k;
    // Capital sums each item's annuity at 4 %, about 274,900 €/a in all; upkeep sums the running
    // costs.
    for (const CostItem& item : costItems()) {
        k.invest += item.invest;
        k.capital += item.invest * annuity(interestRate, item.life);
        k.upkeep += item.running;
    }
    // Energy (0.55 · 100 · 8000 + 0.09 · 1.31e6) · 0.11 = 61,369 €/a; chemicals about 34,336;
    // disposal 33.3 · 8000 · 0.20 = 53,280. With staff 48,000 and upkeep 51,500 the total is about
    // 523,400 €/a, roughly 40 ct/m³.
    k.energy = (0.55 * 100 * 8000 + 0.09 * annualVolume) * powerPrice;
    k.chemicals = 427.0 / 1000 * 365 * 180 + 6.7 * 365 * 2.4 + 0.35e-3 * annualVolume * 0.9;
    k.disposal = 33.3 * 8000 * sewerFee;
    return k;
}

// pl05: cost items with their annuities, the annual costs per m³ as bars, and the result box.
void pl05(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, plannerApp(planDocument));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), planTabs, 4);
    const AnnualCosts k = annualCosts();
    ui::Grid g;
    g.headers = {u("Anlagenteil"), u("Investition €"), u("Nutzung a"), u("Kapitalkosten €/a"),
                 u("Wartung €/a")};
    g.widths = {220, 110, 80, 130, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Each row repeats annualCosts()'s annuity step, so the sum row agrees with its totals.
    for (const CostItem& item : costItems())
        g.rows.push_back({item.name, grouped(item.invest), n0(item.life),
                          grouped(item.invest * annuity(interestRate, item.life)),
                          grouped(item.running)});
    g.rows.push_back(
        {u("Summe"), grouped(k.invest), QString(), grouped(k.capital), grouped(k.upkeep)});
    g.sectionRows = {static_cast<int>(g.rows.size()) - 1};
    g.current = {1, 1};
    g.rowHeight = 19;
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 218);
    ui::grid(p, gridRect, g);

    const double parts[] = {k.capital, k.energy, k.chemicals, k.staff, k.upkeep, k.disposal};
    const QString names[] = {u("Kapital"),  u("Energie"), u("Chemikalien"),
                             u("Personal"), u("Wartung"), u("Entsorgung")};
    chart::Chart ch;
    ch.title = u("Jahreskosten in ct/m³");
    ch.x = {QString(), -0.5, 5.5, 1, 0};
    for (const QString& n : names)
        ch.x.categories << n;
    ch.y = {u("ct/m³"), 0, 25, 5, 0};
    chart::Series bars{u("Anteil"), {}, QColor(120, 150, 210)};
    bars.bars = true;
    bars.barWidth = 0.6;
    for (int i = 0; i < 6; ++i) {
        // Each part in ct/m³, 100 · € / m³: capital of about 274,900 € gives 21.0 ct, below the 25
        // ct axis top.
        const double ct = 100 * parts[i] / annualVolume;
        bars.points.emplace_back(i, ct);
        ch.notes.push_back({QPointF(i, ct), n1(ct), Qt::black, Qt::AlignHCenter | Qt::AlignBottom});
    }
    ch.series.push_back(bars);
    ch.legend = chart::Legend::None;
    ch.fontPixels = 10;
    const QRect chartRect(page.left() + 8, gridRect.bottom() + 8, 440,
                          page.bottom() - gridRect.bottom() - 16);
    screen::chartPanel(p, chartRect, ch);
    const QRect box(chartRect.right() + 10, chartRect.top() - 6,
                    page.right() - chartRect.right() - 18, chartRect.height() + 6);
    ui::groupBox(p, box, u("Ergebnis"));
    // Investment and annual costs are passed in thousands to grouped(), which rounds them to whole
    // T€.
    const std::vector<ui::Field> f{
        {u("Zinssatz"), n1(100 * interestRate), u("%")},
        {u("Investition"), grouped(k.invest / 1000), u("T€"), false},
        {u("Jahreskosten"), grouped(k.total() / 1000), u("T€/a"), false},
        {u("Jahresmenge"), n2(annualVolume / 1e6), u("Mio. m³"), false},
        {u("Spezifisch"), n1(100 * k.total() / annualVolume), u("ct/m³"), false},
        {u("Strompreis"), n2(powerPrice), u("€/kWh")},
        {u("Abwasser"), n2(sewerFee), u("€/m³")},
    };
    ui::fields(p, QPoint(box.left() + 10, box.top() + 22), 90, 70, f, 28);
}

// pl06: stacked specific costs of three variants, a weighted scoring table that ranks them and
// picks the best, and a cost summary.
void pl06(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, plannerApp(planDocument));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), planTabs, 5);
    // Specific costs of three variants, stacked.
    const QString variants[] = {u("1 Osmose"), u("2 Schnellentcarb."), u("3 Fremdbezug")};
    // ct/m³: capital, energy, chemicals, operation and purchase.
    const AnnualCosts own = annualCosts();
    const double ct = 100 / annualVolume;
    // Variant 1 comes from annualCosts(): about 21.0, 4.7, 2.6 and 11.7 ct/m³, 40.0 in all;
    // variants 2 and 3 are fixed at 35.4 and 44.7.
    const double costs[3][4] = {{own.capital * ct, own.energy * ct, own.chemicals * ct,
                                 (own.staff + own.upkeep + own.disposal) * ct},
                                {15.6, 2.4, 7.6, 9.8},
                                {6.2, 1.1, 0.4, 37.0}};
    const QString parts[] = {u("Kapital"), u("Energie"), u("Chemikalien"), u("Betrieb")};
    const QColor colours[] = {QColor(90, 120, 190), QColor(230, 170, 40), QColor(90, 170, 90),
                              QColor(180, 180, 180)};
    chart::Chart ch;
    ch.title = u("Spezifische Kosten der Varianten");
    ch.x = {QString(), -0.5, 2.5, 1, 0};
    ch.x.categories = {variants[0], variants[1], variants[2]};
    ch.y = {u("ct/m³"), 0, 50, 5, 0};
    ch.y.labelEvery = 2;
    // These series carry only the legend keys; the bars themselves are drawn as areas below.
    for (int k = 0; k < 4; ++k) {
        chart::Series key{parts[k], {}, colours[k]};
        key.bars = true;
        ch.series.push_back(key);
    }
    // Each variant stacks four rectangles 0.56 wide, each starting where the last ended; the total
    // labels the top.
    for (int v = 0; v < 3; ++v) {
        double base = 0;
        for (int k = 0; k < 4; ++k) {
            const double top = base + costs[v][k];
            ch.areas.push_back({{QPointF(v - 0.28, base), QPointF(v + 0.28, base),
                                 QPointF(v + 0.28, top), QPointF(v - 0.28, top)},
                                colours[k]});
            base = top;
        }
        ch.notes.push_back({QPointF(v, base), n1(base), Qt::black,
                            Qt::AlignHCenter | Qt::AlignBottom, false, true});
    }
    ch.legend = chart::Legend::Below;
    ch.fontPixels = 10;
    const QRect chartRect(page.left() + 8, page.top() + 8, 360, page.height() - 16);
    screen::chartPanel(p, chartRect, ch);

    ui::Grid g;
    g.headers = {u("Kriterium"), u("Gewicht"), u("V1"), u("V2"), u("V3")};
    g.widths = {150, 58, 50, 50, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    struct Criterion {
        const char* name;
        int weight;
        int points[3];
    };
    const Criterion criteria[] = {{"Jahreskosten", 30, {6, 7, 5}},
                                  {"Wasserqualität", 25, {9, 7, 8}},
                                  {"Versorgungssicherheit", 20, {8, 8, 4}},
                                  {"Betriebsaufwand", 10, {6, 5, 9}},
                                  {"Umwelt (Abwasser, Energie)", 10, {5, 6, 8}},
                                  {"Flexibilität", 5, {8, 6, 5}}};
    double sums[3] = {0, 0, 0};
    // Weights add to 100, so each sum is a weighted mean: variant 1 scores (30·6 + 25·9 + 20·8 +
    // 10·6 + 10·5 + 5·8) / 100 = 7.15, variant 2 6.85, variant 3 6.25.
    for (const Criterion& k : criteria) {
        QStringList cells{u(k.name), QString::number(k.weight) + u(" %")};
        for (int v = 0; v < 3; ++v) {
            cells << QString::number(k.points[v]);
            sums[v] += k.weight * k.points[v] / 100.0;
        }
        g.rows.push_back(cells);
    }
    g.rows.push_back({u("Nutzwert"), u("100 %"), n2(sums[0]), n2(sums[1]), n2(sums[2])});
    const int last = static_cast<int>(g.rows.size()) - 1;
    g.sectionRows = {last};
    // max_element takes the first of equal highest sums.
    const int best = static_cast<int>(std::max_element(sums, sums + 3) - sums);
    g.rows.push_back({u("Rang"), QString(), QString(), QString(), QString()});
    // Rank is 1 plus the number of strictly higher sums, so equal sums share a rank.
    for (int v = 0; v < 3; ++v) {
        int rank = 1;
        for (int o = 0; o < 3; ++o)
            if (sums[o] > sums[v])
                ++rank;
        g.rows.back()[v + 2] = QString::number(rank);
    }
    g.background[{last + 1, best + 2}] = ui::colour::okCell;
    g.background[{last, best + 2}] = ui::colour::okCell;
    g.rowHeight = 20;
    const QRect gridRect(chartRect.right() + 10, page.top() + 8,
                         page.right() - chartRect.right() - 18, 196);
    ui::grid(p, gridRect, g);
    const QRect box(gridRect.left(), gridRect.bottom() + 8, gridRect.width(), 112);
    ui::groupBox(p, box, u("Empfehlung"));
    p.setFont(ui::sansFont(11));
    p.setPen(Qt::black);
    p.drawText(box.adjusted(10, 20, -10, -4), Qt::TextWordWrap,
               u("Variante %1 erreicht den höchsten Nutzwert (%2). Sie verbindet sichere "
                 "Versorgung aus eigenen Brunnen mit einer Enthärtung auf 12 °dH. Der "
                 "Fremdbezug ist einfach im Betrieb, macht das Werk aber von der Talsperre "
                 "abhängig.")
                   .arg(best + 1)
                   .arg(n2(sums[best])));
    ui::Grid t;
    t.headers = {u("Variante"), u("ct/m³"), u("T€/a")};
    t.widths = {150, 80, 0};
    t.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    for (int v = 0; v < 3; ++v) {
        double sum = 0;
        for (double part : costs[v])
            sum += part;
        // Back to thousands of euros a year: 35.4 ct/m³ on 1.31 million m³ gives 463.7 T€/a.
        t.rows.push_back({variants[v], n1(sum), grouped(sum * annualVolume / 100 / 1000)});
    }
    t.selected = best;
    t.vScroll = false;
    const QRect costGrid(box.left(), box.bottom() + 8, box.width(), 76);
    ui::grid(p, costGrid, t);
    ui::button(p, QRect(box.left(), page.bottom() - 32, 160, 24),
               u("Variante %1 &übernehmen").arg(best + 1), true);
    ui::button(p, QRect(box.left() + 168, page.bottom() - 32, 120, 24), u("&Gewichtung..."));
}

// pl07: a 36-month bar chart of tasks with milestones, dependency arrows and a current-day line.
void pl07(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, plannerApp(planDocument));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), planTabs, 6);
    struct Task {
        const char* name;
        int start; // months from January 2003
        int length;
        double done;
        bool milestone;
    };
    const Task tasks[] = {{"Vorplanung", 0, 4, 1.0, false},
                          {"Entwurfsplanung", 4, 5, 0.1, false},
                          {"Wasserrechtliche Erlaubnis", 11, 0, 0, true},
                          {"Genehmigungsplanung", 8, 4, 0, false},
                          {"Ausschreibung, Vergabe", 12, 4, 0, false},
                          {"Brunnen 5 ausbauen", 16, 4, 0, false},
                          {"Osmose und Rieseler", 17, 9, 0, false},
                          {"Filter F3", 18, 5, 0, false},
                          {"Leitungserneuerung", 15, 14, 0, false},
                          {"EMSR, Leittechnik", 22, 6, 0, false},
                          {"Probebetrieb", 27, 3, 0, false},
                          {"Inbetriebnahme", 30, 0, 0, true}};
    const int months = 36;
    const QRect area(page.left() + 8, page.top() + 8, page.width() - 16, page.height() - 16);
    p.fillRect(area, Qt::white);
    ui::border(p, area, ui::Border::Sunken);
    const int listWidth = 230;
    const int headHeight = 36;
    const int rowHeight = 30;
    const QRect chartArea(area.left() + 2 + listWidth, area.top() + 2, area.width() - 4 - listWidth,
                          area.height() - 4);
    // Width of one month; start and length count in these units.
    const double mw = chartArea.width() / static_cast<double>(months);
    // Headings: years and months.
    p.fillRect(QRect(area.left() + 2, area.top() + 2, area.width() - 4, headHeight),
               ui::colour::face);
    p.setFont(ui::sansFont(11, true));
    p.setPen(Qt::black);
    p.drawText(QRect(area.left() + 8, area.top() + 2, listWidth - 8, headHeight),
               Qt::AlignLeft | Qt::AlignVCenter, u("Vorgang"));
    const char* letters = "JFMAMJJASOND";
    for (int m = 0; m < months; ++m) {
        const double x = chartArea.left() + m * mw;
        // Year boundaries get a dark full-height line, other months a light line from below the
        // year heading.
        p.setPen(QColor(m % 12 == 0 ? 90 : 215, m % 12 == 0 ? 90 : 215, m % 12 == 0 ? 90 : 215));
        p.drawLine(QPointF(x, area.top() + (m % 12 == 0 ? 2 : 20)), QPointF(x, area.bottom() - 2));
        p.setPen(Qt::black);
        p.setFont(ui::sansFont(9));
        p.drawText(QRectF(x, area.top() + 20, mw, 16), Qt::AlignCenter,
                   QString(QLatin1Char(letters[m % 12])));
        if (m % 12 == 0) {
            p.setFont(ui::sansFont(11, true));
            p.drawText(QRectF(x, area.top() + 2, mw * 12, 18), Qt::AlignCenter,
                       QString::number(2003 + m / 12));
        }
    }
    p.setPen(QColor(128, 128, 128));
    p.drawLine(area.left() + 2, area.top() + headHeight + 2, area.right() - 2,
               area.top() + headHeight + 2);
    p.drawLine(chartArea.left(), area.top() + 2, chartArea.left(), area.bottom() - 2);
    int row = 0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Task& t : tasks) {
        const int y = area.top() + headHeight + 6 + row * rowHeight;
        // Row 1 is shown selected.
        if (row == 1) {
            p.fillRect(QRect(area.left() + 2, y - 3, listWidth - 2, rowHeight),
                       ui::colour::selection);
            p.setPen(Qt::white);
        } else {
            p.setPen(Qt::black);
        }
        p.setFont(ui::sansFont(11));
        p.drawText(QRect(area.left() + 8, y - 3, listWidth - 10, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1  %2").arg(row + 1, 2).arg(u(t.name)));
        const double x = chartArea.left() + t.start * mw;
        // A milestone is a diamond at its start month, labelled with start % 12 + 1 padded to two
        // digits and 2003 + start / 12.
        if (t.milestone) {
            const QPointF centre(x, y + rowHeight / 2.0 - 3);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygonF() << centre + QPointF(0, -7) << centre + QPointF(7, 0)
                                      << centre + QPointF(0, 7) << centre + QPointF(-7, 0));
            p.setFont(ui::sansFont(10));
            p.drawText(QPointF(x + 10, centre.y() + 4),
                       QStringLiteral("%1/%2")
                           .arg(t.start % 12 + 1, 2, 10, QLatin1Char('0'))
                           .arg(2003 + t.start / 12));
        } else {
            const QRectF bar(x, y + 2, t.length * mw, rowHeight - 10);
            p.setPen(QPen(QColor(30, 60, 120), 1));
            p.setBrush(QColor(130, 165, 225));
            p.drawRect(bar);
            // The dark strip covers the done fraction of the bar's width.
            if (t.done > 0)
                p.fillRect(QRectF(bar.left(), bar.center().y() - 2, bar.width() * t.done, 4),
                           QColor(20, 40, 100));
        }
        ++row;
    }
    // Dependencies as thin arrows, and today's line.
    auto barEnd = [&](int i) {
        const Task& t = tasks[i];
        return QPointF(chartArea.left() + (t.start + t.length) * mw,
                       area.top() + headHeight + 6 + i * rowHeight + rowHeight / 2.0 - 3);
    };
    auto barStart = [&](int i) {
        return QPointF(chartArea.left() + tasks[i].start * mw,
                       area.top() + headHeight + 6 + i * rowHeight + 2);
    };
    // Index pairs into tasks. Each arrow runs from the middle of the predecessor's end across to
    // the successor's start, then vertically into its top; when end and start share a month, as
    // with {0, 1}, only the vertical part shows.
    const std::pair<int, int> deps[] = {{0, 1}, {3, 4}, {4, 5}, {4, 6}, {6, 10}, {10, 11}};
    for (const auto& d : deps) {
        const QPointF a = barEnd(d.first);
        const QPointF b = barStart(d.second);
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.drawLine(a, QPointF(b.x(), a.y()));
        screen::flowArrow(p, QPointF(b.x(), a.y()), b, QColor(80, 80, 80), 1);
    }
    p.restore();
    // The current-day line sits 3 + 23/30 month widths into the chart.
    const double today = chartArea.left() + (3 + 23.0 / 30.0) * mw;
    p.setPen(QPen(QColor(220, 0, 0), 1.5, Qt::DashLine));
    p.drawLine(QPointF(today, area.top() + headHeight + 2), QPointF(today, area.bottom() - 2));
    p.setFont(ui::sansFont(10, true));
    p.setPen(QColor(220, 0, 0));
    p.drawText(QPointF(today + 4, area.bottom() - 8), u("heute"));
}

void pl08(QPainter& p, const QRect& r)
{
    // Draws pl01 first so the dialog appears over the overview.
    pl01(p, r);
    // 600 × 450, centred on r horizontally and 70 px below its top.
    const QRect d(r.center().x() - 300, r.top() + 70, 600, 450);
    const QRect dc = screen::dialog(p, d, u("Bericht erstellen"), true);
    ui::label(p, QRect(dc.left() + 10, dc.top() + 6, 200, 18), u("Kapitel:"));
    std::vector<ui::TreeItem> chapters{
        {0, u("Erläuterungsbericht"), Icon::Report, true, true},
        {1, u("1 Veranlassung"), Icon::Check},
        {1, u("2 Grundlagen"), Icon::Check, true, true},
        {2, u("2.1 Rohwasserbeschaffenheit"), Icon::Check},
        {2, u("2.2 Wasserbedarf"), Icon::Check},
        {1, u("3 Aufbereitung"), Icon::Check, true, true},
        {2, u("3.1 Enteisenung, Entmanganung"), Icon::Check},
        {2, u("3.2 Entsäuerung"), Icon::Check},
        {2, u("3.3 Umkehrosmose"), Icon::Check, false, false, true},
        {2, u("3.4 Desinfektion"), Icon::Check},
        {1, u("4 Verteilung und Netz"), Icon::Check},
        {1, u("5 Kosten"), Icon::Check},
        {1, u("6 Variantenvergleich"), Icon::Check},
        {1, u("7 Zeitplan"), Icon::Check},
        {1, u("Anhang: Analysen"), Icon::Document},
        {1, u("Anhang: Berechnungen"), Icon::Document},
    };
    ui::tree(p, QRect(dc.left() + 10, dc.top() + 26, 260, 314), chapters);
    const QRect fmt(dc.left() + 282, dc.top() + 4, dc.width() - 292, 100);
    ui::groupBox(p, fmt, u("Ausgabe"));
    ui::radio(p, QPoint(fmt.left() + 12, fmt.top() + 24), u("Drucker"), false);
    ui::radio(p, QPoint(fmt.left() + 12, fmt.top() + 48), u("RTF-Datei für die Textverarbeitung"),
              true);
    ui::radio(p, QPoint(fmt.left() + 12, fmt.top() + 72), u("HTML-Seiten"), false);
    const QRect opt(fmt.left(), fmt.bottom() + 6, fmt.width(), 104);
    ui::groupBox(p, opt, u("Optionen"));
    const QStringList options{u("Deckblatt mit Projektdaten"), u("Inhaltsverzeichnis"),
                              u("Grafiken farbig"), u("Eingabedaten im Anhang")};
    for (int i = 0; i < options.size(); ++i)
        ui::checkBox(p, QPoint(opt.left() + 12, opt.top() + 22 + 20 * i), options[i], i != 3);
    // A thumbnail of the cover page.
    const QRect thumb(opt.left() + 70, opt.bottom() + 12, 120, 128);
    // A thumbnail of the cover in small fonts on a paper sheet.
    screen::paper(p, thumb);
    p.setPen(QColor(0, 40, 110));
    p.setFont(ui::sansFont(8, true));
    p.drawText(thumb.adjusted(8, 14, -8, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               u("Erweiterung Wasserwerk Lindenau"));
    p.setFont(ui::sansFont(6));
    p.setPen(Qt::black);
    p.drawText(thumb.adjusted(8, 48, -8, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               u("Erläuterungsbericht\nStand 24.04.2003"));
    p.fillRect(QRect(thumb.left() + 30, thumb.top() + 78, 60, 30), QColor(200, 215, 240));
    ui::label(p, QRect(dc.left() + 10, dc.bottom() - 74, 400, 18),
              u("Seite 23 von 41: 3.3 Umkehrosmose"));
    // The bar shows the page fraction given in the label, 23 of 41.
    ui::progress(p, QRect(dc.left() + 10, dc.bottom() - 54, dc.width() - 20, 14), 23.0 / 41.0);
    screen::dialogButtons(p, dc, {u("&Erstellen"), u("Abbrechen"), u("&Hilfe")});
}

// -------------------------------------------------------------------
// The overview plan of the works, drawn on a sheet of 1600 x 1200 units.

void planPipe(QPainter& p, const std::vector<QPointF>& points, const QColor& colour, double width,
              Qt::PenStyle style = Qt::SolidLine)
{
    // Every segment but the last is a plain line and the last an arrow, so the head marks where
    // the flow ends. The test i + 2 < size avoids unsigned underflow; with two points only the
    // arrow is drawn. Every caller passes at least two points.
    p.setPen(QPen(colour, width, style, Qt::FlatCap, Qt::MiterJoin));
    for (size_t i = 0; i + 2 < points.size(); ++i)
        p.drawLine(points[i], points[i + 1]);
    screen::flowArrow(p, points[points.size() - 2], points.back(), colour, width);
}

// An instrument bubble: circle with a function code and a number.
void instrument(QPainter& p, QPointF at, const QString& code, int number)
{
    // A circle of radius 11 split by a horizontal line, with the code above and the number below.
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::white);
    p.drawEllipse(at, 11, 11);
    p.drawLine(at + QPointF(-11, 0), at + QPointF(11, 0));
    p.setFont(ui::sansFont(7, true));
    p.drawText(QRectF(at.x() - 11, at.y() - 10, 22, 10), Qt::AlignCenter, code);
    p.setFont(ui::sansFont(7));
    p.drawText(QRectF(at.x() - 11, at.y(), 22, 10), Qt::AlignCenter, QString::number(number));
}

// A well: casing down to the screen, with its pump.
void planWell(QPainter& p, QPointF top, const QString& name, double flow)
{
    // A 16 × 70 casing from the top point, its lowest 20 hatched, a pump 14 above, and name and
    // flow underneath.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(225, 215, 190));
    p.drawRect(QRectF(top.x() - 8, top.y(), 16, 70));
    p.setBrush(QBrush(QColor(120, 120, 120), Qt::HorPattern));
    p.drawRect(QRectF(top.x() - 8, top.y() + 50, 16, 20));
    pumpSymbol(p, QPointF(top.x(), top.y() - 14), 9);
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(10, true));
    p.drawText(QRectF(top.x() - 60, top.y() + 74, 120, 16), Qt::AlignCenter, name);
    p.setFont(ui::sansFont(9));
    p.drawText(QRectF(top.x() - 60, top.y() + 88, 120, 14), Qt::AlignCenter,
               u("%1 m³/h").arg(n0(flow)));
}

void planTank(QPainter& p, const QRectF& r, const QString& name, const QString& detail)
{
    // The lower 70 % is filled as water; name and detail go below in a strip 30 wider on each
    // side.
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(r);
    p.fillRect(
        QRectF(r.left() + 1, r.top() + r.height() * 0.3, r.width() - 2, r.height() * 0.7 - 1),
        QColor(160, 200, 240));
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(10, true));
    p.drawText(QRectF(r.left() - 30, r.bottom() + 4, r.width() + 60, 16), Qt::AlignCenter, name);
    p.setFont(ui::sansFont(9));
    p.drawText(QRectF(r.left() - 30, r.bottom() + 18, r.width() + 60, 14), Qt::AlignCenter, detail);
}

// pl09: the overview plan drawn in sheet units of 1600 × 1200 and scaled to r. Flows and qualities
// in labels and table come from plantStreams(); the rest is fixed geometry.
void pl09(QPainter& p, const QRect& r)
{
    p.fillRect(r, Qt::white);
    p.save();
    // For the 4000 × 3000 picture both factors are 2.5, so pen widths and fonts scale with the
    // drawing.
    p.scale(r.width() / 1600.0, r.height() / 1200.0);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Sheet frame with the grid references.
    p.setPen(QPen(Qt::black, 0.6));
    p.drawRect(QRectF(10, 10, 1580, 1180));
    p.setPen(QPen(Qt::black, 1.6));
    p.drawRect(QRectF(30, 30, 1540, 1140));
    p.setFont(ui::sansFont(10));
    p.setPen(QPen(Qt::black, 0.6));
    // Eight column references along top and bottom, numbered 1 to 8, each 192.5 units wide.
    for (int i = 0; i < 8; ++i) {
        const double x = 30 + i * 1540 / 8.0;
        p.drawLine(QPointF(x, 10), QPointF(x, 30));
        p.drawLine(QPointF(x, 1170), QPointF(x, 1190));
        p.drawText(QRectF(x, 10, 1540 / 8.0, 20), Qt::AlignCenter, QString::number(i + 1));
        p.drawText(QRectF(x, 1170, 1540 / 8.0, 20), Qt::AlignCenter, QString::number(i + 1));
    }
    // Six row references A to F on both sides, each 190 units high.
    for (int j = 0; j < 6; ++j) {
        const double y = 30 + j * 1140 / 6.0;
        p.drawLine(QPointF(10, y), QPointF(30, y));
        p.drawLine(QPointF(1570, y), QPointF(1590, y));
        const QString letter(QLatin1Char(static_cast<char>('A' + j)));
        p.drawText(QRectF(10, y, 20, 1140 / 6.0), Qt::AlignCenter, letter);
        p.drawText(QRectF(1570, y, 20, 1140 / 6.0), Qt::AlignCenter, letter);
    }
    p.setFont(ui::sansFont(22, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(50, 44, 1000, 30), Qt::AlignLeft,
               u("Wasserwerk Lindenau – Verfahrensschema nach der Erweiterung"));
    p.setFont(ui::sansFont(12));
    p.drawText(QRectF(50, 76, 1000, 20), Qt::AlignLeft,
               u("Variante 1: Enthärtung des Kiesgrubenwassers durch Umkehrosmose mit "
                 "Rohwasser-Bypass"));

    const QColor raw(150, 90, 30);
    const QColor pure(0, 70, 180);
    const QColor waste(220, 110, 30);
    const QColor chemical(0, 140, 60);
    const QColor air(110, 110, 110);
    const std::vector<PlantStream> streams = plantStreams();

    // Line Ostfeld: wells, oxidator, three filters.
    planWell(p, QPointF(110, 190), u("Brunnen 1"), 50);
    planWell(p, QPointF(200, 190), u("Brunnen 2"), 50);
    // Both wells feed one header at y 150; the second pipe only reaches 210 and ends on the first
    // well's line.
    planPipe(p, {QPointF(110, 176), QPointF(110, 150), QPointF(340, 150)}, raw, 2.4);
    planPipe(p, {QPointF(200, 176), QPointF(200, 150), QPointF(210, 150)}, raw, 2.4);
    const QRectF oxidator(340, 120, 70, 60);
    screen::processBox(p, oxidator, u("Oxidator"), QColor(230, 240, 230));
    planPipe(p, {QPointF(300, 230), QPointF(375, 230), QPointF(375, 182)}, air, 1.2, Qt::DashLine);
    p.setFont(ui::sansFont(9));
    p.setPen(air);
    p.drawText(QPointF(300, 244), u("Druckluft"));
    // Three filters 80 units apart, each fed from the raw header at y 96 and draining to the
    // pure-water line at y 252.
    for (int i = 0; i < 3; ++i) {
        const QRectF filter(470 + i * 80, 110, 56, 110);
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(235, 225, 195));
        p.drawRoundedRect(filter, 20, 12);
        p.setBrush(QBrush(QColor(170, 150, 110), Qt::Dense5Pattern));
        p.drawRect(filter.adjusted(4, 40, -4, -20));
        p.setFont(ui::sansFont(10, true));
        p.setPen(Qt::black);
        p.drawText(QRectF(filter.left(), filter.bottom() + 4, filter.width(), 14), Qt::AlignCenter,
                   u("F%1").arg(i + 1));
        planPipe(p, {QPointF(filter.center().x(), 96), QPointF(filter.center().x(), filter.top())},
                 raw, 1.6);
        planPipe(p,
                 {QPointF(filter.center().x(), filter.bottom()), QPointF(filter.center().x(), 252)},
                 pure, 1.6);
    }
    planPipe(p, {QPointF(410, 150), QPointF(440, 150), QPointF(440, 96), QPointF(680, 96)}, raw,
             2.4);
    planPipe(p, {QPointF(470, 252), QPointF(760, 252), QPointF(760, 452)}, pure, 2.4);
    p.setFont(ui::sansFont(10, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(470, 260, 220, 14), Qt::AlignLeft, u("Enteisenung / Entmanganung"));
    instrument(p, QPointF(700, 232), u("QI"), 11);
    instrument(p, QPointF(300, 130), u("FI"), 1);

    // Line Lindenau: wells, flat aerator.
    planWell(p, QPointF(110, 420), u("Brunnen 3"), 80);
    planWell(p, QPointF(200, 420), u("Brunnen 4"), 80);
    planPipe(p, {QPointF(110, 406), QPointF(110, 380), QPointF(360, 380)}, raw, 2.4);
    planPipe(p, {QPointF(200, 406), QPointF(200, 380), QPointF(210, 380)}, raw, 2.4);
    const QRectF aerator(360, 350, 200, 64);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(225, 240, 225));
    p.drawRect(aerator);
    p.setPen(QPen(air, 1));
    // Bubbles every 14 units, shifted by 6 · sin(x) for an irregular look.
    for (double x = aerator.left() + 12; x < aerator.right() - 6; x += 14)
        p.drawEllipse(QPointF(x, aerator.top() + 22 + 6 * std::sin(x)), 3, 3);
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(10, true));
    p.drawText(QRectF(aerator.left(), aerator.bottom() + 4, aerator.width(), 14), Qt::AlignCenter,
               u("Flachbelüfter (Entsäuerung)"));
    planPipe(p, {QPointF(460, 470), QPointF(460, 416)}, air, 1.2, Qt::DashLine);
    planPipe(p, {QPointF(560, 400), QPointF(740, 400), QPointF(740, 452)}, pure, 2.4);
    instrument(p, QPointF(640, 380), u("QI"), 12);

    // Line Kiesgrube: well, dosing, pump, two stages, degassing and bypass.
    planWell(p, QPointF(110, 700), u("Brunnen 5"), streams[4].flow);
    // The well label shows stream 5's flow, osmosis feed plus bypass.
    planPipe(p, {QPointF(110, 686), QPointF(110, 660), QPointF(300, 660)}, raw, 2.4);
    for (int i = 0; i < 2; ++i) {
        const QRectF tank(230 + 46 * i, 560, 30, 40);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(230, 245, 230));
        p.drawRect(tank);
        p.setFont(ui::sansFont(9, true));
        p.setPen(Qt::black);
        p.drawText(QRectF(tank.left() - 10, tank.top() - 16, 50, 14), Qt::AlignCenter,
                   i == 0 ? u("HCl") : u("AS"));
        planPipe(p, {QPointF(tank.center().x(), tank.bottom()), QPointF(tank.center().x(), 658)},
                 chemical, 1.2, Qt::DashLine);
    }
    const QRectF cartridge(300, 636, 50, 48);
    screen::processBox(p, cartridge, u("5 µm"), QColor(235, 225, 200));
    pumpSymbol(p, QPointF(400, 660), 14);
    planPipe(p, {QPointF(350, 660), QPointF(386, 660)}, raw, 2.4);
    const QRectF stage1(450, 610, 130, 100);
    const QRectF stage2(630, 660, 110, 80);
    // Four vessels for stage 1 and three for stage 2, with fixed shades falling along each vessel.
    for (int i = 0; i < 4; ++i)
        pressureVessel(p, QRectF(stage1.left(), stage1.top() + i * 26, stage1.width(), 18),
                       {1, 0.85, 0.7, 0.55, 0.45, 0.35});
    for (int i = 0; i < 3; ++i)
        pressureVessel(p, QRectF(stage2.left(), stage2.top() + i * 26, stage2.width(), 18),
                       {0.35, 0.28, 0.2, 0.14, 0.08, 0.02});
    p.setFont(ui::sansFont(10, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(stage1.left(), stage1.top() - 18, stage1.width(), 14), Qt::AlignCenter,
               u("Stufe 1 (16 DR)"));
    p.drawText(QRectF(stage2.left(), stage2.bottom() + 2, stage2.width(), 14), Qt::AlignCenter,
               u("Stufe 2 (8 DR)"));
    planPipe(p, {QPointF(414, 660), QPointF(450, 660)}, raw, 2.4);
    planPipe(p, {QPointF(580, 700), QPointF(605, 700), QPointF(630, 700)}, waste, 2);
    planPipe(p, {QPointF(740, 720), QPointF(800, 720), QPointF(800, 800), QPointF(860, 800)}, waste,
             2);
    p.setFont(ui::sansFont(10));
    p.setPen(waste);
    // The label shows stream 7's flow.
    p.drawText(QRectF(866, 792, 260, 16), Qt::AlignLeft,
               u("Konzentrat %1 m³/h zum Vorfluter").arg(n1(streams[6].flow)));
    planPipe(p, {QPointF(570, 610), QPointF(570, 580), QPointF(850, 580)}, pure, 2);
    planPipe(p, {QPointF(685, 660), QPointF(685, 582)}, pure, 1.6);
    const QRectF stripper(850, 540, 60, 90);
    screen::processBox(p, stripper, u("CO2-\nRiese-\nler"), QColor(225, 240, 225));
    // The bypass leaves the raw line before the cartridge and rejoins after the stripper; its
    // label is stream 5 less the 133.3 m³/h feed.
    planPipe(p, {QPointF(200, 660), QPointF(200, 760), QPointF(960, 760), QPointF(960, 590)}, raw,
             1.8);
    p.setFont(ui::sansFont(10));
    p.setPen(raw);
    p.drawText(QPointF(420, 754),
               u("Rohwasser-Bypass %1 m³/h").arg(n1(streams[4].flow - 100 / 0.75)));
    planPipe(p, {QPointF(910, 585), QPointF(960, 585), QPointF(960, 500)}, pure, 2.4);
    instrument(p, QPointF(420, 630), u("PI"), 21);
    instrument(p, QPointF(620, 560), u("QI"), 22);
    instrument(p, QPointF(990, 700), u("FI"), 23);

    // Mixing, UV, pure-water tank, pumps, elevated tank.
    const QRectF mixing(720, 452, 260, 48);
    screen::processBox(p, mixing, u("Mischwasserkammer"), QColor(235, 235, 235));
    const QRectF uv(1030, 452, 90, 48);
    screen::processBox(p, uv, u("UV-Anlage"), QColor(245, 235, 250), u("400 J/m²"));
    planPipe(p, {QPointF(980, 476), QPointF(1030, 476)}, pure, 2.6);
    planTank(p, QRectF(1170, 430, 110, 90), u("Reinwasserbehälter"), u("2 × 1.000 m³"));
    planPipe(p, {QPointF(1120, 476), QPointF(1170, 476)}, pure, 2.6);
    pumpSymbol(p, QPointF(1340, 500), 14);
    planPipe(p, {QPointF(1280, 500), QPointF(1326, 500)}, pure, 2.6);
    planTank(p, QRectF(1410, 140, 110, 80), u("HB Eichberg"), u("2 × 2.000 m³, 312 m NN"));
    planPipe(p, {QPointF(1354, 500), QPointF(1380, 500), QPointF(1380, 180), QPointF(1410, 180)},
             pure, 2.6);
    instrument(p, QPointF(1340, 540), u("FI"), 31);
    instrument(p, QPointF(1220, 400), u("LI"), 32);
    instrument(p, QPointF(1075, 420), u("QI"), 33);
    p.setFont(ui::sansFont(10));
    p.setPen(pure);
    p.drawText(QPointF(1390, 300), u("Zubringer DN 300"));

    // The supply area as an inset map.
    const QRectF inset(1150, 600, 400, 300);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inset);
    // The inset map is laid out in a smaller area than it is drawn in, keeping room under its
    // title, and drawn with 0.6.
    drawTownMap(p, inset.adjusted(1, 1, -1, -1), townMap(inset.adjusted(20, 30, -20, -20)), 0.6);
    p.setFont(ui::sansFont(11, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(inset.left(), inset.top() - 20, inset.width(), 16), Qt::AlignLeft,
               u("Versorgungsgebiet Hochzone"));
    planPipe(p, {QPointF(1465, 254), QPointF(1465, 600)}, pure, 2.6);

    // Stream table.
    const QRectF table(50, 860, 760, 190);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(table);
    p.setFont(ui::sansFont(10, true));
    const QStringList head{u("Strom"), u("Q m³/h"),  u("pH"),      u("GH °dH"),
                           u("SI"),    u("Fe mg/l"), u("Mn mg/l"), u("LF µS/cm")};
    // Column starts in sheet units; dividers are drawn at every start but 0.
    const double cols[] = {0, 230, 310, 370, 450, 510, 590, 670};
    for (int k = 0; k < head.size(); ++k)
        p.drawText(QRectF(table.left() + cols[k] + 6, table.top() + 2, 90, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, head[k]);
    p.drawLine(QPointF(table.left(), table.top() + 20), QPointF(table.right(), table.top() + 20));
    p.setFont(ui::sansFont(10));
    for (size_t i = 0; i < streams.size(); ++i) {
        const water::Analysis& a = streams[i].a;
        const water::Evaluation e = water::evaluate(a);
        const QStringList cells{streams[i].name,  n1(streams[i].flow),   n2(a.pH),
                                n1(e.hardnessDH), n2(e.saturationIndex), n2(a.iron),
                                n3(a.manganese),  n0(e.conductivity)};
        // Nine rows of 18.5 units from 22 under the top end at 188.5, inside the 190-unit table.
        const double y = table.top() + 22 + static_cast<double>(i) * 18.5;
        for (int k = 0; k < cells.size(); ++k)
            p.drawText(QRectF(table.left() + cols[k] + 6, y, 220, 18),
                       Qt::AlignLeft | Qt::AlignVCenter, cells[k]);
    }
    for (double x : cols)
        if (x > 0)
            p.drawLine(QPointF(table.left() + x, table.top()),
                       QPointF(table.left() + x, table.bottom()));

    // Legend of the lines.
    const QRectF legend(850, 920, 270, 130);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(legend);
    p.setFont(ui::sansFont(10, true));
    p.drawText(QRectF(legend.left() + 8, legend.top() + 4, 200, 16), Qt::AlignLeft, u("Legende"));
    const std::pair<QColor, const char*> kinds[] = {{raw, "Rohwasser"},
                                                    {pure, "Reinwasser, Permeat"},
                                                    {waste, "Konzentrat"},
                                                    {chemical, "Chemikalien"},
                                                    {air, "Luft"}};
    p.setFont(ui::sansFont(10));
    for (int i = 0; i < 5; ++i) {
        const double y = legend.top() + 30 + i * 19;
        // Chemicals and air, entries 3 and 4, are dashed like their pipes.
        p.setPen(QPen(kinds[i].first, 2.4, i >= 3 ? Qt::DashLine : Qt::SolidLine));
        p.drawLine(QPointF(legend.left() + 10, y), QPointF(legend.left() + 60, y));
        p.setPen(Qt::black);
        p.drawText(QRectF(legend.left() + 70, y - 8, 190, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   u(kinds[i].second));
    }

    // Title block.
    const QRectF block(1150, 960, 420, 210);
    p.setPen(QPen(Qt::black, 1.6));
    p.drawRect(block);
    p.setPen(QPen(Qt::black, 0.8));
    // Horizontal rules at these offsets; the divider at 210 runs only from 110 down, so the top
    // rows span the width.
    const double rows[] = {40, 80, 110, 140, 170};
    for (double y : rows)
        p.drawLine(QPointF(block.left(), block.top() + y), QPointF(block.right(), block.top() + y));
    p.drawLine(QPointF(block.left() + 210, block.top() + 110),
               QPointF(block.left() + 210, block.bottom()));
    p.setFont(ui::sansFont(13, true));
    p.drawText(QRectF(block.left() + 8, block.top(), block.width() - 16, 40),
               Qt::AlignLeft | Qt::AlignVCenter, u("Zweckverband Wasserversorgung Lindenau"));
    p.setFont(ui::sansFont(12, true));
    p.drawText(QRectF(block.left() + 8, block.top() + 40, block.width() - 16, 40),
               Qt::AlignLeft | Qt::AlignVCenter,
               u("Erweiterung Wasserwerk Lindenau\nÜbersichtsplan Verfahrensschema"));
    p.setFont(ui::sansFont(10));
    const QStringList cells{u("Projekt-Nr. 2003-017"),
                            u("Plan-Nr. V-01, Blatt 1 von 1"),
                            u("Maßstab: ohne"),
                            u("Datum: 24.04.2003"),
                            u("Bearbeitet: Mertens"),
                            u("Geprüft:"),
                            u("Index: a"),
                            u("erstellt mit TERVALIN Planer-Tool")};
    const double tops[] = {80, 110, 140, 170};
    // Eight cells in four rows of two: even indices left of the divider, odd ones right.
    for (int i = 0; i < 4; ++i) {
        p.drawText(QRectF(block.left() + 8, block.top() + tops[i], 200, 30),
                   Qt::AlignLeft | Qt::AlignVCenter, cells[i * 2]);
        p.drawText(QRectF(block.left() + 218, block.top() + tops[i], 200, 30),
                   Qt::AlignLeft | Qt::AlignVCenter, cells[i * 2 + 1]);
    }
    // North arrow and a note on the sheet.
    p.setFont(ui::sansFont(9));
    p.setPen(Qt::black);
    // The note takes the output flow, SI and hardness from stream 8.
    p.drawText(QRectF(50, 1080, 760, 60), Qt::TextWordWrap,
               u("Hinweis: Volumenströme und Beschaffenheit für den Auslegungspunkt "
                 "(Qh = %1 m³/h, 12 °C). Reinwasser ab Werk: SI %2, Gesamthärte %3 °dH.")
                   .arg(n0(streams[8].flow), n2(water::evaluate(streams[8].a).saturationIndex),
                        n1(water::evaluate(streams[8].a).hardnessDH)));
    // Restores the painter, dropping the scale.
    p.restore();
}

} // namespace

std::vector<Slide> pipeTankSlides()
{
    // The showing order of the module's slides. Each entry gives the file name, the picture size,
    // a number, a flag, the caption and the drawing function; rl_06 is the one drawn at 1024 ×
    // 768.
    return {
        {u("rl_01.jpg"),
         {800, 600},
         12,
         true,
         u("Das Modul Rohrleitung/Behälter bewertet, wie ein Wasser auf Rohrnetz, "
           "Hausinstallation und Behälter aus verschiedenen Werkstoffen wirkt."),
         rl01},
        {u("rl_02.jpg"),
         {800, 600},
         12,
         false,
         u("Die Werkstoffdatenbank enthält Rohr- und Behälterwerkstoffe mit ihren "
           "Einsatzgrenzen – von Grauguss und Stahl über Kupfer bis zu Kunststoffen."),
         rl02},
        {u("rl_03.jpg"),
         {800, 600},
         12,
         false,
         u("Aus der Analyse berechnet TERVALIN die Korrosionsquotienten und schätzt für jeden "
           "Werkstoff die Wahrscheinlichkeit von Flächen-, Mulden- und Lochkorrosion ab."),
         rl03},
        {u("rl_04.jpg"),
         {800, 600},
         10.5,
         false,
         u("Die Eignungsmatrix zeigt auf einen Blick, welcher Werkstoff zu welchem Wasser passt: "
           "grün geeignet, gelb bedingt geeignet, rot ungeeignet."),
         rl04},
        {u("rl_05.jpg"),
         {800, 600},
         12,
         false,
         u("Wie viel Kupfer löst sich in der Hausinstallation? Die Stagnationskurven zeigen es "
           "für jedes Wasser im Vergleich mit dem Grenzwert."),
         rl05},
        {u("rl_06.jpg"),
         {1024, 768},
         12,
         true,
         u("Im Netzplan sind alle Leitungen nach Werkstoff und Nennweite dargestellt. Schäden "
           "und Korrosionsbewertung jedes Abschnitts sind mit einem Klick abrufbar."),
         rl06},
        {u("rl_07.jpg"),
         {800, 600},
         12,
         false,
         u("Die Schadensstatistik verknüpft Rohrbrüche mit Werkstoff, Baujahr und Ursache – "
           "eine Grundlage für die Erneuerungsplanung."),
         rl07},
        {u("rl_08.jpg"),
         {800, 600},
         12,
         true,
         u("Für Trinkwasserbehälter prüft das Programm den Angriff des Wassers auf Beton und "
           "mineralische Auskleidungen und berechnet die Verweilzeit."),
         rl08},
        {u("rl_09.jpg"),
         {800, 600},
         10.5,
         false,
         u("Neue Zementmörtelauskleidungen geben Kalk ab: In weichem Wasser steigt der pH-Wert "
           "bei Stagnation über 9,5. TERVALIN zeigt, wie oft gespült werden muss."),
         rl09},
        {u("rl_10.jpg"),
         {800, 600},
         14,
         false,
         u("Am Ende steht eine Rangfolge der Maßnahmen mit Kosten und Wirkung."),
         rl10},
    };
}

std::vector<Slide> osmosisSlides()
{
    // The osmosis slides in showing order; ro_03 is drawn at 1024 × 768, the rest at 800 × 600.
    return {
        {u("ro_01.jpg"),
         {800, 600},
         12,
         true,
         u("Das Modul Osmose berechnet Umkehrosmoseanlagen zur Enthärtung und Entsalzung: "
           "Permeat, Konzentrat und Ausbeute auf einen Blick."),
         ro01},
        {u("ro_02.jpg"),
         {800, 600},
         12,
         false,
         u("Eingegeben werden Permeatleistung, Ausbeute, Membranelement und Anordnung. Die "
           "Zulaufanalyse kommt aus dem Grundmodul."),
         ro02},
        {u("ro_03.jpg"),
         {1024, 768},
         12,
         false,
         u("Die Membrananordnung mit Druckrohren und Elementen: Für jedes Element berechnet "
           "TERVALIN Zulauf, Permeatfluss, Ausbeute und Konzentrationspolarisation."),
         ro03},
        {u("ro_04.jpg"),
         {800, 600},
         12,
         false,
         u("Die Ergebnistabelle zeigt die Analysen von Zulauf, Permeat und Konzentrat mit dem "
           "Rückhalt jedes Inhaltsstoffs."),
         ro04},
        {u("ro_05.jpg"),
         {800, 600},
         12,
         true,
         u("Im Konzentrat werden schwerlösliche Salze übersättigt. Der Scaling-Index zeigt, ob "
           "Antiscalant und Säuredosierung ausreichen."),
         ro05},
        {u("ro_06.jpg"),
         {800, 600},
         10.5,
         false,
         u("Wie hoch darf die Ausbeute sein? Die Grenzkurven von Calcit, Gips und Kieselsäure "
           "im Konzentrat bestimmen die höchste zulässige Ausbeute."),
         ro06},
        {u("ro_07.jpg"),
         {800, 600},
         12,
         false,
         u("Druck und Permeatfluss entlang der Druckrohre: Zum Ende der zweiten Stufe nimmt der "
           "Flux ab, der osmotische Druck steigt."),
         ro07},
        {u("ro_08.jpg"),
         {800, 600},
         12,
         false,
         u("Kaltes Wasser braucht mehr Druck: Speisedruck und Permeatqualität werden für den "
           "ganzen Temperaturbereich des Rohwassers berechnet."),
         ro08},
        {u("ro_09.jpg"),
         {800, 600},
         10.5,
         false,
         u("Normierte Betriebsdaten machen Fouling und Scaling früh sichtbar und zeigen, wann "
           "die Membranen gereinigt werden müssen."),
         ro09},
        {u("ro_10.jpg"),
         {800, 600},
         14,
         true,
         u("Verschnitt mit Rohwasser: TERVALIN ermittelt den Bypass für die gewünschte Härte."),
         ro10},
    };
}

std::vector<Slide> plannerSlides()
{
    // pl_09 is drawn at 4000 × 3000; pl09 scales its 1600 × 1200 sheet to whatever rectangle it
    // gets, so the size changes only the resolution.
    return {
        {u("pl_01.jpg"),
         {800, 600},
         12,
         true,
         u("Das Planer-Tool führt die Ergebnisse aller TERVALIN-Module in einem Projekt "
           "zusammen – von der Rohwasseranalyse bis zum Rohrnetz."),
         pl01},
        {u("pl_02.jpg"),
         {800, 600},
         12,
         false,
         u("Die Bedarfsprognose ermittelt aus Einwohnern, Verbrauch je Einwohner und "
           "Spitzenfaktor die Bemessungswerte und zeigt, wie lange die Kapazität reicht."),
         pl02},
        {u("pl_03.jpg"),
         {800, 600},
         12,
         true,
         u("Im Anlagenschema wird das Wasserwerk aus Bausteinen zusammengesetzt. Jeder "
           "Baustein ist mit der Berechnung im zugehörigen Modul verbunden."),
         pl03},
        {u("pl_04.jpg"),
         {800, 600},
         10.5,
         false,
         u("Die Stoffstrombilanz verfolgt Volumenströme und Wasserbeschaffenheit durch die "
           "ganze Anlage, vom Brunnen bis zum Reinwasser ab Werk."),
         pl04},
        {u("pl_05.jpg"),
         {800, 600},
         12,
         false,
         u("Investitionen, Kapital- und Betriebskosten werden nach dem Annuitätenverfahren zu "
           "Jahreskosten zusammengefasst und auf den Kubikmeter umgelegt."),
         pl05},
        {u("pl_06.jpg"),
         {800, 600},
         12,
         false,
         u("Im Variantenvergleich stehen Kosten und Nutzwert mehrerer Lösungen nebeneinander – "
           "eine nachvollziehbare Grundlage für die Entscheidung."),
         pl06},
        {u("pl_07.jpg"),
         {800, 600},
         12,
         false,
         u("Der Terminplan zeigt Planung, Genehmigung, Bau und Inbetriebnahme mit "
           "Abhängigkeiten und Meilensteinen."),
         pl07},
        {u("pl_08.jpg"),
         {800, 600},
         14,
         false,
         u("Per Knopfdruck entsteht aus allen Modulen ein vollständiger Bericht."),
         pl08},
        {u("pl_09.jpg"),
         {4000, 3000},
         12,
         true,
         u("Der Übersichtsplan des Wasserwerks wird in voller Auflösung für den Plotter "
           "ausgegeben, hier als Bild mit 4000 × 3000 Punkten."),
         pl09},
    };
}
