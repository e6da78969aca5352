#include "pictures/decode_limits.h"

namespace decoding {

QString megabytes(qint64 bytes)
{
    const double mb = double(bytes) / (1024.0 * 1024.0);
    if (mb >= 1024)
        return QStringLiteral("%1 GB").arg(mb / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(mb, 0, 'f', mb < 10 ? 1 : 0);
}

QString tooSlowReason(std::chrono::milliseconds budget)
{
    return QStringLiteral("decoding it takes longer than %1 s").arg(double(budget.count()) / 1000);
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
