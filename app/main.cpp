// h2oprops: the interactive calculator on an 80x25 ANSI terminal. Without
// arguments it runs the command loop; --help and --version answer and exit.
#include <signal.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/program_text.h"
#include "console/command_loop.h"
#include "console/console.h"

namespace {

constexpr std::string_view usage =
    "Usage: h2oprops [--help | --version]\n"
    "\n"
    "Calculates the properties of water and steam on an ANSI terminal of 80\n"
    "columns and 25 rows. At the prompt, C (or RETURN) enters a state: P (MPa),\n"
    "T (deg C), VOLUME (m^3) and FLAG, the pair of known variables:\n"
    "  0 P & T   1 P, saturated   2 T, saturated   3 den. & h\n"
    "  4 den. & P   5 den. & T   6 h & P   7 h & T\n"
    "then what that FLAG asks next. 1, 2 and 3 show the property, derivative\n"
    "and transport screens, H a short help, Q quits.\n"
    "\n"
    "For scripts and spreadsheets see h2oprops-eval(1). See h2oprops(1).\n";

constexpr int columnsNeeded = 80;
constexpr int rowsNeeded = 25;

#ifdef _WIN32
// Whether the screens go to a console, where a fatal message must start on
// a fresh line.
bool outputIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

// The screens are drawn by cursor positions on rows 1 to 24 and a prompt
// below; a smaller console window scrolls and the screens overwrite
// themselves. The console is asked to understand the ANSI sequences (Windows
// 10 and later do); output that is not a console is taken as it is.
bool terminalLargeEnough() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode)) return true;
    SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out, &info)) return true;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns >= columnsNeeded && rows >= rowsNeeded) return true;
    std::cerr << "h2oprops: console window is " << columns << "x" << rows << ", the screens need "
              << columnsNeeded << "x" << rowsNeeded << ": enlarge the window\n";
    return false;
}

// Interrupted (Ctrl-C, Ctrl-Break, a closed window), the program puts back
// normal attributes and moves the cursor to the bottom row before it ends.
BOOL WINAPI restoreTerminal(DWORD event) {
    static constexpr char text[] = "\x1b[0m\x1b[25;1f";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, sizeof text - 1, &written, nullptr);
    ExitProcess(128 + (event == CTRL_C_EVENT ? SIGINT : SIGTERM));
}

void restoreTerminalOnSignals() {
    SetConsoleCtrlHandler(restoreTerminal, TRUE);
}

#else
bool outputIsTerminal() {
    return ::isatty(STDOUT_FILENO) != 0;
}

// The screens are drawn by cursor positions on rows 1 to 24 and a prompt
// below; a smaller terminal scrolls and the screens overwrite themselves.
// Returns false (having said why) when standard output is such a terminal.
bool terminalLargeEnough() {
    if (::isatty(STDOUT_FILENO) == 0) return true;
    winsize size{};
    // A terminal whose driver cannot be asked is given the benefit of the
    // doubt; one that answers 0x0 (a pseudo-terminal opened without a size)
    // would scroll like a small one, so it is refused.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return true;
    if (size.ws_col >= columnsNeeded && size.ws_row >= rowsNeeded) return true;
    // One line that fits the small terminal it is written to.
    std::cerr << "h2oprops: terminal is " << size.ws_col << "x" << size.ws_row
              << ", the screens need " << columnsNeeded << "x" << rowsNeeded;
    if (size.ws_col == 0 || size.ws_row == 0) {
        std::cerr << ": it reports no size; set one (stty rows 25 cols 80)\n";
    } else {
        std::cerr << ": enlarge the window\n";
    }
    return false;
}

// Interrupted (Ctrl-C, Ctrl-\\, a kill, a closed terminal), the program would
// leave the terminal in bright colours with the cursor inside a table. The
// handler puts back normal attributes, moves the cursor to the bottom row and
// ends with the status a shell reports for the signal. It may use only
// async-signal-safe calls: one write of constant bytes and _exit.
extern "C" void restoreTerminal(int signalNumber) {
    static constexpr char text[] = "\x1b[0m\x1b[25;1f";
    const ssize_t written = ::write(STDOUT_FILENO, text, sizeof text - 1);
    static_cast<void>(written);  // nothing can be done about a failed write here
    ::_exit(128 + signalNumber);
}

// Appends the decimal digits of a size to a buffer; no library call, since
// it runs in a signal handler.
char* appendNumber(char* at, unsigned value) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 10);
    while (count > 0) *at++ = digits[--count];
    return at;
}

// A window made smaller than the screens while the program runs would
// scroll them over themselves. The program waits for a typed line and cannot
// redraw by itself, so the handler clears the terminal and says in one line
// what is wrong and how to get the screen back (enlarge, then 1, 2 or 3 at
// the prompt redraws it). A window resized and still large enough keeps its
// screen untouched. Only async-signal-safe calls: ioctl and one write.
extern "C" void windowResized(int) {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return;
    if (size.ws_col >= columnsNeeded && size.ws_row >= rowsNeeded) return;
    constexpr std::string_view start = "\x1b[0m\x1b[2J\x1b[1;1fh2oprops: ";
    constexpr std::string_view end = " is below 80x25: enlarge, then type 1, 2 or 3\r\n";
    char text[start.size() + end.size() + 24];
    char* at = text;
    for (const char c : start) *at++ = c;
    at = appendNumber(at, size.ws_col);
    *at++ = 'x';
    at = appendNumber(at, size.ws_row);
    for (const char c : end) *at++ = c;
    const ssize_t written = ::write(STDOUT_FILENO, text, static_cast<std::size_t>(at - text));
    static_cast<void>(written);
}

void restoreTerminalOnSignals() {
    constexpr int ending[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    struct sigaction action {};
    action.sa_handler = restoreTerminal;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : ending) sigaddset(&action.sa_mask, signalNumber);
    for (const int signalNumber : ending) {
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (previous.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);
    }
    if (::isatty(STDOUT_FILENO) == 0) return;
    // A read waiting for the keyboard goes on after a resize.
    struct sigaction resized {};
    resized.sa_handler = windowResized;
    resized.sa_flags = SA_RESTART;
    sigemptyset(&resized.sa_mask);
    sigaction(SIGWINCH, &resized, nullptr);
}

#endif

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 1) {
        const std::string_view arg = argv[1];
        if (argc == 2 && (arg == "--help" || arg == "-h"))
            return h2oprops::app::writeProgramText("h2oprops", usage);
        if (argc == 2 && arg == "--version")
            return h2oprops::app::writeProgramText("h2oprops", "h2oprops " H2O_VERSION "\n");
        const std::string_view refused = (arg == "--help" || arg == "-h" || arg == "--version")
                                             ? std::string_view(argv[2])
                                             : arg;
        std::cerr << "h2oprops: unknown argument '" << refused << "' (try h2oprops --help)\n";
        return 2;
    }
    if (!terminalLargeEnough()) return 2;
    restoreTerminalOnSignals();
    h2oprops::Console console(std::cin, std::cout, std::cerr);
    console.setOnTerminal(outputIsTerminal());
    h2oprops::runCommandLoop(console);
}
