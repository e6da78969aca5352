#pragma once

#include "forms/controls/label_wrap.h"
#include "forms/controls/twips_geometry.h"

#include <QWidget>

// A label: text without a window of its own. The caption keeps every blank and wraps at blanks
// within the label's width; each CR LF or LF CR pair shows as one line break while the caption
// string stays exactly as it was set.
class FormLabel : public QWidget, public Placed {
    Q_OBJECT
public:
    explicit FormLabel(QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The font size in points; a size the label cannot take (below 1 or above 2160 points)
    // is refused and the previous size stays.
    bool setFontSize(double points);
    double fontSize() const { return points_; }
    void setBold(bool bold);
    // Draws the label at `scale`: its place and its text, at the size set in points.
    void setScale(double scale);
    bool isBold() const { return font().bold(); }

    void setAlignment(Qt::Alignment horizontal);
    void setTextColour(const QColor& colour);
    void setBackColour(const QColor& colour); // invalid colour: transparent

    // A label that acts when clicked also takes the keyboard focus, and Space or Return act as
    // a click.
    void setClickable(bool clickable);
    bool isClickable() const { return focusPolicy() != Qt::NoFocus; }

    // The lines the label shows, each with its left edge for the alignment.
    QList<label_wrap::Line> visibleLines() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor text_;
    QColor back_;
    bool pressed_ = false;
    double points_ = 8.25;
};
