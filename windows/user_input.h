#pragma once

#include <QObject>
#include <QTimer>

// Everything the user does anywhere in the program: keys, clicks, the wheel, touches and mouse
// movement. Watches the whole application once installed.
class UserInput : public QObject {
    Q_OBJECT
public:
    explicit UserInput(QObject* parent = nullptr);
    ~UserInput() override;

signals:
    void acted(); // any input at all, movement included
    void mouseMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Hides the mouse pointer after a while without movement, as a kiosk wants, and shows it again
// as soon as the mouse moves.
class PointerHider : public QObject {
    Q_OBJECT
public:
    explicit PointerHider(const UserInput& input, int milliseconds = 3000,
                          QObject* parent = nullptr);
    ~PointerHider() override;

    bool isHidden() const { return hidden_; }

private:
    void moved();
    void hide();

    QTimer timer_;
    bool hidden_ = false;
};
