// From a module button to a running show: the playlist, the estimate, "starten" and "abbrechen".

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/image_control.h"
#include "forms/controls/list_box.h"
#include "forms/controls/picture_box.h"
#include "forms/layout.h"
#include "show/transport.h"
#include "content/modules.h"
#include "shell/tv_demo.h"

#include <QMessageBox>

void tv_demo::Command1_Click(std::int16_t Index)
{
    QStringList scripts;
    if (Index == 0) {
        for (int n = 1; n <= modules::count; ++n)
            if (Command1(n)->isEnabled())
                scripts << modules::scriptName(n);
    } else if (Index >= 1 && Index <= modules::count) {
        scripts << modules::scriptName(Index);
    }

    // A script that cannot be read is reported, and the menu stays exactly as it was.
    const LineList previous = List2()->items();
    List2()->clear();
    for (const QString& dmo : scripts) {
        const script_reader::Result result = dmo_laden(dmo);
        if (!result.ok) {
            List2()->items() = previous;
            reportUnreadableScript(dmo, result.error);
            return;
        }
    }

    timer1_.setInterval(transport::startInterval);
    // Every show starts at the start interval, where both speed buttons have work to do.
    for (int i : {4, 5}) {
        Command5(i)->setEnabled(true);
        Command5(i)->setVisible(true);
    }
    Label3()->setVisible(false);
    Label11()->setVisible(true);
    dauer();
}

void tv_demo::Command2_Click(std::int16_t Index)
{
    Command2(1)->setVisible(false);
    Command2(2)->setVisible(false);
    if (Index == 1) {
        screenSaver_.hold(QStringLiteral("Eine Demo läuft"));
        timer1_.start();
        bild_nr = 1;
        // Stretching is off for the first slide of every show; switched off before the slide is
        // loaded, its picture is decoded at the size it will be drawn.
        Image6()->setStretch(false);
        demoshow(1);
        vis_1(0);
        Picture1()->setVisible(true);
        zentrieren();
    } else {
        vis_1(1);
    }
}

void tv_demo::reportUnreadableScript(const QString& dmo, const QString& reason)
{
    QMessageBox box(QMessageBox::Warning, layout::tvDemoCaption().trimmed(),
                    QStringLiteral("Das Demo-Skript „%1“ kann nicht gelesen werden.").arg(dmo),
                    QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
}
