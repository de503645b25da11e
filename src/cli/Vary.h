#pragma once

#include "cli/Command.h"

namespace Tessaro {
class TFormMain;
}

namespace Tessaro::Cli {

class Driver;

// After the steps: the command's input over its values on the page the driver shows, one JSON line
// per value; the table into a CSV and a PDF when asked for. Returns the exit status: 0, or 2 for an
// unknown field, values that are no values or too many, or a file that cannot be written.
int runVary(TFormMain& window, Driver& driver, const Command& command);

} // namespace Tessaro::Cli
