// The basic module (Grundmodul): entering, checking and evaluating analyses.

#include "module_pictures.h"

#include <QDate>
#include <QPainterPath>

#include <cmath>

using ui::Icon;

namespace {

// Builds the application frame that every basic-module picture shares: the module name, the
// document name, two module menus, the toolbar icons with a place entry, and a four-pane status
// bar. An empty `status` and empty `widths` each fall back to their defaults separately. A caller
// that passes its own panes should therefore also pass widths of the same count, or its panes are
// paired with the default four widths.
screen::App basicApp(const QString& document, const QStringList& status = {},
                     const std::vector<int>& widths = {},
                     const QString& place = QString::fromUtf8("Brunnen 3 Lindenau"))
{
    screen::App a;
    a.module = QStringLiteral("Grundmodul");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("A&nalyse"), QStringLiteral("&Berechnung"));
    a.tools = screen::tools(
        {Icon::Flask, Icon::Calculate, Icon::Table, Icon::Chart, Icon::Report, Icon::Database},
        place, 150);
    a.status = status.isEmpty() ? QStringList{QStringLiteral("Bereit"), u("Analyse 3 von 12"),
                                              u("10,5 °C"), QStringLiteral("NUM")}
                                : status;
    // The first width of 0 makes that pane take whatever the other three (120, 70 and 40 px)
    // leave, following the ui::statusBar rule that a width of 0 takes the rest.
    a.statusWidths = widths.empty() ? std::vector<int>{0, 120, 70, 40} : widths;
    return a;
}

// One ion line of ionGroup. `mg` is the entered concentration in mg/l, `molar` is the molar mass
// that turns it into mmol/l, and `charge` is the multiplier from mmol/l to mval/l.
struct IonRow {
    QString name;
    QString symbol;
    double mg;
    double molar; // g/mol
    int charge;
};

// A group of ions with mg/l entries and the mmol/l and mval/l that follow.
void ionGroup(QPainter& p, const QRect& r, const QString& title, const std::vector<IonRow>& rows,
              int caretRow = -1)
{
    ui::groupBox(p, r, title);
    const int x = r.left() + 12;
    int y = r.top() + 22;
    // The three value columns hang from the group's right edge. Each is 64 px wide at a 70 px
    // pitch, so c1 = right − 222 and the last field ends at right − 18. The name and symbol
    // columns are placed from the left edge instead.
    const int c1 = r.right() - 222;
    const int c2 = c1 + 70;
    const int c3 = c2 + 70;
    // The unit headings sit in a 16 px line at top + 22, and the first ion row starts 18 px below
    // them.
    ui::label(p, QRect(c1, y, 64, 16), QStringLiteral("mg/l"), Qt::AlignCenter);
    ui::label(p, QRect(c2, y, 64, 16), QStringLiteral("mmol/l"), Qt::AlignCenter);
    ui::label(p, QRect(c3, y, 64, 16), QStringLiteral("mval/l"), Qt::AlignCenter);
    y += 18;
    // Each ion row steps 23 px down. With seven rows, the last field starts at top + 40 + 6 × 23 =
    // top + 178 and ends at top + 198, inside the 222 px groups that analysisPage draws.
    for (size_t i = 0; i < rows.size(); ++i) {
        const IonRow& row = rows[i];
        ui::label(p, QRect(x, y, 110, 20), row.name);
        ui::label(p, QRect(x + 108, y, 44, 20), row.symbol, Qt::AlignLeft | Qt::AlignVCenter, false,
                  QColor(0, 0, 128));
        // mmol/l is mg/l divided by the molar mass, and mval/l is that times the charge. For
        // example, 40 mg/l at 40 g/mol gives 1 mmol/l, and with charge 2 that is 2 mval/l. Only
        // the mg/l column is an entry field; the other two are read-only because they follow from
        // it.
        const double mmol = row.mg / row.molar;
        // Values strictly between 0 and 0.1 go through n3, and all others, zero included, through
        // n2. The caret is drawn only in the row whose index equals caretRow, so the default of −1
        // draws none.
        ui::edit(p, QRect(c1, y, 64, 20), row.mg < 0.1 && row.mg > 0 ? n3(row.mg) : n2(row.mg),
                 Qt::AlignRight, true, static_cast<int>(i) == caretRow);
        ui::readOnly(p, QRect(c2, y, 64, 20), n3(mmol));
        ui::readOnly(p, QRect(c3, y, 64, 20), n3(mmol * row.charge));
        y += 23;
    }
}

// The cations in a fixed order, each taken from the analysis with a molar mass from the water
// namespace. analysisPage passes its caretRow only to this group, so row 0, calcium, is where a
// caret of 0 appears.
std::vector<IonRow> cations(const water::Analysis& a)
{
    using namespace water;
    return {{QStringLiteral("Calcium"), QStringLiteral("Ca"), a.calcium, mCa, 2},
            {QStringLiteral("Magnesium"), QStringLiteral("Mg"), a.magnesium, mMg, 2},
            {QStringLiteral("Natrium"), QStringLiteral("Na"), a.sodium, mNa, 1},
            {QStringLiteral("Kalium"), QStringLiteral("K"), a.potassium, mK, 1},
            {QStringLiteral("Ammonium"), QStringLiteral("NH4"), a.ammonium, mNH4, 1},
            {QStringLiteral("Eisen"), QStringLiteral("Fe"), a.iron, mFe, 2},
            {QStringLiteral("Mangan"), QStringLiteral("Mn"), a.manganese, mMn, 2}};
}

// Hydrogencarbonate comes from the evaluation rather than from the analysis. Nitrite, phosphate
// and fluoride are fixed values with their molar masses written inline, so they are the same on
// every page.
std::vector<IonRow> anions(const water::Analysis& a)
{
    using namespace water;
    const water::Evaluation e = water::evaluate(a);
    return {{u("Hydrogencarbonat"), QStringLiteral("HCO3"), e.hydrogenCarbonate, mHCO3, 1},
            {QStringLiteral("Chlorid"), QStringLiteral("Cl"), a.chloride, mCl, 1},
            {QStringLiteral("Sulfat"), QStringLiteral("SO4"), a.sulfate, mSO4, 2},
            {QStringLiteral("Nitrat"), QStringLiteral("NO3"), a.nitrate, mNO3, 1},
            {QStringLiteral("Nitrit"), QStringLiteral("NO2"), 0.01, 46.005, 1},
            {QStringLiteral("Phosphat"), QStringLiteral("PO4"), 0.05, 94.97, 3},
            {QStringLiteral("Fluorid"), QStringLiteral("F"), 0.12, 18.998, 1}};
}

// The analysis entry page: cations, anions and the sum parameters.
void analysisPage(QPainter& p, const QRect& page, const water::Analysis& a, int caretRow)
{
    // The analysis is evaluated here for the sums group and the balance line; anions() evaluates
    // it once more for its hydrogencarbonate.
    const water::Evaluation e = water::evaluate(a);
    // The two groups stand side by side with 10 px margins and a 10 px gap. On a 780 px page, half
    // = 375, so the groups span 10–384 and 395–769 from the page's left.
    const int half = (page.width() - 30) / 2;
    ionGroup(p, QRect(page.left() + 10, page.top() + 6, half, 222), QStringLiteral("Kationen"),
             cations(a), caretRow);
    ionGroup(p, QRect(page.left() + 20 + half, page.top() + 6, half, 222),
             QStringLiteral("Anionen"), anions(a));

    // The sums group starts at top + 236, 8 px below the ion groups, which end at top + 6 + 222.
    // Its three field columns are each (width − 24) ÷ 3 wide, which is 245 px on a 780 px page.
    const QRect sums(page.left() + 10, page.top() + 236, page.width() - 20, 150);
    ui::groupBox(p, sums, u("Summenparameter und Vor-Ort-Messungen"));
    const int colWidth = (sums.width() - 24) / 3;
    // The conductivity in this group is the calculated value raised by 1.2 %, so it differs by
    // that factor from the calculated value on the results tab.
    const std::vector<ui::Field> c1{
        {u("Wassertemperatur"), n1(a.temperature), u("°C")},
        {u("pH-Wert (vor Ort)"), n2(a.pH), QString()},
        {u("Leitfähigkeit (25 °C)"), n0(e.conductivity * 1.012), u("µS/cm")},
        {u("Sauerstoff"), n1(a.oxygen), QStringLiteral("mg/l")},
    };
    const std::vector<ui::Field> c2{
        {u("Säurekapazität KS4,3"), n2(a.ks43), QStringLiteral("mmol/l")},
        {u("Basekapazität KB8,2"), n2(e.kb82), QStringLiteral("mmol/l")},
        {u("Kieselsäure SiO2"), n1(a.silica), QStringLiteral("mg/l")},
        {u("DOC"), n1(a.doc), QStringLiteral("mg/l")},
    };
    // Turbidity and colour are fixed strings. UV absorption follows DOC by a factor of 2.3, and
    // the redox reading switches between two fixed values at an oxygen level of 2 mg/l.
    const std::vector<ui::Field> c3{
        {u("Trübung"), QStringLiteral("0,12"), QStringLiteral("FNU")},
        {u("Färbung SAK 436"), QStringLiteral("0,2"), QStringLiteral("1/m")},
        {u("UV-Absorption SAK 254"), n1(a.doc * 2.3), QStringLiteral("1/m")},
        {u("Redoxspannung"), a.oxygen > 2 ? QStringLiteral("385") : QStringLiteral("95"),
         QStringLiteral("mV")},
    };
    // The columns use slightly different label and field widths (130/56, 128/56 and 124/52) with a
    // 28 px step, so four rows take 112 px of the 150 px group.
    ui::fields(p, QPoint(sums.left() + 10, sums.top() + 22), 130, 56, c1, 28);
    ui::fields(p, QPoint(sums.left() + 16 + colWidth, sums.top() + 22), 128, 56, c2, 28);
    ui::fields(p, QPoint(sums.left() + 22 + 2 * colWidth, sums.top() + 22), 124, 52, c3, 28);

    // Ion balance line.
    const QRect balance(page.left() + 10, sums.bottom() + 10, page.width() - 20, 24);
    // The balance line sits 10 px below the sums group in a thin sunken frame. Its text starts 28
    // px in, to clear the 16 px icon drawn at +6.
    ui::border(p, balance, ui::Border::ThinSunken);
    // The balance counts as good only when the absolute error is below 2.0 %. At exactly 2.0 the
    // warning icon and the request to check are shown.
    const bool good = std::abs(e.balanceError) < 2.0;
    ui::icon(p, QPoint(balance.left() + 6, balance.top() + 4), good ? Icon::Check : Icon::Warning);
    ui::label(p, balance.adjusted(28, 0, 0, 0),
              u("Kationen %1 mmol/l    Anionen %2 mmol/l    Ionenbilanz %3 %    %4")
                  .arg(n3(e.cations), n3(e.anions), n1(e.balanceError),
                       good ? u("– Analyse plausibel") : u("– bitte prüfen")));
}

// The project overview: a project tree dock on the left, and in the workspace an inactive analysis
// window partly covered by an active overview list. Stacking follows drawing order, so the window
// behind is painted first.
void gm01(QPainter& p, const QRect& r)
{
    screen::App a = basicApp(QString(),
                             {QStringLiteral("Bereit"), u("Projekt: Wasserwerk Lindenau"),
                              u("12 Analysen"), QStringLiteral("NUM")},
                             {0, 190, 90, 40});
    a.childMaximised = false;
    const QRect c = screen::app(p, r, a);

    const QRect panel(c.left(), c.top(), 205, c.height());
    const QRect treeArea = screen::dockPanel(p, panel, QStringLiteral("Projekt"));
    // Each tree item gives depth, text and icon, then expanded, hasChildren and selected. The
    // third well of the raw water folder is the selected item, and the last three folders have
    // children but are drawn collapsed.
    ui::tree(p, treeArea,
             {{0, u("Wasserwerk Lindenau"), Icon::Database, true, true},
              {1, u("Rohwasser"), Icon::Folder, true, true},
              {2, u("Brunnen 1 Ostfeld"), Icon::Well},
              {2, u("Brunnen 2 Ostfeld"), Icon::Well},
              {2, u("Brunnen 3 Lindenau"), Icon::Well, false, false, true},
              {2, u("Brunnen 4 Lindenau"), Icon::Well},
              {2, u("Brunnen 5 Kiesgrube"), Icon::Well},
              {2, u("Quelle Am Hang"), Icon::Well},
              {1, u("Fremdbezug"), Icon::Folder, true, true},
              {2, u("Talsperre Grauwald"), Icon::Drop},
              {1, u("Reinwasser"), Icon::Folder, true, true},
              {2, u("Reinwasser Ablauf Filter"), Icon::Drop},
              {2, u("Hochbehälter Eichberg"), Icon::Tank},
              {1, u("Netz"), Icon::Folder, false, true},
              {1, u("Berechnungen"), Icon::Folder, false, true},
              {1, u("Berichte"), Icon::Folder, false, true}});

    // The dock is 205 px wide. ws begins at panel.right() + 3, and its width of c.right() −
    // panel.right() − 2 makes it end exactly at c.right(), leaving a 2 px gap after the dock.
    const QRect ws(panel.right() + 3, c.top(), c.right() - panel.right() - 2, c.height());
    screen::workspace(p, ws);

    // An inactive window behind.
    const QRect back(ws.left() + 40, ws.top() + 150, ws.width() - 70, ws.height() - 170);
    // The back window is drawn inactive and clipped to its client area, because analysisPage lays
    // out a fixed 780 × 440 page that can be larger than the window. save() and restore() drop the
    // clip again before the front window is drawn.
    const QRect backClient = screen::child(p, back, u("Rohwasser Brunnen 3.tvw"), false);
    screen::face(p, backClient);
    p.save();
    p.setClipRect(backClient);
    analysisPage(p, QRect(backClient.left(), backClient.top() + 4, 780, 440),
                 sample::wellLindenau(), -1);
    p.restore();

    // The front window is 300 px high and is drawn after the back one. The back window starts 150
    // px down, so the front window covers its first 158 px and the rest shows below.
    const QRect front(ws.left() + 8, ws.top() + 8, ws.width() - 18, 300);
    const QRect inside = screen::child(p, front, u("Analysenübersicht – Wasserwerk Lindenau"));
    screen::face(p, inside);

    // One line of the overview. `water` yields the sample, and `dpH` shifts its pH before
    // evaluation, so entries that share a sample still show different values. A state ending in
    // '!' is drawn in red.
    struct Entry {
        const char* place;
        const char* date;
        water::Analysis (*water)();
        double dpH;
        const char* state;
    };
    const Entry entries[] = {
        {"Brunnen 1 Ostfeld", "14.03.2003", sample::wellOstfeld, 0.0, "geprüft"},
        {"Brunnen 2 Ostfeld", "14.03.2003", sample::wellOstfeld, 0.08, "geprüft"},
        {"Brunnen 3 Lindenau", "17.03.2003", sample::wellLindenau, 0.0, "geprüft"},
        {"Brunnen 4 Lindenau", "17.03.2003", sample::wellLindenau, -0.05, "Ionenbilanz!"},
        {"Brunnen 5 Kiesgrube", "18.03.2003", sample::wellGravelPit, 0.0, "geprüft"},
        {"Quelle Am Hang", "18.03.2003", sample::spring, 0.0, "geprüft"},
        {"Talsperre Grauwald", "20.03.2003", sample::reservoir, 0.0, "übernommen"},
        {"Reinwasser Ablauf Filter", "24.03.2003", sample::spring, 0.45, "geprüft"},
        {"Hochbehälter Eichberg", "24.03.2003", sample::spring, 0.38, "neu"},
        {"Brunnen 3 Lindenau", "11.09.2002", sample::wellLindenau, 0.04, "archiviert"},
        {"Brunnen 1 Ostfeld", "09.09.2002", sample::wellOstfeld, 0.03, "archiviert"},
        {"Quelle Am Hang", "02.09.2002", sample::spring, -0.03, "archiviert"},
    };
    ui::Grid g;
    g.headers = {u("Nr."),      u("Probenahmestelle"), u("Datum"), u("pH"),
                 u("LF µS/cm"), u("GH °dH"),           u("SI"),    u("Status")};
    // The final width of 0 lets the status column take the rest of the grid's width.
    g.widths = {30, 150, 70, 38, 60, 52, 42, 0};
    g.align = {Qt::AlignRight, Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    g.lines = false;
    int row = 0;
    // `row` counts the entries. It gives both the number in the first column (row + 1) and the
    // grid row index used for the red status cell in column 7.
    for (const Entry& en : entries) {
        water::Analysis w = en.water();
        w.pH += en.dpH;
        const water::Evaluation e = water::evaluate(w);
        g.rows.push_back({QString::number(row + 1), u(en.place), u(en.date), n2(w.pH),
                          n0(e.conductivity), n1(e.hardnessDH), n2(e.saturationIndex),
                          u(en.state)});
        if (QString::fromUtf8(en.state).endsWith(u'!'))
            g.foreground[{row, 7}] = QColor(200, 0, 0);
        ++row;
    }
    // Selects the third row, which is the well that is also selected in the tree.
    g.selected = 2;
    ui::grid(p, inside.adjusted(0, 0, 0, 0), g);
}

// The overview of gm01 with the new-analysis dialog over it. The dialog is 430 px wide and
// centred, so on an 800 px picture (centre x 399) it spans x 184 to 613.
void gm02(QPainter& p, const QRect& r)
{
    gm01(p, r);
    const QRect d(r.center().x() - 215, r.top() + 120, 430, 350);
    const QRect c = screen::dialog(p, d, u("Neue Analyse"), true);
    const QRect page =
        ui::tabs(p, c.adjusted(8, 8, -8, -44),
                 {u("&Kopfdaten"), u("&Probenahme"), u("&Labor"), u("&Bemerkungen")}, 0);
    const std::vector<ui::Field> f{
        {u("Bezeichnung:"), u("Rohwasser Brunnen 3 – Frühjahr"), QString()},
        {u("Probenahmestelle:"), u("Brunnen 3 Lindenau"), QString(), true, true},
        {u("Entnahmedatum:"), u("24.03.2003"), QString()},
        {u("Uhrzeit:"), u("09:40"), QString()},
        {u("Probenehmer:"), u("Dipl.-Ing. K. Mertens"), QString()},
        {u("Labor:"), u("Hygieneinstitut Musterstadt"), QString(), true, true},
        {u("Labornummer:"), u("2003-04711"), QString()},
    };
    int y = page.top() + 12;
    // Unlike ui::fields, this loop has no unit column, and its boxes stretch to the page width
    // less 140. Combo fields become drop-downs, and only the first edit gets the caret. Seven rows
    // at 27 px leave y at page top + 201 for the two check boxes.
    for (size_t i = 0; i < f.size(); ++i) {
        ui::label(p, QRect(page.left() + 10, y, 115, 20), f[i].label);
        const QRect box(page.left() + 125, y, page.width() - 140, 20);
        if (f[i].isCombo)
            ui::combo(p, box, f[i].value);
        else
            ui::edit(p, box, f[i].value, Qt::AlignLeft, true, i == 0);
        y += 27;
    }
    ui::checkBox(p, QPoint(page.left() + 12, y + 4), u("Analyse als Referenz für das Rohwasser"),
                 true);
    ui::checkBox(p, QPoint(page.left() + 12, y + 26), u("Messwerte aus Laborimport (LIMS)"), false);
    screen::dialogButtons(
        p, c, {QStringLiteral("OK"), QStringLiteral("Abbrechen"), QStringLiteral("Hilfe")});
}

// The analysis tab of an opened analysis, with the caret in the calcium entry (caret row 0 of the
// cation group).
void gm03(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, basicApp(u("Rohwasser Brunnen 3.tvw")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4),
                                {u("&Analyse"), u("&Ergebnisse"), u("Kalk-&Kohlensäure"),
                                 u("&Titration"), u("&Grenzwerte"), u("Be&merkungen")},
                                0);
    analysisPage(p, page, sample::wellLindenau(), 0);
}

// gm03 drawn underneath, with the unit conversion dialog on top of it.
void gm04(QPainter& p, const QRect& r)
{
    gm03(p, r);
    const QRect d(r.left() + 150, r.top() + 150, 520, 330);
    const QRect c = screen::dialog(p, d, u("Einheiten und Umrechnung"), true);
    ui::groupBox(p, QRect(c.left() + 10, c.top() + 8, 150, 150), u("Eingabe in"));
    const QStringList units{u("mg/l"), u("mmol/l"), u("mval/l"), u("°dH (Härte)"), u("mg/l CaCO3")};
    // Five input-unit radio buttons at a 24 px pitch; only the first (i == 0) is checked.
    for (int i = 0; i < units.size(); ++i)
        ui::radio(p, QPoint(c.left() + 22, c.top() + 32 + 24 * i), units[i], i == 0);
    ui::groupBox(p, QRect(c.left() + 10, c.top() + 166, 150, 80), u("Härteangaben"));
    ui::radio(p, QPoint(c.left() + 22, c.top() + 190), u("°dH"), true);
    ui::radio(p, QPoint(c.left() + 22, c.top() + 214), u("°fH / °e"), false);

    const water::Analysis a = sample::wellLindenau();
    const water::Evaluation e = water::evaluate(a);
    ui::Grid g;
    g.headers = {u("Größe"), u("mg/l"), u("mmol/l"), u("mval/l"), u("°dH")};
    g.widths = {112, 54, 56, 56, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Adds one conversion row. mmol/l is mg/l ÷ molar mass, and mval/l is mmol/l × charge. For
    // calcium and magnesium, °dH is mmol/l × 5.6; other rows show a dash in that column. For
    // example, 1.5 mmol/l of calcium gives 3 mval/l and 8.4 °dH.
    auto row = [&](const QString& name, double mg, double molar, int z, bool hardness) {
        const double mmol = mg / molar;
        g.rows.push_back({name, n2(mg), n3(mmol), n3(mmol * z),
                          hardness ? n2(mmol * 5.6) : QStringLiteral("–")});
    };
    row(QStringLiteral("Calcium"), a.calcium, water::mCa, 2, true);
    row(QStringLiteral("Magnesium"), a.magnesium, water::mMg, 2, true);
    // The two hardness sums are built directly. Total hardness gives mmol/l and twice that as
    // mval/l. Carbonate hardness gives half of KS4,3 as mmol/l and KS4,3 itself as mval/l.
    g.rows.push_back({u("Gesamthärte"), QStringLiteral("–"), n3(e.totalHardness),
                      n3(2 * e.totalHardness), n2(e.hardnessDH)});
    g.rows.push_back({u("Karbonathärte"), QStringLiteral("–"), n3(a.ks43 / 2), n3(a.ks43),
                      n2(e.carbonateHardness)});
    row(u("Hydrogencarbonat"), e.hydrogenCarbonate, water::mHCO3, 1, false);
    row(QStringLiteral("Sulfat"), a.sulfate, water::mSO4, 2, false);
    row(QStringLiteral("Chlorid"), a.chloride, water::mCl, 1, false);
    row(QStringLiteral("Nitrat"), a.nitrate, water::mNO3, 1, false);
    // Indices follow push order: 0 calcium, 1 magnesium, 2 total hardness, 3 carbonate hardness,
    // 4–7 anions. Rows 2 and 3 are drawn bold on grey, and current {2, 4} frames the total
    // hardness in °dH.
    g.sectionRows = {2, 3};
    g.current = {2, 4};
    ui::grid(p, QRect(c.left() + 172, c.top() + 14, c.width() - 182, 232), g);
    ui::label(p, QRect(c.left() + 172, c.top() + 250, 330, 18),
              u("1 °dH = 0,1783 mmol/l Erdalkalien = 10 mg/l CaO"), Qt::AlignLeft, false,
              QColor(80, 80, 80));
    screen::dialogButtons(p, c, {QStringLiteral("OK"), QStringLiteral("Abbrechen")});
}

// The plausibility warning for an analysis with one value entered wrongly. Sulfate is changed in a
// copy before evaluation, while the conductivity used as measured comes from the unchanged sample.
// The dialog's comparison therefore shows the effect of the wrong entry.
void gm05(QPainter& p, const QRect& r)
{
    water::Analysis a = sample::wellLindenau();
    a.sulfate = 50.0; // a value mistyped: 50 instead of 66 mg/l
    const water::Evaluation e = water::evaluate(a);
    const double measured = water::evaluate(sample::wellLindenau()).conductivity;
    {
        const QRect c = screen::app(p, r,
                                    basicApp(u("Rohwasser Brunnen 4.tvw"),
                                             {QStringLiteral("Bereit"), u("Analyse 4 von 12"),
                                              u("10,5 °C"), QStringLiteral("NUM")},
                                             {0, 120, 70, 40}, u("Brunnen 4 Lindenau")));
        screen::face(p, c);
        const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4),
                                    {u("&Analyse"), u("&Ergebnisse"), u("Kalk-&Kohlensäure"),
                                     u("&Titration"), u("&Grenzwerte"), u("Be&merkungen")},
                                    0);
        analysisPage(p, page, a, -1);
    }
    // The dialog is 500 px wide and centred on the picture. The check grid and the check box below
    // it share an indent of 62 px in the client area.
    const QRect d(r.center().x() - 250, r.top() + 150, 500, 280);
    const QRect c = screen::dialog(p, d, u("Plausibilitätsprüfung"));
    screen::message(p, c, ui::Message::Warning,
                    u("Die Analyse ist nicht plausibel. Die Ionenbilanz weicht um %1 % ab "
                      "(zulässig sind 2 %). Bitte prüfen Sie die Eingaben, insbesondere Sulfat "
                      "und Hydrogencarbonat.")
                        .arg(n1(e.balanceError)),
                    60);
    ui::Grid g;
    g.headers = {u("Prüfung"), u("Ist"), u("Soll"), u("Ergebnis")};
    g.widths = {150, 70, 70, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    // Only the numbers come from the evaluations; the verdict texts are fixed. The conductivity
    // deviation is 100 × (measured − calculated) ÷ measured, so 540 calculated against 600
    // measured µS/cm shows 10 %.
    g.rows = {{u("Ionenbilanz"), n1(e.balanceError) + u(" %"), u("± 2,0 %"), u("nicht erfüllt")},
              {u("Leitfähigkeit gem./ber."), n0(measured), n0(e.conductivity),
               u("Abweichung %1 %").arg(n1(100.0 * (measured - e.conductivity) / measured))},
              {u("Härte aus Ca + Mg"), n2(e.hardnessDH) + u(" °dH"), u("–"), u("in Ordnung")},
              {u("pH / KS4,3 / KB8,2"), u("6,95"), u("6,95"), u("in Ordnung")}};
    // The verdict cells of the first two rows are coloured, red for the balance and orange for the
    // conductivity.
    g.foreground[{0, 3}] = QColor(200, 0, 0);
    g.foreground[{1, 3}] = QColor(200, 110, 0);
    ui::grid(p, QRect(c.left() + 62, c.top() + 82, c.width() - 76, 92), g);
    ui::checkBox(p, QPoint(c.left() + 62, c.top() + 186),
                 u("Anionensumme über Natrium ausgleichen (nicht empfohlen)"), false);
    screen::dialogButtons(p, c, {u("Zur &Eingabe"), u("Trotzdem &rechnen"), u("&Hilfe")}, 100);
}

// Result rows of one analysis: name, value, unit, remark; section titles have no unit.
std::vector<QStringList> resultRows(const water::Analysis& a, std::vector<int>* sections)
{
    const water::Evaluation e = water::evaluate(a);
    std::vector<QStringList> rows;
    // A section row has a single cell, and its index goes into *sections so the caller's grid
    // draws it as a heading; `sections` must not be null. The result has 31 rows, with sections at
    // 0, 7, 16, 21 and 28. gm06 colours rows 14, 19 and 20 by position, so inserting a row here
    // shifts what it marks.
    auto section = [&](const QString& t) {
        sections->push_back(static_cast<int>(rows.size()));
        rows.push_back({t});
    };
    section(u("Härte"));
    // Alkaline earths above 2.5 mmol/l are labelled hard and anything else medium, however soft
    // the water is.
    rows.push_back({u("Gesamthärte"), n2(e.hardnessDH), u("°dH"),
                    e.totalHardness > 2.5 ? u("Härtebereich hart") : u("Härtebereich mittel")});
    rows.push_back({u("Summe Erdalkalien"), n3(e.totalHardness), u("mmol/l"), QString()});
    // Calcium and magnesium hardness use 5.6 °dH per mmol/l, the same factor as the conversion
    // dialog in gm04.
    rows.push_back({u("Calciumhärte"), n2(a.calcium / water::mCa * 5.6), u("°dH"), QString()});
    rows.push_back({u("Magnesiumhärte"), n2(a.magnesium / water::mMg * 5.6), u("°dH"), QString()});
    rows.push_back({u("Karbonathärte"), n2(e.carbonateHardness), u("°dH"), u("aus KS4,3")});
    rows.push_back({u("Nichtkarbonathärte"), n2(e.nonCarbonateHardness), u("°dH"), QString()});
    section(u("Kohlensäure und Säure-Base-Haushalt"));
    rows.push_back({u("Säurekapazität KS4,3"), n2(a.ks43), u("mmol/l"), u("gemessen")});
    rows.push_back({u("Basekapazität KB8,2"), n3(e.kb82), u("mmol/l"), u("berechnet")});
    rows.push_back({u("Hydrogencarbonat"), n1(e.hydrogenCarbonate), u("mg/l"), QString()});
    rows.push_back({u("Carbonat"), n3(e.carbonate), u("mg/l"), QString()});
    rows.push_back({u("Freie Kohlensäure CO2"), n1(e.freeCo2), u("mg/l"), QString()});
    rows.push_back({u("Zugehörige Kohlensäure"), n1(e.equilibriumCo2), u("mg/l"),
                    u("im Calcitgleichgewicht")});
    // The remark follows only the sign of the excess CO2: any positive value is called
    // calcite-dissolving, and zero or below calcite-depositing.
    rows.push_back({u("Überschüssige Kohlensäure"), n1(e.excessCo2), u("mg/l"),
                    e.excessCo2 > 0 ? u("calcitlösend") : u("calcitabscheidend")});
    rows.push_back({u("Anorganischer Kohlenstoff DIC"), n3(e.dic), u("mmol/l"), QString()});
    section(u("Calcitsättigung"));
    rows.push_back({u("pH-Wert"), n2(a.pH), QString(), u("bei %1 °C").arg(n1(a.temperature))});
    rows.push_back({u("pH-Wert der Calcitsättigung pHc"), n2(e.pHc), QString(), QString()});
    // An SI below −0.2 is called clearly undersaturated. Everything from −0.2 upward, however
    // high, is labelled as near equilibrium.
    rows.push_back(
        {u("Sättigungsindex SI"), n2(e.saturationIndex), QString(),
         e.saturationIndex < -0.2 ? u("deutlich untersättigt") : u("nahe Gleichgewicht")});
    // The calcite dissolving capacity is compared with 5 mg/l CaCO3; exactly 5 counts as kept.
    rows.push_back({u("Calcitlösekapazität"), n1(e.calciteCapacity), u("mg/l CaCO3"),
                    e.calciteCapacity > 5 ? u("Grenzwert 5 mg/l überschritten")
                                          : u("Grenzwert 5 mg/l eingehalten")});
    section(u("Summenparameter"));
    // Ionic strength is multiplied by 1000 to be shown in mmol/l.
    rows.push_back({u("Ionenstärke"), n2(e.ionicStrength * 1000), u("mmol/l"), QString()});
    rows.push_back(
        {u("Leitfähigkeit (berechnet, 25 °C)"), n0(e.conductivity), u("µS/cm"), QString()});
    rows.push_back({u("Gelöste Stoffe"), n0(e.salinity), u("mg/l"), QString()});
    rows.push_back({u("Summe Kationen"), n3(e.cations), u("mmol/l"), QString()});
    rows.push_back({u("Summe Anionen"), n3(e.anions), u("mmol/l"), QString()});
    rows.push_back({u("Ionenbilanzfehler"), n2(e.balanceError), u("%"), u("plausibel")});
    section(u("Korrosionschemische Kenngrößen"));
    // S1 = (chloride in mmol/l + 2 × sulfate in mmol/l) ÷ KS4,3. For example, 1 mmol/l chloride,
    // 0.5 mmol/l sulfate and KS4,3 = 4 give (1 + 1) ÷ 4 = 0.5, which is already on the risk side
    // because only s1 < 0.5 counts as favourable. A KS4,3 of 0 makes the quotient infinite or NaN,
    // which also falls on the risk side.
    const double s1 = (a.chloride / water::mCl + 2 * a.sulfate / water::mSO4) / a.ks43;
    rows.push_back({u("Quotient S1 = (c(Cl) + 2 c(SO4)) / KS4,3"), n2(s1), QString(),
                    s1 < 0.5 ? u("günstig") : u("erhöhtes Risiko für Lochkorrosion")});
    // Oxygen saturation divides the oxygen by a solubility that is quadratic in temperature. At 10
    // °C the solubility is 14.6 − 3.9 + 0.7 = 11.4 mg/l, so 9.12 mg/l shows as 80 %.
    rows.push_back(
        {u("Sauerstoffsättigung"),
         n0(a.oxygen / (14.6 - 0.39 * a.temperature + 0.007 * a.temperature * a.temperature) * 100),
         u("%"), QString()});
    return rows;
}

// The results tab at 1024 × 768: the result grid on the left, and in the 200 px kept free on its
// right an assessment box with buttons below it.
void gm06(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellLindenau();
    const QRect c = screen::app(p, r, basicApp(u("Rohwasser Brunnen 3.tvw")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4),
                                {u("&Analyse"), u("&Ergebnisse"), u("Kalk-&Kohlensäure"),
                                 u("&Titration"), u("&Grenzwerte"), u("Be&merkungen")},
                                1);
    ui::Grid g;
    g.headers = {u("Kenngröße"), u("Wert"), u("Einheit"), u("Bemerkung")};
    g.widths = {300, 100, 110, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft};
    g.rows = resultRows(a, &g.sectionRows);
    g.rowHeight = 19;
    g.fontPixels = 12;
    // Rows 14, 19 and 20 of resultRows are excess CO2, saturation index and calcite dissolving
    // capacity. Their value cells are marked, and the focus frame sits on the capacity.
    g.background[{14, 1}] = ui::colour::warnCell;
    g.background[{19, 1}] = ui::colour::warnCell;
    g.background[{20, 1}] = ui::colour::warnCell;
    g.current = {20, 1};
    // The grid gives up 200 px of the page width; the 188 px box starts 10 px to its right.
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16 - 200,
                         page.height() - 16);
    ui::grid(p, gridRect, g);

    // Summary box at the right.
    const water::Evaluation e = water::evaluate(a);
    const QRect box(gridRect.right() + 10, page.top() + 8, 188, 190);
    ui::groupBox(p, box, u("Bewertung"));
    ui::messageIcon(p, QPoint(box.left() + 10, box.top() + 24), ui::Message::Warning);
    p.setFont(ui::sansFont(11));
    p.setPen(Qt::black);
    // The text starts 50 px into the box, right of the 32 × 32 message icon at +10, and wraps
    // inside the box.
    p.drawText(QRect(box.left() + 50, box.top() + 22, box.width() - 58, 160), Qt::TextWordWrap,
               u("Das Wasser ist calcitlösend (SI = %1). Die Calcitlösekapazität von %2 mg/l "
                 "überschreitet den Grenzwert. Eine Entsäuerung wird empfohlen.")
                   .arg(n2(e.saturationIndex), n1(e.calciteCapacity)));
    screen::sideButtons(
        p, QRect(box.left(), box.bottom() + 6, box.width() + 10, 200),
        {u("&Drucken..."), u("&Kopieren"), u("&Export..."), QString(), u("An &Entsäuerung")}, 120);
}

std::vector<QPointF> tillmansCurve(double temperature)
{
    // Free CO2 in calcite equilibrium for pure calcium hydrogencarbonate waters.
    std::vector<QPointF> pts;
    // Forty points, with KS4,3 stepping by 0.2 from 0.2 to 8.0 mmol/l. Calcium is set to KS4,3 ÷ 2
    // mmol/l so its equivalents equal the alkalinity, and the other listed ions are zeroed. Fields
    // not set here keep the Analysis defaults.
    for (int i = 1; i <= 40; ++i) {
        const double ks = 0.2 * i;
        water::Analysis w;
        w.temperature = temperature;
        w.ks43 = ks;
        w.calcium = ks / 2 * water::mCa;
        w.magnesium = 0;
        w.sodium = 0;
        w.potassium = 0;
        w.chloride = 0;
        w.sulfate = 0;
        w.nitrate = 0;
        // The pH is only a fixed starting value; the curve uses the evaluation's equilibrium CO2.
        // x is KS4,3 × the HCO3 molar mass, in mg/l.
        w.pH = 7.5;
        const water::Evaluation e = water::evaluate(w);
        pts.emplace_back(ks * water::mHCO3, e.equilibriumCo2);
    }
    return pts;
}

// The lime–carbonic acid diagram: the water point's values in a narrow window, and beside it the
// equilibrium curve with the path each deacidification method takes from the water point.
void gm07(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellLindenau();
    const water::Evaluation e = water::evaluate(a);
    screen::App app = basicApp(u("Rohwasser Brunnen 3.tvw"));
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);

    // Left: the water point's values.
    const QRect left(c.left() + 4, c.top() + 4, 230, c.height() - 8);
    const QRect lc = screen::child(p, left, u("Wasserpunkt"), false);
    screen::face(p, lc);
    const std::vector<ui::Field> f{
        {u("Temperatur"), n1(a.temperature), u("°C")},
        {u("pH-Wert"), n2(a.pH), QString()},
        {u("KS4,3"), n2(a.ks43), u("mmol/l")},
        {u("Calcium"), n1(a.calcium), u("mg/l")},
        {u("HCO3"), n1(e.hydrogenCarbonate), u("mg/l")},
        {u("freies CO2"), n1(e.freeCo2), u("mg/l")},
        {u("zugeh. CO2"), n1(e.equilibriumCo2), u("mg/l")},
        {u("SI"), n2(e.saturationIndex), QString()},
        {u("Calcitlösekap."), n1(e.calciteCapacity), u("mg/l")},
    };
    ui::fields(p, QPoint(lc.left() + 8, lc.top() + 10), 88, 62, f, 25);
    ui::groupBox(p, QRect(lc.left() + 6, lc.top() + 240, lc.width() - 12, 110),
                 u("Entsäuerungswege"));
    ui::checkBox(p, QPoint(lc.left() + 16, lc.top() + 262), u("Belüftung"), true);
    ui::checkBox(p, QPoint(lc.left() + 16, lc.top() + 284), u("Natronlauge"), true);
    ui::checkBox(p, QPoint(lc.left() + 16, lc.top() + 306), u("Calciumcarbonat"), true);
    ui::checkBox(p, QPoint(lc.left() + 16, lc.top() + 328), u("Halbgebr. Dolomit"), false);

    // The right window starts 4 px after the left one, and its width makes it end at c.right() −
    // 4, the same margin as on the left.
    const QRect right(left.right() + 4, c.top() + 4, c.right() - left.right() - 7, c.height() - 8);
    const QRect rc = screen::child(p, right, u("Kalk-Kohlensäure-Diagramm (Tillmans) – 10,5 °C"));
    chart::Chart ch;
    ch.title = u("Kalk-Kohlensäure-Gleichgewicht");
    ch.x = {u("Hydrogencarbonat HCO3 in mg/l"), 0, 450, 50, 0};
    ch.y = {u("freie Kohlensäure CO2 in mg/l"), 0, 90, 10, 0};
    ch.series.push_back(
        {u("Gleichgewichtskurve"), tillmansCurve(a.temperature), QColor(0, 0, 190), 2.0});
    const QPointF point(e.hydrogenCarbonate, e.freeCo2);
    // Paths of deacidification from the water point.
    const water::Analysis aerated = water::withFreeCo2(a, e.equilibriumCo2 * 0.92);
    const water::Evaluation ea = water::evaluate(aerated);
    ch.series.push_back({u("Belüftung"),
                         {point, QPointF(ea.hydrogenCarbonate, ea.freeCo2)},
                         QColor(0, 140, 0),
                         1.6,
                         Qt::DashLine});
    std::vector<QPointF> soda;
    std::vector<QPointF> calcite;
    bool sodaDone = false;
    bool calciteDone = false;
    // Both dosing paths step by 0.02 mmol/l up to 1.2 mmol/l, in 61 steps, the first at the water
    // point itself. Sodium hydroxide adds d to alkalinity and sodium; calcium carbonate adds 2d
    // alkalinity, d inorganic carbon and d calcium. Each path keeps the first point whose SI
    // reaches 0 and then stops; a path that never gets there ends at 1.2 mmol/l.
    for (int i = 0; i <= 60; ++i) {
        const double d = 0.02 * i;
        if (!sodaDone) {
            const water::Analysis s = water::apply(a, {.alkalinity = d, .sodium = d});
            const water::Evaluation es = water::evaluate(s);
            soda.emplace_back(es.hydrogenCarbonate, es.freeCo2);
            sodaDone = es.saturationIndex >= 0;
        }
        if (!calciteDone) {
            const water::Analysis k =
                water::apply(a, {.alkalinity = 2 * d, .dic = d, .calcium = d});
            const water::Evaluation ek = water::evaluate(k);
            calcite.emplace_back(ek.hydrogenCarbonate, ek.freeCo2);
            calciteDone = ek.saturationIndex >= 0;
        }
    }
    ch.series.push_back({u("Natronlauge"), soda, QColor(200, 0, 0), 1.6, Qt::DashLine});
    ch.series.push_back({u("Calciumcarbonat"), calcite, QColor(170, 0, 170), 1.6, Qt::DashDotLine});
    ch.notes.push_back(
        {point, u("Brunnen 3"), Qt::black, Qt::AlignRight | Qt::AlignBottom, true, true});
    // The two region labels are placed in chart coordinates, above and below the curve.
    ch.notes.push_back({QPointF(60, 80), u("calcitlösend"), QColor(180, 0, 0)});
    ch.notes.push_back({QPointF(175, 3), u("calcitabscheidend"), QColor(0, 110, 0)});
    ch.legend = chart::Legend::BottomRight;
    chart::draw(p, QRectF(rc), ch);
}

// The titration tab: a computed pH curve for acid or base added to the sample, with the pH 4.3 and
// 8.2 end points marked and the titration settings beside it.
void gm08(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellLindenau();
    const water::Evaluation e = water::evaluate(a);
    const QRect c = screen::app(p, r, basicApp(u("Rohwasser Brunnen 3.tvw")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4),
                                {u("&Analyse"), u("&Ergebnisse"), u("Kalk-&Kohlensäure"),
                                 u("&Titration"), u("&Grenzwerte"), u("Be&merkungen")},
                                3);
    // Titration in a closed system: acid lowers the alkalinity, base raises it.
    std::vector<QPointF> curve;
    // The curve holds the dissolved inorganic carbon fixed, which makes the system closed, and
    // shifts only the alkalinity. Adding x mmol/l of acid gives KS4,3 − x, so at x = KS4,3 the
    // alkalinity is zero, which is where the pH 4.3 note sits. The KB8,2 note sits at x = −KB8,2.
    const double is = e.ionicStrength;
    for (int i = 0; i <= 140; ++i) {
        // 141 points from −2.0 to 5.5 mmol/l, in steps of 7.5 ÷ 140, about 0.054.
        const double added = -2.0 + 7.5 * i / 140.0; // mmol/l, negative: base
        curve.emplace_back(added, water::pHFor(e.dic, a.ks43 - added, a.temperature, is));
    }
    chart::Chart ch;
    ch.title = u("Titrationskurve Brunnen 3 (geschlossenes System)");
    ch.x = {u("Zugabe Säure (+) bzw. Lauge (–) in mmol/l"), -2, 5.5, 0.5, 1};
    ch.x.labelEvery = 2;
    ch.y = {u("pH-Wert"), 3, 11, 1, 0};
    ch.series.push_back({u("pH-Verlauf"), curve, QColor(0, 0, 190), 2.0});
    ch.levels.push_back({false, 4.3, QColor(200, 0, 0), Qt::DashLine, u("pH 4,3")});
    ch.levels.push_back({false, 8.2, QColor(0, 140, 0), Qt::DashLine, u("pH 8,2")});
    ch.levels.push_back({true, 0, QColor(90, 90, 90), Qt::DotLine, QString()});
    ch.notes.push_back({QPointF(a.ks43, 4.3), u("KS4,3 = %1 mmol/l").arg(n2(a.ks43)),
                        QColor(200, 0, 0), Qt::AlignLeft | Qt::AlignTop, true, true});
    ch.notes.push_back({QPointF(-e.kb82, 8.2), u("KB8,2 = %1 mmol/l").arg(n2(e.kb82)),
                        QColor(0, 120, 0), Qt::AlignLeft | Qt::AlignBottom, true, true});
    ch.notes.push_back({QPointF(0, a.pH), u("Ausgangs-pH %1").arg(n2(a.pH)), Qt::black,
                        Qt::AlignLeft | Qt::AlignBottom, true});
    ch.legend = chart::Legend::None;
    // The chart leaves 232 px of the page free on its right for the 206 px settings box, which is
    // placed 10 px after it.
    const QRect chartRect(page.left() + 6, page.top() + 6, page.width() - 232, page.height() - 12);
    screen::chartPanel(p, chartRect, ch);

    const QRect box(chartRect.right() + 10, page.top() + 4, 206, 200);
    ui::groupBox(p, box, u("Titration"));
    const std::vector<ui::Field> f{
        {u("Säure"), u("HCl 0,1 mol/l"), QString(), true, true},
        {u("Lauge"), u("NaOH 0,1 mol/l"), QString(), true, true},
        {u("Probe"), u("100"), u("ml")},
        {u("bis pH 4,3"), n1(a.ks43 * 10), u("ml")},
        {u("bis pH 8,2"), n2(e.kb82 * 10), u("ml")},
    };
    ui::fields(p, QPoint(box.left() + 10, box.top() + 24), 64, 96, f, 28);
    ui::groupBox(p, QRect(box.left(), box.bottom() + 8, box.width(), 90), u("Darstellung"));
    // The display radio buttons sit in the second group, which is positioned from the first box's
    // bottom.
    ui::radio(p, QPoint(box.left() + 12, box.bottom() + 30), u("geschlossenes System"), true);
    ui::radio(p, QPoint(box.left() + 12, box.bottom() + 52), u("offenes System (CO2 entweicht)"),
              false);
    ui::button(p, QRect(box.left() + 60, page.bottom() - 34, 146, 24), u("Kurve &drucken..."));
}

// A temperature series of the spring water: saturation index and calcite dissolving capacity
// against temperature in a chart, with a table of selected temperatures below it.
void gm09(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::spring();
    screen::App app = basicApp(u("Quelle Am Hang.tvw"),
                               {QStringLiteral("Bereit"), u("Temperaturreihe 5 … 80 °C"),
                                u("9,0 °C"), QStringLiteral("NUM")},
                               {0, 160, 70, 40}, u("Quelle Am Hang"));
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect w = c.adjusted(6, 6, -6, -6);
    const QRect wc = screen::child(p, w, u("Temperaturreihe – Quelle Am Hang"));
    screen::face(p, wc);

    std::vector<QPointF> si;
    std::vector<QPointF> ph;
    std::vector<QPointF> cap;
    ui::Grid g;
    g.headers = {u("Temperatur °C"),   u("pH"),       u("pHc"), u("SI"), u("Calcitlösekap. mg/l"),
                 u("freies CO2 mg/l"), u("Bewertung")};
    g.widths = {96, 60, 60, 60, 126, 106, 0};
    g.align = {Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    // Every 5 °C from 5 to 80 feeds the chart, giving 16 points. Only 5 °C and the multiples of 10
    // become table rows, nine in all: 5, 10, 20, …, 80.
    for (int t = 5; t <= 80; t += 5) {
        const water::Analysis w2 = water::atTemperature(a, t);
        const water::Evaluation e = water::evaluate(w2);
        si.emplace_back(t, e.saturationIndex);
        ph.emplace_back(t, w2.pH);
        cap.emplace_back(t, e.calciteCapacity);
        if (t % 10 == 0 || t == 5)
            g.rows.push_back({n0(t), n2(w2.pH), n2(e.pHc), n2(e.saturationIndex),
                              n1(e.calciteCapacity), n1(e.freeCo2),
                              e.saturationIndex > 0.2    ? u("Kalkabscheidung möglich")
                              : e.saturationIndex < -0.2 ? u("calcitlösend")
                                                         : u("nahe Gleichgewicht")});
    }
    // Only the verdict for an SI above 0.2 starts with "Kalk", so only those rows get orange text.
    // The ±0.2 thresholds match the green band drawn in the chart.
    for (int i = 0; i < static_cast<int>(g.rows.size()); ++i)
        if (g.rows[i][6].startsWith(u("Kalk")))
            g.foreground[{i, 6}] = QColor(190, 90, 0);

    chart::Chart ch;
    ch.x = {u("Temperatur in °C"), 0, 80, 10, 0};
    ch.y = {u("Sättigungsindex SI"), -0.6, 1.0, 0.2, 1};
    ch.y2 = {u("Calcitlösekapazität in mg/l"), -40, 20, 10, 0};
    ch.hasY2 = true;
    ch.series.push_back(
        {u("Sättigungsindex"), si, QColor(0, 0, 190), 2.0, Qt::SolidLine, chart::Marker::Square});
    chart::Series capacity{u("Calcitlösekapazität"), cap, QColor(200, 0, 0), 1.6, Qt::DashLine,
                           chart::Marker::Triangle};
    // The capacity series is drawn against the right axis (−40 to 20 mg/l), and the SI series
    // against the left one.
    capacity.rightAxis = true;
    ch.series.push_back(capacity);
    ch.bands.push_back({false, -0.2, 0.2, QColor(220, 240, 220), u("Gleichgewichtsbereich")});
    ch.legend = chart::Legend::TopLeft;
    // The chart takes all but 170 px of the window height. The grid starts 6 px below it, and its
    // height makes it end at wc.bottom() − 4.
    const QRect chartRect(wc.left() + 4, wc.top() + 4, wc.width() - 8, wc.height() - 170);
    screen::chartPanel(p, chartRect, ch);
    // Row 4 of the table is 40 °C, since the rows are 5, 10, 20, 30, 40 and so on.
    g.selected = 4;
    ui::grid(p,
             QRect(wc.left() + 4, chartRect.bottom() + 6, wc.width() - 8,
                   wc.bottom() - chartRect.bottom() - 9),
             g);
}

// Five analyses side by side in a spreadsheet grid that fills the whole client area, with one row
// per parameter and one column per water.
void gm10(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r,
                                basicApp(u("Analysenvergleich.tvv"),
                                         {QStringLiteral("Bereit"), u("5 Analysen"),
                                          u("Sortierung: Probenahmestelle"), QStringLiteral("NUM")},
                                         {0, 90, 180, 40}));
    const water::Analysis waters[] = {sample::wellOstfeld(), sample::wellLindenau(),
                                      sample::wellGravelPit(), sample::spring(),
                                      sample::reservoir()};
    ui::Grid g;
    g.headers = {u("Parameter"), u("Einheit"), u("Brunnen 1"), u("Brunnen 3"),
                 u("Brunnen 5"), u("Quelle"),  u("Talsperre")};
    g.widths = {196, 78, 96, 96, 96, 96, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    g.rowHeaders = true;
    // Each water is evaluated once up front, so all 23 rows reuse these results.
    water::Evaluation ev[5];
    for (int i = 0; i < 5; ++i)
        ev[i] = water::evaluate(waters[i]);
    // `value` is any callable taking an analysis and its evaluation. Each call to `row` runs it
    // once per water with the matching `ev` entry and formats the result with ui::num at the given
    // places, so each `row` call below adds one grid row.
    auto row = [&](const QString& name, const QString& unit, auto value, int decimals) {
        QStringList cells{name, unit};
        for (int i = 0; i < 5; ++i)
            cells << ui::num(value(waters[i], ev[i]), decimals);
        g.rows.push_back(cells);
    };
    using A = const water::Analysis&;
    using E = const water::Evaluation&;
    row(
        u("Temperatur"), u("°C"), [](A a, E) { return a.temperature; }, 1);
    row(
        u("pH-Wert"), QString(), [](A a, E) { return a.pH; }, 2);
    row(
        u("Leitfähigkeit (25 °C)"), u("µS/cm"), [](A, E e) { return e.conductivity; }, 0);
    row(
        u("Calcium"), u("mg/l"), [](A a, E) { return a.calcium; }, 1);
    row(
        u("Magnesium"), u("mg/l"), [](A a, E) { return a.magnesium; }, 1);
    row(
        u("Natrium"), u("mg/l"), [](A a, E) { return a.sodium; }, 1);
    row(
        u("Kalium"), u("mg/l"), [](A a, E) { return a.potassium; }, 1);
    row(
        u("Eisen, gesamt"), u("mg/l"), [](A a, E) { return a.iron; }, 2);
    row(
        u("Mangan"), u("mg/l"), [](A a, E) { return a.manganese; }, 3);
    row(
        u("Ammonium"), u("mg/l"), [](A a, E) { return a.ammonium; }, 2);
    row(
        u("Chlorid"), u("mg/l"), [](A a, E) { return a.chloride; }, 1);
    row(
        u("Sulfat"), u("mg/l"), [](A a, E) { return a.sulfate; }, 1);
    row(
        u("Nitrat"), u("mg/l"), [](A a, E) { return a.nitrate; }, 1);
    row(
        u("Hydrogencarbonat"), u("mg/l"), [](A, E e) { return e.hydrogenCarbonate; }, 1);
    row(
        u("Säurekapazität KS4,3"), u("mmol/l"), [](A a, E) { return a.ks43; }, 2);
    row(
        u("Basekapazität KB8,2"), u("mmol/l"), [](A, E e) { return e.kb82; }, 2);
    row(
        u("Gesamthärte"), u("°dH"), [](A, E e) { return e.hardnessDH; }, 1);
    row(
        u("Karbonathärte"), u("°dH"), [](A, E e) { return e.carbonateHardness; }, 1);
    row(
        u("Freie Kohlensäure"), u("mg/l"), [](A, E e) { return e.freeCo2; }, 1);
    row(
        u("Sättigungsindex"), QString(), [](A, E e) { return e.saturationIndex; }, 2);
    row(
        u("Calcitlösekapazität"), u("mg/l CaCO3"), [](A, E e) { return e.calciteCapacity; }, 1);
    row(
        u("Sauerstoff"), u("mg/l"), [](A a, E) { return a.oxygen; }, 1);
    row(
        u("DOC"), u("mg/l"), [](A a, E) { return a.doc; }, 1);
    // Rows are numbered by the order of the `row` calls: 7 iron, 8 manganese, 16 total hardness,
    // 20 calcite capacity. Column i + 2 is water i, after the name and unit columns, so current
    // {16, 4} frames the total hardness of the third water.
    g.current = {16, 4};
    // A cell is marked when calcite capacity is over 5 mg/l, iron over 0.2 mg/l or manganese over
    // 0.05 mg/l, the same limits that gm11 checks.
    for (int i = 0; i < 5; ++i) {
        if (ev[i].calciteCapacity > 5)
            g.background[{20, i + 2}] = ui::colour::warnCell;
        if (waters[i].iron > 0.2)
            g.background[{7, i + 2}] = ui::colour::warnCell;
        if (waters[i].manganese > 0.05)
            g.background[{8, i + 2}] = ui::colour::warnCell;
    }
    ui::grid(p, c, g);
}

// The limit check of one well against a table of limits, with utilisation and a verdict per
// parameter and a colour legend below.
void gm11(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellOstfeld();
    const water::Evaluation e = water::evaluate(a);
    screen::App app = basicApp(u("Rohwasser Brunnen 1.tvw"),
                               {QStringLiteral("Bereit"), u("4 Überschreitungen"),
                                u("Trinkwasserverordnung 2001"), QStringLiteral("NUM")},
                               {0, 120, 170, 40}, u("Brunnen 1 Ostfeld"));
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect w(c.left() + 14, c.top() + 12, c.width() - 40, c.height() - 24);
    const QRect wc = screen::child(p, w, u("Grenzwertprüfung – Brunnen 1 Ostfeld, 14.03.2003"));
    screen::face(p, wc);
    ui::label(p, QRect(wc.left() + 8, wc.top() + 6, 120, 20), u("Vergleich mit:"));
    ui::combo(p, QRect(wc.left() + 100, wc.top() + 6, 250, 21), u("Trinkwasserverordnung 2001"));
    ui::checkBox(p, QPoint(wc.left() + 370, wc.top() + 10), u("nur Überschreitungen zeigen"),
                 false);

    // One limit line. `lower` makes `limit` a minimum, and a limit of 0 means there is none.
    // `limitText` is only displayed, so the upper pH bound written in it is not tested.
    struct Limit {
        QString name;
        double value;
        int decimals;
        QString unit;
        double limit;
        QString limitText;
        bool lower; // a lower limit
    };
    const std::vector<Limit> limits{
        {u("pH-Wert"), a.pH, 2, QString(), 6.5, u("6,5 … 9,5"), true},
        {u("Leitfähigkeit (25 °C)"), e.conductivity, 0, u("µS/cm"), 2500, u("2500"), false},
        {u("Calcitlösekapazität"), e.calciteCapacity, 1, u("mg/l"), 5, u("5"), false},
        {u("Eisen"), a.iron, 2, u("mg/l"), 0.2, u("0,2"), false},
        {u("Mangan"), a.manganese, 3, u("mg/l"), 0.05, u("0,05"), false},
        {u("Ammonium"), a.ammonium, 2, u("mg/l"), 0.5, u("0,5"), false},
        {u("Natrium"), a.sodium, 1, u("mg/l"), 200, u("200"), false},
        {u("Chlorid"), a.chloride, 1, u("mg/l"), 250, u("250"), false},
        {u("Sulfat"), a.sulfate, 1, u("mg/l"), 240, u("240"), false},
        {u("Nitrat"), a.nitrate, 1, u("mg/l"), 50, u("50"), false},
        {u("Nitrit"), 0.01, 2, u("mg/l"), 0.5, u("0,5"), false},
        {u("Fluorid"), 0.12, 2, u("mg/l"), 1.5, u("1,5"), false},
        {u("Oxidierbarkeit"), 1.4, 1, u("mg/l O2"), 5, u("5"), false},
        {u("Trübung"), 2.6, 1, u("NTU"), 1, u("1,0"), false},
        {u("Sauerstoff"), a.oxygen, 1, u("mg/l"), 0, u("–"), false},
    };
    ui::Grid g;
    g.headers = {u("Parameter"), u("Messwert"),     u("Einheit"),
                 u("Grenzwert"), u("Ausschöpfung"), u("Bewertung")};
    g.widths = {190, 80, 70, 90, 96, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignLeft,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    g.rowHeight = 19;
    for (size_t i = 0; i < limits.size(); ++i) {
        const Limit& l = limits[i];
        const int row = static_cast<int>(i);
        QString use = QStringLiteral("–");
        QString verdict = u("eingehalten");
        bool over = false;
        // There are three cases. A minimum fails only below it and shows no utilisation. A
        // positive maximum shows value ÷ limit in percent and fails above it; for example, 25 mg/l
        // nitrate against 50 shows 50 %. A limit of 0 gets "kein Grenzwert". A value equal to its
        // limit passes in both cases.
        if (l.lower) {
            over = l.value < l.limit;
        } else if (l.limit > 0) {
            use = n0(100.0 * l.value / l.limit) + u(" %");
            over = l.value > l.limit;
        } else {
            verdict = u("kein Grenzwert");
        }
        if (over)
            verdict = l.lower ? u("unterschritten") : u("überschritten");
        g.rows.push_back({l.name, ui::num(l.value, l.decimals), l.unit, l.limitText, use, verdict});
        // The verdict cell is red on failure, green for any other checked parameter, and white
        // where there is no limit. A failing row also marks its value cell and draws the verdict
        // in dark red.
        const QColor bg =
            over ? ui::colour::warnCell : (l.limit > 0 ? ui::colour::okCell : ui::colour::light);
        g.background[{row, 5}] = bg;
        if (over) {
            g.background[{row, 1}] = bg;
            g.foreground[{row, 5}] = QColor(170, 0, 0);
        }
    }
    // The grid ends at wc.bottom() − 44, and the legend begins 8 px later at wc.bottom() − 36.
    ui::grid(p, QRect(wc.left() + 6, wc.top() + 36, wc.width() - 12, wc.height() - 80), g);
    const QRect legend(wc.left() + 6, wc.bottom() - 36, wc.width() - 12, 30);
    ui::border(p, legend, ui::Border::ThinSunken);
    p.fillRect(QRect(legend.left() + 10, legend.top() + 9, 14, 12), ui::colour::okCell);
    ui::label(p, QRect(legend.left() + 30, legend.top(), 120, 30), u("eingehalten"));
    p.fillRect(QRect(legend.left() + 130, legend.top() + 9, 14, 12), ui::colour::warnCell);
    ui::label(p, QRect(legend.left() + 150, legend.top(), 250, 30),
              u("Grenzwert überschritten – Aufbereitung erforderlich"));
    ui::button(p, QRect(legend.right() - 110, legend.top() + 4, 100, 22), u("&Bericht..."));
}

// A printed test report, as the print preview shows it on paper.
void gm12(QPainter& p, const QRect& r)
{
    const water::Analysis a = sample::wellLindenau();
    const water::Evaluation e = water::evaluate(a);
    // Paints a white sheet over the face colour the image was filled with. Antialiasing is turned
    // on here for the signature curve.
    p.fillRect(r, Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The page has 48 px margins; on the 600 px page `right` is 552, which leaves 504 px for the
    // rules and tables.
    const int left = 48;
    const int right = r.width() - 48;
    int y = 44;
    p.setPen(QColor(0, 40, 110));
    p.setFont(ui::sansFont(20, true));
    p.drawText(QRect(left, y, 400, 26), Qt::AlignLeft | Qt::AlignVCenter, u("Wasserwerk Lindenau"));
    p.setFont(ui::sansFont(10));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(right - 220, y, 220, 40), Qt::AlignRight | Qt::AlignTop,
               u("Betriebslabor\nAm Wasserwerk 4, 12345 Musterstadt"));
    y += 44;
    p.fillRect(QRect(left, y, right - left, 2), QColor(0, 40, 110));
    y += 14;
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(16, true));
    p.drawText(QRect(left, y, right - left, 22), Qt::AlignLeft, u("Prüfbericht Nr. 2003-04711"));
    y += 30;
    p.setFont(ui::sansFont(10));
    const QStringList head{u("Probenahmestelle:"), u("Brunnen 3 Lindenau"),
                           u("Entnahme:"),         u("24.03.2003, 09:40 Uhr"),
                           u("Probenehmer:"),      u("Dipl.-Ing. K. Mertens"),
                           u("Untersuchung:"),     u("Hygieneinstitut Musterstadt")};
    // The header pairs are label and value, two pairs per line: pair k goes to column k % 2 and
    // line k ÷ 2, so the four pairs fill a 2 × 2 block. Each value sits 104 px right of its label,
    // and the block uses the 44 px added after the loop.
    for (int i = 0; i < head.size(); i += 2) {
        const int col = (i / 2) % 2;
        const int row = (i / 2) / 2;
        const int x = left + col * 260;
        p.setFont(ui::sansFont(10, true));
        p.drawText(QRect(x, y + row * 16, 110, 16), Qt::AlignLeft, head[i]);
        p.setFont(ui::sansFont(10));
        p.drawText(QRect(x + 104, y + row * 16, 160, 16), Qt::AlignLeft, head[i + 1]);
    }
    y += 44;

    // Draws a titled four-column table starting at `top` and returns the y below its last row. It
    // uses 18 px for the title and a 16 px header band, then 14 px per row, each row ending with a
    // light rule on its last pixel line. Rows with fewer than four cells leave the rest blank. The
    // first column is 210 px wide and the others 150 px.
    auto table = [&](const QString& title, const std::vector<QStringList>& rows, int top) {
        p.setFont(ui::sansFont(11, true));
        p.setPen(QColor(0, 40, 110));
        p.drawText(QRect(left, top, 400, 16), Qt::AlignLeft, title);
        top += 18;
        p.fillRect(QRect(left, top, right - left, 16), QColor(225, 230, 240));
        p.setPen(Qt::black);
        p.setFont(ui::sansFont(9, true));
        const int cols[] = {left + 4, left + 220, left + 300, left + 372};
        const QStringList header{u("Parameter"), u("Wert"), u("Einheit"), u("Grenzwert TrinkwV")};
        for (int i = 0; i < 4; ++i)
            p.drawText(QRect(cols[i], top, 150, 16), Qt::AlignLeft | Qt::AlignVCenter, header[i]);
        top += 16;
        p.setFont(ui::sansFont(9));
        for (const QStringList& row : rows) {
            for (int i = 0; i < 4 && i < row.size(); ++i)
                p.drawText(QRect(cols[i], top, i == 0 ? 210 : 150, 14),
                           Qt::AlignLeft | Qt::AlignVCenter, row[i]);
            top += 14;
            p.fillRect(QRect(left, top - 1, right - left, 1), QColor(220, 220, 220));
        }
        return top;
    };
    // Each table starts where the previous one ended, plus gaps of 12, 12 and then 16 px before
    // the assessment.
    y = table(u("1  Vor-Ort-Parameter und Summenparameter"),
              {{u("Wassertemperatur"), n1(a.temperature), u("°C"), u("–")},
               {u("pH-Wert"), n2(a.pH), QString(), u("6,5 … 9,5")},
               {u("Elektrische Leitfähigkeit (25 °C)"), n0(e.conductivity), u("µS/cm"), u("2500")},
               {u("Sauerstoff"), n1(a.oxygen), u("mg/l"), u("–")},
               {u("Säurekapazität KS4,3"), n2(a.ks43), u("mmol/l"), u("–")},
               {u("Basekapazität KB8,2"), n2(e.kb82), u("mmol/l"), u("–")}},
              y) +
        12;
    y = table(u("2  Kationen und Anionen"),
              {{u("Calcium"), n1(a.calcium), u("mg/l"), u("–")},
               {u("Magnesium"), n1(a.magnesium), u("mg/l"), u("–")},
               {u("Natrium"), n1(a.sodium), u("mg/l"), u("200")},
               {u("Kalium"), n1(a.potassium), u("mg/l"), u("–")},
               {u("Hydrogencarbonat"), n1(e.hydrogenCarbonate), u("mg/l"), u("–")},
               {u("Chlorid"), n1(a.chloride), u("mg/l"), u("250")},
               {u("Sulfat"), n1(a.sulfate), u("mg/l"), u("240")},
               {u("Nitrat"), n1(a.nitrate), u("mg/l"), u("50")}},
              y) +
        12;
    y = table(u("3  Berechnete Kenngrößen"),
              {{u("Gesamthärte"), n1(e.hardnessDH), u("°dH"), u("–")},
               {u("Freie Kohlensäure"), n1(e.freeCo2), u("mg/l"), u("–")},
               {u("Sättigungsindex SI"), n2(e.saturationIndex), QString(), u("–")},
               {u("Calcitlösekapazität"), n1(e.calciteCapacity), u("mg/l CaCO3"), u("5")}},
              y) +
        16;
    p.setFont(ui::sansFont(11, true));
    p.setPen(QColor(0, 40, 110));
    p.drawText(QRect(left, y, 400, 16), Qt::AlignLeft, u("4  Beurteilung"));
    y += 20;
    p.setFont(ui::serifFont(11));
    p.setPen(Qt::black);
    p.drawText(QRect(left, y, right - left, 60), Qt::TextWordWrap,
               u("Das Rohwasser ist hart und enthält überschüssige Kohlensäure. Die "
                 "Calcitlösekapazität von %1 mg/l überschreitet den Grenzwert; vor der "
                 "Abgabe an das Netz ist eine Entsäuerung erforderlich. Alle übrigen "
                 "untersuchten Parameter halten die Grenzwerte ein.")
                   .arg(n1(e.calciteCapacity)));
    // The assessment text gets a 60 px box, and y moves on by 78 px to the place line and the
    // signature.
    y += 78;
    p.setFont(ui::sansFont(10));
    p.drawText(QRect(left, y, 200, 16), Qt::AlignLeft, u("Musterstadt, 28.03.2003"));
    // The signature is two cubic curves running from right − 190 to right − 70, above a 200 px
    // line with the role centred under it.
    p.setPen(QPen(QColor(20, 30, 120), 1.4));
    QPainterPath sig(QPointF(right - 190, y + 8));
    sig.cubicTo(QPointF(right - 170, y - 14), QPointF(right - 150, y + 22),
                QPointF(right - 130, y));
    sig.cubicTo(QPointF(right - 115, y - 12), QPointF(right - 100, y + 14),
                QPointF(right - 70, y + 2));
    p.drawPath(sig);
    p.setPen(Qt::black);
    p.fillRect(QRect(right - 200, y + 16, 200, 1), Qt::black);
    p.drawText(QRect(right - 200, y + 18, 200, 16), Qt::AlignCenter, u("Laborleitung"));

    // The footer is placed from the page bottom rather than from y, so it stays 40 px above the
    // edge however long the content is.
    p.fillRect(QRect(left, r.height() - 40, right - left, 1), QColor(150, 150, 150));
    p.setFont(ui::sansFont(8));
    p.setPen(QColor(100, 100, 100));
    p.drawText(QRect(left, r.height() - 36, 300, 14), Qt::AlignLeft,
               u("Erstellt mit TERVALIN Grundmodul"));
    p.drawText(QRect(right - 100, r.height() - 36, 100, 14), Qt::AlignRight, u("Seite 1 von 1"));
}

// The analysis database dialog: a filter row, a list of 22 generated analyses, side buttons, and a
// hand-over row at the bottom.
void gm13(QPainter& p, const QRect& r)
{
    screen::App app = basicApp(QString(),
                               {QStringLiteral("Bereit"), u("Datenbank: lindenau.tdb"),
                                u("148 Analysen"), QStringLiteral("NUM")},
                               {0, 170, 90, 40});
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect d(c.left() + 20, c.top() + 14, c.width() - 40, c.height() - 28);
    const QRect dc = screen::dialog(p, d, u("Analysendatenbank"), true);
    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 4, dc.width() - 120, 62), u("Filter"));
    ui::label(p, QRect(dc.left() + 18, dc.top() + 24, 100, 20), u("Stelle:"));
    ui::combo(p, QRect(dc.left() + 60, dc.top() + 24, 170, 21), u("(alle)"));
    ui::label(p, QRect(dc.left() + 244, dc.top() + 24, 40, 20), u("von:"));
    ui::edit(p, QRect(dc.left() + 276, dc.top() + 24, 80, 21), u("01.01.1998"), Qt::AlignLeft);
    ui::label(p, QRect(dc.left() + 366, dc.top() + 24, 30, 20), u("bis:"));
    ui::edit(p, QRect(dc.left() + 392, dc.top() + 24, 80, 21), u("31.03.2003"), Qt::AlignLeft);
    ui::checkBox(p, QPoint(dc.left() + 490, dc.top() + 28), u("nur geprüfte"), true);

    // The jitter for nitrate and pH comes from a Random built from the picture's name.
    Random rnd(QStringLiteral("gm_13"));
    ui::Grid g;
    g.headers = {u("Datum"),  u("Probenahmestelle"), u("Labor-Nr."), u("pH"),
                 u("GH °dH"), u("NO3 mg/l"),         u("Status")};
    g.widths = {76, 160, 82, 44, 60, 66, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignLeft, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    g.lines = false;
    // `places` and `waters` are parallel arrays. Index 5 pairs the last place with the spring
    // sample, whose pH is raised by 0.5 below.
    const char* places[] = {"Brunnen 1 Ostfeld", "Brunnen 3 Lindenau", "Brunnen 5 Kiesgrube",
                            "Quelle Am Hang",    "Talsperre Grauwald", "Reinwasser"};
    water::Analysis (*waters[])() = {sample::wellOstfeld,   sample::wellLindenau,
                                     sample::wellGravelPit, sample::spring,
                                     sample::reservoir,     sample::spring};
    int number = 4711;
    for (int i = 0; i < 22; ++i) {
        // k = (5i + i ÷ 3) mod 6 spreads the places; i = 0 to 5 gives 0, 5, 4, 4, 3, 2.
        const int k = (i * 5 + i / 3) % 6;
        water::Analysis w = waters[k]();
        w.nitrate *= 1.0 + 0.08 * rnd.normal();
        w.pH += 0.04 * rnd.normal() + (k == 5 ? 0.5 : 0);
        const water::Evaluation e = water::evaluate(w);
        // Since 7i mod 3 equals i mod 3, row i lies 4i + i mod 3 days back: 0, 5, 10, 12, 17 and
        // so on. Each row is therefore older than the one before, and the list runs newest first.
        const QDate date = QDate(2003, 3, 28).addDays(-i * 4 - (i * 7) % 3);
        // Lab numbers fall by 3 per row from `number`. Rows with i mod 9 = 4, which are rows 4 and
        // 13, are shown as unchecked.
        g.rows.push_back({date.toString(QStringLiteral("dd.MM.yyyy")), u(places[k]),
                          QStringLiteral("2003-%1").arg(number - i * 3), n2(w.pH), n1(e.hardnessDH),
                          n1(w.nitrate), i % 9 == 4 ? u("ungeprüft") : u("geprüft")});
    }
    g.selected = 3;
    // The grid, like the filter box, stops 120 px short of the dialog's right edge, beside the
    // side buttons.
    ui::grid(p, QRect(dc.left() + 8, dc.top() + 74, dc.width() - 120, dc.height() - 120), g);
    screen::sideButtons(p, dc,
                        {u("Ö&ffnen"), u("&Neu..."), u("&Kopieren"), u("&Löschen"), QString(),
                         u("&Import..."), u("&Export..."), QString(), u("Schließen")},
                        96);
    ui::label(p, QRect(dc.left() + 10, dc.bottom() - 38, 170, 20), u("Übernehmen in Modul:"));
    ui::combo(p, QRect(dc.left() + 150, dc.bottom() - 38, 210, 21), u("Entsäuerung"));
    ui::button(p, QRect(dc.left() + 370, dc.bottom() - 39, 110, 23), u("Ü&bernehmen"));
}

} // namespace

// clang-format off
std::vector<Picture> basicModulePictures()
{
    // The picture table: name, pixel size and drawing function for each picture. Each name must be
    // used by a demo script, be at most 15 characters of lower-case letters, digits and '_' ending
    // in .jpg or .bmp, and be unique across all module tables; otherwise make_sample_demo writes
    // nothing. Each function draws into a rectangle of its size at the origin, on an image
    // prefilled with the face colour. gm06 is larger than the others and gm12 is portrait.
    return {
        {u("gm_01.jpg"), {800, 600},  gm01},
        {u("gm_02.jpg"), {800, 600},  gm02},
        {u("gm_03.jpg"), {800, 600},  gm03},
        {u("gm_04.jpg"), {800, 600},  gm04},
        {u("gm_05.jpg"), {800, 600},  gm05},
        {u("gm_06.jpg"), {1024, 768}, gm06},
        {u("gm_07.jpg"), {800, 600},  gm07},
        {u("gm_08.jpg"), {800, 600},  gm08},
        {u("gm_09.jpg"), {800, 600},  gm09},
        {u("gm_10.jpg"), {800, 600},  gm10},
        {u("gm_11.jpg"), {800, 600},  gm11},
        {u("gm_12.jpg"), {600, 800},  gm12},
        {u("gm_13.jpg"), {800, 600},  gm13},
    };
}
// clang-format on
