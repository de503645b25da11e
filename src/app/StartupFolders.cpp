#include "app/Startup.h"
#include "shell/core/Folders.h"

#include <QDir>

namespace Tessaro::Startup {

bool prepareFolders()
{
    Folders::computePaths();
    Folders::setUp();
    if (QDir(Folders::baseFolder() + QStringLiteral("update")).exists())
        return !handOverPendingUpdate();
    return true;
}

// Handing over needs the update batch, which the program update brings along; until then a waiting
// update is left where it is and the program starts as usual.
bool handOverPendingUpdate()
{
    return false;
}

} // namespace Tessaro::Startup
