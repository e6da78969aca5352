/*
 * Implements the ordering window. Its layout and controls come from the subs layout, a click on
 * Label6 closes it, and its background is painted from the same layout. The static checkpix also
 * places the main window at start-up.
 */
#include "shell/subs.h"

#include "forms/controls/form_label.h"
#include "forms/layout.h"
#include "forms/centring.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

subs::subs(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("subs"));
    setWindowTitle(layout::subsCaption());
    setSizeGripEnabled(false);
    applyWindowLayout(this, layout::subsWindow());
    controls_ = buildControls(this, layout::subsWindow());
    connect(controls_.get<FormLabel>("Label6"), &FormLabel::clicked, this, &subs::Label6_Click);
}

void subs::checkpix(float& fx, float& fy, const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // A maximised window fills the usable area; its outer size is read without showing one.
    const QRect usable = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const double w = twips::fromPixels(usable.width());
    const double h = twips::fromPixels(usable.height());
    // Centred positions are offsets inside the usable area, so the area's own origin, in twips, is
    // added to them.
    fx = static_cast<float>(twips::fromPixels(usable.x()) + centring::centredPosition(w, fx));
    fy = static_cast<float>(twips::fromPixels(usable.y()) + centring::centredPosition(h, fy));
}

void subs::Label6_Click()
{
    close();
}

void subs::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWindowBackground(painter, this, layout::subsWindow());
}
