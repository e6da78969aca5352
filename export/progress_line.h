#pragma once

#include <QString>

#include <chrono>

// How far an export has come, as one line on a terminal that is written over in place ("\r")
// and cleared at the end: "tvdemo: slide 12 of 75, about 0:09 left". Nothing is written when
// standard error is no terminal: a file or a pipe gets only what is wrong. (dmo-check's line says
// what dmo-check checks; this one says what the video has, and how long it will still take.)
namespace video_export {

class ProgressLine {
public:
    // Writes to the file descriptor `fd`, if it is a terminal and `wanted` says so.
    explicit ProgressLine(bool wanted, int fd = 2);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` of `total` slides are in the video, the first of them begun at `start`. Written at
    // most ten times a second, and at the last slide.
    void update(int done, int total, std::chrono::steady_clock::time_point start);
    // Removes the line, leaving the cursor where it stood before it; the next update() writes
    // it again.
    void clear();

private:
    void write(const QString& text);

    int fd_;
    bool terminal_;
    qsizetype shown_ = 0; // characters of the line now on the terminal
    std::chrono::steady_clock::time_point last_;
};

} // namespace video_export
