// Reading a demo script into the playlist.

#include "forms/controls/list_box.h"
#include "content/demo_files.h"
#include "shell/tv_demo.h"

script_reader::Result tv_demo::dmo_laden(const QString& dmo)
{
    const QString directory = demo_files::withTrailingSeparator(applicationDirectory_);
    QString path = demo_files::lookup(directory, dmo);
    // With no match the joined path is read anyway, so read() reports it as not found.
    if (path.isEmpty())
        path = directory + dmo;
    // Lines that earlier scripts of the same selection loaded already use up part of the room.
    const int room = script_reader::maxPlaylistLines - static_cast<int>(List2()->count());
    script_reader::Result result = script_reader::read(path, room);
    // A failed read appends nothing.
    if (result.ok)
        List2()->items().append(result.parsed.lines);
    return result;
}
