#include "export/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace video_export {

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
            return; // a terminal that takes nothing more is no reason to stop the export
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

void ProgressLine::update(int done, int total, std::chrono::steady_clock::time_point start)
{
    if (!terminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (done < total && now - last_ < interval)
        return;
    last_ = now;
    QString text = QStringLiteral("tvdemo: slide %1 of %2").arg(done).arg(total);
    if (done > 0 && done < total) {
        const double perSlide = std::chrono::duration<double>(now - start).count() / done;
        const auto left = static_cast<long long>(perSlide * (total - done) + 0.5);
        text += QStringLiteral(", about %1:%2 left")
                    .arg(left / 60)
                    .arg(left % 60, 2, 10, QLatin1Char('0'));
    }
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

} // namespace video_export
