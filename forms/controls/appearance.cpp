/*
 * Turns a layout colour into a QColor: RGB values pass through, named system roles read the
 * application's current palette, and Default takes the caller's fallback role.
 */
#include "forms/controls/appearance.h"

#include <QGuiApplication>

QColor colourFor(const layout::Colour& c, QPalette::ColorRole fallback)
{
    using Role = layout::Colour::Role;
    const QPalette palette = QGuiApplication::palette();
    switch (c.role) {
    case Role::Default:
        return palette.color(fallback);
    case Role::Rgb:
        return QColor::fromRgb(c.rgb);
    case Role::ButtonText:
        return palette.color(QPalette::ButtonText);
    case Role::ButtonFace:
        return palette.color(QPalette::Button);
    case Role::WindowText:
        return palette.color(QPalette::WindowText);
    case Role::WindowBackground:
        // A window background maps to the palette's Base role, not Window.
        return palette.color(QPalette::Base);
    }
    return palette.color(fallback);
}
