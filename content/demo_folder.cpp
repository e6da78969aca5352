/*
 * Holds one demo folder path, always ending in a separator, and sends its questions on to
 * demo_files and modules. Script availability is probed on the first call and cached, lookAt()
 * probes again on each call, and readScript() finds the module's script name in any letter case
 * before script_reader reads it.
 */
#include "content/demo_folder.h"

#include "content/demo_files.h"
#include "content/safe_files.h"

DemoFolder::DemoFolder(const QString& directory)
    : path_(demo_files::withTrailingSeparator(directory))
{}

QString DemoFolder::picturesPath() const
{
    return path_ + QStringLiteral("tvpics/");
}

const modules::Availability& DemoFolder::availability() const
{
    // The first call fixes the answer for the object's lifetime, so a script added later is not
    // seen here.
    if (!availability_)
        availability_ = modules::probe(path_);
    return *availability_;
}

bool DemoFolder::hasPdf() const
{
    return demo_files::hasPdfFile(path_);
}

DemoFolder::Contents DemoFolder::lookAt() const
{
    Contents contents;
    if (const int error = demo_files::listingError(path_); error != 0) {
        contents.folderReadable = false;
        contents.folderError = safe_files::systemError(error);
    }
    // Probed again rather than taken from the cache, so the menu shows the folder as it is now.
    contents.availability = modules::probe(path_);
    contents.pdf = hasPdf();
    // With the separator at its end, a link to a folder is looked at as that folder.
    contents.picturesFolder =
        safe_files::stateOf(picturesPath()).kind == safe_files::State::Kind::Folder;
    return contents;
}

script_reader::Result DemoFolder::readScript(int module, int room) const
{
    const QString name = modules::scriptName(module);
    QString file = demo_files::lookup(path_, name);
    if (file.isEmpty())
        file = path_ + name; // read, and reported, as it is named
    return script_reader::read(file, room);
}
