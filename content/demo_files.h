#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The files the program reads all lie in its own directory.
namespace demo_files {

// The directory with exactly one separator at its end ("/" on Linux, as Qt writes paths).
QString withTrailingSeparator(const QString& directory);

// The path of `name` inside `directory` (which ends in a separator): the exact name when it
// exists, otherwise the first entry whose name differs only in letter case, otherwise empty.
// Content authored on other systems may name "TV_3.DMO" or "Bild01.JPG" for "tv_3.dmo".
QString lookup(const QString& directory, const QString& name);

// The parts of a picture name from a script that names a file inside the pictures folder, maybe
// in folders there: "bilder\x.jpg" (as written on Windows) and "bilder/x.jpg" both give
// {"bilder", "x.jpg"}. Nothing for a name that could lead elsewhere or names no file: an
// absolute name, a drive letter, "." or ".." as a part, an empty part, a NUL.
std::optional<QStringList> pictureNameParts(const QString& name);

// The path of picture `name` inside `picturesFolder` (which ends in a separator), each part
// found as lookup() finds it; empty when there is none or the name is refused.
QString lookupPicture(const QString& picturesFolder, const QString& name);

// True when the directory holds at least one ordinary file matching "*.pdf" in any letter case;
// directories, hidden and special files do not count.
bool hasPdfFile(const QString& directory);

} // namespace demo_files
