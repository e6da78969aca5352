#pragma once

#include <QString>

#include <chrono>

// How far long work has come, as one line on a terminal that is written over in place ("\r")
// and cleared at the end. Nothing is written when the output is no terminal: a file or a pipe
// gets only what the program has to say, no progress lines between it.
class ProgressLine {
public:
    // Writes to the file descriptor `fd` (standard error unless told), if it is a terminal and
    // `wanted` says so (--quiet does not).
    explicit ProgressLine(bool wanted = true, int fd = 2);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool active() const { return terminal_; }

    // Shows `text` in place of the line before: at once when `now` says so (a new file, the
    // last step), otherwise at most ten times a second.
    void show(const QString& text, bool now = false);
    // Removes the line, leaving the cursor where it stood before it; the next show() writes it
    // again.
    void clear();

private:
    void write(const QString& text);

    int fd_;
    bool terminal_;
    qsizetype shown_ = 0; // characters of the line now on the terminal
    std::chrono::steady_clock::time_point last_;
};
