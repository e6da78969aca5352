// The mixing module (Mischwasser): mixtures of waters and their calcite equilibrium.

#include "module_pictures.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

using ui::Icon;

namespace {

// Builds the application frame every picture in this module starts from. An empty status list
// falls back to four default entries ("Bereit", two components, 400 m³/h, NUM), and an empty width
// list falls back to {0, 110, 80, 40}. A caller that passes its own status texts should also pass
// widths when the texts need more room, as mw03 and mw07 do.
screen::App mixApp(const QString& document, const QStringList& status = {},
                   const std::vector<int>& widths = {})
{
    screen::App a;
    a.module = QStringLiteral("Mischwasser");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Mischung"), QStringLiteral("&Grafik"));
    a.tools = screen::tools({Icon::Flask, Icon::Drop, Icon::Calculate, Icon::Chart, Icon::Table,
                             Icon::Network, Icon::Report},
                            u("Mischung Hochzone"), 140);
    a.status = status.isEmpty() ? QStringList{QStringLiteral("Bereit"), u("2 Komponenten"),
                                              u("400 m³/h"), QStringLiteral("NUM")}
                                : status;
    a.statusWidths = widths.empty() ? std::vector<int>{0, 110, 80, 40} : widths;
    return a;
}

// Tab captions shared by the tabbed pictures. The index given to ui::tabs picks the visible tab:
// mw01 uses 0, mw02 1, mw03 2, mw05 3 and mw06 4. mw04 and mw07 show child windows instead of
// tabs.
const QStringList mixTabs{u("&Komponenten"), u("&Mischwasser"), u("Mischungs&kurve"),
                          u("&Zielwertsuche"), u("&Ganglinie")};

// The two components of the slides' mixture: hard groundwater and soft reservoir water.
water::Analysis mixA()
{
    // Component A is the Lindenau well analysis, used unchanged.
    return sample::wellLindenau();
}
water::Analysis mixB()
{
    // Component B starts from the reservoir sample and overrides only pH and KS4,3. Every other
    // value is taken from sample::reservoir().
    water::Analysis b = sample::reservoir();
    b.pH = 8.05; // conditioned at the treatment plant of the reservoir
    b.ks43 = 0.62;
    return b;
}

// Two waters each just above calcite saturation.
water::Analysis saturated(water::Analysis a, double excess)
{
    // Replaces pH with the calcite saturation pH plus the given excess, so the returned water's pH
    // sits that many units above pHc. The analysis is taken by value, so the caller's copy keeps
    // its own pH.
    a.pH = water::evaluate(a).pHc + excess;
    return a;
}

// Components tab: a grid of three feeds with their shares, a pie of the shares and the computed
// three-way mixture.
void mw01(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(
        p, r,
        mixApp(u("Mischung Hochzone.tvm"), {QStringLiteral("Bereit"), u("3 Komponenten"),
                                            u("400 m³/h"), QStringLiteral("NUM")}));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), mixTabs, 0);

    struct Component {
        const char* name;
        const char* origin;
        double flow;
        water::Analysis w;
    };
    // The flows 180 + 60 + 160 add up to the 400 m³/h held in total and shown in the status bar.
    // Changing one flow without the others makes the shares no longer sum to 100 %.
    const Component comps[] = {
        {"Brunnen 3 Lindenau", "Grundwasser", 180, sample::wellLindenau()},
        {"Brunnen 5 Kiesgrube", "Grundwasser", 60, sample::wellGravelPit()},
        {"Talsperre Grauwald", "Fremdbezug", 160, mixB()},
    };
    // Used both for the share column (for example 100 * 180 / 400 = 45.0 %) and for the pie
    // angles, so it must match the sum of the component flows.
    const double total = 400;
    ui::Grid g;
    g.headers = {u("Nr."), u("Wasser"), u("Herkunft"), u("Anteil %"), u("Q m³/h"),
                 u("pH"),  u("GH °dH"), u("KS4,3"),    u("SI")};
    g.widths = {30, 138, 80, 62, 58, 44, 54, 50, 0};
    g.align = {Qt::AlignRight, Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    int i = 0;
    for (const Component& k : comps) {
        // Each component is evaluated once for its hardness and saturation index; pH and KS4,3
        // come straight from the analysis.
        const water::Evaluation e = water::evaluate(k.w);
        g.rows.push_back({QString::number(i + 1), u(k.name), u(k.origin), n1(100 * k.flow / total),
                          n0(k.flow), n2(k.w.pH), n1(e.hardnessDH), n2(k.w.ks43),
                          n2(e.saturationIndex)});
        // Column 4 (Q m³/h) is tinted as the input column on every component row.
        g.background[{i, 4}] = ui::colour::inputCell;
        ++i;
    }
    // A trailing blank row of nine empty cells, one per header, drawn as the free line for a new
    // component.
    g.rows.push_back({QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                      QString(), QString()});
    // Marks the flow cell of the third component (row 2, column 4) as the current cell.
    g.current = {2, 4};
    const QRect gridRect(page.left() + 8, page.top() + 26, page.width() - 126, 124);
    ui::label(p, QRect(page.left() + 8, page.top() + 4, 300, 20), u("Komponenten der Mischung:"),
              Qt::AlignLeft | Qt::AlignVCenter, true);
    ui::grid(p, gridRect, g);
    screen::sideButtons(
        p, QRect(page.left(), page.top() + 16, page.width(), 200),
        {u("&Hinzufügen..."), u("&Entfernen"), u("&Analyse..."), QString(), u("&Normieren")}, 100);

    // The shares as a pie.
    const QRect pieBox(page.left() + 8, gridRect.bottom() + 14, 330,
                       page.bottom() - gridRect.bottom() - 22);
    ui::groupBox(p, pieBox, u("Anteile am Volumenstrom"));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF pie(pieBox.left() + 16, pieBox.top() + 34, 150, 150);
    const QColor colours[] = {QColor(40, 90, 200), QColor(120, 170, 240), QColor(240, 150, 40)};
    // Qt measures pie angles in 1/16 degree with 0 at three o'clock, so 90 * 16 starts the first
    // slice at twelve o'clock.
    int start = 90 * 16;
    for (int k = 0; k < 3; ++k) {
        // A negative span turns clockwise. For the 180 m³/h well, -180 / 400 * 360 * 16 = -2592,
        // which is 162 degrees. The cast truncates toward zero.
        const int span = static_cast<int>(-comps[k].flow / total * 360 * 16);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colours[k]);
        p.drawPie(pie, start, span);
        // The next slice begins where this one ended, so the slices follow each other around the
        // circle.
        start += span;
        // Legend swatches are stacked 34 px apart beside the pie, one per component, in the same
        // colours as the slices.
        const QRect swatch(pieBox.left() + 182, pieBox.top() + 52 + 34 * k, 14, 12);
        p.fillRect(swatch, colours[k]);
        p.setPen(Qt::black);
        p.drawRect(swatch);
        ui::label(p, QRect(swatch.right() + 6, swatch.top() - 3, 130, 30),
                  u(comps[k].name) + u("\n") + n0(100 * comps[k].flow / total) + u(" %"),
                  Qt::AlignLeft | Qt::AlignTop);
    }
    // Restores the painter state saved before antialiasing, brush and pen were changed for the
    // pie.
    p.restore();

    // The mixture at a glance.
    const water::Analysis m1 = water::mix(comps[0].w, comps[1].w, 60.0 / 240.0);
    // The three-way mixture is built from two pairwise mixes. First well 5 joins well 3 at 60 /
    // 240 = 0.25 of their combined 240 m³/h. That blend then takes the reservoir at 160 / 400 =
    // 0.4 of the full flow. The last argument of water::mix is the share of its second water.
    const water::Analysis m = water::mix(m1, comps[2].w, 160.0 / 400.0);
    // Only the final mixture is evaluated. The intermediate m1 serves as an input to the second
    // mix.
    const water::Evaluation e = water::evaluate(m);
    const QRect res(pieBox.right() + 12, pieBox.top(), page.right() - pieBox.right() - 20,
                    pieBox.height());
    ui::groupBox(p, res, u("Mischwasser (berechnet)"));
    const std::vector<ui::Field> f{
        {u("Volumenstrom"), n0(total), u("m³/h"), false},
        {u("Temperatur"), n1(m.temperature), u("°C"), false},
        {u("pH-Wert"), n2(m.pH), QString(), false},
        {u("Gesamthärte"), n1(e.hardnessDH), u("°dH"), false},
        {u("KS4,3"), n2(m.ks43), u("mmol/l"), false},
        {u("Sättigungsindex"), n2(e.saturationIndex), QString(), false},
        {u("Calcitlösekapazität"), n1(e.calciteCapacity), u("mg/l"), false},
    };
    ui::fields(p, QPoint(res.left() + 14, res.top() + 24), 130, 70, f, 26);
}

// Mixed-water tab: compares the two components, the plain linear average and the equilibrium-based
// mixture, parameter by parameter.
void mw02(QPainter& p, const QRect& r)
{
    const water::Analysis a = mixA();
    const water::Analysis b = mixB();
    // Share of water B (reservoir) in the mix. The column headers "Brunnen 3 (60 %)" and
    // "Talsperre (40 %)" are fixed text and must be kept in step with this value.
    const double share = 0.4;
    const water::Analysis m = water::mix(a, b, share);
    const water::Evaluation ea = water::evaluate(a);
    const water::Evaluation eb = water::evaluate(b);
    const water::Evaluation em = water::evaluate(m);
    const QRect c = screen::app(p, r, mixApp(u("Mischung Hochzone.tvm")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), mixTabs, 1);

    ui::Grid g;
    g.headers = {u("Parameter"),        u("Einheit"),          u("Brunnen 3 (60 %)"),
                 u("Talsperre (40 %)"), u("linear gemittelt"), u("Mischwasser")};
    g.widths = {168, 74, 116, 116, 110, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Straight linear interpolation between the two values at the given share. For example, x = 10
    // and y = 20 at share 0.4 give 14.
    auto lin = [share](double x, double y) {
        return x + (y - x) * share;
    };
    // Adds one grid row: value A, value B, their linear average and the value of the computed
    // mixture, each with d decimals. For rows flagged nonlinear, the average (column 4) and the
    // mixture value (column 5) are tinted so the difference stands out.
    auto row = [&](const QString& name, const QString& unit, double va, double vb, double vm, int d,
                   bool nonlinear) {
        g.rows.push_back(
            {name, unit, ui::num(va, d), ui::num(vb, d), ui::num(lin(va, vb), d), ui::num(vm, d)});
        if (nonlinear) {
            // The row just pushed is the last one, so its index is size() - 1. The tint must be
            // applied after push_back.
            const int rowIndex = static_cast<int>(g.rows.size()) - 1;
            g.background[{rowIndex, 4}] = QColor(255, 240, 190);
            g.background[{rowIndex, 5}] = QColor(210, 230, 255);
        }
    };
    // Rows up to KS4,3 read fields of the analyses directly. Later rows (KB8,2, free CO2,
    // hardness, conductivity, pHc, SI, capacity) read the evaluations, because they are derived
    // values.
    row(u("Temperatur"), u("°C"), a.temperature, b.temperature, m.temperature, 1, false);
    row(u("pH-Wert"), QString(), a.pH, b.pH, m.pH, 2, true);
    row(u("Calcium"), u("mg/l"), a.calcium, b.calcium, m.calcium, 1, false);
    row(u("Magnesium"), u("mg/l"), a.magnesium, b.magnesium, m.magnesium, 1, false);
    row(u("Natrium"), u("mg/l"), a.sodium, b.sodium, m.sodium, 1, false);
    row(u("Chlorid"), u("mg/l"), a.chloride, b.chloride, m.chloride, 1, false);
    row(u("Sulfat"), u("mg/l"), a.sulfate, b.sulfate, m.sulfate, 1, false);
    row(u("Nitrat"), u("mg/l"), a.nitrate, b.nitrate, m.nitrate, 1, false);
    row(u("Säurekapazität KS4,3"), u("mmol/l"), a.ks43, b.ks43, m.ks43, 2, false);
    row(u("Basekapazität KB8,2"), u("mmol/l"), ea.kb82, eb.kb82, em.kb82, 3, true);
    row(u("Freie Kohlensäure"), u("mg/l"), ea.freeCo2, eb.freeCo2, em.freeCo2, 1, true);
    row(u("Gesamthärte"), u("°dH"), ea.hardnessDH, eb.hardnessDH, em.hardnessDH, 1, false);
    row(u("Leitfähigkeit (25 °C)"), u("µS/cm"), ea.conductivity, eb.conductivity, em.conductivity,
        0, false);
    row(u("pH der Calcitsättigung"), QString(), ea.pHc, eb.pHc, em.pHc, 2, true);
    row(u("Sättigungsindex"), QString(), ea.saturationIndex, eb.saturationIndex, em.saturationIndex,
        2, true);
    row(u("Calcitlösekapazität"), u("mg/l CaCO3"), ea.calciteCapacity, eb.calciteCapacity,
        em.calciteCapacity, 1, true);
    // A fixed row height of 19 px lets all sixteen rows fit above the note below the grid.
    g.rowHeight = 19;
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, page.height() - 70);
    ui::grid(p, gridRect, g);
    screen::note(p, QRect(page.left() + 8, gridRect.bottom() + 8, page.width() - 16, 46),
                 u("Farbig hinterlegt: Größen, die sich beim Mischen nicht linear verhalten. "
                   "pH-Wert, Kohlensäure und Sättigung des Mischwassers werden über das "
                   "Kalk-Kohlensäure-Gleichgewicht neu berechnet."),
                 screen::Note::Hint);
}

// SI and calcite capacity of the mixture of two saturated waters over the share of the second.
struct MixCurve {
    // Each vector holds points whose x is the share of the second water in percent (0 to 100) and
    // whose y is the quantity named by the field.
    std::vector<QPointF> si;
    std::vector<QPointF> capacity;
    std::vector<QPointF> pH;
    std::vector<QPointF> hardness;
    std::vector<QPointF> conductivity;
};

// Samples the mixture at 51 shares from 0 to 1 in steps of 0.02. Each step mixes, evaluates and
// stores five quantities at x = 100 * s. The first point is therefore pure a, the last pure b.
MixCurve mixCurve(const water::Analysis& a, const water::Analysis& b)
{
    MixCurve m;
    for (int i = 0; i <= 50; ++i) {
        const double s = i / 50.0;
        const water::Analysis w = water::mix(a, b, s);
        const water::Evaluation e = water::evaluate(w);
        m.si.emplace_back(100 * s, e.saturationIndex);
        m.capacity.emplace_back(100 * s, e.calciteCapacity);
        m.pH.emplace_back(100 * s, w.pH);
        m.hardness.emplace_back(100 * s, e.hardnessDH);
        m.conductivity.emplace_back(100 * s, e.conductivity);
    }
    return m;
}

water::Analysis satA()
{
    // Water A for the mixing-corrosion curve is the gravel-pit well set 0.08 pH units above its
    // calcite saturation.
    return saturated(sample::wellGravelPit(), 0.08);
}
water::Analysis satB()
{
    // Water B is the reservoir with KS4,3 raised to 1.6 mmol/l and calcium to 40 mg/l. It is then
    // set 0.05 pH units above saturation, so both end points of the curve start slightly
    // supersaturated.
    water::Analysis b = sample::reservoir();
    b.ks43 = 1.6;
    b.calcium = 40.0;
    return saturated(b, 0.05);
}

// Mixing-curve tab: SI and calcite capacity over the share of B, with the operating point at 35 %.
void mw03(QPainter& p, const QRect& r)
{
    const water::Analysis a = satA();
    const water::Analysis b = satB();
    const MixCurve m = mixCurve(a, b);
    // The 35 % operating point appears in the status text, the vertical chart line, the e35
    // evaluation, the slider position 0.35, the edit text "35" and the mix at w. All of them must
    // change together.
    const QRect c = screen::app(p, r,
                                mixApp(u("Mischungskorrosion Kiesgrube.tvm"),
                                       {QStringLiteral("Bereit"), u("2 Komponenten"),
                                        u("Anteil B: 35 %"), QStringLiteral("NUM")},
                                       {0, 110, 110, 40}));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), mixTabs, 2);

    chart::Chart ch;
    ch.title = u("Mischungskurve: Brunnen 5 Kiesgrube (A) und Talsperre Grauwald (B)");
    // The x axis runs from 0 to 100 % in steps of 10, with labels shown without decimals.
    ch.x = {u("Anteil Wasser B in %"), 0, 100, 10, 0};
    // The left axis runs from -0.3 to 0.15 for SI. The right axis for calcite capacity runs from
    // -10 to 12.5. Both have 9 steps, so their grid lines coincide.
    ch.y = {u("Sättigungsindex SI"), -0.3, 0.15, 0.05, 2};
    ch.y2 = {u("Calcitlösekapazität in mg/l CaCO3"), -10, 12.5, 2.5, 1};
    ch.hasY2 = true;
    // A shaded band from SI -0.3 up to 0 marks the calcite-dissolving range below equilibrium.
    ch.bands.push_back({false, -0.3, 0.0, QColor(255, 228, 228), u("calcitlösend")});
    ch.series.push_back({u("Sättigungsindex"), m.si, QColor(0, 0, 190), 2.2});
    chart::Series cap{u("Calcitlösekapazität"), m.capacity, QColor(200, 0, 0), 1.6, Qt::DashLine};
    // The capacity series is plotted against the right axis, y2, which hasY2 enables.
    cap.rightAxis = true;
    ch.series.push_back(cap);
    // The first level takes a y value: SI 0 is the equilibrium line. The second level takes an x
    // value: the 35 % share of B.
    ch.levels.push_back({false, 0.0, QColor(0, 0, 0), Qt::SolidLine, u("Gleichgewicht")});
    ch.levels.push_back({true, 35, QColor(0, 120, 0), Qt::DashDotLine, u("Betriebspunkt 35 %")});
    const water::Evaluation e35 = water::evaluate(water::mix(a, b, 0.35));
    ch.notes.push_back({QPointF(35, e35.saturationIndex), u("SI = %1").arg(n2(e35.saturationIndex)),
                        QColor(0, 0, 140), Qt::AlignLeft | Qt::AlignTop, true, true});
    // The end points of the SI curve are the two pure waters. front() is share 0 (pure A) and
    // back() is share 100 (pure B).
    ch.notes.push_back({QPointF(0, m.si.front().y()), u("A: SI = %1").arg(n2(m.si.front().y())),
                        Qt::black, Qt::AlignLeft | Qt::AlignBottom, true});
    ch.notes.push_back({QPointF(100, m.si.back().y()), u("B: SI = %1").arg(n2(m.si.back().y())),
                        Qt::black, Qt::AlignRight | Qt::AlignBottom, true});
    ch.legend = chart::Legend::BottomRight;
    const QRect chartRect(page.left() + 6, page.top() + 6, page.width() - 12, page.height() - 86);
    screen::chartPanel(p, chartRect, ch);

    const int y = chartRect.bottom() + 12;
    ui::label(p, QRect(page.left() + 10, y, 120, 26), u("Anteil Wasser B:"));
    ui::slider(p, QRect(page.left() + 120, y, 300, 26), 0.35, 10);
    ui::edit(p, QRect(page.left() + 430, y + 2, 50, 20), QStringLiteral("35"), Qt::AlignRight);
    ui::label(p, QRect(page.left() + 486, y + 2, 20, 20), u("%"));
    // Recomputes the same 35 % mixture as e35 in order to read its pH, which lives on the analysis
    // and not on the evaluation.
    const water::Analysis w = water::mix(a, b, 0.35);
    const std::vector<std::pair<QString, QString>> values{
        {u("pH"), n2(w.pH)},
        {u("SI"), n2(e35.saturationIndex)},
        {u("Calcitlösekap."), n1(e35.calciteCapacity) + u(" mg/l")},
        {u("GH"), n1(e35.hardnessDH) + u(" °dH")},
    };
    int x = page.left() + 530;
    for (const auto& v : values) {
        ui::label(p, QRect(x, y + 2, 100, 20), v.first + u(":"));
        // Measures the caption in the 11 px sans font and adds 6 px, so each read-only box starts
        // just after its label.
        const int lw = QFontMetrics(ui::sansFont(11)).horizontalAdvance(v.first + u(":")) + 6;
        ui::readOnly(p, QRect(x + lw, y + 2, 80, 20), v.second);
        // Steps past the label, the 80 px box and a 16 px gap to place the next pair.
        x += lw + 96;
    }
    ui::checkBox(p, QPoint(page.left() + 12, y + 40),
                 u("Kurve für alle Mischungsverhältnisse "
                   "in den Bericht übernehmen"),
                 true);
}

// Four child windows in a 2 × 2 layout: three small charts over the reservoir share, plus a value
// table at 40 %.
void mw04(QPainter& p, const QRect& r)
{
    const water::Analysis a = mixA();
    const water::Analysis b = mixB();
    const MixCurve m = mixCurve(a, b);
    screen::App app = mixApp(u("Mischung Hochzone.tvm"));
    // Shows non-maximised child windows on the workspace instead of one maximised document.
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    // Halving the width minus 3 px leaves 1 px borders at the outer edges and between the two
    // columns. The same applies to the rows with h.
    const int w = (c.width() - 3) / 2;
    const int h = (c.height() - 3) / 2;
    struct Panel {
        QString title;
        std::vector<QPointF> data;
        QString axis;
        double min, max, step;
        int decimals;
        QColor colour;
    };
    // Each panel fixes its own y range, step and decimals. These ranges are set by hand and do not
    // adapt to the data.
    const Panel panels[] = {
        {u("Gesamthärte"), m.hardness, u("°dH"), 0, 20, 4, 0, QColor(0, 0, 190)},
        {u("pH-Wert"), m.pH, u("pH"), 6.8, 8.2, 0.2, 1, QColor(0, 140, 0)},
        {u("Leitfähigkeit"), m.conductivity, u("µS/cm"), 0, 800, 100, 0, QColor(170, 0, 170)},
    };
    for (int i = 0; i < 4; ++i) {
        // Cell i sits in column i % 2 and row i / 2, so i = 0..3 fills the grid left to right, top
        // to bottom.
        const QRect cell(c.left() + 1 + (i % 2) * (w + 1), c.top() + 1 + (i / 2) * (h + 1), w, h);
        // The first three cells hold charts. The fourth, i == 3, holds the table. The last
        // argument of screen::child is true only for cell 1, the pH window.
        if (i < 3) {
            const Panel& pn = panels[i];
            const QRect inside =
                screen::child(p, cell, pn.title + u(" über dem Anteil Talsperre"), i == 1);
            chart::Chart ch;
            ch.x = {u("Anteil Talsperre in %"), 0, 100, 20, 0};
            ch.y = {pn.axis, pn.min, pn.max, pn.step, pn.decimals};
            ch.series.push_back({QString(), pn.data, pn.colour, 2.0});
            // A vertical marker at 40 % shows the same share that the table in the fourth cell and
            // the mw02 comparison use.
            ch.levels.push_back({true, 40, QColor(200, 0, 0), Qt::DashLine, u("40 %")});
            ch.legend = chart::Legend::None;
            ch.fontPixels = 10;
            chart::draw(p, QRectF(inside), ch);
        } else {
            const QRect inside = screen::child(p, cell, u("Werte bei 40 % Talsperre"), false);
            screen::face(p, inside);
            // The table mixes at 0.4 again, independently of the curve points, so its values are
            // exact and not read off the 2 % sample grid.
            const water::Analysis mm = water::mix(a, b, 0.4);
            const water::Evaluation e = water::evaluate(mm);
            ui::Grid g;
            g.headers = {u("Größe"), u("Wert"), u("Einheit")};
            g.widths = {150, 70, 0};
            g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
            g.rows = {{u("Gesamthärte"), n1(e.hardnessDH), u("°dH")},
                      {u("pH-Wert"), n2(mm.pH), QString()},
                      {u("Leitfähigkeit"), n0(e.conductivity), u("µS/cm")},
                      {u("KS4,3"), n2(mm.ks43), u("mmol/l")},
                      {u("Freie Kohlensäure"), n1(e.freeCo2), u("mg/l")},
                      {u("Sättigungsindex"), n2(e.saturationIndex), QString()},
                      {u("Calcitlösekapazität"), n1(e.calciteCapacity), u("mg/l")},
                      {u("Nitrat"), n1(mm.nitrate), u("mg/l")},
                      {u("Sulfat"), n1(mm.sulfate), u("mg/l")}};
            ui::grid(p, inside.adjusted(2, 2, -2, -2), g);
        }
    }
}

// Target-value search tab: hardness over the reservoir share, with the share that yields 12 °dH
// and a search dialog.
void mw05(QPainter& p, const QRect& r)
{
    const water::Analysis a = mixA();
    const water::Analysis b = mixB();
    const MixCurve m = mixCurve(a, b);
    const QRect c = screen::app(p, r, mixApp(u("Mischung Hochzone.tvm")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), mixTabs, 3);
    chart::Chart ch;
    ch.title = u("Gesamthärte des Mischwassers");
    ch.x = {u("Anteil Talsperre Grauwald in %"), 0, 100, 10, 0};
    ch.y = {u("Gesamthärte in °dH"), 0, 20, 2, 0};
    ch.series.push_back({u("Gesamthärte"), m.hardness, QColor(0, 0, 190), 2.0});
    const double target = 12.0;
    const double ha = m.hardness.front().y();
    const double hb = m.hardness.back().y();
    // Linear interpolation between the two pure waters' hardness, which is valid because hardness
    // mixes linearly. For example, ha = 18 and hb = 4 would give (18 - 12) / 14 = 0.429, that is
    // 42.9 %.
    const double share = (ha - target) / (ha - hb);
    // The level's label text "12,0 °dH" and the dialog's "12,0" are written by hand and must match
    // target.
    ch.levels.push_back({false, target, QColor(200, 0, 0), Qt::DashLine, u("Zielwert 12,0 °dH")});
    ch.levels.push_back(
        {true, 100 * share, QColor(0, 130, 0), Qt::DashLine, u("%1 %").arg(n1(100 * share))});
    ch.notes.push_back(
        {QPointF(100 * share, target), QString(), QColor(0, 130, 0), Qt::AlignLeft, true});
    ch.legend = chart::Legend::None;
    screen::chartPanel(p, page.adjusted(6, 6, -6, -6), ch);

    // The dialog is placed relative to the whole picture rect r, not the application client area.
    const QRect d(r.left() + 380, r.top() + 140, 390, 360);
    const QRect dc = screen::dialog(p, d, u("Zielwertsuche"), true);
    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 6, dc.width() - 16, 136), u("Vorgabe"));
    const std::vector<ui::Field> f{
        {u("Zielgröße:"), u("Gesamthärte"), QString(), true, true},
        {u("Zielwert:"), u("12,0"), u("°dH")},
        {u("Veränderlich:"), u("Anteil Talsperre Grauwald"), QString(), true, true},
        {u("Bereich:"), u("0 … 100"), u("%")},
    };
    ui::fields(p, QPoint(dc.left() + 18, dc.top() + 26), 92, 200, f, 27);
    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 150, dc.width() - 16, 130), u("Ergebnis"));
    // The found share is checked by actually mixing and evaluating. The dialog shows the resulting
    // SI, and the flow as 400 m³/h times the share.
    const water::Analysis mm = water::mix(a, b, share);
    const water::Evaluation e = water::evaluate(mm);
    const std::vector<ui::Field> res{
        {u("Anteil Talsperre:"), n1(100 * share), u("%"), false},
        {u("Volumenstrom:"), n0(400 * share), u("m³/h"), false},
        {u("SI Mischwasser:"), n2(e.saturationIndex), QString(), false},
    };
    ui::fields(p, QPoint(dc.left() + 18, dc.top() + 170), 112, 80, res, 26);
    // The iteration count, the full progress bar and "konvergiert" are fixed display values, not
    // results of a search loop.
    ui::label(p, QRect(dc.left() + 18, dc.top() + 250, 120, 20), u("Iteration 6:"));
    ui::progress(p, QRect(dc.left() + 110, dc.top() + 252, 160, 16), 1.0);
    ui::label(p, QRect(dc.left() + 278, dc.top() + 250, 100, 20), u("konvergiert"),
              Qt::AlignLeft | Qt::AlignVCenter, false, QColor(0, 120, 0));
    screen::dialogButtons(p, dc, {u("Ü&bernehmen"), u("&Suchen"), u("Schließen")}, 84);
}

// Daily-profile tab: hourly demand, the part delivered by the wells, and the resulting hardness of
// the mixed water.
void mw06(QPainter& p, const QRect& r)
{
    const water::Analysis a = mixA();
    const water::Analysis b = mixB();
    screen::App app = mixApp(
        u("Ganglinie Werktag.tvm"),
        {QStringLiteral("Bereit"), u("24 Stundenwerte"), u("Werktag"), QStringLiteral("NUM")},
        {0, 110, 80, 40});
    const QRect c = screen::app(p, r, app);
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), mixTabs, 4);

    std::vector<QPointF> wells;
    std::vector<QPointF> total;
    std::vector<QPointF> hardness;
    std::vector<QPointF> si;
    // Noise for the demand comes from a generator seeded with the picture's name.
    Random rnd(QStringLiteral("mw_06"));
    // 25 points from 0 h to 24 h inclusive, one per hour.
    for (int h = 0; h <= 24; ++h) {
        const double t = h;
        // A base demand of 260 m³/h, plus Gaussian peaks at 7 h (+150), 19 h (+120) and 12.5 h
        // (+60), minus a night dip centred at 3 h (-110), plus noise with a standard deviation of
        // 6.
        const double demand = 260 + 150 * std::exp(-std::pow((t - 7.0) / 1.8, 2)) +
                              120 * std::exp(-std::pow((t - 19.0) / 2.2, 2)) +
                              60 * std::exp(-std::pow((t - 12.5) / 1.5, 2)) -
                              110 * std::exp(-std::pow((t - 3.0) / 2.5, 2)) + 6 * rnd.normal();
        // The wells deliver 80 % of demand, capped at 240 m³/h. The reservoir supplies the rest.
        const double fromWells = std::min(240.0, demand * 0.8);
        wells.emplace_back(t, fromWells);
        total.emplace_back(t, demand);
        // Below the cap the reservoir share is exactly 0.2. Above it the share grows. For example,
        // a demand of 400 gives wells 240 and a share of 160 / 400 = 0.4.
        const double share = (demand - fromWells) / demand;
        const water::Analysis w = water::mix(a, b, share);
        const water::Evaluation e = water::evaluate(w);
        hardness.emplace_back(t, e.hardnessDH);
        si.emplace_back(t, e.saturationIndex);
    }
    chart::Chart ch;
    ch.title = u("Tagesgang der Einspeisung und Härte des Mischwassers");
    ch.x = {u("Uhrzeit in h"), 0, 24, 2, 0};
    ch.y = {u("Volumenstrom in m³/h"), 0, 500, 50, 0};
    ch.y.labelEvery = 2;
    ch.y2 = {u("Gesamthärte in °dH"), 8, 18, 1, 0};
    ch.y2.labelEvery = 2;
    ch.hasY2 = true;
    // A closed polygon from the baseline at 0 h, along the wells' line, down to the baseline at 24
    // h, so the area under the wells' line can be filled.
    std::vector<QPointF> wellArea{QPointF(0, 0)};
    wellArea.insert(wellArea.end(), wells.begin(), wells.end());
    wellArea.emplace_back(24, 0);
    // Band between the wells' line and the total.
    std::vector<QPointF> band;
    for (const QPointF& q : wells)
        band.push_back(q);
    // Walking the totals backwards after the wells' points forwards closes the polygon between the
    // two lines without it crossing itself.
    for (auto it = total.rbegin(); it != total.rend(); ++it)
        band.push_back(*it);
    ch.areas.push_back({wellArea, QColor(150, 190, 240)});
    ch.areas.push_back({band, QColor(250, 200, 140)});
    ch.series.push_back({u("Brunnen (Grundwasser)"), wells, QColor(40, 90, 200), 1.2});
    ch.series.push_back({u("Gesamtbedarf"), total, QColor(200, 110, 0), 1.2});
    chart::Series hs{u("Gesamthärte Mischwasser"), hardness, QColor(180, 0, 0), 2.0, Qt::SolidLine,
                     chart::Marker::Circle};
    hs.rightAxis = true;
    ch.series.push_back(hs);
    ch.legend = chart::Legend::Below;
    const QRect chartRect(page.left() + 6, page.top() + 6, page.width() - 190, page.height() - 12);
    screen::chartPanel(p, chartRect, ch);

    const QRect side(chartRect.right() + 8, page.top() + 2, page.right() - chartRect.right() - 12,
                     140);
    ui::groupBox(p, side, u("Ganglinie"));
    ui::radio(p, QPoint(side.left() + 12, side.top() + 24), u("Werktag"), true);
    ui::radio(p, QPoint(side.left() + 12, side.top() + 46), u("Samstag"), false);
    ui::radio(p, QPoint(side.left() + 12, side.top() + 68), u("Sonn- und Feiertag"), false);
    ui::radio(p, QPoint(side.left() + 12, side.top() + 90), u("Spitzentag"), false);
    ui::button(p, QRect(side.left() + 12, side.top() + 110, side.width() - 24, 22),
               u("Bearbeiten..."));
    const QRect side2(side.left(), side.bottom() + 8, side.width(), 150);
    ui::groupBox(p, side2, u("Tageswerte"));
    double dayTotal = 0;
    // Trapezoidal rule over the 1 h steps. Each term is the mean flow of one hour in m³/h times 1
    // h, so the sum is m³ per day.
    for (size_t i = 0; i + 1 < total.size(); ++i)
        dayTotal += 0.5 * (total[i].y() + total[i + 1].y());
    // Start values chosen outside the plotted ranges, so the first hour always replaces them.
    double minH = 99;
    double maxH = 0;
    double minSi = 9;
    for (size_t i = 0; i < hardness.size(); ++i) {
        minH = std::min(minH, hardness[i].y());
        maxH = std::max(maxH, hardness[i].y());
        minSi = std::min(minSi, si[i].y());
    }
    const std::vector<ui::Field> f{
        {u("GH min."), n1(minH), u("°dH"), false},
        {u("GH max."), n1(maxH), u("°dH"), false},
        {u("SI min."), n2(minSi), QString(), false},
        {u("Tagesmenge"), QString::number(std::lround(dayTotal / 10.0) * 10), u("m³"), false},
    };
    ui::fields(p, QPoint(side2.left() + 10, side2.top() + 22), 72, 56, f, 29);
}

// Network map: nodes coloured by their modelled reservoir share, the two feeds, a colour scale, a
// tooltip, and the list of nodes in the mixing zone.
void mw07(QPainter& p, const QRect& r)
{
    const water::Analysis a = satA();
    const water::Analysis b = satB();
    screen::App app = mixApp(u("Netz Hochzone.tvn"),
                             {QStringLiteral("Bereit"), u("42 Knoten, 69 Leitungen"),
                              u("Zeitpunkt 07:00"), QStringLiteral("NUM")},
                             {0, 150, 100, 40});
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    const QRect mapWindow(c.left() + 4, c.top() + 4, c.width() - 230, c.height() - 8);
    const QRect mc =
        screen::child(p, mapWindow, u("Versorgungsgebiet Hochzone – Anteil Talsperrenwasser"));
    p.fillRect(mc, QColor(250, 250, 244));

    // Streets as a grid of nodes, two feeds at opposite corners.
    const int cols = 7;
    const int rows = 6;
    // Jitter for the node positions comes from a generator seeded with the picture's name.
    Random rnd(QStringLiteral("mw_07"));
    // Nodes are stored row by row, so node (i, j) has index j * cols + i. Its right neighbour is k
    // + 1 and the node below it is k + cols.
    std::vector<QPointF> nodes;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            nodes.emplace_back(
                mc.left() + 78 + i * (mc.width() - 156) / (cols - 1.0) + 9 * rnd.normal(),
                mc.top() + 45 + j * (mc.height() - 110) / (rows - 1.0) + 7 * rnd.normal());
    // Modelled share of reservoir water at grid position (i, j). It uses the distances to feed A
    // at (0, 1) and feed B at (6, 4), with row distances stretched by 1.1. The share is da² / (da²
    // + db²), scaled by 1.05, shifted by -0.02 and clamped to [0, 1]. Example: at (3, 3), da² =
    // 13.84 and db² = 10.21, which gives 0.575 * 1.05 - 0.02 = 0.584.
    auto shareAt = [&](int i, int j) {
        const double da = std::hypot(i - 0.0, (j - 1.0) * 1.1);
        const double db = std::hypot(i - 6.0, (j - 4.0) * 1.1);
        return std::clamp(da * da / (da * da + db * db) * 1.05 - 0.02, 0.0, 1.0);
    };
    // Linear interpolation in RGB from blue (share 0) to orange (share 1).
    auto colourOf = [](double s) {
        const QColor blue(30, 80, 200);
        const QColor orange(240, 130, 20);
        return QColor::fromRgbF(
            static_cast<float>(blue.redF() + (orange.redF() - blue.redF()) * s),
            static_cast<float>(blue.greenF() + (orange.greenF() - blue.greenF()) * s),
            static_cast<float>(blue.blueF() + (orange.blueF() - blue.blueF()) * s));
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const int k = j * cols + i;
            const double s = shareAt(i, j);
            // Draws the edge to the right neighbour, except from node (3, 2). Its colour is the
            // average share of both ends. Row 1 and row 4, the rows of the two feeds, get thicker
            // pens.
            if (i + 1 < cols && !(j == 2 && i == 3)) {
                p.setPen(QPen(colourOf((s + shareAt(i + 1, j)) / 2), j == 1 || j == 4 ? 4.0 : 2.5));
                p.drawLine(nodes[k], nodes[k + 1]);
            }
            // Draws the edge to the node below, except from node (5, 0). The outer columns 0 and 6
            // get 3.5 px pens.
            if (j + 1 < rows && !(i == 5 && j == 0)) {
                p.setPen(QPen(colourOf((s + shareAt(i, j + 1)) / 2), i == 0 || i == 6 ? 3.5 : 2.5));
                p.drawLine(nodes[k], nodes[k + cols]);
            }
        }
    // Nodes are drawn in a second pass so their circles cover the ends of the edges.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const int k = j * cols + i;
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(colourOf(shareAt(i, j)));
            p.drawEllipse(nodes[k], 4.5, 4.5);
        }
    // Feeds.
    auto feed = [&](const QPointF& at, const QString& name, const QColor& colour, bool leftSide) {
        // The feed box sits 44 px left of the node when leftSide is set, otherwise 14 px to the
        // right. The connecting line runs to the box edge that faces the node.
        const QRectF box(at.x() + (leftSide ? -44 : 14), at.y() - 12, 30, 24);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colour);
        p.drawRect(box);
        p.drawLine(at, QPointF(leftSide ? box.right() : box.left(), at.y()));
        p.setFont(ui::sansFont(10, true));
        p.drawText(QRectF(box.center().x() - 55, box.bottom() + 2, 110, 28),
                   Qt::AlignHCenter | Qt::AlignTop, name);
    };
    // The feeds are attached at the grid positions (0, 1) and (6, 4) that shareAt measures from,
    // so the colours fall off from the right places.
    feed(nodes[1 * cols + 0], u("WW Lindenau"), QColor(30, 80, 200), true);
    feed(nodes[4 * cols + 6], u("Übergabe\nTalsperre"), QColor(240, 130, 20), false);
    p.setFont(ui::sansFont(9));
    p.setPen(QColor(60, 60, 60));
    // Labels only every node where (i + j) is a multiple of 3, to keep the map readable. Node
    // numbers are 1-based.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            if ((i + j) % 3 == 0)
                p.drawText(nodes[j * cols + i] + QPointF(6, -5),
                           QStringLiteral("K%1").arg(j * cols + i + 1));
    p.restore();

    // Colour scale.
    const QRect scale(mc.left() + 14, mc.bottom() - 34, 220, 12);
    // One 1 px column per pixel. Dividing by width - 1 makes the first column share 0 and the last
    // share 1.
    for (int x = 0; x < scale.width(); ++x)
        p.fillRect(QRect(scale.left() + x, scale.top(), 1, scale.height()),
                   colourOf(x / double(scale.width() - 1)));
    p.setPen(Qt::black);
    p.drawRect(scale);
    p.setFont(ui::sansFont(10));
    p.drawText(QRect(scale.left(), scale.bottom() + 2, 60, 14), Qt::AlignLeft, u("0 %"));
    p.drawText(QRect(scale.left(), scale.bottom() + 2, scale.width(), 14), Qt::AlignHCenter,
               u("Anteil Talsperre"));
    p.drawText(QRect(scale.right() - 60, scale.bottom() + 2, 60, 14), Qt::AlignRight, u("100 %"));

    // Tooltip at a node in the mixing zone.
    const int tipNode = 3 * cols + 3;
    const double tipShare = shareAt(3, 3);
    const water::Evaluation te = water::evaluate(water::mix(a, b, tipShare));
    ui::tooltip(p, (nodes[tipNode] + QPointF(10, 10)).toPoint(),
                u("Knoten K%1\nAnteil Talsperre: %2 %\nGesamthärte: %3 °dH\nSI: %4")
                    .arg(tipNode + 1)
                    .arg(n0(100 * tipShare), n1(te.hardnessDH), n2(te.saturationIndex)));

    // The list of nodes at the right.
    const QRect listWindow(mapWindow.right() + 3, c.top() + 4, c.right() - mapWindow.right() - 6,
                           c.height() - 8);
    const QRect lc = screen::child(p, listWindow, u("Mischzone"), false);
    screen::face(p, lc);
    ui::Grid g;
    g.headers = {u("Knoten"), u("Anteil"), u("SI")};
    g.widths = {56, 60, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    // Pairs of share and node index for nodes strictly between 20 % and 80 %.
    std::vector<std::pair<double, int>> zone;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const double s = shareAt(i, j);
            if (s > 0.2 && s < 0.8)
                zone.emplace_back(s, j * cols + i);
        }
    // Sorting the pairs orders the zone by share, and by node index where shares are equal.
    std::sort(zone.begin(), zone.end());
    int row = 0;
    for (const auto& z : zone) {
        const water::Evaluation e = water::evaluate(water::mix(a, b, z.first));
        g.rows.push_back({QStringLiteral("K%1").arg(z.second + 1), n0(100 * z.first) + u(" %"),
                          n2(e.saturationIndex)});
        // Saturation indices below -0.1 are shown in red in the SI column.
        if (e.saturationIndex < -0.1)
            g.foreground[{row, 2}] = QColor(200, 0, 0);
        // Selects the list row of the node that carries the tooltip on the map.
        if (z.second == tipNode)
            g.selected = row;
        ++row;
    }
    // The grid stops 60 px above the bottom of the window to leave room for the check box and the
    // button.
    ui::grid(p, lc.adjusted(2, 2, -2, -60), g);
    ui::checkBox(p, QPoint(lc.left() + 6, lc.bottom() - 50), u("nur Mischzone"), true);
    ui::button(p, QRect(lc.left() + 6, lc.bottom() - 30, lc.width() - 12, 23), u("&Zeitpunkt..."));
}

} // namespace

// clang-format off
std::vector<Picture> mixingPictures()
{
    // Maps each output file name and pixel size to the function that paints it. mw_03 is drawn at
    // 1024 × 768, all others at 800 × 600.
    return {
        {u("mw_01.jpg"), {800, 600},  mw01},
        {u("mw_02.jpg"), {800, 600},  mw02},
        {u("mw_03.jpg"), {1024, 768}, mw03},
        {u("mw_04.jpg"), {800, 600},  mw04},
        {u("mw_05.jpg"), {800, 600},  mw05},
        {u("mw_06.jpg"), {800, 600},  mw06},
        {u("mw_07.jpg"), {800, 600},  mw07},
    };
}
// clang-format on
