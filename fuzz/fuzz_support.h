// What the fuzz targets share: a console over string streams that ends by an
// exception, and the checks whose failure is a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"

namespace h2oprops::fuzz {

/// A property that does not hold: printed, then the run stops as a crash, so
/// the fuzzer keeps the input that shows it.
inline void require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %.*s\n%.*s\n", static_cast<int>(property.size()),
                 property.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

/// Thrown where the program would exit.
struct ProgramEnd {
    int status;
};

struct Streams {
    explicit Streams(std::string_view keyboard) : in(std::string(keyboard)) {}
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
};

class FuzzConsole : private Streams, public Console {
  public:
    explicit FuzzConsole(std::string_view keyboard) : Streams(keyboard), Console(in, out, err) {}

    std::string screen() const { return out.str(); }
    std::string errors() const { return err.str(); }

  protected:
    [[noreturn]] void endProgram(int status) override { throw ProgramEnd{status}; }
};

/// The fatal message: one line of at most 79 printable ASCII columns after
/// the program's name.
inline void requireFatalMessage(const std::string& errors) {
    require(errors.rfind("h2oprops: ", 0) == 0, "the message starts with the program's name",
            errors);
    require(!errors.empty() && errors.back() == '\n' && errors.find('\n') == errors.size() - 1,
            "the message is one line", errors);
    require(errors.size() - 1 <= Console::messageWidth, "the message fits 79 columns", errors);
    for (const char c : errors.substr(0, errors.size() - 1)) {
        require(c >= 0x20 && c < 0x7f, "the message is printable ASCII", errors);
    }
}

}  // namespace h2oprops::fuzz
