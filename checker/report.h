#pragma once

#include "checker/findings.h"

#include <QByteArray>
#include <QString>

// The findings and the module summary, for a person to read or for a tool.
namespace dmo_check {

// How the findings are written.
struct Output {
    // The demo folder as the command line names it, written before each file
    // ("demo/tv_1.dmo"); empty when it is the current folder.
    QString folder;
};

// Where `file` (inside the demo folder, or empty for the folder itself) is, seen from where
// dmo-check runs: "demo/tv_1.dmo" for the folder "demo" or "demo/", "tv_1.dmo" for the current
// folder.
QString shownPath(const QString& folder, const QString& file);

// One finding a line ("demo/tv_3.dmo:12: error: …"), then the slides and running time of each
// module and of "Gesamte Demo", then the count of errors and warnings.
QString textReport(const Report& report, const Output& output = {});

// {"findings": [{"file", "path", "line", "severity", "message"}], "modules": [{"module",
// "script", "slides", "minutes"}], "errors", "warnings"}; "file" is inside the demo folder,
// "path" as the text names it, "line" null for a whole file; module 0 is "Gesamte Demo" with
// "script" null.
QByteArray jsonReport(const Report& report, const Output& output = {});

// The line for a folder that cannot be read.
QString unreadableText(const QString& directory, const Report& report);

} // namespace dmo_check
