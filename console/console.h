// The console layer: line discipline, value field formats and keyboard input.
//
// Texts are held as code page 437 bytes; the console writes the seven non-ASCII
// characters the screens use as UTF-8. Line breaks are emitted before a line,
// never after it, so that each screen positions its text exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

namespace h2oprops {

/// One item of a free-form read: a real or an integer variable.
using InputItem = std::variant<float*, std::int32_t*>;

class Console {
  public:
    Console(std::istream& in, std::ostream& out, std::ostream& err);
    virtual ~Console() = default;

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    /// CR LF first when a line has been written since the last read, then the
    /// text (code page 437, may hold escape sequences).
    void writeLine(std::string_view text);

    /// The typed line without its line end (and without a trailing CR). CR LF
    /// is emitted first when output came since the last read. The end of the
    /// input is fatal, and so is an input that cannot be read. The line is
    /// held whole; the two reads below keep only what they need of a line,
    /// whatever its length.
    std::string readLine();

    /// The first character of the line read; a blank for an empty line.
    char readCommand();

    /// Free-form input into the items, in order. Unreadable input is fatal.
    void readValues(std::initializer_list<InputItem> items);

    /// CR LF when needed, "Stop - Program terminated." and CR LF, exit status 0.
    [[noreturn]] void stopProgram();

    /// The fatal end of unreadable input: ESC[0m on the screen (and, on a
    /// terminal, the cursor on a cleared bottom row), then the message (after
    /// "h2oprops: ") on the error output, exit status 1.
    [[noreturn]] void fail(std::string_view message);

    /// Whether the screen output is a terminal, where a fatal message must
    /// start on a fresh line rather than where the cursor stands in a table.
    void setOnTerminal(bool onTerminal) { onTerminal_ = onTerminal; }

    /// A line of the error output is at most this wide, "h2oprops: " included,
    /// so that it never wraps over the screen.
    static constexpr std::size_t messageWidth = 79;

  protected:
    /// Ends the program with the status, once the output is flushed. The only
    /// way out of the console; a harness that replays whole sessions in one
    /// process overrides it.
    [[noreturn]] virtual void endProgram(int status);

  private:
    /// The typed line is read one character at a time: `current_` holds the
    /// character at the reading position, or `endOfLine` once the line feed
    /// (or the end of the input) is reached.
    static constexpr int endOfLine = -1;

    /// Starts the next typed line (CR LF first after output); at the end of
    /// the input the program ends.
    void beginLine();
    /// Moves to the next character of the line; never beyond its end.
    void advance();
    /// Makes a byte read the current character: a line feed, or a CR right
    /// before one or before the end of the input, ends the line.
    void take(char c);
    /// Reads the rest of the line, keeping none of it.
    void skipRestOfLine();
    /// One byte of the input, or false at its end. A read error is fatal.
    bool readByte(char& c);
    /// Flushes the screen output; a failed write ends the program.
    void flushOutput();

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    bool afterOutput_ = false;  // a line has been written since the last read
    int current_ = endOfLine;
    int pending_ = endOfLine;  // a byte read ahead after a CR, or none
    bool inputEnded_ = false;  // the end of the input was met; nothing is read after it
    bool onTerminal_ = false;  // the screen output is a terminal
};

/// A real in a field of w columns with d significant digits (w.d).
std::string formatReal(float x, int w, int d);

/// An integer in a field of w columns.
std::string formatInteger(std::int32_t value, int w);

/// A text in a field of w columns: cut to w, or blanks in front.
std::string formatText(std::string_view text, int w);

/// The UTF-8 form of a code page 437 text as it goes to the terminal.
std::string toTerminal(std::string_view cp437);

}  // namespace h2oprops
