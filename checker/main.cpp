// dmo-check [--json] [--strict] [--verbose] [--sheet FILE.html|FILE.pdf] [DIR]: finds the mistakes
// in a demo folder before it ships. dmo-check --fix-encoding [DIR]: converts its scripts saved as
// UTF-8 or UTF-16 to Windows-1252 text. dmo-check --codes: the codes of the findings.

#include "checker/contact_sheet.h"
#include "checker/encoding_fix.h"
#include "checker/folder_check.h"
#include "checker/report.h"
#include "console/progress_line.h"
#include "console/stop_signals.h"
#include "content/safe_files.h"
#include "pictures/library_warnings.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace {

// Captions are measured in the player's fonts and the contact sheet is drawn by the player's
// window, which needs a platform; dmo-check shows no window and may run where there is no
// display.
void chooseOffscreenPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The command line as the system gives it: a folder name whose bytes are not UTF-8 stays the
// name of that folder.
QStringList commandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << safe_files::decodePath(argv[i]);
    return arguments;
}

QString currentFolder()
{
    char* here = ::getcwd(nullptr, 0);
    const QString path = safe_files::decodePath(here ? here : ".");
    std::free(here);
    return path;
}

void sheetFailed(const QString& page, const QString& why)
{
    std::fprintf(stderr, "dmo-check: cannot write the sheet \"%s\": %s\n",
                 qPrintable(dmo_check::printablePath(page)),
                 qPrintable(dmo_check::printablePath(why)));
}

} // namespace

int main(int argc, char* argv[])
{
    // The arguments are dmo-check's alone, all of them: Qt's application object is given the
    // program's name only, so that nothing on the command line is taken for one of Qt's own
    // options ("dmo-check -- -reverse" checks the folder "-reverse").
    const QStringList arguments = commandLine(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks a demo folder (tv_1.dmo … tv_8.dmo and tvpics/) before it ships.\n"
                       "\n"
                       "Each finding names its kind by a code, such as [missing-picture]: the\n"
                       "codes are listed below the options (--codes lists them alone).\n"
                       "\n"
                       "Exit status:\n"
                       "  0  no errors (warnings do not count unless --strict is given);\n"
                       "     with --fix-encoding: every script is Windows-1252 text now\n"
                       "  1  errors found (with --strict: errors or warnings); with\n"
                       "     --fix-encoding: a script was left as it is (see its line)\n"
                       "  2  bad usage: an unknown option, more than one folder, or a sheet\n"
                       "     or a converted script that cannot be written\n"
                       "  3  the folder cannot be read"));
    // Not addHelpOption(): its --help-all lists Qt's options, which dmo-check does not take.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
        QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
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
                       "it, its caption as text and what was found in it; its pictures go to a "
                       "folder beside it, named after it (FILE_files). A name ending in .pdf "
                       "writes the sheet as one PDF file instead. It is never written into the "
                       "demo folder, through a symbolic link, or over a file dmo-check did not "
                       "write."),
        QStringLiteral("FILE.html|FILE.pdf"));
    const QCommandLineOption fixEncoding(
        QStringLiteral("fix-encoding"),
        QStringLiteral("Convert the scripts saved as UTF-8 or UTF-16 to Windows-1252 text, in "
                       "place, and check nothing. The original of each is kept as NAME.bak; a "
                       "script holding a character Windows-1252 cannot hold, or whose NAME.bak "
                       "exists and differs, is left as it is. Line ends and every other "
                       "character stay as they were."));
    const QCommandLineOption codes(
        QStringLiteral("codes"),
        QStringLiteral("List the codes of the findings, one kind a line, and exit."));
    parser.addOption(json);
    parser.addOption(strict);
    parser.addOption(verbose);
    parser.addOption(sheet);
    parser.addOption(fixEncoding);
    parser.addOption(codes);
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        QStringLiteral("The demo folder (default: the current folder); after --, a name that "
                       "starts with a dash."),
        QStringLiteral("[--] [DIR]"));
    const bool parsed = parser.parse(arguments);

    chooseOffscreenPlatform();
    // The image libraries' warnings and Qt's notices are not dmo-check's to say: its findings
    // tell what is wrong with a picture, and standard error stays empty when redirected.
    decoding::quietenLibraryWarnings();
    int applicationArgc = 1;
    char* applicationArgv[] = {argv[0], nullptr};
    QApplication app(applicationArgc, applicationArgv);
    QCoreApplication::setApplicationName(QStringLiteral("dmo-check"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DMO_CHECK_VERSION));

    if (!parsed) {
        std::fprintf(stderr, "dmo-check: %s\n%s", qPrintable(parser.errorText()),
                     qPrintable(parser.helpText()));
        return dmo_check::BadUsage;
    }
    if (parser.isSet(help)) {
        // Qt's help, then the codes a finding may name, for tools that match them.
        const QString text = parser.helpText() + QStringLiteral("\nCodes of the findings:\n") +
                             dmo_check::codesText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return dmo_check::MayShip;
    }
    if (parser.isSet(version))
        parser.showVersion();
    if (parser.isSet(codes)) {
        std::fputs(dmo_check::codesText().toLocal8Bit().constData(), stdout);
        return dmo_check::MayShip;
    }
    if (parser.isSet(fixEncoding) && (parser.isSet(json) || parser.isSet(strict) ||
                                      parser.isSet(verbose) || parser.isSet(sheet))) {
        std::fprintf(stderr, "dmo-check: --fix-encoding takes no other option, only the folder\n");
        return dmo_check::BadUsage;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        std::fprintf(stderr, "dmo-check: one folder at a time\n%s", qPrintable(parser.helpText()));
        return dmo_check::BadUsage;
    }
    const QString directory = positional.isEmpty() ? currentFolder() : positional.first();
    dmo_check::Output output;
    // Names in the findings are for people: a byte that is not UTF-8 is shown as "\xHH".
    output.folder = positional.isEmpty() ? QString() : dmo_check::printablePath(directory);
    output.verbose = parser.isSet(verbose);

    if (parser.isSet(fixEncoding)) {
        const dmo_check::EncodingFix fix = dmo_check::fixEncoding(directory);
        if (!fix.folderUnreadable.isEmpty())
            std::fprintf(stderr, "dmo-check: \"%s\": the demo folder cannot be read: %s\n",
                         qPrintable(dmo_check::printablePath(directory)),
                         qPrintable(dmo_check::printablePath(fix.folderUnreadable)));
        std::fputs(dmo_check::fixText(fix, output.folder).toLocal8Bit().constData(), stdout);
        return dmo_check::exitStatus(fix);
    }

    std::optional<dmo_check::ContactSheet> contactSheet;
    if (parser.isSet(sheet)) {
        dmo_check::SheetRequest request;
        request.page = parser.value(sheet);
        request.folder = directory;
        request.folderShown = output.folder;
        request.version = QCoreApplication::applicationVersion();
        request.stop = StopOnSignals::requested();
        request.format = dmo_check::sheetFormatFor(request.page);
        contactSheet.emplace(request);
        if (const QString why = contactSheet->prepare(); !why.isEmpty()) {
            sheetFailed(request.page, why);
            return dmo_check::BadUsage;
        }
    }

    ProgressLine progress;
    // "dmo-check: checking slide 12 of 75 (tv_2.dmo)", at once when the file changes and at the
    // last slide.
    QString progressFile;
    const auto showProgress = [&progress, &progressFile](const QString& work, int done, int total,
                                                         const QString& file) {
        progress.show(QStringLiteral("dmo-check: %1 slide %2 of %3 (%4)")
                          .arg(work)
                          .arg(done)
                          .arg(total)
                          .arg(file),
                      file != progressFile || done >= total);
        progressFile = file;
    };
    const dmo_check::Report report = dmo_check::checkFolder(
        directory,
        [&showProgress](int done, int total, const QString& script) {
            showProgress(QStringLiteral("checking"), done, total, script);
        },
        output.folder);
    progress.clear();
    if (parser.isSet(json)) {
        const QByteArray out = dmo_check::jsonReport(report, output);
        std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
    } else if (!report.folderReadable) {
        std::fputs(dmo_check::unreadableText(dmo_check::printablePath(directory), report)
                       .toLocal8Bit()
                       .constData(),
                   stderr);
    } else {
        std::fputs(dmo_check::textReport(report, output).toLocal8Bit().constData(), stdout);
    }
    std::fflush(stdout);

    if (contactSheet && report.folderReadable) {
        QString why;
        {
            const StopOnSignals stops;
            why = contactSheet->write(
                report, [&showProgress](int done, int total, const QString& show) {
                    showProgress(QStringLiteral("drawing"), done, total, show);
                });
            progress.clear();
        }
        if (!why.isEmpty()) {
            sheetFailed(parser.value(sheet), why);
            if (contactSheet->stopped())
                StopOnSignals::endAsAsked();
            return dmo_check::BadUsage;
        }
    }
    return dmo_check::exitStatus(report, parser.isSet(strict));
}
