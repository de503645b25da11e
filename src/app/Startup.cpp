#include "Startup.h"

namespace Tessaro::Startup {

bool prepareFolders()
{
    return true;
}

void prepareCertificatesAndRights()
{
}

void loadReferenceLists()
{
}

void searchUpdateIfWanted()
{
}

} // namespace Tessaro::Startup
