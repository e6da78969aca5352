#pragma once

#include "content/modules.h"
#include "forms/controls/form_builder.h"
#include "show/slide_show.h"
#include "windows/screen_saver.h"

#include <QPointer>
#include <QWidget>

#include <array>

class Announcer;
class FaceButton;
class FormLabel;
class FormSurface;
class OrderingWindow;
class FrameControl;
class ImageControl;
class PictureBox;
class QAction;
class QScreen;

// The main window: draws the show's state (the menu page, the estimate with its confirmation,
// the slide show) and hands what the user does to the show. It keeps nothing of the show but
// what it draws.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The controls the show is drawn with, resolved once from the window's layout.
    struct Controls {
        std::array<FaceButton*, modules::count + 1> moduleButtons{}; // 0: "Gesamte Demo"
        FaceButton* startButton = nullptr;
        FaceButton* declineButton = nullptr;
        FaceButton* orderingButton = nullptr;
        FaceButton* endButton = nullptr;
        FormLabel* titleLabel = nullptr;
        FormLabel* messageLabel = nullptr;
        FormLabel* pdfHintLabel = nullptr;
        ImageControl* menuPanel = nullptr;
        PictureBox* makerCard = nullptr;
        PictureBox* addressStrip = nullptr;

        FrameControl* transportPanel = nullptr;
        // In the order of the operations: pause, back, forward, faster, slower, cancel.
        std::array<FaceButton*, 6> transportButtons{};
        PictureBox* displayArea = nullptr;
        ImageControl* slideImage = nullptr;
        FrameControl* captionBand = nullptr;
        ImageControl* captionLogo = nullptr;
        FormLabel* captionLabel = nullptr;
    };

    // The transport operations: one action each, shared by its button and its keys.
    struct Transport {
        QAction* pause = nullptr;
        QAction* back = nullptr;
        QAction* forward = nullptr;
        QAction* faster = nullptr;
        QAction* slower = nullptr;
        QAction* cancel = nullptr;

        QAction* action(transport::Operation operation) const;
    };

    explicit MainWindow(SlideShow& show, QWidget* parent = nullptr);
    ~MainWindow() override;

    SlideShow& slideShow() const { return show_; }
    const Controls& controls() const { return controls_; }
    const FormControls& form() const;
    // The form, drawn at the largest scale at which it fits the window, centred in it.
    const FormSurface& surface() const { return *surface_; }
    // The ordering window while it is open.
    OrderingWindow* orderingWindow() const { return orderingWindow_; }
    // Closes the ordering window and any message, so the menu is in front.
    void closeDialogs();
    // Kiosk mode: "Ende" is not there, the screen stays on all the time, and the ordering
    // information opens over the show without a frame of its own.
    void setKioskMode(bool kiosk);
    // Opens on `screen`, in its middle, at the scale that fits it; before the window is shown.
    void placeOn(QScreen* screen);
    bool isKioskMode() const { return kiosk_; }
    const Transport& transport() const { return transport_; }
    const ScreenSaverInhibitor& screenSaver() const { return screenSaver_; }
    ScreenSaverInhibitor& screenSaver() { return screenSaver_; }

signals:
    // "Ende": the program is to end now.
    void endRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void resolveControls();
    void createTransport();
    // Tab goes through the buttons from top to bottom, and left to right in a row.
    void orderFocus();
    // The form follows the window's size and screen, and the pictures with it.
    void followScale();
    // The display area and the caption band take their place in the show's layout.
    void placeShowBands();

    // Draws what changed.
    void showChanges(SlideShow::Parts parts);
    void showMenu();
    // The transport actions, and with them their buttons: captions, which are there, and that
    // they act only during a show.
    void showTransport();
    void drawSlide();
    void showScreen();
    // The menu's keyboard focus: on the module button chosen last, at first "Gesamte Demo".
    void focusMenu();

    void openOrderingWindow();
    void reportUnreadableScript(const QString& script, const QString& reason);

    SlideShow& show_;
    FormSurface* surface_ = nullptr;
    Controls controls_;
    Transport transport_;
    ScreenSaverInhibitor screenSaver_;
    qint64 shownPicture_ = 0; // the cache key of the picture the slide image holds
    QMetaObject::Connection screenWatch_;
    OrderingWindow* orderingWindow_ = nullptr;
    QPointer<QWidget> message_; // the message on a script that cannot be read, while it is up
    FaceButton* chosenButton_ = nullptr; // the module button chosen last
    // What screen readers are told away from the focus: a new estimate, a new slide's caption,
    // the show's new speed.
    Announcer* estimateAnnouncer_ = nullptr;
    Announcer* captionAnnouncer_ = nullptr;
    Announcer* speedAnnouncer_ = nullptr;
    bool estimateAwaited_ = false;    // a module button was pressed: its estimate is to come
    QString shownEstimate_;           // the estimate last told, while it asks
    std::int16_t announcedSlide_ = 0; // the slide whose caption was told last in this show
    QString announcedCaption_;
    int toldInterval_ = 0;     // the interval the speed buttons tell
    bool folderShown_ = false; // the menu has shown what the folder holds
    bool kiosk_ = false;
};
