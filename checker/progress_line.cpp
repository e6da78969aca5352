#include "checker/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace dmo_check {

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
            return; // a terminal that takes nothing more is no reason to stop checking
        p += n;
        left -= n;
    }
}

} // namespace

ProgressLine::ProgressLine(int fd)
    : fd_(fd)
    , terminal_(isatty(fd) == 1)
{}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::update(const QString& work, int done, int total, const QString& current)
{
    if (!terminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (current == current_ && done < total && now - last_ < interval)
        return;
    current_ = current;
    last_ = now;
    write(QStringLiteral("dmo-check: %1 slide %2 of %3 (%4)")
              .arg(work)
              .arg(done)
              .arg(total)
              .arg(current));
}

void ProgressLine::clear()
{
    if (!terminal_ || shown_ == 0)
        return;
    writeAll(fd_, '\r' + QByteArray(shown_, ' ') + '\r');
    shown_ = 0;
    current_.clear();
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

} // namespace dmo_check
