#pragma once

#include <QString>

#include <chrono>

// How far long work has come, as one line on a terminal that is written over in place ("\r")
// and cleared at the end. Nothing is written when the output is no terminal: a file or a pipe
// gets no progress lines between its findings.
namespace dmo_check {

class ProgressLine {
public:
    // Writes to the file descriptor `fd` (standard error unless told), if it is a terminal.
    explicit ProgressLine(int fd = 2);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool active() const { return terminal_; }

    // "dmo-check: checking slide 12 of 75 (tv_2.dmo)". Written when the current file changes,
    // at the last slide, and otherwise at most ten times a second.
    void update(const QString& work, int done, int total, const QString& current);
    // Removes the line, leaving the cursor where it stood before it.
    void clear();

private:
    void write(const QString& text);

    int fd_;
    bool terminal_;
    qsizetype shown_ = 0; // characters of the line now on the terminal
    QString current_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace dmo_check
