/*
 * Supplies the clocks, size formatting and wording behind the decoding limits. A Budget takes its
 * meter, or the system's, and both starting readings when it is made. Each spent() call compares
 * processor time and elapsed steady time against their limits, and reason() words whichever the
 * last call found.
 */
#include "pictures/decode_limits.h"

#include <ctime>

namespace decoding {

QString megabytes(qint64 bytes)
{
    const double mb = double(bytes) / (1024.0 * 1024.0);
    // From 1024 MB on, the size is shown in GB with one decimal; below 10 MB it is shown with one
    // decimal, otherwise in whole megabytes.
    if (mb >= 1024)
        return QStringLiteral("%1 GB").arg(mb / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(mb, 0, 'f', mb < 10 ? 1 : 0);
}

namespace {

class SystemMeter : public Meter {
public:
    std::chrono::nanoseconds processorTime() const override
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    std::chrono::nanoseconds now() const override
    {
        return std::chrono::steady_clock::now().time_since_epoch();
    }
};

QString seconds(std::chrono::milliseconds time)
{
    return QString::number(double(time.count()) / 1000);
}

} // namespace

const Meter& systemMeter()
{
    static const SystemMeter meter;
    return meter;
}

Budget::Budget(const Limits& limits)
    : meter_(limits.meter ? *limits.meter : systemMeter())
    , time_(limits.time)
    , ceiling_(limits.ceiling)
    , processorStart_(meter_.processorTime())
    , start_(meter_.now())
{}

bool Budget::spent()
{
    // Set on each call, so reason() names the ceiling only if the latest spent() found it passed;
    // before any call it names processor time.
    pastCeiling_ = meter_.now() - start_ >= ceiling_;
    return pastCeiling_ || meter_.processorTime() - processorStart_ >= time_;
}

QString Budget::reason() const
{
    if (pastCeiling_)
        return QStringLiteral("reading it takes longer than %1 s").arg(seconds(ceiling_));
    return QStringLiteral("decoding it takes more than %1 s of processor time").arg(seconds(time_));
}

QString cancelledReason()
{
    return QStringLiteral("no longer wanted");
}

QString endsEarlyReason(qint64 end)
{
    return QStringLiteral("the picture file ends early, at byte %1").arg(end);
}

} // namespace decoding
