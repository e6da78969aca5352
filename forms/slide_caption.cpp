#include "forms/slide_caption.h"

#include "forms/fonts.h"
#include "forms/layout.h"

namespace slide_caption {

namespace {

const layout::Control& captionLabel()
{
    for (const layout::Control& c : layout::tvDemoWindow().controls)
        if (c.id == layout::ControlId{"Label1"})
            return c;
    Q_UNREACHABLE();
}

Qt::Alignment alignment(layout::Align align)
{
    switch (align) {
    case layout::Align::Left:
        return Qt::AlignLeft;
    case layout::Align::Centre:
        return Qt::AlignHCenter;
    case layout::Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

} // namespace

QSizeF labelSize()
{
    return twips::toPixels(captionLabel().rect).size();
}

label_wrap::Layout layout(const QString& caption, double points, bool bold)
{
    const layout::Control& label = captionLabel();
    return label_wrap::layout(caption, fontFor(label.font.face, points, bold), labelSize(),
                              alignment(label.align));
}

} // namespace slide_caption
