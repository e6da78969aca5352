#pragma once

#include "forms/controls/form_builder.h"

#include <QDialog>

class FormSurface;

// The ordering information: the maker's contact data on one panel, and "<< zurück" to close it.
// It is made for each opening and gone when it closes, so every opening starts from its layout.
class OrderingWindow : public QDialog {
    Q_OBJECT
public:
    enum class Frame {
        Standard, // the window manager's frame with its title and close button
        None,     // no frame: closed only by "<< zurück" (or Escape)
    };

    explicit OrderingWindow(QWidget* parent = nullptr, Frame frame = Frame::Standard);

    const FormControls& form() const;
    const FormSurface& surface() const { return *surface_; }

    // Opens with its frame's corner at `corner`, drawn at `scale` or smaller where the work area
    // is too small for that, and moved as far as needed to lie wholly in the work area.
    void placeOn(const QRect& workArea, QPoint corner, double scale);
    // Opens centred over `area` (in screen coordinates), drawn at `scale` or smaller where
    // `area` is too small for that.
    void placeCentred(const QRect& area, double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FormSurface* surface_ = nullptr;
};
