// The interactive program on terminals of several sizes: below 80x25 it says
// so and exits before drawing; at 80x25 and above, and when its output is no
// terminal, it runs as always.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/eval_support.h"

namespace h2oprops::testing {
namespace {

struct TerminalRun {
    std::string screen;  // what reached the terminal
    std::string error;   // standard error (a file, not the terminal)
    int status = -1;
};

// Runs the program with standard output on a pseudo-terminal of that size,
// standard input from the text and standard error into a file.
// The action, when given, runs once the first prompt has reached the
// terminal, with the terminal's master side and the program's process id;
// the program then reads the keyboard of the terminal, where the action types.
TerminalRun runOnTerminal(unsigned short columns, unsigned short rows, const std::string& input,
                          std::function<void(int master, pid_t child)> whileRunning = {}) {
    TerminalRun run;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return run;
    }
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    ::ioctl(master, TIOCSWINSZ, &size);
    const std::string slave = ::ptsname(master);

    const std::string base = std::filesystem::temp_directory_path() /
                             ("h2oprops-terminal-test-" + std::to_string(::getpid()) + "-" +
                              std::to_string(columns) + "x" + std::to_string(rows));
    const std::string in = base + ".in";
    const std::string err = base + ".err";
    {
        std::ofstream file(in, std::ios::binary);
        file << input;
    }

    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || inFd < 0 || errFd < 0) ::_exit(127);
        ::dup2(whileRunning ? out : inFd, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(errFd, STDERR_FILENO);
        ::close(master);
        ::execl(H2O_PROGRAM, H2O_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(127);
    }

    // Drain the terminal while the program runs, so that it never blocks on
    // a full buffer; stop when it has exited and nothing more comes.
    int raw = 0;
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        if (::poll(&fd, 1, 50) > 0 && (fd.revents & POLLIN) != 0) {
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                run.screen.append(buffer, static_cast<std::size_t>(n));
                if (whileRunning && run.screen.find("Quit, Continue") != std::string::npos) {
                    whileRunning(master, child);
                    whileRunning = nullptr;
                }
                continue;
            }
        }
        if (!exited) exited = ::waitpid(child, &raw, WNOHANG) == child;
        if (exited) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &raw, 0);
            ADD_FAILURE() << "the program did not end";
            break;
        }
    }
    ::close(master);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream file(err, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    run.error = text.str();
    std::filesystem::remove(in);
    std::filesystem::remove(err);
    return run;
}

struct SizeRow {
    unsigned short columns;
    unsigned short rows;
    bool fits;
};

const std::vector<SizeRow> sizeRows = {
    {80, 24, false},  // the common default
    {79, 25, false},  // one column short
    {40, 10, false},  //
    {0, 0, false},    // a pseudo-terminal opened without a size
    {80, 25, true},   // exactly enough
    {132, 50, true},  // larger
};

TEST(Terminal, TooSmallSaysSoOnStandardErrorAndDrawsNothing) {
    for (const SizeRow& row : sizeRows) {
        const std::string size = std::to_string(row.columns) + "x" + std::to_string(row.rows);
        SCOPED_TRACE(size);
        const TerminalRun run = runOnTerminal(row.columns, row.rows, "Q\n");
        if (row.fits) {
            EXPECT_EQ(run.status, 0) << run.error;
            EXPECT_EQ(run.error, "");
            EXPECT_NE(run.screen.find("Screen 1"), std::string::npos);
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.screen, "");
            EXPECT_EQ(splitLines(run.error).size(), 1u) << run.error;
            EXPECT_NE(run.error.find("is " + size), std::string::npos) << run.error;
            EXPECT_NE(run.error.find("80x25"), std::string::npos) << run.error;
        }
    }
}

TEST(Terminal, OutputThatIsNoTerminalIsNotChecked) {
    // The same program, output to a file: the session runs as before.
    const ProgramRun run = runProgram(H2O_PROGRAM, "Q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error, "");
    EXPECT_NE(run.output.find("Screen 1"), std::string::npos);
}

}  // namespace
}  // namespace h2oprops::testing

namespace h2oprops::testing {
namespace {

// A window made smaller while the program runs is cleared and told in one
// line how to get the screens back; once large again, 1 redraws screen 1.
TEST(Terminal, AWindowMadeTooSmallIsToldHowToRedraw) {
    // The resize happens while the program waits at its prompt; then 1
    // redraws screen 1 and Q quits.
    const TerminalRun run = runOnTerminal(80, 25, "", [](int master, pid_t child) {
        winsize small{};
        small.ws_col = 70;
        small.ws_row = 20;
        ::ioctl(master, TIOCSWINSZ, &small);
        ::kill(child, SIGWINCH);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        winsize large{};
        large.ws_col = 80;
        large.ws_row = 25;
        ::ioctl(master, TIOCSWINSZ, &large);
        ::kill(child, SIGWINCH);
        ASSERT_EQ(::write(master, "1\nQ\n", 4), 4);
    });
    EXPECT_EQ(run.status, 0) << run.error;
    const std::size_t notice = run.screen.find("h2oprops: 70x20 is below 80x25");
    ASSERT_NE(notice, std::string::npos) << run.screen;
    // Cleared first, and the screen drawn again after it.
    EXPECT_EQ(run.screen.rfind("\x1b[2J", notice),
              notice - std::string("\x1b[1;1f").size() - std::string("\x1b[2J").size());
    EXPECT_NE(run.screen.find("Screen 1", notice), std::string::npos);
}

// A fatal input error on a terminal leaves normal attributes and the cursor
// at the start of a cleared bottom row before the message is written.
TEST(Terminal, AFatalErrorEndsOnAFreshLine) {
    const TerminalRun run = runOnTerminal(80, 25, "C\nx y z\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.error.find("\"x\" is not a real number"), std::string::npos) << run.error;
    const std::string fresh = "\x1b[0m\x1b[25;1f\x1b[2K";
    ASSERT_GE(run.screen.size(), fresh.size());
    EXPECT_EQ(run.screen.substr(run.screen.size() - fresh.size()), fresh);
}

}  // namespace
}  // namespace h2oprops::testing
