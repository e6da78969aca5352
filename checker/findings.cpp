#include "checker/findings.h"

#include <algorithm>

namespace dmo_check {

void Report::error(const QString& file, int line, const QString& message)
{
    findings.push_back({file, line, Severity::Error, message});
}

void Report::warning(const QString& file, int line, const QString& message, Group group)
{
    findings.push_back({file, line, Severity::Warning, message, group});
}

int Report::errors() const
{
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error;
    }));
}

int Report::warnings() const
{
    return static_cast<int>(findings.size()) - errors();
}

int exitStatus(const Report& report, bool strict)
{
    if (!report.folderReadable)
        return FolderUnreadable;
    if (report.errors() > 0 || (strict && report.warnings() > 0))
        return FoundErrors;
    return MayShip;
}

} // namespace dmo_check
