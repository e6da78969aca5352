/*
 * Puts decoder reads through checks: each read first asks keepGoing(), which keeps the first
 * reason to stop (cancelled or out of time), then copies bytes from the source at the device's own
 * position, never past readable_. A short read records ranOut_ and dataEnd_, and reaching
 * readable_ on a longer file sets reachedLimit_; endFailure() and endReason() turn these into a
 * failure and its words.
 */
#include "pictures/picture_device.h"

#include <algorithm>

// A readable count past the file or below zero is clamped: 5000 of a 3000-byte file becomes 3000.
PictureDevice::PictureDevice(QIODevice& source, qint64 fileSize, qint64 readable,
                             const decoding::Limits& limits)
    : source_(source)
    , fileSize_(fileSize)
    , readable_(std::clamp<qint64>(readable, 0, fileSize))
    , limits_(limits)
    , budget_(limits)
{
    // Unbuffered: each read of a decoder comes here as it asks, so that every one is looked at
    // and nothing is read ahead of what it asks for.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool PictureDevice::seek(qint64 pos)
{
    if (pos < 0 || !QIODevice::seek(pos))
        return false;
    position_ = pos;
    return true;
}

bool PictureDevice::keepGoing()
{
    // The first reason to stop is kept: later calls return false without asking again.
    if (stopped_ != decoding::Failure::None)
        return false;
    if (limits_.cancelled && limits_.cancelled())
        stopped_ = decoding::Failure::Cancelled;
    else if (budget_.spent())
        stopped_ = decoding::Failure::TooSlow;
    return stopped_ == decoding::Failure::None;
}

qint64 PictureDevice::readData(char* data, qint64 maxSize)
{
    if (!keepGoing())
        return -1;
    // Never past readable_: at position 900 of 1000 readable bytes, a 4096-byte read asks the
    // source for 100.
    const qint64 wanted = std::clamp<qint64>(readable_ - position_, 0, maxSize);
    // The source is moved only when there is something to read and its position differs.
    if (wanted > 0 && source_.pos() != position_ && !source_.seek(position_)) {
        stopped_ = decoding::Failure::Unreadable;
        readError_ = source_.errorString();
        return -1;
    }
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = source_.read(data + got, wanted - got);
        if (n < 0) {
            stopped_ = decoding::Failure::Unreadable;
            readError_ = source_.errorString();
            return -1;
        }
        if (n == 0)
            break; // the file has become shorter than it was when it was opened
        got += n;
    }
    // Fewer bytes than asked for means the data ended here, at most at readable_.
    if (got < maxSize) {
        ranOut_ = true;
        dataEnd_ = std::min(position_ + got, readable_);
    }
    // Only when the file goes on past what may be read; an empty request sets nothing.
    if (position_ + got >= readable_ && readable_ < fileSize_ && maxSize > 0)
        reachedLimit_ = true;
    position_ += got;
    return got;
}

QString PictureDevice::stopReason() const
{
    switch (stopped_) {
    case decoding::Failure::TooSlow:
        return budget_.reason();
    case decoding::Failure::Cancelled:
        return decoding::cancelledReason();
    case decoding::Failure::Unreadable:
        return QStringLiteral("the file cannot be read: %1").arg(readError_);
    default:
        return {};
    }
}

decoding::Failure PictureDevice::endFailure() const
{
    return reachedLimit_ ? decoding::Failure::OverMemory : decoding::Failure::Damaged;
}

QString PictureDevice::endReason(const QString& format) const
{
    if (reachedLimit_)
        return QStringLiteral("decoding it takes more than the %1 a picture may take: its data "
                              "goes on past byte %2 of the %3 file")
            .arg(decoding::megabytes(limits_.memory))
            .arg(readable_)
            .arg(decoding::megabytes(fileSize_));
    const QString ends = decoding::endsEarlyReason(dataEnd_);
    return format.isEmpty() ? ends : QStringLiteral("damaged %1 data: %2").arg(format, ends);
}
