#include "forms/controls/picture_box.h"

#include "forms/layout.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , Placed(this)
{
    setAutoFillBackground(false);
    // Every paint fills the whole box, so what lies beneath need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void PictureBox::setBackColour(const QColor& colour)
{
    back_ = colour;
    update();
}

void PictureBox::setSunkenBorder(bool on)
{
    sunken_ = on;
    // The margins shrink contentsRect(), so the picture starts inside the border's two lines.
    const int m = on ? stage_layout::sunkenBorderPixels : 0;
    setContentsMargins(m, m, m, m);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect inner = contentsRect();
    // Because the widget paints opaque, the fill must always happen; an invalid colour falls back
    // to the palette's Button colour.
    p.fillRect(rect(), back_.isValid() ? back_ : palette().color(QPalette::Button));
    if (!picture_.isNull()) {
        // save and restore keep the picture's clip from cutting off the border lines drawn after
        // it.
        p.save();
        p.setClipRect(inner);
        p.drawPixmap(inner.topLeft(), picture_);
        p.restore();
    }
    if (sunken_) {
        // Two bevelled lines: shadow and dark shadow above and left, light and face below and
        // right.
        const QRect r = rect();
        const QPalette& pal = palette();
        p.setPen(pal.color(QPalette::Mid));
        // The outer top and left lines stop one pixel short. The light bottom and right lines run
        // the full length, so they own the corners they share.
        p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.setPen(pal.color(QPalette::Shadow));
        // The inner lines repeat this pattern one pixel further in.
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
        p.setPen(pal.color(QPalette::Button));
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
}
