#pragma once

#include "checker/findings.h"

#include <QByteArray>
#include <QString>

// The findings and the module summary, for a person to read or for a tool.
namespace dmo_check {

// One finding a line ("tv_3.dmo:12: error: …"), then the slides and running time of each
// module and of "Gesamte Demo", then the count of errors and warnings.
QString textReport(const Report& report);

// {"findings": [{"file", "line", "severity", "message"}], "modules": [{"module", "script",
// "slides", "minutes"}], "errors", "warnings"}; "line" is null for a whole file, module 0 is
// "Gesamte Demo" with "script" null.
QByteArray jsonReport(const Report& report);

// The line for a folder that cannot be read.
QString unreadableText(const QString& directory, const Report& report);

} // namespace dmo_check
