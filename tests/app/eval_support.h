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
    std::string error;               // standard error
    int status = -1;
};

/// A text split at line feeds (a last line without one counts).
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/// A word for the shell, in single quotes (a quote inside is closed, escaped
/// and reopened).
inline std::string shellWord(const std::string& text) {
    std::string word(1, '\'');
    for (const char c : text) {
        if (c == '\'') {
            word += "'\\''";
        } else {
            word += c;
        }
    }
    word += '\'';
    return word;
}

/// Runs the program with the arguments and the text as its standard input.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& input) {
    static std::atomic<int> counter{0};
    const auto base =
        std::filesystem::temp_directory_path() /
        ("h2oprops-eval-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const std::string in = base.string() + ".in";
    const std::string out = base.string() + ".out";
    const std::string err = base.string() + ".err";
    {
        std::ofstream file(in, std::ios::binary);
        file << input;
    }
    std::string command = shellWord(program);
    for (const std::string& arg : args) command.append(" ").append(shellWord(arg));
    command.append(" < ").append(shellWord(in));
    command.append(" > ").append(shellWord(out));
    command.append(" 2> ").append(shellWord(err));
    const int raw = std::system(command.c_str());

    auto contents = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = contents(out);
    run.error = contents(err);
    run.lines = splitLines(run.output);
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

/// Runs the program with the text as its standard input.
inline ProgramRun runProgram(const std::string& program, const std::string& input) {
    return runProgram(program, {}, input);
}

inline ProgramRun runEval(const std::vector<std::string>& args, const std::string& input) {
#ifdef H2O_EVAL_PROGRAM
    return runProgram(H2O_EVAL_PROGRAM, args, input);
#else
    (void)args;
    (void)input;
    return {};
#endif
}

inline ProgramRun runEval(const std::string& input) {
    return runEval({}, input);
}

/// An answer's line without its "line" member (and "file", when it has one).
inline std::string withoutPlace(std::string line) {
    for (const std::string key : {",\"file\":\"", ",\"line\":"}) {
        const std::size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const std::size_t end = line.find_first_of(key[2] == 'f' ? "\"" : ",}", at + key.size());
        line.erase(at, end + (key[2] == 'f' ? 1 : 0) - at);
    }
    return line;
}

/// A keyword state answer as the positional request writes it: without the
/// inversion members (method to severalInPhase) and without its place.
inline std::string asPositional(std::string line) {
    const std::size_t at = line.find(",\"method\":");
    const std::size_t end = line.find(",\"warnings\":");
    if (at != std::string::npos && end != std::string::npos) line.erase(at, end - at);
    return withoutPlace(line);
}

/// The shortest decimal that reads back to the float.
inline std::string shortest(float x) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

}  // namespace h2oprops::testing
