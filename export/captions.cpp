/*
 * Turns captions into one-line plain text within a UTF-8 byte limit, escapes that text for WebVTT,
 * formats cue times, and writes a whole WebVTT file. webvttFile runs its note through plainCaption
 * and then webvttCueText, and numbers only the cues that have text.
 */
#include "export/captions.h"

namespace video_export {

QString plainCaption(const QString& caption, int maximumBytes)
{
    QString text = caption;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // C0 controls, DEL, C1 controls and the Unicode line and paragraph separators all become
        // blanks, so the caption stays on one line.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            c = u' ';
    }
    text = text.trimmed();
    if (text.toUtf8().size() <= maximumBytes)
        return text;
    // Cut by characters, a surrogate pair kept whole, until the UTF-8 fits.
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A high surrogate followed by another unit is measured together with it as one character,
        // so a pair is never split at the cut.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype size = QStringView(text).sliced(i, length).toUtf8().size();
        if (bytes + size > maximumBytes)
            break;
        bytes += size;
        i += length;
    }
    // Trimming again drops a blank left at the cut: with a limit of 4, "abc defg" keeps "abc " and
    // returns "abc".
    return text.left(i).trimmed();
}

QString webvttCueText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QString webvttTime(qint64 ms)
{
    // Hours are not taken modulo 24, and past 99 they take more than two digits.
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QByteArray webvttFile(const QList<Cue>& cues, const QString& note)
{
    QString text =
        QStringLiteral("WEBVTT\n\nNOTE %1\n").arg(webvttCueText(plainCaption(note, 1000)));
    int number = 0;
    for (const Cue& cue : cues) {
        // An empty cue is skipped without using up a number, so the cue numbers run on from 1 with
        // no gaps.
        if (cue.text.isEmpty())
            continue;
        text += QStringLiteral("\n%1\n%2 --> %3\n%4\n")
                    .arg(++number)
                    .arg(webvttTime(cue.startMs), webvttTime(cue.endMs), webvttCueText(cue.text));
    }
    return text.toUtf8();
}

} // namespace video_export
