// dmo-check [--json] [--strict] [--verbose] [DIR]: finds the mistakes in a demo folder before it
// ships.

#include "checker/folder_check.h"
#include "checker/progress_line.h"
#include "checker/report.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

// Captions are measured in the player's fonts, which needs a platform; dmo-check opens no window
// and may run where there is no display.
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
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dmo-check"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DMO_CHECK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks a demo folder (tv_1.dmo … tv_8.dmo and tvpics/) before it ships.\n"
                       "\n"
                       "Exit status:\n"
                       "  0  no errors (warnings do not count unless --strict is given)\n"
                       "  1  errors found (with --strict: errors or warnings)\n"
                       "  2  bad usage: an unknown option, or more than one folder\n"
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
    parser.addOption(json);
    parser.addOption(strict);
    parser.addOption(verbose);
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
    return dmo_check::exitStatus(report, parser.isSet(strict));
}
