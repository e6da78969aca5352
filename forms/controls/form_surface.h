#pragma once

#include "forms/controls/form_builder.h"
#include "forms/layout.h"

#include <QWidget>

// A window's form: its controls on its background, all drawn at one scale. The window places the
// form (fillWindow(): the largest scale at which it fits, centred) and fills what it leaves
// free with the form's background colour (paintMargins()).
class FormSurface : public QWidget {
    Q_OBJECT
public:
    FormSurface(const layout::Window& layout, QWidget* window);

    const layout::Window& layout() const { return layout_; }
    const FormControls& controls() const { return controls_; }

    double scale() const { return scale_; }
    // Draws the form at `scale`, sized to it; nothing happens when it is drawn so already.
    void setScale(double scale);
    // Draws the form at the largest scale at which it fits into its window, centred there.
    void fillWindow();
    // The window's area the form leaves free, in its background colour.
    void paintMargins(QPainter& painter) const;
    // The window moved to a screen of another density: the pictures are made again for it.
    void followScreen();

signals:
    void scaleChanged(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyScale();

    const layout::Window& layout_;
    FormControls controls_;
    double scale_ = 1;
    double devicePixelRatio_ = 1;
};
