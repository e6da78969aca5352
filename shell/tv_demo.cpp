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
    controls_ = buildControls(this, layout::tvDemoWindow());

    timer1_.setInterval(10000);

    for (int i = 1; i <= 2; ++i)
        connect(Command3(i), &QAbstractButton::clicked, this,
                [this, i] { Command3_Click(static_cast<std::int16_t>(i)); });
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

void tv_demo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWindowBackground(painter, this, layout::tvDemoWindow());
}
