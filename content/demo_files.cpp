#include "content/demo_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace demo_files {

QString withTrailingSeparator(const QString& directory)
{
    if (directory.endsWith(u'/'))
        return directory;
    return directory + u'/';
}

QString lookup(const QString& directory, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString exact = directory + name;
    if (QFileInfo::exists(exact))
        return exact;
    QDirIterator it(directory,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString match;
    while (it.hasNext()) {
        it.next();
        const QString candidate = it.fileName();
        // A dangling link names nothing that could be opened.
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && it.fileInfo().exists() &&
            (match.isEmpty() || candidate < match))
            match = candidate;
    }
    return match.isEmpty() ? QString() : directory + match;
}

std::optional<QStringList> pictureNameParts(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return std::nullopt;
    // "C:x.jpg" and "C:\x.jpg" name a drive on Windows, wherever they are read.
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return std::nullopt;
    QString slashed = name;
    slashed.replace(u'\\', u'/');
    const QStringList parts = slashed.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == u"." || part == u"..")
            return std::nullopt; // also an absolute name, whose first part is empty
    return parts;
}

QString lookupPicture(const QString& picturesFolder, const QString& name)
{
    const auto parts = pictureNameParts(name);
    if (!parts)
        return {};
    QString path = picturesFolder;
    for (qsizetype i = 0; i < parts->size(); ++i) {
        path = lookup(path, parts->at(i));
        if (path.isEmpty())
            return {};
        if (i + 1 < parts->size()) {
            if (!QFileInfo(path).isDir())
                return {};
            path += u'/';
        }
    }
    return path;
}

bool hasPdfFile(const QString& directory)
{
    // Without QDir::CaseSensitive the name filter ignores letter case.
    QDirIterator it(directory, {QStringLiteral("*.pdf")}, QDir::Files);
    return it.hasNext();
}

} // namespace demo_files
