#pragma once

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

    void add(layout::Role role, QWidget* widget) { widgets_[index(role)] = widget; }

private:
    static std::size_t index(layout::Role role) { return static_cast<std::size_t>(role); }

    std::array<QWidget*, layout::roleCount> widgets_{};
};

// Creates every control of `layout` inside `window`, in its container, with its geometry, texts,
// fonts, colours, pictures, cursor, initial state, focus order and stacking order.
FormControls buildControls(QWidget* window, const layout::Window& layout);

// Sizes `window` to the layout's inner area and sets its title, icon and object name. Call it
// before buildControls(): it starts decoding the window's pictures and loads its fonts.
void applyWindowLayout(QWidget* window, const layout::Window& layout);

// The window's own background: its colour, and its picture at natural size from the top-left.
void paintWindowBackground(QPainter& painter, const QWidget* window, const layout::Window& layout);
