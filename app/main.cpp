// tvdemo: plays the demonstration that lies beside the program, or in the folder it is given.

#include "app/command_line.h"
#include "app/service_watchdog.h"
#include "content/demo_files.h"
#include "content/safe_files.h"
#include "export/video_export.h"
#include "pictures/library_warnings.h"
#include "show/attract_loop.h"
#include "show/diagnostics.h"
#include "windows/kiosk_lock.h"
#include "windows/main_window.h"
#include "windows/user_input.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Paths in `text` are written as the system gave them, byte for byte, also where they are not
// UTF-8 (safe_files keeps such bytes in the text).
void say(FILE* stream, const QString& text)
{
    std::fputs(safe_files::encodePath(text).constData(), stream);
}

// The platform Qt will ask for a window: -platform, else QT_QPA_PLATFORM's first choice, else
// the desktop's.
bool needsDisplayServer(const command_line::Options& options)
{
    const QString platform =
        (options.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : options.platform)
            .section(u';', 0, 0);
    return platform.isEmpty() || platform.startsWith(u"xcb") || platform.startsWith(u"wayland");
}

// QApplication's own arguments: the program's name and Qt's options, nothing else, so that a
// folder named like one of Qt's options is never taken for it.
class QtArguments {
public:
    QtArguments(const char* program, const QStringList& options)
    {
        storage_.push_back(program);
        for (const QString& option : options)
            storage_.push_back(safe_files::encodePath(option));
        for (QByteArray& argument : storage_)
            pointers_.push_back(argument.data());
        pointers_.push_back(nullptr);
        count_ = static_cast<int>(storage_.size());
    }
    int& count() { return count_; }
    char** values() { return pointers_.data(); }

private:
    std::vector<QByteArray> storage_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

// Qt ends a program that finds no display with an abort and advice to reinstall; while the
// application is made, a fatal message ends it with one line and status 1 instead, naming what
// Qt found first (such as the display it could not connect to).
QString firstComplaint;

void noDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg ||
        decoding::isLibraryWarning(type, context.category, message))
        return;
    if (firstComplaint.isEmpty())
        firstComplaint = message.section(u'\n', 0, 0).trimmed();
    if (type != QtFatalMsg)
        return;
    say(stderr, QStringLiteral("tvdemo: no display can be opened (%1)\n").arg(firstComplaint));
    std::_Exit(1);
}

// The screens, numbered from 0 from left to right (and top to bottom).
QList<QScreen*> screensInOrder()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    std::stable_sort(screens.begin(), screens.end(), [](const QScreen* a, const QScreen* b) {
        const QRect ga = a->geometry();
        const QRect gb = b->geometry();
        return std::pair(ga.left(), ga.top()) < std::pair(gb.left(), gb.top());
    });
    return screens;
}

// The screen `wanted` names (its number or its name); the one with the mouse pointer when it is
// empty. Nothing, with `error`, when there is no such screen.
QScreen* chooseScreen(const QString& wanted, QString* error)
{
    const QList<QScreen*> screens = screensInOrder();
    if (wanted.isEmpty()) {
        if (QScreen* pointer = QGuiApplication::screenAt(QCursor::pos()))
            return pointer;
        return QGuiApplication::primaryScreen();
    }
    bool number = false;
    const int n = wanted.toInt(&number);
    for (qsizetype i = 0; i < screens.size(); ++i)
        if ((number && n == i) || (!number && screens[i]->name() == wanted))
            return screens[i];
    QStringList known;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect g = screens[i]->geometry();
        known << QStringLiteral("%1 %2 (%3x%4+%5+%6)")
                     .arg(i)
                     .arg(screens[i]->name())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(g.x())
                     .arg(g.y());
    }
    *error = QStringLiteral("--screen=%1: there is no such screen; the screens are: %2")
                 .arg(wanted, known.join(QStringLiteral(", ")));
    return nullptr;
}

// The folder the program's executable lies in, as the system names it (Qt's own answer would
// lose bytes of a name that is not UTF-8, as a CD made on Windows may have).
QString programFolder()
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", target, sizeof target);
    if (length <= 0 || length == sizeof target)
        return QCoreApplication::applicationDirPath();
    const QString path = safe_files::decodePath(QByteArrayView(target, length));
    return path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 1));
}

// `folder` from the command line as an absolute path, kept as the system names it.
QString absoluteFolder(const QString& folder)
{
    if (folder.startsWith(u'/'))
        return QDir::cleanPath(folder);
    std::vector<char> current(PATH_MAX);
    while (!::getcwd(current.data(), current.size())) {
        if (errno != ERANGE)
            return QDir::cleanPath(folder); // read relative to the current folder all the same
        current.resize(current.size() * 2);
    }
    return QDir::cleanPath(safe_files::decodePath(current.data()) + u'/' + folder);
}

// Why the content folder given on the command line cannot be played; empty when it can be
// tried. A folder that is there but cannot be read is played all the same, and said once the
// show has looked at it.
QString folderMistake(const QString& folder)
{
    const safe_files::State state = safe_files::stateOf(demo_files::withTrailingSeparator(folder));
    if (state.kind == safe_files::State::Kind::Folder)
        return {};
    if (state.kind == safe_files::State::Kind::Missing && state.error == ENOENT)
        return QStringLiteral("no such folder");
    if (state.kind != safe_files::State::Kind::Missing || state.error == ENOTDIR)
        return QStringLiteral("not a folder");
    return {};
}

// tvdemo --export: the show played into a video file, offscreen (export/video_export.h).
int exportVideo(const char* program, const command_line::Options& options)
{
    video_export::Request request;
    request.file = options.exportFile;
    request.folder = options.folder.isEmpty() ? programFolder() : absoluteFolder(options.folder);
    request.folderName = options.folder.isEmpty() ? request.folder : options.folder;
    request.module = options.exportModule;
    request.size = options.videoSize;
    request.quiet = options.quiet;
    return video_export::run(program, options.qtArguments, request);
}

} // namespace

int main(int argc, char* argv[])
{
    // Arguments as the system gives them: a folder whose name is not UTF-8 keeps its bytes.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << safe_files::decodePath(argv[i]);
    const command_line::Parsed parsed = command_line::parse(arguments);
    switch (parsed.outcome) {
    case command_line::Parsed::Outcome::Help:
        say(stdout, command_line::helpText());
        return 0;
    case command_line::Parsed::Outcome::Version:
        say(stdout, command_line::versionText());
        return 0;
    case command_line::Parsed::Outcome::Error:
        say(stderr, QStringLiteral("tvdemo: %1\n").arg(parsed.error) + command_line::usage());
        return 2;
    case command_line::Parsed::Outcome::Run:
        break;
    }
    const command_line::Options& options = parsed.options;
    if (const QString mistake =
            options.folder.isEmpty() ? QString() : folderMistake(options.folder);
        !mistake.isEmpty()) {
        say(stderr, QStringLiteral("tvdemo: %1: %2\n").arg(options.folder, mistake) +
                        command_line::usage());
        return 2;
    }
    if (!options.exportFile.isEmpty())
        return exportVideo(argc > 0 ? argv[0] : "tvdemo", options);
    if (needsDisplayServer(options) && options.display.isEmpty() &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        say(stderr, QStringLiteral("tvdemo: no display: neither DISPLAY nor WAYLAND_DISPLAY is "
                                   "set (start it in a desktop session, or under xvfb-run)\n"));
        return 1;
    }

    // The image libraries' warnings and Qt's notices are not the program's to say.
    decoding::quietenLibraryWarnings();
    const QtMessageHandler previous = qInstallMessageHandler(noDisplay);
    QtArguments qtArguments(argc > 0 ? argv[0] : "tvdemo", options.qtArguments);
    QApplication app(qtArguments.count(), qtArguments.values());
    qInstallMessageHandler(previous);
    // Complaints that did not end it (a font, a theme) are said as Qt says them.
    if (!firstComplaint.isEmpty())
        say(stderr, QStringLiteral("tvdemo: %1\n").arg(firstComplaint));
    QApplication::setApplicationName(QStringLiteral("tvdemo"));
    QApplication::setApplicationVersion(QStringLiteral(TVDEMO_VERSION));
    // The menu entry's name: Wayland desktops match the window to tervalin-demo.desktop by it,
    // as X11 desktops do by the window class ("tvdemo", from the application name).
    QGuiApplication::setDesktopFileName(QStringLiteral("tervalin-demo"));

    const QString folder =
        options.folder.isEmpty() ? programFolder() : absoluteFolder(options.folder);
    SlideShow show{DemoFolder(folder)};
    // A folder that cannot be read is always said, also with --quiet: nothing of the demo can be
    // shown, and the menu would not tell why. It is named as it was given.
    const auto sayUnreadableFolder = [&show, &options, folder] {
        const DemoFolder::Contents& contents = show.menu().contents();
        if (!contents.folderReadable)
            say(stderr,
                QStringLiteral("tvdemo: %1: cannot be read: %2\n")
                    .arg(options.folder.isEmpty() ? folder : options.folder, contents.folderError));
    };
    if (show.menu().folderKnown())
        sayUnreadableFolder();
    else
        QObject::connect(&show, &SlideShow::folderLookedAt, &show, sayUnreadableFolder);
    std::unique_ptr<ShowDiagnostics> diagnostics;
    if (!options.quiet)
        diagnostics = std::make_unique<ShowDiagnostics>(
            show, [](const QString& line) { say(stderr, line + u'\n'); });
    QString screenError;
    QScreen* screen = chooseScreen(options.screen, &screenError);
    if (!screen) {
        say(stderr, QStringLiteral("tvdemo: %1\n").arg(screenError) + command_line::usage());
        return 2;
    }
    MainWindow window(show);
    window.placeOn(screen);
    window.screenSaver().setComplaint(
        [](const QString& line) { say(stderr, QStringLiteral("tvdemo: ") + line + u'\n'); });
    const auto end = [&window] {
        window.hide();
        QCoreApplication::quit();
    };
    QObject::connect(&window, &MainWindow::endRequested, &app, end);

    // A booth: no visitor can end it, the screen stays on; the operator's chord ends it.
    std::unique_ptr<KioskLock> lock;
    if (options.kiosk) {
        window.setKioskMode(true);
        lock = std::make_unique<KioskLock>(window);
        QObject::connect(lock.get(), &KioskLock::operatorEnds, &app, end);
    }
    // Started by systemd as a notify service (the booth's unit), signs of life go to it.
    ServiceWatchdog watchdog;

    // Only kiosk mode and the attract loop watch the user's input.
    std::unique_ptr<UserInput> input;
    if (options.kiosk || options.attractSeconds > 0)
        input = std::make_unique<UserInput>();
    std::unique_ptr<PointerHider> pointer;
    if (options.kiosk)
        pointer = std::make_unique<PointerHider>(*input);
    std::unique_ptr<AttractLoop> attract;
    if (options.attractSeconds > 0) {
        attract = std::make_unique<AttractLoop>(show, options.attractSeconds);
        QObject::connect(input.get(), &UserInput::acted, attract.get(), &AttractLoop::noteInput);
        QObject::connect(attract.get(), &AttractLoop::starting, &window, &MainWindow::closeDialogs);
    }

    if (options.fullscreen) {
        // A desktop's window manager makes the window full screen; a bare X session has none,
        // and there the window covers the screen by its own size.
        window.setGeometry(screen->geometry());
        window.showFullScreen();
    } else
        window.show();
    watchdog.ready();
    return QApplication::exec();
}
