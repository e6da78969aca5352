#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

// A video written with FFmpeg's libraries: pictures that each stay for a while (a slide, the menu
// page), chapters, and captions as a subtitle track.
//
// Every picture is a key frame, repeated once a second until the next one by frames that cost
// almost nothing: a slide costs one picture however long it is shown, a player that jumps to
// any time finds the picture there after decoding its key frame and a few repeats, and players,
// tools and video platforms that expect frames at a steady pace get them. The pictures keep
// their times to the millisecond: a repeat that would come after the next picture begins is left
// out, so the frame rate is one a second only where the pictures' times allow it.
namespace video_export {

enum class Format {
    Mp4,  // H.264 in MP4, for browsers, phones, office suites and players
    WebM, // VP9 in WebM
};

// The format a file's name asks for by its extension, in any letter case; nothing for another.
std::optional<Format> formatOf(const QString& fileName);

struct Chapter {
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString title;
};

class VideoWriter {
public:
    struct Settings {
        Format format = Format::Mp4;
        QSize size;
        QString title;           // the video's title
        QString comment;         // a note in its metadata
        QList<Chapter> chapters; // known before the first picture: both containers want them early
    };

    // Writes into the open file `fd` from its start. The file is read again and written over
    // before it is finished (MP4's index and WebM's cues are moved in front of the pictures, so
    // that a browser can play it while it loads), so `fd` is open for reading and writing.
    // Nothing, with `error`, when an encoder is missing or cannot be set up.
    static std::unique_ptr<VideoWriter> open(int fd, const Settings& settings, QString* error);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // `picture` (of the video's size) from `startMs` on for `durationMs`. Pictures come in the
    // order of their times, each after the one before has ended.
    bool addPicture(const QImage& picture, qint64 startMs, qint64 durationMs);
    // A caption shown from `startMs` to `endMs`; captions come in the order of their times.
    bool addCaption(const QString& text, qint64 startMs, qint64 endMs);
    // Writes what is left and the index. False with error() when anything could not be written.
    bool finish();

    // Why the last call failed: the system's reason for a failed write ("No space left on
    // device"), or FFmpeg's.
    const QString& error() const { return error_; }

    // How far apart the frames of a picture that stays are.
    static constexpr int repeatMilliseconds = 1000;

    // The longest caption a subtitle sample holds, in bytes of UTF-8 (MP4's timed text counts
    // its length in 16 bits); a longer caption is cut at a character before it.
    static constexpr int longestCaptionBytes = 65535;

private:
    struct State;
    explicit VideoWriter(std::unique_ptr<State> state);
    bool fail(int averror, const QString& what);
    bool drain();

    std::unique_ptr<State> state_;
    QString error_;
};

} // namespace video_export
