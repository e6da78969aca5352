// dmo-check [--json] [--strict] [--verbose] [DIR]: finds the mistakes in a demo folder before it
// ships.

#include "checker/contact_sheet.h"
#include "checker/folder_check.h"
#include "checker/progress_line.h"
#include "checker/report.h"
#include "content/printable_text.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <cstring>

namespace {

// Captions are measured in the player's fonts and the contact sheet is drawn by the player's
// window, which needs a platform; dmo-check shows no window and may run where there is no
// display.
void chooseOffscreenPlatform(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char* argv[])
{
    chooseOffscreenPlatform(argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dmo-check"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DMO_CHECK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks a demo folder (tv_1.dmo … tv_8.dmo and tvpics/) before it ships.\n"
                       "\n"
                       "Exit status:\n"
                       "  0  no errors (warnings do not count unless --strict is given)\n"
                       "  1  errors found (with --strict: errors or warnings)\n"
                       "  2  bad usage: an unknown option, more than one folder, or a sheet\n"
                       "     that cannot be written\n"
                       "  3  the folder cannot be read"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Write the findings as JSON, for tools."));
    const QCommandLineOption strict(QStringLiteral("strict"),
                                    QStringLiteral("Let warnings fail the run, too."));
    const QCommandLineOption verbose(
        QStringLiteral("verbose"),
        QStringLiteral("List every finding, also those of a kind that many files share (such as "
                       "pictures named in another letter case), which are otherwise summed up."));
    const QCommandLineOption sheet(
        QStringLiteral("sheet"),
        QStringLiteral("Write a contact sheet: an HTML page with every slide as the player shows "
                       "it and what was found in it; its pictures go to a folder beside it, "
                       "named after it (FILE_files)."),
        QStringLiteral("FILE.html"));
    parser.addOption(json);
    parser.addOption(strict);
    parser.addOption(verbose);
    parser.addOption(sheet);
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("The demo folder (default: the current folder)."),
                                 QStringLiteral("[DIR]"));
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "dmo-check: %s\n%s", qPrintable(parser.errorText()),
                     qPrintable(parser.helpText()));
        return dmo_check::BadUsage;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(dmo_check::MayShip);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        std::fprintf(stderr, "dmo-check: one folder at a time\n%s", qPrintable(parser.helpText()));
        return dmo_check::BadUsage;
    }
    const QString directory = positional.isEmpty() ? QDir::currentPath() : positional.first();
    dmo_check::Output output;
    output.folder = positional.isEmpty() ? QString() : directory;
    output.verbose = parser.isSet(verbose);

    dmo_check::SheetRequest sheetRequest;
    if (parser.isSet(sheet)) {
        sheetRequest.page = parser.value(sheet);
        sheetRequest.folder = directory;
        sheetRequest.folderShown = output.folder;
        sheetRequest.version = QCoreApplication::applicationVersion();
        if (const QString why = dmo_check::prepareSheet(sheetRequest); !why.isEmpty()) {
            std::fprintf(stderr, "dmo-check: cannot write the sheet \"%s\": %s\n",
                         qPrintable(printableText(sheetRequest.page)),
                         qPrintable(printableText(why)));
            return dmo_check::BadUsage;
        }
    }

    dmo_check::ProgressLine progress;
    const dmo_check::Report report =
        dmo_check::checkFolder(directory, [&progress](int done, int total, const QString& script) {
            progress.update(QStringLiteral("checking"), done, total, script);
        });
    progress.clear();
    if (parser.isSet(json)) {
        const QByteArray out = dmo_check::jsonReport(report, output);
        std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
    } else if (!report.folderReadable) {
        std::fputs(dmo_check::unreadableText(directory, report).toLocal8Bit().constData(), stderr);
    } else {
        std::fputs(dmo_check::textReport(report, output).toLocal8Bit().constData(), stdout);
    }
    std::fflush(stdout);

    if (parser.isSet(sheet) && !report.folderReadable)
        QDir().rmdir(dmo_check::sheetPicturesFolder(sheetRequest.page)); // made, and still empty
    if (parser.isSet(sheet) && report.folderReadable) {
        const QString why = dmo_check::writeContactSheet(
            sheetRequest, report, [&progress](int done, int total, const QString& show) {
                progress.update(QStringLiteral("drawing"), done, total, show);
            });
        progress.clear();
        if (!why.isEmpty()) {
            std::fprintf(stderr, "dmo-check: cannot write the sheet \"%s\": %s\n",
                         qPrintable(printableText(sheetRequest.page)),
                         qPrintable(printableText(why)));
            return dmo_check::BadUsage;
        }
    }
    return dmo_check::exitStatus(report, parser.isSet(strict));
}
