// The main window as it stands when it is created. The rows follow the window from top to
// bottom; the comment on a row gives the control's caption where it has one. Controls the
// window never shows are left out: a list box, an empty label and a picture over the transport
// panel, and the box that measured each slide's picture.

#include "forms/branding.h"
#include "forms/layout.h"

#include <QStringList>

#include <vector>

namespace layout {
namespace {

using C = Colour;
using R = Colour::Role;

// Nine-point Arial, the font of every menu button.
constexpr Font arial9{Face::Arial, 9.0, false};
// The same face and size as a default Font; the transport buttons use it.
constexpr Font sans8{Face::MsSansSerif, 8.25, false};

// Background of the window and of the display area.
constexpr C navy = C::of(0, 0, 128);
// Text colour of the offer line and of the PDF hint.
constexpr C yellow = C::of(255, 255, 0);

// The maker's address and numbers as the card shows them, line by line.
QString makerCardText()
{
    // The card's lines joined with commas into one string, which becomes the card's shownText for
    // screen readers; each number gets a word before it, e.g. "Telefon " before the telephone
    // number.
    return QStringList{branding::makerName,
                       branding::street,
                       branding::postcodeAndTown,
                       QString("Telefon ") + branding::telephone,
                       QString("E-Mail ") + branding::email1,
                       QString("Internet ") + branding::web1}
        .join(", ");
}

// A graphical command button of the menu page.
Control menuButton(Role role, twips::Rect r, int depth, int tab, const char* caption, Art face,
                   Cursor cursor, bool visible = true, bool enabled = true)
{
    // Every menu button is centred in nine-point Arial over its face picture. visible and enabled
    // default to true, so among these rows only the start and decline buttons start hidden, and
    // only the module buttons start disabled.
    return {.role = role,
            .kind = Kind::Button,
            .rect = r,
            .depth = depth,
            .visible = visible,
            .enabled = enabled,
            .tab = tab,
            .caption = caption,
            .font = arial9,
            .align = Align::Centre,
            .picture = face,
            .cursor = cursor};
}

// A module button: disabled until its script is found.
Control moduleButton(int module, twips::Rect r, int depth, int tab, const char* caption,
                     Art face = Art::GlassFace)
{
    // The call is qualified because this local overload hides layout::moduleButton from
    // unqualified lookup; the qualified name finds the role for module 0 to 8, 0 being the whole
    // demonstration. The button is visible, disabled and shows the hand cursor.
    return menuButton(layout::moduleButton(module), r, depth, tab, caption, face, Cursor::Hand,
                      true, false);
}

// A transport button on the panel at the top.
Control transportButton(Role role, int left, int depth, int tab, const char* caption, Art face,
                        C back = {})
{
    // All transport buttons sit in the transport panel at top 40, width 1200 and height 300, so
    // only left varies, from 3600 for pause to 10320 for cancel. A default back colour leaves the
    // button's own background, since create() applies only an explicit one.
    return {.role = role,
            .kind = Kind::Button,
            .container = Role::TransportPanel,
            .rect = {left, 40, 1200, 300},
            .depth = depth,
            .tab = tab,
            .caption = caption,
            .font = sans8,
            .back = back,
            .align = Align::Centre,
            .picture = face};
}

// clang-format off
const std::vector<Control>& rows()
{
    // Built once on first call and kept for the program's life, because the Window's span points
    // into it. Containers come before their children (transport panel, display area, caption
    // band), as buildControls looks parents up among controls already made. Depths count within a
    // container's windowed or windowless group, 0 in front. The transport panel's 15360 width is
    // the drawn outer width, wider than the 15240 inner area. The caption backdrop starts at -40
    // and outgrows its 7000 by 300 band, so the band clips it on every side.
    static const std::vector<Control> table = {
        // Menu page. Depths: windowed controls from Module 7 (0) to the address strip (18),
        // windowless ones from the PDF hint (0) to the menu panel (9).
        {.role = Role::MenuPanel, .kind = Kind::Image, .rect = {600, 645, 14220, 9400}, .depth = 9,
         .picture = Art::MenuPanel, .stretch = true,
         .description = "Hintergrund der Menüseite"},
        {.role = Role::WordMark, .kind = Kind::Image, .rect = {1410, 1350, 5880, 825}, .depth = 8,
         .picture = Art::WordMark, .description = QString("Schriftzug ") + branding::makerName},
        {.role = Role::SubtitleLabel, .kind = Kind::Label, .rect = {1275, 1980, 4245, 285},
         .depth = 7, .tab = 0, .caption = "technisch wissenschaftliche Software",
         .font = {Face::MsSansSerif, 9.75, true}, .text = C::of(0, 0, 128), .transparent = true,
         .align = Align::Centre},
        {.role = Role::ProductLogo, .kind = Kind::PictureBox, .rect = {7605, 1560, 6300, 2205},
         .depth = 17, .tab = 24, .back = C::system(R::WindowBackground), .picture = Art::ProductLogo,
         .description = "TERVALIN-Logo"},
        {.role = Role::MakerCard, .kind = Kind::PictureBox, .rect = {1490, 2990, 3810, 5370},
         .depth = 5, .tab = 23, .picture = Art::MakerCard, .border = Border::Sunken,
         .description = QString("Visitenkarte ") + branding::makerName,
         .shownText = makerCardText()},
        {.role = Role::ModuleFrame, .kind = Kind::Shape, .rect = {5685, 3825, 8595, 4020},
         .depth = 4, .text = C::system(R::WindowText)},
        moduleButton(0, {5925, 4095, 1800, 285}, 14, 14, "Gesamte Demo", Art::LightFace),
        {.role = Role::ToolsHeading, .kind = Kind::Label, .rect = {8400, 4280, 2000, 255},
         .depth = 1, .tab = 33, .caption = "Zusatz-Tools", .font = {Face::ArialNarrow, 9.75, false},
         .text = C::of(0, 128, 128), .transparent = true, .align = Align::Centre},
        moduleButton(1, {5925, 4515, 1800, 285}, 6, 22, "Grundmodul"),
        moduleButton(8, {8200, 4515, 2400, 285}, 1, 30, "GWP / DEW / Planer-Tool"),
        moduleButton(2, {5925, 4845, 1800, 285}, 9, 19, "Entsäuerung"),
        {.role = Role::MessageLabel, .kind = Kind::Label, .rect = {8130, 5130, 5640, 1845},
         .depth = 5, .visible = false, .tab = 3, .font = {Face::Arial, 9.75, false},
         .transparent = true},
        moduleButton(3, {5925, 5175, 1800, 285}, 7, 21, "Mischwasser"),
        moduleButton(4, {5925, 5505, 1800, 285}, 8, 20, "Filtration Fe/Mn"),
        moduleButton(5, {5925, 5835, 1800, 285}, 10, 18, "Desinfektion/Dos."),
        {.role = Role::TitleLabel, .kind = Kind::Label, .rect = {8200, 5940, 4605, 465},
         .depth = 6, .tab = 5, .caption = "Selbstlaufende DEMO", .font = {Face::Arial, 14.25, false},
         .text = C::of(0, 0, 128), .transparent = true, .align = Align::Centre},
        moduleButton(6, {5925, 6165, 1800, 285}, 11, 17, "Rohrleitung/Behälter"),
        menuButton(Role::StartButton, {8670, 6400, 2130, 315}, 15, 4, "starten", Art::LightFace, Cursor::Arrow, false),
        menuButton(Role::DeclineButton, {11130, 6400, 2130, 315}, 4, 26, "abbrechen", Art::LightFace, Cursor::Arrow, false),
        moduleButton(7, {5925, 6490, 1800, 285}, 0, 31, "Osmose"),
        menuButton(Role::OrderingButton, {5925, 7060, 1800, 285}, 13, 15, "Bezug", Art::BlueFace, Cursor::Hand),
        menuButton(Role::EndButton, {5925, 7400, 1800, 285}, 12, 16, "Ende", Art::OrangeFace, Cursor::Hand),
        {.role = Role::OfferFrame, .kind = Kind::Shape, .rect = {5680, 7920, 8600, 400},
         .depth = 2, .text = C::of(0, 0, 0)},
        {.role = Role::OfferLabel, .kind = Kind::Label, .rect = {5720, 7950, 8500, 315},
         .depth = 3, .tab = 32,
         .caption = " Auf Wunsch erhalten Sie auch eine uneingeschränkte Testversion zu dieser Software !",
         .font = {Face::MsSansSerif, 8.25, true}, .text = yellow, .transparent = true,
         .align = Align::Centre},
        {.role = Role::PdfHintLabel, .kind = Kind::Label, .rect = {7000, 8400, 6000, 345},
         .depth = 0, .visible = false, .tab = 34, .caption = "Weitere infos  als .pdf  auf der Demo-CD",
         .font = {Face::MsSansSerif, 9.75, true}, .text = yellow, .transparent = true,
         .align = Align::Centre},
        {.role = Role::AddressStrip, .kind = Kind::PictureBox, .rect = {1095, 9255, 13230, 270},
         .depth = 18, .tab = 25, .picture = Art::AddressStrip,
         .description = QString("Internet-Adresse ") + branding::web1},

        // Transport panel, display area, caption band. The window places the display area and
        // the caption band when it starts (see MainWindow).
        {.role = Role::TransportPanel, .kind = Kind::Frame, .rect = {0, 0, 15360, 390}, .depth = 16,
         .visible = false, .tab = 1, .back = C::of(192, 192, 192)},
        transportButton(Role::PauseButton, 3600, 5, 6, "anhalten", Art::LightFace),
        transportButton(Role::BackButton, 5040, 4, 7, "<<  zurück", Art::TurquoiseFace, C::of(0, 0, 192)),
        transportButton(Role::ForwardButton, 6330, 3, 8, ">>  vor", Art::TurquoiseFace),
        transportButton(Role::FasterButton, 7620, 2, 9, "schneller", Art::LightFace),
        transportButton(Role::SlowerButton, 8880, 1, 10, "langsamer", Art::LightFace),
        transportButton(Role::CancelButton, 10320, 0, 11, "abbrechen", Art::LightFace),
        {.role = Role::DisplayArea, .kind = Kind::PictureBox, .rect = {60, 8460, 705, 405},
         .depth = 2, .tab = 29, .back = navy, .picture = Art::Wallpaper,
         .description = "Anzeigefläche der Folie"},
        {.role = Role::SlideImage, .kind = Kind::Image, .container = Role::DisplayArea,
         .rect = {30, 60, 645, 300}, .depth = 0, .description = "Bild der Folie"},
        {.role = Role::CaptionBand, .kind = Kind::Frame, .rect = {7800, 10400, 7000, 300},
         .depth = 3, .visible = false, .tab = 27, .back = C::system(R::ButtonFace)},
        {.role = Role::CaptionLogo, .kind = Kind::Image, .container = Role::CaptionBand,
         .rect = {200, 160, 1005, 405}, .depth = 0, .visible = false, .picture = Art::DemoLogo,
         .stretch = true, .description = "TERVALIN-Demo-Logo"},
        // The caption is empty until the first slide sets it.
        {.role = Role::CaptionLabel, .kind = Kind::Label, .container = Role::CaptionBand,
         .rect = stage_layout::captionLabel, .depth = 1, .visible = false, .tab = 28,
         .font = {Face::Arial, stage_layout::captionPoints, false}, .text = C::system(R::WindowText),
         .back = C::system(R::WindowBackground), .transparent = true},
        {.role = Role::CaptionBackdrop, .kind = Kind::Image, .container = Role::CaptionBand,
         .rect = {-40, -40, 15400, 1300}, .depth = 2, .picture = Art::LightFace, .stretch = true,
         .description = "Hintergrund der Bildunterschrift"},
    };
    // Callers hold the reference; it stays valid because the table is a function-local static.
    return table;
}
// clang-format on

} // namespace

// Built on first call from the branding strings and the static rows, then handed out by reference.
const Window& mainWindow()
{
    // The caption pads 6 blanks before the title and 149 between it and the web address. inner is
    // the client area applyWindowLayout sizes the window to; outer is 120 twips wider and 405
    // taller, as drawn with frame and title bar.
    static const Window window{.name = "mainWindow",
                               .caption = QString(6, u' ') + "TERVALIN - Demo" +
                                          QString(149, u' ') + branding::web1,
                               .inner = {0, 0, 15240, 10935},
                               .outer = {0, 0, 15360, 11340},
                               .sizable = true,
                               .back = navy,
                               .picture = Art::Wallpaper,
                               .icon = Art::WindowIcon,
                               .controls = rows()};
    return window;
}

} // namespace layout
