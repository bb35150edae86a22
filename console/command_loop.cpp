#include "console/command_loop.h"

namespace h2oprops {

// Placeholder until the command loop is written.
void runCommandLoop(Console& console) {
    for (;;) {
        if (console.readCommand() == 'Q') console.stopProgram();
    }
}
void showHelp(Console& /*console*/) {}

}  // namespace h2oprops
