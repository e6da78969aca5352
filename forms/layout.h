#pragma once

#include "forms/artwork/artwork.h"
#include "forms/twips.h"

#include <QRgb>
#include <QString>

#include <span>
#include <string_view>

// A window layout as data: one row per control, as it stands when the window is created.
namespace layout {

enum class Kind {
    Button,     // graphical command button: face picture with the caption on it
    Label,      // text without a window of its own
    Image,      // picture without a window of its own
    PictureBox, // child window with a background colour and a picture at natural size
    Frame,      // child window that holds other controls
    Shape,      // rectangle outline
    ListBox,    // list of text lines
};

enum class Face { MsSansSerif, Arial, ArialNarrow };

struct Font {
    Face face = Face::MsSansSerif;
    double points = 8.25;
    bool bold = false;
};

struct Colour {
    enum class Role { Default, Rgb, ButtonText, ButtonFace, WindowText, WindowBackground };
    Role role = Role::Default;
    QRgb rgb = 0;

    static constexpr Colour of(int r, int g, int b) { return {Role::Rgb, qRgb(r, g, b)}; }
    static constexpr Colour system(Role r) { return {r, 0}; }
};

enum class Align { Left, Centre, Right };
enum class Border { None, Sunken };

// The standard sunken border is two pixels wide on every side.
inline constexpr int sunkenBorderPixels = 2;
enum class Cursor { Arrow, Hand };

struct ControlId {
    std::string_view name;
    int index = -1; // -1: not an element of a control array

    friend bool operator==(const ControlId&, const ControlId&) = default;
};

struct Control {
    ControlId id;
    Kind kind = Kind::Label;
    std::string_view container; // empty: the window's inner area
    twips::Rect rect;
    bool visible = true;
    bool enabled = true;
    int tab = -1;    // place in the focus order; -1: none
    QString caption; // exact, blanks included
    Font font;
    Colour text;
    Colour back;
    bool transparent = false;
    Align align = Align::Left;
    Art picture = Art::None;
    bool stretch = false;  // images: scale the picture to the control
    bool autoSize = false; // picture boxes: follow the picture's size
    Border border = Border::None;
    Cursor cursor = Cursor::Arrow;
};

// Children of one container, front to back, each group separately: controls with a window of
// their own always lie above those without.
struct Stacking {
    std::string_view container;
    std::span<const ControlId> windowed;
    std::span<const ControlId> windowless;
};

struct Window {
    std::string_view name;
    twips::Rect inner; // client area; left and top are unused
    twips::Rect outer; // outer size the layout was drawn with (frame and title bar included)
    bool sizable = true;
    Colour back;
    Art picture = Art::None;
    Art icon = Art::None;
    std::span<const Control> controls;
    std::span<const Stacking> stacking;
};

const Window& tvDemoWindow();
const Window& subsWindow();

// The window captions carry the maker's data and are composed at start.
QString tvDemoCaption();
QString subsCaption();

} // namespace layout
