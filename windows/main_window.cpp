#include "windows/main_window.h"

#include "forms/centring.h"
#include "forms/controls/accessibility.h"
#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/form_surface.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "forms/layout.h"
#include "forms/window_fit.h"
#include "show/stage_layout.h"
#include "show/transport_keys.h"
#include "windows/ordering_window.h"
#include "windows/slide_gestures.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

using layout::Role;
using transport::Operation;

constexpr Operation operations[] = {Operation::Pause,  Operation::Back,   Operation::Forward,
                                    Operation::Faster, Operation::Slower, Operation::Cancel};

Role buttonRole(Operation operation)
{
    return static_cast<Role>(static_cast<int>(Role::PauseButton) + static_cast<int>(operation));
}

// The show's interval as screen readers tell it; the window shows it nowhere.
QString intervalText(int intervalMs)
{
    const int seconds = intervalMs / 1000;
    return QStringLiteral("Anzeigedauer je Bild: %1 %2")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("Sekunde") : QStringLiteral("Sekunden"));
}

// The usable area of `screen`, as a maximised window would fill it.
QRect workArea(const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// A control's rectangle in twips of the window's inner area.
twips::Rect placeInWindow(const layout::Window& window, layout::Role role)
{
    twips::Rect r = window.control(role).rect;
    for (auto container = window.control(role).container; container;
         container = window.control(*container).container) {
        r.left += window.control(*container).rect.left;
        r.top += window.control(*container).rect.top;
    }
    return r;
}

} // namespace

QAction* MainWindow::Transport::action(Operation operation) const
{
    switch (operation) {
    case Operation::Pause:
        return pause;
    case Operation::Back:
        return back;
    case Operation::Forward:
        return forward;
    case Operation::Faster:
        return faster;
    case Operation::Slower:
        return slower;
    case Operation::Cancel:
        return cancel;
    }
    return nullptr;
}

MainWindow::MainWindow(SlideShow& show, QWidget* parent)
    : QWidget(parent)
    , show_(show)
{
    const layout::Window& layout = layout::mainWindow();
    applyWindowLayout(this, layout);
    surface_ = new FormSurface(layout, this);
    resolveControls();
    createTransport();
    estimateAnnouncer_ = new Announcer(controls_.messageLabel);
    captionAnnouncer_ = new Announcer(controls_.captionLabel);
    speedAnnouncer_ =
        new Announcer(controls_.transportButtons[static_cast<std::size_t>(Operation::Faster)]);
    placeShowBands();
    orderFocus();
    // Small enough for any screen; below this the text is no longer readable.
    setMinimumSize(window_fit::scaledInner(layout, 0.25));

    for (int n = 0; n <= modules::count; ++n)
        connect(controls_.moduleButtons[static_cast<std::size_t>(n)], &QAbstractButton::clicked,
                this, [this, n] {
                    chosenButton_ = controls_.moduleButtons[static_cast<std::size_t>(n)];
                    estimateAwaited_ = true;
                    show_.selectModule(n);
                });
    connect(controls_.startButton, &QAbstractButton::clicked, &show_, &SlideShow::start);
    connect(controls_.declineButton, &QAbstractButton::clicked, &show_, &SlideShow::decline);
    connect(controls_.orderingButton, &QAbstractButton::clicked, this,
            &MainWindow::openOrderingWindow);
    connect(controls_.endButton, &QAbstractButton::clicked, this, &MainWindow::endRequested);
    connect(&show_, &SlideShow::changed, this, &MainWindow::showChanges);
    // Touches on the display area do what the keys do.
    auto* gestures = new SlideGestures(*controls_.displayArea, this);
    connect(gestures, &SlideGestures::gesture, this, [this](SlideGestures::Gesture g) {
        switch (g) {
        case SlideGestures::Gesture::Tap:
            transport_.pause->trigger();
            break;
        case SlideGestures::Gesture::SwipeLeft:
            transport_.forward->trigger();
            break;
        case SlideGestures::Gesture::SwipeRight:
            transport_.back->trigger();
            break;
        case SlideGestures::Gesture::None:
            break;
        }
    });
    connect(&show_, &SlideShow::scriptUnreadable, this, &MainWindow::reportUnreadableScript);

    showChanges(SlideShow::MenuPart | SlideShow::TransportPart | SlideShow::ScreenPart);

    placeOn(screen());
}

void MainWindow::placeOn(QScreen* target)
{
    // Opens in the middle of the screen, drawn smaller where it would not fit.
    if (target && target != screen())
        setScreen(target);
    const window_fit::Placement placement =
        window_fit::place(workArea(target ? target : screen()), layout::mainWindow());
    resize(placement.inner);
    move(placement.topLeft);
    followScale();
}

MainWindow::~MainWindow() = default;

const FormControls& MainWindow::form() const
{
    return surface_->controls();
}

void MainWindow::resolveControls()
{
    const FormControls& f = surface_->controls();
    for (int n = 0; n <= modules::count; ++n)
        controls_.moduleButtons[static_cast<std::size_t>(n)] =
            f.get<FaceButton>(layout::moduleButton(n));
    controls_.startButton = f.get<FaceButton>(Role::StartButton);
    controls_.declineButton = f.get<FaceButton>(Role::DeclineButton);
    controls_.orderingButton = f.get<FaceButton>(Role::OrderingButton);
    controls_.endButton = f.get<FaceButton>(Role::EndButton);
    controls_.titleLabel = f.get<FormLabel>(Role::TitleLabel);
    controls_.messageLabel = f.get<FormLabel>(Role::MessageLabel);
    controls_.pdfHintLabel = f.get<FormLabel>(Role::PdfHintLabel);
    controls_.menuPanel = f.get<ImageControl>(Role::MenuPanel);
    controls_.makerCard = f.get<PictureBox>(Role::MakerCard);
    controls_.addressStrip = f.get<PictureBox>(Role::AddressStrip);
    controls_.transportPanel = f.get<FrameControl>(Role::TransportPanel);
    controls_.displayArea = f.get<PictureBox>(Role::DisplayArea);
    controls_.slideImage = f.get<ImageControl>(Role::SlideImage);
    controls_.captionBand = f.get<FrameControl>(Role::CaptionBand);
    controls_.captionLogo = f.get<ImageControl>(Role::CaptionLogo);
    controls_.captionLabel = f.get<FormLabel>(Role::CaptionLabel);
}

void MainWindow::createTransport()
{
    QAction** actions[] = {&transport_.pause,  &transport_.back,   &transport_.forward,
                           &transport_.faster, &transport_.slower, &transport_.cancel};
    for (const Operation operation : operations) {
        const auto index = static_cast<std::size_t>(operation);
        FaceButton* button = form().get<FaceButton>(buttonRole(operation));
        controls_.transportButtons[index] = button;
        auto* action = new QAction(button->caption(), this);
        // A key that presses a focused button is left to the button (see keyPressEvent()).
        QList<QKeySequence> keys;
        for (const transport::Key& key : transport::keys())
            if (key.operation == operation && !key.pressesFocusedButton)
                keys << key.sequence;
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        button->setAction(action);
        connect(action, &QAction::triggered, &show_,
                [this, operation] { show_.perform(operation); });
        *actions[index] = action;
    }
}

void MainWindow::orderFocus()
{
    const layout::Window& layout = layout::mainWindow();
    std::vector<std::pair<twips::Rect, QWidget*>> buttons;
    for (const layout::Control& c : layout.controls)
        if (c.kind == layout::Kind::Button)
            buttons.emplace_back(placeInWindow(layout, c.role), form().widget(c.role));
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.top, a.first.left) < std::pair(b.first.top, b.first.left);
    });
    // Qt's chain skips what is hidden or disabled: the menu's buttons and the show's share it.
    for (std::size_t i = 1; i < buttons.size(); ++i)
        QWidget::setTabOrder(buttons[i - 1].second, buttons[i].second);
}

void MainWindow::placeShowBands()
{
    const twips::Rect& area = stage_layout::displayArea;
    TwipsGeometry& display = controls_.displayArea->twips();
    display.setHeight(area.height);
    display.setTop(area.top);
    display.setWidth(area.width);
    display.setLeft(area.left);
    controls_.slideImage->twips().setRect(show_.stage().pictureRect());

    TwipsGeometry& logo = controls_.captionLogo->twips();
    logo.setHeight(stage_layout::captionLogoHeight);
    logo.setWidth(stage_layout::captionLogoWidth);

    const twips::Rect& captionBand = stage_layout::captionBand;
    TwipsGeometry& band = controls_.captionBand->twips();
    band.setWidth(captionBand.width);
    band.setHeight(captionBand.height);
    band.setLeft(captionBand.left);
    band.setTop(captionBand.top);
}

void MainWindow::showChanges(SlideShow::Parts parts)
{
    // On a change of the screen, the screen that comes is there and has the focus before the
    // controls of the one that goes are hidden or disabled: a focused control that is hidden or
    // disabled hands the focus on along the chain, and a screen reader would name each.
    const bool screenChanged = parts & SlideShow::ScreenPart;
    const bool toShow = screenChanged && show_.screen() == SlideShow::Screen::Show;
    if (toShow) {
        showTransport(); // the pause button can take the focus once it is enabled
        showScreen();
    }
    if (parts & SlideShow::MenuPart)
        showMenu();
    if (screenChanged && !toShow)
        showScreen();
    if (!toShow && (parts & (SlideShow::TransportPart | SlideShow::ScreenPart)))
        showTransport();
    if (parts & SlideShow::SlidePart)
        drawSlide();
}

void MainWindow::showMenu()
{
    const MenuPage& menu = show_.menu();
    for (int n = 0; n <= modules::count; ++n)
        controls_.moduleButtons[static_cast<std::size_t>(n)]->setEnabled(menu.available(n));
    controls_.pdfHintLabel->setVisible(menu.pdfHintShown());
    controls_.titleLabel->setVisible(menu.titleShown());
    controls_.messageLabel->setCaption(menu.message());
    controls_.messageLabel->setVisible(menu.messageShown());
    const bool confirmationShown = controls_.startButton->isVisibleTo(this);
    // The estimate is gone: the keyboard goes back to the module chosen, before "starten" is
    // hidden under it (see showChanges()).
    if (!menu.confirming() && confirmationShown && show_.screen() == SlideShow::Screen::Menu)
        focusMenu();
    controls_.startButton->setVisible(menu.confirming());
    controls_.declineButton->setVisible(menu.confirming());
    if (menu.confirming()) {
        // The estimate asks. Its text is what "starten" starts, so screen readers read it as the
        // button's description. A new one (the first, or one of another choice over an earlier
        // one) is announced, and the keyboard goes to "starten", so that Return starts it.
        describe(*controls_.startButton, spokenText(menu.message()));
        const bool newEstimate = !show_.choosing() && (!confirmationShown || estimateAwaited_ ||
                                                       menu.message() != shownEstimate_);
        if (newEstimate) {
            estimateAwaited_ = false;
            shownEstimate_ = menu.message();
            estimateAnnouncer_->announce(menu.message());
            controls_.startButton->setFocus();
        }
    } else {
        describe(*controls_.startButton, QString());
        estimateAnnouncer_->withdraw();
        shownEstimate_.clear();
    }
    // The module buttons can be pressed once the folder has been looked at: the focus starts on
    // the first of them.
    if (menu.folderKnown() && !folderShown_) {
        folderShown_ = true;
        if (show_.screen() == SlideShow::Screen::Menu && !menu.confirming())
            focusMenu();
    }
}

void MainWindow::showTransport()
{
    const transport::Transport& state = show_.transport();
    switch (state.pauseButton()) {
    case transport::PauseButton::Untouched:
        transport_.pause->setText(layout::mainWindow().control(Role::PauseButton).caption);
        break;
    case transport::PauseButton::Pauses:
        transport_.pause->setText(QStringLiteral("STOP"));
        break;
    case transport::PauseButton::Resumes:
        transport_.pause->setText(QStringLiteral("weiter"));
        break;
    }
    transport_.faster->setVisible(state.fasterShown());
    transport_.slower->setVisible(state.slowerShown());
    // The keys of the show act only while it is on the screen, and only where the button is.
    const bool showing = show_.screen() == SlideShow::Screen::Show;
    for (const Operation operation : operations)
        transport_.action(operation)->setEnabled(showing);

    // The speed buttons tell screen readers the interval they change; a change during the show
    // is announced.
    const QString interval = intervalText(state.interval());
    for (const Operation operation : {Operation::Faster, Operation::Slower})
        describe(*controls_.transportButtons[static_cast<std::size_t>(operation)], interval);
    if (showing && toldInterval_ != 0 && state.interval() != toldInterval_)
        speedAnnouncer_->announce(interval);
    toldInterval_ = state.interval();
}

void MainWindow::drawSlide()
{
    const Stage& stage = show_.stage();
    ImageControl* image = controls_.slideImage;
    // Stretching is switched off only for a new show, before its first picture is set.
    if (!stage.stretching() && image->stretch())
        image->setStretch(false);
    if (stage.picture().cacheKey() != shownPicture_) {
        shownPicture_ = stage.picture().cacheKey();
        // Decoded for the size it covers on this screen; its size in the form as laid out is
        // what the image is placed by.
        const QSize natural =
            stage.stretching() ? twips::toPixels(stage.pictureRect()).size() : stage.pictureSize();
        image->setPicture(QPixmap::fromImage(stage.picture()), natural);
    }
    if (stage.stretching() && !image->stretch())
        image->setStretch(true);
    // Height, width, left, top, one at a time: set as one rectangle right after the picture has
    // given the image its natural size, Qt repaints the display area under the whole picture
    // (callgrind: 76,000 instead of 6,000 instructions of the display area's painting a slide).
    const twips::Rect& placed = stage.pictureRect();
    image->twips().setHeight(placed.height);
    image->twips().setWidth(placed.width);
    image->twips().setLeft(placed.left);
    image->twips().setTop(placed.top);
    image->setVisible(stage.pictureShown());

    // Painted once, with the picture, when the window's thread is back in its event loop.
    FormLabel* caption = controls_.captionLabel;
    caption->setFontSize(stage.captionPoints());
    caption->setBold(stage.captionBold());
    caption->setCaption(stage.caption());

    // For screen readers the caption describes the picture, and each new slide's caption is
    // announced as it comes (the label's new name alone is spoken only where the focus is).
    describe(*image, spokenText(stage.caption()));
    if (show_.screen() == SlideShow::Screen::Show &&
        (show_.slideNumber() != announcedSlide_ || stage.caption() != announcedCaption_)) {
        announcedSlide_ = show_.slideNumber();
        announcedCaption_ = stage.caption();
        if (spokenText(stage.caption()).isEmpty())
            captionAnnouncer_->withdraw();
        else
            captionAnnouncer_->announce(stage.caption());
    }
}

void MainWindow::showScreen()
{
    const bool menu = show_.screen() == SlideShow::Screen::Menu;
    const bool displayShown = controls_.displayArea->isVisibleTo(this);
    if (menu) {
        // The next show tells its captions and speeds from its start.
        captionAnnouncer_->withdraw();
        speedAnnouncer_->withdraw();
        announcedSlide_ = 0;
        announcedCaption_.clear();
    }
    const QList<QWidget*> menuOnly = {controls_.orderingButton, controls_.makerCard,
                                      controls_.addressStrip, controls_.menuPanel};
    const QList<QWidget*> showOnly = {controls_.displayArea, controls_.transportPanel,
                                      controls_.captionLabel, controls_.captionLogo,
                                      controls_.captionBand};
    // The screen that comes is shown first and takes the focus, then the one that goes is
    // hidden. Space and Return press the focused button: in a show the pause button, on the menu
    // the module just played.
    for (QWidget* control : menu ? menuOnly : showOnly)
        control->setVisible(true);
    if (menu) {
        for (FaceButton* button : controls_.moduleButtons)
            button->setVisible(true);
        controls_.endButton->setVisible(!kiosk_);
        focusMenu();
    } else {
        controls_.transportButtons[0]->setFocus();
        for (FaceButton* button : controls_.moduleButtons)
            button->setVisible(false);
        controls_.endButton->setVisible(false);
    }
    for (QWidget* control : menu ? showOnly : menuOnly)
        control->setVisible(false);
    // What the display area covers during a show stays as it is, and only screen readers are
    // told that it is out of view.
    if (controls_.displayArea->isVisibleTo(this) != displayShown)
        tellCoveredControls(*controls_.displayArea);

    // In kiosk mode the screen stays on all day; otherwise while a show runs.
    if (menu && !kiosk_)
        screenSaver_.release();
    else
        screenSaver_.hold(kiosk_ ? QStringLiteral("Die Demo läuft als Kiosk")
                                 : QStringLiteral("Eine Demo läuft"));
}

void MainWindow::focusMenu()
{
    FaceButton* button = chosenButton_ ? chosenButton_ : controls_.moduleButtons[0];
    if (!button->isEnabled())
        button = controls_.orderingButton;
    button->setFocus();
}

void MainWindow::setKioskMode(bool kiosk)
{
    if (kiosk == kiosk_)
        return;
    kiosk_ = kiosk;
    showScreen();
}

void MainWindow::openOrderingWindow()
{
    // Made for this use only, modal, drawn at the main window's scale (or smaller, where that
    // would not fit), wholly on the screen: with its corner on the main window's corner, or in
    // kiosk mode without a frame, centred over the show, where "<< zurück" is its only way out.
    OrderingWindow window(kiosk_ ? this : nullptr,
                          kiosk_ ? OrderingWindow::Frame::None : OrderingWindow::Frame::Standard);
    if (kiosk_)
        window.placeCentred(geometry(), surface_->scale());
    else
        window.placeOn(workArea(screen()), frameGeometry().topLeft(), surface_->scale());
    orderingWindow_ = &window;
    window.exec();
    orderingWindow_ = nullptr;
}

void MainWindow::closeDialogs()
{
    if (orderingWindow_)
        orderingWindow_->reject();
    if (message_)
        message_->close();
}

void MainWindow::reportUnreadableScript(const QString& script, const QString& reason)
{
    estimateAwaited_ = false; // the estimate before stays as it was

    // Modal to this window, but opened without an event loop of its own: the show's operation
    // that reported it returns at once, and nothing can call into the show from inside it.
    if (message_)
        message_->close();
    auto* box = new QMessageBox(
        QMessageBox::Warning, layout::mainWindow().caption.trimmed(),
        QStringLiteral("Das Demo-Skript „%1“ kann nicht gelesen werden.").arg(script),
        QMessageBox::Ok, this);
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    message_ = box;
    box->open();
}

void MainWindow::followScale()
{
    surface_->fillWindow();
    // Pictures are decoded for the pixels they cover on the screen the window is on.
    show_.setDrawingScale(surface_->scale(), devicePixelRatioF());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followScale();
    QWindow* window = windowHandle();
    if (window && !screenWatch_)
        screenWatch_ = connect(window, &QWindow::screenChanged, this, [this] {
            surface_->followScreen();
            followScale();
        });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    followScale();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape on the estimate is "abbrechen", wherever the focus is on the menu page.
    if (show_.screen() == SlideShow::Screen::Menu && show_.menu().confirming() &&
        event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        controls_.declineButton->click();
        event->accept();
        return;
    }
    // The keys a focused button takes first act on the show when no button has them.
    if (show_.screen() == SlideShow::Screen::Show && event->modifiers() == Qt::NoModifier) {
        for (const transport::Key& key : transport::keys()) {
            if (key.pressesFocusedButton && key.sequence == QKeySequence(event->key())) {
                transport_.action(key.operation)->trigger();
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    surface_->paintMargins(painter);
}
