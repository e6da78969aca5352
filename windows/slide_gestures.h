#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

// Touches on the display area during a show: a swipe to the left is "vor", to the right
// "zurück", and a tap pauses or runs on, as the keys and buttons do. Taps elsewhere press
// buttons as clicks do (Qt turns a touch nobody takes into a click).
class SlideGestures : public QObject {
    Q_OBJECT
public:
    enum class Gesture { None, Tap, SwipeLeft, SwipeRight };

    // What a touch from `start` to `end` on an area of `size` is: a swipe moves across at least
    // a tenth of the area's width, more across than up or down; a tap moves less than a few
    // pixels. Anything else (a drag up or down, a short wipe) is nothing.
    static Gesture recognise(QPointF start, QPointF end, QSizeF size);

    // Watches the touches on `area`.
    explicit SlideGestures(QWidget& area, QObject* parent = nullptr);

signals:
    void gesture(SlideGestures::Gesture gesture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& area_;
    QPointF start_;
    int pointId_ = -1; // the finger followed; further fingers are ignored
};
