// h2oprops-eval as a script sees it: requests on standard input, one JSON
// object per line, values that read back to the very floats of the library.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/eval_support.h"
#include "app/json_checks.h"
#include "console/console.h"
#include "console/screens.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/state_record.h"
#include "support/ulp.h"

namespace h2oprops::testing {
namespace {

#ifndef H2O_EVAL_PROGRAM
TEST(Eval, ProgramIsBuilt) {
    FAIL() << "h2oprops-eval is not part of this build";
}
#else

// The float of a JSON number, which must also be written in the shortest
// decimal that reads back to it.
float floatOf(const JsonValue& value) {
    EXPECT_EQ(value.kind, JsonValue::Kind::Number);
    float x = 0;
    const auto [end, ec] =
        std::from_chars(value.text.data(), value.text.data() + value.text.size(), x);
    EXPECT_TRUE(ec == std::errc() && end == value.text.data() + value.text.size()) << value.text;
    EXPECT_EQ(value.text, shortest(x)) << "not the shortest round-trip decimal";
    return x;
}

// Every null stands for a NaN or an infinity named in the sibling list
// "nonFinite", and that list names nothing else.
void expectNonFiniteListed(const JsonValue& object) {
    std::vector<std::string> nulls;
    for (const auto& [key, value] : object.members) {
        if (value.kind == JsonValue::Kind::Object) expectNonFiniteListed(value);
        if (value.kind == JsonValue::Kind::Null) nulls.push_back(key);
        if (value.kind == JsonValue::Kind::Array) {
            for (const JsonValue& item : value.items) {
                if (item.kind == JsonValue::Kind::Null) {
                    nulls.push_back(key);
                    break;
                }
            }
        }
    }
    std::vector<std::string> listed;
    if (const JsonValue* list = object.find("nonFinite")) {
        ASSERT_EQ(list->kind, JsonValue::Kind::Array);
        for (const JsonValue& name : list->items) listed.push_back(name.text);
        EXPECT_FALSE(listed.empty()) << "an empty nonFinite list is written";
    }
    EXPECT_EQ(nulls, listed);
}

// ---------------------------------------------------------------------------
// Correlation requests against the listed values of the fits.

// A few listed values were produced with some intermediates kept at another
// precision than the library's rule; under the rule they lie one or two units
// in the last place away, and their rows say so.
constexpr int offPrecision = 2;

struct CorrelationRow {
    const char* request;
    const char* name;
    std::vector<float> args;
    const char* value;    // listed decimal; the float nearest to it is expected
    const char* message;  // nullptr: the message is not checked
    int slack = 0;        // ulps; see offPrecision
};

const std::vector<CorrelationRow> correlationRows = {
    // Saturation curve: pieces, shared ends, clamped values and warnings.
    {"TSAT 0.101325", "TSAT", {0.101325f}, "99.993401", ""},
    {"PSAT 100", "PSAT", {100}, "0.10134887", ""},
    {"PSAT 18", "PSAT", {18}, "0.0020616946", ""},
    {"PSAT 17.9", "PSAT", {17.9f}, "0.0020616944", " PSAT: TEMPERATURE LESS THAN 18.0 deg C"},
    {"PSAT 299.407", "PSAT", {299.407f}, "8.5148325", ""},
    {"TSAT 0.359", "TSAT", {0.359f}, "139.75807", ""},
    {"TSAT 1.676", "TSAT", {1.676f}, "203.65424", ""},
    {"TSAT 21.5", "TSAT", {21.5f}, "371.87778", ""},
    {"TSAT 21.6", "TSAT", {21.6f}, "371.87778", " TSAT: PRESSURE GREATER THAN 21.5"},
    {"DPDT 100", "DPDT", {100}, "0.0036169102", ""},
    {"DPDT 300", "DPDT", {300}, "0.12110172", ""},
    {"DTDP 0.001", "DTDP", {0.001f}, "7879.7646", " DTDP: PRESSURE LESS THAN 0.002 MPa"},
    {"DTDP 0.002", "DTDP", {0.002f}, "7879.7241", ""},
    // Saturated liquid and vapour.
    {"CPF 0.03", "CPF", {0.03f}, "4.183526", ""},
    {"CPF 0.029", "CPF", {0.029f}, "4.183526", " CPF: PRESSURE LESS THAN 0.03 MPa"},
    {"VISCF 21.5", "VISCF", {21.5f}, "49.769211", " VISCF: PRESSURE GREATER THAN 21.45 MPa"},
    {"SF 21.5", "SF", {21.5f}, "4.1540833", ""},
    {"SF 21.6", "SF", {21.6f}, "4.1299567", " SF: PRESSURE GREATER THAN 21.5 MPa"},
    {"DF 0.001", "DF", {0.001f}, "998.89606", " DF: PRESSURE LESS THAN 0.002 MPa"},
    {"HG 21.5", "HG", {21.5f}, "2289.0046", ""},
    {"HG 21.6", "HG", {21.6f}, "2280.9236", " HG: PRESSURE GREATER THAN 21.5 MPa"},
    {"SG 21.6", "SG", {21.6f}, "4.7238388", nullptr},
    // Subcooled liquid derivatives.
    {"DHFSUBDP 5 50", "DHFSUBDP", {5, 50}, "0.87021941", nullptr},
    {"DSFSUBDP 5 50",
     "DSFSUBDP",
     {5, 50},
     "-0.00076054846",
     " SFSUB: TEMPERATURE LESS THAN 89.96 deg C"},
    {"DSFSUBDP 25 300",
     "DSFSUBDP",
     {25, 300},
     "-0.004242857",
     " SFSUB: PRESSURE GREATER THAN 18 MPa"},
    {"DHFSUBDT 25 300", "DHFSUBDT", {25, 300}, "5.0979815", nullptr},
    // Superheated vapour and its derivatives.
    {"HGSUB 1 300", "HGSUB", {1, 300}, "3054.166", ""},
    {"VGSUB 1 300", "VGSUB", {1, 300}, "0.25747126", ""},
    {"SGSUB 1 300", "SGSUB", {1, 300}, "7.1199665", ""},
    {"DGSUP 1 300", "DGSUP", {1, 300}, "3.8839288", ""},
    {"CPGSUB 1 300", "CPGSUB", {1, 300}, "2.1170313", ""},
    {"CPGSUB 10 400", "CPGSUB", {10, 400}, "3.3673251", "", offPrecision},
    {"HGSUB 1 500", "HGSUB", {1, 500}, "3372.813", nullptr},
    {"VGSUB 5 200", "VGSUB", {5, 200}, "0.039489836", " VGSUB: TEMPERATURE LESS THAN SATURATION"},
    {"HGSUB 5 200", "HGSUB", {5, 200}, "2793.2996", " HGSUB: TEMPERATURE LESS THAN SATURATION"},
    {"CPGSUB 0.01 300", "CPGSUB", {0.01f, 300}, "1.9268633", " CPG: PRESSURE LESS THAN 0.05 MPa"},
    {"DHGSUBDP 1 300", "DHGSUBDP", {1, 300}, "-14.336619", "", offPrecision},
    {"DHGSUBDT 1 300", "DHGSUBDT", {1, 300}, "2.1548743", ""},
    {"DDGSUPDP 1 300", "DDGSUPDP", {1, 300}, "3.9521565", "", offPrecision},
    {"DDGSUPDT 1 300", "DDGSUPDT", {1, 300}, "-0.0073189992", ""},
    {"DSGSUBDP 1 300", "DSGSUBDP", {1, 300}, "-0.48464906", "", offPrecision},
    {"DSGSUBDT 1 300", "DSGSUBDT", {1, 300}, "0.0036586691", ""},
    {"DDGSUPDP 0.01 300",
     "DDGSUPDP",
     {0.01f, 300},
     "232.69974",
     " DGSUP: PRESSURE LESS THAN 0.085 MPa",
     offPrecision},
    // Arguments in every accepted spelling.
    {"  TSAT\t+21.5  ", "TSAT", {21.5f}, "371.87778", ""},
    {"TSAT 2.15e1", "TSAT", {21.5f}, "371.87778", ""},
    {"PSAT 1.8E+01\r", "PSAT", {18}, "0.0020616946", ""},
};

TEST(EvalCorrelations, ListedValuesBitForBit) {
    std::string input;
    for (const CorrelationRow& row : correlationRows) input += std::string(row.request) + "\n";
    const ProgramRun run = runEval(input);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), correlationRows.size()) << run.output;

    for (std::size_t i = 0; i < correlationRows.size(); ++i) {
        const CorrelationRow& row = correlationRows[i];
        SCOPED_TRACE(std::string("request ") + row.request);
        const JsonValue object = parsed(run.lines[i]);
        EXPECT_EQ(object.keys(),
                  (std::vector<std::string>{"name", "args", "value", "message", "line"}));
        EXPECT_EQ(member(object, "line").text, std::to_string(i + 1));
        EXPECT_EQ(member(object, "name").text, row.name);
        const JsonValue& args = member(object, "args");
        ASSERT_EQ(args.items.size(), row.args.size());
        for (std::size_t a = 0; a < row.args.size(); ++a) {
            EXPECT_EQ(ulpDistance(floatOf(args.items[a]), row.args[a]), 0) << "argument " << a;
        }
        const float got = floatOf(member(object, "value"));
        const float expected = listed(row.value);
        EXPECT_LE(ulpDistance(got, expected), row.slack)
            << "expected " << row.value << ", got " << member(object, "value").text << " ("
            << ulpDistance(got, expected) << " ulp)";
        if (row.message != nullptr) {
            EXPECT_EQ(member(object, "message").text, row.message);
        }
    }
}

// Every correlation of the library, by its name, with its number of arguments.
struct Named {
    const char* name;
    int arity;
};
const std::vector<Named> everyCorrelation = {
    {"PSAT", 1},     {"TSAT", 1},     {"DPDT", 1},     {"DTDP", 1},     {"VF", 1},
    {"HF", 1},       {"SF", 1},       {"DF", 1},       {"CPF", 1},      {"VISCF", 1},
    {"DVFDP", 1},    {"DHFDP", 1},    {"DSFDP", 1},    {"VG", 1},       {"HG", 1},
    {"SG", 1},       {"DG", 1},       {"CPG", 1},      {"VISCG", 1},    {"DVGDP", 1},
    {"DHGDP", 1},    {"DSGDP", 1},    {"VFSUB", 2},    {"HFSUB", 2},    {"SFSUB", 2},
    {"DFSUB", 2},    {"CPFSUB", 2},   {"DHFSUBDP", 2}, {"DHFSUBDT", 2}, {"DDFSUBDP", 2},
    {"DDFSUBDT", 2}, {"DSFSUBDP", 2}, {"DSFSUBDT", 2}, {"VGSUB", 2},    {"HGSUB", 2},
    {"SGSUB", 2},    {"DGSUP", 2},    {"CPGSUB", 2},   {"DHGSUBDP", 2}, {"DHGSUBDT", 2},
    {"DDGSUPDP", 2}, {"DDGSUPDT", 2}, {"DSGSUBDP", 2}, {"DSGSUBDT", 2},
};

TEST(EvalCorrelations, EveryNameAnswersWithItsOwnArity) {
    // Each name once with the right number of arguments, once with one more.
    std::string input;
    for (const Named& c : everyCorrelation) {
        const std::string args = c.arity == 1 ? " 5" : " 5 300";
        input += std::string(c.name) + args + "\n" + c.name + args + " 1\n";
    }
    const ProgramRun run = runEval(input);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2 * everyCorrelation.size()) << run.output;
    for (std::size_t i = 0; i < everyCorrelation.size(); ++i) {
        SCOPED_TRACE(everyCorrelation[i].name);
        const JsonValue good = parsed(run.lines[2 * i]);
        EXPECT_EQ(good.find("error"), nullptr) << run.lines[2 * i];
        EXPECT_EQ(member(good, "name").text, everyCorrelation[i].name);
        EXPECT_EQ(member(good, "args").items.size(), std::size_t(everyCorrelation[i].arity));
        expectNonFiniteListed(good);
        const JsonValue bad = parsed(run.lines[2 * i + 1]);
        EXPECT_NE(bad.find("error"), nullptr) << run.lines[2 * i + 1];
        EXPECT_EQ(member(bad, "line").text, std::to_string(2 * i + 2));
    }
}

TEST(EvalCorrelations, MessageLineIsBlankBeforeEachRequest) {
    // A warning of one request does not carry into the next.
    const ProgramRun run = runEval("TSAT 25\nTSAT 1\nPSAT 10\nPSAT 100\n");
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(member(parsed(run.lines[0]), "message").text, " TSAT: PRESSURE GREATER THAN 21.5");
    EXPECT_EQ(member(parsed(run.lines[1]), "message").text, "");
    EXPECT_EQ(member(parsed(run.lines[2]), "message").text,
              " PSAT: TEMPERATURE LESS THAN 18.0 deg C");
    EXPECT_EQ(member(parsed(run.lines[3]), "message").text, "");
}

// ---------------------------------------------------------------------------
// Bad requests: each answered by an error object naming its line, and the
// requests after it still answered.

struct BadRow {
    const char* request;
    const char* mentions;  // a part of the error text
};

const std::vector<BadRow> badRows = {
    {"NOSUCH 1", "unknown"},
    {"tsat 1", "unknown"},  // names are case sensitive
    {"State 1 2 3 0 0 0 0 0 0 0", "unknown"},
    {"TSAT", "TSAT takes 1 argument, got 0"},
    {"TSAT 1 2", "TSAT takes 1 argument, got 2"},
    {"HGSUB 1", "HGSUB takes 2 arguments, got 1"},
    {"HGSUB 1 2 3", "HGSUB takes 2 arguments, got 3"},
    {"state 1 2 3", "got 3"},
    {"state 1 2 3 0 0 0 0 0 0 0 0", "got 11"},
    {"TSAT abc", "not a number"},
    {"TSAT 1.5x", "not a number"},  // trailing junk
    {"TSAT 1,5", "not a number"},
    {"TSAT 0x10", "not a number"},
    {"TSAT nan", "not a number"},
    {"TSAT inf", "not a number"},
    {"TSAT -", "not a number"},
    {"TSAT ++1", "not a number"},
    {"TSAT 1e", "not a number"},
    {"TSAT 1e99", "out of range"},  // beyond the float range
    {"HGSUB 1 3OO", "argument 2"},
    {"state 1 20 1 0.5 0 0 0 0 0 0", "FLAG must be an integer"},
    {"state 1 20 1 3.0 0 0 0 0 0 0", "FLAG must be an integer"},
    {"state 1 20 1 1 2e0 0 0 0 0 0", "CHOICE must be an integer"},
    {"state 1 20 1 6 0 0 0 3000 0.001 2.5", "MAXITER must be an integer"},
    {"state 1 20 1 6 0 0 0 3000 0.001 x", "MAXITER is not a number"},
    {"state 1 20 1 99999999999 0 0 0 0 0 0", "FLAG is out of range"},
    {"state 1 T 1 0 0 0 0 0 0 0", "T is not a number"},
    // A FLAG that names no known pair would leave a record of zeros.
    {"state 1 100 1 8 0 0 0 0 0.5 9", "FLAG must be 0 to 7, got 8"},
    {"state 1 100 1 -1 0 0 0 0 0 0", "FLAG must be 0 to 7, got -1"},
};

TEST(EvalBadRequests, EachNamesItsProblemAndLine) {
    // Blank and comment lines are skipped but counted; a good request follows
    // every bad one and is still answered.
    std::string input = "# a comment\n\n   \t\n";
    for (const BadRow& row : badRows) input += std::string(row.request) + "\nTSAT 1.676\n";
    const ProgramRun run = runEval(input);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2 * badRows.size()) << run.output;
    for (std::size_t i = 0; i < badRows.size(); ++i) {
        SCOPED_TRACE(std::string("request ") + badRows[i].request);
        const JsonValue error = parsed(run.lines[2 * i]);
        EXPECT_EQ(error.keys(), (std::vector<std::string>{"error", "line"}));
        EXPECT_NE(member(error, "error").text.find(badRows[i].mentions), std::string::npos)
            << member(error, "error").text;
        EXPECT_EQ(member(error, "line").text, std::to_string(4 + 2 * i));
        const JsonValue good = parsed(run.lines[2 * i + 1]);
        EXPECT_EQ(ulpDistance(floatOf(member(good, "value")), listed("203.65424")), 0);
    }
}

TEST(EvalBadRequests, ExitStatusZeroOnlyWhenAllSucceed) {
    EXPECT_EQ(runEval("").status, 0);
    EXPECT_EQ(runEval("# only a comment\n\n").lines.size(), 0u);
    EXPECT_EQ(runEval("TSAT 1\nPSAT 100\n").status, 0);
    EXPECT_EQ(runEval("TSAT 1\nPSAT\n").status, 1);
    // The last line needs no line feed.
    const ProgramRun run = runEval("TSAT 1\nTSAT 21.5");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(ulpDistance(floatOf(member(parsed(run.lines[1]), "value")), listed("371.87778")), 0);
}

TEST(EvalBadRequests, AnyBytesAndAnyLengthGiveValidJson) {
    std::string noise;
    unsigned seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise += static_cast<char>((seed >> 16) & 0xff);
    }
    std::string input;
    input += std::string("TSAT \0\x01\xff", 8) + "\n";
    input += "\"\\\x7f\x80\xc3\xa9 \"q\n";
    input += "TSAT " + std::string(200000, '1') + "\n";  // a word longer than any number
    input += std::string(3000000, ' ') + "TSAT 21.5\n";  // a long line, still a request
    input += "state" + std::string(5000, '\t') + "1\n";
    input += noise + "\n";
    input += "TSAT 21.5\n";
    const ProgramRun run = runEval(input);
    EXPECT_EQ(run.status, 1);
    ASSERT_GE(run.lines.size(), 7u);
    for (const std::string& line : run.lines) {
        const JsonValue object = parsed(line);
        EXPECT_EQ(object.kind, JsonValue::Kind::Object);
        EXPECT_LT(line.size(), 2000u) << "an error quotes its word at full length";
    }
    for (const int bad : {0, 1, 2, 4}) {
        EXPECT_NE(parsed(run.lines[bad]).find("error"), nullptr) << run.lines[bad];
        EXPECT_EQ(member(parsed(run.lines[bad]), "line").text, std::to_string(bad + 1));
    }
    EXPECT_NE(member(parsed(run.lines[4]), "error").text.find("got 1"), std::string::npos);
    for (const std::size_t good : {std::size_t{3}, run.lines.size() - 1}) {
        EXPECT_EQ(
            ulpDistance(floatOf(member(parsed(run.lines[good]), "value")), listed("371.87778")), 0)
            << run.lines[good];
    }
}

// Hostile bytes in a request: every format quotes at most 40 columns of the
// word, as characters a terminal shows as themselves or \xHH escapes; JSON
// holds the typed characters themselves.
TEST(EvalBadRequests, QuotedWordsAreShortAndEscapedInEveryFormat) {
    struct Row {
        std::string request;
        std::string quoted;  // the word as the error quotes it
    };
    const std::vector<Row> rows = {
        {"state flag=0 P=1 T=1 \x1b]0;PWNED\x07=1", "'\\x1b]0;PWNED\\x07'"},
        {"TSAT \x1b[31mred", "'\\x1b[31mred'"},
        {std::string("TSAT a\0b", 8), "'a\\x00b'"},
        {"TSAT \xc2\xb0"
         "C",
         "'\xc2\xb0"
         "C'"},  // a degree sign, valid UTF-8
        {"TSAT \xff\xc3(\xed\xa0\x80", "'\\xff\\xc3(\\xed\\xa0\\x80'"},  // no characters
        {"TSAT \xc2\x9b"
         "2J",
         "'\\xc2\\x9b2J'"},  // a C1 control, as UTF-8
        {"TSAT back\\slash", "'back\\\\slash'"},
        {"state flag=0 P=1 T=1 " + std::string(4000, 'k') + "=1",
         "'" + std::string(40, 'k') + "...'"},
        {"TSAT " + std::string(20, '\x01'), "'" +
                                                [] {
                                                    std::string s;
                                                    for (int i = 0; i < 10; ++i) s += "\\x01";
                                                    return s;
                                                }() +
                                                "...'"},
        {"state flag=3 rho=1 h=1 method=\xe2\x82\xac" + std::string(60, 'x'),
         "'\xe2\x82\xac" + std::string(39, 'x') + "...'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request.substr(0, 60));
        const ProgramRun json = runEval(row.request + "\n");
        ASSERT_EQ(json.lines.size(), 1u);
        const std::string error = member(parsed(json.lines[0]), "error").text;
        EXPECT_NE(error.find(row.quoted), std::string::npos) << error;
        for (const char* format : {"csv", "text"}) {
            const ProgramRun run = runEval({"--format", format}, row.request + "\n");
            EXPECT_NE(run.error.find(row.quoted), std::string::npos) << run.error;
            for (const char c : run.error) {
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte != 0x7f)) << int(byte);
            }
        }
    }
}

// A value below the smallest float is read as the zero or subnormal it rounds
// to, as the interactive program reads it; only one beyond the largest float
// is refused.
TEST(EvalNumbers, UnderflowIsTheFloatItRoundsToOverflowIsRefused) {
    const std::vector<std::pair<std::string, float> > rows = {
        {"1e-46", 0.0f},       {"-1e-50", -0.0f},
        {"7e-46", 0.0f},  // below half the smallest subnormal
        {"7.1e-46", 1.4e-45f}, {"1e-40", 1e-40f},
        {"+1e-99999", 0.0f},   {"0.0000000000000000000000000000000000000000000000001", 0.0f},
    };
    for (const auto& [text, expected] : rows) {
        const ProgramRun run = runEval("TSAT " + text + "\n");
        ASSERT_EQ(run.lines.size(), 1u);
        const JsonValue answer = parsed(run.lines[0]);
        ASSERT_EQ(answer.find("error"), nullptr) << text << ": " << run.lines[0];
        const float got = floatOf(member(answer, "args").items.at(0));
        EXPECT_EQ(got, expected) << text;
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text;
    }
    // A state read with an underflowing value is the state of that zero.
    const ProgramRun states =
        runEval("state flag=0 P=1 T=1e-50\nstate flag=0 P=1 T=0\nstate 1 1e-50 1 0 0 0 0 0 0 0\n");
    ASSERT_EQ(states.lines.size(), 3u);
    EXPECT_EQ(withoutPlace(states.lines[0]), withoutPlace(states.lines[1]));
    EXPECT_EQ(withoutPlace(states.lines[2]), asPositional(states.lines[1]));
    for (const char* text : {"1e39", "-3.5e38", "3.4028236e38", "1e99999"}) {
        const ProgramRun run = runEval(std::string("TSAT ") + text + "\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("out of range"), std::string::npos) << run.output;
    }
}

// ---------------------------------------------------------------------------
// State requests: the record after one calculation as the dialogue runs it.

const std::vector<std::string> recordKeys = {
    "pressure",    "temperature", "flag",          "choice",    "choiceValue", "tolerance",
    "iterations",  "region",      "solverMessage", "converged", "limited",     "properties",
    "derivatives", "transport",   "messageLine",   "warnings",  "line"};

const std::vector<std::string> propertyKeys = {"vLiquid",
                                               "vVapour",
                                               "rhoLiquid",
                                               "rhoVapour",
                                               "hLiquid",
                                               "hVapour",
                                               "sLiquid",
                                               "sVapour",
                                               "eLiquid",
                                               "eVapour",
                                               "volume",
                                               "mass",
                                               "enthalpyTotal",
                                               "entropyTotal",
                                               "energyTotal",
                                               "quality",
                                               "voidFraction",
                                               "rho",
                                               "v",
                                               "h",
                                               "s",
                                               "e",
                                               "psatOfT",
                                               "tsatOfP"};

const std::vector<std::string> derivativeKeys = {"drhoDpLiquid",
                                                 "drhoDtLiquid",
                                                 "drhoDpVapour",
                                                 "drhoDtVapour",
                                                 "dhDpLiquid",
                                                 "dhDtLiquid",
                                                 "dhDpVapour",
                                                 "dhDtVapour",
                                                 "dpDrho",
                                                 "dpDh",
                                                 "dtDrho",
                                                 "dtDh",
                                                 "dpCoefMass",
                                                 "dpCoefEnthalpy",
                                                 "dpCoefVolume",
                                                 "dpCoefVapourMass",
                                                 "dpCoefLiquidMass",
                                                 "dtsatDp",
                                                 "dpsatDt",
                                                 "drhoDp",
                                                 "drhoDt",
                                                 "dhDp",
                                                 "dhDt",
                                                 "dsDpLiquid",
                                                 "dsDtLiquid",
                                                 "dsDpVapour",
                                                 "dsDtVapour",
                                                 "dsDp",
                                                 "dsDt"};

const std::vector<std::string> transportKeys = {
    "cpLiquid",    "cpVapour",    "muLiquid", "muVapour", "betaLiquid", "betaVapour",
    "kappaLiquid", "kappaVapour", "cp",       "mu",       "beta",       "kappa",
    "soundLiquid", "soundVapour", "sound",    "cvLiquid", "cvVapour",   "cv"};

std::vector<std::string> withoutNonFinite(std::vector<std::string> keys) {
    std::erase(keys, "nonFinite");
    // A keyword answer's inversion members (eval_methods_test.cpp).
    for (const char* key : {"method", "outcome", "limit", "others", "severalInPhase"}) {
        std::erase(keys, key);
    }
    return keys;
}

JsonValue stateOf(const std::string& request) {
    const ProgramRun run = runEval(request + "\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.lines.size(), 1u) << run.output;
    if (run.lines.empty()) return {};
    const JsonValue object = parsed(run.lines[0]);
    EXPECT_EQ(withoutNonFinite(object.keys()), recordKeys);
    EXPECT_EQ(withoutNonFinite(member(object, "properties").keys()), propertyKeys);
    EXPECT_EQ(withoutNonFinite(member(object, "derivatives").keys()), derivativeKeys);
    EXPECT_EQ(withoutNonFinite(member(object, "transport").keys()), transportKeys);
    expectNonFiniteListed(object);
    return object;
}

// A checked field: a path of one or two names, and the listed value.
struct Expect {
    const char* group;  // nullptr for a field of the record itself
    const char* field;
    const char* value;  // listed decimal, or an integer for integer fields
    int slack = 0;      // ulps; see offPrecision
};

struct StateRow {
    const char* request;
    std::vector<Expect> values;
    const char* solverMessage;  // nullptr: not checked
    const char* messageLine;    // nullptr: not checked
};

const std::vector<StateRow> stateRows = {
    // Superheated vapour at 1 MPa and 300 deg C: the fits at P and T, the
    // liquid column zero, and no warning.
    {"state 1 300 2 0 0 0 0 0 0 0",
     {{nullptr, "pressure", "1"},
      {nullptr, "temperature", "300"},
      {nullptr, "region", "superheated"},
      {nullptr, "iterations", "0"},
      {"properties", "vVapour", "0.25747126"},
      {"properties", "hVapour", "3054.166"},
      {"properties", "sVapour", "7.1199665"},
      {"properties", "h", "3054.166"},
      {"properties", "volume", "2"},
      {"properties", "quality", "1"},
      {"properties", "voidFraction", "1"},
      {"properties", "vLiquid", "0"},
      {"properties", "hLiquid", "0"},
      {"properties", "rhoLiquid", "0"},
      {"derivatives", "dhDpVapour", "-14.336619", offPrecision},
      {"derivatives", "dhDtVapour", "2.1548743"},
      {"derivatives", "drhoDpVapour", "3.9521565", offPrecision},
      {"derivatives", "drhoDtVapour", "-0.0073189992"},
      {"derivatives", "dsDpVapour", "-0.48464906", offPrecision},
      {"derivatives", "dsDtVapour", "0.0036586691"},
      {"derivatives", "dpsatDt", "0.12110172"},
      {"derivatives", "dpCoefLiquidMass", "0"},
      {"transport", "cpVapour", "2.1170313"},
      {"transport", "cpLiquid", "0"}},
     "",
     ""},
    {"state 10 400 1 0 0 0 0 0 0 0",
     {{nullptr, "region", "superheated"},
      {"properties", "vVapour", "0.02656406"},
      {"properties", "hVapour", "3110.2678"},
      {"properties", "sVapour", "6.2116723"},
      {"transport", "cpVapour", "3.3673251", offPrecision}},
     "",
     nullptr},
    // T above the range: limited to 450, and the saturation pressure of the
    // solved state leaves its warning after the solver's own.
    {"state 1 500 1 0 0 0 0 0 0 0",
     {{nullptr, "temperature", "450"},
      {nullptr, "region", "superheated"},
      {"properties", "psatOfT", "21.785213"}},
     "",
     "PSAT: TEMPERATURE GREATER THAN 373.0 deg C"},
    // FLAG 1 above the pressure range: P limited, T from the saturation curve.
    {"state 30 0 1 1 0 0 0 0 0 0",
     {{nullptr, "pressure", "21.5"},
      {nullptr, "temperature", "371.87778"},
      {nullptr, "flag", "1"},
      {nullptr, "choice", "0"},
      {nullptr, "region", "saturated"},
      {"properties", "tsatOfP", "371.87778"},
      {"properties", "quality", "0"},
      {"properties", "voidFraction", "0"}},
     "PHASE QUANTITIES CALCULATED BASED ON X=0",
     nullptr},
    // FLAG 2 below the temperature range.
    {"state 1 10 1 2 0 0 0 0 0 0",
     {{nullptr, "temperature", "18"},
      {nullptr, "pressure", "0.0020616946"},
      {nullptr, "region", "saturated"}},
     nullptr,
     nullptr},
    // A choice outside 1 to 4 becomes 0 and its value reaches no field.
    {"state 7 0 1 1 7 5 0 0 0 0",
     {{nullptr, "choice", "0"},
      {nullptr, "choiceValue", "5"},
      {"properties", "quality", "0"},
      {"properties", "voidFraction", "0"}},
     "PHASE QUANTITIES CALCULATED BASED ON X=0",
     nullptr},
    {"state 7 0 1 1 3 1 0 0 0 0",
     {{nullptr, "choice", "3"},
      {"properties", "quality", "1"},
      {"properties", "voidFraction", "1"}},
     "",
     nullptr},
    // FLAG 6 with h on the saturated-vapour line: saturated at once, X = 1.
    {"state 21.5 0 1 6 0 0 0 2289.0046 0.0001 20",
     {{nullptr, "region", "saturated"},
      {nullptr, "iterations", "0"},
      {nullptr, "pressure", "21.5"},
      {nullptr, "temperature", "371.87778"},
      {nullptr, "tolerance", "0.0001"},
      {"properties", "quality", "1"}},
     nullptr,
     nullptr},
    // A maximum of one iteration: one is made and the message is shown.
    {"state 1 300 1 6 0 0 0 3054.166 0.0001 1",
     {{nullptr, "iterations", "1"}, {nullptr, "region", "superheated"}},
     "MAXIMUM NUMBER OF ITERATIONS USED",
     nullptr},
};

TEST(EvalState, ListedValuesOfWholeCalculations) {
    for (const StateRow& row : stateRows) {
        SCOPED_TRACE(row.request);
        const JsonValue object = stateOf(row.request);
        for (const Expect& e : row.values) {
            SCOPED_TRACE(std::string(e.group ? e.group : "") + "." + e.field);
            const JsonValue& value =
                e.group ? member(member(object, e.group), e.field) : member(object, e.field);
            const std::string field = e.field;
            if (field == "flag" || field == "choice" || field == "iterations" ||
                field == "region") {
                EXPECT_EQ(value.text, e.value);
                continue;
            }
            const float got = floatOf(value);
            EXPECT_LE(ulpDistance(got, listed(e.value)), e.slack)
                << "expected " << e.value << ", got " << value.text;
        }
        if (row.solverMessage) {
            EXPECT_EQ(member(object, "solverMessage").text, row.solverMessage);
        }
        if (row.messageLine) {
            EXPECT_EQ(member(object, "messageLine").text, row.messageLine);
        }
    }
}

TEST(EvalState, FieldsOfAFreshRecordThatNoPathWrites) {
    const JsonValue object = stateOf("state 5 100 1 0 0 0 0 0 0 0");
    // The console's own screenNumber and answer are not part of a state.
    EXPECT_EQ(object.find("screenNumber"), nullptr);
    EXPECT_EQ(object.find("answer"), nullptr);
    EXPECT_EQ(member(object, "region").text, "subcooled");  // 5 MPa at 100 deg C
    for (const char* vapour : {"vVapour", "hVapour", "sVapour", "rhoVapour", "eVapour"}) {
        EXPECT_EQ(member(member(object, "properties"), vapour).text, "0") << vapour;
    }
}

TEST(EvalState, NonFiniteValuesAreNullAndNamed) {
    // Just above saturation at the top of the superheated range the entropy
    // slope takes the square root of a negative radicand; the fit has no value
    // there and the IEEE result, a NaN, is what the library returns.
    const ProgramRun run =
        runEval("SGSUB 18 357.3\nDSGSUBDT 18 357.3\nstate 18 357.3 1 0 0 0 0 0 0 0\n");
    ASSERT_EQ(run.lines.size(), 3u);
    bool anyNull = false;
    for (const std::string& line : run.lines) {
        const JsonValue object = parsed(line);
        expectNonFiniteListed(object);
        anyNull = anyNull || line.find("null") != std::string::npos;
    }
    if (!anyNull) GTEST_SKIP() << "the library now gives finite values at this state";
    const JsonValue sgsub = parsed(run.lines[0]);
    if (member(sgsub, "value").kind == JsonValue::Kind::Null) {
        EXPECT_EQ(sgsub.keys(), (std::vector<std::string>{"name", "args", "value", "message",
                                                          "line", "nonFinite"}));
    }
    // In a record, the list stands beside the nulls, inside their group.
    const JsonValue state = parsed(run.lines[2]);
    EXPECT_EQ(state.find("nonFinite") != nullptr,
              member(state, "pressure").kind == JsonValue::Kind::Null ||
                  member(state, "temperature").kind == JsonValue::Kind::Null);
}

// ---------------------------------------------------------------------------
// A state request gives exactly what the interactive program shows for the
// same entry: the eval's numbers, put through the console's own field
// formats, are the very texts of the screens.

#define H2O_FIELD(group, name) \
    { #name, &group::name }
const std::vector<std::pair<const char*, float PropertyValues::*> > propertyMembers = {
    H2O_FIELD(PropertyValues, vLiquid),
    H2O_FIELD(PropertyValues, vVapour),
    H2O_FIELD(PropertyValues, rhoLiquid),
    H2O_FIELD(PropertyValues, rhoVapour),
    H2O_FIELD(PropertyValues, hLiquid),
    H2O_FIELD(PropertyValues, hVapour),
    H2O_FIELD(PropertyValues, sLiquid),
    H2O_FIELD(PropertyValues, sVapour),
    H2O_FIELD(PropertyValues, eLiquid),
    H2O_FIELD(PropertyValues, eVapour),
    H2O_FIELD(PropertyValues, volume),
    H2O_FIELD(PropertyValues, mass),
    H2O_FIELD(PropertyValues, enthalpyTotal),
    H2O_FIELD(PropertyValues, entropyTotal),
    H2O_FIELD(PropertyValues, energyTotal),
    H2O_FIELD(PropertyValues, quality),
    H2O_FIELD(PropertyValues, voidFraction),
    H2O_FIELD(PropertyValues, rho),
    H2O_FIELD(PropertyValues, v),
    H2O_FIELD(PropertyValues, h),
    H2O_FIELD(PropertyValues, s),
    H2O_FIELD(PropertyValues, e),
    H2O_FIELD(PropertyValues, psatOfT),
    H2O_FIELD(PropertyValues, tsatOfP),
};
const std::vector<std::pair<const char*, float DerivativeValues::*> > derivativeMembers = {
    H2O_FIELD(DerivativeValues, drhoDpLiquid),
    H2O_FIELD(DerivativeValues, drhoDtLiquid),
    H2O_FIELD(DerivativeValues, drhoDpVapour),
    H2O_FIELD(DerivativeValues, drhoDtVapour),
    H2O_FIELD(DerivativeValues, dhDpLiquid),
    H2O_FIELD(DerivativeValues, dhDtLiquid),
    H2O_FIELD(DerivativeValues, dhDpVapour),
    H2O_FIELD(DerivativeValues, dhDtVapour),
    H2O_FIELD(DerivativeValues, dpDrho),
    H2O_FIELD(DerivativeValues, dpDh),
    H2O_FIELD(DerivativeValues, dtDrho),
    H2O_FIELD(DerivativeValues, dtDh),
    H2O_FIELD(DerivativeValues, dpCoefMass),
    H2O_FIELD(DerivativeValues, dpCoefEnthalpy),
    H2O_FIELD(DerivativeValues, dpCoefVolume),
    H2O_FIELD(DerivativeValues, dpCoefVapourMass),
    H2O_FIELD(DerivativeValues, dpCoefLiquidMass),
    H2O_FIELD(DerivativeValues, dtsatDp),
    H2O_FIELD(DerivativeValues, dpsatDt),
    H2O_FIELD(DerivativeValues, drhoDp),
    H2O_FIELD(DerivativeValues, drhoDt),
    H2O_FIELD(DerivativeValues, dhDp),
    H2O_FIELD(DerivativeValues, dhDt),
    H2O_FIELD(DerivativeValues, dsDpLiquid),
    H2O_FIELD(DerivativeValues, dsDtLiquid),
    H2O_FIELD(DerivativeValues, dsDpVapour),
    H2O_FIELD(DerivativeValues, dsDtVapour),
    H2O_FIELD(DerivativeValues, dsDp),
    H2O_FIELD(DerivativeValues, dsDt),
};
const std::vector<std::pair<const char*, float TransportValues::*> > transportMembers = {
    H2O_FIELD(TransportValues, cpLiquid),    H2O_FIELD(TransportValues, cpVapour),
    H2O_FIELD(TransportValues, muLiquid),    H2O_FIELD(TransportValues, muVapour),
    H2O_FIELD(TransportValues, betaLiquid),  H2O_FIELD(TransportValues, betaVapour),
    H2O_FIELD(TransportValues, kappaLiquid), H2O_FIELD(TransportValues, kappaVapour),
    H2O_FIELD(TransportValues, cp),          H2O_FIELD(TransportValues, mu),
    H2O_FIELD(TransportValues, beta),        H2O_FIELD(TransportValues, kappa),
    H2O_FIELD(TransportValues, soundLiquid), H2O_FIELD(TransportValues, soundVapour),
    H2O_FIELD(TransportValues, sound),       H2O_FIELD(TransportValues, cvLiquid),
    H2O_FIELD(TransportValues, cvVapour),    H2O_FIELD(TransportValues, cv),
};
#undef H2O_FIELD

// A real of the JSON, NaN for the null of a non-finite value.
float realOf(const JsonValue& value) {
    return value.kind == JsonValue::Kind::Null ? std::nanf("") : floatOf(value);
}

std::int32_t integerOf(const JsonValue& value) {
    return std::stoi(value.text);
}

// The region that the JSON names.
Region regionOf(const JsonValue& value) {
    for (const Region r :
         {Region::NoState, Region::Subcooled, Region::Saturated, Region::Superheated}) {
        if (regionName(r) == value.text) return r;
    }
    ADD_FAILURE() << "unknown region " << value.text;
    return Region::NoState;
}

// A message as the record holds it: the JSON drops the blank that every
// message of the library starts with.
std::string messageOf(const JsonValue& value) {
    return value.text.empty() ? std::string() : " " + value.text;
}

// The record and message line that the JSON object describes.
void rebuild(const JsonValue& object, StateRecord& record, MessageLine& messages) {
    record.pressure = realOf(member(object, "pressure"));
    record.temperature = realOf(member(object, "temperature"));
    record.flag = integerOf(member(object, "flag"));
    record.choice = integerOf(member(object, "choice"));
    record.tolerance = realOf(member(object, "tolerance"));
    record.iterations = integerOf(member(object, "iterations"));
    record.region = regionOf(member(object, "region"));
    record.solverMessage.write(messageOf(member(object, "solverMessage")));
    for (const auto& [name, field] : propertyMembers) {
        record.properties.*field = realOf(member(member(object, "properties"), name));
    }
    for (const auto& [name, field] : derivativeMembers) {
        record.derivatives.*field = realOf(member(member(object, "derivatives"), name));
    }
    for (const auto& [name, field] : transportMembers) {
        record.transport.*field = realOf(member(member(object, "transport"), name));
    }
    messages.write(messageOf(member(object, "messageLine")));
}

// The lines that one screen routine writes, without the line breaks between.
template <class Show>
std::vector<std::string> linesOf(Show show) {
    std::istringstream in;
    std::ostringstream out, err;
    {
        Console console(in, out, err);
        show(console);
    }
    std::vector<std::string> lines;
    const std::string text = out.str();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

struct SessionRow {
    const char* request;  // the state request
    const char* typed;    // the same entry at the prompts of the dialogue
};

// For FLAG 3 to 7 the request gives RHO and H that the dialogue does not ask
// for as 0, the value a fresh record holds there.
const std::vector<SessionRow> sessionRows = {
    {"state 1 300 2 0 0 0 0 0 0 0", "1 300 2 0"},
    {"state 5 100 1 0 0 0 0 0 0 0", "5 100 1 0"},
    {"state 1 500 1 0 0 0 0 0 0 0", "1 500 1 0"},
    {"state 7 0 1 1 3 0.25 0 0 0 0", "7 0 1 1\n3 0.25"},
    {"state 7 0 1 1 7 5 0 0 0 0", "7 0 1 1\n7 5"},
    {"state 0 250 3 2 1 100 0 0 0 0", "0 250 3 2\n1 100"},
    {"state 0 0 1 3 0 0 800 1200 1e-5 50", "0 0 1 3\n800 1200 1e-5 50"},
    {"state 1 0 1 4 0 0 5 0 1e-5 50", "1 0 1 4\n5 1e-5 50"},
    {"state 0 300 1 5 0 0 20 0 1e-5 50", "0 300 1 5\n20 1e-5 50"},
    {"state 1 0 1 6 0 0 0 3054.166 1e-5 50", "1 0 1 6\n3054.166 1e-5 50"},
    {"state 10 300 1 7 0 0 0 1000 1e-5 1", "10 300 1 7\n1000 1e-5 1"},
};

std::string padded(const std::string& text) {
    return text + std::string(text.size() < 70 ? 70 - text.size() : 0, ' ');
}

TEST(EvalState, SameValuesAsTheInteractiveProgramShows) {
    for (const SessionRow& row : sessionRows) {
        SCOPED_TRACE(row.request);
        const JsonValue object = stateOf(row.request);
        // One calculation, then screens 2 and 3, then quit.
        const ProgramRun session =
            runProgram(H2O_PROGRAM, std::string("C\n") + row.typed + "\n2\n3\nQ\n");
        ASSERT_EQ(session.status, 0) << session.output;
        const std::string& screen = session.output;

        // Screen 1, line by line from the console's field formats.
        const JsonValue& p = member(object, "properties");
        auto real = [](const JsonValue& v) { return formatReal(realOf(v), 14, 6); };
        auto row4 = [&](int r, const char* a, const char* b, const char* c, const char* d) {
            return "\x1b[" + std::to_string(r) + ";11f" + real(member(p, a)) + real(member(p, b)) +
                   real(member(p, c)) + real(member(p, d));
        };
        const std::vector<std::string> screen1 = {
            "\x1b[37m\x1b[5;8f" + real(member(object, "pressure")) +
                real(member(object, "temperature")) + real(member(p, "volume")) +
                formatInteger(integerOf(member(object, "flag")), 2) + "  \x1b[36m  " +
                stateName(regionOf(member(object, "region"))) + "\x1b[37m",
            "\x1b[6;9f" + real(member(p, "tsatOfP")) + real(member(p, "psatOfT")),
            row4(8, "rhoLiquid", "rhoVapour", "rho", "mass"),
            row4(9, "vLiquid", "vVapour", "v", "volume"),
            row4(10, "hLiquid", "hVapour", "h", "enthalpyTotal"),
            row4(11, "eLiquid", "eVapour", "e", "energyTotal"),
            row4(12, "sLiquid", "sVapour", "s", "entropyTotal"),
            "\x1b[13;21f" + real(member(p, "quality")) + "\x1b[13;48f" +
                real(member(p, "voidFraction")),
            "\x1b[14;1f" + formatText(padded(messageOf(member(object, "solverMessage"))), 70) +
                formatInteger(integerOf(member(object, "iterations")), 5),
            "\x1b[15;1f" + formatText(padded(messageOf(member(object, "messageLine"))), 70),
        };
        for (const std::string& line : screen1) {
            EXPECT_NE(screen.find(line), std::string::npos) << "screen 1 lacks: " << line;
        }

        // Screen 2 rows whose places are fixed by their cursor sequences.
        const JsonValue& d = member(object, "derivatives");
        auto small = [&](const char* name) { return formatReal(realOf(member(d, name)), 12, 4); };
        const std::vector<std::string> screen2 = {
            "\x1b[6;9f" + real(member(d, "dtsatDp")) + real(member(d, "dpsatDt")),
            "\x1b[12;4f" + small("dpDrho") + "\x1b[12;24f" + small("dpDh") + "\x1b[12;45f" +
                small("dtDrho") + "\x1b[12;65f" + small("dtDh"),
            "\x1b[13;6f" + small("dpCoefMass") + "\x1b[13;24f" + small("dpCoefEnthalpy") +
                "\x1b[13;42f" + small("dpCoefVolume"),
            "\x1b[15;15f" + small("dpCoefVapourMass") + "\x1b[15;33f" + small("dpCoefLiquidMass"),
        };
        for (const std::string& line : screen2) {
            EXPECT_NE(screen.find(line), std::string::npos) << "screen 2 lacks: " << line;
        }

        // Every value line of the three screens, drawn from the record that
        // the JSON describes, stands in the session as it is.
        StateRecord record;
        MessageLine messages;
        rebuild(object, record, messages);
        std::vector<std::string> drawn =
            linesOf([&](Console& c) { showProperties(c, record, messages); });
        for (const std::string& line : linesOf([&](Console& c) { showDerivatives(c, record); })) {
            drawn.push_back(line);
        }
        for (const std::string& line : linesOf([&](Console& c) { showTransport(c, record); })) {
            drawn.push_back(line);
        }
        EXPECT_GE(drawn.size(), 10u);
        for (const std::string& line : drawn) {
            EXPECT_NE(screen.find(line), std::string::npos) << "the session lacks: " << line;
        }
    }
}

#endif  // H2O_EVAL_PROGRAM

}  // namespace
}  // namespace h2oprops::testing
