/*
 * Turns a menu choice into the slides of a show. modulesOf maps a button to module numbers, and
 * read loads their scripts in that order into one Reading. The constructor takes over that
 * Reading's lines and their sources, and the accessors look them up by 1-based slide number.
 */
#include "show/playlist.h"

QList<int> Playlist::modulesOf(int button, const modules::Availability& available)
{
    QList<int> chosen;
    if (button == 0) {
        for (int n = 1; n <= modules::count; ++n)
            if (available.present[static_cast<std::size_t>(n)])
                chosen << n;
    } else if (button >= 1 && button <= modules::count) {
        chosen << button;
    }
    return chosen;
}

Playlist::Reading Playlist::read(const DemoFolder& folder, const QList<int>& modules)
{
    Reading reading;
    for (const int n : modules) {
        // The room left shrinks as scripts are added, so the total stays within maxPlaylistLines:
        // with a limit of 100 and 60 lines already read, the next script may give at most 40.
        const int room = script_reader::maxPlaylistLines - static_cast<int>(reading.lines.size());
        script_reader::Result result = folder.readScript(n, room);
        // The first script that fails ends the reading. Lines gathered before it stay in the
        // Reading, but ok is false.
        if (!result.ok) {
            reading.ok = false;
            reading.unreadable = modules::scriptName(n);
            reading.reason = result.error;
            return reading;
        }
        if (result.encoding != script_reader::Encoding::Windows1252)
            reading.otherEncodings.append({modules::scriptName(n), result.encoding});
        reading.lines.append(result.parsed.lines);
        for (const int line : std::as_const(result.parsed.recordLines))
            reading.sources.append({static_cast<std::int8_t>(n), line});
    }
    return reading;
}

Playlist::Playlist(Reading reading)
    : lines_(std::move(reading.lines))
    , sources_(std::move(reading.sources))
{}

SlideValues Playlist::slide(long number) const
{
    // Slide numbers start at 1, so a number of 0 or less, or one past the last line, yields the
    // values of an empty line.
    const long i = number - 1;
    if (i < 0 || i >= lines_.size())
        return SlideValues::fromPlaylistLine(QString());
    return SlideValues::fromPlaylistLine(lines_.at(static_cast<qsizetype>(i)).toString());
}

QString Playlist::pictureName(long number) const
{
    const long i = number - 1;
    // The range is checked here so that a number outside the playlist gives a null name without
    // cutting any line.
    if (i < 0 || i >= lines_.size())
        return {};
    return slide(number).pictureName;
}

std::pair<QString, int> Playlist::source(long number) const
{
    const long i = number - 1;
    // Checked against sources_, which gets one entry for each record line the scripts reported.
    if (i < 0 || i >= sources_.size())
        return {};
    const Reading::Source& s = sources_[static_cast<qsizetype>(i)];
    return {modules::scriptName(s.module), s.line};
}
