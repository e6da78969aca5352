/*
 * Computes one speed step. Slower from 1000 gives 2000; slower from 19000 is capped at 20000 and
 * hides the button.
 */
#include "playback/transport_rules.h"

namespace transport_rules {

Step faster(int interval)
{
    const int x = interval - step;
    if (x < fastest)
        return {fastest, true};
    return {x, false};
}

Step slower(int interval)
{
    int x = interval;
    if (x < step)
        x = 0;
    x += step;
    if (x > slowest)
        return {slowest, true};
    return {x, false};
}

} // namespace transport_rules
