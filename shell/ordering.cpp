// "Bezug" shows the ordering information; "Ende" ends the program.

#include "shell/subs.h"
#include "shell/tv_demo.h"

void tv_demo::Command3_Click(std::int16_t Index)
{
    if (Index == 1) {
        // Loaded for this use only, modal, with its corner on the main window's corner.
        subs window;
        window.move(frameGeometry().topLeft());
        window.exec();
    } else if (Index == 2) {
        timer1_.stop();
        emit endRequested();
    }
}
