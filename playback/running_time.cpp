// The running-time estimate shown before a show starts.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/list_box.h"
#include "show/estimate.h"
#include "shell/tv_demo.h"

void tv_demo::dauer()
{
    // Command2_Click hides both buttons again. Index 1 starts the show.
    Command2(1)->setVisible(true);
    Command2(2)->setVisible(true);
    const int lines = static_cast<int>(List2()->count());
    // The estimate counts the playlist's current lines at the timer's present interval.
    Label11()->setCaption(estimate::text(estimate::minutes(lines, timer1_.interval())));
}
