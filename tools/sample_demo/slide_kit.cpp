/*
 * Shared drawing and data helpers for the demo slides. Random gives a repeatable number sequence
 * from a text seed. screen paints mock application windows, dialogs and panels through the ui
 * helpers, and most of its functions return the rectangle left for content, where callers nest
 * further drawing. sample holds fixed water analyses, and n0 to n3 format numbers with a fixed
 * count of decimals.
 */
#include "slide_kit.h"

#include <QPolygonF>

#include <cmath>

Random::Random(const QString& seed)
    : state_(0x9E3779B97F4A7C15ull)
{
    // Each UTF-16 unit of the seed is mixed into the state in order, so the same seed always gives
    // the same sequence.
    for (QChar c : seed)
        state_ = (state_ ^ c.unicode()) * 0x100000001B3ull;
}

// Each call advances the state by a fixed step and scrambles a copy, so a value depends only on
// the seed and the number of earlier draws.
double Random::uniform()
{
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits, scaled by 2^-53, give a value from 0 up to but not including 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// Box–Muller: two uniforms give one standard normal value. The floor of 1e-12 keeps the logarithm
// finite when uniform returns 0.
double Random::normal()
{
    const double u1 = std::max(uniform(), 1e-12);
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

namespace screen {

// Builds the main window from the top down: frame and title, menu bar, tool bar, status bar. Each
// takes its strip from the client area, and the rest is returned for the slide's content.
QRect app(QPainter& p, const QRect& r, const App& a)
{
    QString title = QStringLiteral("TERVALIN ") + a.module;
    if (!a.document.isEmpty())
        title += a.childMaximised ? QStringLiteral(" - [") + a.document + QStringLiteral("]")
                                  : QStringLiteral(" - ") + a.document;
    QRect client = ui::window(p, r, title, ui::Frame::Main);
    // A maximised child shares the main window. Its name goes in brackets in the title, its window
    // buttons move into the menu bar, and menuBar is passed 18.
    const bool joined = a.childMaximised && !a.document.isEmpty();
    client = ui::menuBar(p, client, a.menus, joined ? 18 : 0);
    if (joined) {
        // The document's own buttons at the right end of the menu bar.
        const int y = client.top() - 17;
        int x = client.right() - 16;
        for (int i = 0; i < 3; ++i) {
            const QRect b(x, y, 16, 14);
            p.fillRect(b, ui::colour::face);
            ui::border(p, b, ui::Border::Raised);
            if (i == 0) {
                p.save();
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(QPen(Qt::black, 1.4));
                p.drawLine(QPointF(b.left() + 4.5, b.top() + 3.5),
                           QPointF(b.right() - 4.5, b.bottom() - 3.5));
                p.drawLine(QPointF(b.right() - 4.5, b.top() + 3.5),
                           QPointF(b.left() + 4.5, b.bottom() - 3.5));
                p.restore();
            } else if (i == 1) {
                p.setPen(Qt::black);
                p.drawRect(b.adjusted(5, 3, -4, -6));
                p.drawRect(b.adjusted(3, 6, -6, -3));
            } else {
                p.fillRect(QRect(b.left() + 4, b.bottom() - 4, 6, 2), Qt::black);
            }
            x -= i == 0 ? 18 : 16;
        }
        ui::icon(p, QPoint(client.left() + 2, y - 1), ui::Icon::Document);
    }
    client = ui::toolBar(p, client, a.tools);
    client = ui::statusBar(p, client, a.status, a.statusWidths);
    return client;
}

QRect child(QPainter& p, const QRect& r, const QString& title, bool active)
{
    return ui::window(p, r, title, ui::Frame::Child, active);
}

QRect dialog(QPainter& p, const QRect& r, const QString& title, bool help)
{
    return ui::window(p, r, title, ui::Frame::Dialog, true, help);
}

void dialogButtons(QPainter& p, const QRect& client, const QStringList& captions, int width)
{
    // Buttons are right-aligned 10 px from the client's right and bottom edges and laid out from
    // the last caption leftward, 6 px apart, so captions keep their order left to right. Only the
    // first gets true as the fourth argument. Example: with right edge 399 and width 75, the last
    // button spans 315 to 389.
    int x = client.right() - 10 - width + 1;
    for (int i = static_cast<int>(captions.size()) - 1; i >= 0; --i) {
        ui::button(p, QRect(x, client.bottom() - 10 - 23 + 1, width, 23), captions[i], i == 0);
        x -= width + 6;
    }
}

void sideButtons(QPainter& p, const QRect& client, const QStringList& captions, int width)
{
    // A column of buttons at the right, 23 px tall on a 29 px pitch. An empty caption leaves a 12
    // px gap instead of a button.
    int y = client.top() + 10;
    for (int i = 0; i < captions.size(); ++i) {
        if (captions[i].isEmpty()) {
            y += 12;
            continue;
        }
        ui::button(p, QRect(client.right() - 10 - width + 1, y, width, 23), captions[i], i == 0);
        y += 29;
    }
}

QRect dockPanel(QPainter& p, const QRect& r, const QString& title)
{
    p.fillRect(r, ui::colour::face);
    ui::border(p, r, ui::Border::ThinRaised);
    // A 16 px title strip with a small close box at its right end. The returned area lies below
    // the strip, inset 3 px from the panel's edges.
    const QRect strip(r.left() + 3, r.top() + 3, r.width() - 6, 16);
    ui::label(p, strip.adjusted(3, 0, -20, 0), title, Qt::AlignLeft | Qt::AlignVCenter, true);
    const QRect close(strip.right() - 13, strip.top() + 2, 13, 12);
    ui::border(p, close, ui::Border::ThinRaised);
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(close.left() + 3, close.top() + 3, close.right() - 3, close.bottom() - 3);
    p.drawLine(close.right() - 3, close.top() + 3, close.left() + 3, close.bottom() - 3);
    p.restore();
    return QRect(r.left() + 3, strip.bottom() + 3, r.width() - 6, r.bottom() - strip.bottom() - 5);
}

void chartPanel(QPainter& p, const QRect& r, const chart::Chart& c)
{
    p.fillRect(r, Qt::white);
    ui::border(p, r, ui::Border::Sunken);
    // The chart is drawn 2 px inside the sunken border so it does not cover the border.
    chart::draw(p, QRectF(r.adjusted(2, 2, -2, -2)), c);
}

void flowArrow(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, width));
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF unit = d / len;
    const QPointF normal(-unit.y(), unit.x());
    // The shaft stops 9 px short of the tip so a wide pen does not poke through the head, which is
    // 9 px long and 9 px across. a and b must differ, since the direction is divided by their
    // distance.
    const QPointF base = b - unit * 9.0;
    p.drawLine(a, base);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF() << b << base + normal * 4.5 << base - normal * 4.5);
    p.restore();
}

void processBox(QPainter& p, const QRectF& r, const QString& title, const QColor& fill,
                const QString& detail)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(r, 5, 5);
    p.setPen(Qt::black);
    p.setFont(ui::sansFont(11, true));
    // Without detail, the title is centred in the whole box. With detail, the title takes the top
    // half and the detail starts 2 px above the middle.
    p.drawText(r.adjusted(4, 4, -4, detail.isEmpty() ? -4 : -r.height() / 2),
               Qt::AlignCenter | Qt::TextWordWrap, title);
    if (!detail.isEmpty()) {
        p.setFont(ui::sansFont(10));
        p.drawText(r.adjusted(4, r.height() / 2 - 2, -4, -4),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, detail);
    }
    p.restore();
}

void note(QPainter& p, const QRect& r, const QString& text, Note kind)
{
    // Any kind other than Hint or Passed is drawn as a warning.
    const QColor fill = kind == Note::Hint     ? ui::colour::info
                        : kind == Note::Passed ? ui::colour::okCell
                                               : ui::colour::warnCell;
    const ui::Icon icon = kind == Note::Hint     ? ui::Icon::Help
                          : kind == Note::Passed ? ui::Icon::Check
                                                 : ui::Icon::Warning;
    p.fillRect(r, fill);
    ui::border(p, r, ui::Border::ThinSunken);
    ui::icon(p, QPoint(r.left() + 7, r.top() + (r.height() - 16) / 2), icon);
    p.setFont(ui::sansFont(11));
    p.setPen(ui::colour::text);
    p.drawText(r.adjusted(30, 2, -6, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               text);
}

void message(QPainter& p, const QRect& client, ui::Message kind, const QString& text, int height)
{
    ui::messageIcon(p, QPoint(client.left() + 14, client.top() + 14), kind);
    p.setFont(ui::sansFont(11));
    p.setPen(ui::colour::text);
    // The text starts 62 px in, right of the icon, in a box whose height the caller gives.
    p.drawText(QRect(client.left() + 62, client.top() + 12, client.width() - 76, height),
               Qt::TextWordWrap, text);
}

QRect printPreview(QPainter& p, const QRect& r, const QString& module, const QStringList& status)
{
    const QRect c =
        ui::window(p, r, QStringLiteral("TERVALIN ") + module + QStringLiteral(" - Druckvorschau"),
                   ui::Frame::Main);
    const QRect bar(c.left(), c.top(), c.width(), 30);
    p.fillRect(bar, ui::colour::face);
    const QStringList buttons{u("&Drucken..."),  u("&Nächste"),    u("&Vorherige"),
                              u("&Zwei Seiten"), u("Ver&größern"), u("Verk&leinern"),
                              u("&Schließen")};
    int x = bar.left() + 4;
    // Seven buttons in a row, the first 76 px wide and the rest 72, with 3 px between them. Only
    // the third gets false as the fifth argument.
    for (int i = 0; i < buttons.size(); ++i) {
        const int w = i == 0 ? 76 : 72;
        ui::button(p, QRect(x, bar.top() + 4, w, 22), buttons[i], false, i != 2);
        x += w + 3;
    }
    // One status pane per text, the first with width 0 and the others 100. The area between the
    // button bar and the status bar becomes the preview's workspace.
    std::vector<int> widths(static_cast<size_t>(status.size()), 100);
    if (!widths.empty())
        widths.front() = 0;
    const QRect area = ui::statusBar(
        p, QRect(c.left(), bar.bottom() + 1, c.width(), c.bottom() - bar.bottom()), status, widths);
    p.fillRect(area, ui::colour::workspace);
    return area;
}

void paper(QPainter& p, const QRect& sheet)
{
    // The shadow is drawn first, offset 4 px, so the sheet covers all of it but its right and
    // bottom edges. The outline shrinks by 1 px to stay inside the sheet.
    p.fillRect(sheet.translated(4, 4), QColor(40, 40, 40));
    p.fillRect(sheet, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(sheet.adjusted(0, 0, -1, -1));
}

void face(QPainter& p, const QRect& r)
{
    p.fillRect(r, ui::colour::face);
}

void workspace(QPainter& p, const QRect& r)
{
    p.fillRect(r, ui::colour::workspace);
}

QStringList menus(const QString& special1, const QString& special2)
{
    // The menus keep a fixed frame: Datei, Bearbeiten and Ansicht, then the module's menus, then
    // Extras, Fenster and the help menu. special1 is always added; special2 only when it is not
    // empty.
    QStringList m{QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"),
                  QStringLiteral("&Ansicht")};
    m << special1;
    if (!special2.isEmpty())
        m << special2;
    m << QStringLiteral("E&xtras") << QStringLiteral("&Fenster") << QStringLiteral("&?");
    return m;
}

std::vector<ui::ToolItem> tools(std::initializer_list<ui::Icon> special, const QString& comboText,
                                int comboWidth)
{
    using ui::Icon;
    // The standard file, print and edit groups come first, then the module's icons. The combo box
    // and its separator are added only when comboText is set, and help always ends the bar.
    std::vector<ui::ToolItem> t{{Icon::New},       {Icon::Open},     {Icon::Save},
                                {Icon::Separator}, {Icon::Print},    {Icon::Preview},
                                {Icon::Separator}, {Icon::Cut},      {Icon::Copy},
                                {Icon::Paste},     {Icon::Separator}};
    for (Icon i : special)
        t.push_back({i});
    t.push_back({Icon::Separator});
    if (!comboText.isEmpty()) {
        t.push_back({Icon::None, comboText, comboWidth});
        t.push_back({Icon::Separator});
    }
    t.push_back({Icon::Help});
    return t;
}

} // namespace screen

namespace sample {

// Fixed analyses of the sample utility's sources. pureWater starts from this one, and roFeed
// starts from wellGravelPit.
water::Analysis wellLindenau()
{
    water::Analysis a;
    a.temperature = 10.5;
    a.pH = 6.95;
    a.ks43 = 4.20;
    a.calcium = 100.0;
    a.magnesium = 14.5;
    a.sodium = 18.2;
    a.potassium = 2.4;
    a.ammonium = 0.05;
    a.iron = 0.02;
    a.manganese = 0.005;
    a.chloride = 38.0;
    a.sulfate = 66.0;
    a.nitrate = 21.0;
    a.oxygen = 6.8;
    a.silica = 14.0;
    a.doc = 0.9;
    return a;
}

water::Analysis wellOstfeld()
{
    water::Analysis a;
    a.temperature = 11.0;
    a.pH = 6.60;
    a.ks43 = 2.10;
    a.calcium = 52.0;
    a.magnesium = 8.4;
    a.sodium = 14.0;
    a.potassium = 3.1;
    a.ammonium = 0.32;
    a.iron = 2.80;
    a.manganese = 0.42;
    a.chloride = 24.0;
    a.sulfate = 62.0;
    a.nitrate = 0.5;
    a.oxygen = 0.3;
    a.silica = 21.0;
    a.doc = 2.1;
    return a;
}

water::Analysis reservoir()
{
    water::Analysis a;
    a.temperature = 7.5;
    a.pH = 7.30;
    a.ks43 = 0.45;
    a.calcium = 12.5;
    a.magnesium = 2.8;
    a.sodium = 6.1;
    a.potassium = 1.2;
    a.chloride = 9.8;
    a.sulfate = 15.5;
    a.nitrate = 6.2;
    a.oxygen = 11.2;
    a.silica = 5.2;
    a.doc = 2.4;
    return a;
}

water::Analysis spring()
{
    water::Analysis a;
    a.temperature = 9.0;
    a.pH = 7.45;
    a.ks43 = 2.85;
    a.calcium = 62.0;
    a.magnesium = 9.8;
    a.sodium = 8.5;
    a.potassium = 1.5;
    a.chloride = 15.2;
    a.sulfate = 38.0;
    a.nitrate = 12.4;
    a.oxygen = 9.5;
    a.silica = 9.8;
    a.doc = 0.7;
    return a;
}

water::Analysis wellGravelPit()
{
    water::Analysis a;
    a.temperature = 12.0;
    a.pH = 7.15;
    a.ks43 = 5.10;
    a.calcium = 150.0;
    a.magnesium = 30.0;
    a.sodium = 45.0;
    a.potassium = 4.2;
    a.chloride = 88.0;
    a.sulfate = 185.0;
    a.nitrate = 38.0;
    a.oxygen = 7.2;
    a.silica = 18.0;
    a.doc = 1.2;
    return a;
}

QString placeName()
{
    return QStringLiteral("Wasserwerk Lindenau");
}

} // namespace sample

// n0 to n3 round through ui::num to 0, 1, 2 or 3 decimals.
QString n0(double v)
{
    return ui::num(v, 0);
}
QString n1(double v)
{
    return ui::num(v, 1);
}
QString n2(double v)
{
    return ui::num(v, 2);
}
QString n3(double v)
{
    return ui::num(v, 3);
}
