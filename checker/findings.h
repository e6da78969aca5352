#pragma once

#include <QString>

#include <vector>

// What dmo-check finds in a demo folder, and what the menu will show for it.
namespace dmo_check {

enum class Severity { Warning, Error };

// Findings that a folder copied from another system may have by the dozen, all alike; the text
// report sums up a group of many in one line.
enum class Group {
    None,
    PictureLetterCase, // a picture exists only in another letter case than the script names it
};

struct Finding {
    QString file; // inside the demo folder: "tv_3.dmo", "tvpics/bild.jpg", "tvpics/"; empty for
                  // the folder itself
    int line = 0; // 1-based line in `file`; 0 when the finding concerns the whole file
    Severity severity = Severity::Error;
    QString message;
    Group group = Group::None;
};

// One module button of the menu, or "Gesamte Demo" (module 0, no script of its own).
struct ModuleSummary {
    int module = 0;
    QString script;
    int slides = 0;  // playlist lines the module loads
    int minutes = 0; // the running time the menu announces
};

struct Report {
    bool folderReadable = true; // when not, the one finding says why
    std::vector<Finding> findings;
    std::vector<ModuleSummary> modules;

    void error(const QString& file, int line, const QString& message);
    void warning(const QString& file, int line, const QString& message, Group group = Group::None);

    int errors() const;
    int warnings() const;
};

// The exit statuses of dmo-check.
enum ExitStatus {
    MayShip = 0,         // no errors (warnings allowed unless strict)
    FoundErrors = 1,     // errors, or with `strict` warnings
    BadUsage = 2,        // the command line is wrong
    FolderUnreadable = 3 // the demo folder cannot be read at all
};

// MayShip, FoundErrors or FolderUnreadable for `report`.
int exitStatus(const Report& report, bool strict);

} // namespace dmo_check
