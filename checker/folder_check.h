#pragma once

#include "checker/findings.h"

#include <QString>

#include <functional>
#include <optional>

// A whole demo folder: the eight scripts, the pictures folder, and what the menu will show.
namespace dmo_check {

// Told after each slide checked: slides done of all the scripts hold, and the script at hand.
using Progress = std::function<void(int done, int total, const QString& script)>;

// Why the demo folder `directory` cannot be read ("there is no such folder"); empty when it can.
QString unreadableFolder(const QString& directory);

// Checks the folder `directory`. Captions are measured in fonts: a QGuiApplication must exist.
// `folderShown` is the folder as the command line names it (empty for the current folder), for
// the commands that findings name ("dmo-check --fix-encoding demo"); by default `directory`.
Report checkFolder(const QString& directory, const Progress& progress = {},
                   const std::optional<QString>& folderShown = std::nullopt);

} // namespace dmo_check
