/*
 * Paints the stored lines top down, one font height each, over the back colour.
 */
#include "forms/controls/list_box.h"

#include <QPainter>

ListBox::ListBox(QWidget* parent)
    : QWidget(parent)
    , Placed(this)
{}

void ListBox::setColours(const QColor& text, const QColor& back)
{
    text_ = text;
    back_ = back;
    update();
}

void ListBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
    p.setPen(text_);
    const int lineHeight = fontMetrics().height();
    int y = 0;
    for (const QStringView line : lines_) {
        if (y > height())
            break;
        // A 2-pixel inset on each side keeps the text off the edges.
        p.drawText(QRect(2, y, width() - 4, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   line.toString());
        y += lineHeight;
    }
}
