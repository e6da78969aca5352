#pragma once

#include "forms/form_builder.h"

#include <QDialog>

class QScreen;

// The ordering-information window: the maker's contact data on one panel. It is created for
// each use and destroyed when it closes, so every opening starts from its layout.
class subs : public QDialog {
    Q_OBJECT
public:
    explicit subs(QWidget* parent = nullptr);

    // On entry fx and fy hold the outer width and height in twips of a window to be placed; on
    // return the Left and Top in twips that put it in the middle of the usable area of `screen`.
    static void checkpix(float& fx, float& fy, const QScreen* screen);

    // A click on Label6 closes the window.
    void Label6_Click();

    const FormControls& controls() const { return controls_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FormControls controls_;
};
