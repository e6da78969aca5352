// The two screen modes exist only as the visibility of the controls set here.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "shell/tv_demo.h"

// One flag switches every listed control between menu and show, so no two of them mix modes.
// Label11 is only hidden, on entering the menu; it is never shown here.
void tv_demo::vis_1(int x)
{
    bool menu = false;
    if (x == 1) {
        menu = true;
        Label11()->setVisible(false);
    }
    // Indexes 0 to 8, the same range the constructor connects.
    for (int index = 0; index <= 8; ++index)
        Command1(index)->setVisible(menu);
    Command3(1)->setVisible(menu);
    Command3(2)->setVisible(menu);
    Picture1()->setVisible(!menu);
    Frame2()->setVisible(!menu);
    Picture2()->setVisible(menu);
    Picture4()->setVisible(menu);
    Image1()->setVisible(menu);
    Label1()->setVisible(!menu);
    Image4()->setVisible(!menu);
    Frame3()->setVisible(!menu);
}
