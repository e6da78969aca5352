#include "checker/folder_access.h"

#include <QFile>

#include <dirent.h>

namespace dmo_check {

bool folderListable(const QString& path)
{
    DIR* dir = opendir(QFile::encodeName(path).constData());
    if (!dir)
        return false;
    closedir(dir);
    return true;
}

} // namespace dmo_check
