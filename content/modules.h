#pragma once

#include <QString>

#include <array>

// Which of the eight demo scripts lie beside the program.
namespace modules {

inline constexpr int count = 8;

// "tv_1.dmo" … "tv_8.dmo".
QString scriptName(int module);

struct Availability {
    std::array<bool, count + 1> present{}; // index 1 … 8; index 0 unused
    bool anyPresent = false;
    bool anyMissing = false; // a script is known to be missing: see probe()
};

// Only a script that is not found makes a module missing. A script that exists but cannot be
// read (empty, no read permission, not a regular file) still counts as present: its module
// button is enabled, and reading it later reports the fault. In a folder whose entries cannot be
// listed a script not found under its exact name is not known to be missing, and none counts as
// missing: the menu then shows no hint that the demo is incomplete (the folder itself is what
// cannot be read).
Availability probe(const QString& directory);

} // namespace modules
