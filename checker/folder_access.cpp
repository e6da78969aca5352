/*
 * Asks demo_files whether listing the folder fails; an error code of 0 means listable.
 */
#include "checker/folder_access.h"

#include "content/demo_files.h"

namespace dmo_check {

bool folderListable(const QString& path)
{
    return demo_files::listingError(path) == 0;
}

} // namespace dmo_check
