#include "Startup.h"

namespace Tessaro::Startup {

void prepareCertificatesAndRights()
{
}

void loadReferenceLists()
{
}

} // namespace Tessaro::Startup
