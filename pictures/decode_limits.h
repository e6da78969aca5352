#pragma once

#include <QImage>
#include <QString>

#include <chrono>
#include <functional>

// What decoding one picture may cost, and how a decode ends.
namespace decoding {

// Memory one decode may use: the file's bytes, the decoder's own work memory (a progressive
// JPEG's coefficients for the whole picture at full size, 16-bit and palette intermediates) and
// the pictures it makes. Enough for an 8000 × 6000 progressive photograph.
inline constexpr qint64 memoryBudget = 256 * 1024 * 1024;
// Progressive JPEGs come in about ten scans; a few hundred is an attack on the decoder's time.
inline constexpr int scanLimit = 100;
// After this long a decode is given up.
inline constexpr std::chrono::milliseconds timeBudget{10000};

struct Limits {
    qint64 memory = memoryBudget;
    int scans = scanLimit;
    std::chrono::milliseconds time = timeBudget;
    // Asked while the decode runs, from its thread: true once the picture is no longer wanted.
    std::function<bool()> cancelled;
};

enum class Failure {
    None,
    Missing,      // there is no such file
    Unreadable,   // the file cannot be read
    Unsupported,  // no picture format the program reads, or a variant of one it does not
    Damaged,      // the data is broken
    OverMemory,   // decoding it would take more memory than a decode may use
    TooManyScans, // a progressive JPEG of more scans than the limit
    TooSlow,      // it took longer than a decode may take
    Cancelled,    // no longer wanted
};

struct Result {
    QImage image; // null unless decoded
    Failure failure = Failure::None;
    QString reason; // what went wrong, for people: "damaged at byte 1234: …"

    static Result failed(Failure failure, QString reason)
    {
        return {QImage(), failure, std::move(reason)};
    }
};

// "12.5 MB" for a size in bytes.
QString megabytes(qint64 bytes);

// The reasons every format gives alike.
QString tooSlowReason(std::chrono::milliseconds budget); // "decoding it takes longer than 10 s"
QString cancelledReason();                               // "no longer wanted"
QString endsEarlyReason(qint64 end); // "the picture file ends early, at byte 1234"

} // namespace decoding
