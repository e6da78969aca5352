#pragma once

#include "content/modules.h"
#include "content/script_reader.h"

#include <QString>

#include <optional>

// The folder a demonstration plays from: the demo scripts tv_1.dmo … tv_8.dmo, the pictures
// folder tvpics/ and any PDF, each found in any letter case. Its path is one as safe_files keeps
// it, and everything in it is read through safe_files.
class DemoFolder {
public:
    // `directory` with or without a separator at its end.
    explicit DemoFolder(const QString& directory);

    // The folder, ending in a separator.
    const QString& path() const { return path_; }
    // The pictures folder: the folder followed by "tvpics/".
    QString picturesPath() const;

    // Which scripts are there; looked at once, when asked first.
    const modules::Availability& availability() const;
    // At least one ordinary file "*.pdf" in any letter case.
    bool hasPdf() const;

    // Reads the script of `module` (1 to 8) into playlist lines, at most `room` of them.
    script_reader::Result readScript(int module, int room) const;

    // What the menu page tells of the folder.
    struct Contents {
        modules::Availability availability;
        bool pdf = false;
        bool picturesFolder = false; // tvpics/ is there, as a folder
        // The folder's entries could be listed; when not, `folderError` says why in the system's
        // words ("Permission denied") and no script counts as missing.
        bool folderReadable = true;
        QString folderError;
    };
    // Looks at the folder now (it reads directories: not on the window's thread).
    Contents lookAt() const;

private:
    QString path_;
    mutable std::optional<modules::Availability> availability_;
};
