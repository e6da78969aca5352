#pragma once

// The clock's interval steps of the speed buttons, in milliseconds.
namespace transport_rules {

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

} // namespace transport_rules
