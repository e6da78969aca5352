// The clock and the transport buttons of a running show.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "forms/controls/frame_control.h"
#include "forms/controls/list_box.h"
#include "forms/controls/picture_box.h"
#include "show/transport.h"
#include "show/transport.h"
#include "shell/tv_demo.h"

#include <QShortcut>

#include <limits>

namespace {

// The largest value bild_nr can hold; the clock and the forward button stop counting here.
constexpr std::int16_t lastSlideNumber = std::numeric_limits<std::int16_t>::max();

} // namespace

// demoshow does nothing one past the last slide and ends the show two past it, so after the last
// slide one tick passes idle before the show ends.
void tv_demo::Timer1_Timer()
{
    // The slide number does not wrap: a show that would count past it has ended.
    if (bild_nr == lastSlideNumber) {
        endShow();
        return;
    }
    ++bild_nr;
    demoshow(bild_nr);
}

void tv_demo::Command5_Click(std::int16_t Index)
{
    FaceButton* pause = Command5(1);
    switch (Index) {
    case 1:
        // The pause button's caption is its state: "STOP" while running, "weiter" while paused.
        if (pause->caption() == QStringLiteral("STOP")) {
            pause->setCaption(QStringLiteral("weiter"));
            timer1_.stop();
        } else {
            pause->setCaption(QStringLiteral("STOP"));
            timer1_.start();
            // Continuing shows the next slide at once instead of after a full interval.
            Timer1_Timer();
        }
        break;
    case 2:
        bild_nr = static_cast<std::int16_t>(std::max(1, bild_nr - 1));
        timer1_.stop();
        pause->setCaption(QStringLiteral("weiter"));
        demoshow(bild_nr);
        break;
    case 3:
        pause->setCaption(QStringLiteral("STOP"));
        if (bild_nr == lastSlideNumber)
            break; // already far past the end; the number stays
        ++bild_nr;
        // Past the playlist only the number moves, and the clock keeps its state. Restarting the
        // clock after the slide is shown gives that slide a full interval.
        if (bild_nr <= List2()->count()) {
            timer1_.stop();
            demoshow(bild_nr);
            timer1_.start();
        }
        break;
    case 4: {
        // Hides the pressed speed button at its bound and always shows the other one, so a bound
        // can only be left the other way.
        const auto step = transport::faster(timer1_.interval());
        if (step.hidePressed)
            Command5(4)->setVisible(false);
        Command5(5)->setVisible(true);
        timer1_.setInterval(step.interval);
        break;
    }
    case 5: {
        const auto step = transport::slower(timer1_.interval());
        if (step.hidePressed)
            Command5(5)->setVisible(false);
        Command5(4)->setVisible(true);
        timer1_.setInterval(step.interval);
        break;
    }
    // Like endShow, but it also shows Label3 and restores both speed buttons for the next show.
    case 6:
        screenSaver_.release();
        timer1_.stop();
        vis_1(1);
        Label3()->setVisible(true);
        Picture1()->setVisible(false);
        Command5(4)->setVisible(true);
        Command5(5)->setVisible(true);
        break;
    default:
        break;
    }
}

void tv_demo::installShowKeys()
{
    for (const transport::Key& key : transport::keys()) {
        auto* shortcut = new QShortcut(key.sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        // Adds one to the operation value to reach the 1-based button index.
        const int index = static_cast<int>(key.operation) + 1;
        connect(shortcut, &QShortcut::activated, this, [this, index] {
            // Only while a show is on the screen, and only what its button offers now.
            FaceButton* button = Command5(index);
            // Frame2 is visible only in show mode, and a hidden or disabled button is skipped, so
            // a key does only what a mouse click could do now.
            if (Frame2()->isVisible() && button->isVisible() && button->isEnabled())
                Command5_Click(static_cast<std::int16_t>(index));
        });
    }
}
