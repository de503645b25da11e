#include "app/Startup.h"
#include "maintenance/Installation.h"

namespace Tessaro::Startup {

bool repairInsteadOfStart()
{
    return Installation::offerRepairAtStart();
}

} // namespace Tessaro::Startup
