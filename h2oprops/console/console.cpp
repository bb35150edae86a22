#include "h2oprops/console/console.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <vector>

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

std::string quoted(std::string_view text) {
    std::string result = "\"";
    result.append(text);
    result.push_back('"');
    return result;
}

// A real as typed: optional sign, digits with an optional point, and an
// optional exponent (E or D in either case with an optionally signed integer,
// or a bare sign directly followed by an integer, so that 1.5+3 is 1500).
// Returns the text in the form the C library reads, or nothing if the text is
// not a real.
bool normaliseReal(std::string_view text, std::string& normal) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    normal.clear();
    if (i < n && isSign(text[i])) normal.push_back(text[i++]);
    std::size_t mantissaDigits = 0;
    while (i < n && isDigit(text[i])) {
        normal.push_back(text[i++]);
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        normal.push_back(text[i++]);
        while (i < n && isDigit(text[i])) {
            normal.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i == n) return true;
    const char c = text[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        ++i;
        normal.push_back('E');
        if (i < n && isSign(text[i])) normal.push_back(text[i++]);
    } else if (isSign(c)) {
        normal.push_back('E');
        normal.push_back(text[i++]);
    } else {
        return false;
    }
    std::size_t exponentDigits = 0;
    while (i < n && isDigit(text[i])) {
        normal.push_back(text[i++]);
        ++exponentDigits;
    }
    return exponentDigits > 0 && i == n;
}

// Optional sign and decimal digits; `value` receives the number when it fits
// in 64 bits (saturated beyond, which is outside 32 bits anyway).
bool parseInteger(std::string_view text, std::int64_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && isSign(text[i])) negative = text[i++] == '-';
    if (i == text.size()) return false;
    std::int64_t magnitude = 0;
    constexpr std::int64_t cap = std::int64_t{1} << 40;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > cap) magnitude = cap;
    }
    value = negative ? -magnitude : magnitude;
    return true;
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
    out_.flush();
    afterOutput_ = true;
}

std::string Console::readLine() {
    if (afterOutput_) out_ << lineBreak;
    out_.flush();
    afterOutput_ = false;
    std::string line;
    if (!std::getline(in_, line)) fail("the input ended where a line was expected");
    // A line prepared on a system that ends lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

char Console::readCommand() {
    const std::string line = readLine();
    return line.empty() ? ' ' : line.front();
}

void Console::readValues(std::initializer_list<InputItem> items) {
    const std::vector<InputItem> list(items);
    std::size_t next = 0;  // the item that receives the next value
    // True right after a value: the next comma is its separator. False at the
    // start and after a comma: the next comma stands for a null value.
    bool afterValue = false;

    std::string line;  // nothing is read until an item needs a value
    std::size_t pos = 0;

    // Stores one typed value into an item of the list, read as that item's kind.
    auto store = [&](std::string_view text, const InputItem& item) {
        if (float* const* real = std::get_if<float*>(&item)) {
            std::string normal;
            if (!normaliseReal(text, normal)) {
                fail(quoted(text) +
                     " is not a real number: expected digits with an optional sign, point and "
                     "exponent");
            }
            // Rounded once to the nearest float: a value that underflows becomes
            // 0 or a subnormal; only one that rounds beyond the largest float
            // is out of range.
            const float value = std::strtof(normal.c_str(), nullptr);
            if (std::isinf(value)) {
                fail(quoted(text) + " is beyond the single-precision range (magnitude at most " +
                     "3.4028235E+38)");
            }
            **real = value;
        } else {
            std::int32_t* const integer = std::get<std::int32_t*>(item);
            std::int64_t value = 0;
            if (!parseInteger(text, value)) {
                fail(quoted(text) +
                     " is not an integer: expected an optional sign and decimal digits only");
            }
            if (value < INT32_MIN || value > INT32_MAX) {
                fail(quoted(text) + " is beyond the 32-bit integer range");
            }
            *integer = static_cast<std::int32_t>(value);
        }
    };

    while (next < list.size()) {
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        if (pos == line.size()) {
            // The end of a line is a blank; the values go on on the next line.
            line = readLine();
            pos = 0;
            continue;
        }
        const char c = line[pos];
        if (c == ',') {
            ++pos;
            if (afterValue) {
                afterValue = false;
            } else {
                ++next;  // null value: the item keeps what it holds
            }
            continue;
        }
        if (c == '/') return;  // every item not yet given keeps its value
        if (c == '\'' || c == '"' || c == '(') {
            const char close = c == '(' ? ')' : c;
            const std::size_t end = line.find(close, pos + 1);
            const std::string_view text =
                std::string_view(line).substr(pos, end == std::string::npos ? end : end + 1 - pos);
            fail(quoted(text) + (c == '(' ? " is a parenthesised pair" : " is a quoted text") +
                 " where a number was expected");
        }

        std::size_t end = pos;
        while (end < line.size() && !endsValue(line[end])) ++end;
        const std::string_view token = std::string_view(line).substr(pos, end - pos);
        pos = end;
        afterValue = true;

        const std::size_t star = token.find('*');
        if (star == std::string_view::npos) {
            store(token, list[next]);
            ++next;
            continue;
        }
        // A repeat r*v gives v to the next r items; r* alone gives r nulls.
        const std::string_view count = token.substr(0, star);
        const std::string_view value = token.substr(star + 1);
        std::int64_t repeat = 0;
        if (count.empty() || isSign(count.front()) || !parseInteger(count, repeat)) {
            fail("repeat count " + quoted(count) + " in " + quoted(token) +
                 " is not a positive integer");
        }
        if (repeat < 1)
            fail("repeat count " + quoted(count) + " in " + quoted(token) + " is below 1");
        if (repeat > INT32_MAX) {
            fail("repeat count " + quoted(count) + " in " + quoted(token) +
                 " is beyond the 32-bit integer range");
        }
        for (std::int64_t k = 0; k < repeat && next < list.size(); ++k, ++next) {
            if (!value.empty()) store(value, list[next]);
        }
    }
    // Whatever follows the value of the last item on its line is ignored.
}

void Console::stopProgram() {
    if (afterOutput_) out_ << lineBreak;
    out_ << "Stop - Program terminated." << lineBreak;
    afterOutput_ = false;
    endProgram(0);
    std::abort();  // an override of endProgram must not return
}

void Console::fail(std::string_view message) {
    err_ << "h2oprops: " << message << '\n';
    err_.flush();
    // Leave the user's terminal in normal attributes, nothing else.
    out_ << resetAttributes;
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
