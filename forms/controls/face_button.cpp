/*
 * Paints a picture-faced command button itself: background, the face centred (a greyed copy while
 * disabled), a bevel, the focus frame, then the caption. setAction binds it to a QAction, whose
 * click, text, enabled state and visibility it follows. The greyed copy is made at paint time and
 * kept until setFace replaces the face.
 */
#include "forms/controls/face_button.h"

#include "forms/controls/accessibility.h"
#include "forms/controls/focus_frame.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

FaceButton::FaceButton(QWidget* parent)
    : QAbstractButton(parent)
    , Placed(this)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void FaceButton::setFace(const QPixmap& face)
{
    face_ = face;
    greyedFace_ = {};
    update();
}

void FaceButton::setCaption(const QString& caption)
{
    setText(caption);
    // A name of its own only where the caption is not spoken as it stands: Qt names a button by
    // its text, and tells screen readers of every name set, also of one that stays the same.
    const QString spoken = spokenText(caption);
    // An empty name leaves Qt to name the button by its text: "<<  zurück" gets the name "zurück",
    // while "Weiter" gets none.
    const QString name = spoken == caption ? QString() : spoken;
    if (name != accessibleName())
        setAccessibleName(name);
}

void FaceButton::setBackColour(const QColor& colour)
{
    back_ = colour;
    update();
}

void FaceButton::setAction(QAction* action)
{
    action_ = action;
    connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, this, &FaceButton::followAction);
    // Run once now so that the button matches the action before the action's first change.
    followAction();
}

void FaceButton::followAction()
{
    setCaption(action_->text());
    setEnabled(action_->isEnabled());
    setVisible(action_->isVisible());
}

QSize FaceButton::sizeHint() const
{
    // The hint is the size already given, not one derived from the face or the caption.
    return size();
}

void FaceButton::changeEvent(QEvent* event)
{
    // Face and caption are drawn differently when disabled, so enabling or disabling repaints.
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void FaceButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is ignored so that the keypad's Enter counts; any other modifier, or an
    // auto-repeat, falls through to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        animateClick();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const bool enabled = isEnabled();
    const bool down = isDown() || isChecked();

    p.fillRect(r, back_.isValid() ? back_ : palette().color(QPalette::Button));

    if (!face_.isNull()) {
        if (!enabled && greyedFace_.isNull()) {
            QStyleOption opt;
            opt.initFrom(this);
            greyedFace_ = style()->generatedIconPixmap(QIcon::Disabled, face_, &opt);
        }
        const QPixmap& face = enabled ? face_ : greyedFace_;
        const QSize faceSize = face.deviceIndependentSize().toSize();
        // The logical size centres a high-DPI pixmap correctly; a face larger than the button gets
        // a negative offset and is cut off on both sides.
        const QPoint at((r.width() - faceSize.width()) / 2, (r.height() - faceSize.height()) / 2);
        p.drawPixmap(at, face);
    }

    // A thin bevel: raised at rest, sunken while pressed.
    const QColor light(255, 255, 255, 170);
    const QColor dark(0, 0, 0, 110);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    if (hasFocus())
        paintFocusFrame(p, r);

    QRect textRect = r;
    // Pressed, the caption moves one pixel down and right along with the sunken bevel.
    if (down)
        textRect.translate(1, 1);
    p.setFont(font());
    if (enabled) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    } else {
        // Engraved look of a disabled caption.
        p.setPen(QColor(255, 255, 255));
        p.drawText(textRect.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, text());
        p.setPen(QColor(128, 128, 128));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}
