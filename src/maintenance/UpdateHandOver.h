#pragma once

#include <QString>

namespace Tessaro::UpdateHandOver {

// The folder in the base folder where a downloaded update waits for the next start.
QString updateFolder();

// Starts the update script beside the program with the base folder as its only argument, on its
// own, so it outlives the program. The script asks for administrator rights itself when the
// installation folder is not writable. False when it could not be started.
bool start();

// The file in the base folder where the update script leaves the reason of an update that failed.
QString failureFile();

// The reason of an update that failed since the last start, once: the file is removed as it is
// read. A null string when no update failed; an empty one when the reason is unknown.
QString takeFailure();

} // namespace Tessaro::UpdateHandOver
