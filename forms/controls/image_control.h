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
    void setPicture(const QPixmap& picture);

    bool stretch() const { return stretch_; }
    void setStretch(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateOpaque();

    QPixmap picture_;
    QPixmap scaled_; // the stretched picture at the current size, made on first paint
    bool stretch_ = false;
};
