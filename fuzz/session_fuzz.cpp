// The whole interactive program on an arbitrary keyboard script: command loop,
// dialogue, solver and screens, with the input from the fuzzer's bytes and the
// output rendered on an 80 by 25 terminal. Nothing is written beyond column 80
// or row 25, the screen never scrolls, only the sequences the screens use are
// sent, and the program ends with status 0 after Q and 1 after bad input or
// the end of the input, never otherwise.
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_loop.h"
#include "console/screens.h"
#include "fuzz_support.h"

using namespace h2oprops;
using namespace h2oprops::fuzz;

namespace {

// A keyboard that notes where in the screen output each Enter was pressed:
// the terminal echoes it as a move to column 1 of the next row.
class Keyboard : public std::streambuf {
  public:
    Keyboard(std::string_view keys, const std::ostringstream& screen,
             std::vector<std::size_t>& enters)
        : keys_(keys), screen_(screen), enters_(enters) {}

  protected:
    int_type underflow() override {
        return next_ < keys_.size() ? traits_type::to_int_type(keys_[next_]) : traits_type::eof();
    }
    int_type uflow() override {
        if (next_ >= keys_.size()) return traits_type::eof();
        const char c = keys_[next_++];
        if (c == '\n') enters_.push_back(screen_.str().size());
        return traits_type::to_int_type(c);
    }

  private:
    std::string_view keys_;
    std::size_t next_ = 0;
    const std::ostringstream& screen_;
    std::vector<std::size_t>& enters_;
};

class SessionConsole : public Console {
  public:
    SessionConsole(std::istream& in, std::ostringstream& out, std::ostringstream& err)
        : Console(in, out, err) {}

  protected:
    [[noreturn]] void endProgram(int status) override { throw ProgramEnd{status}; }
};

// Replays the screen output on an 80 by 25 terminal and checks every write.
void render(const std::string& out, const std::vector<std::size_t>& enters) {
    int row = 1;
    int column = 1;
    std::size_t enter = 0;
    // Enter pressed on the bottom row scrolls the screen: the user's doing
    // (blank lines typed at a prompt). Until the program next places the
    // cursor, its rows are then the terminal's, not its own.
    bool typedOff = false;
    for (std::size_t i = 0; i < out.size();) {
        while (enter < enters.size() && enters[enter] <= i) {
            if (row == 25) {
                typedOff = true;
            } else {
                ++row;
            }
            column = 1;
            ++enter;
        }
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == 0x1b) {
            require(i + 1 < out.size() && out[i + 1] == '[', "an escape is a control sequence");
            std::size_t j = i + 2;
            std::vector<int> numbers(1, 0);
            while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) {
                if (out[j] == ';') {
                    numbers.push_back(0);
                } else {
                    numbers.back() = numbers.back() * 10 + (out[j] - '0');
                    require(numbers.back() < 1000, "a sequence has small numbers");
                }
                ++j;
            }
            require(j < out.size(), "a control sequence is complete");
            const char final = out[j];
            if (final == 'f' || final == 'H') {
                row = numbers.size() >= 1 && numbers[0] > 0 ? numbers[0] : 1;
                column = numbers.size() >= 2 && numbers[1] > 0 ? numbers[1] : 1;
                require(row <= 25 && column <= 80, "the cursor is placed on the screen",
                        out.substr(i, j + 1 - i));
                typedOff = false;
            } else if (final == 'J') {
                require(numbers.size() == 1 && numbers[0] == 2, "only the whole screen is erased");
            } else if (final == 'm') {
                const int n = numbers[0];
                require(numbers.size() == 1 &&
                            (n == 0 || n == 1 || n == 31 || n == 33 || n == 36 || n == 37),
                        "only the renditions the screens use");
            } else {
                require(false, "only the sequences the screens use", out.substr(i, j + 1 - i));
            }
            i = j + 1;
            continue;
        }
        if (c == '\r') {
            column = 1;
        } else if (c == '\n') {
            require(row < 25 || typedOff, "the program never scrolls the screen");
            if (row < 25) ++row;
        } else if (c >= 0x20 && c != 0x7f && (c < 0x80 || c >= 0xc0)) {
            // A character: printable ASCII or the first byte of a UTF-8 glyph.
            require(row <= 25 && column <= 80, "no character beyond column 80 or row 25",
                    "row " + std::to_string(row) + " column " + std::to_string(column));
            ++column;
        } else {
            require(c >= 0x80 && c < 0xc0, "no control character but CR and LF reaches the screen");
        }
        ++i;
    }
}

bool isCalculation(char answer) {
    const std::string_view others = "QqHh123";
    return others.find(answer) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view keys(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::size_t> enters;
    Keyboard keyboard(keys, out, enters);
    std::istream in(&keyboard);
    SessionConsole console(in, out, err);
    StateRecord record;
    MessageLine messages;
    char lastAnswer = ' ';
    int status = -1;
    try {
        // The command loop as the program runs it; only the maximum number of
        // iterations is bounded, so that a typed 2000000000 costs the fuzzer
        // milliseconds instead of hours (the bound itself is the sweep test's).
        drawPropertiesFrame(console);
        for (;;) {
            lastAnswer = readCommandAnswer(console, record);
            if (isCalculation(lastAnswer)) {
                readInputDialogue(console, record);
                if (record.iterations > 50) record.iterations = 50;
                calculate(console, record, messages);
            } else {
                dispatchCommand(console, record, messages);
            }
        }
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    const std::string screen = out.str();
    render(screen, enters);
    if (status == 0) {
        require(lastAnswer == 'Q' || lastAnswer == 'q', "status 0 only after Q");
        require(err.str().empty(), "no message after Q", err.str());
        constexpr std::string_view stop = "Stop - Program terminated.\r\n";
        require(screen.size() >= stop.size() && screen.substr(screen.size() - stop.size()) == stop,
                "the program ends with its final text");
    } else {
        require(status == 1, "status 1 after bad input or the end of the input",
                std::to_string(status));
        requireFatalMessage(err.str());
    }
    return 0;
}
