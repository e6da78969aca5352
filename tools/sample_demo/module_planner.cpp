// The planning tools (GWP / DEW / Planer-Tool): projects, demand, the plant scheme, costs, dates
// and the overview plan.

#include "module_pictures.h"
#include "plant_kit.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using ui::Icon;

namespace {

// A whole number with points between the thousands, as German tables write money.
QString grouped(double v)
{
    // Rounds to a whole number first, so no decimals ever show, and the German locale then inserts
    // a point between each group of thousands. For example, 1150000 becomes "1.150.000" and
    // 259999.6 becomes "260.000".
    return QLocale(QLocale::German, QLocale::Germany).toString(qRound64(v));
}

// Builds the main-window description that every planning screen uses. Only the document name and
// the status texts differ between callers; the module name, menus, toolbar and status widths are
// the same each time.
screen::App plannerApp(const QString& document, const QStringList& status = {})
{
    screen::App a;
    a.module = u("Planer-Tool");
    a.document = document;
    a.menus = screen::menus(QStringLiteral("&Projekt"), QStringLiteral("&Planung"));
    a.tools = screen::tools({Icon::Database, Icon::Network, Icon::Table, Icon::Chart,
                             Icon::Calculate, Icon::Report, Icon::Export},
                            u("Variante 1: Osmose"), 150);
    // An empty list selects the four default texts, which line up with the four entries of
    // statusWidths. A caller therefore cannot ask for an empty status bar through this parameter.
    // pl03 passes its own four texts in the same order.
    a.status = status.isEmpty()
                   ? QStringList{QStringLiteral("Bereit"), u("Wasserwerk Lindenau – Erweiterung"),
                                 u("Stand 24.04.2003"), QStringLiteral("NUM")}
                   : status;
    a.statusWidths = {0, 220, 110, 40};
    return a;
}

// Tab captions in display order. pl02, pl04, pl05, pl06 and pl07 pass the indices 1, 3, 4, 5 and 6
// into this list to choose the active tab. Inserting or reordering a caption therefore changes
// which tab those screens show as open.
const QStringList planTabs{u("&Projekt"), u("&Bedarf"),    u("&Schema"), u("B&ilanz"),
                           u("&Kosten"),  u("&Varianten"), u("&Termine")};

// Document name used by the tabbed screens and the scheme editor. pl01 and pl08 go through
// plannerWithTree, which passes an empty name instead.
const QString planDocument = u("Erweiterung Lindenau.tvp");

// The project tree shared by the planning screens.
std::vector<ui::TreeItem> projectTree(int selected)
{
    // The list order is the display order, and the selected argument counts into it. For example,
    // 0 is the project root, 13 is Anlagenschema and 16 is the last folder.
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
    // Indices that are out of range, including negative ones, leave every item unselected instead
    // of failing. Callers can therefore pass -1 to get a tree with no selection.
    if (selected >= 0 && selected < static_cast<int>(items.size()))
        items[static_cast<size_t>(selected)].selected = true;
    return items;
}

// Main window with the project tree docked at the left; returns the workspace.
QRect plannerWithTree(QPainter& p, const QRect& r, int selected, const QStringList& status = {})
{
    // Uses the shared window description with an empty document name. This and pl03 both clear
    // childMaximised before laying out a dock panel next to a workspace.
    screen::App app = plannerApp(QString(), status);
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    // The dock panel is a fixed 190 pixels wide and spans the full height at the left of the
    // client area.
    const QRect panel(c.left(), c.top(), 190, c.height());
    ui::tree(p, screen::dockPanel(p, panel, u("Projekt")), projectTree(selected));
    // The workspace starts 3 pixels right of the panel, and its width makes the right edge land on
    // c.right(). Here left = panel.right() + 3 and right = left + width − 1 = c.right().
    const QRect ws(panel.right() + 3, c.top(), c.right() - panel.right() - 2, c.height());
    screen::workspace(p, ws);
    return ws;
}

// Project screen. It shows the project tree with the root selected and a child window holding two
// columns of project data. Below them is a grid of the module calculations with coloured status
// cells, followed by three buttons.
void pl01(QPainter& p, const QRect& r)
{
    const QRect ws = plannerWithTree(p, r, 0);
    const QRect w = ws.adjusted(6, 6, -6, -6);
    const QRect wc = screen::child(p, w, u("Projekt – Erweiterung Wasserwerk Lindenau"));
    screen::face(p, wc);
    // The group box is 162 pixels high. The five edit rows start 22 pixels down at a 27 pixel
    // pitch, so they end at 22 + 5 × 27 = 157, just inside the box.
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
    // Each pair becomes a label and an edit on one row. The flag first is true only on the first
    // pass, so only the first edit is drawn with that extra state.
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
    // The second column of fields starts 328 pixels into the box. That is past the 106 + 204 = 310
    // pixels taken up by the first column's edits.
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
    // Colours the status column (index 4) from its text. Exactly "aktuell" gives the ok colour,
    // and any other text, here "neu berechnen", gives amber. Because the test is on the displayed
    // wording, editing a status string also changes its colour.
    for (int i = 0; i < static_cast<int>(g.rows.size()); ++i)
        g.background[{i, 4}] = g.rows[static_cast<size_t>(i)][4] == u("aktuell")
                                   ? ui::colour::okCell
                                   : ui::colour::amberCell;
    g.rowHeight = 20;
    // Row 6, the Osmose calculation, is shown as the selected row.
    g.selected = 6;
    // The grid starts 28 pixels below the box, leaving room for the caption label drawn at +6. Its
    // height subtracts 72, so it ends 44 pixels above the child's bottom and clears the buttons
    // placed at bottom − 34.
    const QRect gridRect(wc.left() + 8, head.bottom() + 28, wc.width() - 16,
                         wc.bottom() - head.bottom() - 72);
    ui::label(p, QRect(wc.left() + 8, head.bottom() + 6, 300, 20), u("Berechnungen im Projekt:"),
              Qt::AlignLeft | Qt::AlignVCenter, true);
    ui::grid(p, gridRect, g);
    const QStringList buttons{u("Ö&ffnen"), u("&Hinzufügen..."), u("Alle &neu berechnen")};
    // Buttons are 120 pixels wide on a 128 pixel pitch. Only the last one (i == 2) receives the
    // true flag.
    for (int i = 0; i < buttons.size(); ++i)
        ui::button(p, QRect(wc.left() + 8 + 128 * i, wc.bottom() - 34, 120, 24), buttons[i],
                   i == 2);
}

// Demand of the supply area: population, litres per head and day, industry.
struct Demand {
    double people;
    double perHead;  // l/(E·d)
    double industry; // m³/d
    // Divides litres per person and day by 1000 to get m³/d, then adds industry, which is already
    // in m³/d. For example, 22088 people at 131.4 l plus 700 m³/d gives 2902.4 + 700 = 3602.4
    // m³/d.
    double mean() const { return people * perHead / 1000 + industry; }
    // The peak day is always 1.55 times the mean. A mean of 3602.4 m³/d therefore gives a peak of
    // 5583.7 m³/d.
    double peak() const { return mean() * 1.55; }
};

// Returns a linear demand model for any year, including non-integer years, which chart::sample
// relies on. Up to 2002 a single history line serves every scenario, and the scenario argument is
// ignored. After 2002 the scenario indexes three-element arrays, so only 0, 1 and 2 are valid.
Demand demandIn(double year, int scenario) // scenario 0 low, 1 mean, 2 high
{
    if (year <= 2002) {
        // At 2002 (t = 12) the history gives 22088 people, 131.4 l and 700 m³/d. These are exactly
        // the values the forecast starts from at t = 0, so the curves join without a step.
        const double t = year - 1990;
        return {23000 - 76 * t, 141 - 0.8 * t, 820 - 10 * t};
    }
    const double t = year - 2002;
    // Yearly change in population for the low, mean and high scenarios. The low scenario loses 20
    // people a year, while the others gain.
    const double growth[] = {-20, 95, 190};
    const double perHead[] = {-0.5, -0.3, -0.1};
    // Industry grows by 14, 28 or 42 m³/d per year for scenarios 0, 1 and 2. Example for 2030,
    // mean scenario: t = 28 gives 22088 + 95 × 28 = 24748 people, 131.4 − 0.3 × 28 = 123.0 l and
    // 700 + 2 × 14 × 28 = 1484 m³/d. That is a mean of about 4528 and a peak of about 7018 m³/d.
    return {22088 + growth[scenario] * t, 131.4 + perHead[scenario] * t,
            700 + (scenario + 1) * 14 * t};
}

// Demand tab. It draws a chart of measured and forecast peak demand against the plant capacity,
// with the population on a second axis. Beside the chart are the 2030 assumptions, the scenario
// choice, a small table by decade and a warning naming the last year within capacity.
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
    // The measured history is drawn as square markers only, with no connecting line.
    history.line = false;
    // The random source is created from a fixed string, so the scatter depends only on that string
    // and the model.
    Random rnd(QStringLiteral("pl_02"));
    // Each measured point is the mean-scenario peak scaled by one plus 4.5 % of a normal deviate.
    // The points therefore scatter around the model curve rather than following it exactly.
    for (int year = 1990; year <= 2002; ++year)
        history.points.emplace_back(year, demandIn(year, 1).peak() * (1 + 0.045 * rnd.normal()));
    ch.series.push_back(history);
    const QColor colours[] = {QColor(0, 140, 0), QColor(0, 0, 190), QColor(200, 0, 0)};
    const QString names[] = {u("Qd,max niedrig"), u("Qd,max mittel"), u("Qd,max hoch")};
    double crossing = 0;
    for (int s = 0; s < 3; ++s) {
        // Sampling 2002–2030 at 29 points gives one point per year. The mean scenario (s == 1) is
        // drawn thicker and solid, and the other two are drawn dashed.
        ch.series.push_back(
            {names[s],
             chart::sample(2002, 2030, 29, [s](double t) { return demandIn(t, s).peak(); }),
             colours[s], s == 1 ? 2.4 : 1.4, s == 1 ? Qt::SolidLine : Qt::DashLine});
    }
    // Finds the first year whose mean-scenario peak exceeds the 6500 m³/d capacity; the loop stops
    // once crossing is nonzero. With this model, 2019 gives about 6463 and 2020 about 6514, so
    // crossing becomes 2020. If no year up to 2030 exceeds 6500, crossing stays 0 and the note
    // below is not added.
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
    // The population curve is drawn against the secondary axis set up above, which runs from 15000
    // to 31000.
    people.rightAxis = true;
    ch.series.push_back(people);
    // A horizontal line at the capacity. Its value 6500 and its label text must agree with the
    // threshold in the search loop above.
    ch.levels.push_back(
        {false, 6500, QColor(200, 0, 0), Qt::DashLine, u("Kapazität Wasserwerk 6.500 m³/d"), true});
    // Shades the forecast years 2002–2030 so they stand apart from the measured history.
    ch.bands.push_back({true, 2002, 2030, QColor(245, 245, 252), u("Prognose")});
    if (crossing > 0)
        ch.notes.push_back({QPointF(crossing, 6500), u("Kapazität erreicht %1").arg(n0(crossing)),
                            QColor(200, 0, 0), Qt::AlignRight | Qt::AlignTop, true, true});
    ch.legend = chart::Legend::BottomRight;
    // The chart leaves 226 pixels at the right for the column of assumptions, scenario buttons,
    // table and note.
    const QRect chartRect(page.left() + 6, page.top() + 6, page.width() - 226, page.height() - 12);
    screen::chartPanel(p, chartRect, ch);

    const QRect box(chartRect.right() + 10, page.top() + 2, page.right() - chartRect.right() - 16,
                    194);
    ui::groupBox(p, box, u("Annahmen 2030 (mittel)"));
    // Values for 2030 in the mean scenario: 24748 people, 123 l, 1484 m³/d and a peak of about
    // 7018 m³/d, as traced at demandIn.
    const Demand d30 = demandIn(2030, 1);
    // The peak factor appears here as fixed text and is not read from Demand::peak. Changing the
    // factor there needs the same change here.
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
    // Only "mittel" is marked, matching scenario 1, which every computed value on this screen
    // uses.
    ui::radio(p, QPoint(box.left() + 10, scenario.top() + 44), u("mittel"), true);
    ui::radio(p, QPoint(box.left() + 10, scenario.top() + 66), u("hoch"), false);
    ui::Grid g;
    g.headers = {u("Jahr"), u("Qd,m"), u("Qd,max")};
    g.widths = {50, 60, 0};
    g.align = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    // Three sample years, each evaluated in the mean scenario for both the mean and the peak
    // column.
    for (int year : {2010, 2020, 2030}) {
        const Demand dy = demandIn(year, 1);
        g.rows.push_back({QString::number(year), n0(dy.mean()), n0(dy.peak())});
    }
    g.vScroll = false;
    const QRect gridRect(box.left(), scenario.bottom() + 8, box.width(), 74);
    ui::grid(p, gridRect, g);
    // The note names crossing − 1, the last year whose peak stays within capacity. With crossing
    // at 2020 it reads 2019.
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
    // Grid column, from 0 to 5. blockRect spreads the columns over five equal gaps.
    int column;
    // Grid row, from 0 to 3. blockRect spreads the rows over three equal gaps.
    int row;
};

// The blocks are built once in a function-local static and returned by reference. Their order
// matters because schemeLinks and the selected index in drawScheme refer to blocks by position.
const std::vector<Block>& schemeBlocks()
{
    // Titles contain "\n" to break onto two lines inside the box. Index 5, the mixing block, is
    // where the three treatment lines meet.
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
    // Index into schemeBlocks where the arrow starts.
    int from;
    // Index into schemeBlocks where the arrow ends.
    int to;
};

const std::vector<Link>& schemeLinks()
{
    // Twelve links for thirteen blocks, the same counts the pl03 status bar states as fixed text.
    // For example, {2, 5} runs from the filters to the mixing block, and {10, 5} runs from the CO2
    // block to the same target.
    static const std::vector<Link> links{{0, 1}, {1, 2}, {2, 5},  {3, 4},  {4, 5},  {5, 6},
                                         {6, 7}, {8, 9}, {9, 10}, {10, 5}, {7, 11}, {11, 12}};
    return links;
}

QRectF blockRect(const Block& b, const QRectF& area, double w, double h)
{
    // Five column gaps and three row gaps share the room left after one block. Column 5 and row 3
    // therefore end flush with the area's right and bottom edges. Example: an area 600 wide with w
    // = 84 gives dx = 103.2, so column 5 spans 516 to 600.
    const double dx = (area.width() - w) / 5.0;
    const double dy = (area.height() - h) / 3.0;
    return QRectF(area.left() + b.column * dx, area.top() + b.row * dy, w, h);
}

// Draws all links first and the blocks afterwards, so the boxes cover the ends of the connecting
// lines. The block whose index equals selected gets a pale yellow fill and four corner handles.
// Any other value, such as -1, highlights nothing.
void drawScheme(QPainter& p, const QRectF& area, double w, double h, int selected)
{
    const std::vector<Block>& blocks = schemeBlocks();
    // save and restore keep the antialiasing, pen, brush and font changes below from reaching the
    // caller.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Link& l : schemeLinks()) {
        const QRectF a = blockRect(blocks[static_cast<size_t>(l.from)], area, w, h);
        const QRectF b = blockRect(blocks[static_cast<size_t>(l.to)], area, w, h);
        // Raw water leaves the wells and the oxidator; everything else is treated.
        const bool raw = l.from == 0 || l.from == 1 || l.from == 3 || l.from == 8;
        const QColor colour = raw ? QColor(150, 90, 30) : QColor(0, 70, 180);
        // Blocks in the same row, with centres within one pixel, get a straight arrow from the
        // right edge of a to the left edge of b.
        if (std::abs(a.center().y() - b.center().y()) < 1) {
            screen::flowArrow(p, QPointF(a.right(), a.center().y()),
                              QPointF(b.left(), b.center().y()), colour);
        } else if (std::abs(a.center().x() - b.center().x()) < 1) {
            screen::flowArrow(p, QPointF(a.center().x(), a.bottom()),
                              QPointF(b.center().x(), b.top()), colour);
        } else {
            // Across and then up or down into the mixing block.
            const QPointF bend(b.center().x(), a.center().y());
            // The horizontal leg is a plain line, and only the vertical leg carries the arrowhead.
            // For {2, 5} the filters sit above the mixing block, so the arrow enters its top; for
            // {10, 5} the CO2 block sits below, so the arrow enters the bottom.
            p.setPen(QPen(colour, 2));
            p.drawLine(QPointF(a.right(), a.center().y()), bend);
            screen::flowArrow(
                p, bend,
                QPointF(b.center().x(), a.center().y() < b.center().y() ? b.top() : b.bottom()),
                colour);
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const QRectF br = blockRect(blocks[i], area, w, h);
        // The box is drawn without a title, because the title is drawn separately below beside the
        // icon.
        screen::processBox(p, br, QString(),
                           static_cast<int>(i) == selected ? QColor(255, 250, 205)
                                                           : QColor(236, 242, 250));
        ui::icon(p, QPoint(static_cast<int>(br.left()) + 4, static_cast<int>(br.top()) + 4),
                 blocks[i].icon);
        p.setPen(Qt::black);
        p.setFont(ui::sansFont(10, true));
        // The text rectangle is inset 18 pixels from the left so the title does not run into the
        // icon drawn at +4.
        p.drawText(br.adjusted(18, 2, -2, -2), Qt::AlignCenter, blocks[i].title);
        if (static_cast<int>(i) == selected) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::black);
            // Four 5 × 5 squares, each centred on a corner, mark the selected block.
            for (const QPointF& corner :
                 {br.topLeft(), br.topRight(), br.bottomLeft(), br.bottomRight()})
                p.drawRect(QRectF(corner.x() - 2.5, corner.y() - 2.5, 5, 5));
        }
    }
    p.restore();
}

// Scheme editor. It shows a palette of block types docked at the left and a dotted canvas with the
// plant scheme and the filters selected. Below the canvas is a property panel for the selected
// block with two field columns and two buttons.
void pl03(QPainter& p, const QRect& r)
{
    // The status texts are fixed strings and are not counted from schemeBlocks or schemeLinks.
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
    // Eleven palette entries at a 26 pixel pitch need about 6 + 11 × 26 = 292 pixels of panel
    // height.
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
    // The bottom 132 pixels of the child window are kept free for the property panel.
    const QRect canvas(wc.left(), wc.top(), wc.width(), wc.height() - 132);
    p.fillRect(canvas, Qt::white);
    // Dots every 20 pixels, starting 10 pixels in from the canvas edges, one pixel each.
    for (int gx = canvas.left() + 10; gx < canvas.right(); gx += 20)
        for (int gy = canvas.top() + 10; gy < canvas.bottom(); gy += 20)
            p.fillRect(QRect(gx, gy, 1, 1), QColor(170, 170, 170));
    // Blocks are 84 × 46 pixels. Index 2 selects the filters, matching the property panel's title
    // and fields below.
    drawScheme(p, QRectF(canvas.adjusted(16, 14, -16, -12)), 84, 46, 2);

    // The property panel fills from one pixel below the canvas down to the child's bottom edge.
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
    // Water analysis of the stream; pl04 and pl09 evaluate it for hardness, saturation index and
    // conductivity.
    water::Analysis a;
};

// Builds the nine streams of the design point. The Ostfeld flow (100 m³/h), the Lindenau flow
// (160) and the permeate (100) are fixed. The softened flow follows from a hardness target of 12
// °dH, and every call recomputes all analyses. The list order is significant, since pl04 and pl09
// read streams by index: 0, 2 and 4 raw, 6 concentrate, 7 softened and 8 pure water.
std::vector<PlantStream> plantStreams()
{
    water::Analysis ostfeld = sample::wellOstfeld();
    // The filtered stream starts from the Ostfeld raw analysis with free CO2 set to 6.0. The
    // filter outlet values then overwrite iron, manganese, ammonium and oxygen.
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
    // Fraction of raw water in the blend that brings hardness, mixed in proportion to flow, to 12
    // °dH. Example: permeate at 0.5 °dH and raw water at 20 °dH give share = 11.5 / 19.5 ≈ 0.59.
    // Raw and permeate hardness must differ, or the denominator is zero.
    const double share = (12.0 - ep.hardnessDH) / (er.hardnessDH - ep.hardnessDH);
    // In each of the three mix calls the third argument is used as the flow fraction of the second
    // analysis: share for raw water, 160/260 for aerated water and qSoft/(260 + qSoft) for
    // softened water.
    const water::Analysis blend = water::mix(ro.permeate, ro.raw, share);
    // The free CO2 of the blend is set to 85 % of the blend's own equilibrium value.
    const water::Analysis softened =
        water::withFreeCo2(blend, water::evaluate(blend).equilibriumCo2 * 0.85);
    // Permeate is fixed at 100 m³/h and forms the 1 − share part of the softened stream, so qSoft
    // = 100 / (1 − share). With share 0.59 that is about 244 m³/h, of which about 144 is bypassed
    // raw water.
    const double qSoft = 100 / (1 - share);
    // Mixes the 100 m³/h of filtered Ostfeld water with the 160 m³/h of aerated Lindenau water,
    // 260 m³/h in all.
    const water::Analysis m1 = water::mix(filtered, aerated, 160.0 / 260.0);
    const water::Analysis mixed = water::mix(m1, softened, qSoft / (260.0 + qSoft));
    // The Kiesgrube well supplies the osmosis feed, 100 / 0.75 ≈ 133.3 m³/h, plus the bypass qSoft
    // − 100. The concentrate is feed minus permeate, about 33.3 m³/h, and the pure water is the
    // 260 from the two other lines plus qSoft.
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

// Balance tab. It draws a grid of all nine streams with flagged cells, a bar chart of raw and
// treated flows per source, a box with intake, output, losses and yield, and a pass or warning
// note for the pure water.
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
    // Every column is right-aligned except the stream name in column 0.
    g.align = std::vector<int>(9, Qt::AlignRight);
    g.align[0] = Qt::AlignLeft;
    int row = 0;
    for (const PlantStream& s : streams) {
        const water::Evaluation e = water::evaluate(s.a);
        g.rows.push_back({s.name, n1(s.flow), n2(s.a.pH), n1(e.hardnessDH), n2(e.saturationIndex),
                          n2(s.a.iron), n3(s.a.manganese), n1(s.a.nitrate), n0(e.conductivity)});
        // Iron above 0.2 mg/l and manganese above 0.05 mg/l mark their cells with the warning
        // colour. The same two limits decide the note at the bottom.
        if (s.a.iron > 0.2)
            g.background[{row, 5}] = ui::colour::warnCell;
        if (s.a.manganese > 0.05)
            g.background[{row, 6}] = ui::colour::warnCell;
        // A saturation index below −0.2 marks the SI cell amber.
        if (e.saturationIndex < -0.2)
            g.background[{row, 4}] = ui::colour::amberCell;
        // In row 8, the pure water leaving the works, each of columns 1–8 not already flagged gets
        // the ok colour. A warning set just above is therefore never overwritten.
        if (row == 8)
            for (int k = 1; k < 9; ++k)
                if (!g.background.count({row, k}))
                    g.background[{row, k}] = ui::colour::okCell;
        ++row;
    }
    g.rowHeight = 21;
    g.selected = -1;
    // The current cell is the saturation index of the pure water (row 8, column 4).
    g.current = {8, 4};
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 222);
    ui::grid(p, gridRect, g);

    // Flows as a bar per source.
    chart::Chart ch;
    ch.title = u("Volumenströme in m³/h");
    // The axis runs from −0.5 to 3.5, so the four categories sit at x = 0, 1, 2 and 3.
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
    // Within each category the raw bar sits 0.14 left of centre and the treated bar 0.14 right,
    // each 0.26 wide, so they stand side by side. The Kiesgrube treated bar uses stream 7, after
    // the CO2 block. The pure-water category has only one bar, centred at x = 3.
    in.points = {QPointF(-0.14, streams[0].flow), QPointF(0.86, streams[2].flow),
                 QPointF(1.86, streams[4].flow)};
    out.points = {QPointF(0.14, streams[1].flow), QPointF(1.14, streams[3].flow),
                  QPointF(2.14, streams[7].flow), QPointF(3, streams[8].flow)};
    // The concentrate bar sits at 2.42, right of the Kiesgrube pair, and is narrower at 0.2.
    lost.points = {QPointF(2.42, streams[6].flow)};
    lost.barWidth = 0.2;
    ch.series = {in, out, lost};
    ch.legend = chart::Legend::TopLeft;
    ch.fontPixels = 10;
    const QRect chartRect(page.left() + 8, gridRect.bottom() + 8, 380,
                          page.bottom() - gridRect.bottom() - 16);
    screen::chartPanel(p, chartRect, ch);
    // Raw intake is 100 + 160 + (133.3 + qSoft − 100) = 293.3 + qSoft, and pure water is 260 +
    // qSoft. The loss is therefore always the 33.3 m³/h of concentrate, whatever share is. With
    // qSoft ≈ 244 the yield is about 504 / 537.3 ≈ 93.8 %.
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
    // Passes when the pure water meets the same iron and manganese limits used for the cell
    // colours. The saturation index is only reported in the text, not tested.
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
    // Capital recovery factor a = r · q / (q − 1), where q = (1 + r)^n. Example: r = 0.04 and n =
    // 15 give q ≈ 1.8009 and a ≈ 0.0899, so 1,150,000 € costs about 103,400 €/a. A rate of 0 would
    // make q − 1 zero.
    const double q = std::pow(1 + rate, years);
    return rate * q / (q - 1);
}

struct CostItem {
    QString name;
    double invest;  // €
    double life;    // years
    double running; // €/a, without energy and chemicals
};

// Built once as a static. The same list, in the same order, feeds annualCosts and the rows of
// pl05's grid.
const std::vector<CostItem>& costItems()
{
    // Each entry holds an investment in €, a service life in years, and running costs in €/a.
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
// Every specific cost, in ct/m³ on pl05 and pl06, is a yearly cost divided by this volume.
const double annualVolume = 1.31e6; // m³/a
const double powerPrice = 0.11;     // €/kWh
const double sewerFee = 0.20;       // €/m³ of concentrate

// The yearly costs of variant 1, €/a.
struct AnnualCosts {
    // Sum of all investments. It is shown but is not part of total(), which counts investment only
    // through the capital term.
    double invest = 0;
    // Sum of the yearly annuities of each item at interestRate.
    double capital = 0;
    double energy = 0;
    double chemicals = 0;
    // Fixed default, not computed by annualCosts.
    double staff = 48000;
    double upkeep = 0;
    double disposal = 0;
    double total() const { return capital + energy + chemicals + staff + upkeep + disposal; }
};

// The loop adds each item's investment, its annuity at the shared interest rate and its running
// costs. Energy, chemicals and disposal are then set from fixed quantities and the price constants
// above.
AnnualCosts annualCosts()
{
    AnnualCosts k;
    for (const CostItem& item : costItems()) {
        k.invest += item.invest;
        k.capital += item.invest * annuity(interestRate, item.life);
        k.upkeep += item.running;
    }
    // Worked example: 0.55 × 100 × 8000 = 440,000 and 0.09 × 1.31e6 = 117,900. Together that is
    // 557,900, which at 0.11 €/kWh gives about 61,370 €/a.
    k.energy = (0.55 * 100 * 8000 + 0.09 * annualVolume) * powerPrice;
    // The three terms give about 28,054, 5,869 and 413, roughly 34,336 €/a in all.
    k.chemicals = 427.0 / 1000 * 365 * 180 + 6.7 * 365 * 2.4 + 0.35e-3 * annualVolume * 0.9;
    // 33.3 × 8000 = 266,400 m³, which at 0.20 €/m³ gives 53,280 €/a.
    k.disposal = 33.3 * 8000 * sewerFee;
    return k;
}

// Costs tab. It draws a grid of cost items with a sum row, a bar chart of the six yearly cost
// parts in ct/m³, and a result box with the interest rate, investment, yearly and specific costs,
// and the unit prices.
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
    // Each row recomputes the annuity exactly as annualCosts does. The rows therefore add up to
    // the sum row, apart from rounding each cell to whole euros.
    for (const CostItem& item : costItems())
        g.rows.push_back({item.name, grouped(item.invest), n0(item.life),
                          grouped(item.invest * annuity(interestRate, item.life)),
                          grouped(item.running)});
    // The sum row is appended last, and sectionRows receives its index so the grid can set it
    // apart.
    g.rows.push_back(
        {u("Summe"), grouped(k.invest), QString(), grouped(k.capital), grouped(k.upkeep)});
    g.sectionRows = {static_cast<int>(g.rows.size()) - 1};
    // The current cell is the investment of the second item (row 1, column 1).
    g.current = {1, 1};
    g.rowHeight = 19;
    const QRect gridRect(page.left() + 8, page.top() + 8, page.width() - 16, 218);
    ui::grid(p, gridRect, g);

    // parts and names must stay in the same order. Their six entries match the category axis
    // running from −0.5 to 5.5.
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
        // Converts €/a to ct/m³. For example, energy at 61,370 €/a over 1.31e6 m³ is about 4.7
        // ct/m³. The y axis is fixed at 0–25 ct/m³, so that is the range a single part can show.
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

// Variants tab. It draws a stacked bar chart of specific costs for three variants, a weighted
// scoring grid with utility values and ranks, a text recommendation, a small table of total cost
// per variant and two buttons.
void pl06(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, plannerApp(planDocument));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), planTabs, 5);
    // Specific costs of three variants, stacked.
    const QString variants[] = {u("1 Osmose"), u("2 Schnellentcarb."), u("3 Fremdbezug")};
    // ct/m³: capital, energy, chemicals, operation and purchase.
    const AnnualCosts own = annualCosts();
    // Multiplying €/a by this factor gives ct/m³.
    const double ct = 100 / annualVolume;
    // Only variant 1 is computed, from annualCosts. Variants 2 and 3 are fixed ct/m³ values. The
    // fourth part of variant 1 adds staff, upkeep and disposal together.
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
    // The y axis reaches 50 ct/m³. The tallest fixed stack, variant 3, reaches 44.7.
    ch.y = {u("ct/m³"), 0, 50, 5, 0};
    ch.y.labelEvery = 2;
    // Four empty bar series carry only a name and colour, so the legend gets its entries. The bars
    // themselves are drawn as filled areas below.
    for (int k = 0; k < 4; ++k) {
        chart::Series key{parts[k], {}, colours[k]};
        key.bars = true;
        ch.series.push_back(key);
    }
    // Each variant becomes four stacked rectangles 0.56 wide. base carries the running top, so
    // each part starts where the previous one ended. Variant 3 stacks to 6.2, 7.3, 7.7 and 44.7,
    // and the final base is the total written above the stack.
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
    // The weights add up to 100, so each sum is a weighted average of the points on the same
    // scale. These values give V1 = 7.15, V2 = 6.85 and V3 = 6.25.
    const Criterion criteria[] = {{"Jahreskosten", 30, {6, 7, 5}},
                                  {"Wasserqualität", 25, {9, 7, 8}},
                                  {"Versorgungssicherheit", 20, {8, 8, 4}},
                                  {"Betriebsaufwand", 10, {6, 5, 9}},
                                  {"Umwelt (Abwasser, Energie)", 10, {5, 6, 8}},
                                  {"Flexibilität", 5, {8, 6, 5}}};
    double sums[3] = {0, 0, 0};
    for (const Criterion& k : criteria) {
        QStringList cells{u(k.name), QString::number(k.weight) + u(" %")};
        for (int v = 0; v < 3; ++v) {
            cells << QString::number(k.points[v]);
            // Dividing by 100 turns the percentage weight into a fraction.
            sums[v] += k.weight * k.points[v] / 100.0;
        }
        g.rows.push_back(cells);
    }
    g.rows.push_back({u("Nutzwert"), u("100 %"), n2(sums[0]), n2(sums[1]), n2(sums[2])});
    const int last = static_cast<int>(g.rows.size()) - 1;
    g.sectionRows = {last};
    // max_element returns the first of equal maxima, so a tie goes to the lower variant number.
    const int best = static_cast<int>(std::max_element(sums, sums + 3) - sums);
    g.rows.push_back({u("Rang"), QString(), QString(), QString(), QString()});
    // A variant's rank is one plus the number of sums strictly greater than its own. Equal sums
    // share a rank, so ranks can repeat and skip a number.
    for (int v = 0; v < 3; ++v) {
        int rank = 1;
        for (int o = 0; o < 3; ++o)
            if (sums[o] > sums[v])
                ++rank;
        g.rows.back()[v + 2] = QString::number(rank);
    }
    // Marks the winning variant's cells in both the rank row and the utility row. Columns are
    // offset by 2 to skip the name and weight columns.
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
    // Only the variant number and its utility value are filled in from best and sums; the rest of
    // the text is fixed.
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
        // ct/m³ times m³/a, divided by 100, gives €/a, and dividing again by 1000 gives T€/a.
        // Variant 3 at 44.7 ct gives 44.7 × 1.31e6 / 100 / 1000 ≈ 586 T€/a.
        t.rows.push_back({variants[v], n1(sum), grouped(sum * annualVolume / 100 / 1000)});
    }
    // The cost table selects the same row as the winning variant.
    t.selected = best;
    t.vScroll = false;
    const QRect costGrid(box.left(), box.bottom() + 8, box.width(), 76);
    ui::grid(p, costGrid, t);
    // The accept button's caption carries the winning variant's number.
    ui::button(p, QRect(box.left(), page.bottom() - 32, 160, 24),
               u("Variante %1 &übernehmen").arg(best + 1), true);
    ui::button(p, QRect(box.left() + 168, page.bottom() - 32, 120, 24), u("&Gewichtung..."));
}

// Schedule tab. It draws a bar chart of twelve tasks over 36 months with month and year headings,
// progress stripes, milestone diamonds with month labels, dependency arrows and a dashed line
// marking the present.
void pl07(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, plannerApp(planDocument));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), planTabs, 6);
    struct Task {
        const char* name;
        int start; // months from January 2003
        // Duration in months; 0 for milestones.
        int length;
        // Completed fraction of the bar, from 0 to 1. Zero draws no progress stripe.
        double done;
        bool milestone;
    };
    // Rows are drawn in this order, and the dependency pairs below refer to tasks by these
    // indices.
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
    // 36 months gives three years on the axis.
    const int months = 36;
    const QRect area(page.left() + 8, page.top() + 8, page.width() - 16, page.height() - 16);
    p.fillRect(area, Qt::white);
    ui::border(p, area, ui::Border::Sunken);
    const int listWidth = 230;
    const int headHeight = 36;
    const int rowHeight = 30;
    const QRect chartArea(area.left() + 2 + listWidth, area.top() + 2, area.width() - 4 - listWidth,
                          area.height() - 4);
    // Pixels per month.
    const double mw = chartArea.width() / static_cast<double>(months);
    // Headings: years and months.
    p.fillRect(QRect(area.left() + 2, area.top() + 2, area.width() - 4, headHeight),
               ui::colour::face);
    p.setFont(ui::sansFont(11, true));
    p.setPen(Qt::black);
    p.drawText(QRect(area.left() + 8, area.top() + 2, listWidth - 8, headHeight),
               Qt::AlignLeft | Qt::AlignVCenter, u("Vorgang"));
    // One initial per month, indexed by m % 12.
    const char* letters = "JFMAMJJASOND";
    for (int m = 0; m < months; ++m) {
        const double x = chartArea.left() + m * mw;
        // Year boundaries (m % 12 == 0) get a darker line that runs up through the year heading.
        // The other month lines start 20 pixels lower, below the year row.
        p.setPen(QColor(m % 12 == 0 ? 90 : 215, m % 12 == 0 ? 90 : 215, m % 12 == 0 ? 90 : 215));
        p.drawLine(QPointF(x, area.top() + (m % 12 == 0 ? 2 : 20)), QPointF(x, area.bottom() - 2));
        p.setPen(Qt::black);
        p.setFont(ui::sansFont(9));
        p.drawText(QRectF(x, area.top() + 20, mw, 16), Qt::AlignCenter,
                   QString(QLatin1Char(letters[m % 12])));
        // Each year label is centred over a span of twelve months.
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
        // Row 1 is drawn as the selected row: the list cell is filled with the selection colour
        // and its text is white.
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
        if (t.milestone) {
            // The diamond is centred on the start month, 7 pixels to each point.
            const QPointF centre(x, y + rowHeight / 2.0 - 3);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygonF() << centre + QPointF(0, -7) << centre + QPointF(7, 0)
                                      << centre + QPointF(0, 7) << centre + QPointF(-7, 0));
            p.setFont(ui::sansFont(10));
            // Month and year come from the start offset. Start 30 gives month 30 % 12 + 1 = 7,
            // zero-padded to "07", and a year offset of 30 / 12 = 2.
            p.drawText(QPointF(x + 10, centre.y() + 4),
                       QStringLiteral("%1/%2")
                           .arg(t.start % 12 + 1, 2, 10, QLatin1Char('0'))
                           .arg(2003 + t.start / 12));
        } else {
            // The bar is length × mw wide. A dark stripe 4 pixels high across its middle covers
            // the done fraction.
            const QRectF bar(x, y + 2, t.length * mw, rowHeight - 10);
            p.setPen(QPen(QColor(30, 60, 120), 1));
            p.setBrush(QColor(130, 165, 225));
            p.drawRect(bar);
            if (t.done > 0)
                p.fillRect(QRectF(bar.left(), bar.center().y() - 2, bar.width() * t.done, 4),
                           QColor(20, 40, 100));
        }
        ++row;
    }
    // Dependencies as thin arrows, and today's line.
    auto barEnd = [&](int i) {
        // Returns the right end of task i at the row's mid-height. For a milestone, whose length
        // is 0, that is the diamond's centre.
        const Task& t = tasks[i];
        return QPointF(chartArea.left() + (t.start + t.length) * mw,
                       area.top() + headHeight + 6 + i * rowHeight + rowHeight / 2.0 - 3);
    };
    auto barStart = [&](int i) {
        // Returns the left end of task i at the top of its bar (y + 2).
        return QPointF(chartArea.left() + tasks[i].start * mw,
                       area.top() + headHeight + 6 + i * rowHeight + 2);
    };
    // Pairs of (predecessor, successor) indices into tasks. For {10, 11} the trial run ends at
    // month 30, where the milestone sits, so the horizontal leg has zero length and only the
    // downward arrow shows.
    const std::pair<int, int> deps[] = {{0, 1}, {3, 4}, {4, 5}, {4, 6}, {6, 10}, {10, 11}};
    for (const auto& d : deps) {
        const QPointF a = barEnd(d.first);
        const QPointF b = barStart(d.second);
        p.setPen(QPen(QColor(80, 80, 80), 1));
        // A horizontal leg runs to the successor's start, then an arrow drops into it. This
        // assumes the successor lies in a later row, which holds for every pair here.
        p.drawLine(a, QPointF(b.x(), a.y()));
        screen::flowArrow(p, QPointF(b.x(), a.y()), b, QColor(80, 80, 80), 1);
    }
    // Restoring before the present-day line means that line is drawn without antialiasing.
    p.restore();
    // The present is placed 3 + 23/30 months along the axis.
    const double today = chartArea.left() + (3 + 23.0 / 30.0) * mw;
    p.setPen(QPen(QColor(220, 0, 0), 1.5, Qt::DashLine));
    p.drawLine(QPointF(today, area.top() + headHeight + 2), QPointF(today, area.bottom() - 2));
    p.setFont(ui::sansFont(10, true));
    p.setPen(QColor(220, 0, 0));
    p.drawText(QPointF(today + 4, area.bottom() - 8), u("heute"));
}

void pl08(QPainter& p, const QRect& r)
{
    // Draws the full project screen first as the backdrop for the dialog.
    pl01(p, r);
    // The dialog is 600 × 450 pixels, centred horizontally and 70 pixels below the top of the
    // picture.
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
    // Every option is checked except the fourth (i == 3).
    for (int i = 0; i < options.size(); ++i)
        ui::checkBox(p, QPoint(opt.left() + 12, opt.top() + 22 + 20 * i), options[i], i != 3);
    // A thumbnail of the cover page.
    const QRect thumb(opt.left() + 70, opt.bottom() + 12, 120, 128);
    screen::paper(p, thumb);
    p.setPen(QColor(0, 40, 110));
    p.setFont(ui::sansFont(8, true));
    p.drawText(thumb.adjusted(8, 14, -8, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               u("Erweiterung Wasserwerk Lindenau"));
    p.setFont(ui::sansFont(6));
    p.setPen(Qt::black);
    p.drawText(thumb.adjusted(8, 48, -8, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               u("Erläuterungsbericht\nStand 24.04.2003"));
    // A tinted rectangle standing for a picture on the cover thumbnail.
    p.fillRect(QRect(thumb.left() + 30, thumb.top() + 78, 60, 30), QColor(200, 215, 240));
    ui::label(p, QRect(dc.left() + 10, dc.bottom() - 74, 400, 18),
              u("Seite 23 von 41: 3.3 Umkehrosmose"));
    // Progress 23/41 ≈ 0.56, consistent with the page count in the label above.
    ui::progress(p, QRect(dc.left() + 10, dc.bottom() - 54, dc.width() - 20, 14), 23.0 / 41.0);
    screen::dialogButtons(p, dc, {u("&Erstellen"), u("Abbrechen"), u("&Hilfe")});
}

// -------------------------------------------------------------------
// The overview plan of the works, drawn on a sheet of 1600 x 1200 units.

void planPipe(QPainter& p, const std::vector<QPointF>& points, const QColor& colour, double width,
              Qt::PenStyle style = Qt::SolidLine)
{
    // Needs at least two points, because the last two are read without a check. Every segment but
    // the last is drawn as a plain line, and the last ends in an arrowhead from flowArrow. Flat
    // caps and mitre joins keep the corners square.
    p.setPen(QPen(colour, width, style, Qt::FlatCap, Qt::MiterJoin));
    // Stopping at i + 2 < size leaves the final segment to flowArrow. For example, three points
    // draw one line, 0→1, and one arrow, 1→2.
    for (size_t i = 0; i + 2 < points.size(); ++i)
        p.drawLine(points[i], points[i + 1]);
    screen::flowArrow(p, points[points.size() - 2], points.back(), colour, width);
}

// An instrument bubble: circle with a function code and a number.
void instrument(QPainter& p, QPointF at, const QString& code, int number)
{
    // A circle of radius 11 split by a horizontal line, with the code in the upper half and the
    // number in the lower half.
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
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(225, 215, 190));
    // The casing is 16 × 70 from the given top downward. Its lowest 20 units are hatched, and the
    // pump sits 14 units above the top.
    p.drawRect(QRectF(top.x() - 8, top.y(), 16, 70));
    p.setBrush(QBrush(QColor(120, 120, 120), Qt::HorPattern));
    p.drawRect(QRectF(top.x() - 8, top.y() + 50, 16, 20));
    pumpSymbol(p, QPointF(top.x(), top.y() - 14), 9);
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(10, true));
    p.drawText(QRectF(top.x() - 60, top.y() + 74, 120, 16), Qt::AlignCenter, name);
    p.setFont(ui::sansFont(9));
    // The flow is rounded to a whole number for the label below the name.
    p.drawText(QRectF(top.x() - 60, top.y() + 88, 120, 14), Qt::AlignCenter,
               u("%1 m³/h").arg(n0(flow)));
}

void planTank(QPainter& p, const QRectF& r, const QString& name, const QString& detail)
{
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(r);
    // The lower 70 % of the tank is filled with the water colour, inset one unit from the outline.
    p.fillRect(
        QRectF(r.left() + 1, r.top() + r.height() * 0.3, r.width() - 2, r.height() * 0.7 - 1),
        QColor(160, 200, 240));
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(10, true));
    // The name and detail labels extend 30 units beyond each side of the tank so longer texts fit.
    p.drawText(QRectF(r.left() - 30, r.bottom() + 4, r.width() + 60, 16), Qt::AlignCenter, name);
    p.setFont(ui::sansFont(9));
    p.drawText(QRectF(r.left() - 30, r.bottom() + 18, r.width() + 60, 14), Qt::AlignCenter, detail);
}

// Draws the overview plan on a sheet of fixed units. It places a reference frame, titles and the
// three treatment lines with pipes and instruments, followed by mixing, UV, storage and pumping,
// an inset map, a stream table, a legend, a title block and a note. All flows and water values
// printed on the sheet come from plantStreams.
void pl09(QPainter& p, const QRect& r)
{
    p.fillRect(r, Qt::white);
    p.save();
    // Scales the 1600 × 1200 sheet to fill r. With the 4000 × 3000 picture that is 2.5 pixels per
    // unit. Every coordinate until restore is in sheet units.
    p.scale(r.width() / 1600.0, r.height() / 1200.0);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Sheet frame with the grid references.
    p.setPen(QPen(Qt::black, 0.6));
    // The outer and inner frames leave a 20 unit strip for the grid references.
    p.drawRect(QRectF(10, 10, 1580, 1180));
    p.setPen(QPen(Qt::black, 1.6));
    p.drawRect(QRectF(30, 30, 1540, 1140));
    p.setFont(ui::sansFont(10));
    p.setPen(QPen(Qt::black, 0.6));
    for (int i = 0; i < 8; ++i) {
        // Eight columns of 192.5 units each, numbered 1 to 8 along both the top and bottom.
        const double x = 30 + i * 1540 / 8.0;
        p.drawLine(QPointF(x, 10), QPointF(x, 30));
        p.drawLine(QPointF(x, 1170), QPointF(x, 1190));
        p.drawText(QRectF(x, 10, 1540 / 8.0, 20), Qt::AlignCenter, QString::number(i + 1));
        p.drawText(QRectF(x, 1170, 1540 / 8.0, 20), Qt::AlignCenter, QString::number(i + 1));
    }
    for (int j = 0; j < 6; ++j) {
        // Six rows of 190 units each, lettered A to F along both sides.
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
    // Computed once here. It feeds the well 5 flow, the concentrate and bypass labels, the stream
    // table and the closing note.
    const std::vector<PlantStream> streams = plantStreams();

    // Line Ostfeld: wells, oxidator, three filters.
    planWell(p, QPointF(110, 190), u("Brunnen 1"), 50);
    planWell(p, QPointF(200, 190), u("Brunnen 2"), 50);
    // Well 1's pipe rises to y 150 and runs to the oxidator's left edge at x 340. Well 2's short
    // pipe ends at x 210 on that line.
    planPipe(p, {QPointF(110, 176), QPointF(110, 150), QPointF(340, 150)}, raw, 2.4);
    planPipe(p, {QPointF(200, 176), QPointF(200, 150), QPointF(210, 150)}, raw, 2.4);
    const QRectF oxidator(340, 120, 70, 60);
    screen::processBox(p, oxidator, u("Oxidator"), QColor(230, 240, 230));
    // The compressed-air line is dashed and enters the oxidator from below; the oxidator's bottom
    // is at 180.
    planPipe(p, {QPointF(300, 230), QPointF(375, 230), QPointF(375, 182)}, air, 1.2, Qt::DashLine);
    p.setFont(ui::sansFont(9));
    p.setPen(air);
    p.drawText(QPointF(300, 244), u("Druckluft"));
    // Three filters 80 units apart. Each is fed from the header at y 96 and drains to the
    // collector at y 252.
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
    // The oxidator outlet rises to the feed header at y 96, which runs past all three filters.
    planPipe(p, {QPointF(410, 150), QPointF(440, 150), QPointF(440, 96), QPointF(680, 96)}, raw,
             2.4);
    // The collector runs from under the filters to x 760, then down to the mixing chamber's top at
    // y 452.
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
    // The bubble height follows 6 × sin(x), a fixed wobble that is the same on every draw.
    for (double x = aerator.left() + 12; x < aerator.right() - 6; x += 14)
        p.drawEllipse(QPointF(x, aerator.top() + 22 + 6 * std::sin(x)), 3, 3);
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(10, true));
    p.drawText(QRectF(aerator.left(), aerator.bottom() + 4, aerator.width(), 14), Qt::AlignCenter,
               u("Flachbelüfter (Entsäuerung)"));
    planPipe(p, {QPointF(460, 470), QPointF(460, 416)}, air, 1.2, Qt::DashLine);
    // The aerator outlet runs to x 740 and down into the mixing chamber.
    planPipe(p, {QPointF(560, 400), QPointF(740, 400), QPointF(740, 452)}, pure, 2.4);
    instrument(p, QPointF(640, 380), u("QI"), 12);

    // Line Kiesgrube: well, dosing, pump, two stages, degassing and bypass.
    planWell(p, QPointF(110, 700), u("Brunnen 5"), streams[4].flow);
    // The well 5 line runs up to y 660 and along it to the cartridge filter at x 300.
    planPipe(p, {QPointF(110, 686), QPointF(110, 660), QPointF(300, 660)}, raw, 2.4);
    // Two dosing tanks 46 units apart. Each has a dashed feed down to y 658, just above the raw
    // water line at 660.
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
    // Stage 1 has four vessels and stage 2 three, each 26 units apart. The value lists passed to
    // pressureVessel join up: stage 1 ends at 0.35, and stage 2 starts there.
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
    // Concentrate from stage 1 feeds stage 2, and stage 2's concentrate runs on to the discharge
    // label at x 866.
    planPipe(p, {QPointF(580, 700), QPointF(605, 700), QPointF(630, 700)}, waste, 2);
    planPipe(p, {QPointF(740, 720), QPointF(800, 720), QPointF(800, 800), QPointF(860, 800)}, waste,
             2);
    p.setFont(ui::sansFont(10));
    p.setPen(waste);
    p.drawText(QRectF(866, 792, 260, 16), Qt::AlignLeft,
               u("Konzentrat %1 m³/h zum Vorfluter").arg(n1(streams[6].flow)));
    // Permeate from both stages joins at y 580 and runs to the CO2 stripper at x 850.
    planPipe(p, {QPointF(570, 610), QPointF(570, 580), QPointF(850, 580)}, pure, 2);
    planPipe(p, {QPointF(685, 660), QPointF(685, 582)}, pure, 1.6);
    const QRectF stripper(850, 540, 60, 90);
    screen::processBox(p, stripper, u("CO2-\nRiese-\nler"), QColor(225, 240, 225));
    // The bypass branches off the well line at x 200, runs below the stages to x 960 and rises to
    // y 590, just under the stripper outlet line.
    planPipe(p, {QPointF(200, 660), QPointF(200, 760), QPointF(960, 760), QPointF(960, 590)}, raw,
             1.8);
    p.setFont(ui::sansFont(10));
    p.setPen(raw);
    // The bypass flow is the well flow minus the osmosis feed, 100 / 0.75, which equals qSoft −
    // 100.
    p.drawText(QPointF(420, 754),
               u("Rohwasser-Bypass %1 m³/h").arg(n1(streams[4].flow - 100 / 0.75)));
    // The stripper outlet runs to x 960 and up into the mixing chamber, whose bottom edge is at
    // 500.
    planPipe(p, {QPointF(910, 585), QPointF(960, 585), QPointF(960, 500)}, pure, 2.4);
    instrument(p, QPointF(420, 630), u("PI"), 21);
    instrument(p, QPointF(620, 560), u("QI"), 22);
    instrument(p, QPointF(990, 700), u("FI"), 23);

    // Mixing, UV, pure-water tank, pumps, elevated tank.
    const QRectF mixing(720, 452, 260, 48);
    // The mixing chamber spans x 720–980. Its top receives the Ostfeld pipe at 760 and the
    // Lindenau pipe at 740.
    screen::processBox(p, mixing, u("Mischwasserkammer"), QColor(235, 235, 235));
    const QRectF uv(1030, 452, 90, 48);
    screen::processBox(p, uv, u("UV-Anlage"), QColor(245, 235, 250), u("400 J/m²"));
    planPipe(p, {QPointF(980, 476), QPointF(1030, 476)}, pure, 2.6);
    planTank(p, QRectF(1170, 430, 110, 90), u("Reinwasserbehälter"), u("2 × 1.000 m³"));
    planPipe(p, {QPointF(1120, 476), QPointF(1170, 476)}, pure, 2.6);
    pumpSymbol(p, QPointF(1340, 500), 14);
    planPipe(p, {QPointF(1280, 500), QPointF(1326, 500)}, pure, 2.6);
    planTank(p, QRectF(1410, 140, 110, 80), u("HB Eichberg"), u("2 × 2.000 m³, 312 m NN"));
    // From the pump, the supply main rises at x 1380 to the elevated tank's left edge at y 180.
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
    // The map is built in a smaller rectangle (20 units in at the sides, 30 at the top) and drawn
    // inside the frame, which leaves room for the caption above it.
    drawTownMap(p, inset.adjusted(1, 1, -1, -1), townMap(inset.adjusted(20, 30, -20, -20)), 0.6);
    p.setFont(ui::sansFont(11, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(inset.left(), inset.top() - 20, inset.width(), 16), Qt::AlignLeft,
               u("Versorgungsgebiet Hochzone"));
    // The supply pipe runs from below the elevated tank's labels, at y 254, down into the top of
    // the inset at y 600.
    planPipe(p, {QPointF(1465, 254), QPointF(1465, 600)}, pure, 2.6);

    // Stream table.
    const QRectF table(50, 860, 760, 190);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(table);
    p.setFont(ui::sansFont(10, true));
    const QStringList head{u("Strom"), u("Q m³/h"),  u("pH"),      u("GH °dH"),
                           u("SI"),    u("Fe mg/l"), u("Mn mg/l"), u("LF µS/cm")};
    // Left offsets of the columns. Headers and cells share them, and a vertical rule is drawn at
    // every offset except 0.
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
        // Nine rows at 18.5 units after a 22 unit header reach 22 + 9 × 18.5 = 188.5. That fits
        // the table's 190 height, so a tenth stream would not fit.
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
        // The last two kinds, chemicals and air, are dashed, matching how those pipes are drawn on
        // the sheet.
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
    // Horizontal rules of the title block. The vertical divider from 110 downward splits the lower
    // rows into two cells each.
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
    // Eight texts, used in pairs. Each row below shows cells[2i] on the left and cells[2i + 1] on
    // the right.
    const QStringList cells{u("Projekt-Nr. 2003-017"),
                            u("Plan-Nr. V-01, Blatt 1 von 1"),
                            u("Maßstab: ohne"),
                            u("Datum: 24.04.2003"),
                            u("Bearbeitet: Mertens"),
                            u("Geprüft:"),
                            u("Index: a"),
                            u("erstellt mit TERVALIN Planer-Tool")};
    const double tops[] = {80, 110, 140, 170};
    // Rows start at offsets 80, 110, 140 and 170, each 30 units high. The two top rows, above 80,
    // hold the large headings drawn before.
    for (int i = 0; i < 4; ++i) {
        p.drawText(QRectF(block.left() + 8, block.top() + tops[i], 200, 30),
                   Qt::AlignLeft | Qt::AlignVCenter, cells[i * 2]);
        p.drawText(QRectF(block.left() + 218, block.top() + tops[i], 200, 30),
                   Qt::AlignLeft | Qt::AlignVCenter, cells[i * 2 + 1]);
    }
    // North arrow and a note on the sheet.
    p.setFont(ui::sansFont(9));
    p.setPen(Qt::black);
    // The note repeats the design flow of the pure water and its saturation index and hardness,
    // all evaluated from stream 8 of plantStreams.
    p.drawText(QRectF(50, 1080, 760, 60), Qt::TextWordWrap,
               u("Hinweis: Volumenströme und Beschaffenheit für den Auslegungspunkt "
                 "(Qh = %1 m³/h, 12 °C). Reinwasser ab Werk: SI %2, Gesamthärte %3 °dH.")
                   .arg(n0(streams[8].flow), n2(water::evaluate(streams[8].a).saturationIndex),
                        n1(water::evaluate(streams[8].a).hardnessDH)));
    p.restore();
}

} // namespace

// clang-format off
std::vector<Picture> plannerPictures()
{
    // Each entry pairs an output file name and a pixel size with the function that draws it. The
    // eight screen pictures are 800 × 600, and the plan is 4000 × 3000, the same 4:3 shape as its
    // 1600 × 1200 sheet.
    return {
        {u("pl_01.jpg"), {800, 600},   pl01},
        {u("pl_02.jpg"), {800, 600},   pl02},
        {u("pl_03.jpg"), {800, 600},   pl03},
        {u("pl_04.jpg"), {800, 600},   pl04},
        {u("pl_05.jpg"), {800, 600},   pl05},
        {u("pl_06.jpg"), {800, 600},   pl06},
        {u("pl_07.jpg"), {800, 600},   pl07},
        {u("pl_08.jpg"), {800, 600},   pl08},
        {u("pl_09.jpg"), {4000, 3000}, pl09},
    };
}
// clang-format on
