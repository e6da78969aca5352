/*
 * Turns the show's signals into one-line reports through the sink. The constructor connects to
 * unreadable scripts, wrong encodings and refused pictures, and checks the pictures folder once
 * the folder is known. Every line passes through say(), which adds the prefix and drops text
 * already said. The per-run sets decide which scripts and pictures still deserve a line.
 */
#include "show/diagnostics.h"

#include "content/printable_text.h"
#include "show/slide_show.h"

ShowDiagnostics::ShowDiagnostics(const SlideShow& show, Sink sink, QObject* parent)
    : QObject(parent)
    , sink_(std::move(sink))
{
    // What the folder holds is known once it has been looked at, off the window's thread.
    const auto lookedAt = [this, &show] {
        const MenuPage& menu = show.menu();
        // The folder is reported missing only while some module is present, since available(0) is
        // true only then.
        if (menu.available(0) && !menu.contents().picturesFolder) {
            // This silences each picture's own "not found" line below, which the folder line
            // already covers.
            picturesFolderMissing_ = true;
            say(QStringLiteral("%1 not found: the slides show no pictures (the folder's name is "
                               "tvpics, in lower case)")
                    .arg(show.folder().picturesPath()));
        }
    };
    // If the folder is already known, the check runs now; otherwise it waits for folderLookedAt.
    if (show.menu().folderKnown())
        lookedAt();
    else
        connect(&show, &SlideShow::folderLookedAt, this, lookedAt);

    connect(&show, &SlideShow::scriptUnreadable, this,
            [this](const QString& script, const QString& reason) {
                say(QStringLiteral("%1: cannot be read: %2").arg(script, reason));
            });
    connect(&show, &SlideShow::scriptEncoding, this,
            [this](const QString& script, script_reader::Encoding encoding) {
                // Only a UTF-16 script is remembered, so the pictures it names are skipped below;
                // a script with a byte-order mark still has its pictures reported.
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
                // An empty script means no place is known, and the line then gets no "tv_3.dmo:11:
                // " style prefix.
                const auto [script, line] = show.playlist().source(number);
                // Each picture once, where it is first met; none from a script read as the wrong
                // encoding, whose names are noise once that is said.
                if (unreadableText_.contains(script) || picturesSaid_.contains(name))
                    return;
                // The picture is marked even when nothing is written because the folder is
                // missing. The key is the name alone, so a picture named in two scripts is
                // reported once.
                picturesSaid_.insert(name);
                const QString where =
                    script.isEmpty() ? QString() : QStringLiteral("%1:%2: ").arg(script).arg(line);
                if (failure == decoding::Failure::Missing) {
                    if (!picturesFolderMissing_)
                        say(QStringLiteral("%1picture \"%2\" not found in tvpics/")
                                .arg(where, printableText(name)));
                    return;
                }
                say(QStringLiteral("%1picture \"%2\" cannot be shown: %3")
                        .arg(where, printableText(name), printableText(reason)));
            });
}

void ShowDiagnostics::say(const QString& text)
{
    // The whole text is the key, so two scripts with the same problem still get a line each.
    if (said_.contains(text))
        return;
    said_.insert(text);
    sink_(QStringLiteral("tvdemo: ") + text);
}
