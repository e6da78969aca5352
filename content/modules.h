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
    bool anyMissing = false;
};

// Only a script that is not found makes a module missing. A script that exists but cannot be
// read (empty, no read permission, not a regular file) still counts as present: its module
// button is enabled, and reading it later reports the fault.
Availability probe(const QString& directory);

} // namespace modules
