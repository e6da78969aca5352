/*
 * Writes slide records into the player's script bytes and reads such text back into fields. encode
 * checks each record, lays it out as five lines and encodes the whole text at once; on failure it
 * leaves a message in *error. decode turns bytes back into text, and fields splits that text the
 * way the player does, ten fields per record.
 */
#include "script_file.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace script_file {

namespace {

// Uses up to four significant digits: 12 gives "12" and 10.5 gives "10.5".
QString fontSize(double points)
{
    // The player reads a decimal point; whole sizes go without one.
    return QString::number(points, 'g', 4);
}

} // namespace

QByteArray encode(const std::vector<Record>& records, QString* error)
{
    QString text;
    for (const Record& r : records) {
        // A picture name must have 1 to 15 characters and no comma or quote, because it is written
        // unquoted. error must point to a string. The first unusable record stops encoding with an
        // empty result.
        if (r.picture.isEmpty() || r.picture.size() > 15 || r.picture.contains(u',') ||
            r.picture.contains(u'"')) {
            *error = QStringLiteral("unusable picture name \"%1\"").arg(r.picture);
            return {};
        }
        if (r.caption.contains(u'"') || r.caption.contains(u'\r') || r.caption.contains(u'\n')) {
            *error = QStringLiteral("caption for %1 holds a quote or a line break").arg(r.picture);
            return {};
        }
        // A caption with a comma is quoted so the comma stays inside the field. A quote or line
        // break was refused above because quoting could not hold it.
        const QString caption = r.caption.contains(u',')
                                    ? QStringLiteral("\"") + r.caption + QStringLiteral("\"")
                                    : r.caption;
        text += r.picture + QStringLiteral("\r\n");
        text += QStringLiteral("0,0\r\n");
        text += fontSize(r.fontPoints) +
                (r.bold ? QStringLiteral(",wahr") : QStringLiteral(",falsch")) +
                QStringLiteral(",0,0\r\n");
        text += QStringLiteral("0,0\r\n");
        text += caption + QStringLiteral("\r\n");
    }
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid()) {
        *error = QStringLiteral("no Windows-1252 encoder");
        return {};
    }
    QByteArray bytes = encoder(text);
    // If the encoding cannot hold a character, hasError is set and the whole script is refused
    // rather than written with replacements.
    if (encoder.hasError()) {
        *error = QStringLiteral("a caption holds a character Windows-1252 cannot write");
        return {};
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder(bytes);
}

QStringList fields(const QString& text)
{
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto lineEnd = [](QChar c) {
        return c == u'\r' || c == u'\n';
    };
    while (i < n) {
        // Skip blank lines between records.
        if (out.size() % 10 == 0) {
            while (i < n && (lineEnd(text[i]) || text[i] == u' '))
                ++i;
            if (i >= n)
                break;
        }
        while (i < n && text[i] == u' ')
            ++i;
        QString value;
        if (i < n && text[i] == u'"') {
            // A quoted field runs to the next quote or, if there is none, to the end of the text.
            // Anything between that quote and the next comma or line end is dropped. Unquoted
            // fields are trimmed.
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype stop = close < 0 ? n : close;
            value = text.mid(i + 1, stop - i - 1);
            i = stop + 1;
            while (i < n && text[i] != u',' && !lineEnd(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && !lineEnd(text[i]))
                ++i;
            value = text.mid(start, i - start).trimmed();
        }
        out << value;
        if (i < n && text[i] == u',') {
            ++i;
        } else if (i < n && text[i] == u'\r') {
            ++i;
            if (i < n && text[i] == u'\n')
                ++i;
        } else if (i < n && text[i] == u'\n') {
            ++i;
        }
    }
    return out;
}

} // namespace script_file
