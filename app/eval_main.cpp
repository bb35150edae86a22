// h2oprops-eval: the calculator's correlations and state calculations for
// scripts, spreadsheets and a person at a shell. Requests come from the files
// named (standard input for none or "-"), or from -e arguments; answers are JSON objects one per
// line (the default), CSV or aligned text. Exit status 1 when any request was refused, 2 for a
// command line it cannot use.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/eval/batch.h"
#include "app/eval/output_blocks.h"
#include "app/eval/progress.h"
#include "app/program_text.h"
#include "h2oprops/solver/quoted_text.h"

namespace {

constexpr std::string_view usage =
    "Usage: h2oprops-eval [--format json|csv|text] [--quiet] [FILE...]\n"
    "       h2oprops-eval [--format json|csv|text] -e REQUEST...\n"
    "\n"
    "Answers requests for water and steam properties, one per line of each FILE\n"
    "in turn (- or none: standard input), or the requests given with -e instead.\n"
    "\n"
    "Requests:\n"
    "  NAME ARG...           one correlation, e.g. TSAT 1 or HFSUB 10 200\n"
    "  state flag=N NAME=VALUE...\n"
    "                        a whole state, e.g. state flag=6 P=1 h=2900\n"
    "                        (P MPa, T deg C, V m^3, rho kg/m^3, h kJ/kg, x, void,\n"
    "                        tol, maxiter; FLAG 0 P,T  1 P  2 T  3 rho,h  4 rho,P\n"
    "                        5 rho,T  6 h,P  7 h,T; FLAG 3 to 7 also method=newton|\n"
    "                        bracketed, phase=liquid|mixture|vapour and\n"
    "                        side=below|above with bracketed)\n"
    "  state NAME=VALUE NAME=VALUE [V= tol= ...]\n"
    "                        a state by its pair of known values, without flag=:\n"
    "                        a FLAG's pair is that FLAG (state P=1 h=2900 is FLAG 6);\n"
    "                        P,s  T,s  P,e  T,e  h,s  rho,e (s kJ/kg K, e kJ/kg) are\n"
    "                        found by the bracketed search, e.g. state P=1 s=7.12\n"
    "  state P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE MAXITER\n"
    "                        the same with the ten numbers of the dialogue\n"
    "  fields                every field of a state with its unit and screen row\n"
    "  correlations          every correlation with its arguments and range\n"
    "\n"
    "Options:\n"
    "  -e REQUEST            answer REQUEST (repeatable) instead of the input\n"
    "  --format FORMAT       json (one object per line), csv (one table: a header\n"
    "                        row, then one row per request line) or text (aligned\n"
    "                        name value unit)\n"
    "  -q, --quiet           no progress line on a terminal during a long run\n"
    "  -h, --help            show this help and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "Exit status: 0 when every request was answered, 1 when any was refused or\n"
    "an input could not be read, 2 for a bad command line. See h2oprops-eval(1).\n";

int refuse(const std::string& message) {
    std::cerr << "h2oprops-eval: " << message << " (try h2oprops-eval --help)\n";
    return 2;
}

// The size of the whole input when every part of it is a regular file (a
// pipe or a terminal has none), else 0.
std::uintmax_t inputSize(const std::vector<std::string>& files) {
    std::uintmax_t total = 0;
    const auto add = [&total](int fd) {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
        total += static_cast<std::uintmax_t>(info.st_size);
        return true;
    };
    if (files.empty()) return add(STDIN_FILENO) ? total : 0;
    for (const std::string& file : files) {
        if (file == "-") {
            if (!add(STDIN_FILENO)) return 0;
            continue;
        }
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
        total += static_cast<std::uintmax_t>(info.st_size);
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    using h2oprops::batch::Format;
    Format format = Format::Json;
    std::vector<std::string> requests;
    std::vector<std::string> files;
    bool given = false;  // any -e
    bool quiet = false;
    bool options = true;  // before a "--"

    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (!options || arg == "-" || !arg.starts_with("-")) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        if (arg == "--help" || arg == "-h")
            return h2oprops::app::writeProgramText("h2oprops-eval", usage);
        if (arg == "--version")
            return h2oprops::app::writeProgramText("h2oprops-eval",
                                                   "h2oprops-eval " H2O_VERSION "\n");
        if (arg == "--quiet" || arg == "-q") {
            quiet = true;
            continue;
        }
        // An option's value is the next argument, or follows '=' (--format=csv).
        std::string value;
        if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
        } else if (arg == "-e" || arg == "--format") {
            if (i + 1 == args.size()) return refuse(arg + " needs a value");
            value = args[++i];
        }
        if (arg == "-e") {
            requests.push_back(value);
            given = true;
        } else if (arg == "--format") {
            if (value == "json") {
                format = Format::Json;
            } else if (value == "csv") {
                format = Format::Csv;
            } else if (value == "text") {
                format = Format::Text;
            } else {
                return refuse("--format must be json, csv or text, not '" +
                              h2oprops::excerpt(value) + "'");
            }
        } else {
            return refuse("unknown argument '" + h2oprops::excerpt(args[i]) + "'");
        }
    }
    if (given && !files.empty()) return refuse("-e requests take no FILE arguments");
    // The answers leave in large blocks, not a write each; every place where
    // the order or the timing of the output shows flushes them.
    const h2oprops::batch::BlockedOutput blocked(std::cout);
    if (given) return h2oprops::batch::runRequests(requests, std::cout, std::cerr, format);

    // A progress line only for a person watching a terminal, and not where
    // the answers themselves go to the terminal or a person types the
    // requests: the line would be drawn over them.
    std::optional<h2oprops::batch::Progress> progress;
    const bool typed = files.empty() && ::isatty(STDIN_FILENO) == 1;
    if (!quiet && ::isatty(STDERR_FILENO) == 1 && ::isatty(STDOUT_FILENO) != 1 && !typed) {
        progress.emplace(std::cerr, inputSize(files));
    }
    const h2oprops::batch::RunOptions run{format, progress ? &*progress : nullptr};
    if (files.empty()) return h2oprops::batch::runBatch(std::cin, std::cout, std::cerr, run);
    return h2oprops::batch::runFiles(files, std::cin, std::cout, std::cerr, run);
}
