// A console over string streams whose end of program is an exception, so that
// a whole session or a fatal input error can be replayed inside one test.
#pragma once

#include <sstream>
#include <string>

#include "console/console.h"

namespace h2oprops::testing {

/// Thrown where the program would exit.
struct ProgramEnd {
    int status;
};

/// The keyboard and the two outputs, built before the Console that uses them.
struct ScriptedStreams {
    explicit ScriptedStreams(const std::string& keyboard) : in(keyboard) {}
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
};

/// A console over streams of the test's choosing, ending by an exception.
class ConsoleOver : public Console {
  public:
    using Console::Console;

  protected:
    [[noreturn]] void endProgram(int status) override { throw ProgramEnd{status}; }
};

class ScriptedConsole : private ScriptedStreams, public Console {
  public:
    explicit ScriptedConsole(const std::string& keyboard)
        : ScriptedStreams(keyboard), Console(in, out, err) {}

    /// Bytes sent to the screen so far.
    std::string screen() const { return out.str(); }
    /// Bytes sent to the error output so far.
    std::string errors() const { return err.str(); }
    /// What the keyboard still holds.
    std::string unread() {
        std::string rest;
        std::getline(in, rest, '\0');
        return rest;
    }
    /// Forgets the screen output so far (the line discipline is kept).
    void clearScreen() { out.str(""); }

  protected:
    [[noreturn]] void endProgram(int status) override { throw ProgramEnd{status}; }
};

}  // namespace h2oprops::testing
