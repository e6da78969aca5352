#pragma once

#include "pictures/decode_limits.h"

#include <QIODevice>

// A picture file as a decoder reads it: every read first asks whether the picture is still
// wanted and whether the decode's time is spent, and fails when either says stop, so that any
// decoder that reads through it (Qt's image reader, libjpeg, libpng) ends soon after. The
// decoders themselves have no hook for either.
//
// It also sees what a decoder cannot say: that a read asked for bytes the file does not have (a
// file cut short, or one that shrank while it was read), and where. And it shows a decoder only
// as much of the file as a decode may hold in memory, since some decoders read a file whole
// before they decode it: a picture whose data goes on past that is refused, not read.
class PictureDevice : public QIODevice {
public:
    // Reads `source` (open for reading, not sequential, `fileSize` bytes long) from its start,
    // at most `readable` bytes of it, for a decode under `limits` that starts now.
    PictureDevice(QIODevice& source, qint64 fileSize, qint64 readable,
                  const decoding::Limits& limits);

    bool isSequential() const override { return false; }
    qint64 size() const override { return readable_; }
    bool seek(qint64 pos) override;

    // False once the decode must stop: no longer wanted, or out of time. Reads ask it first;
    // decoders ask it where they work long without reading. Asked on the thread that decodes,
    // which is the one that made the device.
    bool keepGoing();
    // Why a read failed: TooSlow, Cancelled or Unreadable; None while reads go on.
    decoding::Failure stopped() const { return stopped_; }
    // That failure in words: "decoding it takes more than 10 s of processor time", "no longer
    // wanted".
    QString stopReason() const;

    // A read asked for bytes past the end of what there is, since the device was made or
    // lookForEnd() was called.
    bool ranOutOfData() const { return ranOut_; }
    void lookForEnd() { ranOut_ = false; }
    // Reads came to the end of what a decode may hold while the file goes on.
    bool reachedMemoryLimit() const { return reachedLimit_; }

    // A decode of `format` ("PNG") that read past the end: damaged, at the byte where the file
    // ends, or over the memory a decode may take when it came to that limit. Without a format,
    // the words alone ("the picture file ends early, at byte 1234").
    decoding::Failure endFailure() const;
    QString endReason(const QString& format = {}) const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    qint64 fileSize_;
    qint64 readable_;
    decoding::Limits limits_;
    decoding::Budget budget_;
    qint64 position_ = 0;
    decoding::Failure stopped_ = decoding::Failure::None;
    QString readError_;
    bool ranOut_ = false;
    bool reachedLimit_ = false;
    qint64 dataEnd_ = -1; // where the data ran out: the file's end, or where it stopped
};
