#pragma once

#include "forms/artwork/artwork.h"
#include "show/stage_layout.h"
#include "show/twips.h"

#include <QRgb>
#include <QString>
#include <Qt>

#include <optional>
#include <span>
#include <string_view>

// A window layout as data: one row per control, as it stands when the window is created.
namespace layout {

// Every control of the two windows, by what it is for. Rows are keyed by these; a window
// resolves them once into typed pointers.
enum class Role {
    // Main window, menu page
    MenuPanel,       // framed panel behind the menu page
    WordMark,        // the maker's word mark
    SubtitleLabel,   // "technisch wissenschaftliche Software"
    ProductLogo,     // top right of the panel
    MakerCard,       // the maker's card at the left
    ModuleFrame,     // rectangle around the module buttons and the message
    WholeDemoButton, // "Gesamte Demo"; the module buttons 1 to 8 follow in order
    ModuleButton1,
    ModuleButton2,
    ModuleButton3,
    ModuleButton4,
    ModuleButton5,
    ModuleButton6,
    ModuleButton7,
    ModuleButton8,
    ToolsHeading,   // "Zusatz-Tools", over module button 8
    MessageLabel,   // the hint on missing modules, then the running-time estimate
    TitleLabel,     // "Selbstlaufende DEMO"
    StartButton,    // "starten", under the estimate
    DeclineButton,  // "abbrechen", under the estimate
    OrderingButton, // "Bezug"
    EndButton,      // "Ende"
    OfferFrame,     // rectangle around the offer line
    OfferLabel,     // the offer of a test version
    PdfHintLabel,   // shown when a PDF lies in the demo folder
    AddressStrip,   // the maker's web address along the bottom of the panel

    // Main window, the show
    TransportPanel, // the bar at the top; its buttons follow in the order of the operations
    PauseButton,
    BackButton,
    ForwardButton,
    FasterButton,
    SlowerButton,
    CancelButton,
    DisplayArea,     // where the slide is shown
    SlideImage,      // the slide's picture, inside the display area
    CaptionBand,     // the band below the display area
    CaptionLogo,     // the product logo at the band's left
    CaptionLabel,    // the slide's caption
    CaptionBackdrop, // the band's background picture

    // Ordering window
    MakerNameLine,
    StreetLine,
    TownLine,
    TelephoneLine,
    EmailLine,
    PricesNote,   // "Infos und Preise zur Software"
    HomepageNote, // "auf unserer Homepage"
    BackLink,     // "<< zurück": closes the window
    WebAddress1,
    WebAddress2,
    OrderingPanel, // the panel behind everything

    Count
};

inline constexpr int roleCount = static_cast<int>(Role::Count);

// The button of module `n` (1 to 8), or of the whole demonstration for 0.
constexpr Role moduleButton(int n)
{
    return static_cast<Role>(static_cast<int>(Role::WholeDemoButton) + n);
}

// The name a control goes by in messages and in its object name ("captionLabel").
const char* roleName(Role role);

enum class Kind {
    Button,     // graphical command button: face picture with the caption on it
    Label,      // text without a window of its own
    Image,      // picture without a window of its own
    PictureBox, // child window with a background colour and a picture at natural size
    Frame,      // child window that holds other controls
    Shape,      // rectangle outline
};

// Controls of these kinds have a window of their own: they lie above those without.
constexpr bool hasWindow(Kind kind)
{
    return kind == Kind::Button || kind == Kind::PictureBox || kind == Kind::Frame;
}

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

constexpr Qt::Alignment qtAlignment(Align align)
{
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}
enum class Border { None, Sunken }; // sunken: stage_layout::sunkenBorderPixels wide
enum class Cursor { Arrow, Hand };

struct Control {
    Role role = Role::Count;
    Kind kind = Kind::Label;
    std::optional<Role> container; // none: the window's inner area
    twips::Rect rect;
    // Place in the stacking order among the container's children with a window of their own,
    // or among those without: 0 lies in front.
    int depth = 0;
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
    bool stretch = false; // images: scale the picture to the control
    Border border = Border::None;
    Cursor cursor = Cursor::Arrow;
    QString description; // pictures: what they show, for screen readers
    QString shownText; // pictures: the text on them, which screen readers read as their description
};

struct Window {
    std::string_view name;
    QString caption;   // the title, composed with the maker's data
    twips::Rect inner; // client area; left and top are unused
    twips::Rect outer; // outer size the layout was drawn with (frame and title bar included)
    bool sizable = true;
    Colour back;
    Art picture = Art::None;
    Art icon = Art::None;
    std::span<const Control> controls;

    // The row of `role`; every role of the window has one.
    const Control& control(Role role) const;
};

const Window& mainWindow();
const Window& orderingWindow();

} // namespace layout
