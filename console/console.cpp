#include "console/console.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "h2oprops/solver/typed_real.h"

namespace h2oprops {

namespace {

constexpr std::string_view lineBreak = "\r\n";
constexpr std::string_view clearScreen = "\x1b[2J";
constexpr std::string_view cursorHome = "\x1b[H";
constexpr std::string_view resetAttributes = "\x1b[0m";

// ECMA-48 terminals erase on ESC[2J but leave the cursor where it was; the
// screens are laid out from row 1, so every clear is followed by a home.
std::string withCursorHome(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 8);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t found = text.find(clearScreen, pos);
        if (found == std::string_view::npos) break;
        const std::size_t end = found + clearScreen.size();
        result.append(text.substr(pos, end - pos));
        if (text.substr(end, cursorHome.size()) != cursorHome) result.append(cursorHome);
        pos = end;
    }
    result.append(text.substr(pos));
    return result;
}

// ---------------------------------------------------------------------------
// Free-form input

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSign(char c) {
    return c == '+' || c == '-';
}
bool endsValue(char c) {
    return isBlank(c) || c == ',' || c == '/';
}

// The first bytes of an offending text, as a fatal message quotes them: at
// most 40 columns, whatever the length of the text, so that a message is one
// short line.
class Excerpt {
  public:
    static constexpr std::size_t columns = 40;

    void add(char c) {
        if (bytes_.size() <= columns) bytes_.push_back(c);
    }
    /// Whether bytes beyond those kept were added: no more are needed then.
    bool full() const { return bytes_.size() > columns; }

    /// The text in double quotes, in at most `budget` columns between them.
    /// Control characters and bytes outside printable ASCII are written as
    /// \xHH, so nothing typed reaches the terminal as a control sequence; a
    /// text cut short ends in "...".
    std::string quoted(std::size_t budget) const {
        budget = std::min(budget, columns);
        std::string shown;
        bool cut = false;
        const std::size_t whole = width();
        const bool fits = !full() && whole <= budget;
        const std::size_t room = fits ? budget : (budget > 3 ? budget - 3 : 0);
        for (const char c : bytes_) {
            const std::string piece = escaped(c);
            if (shown.size() + piece.size() > room) {
                cut = true;
                break;
            }
            shown += piece;
        }
        if (cut || !fits) shown += "...";
        return '"' + shown + '"';
    }

  private:
    static std::string escaped(char c) {
        static constexpr char hex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') return std::string{'\\', c};
        if (byte >= 0x20 && byte < 0x7f) return std::string(1, c);
        return std::string{'\\', 'x', hex[byte >> 4], hex[byte & 0xf]};
    }
    // The columns the kept bytes take, escapes included.
    std::size_t width() const {
        std::size_t w = 0;
        for (const char c : bytes_) w += escaped(c).size();
        return w;
    }

    std::string bytes_;
};

// The text of a fatal message (after "h2oprops: "): the excerpt quoted, then
// what is wrong with it, cut so that the whole line fits the message width.
std::string quotedMessage(const Excerpt& text, std::string_view problem) {
    constexpr std::size_t programName = std::string_view("h2oprops: ").size();
    const std::size_t fixed = programName + problem.size() + 2;
    const std::size_t budget = fixed < Console::messageWidth ? Console::messageWidth - fixed : 0;
    return text.quoted(budget) + std::string(problem);
}

// One typed value, analysed as it is read, keeping only what its value and a
// message need: whether it is an integer (optional sign and decimal digits)
// and its value saturated beyond 32 bits, whether it is a real and enough of
// its digits to round it exactly.
//
// A real is an optional sign, digits with an optional point, and an optional
// exponent (E or D in either case with an optionally signed integer, or a bare
// sign directly followed by an integer, so that 1.5+3 is 1500).
class NumberText {
  public:
    void add(char c) {
        ++length_;
        addToInteger(c);
        addToReal(c);
    }

    bool empty() const { return length_ == 0; }
    bool startsWithSign() const { return startsWithSign_; }

    /// The integer, saturated beyond 32 bits, or false when the text is none.
    bool integer(std::int64_t& value) const {
        if (integerState_ != IntegerState::Digits) return false;
        value = integerNegative_ ? -magnitude_ : magnitude_;
        return true;
    }

    bool isReal() const {
        return realState_ == RealState::ExponentDigits ||
               ((realState_ == RealState::Whole || realState_ == RealState::Fraction) &&
                mantissaDigits_ > 0);
    }

    /// The real rounded once to the nearest float: a value that underflows
    /// becomes 0 or a subnormal, one beyond the largest float an infinity.
    float real() const {
        // 0.DDD...E(scale + exponent) holds the value; the kept digits and a
        // final 1 for any non-zero digit dropped round exactly like the whole
        // text, since no halfway point between floats has that many digits.
        std::int64_t power = scale_ + (exponentNegative_ ? -exponent_ : exponent_);
        power = std::clamp<std::int64_t>(power, -100000, 100000);
        std::string normal = realNegative_ ? "-0." : "0.";
        normal += significant_.empty() ? "0" : significant_;
        if (dropped_) normal.push_back('1');
        normal.push_back('E');
        normal += std::to_string(power);
        float value = 0;
        readNearestFloat(normal, value);
        return value;
    }

  private:
    enum class IntegerState { Start, Sign, Digits, Invalid };
    enum class RealState {
        Start,
        Sign,
        Whole,           // digits before a point
        Fraction,        // after the point
        ExponentMark,    // after E or D
        ExponentSign,    // after the exponent's sign
        ExponentDigits,  // digits of the exponent
        Invalid
    };

    // Far beyond any exponent that still gives a finite non-zero float with
    // the digits kept; saturating there keeps the arithmetic in range.
    static constexpr std::int64_t exponentCap = std::int64_t{1} << 50;
    static constexpr std::size_t keptDigits = 200;
    // Beyond 32 bits either way; saturating there is enough to tell.
    static constexpr std::int64_t integerCap = std::int64_t{1} << 40;

    void addToInteger(char c) {
        switch (integerState_) {
            case IntegerState::Start:
                if (isSign(c)) {
                    startsWithSign_ = true;
                    integerNegative_ = c == '-';
                    integerState_ = IntegerState::Sign;
                    return;
                }
                [[fallthrough]];
            case IntegerState::Sign:
            case IntegerState::Digits:
                if (!isDigit(c)) {
                    integerState_ = IntegerState::Invalid;
                    return;
                }
                integerState_ = IntegerState::Digits;
                magnitude_ = std::min(magnitude_ * 10 + (c - '0'), integerCap);
                return;
            case IntegerState::Invalid:
                return;
        }
    }

    void mantissaDigit(char c, bool inFraction) {
        ++mantissaDigits_;
        if (significant_.empty() && c == '0') {
            // A leading zero: only after the point does it move the value.
            if (inFraction) --scale_;
            return;
        }
        if (significant_.size() < keptDigits) {
            significant_.push_back(c);
        } else if (c != '0') {
            dropped_ = true;
        }
        if (!inFraction) ++scale_;
    }

    void addToReal(char c) {
        const bool exponentMark = c == 'E' || c == 'e' || c == 'D' || c == 'd';
        switch (realState_) {
            case RealState::Start:
                if (isSign(c)) {
                    realNegative_ = c == '-';
                    realState_ = RealState::Sign;
                    return;
                }
                [[fallthrough]];
            case RealState::Sign:
            case RealState::Whole:
                if (isDigit(c)) {
                    mantissaDigit(c, false);
                    realState_ = RealState::Whole;
                } else if (c == '.') {
                    realState_ = RealState::Fraction;
                } else if (realState_ == RealState::Whole) {
                    startExponent(c, exponentMark);
                } else {
                    realState_ = RealState::Invalid;
                }
                return;
            case RealState::Fraction:
                if (isDigit(c)) {
                    mantissaDigit(c, true);
                } else if (mantissaDigits_ > 0) {
                    startExponent(c, exponentMark);
                } else {
                    realState_ = RealState::Invalid;
                }
                return;
            case RealState::ExponentMark:
                if (isSign(c)) {
                    exponentNegative_ = c == '-';
                    realState_ = RealState::ExponentSign;
                    return;
                }
                [[fallthrough]];
            case RealState::ExponentSign:
            case RealState::ExponentDigits:
                if (!isDigit(c)) {
                    realState_ = RealState::Invalid;
                    return;
                }
                realState_ = RealState::ExponentDigits;
                exponent_ = std::min(exponent_ * 10 + (c - '0'), exponentCap);
                return;
            case RealState::Invalid:
                return;
        }
    }

    void startExponent(char c, bool exponentMark) {
        if (exponentMark) {
            realState_ = RealState::ExponentMark;
        } else if (isSign(c)) {
            exponentNegative_ = c == '-';
            realState_ = RealState::ExponentSign;
        } else {
            realState_ = RealState::Invalid;
        }
    }

    std::size_t length_ = 0;
    bool startsWithSign_ = false;

    IntegerState integerState_ = IntegerState::Start;
    bool integerNegative_ = false;
    std::int64_t magnitude_ = 0;

    RealState realState_ = RealState::Start;
    bool realNegative_ = false;
    std::size_t mantissaDigits_ = 0;
    std::string significant_;  // from the first non-zero digit, at most keptDigits
    bool dropped_ = false;     // a non-zero digit beyond those kept
    std::int64_t scale_ = 0;   // the value is 0.significant times 10^scale
    bool exponentNegative_ = false;
    std::int64_t exponent_ = 0;
};

// A typed item up to its separator: a value, or a repeat r*v, whose count is
// the text before the first asterisk and whose value the text after it.
struct TypedItem {
    Excerpt text;       // the whole item
    bool star = false;  // a repeat
    NumberText head;    // the whole item, or the count of a repeat
    Excerpt headText;   // the count of a repeat
    NumberText value;   // the value of a repeat
    Excerpt valueText;  // the value of a repeat

    void add(char c) {
        text.add(c);
        if (star) {
            value.add(c);
            valueText.add(c);
        } else if (c == '*') {
            star = true;
        } else {
            head.add(c);
            headText.add(c);
        }
    }
};

// The message of a repeat count that is not one: the count and the whole
// item quoted; the count takes at most half of the room the line leaves, the
// item the rest.
std::string repeatMessage(const TypedItem& item, std::string_view problem) {
    constexpr std::string_view before = "repeat count ";
    constexpr std::string_view middle = " in ";
    const std::size_t fixed =
        std::string_view("h2oprops: ").size() + before.size() + middle.size() + problem.size() + 4;
    const std::size_t room = fixed < Console::messageWidth ? Console::messageWidth - fixed : 0;
    const std::string count = item.headText.quoted(room / 2);
    return std::string(before) + count + std::string(middle) +
           item.text.quoted(room - (count.size() - 2)) + std::string(problem);
}

// ---------------------------------------------------------------------------
// Real field

// The significant digits of |x| (at most 16, exact value truncated, trailing
// zeros dropped) and E such that |x| = 0.D1D2... times 10^E. Zero gives "0", 0.
void decimalDigits(float x, std::string& digits, int& exponent) {
    if (x == 0.0f) {
        digits = "0";
        exponent = 0;
        return;
    }
    // Every float has a finite decimal expansion of at most 112 significant
    // digits; printing 120 of them gives it exactly.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.119e", std::fabs(static_cast<double>(x)));
    digits.clear();
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (isDigit(*p) && digits.size() < 16) digits.push_back(*p);
    }
    exponent = std::atoi(p + 1) + 1;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// A value field of w columns: the text right-justified, or w asterisks when it
// does not fit.
std::string valueField(const std::string& text, int w) {
    const std::size_t width = w > 0 ? static_cast<std::size_t>(w) : 0;
    if (text.size() > width) return std::string(width, '*');
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace

Console::Console(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in), out_(out), err_(err) {}

void Console::writeLine(std::string_view text) {
    if (afterOutput_) out_ << lineBreak;
    out_ << toTerminal(withCursorHome(text));
    flushOutput();
    afterOutput_ = true;
}

std::string Console::readLine() {
    beginLine();
    std::string line;
    while (current_ != endOfLine) {
        line.push_back(static_cast<char>(current_));
        advance();
    }
    return line;
}

char Console::readCommand() {
    beginLine();
    const char command = current_ == endOfLine ? ' ' : static_cast<char>(current_);
    skipRestOfLine();
    return command;
}

void Console::readValues(std::initializer_list<InputItem> items) {
    const std::vector<InputItem> list(items);
    std::size_t next = 0;  // the item that receives the next value
    // True right after a value: the next comma is its separator. False at the
    // start and after a comma: the next comma stands for a null value.
    bool afterValue = false;
    bool inLine = false;  // nothing is read until an item needs a value

    // Stores one typed value into an item of the list, read as that item's kind.
    auto store = [&](const NumberText& number, const Excerpt& text, const InputItem& item) {
        if (float* const* real = std::get_if<float*>(&item)) {
            if (!number.isReal()) fail(quotedMessage(text, " is not a real number"));
            // Rounded once to the nearest float: a value that underflows becomes
            // 0 or a subnormal; only one that rounds beyond the largest float
            // is out of range.
            const float value = number.real();
            if (std::isinf(value)) {
                fail(quotedMessage(text, " is beyond the single-precision range"));
            }
            **real = value;
        } else {
            std::int32_t* const integer = std::get<std::int32_t*>(item);
            std::int64_t value = 0;
            if (!number.integer(value)) fail(quotedMessage(text, " is not an integer"));
            if (value < INT32_MIN || value > INT32_MAX) {
                fail(quotedMessage(text, " is beyond the 32-bit integer range"));
            }
            *integer = static_cast<std::int32_t>(value);
        }
    };

    while (next < list.size()) {
        while (inLine && isBlank(static_cast<char>(current_))) advance();
        if (!inLine || current_ == endOfLine) {
            // The end of a line is a blank; the values go on on the next line.
            beginLine();
            inLine = true;
            continue;
        }
        const char c = static_cast<char>(current_);
        if (c == ',') {
            advance();
            if (afterValue) {
                afterValue = false;
            } else {
                ++next;  // null value: the item keeps what it holds
            }
            continue;
        }
        if (c == '/') break;  // every item not yet given keeps its value
        if (c == '\'' || c == '"' || c == '(') {
            const char close = c == '(' ? ')' : c;
            Excerpt text;
            text.add(c);
            advance();
            while (current_ != endOfLine && !text.full()) {
                const char inside = static_cast<char>(current_);
                text.add(inside);
                advance();
                if (inside == close) break;
            }
            fail(quotedMessage(text, c == '(' ? " is a parenthesised pair, not a number"
                                              : " is a quoted text, not a number"));
        }

        TypedItem token;
        while (current_ != endOfLine && !endsValue(static_cast<char>(current_))) {
            token.add(static_cast<char>(current_));
            advance();
        }
        afterValue = true;

        if (!token.star) {
            store(token.head, token.text, list[next]);
            ++next;
            continue;
        }
        // A repeat r*v gives v to the next r items; r* alone gives r nulls.
        std::int64_t repeat = 0;
        if (token.head.empty() || token.head.startsWithSign() || !token.head.integer(repeat)) {
            fail(repeatMessage(token, " is not a positive integer"));
        }
        if (repeat < 1) fail(repeatMessage(token, " is below 1"));
        if (repeat > INT32_MAX) fail(repeatMessage(token, " is beyond the 32-bit integer range"));
        for (std::int64_t k = 0; k < repeat && next < list.size(); ++k, ++next) {
            if (!token.value.empty()) store(token.value, token.valueText, list[next]);
        }
    }
    // Whatever follows the value of the last item on its line is ignored.
    if (inLine) skipRestOfLine();
}

void Console::beginLine() {
    if (afterOutput_) out_ << lineBreak;
    flushOutput();
    afterOutput_ = false;
    if (inputEnded_) fail("the input ended where a line was expected");
    char c = 0;
    if (!readByte(c)) {
        inputEnded_ = true;
        fail("the input ended where a line was expected");
    }
    take(c);
}

void Console::advance() {
    if (current_ == endOfLine) return;
    char c = 0;
    if (readByte(c)) {
        take(c);
    } else {
        inputEnded_ = true;
        current_ = endOfLine;
    }
}

void Console::take(char c) {
    current_ = static_cast<unsigned char>(c);
    if (c == '\n') {
        current_ = endOfLine;
    } else if (c == '\r') {
        // A line prepared on a system that ends lines with CR LF: a CR right
        // before the line feed (or the end of the input) belongs to the line end.
        char after = 0;
        if (!readByte(after)) {
            inputEnded_ = true;
            current_ = endOfLine;
        } else if (after == '\n') {
            current_ = endOfLine;
        } else {
            pending_ = static_cast<unsigned char>(after);
        }
    }
}

void Console::skipRestOfLine() {
    while (current_ != endOfLine) advance();
}

bool Console::readByte(char& c) {
    if (pending_ != endOfLine) {
        c = static_cast<char>(pending_);
        pending_ = endOfLine;
        return true;
    }
    std::streambuf* const source = in_.rdbuf();
    if (source == nullptr) return false;
    int got = std::char_traits<char>::eof();
    std::string reason;
    try {
        got = source->sbumpc();
    } catch (const std::ios_base::failure& failure) {
        // A file stream reports a failed read (a directory, a closed
        // descriptor) by an exception that carries the system's error.
        reason = failure.code().category() == std::iostream_category() ? std::string(failure.what())
                                                                       : failure.code().message();
    }
    if (!reason.empty()) {
        const std::string text = "cannot read the input: " + reason;
        fail(text.substr(0, messageWidth - std::string_view("h2oprops: ").size()));
    }
    if (got == std::char_traits<char>::eof()) return false;
    c = std::char_traits<char>::to_char_type(got);
    return true;
}

void Console::flushOutput() {
    errno = 0;
    out_.flush();
    if (out_.good()) return;
    // Nothing more reaches the screen: going on would compute for no one and
    // end with a status that claims success.
    const int error = errno;
    std::string text = "h2oprops: cannot write the screen output";
    if (error != 0) text += ": " + std::error_code(error, std::generic_category()).message();
    err_ << text.substr(0, messageWidth) << '\n';
    err_.flush();
    endProgram(1);
    std::abort();  // an override of endProgram must not return
}

void Console::stopProgram() {
    if (afterOutput_) out_ << lineBreak;
    out_ << "Stop - Program terminated." << lineBreak;
    afterOutput_ = false;
    flushOutput();
    endProgram(0);
    std::abort();  // an override of endProgram must not return
}

void Console::fail(std::string_view message) {
    // Leave the user's terminal in normal attributes and, where the screen is
    // one, the cursor at the start of the cleared bottom row, so the message
    // and the shell's prompt after it do not land inside a table.
    out_ << resetAttributes;
    if (onTerminal_) out_ << "\x1b[25;1f\x1b[2K";
    out_.flush();
    err_ << "h2oprops: " << message << '\n';
    err_.flush();
    endProgram(1);
    std::abort();  // an override of endProgram must not return
}

void Console::endProgram(int status) {
    out_.flush();
    err_.flush();
    std::exit(status);
}

std::string formatReal(float x, int w, int d) {
    // An undefined value is named, never shown with digits.
    if (std::isnan(x)) return valueField("NaN", w);
    if (std::isinf(x)) return valueField(x > 0 ? "Infinity" : "-Infinity", w);

    const bool negative = x < 0.0f;  // -0 shows as 0
    std::string digits;
    int exponent = 0;
    decimalDigits(x, digits, exponent);

    // The form is chosen on the unrounded exponent.
    const bool fixed = exponent >= 0 && exponent <= d;

    // Round half up to the shown digits, single precision holding seven.
    const std::size_t kept = static_cast<std::size_t>(std::max(0, std::min(d, 7)));
    std::string rounded = digits.substr(0, std::min(kept, digits.size()));
    bool carriedOut = false;
    if (digits.size() > kept && digits[kept] >= '5') {
        std::size_t i = rounded.size();
        for (;;) {
            if (i == 0) {
                carriedOut = true;
                break;
            }
            --i;
            if (rounded[i] == '9') {
                rounded[i] = '0';
            } else {
                ++rounded[i];
                break;
            }
        }
        if (carriedOut) {
            rounded.assign(1, '1');
            ++exponent;
        }
    }
    // Digits beyond those kept are zeros.
    auto digit = [&rounded](int i) {
        return i < static_cast<int>(rounded.size()) ? rounded[static_cast<std::size_t>(i)] : '0';
    };

    std::string text = negative ? "-" : "";
    if (fixed) {
        // After a carry one more digit stands before the point and, where a
        // decimal is left, one decimal fewer after it.
        const int before = exponent;
        const int decimals = std::max(0, d - exponent);
        for (int i = 0; i < before; ++i) text.push_back(digit(i));
        text.push_back('.');
        for (int i = 0; i < decimals; ++i) text.push_back(digit(before + i));
        text.append("    ");
    } else {
        text.push_back('.');
        for (int i = 0; i < d; ++i) text.push_back(digit(i));
        text.push_back('E');
        text.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) text.push_back('0');
        text.append(std::to_string(magnitude));
    }
    return valueField(text, w);
}

std::string formatInteger(std::int32_t value, int w) {
    return valueField(std::to_string(value), w);
}

std::string formatText(std::string_view text, int w) {
    const std::size_t width = w > 0 ? static_cast<std::size_t>(w) : 0;
    if (text.size() >= width) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string toTerminal(std::string_view cp437) {
    std::string utf8;
    utf8.reserve(cp437.size() + 16);
    for (const char c : cp437) {
        switch (static_cast<unsigned char>(c)) {
            case 0xCD:
                utf8 += "\u2550";
                break;  // box drawings double horizontal
            case 0xB3:
                utf8 += "\u2502";
                break;  // box drawings light vertical
            case 0xC4:
                utf8 += "\u2500";
                break;  // box drawings light horizontal
            case 0xDE:
                utf8 += "\u2590";
                break;  // right half block
            case 0xF8:
                utf8 += "\u00B0";
                break;  // degree sign
            case 0xE6:
                utf8 += "\u00B5";
                break;  // micro sign
            case 0xE1:
                utf8 += "\u00DF";
                break;  // sharp s, the symbol beta
            default:
                utf8.push_back(c);
                break;
        }
    }
    return utf8;
}

}  // namespace h2oprops
