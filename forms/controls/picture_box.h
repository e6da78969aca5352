#pragma once

#include "forms/controls/twips_geometry.h"

#include <QPixmap>
#include <QWidget>

// A picture box: a child window with a background colour; its picture is drawn at natural size
// from the top-left corner of the inner area and cut off at the edges.
class PictureBox : public QWidget, public Placed {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    void setBackColour(const QColor& colour);
    void setSunkenBorder(bool on);
    bool sunkenBorder() const { return sunken_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QColor back_;
    bool sunken_ = false;
};
