#pragma once

#include "forms/form_builder.h"
#include "content/script_reader.h"
#include "shell/screen_saver.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>

class FaceButton;
class FormLabel;
class FrameControl;
class ImageControl;
class ListBox;
class PictureBox;

// The main window: the menu page and the show. The window's procedures and handlers are
// implemented beside the subsystem they belong to (shell/ and playback/).
class tv_demo : public QWidget {
    Q_OBJECT
public:
    // `applicationDirectory` is the directory that holds the program; it is read at start-up.
    explicit tv_demo(QString applicationDirectory, QWidget* parent = nullptr);
    ~tv_demo() override;

    // Start-up and window placement (shell/startup.cpp).
    void Form_Load();
    // The two screen modes: 1 selects the menu, every other value the show
    // (shell/screen_modes.cpp).
    void vis_1(int x);
    // Enables the module buttons whose scripts are present (shell/availability.cpp).
    void demofiles();
    // "Bezug" and "Ende" (shell/ordering.cpp).
    void Command3_Click(std::int16_t Index);

    // Appends the records of one demo script to the playlist (playback/script_loading.cpp).
    // A script that cannot be read adds nothing; the result says why.
    script_reader::Result dmo_laden(const QString& dmo);
    // Puts slide xk on the screen, or ends the show two past the last slide
    // (playback/slide_display.cpp).
    void demoshow(std::int16_t xk);
    // Fits the measured picture into the display area and centres it there.
    void zentrieren();

    // A module button: fills the playlist and shows the running-time estimate
    // (playback/module_selection.cpp).
    void Command1_Click(std::int16_t Index);
    // "starten" or "abbrechen" under the estimate.
    void Command2_Click(std::int16_t Index);
    // Shows the confirmation buttons and the running-time estimate (playback/running_time.cpp).
    void dauer();
    // One tick of the clock: the next slide (playback/transport.cpp).
    void Timer1_Timer();
    // The six transport buttons.
    void Command5_Click(std::int16_t Index);

    // Controls, by their names in the layout.
    FaceButton* Command1(int index) const;
    FaceButton* Command2(int index) const;
    FaceButton* Command3(int index) const;
    FaceButton* Command5(int index) const;
    FormLabel* Label1() const;
    FormLabel* Label3() const;
    FormLabel* Label8() const;
    FormLabel* Label11() const;
    PictureBox* Picture1() const;
    PictureBox* Picture2() const;
    PictureBox* Picture4() const;
    PictureBox* Picture6() const;
    ImageControl* Image1() const;
    ImageControl* Image4() const;
    ImageControl* Image6() const;
    FrameControl* Frame2() const;
    FrameControl* Frame3() const;
    ListBox* List2() const;
    QTimer* Timer1() { return &timer1_; }
    const FormControls& controls() const { return controls_; }
    const ScreenSaverInhibitor& screenSaver() const { return screenSaver_; }

    // Set once by start-up.
    QString pfad;      // the application directory, ending in a separator
    QString pfad_pics; // the pictures folder: pfad followed by "tvpics/"
    std::int16_t hoehe = 0;
    std::int16_t breite = 0;
    std::int16_t rand = 0;
    std::int16_t bild_nr = 0; // the slide last asked for, 1-based

signals:
    // "Ende": the program is to end now.
    void endRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Back to the menu at the end of the playlist: clock off, menu mode, display area hidden.
    void endShow();
    // The keys of a running show press the transport buttons.
    void installShowKeys();
    void reportUnreadableScript(const QString& dmo, const QString& reason);

    // Loads the picture of a slide into the measuring box and the slide picture, decoded once
    // at the size it will be shown; a picture that cannot be read leaves the previous one.
    void loadSlidePicture(const QString& name);

    QString applicationDirectory_;
    FormControls controls_;
    QTimer timer1_;
    ScreenSaverInhibitor screenSaver_;
};
