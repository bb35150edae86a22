/*
 * Checks the console at two levels: formatting functions against exact field texts, and a Console
 * over test streams against the bytes it writes and the input it leaves unread. Tables of cases
 * run through one test body each for number fields, for accepted free-form input and for fatal
 * input. A fatal error ends in endProgram, which the test consoles turn into a ProgramEnd
 * exception with the status, so the output can be compared afterwards. Order matters within a line
 * test, because a console remembers whether a break is due before its next line. The last tests
 * use failing stream buffers and one real process exit.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "console_fixture.h"

namespace h2oprops {
namespace {

using testing::ConsoleOver;
using testing::ProgramEnd;
using testing::ScriptedConsole;

// ---------------------------------------------------------------------------
// Real field w.d

struct RealCase {
    float x;
    // The whole width. The fixed form leaves the last four places blank, where the other form has
    // its exponent: 1.5 in 14.6 is three blanks, seven characters and four blanks.
    int w;
    // Counts significant digits, not decimals: with 6, 1.5 shows as 1.50000 and 1000 as 1000.00.
    int d;
    const char* expected;
};

class RealField : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealField, ShowsTheValueInItsField) {
    const RealCase& c = GetParam();
    // The hexadecimal form identifies x exactly in a failure message; the default six digits would
    // print 0.9999999 as 1.
    EXPECT_EQ(formatReal(c.x, c.w, c.d), c.expected)
        << "x = " << c.x << " (" << std::hexfloat << c.x << "), field " << c.w << "." << c.d;
}

constexpr float inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(FixedForm, RealField,
                         ::testing::Values(RealCase{-2.5f, 14, 6, "  -2.50000    "},
                                           RealCase{-0.3f, 14, 6, "  -.300000    "},
                                           RealCase{1000.0f, 14, 6, "   1000.00    "},
                                           RealCase{0.1f, 14, 6, "   .100000    "},
                                           RealCase{999999.0f, 14, 6, "   999999.    "},
                                           RealCase{1.5f, 14, 6, "   1.50000    "},
                                           RealCase{0.5f, 14, 6, "   .500000    "},
                                           RealCase{0.0f, 14, 6, "   .000000    "},
                                           RealCase{2675.6f, 12, 4, "   2676.    "},
                                           // Carries out of the first digit: one more digit before
                                           // the point, one decimal fewer where one is left.
                                           RealCase{9.999999f, 14, 6, "   10.0000    "},
                                           RealCase{999999.5f, 14, 6, "  1000000.    "},
                                           RealCase{0.9999999f, 14, 6, "   1.00000    "}));

// Values below 0.1, and those from 10 to the power d upwards, are written as a fraction from .1 to
// below 1 with a signed two-digit exponent: 1234567 is .1234567E+07, rounded to .123457E+07. The
// number of digits decides whether rounding carries: 0.0999999 is .999999E-01 with six digits but
// .1000E+00 with four. The literal 1.0e-45 becomes the smallest subnormal float, about 1.4013e-45,
// hence the digits in the last case.
INSTANTIATE_TEST_SUITE_P(ExponentForm, RealField,
                         ::testing::Values(RealCase{0.0999999f, 14, 6, "   .999999E-01"},
                                           RealCase{1000000.0f, 14, 6, "   .100000E+07"},
                                           RealCase{0.05f, 14, 6, "   .500000E-01"},
                                           RealCase{1234567.0f, 14, 6, "   .123457E+07"},
                                           RealCase{2.5e-5f, 14, 6, "   .250000E-04"},
                                           // The form is chosen before rounding carries into E.
                                           RealCase{0.09999999f, 14, 6, "   .100000E+00"},
                                           RealCase{0.0999999f, 12, 4, "   .1000E+00"},
                                           RealCase{-1.5e-7f, 14, 6, "  -.150000E-06"},
                                           RealCase{FLT_MAX, 14, 6, "   .340282E+39"},
                                           RealCase{-FLT_MAX, 12, 4, "  -.3403E+39"},
                                           RealCase{1.0e-45f, 14, 6, "   .140130E-44"}));

// Exactly representable halves round up (away from zero), not to even.
INSTANTIATE_TEST_SUITE_P(
    HalfUp, RealField,
    ::testing::Values(RealCase{1.03125f, 10, 5, "1.0313    "}, RealCase{-2.5f, 10, 1, "   -3.    "},
                      RealCase{0.125f, 10, 2, "   .13    "}, RealCase{0.375f, 10, 2, "   .38    "},
                      RealCase{2.5f, 10, 1, "    3.    "}, RealCase{0.25f, 12, 1, "      .3    "},
                      // Seven significant digits at most, zeros beyond.
                      RealCase{1.2345678f, 14, 8, " 1.2345680    "}));

// Negative zero loses its sign. NaN and the infinities are right-justified over the whole width,
// without the four blank places. What does not fit turns into asterisks: -Infinity has nine
// characters and fails in 8, and 1.5 with six digits needs seven plus the four blank places. The
// number -.100000E+31 has exactly 12 characters, so it fits in 12 and not in 11.
INSTANTIATE_TEST_SUITE_P(
    Special, RealField,
    ::testing::Values(RealCase{-0.0f, 14, 6, "   .000000    "},
                      RealCase{std::numeric_limits<float>::quiet_NaN(), 14, 6, "           NaN"},
                      RealCase{inf, 14, 6, "      Infinity"}, RealCase{-inf, 12, 4, "   -Infinity"},
                      RealCase{-inf, 8, 4, "********"}, RealCase{1.5f, 8, 6, "********"},
                      RealCase{-1.0e30f, 11, 6, "***********"},
                      RealCase{-1.0e30f, 12, 6, "-.100000E+31"}));

// ---------------------------------------------------------------------------
// Integer and text fields, glyphs

TEST(IntegerField, RightJustifiedOrAsterisks) {
    struct Case {
        std::int32_t value;
        int w;
        const char* expected;
    };
    // The sign takes a place, so -3 fits in two and -10 does not. A field that is too narrow is
    // filled with asterisks and does not show cut digits that could pass for another number.
    // INT32_MIN has no positive counterpart in 32 bits, so it also catches a conversion that
    // negates first.
    const Case cases[] = {
        {3, 2, " 3"},
        {-3, 2, "-3"},
        {100, 2, "**"},
        {-10, 2, "**"},
        {123456, 5, "*****"},
        {0, 5, "    0"},
        {12345, 5, "12345"},
        {INT32_MIN, 11, "-2147483648"},
        {INT32_MAX, 10, "2147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatInteger(c.value, c.w), c.expected) << c.value << " in " << c.w;
    }
}

// A text that is too long keeps its beginning and loses its end, where a number would turn into
// asterisks. A short one is moved to the right: "abc" in 5 has two blanks in front.
TEST(TextField, CutOrBlanksInFront) {
    EXPECT_EQ(formatText("abc", 5), "  abc");
    EXPECT_EQ(formatText("abcdef", 3), "abc");
    EXPECT_EQ(formatText("exact", 5), "exact");
    EXPECT_EQ(formatText("", 2), "  ");
}

TEST(Glyphs, SevenCodePage437CharactersBecomeUtf8) {
    EXPECT_EQ(toTerminal("\xCD\xB3\xC4\xDE\xF8\xE6\xE1"),
              "\u2550\u2502\u2500\u2590\u00B0\u00B5\u00DF");
    // The literal is split after \xF8 because a hex escape takes every hex digit that follows, and
    // C is one. The expected text also shows that escape sequences pass through unchanged.
    EXPECT_EQ(toTerminal("T (\xF8"
                         "C) \x1b[33mA\x1b[0m"),
              "T (\u00B0C) \x1b[33mA\x1b[0m");
}

// ---------------------------------------------------------------------------
// Line discipline

TEST(LineDiscipline, LineBreaksComeBeforeLinesNeverAfter) {
    // The first line has no break in front. The empty line adds its break and no text, and the
    // next line adds another, which gives two in a row.
    ScriptedConsole console("typed\n");
    console.writeLine("first");
    console.writeLine("");  // an empty line is only the break
    console.writeLine("second");
    EXPECT_EQ(console.screen(), "first\r\n\r\nsecond");

    // A read after output starts on the next row.
    EXPECT_EQ(console.readLine(), "typed");
    EXPECT_EQ(console.screen(), "first\r\n\r\nsecond\r\n");

    // After a read the Enter key has moved the cursor: no further break.
    console.writeLine("third");
    // The effect of the Enter key lasts for one line: "third" leaves text on its row, so a break
    // is due again.
    console.writeLine("fourth");
    EXPECT_EQ(console.screen(), "first\r\n\r\nsecond\r\nthird\r\nfourth");
}

// A break is due only after output, so reads on an untouched screen leave it empty.
TEST(LineDiscipline, ReadWithoutOutputAddsNoBreak) {
    ScriptedConsole console("a\nb\n");
    EXPECT_EQ(console.readLine(), "a");
    EXPECT_EQ(console.readLine(), "b");
    EXPECT_EQ(console.screen(), "");
}

// writeLine applies the same conversion as toTerminal, so its callers pass single-byte characters.
TEST(LineDiscipline, GlyphsAreWrittenAsUtf8) {
    ScriptedConsole console("");
    console.writeLine(
        "\xCD\xCD 20 \xF8"
        "C");
    EXPECT_EQ(console.screen(), "\u2550\u2550 20 \u00B0C");
}

// Erasing with ESC[2J does not by itself move the cursor on a standard terminal, so ESC[H is
// inserted after each clear unless it already follows. The second line holds two clears, one at
// its very end, and receives two insertions.
TEST(LineDiscipline, EveryClearPutsTheCursorHome) {
    ScriptedConsole console("");
    console.writeLine(" \x1b[2J");
    console.writeLine("\x1b[2J\x1b[31mA\x1b[2J");
    console.writeLine("\x1b[2J\x1b[H");  // already home: not doubled
    EXPECT_EQ(console.screen(),
              " \x1b[2J\x1b[H\r\n\x1b[2J\x1b[H\x1b[31mA\x1b[2J\x1b[H\r\n\x1b[2J\x1b[H");
}

// The carriage return before a line feed is removed, so "\r\n" alone reads as an empty line. A
// last line without a line feed is still delivered and not taken for the end of the input.
TEST(LineDiscipline, TrailingCarriageReturnAndLastLineWithoutLineFeed) {
    ScriptedConsole console("dos\r\n\r\nlast");
    EXPECT_EQ(console.readLine(), "dos");
    EXPECT_EQ(console.readLine(), "");
    EXPECT_EQ(console.readLine(), "last");
}

// Blanks in front are not skipped: "  c" gives a blank, just as an empty line does. The case of
// the letter is kept.
TEST(ReadCommand, FirstCharacterOrBlank) {
    ScriptedConsole console("quit\n\nQ\n  c\n");
    EXPECT_EQ(console.readCommand(), 'q');
    EXPECT_EQ(console.readCommand(), ' ');
    EXPECT_EQ(console.readCommand(), 'Q');
    EXPECT_EQ(console.readCommand(), ' ');
}

// The two blocks differ in whether a break is due. After a written line the final text gets one in
// front; after a read it gets none, and the break seen behind "prompt" is the one of the read.
// Unlike an ordinary line, the final text also ends with a break.
TEST(StopProgram, FinalTextOnItsOwnRowAndStatusZero) {
    {
        ScriptedConsole console("");
        console.writeLine(" \x1b[2J");
        try {
            console.stopProgram();
            FAIL() << "stopProgram returned";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 0);
        }
        EXPECT_EQ(console.screen(), " \x1b[2J\x1b[H\r\nStop - Program terminated.\r\n");
    }
    {
        ScriptedConsole console("x\n");
        console.writeLine("prompt");
        console.readLine();
        try {
            console.stopProgram();
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 0);
        }
        EXPECT_EQ(console.screen(), "prompt\r\nStop - Program terminated.\r\n");
        EXPECT_EQ(console.errors(), "");
    }
}

// ---------------------------------------------------------------------------
// Free-form input

struct Values {
    // Distinct negative start values: an item passed over by a null value or a slash keeps its own
    // number.
    float a = -1.0f;
    float b = -2.0f;
    float c = -3.0f;
};

// The unread text is part of the expectation because a read takes whole lines: what follows the
// last needed value on its line is dropped, and the next line must stay.
struct FreeFormCase {
    const char* typed;
    float a, b, c;
    const char* unread;  // what stays on the keyboard afterwards
};

class FreeForm : public ::testing::TestWithParam<FreeFormCase> {};

TEST_P(FreeForm, ThreeRealItems) {
    const FreeFormCase& t = GetParam();
    ScriptedConsole console(t.typed);
    Values v;
    // Values are stored through the pointers in list order, and an item that meets a null value is
    // not written.
    console.readValues({&v.a, &v.b, &v.c});
    EXPECT_EQ(v.a, t.a);
    EXPECT_EQ(v.b, t.b);
    EXPECT_EQ(v.c, t.c);
    EXPECT_EQ(console.unread(), t.unread);
    // Nothing was on the screen and no break was due, so reading adds no output.
    EXPECT_EQ(console.screen(), "");
}

// A run of blanks or tabs is one separator, and so is a comma with blanks around it. Once three
// items are settled the rest of the line is dropped unchecked: abc and 'x' pass here, although
// either would be fatal as a value. The last case ends without a line feed.
INSTANTIATE_TEST_SUITE_P(Separators, FreeForm,
                         ::testing::Values(FreeFormCase{"1 , 2 , 3\nnext", 1, 2, 3, "next"},
                                           FreeFormCase{"1,2,3\n", 1, 2, 3, ""},
                                           FreeFormCase{"   1\t2 \t 3\n", 1, 2, 3, ""},
                                           FreeFormCase{"1 2 3 4\nnext\n", 1, 2, 3, "next\n"},
                                           FreeFormCase{"1 2 3 abc,'x'\nnext", 1, 2, 3, "next"},
                                           FreeFormCase{"1 2 3\r\n", 1, 2, 3, ""},
                                           FreeFormCase{"1 2 3", 1, 2, 3, ""}));

// A comma with no value before it is a null value: "1,,3" leaves b at -2. A slash ends the read,
// leaves the remaining items as they were and drops the rest of its line, so the 6 in "5 / 6" is
// ignored. In ",,,9" three commas already settle three items, and the 9 is never reached.
INSTANTIATE_TEST_SUITE_P(
    NullValuesAndSlash, FreeForm,
    ::testing::Values(FreeFormCase{"1,,3\n", 1, -2, 3, ""}, FreeFormCase{",2,3\n", -1, 2, 3, ""},
                      FreeFormCase{" , 2 ,, \n", -1, 2, -3, ""},
                      FreeFormCase{",,,9\nnext", -1, -2, -3, "next"},
                      FreeFormCase{"5/\nnext", 5, -2, -3, "next"},
                      FreeFormCase{"5 / 6\n", 5, -2, -3, ""}, FreeFormCase{"5,/\n", 5, -2, -3, ""},
                      FreeFormCase{"/\n", -1, -2, -3, ""}, FreeFormCase{",/\n", -1, -2, -3, ""},
                      FreeFormCase{"1,2/3\n", 1, 2, -3, ""}));

// A count and a star before a value give it to that many items; with no value behind the star they
// give as many null values. So "2* 8" skips a and b and puts 8 into c. In "2*,8" the comma only
// closes the group and adds no null value of its own.
INSTANTIATE_TEST_SUITE_P(Repeats, FreeForm,
                         ::testing::Values(FreeFormCase{"3*7\n", 7, 7, 7, ""},
                                           FreeFormCase{"2*7 8\n", 7, 7, 8, ""},
                                           FreeFormCase{"1 5*7\n", 1, 7, 7, ""},
                                           FreeFormCase{"2* 8\n", -1, -2, 8, ""},
                                           FreeFormCase{"2*,8\n", -1, -2, 8, ""},
                                           FreeFormCase{"1*,2*\n", -1, -2, -3, ""},
                                           FreeFormCase{"2*/\n", -1, -2, -3, ""},
                                           FreeFormCase{"2*4.5/\n", 4.5f, 4.5f, -3, ""}));

// Reading goes on over further lines until the items are settled, with a line end separating
// values as a blank does; empty lines do not count as null values. In "1,\n,3" the first comma
// closes the 1, so the second stands for a null value and b keeps -2.
INSTANTIATE_TEST_SUITE_P(
    ContinuationLines, FreeForm,
    ::testing::Values(FreeFormCase{"1 2\n3\nnext", 1, 2, 3, "next"},
                      FreeFormCase{"\n\n1\n\n2 3\n", 1, 2, 3, ""},
                      FreeFormCase{"1,\n,3\n", 1, -2, 3, ""},  // the comma after 1 is its separator
                      FreeFormCase{"1 2\n,3\n", 1, 2, 3, ""},  // blanks and a comma: one separator
                      FreeFormCase{"1 2,\n3\n", 1, 2, 3, ""},
                      FreeFormCase{"1\n/\nnext", 1, -2, -3, "next"},
                      FreeFormCase{"2*\n9\n", -1, -2, 9, ""}));

// The exponent may follow E or D in either case, or a bare sign: 1.5+3 is 1500 and 1-2 is 0.01.
// The point may lead or trail. Halfway cases show the rounding: 16777217 lies between the floats
// 16777216 and 16777218 and goes to the even one, and 1 plus 2 to the power -24 goes back to 1.
INSTANTIATE_TEST_SUITE_P(
    RealForms, FreeForm,
    ::testing::Values(FreeFormCase{"1.5+3 2D2 -3e-1\n", 1500, 200, -0.3f, ""},
                      FreeFormCase{".5 5. -.5E+1\n", 0.5f, 5, -5, ""},
                      FreeFormCase{"1.5d-2 1.5E2 +1.5e+2\n", 0.015f, 150, 150, ""},
                      FreeFormCase{"1-2 7d0 100\n", 0.01f, 7, 100, ""},
                      // The largest float as printed, and a text just above it that
                      // still rounds to it.
                      FreeFormCase{"0.1 3.4028235e38 -3.40282356E+38\n", 0.1f, FLT_MAX, -FLT_MAX,
                                   ""},
                      // Digits beyond a float's precision round once, to nearest (ties to even).
                      FreeFormCase{"0.100000001490116119384765625 1.000000059604644775390625 "
                                   "16777217\n",
                                   0.1f, 1.0f, 16777216.0f, ""},
                      // Underflow is accepted, to the nearest float.
                      FreeFormCase{"1e-50 -1e-40 1.4e-45\n", 0.0f, -1e-40f, 1.4e-45f, ""}));

// The list mixes pointers to float and to a 32-bit integer, and each item is read by the rules of
// its own type. One group can therefore serve both: 3*4 gives a real, an integer and a real.
TEST(FreeFormIntegers, MixedItemsReadEachByItsKind) {
    struct Case {
        const char* typed;
        float p;
        std::int32_t flag;
        float tolerance;
    };
    // Both limits of the 32-bit range are accepted, and the slash behind them leaves tolerance at
    // 0. In "1,007,\n,\n" the zeros in front do not matter; the comma after 007 is its separator
    // and the one on the next line makes the third item null.
    const Case cases[] = {
        {"2.5 -7 1e-4\n", 2.5f, -7, 1e-4f},
        {"1 +3 2\n", 1, 3, 2},
        {"3*4\n", 4, 4, 4},
        {",2147483647/\n", 0, INT32_MAX, 0},
        {",-2147483648/\n", 0, INT32_MIN, 0},
        {"1,007,\n,\n", 1, 7, 0},
    };
    for (const Case& c : cases) {
        ScriptedConsole console(c.typed);
        float p = 0, tolerance = 0;
        std::int32_t flag = 0;
        console.readValues({&p, &flag, &tolerance});
        EXPECT_EQ(p, c.p) << c.typed;
        EXPECT_EQ(flag, c.flag) << c.typed;
        EXPECT_EQ(tolerance, c.tolerance) << c.typed;
    }
}

// ---------------------------------------------------------------------------
// Fatal input

struct FatalCase {
    const char* typed;
    bool integerItem;      // the second item is an integer
    const char* mentions;  // part of the message that names the offending text
};

class FatalInput : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalInput, EndsWithStatusOneAndResetsTheAttributes) {
    const FatalCase& t = GetParam();
    ScriptedConsole console(t.typed);
    // With a line already on the screen, the comparison shows both the break of the read and the
    // reset that follows it.
    console.writeLine("\x1b[16;1fENTER:");
    float a = 0, b = 0;
    std::int32_t n = 0;
    try {
        // The pointer type picks the rules for the second item, so the same kind of text can be
        // tried as an integer and as a real.
        if (t.integerItem) {
            console.readValues({&a, &n});
        } else {
            console.readValues({&a, &b});
        }
        FAIL() << "readValues accepted " << t.typed;
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    // The screen is left as it was, apart from normal attributes.
    EXPECT_EQ(console.screen(), "\x1b[16;1fENTER:\r\n\x1b[0m");
    const std::string message = console.errors();
    EXPECT_EQ(message.rfind("h2oprops: ", 0), 0u) << message;
    EXPECT_NE(message.find(t.mentions), std::string::npos) << message;
    EXPECT_EQ(message.back(), '\n');
    // find returns the first line feed; if that is the last character, the message has no other.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
}

// An integer item refuses a point or an exponent even where the value is whole, as in 3.0 and 3e0.
// A real needs a digit in its number part and, once an exponent is begun, a digit there too, so
// ".", "e5" and "1.5E" fail. In "2 2*3.5" the 2 fills the first item and the group then meets the
// integer one.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FatalInput,
    ::testing::Values(FatalCase{"1 3.0\n", true, "\"3.0\" is not an integer"},
                      FatalCase{"1 3e0\n", true, "\"3e0\""}, FatalCase{"1 3.\n", true, "\"3.\""},
                      FatalCase{"1 abc\n", true, "\"abc\""}, FatalCase{"1 --3\n", true, "\"--3\""},
                      FatalCase{"abc\n", false, "\"abc\" is not a real"},
                      FatalCase{"1 1.5E\n", false, "\"1.5E\""},
                      FatalCase{"1 1.5+\n", false, "\"1.5+\""}, FatalCase{".\n", false, "\".\""},
                      FatalCase{"e5\n", false, "\"e5\""}, FatalCase{"1..2\n", false, "\"1..2\""},
                      FatalCase{"1.5e3.0\n", false, "\"1.5e3.0\""},
                      FatalCase{"1 +\n", false, "\"+\""}, FatalCase{"Inf\n", false, "\"Inf\""},
                      FatalCase{"2*x\n", false, "\"x\""},
                      FatalCase{"2 2*3.5\n", true, "\"3.5\" is not an integer"}));

// The real limit is where rounding would leave the range, not the largest float itself:
// 3.40282356E+38 is accepted in the table of real forms and 3.4028236e38 is refused here. For
// integers, 2147483648 fits only with a minus sign. The longest case exceeds 64 bits as well, so a
// wider integer could not have held it.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FatalInput,
    ::testing::Values(FatalCase{"1e39\n", false, "\"1e39\" is beyond the single-precision range"},
                      FatalCase{"1 -3.5E38\n", false, "\"-3.5E38\" is beyond"},
                      // Above the midpoint between the largest float and 2^128.
                      FatalCase{"3.4028236e38\n", false, "\"3.4028236e38\" is beyond"},
                      FatalCase{"1 1e99999\n", false, "\"1e99999\" is beyond"},
                      FatalCase{"1 2147483648\n", true, "\"2147483648\" is beyond the 32-bit"},
                      FatalCase{"1 -2147483649\n", true, "\"-2147483649\" is beyond"},
                      FatalCase{"1 99999999999999999999999\n", true, "is beyond the 32-bit"}));

// A repeat count has to be a whole number of at least 1, so zero, a negative, a missing and a
// fractional count are refused. Quoted and parenthesised forms are recognised as units: the blank
// in 'abc def' and the comma in (1.0,2.0) do not split them, and the message shows the whole text.
INSTANTIATE_TEST_SUITE_P(
    RepeatsAndOtherForms, FatalInput,
    ::testing::Values(FatalCase{"0*7\n", false, "\"0\" in \"0*7\" is below 1"},
                      FatalCase{"-2*7\n", false, "\"-2\" in \"-2*7\""},
                      FatalCase{"*7\n", false, "\"*7\""}, FatalCase{"1.5*7\n", false, "\"1.5*7\""},
                      FatalCase{"'abc def'\n", false, "\"'abc def'\" is a quoted text"},
                      FatalCase{"1 \"x\"\n", false, "quoted text"},
                      FatalCase{"(1.0,2.0)\n", false, "\"(1.0,2.0)\" is a parenthesised pair"}));

// Input that runs out while an item is still open is fatal, unlike a slash, which closes the list.
// In "1," the comma only ends the first value, so the second is still missing, and empty lines do
// not supply it.
INSTANTIATE_TEST_SUITE_P(EndOfInput, FatalInput,
                         ::testing::Values(FatalCase{"", false, "input ended"},
                                           FatalCase{"1\n", false, "input ended"},
                                           FatalCase{"1\n\n\n", true, "input ended"},
                                           FatalCase{"1,", false, "input ended"}));

// The end of the input must not pass for an empty line, which would return a blank and start the
// dialogue.
TEST(FatalInputEnd, CommandReadAtTheEndOfInput) {
    ScriptedConsole console("");
    try {
        console.readCommand();
        FAIL() << "readCommand returned at the end of input";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    // Nothing was written earlier, so the reset stands alone, without a break.
    EXPECT_EQ(console.screen(), "\x1b[0m");
    EXPECT_EQ(console.errors().rfind("h2oprops: ", 0), 0u);
}

// ---------------------------------------------------------------------------
// The fatal message: one short line that quotes a bounded, harmless excerpt

TEST(FatalMessage, QuotesAtMostFortyEscapedColumnsOnOneLineOfAtMost79) {
    struct Case {
        std::string typed;
        std::string expected;  // the whole message line, without its line feed
    };
    const std::string longDigits(50'000'000, '1');
    // An excerpt gets 40 columns or what the fixed words leave of 79, whichever is less, and the
    // three dots count. Of 41 x, 37 remain. The range message has 49 fixed columns, which leaves
    // 30: 27 digits and the dots. The message with two excerpts has 66 fixed columns, and the
    // other 13 are divided into 6 and 7.
    const Case cases[] = {
        {"abc\n", "h2oprops: \"abc\" is not a real number"},
        // Escape sequences typed in the text never reach the terminal.
        {"\x1b]0;title\a\x1b[2J\n",
         "h2oprops: \"\\x1b]0;title\\x07\\x1b[2J\" is not a real number"},
        {"\xff\xfe\t1\n", "h2oprops: \"\\xff\\xfe\" is not a real number"},
        // A text as long as the room allows is shown whole, a longer one cut.
        {std::string(40, 'x') + "\n",
         "h2oprops: \"" + std::string(40, 'x') + "\" is not a real number"},
        {std::string(41, 'x') + "\n",
         "h2oprops: \"" + std::string(37, 'x') + "...\" is not a real number"},
        // 50 million digits: the value is out of range, the message still short.
        {longDigits + "\n",
         "h2oprops: \"" + std::string(27, '1') + "...\" is beyond the single-precision range"},
        {"'" + std::string(100, 'q') + "'\n",
         "h2oprops: \"'" + std::string(32, 'q') + "...\" is a quoted text, not a number"},
        {"\"a\\b\"\n", "h2oprops: \"\\\"a\\\\b\\\"\" is a quoted text, not a number"},
        // Two texts share the room.
        {std::string(60, '9') + "*1\n",
         "h2oprops: repeat count \"999...\" in \"9999...\" is beyond the 32-bit integer range"},
    };
    for (const Case& c : cases) {
        ScriptedConsole console(c.typed);
        float a = 0;
        // One item is enough, since the first value of each case is the faulty one.
        EXPECT_THROW(console.readValues({&a}), ProgramEnd);
        const std::string message = console.errors();
        // Stops here if no message came, because size() - 1 on an empty string would wrap round.
        ASSERT_FALSE(message.empty());
        // The failure note is cut to 80 characters because one case is fifty million digits long.
        EXPECT_EQ(message, c.expected + "\n") << c.typed.substr(0, 80);
        EXPECT_LE(message.size() - 1, Console::messageWidth) << message;
        for (const char ch : message.substr(0, message.size() - 1)) {
            // Printable ASCII runs from 0x20 to 0x7e. Where char is signed, a byte such as 0xff is
            // negative and fails the first comparison; elsewhere it fails the second.
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "byte " << int(ch) << " in " << message;
        }
    }
}

// A line of any length is read with bounded memory; the values it holds are
// still found wherever they stand.
TEST(FreeFormLongLines, BlanksAndIgnoredTextOfAnyLength) {
    // Stands both before and between the values. The z text after them is surplus and is dropped
    // up to the line feed, so reading "next" afterwards shows that the rest of the long line was
    // consumed.
    const std::string blanks(20'000'000, ' ');
    ScriptedConsole console(blanks + "1" + blanks + "2 " + std::string(20'000'000, 'z') +
                            "\nnext\n");
    float a = 0, b = 0;
    console.readValues({&a, &b});
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(console.readLine(), "next");

    // A real with many digits rounds as its whole text does.
    ScriptedConsole digits("0." + std::string(10'000, '0') + "1e10001 " + std::string(5000, '3') +
                           "e-4999\n");
    // The first text has its 1 in decimal place 10001, and the exponent 10001 brings it back to
    // exactly 1. The second is 5000 threes moved by 4999 places, so 3.33 and so on. Neither the
    // zeros in front nor the digits beyond a float's precision may be lost from the scale.
    digits.readValues({&a, &b});
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 3.3333333f);
}

// A stream buffer that gives its text and then fails as a file stream does
// on a directory or a closed descriptor.
class FailingInput : public std::streambuf {
  public:
    // The member is initialised before the body runs, so the read pointers refer to the buffer of
    // text_ and not to the argument. They stay valid only while text_ is unchanged.
    explicit FailingInput(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    // Called once the text is used up. It throws where an ordinary buffer would return end of
    // file, which is what separates a failed read from the end of the input.
    int_type underflow() override {
        throw std::ios_base::failure("read error",
                                     std::error_code(EISDIR, std::generic_category()));
    }

  private:
    std::string text_;
};

// A stream buffer that refuses every byte, as a full disk does.
class FullOutput : public std::streambuf {
  protected:
    // Single characters come through overflow and blocks through xsputn. End of file from one and
    // a count of zero from the other both say that nothing was taken, which the stream turns into
    // an error state.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(InputAndOutputFailures, AFailedReadIsNamedAndEndsWithStatusOne) {
    FailingInput source("C\n");
    std::istream in(&source);
    std::ostringstream out, err;
    // ScriptedConsole builds its own string streams, so a console over a special buffer needs this
    // class. The buffer and the streams are declared first and outlive it.
    ConsoleOver console(in, out, err);
    // The buffer holds this line in full, so it is delivered normally; the failure belongs to the
    // next read.
    EXPECT_EQ(console.readCommand(), 'C');
    try {
        console.readCommand();
        FAIL() << "a failed read was taken as a line";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    // The system's text for the error is taken from the same error code, so the test does not
    // depend on its wording.
    EXPECT_EQ(err.str(), "h2oprops: cannot read the input: " +
                             std::error_code(EISDIR, std::generic_category()).message() + "\n");
    EXPECT_EQ(out.str(), "\x1b[0m");
}

TEST(InputAndOutputFailures, TheFirstFailedWriteEndsWithStatusOne) {
    std::istringstream in("C\n");
    FullOutput full;
    std::ostream out(&full);
    std::ostringstream err;
    ConsoleOver console(in, out, err);
    try {
        // The failure must show in this very call and not at a later read or at the end.
        console.writeLine("prompt");
        FAIL() << "a failed write was taken as success";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_EQ(err.str().rfind("h2oprops: cannot write the screen output", 0), 0u) << err.str();
    // The reset of attributes goes to the same full output; a second message about it would bring
    // another line feed.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);

    // The final text of the Q command too: status 0 only once it is written.
    std::ostringstream err2;
    // A new stream over the same buffer, because the first one already carries its error state.
    std::ostream out2(&full);
    ConsoleOver quitting(in, out2, err2);
    try {
        quitting.stopProgram();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_NE(err2.str().find("cannot write"), std::string::npos);
}

// The default end of the program really exits, with the status.
TEST(FatalInputEnd, ProgramExitsWithStatusOne) {
    // The block runs in a child process, so the real exit of a plain Console does not end the test
    // program. The errors go to std::cerr because the pattern is matched against the child's
    // standard error; a string stream would keep the message out of sight.
    EXPECT_EXIT(
        {
            std::istringstream in("3.0\n");
            std::ostringstream out;
            Console console(in, out, std::cerr);
            std::int32_t flag = 0;
            console.readValues({&flag});
        },
        ::testing::ExitedWithCode(1), "h2oprops: \"3.0\"");
}

}  // namespace
}  // namespace h2oprops
