#pragma once

#include "forms/controls/twips_geometry.h"
#include "forms/layout.h"

#include <QHash>
#include <QString>

class QPainter;
class QWidget;

// The controls of one window, addressed by name and, for control arrays, index.
class FormControls {
public:
    QWidget* widget(std::string_view name, int index = -1) const;
    Placed* placed(std::string_view name, int index = -1) const;

    template <class T>
    T* get(std::string_view name, int index = -1) const
    {
        return static_cast<T*>(widget(name, index));
    }

    void add(const layout::ControlId& id, QWidget* widget, Placed* placed);
    qsizetype size() const { return entries_.size(); }

    static QString key(std::string_view name, int index);

private:
    struct Entry {
        QWidget* widget;
        Placed* placed;
    };
    QHash<QString, Entry> entries_;
};

// Creates every control of `layout` inside `window`, in its container, with its geometry, texts,
// fonts, colours, pictures, cursor, initial state, focus order and stacking order.
FormControls buildControls(QWidget* window, const layout::Window& layout);

// Sizes `window` to the layout's inner area and sets its caption-independent properties. Call it
// before buildControls(): it starts decoding the window's pictures and loads its fonts.
void applyWindowLayout(QWidget* window, const layout::Window& layout);

// The window's own background: its colour, and its picture at natural size from the top-left.
void paintWindowBackground(QPainter& painter, const QWidget* window, const layout::Window& layout);
