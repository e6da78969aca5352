// The reverse-osmosis module (Osmose): design, operation, scaling and blending.

#include "module_pictures.h"
#include "plant_kit.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using ui::Icon;

namespace {

// Builds the window description that every picture in this file hands to screen::app. It sets the
// module name, the document title, the two module menus, the toolbar with seven icons plus a
// 140-wide well combo, and the status fields. ro06, ro08 and ro09 pass their own five status
// entries. ro08 and ro09 then widen statusWidths for longer texts.
screen::App osmosisApp(const QString& document, const QStringList& status = {})
{
    screen::App a;
    a.module = QStringLiteral("Osmose");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Anlage"), QStringLiteral("&Berechnung"));
    a.tools = screen::tools({Icon::Flask, Icon::Filter, Icon::Pump, Icon::Membrane, Icon::Calculate,
                             Icon::Chart, Icon::Report},
                            u("Brunnen 5 Kiesgrube"), 140);
    // An empty list selects the design-point status: 100 m³/h permeate, 75 % recovery and 12 °C,
    // the same values RoDesign holds.
    a.status = status.isEmpty()
                   ? QStringList{QStringLiteral("Bereit"), u("Permeat 100 m³/h"),
                                 u("Ausbeute 75 %"), u("12,0 °C"), QStringLiteral("NUM")}
                   : status;
    a.statusWidths = {0, 120, 100, 60, 40};
    return a;
}

// Captions of the module's notebook. The pages pass an index into this list to ui::tabs: 1 is
// Auslegung (ro02), 2 is Anordnung (ro03 and ro07), 3 is Ergebnisse (ro04), 4 is Scaling (ro05)
// and 6 is Verschnitt (ro10). The & marks the mnemonic letter in the usual Qt way.
const QStringList osmosisTabs{u("&Zulauf"),  u("&Auslegung"), u("A&nordnung"), u("&Ergebnisse"),
                              u("&Scaling"), u("&Betrieb"),   u("&Verschnitt")};

// The sample plant: 100 m³/h of permeate from the hard Kiesgrube water, 2 stages 16 : 8 with
// six 8-inch elements per pressure vessel.
struct RoDesign {
    // The plant's target permeate. roRunAt does not impose it; roRun searches the feed pressure
    // whose computed permeate matches it.
    double permeate = 100; // m³/h
    // Recovery as a fraction of feed. roRunAt derives the plant feed as permeate / recovery, so
    // the defaults give 100 / 0.75 = 133.3 m³/h.
    double recovery = 0.75;
    // Turned into a flux correction by temperatureFactor. ro08 varies only this field to sweep 4 …
    // 26 °C.
    double temperature = 12; // °C
    // Stage 1 vessels run in parallel. The plant feed is split evenly over them.
    int vessels1 = 16;
    // Stage 2 collects stage 1's concentrate. roRunAt scales the per-vessel flow by vessels1 /
    // vessels2, which is 2 for 16 : 8.
    int vessels2 = 8;
    // Elements in series in each vessel. Each one becomes one RoElement per stage, 12 in all for
    // the defaults.
    int perVessel = 6;
    double area = 37.2;        // m² per element
    // Converted to m³/h per element by multiplying with net driving pressure and area and dividing
    // by 1000, after the temperatureFactor correction.
    double permeability = 3.2; // l/(m² h bar) at 25 °C
    // Subtracted once per element from the running pressure. Half of it is also taken off inside
    // the element so that the mean pressure along the element drives the flux.
    double elementLoss = 0.22; // bar per element
    // Back pressure on the permeate side. It reduces the net driving pressure of every element by
    // the same amount.
    double permeatePressure = 0.5;
    // Element count of the whole plant: (16 + 8) × 6 = 144 with the defaults.
    int elements() const { return (vessels1 + vessels2) * perVessel; }
};

// Result for one element position. Its values describe a single vessel, so flows are per vessel
// and not per stage.
struct RoElement {
    // 1 or 2.
    int stage;
    // 1 … perVessel, counted from the feed end of the vessel.
    int position;
    double feed;     // m³/h into the element of one vessel
    double permeate; // m³/h
    double flux;     // l/(m² h)
    double beta;     // concentration polarisation
    double pressure; // bar at the element's inlet
    double osmotic;  // bar at the membrane surface
    double tds;      // mg/l at the element's inlet
};

// Outcome of one simulated operating point. It is filled by roRunAt and read by every design page.
struct RoRun {
    // The order is stage 1 positions 1 … perVessel, then stage 2. ro07 uses the list index as the
    // chart's x position, so stage 2 starts at index perVessel (6).
    std::vector<RoElement> elements; // one vessel of each stage, stage 1 first
    double feedPressure = 0;
    // Pressure left after the last stage 2 element. With the defaults this is feedPressure − 12 ×
    // 0.22, that is feedPressure − 2.64 bar.
    double concentratePressure = 0;
    // Plant feed, fixed by permeate / recovery and independent of the pressure tried. Pages show
    // the concentrate flow as feed − permeate.
    double feed = 0;
    // Computed plant permeate: each element's flow times the number of parallel vessels in its
    // stage, summed over both stages.
    double permeate = 0;
    // Salinity leaving the last element of stage 2. ro07 turns it into the concentrate's osmotic
    // pressure.
    double concentrateTds = 0;
};

// Flux correction for water temperature, an exponential in reciprocal kelvin that is 1 at 25 °C
// (298.15 K) and falls for colder water.
double temperatureFactor(double t)
{
    // Worked value at 12 °C: 1/298.15 − 1/285.15 = −0.000153, times 2640 gives −0.404, and exp
    // gives about 0.67. The design water therefore passes about two thirds of the 25 °C
    // permeability.
    return std::exp(2640.0 * (1.0 / 298.15 - 1.0 / (273.15 + t)));
}

// Linear osmotic pressure from salinity in mg/l.
double osmoticPressure(double tds)
{
    // Example: 1000 mg/l gives 0.75 bar; a concentrate of 4000 mg/l gives 3 bar.
    return 0.00075 * tds; // bar for brackish water
}

// Simulates the plant at a given feed pressure and feed salinity. It marches through one vessel of
// each stage, element by element. The concentrate of each element, with its lower pressure and
// higher salinity, feeds the next. The permeate is whatever the pressure yields; roRun is the
// caller that adjusts the pressure.
RoRun roRunAt(const RoDesign& d, double tdsFeed, double feedPressure)
{
    RoRun run;
    run.feedPressure = feedPressure;
    // With the default design: 100 / 0.75 = 133.3 m³/h of feed.
    run.feed = d.permeate / d.recovery;
    // Computed once, because all elements share the design temperature.
    const double tcf = temperatureFactor(d.temperature);
    double pressure = feedPressure;
    double tds = tdsFeed;
    // Flow into one stage 1 vessel: 133.3 / 16 = 8.33 m³/h.
    double q = run.feed / d.vessels1;
    for (int stage = 1; stage <= 2; ++stage) {
        const int vessels = stage == 1 ? d.vessels1 : d.vessels2;
        // q here is the concentrate left in one stage 1 vessel. Two stage 1 vessels feed each
        // stage 2 vessel (16 : 8), so the per-vessel flow is doubled. Changing vessels2 to zero
        // would divide by zero here.
        if (stage == 2)
            q = q * d.vessels1 / d.vessels2;
        for (int k = 1; k <= d.perVessel; ++k) {
            // Starting guesses for the element's permeate flow and polarisation. The fixed-point
            // loop below refines them.
            double qp = 0.5;
            double beta = 1.05;
            double osmotic = 0;
            // Eight rounds of fixed-point iteration. Permeate sets the concentrate salinity and
            // the polarisation, those set the osmotic pressure, and that sets the permeate again.
            // The count is fixed, with no convergence test.
            for (int it = 0; it < 8; ++it) {
                // Outlet salinity from a salt balance that treats the permeate as salt-free.
                // Example: 1000 mg/l at q = 8.33 and qp = 0.9 gives 1000 × 8.33 / 7.43 = 1121
                // mg/l.
                const double out = tds * q / (q - qp);
                // Osmotic pressure at the membrane is taken from the mean of inlet and outlet
                // salinity, raised by beta for polarisation.
                osmotic = osmoticPressure(0.5 * (tds + out) * beta);
                // Net driving pressure uses the element's mid-point: inlet pressure less half the
                // element loss, less osmotic and permeate pressure.
                const double ndp = pressure - d.elementLoss / 2 - osmotic - d.permeatePressure;
                // l/h per element converted to m³/h. It is clamped at zero, so an element whose
                // osmotic pressure exceeds the driving pressure yields no permeate rather than a
                // negative flow.
                qp = std::max(d.permeability * tcf * ndp * d.area / 1000.0, 0.0);
                // Polarisation grows with the element's permeate share. Example: qp / q = 0.1
                // gives exp(0.07) = 1.07. ro03 marks values above 1.13 in amber.
                beta = std::exp(0.7 * qp / q);
            }
            // Stores the element with its inlet values (pressure, tds) and its converged permeate.
            // Flux is converted to l/(m² h); for example 0.8 m³/h on 37.2 m² is 21.5.
            run.elements.push_back(
                {stage, k, q, qp, qp * 1000.0 / d.area, beta, pressure, osmotic, tds});
            // One vessel's element stands for all parallel vessels of its stage.
            run.permeate += qp * vessels;
            // The same salt balance as inside the loop, now with the final qp. It becomes the next
            // element's inlet salinity.
            tds = tds * q / (q - qp);
            q -= qp;
            // Inlet pressure of the next element; no pressure is added between stages.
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
    // Bisection on feed pressure between 3 and 40 bar. It relies on plant permeate rising with
    // pressure. A target that cannot be reached inside the bracket ends at the nearer bound.
    double lo = 3;
    double hi = 40;
    // Sixty halvings shrink the 37 bar bracket far below any displayed decimal. Each step costs a
    // full roRunAt.
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        // Too much permeate means the pressure is too high, so the upper bound moves down;
        // otherwise the lower bound moves up.
        if (roRunAt(d, tdsFeed, mid).permeate > d.permeate)
            hi = mid;
        else
            lo = mid;
    }
    // Re-runs at the bracket's midpoint so that the returned element list matches the reported
    // feed pressure.
    return roRunAt(d, tdsFeed, 0.5 * (lo + hi));
}

// Saturation of the sparingly soluble salts, in percent of their solubility; calcite as SI.
struct Scaling {
    // A saturation index, not a percentage. It is taken from water::evaluate of the analysis as
    // passed in.
    double calciteSi;
    double gypsum;
    double barite;
    double celestite;
    double silica;
    double fluorite;
};

// Activity coefficient of an ion of the given charge after the Davies equation, as a plain factor
// rather than a logarithm.
double activity(int charge, double ionicStrength)
{
    const double s = std::sqrt(ionicStrength);
    // Example at ionic strength 0.01: s = 0.1, and 0.1 / 1.1 − 0.003 = 0.088. That gives
    // 10^(−0.045) = 0.90 for charge 1 and 10^(−0.18) = 0.66 for charge 2.
    return std::pow(10.0, -0.51 * charge * charge * (s / (1 + s) - 0.3 * ionicStrength));
}

// `factor`: how much the trace ions barium, strontium and fluoride are concentrated.
Scaling scalingOf(const water::Analysis& a, double factor)
{
    // The ionic strength and the calcite SI both come from the analysis passed in. For a
    // concentrate they already reflect the concentrated water.
    const water::Evaluation e = water::evaluate(a);
    const double g1 = activity(1, e.ionicStrength);
    const double g2 = activity(2, e.ionicStrength);
    // mg/l divided by the molar mass in g/mol gives mmol/l, and the 1e-3 gives mol/l. Sulfate is
    // converted the same way.
    const double ca = a.calcium / water::mCa * 1e-3;
    const double so4 = a.sulfate / water::mSO4 * 1e-3;
    // Barium, strontium and fluoride are not read from the analysis. They are fixed feed levels in
    // mg/l (0.045, 0.35, 0.16) over their molar masses, multiplied by factor. Passing 1 gives the
    // feed, and 1 / (1 − recovery) gives the concentrate.
    const double ba = 0.045 * factor / 137.33 * 1e-3;
    const double sr = 0.35 * factor / 87.62 * 1e-3;
    const double f = 0.16 * factor / 18.998 * 1e-3;
    // Each salt's ion activity product, with the charge-2 coefficient squared for two divalent
    // ions, divided by the constant its row uses as solubility, times 100. Silica instead compares
    // mg/l with a solubility of 75 + 1.6 × temperature, which is 94.2 mg/l at 12 °C, and ignores
    // factor. Fluorite uses two fluoride ions, so it has f² and g1².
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
    // save and restore keep the antialiasing, pen, brush and font changes local to the symbol.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(QColor(235, 240, 250));
    p.drawRect(r);
    // The diagonal from bottom left to top right is the membrane line of the symbol.
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setFont(ui::sansFont(10, true));
    // The title sits 4 px under the box and is 40 px wider than it, so short boxes can carry
    // longer captions.
    p.drawText(QRectF(r.left() - 20, r.bottom() + 4, r.width() + 40, 16), Qt::AlignCenter, title);
    p.restore();
}

// A stream label: small framed box with the stream's values.
void streamLabel(QPainter& p, QPointF at, const QString& text)
{
    p.save();
    p.setFont(ui::sansFont(10));
    // Measures the possibly multi-line text inside a 200 × 100 area. The frame then fits the text
    // plus 4 px margins left and right and 2 px top and bottom.
    const QRect size = QFontMetrics(p.font()).boundingRect(QRect(0, 0, 200, 100), 0, text);
    const QRectF box(at.x(), at.y(), size.width() + 8, size.height() + 4);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(255, 255, 240));
    p.drawRect(box);
    p.setPen(Qt::black);
    // Draws inside the same margins that enlarged the box, so the text ends up framed evenly.
    p.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.restore();
}

// Flow sheet of the plant from well to permeate and concentrate, with stream labels and a stream
// table. Flows and pressures come from the simulated run; quality values come from the water
// analyses of roWaters.
void ro01(QPainter& p, const QRect& r)
{
    const RoDesign d;
    const RoWaters w = roWaters();
    // The run is driven by the salinity of the dosed feed, the same input ro02, ro03 and ro07 use.
    // Their numbers therefore agree.
    const RoRun run = roRun(d, water::evaluate(w.feed).salinity);
    const water::Evaluation ef = water::evaluate(w.feed);
    const water::Evaluation ep = water::evaluate(w.permeate);
    const water::Evaluation ec = water::evaluate(w.concentrate);
    // screen::app draws the window frame and returns the client rectangle that everything below is
    // placed in.
    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    p.fillRect(c, Qt::white);
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(13, true));
    p.drawText(QRect(c.left() + 12, c.top() + 8, 500, 20), Qt::AlignLeft,
               u("Fließbild Umkehrosmose – Brunnen 5 Kiesgrube"));

    // Horizontal line of the main feed path. Boxes, pump and arrows are centred on it, and stage 2
    // is drawn below it.
    const double y = c.top() + 160;
    const QColor water(0, 80, 200);
    const QColor conc(170, 90, 20);
    const QColor chemical(0, 130, 60);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Raw water, cartridge filter, dosing, pump, two stages.
    const QRectF well(c.left() + 16, y - 22, 70, 44);
    screen::processBox(p, well, u("Brunnen 5"), QColor(215, 225, 245));
    const QRectF cartridge(c.left() + 120, y - 26, 60, 52);
    screen::processBox(p, cartridge, u("Filter\n5 µm"), QColor(235, 225, 200));
    const QPointF pump(c.left() + 280, y);
    pumpSymbol(p, pump, 17);
    const QRectF stage1(c.left() + 350, y - 34, 110, 68);
    const QRectF stage2(c.left() + 520, y + 56, 90, 56);
    // The captions are literal text; changing vessels1 or vessels2 in RoDesign does not update
    // them.
    membraneSymbol(p, stage1, u("Stufe 1: 16 DR"));
    membraneSymbol(p, stage2, u("Stufe 2: 8 DR"));
    screen::flowArrow(p, QPointF(well.right(), y), QPointF(cartridge.left(), y), water, 2.4);
    screen::flowArrow(p, QPointF(cartridge.right(), y), QPointF(pump.x() - 18, y), water, 2.4);
    screen::flowArrow(p, QPointF(pump.x() + 18, y), QPointF(stage1.left(), y), water, 2.4);
    // Dosing of acid and antiscalant ahead of the pump.
    for (int i = 0; i < 2; ++i) {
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
    // Stage 1's concentrate leaves 10 px above the bottom right corner, runs 30 px right and then
    // down to stage 2's mid-height. The final leg is an arrow so that only the entry into stage 2
    // has a head.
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
    p.drawLine(QPointF(stage1.right() - 14, stage1.top()), QPointF(stage1.right() - 14, permeateY));
    p.drawLine(QPointF(stage2.right() - 14, stage2.top()), QPointF(stage2.right() - 14, permeateY));
    p.drawLine(QPointF(stage1.right() - 14, permeateY), QPointF(stage2.right() - 14, permeateY));
    // The cleaning unit, connected when the plant is cleaned.
    const QRectF cip(stage1.left(), stage2.bottom() + 40, 110, 40);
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

    // The feed label shows the simulated plant feed, 133.3 m³/h for the defaults, with the
    // conductivity of the dosed feed.
    streamLabel(p, QPointF(c.left() + 16, y + 34),
                u("Zulauf\n%1 m³/h\n%2 µS/cm").arg(n1(run.feed), n0(ef.conductivity)));
    streamLabel(p, QPointF(pump.x() - 40, y + 30), u("%1 bar").arg(n1(run.feedPressure)));
    streamLabel(p, QPointF(stage2.left() - 30, permeateY - 46),
                u("Permeat %1 m³/h\n%2 µS/cm").arg(n1(run.permeate), n0(ep.conductivity)));
    // The concentrate flow is derived as feed − permeate: 133.3 − 100 = 33.3 m³/h at the design
    // point.
    streamLabel(
        p, QPointF(stage2.right() + 20, stage2.bottom() + 18),
        u("Konzentrat %1 m³/h\n%2 bar, %3 µS/cm")
            .arg(n1(run.feed - run.permeate), n1(run.concentratePressure), n0(ec.conductivity)));
    // w.acid × 36.46 gives g/m³ HCl, so w.acid is taken in mmol/l. Example: 1.5 × 36.46 = 55 g/m³.
    streamLabel(p, QPointF(c.left() + 268, y - 116),
                u("HCl %1 g/m³\nAntiscalant 2,5 g/m³").arg(n0(w.acid * 36.46)));

    // Stream table.
    ui::Grid g;
    g.headers = {u("Strom"), u("Q m³/h"), u("p bar"), u("LF µS/cm"),
                 u("pH"),    u("GH °dH"), u("SI"),    u("Salzgehalt mg/l")};
    g.widths = {150, 70, 60, 80, 60, 70, 60, 0};
    g.align = {Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
               Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Adds one stream row. A pressure of zero or less shows as a dash, which is how the raw water
    // row (passed 0) gets no pressure.
    auto row = [&](const QString& name, double q, double pressure, const water::Analysis& a) {
        const water::Evaluation e = water::evaluate(a);
        g.rows.push_back({name, n1(q), pressure > 0 ? n1(pressure) : u("–"), n0(e.conductivity),
                          n2(a.pH), n1(e.hardnessDH), n2(e.saturationIndex), n0(e.salinity)});
    };
    // The raw water row shows the full plant feed, because dosing does not change the flow.
    row(u("1 Rohwasser"), run.feed, 0, w.raw);
    row(u("2 Zulauf nach Dosierung"), run.feed, run.feedPressure, w.feed);
    row(u("3 Permeat"), run.permeate, d.permeatePressure, w.permeate);
    row(u("4 Konzentrat"), run.feed - run.permeate, run.concentratePressure, w.concentrate);
    // Cell (3, 6) is the SI column of the concentrate row, which is given the warning colour.
    g.background[{3, 6}] = ui::colour::warnCell;
    // Row 2, the permeate, is drawn as the selected row.
    g.selected = 2;
    ui::grid(p, QRect(c.left() + 8, c.bottom() - 104, c.width() - 16, 96), g);
}

// Design page: capacity, membrane data, array, pretreatment and high-pressure pump, with a verdict
// on the mean flux. The computed values come from the design-point run.
void ro02(QPainter& p, const QRect& r)
{
    const RoDesign d;
    const RoWaters w = roWaters();
    const RoRun run = roRun(d, water::evaluate(w.feed).salinity);
    const QRect c = screen::app(p, r, osmosisApp(u("Umkehrosmose Kiesgrube.tvo")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), osmosisTabs, 1);
    // Two group boxes side by side: the page width less the 8 px margins and the 10 px gap,
    // halved.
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
    // Mean flux over all membranes: 100 000 l/h / (144 × 37.2 m²) = 18.7 l/(m² h) with the
    // defaults.
    const double meanFlux = d.permeate * 1000 / (d.elements() * d.area);
    // The stage count and the 16 : 8 ratio are literal text. Only the elements per vessel follow
    // RoDesign.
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
    // Same HCl dose as on the flow sheet, in g/m³.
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
    // p in bar times Q in m³/h divided by 36 gives hydraulic kW, because 1 bar × 1 m³/h = 100 000
    // Pa × 1/3600 m³/s = 27.8 W. The result is then divided by 0.78. Example: 12 bar × 133.3 / 36
    // / 0.78 = 57 kW.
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

    // 22 l/(m² h) is the limit shown in the membrane box. The same value marks cells in ro03 and
    // draws a line in ro07.
    const bool fluxOk = meanFlux <= 22;
    // The note turns green (Passed) or into a warning with the same test that picks "innerhalb" or
    // "oberhalb" in its text.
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

// Array page: the vessels drawn with each element shaded by its flux, and a table of every element
// of the design-point run.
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
    // Flux range over all 12 elements. The shading and the colour scale both run from the lowest
    // to the highest value. The start value 99 only has to exceed any real flux.
    double maxFlux = 0;
    double minFlux = 99;
    for (const RoElement& e : run.elements) {
        maxFlux = std::max(maxFlux, e.flux);
        minFlux = std::min(minFlux, e.flux);
    }
    // Maps the flux of one stage's elements onto 0 … 1 within the plant-wide range. Example: with
    // fluxes from 12 to 24, an element at 18 gets 0.5.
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
    const int vw = 260;
    const int vh = 22;
    const int x1 = drawing.left() + 30;
    const int x2 = x1 + vw + 30;
    const int x3 = x2 + vw + 70;
    p.drawText(QRect(x1, drawing.top() + 8, 2 * vw + 30, 18), Qt::AlignCenter,
               u("Stufe 1 – 16 Druckrohre"));
    p.drawText(QRect(x3, drawing.top() + 8, vw, 18), Qt::AlignCenter, u("Stufe 2 – 8 Druckrohre"));
    // Eight rows in three columns: the two left columns give stage 1's 16 vessels and the right
    // one stage 2's 8. Every vessel of a stage shares one shade list, because the run models one
    // vessel per stage. These counts are fixed in the code and do not follow RoDesign.
    for (int i = 0; i < 8; ++i) {
        const double y = drawing.top() + 34 + i * 31;
        pressureVessel(p, QRectF(x1, y, vw, vh), s1);
        pressureVessel(p, QRectF(x2, y, vw, vh), s1);
        pressureVessel(p, QRectF(x3, y, vw, vh), s2);
    }
    // Stage 1's concentrate arrow crosses the 70 px gap between the second and third columns.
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
    // The colour scale is built from one-pixel strips. Each strip's position is mapped to 0 … 1
    // with the same fluxColour used for the vessels, so 160 strips span minFlux … maxFlux.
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
    // Row counter that matches g.rows, so the coloured cells land on the element just pushed.
    int row = 0;
    for (const RoElement& e : run.elements) {
        // The recovery column is the element's own share, permeate / feed. Feed, permeate and flux
        // are values for one vessel.
        g.rows.push_back({QString::number(e.stage), QString::number(e.position), n2(e.feed),
                          n3(e.permeate), n1(e.flux), n1(100 * e.permeate / e.feed), n2(e.beta),
                          n2(e.pressure), n2(e.osmotic), n0(e.tds)});
        // Column 4 is the flux and column 6 is beta. Amber marks flux above the 22 l/(m² h) limit
        // and polarisation above 1.13.
        if (e.flux > 22)
            g.background[{row, 4}] = ui::colour::amberCell;
        if (e.beta > 1.13)
            g.background[{row, 6}] = ui::colour::amberCell;
        ++row;
    }
    // The current cell is the first element's flux, the first stage 1 element's value.
    g.current = {0, 4};
    ui::grid(p,
             QRect(page.left() + 8, drawing.bottom() + 8, page.width() - 16,
                   page.bottom() - drawing.bottom() - 16),
             g);
}

// Results page: feed, permeate and concentrate analyses side by side with retention, a salt-load
// bar chart and a permeate summary.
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
    // Adds a row. The permeate column gets one more decimal than the others when the row has a
    // unit, because its values are small; pH, which has no unit, keeps two. Retention is 100 × (1
    // − permeate / feed).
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
    // Bicarbonate and free CO2 come from the evaluation, not from the analysis fields, because
    // they depend on pH and equilibrium.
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
    // Column 3, the permeate, is tinted on every row.
    for (int i = 0; i < static_cast<int>(g.rows.size()); ++i)
        g.background[{i, 3}] = QColor(225, 238, 255);
    // Row 12 is the conductivity and column 3 the permeate.
    g.current = {12, 3};
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 300);
    ui::grid(p, gridRect, g);

    // Where the salt goes: a bar per stream.
    chart::Chart ch;
    ch.title = u("Salzfracht in kg/h");
    ch.x = {QString(), -0.5, 2.5, 1, 0};
    ch.x.categories = {u("Zulauf"), u("Permeat"), u("Konzentrat")};
    // Needs only the flows, so a default design is run at the feed salinity just evaluated.
    const RoRun run = roRun(RoDesign(), ef.salinity);
    const double qc = run.feed - run.permeate;
    // The y range is fixed at 0 … 140 kg/h, which fits the default plant's feed load.
    ch.y = {u("kg/h"), 0, 140, 20, 0};
    // mg/l equals g/m³, so salinity × m³/h / 1000 gives kg/h. Example: 900 mg/l × 133.3 m³/h /
    // 1000 = 120 kg/h of feed load. The permeate and concentrate bars split it.
    chart::Series bars{u("Salzfracht"),
                       {QPointF(0, ef.salinity * run.feed / 1000),
                        QPointF(1, ep.salinity * run.permeate / 1000),
                        QPointF(2, ec.salinity * qc / 1000)},
                       QColor(120, 150, 210)};
    bars.bars = true;
    bars.barWidth = 0.5;
    ch.series.push_back(bars);
    // Each bar gets its value as a label just above its top.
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
    // Overall rejection and passage from the two salinities; each is 100 minus the other.
    const std::vector<ui::Field> f{
        {u("Salzrückhalt gesamt"), n1(100 * (1 - ep.salinity / ef.salinity)), u("%"), false},
        {u("Salzdurchgang"), n2(100 * ep.salinity / ef.salinity), u("%"), false},
        {u("Permeat pH"), n2(w.permeate.pH), QString(), false},
        {u("Sättigungsindex"), n2(ep.saturationIndex), QString(), false},
    };
    ui::fields(p, QPoint(sum.left() + 10, sum.top() + 22), 140, 70, f, 26);
}

// Scaling page. It compares the saturation of six sparingly soluble salts in feed and concentrate,
// with and without acid dosing, against a plain limit and a limit with antiscalant. It then shows
// each salt's concentrate value as a share of the antiscalant limit.
void ro05(QPainter& p, const QRect& r)
{
    const RoWaters w = roWaters();
    // Concentration factor at 75 % recovery: 1 / 0.25 = 4, used for the trace ions that scalingOf
    // does not read from the analysis.
    const double factor = 1 / (1 - 0.75);
    const Scaling sf = scalingOf(w.feed, 1);
    const Scaling sc = scalingOf(w.concentrate, factor);
    // The "without acid" case: undosed raw water concentrated the same way at 75 % recovery.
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
    // For calcite both limits are SI values, 0.0 and calciteLimit. The other salts are in percent.
    // Silica has the same limit in both columns, so its verdict is either undersaturated or lower
    // the recovery.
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
        // SI values print with two decimals; percentages as whole numbers with a % sign.
        auto fmt = [&](double v) {
            return s.index ? n2(v) : n0(v) + u(" %");
        };
        // The verdict follows the concentrate. At or below the plain limit it is undersaturated.
        // At or below the antiscalant limit it is controllable. Above that it asks for lower
        // recovery. Ties count as passing.
        const bool plain = s.conc <= s.limitPlain;
        const bool inhibited = s.conc <= s.limitInhibited;
        g.rows.push_back({s.name, fmt(s.feed), fmt(s.conc), fmt(s.withoutAcid), fmt(s.limitPlain),
                          fmt(s.limitInhibited),
                          plain       ? u("untersättigt")
                          : inhibited ? u("mit Antiscalant beherrschbar")
                                      : u("Ausbeute senken!")});
        // Colours the concentrate cell (column 2) with the same three-way decision as the verdict
        // text.
        g.background[{row, 2}] = plain       ? ui::colour::okCell
                                 : inhibited ? ui::colour::amberCell
                                             : ui::colour::warnCell;
        // Red text in the "without acid" column flags salts that would pass the antiscalant limit
        // if the plant ran without acid.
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
    for (int i = 0; i < static_cast<int>(salts.size()); ++i) {
        const Salt& s = salts[static_cast<size_t>(i)];
        // Paired bars at ±0.17 around each category with width 0.32, so the two bars of one salt
        // sit next to each other without overlapping.
        used.points.emplace_back(i - 0.17, 100 * s.conc / s.limitInhibited);
        // The undosed bar is capped at 118 % so that it stays inside the 0 … 120 axis; higher
        // values show as a full bar.
        raw.points.emplace_back(i + 0.17, std::min(118.0, 100 * s.withoutAcid / s.limitInhibited));
    }
    ch.series = {used, raw};
    // Dashed line at 100 %, where a salt reaches its antiscalant limit.
    ch.levels.push_back({false, 100, QColor(200, 0, 0), Qt::DashLine, u("Grenze"), true});
    ch.legend = chart::Legend::TopRight;
    const QRect chartRect(page.left() + 8, gridRect.bottom() + 8, page.width() - 250,
                          page.bottom() - gridRect.bottom() - 16);
    screen::chartPanel(p, chartRect, ch);
    const QRect box(chartRect.right() + 10, chartRect.top() - 6,
                    page.right() - chartRect.right() - 18, 200);
    ui::groupBox(p, box, u("Konditionierung"));
    // w.acid × 36.46 gives g/m³ HCl. Dividing by 0.3 gives g of 30 % acid, and dividing by 1.15
    // turns grams into millilitres.
    const double acidMl = w.acid * 36.46 / 0.3 / 1.15;
    // Plant feed at the design point, 133.3 m³/h, written out here instead of taken from RoDesign.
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

// Recovery sweep from 50 % to 90 %. For each step it computes the concentrate's saturation, plots
// the limiting salts and finds the highest recovery at which all four checked salts stay within
// their antiscalant limits.
void ro06(QPainter& p, const QRect& r)
{
    // The acid dose is fixed at the one for 75 % recovery and kept across the whole sweep, so the
    // curves show one dosing at varying recovery.
    const double acid = roAcid(0.75);
    const water::Analysis feed = roFeed(acid);
    std::vector<QPointF> si;
    std::vector<QPointF> gypsum;
    std::vector<QPointF> silica;
    std::vector<QPointF> barite;
    double maxRecovery = 0;
    // Forty-one steps of one percentage point: y = 0.50, 0.51 … 0.90.
    for (int i = 0; i <= 40; ++i) {
        const double y = 0.5 + 0.01 * i;
        const water::Analysis conc = concentrateOf(feed, permeateOf(feed, y), y);
        // Like ro05, the trace ions are concentrated by 1 / (1 − y). Example: y = 0.8 gives a
        // factor of 5.
        const Scaling s = scalingOf(conc, 1 / (1 - y));
        si.emplace_back(100 * y, s.calciteSi);
        gypsum.emplace_back(100 * y, s.gypsum);
        silica.emplace_back(100 * y, s.silica);
        // The barite percentage is divided by 60 so that its 6000 % limit plots at 100 on the left
        // axis, next to silica's limit.
        barite.emplace_back(100 * y, s.barite / 60); // share of the 6000 % limit
        // Overwritten at each passing step of the ascending loop, so it ends at the highest
        // passing recovery even if some lower step failed. If no step passes it stays 0.
        if (s.calciteSi <= calciteLimit && s.gypsum <= 230 && s.silica <= 100 && s.barite <= 6000)
            maxRecovery = 100 * y;
    }
    // The status bar and the button below repeat the highest recovery found.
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
    // The calcite SI uses the right axis (0 … 2.5) because it is an index, not a percentage.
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
    // A vertical line at the highest recovery, with the range from there to 90 % shaded, marks
    // recoveries that break a limit.
    ch.levels.push_back({true, maxRecovery, QColor(200, 0, 0), Qt::DashLine,
                         u("höchste Ausbeute %1 %").arg(n0(maxRecovery))});
    ch.bands.push_back({true, maxRecovery, 90, QColor(255, 230, 230), QString()});
    // Label and dotted line at the 75 % design recovery.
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

// Pressure profile page: a bar per element for flux, with the feed pressure and the osmotic
// pressure along both stages on the right axis, and a box of key pressures. It uses the same tab
// index as ro03.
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
    // The twelve elements sit at x = 0 … 11, with half a step of margin on each side.
    ch.x = {u("Stufe und Element"), -0.5, 11.5, 1, 0};
    ch.y = {u("Flux in l/(m²·h)"), 0, 30, 5, 0};
    ch.y2 = {u("Druck in bar"), 0, 15, 2.5, 1};
    ch.hasY2 = true;
    chart::Series flux{u("Permeatfluss"), {}, QColor(130, 170, 230)};
    flux.bars = true;
    flux.barWidth = 0.6;
    // Both line series go on the right axis (0 … 15 bar); the flux bars stay on the left one.
    chart::Series pressure{u("Speisedruck"),     {}, QColor(0, 0, 170), 2.2, Qt::SolidLine,
                           chart::Marker::Square};
    chart::Series osmotic{u("osmotischer Druck"), {}, QColor(200, 0, 0), 2.0, Qt::DashLine,
                          chart::Marker::Triangle};
    pressure.rightAxis = osmotic.rightAxis = true;
    int i = 0;
    for (const RoElement& e : run.elements) {
        // The category text is "stage-position", such as 1-3 or 2-6, in the order of run.elements.
        ch.x.categories << QStringLiteral("%1-%2").arg(e.stage).arg(e.position);
        flux.points.emplace_back(i, e.flux);
        pressure.points.emplace_back(i, e.pressure);
        osmotic.points.emplace_back(i, e.osmotic);
        ++i;
    }
    ch.series = {flux, pressure, osmotic};
    // The band from 5.5 to 11.5 covers indices 6 … 11, the six stage 2 elements of the default
    // design.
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

// Temperature study from 4 to 26 °C. At each degree the feed pressure is solved again and the
// permeate conductivity is scaled from its 12 °C value. The result is a chart with both curves and
// a table of selected temperatures.
void ro08(QPainter& p, const QRect& r)
{
    const RoWaters w = roWaters();
    // The feed salinity and the 12 °C permeate conductivity stay the same at every temperature;
    // only the design temperature changes.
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
        // A full bisection per degree, 23 roRun calls in all.
        const RoRun run = roRun(d, tds);
        // Scales the permeate conductivity by the ratio of flux correction factors to the power
        // 1.1. At 4 °C the ratio is 0.51 / 0.67 = 0.77, giving about 0.74 of the 12 °C value. At
        // 26 °C it is 1.03 / 0.67 = 1.54, giving about 1.6 times.
        const double lf =
            conductivity12 * std::pow(temperatureFactor(t) / temperatureFactor(12), 1.1);
        pressure.emplace_back(t, run.feedPressure);
        quality.emplace_back(t, lf);
        // Table rows at 4, 8, 12, 16, 20, 24 and 26 °C. Both 24 and 26 get the last remark.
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
    // The second status field is widened to 160 for the longer text about the temperature series.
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
    // Drawn with chart::draw straight into the child window's client area, not through
    // screen::chartPanel like the other charts.
    chart::draw(p, QRectF(tc), ch);
    const QRect bottom(c.left() + 4, top.bottom() + 4, c.width() - 8,
                       c.bottom() - top.bottom() - 7);
    const QRect bc = screen::child(p, bottom, u("Tabelle"), false);
    screen::face(p, bc);
    g.selected = 2;
    ui::grid(p, bc.adjusted(2, 2, -2, -2), g);
}

// Operating log for a year, made up of generated values. It shows normalised permeate flow, salt
// passage and differential pressure, with three cleanings.
void ro09(QPainter& p, const QRect& r)
{
    screen::App app = osmosisApp(u("Betriebsdaten 2002.tvb"),
                                 {QStringLiteral("Bereit"), u("365 Tage, 3 Reinigungen"),
                                  u("normiert auf 12 °C"), u("Stufe 1+2"), QStringLiteral("NUM")});
    app.statusWidths = {0, 160, 120, 70, 40};
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    // Seeded with a fixed string, so the noise and the picture come out the same on every run.
    Random rnd(QStringLiteral("ro_09"));
    std::vector<QPointF> flow;
    std::vector<QPointF> passage;
    std::vector<QPointF> loss;
    // Cleaning days. Samples fall every third day, so each cleaning takes effect at the first
    // sample on or after its day; 104, for example, is applied on day 105.
    const int cleanings[] = {104, 212, 309};
    double lastClean = 0;
    double base = 100;
    for (int day = 0; day <= 364; day += 3) {
        // lastClean < cd applies each cleaning only once. Each one resets the time since the last
        // cleaning and lowers the recovered level by 1.4 points for good.
        for (int cd : cleanings)
            if (day >= cd && lastClean < cd) {
                lastClean = cd;
                base -= 1.4;
            }
        const double since = day - lastClean;
        // Flow loss that saturates towards 9.5 points. Example: 55 days after a cleaning it is 9.5
        // × (1 − e⁻¹) = 6.0, so flow sits near base − 6.
        const double decline = 9.5 * (1 - std::exp(-since / 55.0));
        flow.emplace_back(day, base - decline + 0.7 * rnd.normal());
        // Salt passage rises with time since the last cleaning and, more slowly, with the day of
        // the year, so cleanings only partly reset it.
        passage.emplace_back(day, 100 + 0.05 * since + 0.02 * day + 1.0 * rnd.normal());
        // Differential pressure starts near 2.6 bar and climbs 0.011 bar a day between cleanings;
        // it is drawn on the right axis.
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
    // A dashed vertical line for each cleaning day, plus a horizontal line at 90 % where cleaning
    // is due.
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

// Blending page. It mixes raw water into the permeate to reach a target hardness, takes CO2 out of
// the blend and shows the scheme, the curves over the blend share and the resulting clean water.
void ro10(QPainter& p, const QRect& r)
{
    const RoWaters w = roWaters();
    const water::Evaluation ep = water::evaluate(w.permeate);
    const water::Evaluation er = water::evaluate(w.raw);
    const double target = 12.0; // °dH
    // The share of raw water that hits the target, by linear interpolation of hardness between
    // permeate and raw water. Example: permeate 0.2 °dH, raw water 20 °dH and target 12 give 11.8
    // / 19.8 = 0.60.
    const double share = (target - ep.hardnessDH) / (er.hardnessDH - ep.hardnessDH);
    // share is the fraction of raw water in the blend that water::mix receives.
    const water::Analysis blend = water::mix(w.permeate, w.raw, share);
    const water::Evaluation eb = water::evaluate(blend);
    // Sets the blend's free CO2 to 85 % of its equilibrium value, which moves the pH and the SI
    // reported after the CO2 unit.
    const water::Analysis degassed = water::withFreeCo2(blend, eb.equilibriumCo2 * 0.85);
    const water::Evaluation ed = water::evaluate(degassed);
    // Raw water flow to add to 100 m³/h of permeate: b / (100 + b) = share gives b = 100 × share /
    // (1 − share). Example: share 0.4 gives 66.7 m³/h.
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
    // Spreads four 150 px boxes over the scheme with 20 px margins and three equal gaps between
    // them.
    const int gap = (scheme.width() - 40 - 4 * bw) / 3;
    for (int i = 0; i < 4; ++i) {
        const QRectF box(scheme.left() + 20 + i * (bw + gap), scheme.top() + 14, bw, 54);
        screen::processBox(p, box, titles[i], fills[i], details[i]);
        if (i < 3)
            screen::flowArrow(p, QPointF(box.right() + 2, box.center().y()),
                              QPointF(box.right() + gap - 2, box.center().y()), QColor(0, 70, 180));
    }
    // Centre of the second box, the mixing point, where the bypass arrow rises from the bottom of
    // the scheme.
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
    // Blend shares from 0 to 60 % in steps of one percent. The x value is in percent and s is the
    // fraction passed to water::mix.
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
    // Marks the chosen share on the hardness curve at the target; for example, share 0.6 puts the
    // label at (60, 12).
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

} // namespace

// clang-format off
std::vector<Picture> osmosisPictures()
{
    // Registers each picture with its file name, pixel size and painting function. ro_03 is the
    // only one at 1024 × 768; the others are 800 × 600.
    return {
        {u("ro_01.jpg"), {800, 600},  ro01},
        {u("ro_02.jpg"), {800, 600},  ro02},
        {u("ro_03.jpg"), {1024, 768}, ro03},
        {u("ro_04.jpg"), {800, 600},  ro04},
        {u("ro_05.jpg"), {800, 600},  ro05},
        {u("ro_06.jpg"), {800, 600},  ro06},
        {u("ro_07.jpg"), {800, 600},  ro07},
        {u("ro_08.jpg"), {800, 600},  ro08},
        {u("ro_09.jpg"), {800, 600},  ro09},
        {u("ro_10.jpg"), {800, 600},  ro10},
    };
}
// clang-format on
