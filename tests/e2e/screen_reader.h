#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

// What a screen reader gets of the programs on the accessibility bus, through at-spi2-core's
// own client library: the events they send, in the order they come, and their trees of
// accessible objects. The library's connection is served by the GLib main loop, which Qt's event
// loop runs on Linux: events come in while the test waits with QTest::qWaitFor().
class ScreenReader {
public:
    // One event, with what its object said of itself when the event came.
    struct Heard {
        QString type;   // "object:state-changed:showing"
        int detail = 0; // for a state: 1 when it was set, 0 when it was cleared
        QString role;   // as AT-SPI names it: "notification", "push button", "label"
        QString name;
        QString description;
    };

    // An accessible object as it is at one moment, with its children in their order.
    struct Node {
        QString path; // the object's own, for as long as it lives
        QString role;
        QString name;
        QString description;
        bool showing = false;
        bool focused = false;
        QRect extents; // on the screen
        QStringList actions;
        QList<Node> children;

        // This node and all below it, depth first: the order a screen reader reads them in.
        QList<const Node*> all() const;
        // The first of all() named `name`; nullptr when there is none.
        const Node* find(const QString& name) const;
    };

    // Listens for changes of the showing and focused states, and of names and descriptions.
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Connected to the accessibility bus.
    bool isListening() const { return listener_ != nullptr; }

    const QList<Heard>& heard() const { return heard_; }
    // Waits up to `timeoutMs` for an event that `wanted` accepts, among those heard from index
    // `from` on; its index, or -1.
    qsizetype waitFor(const std::function<bool(const Heard&)>& wanted, qsizetype from,
                      int timeoutMs);

    // The windows of the application `name` (its children on the desktop), as they are now;
    // none while it is not on the bus.
    QList<Node> windows(const QString& application) const;

private:
    static void receive(void* event, void* self);

    void* listener_ = nullptr; // AtspiEventListener
    QList<Heard> heard_;
};
