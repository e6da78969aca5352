#include "show/diagnostics.h"

#include "show/slide_show.h"

#include <QFileInfo>

namespace {

// A name from a script as it can be printed on a terminal: control and direction characters
// written as \uXXXX, so that none of them acts.
QString printable(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control =
            u < 0x20 || (u >= 0x7f && u < 0xa0) || c.category() == QChar::Other_Format;
        if (control)
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

} // namespace

ShowDiagnostics::ShowDiagnostics(const SlideShow& show, Sink sink, QObject* parent)
    : QObject(parent)
    , sink_(std::move(sink))
{
    const DemoFolder& folder = show.folder();
    if (show.moduleAvailable(0) && !QFileInfo(folder.picturesPath()).isDir()) {
        picturesFolderMissing_ = true;
        say(QStringLiteral("%1 not found: the slides show no pictures (the folder's name is "
                           "tvpics, in lower case)")
                .arg(folder.picturesPath()));
    }

    connect(&show, &SlideShow::scriptUnreadable, this,
            [this](const QString& script, const QString& reason) {
                say(QStringLiteral("%1: cannot be read: %2").arg(script, reason));
            });
    connect(&show, &SlideShow::scriptEncoding, this,
            [this](const QString& script, script_reader::Encoding encoding) {
                if (encoding == script_reader::Encoding::Utf16) {
                    unreadableText_.insert(script);
                    say(QStringLiteral("%1: written in UTF-16; the program reads Windows-1252 "
                                       "(save it as \"ANSI\" or Windows-1252)")
                            .arg(script));
                } else {
                    say(QStringLiteral("%1: starts with a UTF-8 byte-order mark, which the "
                                       "program reads as the start of the first picture name "
                                       "(save it without one)")
                            .arg(script));
                }
            });
    connect(&show, &SlideShow::pictureRefused, this,
            [this, &show](std::int16_t number, const QString& name, decoding::Failure failure,
                          const QString& reason) {
                const auto [script, line] = show.source(number);
                // Each picture once, where it is first met; none from a script read as the wrong
                // encoding, whose names are noise once that is said.
                if (unreadableText_.contains(script) || picturesSaid_.contains(name))
                    return;
                picturesSaid_.insert(name);
                const QString where =
                    script.isEmpty() ? QString() : QStringLiteral("%1:%2: ").arg(script).arg(line);
                if (failure == decoding::Failure::Missing) {
                    if (!picturesFolderMissing_)
                        say(QStringLiteral("%1picture \"%2\" not found in tvpics/")
                                .arg(where, printable(name)));
                    return;
                }
                say(QStringLiteral("%1picture \"%2\" cannot be shown: %3")
                        .arg(where, printable(name), printable(reason)));
            });
}

void ShowDiagnostics::say(const QString& text)
{
    if (said_.contains(text))
        return;
    said_.insert(text);
    sink_(QStringLiteral("tvdemo: ") + text);
}
