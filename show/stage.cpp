#include "show/stage.h"

#include "show/stage_layout.h"

Stage::Stage(const fitting::Area& area)
    : area_(area)
    // Before the first slide the picture fills the display area.
    , placed_{area.border, area.border, area.width - 2 * area.border, area.height - 2 * area.border}
    , captionPoints_(stage_layout::captionPoints)
{}

double Stage::captionPointsAfter(double slidePoints, double before)
{
    return stage_layout::labelTakes(slidePoints) ? slidePoints : before;
}

void Stage::put(const SlideValues& values, const PictureLoader::Picture& picture,
                const QString& pictureName)
{
    // Each step stands on its own: a picture that cannot be shown leaves the one before, which
    // is fitted again, and the caption still changes.
    if (!picture.image.isNull()) {
        picture_ = picture.image;
        pictureName_ = pictureName;
        pictureSize_ = picture.natural;
        measured_ = QSize(fitting::measuredTwips(picture.natural.width()),
                          fitting::measuredTwips(picture.natural.height()));
    }
    refit();
    captionPoints_ = captionPointsAfter(values.fontSize, captionPoints_);
    captionBold_ = values.bold;
    caption_ = values.caption;
}

void Stage::refit()
{
    const auto fit = fitting::fit(measured_.width(), measured_.height(), area_);
    if (!fit) {
        pictureShown_ = false; // an overflow ends the fitting here
        return;
    }
    if (fit->stretch)
        stretching_ = true;
    placed_.height = fit->height;
    placed_.width = fit->width;
    placed_.left = fitting::centredLeft(placed_.width, area_);
    placed_.top = fitting::centredTop(placed_.height, area_);
    pictureShown_ = true;
}
