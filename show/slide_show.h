#pragma once

#include "content/demo_folder.h"
#include "content/line_list.h"
#include "content/slide_values.h"
#include "forms/twips.h"
#include "show/clock.h"
#include "show/fitting.h"
#include "show/slide_pictures.h"
#include "show/transport.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The show's rules, without a window: what the menu page offers, the playlist a module button
// chooses, the slide on the screen, the clock, pausing and speed. A window displays it and
// forwards what the user does; a test drives it directly.
//
// Every operation emits changed() once at its end, naming the parts of the state it touched. A
// slide's picture is decoded off the window's thread (SlidePictures): the slide, picture and
// caption together, goes on the screen when its picture is ready or refused, and the next slide's
// picture is decoded while the slide before it is up.
class SlideShow : public QObject {
    Q_OBJECT
public:
    enum class Screen {
        Menu, // the module buttons; after a choice also the estimate with "starten"/"abbrechen"
        Show, // the transport panel, the display area and the caption band
    };

    // The pause button's caption, which tells what pressing it does.
    enum class PauseButton {
        Untouched, // "anhalten", until pause, back or forward first set it: pressing it runs on
        Pauses,    // "STOP": the show is meant to run; pressing it pauses
        Resumes,   // "weiter": paused; pressing it runs on at once
    };

    enum Part {
        MenuPart = 0x1,      // module buttons, title, message, confirmation, PDF hint
        ScreenPart = 0x2,    // menu or show
        SlidePart = 0x4,     // picture, its place, caption
        TransportPart = 0x8, // pause caption, speed buttons
    };
    Q_DECLARE_FLAGS(Parts, Part)

    // Plays from `folder`, which is looked at now: which modules are there, and a PDF. The clock
    // is the program's timer unless another is given (a test's, say).
    explicit SlideShow(DemoFolder folder, std::unique_ptr<Clock> clock = nullptr,
                       QObject* parent = nullptr);
    ~SlideShow() override;

    // The user's operations.
    void selectModule(int module); // 0: the whole demonstration, 1 to 8: one module
    void start();                  // "starten"
    void decline();                // "abbrechen" under the estimate
    void perform(transport::Operation operation);
    void pauseOrResume();
    void back();
    void forward();
    void faster();
    void slower();
    void cancel();
    // The clock's tick: the next slide, or past the end the end of the show.
    void tick();
    // Puts slide `number` on the screen, as soon as its picture is decoded; one past the last
    // changes nothing, two or more past end the show. The slide number the clock and the buttons
    // count from stays as it is.
    void showSlide(std::int16_t number);

    // The slide asked for last waits for its picture.
    bool slideWaiting() const { return waiting_.has_value(); }
    // Where the pictures come from: decoded on a thread of their own unless set synchronous.
    SlidePictures& pictures() { return pictures_; }

    // Pictures are decoded for a window drawn at `scale` on a screen with `devicePixelRatio`
    // device pixels per logical pixel. A change during a show decodes the picture on the screen
    // again, for its new size; until it is there, the window draws the one it has.
    void setDrawingScale(double scale, double devicePixelRatio);
    double drawingScale() const { return scale_; }
    // The area slides are fitted into; the main window's display area unless set.
    void setDisplayArea(const fitting::Area& area) { area_ = area; }

    // The menu page.
    const DemoFolder& folder() const { return folder_; }
    bool moduleAvailable(int module) const; // 0: any module at all
    bool pdfHintShown() const { return pdfHint_; }
    bool titleShown() const { return titleShown_; }
    bool messageShown() const { return messageShown_; }
    const QString& message() const { return message_; }
    bool confirming() const { return confirming_; }

    Screen screen() const { return screen_; }

    // The playlist: one fixed-column line per slide.
    const LineList& playlist() const { return playlist_; }
    // The number of the slide last asked for, 1-based; 0 before the first show.
    std::int16_t slideNumber() const { return slideNumber_; }

    // The slide on the screen.
    const QImage& picture() const { return picture_; } // null until one could be shown
    QSize pictureSize() const
    {
        return pictureSize_;
    }                                                // natural, in pixels of the window as laid out
    QSize measuredSize() const { return measured_; } // in twips, its border included
    const twips::Rect& pictureRect() const { return placed_; } // within the display area
    bool pictureShown() const { return pictureShown_; }        // false when it could not be fitted
    bool stretching() const { return stretching_; }            // pictures drawn at fitted sizes
    const QString& caption() const { return caption_; }
    double captionPoints() const { return captionPoints_; }
    bool captionBold() const { return captionBold_; }

    // The transport panel and the clock.
    PauseButton pauseButton() const { return pauseButton_; }
    bool fasterShown() const { return fasterShown_; }
    bool slowerShown() const { return slowerShown_; }
    bool clockRunning() const { return clockRunning_; }
    int interval() const { return interval_; }

    // Where slide `number` (1-based) was written: its script and the line its record starts on;
    // an empty script name for a number outside the playlist.
    std::pair<QString, int> source(std::int16_t number) const;

signals:
    void changed(SlideShow::Parts parts);
    // A module's script could not be read: nothing changed.
    void scriptUnreadable(const QString& script, const QString& reason);
    // A script was read, but it is written in another encoding than the program reads.
    void scriptEncoding(const QString& script, script_reader::Encoding encoding);
    // Slide `number`'s picture cannot be shown; the picture before stays.
    void pictureRefused(std::int16_t number, const QString& name, decoding::Failure failure,
                        const QString& reason);

private:
    class Change;

    // The slide of `values`, with its picture or, when that cannot be shown, the picture before.
    void putOnScreen(SlideValues values, const SlidePictures::Picture& picture);
    void pictureReady(const SlidePictures::Picture& picture);
    // Decodes the pictures of the slides that may come next: the one after `number`, and the one
    // before it after a step back.
    void preloadAround(std::int16_t number);
    SlidePictures::Sizing sizing(bool stretching) const;
    QString pictureName(long index) const;
    void dropWaitingSlide();
    // Fits the picture into the display area and centres it there.
    void fitSlide();
    void endShow();
    void enterMenu();
    void startClock();
    void stopClock();
    void setInterval(int interval);

    DemoFolder folder_;
    std::unique_ptr<Clock> clock_;
    SlidePictures pictures_;
    fitting::Area area_ = fitting::displayArea;
    double scale_ = 1;
    double devicePixelRatio_ = 1;
    int changeDepth_ = 0;
    Parts pending_;

    bool pdfHint_ = false;
    bool titleShown_ = true;
    bool messageShown_ = false;
    QString message_;
    bool confirming_ = false;
    Screen screen_ = Screen::Menu;

    LineList playlist_;
    struct Source {
        std::int8_t module;
        int line;
    };
    QList<Source> sources_; // of each playlist line
    std::int16_t slideNumber_ = 0;
    struct Waiting {
        std::int16_t number;
        SlideValues values;
        QString pictureName; // asked for: the slide's own, or the one on the screen, again
    };
    std::optional<Waiting> waiting_;
    std::optional<Waiting> onScreen_; // the slide last put on the screen
    bool steppedBack_ = false;

    QImage picture_;
    QString pictureName_; // the name picture_ was decoded from
    QSize pictureSize_;
    QSize measured_;
    twips::Rect placed_;
    bool pictureShown_ = true;
    bool stretching_ = false;
    QString caption_;
    double captionPoints_ = 9.75;
    bool captionBold_ = false;

    PauseButton pauseButton_ = PauseButton::Untouched;
    bool fasterShown_ = true;
    bool slowerShown_ = true;
    bool clockRunning_ = false;
    int interval_ = transport::startInterval;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SlideShow::Parts)
