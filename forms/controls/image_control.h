#pragma once

#include "forms/controls/twips_geometry.h"

#include <QPixmap>
#include <QWidget>

// An image: a picture without a window of its own. With stretch on, the picture is scaled to the
// control's size; with stretch off, the control takes the natural size of each picture assigned.
class ImageControl : public QWidget, public Placed {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    // The picture, drawn at its natural size (in pixels of the form as laid out) times the form's
    // scale; a picture made for that size is drawn pixel for pixel. Without a natural size, the
    // picture's own size is taken for it.
    void setPicture(const QPixmap& picture, QSize natural = {});
    QSize naturalSize() const { return natural_; }

    bool stretch() const { return stretch_; }
    void setStretch(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateOpaque();
    // The picture's size on the screen when it is not stretched, in logical pixels.
    QSize shownSize() const;

    QPixmap picture_;
    QSize natural_;
    QPixmap scaled_; // the stretched picture at the current size, made on first paint
    bool stretch_ = false;
};
