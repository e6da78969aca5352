#pragma once

#include "checker/findings.h"

#include <QSet>
#include <QString>

// The pictures the scripts name, looked for and decoded as the program does, and the pictures
// no script names.
namespace dmo_check {

class PictureChecker {
public:
    // `demoFolder` ends with a separator; the pictures lie in its folder "tvpics/".
    explicit PictureChecker(const QString& demoFolder);

    // Reports a pictures folder that is missing or cannot be read.
    void checkFolder(Report& report);

    // One picture name as a script gives it, in `script` at `line`. Faults of the name are
    // reported at every use; faults of the file at its first use only.
    void checkUse(const QString& script, int line, const QString& field, Report& report);

    // Reports every file in the pictures folder, and in folders there, that no script names.
    void reportUnused(Report& report) const;

private:
    void checkFile(const QString& script, int line, const QString& name, const QString& file,
                   Report& report);

    QString demoFolder_;
    QString pictures_;
    bool folderUsable_ = false;
    QSet<QString> used_;    // files in the pictures folder that a script names, as "a/b.jpg"
    QSet<QString> checked_; // files already opened and decoded
};

// The largest picture, in pixels, that is shown without being scaled down.
int largestUnscaledWidth();
int largestUnscaledHeight();

} // namespace dmo_check
