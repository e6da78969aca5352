#include "forms/fonts.h"

#include <algorithm>
#include <cmath>

int fontPixels(double points, double scale)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0 * scale));
}

QFont fontFor(layout::Face face, double points, bool bold, double scale)
{
    QFont font;
    switch (face) {
    case layout::Face::Arial:
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        break;
    case layout::Face::ArialNarrow:
        font.setFamilies(
            {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow")});
        font.setStretch(QFont::Condensed);
        break;
    case layout::Face::MsSansSerif:
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Liberation Sans")});
        break;
    }
    font.setStyleHint(QFont::SansSerif);
    // Form text is set without kerning, as the forms were drawn; labels rely on it to measure
    // their captions a character at a time.
    font.setKerning(false);
    font.setPixelSize(std::max(1, fontPixels(points, scale)));
    font.setBold(bold);
    return font;
}
