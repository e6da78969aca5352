#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The slides' captions as subtitles: the text a subtitle track and a WebVTT file hold, and the
// WebVTT file written beside a video.
namespace video_export {

struct Cue {
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString text; // as plainCaption() makes it
};

// A caption as one line of plain text: characters that control a terminal or a layout (line
// ends, tabs, escapes) become blanks, blanks at both ends are dropped, and text beyond
// `maximumBytes` of UTF-8 is cut at the character before.
QString plainCaption(const QString& caption, int maximumBytes);

// `text` as the text of a WebVTT cue: "&", "<" and ">" written as character references, so that
// nothing in a caption is read as markup or as the arrow between a cue's times.
QString webvttCueText(const QString& text);

// "01:02:03.456"
QString webvttTime(qint64 ms);

// A WebVTT file of `cues` in their order, a note about the program that wrote it at its start.
QByteArray webvttFile(const QList<Cue>& cues, const QString& note);

} // namespace video_export
