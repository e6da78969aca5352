#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// A module's show as the player puts it on the screen, slide by slide: the real show model
// (SlideShow) driven by a clock that ticks when told, drawn by the real main window, which is
// never shown on a screen. Each slide is taken from the window as the region of the display
// area and the caption band.
namespace dmo_check {

// One slide as the window shows it.
struct SlideView {
    // Where the picture on the screen comes from.
    enum class Picture {
        Own,    // the slide's own picture
        Kept,   // the slide's picture cannot be shown: the picture before stays
        None,   // the slide's picture cannot be shown, and no picture was shown before it
        Hidden, // the picture cannot be fitted into the display area: none is shown
    };

    int number = 0;      // 1-based, in its show
    QString pictureName; // as the slide names it, cut and trimmed as the program reads it
    Picture picture = Picture::Own;
    QSize natural;            // the picture's size in pixels, where it is the slide's own
    QSize shown;              // the size it is drawn at, in pixels
    bool scaled = false;      // its own picture, scaled down to fit the display area
    bool stretching = false;  // pictures are drawn at their fitted sizes
    double captionPoints = 0; // the caption's size and weight
    bool captionBold = false;
    QString caption;        // as the show reads it from the script and the caption band shows it
    QImage image;           // display area and caption band, in device pixels
    QByteArray fingerprint; // of the image: equal images, equal fingerprints
};

// A module's show, or "Gesamte Demo" (module 0).
struct ShowView {
    int module = 0;
    bool shown = false; // false: the module cannot be chosen, or its script cannot be read
    QString problem;    // why not
    QString estimate;   // the menu's message once the module is chosen
    int slides = 0;     // slides the show has
};

class ShowRenderer {
public:
    // Plays from `folder`; needs a QApplication.
    explicit ShowRenderer(const QString& folder);

    // Plays `module` (0: "Gesamte Demo") from its first slide to the slide `upTo` at most, in a
    // window of its own started as the program starts it: nothing of another show carries over.
    // `slideShown` is given each slide as soon as it is on the screen; its image is released
    // afterwards unless kept. When it returns false, the show stops there.
    ShowView play(int module, int upTo, const std::function<bool(SlideView&)>& slideShown) const;

private:
    QString folder_;
};

} // namespace dmo_check
