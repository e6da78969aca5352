/*
 * Checks a directory for each module's script, from tv_1.dmo upward. It records per module number
 * whether the script was found, and whether any script was found or any missing. Slot 0 of present
 * is not set here.
 */
#include "shell/module_probe.h"

#include "shell/app_files.h"

#include <QDir>
#include <QFileInfo>

namespace module_probe {

QString scriptName(int module)
{
    return QStringLiteral("tv_") + QString::number(module) + QStringLiteral(".dmo");
}

Availability probe(const QString& directory)
{
    Availability result;
    for (int n = 1; n <= moduleCount; ++n) {
        const bool found = !app_files::lookup(directory, scriptName(n)).isEmpty();
        result.present[n] = found;
        result.anyPresent = result.anyPresent || found;
        result.anyMissing = result.anyMissing || !found;
    }
    return result;
}

} // namespace module_probe
