#pragma once

#include "cli/Command.h"

namespace Tessaro {
class TFormMain;
}

namespace Tessaro::Cli {

class Driver;

// Opens, calculates and prints every page entry of the command's file in navigation order, writing
// one JSON line per entry to standard output; returns the exit status: 0, 2 for a file that cannot
// be read or written, 3 when a calculation failed.
int runExport(TFormMain& window, Driver& driver, const Command& command);

} // namespace Tessaro::Cli
