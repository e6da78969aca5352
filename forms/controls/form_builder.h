#pragma once

#include "forms/controls/twips_geometry.h"
#include "forms/layout.h"

#include <QWidget>

#include <array>

class QPainter;

// The controls of one window, by role. A window resolves the roles it works with once, into
// typed pointers.
class FormControls {
public:
    QWidget* widget(layout::Role role) const { return widgets_[index(role)]; }

    // The control of `role` as the kind of widget `T`; a role the window lacks, or one of
    // another kind, is a fault in the layout tables and ends the program with a message.
    template <class T>
    T* get(layout::Role role) const
    {
        T* control = qobject_cast<T*>(widget(role));
        if (!control)
            qFatal("no control %s of kind %s", layout::roleName(role),
                   T::staticMetaObject.className());
        return control;
    }

    // The control's place in twips.
    Placed* placed(layout::Role role) const { return placed_[index(role)]; }

    void add(layout::Role role, QWidget* widget, Placed* placed)
    {
        widgets_[index(role)] = widget;
        placed_[index(role)] = placed;
    }

private:
    static std::size_t index(layout::Role role) { return static_cast<std::size_t>(role); }

    std::array<QWidget*, layout::roleCount> widgets_{};
    std::array<Placed*, layout::roleCount> placed_{};
};

// Creates every control of `layout` inside `window`, in its container, with its geometry, texts,
// fonts, colours, pictures, cursor, initial state, focus order and stacking order.
FormControls buildControls(QWidget* window, const layout::Window& layout);

// Draws the form of `layout` at `scale` on a screen of `devicePixelRatio`: every control's
// geometry, fonts and built-in pictures. The twips stay as they are.
void scaleControls(const FormControls& controls, const layout::Window& layout, double scale,
                   double devicePixelRatio);

// Sets the title, icon and object name of `window`. Call it before buildControls(): it starts
// decoding the window's pictures and loads its fonts.
void applyWindowLayout(QWidget* window, const layout::Window& layout);

// The form's own background: its colour, and its picture at natural size (times `scale`) from
// the top-left.
void paintWindowBackground(QPainter& painter, const QWidget* form, const layout::Window& layout,
                           double scale = 1);
