#pragma once

#include "checker/findings.h"

#include <QString>

#include <functional>

// A whole demo folder: the eight scripts, the pictures folder, and what the menu will show.
namespace dmo_check {

// Told after each slide checked: slides done of all the scripts hold, and the script at hand.
using Progress = std::function<void(int done, int total, const QString& script)>;

// Checks the folder `directory`. Captions are measured in fonts: a QGuiApplication must exist.
Report checkFolder(const QString& directory, const Progress& progress = {});

} // namespace dmo_check
