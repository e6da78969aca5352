// The ordering-information window as it stands when it is opened: the maker's contact data on
// one panel.

#include "forms/branding.h"
#include "forms/layout.h"

#include <vector>

namespace layout {
namespace {

using C = Colour;

// Blue of the five contact lines on the left.
constexpr C contactBlue = C::of(0, 0, 192);

// A left-aligned contact line at left 1575 and height 285 in 9.75-point MS Sans Serif; only top,
// width and boldness vary. The tops step down by about 305 twips, from 1260 for the name to 2505
// for the e-mail line.
Control contactLine(Role role, int top, int width, int depth, int tab, QString caption,
                    bool bold = false)
{
    return {.role = role,
            .kind = Kind::Label,
            .rect = {1575, top, width, 285},
            .depth = depth,
            .tab = tab,
            .caption = std::move(caption),
            .font = {Face::MsSansSerif, 9.75, bold},
            .text = contactBlue,
            .transparent = true};
}

// A right-aligned note in the right column, from left 11200 across 3000 twips, so every note ends
// at 14200. Height and colour vary: white for the web addresses, black for the notes on prices.
Control rightLine(Role role, int top, int height, int depth, int tab, QString caption, bool bold,
                  C colour)
{
    return {.role = role,
            .kind = Kind::Label,
            .rect = {11200, top, 3000, height},
            .depth = depth,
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
    // The panel lies beneath all labels; the labels do not overlap.
    static const std::vector<Control> table = {
        contactLine(Role::MakerNameLine, 1260, 3195, 0, 7, branding::makerNameCapitals, true),
        contactLine(Role::StreetLine, 1590, 4000, 1, 1, branding::street),
        contactLine(Role::TownLine, 1895, 4000, 2, 2, branding::postcodeAndTown),
        contactLine(Role::TelephoneLine, 2200, 4000, 3, 3, QString("Tel. ") + branding::telephone),
        contactLine(Role::EmailLine, 2505, 4000, 4, 0, QString(branding::email1) + "  //  " + branding::email2),
        rightLine(Role::PricesNote, 6060, 315, 5, 8, "Infos und Preise zur Software", false, C::of(0, 0, 0)),
        rightLine(Role::HomepageNote, 6390, 315, 6, 9, "auf unserer Homepage", false, C::of(0, 0, 0)),
        {.role = Role::BackLink, .kind = Kind::Label, .rect = {900, 9285, 2685, 1125}, .depth = 7,
         .tab = 4, .caption = QString(32, u' ') + "<< zurück", .font = {Face::Arial, 14.25, true},
         .text = C::of(0, 0, 0), .transparent = true, .align = Align::Centre,
         .cursor = Cursor::Hand},
        rightLine(Role::WebAddress1, 9915, 345, 8, 6, branding::web1, true, C::of(255, 255, 255)),
        rightLine(Role::WebAddress2, 10215, 345, 9, 5, branding::web2, true, C::of(255, 255, 255)),
        {.role = Role::OrderingPanel, .kind = Kind::Image, .rect = {0, -60, 15360, 11100},
         .depth = 10, .picture = Art::OrderingPanel, .stretch = true,
         .description = "Bestellinformationen"},
    };
    // The panel image starts at top -60 and reaches 11040, a little past the 11010-twip inner
    // height, so it covers the whole client area.
    return table;
}
// clang-format on

} // namespace

// Built once from the branding strings. Because it is not sizable, applyWindowLayout fixes it at
// the inner size of 15240 by 11010 twips.
const Window& orderingWindow()
{
    // The caption pads 10 blanks before the title and 176 between it and the maker's name. The
    // background picture is a button face, painted at natural size from the top-left over the
    // button-face colour.
    static const Window window{.name = "orderingWindow",
                               .caption = QString(10, u' ') + "TERVALIN - DEMO" +
                                          QString(176, u' ') + branding::makerName,
                               .inner = {0, 0, 15240, 11010},
                               .outer = {0, 0, 15330, 11385},
                               .sizable = false,
                               .back = C::system(C::Role::ButtonFace),
                               .picture = Art::GlassFace,
                               .icon = Art::WindowIcon, // the program's, as the main window's
                               .controls = rows()};
    return window;
}

} // namespace layout
