#pragma once

#include "content/safe_files.h"

#include <QString>
#include <QStringList>

#include <optional>

// The files the program reads all lie in its own directory. Every path given and returned here
// is a path as safe_files keeps it (bytes that are not UTF-8 as lone surrogates): open it only
// through safe_files.
//
// A folder is listed once and its names are then looked up in memory; the listing is made anew
// only when the folder has changed since (another modification time or inode). Look-ups may come
// from any thread at the same time: the show looks up pictures on its decoding thread while
// scripts are looked up on the file thread.
namespace demo_files {

// The directory with exactly one separator at its end ("/" on Linux, as Qt writes paths).
QString withTrailingSeparator(const QString& directory);

// The path of `name` inside `directory` (which ends in a separator): the exact name when it
// exists, otherwise the first entry (in the order of their names) whose name differs only in
// letter case, otherwise empty. Content authored on other systems may name "TV_3.DMO" or
// "Bild01.JPG" for "tv_3.dmo". A name on the disc that is not UTF-8 (as old CDs hold Windows
// names, "bild\xFC.jpg") is also compared as Windows-1252 text, as scripts are written: "bildü.jpg"
// finds it. A link that leads nowhere is no file.
QString lookup(const QString& directory, const QString& name);

// The parts of a picture name from a script that names a file inside the pictures folder, maybe
// in folders there: "bilder\x.jpg" (as written on Windows) and "bilder/x.jpg" both give
// {"bilder", "x.jpg"}. Nothing for a name that could lead elsewhere or names no file: an
// absolute name, a drive letter, "." or ".." as a part, an empty part, a NUL.
std::optional<QStringList> pictureNameParts(const QString& name);

// The path of picture `name` inside `picturesFolder` (which ends in a separator), each part
// found as lookup() finds it; empty when there is none or the name is refused.
QString lookupPicture(const QString& picturesFolder, const QString& name);

// True when the directory holds at least one ordinary file matching "*.pdf" in any letter case
// (or a link to one); directories, hidden and special files do not count.
bool hasPdfFile(const QString& directory);

// 0 when the entries of `directory` can be listed; otherwise errno (EACCES: no permission to
// read it). The listing is the one look-ups use.
int listingError(const QString& directory);

// A name as listed (or a path of such names, "a/b.jpg") as a script would write it: each part
// that is not UTF-8 read as Windows-1252, the others as they are. For messages and comparisons;
// open the name as listed.
QString readableName(const QString& listed);

// What `path` is, following a link at its end (a link that leads nowhere is Missing).
safe_files::State::Kind targetKind(const QString& path);

// How many listings of folders this process has made: for tests that a folder is listed once.
quint64 listingsMade();

} // namespace demo_files
