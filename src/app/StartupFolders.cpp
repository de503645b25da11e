#include "Startup.h"

namespace Tessaro::Startup {

bool prepareFolders()
{
    return true;
}

} // namespace Tessaro::Startup
