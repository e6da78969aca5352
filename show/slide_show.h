#pragma once

#include "content/demo_folder.h"
#include "show/clock.h"
#include "show/executor.h"
#include "show/menu_page.h"
#include "show/picture_loader.h"
#include "show/playlist.h"
#include "show/stage.h"
#include "show/transport.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The show, without a window: it composes the menu page, the playlist of the module chosen, the
// transport panel and the stage (the slide on the screen), moves them along as the user and the
// clock ask, and loads the pictures. A window displays it and forwards what the user does; a
// test drives it directly.
//
// Time is part of its rules. A slide is on the screen when its picture is: the show's screen
// appears with its first slide, a slide's interval starts when it is shown, and the clock waits
// while the next slide's picture is decoded, so that every slide is shown, in order, for its
// whole interval. Scripts are read and files looked at off the window's thread as well.
//
// Every operation emits changed() once at its end, naming the parts of the state it touched.
class SlideShow : public QObject {
    Q_OBJECT
public:
    enum class Screen {
        Menu, // the module buttons; after a choice also the estimate with "starten"/"abbrechen"
        Show, // the transport panel, the display area and the caption band
    };

    enum Part {
        MenuPart = 0x1,      // module buttons, title, message, confirmation, PDF hint
        ScreenPart = 0x2,    // menu or show
        SlidePart = 0x4,     // picture, its place, caption
        TransportPart = 0x8, // pause caption, speed buttons
    };
    Q_DECLARE_FLAGS(Parts, Part)

    // What the show runs on: the clock that moves it on, where pictures are decoded, and where
    // files are looked at and scripts read. What is not given is the program's own: a timer,
    // and a thread each for decoding and for files.
    struct Services {
        std::unique_ptr<Clock> clock;
        std::unique_ptr<Executor> decoder;
        std::unique_ptr<Executor> files;

        // Everything done at once on the calling thread, so that each operation is complete
        // when it returns: for drawing a show offscreen and for tests of its rules.
        static Services immediate(std::unique_ptr<Clock> clock);
    };

    // Plays from `folder`, which is looked at right away, off the window's thread.
    explicit SlideShow(DemoFolder folder, Services services = {}, QObject* parent = nullptr);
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
    // Asks for slide `number`: it goes on the screen when its picture is there, and the clock
    // waits for it. One past the last changes nothing, two or more past end the show. The slide
    // number the clock and the buttons count from stays as it is.
    void requestSlide(std::int16_t number);

    // Pictures are decoded for a window drawn at `scale` on a screen with `devicePixelRatio`
    // device pixels per logical pixel. A change during a show decodes the picture on the screen
    // again, for its new size; until it is there, the window draws the one it has.
    void setDrawingScale(double scale, double devicePixelRatio);
    // The area slides are fitted into; the main window's display area unless set.
    void setDisplayArea(const fitting::Area& area) { stage_.setArea(area); }

    const DemoFolder& folder() const { return folder_; }
    const MenuPage& menu() const { return menu_; }
    const Playlist& playlist() const { return playlist_; }
    const transport::Transport& transport() const { return transport_; }
    const Stage& stage() const { return stage_; }
    Screen screen() const { return screen_; }
    // The number of the slide last asked for, 1-based; 0 before the first show.
    std::int16_t slideNumber() const { return slideNumber_; }

    // A choice's scripts are being read: its estimate comes when they are.
    bool choosing() const { return choosing_; }
    // "starten" was pressed: the show's screen comes with its first slide.
    bool starting() const { return starting_; }
    // The slide asked for last waits for its picture.
    bool slideWaiting() const { return waiting_.has_value(); }
    PictureLoader& pictures() { return pictures_; }

signals:
    void changed(SlideShow::Parts parts);
    // The folder has been looked at: menu() tells what it holds.
    void folderLookedAt();
    // A module's script could not be read: nothing changed.
    void scriptUnreadable(const QString& script, const QString& reason);
    // A script was read, but it is written in another encoding than the program reads.
    void scriptEncoding(const QString& script, script_reader::Encoding encoding);
    // Slide `number`'s picture cannot be shown; the picture before stays.
    void pictureRefused(std::int16_t number, const QString& name, decoding::Failure failure,
                        const QString& reason);

private:
    class Change;
    // A slide asked of the loader.
    struct Request {
        std::int16_t number;
        SlideValues values;
        QString pictureName;
        bool again = false; // the slide on the screen, decoded again for a new size
    };

    void lookedAt(const DemoFolder::Contents& contents);
    void chosen(quint64 choice, const Playlist::Reading& reading);
    void askFor(const Request& request);
    void pictureReady(const PictureLoader::Picture& picture);
    // Decodes the pictures of the slides that may come next: the one after `number`, and the
    // one before it after a step back.
    void preloadAround(std::int16_t number);
    PictureLoader::Sizing sizing(bool stretching) const;
    void dropRequest();
    // A show that has not come on the screen yet is given up.
    void abandonStart();
    void enterShow();
    void leaveShow(bool cancelled);
    void endShow();
    // The clock runs while the show runs with its slide on the screen; `restart`: the slide on
    // the screen gets a whole interval from now.
    void followClock(bool restart);

    DemoFolder folder_;
    Services services_; // before the loader, which works on them
    std::shared_ptr<Delivery> delivery_;
    PictureLoader pictures_;
    double scale_ = 1;
    double devicePixelRatio_ = 1;
    int changeDepth_ = 0;
    Parts pending_;

    MenuPage menu_;
    Playlist playlist_;
    transport::Transport transport_;
    Stage stage_;
    Screen screen_ = Screen::Menu;
    std::int16_t slideNumber_ = 0;

    quint64 choice_ = 0; // counts choices: the scripts read for an earlier one are let go
    bool choosing_ = false;
    bool startWhenChosen_ = false;
    bool starting_ = false;
    std::optional<Request> waiting_;
    std::optional<Request> onScreen_; // the slide last put on the screen
    bool steppedBack_ = false;
    bool clockOn_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SlideShow::Parts)
