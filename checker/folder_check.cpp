#include "checker/folder_check.h"

#include "checker/folder_access.h"
#include "checker/picture_check.h"
#include "checker/script_check.h"
#include "content/demo_files.h"
#include "content/modules.h"
#include "content/script_reader.h"
#include "show/estimate.h"
#include "show/transport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace dmo_check {

namespace {

int minutes(int slides)
{
    return estimate::minutes(slides, transport::startInterval);
}

QString unreadableFolder(const QFileInfo& info)
{
    if (!info.exists())
        return QStringLiteral("there is no such folder");
    if (!info.isDir())
        return QStringLiteral("it is not a folder");
    if (!folderListable(info.absoluteFilePath()))
        return QStringLiteral("permission to read it is missing");
    return {};
}

// Why the program cannot read the script at `path`, in words for the demo's author.
QString unreadableScript(const QString& path, const QString& programReason)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder, not a script");
    if (!info.isFile())
        return QStringLiteral("it is no ordinary file");
    if (info.size() > script_reader::maxScriptBytes)
        return QStringLiteral("at %1 MB it is too large for a demo script")
            .arg(info.size() / (1024 * 1024));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return errno == EACCES || errno == EPERM
                   ? QStringLiteral("permission to read it is missing")
                   : QStringLiteral("it cannot be opened (%1)").arg(file.errorString());
    return QStringLiteral("the program reports: ") + programReason;
}

} // namespace

Report checkFolder(const QString& directory, const Progress& progress)
{
    Report report;
    const QFileInfo folder(directory);
    if (const QString why = unreadableFolder(folder); !why.isEmpty()) {
        report.folderReadable = false;
        report.error(QString(), 0, QStringLiteral("the demo folder cannot be read: ") + why);
        return report;
    }

    const QString demo = demo_files::withTrailingSeparator(folder.absoluteFilePath());
    PictureChecker pictures(demo);
    pictures.checkFolder(report);

    // The slides of all scripts, counted first as the program counts them, so that progress can
    // be told against them.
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
            report.error(name, 0,
                         QStringLiteral("the script is missing: the menu will show the hint "
                                        "\"Die Demo ist nicht komplett…\""));
            continue;
        }
        anyPresent = true;
        const QString shown = QFileInfo(path).fileName();
        ModuleSummary module{n, shown, 0, 0};

        const script_reader::Result program = script_reader::read(path);
        QFile file(path);
        if (!program.ok || !file.open(QIODevice::ReadOnly)) {
            report.error(shown, 0,
                         QStringLiteral("the script cannot be read, %1: the module and "
                                        "\"Gesamte Demo\" will show an error")
                             .arg(unreadableScript(path, program.error)));
        } else {
            const auto slideChecked = [&](int slide) {
                if (progress)
                    progress(std::min(done + slide, total), total, shown);
            };
            module.slides =
                checkScript(shown, file.readAll(), pictures, report, slideChecked).slides;
            done += module.slides;
        }
        module.minutes = minutes(module.slides);
        report.modules.push_back(module);

        // "Gesamte Demo" loads the scripts one after the other into one playlist.
        const int room = script_reader::maxPlaylistLines - wholeDemo;
        if (module.slides > room && !wholeDemoFull) {
            wholeDemoFull = true;
            report.warning(shown, 0,
                           QStringLiteral("\"Gesamte Demo\" holds only %1 slides: its playlist "
                                          "is full within this script, the rest is left out")
                               .arg(script_reader::maxPlaylistLines));
        }
        wholeDemo += std::min(module.slides, room);
    }
    if (anyPresent)
        report.modules.push_back({0, QString(), wholeDemo, minutes(wholeDemo)});

    pictures.reportUnused(report);
    return report;
}

} // namespace dmo_check
