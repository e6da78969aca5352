/*
 * Computes and words the running-time estimate the menu shows before a show starts.
 */
#include "show/estimate.h"

#include <cmath>

namespace estimate {

// 30 lines at 5000 ms give 5 s each and 150 s; below 200 that becomes 180 s, which is 3 minutes.
// 60 lines at 4500 ms give 4 s each and 240 s; adding 40 makes 280 s, which is 4 minutes.
int minutes(int playlistLines, int intervalMs)
{
    const double perSlide = std::floor(intervalMs / 1000.0);
    double total = playlistLines * perSlide;
    if (total < 200)
        total = total * 1.2;
    else
        total = total + 40;
    return static_cast<int>(std::floor(total / 60));
}

QString text(int minutes)
{
    const QString indent(15, u' ');
    const QString breakPair = QStringLiteral("\n\r");
    return indent + QStringLiteral("  Die Vorführung des gewählten Moduls") + breakPair + indent +
           QStringLiteral("             beträgt ca.    ") + QString::number(minutes) +
           QStringLiteral("   Minuten") + breakPair + breakPair + indent +
           QStringLiteral(" Sie können die DEMO  jederzeit  anhalten -") + breakPair + indent +
           QStringLiteral("   langsamer oder schneller laufen lassen");
}

} // namespace estimate
