/*
 * Classifies one finger's path across the display area as a tap, a swipe or nothing. The filter
 * takes the touch events of that area: it follows the first finger of each touch and keeps its
 * start point. When that finger lifts, it judges the path against the area's current size and
 * emits every gesture except None. Touch events are accepted, so Qt does not turn them into clicks
 * on the area.
 */
#include "windows/slide_gestures.h"

#include <QTouchEvent>

#include <cmath>

namespace {

// A finger rests by a few pixels even when it means to stand still.
constexpr double tapTolerance = 12;

} // namespace

SlideGestures::Gesture SlideGestures::recognise(QPointF start, QPointF end, QSizeF size)
{
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    // The tap test comes first, so a small movement counts as a tap even when it is mostly
    // sideways.
    if (std::hypot(dx, dy) <= tapTolerance)
        return Gesture::Tap;
    // With a width of 800, a swipe needs |dx| of at least 80: dx -100 with dy 30 is SwipeLeft, but
    // dy 60 fails 100 > 120 and gives None.
    if (std::abs(dx) >= size.width() / 10 && std::abs(dx) > 2 * std::abs(dy))
        return dx < 0 ? Gesture::SwipeLeft : Gesture::SwipeRight;
    return Gesture::None;
}

SlideGestures::SlideGestures(QWidget& area, QObject* parent)
    : QObject(parent)
    , area_(area)
{
    area_.setAttribute(Qt::WA_AcceptTouchEvents);
    area_.installEventFilter(this);
}

bool SlideGestures::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &area_)
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        // A begin without points is left to Qt.
        if (touch->points().isEmpty())
            return false;
        pointId_ = touch->points().first().id();
        start_ = touch->points().first().position();
        event->accept();
        return true;
    }
    case QEvent::TouchUpdate:
        event->accept();
        return true;
    case QEvent::TouchEnd: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        for (const QEventPoint& point : touch->points()) {
            if (point.id() != pointId_)
                continue;
            const Gesture g = recognise(start_, point.position(), area_.size());
            // The finger is dropped as soon as it is judged, so it yields only one gesture.
            pointId_ = -1;
            if (g != Gesture::None)
                emit gesture(g);
        }
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        // A cancelled touch ends the followed finger without any gesture.
        pointId_ = -1;
        return true;
    default:
        return false;
    }
}
