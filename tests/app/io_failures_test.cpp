// The two programs where the input cannot be read, the output cannot be
// written, or a signal arrives: a one-line message and a status that says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <thread>

#ifdef H2O_EVAL_SOURCES_LINKED
#include "app/eval/batch.h"
#endif

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path scratch(const std::string& name) {
    return std::filesystem::path(H2O_BINARY_DIR) / ("io_failures_" + name);
}

// Runs a shell command in which $P stands for the program; its standard
// error (and standard output, unless the command redirects it) is captured.
Outcome shell(const std::string& program, const std::string& command, const std::string& name) {
    const auto out = scratch(name + ".out");
    const auto err = scratch(name + ".err");
    const std::string line = "P='" + program + "'; { " + command + " ; } > '" + out.string() +
                             "' 2> '" + err.string() + "'; exit $st";
    const int raw = std::system(("sh -c \"$(cat <<'EOF'\n" + line + "\nEOF\n)\"").c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

bool oneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

// A file of many requests, enough to fill any output buffer many times.
std::filesystem::path manyRequests() {
    const auto path = scratch("requests.txt");
    if (!std::filesystem::exists(path)) {
        std::ofstream file(path);
        for (int i = 0; i < 200000; ++i) file << "TSAT 0." << (i % 9 + 1) << '\n';
    }
    return path;
}

struct FailureCase {
    const char* name;
    bool eval;            // h2oprops-eval, else the interactive program
    const char* command;  // $P is the program; the status goes into $st
    const char* message;  // what the line on standard error says
};

class IoFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(IoFailure, OneLineOnStandardErrorAndStatusOne) {
    const FailureCase& c = GetParam();
#ifndef H2O_EVAL_PROGRAM
    if (c.eval) GTEST_SKIP() << "h2oprops-eval is not built";
    const std::string program = H2O_PROGRAM;
#else
    const std::string program = c.eval ? H2O_EVAL_PROGRAM : H2O_PROGRAM;
#endif
    std::string command = c.command;
    const std::string big = manyRequests().string();
    const std::string status = scratch(std::string(c.name) + ".status").string();
    for (std::size_t at; (at = command.find("BIG")) != std::string::npos;) {
        command.replace(at, 3, "'" + big + "'");
    }
    for (std::size_t at; (at = command.find("STATUS")) != std::string::npos;) {
        command.replace(at, 6, "'" + status + "'");
    }
    const Outcome run = shell(program, command, c.name);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    const std::string prefix = c.eval ? "h2oprops-eval: " : "h2oprops: ";
    EXPECT_EQ(run.err.rfind(prefix + c.message, 0), 0u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, IoFailure,
    ::testing::Values(
        FailureCase{"eval_directory", true, "\"$P\" < /; st=$?",
                    "cannot read the input: Is a directory"},
        FailureCase{"eval_closed_input", true, "\"$P\" <&-; st=$?",
                    "cannot read the input: Bad file descriptor"},
        FailureCase{"eval_full", true, "echo 'TSAT 0.1' | \"$P\" > /dev/full; st=$?",
                    "cannot write the output: No space left on device"},
        // Output that fails from its first write fails at the first answer
        // written at once, before the refusal after it reaches standard error.
        FailureCase{
            "eval_full_before_refusal", true,
            "printf 'state flag=0 P=1 T=100\\nbogus\\n' | \"$P\" --format text > /dev/full; "
            "st=$?",
            "cannot write the output: No space left on device"},
        FailureCase{"eval_closed_before_refusal", true,
                    "printf 'state flag=0 P=1 T=100\\nbogus\\n' | \"$P\" --format text >&-; st=$?",
                    "cannot write the output: Bad file descriptor"},
        FailureCase{"eval_requests_full", true, "\"$P\" -e 'TSAT 0.1' > /dev/full; st=$?",
                    "cannot write the output: No space left on device"},
        FailureCase{"eval_closed_output", true, "\"$P\" < BIG >&-; st=$?",
                    "cannot write the output: Bad file descriptor"},
        // With SIGPIPE ignored a closed pipe is a failed write like any other.
        FailureCase{"eval_pipe", true,
                    "trap '' PIPE; { \"$P\" < BIG; echo $? > STATUS; } | head -1 > /dev/null; "
                    "st=$(cat STATUS)",
                    "cannot write the output: Broken pipe"},
        // --help and --version write nothing else; a failed write is still named.
        FailureCase{"eval_help_full", true, "\"$P\" --help > /dev/full; st=$?",
                    "cannot write the output: No space left on device"},
        FailureCase{"eval_version_closed", true, "\"$P\" --version >&-; st=$?",
                    "cannot write the output: Bad file descriptor"},
        FailureCase{"program_help_closed", false, "\"$P\" --help >&-; st=$?",
                    "cannot write the output: Bad file descriptor"},
        FailureCase{"program_version_full", false, "\"$P\" --version > /dev/full; st=$?",
                    "cannot write the output: No space left on device"},
        FailureCase{"program_directory", false, "\"$P\" < / > /dev/null; st=$?",
                    "cannot read the input: Is a directory"},
        FailureCase{"program_closed_input", false, "\"$P\" <&- > /dev/null; st=$?",
                    "cannot read the input: Bad file descriptor"},
        FailureCase{"program_full", false,
                    "printf 'C\\n10 200 1 0\\nQ\\n' | \"$P\" > /dev/full; st=$?",
                    "cannot write the screen output: No space left on device"},
        FailureCase{"program_closed_output", false, "printf 'Q\\n' | \"$P\" >&-; st=$?",
                    "cannot write the screen output: Bad file descriptor"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

#ifdef H2O_EVAL_SOURCES_LINKED
// A stream buffer that gives its text and then fails as a file stream does
// on a directory or a closed descriptor.
class FailingInput : public std::streambuf {
  public:
    explicit FailingInput(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    int_type underflow() override {
        throw std::ios_base::failure("read error", std::error_code(EIO, std::generic_category()));
    }

  private:
    std::string text_;
};

// Every request read before the failure is answered, then the failure named.
TEST(IoFailure, EvalAnswersWhatItReadBeforeTheInputFailed) {
    FailingInput source("TSAT 0.1\nPSAT 100\nTSAT 0.");
    std::istream in(&source);
    std::ostringstream out, err;
    EXPECT_EQ(h2oprops::batch::runBatch(in, out, err, h2oprops::batch::Format::Json), 1);
    std::istringstream lines(out.str());
    std::string line;
    int answers = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.rfind(answers == 0 ? "{\"name\":\"TSAT\"" : "{\"name\":\"PSAT\"", 0), 0u)
            << line;
        ++answers;
    }
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(err.str(), "h2oprops-eval: cannot read the input: " +
                             std::error_code(EIO, std::generic_category()).message() + "\n");
}
#endif

// A typed line of any length costs bounded memory: 200 MB of digits and of
// blanks under a limit of 100 MB of address space.
TEST(BoundedMemory, LongLinesUnderAnAddressSpaceLimit) {
    if (std::string(H2O_LINK_FLAGS).find("sanitize") != std::string::npos) {
        GTEST_SKIP() << "the sanitizers reserve address space far beyond any limit";
    }
    const Outcome digits = shell(H2O_PROGRAM,
                                 "{ printf 'C\\n'; head -c 200000000 /dev/zero | tr -c 1 1; } | "
                                 "(ulimit -v 100000; \"$P\" > /dev/null); st=$?",
                                 "long_digits");
    EXPECT_EQ(digits.status, 1);
    EXPECT_NE(digits.err.find("is beyond the single-precision range"), std::string::npos)
        << digits.err;
    const Outcome blanks =
        shell(H2O_PROGRAM,
              "{ printf 'C\\n1 2 3 0 '; head -c 200000000 /dev/zero | tr -c ' ' ' ';"
              " printf '\\nQ\\n'; } | (ulimit -v 100000; \"$P\" > /dev/null); st=$?",
              "long_blanks");
    EXPECT_EQ(blanks.status, 0) << blanks.err;
}

// Interrupted (Ctrl-C, Ctrl-\\, a kill, a hang-up), the program leaves normal attributes and the
// cursor on the bottom row, and ends with 128 + the signal number.
TEST(Signals, RestoreTheTerminalAndEndWith128PlusTheSignal) {
    for (const int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        int input[2];
        ASSERT_EQ(::pipe(input), 0);
        const auto out = scratch("signal_" + std::to_string(signalNumber) + ".out");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[0]);
            ::close(input[1]);
            // The signal is delivered as in a terminal, whatever the test runner ignores.
            std::signal(signalNumber, SIG_DFL);
            if (!std::freopen(out.c_str(), "wb", stdout)) ::_exit(126);
            ::execl(H2O_PROGRAM, H2O_PROGRAM, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(input[0]);
        // Wait for the command prompt (the handlers are in place before it is
        // drawn; a loaded machine may take seconds to start the program),
        // then type half a line and interrupt.
        for (int i = 0; i < 6000 && slurp(out).find("Quit, Continue") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_NE(slurp(out).find("Quit, Continue"), std::string::npos)
            << "signal " << signalNumber << ": no prompt within 60 s";
        ASSERT_EQ(::write(input[1], "C\n1", 3), 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(child, signalNumber);
        int raw = 0;
        ::waitpid(child, &raw, 0);
        ::close(input[1]);
        ASSERT_TRUE(WIFEXITED(raw)) << "signal " << signalNumber << " ended it unhandled";
        EXPECT_EQ(WEXITSTATUS(raw), 128 + signalNumber);
        const std::string screen = slurp(out);
        const std::string restore = "\x1b[0m\x1b[25;1f";
        ASSERT_GE(screen.size(), restore.size());
        EXPECT_EQ(screen.substr(screen.size() - restore.size()), restore);
    }
}

}  // namespace
