#include "app/Startup.h"
#include "maintenance/UpdateHandOver.h"
#include "shell/core/Folders.h"

#include <QDir>

namespace Tessaro::Startup {

bool prepareFolders()
{
    Folders::computePaths();
    Folders::setUp();
    if (QDir(UpdateHandOver::updateFolder()).exists())
        return !handOverPendingUpdate();
    return true;
}

// The update script copies the waiting update over the installation while this program is gone, and
// starts it again. When the script cannot be started the program runs as it is, and the update
// waits for the next start.
bool handOverPendingUpdate()
{
    return UpdateHandOver::start();
}

} // namespace Tessaro::Startup
