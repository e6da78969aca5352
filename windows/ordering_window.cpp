#include "windows/ordering_window.h"

#include "forms/controls/form_label.h"
#include "forms/layout.h"

#include <QPainter>

OrderingWindow::OrderingWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setSizeGripEnabled(false);
    applyWindowLayout(this, layout::orderingWindow());
    form_ = buildControls(this, layout::orderingWindow());
    connect(form_.get<FormLabel>(layout::Role::BackLink), &FormLabel::clicked, this,
            &QDialog::close);
}

void OrderingWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWindowBackground(painter, this, layout::orderingWindow());
}
