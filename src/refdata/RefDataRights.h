#pragma once

#include "refdata/RefDataConnection.h"

namespace Tessaro {

// The current user's rights, read over a short-lived connection of its own. ok is false when the
// connection or the statement failed; the text is then empty.
QString readRightsLevel(const RefDataConfig& config, const QString& login, bool* ok);

} // namespace Tessaro
