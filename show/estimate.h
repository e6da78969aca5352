#pragma once

#include <QString>

// How long a show will take, as the menu tells it before the start.
namespace estimate {

// Whole seconds per slide, times the number of slides; below 200 seconds times 1.2, from 200
// on plus 40; in whole minutes, rounded down.
int minutes(int playlistLines, int intervalMs);

// The five-line text of the message label, lines joined by line feed and carriage return.
QString text(int minutes);

} // namespace estimate
