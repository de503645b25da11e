#pragma once

#include "cli/Command.h"

namespace Tessaro {
class TFormMain;
}

namespace Tessaro::Cli {

class Driver;

// Exit statuses of an export.
constexpr int kExportOk = 0;
constexpr int kExportUnreadable = 2;
constexpr int kExportCalculationFailed = 3;

// Opens, calculates and prints every page entry of the command's file in navigation order, writing
// one JSON line per entry to standard output; returns the exit status.
int runExport(TFormMain& window, Driver& driver, const Command& command);

} // namespace Tessaro::Cli
