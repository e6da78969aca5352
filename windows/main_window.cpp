#include "windows/main_window.h"

#include "forms/centring.h"
#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"
#include "forms/layout.h"
#include "windows/ordering_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

using layout::Role;
using transport::Operation;

constexpr Operation operations[] = {Operation::Pause,  Operation::Back,   Operation::Forward,
                                    Operation::Faster, Operation::Slower, Operation::Cancel};

Role buttonRole(Operation operation)
{
    return static_cast<Role>(static_cast<int>(Role::PauseButton) + static_cast<int>(operation));
}

// The place in the middle of the usable area of `screen`, as a maximised window would fill it.
QPoint centredOn(const QScreen* screen, const twips::Rect& outer)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect usable = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return centring::centredOn(usable, outer);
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
    form_ = buildControls(this, layout);
    resolveControls();
    createTransport();
    placeShowBands();
    show_.setDevicePixelRatio(devicePixelRatioF());

    for (int n = 0; n <= modules::count; ++n)
        connect(controls_.moduleButtons[static_cast<std::size_t>(n)], &QAbstractButton::clicked,
                this, [this, n] { show_.selectModule(n); });
    connect(controls_.startButton, &QAbstractButton::clicked, &show_, &SlideShow::start);
    connect(controls_.declineButton, &QAbstractButton::clicked, &show_, &SlideShow::decline);
    connect(controls_.orderingButton, &QAbstractButton::clicked, this,
            &MainWindow::openOrderingWindow);
    connect(controls_.endButton, &QAbstractButton::clicked, this, &MainWindow::endRequested);
    connect(&show_, &SlideShow::changed, this, &MainWindow::showChanges);
    connect(&show_, &SlideShow::scriptUnreadable, this, &MainWindow::reportUnreadableScript);

    showChanges(SlideShow::MenuPart | SlideShow::TransportPart | SlideShow::ScreenPart);
    move(centredOn(screen(), layout.outer));
}

MainWindow::~MainWindow() = default;

void MainWindow::resolveControls()
{
    const FormControls& f = form_;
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
        FaceButton* button = form_.get<FaceButton>(buttonRole(operation));
        controls_.transportButtons[index] = button;
        auto* action = new QAction(button->caption(), this);
        QList<QKeySequence> keys;
        for (const transport::Key& key : transport::keys())
            if (key.operation == operation)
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

void MainWindow::placeShowBands()
{
    const fitting::Area area = fitting::displayArea;
    TwipsGeometry& display = controls_.displayArea->twips();
    display.setHeight(area.height);
    display.setTop(400);
    display.setWidth(area.width);
    display.setLeft(0);
    controls_.slideImage->twips().setRect(show_.pictureRect());

    TwipsGeometry& logo = controls_.captionLogo->twips();
    logo.setHeight(940);
    logo.setWidth(4800);

    TwipsGeometry& band = controls_.captionBand->twips();
    band.setWidth(15360);
    band.setHeight(1260);
    band.setLeft(0);
    band.setTop(9500);
}

void MainWindow::showChanges(SlideShow::Parts parts)
{
    if (parts & SlideShow::MenuPart)
        showMenu();
    if (parts & (SlideShow::TransportPart | SlideShow::ScreenPart))
        showTransport();
    if (parts & SlideShow::SlidePart)
        showSlide();
    if (parts & SlideShow::ScreenPart)
        showScreen();
}

void MainWindow::showMenu()
{
    for (int n = 0; n <= modules::count; ++n)
        controls_.moduleButtons[static_cast<std::size_t>(n)]->setEnabled(show_.moduleAvailable(n));
    controls_.pdfHintLabel->setVisible(show_.pdfHintShown());
    controls_.titleLabel->setVisible(show_.titleShown());
    controls_.messageLabel->setCaption(show_.message());
    controls_.messageLabel->setVisible(show_.messageShown());
    controls_.startButton->setVisible(show_.confirming());
    controls_.declineButton->setVisible(show_.confirming());
}

void MainWindow::showTransport()
{
    switch (show_.pauseButton()) {
    case SlideShow::PauseButton::Untouched:
        transport_.pause->setText(layout::mainWindow().control(Role::PauseButton).caption);
        break;
    case SlideShow::PauseButton::Pauses:
        transport_.pause->setText(QStringLiteral("STOP"));
        break;
    case SlideShow::PauseButton::Resumes:
        transport_.pause->setText(QStringLiteral("weiter"));
        break;
    }
    transport_.faster->setVisible(show_.fasterShown());
    transport_.slower->setVisible(show_.slowerShown());
    // The keys of the show act only while it is on the screen, and only where the button is.
    const bool showing = show_.screen() == SlideShow::Screen::Show;
    for (const Operation operation : operations)
        transport_.action(operation)->setEnabled(showing);
}

void MainWindow::showSlide()
{
    ImageControl* image = controls_.slideImage;
    // Stretching is switched off only for a new show, before its first picture is set.
    if (!show_.stretching() && image->stretch())
        image->setStretch(false);
    if (show_.picture().cacheKey() != shownPicture_) {
        shownPicture_ = show_.picture().cacheKey();
        image->setPicture(QPixmap::fromImage(show_.picture()));
    }
    if (show_.stretching() && !image->stretch())
        image->setStretch(true);
    // Height, width, left, top, one at a time: set as one rectangle right after the picture has
    // given the image its natural size, Qt repaints the display area under the whole picture
    // (callgrind: 76,000 instead of 6,000 instructions of the display area's painting a slide).
    const twips::Rect& placed = show_.pictureRect();
    image->twips().setHeight(placed.height);
    image->twips().setWidth(placed.width);
    image->twips().setLeft(placed.left);
    image->twips().setTop(placed.top);
    image->setVisible(show_.pictureShown());

    FormLabel* caption = controls_.captionLabel;
    caption->setFontSize(show_.captionPoints());
    caption->setBold(show_.captionBold());
    caption->setCaption(show_.caption());
    caption->repaint();
}

void MainWindow::showScreen()
{
    const bool menu = show_.screen() == SlideShow::Screen::Menu;
    for (FaceButton* button : controls_.moduleButtons)
        button->setVisible(menu);
    controls_.orderingButton->setVisible(menu);
    controls_.endButton->setVisible(menu);
    controls_.makerCard->setVisible(menu);
    controls_.addressStrip->setVisible(menu);
    controls_.menuPanel->setVisible(menu);
    controls_.displayArea->setVisible(!menu);
    controls_.transportPanel->setVisible(!menu);
    controls_.captionLabel->setVisible(!menu);
    controls_.captionLogo->setVisible(!menu);
    controls_.captionBand->setVisible(!menu);

    if (menu)
        screenSaver_.release();
    else
        screenSaver_.hold(QStringLiteral("Eine Demo läuft"));
}

void MainWindow::openOrderingWindow()
{
    // Made for this use only, modal, with its corner on the main window's corner.
    OrderingWindow window;
    window.move(frameGeometry().topLeft());
    window.exec();
}

void MainWindow::reportUnreadableScript(const QString& script, const QString& reason)
{
    QMessageBox box(QMessageBox::Warning, layout::mainWindow().caption.trimmed(),
                    QStringLiteral("Das Demo-Skript „%1“ kann nicht gelesen werden.").arg(script),
                    QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Pictures are decoded for the screen the window is on.
    show_.setDevicePixelRatio(devicePixelRatioF());
    QWindow* window = windowHandle();
    if (window && !screenWatch_)
        screenWatch_ = connect(window, &QWindow::screenChanged, this,
                               [this] { show_.setDevicePixelRatio(devicePixelRatioF()); });
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWindowBackground(painter, this, layout::mainWindow());
}
