// Free-form input on arbitrary bytes, into every item list the dialogue reads:
// either every item gets a finite value or keeps its own, or the program ends
// with status 1 and a one-line message, leaving the screen as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"

using namespace h2oprops;
using namespace h2oprops::fuzz;

namespace {

constexpr float untouched = 1234.5f;  // what an item holds before the read
constexpr std::int32_t untouchedInteger = -77;

// The plain form of a real's reading, kept as the reference for the one the
// console uses, which reads a value of any length character by character: the
// whole text rewritten in the C library's form and rounded once by strtof.
bool referenceReal(std::string_view text, float& value) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto sign = [](char c) { return c == '+' || c == '-'; };
    std::string normal;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && sign(text[i])) normal.push_back(text[i++]);
    std::size_t mantissa = 0;
    while (i < n && digit(text[i])) normal.push_back(text[i++]), ++mantissa;
    if (i < n && text[i] == '.') {
        normal.push_back(text[i++]);
        while (i < n && digit(text[i])) normal.push_back(text[i++]), ++mantissa;
    }
    if (mantissa == 0) return false;
    if (i < n) {
        const char c = text[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            ++i;
            normal.push_back('E');
            if (i < n && sign(text[i])) normal.push_back(text[i++]);
        } else if (sign(c)) {
            normal.push_back('E');
            normal.push_back(text[i++]);
        } else {
            return false;
        }
        std::size_t exponent = 0;
        while (i < n && digit(text[i])) normal.push_back(text[i++]), ++exponent;
        if (exponent == 0 || i != n) return false;
    }
    value = std::strtof(normal.c_str(), nullptr);
    return true;
}

// The first value typed, when it stands alone at the start of the first line
// and is no repeat: what the first item must receive.
bool firstValue(std::string_view typed, std::string_view& token) {
    std::string_view line = typed.substr(0, typed.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',' &&
           line[end] != '/') {
        ++end;
    }
    token = line.substr(start, end - start);
    if (token.empty() || token.find('*') != std::string_view::npos) return false;
    const char c = token.front();
    return c != '\'' && c != '"' && c != '(';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the prompt, the rest is typed.
    const std::string_view typed(reinterpret_cast<const char*>(data) + 1, size - 1);
    FuzzConsole console(typed);
    float r[4] = {untouched, untouched, untouched, untouched};
    std::int32_t n[2] = {untouchedInteger, untouchedInteger};
    try {
        switch (data[0] % 5) {
            case 0:  // P, T, VOLUME, FLAG
                console.readValues({&r[0], &r[1], &r[2], &n[0]});
                break;
            case 1:  // the second choice of FLAG 1 and 2, and its value
                console.readValues({&n[0], &r[0]});
                break;
            case 2:  // FLAG 3: RHO, h, tolerance, max # iter
                console.readValues({&r[0], &r[1], &r[2], &n[0]});
                break;
            case 3:  // FLAG 4 to 7: RHO or h, tolerance, max # iter
                console.readValues({&r[0], &r[1], &n[0]});
                break;
            default:  // the same list twice: two prompts in a row
                console.readValues({&r[0], &r[1], &n[0]});
                console.readValues({&r[2], &r[3], &n[1]});
                break;
        }
    } catch (const ProgramEnd& end) {
        require(end.status == 1, "unreadable input ends with status 1");
        requireFatalMessage(console.errors());
        require(console.screen() == "\x1b[0m", "only normal attributes reach the screen",
                console.screen());
        return 0;
    }
    require(console.errors().empty(), "a complete read writes no message", console.errors());
    require(console.screen().empty(), "a read writes nothing on the screen", console.screen());
    for (const float x : r) require(std::isfinite(x), "every real read is finite");
    std::string_view token;
    if (data[0] % 5 != 1 && firstValue(typed, token)) {
        float expected = 0;
        require(referenceReal(token, expected), "only a real is read as one", token);
        require(std::memcmp(&expected, &r[0], sizeof expected) == 0,
                "a real rounds as its whole text does", token);
    }
    return 0;
}
