#include "content/demo_folder.h"

#include "content/demo_files.h"

#include <QFileInfo>

DemoFolder::DemoFolder(const QString& directory)
    : path_(demo_files::withTrailingSeparator(directory))
{}

QString DemoFolder::picturesPath() const
{
    return path_ + QStringLiteral("tvpics/");
}

const modules::Availability& DemoFolder::availability() const
{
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
    return {modules::probe(path_), hasPdf(), QFileInfo(picturesPath()).isDir()};
}

script_reader::Result DemoFolder::readScript(int module, int room) const
{
    const QString name = modules::scriptName(module);
    QString file = demo_files::lookup(path_, name);
    if (file.isEmpty())
        file = path_ + name; // read, and reported, as it is named
    return script_reader::read(file, room);
}
