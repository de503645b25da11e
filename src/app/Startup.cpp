#include "app/Startup.h"

namespace Tessaro::Startup {

void searchUpdateIfWanted() { }

// The installation check and the repair tool come with the maintenance module; until then the
// installation counts as complete.
bool repairInsteadOfStart()
{
    return false;
}

} // namespace Tessaro::Startup
