#pragma once

#include "checker/findings.h"

#include <QString>

// A whole demo folder: the eight scripts, the pictures folder, and what the menu will show.
namespace dmo_check {

Report checkFolder(const QString& directory);

} // namespace dmo_check
