// Showing one slide: its picture fitted and centred in the display area, its caption below.

#include "forms/controls/form_label.h"
#include "forms/controls/image_control.h"
#include "forms/controls/list_box.h"
#include "forms/controls/picture_box.h"
#include "show/fitting.h"
#include "pictures/slide_picture.h"
#include "content/slide_values.h"
#include "shell/tv_demo.h"

void tv_demo::demoshow(std::int16_t xk)
{
    const long i = long{xk} - 1;
    const long n = static_cast<long>(List2()->count());
    if (i == n)
        return;
    if (i > n) {
        endShow();
        return;
    }

    // Each step stands on its own: one that cannot be done is skipped.
    const QString line = i >= 0 ? List2()->item(i) : QString();
    const SlideValues values = SlideValues::fromPlaylistLine(line);
    loadSlidePicture(values.pictureName);
    zentrieren();
    Label1()->setFontSize(values.fontSize);
    Label1()->setBold(values.bold);
    Label1()->setCaption(values.caption);
    Label1()->repaint();
}

void tv_demo::endShow()
{
    screenSaver_.release();
    timer1_.stop();
    vis_1(1);
    Picture1()->setVisible(false);
}

void tv_demo::loadSlidePicture(const QString& name)
{
    SlidePicture picture;
    if (!picture.open(pfad_pics, name))
        return;
    const QSize natural = picture.naturalSize();

    // Decoded at the size the slide picture will have: its natural size while it is not
    // stretched, otherwise its fitted size.
    QSize target = natural;
    const fitting::Area area{hoehe, breite, rand};
    const auto fit = fitting::fit(fitting::measuredTwips(natural.width()),
                                  fitting::measuredTwips(natural.height()), area);
    if (fit && (fit->stretch || Image6()->stretch())) {
        const twips::Rect placed{fitting::centredLeft(fit->width, area),
                                 fitting::centredTop(fit->height, area), fit->width, fit->height};
        target = twips::toPixels(placed).size();
    }
    QImage image = picture.decode(target * Image6()->devicePixelRatioF());
    if (image.isNull())
        return;
    image.setDevicePixelRatio(Image6()->devicePixelRatioF());

    Picture6()->setPictureSize(natural);
    Image6()->setPicture(QPixmap::fromImage(std::move(image)));
}

void tv_demo::zentrieren()
{
    // The picture is out of sight while it is fitted. Nothing is painted before this returns,
    // so it is hidden only when the fitting fails: hiding it and showing it again would make Qt
    // paint it a second time after the caption's immediate redraw.
    ImageControl* slide = Image6();
    const int h0 = Picture6()->twips().height();
    const int w0 = Picture6()->twips().width();
    const fitting::Area area{hoehe, breite, rand};
    const auto fit = fitting::fit(w0, h0, area);
    if (!fit) {
        slide->setVisible(false);
        return; // an overflow ends the fitting here
    }
    if (fit->stretch)
        slide->setStretch(true);
    slide->twips().setHeight(fit->height);
    slide->twips().setWidth(fit->width);
    const int h = slide->twips().height();
    const int w = slide->twips().width();
    slide->twips().setLeft(fitting::centredLeft(w, area));
    slide->twips().setTop(fitting::centredTop(h, area));
    slide->setVisible(true);
}
