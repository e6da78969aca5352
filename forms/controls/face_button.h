#pragma once

#include "forms/controls/twips_geometry.h"

#include <QAbstractButton>
#include <QPixmap>

class QAction;

// A graphical command button: its face picture centred and cut off at the edges, the caption
// on top; both greyed while the button is disabled.
class FaceButton : public QAbstractButton, public Placed {
    Q_OBJECT
public:
    explicit FaceButton(QWidget* parent = nullptr);

    void setFace(const QPixmap& face);
    void setBackColour(const QColor& colour); // shows only where the face does not cover

    // The caption as the program set it; the button draws it unchanged. Screen readers get it as
    // it is spoken, without the arrows that decorate it (spokenText()).
    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    // The button becomes the action's: a click triggers it, and the button takes on its text
    // as caption, its enabled state and its visibility whenever they change.
    void setAction(QAction* action);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Return and Enter press the button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followAction();

    QAction* action_ = nullptr;
    QPixmap face_;
    QPixmap greyedFace_;
    QColor back_;
};
