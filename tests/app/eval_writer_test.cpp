// The shortcuts of the batch answers' writer: every one for numbers (zero,
// small whole numbers, a repeat copied from the first time it was written, a
// minus sign before the digits of the magnitude) spells a float as
// std::to_chars spells it, and message lines lose their blanks as a plain
// search would take them off.
#include <gtest/gtest.h>

#ifdef H2O_EVAL_SOURCES_LINKED

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/eval/batch.h"
#include "app/eval/cells.h"
#include "app/eval/json.h"
#include "app/eval/output_text.h"

namespace {

using h2oprops::batch::appendDecimal;
using h2oprops::batch::Decimals;
using h2oprops::batch::OutputText;

std::string reference(float x) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

// Floats over every exponent and both signs, the edges of the type among them.
std::vector<float> sample() {
    std::vector<float> out = {0.0f,
                              -0.0f,
                              1.0f,
                              9999.0f,
                              10000.0f,
                              99999.0f,
                              16777216.0f,
                              0.5f,
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::max(),
                              std::nextafter(10000.0f, 0.0f)};
    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 40009u) {
        out.push_back(std::bit_cast<float>(bits));
        out.push_back(-std::bit_cast<float>(bits));
    }
    return out;
}

TEST(EvalDecimals, WholeNumbersAreWrittenAsToChars) {
    OutputText out;
    Decimals decimals;
    for (int n = -10001; n <= 10001; ++n) {
        const float x = static_cast<float>(n);
        out.clear();
        appendDecimal(out, x);
        out += ' ';
        decimals.append(out, x);
        ASSERT_EQ(out.view(), reference(x) + " " + reference(x)) << n;
    }
}

// The digits are laid out as to_chars lays them out (fixed or scientific,
// whichever is shorter, the fixed one on a tie; a fixed whole number written
// exactly). Where a layout turns into another: the floats on either side of
// every power of ten and of two, whose digit counts and exponents change
// there, and every 4099th float besides; each written into a room filled
// beforehand, so that a layout that leaves a byte of scratch inside the
// number, or writes past the room, shows. build/decimal_check takes every
// float.
TEST(EvalDecimals, LayoutsMatchToCharsWhereTheyChange) {
    std::vector<float> xs;
    auto around = [&xs](float x) {
        float below = x, above = x;
        for (int i = 0; i < 40; ++i) {
            xs.push_back(below);
            xs.push_back(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
        }
    };
    for (int k = -45; k <= 38; ++k)
        around(std::strtof(("1e" + std::to_string(k)).c_str(), nullptr));
    for (int k = -149; k <= 127; ++k) around(std::ldexp(1.0f, k));
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 4099u) {
        xs.push_back(std::bit_cast<float>(bits));
    }
    for (const float magnitude : xs) {
        if (!std::isfinite(magnitude) || magnitude == 0) continue;
        for (const float x : {magnitude, -magnitude}) {
            char room[h2oprops::batch::decimalRoom + 8];
            std::fill(std::begin(room), std::end(room), '#');
            char* end = h2oprops::batch::nonZeroDecimal(room, x);
            ASSERT_EQ(std::string(room, end), reference(x)) << std::bit_cast<std::uint32_t>(x);
            ASSERT_TRUE(std::all_of(room + h2oprops::batch::decimalRoom, std::end(room),
                                    [](char c) { return c == '#'; }))
                << std::bit_cast<std::uint32_t>(x);
        }
    }
}

TEST(EvalDecimals, RepeatsAndNegativesMatchToCharsInOneText) {
    // One text, as an answer is: each value, its negative and itself again,
    // so that the second and third are copies of the first.
    const std::vector<float> xs = sample();
    for (std::size_t start = 0; start < xs.size(); start += 40) {
        OutputText out;
        Decimals decimals;
        std::string expected;
        for (std::size_t i = start; i < std::min(xs.size(), start + 40); ++i) {
            for (const float x : {xs[i], -xs[i], xs[i]}) {
                decimals.append(out, x);
                out += ',';
                expected += reference(x) + ",";
            }
        }
        ASSERT_EQ(out.view(), expected);
    }
}

// What is kept is the digits, not their place: they hold in another text, in
// a text cleared or cut, and after text written where a number was.
TEST(EvalDecimals, KeptDigitsHoldInAnyText) {
    const float x = 3054.1663f, y = -0.007318999f;
    OutputText a, b;
    Decimals decimals;
    decimals.append(a, x);
    decimals.append(a, y);
    // Another text.
    b += "12345678901234567890";
    decimals.append(b, y);
    decimals.append(b, x);
    EXPECT_EQ(b.view(), "12345678901234567890" + reference(y) + reference(x));
    // Text taken back, then other text where the number was.
    a.clear();
    a += "xxxxxxxxxxxxxxxxxxxxxxxx";
    decimals.append(a, x);
    EXPECT_EQ(a.view(), "xxxxxxxxxxxxxxxxxxxxxxxx" + reference(x));
    // The last digit of x taken back: a repeat of x is written whole.
    a.pop_back();
    a += "yyyy";
    decimals.append(a, y);
    decimals.append(a, x);
    const std::string cut = reference(x).substr(0, reference(x).size() - 1);
    EXPECT_EQ(a.view(), "xxxxxxxxxxxxxxxxxxxxxxxx" + cut + "yyyy" + reference(y) + reference(x));
}

TEST(EvalDecimals, MoreValuesThanTheTableHolds) {
    // Far more distinct values than the slots: a slot holds the last value
    // that came to it, and every value is written as to_chars writes it.
    OutputText out;
    Decimals decimals;
    std::string expected;
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= 1000; ++i) {
            const float x = 1.0f / static_cast<float>(i);
            // Zeros of both signs between them, whose slot others take.
            for (const float y : {x, i % 7 == 0 ? 0.0f : -x, -0.0f}) {
                decimals.append(out, y);
                out += ' ';
                expected += reference(y) + " ";
            }
        }
    }
    EXPECT_EQ(out.view(), expected);
}

// A state's groups in text go through a cursor of their own: each value
// row holds what to_chars writes, or nan, inf and -inf, whatever comes
// before it in the group (a repeat, its negative, a zero of either sign).
TEST(EvalWriter, TextGroupsSpellEveryValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {3054.1663f, -3054.1663f, 3054.1663f, std::nanf(""),
                            inf,        -inf,        -0.0f,      0.0f,
                            1.0f,       -2.5e-7f,    1e20f,      123456784.0f};
    h2oprops::batch::StateAnswer answer;
    const auto fields = h2oprops::propertyFields();
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const float x = values[i % std::size(values)];
        answer.record.properties.*fields[i].member = x;
        expected.push_back(std::isnan(x)   ? "nan"
                           : std::isinf(x) ? (x < 0 ? "-inf" : "inf")
                                           : reference(x));
    }
    std::ostringstream out, err;
    h2oprops::batch::Writer writer(h2oprops::batch::Format::Text, out, err);
    writer.write(answer, h2oprops::batch::Place{{}, 1});
    std::istringstream lines(out.str());
    std::size_t checked = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, value;
        words >> name >> value;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (name != fields[i].info.name) continue;
            EXPECT_EQ(value, expected[i]) << name;
            ++checked;
        }
    }
    EXPECT_EQ(checked, fields.size());
}

// A text row's cells are copied in blocks that overlap for short cells: a
// message of every length from none to the longest a line holds lands whole
// in its row, nothing of another cell or of a block's scratch beside it, in
// one writer whose rows and values are kept from state to state, the
// messages of one state and of the state before long and short in turn.
TEST(EvalWriter, TextCellsOfEveryLengthLandWhole) {
    std::ostringstream out, err;
    h2oprops::batch::Writer writer(h2oprops::batch::Format::Text, out, err);
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?";
    std::vector<std::string> expected;
    for (std::size_t n = 0; n <= h2oprops::MessageLine::width; ++n) {
        const std::size_t length = n % 2 == 0 ? n : h2oprops::MessageLine::width - n;
        const std::string message = letters.substr(0, std::min(length, letters.size())) +
                                    std::string(length - std::min(length, letters.size()), 'x');
        h2oprops::batch::StateAnswer answer;
        answer.messages.write(message);
        writer.write(answer, h2oprops::batch::Place{{}, static_cast<long long>(n + 1)});
        expected.push_back(message);
    }
    std::istringstream lines(out.str());
    std::size_t state = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("messageLine", 0) != 0) continue;
        ASSERT_LT(state, expected.size());
        std::string cell = line.substr(std::string_view("messageLine").size());
        cell.erase(0, cell.find_first_not_of(' ') == std::string::npos
                          ? cell.size()
                          : cell.find_first_not_of(' '));
        EXPECT_EQ(cell, expected[state]) << "state " << state;
        ++state;
    }
    EXPECT_EQ(state, expected.size());
}

// A CSV cell is quoted when it holds a separator, a quote or a line break,
// wherever it holds it: each of the four at every place of a message of
// every length up to 40 (a long one is asked eight bytes at a time, its last
// eight overlapping), and the same message without it left bare.
TEST(EvalWriter, CsvCellsAreQuotedWhereverTheyMustBe) {
    for (std::size_t n = 1; n <= 40; ++n) {
        const std::string plain(n, 'a');
        {
            std::ostringstream out, err;
            h2oprops::batch::Writer writer(h2oprops::batch::Format::Csv, out, err);
            h2oprops::batch::StateAnswer answer;
            answer.messages.write(plain);
            writer.write(answer, h2oprops::batch::Place{{}, 1});
            EXPECT_NE(out.str().find("," + plain + ","), std::string::npos) << n;
        }
        for (const char special : {',', '"', '\r', '\n'}) {
            for (std::size_t at = 0; at < n; ++at) {
                std::string message = plain;
                message[at] = special;
                std::string cell = "\"";
                for (const char c : message)
                    cell += c == '"' ? std::string("\"\"") : std::string(1, c);
                cell += '"';
                std::ostringstream out, err;
                h2oprops::batch::Writer writer(h2oprops::batch::Format::Csv, out, err);
                h2oprops::batch::StateAnswer answer;
                answer.messages.write(message);
                writer.write(answer, h2oprops::batch::Place{{}, 1});
                EXPECT_NE(out.str().find("," + cell + ","), std::string::npos)
                    << n << " " << at << " " << static_cast<int>(special);
            }
        }
    }
}

TEST(EvalWriter, StrippedLines) {
    // Built by append: g++ 12 warns falsely (-Wrestrict) about "x" + a
    // string temporary in the sanitizer build.
    const auto padded = [](std::size_t before, const char* text, std::size_t after) {
        return std::string(before, ' ').append(text).append(after, ' ');
    };
    const std::string cases[] = {"",
                                 " ",
                                 padded(70, "", 0),
                                 "a",
                                 " a ",
                                 "  ab  cd   ",
                                 padded(0, "x", 69),
                                 padded(69, "x", 0),
                                 padded(9, "x", 9),
                                 padded(8, "WARNING: x", 52),
                                 padded(16, "ab", 16)};
    for (const std::string& line : cases) {
        const std::size_t first = line.find_first_not_of(' ');
        const std::string expected =
            first == std::string::npos ? ""
                                       : line.substr(first, line.find_last_not_of(' ') - first + 1);
        EXPECT_EQ(h2oprops::withoutBlanks(line), expected) << '"' << line << '"';
    }
}

// JSON texts are checked eight bytes at a time for what must be escaped:
// every byte in every place of texts of 1 to 17 bytes (whole blocks, a block
// and a part, a part alone), the others plain. A plain byte leaves the text
// as it is between its quotes; any other is escaped.
TEST(EvalWriter, EveryByteThatNeedsEscapingIsSeenWhereverItIs) {
    for (std::size_t length = 1; length <= 17; ++length) {
        for (std::size_t place = 0; place < length; ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string text(length, 'a');
                text[place] = static_cast<char>(byte);
                const bool plain = byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\';
                ASSERT_EQ(h2oprops::batch::quoted(text) == "\"" + text + "\"", plain)
                    << length << " " << place << " " << byte;
            }
        }
    }
}

// The JSON of a state as the walk hands it over member by member, every
// member through the writer's general calls with its name spelt out: what a
// whole state's runs of made keys must write byte for byte.
struct MemberByMember {
    h2oprops::batch::JsonWriter& json;
    void number(const h2oprops::FieldInfo& f, float x) { json.number(f.name, x); }
    void integer(const h2oprops::FieldInfo& f, std::int64_t n) { json.integer(f.name, n); }
    void text(const h2oprops::FieldInfo& f, std::string_view t) { json.text(f.name, t); }
    void boolean(const h2oprops::FieldInfo& f, bool b) { json.boolean(f.name, b); }
    void texts(const h2oprops::FieldInfo& f, std::span<const std::string_view> list) {
        json.texts(f.name, list);
    }
    void open(std::string_view group) { json.open(group); }
    void close() { json.close(); }
};

std::string memberByMember(const h2oprops::batch::StateAnswer& state,
                           const h2oprops::batch::Place& place) {
    OutputText out;
    h2oprops::batch::JsonWriter json(out);
    json.open();
    h2oprops::batch::visitState(state, MemberByMember{json});
    if (!place.file.empty()) json.text("file", place.file);
    json.integer("line", place.line);
    json.close();
    return std::string(out.view());
}

// A whole state's scalars, groups and place are written as runs with keys
// made once: the same bytes as member by member, for scalars that are not
// finite (null, and named in the outer object's list after the groups'),
// integers at their extremes, texts that need escapes, a state of the
// keyword form and a place with and without its file.
TEST(EvalWriter, WholeStatesWriteAsTheirMembersOneByOne) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::string_view> limited = {"pressure", "temperature"};
    const std::vector<std::string_view> warnings = {"HFSUB: TEMPERATURE LESS THAN 91.79 deg C"};
    struct Case {
        const char* what;
        float pressure, temperature, choiceValue, tolerance;
        std::int32_t flag, choice, iterations;
        h2oprops::Region region;
        const char* message;
        bool keyword;
        h2oprops::batch::Place place;
    };
    const Case cases[] = {
        {"plain", 1, 100, 0, 1e-6f, 0, 0, 7, h2oprops::Region::Subcooled, "", false, {{}, 3}},
        {"not finite",
         nan,
         -inf,
         nan,
         inf,
         0,
         0,
         0,
         h2oprops::Region::NoState,
         "NO STATE",
         false,
         {"in.txt", 12}},
        {"extremes",
         -0.0f,
         3.4e38f,
         -1e-45f,
         1.17549435e-38f,
         std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::max(),
         -1,
         h2oprops::Region::Superheated,
         "A \"QUOTED\" \x01 LINE",
         true,
         {"a \"b\".txt", std::numeric_limits<long long>::max()}},
    };
    for (const Case& c : cases) {
        h2oprops::batch::StateAnswer state;
        h2oprops::StateRecord& r = state.record;
        r.pressure = c.pressure;
        r.temperature = c.temperature;
        r.choiceValue = c.choiceValue;
        r.tolerance = c.tolerance;
        r.flag = c.flag;
        r.choice = c.choice;
        r.iterations = c.iterations;
        r.region = c.region;
        r.solverMessage.write(c.message);
        r.properties.vLiquid = nan;
        r.transport.muVapour = -inf;
        r.derivatives = {};
        state.limited = limited;
        state.warnings = warnings;
        if (c.keyword) {
            state.method = h2oprops::InversionMethod{};
            state.pair = "P,T";
        }
        Decimals decimals;
        OutputText out;
        h2oprops::batch::appendStateJson(out, decimals, state, c.place);
        EXPECT_EQ(out.view(), memberByMember(state, c.place)) << c.what;
        EXPECT_EQ(h2oprops::batch::stateJson(state, c.place), memberByMember(state, c.place))
            << c.what;
    }
}

}  // namespace

#endif
