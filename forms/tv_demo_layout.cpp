// The main window as it stands when it is created.

#include "forms/branding.h"
#include "forms/layout.h"

#include <vector>

namespace layout {
namespace {

using C = Colour;
using R = Colour::Role;

// arial9 is the font of every menu button, sans8 the font of every transport button.
constexpr Font arial9{Face::Arial, 9.0, false};
constexpr Font sans8{Face::MsSansSerif, 8.25, false};

// The window's background, and that of List2, Picture1 and Picture6.
constexpr C navy = C::of(0, 0, 128);
// The text colour of Label7 and Label8.
constexpr C yellow = C::of(255, 255, 0);

// Gives the rows a short form for the ids of indexed controls such as element 3 of Command1.
ControlId cmd(std::string_view name, int index)
{
    return {name, index};
}

// A graphical command button of the menu page.
Control menuButton(ControlId id, twips::Rect r, int tab, const char* caption, Art face,
                   Cursor cursor, bool visible = true, bool enabled = true)
{
    // Menu buttons are Arial 9 and centred, with the picture as their face. visible and enabled
    // default to true, but every Command1 button is passed enabled false and both Command2 buttons
    // are passed visible false.
    return {.id = id,
            .kind = Kind::Button,
            .rect = r,
            .visible = visible,
            .enabled = enabled,
            .tab = tab,
            .caption = caption,
            .font = arial9,
            .align = Align::Centre,
            .picture = face,
            .cursor = cursor};
}

// A transport button on the panel at the top.
Control transportButton(int index, int left, int tab, const char* caption, Art face, C back = {})
{
    // Every transport button is an element of Command5 inside Frame2, 1200 × 300 twips at top 40,
    // with only its left edge and tab index given. Only the back-step button is given a back
    // colour; the others keep the default Colour.
    return {.id = {"Command5", index},
            .kind = Kind::Button,
            .container = "Frame2",
            .rect = {left, 40, 1200, 300},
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
    // Built once, on the first call; holds 43 controls, and children name their parent in
    // .container. The Command1 column stands at left 5925, 1800 × 285 twips (120 × 19 pixels),
    // except element 8, which sits at 8200, 2400 wide, under Label2. Frame2, Frame3 and several of
    // their children start hidden.
    static const std::vector<Control> table = {
        // Menu page
        {.id = {"Image1"}, .kind = Kind::Image, .rect = {600, 645, 14220, 9400},
         .picture = Art::MenuPanel, .stretch = true},
        {.id = {"Image2"}, .kind = Kind::Image, .rect = {1410, 1350, 5880, 825},
         .picture = Art::WordMark},
        {.id = {"Label6"}, .kind = Kind::Label, .rect = {1275, 1980, 4245, 285}, .tab = 0,
         .caption = "technisch wissenschaftliche Software", .font = {Face::MsSansSerif, 9.75, true},
         .text = C::of(0, 0, 128), .transparent = true, .align = Align::Centre},
        {.id = {"Picture3"}, .kind = Kind::PictureBox, .rect = {7605, 1560, 6300, 2205}, .tab = 24,
         .back = C::system(R::WindowBackground), .picture = Art::ProductLogo},
        {.id = {"Picture2"}, .kind = Kind::PictureBox, .rect = {1490, 2990, 3810, 5370}, .tab = 23,
         .picture = Art::MakerCard, .border = Border::Sunken},
        {.id = {"Shape1"}, .kind = Kind::Shape, .rect = {5685, 3825, 8595, 4020},
         .text = C::system(R::WindowText)},
        menuButton(cmd("Command1", 0), {5925, 4095, 1800, 285}, 14, "Gesamte Demo", Art::LightFace, Cursor::Hand, true, false),
        {.id = {"Label2"}, .kind = Kind::Label, .rect = {8400, 4280, 2000, 255}, .tab = 33,
         .caption = "Zusatz-Tools", .font = {Face::ArialNarrow, 9.75, false},
         .text = C::of(0, 128, 128), .transparent = true, .align = Align::Centre},
        menuButton(cmd("Command1", 1), {5925, 4515, 1800, 285}, 22, "Grundmodul", Art::GlassFace, Cursor::Hand, true, false),
        menuButton(cmd("Command1", 8), {8200, 4515, 2400, 285}, 30, "GWP / DEW / Planer-Tool", Art::GlassFace, Cursor::Hand, true, false),
        menuButton(cmd("Command1", 2), {5925, 4845, 1800, 285}, 19, "Entsäuerung", Art::GlassFace, Cursor::Hand, true, false),
        {.id = {"Label11"}, .kind = Kind::Label, .rect = {8130, 5130, 5640, 1845}, .visible = false,
         .tab = 3, .font = {Face::Arial, 9.75, false}, .transparent = true},
        menuButton(cmd("Command1", 3), {5925, 5175, 1800, 285}, 21, "Mischwasser", Art::GlassFace, Cursor::Hand, true, false),
        menuButton(cmd("Command1", 4), {5925, 5505, 1800, 285}, 20, "Filtration Fe/Mn", Art::GlassFace, Cursor::Hand, true, false),
        menuButton(cmd("Command1", 5), {5925, 5835, 1800, 285}, 18, "Desinfektion/Dos.", Art::GlassFace, Cursor::Hand, true, false),
        {.id = {"Label3"}, .kind = Kind::Label, .rect = {8200, 5940, 4605, 465}, .tab = 5,
         .caption = "Selbstlaufende DEMO", .font = {Face::Arial, 14.25, false},
         .text = C::of(0, 0, 128), .transparent = true, .align = Align::Centre},
        menuButton(cmd("Command1", 6), {5925, 6165, 1800, 285}, 17, "Rohrleitung/Behälter", Art::GlassFace, Cursor::Hand, true, false),
        menuButton(cmd("Command2", 1), {8670, 6400, 2130, 315}, 4, "starten", Art::LightFace, Cursor::Arrow, false),
        menuButton(cmd("Command2", 2), {11130, 6400, 2130, 315}, 26, "abbrechen", Art::LightFace, Cursor::Arrow, false),
        menuButton(cmd("Command1", 7), {5925, 6490, 1800, 285}, 31, "Osmose", Art::GlassFace, Cursor::Hand, true, false),
        menuButton(cmd("Command3", 1), {5925, 7060, 1800, 285}, 15, "Bezug", Art::BlueFace, Cursor::Hand),
        menuButton(cmd("Command3", 2), {5925, 7400, 1800, 285}, 16, "Ende", Art::OrangeFace, Cursor::Hand),
        {.id = {"Shape2"}, .kind = Kind::Shape, .rect = {5680, 7920, 8600, 400},
         .text = C::of(0, 0, 0)},
        {.id = {"Label7"}, .kind = Kind::Label, .rect = {5720, 7950, 8500, 315}, .tab = 32,
         .caption = " Auf Wunsch erhalten Sie auch eine uneingeschränkte Testversion zu dieser Software !",
         .font = {Face::MsSansSerif, 8.25, true}, .text = yellow, .transparent = true,
         .align = Align::Centre},
        {.id = {"Label8"}, .kind = Kind::Label, .rect = {7000, 8400, 6000, 345}, .visible = false,
         .tab = 34, .caption = "Weitere infos  als .pdf  auf der Demo-CD",
         .font = {Face::MsSansSerif, 9.75, true}, .text = yellow, .transparent = true,
         .align = Align::Centre},
        {.id = {"Picture4"}, .kind = Kind::PictureBox, .rect = {1095, 9255, 13230, 270}, .tab = 25,
         .picture = Art::AddressStrip},

        // Transport panel, display area, caption band
        {.id = {"Frame2"}, .kind = Kind::Frame, .rect = {0, 0, 15360, 390}, .visible = false,
         .tab = 1, .back = C::of(192, 192, 192)},
        transportButton(1, 3600, 6, "anhalten", Art::LightFace),
        transportButton(2, 5040, 7, "<<  zurück", Art::TurquoiseFace, C::of(0, 0, 192)),
        transportButton(3, 6330, 8, ">>  vor", Art::TurquoiseFace),
        transportButton(4, 7620, 9, "schneller", Art::LightFace),
        transportButton(5, 8880, 10, "langsamer", Art::LightFace),
        transportButton(6, 10320, 11, "abbrechen", Art::LightFace),
        {.id = {"List2"}, .kind = Kind::ListBox, .container = "Frame2",
         .rect = {12690, 60, 525, 255}, .visible = false, .tab = 13,
         .text = C::of(255, 255, 255), .back = navy},
        {.id = {"Label4"}, .kind = Kind::Label, .container = "Frame2",
         .rect = {13260, 30, 1365, 300}, .visible = false, .tab = 12},
        {.id = {"Image3"}, .kind = Kind::Image, .container = "Frame2", .rect = {0, 0, 15360, 375},
         .visible = false, .picture = Art::LightFace, .stretch = true},
        {.id = {"Picture1"}, .kind = Kind::PictureBox, .rect = {60, 8460, 705, 405}, .tab = 29,
         .back = navy, .picture = Art::Wallpaper},
        {.id = {"Image6"}, .kind = Kind::Image, .container = "Picture1", .rect = {30, 60, 645, 300}},
        {.id = {"Picture6"}, .kind = Kind::PictureBox, .rect = {30, 8100, 645, 330},
         .visible = false, .tab = 2, .back = navy, .autoSize = true, .border = Border::Sunken},
        {.id = {"Frame3"}, .kind = Kind::Frame, .rect = {7800, 10400, 7000, 300}, .visible = false,
         .tab = 27, .back = C::system(R::ButtonFace)},
        {.id = {"Image4"}, .kind = Kind::Image, .container = "Frame3", .rect = {200, 160, 1005, 405},
         .visible = false, .picture = Art::DemoLogo, .stretch = true},
        {.id = {"Label1"}, .kind = Kind::Label, .container = "Frame3", .rect = {7800, 0, 7005, 1260},
         .visible = false, .tab = 28, .caption = "Label1", .font = {Face::Arial, 9.75, false},
         .text = C::system(R::WindowText), .back = C::system(R::WindowBackground),
         .transparent = true},
        {.id = {"Image5"}, .kind = Kind::Image, .container = "Frame3",
         .rect = {-40, -40, 15400, 1300}, .picture = Art::LightFace, .stretch = true},
    };
    return table;
}

// The top-level windowed controls, chosen by kind: every button, picture box and frame, 20 in all.
// Their order differs from both the table's order and the tab order; the Stacking entry takes it
// as listed.
constexpr ControlId windowed[] = {
    {"Command1", 7}, {"Command1", 8}, {"Picture1"}, {"Frame3"}, {"Command2", 2}, {"Picture2"},
    {"Command1", 1}, {"Command1", 3}, {"Command1", 4}, {"Command1", 2}, {"Command1", 5},
    {"Command1", 6}, {"Command3", 2}, {"Command3", 1}, {"Command1", 0}, {"Command2", 1},
    {"Frame2"}, {"Picture6"}, {"Picture3"}, {"Picture4"},
};
// The 10 top-level labels, shapes and images. As in the ordering window's list, Image1, the
// largest picture, comes last.
constexpr ControlId windowless[] = {
    {"Label8"}, {"Label2"}, {"Shape2"}, {"Label7"}, {"Shape1"},
    {"Label11"}, {"Label3"}, {"Label6"}, {"Image2"}, {"Image1"},
};
// Frame2's windowed children: the six transport buttons in reverse index order, then List2.
constexpr ControlId frame2Windowed[] = {
    {"Command5", 6}, {"Command5", 5}, {"Command5", 4}, {"Command5", 3}, {"Command5", 2},
    {"Command5", 1}, {"List2"},
};
constexpr ControlId frame2Windowless[] = {{"Label4"}, {"Image3"}};
// Frame3 and Picture1 hold only windowless controls, hence their empty windowed lists below.
constexpr ControlId frame3Windowless[] = {{"Image4"}, {"Label1"}, {"Image5"}};
constexpr ControlId picture1Windowless[] = {{"Image6"}};

// One entry for each container that holds controls, with the empty name for the top level.
// Together the six lists name each of the table's 43 controls exactly once, by container and by
// kind.
constexpr Stacking stacking[] = {
    {"", windowed, windowless},
    {"Frame2", frame2Windowed, frame2Windowless},
    {"Frame3", {}, frame3Windowless},
    {"Picture1", {}, picture1Windowless},
};
// clang-format on

} // namespace

const Window& tvDemoWindow()
{
    // Built once, on the first call. Unlike the ordering window it is sizable and has an icon.
    // Outer minus inner gives a frame of 1024 − 1016 = 8 pixels by 756 − 729 = 27 pixels, which
    // window_fit keeps unscaled.
    static const Window window{.name = "tv_demo",
                               .inner = {0, 0, 15240, 10935},
                               .outer = {0, 0, 15360, 11340},
                               .sizable = true,
                               .back = navy,
                               .picture = Art::Wallpaper,
                               .icon = Art::WindowIcon,
                               .controls = rows(),
                               .stacking = stacking};
    return window;
}

QString tvDemoCaption()
{
    // Built anew on each call: six spaces, the title, 149 spaces, then branding::web1.
    return QString(6, u' ') + "TERVALIN - Demo" + QString(149, u' ') + branding::web1;
}

} // namespace layout
