/*
 * Turns the rows of a layout::Window into live Qt widgets and prepares the window around them.
 * applyWindowLayout warms the picture and font caches and sizes the window. buildControls then
 * walks the rows in order: it creates each control under its container and registers it in a
 * FormControls table keyed by name and index. Afterwards it fixes stacking and tab order from what
 * it collected. paintWindowBackground serves the window's paint handler and reads the same
 * layout's colour and picture.
 */
#include "forms/form_builder.h"

#include "forms/controls/appearance.h"
#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/list_box.h"
#include "forms/controls/picture_box.h"
#include "forms/artwork/artwork.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

// Builds the lookup key for a control: the name alone when index is negative, otherwise the name
// with the index in brackets, so ("module", 3) gives "module(3)" and ("module", -1) gives
// "module". The name is read as Latin-1 bytes of the given length, so it needs no terminating
// null.
QString FormControls::key(std::string_view name, int index)
{
    QString k = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (index >= 0)
        k += u'(' + QString::number(index) + u')';
    return k;
}

QWidget* FormControls::widget(std::string_view name, int index) const
{
    // Gives null rather than failing when nothing was added under this name and index.
    const auto it = entries_.constFind(key(name, index));
    return it == entries_.cend() ? nullptr : it->widget;
}

Placed* FormControls::placed(std::string_view name, int index) const
{
    // The same lookup as widget(), giving the entry's geometry interface instead.
    const auto it = entries_.constFind(key(name, index));
    return it == entries_.cend() ? nullptr : it->placed;
}

void FormControls::add(const layout::ControlId& id, QWidget* widget, Placed* placed)
{
    // QHash::insert replaces an existing entry, so a second control with the same name and index
    // takes over the key while both widgets remain.
    entries_.insert(key(id.name, id.index), {widget, placed});
}

namespace {

using layout::Kind;

// Only the horizontal part is mapped; the trailing return covers values outside the three cases.
Qt::Alignment alignmentFor(layout::Align a)
{
    switch (a) {
    case layout::Align::Left:
        return Qt::AlignLeft;
    case layout::Align::Centre:
        return Qt::AlignHCenter;
    case layout::Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// Creates the widget for one row under parent and returns the same object twice, as QWidget and as
// its Placed geometry interface. Each colour passes colourFor a palette role to use for the row's
// Colour. A kind with no case yields a pair of nulls.
std::pair<QWidget*, Placed*> create(const layout::Control& c, QWidget* parent)
{
    switch (c.kind) {
    case Kind::Button: {
        auto* b = new FaceButton(parent);
        b->setCaption(c.caption);
        b->setFace(artworkPixmap(c.picture));
        // Only a row with an explicit back colour overrides the button's background; the Default
        // role leaves it as the control class sets it.
        if (c.back.role != layout::Colour::Role::Default)
            b->setBackColour(colourFor(c.back, QPalette::Button));
        return {b, b};
    }
    case Kind::Label: {
        auto* l = new FormLabel(parent);
        l->setCaption(c.caption);
        l->setAlignment(alignmentFor(c.align));
        l->setTextColour(colourFor(c.text, QPalette::ButtonText));
        // A transparent label gets an invalid QColor, so no background is taken from the row.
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
        p->setAutoSize(c.autoSize);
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
    case Kind::ListBox: {
        auto* l = new ListBox(parent);
        l->setColours(colourFor(c.text, QPalette::WindowText), colourFor(c.back, QPalette::Base));
        return {l, l};
    }
    }
    return {nullptr, nullptr};
}

// The picture is assigned after the geometry, as a picture assigned to an image without
// stretching, or to an auto-sized box, sizes the control.
void assignPicture(const layout::Control& c, QWidget* w)
{
    // Buttons got their face in create(), and rows without a picture have nothing to assign.
    if (c.picture == Art::None || c.kind == Kind::Button)
        return;
    const QPixmap pixmap = artworkPixmap(c.picture);
    if (auto* image = qobject_cast<ImageControl*>(w))
        image->setPicture(pixmap);
    else if (auto* box = qobject_cast<PictureBox*>(w))
        box->setPicture(pixmap);
}

} // namespace

// Rows must list each container before the controls inside it, because the parent is looked up
// among the controls already added. Tab positions go into a map, so the focus chain follows
// ascending tab numbers whatever the row order.
FormControls buildControls(QWidget* window, const layout::Window& layout)
{
    FormControls controls;
    std::map<int, QWidget*> focusOrder;

    for (const layout::Control& c : layout.controls) {
        QWidget* parent = c.container.empty() ? window : controls.widget(c.container);
        Q_ASSERT(parent);
        auto [widget, placed] = create(c, parent);
        widget->setObjectName(FormControls::key(c.id.name, c.id.index));
        widget->setFont(fontFor(c.font));
        if (auto* label = qobject_cast<FormLabel*>(widget))
            label->setFontSize(c.font.points);
        // Geometry is stored in twips on the Placed side before the picture, for the reason given
        // on assignPicture.
        placed->twips().setRect(c.rect);
        assignPicture(c, widget);
        if (c.cursor == layout::Cursor::Hand)
            widget->setCursor(handCursor());
        widget->setEnabled(c.enabled);
        widget->setVisible(c.visible);
        // Rows without a tab, and widgets that take no focus, stay out of the chain; two rows with
        // the same tab leave only the later one in the map.
        if (c.tab >= 0 && widget->focusPolicy() != Qt::NoFocus)
            focusOrder[c.tab] = widget;
        controls.add(c.id, widget, placed);
    }

    // Raise back to front: first the windowless controls, then those with a window of their own.
    for (const layout::Stacking& s : layout.stacking) {
        // Each group is walked from its end to its start and each widget raised, so its first
        // entry is raised last and ends in front. Windowed controls are raised after the
        // windowless ones and so lie above them.
        for (const auto* group : {&s.windowless, &s.windowed})
            for (auto it = group->rbegin(); it != group->rend(); ++it)
                if (QWidget* w = controls.widget(it->name, it->index))
                    w->raise();
    }

    QWidget* previous = nullptr;
    // The map iterates in ascending tab order, so tabs 0, 3 and 5 chain 0 then 3 then 5; with one
    // entry no order is set.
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
    // The set keeps one copy of each distinct font, so rows sharing a font load it once.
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

    const QSize inner(twips::toPixels(layout.inner.width), twips::toPixels(layout.inner.height));
    // A sizable window is only resized; any other gets a fixed size the user cannot change.
    if (layout.sizable)
        window->resize(inner);
    else
        window->setFixedSize(inner);
    if (layout.icon != Art::None)
        window->setWindowIcon(QIcon(artworkPixmap(layout.icon)));
}

void paintWindowBackground(QPainter& painter, const QWidget* window, const layout::Window& layout)
{
    // The colour fills the whole rect first; with Art::None the pixmap is null and only the colour
    // shows.
    painter.fillRect(window->rect(), colourFor(layout.back, QPalette::Window));
    const QPixmap picture = artworkPixmap(layout.picture);
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture);
}
