#pragma once

#include <QString>

#include <vector>

// What dmo-check finds in a demo folder, and what the menu will show for it.
namespace dmo_check {

enum class Severity { Warning, Error };

struct Finding {
    QString file; // inside the demo folder: "tv_3.dmo", "tvpics/bild.jpg", "tvpics/"
    int line = 0; // 1-based line in `file`; 0 when the finding concerns the whole file
    Severity severity = Severity::Error;
    QString message;
};

// One module button of the menu, or "Gesamte Demo" (module 0, no script of its own).
struct ModuleSummary {
    int module = 0;
    QString script;
    int slides = 0;  // playlist lines the module loads
    int minutes = 0; // the running time the menu announces
};

struct Report {
    bool folderReadable = true;
    QString folderError; // why the folder could not be read
    std::vector<Finding> findings;
    std::vector<ModuleSummary> modules;

    void error(const QString& file, int line, const QString& message);
    void warning(const QString& file, int line, const QString& message);

    int errors() const;
    int warnings() const;
};

// 0 when the demo may ship, 1 when it has errors (or, with `strict`, warnings), 2 when the
// folder could not be read at all.
int exitStatus(const Report& report, bool strict);

} // namespace dmo_check
