#pragma once

#include "forms/controls/form_builder.h"

#include <QDialog>

// The ordering information: the maker's contact data on one panel, and "<< zurück" to close it.
// It is made for each opening and gone when it closes, so every opening starts from its layout.
class OrderingWindow : public QDialog {
    Q_OBJECT
public:
    explicit OrderingWindow(QWidget* parent = nullptr);

    const FormControls& form() const { return form_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FormControls form_;
};
