#include "console/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr auto interval = std::chrono::milliseconds(100);

// The terminal's width in characters; a line longer than that would wrap, and "\r" would then
// write over its last part only.
qsizetype columns(int fd)
{
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        return size.ws_col;
    return 80;
}

void writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
        if (n <= 0)
            return; // a terminal that takes nothing more is no reason to stop the work
        p += n;
        left -= n;
    }
}

} // namespace

ProgressLine::ProgressLine(bool wanted, int fd)
    : fd_(fd)
    , terminal_(wanted && isatty(fd) == 1)
{}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::show(const QString& text, bool now)
{
    if (!terminal_)
        return;
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - last_ < interval)
        return;
    last_ = time;
    write(text);
}

void ProgressLine::clear()
{
    if (!terminal_ || shown_ == 0)
        return;
    writeAll(fd_, '\r' + QByteArray(shown_, ' ') + '\r');
    shown_ = 0;
}

void ProgressLine::write(const QString& text)
{
    const QString line = text.left(columns(fd_) - 1);
    QString out = u'\r' + line;
    if (line.size() < shown_)
        out += QString(shown_ - line.size(), u' '); // the rest of the longer line before
    writeAll(fd_, out.toLocal8Bit());
    shown_ = line.size();
}
