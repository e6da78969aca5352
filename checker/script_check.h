#pragma once

#include "checker/findings.h"

#include <QByteArray>
#include <QString>

#include <functional>

// One demo script: its text encoding, its records and their fields, and the pictures it names.
namespace dmo_check {

class PictureChecker;

struct ScriptOutcome {
    int slides = 0; // playlist lines the module loads, as the program counts them
};

// Checks the script `file` (its name in the demo folder) with content `bytes`; findings are
// added to `report` in line order. `slideChecked` is told the number of each slide checked.
// `fixEncodingCommand` is the command a finding about the script's encoding names
// ("dmo-check --fix-encoding demo").
ScriptOutcome checkScript(const QString& file, const QByteArray& bytes, PictureChecker& pictures,
                          Report& report, const std::function<void(int slide)>& slideChecked = {},
                          const QString& fixEncodingCommand = QStringLiteral("dmo-check "
                                                                             "--fix-encoding"));

} // namespace dmo_check
