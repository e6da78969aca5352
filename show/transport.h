#pragma once

#include <QKeySequence>

#include <span>

// The six transport operations of a running show, the keys that trigger them, and the interval
// steps of the two speed operations.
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

// A key of a running show: it does what one transport button does.
struct Key {
    QKeySequence sequence;
    Operation operation;
    const char* name;        // as the README lists it
    const char* description; // what it does, as the README says it
    // A button with the keyboard focus takes this key itself; the show has it only when none
    // does. The show starts with the focus on the pause button.
    bool pressesFocusedButton = false;
};

std::span<const Key> keys();

} // namespace transport
