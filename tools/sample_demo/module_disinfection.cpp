// The module for disinfection and dosing (Desinfektion/Dos.).

#include "module_pictures.h"

#include <cmath>

using ui::Icon;

namespace {

// Builds the application frame shared by the screens of this module: fixed menus, a tool bar of
// seven icons, and a four-part status bar. An empty status list selects the default texts; any
// non-empty list replaces them whole, with no merging. The widths stay at their default here, so a
// caller that passes other texts, as des06 does, sets statusWidths again afterwards.
screen::App disinfectionApp(const QString& document, const QStringList& status = {})
{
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

// The tab order fixes the indices that the pages pass to ui::tabs: 0 for des01, 1 for des02, 2 for
// des03, 3 for des05 and 5 for des06. Inserting or moving a tab shifts which tab each page shows
// as selected.
const QStringList disinfectionTabs{u("&Verfahren"),    u("&Chlor"), u("Chlor&dioxid"),  u("&UV"),
                                   u("D&osierpumpen"), u("&Lager"), u("&Nebenprodukte")};

void des01(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, disinfectionApp(u("Desinfektion Lindenau.tvd")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), disinfectionTabs, 0);
    // Three equal cards share the page width after 40 px of spacing, made up of a 10 px left
    // margin, two 10 px gaps and a 10 px right margin; for a 760 px page each card is 240 px wide.
    const int w = (page.width() - 40) / 3;
    // One card per method: its option texts, the index of the preselected option, and a note shown
    // at the foot of the card.
    struct Card {
        QString title;
        Icon icon;
        QStringList options;
        int checked;
        QString note;
    };
    // The Chlor card preselects option 1, the hypochlorite entry, which matches the NaOCl agent
    // used on the Chlor tab and in the dosing pump dialog.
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
    for (int i = 0; i < 3; ++i) {
        // Card i starts at 10 + i·(w + 10) from the page's left edge, so with w = 240 the cards
        // start at 10, 260 and 510.
        const QRect box(page.left() + 10 + i * (w + 10), page.top() + 8, w, 250);
        ui::groupBox(p, box, QString());
        // The first two cards get true and the UV card (i == 2) gets false; the same i != 2 value
        // is passed as the radios' last argument below.
        ui::checkBox(p, QPoint(box.left() + 10, box.top() + 16), QString(), i != 2);
        ui::icon(p, QPoint(box.left() + 30, box.top() + 14), cards[i].icon);
        ui::label(p, QRect(box.left() + 52, box.top() + 12, w - 60, 20), cards[i].title,
                  Qt::AlignLeft | Qt::AlignVCenter, true);
        // Options are spaced 24 px apart from 48 px below the card top, so the four chlorine
        // options end near 120 px, above the note that starts 64 px from the bottom of the 250 px
        // card.
        for (int k = 0; k < cards[i].options.size(); ++k)
            ui::radio(p, QPoint(box.left() + 16, box.top() + 48 + 24 * k), cards[i].options[k],
                      k == cards[i].checked, i != 2);
        p.setFont(ui::sansFont(10));
        p.setPen(QColor(70, 70, 70));
        // The notes contain explicit line breaks, and word wrap also breaks them within the width
        // w - 20.
        p.drawText(QRect(box.left() + 12, box.bottom() - 64, w - 20, 56), Qt::TextWordWrap,
                   cards[i].note);
    }
    // The water group starts 270 px down, just below the 250 px cards that begin 8 px down plus a
    // 12 px gap, and takes the remaining height less a 10 px bottom margin.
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
    ui::fields(p, QPoint(wd.left() + 12, wd.top() + 24), 100, 70, f1, 28);
    // The second column starts 260 px in and passes 230 as its first width, where the first column
    // passes 100, so the long labels such as the flow time to the last consumer fit.
    ui::fields(p, QPoint(wd.left() + 260, wd.top() + 24), 230, 70, f2, 28);
}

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
    // The starting concentration for the decay is the dose minus the immediate demand shown in the
    // form: 0.35 - 0.08 = 0.27 mg/l.
    const double c0 = 0.35 - 0.08;
    // The rate constant is 0.042 1/h at 20 °C and changes by a factor of 1.07 per degree; at 12 °C
    // it is 0.042 / 1.07^8 ≈ 0.0244 1/h.
    auto k = [](double t) {
        return 0.042 * std::pow(1.07, t - 20);
    };
    // Decay over the 31 h flow time at 12 °C: 0.27 · exp(-0.0244 · 31) ≈ 0.27 · 0.469 ≈ 0.127
    // mg/l, just above the 0.10 mg/l level drawn in the chart.
    const double end12 = c0 * std::exp(-k(12) * 31);
    ui::groupBox(p, QRect(form.left(), form.top() + 230, form.width(), 130), u("Ergebnis"));
    // At 20 °C the rate is 0.042, so 0.27 · exp(-1.302) ≈ 0.073 mg/l. The solution rate is 0.35 ·
    // 240 / 1000 = 0.084, then / 0.13 ≈ 0.646, then / 1.2 ≈ 0.54 l/h, the same figure the dosing
    // pump dialog shows as its delivery rate.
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
        // Each curve starts at the full dose 0.35 at t = 0. The later points sit 0.2 h to the
        // right and begin from 0.27, so the line drops almost vertically by the 0.08 mg/l
        // immediate demand before the slow decay.
        std::vector<QPointF> pts{QPointF(0, 0.35)};
        // There are 49 hourly points from 0 to 48 h, matching the x axis range of 0 to 48.
        for (int t = 0; t <= 48; ++t)
            pts.emplace_back(t + 0.2, c0 * std::exp(-k(temps[i]) * t));
        ch.series.push_back({u("%1 °C").arg(n0(temps[i])), pts, colours[i], 2.0});
    }
    // The horizontal line at 0.10 mg/l is the same value as the network target in des01's form;
    // the curves falling below it before 31 h are the ones that miss the target.
    ch.levels.push_back(
        {false, 0.1, QColor(200, 0, 0), Qt::DashLine, u("Mindestgehalt 0,10 mg/l")});
    // Marks x = 31 h, the flow time given in the form, so each curve's value at the last consumer
    // can be read where it crosses this line.
    ch.levels.push_back({true, 31, QColor(90, 90, 90), Qt::DotLine, u("letzter Verbraucher")});
    ch.legend = chart::Legend::TopRight;
    screen::chartPanel(p,
                       QRect(form.right() + 8, page.top() + 6, page.right() - form.right() - 14,
                             page.height() - 12),
                       ch);
}

void des03(QPainter& p, const QRect& r)
{
    const QRect c = screen::app(p, r, disinfectionApp(u("Desinfektion Lindenau.tvd")));
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), disinfectionTabs, 2);
    const double flow = 240;
    const double dose = 0.20;
    // Chlorine dioxide demand in g/h is the dose in mg/l times the flow in m³/h: 0.20 · 240 = 48
    // g/h.
    const double clo2 = dose * flow;                           // g/h
    // Traced with the shown factors: 48 · 1.68 = 80.64, / 0.075 = 1075.2, / 1.06 ≈ 1014, / 1000 ≈
    // 1.01 l/h.
    const double chlorite = clo2 * 1.68 / 0.075 / 1.06 / 1000; // l/h NaClO2 7.5 %
    // Traced the same way: 48 · 1.35 = 64.8, / 0.09 = 720, / 1.045 ≈ 689, / 1000 ≈ 0.69 l/h.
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
    // The bar's scale runs from 0 to 0.3 mg/l, matching the end labels drawn below, so 0.13 fills
    // 0.13 / 0.3 ≈ 43 % of the bar width.
    const double fraction = 0.13 / 0.3;
    p.fillRect(QRect(bar.left(), bar.top(), static_cast<int>(bar.width() * fraction), bar.height()),
               QColor(80, 180, 90));
    p.setPen(Qt::black);
    p.drawRect(bar);
    // The red limit mark sits at 0.2 / 0.3 ≈ 67 % of the bar width on the same scale. It is 3 px
    // wide, centred on limitX, and reaches 10 px above and below the bar.
    const int limitX = bar.left() + static_cast<int>(bar.width() * 0.2 / 0.3);
    p.fillRect(QRect(limitX - 1, bar.top() - 10, 3, bar.height() + 20), QColor(200, 0, 0));
    p.setFont(ui::sansFont(10));
    p.drawText(QRect(limitX - 60, bar.bottom() + 12, 120, 16), Qt::AlignCenter,
               u("Grenzwert 0,2 mg/l"));
    // This text is fixed: 0.13 / 0.2 = 65 %, so it must be changed by hand along with the value in
    // the fraction above and in the results list.
    p.drawText(QRect(bar.left(), bar.top() - 20, 200, 16), Qt::AlignLeft,
               u("0,13 mg/l (65 % des Grenzwerts)"));
    p.drawText(QRect(bar.left(), bar.bottom() + 12, 40, 16), Qt::AlignLeft, u("0"));
    p.drawText(QRect(bar.right() - 40, bar.bottom() + 12, 40, 16), Qt::AlignRight, u("0,3"));

    // Flow scheme of the generator.
    const QRect scheme(gauge.left(), gauge.bottom() + 12, gauge.width(),
                       page.bottom() - gauge.bottom() - 20);
    p.fillRect(scheme, Qt::white);
    ui::border(p, scheme, ui::Border::Sunken);
    // The save/restore pair confines antialiasing, the pen and the tank brushes to the drawing of
    // the tanks and reactor; the flow arrows and the label after the restore are drawn without
    // them.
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
    // The two feed arrows run from the middle of each tank's right side to points 25 px inside the
    // reactor's top and bottom edges, so they enter the reactor apart from each other.
    screen::flowArrow(p, QPointF(tankA.right(), tankA.center().y()),
                      QPointF(reactor.left(), reactor.top() + 25), QColor(120, 100, 0));
    screen::flowArrow(p, QPointF(tankB.right(), tankB.center().y()),
                      QPointF(reactor.left(), reactor.bottom() - 25), QColor(0, 90, 180));
    // The outlet arrow leaves from the reactor's vertical centre and runs level to 20 px short of
    // the scheme's right edge.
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
    const QRect dc =
        screen::dialog(p, r, u("Dosierpumpe einstellen – Dosierstelle D2 (NaOCl)"), true);
    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 6, dc.width() - 16, 130), u("Pumpe"));
    const std::vector<ui::Field> f{
        {u("Typ"), u("Membranpumpe 2,4 l/h, 10 bar"), QString(), true, true},
        {u("Förderleistung max."), u("2,40"), u("l/h")},
        {u("Hubvolumen"), u("0,33"), u("ml")},
        {u("Hubfrequenz max."), u("120"), u("1/min")},
    };
    ui::fields(p, QPoint(dc.left() + 18, dc.top() + 28), 140, 250, f, 26);
    ui::groupBox(p, QRect(dc.left() + 8, dc.top() + 144, dc.width() - 16, 160), u("Einstellung"));
    ui::label(p, QRect(dc.left() + 18, dc.top() + 168, 110, 20), u("Hublänge:"));
    // The slider positions are fractions of 1 and must match the percent texts in the edits beside
    // them: 0.45 goes with "45", and 0.50 with "50".
    ui::slider(p, QRect(dc.left() + 130, dc.top() + 164, 300, 26), 0.45, 10);
    ui::edit(p, QRect(dc.left() + 446, dc.top() + 166, 60, 20), u("45"), Qt::AlignRight);
    ui::label(p, QRect(dc.left() + 512, dc.top() + 166, 30, 20), u("%"));
    ui::label(p, QRect(dc.left() + 18, dc.top() + 208, 110, 20), u("Hubfrequenz:"));
    ui::slider(p, QRect(dc.left() + 130, dc.top() + 204, 300, 26), 0.50, 10);
    ui::edit(p, QRect(dc.left() + 446, dc.top() + 206, 60, 20), u("50"), Qt::AlignRight);
    ui::label(p, QRect(dc.left() + 512, dc.top() + 206, 30, 20), u("%"));
    ui::label(p, QRect(dc.left() + 18, dc.top() + 248, 200, 20), u("Förderstrom:"));
    // The fixed delivery rate equals the maximum output times both settings: 2.40 · 0.45 · 0.50 =
    // 0.54 l/h, the value des02 derives for the NaOCl solution. The stroke data are consistent
    // with it too, since 0.33 ml · 120/min · 60 ≈ 2.38 l/h, close to the 2.40 maximum.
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
    // The buttons are laid out within the dialog rectangle dc that screen::dialog returned, not
    // the picture rectangle r.
    screen::dialogButtons(p, dc,
                          {QStringLiteral("OK"), QStringLiteral("Abbrechen"), u("Ü&bernehmen")});
}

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
    // The form column is 270 px wide, wider than on the Chlor tab, so the label offset of 114
    // leaves room for the abbreviated transmission label.
    ui::fields(p, QPoint(form.left() + 10, form.top() + 24), 114, 90, f, 30);
    ui::groupBox(p, QRect(form.left(), form.top() + 260, form.width(), 120), u("Nachweis"));
    const std::vector<ui::Field> res{
        {u("Bestrahlung"), u("512"), u("J/m²"), false},
        {u("gefordert"), u("400"), u("J/m²"), false},
    };
    ui::fields(p, QPoint(form.left() + 10, form.top() + 284), 114, 70, res, 30);
    // The note is fixed text; it is correct only while the stated 512 J/m² stays at or above the
    // required 400 J/m².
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
        // Each flow curve is sampled at 29 points across the 70 to 98 % range of the x axis.
        ch.series.push_back({u("%1 m³/h").arg(n0(flows[i])),
                             chart::sample(70, 98, 29,
                                           [&](double t) {
                                               // Dose is taken as proportional to the aging and
                                               // fouling factors, inversely proportional to flow,
                                               // and scaled by (t / 0.88)^1.6 relative to the 88 %
                                               // operating transmission. At t = 88 and 240 m³/h it
                                               // gives 0.8 · 0.9 · 712 ≈ 512.6 J/m², the value in
                                               // the result list and at the marked operating point.
                                               // At 180 m³/h it gives about 683, and at 300 m³/h
                                               // about 410.
                                               return 0.8 * 0.9 * 712 * 240 / flows[i] *
                                                      std::pow((t / 100.0), 1.6) /
                                                      std::pow(0.88, 1.6);
                                           }),
                             colours[i], 2.0});
    }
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

void des06(QPainter& p, const QRect& r)
{
    screen::App app =
        disinfectionApp(u("Lager Lindenau.tvd"), {QStringLiteral("Bereit"), u("Stand 24.03.2003"),
                                                  u("5 Chemikalien"), QStringLiteral("NUM")});
    // The status texts here differ from the defaults, so the widths are replaced after
    // disinfectionApp has set them.
    app.statusWidths = {0, 120, 100, 40};
    const QRect c = screen::app(p, r, app);
    screen::face(p, c);
    const QRect page = ui::tabs(p, c.adjusted(4, 6, -4, -4), disinfectionTabs, 5);
    // Consumption and tank size are in litres, and level is the filled share of the tank from 0 to
    // 1.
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
    // The x range from -0.5 to 4.5 with a step of 1 centres the five bars on whole positions 0 to
    // 4, one per category in the same order as the stock table.
    ch.x = {QString(), -0.5, 4.5, 1, 0};
    ch.x.categories = {u("NaOCl"), u("NaClO2"), u("HCl"), u("NaOH"), u("Phosphat")};
    ch.y = {u("Reichweite in Tagen"), 0, 80, 10, 0};
    chart::Series ok{u("ausreichend"), {}, QColor(110, 170, 230)};
    ok.bars = true;
    chart::Series low{u("nachbestellen"), {}, QColor(230, 110, 90)};
    low.bars = true;
    for (int i = 0; i < 5; ++i) {
        // Days remaining equal the stock on hand divided by daily use. For example, HCl: 1000 ·
        // 0.18 / 17 ≈ 10.6 d, while NaOCl: 420 / 13 ≈ 32.3 d and NaOH: 5500 / 96 ≈ 57.3 d.
        const double days = stock[i].volume * stock[i].level / stock[i].perDay;
        g.rows.push_back({u(stock[i].name), n0(stock[i].perDay), n0(stock[i].volume),
                          n0(stock[i].volume * stock[i].level), n1(days), u(stock[i].delivery)});
        // Below 14 days the range cell (column 4) is highlighted and the bar goes into the red
        // reorder series. With the table as given, only HCl at about 10.6 d falls here.
        if (days < 14) {
            g.background[{i, 4}] = ui::colour::warnCell;
            low.points.emplace_back(i, days);
        } else {
            ok.points.emplace_back(i, days);
        }
    }
    // Both series are always added, even if one stays empty, so the legend keeps both entries.
    ch.series.push_back(ok);
    ch.series.push_back(low);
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

void des07(QPainter& p, const QRect& r)
{
    screen::App app = disinfectionApp(u("Desinfektion Lindenau.tvd"));
    // With the child window not maximised, the frame shows an empty workspace in which the two
    // child windows below are placed side by side.
    app.childMaximised = false;
    const QRect c = screen::app(p, r, app);
    screen::workspace(p, c);
    // The left child is 250 px wide with 4 px margins; the right child starts 3 px after it and
    // takes the remaining width.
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
    // Traced: 1.2^1.1 ≈ 1.222, 0.35^0.45 ≈ 0.624, 1 - exp(-31/12) ≈ 0.924, and 14.5 times their
    // product ≈ 10.2 µg/l. The same expression appears again in the chart lambda and the
    // operating-point note, so all three must change together.
    const double thm =
        14.5 * std::pow(1.2, 1.1) * std::pow(0.35, 0.45) * (1 - std::exp(-31.0 / 12.0));
    // The usage percentage is THM / 50 · 100, which reduces to THM · 2 for the 50 µg/l limit: 10.2
    // · 2 ≈ 20 %.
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
    // There is one curve per DOC value, each sampled at 25 points from 0 to 1.2 mg/l of chlorine;
    // the 1.2 mg/l curve passes through the operating point.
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
    ch.notes.push_back({QPointF(0.35, 14.5 * std::pow(1.2, 1.1) * std::pow(0.35, 0.45) *
                                          (1 - std::exp(-31.0 / 12.0))),
                        u("Betriebspunkt"), Qt::black, Qt::AlignLeft | Qt::AlignTop, true, true});
    ch.legend = chart::Legend::TopLeft;
    // The chart is drawn directly into the child window's client area instead of through
    // screen::chartPanel, as the tab pages do.
    chart::draw(p, QRectF(rc), ch);
}

} // namespace

// clang-format off
std::vector<Picture> disinfectionPictures()
{
    // Each entry ties an output file name and pixel size to the function that paints it. The
    // dialog picture des04 is the only one at 640 × 480 and the only one with the Bmp format set;
    // the others give no format and are 800 × 600.
    return {
        {u("des_01.jpg"), {800, 600}, des01},
        {u("des_02.jpg"), {800, 600}, des02},
        {u("des_03.jpg"), {800, 600}, des03},
        {u("des_04.bmp"), {640, 480}, des04, PictureFormat::Bmp},
        {u("des_05.jpg"), {800, 600}, des05},
        {u("des_06.jpg"), {800, 600}, des06},
        {u("des_07.jpg"), {800, 600}, des07},
    };
}
// clang-format on
