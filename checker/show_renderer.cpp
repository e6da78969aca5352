/*
 * Plays one module's show in an offscreen main window and reports what each slide puts on the
 * screen: where its picture comes from, its sizes, its caption, and a grab of the slide region
 * with a fingerprint. Each play() call builds a fresh OffscreenShow, selects the module, and
 * checks that its script could be read. It then starts the show and ticks it once for each further
 * slide. Each SlideView goes to the callback as soon as it is filled in, and the callback can stop
 * the loop early.
 */
#include "checker/show_renderer.h"

#include "content/slide_values.h"
#include "forms/layout.h"
#include "forms/window_fit.h"
#include "show/stage_layout.h"
#include "windows/main_window.h"
#include "windows/offscreen_show.h"

#include <QCryptographicHash>
#include <QPixmap>

namespace dmo_check {

namespace {

// Converts each side from twips to pixels separately.
QSize pixels(const QSize& twipsSize)
{
    return {twips::toPixels(twipsSize.width()), twips::toPixels(twipsSize.height())};
}

} // namespace

ShowRenderer::ShowRenderer(const QString& folder)
    : folder_(folder)
{}

ShowView ShowRenderer::play(int module, int upTo,
                            const std::function<bool(SlideView&)>& slideShown) const
{
    ShowView view;
    view.module = module;
    // Drawn as laid out, at scale 1, on whatever screen there is (the program itself draws the
    // form smaller on a small screen and larger on a large one).
    OffscreenShow offscreen(folder_, window_fit::scaledInner(layout::mainWindow(), 1));
    SlideShow& show = offscreen.show();
    if (!show.menu().available(module)) {
        view.problem = QStringLiteral("its button is disabled: no script is there");
        return view;
    }
    show.selectModule(module);
    // Either check refuses the module, and the reason in brackets is empty when only the menu
    // fails to confirm.
    if (!offscreen.unreadable().isEmpty() || !show.menu().confirming()) {
        view.problem = QStringLiteral("the script cannot be read (%1)").arg(offscreen.unreadable());
        return view;
    }
    view.shown = true;
    view.estimate = show.menu().message();
    view.slides = static_cast<int>(show.playlist().size());

    const Stage& stage = show.stage();
    // The picture key before the first slide, so slide 1 counts as Own only if it decoded a new
    // picture.
    qint64 onScreen = stage.picture().cacheKey();
    // If upTo exceeds the slide count, play stops at the last slide; if upTo is 0 or negative, no
    // slide is played, yet view.shown stays true.
    const int last = std::min(view.slides, upTo);
    for (int number = 1; number <= last; ++number) {
        // Slide 1 starts the show; every later slide is one tick on from the one before.
        if (number == 1)
            show.start();
        else
            show.tick();

        SlideView slide;
        slide.number = number;
        slide.pictureName = show.playlist().pictureName(number);
        // Pictures are decoded anew for every slide: a picture that stays on the screen is one
        // that could not be shown.
        const bool own = stage.picture().cacheKey() != onScreen;
        onScreen = stage.picture().cacheKey();
        // Hidden is tested first, so a freshly decoded picture that cannot be fitted still counts
        // as Hidden, not Own.
        if (!stage.pictureShown())
            slide.picture = SlideView::Picture::Hidden;
        else if (own)
            slide.picture = SlideView::Picture::Own;
        else if (stage.picture().isNull())
            slide.picture = SlideView::Picture::None;
        else
            slide.picture = SlideView::Picture::Kept;
        const twips::Rect& placed = stage.pictureRect();
        slide.shown = pixels(QSize(placed.width, placed.height));
        if (slide.picture == SlideView::Picture::Own) {
            const QSize measured = stage.measuredSize();
            const int frame = 2 * stage_layout::sunkenBorderPixels; // the measuring box's border
            // For example, if measured converts to 104x84 pixels and the border is 2 pixels,
            // natural is 100x80.
            slide.natural = pixels(measured) - QSize(frame, frame);
            // Both sizes are in twips, so scaled is true when the placed rectangle is smaller on
            // either side.
            slide.scaled = placed.width < measured.width() || placed.height < measured.height();
        }
        slide.stretching = stage.stretching();
        slide.captionPoints = stage.captionPoints();
        slide.captionBold = stage.captionBold();
        slide.caption = stage.caption();

        slide.image = offscreen.window().grab(offscreen.slideRegion()).toImage();
        // The width and height are appended to the SHA-1 of the raw bytes, so equal bytes at
        // different sizes still give different fingerprints.
        slide.fingerprint = QCryptographicHash::hash(
                                QByteArrayView(slide.image.constBits(), slide.image.sizeInBytes()),
                                QCryptographicHash::Sha1) +
                            QByteArray::number(slide.image.width()) + 'x' +
                            QByteArray::number(slide.image.height());
        // The callback gets the slide by reference and may move its image out; returning false
        // ends the loop, and the view already holds its slide count.
        if (!slideShown(slide))
            break;
    }
    return view;
}

} // namespace dmo_check
