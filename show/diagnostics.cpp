#include "show/diagnostics.h"

#include "show/slide_show.h"

#include <QFileInfo>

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
    connect(&show, &SlideShow::scriptOdd, this,
            [this](const QString& script, const QString& oddity) {
                say(QStringLiteral("%1: %2").arg(script, oddity));
            });
    connect(
        &show, &SlideShow::pictureRefused, this,
        [this, &show](std::int16_t number, const QString& name, decoding::Failure failure,
                      const QString& reason) {
            const auto [script, line] = show.source(number);
            const QString where =
                script.isEmpty() ? QString() : QStringLiteral("%1:%2: ").arg(script).arg(line);
            if (failure == decoding::Failure::Missing) {
                if (!picturesFolderMissing_)
                    say(QStringLiteral("%1picture \"%2\" not found in tvpics/").arg(where, name));
                return;
            }
            say(QStringLiteral("%1picture \"%2\" cannot be shown: %3").arg(where, name, reason));
        });
}

void ShowDiagnostics::say(const QString& text)
{
    if (said_.contains(text))
        return;
    said_.insert(text);
    sink_(QStringLiteral("tvdemo: ") + text);
}
