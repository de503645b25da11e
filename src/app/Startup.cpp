#include "Startup.h"

namespace Tessaro::Startup {

void searchUpdateIfWanted()
{
}

} // namespace Tessaro::Startup
