#pragma once

#include "charts.h"
#include "classic_ui.h"
#include "water.h"

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// How a picture of the demo is drawn, and the pieces the module screens share: the main window
// of a module, windows inside it, dialogs, framed diagrams and the sample waters.

enum class PictureFormat { Jpeg, Bmp };

// One row of the picture table. The demo scripts name the pictures and hold their captions.
struct Picture {
    QString name; // file name in tvpics, lower case, at most 15 characters
    QSize size{800, 600};
    void (*draw)(QPainter&, const QRect&) = nullptr;
    PictureFormat format = PictureFormat::Jpeg;
    int quality = 85;
};

// Text written in the UTF-8 sources.
inline QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Deterministic numbers for measurement scatter; one generator per slide.
class Random {
public:
    explicit Random(const QString& seed);
    double uniform(); // [0, 1)
    double uniform(double from, double to) { return from + (to - from) * uniform(); }
    double normal(); // mean 0, deviation 1

private:
    std::uint64_t state_;
};

namespace screen {

// The main window of one module.
struct App {
    QString module;   // e.g. "Grundmodul"
    QString document; // the open file, shown in the title; may be empty
    QStringList menus;
    std::vector<ui::ToolItem> tools;
    QStringList status;
    std::vector<int> statusWidths;
    bool childMaximised = true; // the document's own title joins the main title
};

// Draws the whole main window into `r`; returns the area below the toolbar and above the
// status bar.
QRect app(QPainter& p, const QRect& r, const App& a);

// A document window inside the main window; returns its client area.
QRect child(QPainter& p, const QRect& r, const QString& title, bool active = true);

// A dialog box; returns its client area.
QRect dialog(QPainter& p, const QRect& r, const QString& title, bool help = false);

// Buttons right-aligned along the bottom of `client`, the first being the default one.
void dialogButtons(QPainter& p, const QRect& client, const QStringList& captions, int width = 75);

// Buttons stacked at the right of `client`, from its top.
void sideButtons(QPainter& p, const QRect& client, const QStringList& captions, int width = 86);

// A docked panel with a small caption strip; returns the area inside.
QRect dockPanel(QPainter& p, const QRect& r, const QString& title);

// A diagram on a sunken white panel.
void chartPanel(QPainter& p, const QRect& r, const chart::Chart& c);

// An arrow from a to b with a filled head.
void flowArrow(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width = 2.0);

// A rounded process box with its title and an optional detail line below it.
void processBox(QPainter& p, const QRectF& r, const QString& title, const QColor& fill,
                const QString& detail = QString());

// A framed strip with an icon and a short, wrapped text: a hint on yellow, a passed check on
// green or a warning on red.
enum class Note { Hint, Passed, Warning };
void note(QPainter& p, const QRect& r, const QString& text, Note kind);

// The icon and the wrapped text of a message box in the dialog's client area, `height` pixels
// of text from the top.
void message(QPainter& p, const QRect& client, ui::Message kind, const QString& text, int height);

// The print preview: its buttons across the top and the page count in the status bar. Returns
// the grey area the pages lie on.
QRect printPreview(QPainter& p, const QRect& r, const QString& module, const QStringList& status);

// A white sheet of paper with a drop shadow.
void paper(QPainter& p, const QRect& sheet);

// Fills a rectangle with the grey dialog colour or the grey workspace.
void face(QPainter& p, const QRect& r);
void workspace(QPainter& p, const QRect& r);

// Standard menus and toolbars.
QStringList menus(const QString& special1, const QString& special2 = QString());
std::vector<ui::ToolItem> tools(std::initializer_list<ui::Icon> special,
                                const QString& comboText = QString(), int comboWidth = 0);

} // namespace screen

// The sample waters used across the modules. All names and values are invented.
namespace sample {
water::Analysis wellLindenau();  // hard groundwater with excess CO2
water::Analysis wellOstfeld();   // anoxic groundwater with iron, manganese and ammonium
water::Analysis reservoir();     // soft surface water from a reservoir
water::Analysis spring();        // medium-hard spring water
water::Analysis wellGravelPit(); // very hard water with much sulfate
QString placeName();             // the sample utility
} // namespace sample

// Short formatting helpers.
QString n0(double v);
QString n1(double v);
QString n2(double v);
QString n3(double v);
