#pragma once

#include <QString>

namespace Tessaro {

// The name the user logged in to the system with.
QString loginName();

} // namespace Tessaro
