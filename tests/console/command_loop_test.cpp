/*
 * Replays console sessions from scripted keyboard text and compares the exact screen bytes, the
 * stored record and the exit status. Expected screens are put together from commandPrompt,
 * firstPrompt and screenOf, the last of which runs the real drawing functions. A program end
 * arrives as a ProgramEnd exception, so a session test runs the loop inside try, catches the
 * status and then inspects the console and the record, which outlive the exception. The tests go
 * from the command prompt and its dispatch, through the input dialogue for each FLAG, to
 * calculations compared with direct calls of the solver.
 */
#include "console/command_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screens.h"
#include "console_fixture.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

using testing::ProgramEnd;
using testing::ScriptedConsole;

// A std::string and not a plain literal, so that + joins texts below. These constants are
// initialised in the order they are written, and firstPrompt is built from them, so they must stay
// above it.
const std::string esc = "\x1b";
const std::string crlf = "\r\n";
// Parentheses select the count-and-character constructor; braces would give a string of two
// characters, code 46 and a blank.
const std::string blanks46(46, ' ');

// The eight lines that blank the prompt area, then the command prompt, the C
// and the cursor placed for typing on row 17.
std::string commandPrompt() {
    std::string s;
    // Each row is addressed by its own cursor sequence: row 17 gives a blank, ESC[17;1f, 46 blanks
    // and a break.
    for (int row = 17; row <= 24; ++row) {
        s += " " + esc + "[" + std::to_string(row) + ";1f" + blanks46 + crlf;
    }
    // The prompt stands on row 16, just above the blanked rows. The last crlf is not part of a
    // written line: it is the break that the read of the answer adds, so this text matches only
    // once a read has started.
    s += esc + "[16;1f" + esc + "[36mQuit, Continue, screen 1,2 or 3, Help?(Q,C,1,2,3,H)" + esc +
         "[0m" + crlf + "C" + crlf + " " + esc + "[16;1f" + crlf;
    return s;
}

// The first prompt of the dialogue, up to the break the read emits.
const std::string firstPrompt = " " + esc + "[17;1f" + blanks46 + crlf + esc +
                                "[16;1fENTER: P (MPa), T (deg C) ,VOLUME (m^3), FLAG      " + crlf +
                                " " + esc + "[16;1f" + crlf;

// Runs a drawing function on a console with no keyboard input and returns its bytes, so an
// expectation follows the drawing code instead of a copied text. A fresh console puts no break
// before its first line; a caller adds crlf wherever other output precedes or follows without a
// read in between.
std::string screenOf(void (*draw)(Console&)) {
    ScriptedConsole console("");
    draw(console);
    return console.screen();
}

// Bit-for-bit equality of two records' numbers: the dialogue stores what was
// typed, and nothing else.
bool sameBits(float a, float b) {
    // Unlike ==, memcmp tells 0.0f from -0.0f and finds a NaN equal to the same NaN.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---------------------------------------------------------------------------
// Command prompt and dispatch

TEST(CommandPrompt, BlanksThePromptAreaAndReadsTheAnswer) {
    // The answer is the first character of the line, with its case kept; the rest of "quit" is
    // dropped.
    ScriptedConsole console("quit\n");
    StateRecord record;
    EXPECT_EQ(readCommandAnswer(console, record), 'q');
    EXPECT_EQ(record.answer, 'q');
    EXPECT_EQ(console.screen(), commandPrompt());
}

// Enter alone is a valid answer and not an error. The blank it gives matches no command, so
// dispatch goes on to the dialogue.
TEST(CommandPrompt, EmptyLineIsABlank) {
    ScriptedConsole console("\n");
    StateRecord record;
    EXPECT_EQ(readCommandAnswer(console, record), ' ');
}

TEST(Session, StartsWithScreenOneAndEndsOnQ) {
    // Either case of the letter ends the session, and so does a longer line that begins with it.
    for (const char* quit : {"Q\n", "q\n", "quit and more\n"}) {
        ScriptedConsole console(quit);
        try {
            runCommandLoop(console);
            // Reached only if the loop comes back; the normal way out is the exception thrown by
            // endProgram.
            FAIL() << "the loop returned";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 0);
        }
        // The prompt follows the frame on the next row; Q clears the screen and
        // the final text stands on row 2.
        EXPECT_EQ(console.screen(), screenOf(drawPropertiesFrame) + crlf + commandPrompt() + " " +
                                        esc + "[2J" + esc + "[H" + crlf +
                                        "Stop - Program terminated." + crlf)
            << quit;
        // Quitting is a normal end, so the error output stays empty.
        EXPECT_EQ(console.errors(), "");
    }
}

// Uses three lines: h at the first prompt, one line at the pause and q at the second prompt.
TEST(Session, HelpTextAndPause) {
    ScriptedConsole console("h\nQ whatever is typed\nq\n");
    StateRecord record;
    MessageLine messages;
    try {
        // This overload works on the caller's record, so the last answer can still be read after
        // the exception has left the loop.
        runCommandLoop(console, record, messages);
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    // The help covers rows 17 to 23, which the next command prompt blanks again, and the pause
    // text takes row 16. The closing crlf comes from the read at the pause.
    const std::string help = " " + esc + "[17;1f HELP:" + std::string(32, ' ') + crlf + " " + esc +
                             "[18;5fThis program calculates H2O properties" + crlf + " " + esc +
                             "[19;5fas a function of the independent      " + crlf + " " + esc +
                             "[20;5fvariables shown on the right. Just    " + crlf + " " + esc +
                             "[21;5ffollow the prompts. Remember: GIGO    " + crlf + " " + esc +
                             "[22;5f- Garbage In - Garbage Out ! The input" + crlf + " " + esc +
                             "[23;5fvariables must represent feasible states." + crlf + esc +
                             "[16;1f" + esc +
                             "[36m Press <RETURN> to continue............            " + esc +
                             "[0m" + crlf + " " + esc + "[15;1f" + crlf;
    // The line typed at the pause is not acted on, even a Q.
    EXPECT_EQ(console.screen(), screenOf(drawPropertiesFrame) + crlf + commandPrompt() + help +
                                    commandPrompt() + " " + esc + "[2J" + esc + "[H" + crlf +
                                    "Stop - Program terminated." + crlf);
    // The case tells the lines apart: readCommand keeps it, so this q comes from the third line
    // and not from the Q typed at the pause.
    EXPECT_EQ(record.answer, 'q');
}

// A frame drawn after a command starts without a break, because the Enter key has moved the
// cursor, while the prompt after a frame needs one. With no calculation done, the expected text
// holds frames and no values.
TEST(Session, ScreenCommandsDrawTheFrameOnlyBeforeACalculation) {
    ScriptedConsole console("2\n3\n1\nq\n");
    StateRecord record;
    MessageLine messages;
    try {
        runCommandLoop(console, record, messages);
    } catch (const ProgramEnd&) {
    }
    const std::string expected =
        screenOf(drawPropertiesFrame) + crlf + commandPrompt() + screenOf(drawDerivativesFrame) +
        crlf + commandPrompt() + screenOf(drawTransportFrame) + crlf + commandPrompt() +
        screenOf(drawPropertiesFrame) + crlf + commandPrompt() + " " + esc + "[2J" + esc + "[H" +
        crlf + "Stop - Program terminated." + crlf;
    EXPECT_EQ(console.screen(), expected);
    // The last screen asked for stays in the record: after 2 and 3, the 1.
    EXPECT_EQ(record.screenNumber, 1.0f);
}

TEST(Session, AnyOtherCommandRunsTheDialogue) {
    // Besides letters, the list tries an empty line, the digits on either side of 1 to 3, and "
    // Q", whose first character is a blank and therefore does not quit.
    for (const char* command : {"C", "c", "", "x", "0", "4", " Q"}) {
        ScriptedConsole console(std::string(command) + "\n");
        StateRecord record;
        MessageLine messages;
        readCommandAnswer(console, record);
        // Drops the command prompt so that the comparison starts with the output of
        // dispatchCommand. The line state is kept: the read has just ended a row, which is why
        // firstPrompt has no break in front.
        console.clearScreen();
        try {
            dispatchCommand(console, record, messages);
            FAIL() << "the dialogue did not read";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 1);  // the keyboard ends at the first prompt
        }
        // The trailing ESC[0m is the reset of attributes written when the input runs out.
        EXPECT_EQ(console.screen(), firstPrompt + esc + "[0m") << "command '" << command << "'";
    }
}

// FLAG is the fourth value and an integer item, so 3.0 is refused there although the reals before
// it are accepted.
TEST(Session, FatalInputInTheDialogueEndsWithStatusOne) {
    ScriptedConsole console("c\n1 100 1 3.0\n");
    try {
        runCommandLoop(console);
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_EQ(console.screen(),
              screenOf(drawPropertiesFrame) + crlf + commandPrompt() + firstPrompt + esc + "[0m");
    // rfind with position 0 can match only at the start, which makes it a test for the prefix.
    EXPECT_EQ(console.errors().rfind("h2oprops: ", 0), 0u);
}

// ---------------------------------------------------------------------------
// The input dialogue of each FLAG: prompts and what reaches the record

// Marker values in every field the dialogue may touch, so that a field it
// must leave alone shows it.
StateRecord markedRecord() {
    StateRecord r;
    // The markers are distinct negative numbers, so a value that lands in the wrong field is
    // noticed as well as one that was overwritten.
    r.pressure = -11;
    r.temperature = -12;
    r.flag = -13;
    r.choice = -14;
    r.choiceValue = -15;
    r.tolerance = -16;
    r.iterations = -17;
    // Starts as Subcooled so that the change to Saturated for FLAG 1 and 2 can be seen.
    r.region = Region::Subcooled;
    r.properties.volume = -18;
    r.properties.rho = -19;
    r.properties.h = -20;
    r.properties.quality = -21;
    r.properties.voidFraction = -22;
    return r;
}

// One run of the dialogue: what is typed and the fields expected afterwards. The cases fill it by
// position, so a change in the order of members must be made in the table as well.
struct DialogueCase {
    const char* typed;
    const char* second;  // lines of the second question, joined by CR LF; "" for none
    // Expected record after the dialogue.
    float pressure, temperature, volume;
    std::int32_t flag, choice;
    float choiceValue, rho, h, quality, voidFraction, tolerance;
    std::int32_t iterations;
    Region region;
};

// A second question has no break in front, because the first read has just ended its row, and it
// ends with the break of its own read.
const char* saturatedQuestion =
    " \x1b[17;1f\r\nENTER: 0, DUMMY IF ONLY P OR T KNOWN\r\n       1, RHO IF DENSITY KNOWN\r\n"
    "       2, h IF SPECIFIC ENTHALPY KNOWN\r\n       3, X IF QUALITY KNOWN\r\n"
    "       4, VOID IF VOID KNOWN\r\n";
const char* flag3Question = " \x1b[17;1f\r\nENTER: RHO, h, tolerance, max # iter\r\n";
const char* flag45Question = " \x1b[17;1f\r\nENTER: RHO, tolerance, max # iter\r\n";
const char* flag67Question = " \x1b[17;1f\r\nENTER:  h, tolerance, max # iter\r\n";

class Dialogue : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(Dialogue, PromptsAndStoresWhatWasTyped) {
    const DialogueCase& t = GetParam();
    // The extra line shows where reading stopped. Without it, a dialogue that asked one question
    // too many would merely meet the end of the input.
    ScriptedConsole console(std::string(t.typed) + "unread\n");
    StateRecord record = markedRecord();
    readInputDialogue(console, record);

    // Where the second text is empty, this also proves that no further question was printed.
    EXPECT_EQ(console.screen(), firstPrompt + t.second);
    EXPECT_EQ(console.unread(), "unread\n") << "the dialogue read too far";
    EXPECT_TRUE(sameBits(record.pressure, t.pressure)) << record.pressure;
    EXPECT_TRUE(sameBits(record.temperature, t.temperature)) << record.temperature;
    EXPECT_TRUE(sameBits(record.properties.volume, t.volume)) << record.properties.volume;
    EXPECT_EQ(record.flag, t.flag);
    // The stored choice is the adjusted one: after "7 5.0" it is 0, while choiceValue keeps the 5.
    // For a FLAG without the saturated question both keep their markers, -14 and -15.
    EXPECT_EQ(record.choice, t.choice);
    EXPECT_TRUE(sameBits(record.choiceValue, t.choiceValue)) << record.choiceValue;
    // A choice of 1 to 4 copies its value to one further field: 1 to rho, 2 to h, 3 to quality, 4
    // to voidFraction. With "2 1500" h becomes 1500 and rho stays -19.
    EXPECT_TRUE(sameBits(record.properties.rho, t.rho)) << record.properties.rho;
    EXPECT_TRUE(sameBits(record.properties.h, t.h)) << record.properties.h;
    EXPECT_TRUE(sameBits(record.properties.quality, t.quality)) << record.properties.quality;
    EXPECT_TRUE(sameBits(record.properties.voidFraction, t.voidFraction))
        << record.properties.voidFraction;
    // Null values work in the second answer too: "5,,40" leaves -16 here and sets iterations to
    // 40, and "2800/" leaves both markers.
    EXPECT_TRUE(sameBits(record.tolerance, t.tolerance)) << record.tolerance;
    EXPECT_EQ(record.iterations, t.iterations);
    EXPECT_EQ(record.region, t.region);
}

// Columns: typed, second question, P, T, VOLUME, FLAG, choice, choiceValue,
// rho, h, quality, void, tolerance, iterations, region.
INSTANTIATE_TEST_SUITE_P(
    EveryFlag, Dialogue,
    ::testing::Values(DialogueCase{"1 100 2.5 0\n", "", 1, 100, 2.5f, 0, -14, -15, -19, -20, -21,
                                   -22, -16, -17, Region::Subcooled},
                      DialogueCase{"7 0 1 1\n0 0\n", saturatedQuestion, 7, 0, 1, 1, 0, 0, -19, -20,
                                   -21, -22, -16, -17, Region::Saturated},
                      DialogueCase{"7 0 1 1\n1 35.5\n", saturatedQuestion, 7, 0, 1, 1, 1, 35.5f,
                                   35.5f, -20, -21, -22, -16, -17, Region::Saturated},
                      DialogueCase{"0 200 1 2\n2 1500\n", saturatedQuestion, 0, 200, 1, 2, 2, 1500,
                                   -19, 1500, -21, -22, -16, -17, Region::Saturated},
                      DialogueCase{"0 200 1 2\n3 .25\n", saturatedQuestion, 0, 200, 1, 2, 3, 0.25f,
                                   -19, -20, 0.25f, -22, -16, -17, Region::Saturated},
                      DialogueCase{"7 0 1 1\n4,0.75\n", saturatedQuestion, 7, 0, 1, 1, 4, 0.75f,
                                   -19, -20, -21, 0.75f, -16, -17, Region::Saturated},
                      // An answer outside 1 to 4 gives choice 0 and copies nothing.
                      DialogueCase{"7 0 1 1\n7 5.0\n", saturatedQuestion, 7, 0, 1, 1, 0, 5, -19,
                                   -20, -21, -22, -16, -17, Region::Saturated},
                      DialogueCase{"7 0 1 1\n-1 5.0\n", saturatedQuestion, 7, 0, 1, 1, 0, 5, -19,
                                   -20, -21, -22, -16, -17, Region::Saturated},
                      // A null choice keeps the previous one, which is then forced to 0 too.
                      DialogueCase{"7 0 1 1\n,9\n", saturatedQuestion, 7, 0, 1, 1, 0, 9, -19, -20,
                                   -21, -22, -16, -17, Region::Saturated},
                      DialogueCase{"1 100 1 3\n500 1000 1e-5 30\n", flag3Question, 1, 100, 1, 3,
                                   -14, -15, 500, 1000, -21, -22, 1e-5f, 30, Region::Subcooled},
                      DialogueCase{"1 100 1 4\n500 1e-5 30\n", flag45Question, 1, 100, 1, 4, -14,
                                   -15, 500, -20, -21, -22, 1e-5f, 30, Region::Subcooled},
                      DialogueCase{"1 100 1 5\n5,,40\n", flag45Question, 1, 100, 1, 5, -14, -15, 5,
                                   -20, -21, -22, -16, 40, Region::Subcooled},
                      DialogueCase{"1 100 1 6\n2800 1e-4 50\n", flag67Question, 1, 100, 1, 6, -14,
                                   -15, -19, 2800, -21, -22, 1e-4f, 50, Region::Subcooled},
                      DialogueCase{"1 100 1 7\n2800/\n", flag67Question, 1, 100, 1, 7, -14, -15,
                                   -19, 2800, -21, -22, -16, -17, Region::Subcooled},
                      // No second question outside 1 to 7.
                      DialogueCase{"1 100 1 8\n", "", 1, 100, 1, 8, -14, -15, -19, -20, -21, -22,
                                   -16, -17, Region::Subcooled},
                      DialogueCase{"1 100 1 -1\n", "", 1, 100, 1, -1, -14, -15, -19, -20, -21, -22,
                                   -16, -17, Region::Subcooled},
                      // Null values keep the previous P, T and VOLUME.
                      DialogueCase{",,,0\n", "", -11, -12, -18, 0, -14, -15, -19, -20, -21, -22,
                                   -16, -17, Region::Subcooled},
                      DialogueCase{"2*5\n6 0\n", "", 5, 5, 6, 0, -14, -15, -19, -20, -21, -22, -16,
                                   -17, Region::Subcooled}));

// ---------------------------------------------------------------------------
// One calculation

TEST(Calculation, SolvesWithHalfStepsThenSaturationValuesOfTheSolvedState) {
    // Superheated steam from h and T: the iteration count depends on the
    // relaxation, and T above 373 deg C makes PSAT warn after the solver.
    StateRecord record;
    record.pressure = 1.0f;
    record.temperature = 400.0f;
    record.flag = 7;
    record.properties.volume = 1.0f;
    record.properties.h = 3200.0f;  // limited to 3000 by the solver
    record.tolerance = 1e-6f;
    record.iterations = 40;
    record.screenNumber = 1;
    // Taken before the calculation, because the record is updated in place; both copies must start
    // from the same input.
    StateRecord expected = record;

    ScriptedConsole console("");
    MessageLine messages;
    calculate(console, record, messages);

    MessageLine expectedMessages;
    // The reference sequence: the solver with a factor of 0.5, then PSAT and TSAT from the solved
    // temperature and pressure, not the entered ones. The three calls share one message buffer, so
    // they must keep this order for the messages to match.
    solveState(expected, 0.5f, expectedMessages);
    expected.properties.psatOfT = PSAT(expected.temperature, expectedMessages);
    expected.properties.tsatOfP = TSAT(expected.pressure, expectedMessages);

    EXPECT_TRUE(sameBits(record.pressure, expected.pressure));
    EXPECT_TRUE(sameBits(record.temperature, expected.temperature));
    EXPECT_EQ(record.iterations, expected.iterations);
    EXPECT_TRUE(sameBits(record.properties.psatOfT, expected.properties.psatOfT));
    EXPECT_TRUE(sameBits(record.properties.tsatOfP, expected.properties.tsatOfP));
    EXPECT_EQ(messages, expectedMessages);
    // Two empty buffers would also be equal, so the warning itself is looked for.
    EXPECT_NE(messages.view().find("PSAT"), std::string_view::npos) << messages.view();
    EXPECT_EQ(record.solverMessage, expected.solverMessage);

    // The word in yellow, bright left on, the word erased, the values of
    // screen 1 without its frame.
    ScriptedConsole values("");
    values.writeLine("");  // the break before the first value line
    // Empties the text but keeps the line state, so the values begin with a break, as they do
    // after the erased word.
    values.clearScreen();
    showProperties(values, record, messages);
    EXPECT_EQ(console.screen(), " " + esc + "[24;10f" + esc + "[33mCALCULATING...." + esc + "[1m" +
                                    crlf + " " + esc + "[24;10f" + std::string(20, ' ') +
                                    values.screen());
}

TEST(Calculation, RedrawsOnlyTheValuesOfTheCurrentScreen) {
    // Screen 1 has no case here: showProperties also takes the messages and does not fit this
    // pointer type. The test above covers it.
    struct Case {
        float screen;
        void (*show)(Console&, const StateRecord&);
    };
    for (const Case& c : {Case{2, showDerivatives}, Case{3, showTransport}}) {
        StateRecord record;
        record.pressure = 1.0f;
        record.temperature = 100.0f;
        record.flag = 0;
        record.properties.volume = 1.0f;
        record.screenNumber = c.screen;
        ScriptedConsole console("");
        MessageLine messages;
        calculate(console, record, messages);

        ScriptedConsole values("");
        values.writeLine("");
        values.clearScreen();
        // Draws from the record as calculate left it, so both sides show the same numbers and a
        // difference means that other output, such as a frame, was mixed in.
        c.show(values, record);
        EXPECT_EQ(console.screen(), " " + esc + "[24;10f" + esc + "[33mCALCULATING...." + esc +
                                        "[1m" + crlf + " " + esc + "[24;10f" +
                                        std::string(20, ' ') + values.screen())
            << "screen " << c.screen;
    }
}

TEST(Calculation, SaturatedEntryReachesTheSolverAsSaturated) {
    // FLAG 1 at 1 MPa with quality 0.5: the state solved on the line.
    ScriptedConsole console("c\n1 20 2 1\n3 0.5\nq\n");
    StateRecord record;
    MessageLine messages;
    try {
        runCommandLoop(console, record, messages);
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(record.region, Region::Saturated);
    EXPECT_EQ(record.flag, 1);
    EXPECT_EQ(record.choice, 3);
    MessageLine scratch;
    // The 20 typed for T has given way to the saturation temperature at the 1 MPa entered.
    EXPECT_TRUE(sameBits(record.temperature, TSAT(1.0f, scratch)));
    EXPECT_TRUE(sameBits(record.properties.tsatOfP, TSAT(1.0f, scratch)));
}

// The empty lines answer the command prompt and open the dialogue each time. One record serves
// both runs, so the null values of the second find 2, 150 and 3 in place.
TEST(Session, SecondCalculationKeepsUntypedFields) {
    // ,,,0 after a first calculation keeps P, T and VOLUME as the solver left
    // them (P & T are not changed by FLAG 0).
    ScriptedConsole console("\n2 150 3 0\n\n,,,0\nq\n");
    StateRecord record;
    MessageLine messages;
    try {
        runCommandLoop(console, record, messages);
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    // Plain equality is enough here, since 2, 150 and 3 are exact as floats.
    EXPECT_EQ(record.pressure, 2.0f);
    EXPECT_EQ(record.temperature, 150.0f);
    EXPECT_EQ(record.properties.volume, 3.0f);
    EXPECT_EQ(record.flag, 0);
    EXPECT_EQ(record.region, Region::Subcooled);
}

}  // namespace
}  // namespace h2oprops
