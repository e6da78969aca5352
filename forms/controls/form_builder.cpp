#include "forms/controls/form_builder.h"

#include "forms/artwork/artwork.h"
#include "forms/controls/accessibility.h"
#include "forms/controls/appearance.h"
#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using layout::Kind;

// A control of the row's kind, with the properties only that kind has; every kind is placed in
// twips.
std::pair<QWidget*, Placed*> create(const layout::Control& c, QWidget* parent)
{
    switch (c.kind) {
    case Kind::Button: {
        auto* b = new FaceButton(parent);
        b->setCaption(c.caption);
        b->setFace(artworkPixmap(c.picture));
        if (c.back.role != layout::Colour::Role::Default)
            b->setBackColour(colourFor(c.back, QPalette::Button));
        return {b, b};
    }
    case Kind::Label: {
        auto* l = new FormLabel(parent);
        l->setCaption(c.caption);
        l->setAlignment(layout::qtAlignment(c.align));
        l->setTextColour(colourFor(c.text, QPalette::ButtonText));
        l->setBackColour(c.transparent ? QColor() : colourFor(c.back, QPalette::Button));
        return {l, l};
    }
    case Kind::Image: {
        auto* i = new ImageControl(parent);
        i->setStretch(c.stretch);
        return {i, i};
    }
    case Kind::PictureBox: {
        auto* p = new PictureBox(parent);
        p->setBackColour(colourFor(c.back, QPalette::Button));
        p->setSunkenBorder(c.border == layout::Border::Sunken);
        return {p, p};
    }
    case Kind::Frame: {
        auto* f = new FrameControl(parent);
        f->setBackColour(colourFor(c.back, QPalette::Button));
        return {f, f};
    }
    case Kind::Shape: {
        auto* s = new ShapeControl(parent);
        s->setLineColour(colourFor(c.text, QPalette::WindowText));
        return {s, s};
    }
    }
    return {nullptr, nullptr};
}

// The picture is assigned after the geometry, as a picture assigned to an image without
// stretching, or to an auto-sized box, sizes the control.
void assignPicture(const layout::Control& c, QWidget* w)
{
    if (c.picture == Art::None || c.kind == Kind::Button)
        return;
    const QPixmap pixmap = artworkPixmap(c.picture);
    if (auto* image = qobject_cast<ImageControl*>(w))
        image->setPicture(pixmap);
    else if (auto* box = qobject_cast<PictureBox*>(w))
        box->setPicture(pixmap);
}

} // namespace

FormControls buildControls(QWidget* window, const layout::Window& layout)
{
    installFormAccessibility();
    FormControls controls;
    std::map<int, QWidget*> focusOrder;

    for (const layout::Control& c : layout.controls) {
        QWidget* parent = c.container ? controls.widget(*c.container) : window;
        Q_ASSERT(parent); // a container's row comes before its children's
        auto [widget, placed] = create(c, parent);
        widget->setObjectName(QString::fromLatin1(layout::roleName(c.role)));
        if (!c.description.isEmpty())
            widget->setAccessibleName(c.description);
        if (!c.shownText.isEmpty())
            widget->setAccessibleDescription(c.shownText);
        widget->setFont(fontFor(c.font));
        if (auto* label = qobject_cast<FormLabel*>(widget))
            label->setFontSize(c.font.points);
        placed->twips().setRect(c.rect);
        assignPicture(c, widget);
        if (c.cursor == layout::Cursor::Hand) {
            widget->setCursor(handCursor());
            if (auto* label = qobject_cast<FormLabel*>(widget))
                label->setClickable(true);
        }
        widget->setEnabled(c.enabled);
        widget->setVisible(c.visible);
        if (c.tab >= 0 && widget->focusPolicy() != Qt::NoFocus)
            focusOrder[c.tab] = widget;
        controls.add(c.role, widget, placed);
    }

    // Raised from back to front in each container: first the controls without a window of
    // their own, then those with one, which always lie above them.
    std::vector<const layout::Control*> stacking;
    for (const layout::Control& c : layout.controls)
        stacking.push_back(&c);
    std::stable_sort(stacking.begin(), stacking.end(), [](const auto* a, const auto* b) {
        if (layout::hasWindow(a->kind) != layout::hasWindow(b->kind))
            return !layout::hasWindow(a->kind);
        return a->depth > b->depth;
    });
    for (const layout::Control* c : stacking)
        controls.widget(c->role)->raise();

    QWidget* previous = nullptr;
    for (const auto& [tab, widget] : focusOrder) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return controls;
}

void applyWindowLayout(QWidget* window, const layout::Window& layout)
{
    // The pictures decode on a worker thread while the fonts load here: about the same work
    // each, and most of what a window's first paint costs beyond an empty window's.
    QList<Art> pictures{layout.picture, layout.icon};
    std::set<QFont> fonts;
    for (const layout::Control& c : layout.controls) {
        pictures.append(c.picture);
        if (c.cursor == layout::Cursor::Hand)
            pictures.append(Art::HandCursor);
        fonts.insert(fontFor(c.font));
    }
    preloadArtwork(pictures);
    for (const QFont& font : fonts)
        QFontMetricsF(font).lineSpacing();

    window->setObjectName(
        QString::fromLatin1(layout.name.data(), static_cast<qsizetype>(layout.name.size())));
    window->setWindowTitle(layout.caption);
    if (layout.icon != Art::None)
        window->setWindowIcon(QIcon(artworkPixmap(layout.icon)));
}

void scaleControls(const FormControls& controls, const layout::Window& layout, double scale,
                   double devicePixelRatio)
{
    // Containers come before their children, so a child is placed in its container's new inner
    // area.
    for (const layout::Control& c : layout.controls) {
        QWidget* widget = controls.widget(c.role);
        controls.placed(c.role)->twips().setScale(scale);
        if (auto* label = qobject_cast<FormLabel*>(widget))
            label->setScale(scale); // keeps the size and weight the program gave it
        else
            widget->setFont(fontFor(c.font, scale));
        if (c.picture == Art::None)
            continue;
        auto* image = qobject_cast<ImageControl*>(widget);
        if (image && image->stretch()) {
            // Stretched to the control by the control itself: from the picture as drawn (at
            // twice its size for a form drawn larger), so that it is scaled once.
            image->setPicture(artworkPixmap(c.picture, scale * devicePixelRatio > 1 ? 2 : 1, 1),
                              artworkPixmap(c.picture).size());
            continue;
        }
        const QPixmap pixmap = artworkPixmap(c.picture, scale, devicePixelRatio);
        if (auto* button = qobject_cast<FaceButton*>(widget))
            button->setFace(pixmap);
        else if (image)
            image->setPicture(pixmap, artworkPixmap(c.picture).size());
        else if (auto* box = qobject_cast<PictureBox*>(widget))
            box->setPicture(pixmap);
    }
}

void paintWindowBackground(QPainter& painter, const QWidget* form, const layout::Window& layout,
                           double scale)
{
    painter.fillRect(form->rect(), colourFor(layout.back, QPalette::Window));
    const QPixmap picture = artworkPixmap(layout.picture, scale, form->devicePixelRatioF());
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture);
}
