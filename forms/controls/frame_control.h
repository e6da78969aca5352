#pragma once

#include "forms/controls/twips_geometry.h"

#include <QWidget>

// A frame: a child window that holds other controls on its background colour.
class FrameControl : public QWidget, public Placed {
    Q_OBJECT
public:
    explicit FrameControl(QWidget* parent = nullptr);
    void setBackColour(const QColor& colour);
};

// A shape: a rectangle outline one pixel wide with a transparent inside.
class ShapeControl : public QWidget, public Placed {
    Q_OBJECT
public:
    explicit ShapeControl(QWidget* parent = nullptr);
    void setLineColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor line_;
};
