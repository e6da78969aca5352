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
    // Every finding on a line of its own, also in a group of many alike that is otherwise
    // summed up in one line.
    bool verbose = false;
};

// Findings of a kind that is summed up are summed up in one line when there are more than this
// many.
inline constexpr int summedUpAbove = 3;

// Where `file` (inside the demo folder, or empty for the folder itself) is, seen from where
// dmo-check runs: "demo/tv_1.dmo" for the folder "demo" or "demo/", "tv_1.dmo" for the current
// folder.
QString shownPath(const QString& folder, const QString& file);

// "demo/tv_3.dmo:12", or without the line for a whole file.
QString location(const QString& folder, const Finding& finding);

// "error" or "warning".
QString severityName(Severity severity);

// One finding a line ("demo/tv_3.dmo:12: error [missing-picture]: …"), many of a kind that is
// summed up (FindingKind::summary) in one line where the first of them stands, then the slides and
// running time of each module and of "Gesamte Demo", then the count of errors and warnings (each
// finding of a group counted).
QString textReport(const Report& report, const Output& output = {});

// {"findings": [{"code", "file", "path", "line", "severity", "message"}], "modules": [{"module",
// "script", "slides", "minutes"}], "errors", "warnings"}; "file" is inside the demo folder,
// "path" as the text names it, "line" null for a whole file; module 0 is "Gesamte Demo" with
// "script" null. Every finding is listed, also those the text sums up.
QByteArray jsonReport(const Report& report, const Output& output = {});

// Every kind of finding, one a line: its code, its usual severity and what it is.
QString codesText();

// The line for a folder that cannot be read.
QString unreadableText(const QString& directory, const Report& report);

} // namespace dmo_check
