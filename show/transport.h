#pragma once

// The transport panel of a running show as a value: the clock's interval, whether the show runs
// by itself, the pause button's caption and which speed buttons are there; and how each of the
// six transport operations changes them. Which slide comes up is the show's business; the
// operations here say only whether one is to.
namespace transport {

enum class Operation { Pause, Back, Forward, Faster, Slower, Cancel };

// The clock's interval, in milliseconds: where every show starts, its bounds and its step.
inline constexpr int startInterval = 10000;
inline constexpr int fastest = 1000;
inline constexpr int slowest = 20000;
inline constexpr int step = 2000;

struct Step {
    int interval;
    bool hidePressed; // the press met its bound: the pressed button is hidden
};

// "schneller": 2000 ms shorter, not below 1000.
Step faster(int interval);
// "langsamer": back on the 2000 ms grid from below 2000, then 2000 ms longer, not above 20000.
Step slower(int interval);

// The pause button's caption, which tells what pressing it does.
enum class PauseButton {
    Untouched, // "anhalten", until pause, back or forward first set it: pressing it runs on
    Pauses,    // "STOP": the show is meant to run; pressing it pauses
    Resumes,   // "weiter": paused; pressing it runs on at once
};

class Transport {
public:
    int interval() const { return interval_; }
    // The show moves on by itself, one slide an interval.
    bool running() const { return running_; }
    PauseButton pauseButton() const { return pause_; }
    bool fasterShown() const { return fasterShown_; }
    bool slowerShown() const { return slowerShown_; }

    // A module is chosen: the start interval, where both speed buttons have work to do.
    void choose();
    // The show is on the screen with its first slide: it runs.
    void start();
    // "anhalten", "STOP" or "weiter": true when the next slide is to come up at once.
    bool pause();
    // "<<  zurück": paused.
    void back();
    // ">>  vor": when there is a next slide, the show runs again; otherwise only the caption
    // changes, and a paused show stays paused.
    void forward(bool nextSlideExists);
    void faster();
    void slower();
    // "abbrechen" during the show: stopped, both speed buttons there again.
    void cancel();
    // The show ran past its end: stopped, everything else as it was.
    void end();

    friend bool operator==(const Transport&, const Transport&) = default;

private:
    int interval_ = startInterval;
    bool running_ = false;
    PauseButton pause_ = PauseButton::Untouched;
    bool fasterShown_ = true;
    bool slowerShown_ = true;
};

} // namespace transport
