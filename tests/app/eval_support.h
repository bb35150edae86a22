// Running h2oprops-eval (and the interactive program) on a text, for tests.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace h2oprops::testing {

struct ProgramRun {
    std::string output;
    std::vector<std::string> lines;  // the output split at line feeds
    int status = -1;
};

/// Runs the program with the text as its standard input.
inline ProgramRun runProgram(const std::string& program, const std::string& input) {
    static std::atomic<int> counter{0};
    const auto base =
        std::filesystem::temp_directory_path() /
        ("h2oprops-eval-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const std::string in = base.string() + ".in";
    const std::string out = base.string() + ".out";
    {
        std::ofstream file(in, std::ios::binary);
        file << input;
    }
    const std::string command = "'" + program + "' < '" + in + "' > '" + out + "'";
    const int raw = std::system(command.c_str());

    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream file(out, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    run.output = text.str();
    std::size_t start = 0;
    while (start < run.output.size()) {
        const std::size_t end = run.output.find('\n', start);
        if (end == std::string::npos) {
            run.lines.push_back(run.output.substr(start));
            break;
        }
        run.lines.push_back(run.output.substr(start, end - start));
        start = end + 1;
    }
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    return run;
}

inline ProgramRun runEval(const std::string& input) {
#ifdef H2O_EVAL_PROGRAM
    return runProgram(H2O_EVAL_PROGRAM, input);
#else
    (void)input;
    return {};
#endif
}

/// The shortest decimal that reads back to the float.
inline std::string shortest(float x) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

}  // namespace h2oprops::testing
