#pragma once

#include "forms/controls/twips_geometry.h"

#include <QStringList>
#include <QWidget>

// A list box of text lines, kept in the order they were added.
class ListBox : public QWidget, public Placed {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void addItem(const QString& line) { lines_.append(line); }
    void clear() { lines_.clear(); }
    qsizetype count() const { return lines_.size(); }
    const QString& item(qsizetype index) const { return lines_.at(index); }
    const QStringList& items() const { return lines_; }
    QStringList& items() { return lines_; }

    void setColours(const QColor& text, const QColor& back);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
    QColor text_;
    QColor back_;
};
