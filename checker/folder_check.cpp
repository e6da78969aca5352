#include "checker/folder_check.h"

#include "checker/encoding_fix.h"
#include "checker/picture_check.h"
#include "checker/script_check.h"
#include "content/demo_files.h"
#include "content/modules.h"
#include "content/safe_files.h"
#include "content/script_reader.h"
#include "show/estimate.h"
#include "show/transport.h"

#include <cerrno>

namespace dmo_check {

namespace {

int minutes(int slides)
{
    return estimate::minutes(slides, transport::startInterval);
}

// The line of the menu's message that gives `minutes`, as it reads: "beträgt ca. 1 Minuten".
QString announcement(int minutes)
{
    return estimate::text(minutes).split(QStringLiteral("\n\r")).value(1).simplified();
}

// The fewest slides the menu announces as "ca. 2 Minuten": an estimate of 0 or 1 minute reads
// oddly ("ca. 1 Minuten"), and the author may want to know how far off the next is.
int slidesForTwoMinutes()
{
    int slides = 1;
    while (minutes(slides) < 2 && slides < script_reader::maxPlaylistLines)
        ++slides;
    return slides;
}

// A warning where the menu announces `slides` as less than two minutes; `file` is the script,
// or empty for "Gesamte Demo".
void checkEstimate(Report& report, const QString& file, int slides)
{
    const int announced = minutes(slides);
    if (slides == 0 || announced >= 2) // a script without slides is an error of its own
        return;
    const QString what =
        file.isEmpty() ? QStringLiteral("\"Gesamte Demo\"") : QStringLiteral("this module");
    report.warning(Code::ShortEstimate, file, 0,
                   QStringLiteral("the menu will say \"%1\" for %2 (%3 %4); with %5 slides or "
                                  "more it says \"%6\"")
                       .arg(announcement(announced), what, QString::number(slides),
                            slides == 1 ? QStringLiteral("slide") : QStringLiteral("slides"),
                            QString::number(slidesForTwoMinutes()), announcement(2)));
}

} // namespace

QString unreadableFolder(const QString& folder)
{
    const QString directory = demo_files::withTrailingSeparator(folder);
    using Kind = safe_files::State::Kind;
    const safe_files::State state =
        safe_files::stateOf(directory); // a link to a folder: the folder
    if (state.kind == Kind::Missing && state.error == ENOENT)
        return QStringLiteral("there is no such folder");
    if (state.kind != Kind::Folder && (state.kind != Kind::Missing || state.error == ENOTDIR))
        return QStringLiteral("it is not a folder");
    const int error =
        state.kind == Kind::Folder ? demo_files::listingError(directory) : state.error;
    if (error == 0)
        return {};
    if (error == EACCES || error == EPERM)
        return QStringLiteral("permission to read it is missing");
    return safe_files::systemError(error);
}

namespace {

// Why the program cannot read a script, in words for the demo's author.
QString unreadableScript(const script_reader::Loaded& loaded)
{
    using script_reader::Failure;
    switch (loaded.failure) {
    case Failure::None:
        break;
    case Failure::Missing:
        return QStringLiteral("it is gone");
    case Failure::Folder:
        return QStringLiteral("it is a folder, not a script");
    case Failure::NotAFile:
        return QStringLiteral("it is %1").arg(loaded.detail); // "a named pipe, not a file"
    case Failure::Link:
        return QStringLiteral("it is a symbolic link, which the program does not follow");
    case Failure::NoPermission:
        return QStringLiteral("permission to read it is missing");
    case Failure::Unopenable:
        return QStringLiteral("it cannot be opened (%1)").arg(loaded.detail);
    case Failure::TooLarge:
        return QStringLiteral("at %1 MB it is too large for a demo script")
            .arg(loaded.size / (1024 * 1024));
    case Failure::ReadError:
        return QStringLiteral("it cannot be read (%1)").arg(loaded.detail);
    }
    return {};
}

// The name of a file as it stands in its folder.
QString fileName(const QString& path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

} // namespace

Report checkFolder(const QString& directory, const Progress& progress,
                   const std::optional<QString>& folderShown)
{
    const QString fixCommand = fixEncodingCommand(folderShown.value_or(directory));
    Report report;
    const QString demo =
        demo_files::withTrailingSeparator(directory.isEmpty() ? QStringLiteral(".") : directory);
    if (const QString why = unreadableFolder(demo); !why.isEmpty()) {
        report.folderReadable = false;
        report.error(Code::FolderUnreadable, QString(), 0,
                     QStringLiteral("the demo folder cannot be read: ") + why);
        return report;
    }

    PictureChecker pictures(demo);
    pictures.checkFolder(report);

    // The slides of all scripts, counted first as the program counts them, so that progress can
    // be told against them. Each script is read again below: only one is held at a time.
    int total = 0;
    if (progress) {
        for (int n = 1; n <= modules::count; ++n)
            if (const QString path = demo_files::lookup(demo, modules::scriptName(n));
                !path.isEmpty())
                total += static_cast<int>(script_reader::read(path).parsed.lines.size());
    }
    int done = 0;

    bool anyPresent = false;
    int wholeDemo = 0;
    bool wholeDemoFull = false;
    for (int n = 1; n <= modules::count; ++n) {
        const QString name = modules::scriptName(n);
        const QString path = demo_files::lookup(demo, name);
        if (path.isEmpty()) {
            report.error(Code::MissingScript, name, 0,
                         QStringLiteral("the script is missing: the menu will show the hint "
                                        "\"Die Demo ist nicht komplett…\""));
            continue;
        }
        anyPresent = true;
        const QString shown = fileName(path);
        ModuleSummary module{n, shown, 0, 0};

        // Read once, as the program reads it; the checker works on these bytes.
        const script_reader::Loaded loaded = script_reader::load(path);
        if (loaded.failure != script_reader::Failure::None) {
            report.error(Code::UnreadableScript, shown, 0,
                         QStringLiteral("the script cannot be read, %1: the module and "
                                        "\"Gesamte Demo\" will show an error")
                             .arg(unreadableScript(loaded)));
        } else {
            const auto slideChecked = [&](int slide) {
                if (progress)
                    progress(std::min(done + slide, total), total, shown);
            };
            module.slides =
                checkScript(shown, loaded.bytes, pictures, report, slideChecked, fixCommand).slides;
            done += module.slides;
        }
        module.minutes = minutes(module.slides);
        report.modules.push_back(module);
        checkEstimate(report, shown, module.slides);

        // "Gesamte Demo" loads the scripts one after the other into one playlist.
        const int room = script_reader::maxPlaylistLines - wholeDemo;
        if (module.slides > room && !wholeDemoFull) {
            wholeDemoFull = true;
            report.warning(Code::WholeDemoFull, shown, 0,
                           QStringLiteral("\"Gesamte Demo\" holds only %1 slides: its playlist "
                                          "is full within this script, the rest is left out")
                               .arg(script_reader::maxPlaylistLines));
        }
        wholeDemo += std::min(module.slides, room);
    }
    if (anyPresent) {
        report.modules.push_back({0, QString(), wholeDemo, minutes(wholeDemo)});
        checkEstimate(report, QString(), wholeDemo);
    }

    pictures.reportUnused(report);
    return report;
}

} // namespace dmo_check
