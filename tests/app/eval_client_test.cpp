// h2oprops-eval as the coprocess of a client that writes one request and
// waits for its answer before it writes the next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

#ifdef H2O_EVAL_PROGRAM
class Coprocess {
  public:
    explicit Coprocess(const std::vector<std::string>& args) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            for (const int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
            std::vector<char*> argv{const_cast<char*>(H2O_EVAL_PROGRAM)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(H2O_EVAL_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~Coprocess() {
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void send(const std::string& text) {
        ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    /// The next line of the answers, or "(nothing)" when none came within
    /// a few seconds (the program then holds it back).
    std::string line() {
        for (;;) {
            if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            pollfd ready{out_, POLLIN, 0};
            if (::poll(&ready, 1, 5000) <= 0) return "(nothing)";
            char buffer[4096];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) return "(nothing)";
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
};
#endif

// Each step writes a piece of input and expects the answer lines it completes,
// whatever blank or comment lines (or the start of the next request) follow.
TEST(EvalClient, EveryAnswerComesBeforeTheProgramWaitsForMore) {
#ifndef H2O_EVAL_PROGRAM
    GTEST_SKIP() << "h2oprops-eval is not built";
#else
    struct Step {
        const char* sent;
        std::vector<std::string> answers;  // how each expected line starts
    };
    // More answers than an output block holds, then one more: all of them
    // come before the program waits.
    std::string manyStates;
    std::vector<std::string> manyAnswers;
    for (int i = 0; i < 60; ++i) {
        manyStates += "state flag=0 P=1 T=100\n";
        manyAnswers.emplace_back("{\"pressure\":1");
    }
    manyStates += "TSAT 1\n\n";
    manyAnswers.emplace_back("{\"name\":\"TSAT\"");
    const std::vector<std::pair<std::vector<std::string>, std::vector<Step> > > runs = {
        {{},
         {{"TSAT 1\n", {"{\"name\":\"TSAT\""}},
          {"TSAT 1\n\n", {"{\"name\":\"TSAT\""}},
          {"PSAT 100\n# a comment\n\n   \n", {"{\"name\":\"PSAT\""}},
          {"TSAT 1\nTSA", {"{\"name\":\"TSAT\""}},
          {"T 2\n\n", {"{\"name\":\"TSAT\""}},
          {"TSAT\n#\n", {"{\"error\""}},
          {"state flag=0 P=1 T=100\n\n", {"{\"pressure\":1"}}}},
        {{"--format", "csv"},
         {{"TSAT 1\n\n", {"line,pressure [MPa],", "1,"}},
          {"state flag=0 P=1 T=100\n# next\n", {"3,1,100,"}}}},
        {{"--format", "text"}, {{"TSAT 1\n\n", {"line 1: TSAT 1 = 179.9"}}}},
        {{}, {{manyStates.c_str(), manyAnswers}, {"TSAT 2\n", {"{\"name\":\"TSAT\""}}}},
    };
    for (const auto& [args, steps] : runs) {
        Coprocess eval(args);
        for (const Step& step : steps) {
            eval.send(step.sent);
            for (const std::string& start : step.answers) {
                const std::string line = eval.line();
                EXPECT_EQ(line.rfind(start, 0), 0u)
                    << "after " << testing::PrintToString(std::string(step.sent)) << ": " << line;
            }
        }
    }
#endif
}

#ifdef H2O_EVAL_PROGRAM
// Runs h2oprops-eval on a file with its standard error on a terminal (or, for
// `terminal` false, on a pipe) and returns what reached standard error. The
// answers are read from a pipe at 4 MB/s, so that the program, blocked on its
// writes, runs for about 1.5 s however fast the machine is.
std::string standardErrorOf(const std::vector<std::string>& args, bool terminal) {
    int reader = -1, writer = -1;
    if (terminal) {
        if (::openpty(&reader, &writer, nullptr, nullptr, nullptr) != 0) return "(no terminal)";
    } else {
        int fds[2];
        if (::pipe(fds) != 0) return "(no pipe)";
        reader = fds[0];
        writer = fds[1];
    }
    int answers[2];
    if (::pipe(answers) != 0) return "(no pipe)";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(answers[1], STDOUT_FILENO);
        ::dup2(writer, STDERR_FILENO);
        for (const int fd : {reader, writer, answers[0], answers[1]}) ::close(fd);
        std::vector<char*> argv{const_cast<char*>(H2O_EVAL_PROGRAM)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(H2O_EVAL_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(writer);
    ::close(answers[1]);
    const auto start = std::chrono::steady_clock::now();
    constexpr double bytesPerSecond = 4e6;
    std::string text;
    double taken = 0;  // bytes of the answers read
    bool errorOpen = true, answersOpen = true;
    char buffer[65536];
    while (errorOpen || answersOpen) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool readAnswers = answersOpen && taken < bytesPerSecond * seconds;
        pollfd fds[2] = {{errorOpen ? reader : -1, POLLIN, 0},
                         {readAnswers ? answers[0] : -1, POLLIN, 0}};
        ::poll(fds, 2, 5);
        if (errorOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
            } else {
                errorOpen = false;  // EOF, or EIO once the terminal's last writer is gone
            }
        }
        if (readAnswers && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            const ssize_t n = ::read(answers[0], buffer, sizeof buffer);
            if (n > 0) {
                taken += static_cast<double>(n);
            } else {
                answersOpen = false;
            }
        }
    }
    ::close(reader);
    ::close(answers[0]);
    ::waitpid(pid, nullptr, 0);
    return text;
}
#endif

// A run of about 1.5 s: a progress line on a terminal, redrawn in place and
// removed at the end; none with --quiet or off a terminal.
TEST(EvalProgress, OnATerminalAfterASecondUnlessQuiet) {
#ifndef H2O_EVAL_PROGRAM
    GTEST_SKIP() << "h2oprops-eval is not built";
#else
    const auto path = std::filesystem::path(H2O_BINARY_DIR) / "eval_progress_requests.txt";
    {
        // About 6 MB of answers.
        std::ofstream file(path);
        for (int i = 0; i < 3000; ++i) {
            file << "state flag=0 P=" << 0.01 + (i % 2000) * 0.01 << " T=" << 20 + i % 420 << '\n';
        }
    }
    const std::string shown = standardErrorOf({path.string()}, true);
    EXPECT_NE(shown.find("\rh2oprops-eval: "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" requests, "), std::string::npos) << shown;
    EXPECT_NE(shown.find("/s, "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" % of the input\x1b[K"), std::string::npos) << shown;
    // Removed at the end: the terminal is left on an empty line.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\x1b[K");
    EXPECT_EQ(standardErrorOf({"--quiet", path.string()}, true), "");
    EXPECT_EQ(standardErrorOf({path.string()}, false), "");
    std::filesystem::remove(path);
#endif
}

}  // namespace
