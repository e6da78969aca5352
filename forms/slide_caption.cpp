#include "forms/slide_caption.h"

#include "forms/fonts.h"
#include "forms/layout.h"

namespace slide_caption {

namespace {

const layout::Control& captionLabel()
{
    return layout::mainWindow().control(layout::Role::CaptionLabel);
}

} // namespace

QSizeF labelSize()
{
    return twips::toPixels(captionLabel().rect).size();
}

double defaultPoints()
{
    return captionLabel().font.points;
}

label_wrap::Layout layout(const QString& caption, double points, bool bold)
{
    const layout::Control& label = captionLabel();
    return label_wrap::layout(caption, fontFor(label.font.face, points, bold), labelSize(),
                              layout::qtAlignment(label.align));
}

} // namespace slide_caption
