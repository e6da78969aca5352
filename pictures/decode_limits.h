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
// The processor time a decode may take on the thread that decodes: what the picture costs,
// whatever else the machine is doing. A 24-megapixel progressive photograph saved at its best
// takes under two seconds of it (bench: budget/); a picture that takes ten is an attack on the
// decoder.
inline constexpr std::chrono::milliseconds timeBudget{10000};
// How long a decode may go on in all, waiting included: only a file whose reads do not come (a
// network folder gone away) gets near it. A busy machine stretches a decode several times over,
// never this far.
inline constexpr std::chrono::milliseconds waitCeiling{120000};

// The clocks a decode's spending is read from, asked on the thread that decodes. Tests step
// their own.
class Meter {
public:
    virtual ~Meter() = default;
    // The processor time the calling thread has taken since it started.
    virtual std::chrono::nanoseconds processorTime() const = 0;
    // A steady clock.
    virtual std::chrono::nanoseconds now() const = 0;
};
// The system's: the calling thread's processor clock and the steady clock.
const Meter& systemMeter();

struct Limits {
    qint64 memory = memoryBudget;
    int scans = scanLimit;
    std::chrono::milliseconds time = timeBudget;     // of the decoding thread's processor time
    std::chrono::milliseconds ceiling = waitCeiling; // passed in all
    // Asked while the decode runs, from its thread: true once the picture is no longer wanted.
    std::function<bool()> cancelled;
    // Where the spending is read; the system's when null.
    const Meter* meter = nullptr;
};

// One decode's time against its limits, from when it is made, on the thread that decodes.
class Budget {
public:
    explicit Budget(const Limits& limits);
    // True once the decode has taken its processor time, or gone on past the ceiling.
    bool spent();
    // Which of the two, in words: "decoding it takes more than 10 s of processor time",
    // "reading it takes longer than 120 s".
    QString reason() const;

private:
    const Meter& meter_;
    std::chrono::milliseconds time_;
    std::chrono::milliseconds ceiling_;
    std::chrono::nanoseconds processorStart_;
    std::chrono::nanoseconds start_;
    bool pastCeiling_ = false;
};

enum class Failure {
    None,
    Missing,      // there is no such file
    Unreadable,   // the file cannot be read
    Unsupported,  // no picture format the program reads, or a variant of one it does not
    Damaged,      // the data is broken
    OverMemory,   // decoding it would take more memory than a decode may use
    TooManyScans, // a progressive JPEG of more scans than the limit
    TooSlow,      // it took more time than a decode may take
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
QString cancelledReason();           // "no longer wanted"
QString endsEarlyReason(qint64 end); // "the picture file ends early, at byte 1234"

} // namespace decoding
