// The program's main routine: the command prompt, the input dialogue and the
// help text. Owns the one StateRecord and the one MessageLine of the run.
#pragma once

#include "console/console.h"

namespace h2oprops {

/// Runs until the Q command (exit status 0) or unreadable input (status 1).
[[noreturn]] void runCommandLoop(Console& console);

/// The seven lines of the help text in the prompt area.
void showHelp(Console& console);

}  // namespace h2oprops
