// Start-up: the directory strings, menu mode, the PDF hint, the fixed geometry of the display
// area and the caption band, the window's place in the middle of the screen, the module buttons.

#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "content/demo_files.h"
#include "shell/subs.h"
#include "shell/tv_demo.h"

void tv_demo::Form_Load()
{
    pfad = demo_files::withTrailingSeparator(applicationDirectory_);
    pfad_pics = pfad + QStringLiteral("tvpics/");

    vis_1(1);

    if (demo_files::hasPdfFile(pfad))
        Label8()->setVisible(true);

    hoehe = 9060;
    breite = 15360;
    rand = 0;

    TwipsGeometry& display = Picture1()->twips();
    display.setHeight(hoehe);
    display.setTop(400);
    display.setWidth(breite);
    display.setLeft(0);

    // Each value from the variables just before it is assigned; 16-bit values cannot overflow
    // with the constants above.
    TwipsGeometry& slide = Image6()->twips();
    slide.setHeight(hoehe - 2 * rand);
    slide.setTop(rand);
    slide.setWidth(breite - 2 * rand);
    slide.setLeft(rand);

    Image4()->twips().setHeight(940);
    Image4()->twips().setWidth(4800);

    TwipsGeometry& band = Frame3()->twips();
    band.setWidth(15360);
    band.setHeight(1260);
    band.setLeft(0);
    band.setTop(9500);

    // The outer size from the layout; nothing before this step changes it.
    const twips::Rect outer = layout::tvDemoWindow().outer;
    float fx = static_cast<float>(outer.width);
    float fy = static_cast<float>(outer.height);
    subs::checkpix(fx, fy, screen());
    move(twips::toPixels(static_cast<int>(fx)), twips::toPixels(static_cast<int>(fy)));

    demofiles();
}
