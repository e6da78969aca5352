#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

// The controls of a classic grey desktop program, drawn with QPainter at their usual pixel
// sizes: window frames with blue title bars, menus, toolbars, status bars, entry fields,
// buttons, tabs, grids and trees. Every function draws into the rectangle it is given.
namespace ui {

namespace colour {
inline const QColor face(212, 208, 200);
inline const QColor light(255, 255, 255);
inline const QColor shadow(128, 128, 128);
inline const QColor darkShadow(64, 64, 64);
inline const QColor text(0, 0, 0);
inline const QColor greyText(128, 128, 128);
inline const QColor selection(10, 36, 106);
inline const QColor titleFrom(10, 36, 106);
inline const QColor titleTo(166, 202, 240);
inline const QColor inactiveFrom(128, 128, 128);
inline const QColor inactiveTo(192, 192, 192);
inline const QColor workspace(128, 128, 128);
inline const QColor desktop(58, 110, 165);
inline const QColor info(255, 255, 225);
inline const QColor warnCell(255, 200, 200);
inline const QColor okCell(210, 240, 210);
inline const QColor inputCell(255, 255, 220);
inline const QColor amberCell(255, 236, 160);
} // namespace colour

QFont sansFont(int pixels, bool bold = false);
QFont narrowFont(int pixels, bool bold = false);
QFont monoFont(int pixels, bool bold = false);
QFont serifFont(int pixels, bool bold = false, bool italic = false);

// A number with a decimal comma and `decimals` places; thousands are not grouped.
QString num(double value, int decimals);

enum class Border { Raised, Sunken, Window, ThinRaised, ThinSunken, Etched, Pressed };
void border(QPainter& p, const QRect& r, Border kind);

enum class Icon {
    None,
    Separator,
    New,
    Open,
    Save,
    Print,
    Preview,
    Cut,
    Copy,
    Paste,
    Undo,
    Calculate,
    Chart,
    Table,
    Flask,
    Drop,
    Report,
    Help,
    Zoom,
    Options,
    Pump,
    Filter,
    Membrane,
    Pipe,
    Tank,
    Database,
    Export,
    Folder,
    Document,
    Well,
    Air,
    Lamp,
    Check,
    Warning,
    Network,
};
// Draws a 16 x 16 icon with its top left at `at`.
void icon(QPainter& p, QPoint at, Icon kind);

enum class Frame {
    Main,   // icon, minimise, maximise and close
    Child,  // the same for a window inside the main window
    Dialog, // close only (and optionally help)
    Tool,   // small caption, close only
};
// Draws the frame and title bar; returns the client area.
QRect window(QPainter& p, const QRect& outer, const QString& title, Frame kind, bool active = true,
             bool helpButton = false);

// Menu bar across the top of `area`; '&' marks the underlined letter. Returns the area below.
QRect menuBar(QPainter& p, const QRect& area, const QStringList& items, int indent = 0);

struct ToolItem {
    Icon icon = Icon::None;
    QString combo{}; // a drop-down box instead of a button when not empty
    int comboWidth = 0;
    bool down = false;
};
QRect toolBar(QPainter& p, const QRect& area, const std::vector<ToolItem>& items);

// Status bar across the bottom of `area`; a width of 0 takes the rest. Returns the area above.
QRect statusBar(QPainter& p, const QRect& area, const QStringList& panes,
                const std::vector<int>& widths);

void groupBox(QPainter& p, const QRect& r, const QString& title);
void label(QPainter& p, const QRect& r, const QString& s,
           int align = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false,
           const QColor& colour = colour::text);
void edit(QPainter& p, const QRect& r, const QString& s, int align = Qt::AlignRight,
          bool enabled = true, bool caret = false);
// A field that shows a calculated value: grey like the dialog, black text.
void readOnly(QPainter& p, const QRect& r, const QString& s, int align = Qt::AlignRight);
void combo(QPainter& p, const QRect& r, const QString& s, bool enabled = true);
void spin(QPainter& p, const QRect& r, const QString& s);
void button(QPainter& p, const QRect& r, const QString& s, bool isDefault = false,
            bool enabled = true);
void checkBox(QPainter& p, QPoint at, const QString& s, bool checked, bool enabled = true);
void radio(QPainter& p, QPoint at, const QString& s, bool checked, bool enabled = true);
// Tabs across the top of `r`; returns the page area inside the tab frame.
QRect tabs(QPainter& p, const QRect& r, const QStringList& titles, int current);
void scrollBar(QPainter& p, const QRect& r, Qt::Orientation o, double position, double length);
void progress(QPainter& p, const QRect& r, double fraction);
void slider(QPainter& p, const QRect& r, double position, int ticks);

enum class Message { Information, Warning, Question, Error };
void messageIcon(QPainter& p, QPoint at, Message kind); // 32 x 32

// A list or spreadsheet grid inside a sunken border, with header buttons.
struct Grid {
    QStringList headers;
    std::vector<int> widths; // pixels; the last column takes the rest when 0
    std::vector<QStringList> rows;
    std::vector<int> align; // per column; left when missing
    int selected = -1;
    bool lines = true;       // spreadsheet lines between cells
    bool rowHeaders = false; // grey numbered column on the left
    int rowHeight = 17;
    int fontPixels = 11;
    std::vector<int> sectionRows;                     // rows drawn as bold section headings on grey
    std::map<std::pair<int, int>, QColor> background; // (row, column) -> colour
    std::map<std::pair<int, int>, QColor> foreground;
    std::pair<int, int> current{-1, -1}; // cell with the focus frame
    bool vScroll = true;                 // a vertical scroll bar when the rows do not fit
};
void grid(QPainter& p, const QRect& r, const Grid& g);

struct TreeItem {
    int depth = 0;
    QString text;
    Icon icon = Icon::Folder;
    bool expanded = true;
    bool hasChildren = false;
    bool selected = false;
};
void tree(QPainter& p, const QRect& r, const std::vector<TreeItem>& items);

// Labelled entry fields in a column: label, field, unit. Returns the y below the last row.
struct Field {
    QString label;
    QString value;
    QString unit;
    bool editable = true; // false: a calculated value in a read-only field
    bool isCombo = false;
};
int fields(QPainter& p, QPoint at, int labelWidth, int editWidth, const std::vector<Field>& rows,
           int rowStep = 24, bool caretOnFirst = false);

// A yellow tooltip box with its top left at `at`.
void tooltip(QPainter& p, QPoint at, const QString& s);

// A drop-down menu opened under a menu title, with one highlighted row.
void popupMenu(QPainter& p, QPoint at, const QStringList& items, int highlighted, int width);

} // namespace ui
