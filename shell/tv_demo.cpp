/*
 * Builds the main window from its layout and wires its button arrays and its clock to the handlers
 * defined in the shell and playback files. It also paints the window's background from the same
 * layout. Each accessor looks a control up in controls_ by its layout name, and for arrays also by
 * its index.
 */
#include "shell/tv_demo.h"

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/list_box.h"
#include "forms/controls/picture_box.h"
#include "forms/layout.h"

#include <QPainter>

tv_demo::tv_demo(QString applicationDirectory, QWidget* parent)
    : QWidget(parent)
    , applicationDirectory_(std::move(applicationDirectory))
{
    setObjectName(QStringLiteral("tv_demo"));
    setWindowTitle(layout::tvDemoCaption());
    applyWindowLayout(this, layout::tvDemoWindow());
    // The controls must exist before the connections below, which fetch them through the
    // accessors.
    controls_ = buildControls(this, layout::tvDemoWindow());

    // The first slide interval, 10 s; the speed buttons step it from here.
    timer1_.setInterval(10000);
    connect(&timer1_, &QTimer::timeout, this, &tv_demo::Timer1_Timer);

    // Each button array reports the index of the element clicked.
    const auto connectArray = [this](FaceButton* (tv_demo::*element)(int) const, int first,
                                     int last, void (tv_demo::*handler)(std::int16_t)) {
        // Each element gets its own lambda that captures its index, so one handler serves the
        // whole array as, for example, Command5_Click(i).
        for (int i = first; i <= last; ++i)
            connect((this->*element)(i), &QAbstractButton::clicked, this,
                    [this, handler, i] { (this->*handler)(static_cast<std::int16_t>(i)); });
    };
    // The index ranges match the handlers: Command1 runs from 0 to 8, the others start at 1.
    connectArray(&tv_demo::Command1, 0, 8, &tv_demo::Command1_Click);
    connectArray(&tv_demo::Command2, 1, 2, &tv_demo::Command2_Click);
    connectArray(&tv_demo::Command3, 1, 2, &tv_demo::Command3_Click);
    // Command5 1 to 6 are the transport buttons that the show keys also press.
    connectArray(&tv_demo::Command5, 1, 6, &tv_demo::Command5_Click);
    // Each key's shortcut calls Command5_Click directly, with the same checks a click would pass.
    installShowKeys();
}

tv_demo::~tv_demo() = default;

FaceButton* tv_demo::Command1(int index) const
{
    return controls_.get<FaceButton>("Command1", index);
}
FaceButton* tv_demo::Command2(int index) const
{
    return controls_.get<FaceButton>("Command2", index);
}
FaceButton* tv_demo::Command3(int index) const
{
    return controls_.get<FaceButton>("Command3", index);
}
FaceButton* tv_demo::Command5(int index) const
{
    return controls_.get<FaceButton>("Command5", index);
}

FormLabel* tv_demo::Label1() const
{
    return controls_.get<FormLabel>("Label1");
}
FormLabel* tv_demo::Label3() const
{
    return controls_.get<FormLabel>("Label3");
}
FormLabel* tv_demo::Label8() const
{
    return controls_.get<FormLabel>("Label8");
}
FormLabel* tv_demo::Label11() const
{
    return controls_.get<FormLabel>("Label11");
}
PictureBox* tv_demo::Picture1() const
{
    return controls_.get<PictureBox>("Picture1");
}
PictureBox* tv_demo::Picture2() const
{
    return controls_.get<PictureBox>("Picture2");
}
PictureBox* tv_demo::Picture4() const
{
    return controls_.get<PictureBox>("Picture4");
}
PictureBox* tv_demo::Picture6() const
{
    return controls_.get<PictureBox>("Picture6");
}
ImageControl* tv_demo::Image1() const
{
    return controls_.get<ImageControl>("Image1");
}
ImageControl* tv_demo::Image4() const
{
    return controls_.get<ImageControl>("Image4");
}
ImageControl* tv_demo::Image6() const
{
    return controls_.get<ImageControl>("Image6");
}
FrameControl* tv_demo::Frame2() const
{
    return controls_.get<FrameControl>("Frame2");
}
FrameControl* tv_demo::Frame3() const
{
    return controls_.get<FrameControl>("Frame3");
}
ListBox* tv_demo::List2() const
{
    return controls_.get<ListBox>("List2");
}

// Uses the same window layout the constructor built the controls from.
void tv_demo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWindowBackground(painter, this, layout::tvDemoWindow());
}
