#pragma once

#include <QString>

#include <vector>

// dmo-check --fix-encoding: scripts saved as UTF-8 or UTF-16 converted to the Windows-1252 text
// the program reads, in place, each original kept beside it as NAME.bak.
namespace dmo_check {

// The command that converts the scripts of the folder `folderShown` as the command line names it
// (empty: the current folder), written so that a shell takes it as it is:
// "dmo-check --fix-encoding demo", "dmo-check --fix-encoding 'Neue Demo'".
QString fixEncodingCommand(const QString& folderShown);

// What became of one script.
struct ScriptFix {
    enum class Outcome {
        AlreadyWindows1252, // left as it was: nothing to do
        Converted,          // Windows-1252 text now, the original kept as NAME.bak
        LeftAlone,          // left as it was: something stands in the way, for its author
        NotWritten,         // the conversion could not be written: the system's reason
    };
    QString script; // its name in the folder: "tv_6.dmo"
    Outcome outcome = Outcome::AlreadyWindows1252;
    QString detail; // what the line about it says after the script's name
};

struct EncodingFix {
    QString folderUnreadable; // why the folder cannot be read; empty when it can
    std::vector<ScriptFix> scripts;
};

// Converts the scripts tv_1.dmo … tv_8.dmo (found in any letter case) of `directory`. A script
// that is a link, no ordinary file, holds a character Windows-1252 cannot hold or mixes
// encodings is left as it is, and so is one whose NAME.bak exists and is not byte for byte the
// script. Everything is written through safe_files::OutputFolder: the backup as a new file, the
// script as a new file renamed over the old one, each with the script's permissions.
EncodingFix fixEncoding(const QString& directory);

// One line a script ("demo/tv_6.dmo: converted from UTF-8 …"), the folder as `folderShown`.
QString fixText(const EncodingFix& fix, const QString& folderShown);

// MayShip when every script is Windows-1252 text now, FoundErrors when one is left as it was for
// its author, BadUsage when one could not be written, FolderUnreadable.
int exitStatus(const EncodingFix& fix);

} // namespace dmo_check
