// The ordering-information window as it stands when it is loaded.

#include "forms/branding.h"
#include "forms/layout.h"

#include <vector>

namespace layout {
namespace {

using C = Colour;

// Shared by the five contact lines.
constexpr C contactBlue = C::of(0, 0, 192);

// Each contact line is an element of Label2, set apart only by its index. All of them share the
// left edge 1575, the height 285 twips (19 pixels), the font and the blue.
Control contactLine(int index, int top, int width, int tab, QString caption, bool bold = false)
{
    return {.id = {"Label2", index},
            .kind = Kind::Label,
            .rect = {1575, top, width, 285},
            .tab = tab,
            .caption = std::move(caption),
            .font = {Face::MsSansSerif, 9.75, bold},
            .text = contactBlue,
            .transparent = true};
}

// Right-aligned labels share the left edge 11200 and the width 3000, so their text ends at 14200
// twips whatever its length.
Control rightLine(std::string_view name, int index, int top, int height, int tab, QString caption,
                  bool bold, C colour)
{
    return {.id = {name, index},
            .kind = Kind::Label,
            .rect = {11200, top, 3000, height},
            .tab = tab,
            .caption = std::move(caption),
            .font = {Face::Arial, 9.75, bold},
            .text = colour,
            .transparent = true,
            .align = Align::Right};
}

// clang-format off
const std::vector<Control>& rows()
{
    // Built once, on the first call, from the branding strings; no control here names a container.
    static const std::vector<Control> table = {
        contactLine(1, 1260, 3195, 7, branding::makerNameCapitals, true),
        contactLine(2, 1590, 4000, 1, branding::street),
        contactLine(3, 1895, 4000, 2, branding::postcodeAndTown),
        contactLine(4, 2200, 4000, 3, QString("Tel. ") + branding::telephone),
        contactLine(0, 2505, 4000, 0, QString(branding::email1) + "  //  " + branding::email2),
        rightLine("Label4", 1, 6060, 315, 8, "Infos und Preise zur Software", false, C::of(0, 0, 0)),
        rightLine("Label4", 0, 6390, 315, 9, "auf unserer Homepage", false, C::of(0, 0, 0)),
        {.id = {"Label6"}, .kind = Kind::Label, .rect = {900, 9285, 2685, 1125}, .tab = 4,
         .caption = QString(32, u' ') + "<< zurück", .font = {Face::Arial, 14.25, true},
         .text = C::of(0, 0, 0), .transparent = true, .align = Align::Centre,
         .cursor = Cursor::Hand},
        rightLine("Label3", 0, 9915, 345, 6, branding::web1, true, C::of(255, 255, 255)),
        rightLine("Label3", 1, 10215, 345, 5, branding::web2, true, C::of(255, 255, 255)),
        {.id = {"Image1"}, .kind = Kind::Image, .rect = {0, -60, 15360, 11100},
         .picture = Art::OrderingPanel, .stretch = true},
    };
    return table;
}

// Image1 lies beneath all labels; the labels do not overlap.
constexpr ControlId windowless[] = {
    {"Label2", 1}, {"Label2", 2}, {"Label2", 3}, {"Label2", 4}, {"Label2", 0},
    {"Label4", 1}, {"Label4", 0}, {"Label6"}, {"Label3", 0}, {"Label3", 1}, {"Image1"},
};
// One entry, for the empty container name, with no windowed controls: each control of the table is
// windowless and is listed exactly once.
constexpr Stacking stacking[] = {{"", {}, windowless}};
// clang-format on

} // namespace

const Window& subsWindow()
{
    // Outer minus inner gives the frame that window_fit leaves unscaled: 1022 − 1016 = 6 pixels
    // wide and 759 − 734 = 25 pixels high.
    static const Window window{.name = "subs",
                               .inner = {0, 0, 15240, 11010},
                               .outer = {0, 0, 15330, 11385},
                               .sizable = false,
                               .back = C::system(C::Role::ButtonFace),
                               .picture = Art::GlassFace,
                               .controls = rows(),
                               .stacking = stacking};
    return window;
}

QString subsCaption()
{
    // Built anew on each call, from fixed runs of spaces around the title and branding::makerName.
    return QString(10, u' ') + "TERVALIN - DEMO" + QString(176, u' ') + branding::makerName;
}

} // namespace layout
