/*
 * Builds the script names tv_N.dmo and asks demo_files which of them a folder holds.
 */
#include "content/modules.h"

#include "content/demo_files.h"

namespace modules {

QString scriptName(int module)
{
    return QStringLiteral("tv_") + QString::number(module) + QStringLiteral(".dmo");
}

Availability probe(const QString& directory)
{
    Availability result;
    const bool listed = demo_files::listingError(directory) == 0;
    for (int n = 1; n <= count; ++n) {
        const bool found = !demo_files::lookup(directory, scriptName(n)).isEmpty();
        result.present[n] = found;
        result.anyPresent = result.anyPresent || found;
        // When the listing fails, for example with EACCES, a script not found under its exact name
        // leaves anyMissing false.
        result.anyMissing = result.anyMissing || (!found && listed);
    }
    return result;
}

} // namespace modules
