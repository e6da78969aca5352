#pragma once

#include "show/twips.h"

class QWidget;

// A control's place in twips, relative to its container's inner area. The twips values are
// kept exactly as set and read back unchanged; the widget's pixel geometry follows them, at the
// scale the form is drawn at.
class TwipsGeometry {
public:
    explicit TwipsGeometry(QWidget* widget)
        : widget_(widget)
    {}

    const twips::Rect& rect() const { return rect_; }
    int left() const { return rect_.left; }
    int top() const { return rect_.top; }
    int width() const { return rect_.width; }
    int height() const { return rect_.height; }

    void setRect(const twips::Rect& r);
    void setLeft(int t);
    void setTop(int t);
    void setWidth(int t);
    void setHeight(int t);

    // The form's scale: 1 draws it as laid out, 15 twips a pixel.
    double scale() const { return scale_; }
    void setScale(double scale);

    // Re-applies the pixel geometry, e.g. after the container's border changed.
    void apply();

private:
    QWidget* widget_;
    twips::Rect rect_;
    double scale_ = 1;
};

// Base of every control kind: gives access to the twips geometry.
class Placed {
public:
    TwipsGeometry& twips() { return twips_; }
    const TwipsGeometry& twips() const { return twips_; }

protected:
    explicit Placed(QWidget* self)
        : twips_(self)
    {}
    ~Placed() = default;

private:
    TwipsGeometry twips_;
};
