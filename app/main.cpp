#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "h2oprops/console/command_loop.h"
#include "h2oprops/console/console.h"

namespace {

// Interrupted (Ctrl-C, a kill, a closed terminal), the program would leave the
// terminal in bright colours with the cursor inside a table. The handler puts
// back normal attributes, moves the cursor to the bottom row and ends with the
// status a shell reports for the signal. It may use only async-signal-safe
// calls: one write of constant bytes and _exit.
extern "C" void restoreTerminal(int signalNumber) {
    static constexpr char text[] = "\x1b[0m\x1b[25;1f";
    const ssize_t written = ::write(STDOUT_FILENO, text, sizeof text - 1);
    static_cast<void>(written);  // nothing can be done about a failed write here
    ::_exit(128 + signalNumber);
}

void restoreTerminalOnSignals() {
    struct sigaction action {};
    action.sa_handler = restoreTerminal;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signalNumber);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (previous.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace

int main() {
    restoreTerminalOnSignals();
    std::ios::sync_with_stdio(false);
    h2oprops::Console console(std::cin, std::cout, std::cerr);
    h2oprops::runCommandLoop(console);
}
