#pragma once

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QProcess;

// Starting a program on a private X server and watching, from outside, for the moment its
// window is first painted.
namespace x_poll {

// An Xvfb server with a black root window, so that a window that has not painted yet reads back
// black; it ends with the object.
class Server {
public:
    explicit Server(QSize screen = {1280, 1024});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool isRunning() const { return !name_.isEmpty(); }
    QString name() const { return name_; } // ":N"

private:
    QProcess* server_ = nullptr;
    QString name_;
};

struct Launch {
    double firstPaintedMs = 0; // from just before the program is started
    double windowMs = 0;       // when its window was first seen viewable
    int polls = 0;             // grabs taken of the window before it was painted
};

// Starts `program` (with `arguments`, environment DISPLAY set to the server's) and polls the
// display tightly until a viewable top-level window whose title starts with `titlePrefix` reads
// back with fewer than half of its pixels black: the first painted frame. The program is killed
// afterwards. Nothing when it did not get there within `timeoutMs`.
std::optional<Launch> timeToFirstPaint(const Server& server, const QString& program,
                                       const QString& titlePrefix, int timeoutMs = 20000);

} // namespace x_poll
