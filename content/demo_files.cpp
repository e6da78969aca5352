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

bool hasPdfFile(const QString& directory)
{
    // Without QDir::CaseSensitive the name filter ignores letter case.
    QDirIterator it(directory, {QStringLiteral("*.pdf")}, QDir::Files);
    return it.hasNext();
}

} // namespace demo_files
