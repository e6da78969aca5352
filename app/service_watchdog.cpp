/*
 * Reports to systemd through sd_notify: READY=1 from ready(), STOPPING=1 when the object is
 * destroyed, and WATCHDOG=1 from a QTimer on the event loop. The timer runs only when
 * sd_watchdog_enabled reported a watchdog period for this process.
 */
#include "app/service_watchdog.h"

#include <systemd/sd-daemon.h>

ServiceWatchdog::ServiceWatchdog(QObject* parent)
    : QObject(parent)
{
    uint64_t microseconds = 0;
    if (sd_watchdog_enabled(0, &microseconds) <= 0 || microseconds == 0)
        return;
    // Twice in every period systemd waits for, as its documentation advises.
    interval_ = std::chrono::milliseconds(std::max<uint64_t>(1, microseconds / 2000));
    // Example: a 30-second watchdog is 30,000,000 µs, which gives an interval of 15,000 ms.
    timer_.setInterval(interval_);
    connect(&timer_, &QTimer::timeout, this, &ServiceWatchdog::alive);
    timer_.start();
}

ServiceWatchdog::~ServiceWatchdog()
{
    sd_notify(0, "STOPPING=1");
}

void ServiceWatchdog::ready()
{
    sd_notify(0, "READY=1");
}

void ServiceWatchdog::alive()
{
    sd_notify(0, "WATCHDOG=1");
}
