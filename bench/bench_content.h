#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>

// Deterministic content for the benchmarks: pictures with the detail of a photograph beside a
// screenshot, and demo scripts as an author writes them.
namespace bench_content {

// A picture of `size`: a landscape with sky, hills, fine texture and sensor grain on the left,
// a program window with text, a table and a chart on the right. The same seed gives the same
// pixels.
QImage picture(QSize size, std::uint32_t seed);

// The picture as a JPEG of quality `quality`.
QByteArray jpeg(QSize size, std::uint32_t seed, int quality = 85);

// One script record in five lines of 1, 2, 4, 2 and 1 fields, CR LF line ends, Windows-1252:
// the picture name, positions, font size and weight, and a caption of about `captionLength`
// characters with umlauts, commas (then quoted) and typographic quotes.
QByteArray record(const QByteArray& pictureName, int number, int captionLength = 100);

} // namespace bench_content
