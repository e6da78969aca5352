#pragma once

#include "content/slide_values.h"
#include "show/fitting.h"
#include "show/picture_loader.h"
#include "show/twips.h"

#include <QImage>
#include <QSize>
#include <QString>

// The slide on the screen: its picture fitted into the display area and centred there, whether
// pictures are drawn stretched, and its caption with its size and weight.
class Stage {
public:
    explicit Stage(const fitting::Area& area = fitting::displayArea);

    // The area slides are fitted into.
    const fitting::Area& area() const { return area_; }
    void setArea(const fitting::Area& area) { area_ = area; }

    // A new show: stretching is off until one of its pictures has to be scaled down.
    void beginShow() { stretching_ = false; }
    // Puts a slide up: its picture, decoded from `pictureName`, or the picture before when it
    // cannot be shown, fitted and centred; and its caption, at the slide's size where the caption
    // takes it.
    void put(const SlideValues& values, const PictureLoader::Picture& picture,
             const QString& pictureName);
    // Fits the picture on the stage again.
    void refit();

    const QImage& picture() const { return picture_; } // null until one could be shown
    // The name the picture was decoded from; null until one could be shown.
    const QString& pictureName() const { return pictureName_; }
    // Its natural size, in pixels of the window as laid out.
    QSize pictureSize() const { return pictureSize_; }
    QSize measuredSize() const { return measured_; }           // in twips, its border included
    const twips::Rect& pictureRect() const { return placed_; } // within the display area
    bool pictureShown() const { return pictureShown_; }        // false when it could not be fitted
    bool stretching() const { return stretching_; }            // pictures drawn at fitted sizes
    const QString& caption() const { return caption_; }
    double captionPoints() const { return captionPoints_; }
    bool captionBold() const { return captionBold_; }

    // The caption's size after a slide that asks for `slidePoints`: that size, where the caption
    // takes it, otherwise the size it had.
    static double captionPointsAfter(double slidePoints, double before);

private:
    fitting::Area area_;
    QImage picture_;
    QString pictureName_;
    QSize pictureSize_;
    QSize measured_;
    twips::Rect placed_;
    bool pictureShown_ = true;
    bool stretching_ = false;
    QString caption_;
    double captionPoints_;
    bool captionBold_ = false;
};
