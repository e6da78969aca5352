/*
 * ListBox keeps its lines in a LineList that callers may also edit directly. addItem() and clear()
 * do not call update(), so a repaint is left to the caller.
 */
#pragma once

#include "content/line_list.h"
#include "forms/controls/twips_geometry.h"

#include <QWidget>

// A list box of text lines, kept in the order they were added.
class ListBox : public QWidget, public Placed {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void addItem(QStringView line) { lines_.append(line); }
    void clear() { lines_.clear(); }
    qsizetype count() const { return lines_.size(); }
    QString item(qsizetype index) const { return lines_.at(index).toString(); }
    const LineList& items() const { return lines_; }
    LineList& items() { return lines_; }

    void setColours(const QColor& text, const QColor& back);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineList lines_;
    QColor text_;
    QColor back_;
};
