// The program's main routine: the command prompt, the input dialogue and the
// help text. Owns the one StateRecord and the one MessageLine of the run.
#pragma once

#include "console/console.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {

/// Runs until the Q command (exit status 0) or unreadable input (status 1).
[[noreturn]] void runCommandLoop(Console& console);

/// The same loop on a record and message line owned by the caller, which
/// starts it with the frame of screen 1.
[[noreturn]] void runCommandLoop(Console& console, StateRecord& record, MessageLine& messages);

/// Blanks the prompt area, writes the command prompt and reads the command
/// into `record.answer`, which it returns.
char readCommandAnswer(Console& console, StateRecord& record);

/// Acts on one command: Q ends the program, H shows the help and pauses, 1 to 3
/// draw a screen, anything else runs the input dialogue and one calculation.
void dispatchCommand(Console& console, StateRecord& record, MessageLine& messages);

/// The prompts of the input dialogue and what they store into the record:
/// P, T, VOLUME and FLAG, then the second question that FLAG calls for.
void readInputDialogue(Console& console, StateRecord& record);

/// One calculation on the record as the dialogue left it, the saturation
/// values of the solved state, and the values of the current screen.
void calculate(Console& console, StateRecord& record, MessageLine& messages);

/// The seven lines of the help text in the prompt area.
void showHelp(Console& console);

}  // namespace h2oprops
