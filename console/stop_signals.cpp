/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP and keeps each signal's previous action,
 * restoring them all on destruction. The handler records the signal and sets the shared flag;
 * endAsAsked() later raises that signal again under its default action.
 */
#include "console/stop_signals.h"

namespace {

std::atomic_bool stopRequested{false};
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void requestStop(int signal)
{
    // A later signal overwrites the number kept here, and the flag stays set.
    stopSignal = signal;
    stopRequested.store(true);
}

} // namespace

StopOnSignals::StopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(signals_); ++i) {
        sigaction(signals_[i], nullptr, &saved_[i]);
        if (saved_[i].sa_handler != SIG_IGN) // ignored as the program was started: it stays so
            sigaction(signals_[i], &action, nullptr);
    }
}

StopOnSignals::~StopOnSignals()
{
    for (std::size_t i = 0; i < std::size(signals_); ++i)
        sigaction(signals_[i], &saved_[i], nullptr);
}

const std::atomic_bool* StopOnSignals::requested()
{
    return &stopRequested;
}

int StopOnSignals::signal()
{
    return stopSignal;
}

int StopOnSignals::endAsAsked()
{
    const int signal = stopSignal;
    if (signal == 0)
        return 0;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Reached only if the default action does not end the process: for example 128 + 2 = 130 for
    // SIGINT.
    return 128 + signal;
}
