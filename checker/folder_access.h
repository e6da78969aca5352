#pragma once

#include <QString>

namespace dmo_check {

// The folder can be opened and its entries listed. Asks the system itself: permission bits
// alone do not tell, and a listing that fails looks like an empty folder. The listing is the one
// the program's look-ups in the folder use (demo_files), made once.
bool folderListable(const QString& path);

} // namespace dmo_check
