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

// A key whose release ends the chord.
bool isPartOfChord(const QKeyEvent* key)
{
    return key->key() == Qt::Key_End || key->key() == Qt::Key_Control ||
           key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
}

} // namespace

KioskLock::KioskLock(QWidget& window, std::unique_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , window_(&window)
    , clock_(clock ? std::move(clock) : std::make_unique<TimerClock>())
{
    clock_->setInterval(holdMilliseconds);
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
    for (const QWidget* w = widget->window(); w; w = w->parentWidget() ? w->parentWidget()->window()
                                                                        : nullptr)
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
            if (!key->isAutoRepeat() && !held_) {
                held_ = true;
                clock_->start();
            }
            return true; // the chord does nothing else
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (held_ && !key->isAutoRepeat() && isPartOfChord(key))
            letGo();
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
    clock_->stop();
}

void KioskLock::elapsed()
{
    if (!held_)
        return;
    letGo();
    emit operatorEnds();
}
