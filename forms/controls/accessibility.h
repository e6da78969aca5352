#pragma once

#include <QString>
#include <QWidget>

// Screen readers see the forms' own controls as what they are: a label as text with its caption
// as name (a label that acts when clicked as a button), a picture as a graphic named by what it
// shows, and the controls of a form or a frame in the order they are seen, from top to bottom
// and left to right. Buttons are Qt's own, named by their spoken caption (FaceButton). Installs
// itself once; called by the form builder.
void installFormAccessibility();

// `cover`, a control that paints all of itself, was shown or hidden: screen readers are told
// that the controls wholly beneath it went out of view or came back. While it is shown they are
// not showing, though they are there and would be drawn were it not for the cover.
void tellCoveredControls(const QWidget& cover);

// Gives `control` the description screen readers read with its name. Qt tells them of every
// description set, also of one that stays the same: this tells them of a change only.
void describe(QWidget& control, const QString& description);

// A caption as a screen reader speaks it: line breaks and the blanks that lay it out read as
// single blanks, and the arrows that only decorate it ("<<  zurück", ">>  vor") are left out.
QString spokenText(const QString& caption);

// Tells screen readers a text that appears away from the keyboard focus: the running-time
// estimate, a slide's caption, the show's new speed.
//
// Qt 6.4 has no announcement event of its own, and its bridge to AT-SPI passes QAccessible::Alert
// on to nobody. What it does pass on: ObjectShow and ObjectHide as the "showing" state's change,
// and NameChanged as a change of the accessible name. Screen readers speak a text's change only
// where the keyboard focus is, but they present an object of the role "notification" (Orca: its
// role and its text) as soon as it becomes showing, wherever the focus is. So the announcer is
// such an object: each text hides it, names it, and shows it again. It has no size and draws
// nothing, so that the window looks as it did, and a review of the screen reads the text at its
// subject, not twice.
class Announcer : public QWidget {
    Q_OBJECT
public:
    // Announces what `subject` shows: it lies at its subject's corner, in its subject's parent,
    // and like the subject it is not showing while that parent is hidden.
    explicit Announcer(QWidget* subject);

    // The text is spoken now (when the parent is showing) or when the parent is shown.
    void announce(const QString& text);
    // The subject is gone: no longer showing, nothing to read.
    void withdraw();

private:
    QWidget* subject_;
};
