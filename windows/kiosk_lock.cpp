#include "windows/kiosk_lock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {

constexpr Qt::KeyboardModifiers chordModifiers = Qt::ControlModifier | Qt::AltModifier;

bool isChordKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_End && (key->modifiers() & chordModifiers) == chordModifiers;
}

// A key whose release ends the chord at once: the modifiers do not repeat.
bool isModifierOfChord(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
}

// How long End may be up before the hold counts as let go: a held key repeats, and between a
// repeat's release and its press the window system may show a release that Qt cannot tell from
// a real one.
constexpr int repeatGapMilliseconds = 300;

} // namespace

KioskLock::KioskLock(QWidget& window, std::unique_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , window_(&window)
    , clock_(clock ? std::move(clock) : std::make_unique<TimerClock>())
{
    connect(clock_.get(), &Clock::ticked, this, &KioskLock::elapsed);
    // The keys reach whichever button has the focus, and the close reaches the window: the
    // whole application is watched, and only what belongs to the locked window acts.
    qApp->installEventFilter(this);
}

KioskLock::~KioskLock()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KioskLock::belongs(QObject* watched) const
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_)
        return false;
    for (const QWidget* w = widget->window(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == window_)
            return true;
    return false;
}

bool KioskLock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        if (watched == window_) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (belongs(watched) && isChordKey(key)) {
            endDown_ = true;
            if (!held_) {
                held_ = true;
                clock_->setInterval(holdMilliseconds);
                clock_->start();
            } else if (inRepeatGap_) {
                finish(); // held all the time, with a repeat's gap at its end
            }
            return true; // the chord does nothing else
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (held_ && !key->isAutoRepeat()) {
            if (isModifierOfChord(key))
                letGo();
            else if (key->key() == Qt::Key_End)
                endDown_ = false;
        }
        break;
    }
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
        // Let go where the releases cannot be seen.
        if (held_ && (watched == window_ || event->type() == QEvent::ApplicationDeactivate))
            letGo();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KioskLock::letGo()
{
    held_ = false;
    endDown_ = false;
    inRepeatGap_ = false;
    clock_->stop();
}

void KioskLock::finish()
{
    letGo();
    emit operatorEnds();
}

void KioskLock::elapsed()
{
    if (!held_)
        return;
    if (endDown_) {
        finish();
        return;
    }
    if (inRepeatGap_) {
        letGo(); // End stayed up: it was let go
        return;
    }
    // End is up just now: held, it comes down again within a repeat's gap.
    inRepeatGap_ = true;
    clock_->setInterval(repeatGapMilliseconds);
    clock_->start();
}
