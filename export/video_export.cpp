#include "export/video_export.h"

#include "console/progress_line.h"
#include "console/stop_signals.h"
#include "content/modules.h"
#include "content/safe_files.h"
#include "export/captions.h"
#include "export/video_writer.h"
#include "forms/layout.h"
#include "pictures/library_warnings.h"
#include "show/diagnostics.h"
#include "windows/main_window.h"
#include "windows/offscreen_show.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace video_export {

namespace {

// "tvdemo: slide 12 of 75, about 0:09 left": `done` of `total` slides are in the video, the
// first of them begun at `start`.
QString progressText(int done, int total, std::chrono::steady_clock::time_point start)
{
    QString text = QStringLiteral("tvdemo: slide %1 of %2").arg(done).arg(total);
    if (done > 0 && done < total) {
        const double perSlide =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / done;
        const long long left = std::llround(perSlide * (total - done));
        text += QStringLiteral(", about %1:%2 left")
                    .arg(left / 60)
                    .arg(left % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

// The module whose script `script` is ("tv_3.dmo": 3); 0 when none is.
int moduleOfScript(const QString& script)
{
    for (int module = 1; module <= modules::count; ++module)
        if (modules::scriptName(module) == script)
            return module;
    return 0;
}

// The module's name as its button on the menu page says it.
QString moduleTitle(int module)
{
    return layout::mainWindow().control(layout::moduleButton(module)).caption.trimmed();
}

// "TERVALIN - Demo": the window's title up to the maker's web address, which follows it after
// a long run of blanks.
QString productTitle()
{
    return layout::mainWindow().caption.trimmed().section(QStringLiteral("   "), 0, 0).trimmed();
}

// Whether the regular file `path` is one this program wrote: it holds madeByNote within its
// first or its last megabyte, where both containers keep their metadata.
bool writtenByProgram(const QString& path)
{
    constexpr qint64 window = 1 << 20;
    const safe_files::Opened opened = safe_files::openRegularFile(path);
    if (!opened.file)
        return false;
    QFile& file = *opened.file;
    const QByteArray head = file.read(window);
    if (head.contains(madeByNote))
        return true;
    const qint64 size = opened.state.size;
    if (size <= window || !file.seek(std::max(window, size - window) - 64))
        return false;
    return file.read(window + 64).contains(madeByNote);
}

// What replaces an existing file named `name` in `folder`: only a file this program wrote.
// Nothing, with `error`, when the name is taken by anything else.
std::unique_ptr<safe_files::OutputFolder::Pending> startFile(safe_files::OutputFolder& folder,
                                                             const QString& name, QString* error)
{
    const safe_files::State existing = folder.stateOf(name);
    const bool ours = existing.kind == safe_files::State::Kind::File &&
                      writtenByProgram(folder.path() + u'/' + name);
    if (existing.kind == safe_files::State::Kind::File && !ours) {
        *error = QStringLiteral("it exists, and was not written by tvdemo: remove it or choose "
                                "another name");
        return nullptr;
    }
    return folder.create(name, ours, error);
}

QList<Chapter> chaptersOf(const Playlist& playlist, const std::vector<Picture>& pictures,
                          qint64 endMs)
{
    QList<Chapter> chapters;
    int module = -1;
    for (const Picture& picture : pictures) {
        if (picture.slide == 0)
            continue;
        const int m = moduleOfScript(playlist.source(picture.slide).first);
        if (m == module)
            continue;
        module = m;
        if (!chapters.isEmpty())
            chapters.last().endMs = picture.startMs;
        // The first chapter holds the menu page before it.
        chapters.append({chapters.isEmpty() ? 0 : picture.startMs, endMs, moduleTitle(m)});
    }
    return chapters;
}

} // namespace

int exportVideo(const Request& request, const Sink& say, ProgressLine* progress,
                const std::atomic_bool* stop,
                const std::function<void(const Picture&, const QImage&)>& shown)
{
    // Lines said clear the progress line first; it comes back with the next slide.
    const auto sayLine = [&say, progress](const QString& line) {
        if (progress)
            progress->clear();
        say(line);
    };
    const auto tell = [&sayLine](const QString& line) {
        sayLine(QStringLiteral("tvdemo: ") + line);
    };
    const qsizetype slash = request.file.lastIndexOf(u'/');
    const QString folderPath = slash < 0 ? QStringLiteral(".") : request.file.left(slash + 1);
    const QString name = request.file.mid(slash + 1);
    const std::optional<Format> format = formatOf(name);
    if (!format) {
        tell(QStringLiteral("--export=%1: the video's name ends in .mp4 (H.264) or .webm (VP9)")
                 .arg(request.file));
        return CommandLineMistake;
    }

    OffscreenShow offscreen(request.folder, request.size);
    SlideShow& show = offscreen.show();
    const MenuPage& menu = show.menu();
    if (!menu.contents().folderReadable) {
        tell(QStringLiteral("%1: cannot be read: %2")
                 .arg(request.folderName, menu.contents().folderError));
        return NotPlayable;
    }
    if (!menu.available(request.module)) {
        if (request.module == 0)
            tell(QStringLiteral("%1: there is no demo script in it (tv_1.dmo … tv_8.dmo)")
                     .arg(request.folderName));
        else
            tell(QStringLiteral("--module=%1 (\"%2\"): there is no script %3 in %4")
                     .arg(request.module)
                     .arg(moduleTitle(request.module), modules::scriptName(request.module),
                          request.folderName));
        return NotPlayable;
    }
    if (offscreen.window().size() != request.size) {
        tell(QStringLiteral("the window cannot be drawn at %1x%2 pixels")
                 .arg(request.size.width())
                 .arg(request.size.height()));
        return NotWritten;
    }

    // Both files are started before anything is played, so that a name that is taken is said
    // at once; until they are complete, they have names of their own beside FILE.
    QString error;
    const std::unique_ptr<safe_files::OutputFolder> folder =
        safe_files::OutputFolder::open(folderPath, true, &error);
    const auto cannotWrite = [&tell](const QString& file, const QString& why) {
        tell(QStringLiteral("cannot write \"%1\": %2").arg(file, why));
        return NotWritten;
    };
    if (!folder)
        return cannotWrite(request.file, error);
    const QString subtitlesName = name + QStringLiteral(".vtt");
    const auto video = startFile(*folder, name, &error);
    if (!video)
        return cannotWrite(request.file, error);
    const auto subtitles = startFile(*folder, subtitlesName, &error);
    if (!subtitles)
        return cannotWrite(request.file + QStringLiteral(".vtt"), error);

    // What keeps a slide from showing as written is said as the program says it on a screen.
    std::unique_ptr<ShowDiagnostics> diagnostics;
    if (!request.quiet)
        diagnostics = std::make_unique<ShowDiagnostics>(show, sayLine);
    bool unreadable = false;
    QObject::connect(&show, &SlideShow::scriptUnreadable,
                     [&](const QString& script, const QString& reason) {
                         unreadable = true;
                         if (request.quiet) // else the diagnostics have said it
                             tell(QStringLiteral("%1: cannot be read: %2").arg(script, reason));
                     });
    show.selectModule(request.module);
    if (unreadable)
        return NotPlayable;
    const int slides = static_cast<int>(show.playlist().size());
    if (!menu.confirming() || slides == 0) {
        tell(QStringLiteral("%1: no slide to show").arg(modules::scriptName(request.module)));
        return NotPlayable;
    }

    // Each slide for the interval the show gives it at its starting speed.
    const qint64 interval = show.transport().interval();
    std::vector<Picture> pictures;
    pictures.push_back({0, 0, menuMilliseconds});
    for (int slide = 1; slide <= slides; ++slide)
        pictures.push_back({slide, menuMilliseconds + (slide - 1) * interval,
                            slide == slides ? lastSlideIntervals * interval : interval});
    const qint64 endMs = pictures.back().startMs + pictures.back().durationMs;

    VideoWriter::Settings settings;
    settings.format = *format;
    settings.size = request.size;
    settings.title =
        productTitle() + QStringLiteral(": ") +
        (request.module == 0 ? QStringLiteral("Gesamte Demo") : moduleTitle(request.module));
    settings.comment = QString::fromLatin1(madeByNote);
    settings.chapters = chaptersOf(show.playlist(), pictures, endMs);
    const std::unique_ptr<VideoWriter> writer =
        VideoWriter::open(video->descriptor(), settings, &error);
    if (!writer)
        return cannotWrite(request.file, error);

    QList<Cue> cues;
    const auto started = std::chrono::steady_clock::now();
    for (const Picture& picture : pictures) {
        if (stop && stop->load())
            return Stopped;
        if (picture.slide == 1)
            show.start();
        else if (picture.slide > 1)
            show.tick();
        if (picture.slide > 0 && (show.screen() != SlideShow::Screen::Show ||
                                  show.slideNumber() != picture.slide || show.slideWaiting())) {
            tell(QStringLiteral("slide %1 did not come on the screen").arg(picture.slide));
            return NotWritten;
        }
        const QImage image = offscreen.picture();
        if (shown)
            shown(picture, image);
        if (!writer->addPicture(image, picture.startMs, picture.durationMs))
            return cannotWrite(request.file, writer->error());
        if (picture.slide > 0) {
            const Cue cue{picture.startMs, picture.startMs + picture.durationMs,
                          plainCaption(show.stage().caption(), VideoWriter::longestCaptionBytes)};
            if (!writer->addCaption(cue.text, cue.startMs, cue.endMs))
                return cannotWrite(request.file, writer->error());
            cues.append(cue);
        }
        if (progress && picture.slide > 0)
            progress->show(progressText(picture.slide, slides, started), picture.slide >= slides);
    }
    if (!writer->finish())
        return cannotWrite(request.file, writer->error());
    if (progress)
        progress->clear();
    if (!subtitles->write(webvttFile(cues, QString::fromLatin1(madeByNote))))
        return cannotWrite(request.file + QStringLiteral(".vtt"), subtitles->error());
    if (!video->commit())
        return cannotWrite(request.file, video->error());
    if (!subtitles->commit())
        return cannotWrite(request.file + QStringLiteral(".vtt"), subtitles->error());
    return Written;
}

int run(const char* program, const QStringList& qtArguments, const Request& request)
{
    // Drawn offscreen, one pixel a pixel, whatever the session around it asks for: no X server
    // is opened (the offscreen platform would otherwise try one for OpenGL), and no scaling of
    // the desktop's makes the window's pixels larger than the video's.
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(scaling);
    std::vector<QByteArray> storage{program, "-platform", "offscreen"};
    for (const QString& argument : qtArguments)
        storage.push_back(safe_files::encodePath(argument));
    std::vector<char*> arguments;
    for (QByteArray& argument : storage)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    int count = static_cast<int>(storage.size());

    decoding::quietenLibraryWarnings();
    QApplication app(count, arguments.data());
    QApplication::setApplicationName(QStringLiteral("tvdemo"));

    ProgressLine progress(!request.quiet);
    int status = 0;
    {
        const StopOnSignals stopping;
        status = exportVideo(
            request,
            [](const QString& line) {
                std::fputs(safe_files::encodePath(line + u'\n').constData(), stderr);
            },
            &progress, StopOnSignals::requested());
    }
    progress.clear();
    if (status == Stopped)
        return StopOnSignals::endAsAsked();
    return status;
}

} // namespace video_export
