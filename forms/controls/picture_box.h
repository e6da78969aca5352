#pragma once

#include "forms/controls/twips_geometry.h"

#include <QPixmap>
#include <QWidget>

// A picture box: a child window with a background colour; its picture is drawn at natural size
// from the top-left corner of the inner area and cut off at the edges. With auto-size on, the
// box takes the picture's size plus its border.
class PictureBox : public QWidget, public Placed {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    // Takes on the size of a picture without keeping its pixels: for a box that only measures.
    void setPictureSize(QSize natural);

    void setBackColour(const QColor& colour);
    void setSunkenBorder(bool on);
    bool sunkenBorder() const { return sunken_; }
    void setAutoSize(bool on) { autoSize_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void autoSizeTo(QSize natural);

    QPixmap picture_;
    QColor back_;
    bool sunken_ = false;
    bool autoSize_ = false;
};
