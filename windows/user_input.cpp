/*
 * Turns the application's events into two signals: any user action, and mouse movement.
 * PointerHider listens for that movement: each move restarts a single-shot timer, and when the
 * timer runs out it pushes a blank override cursor. The hidden_ flag keeps at most one such
 * override pushed, so exactly one restore takes it off again.
 */
#include "windows/user_input.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

UserInput::UserInput(QObject* parent)
    : QObject(parent)
{
    // The filter sees every object's events, so a QCoreApplication must exist before this is built
    // and still exist when it is destroyed.
    QCoreApplication::instance()->installEventFilter(this);
}

UserInput::~UserInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool UserInput::eventFilter(QObject* watched, QEvent* event)
{
    // Events reach the window first and then, when not taken, its widgets: only the window's
    // own (or a widget's, for the few sent to widgets directly) count once each.
    if (watched->isWindowType()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            emit mouseMoved();
            emit acted();
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            emit acted();
            break;
        default:
            break;
        }
    }
    // Events are only watched and never taken.
    return QObject::eventFilter(watched, event);
}

PointerHider::PointerHider(const UserInput& input, int milliseconds, QObject* parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(milliseconds);
    connect(&timer_, &QTimer::timeout, this, &PointerHider::hide);
    connect(&input, &UserInput::mouseMoved, this, &PointerHider::moved);
    // The countdown starts at once, so the pointer hides even when the mouse never moves.
    timer_.start();
}

PointerHider::~PointerHider()
{
    // Pops the blank cursor so the pointer is not left hidden once the hider is gone.
    if (hidden_)
        QGuiApplication::restoreOverrideCursor();
}

void PointerHider::moved()
{
    if (hidden_) {
        QGuiApplication::restoreOverrideCursor();
        hidden_ = false;
    }
    timer_.start();
}

void PointerHider::hide()
{
    if (hidden_)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    hidden_ = true;
}
