#pragma once

#include "content/demo_folder.h"
#include "content/line_list.h"
#include "content/slide_values.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

// The slides of one choice on the menu page: the playlist lines of the chosen module's script, or
// of every module there for "Gesamte Demo", and where each slide was written.
class Playlist {
public:
    // The scripts read for a choice.
    struct Reading {
        bool ok = true;
        QString unreadable; // when not ok: the script that could not be read, and why
        QString reason;
        // Scripts read in another encoding than the program reads, in the order read.
        QList<std::pair<QString, script_reader::Encoding>> otherEncodings;
        LineList lines;
        struct Source {
            std::int8_t module;
            int line;
        };
        QList<Source> sources; // of each line
    };

    // The modules a button plays: 0, the whole demonstration, plays every module `available`
    // has, in order; 1 to 8 plays that module; anything else plays nothing.
    static QList<int> modulesOf(int button, const modules::Availability& available);

    // Reads the scripts of `modules` from `folder`, up to the lines a playlist holds; stops at
    // the first that cannot be read. Reads files: off the window's thread.
    static Reading read(const DemoFolder& folder, const QList<int>& modules);

    Playlist() = default;
    explicit Playlist(Reading reading);

    const LineList& lines() const { return lines_; }
    qsizetype size() const { return lines_.size(); }
    // The values of slide `number` (1-based) cut from its line; empty outside the playlist.
    SlideValues slide(long number) const;
    // The picture slide `number` names; empty outside the playlist.
    QString pictureName(long number) const;
    // Where slide `number` was written: its script and the line its record starts on; an empty
    // script name outside the playlist.
    std::pair<QString, int> source(long number) const;

private:
    LineList lines_;
    QList<Reading::Source> sources_;
};
