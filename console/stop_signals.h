#pragma once

#include <atomic>
#include <csignal>
#include <cstddef>
#include <iterator>

// While one lives, Ctrl+C, a hang-up or a request to terminate do not end the program at once:
// they set requested(), which long work (a video, a contact sheet) looks at between its steps
// to stop there and remove what it wrote. The program then ends as the signal asks (endAsAsked).
// A signal that was ignored when the program started stays ignored.
class StopOnSignals {
public:
    StopOnSignals();
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // Set by the first of the signals, for the work to look at.
    static const std::atomic_bool* requested();
    // The signal that came, or 0.
    static int signal();
    // Ends the program by the signal that came, as it would have without this (after the work
    // was stopped and its files removed); returns the shell's status for it if it does not end.
    static int endAsAsked();

private:
    static constexpr int signals_[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction saved_[std::size(signals_)]{};
};
