// h2oprops-eval's keyword requests with method= and phase=: the bracketed
// inversion and the outcome it names, the Newton iteration unchanged, and
// the words refused where they do not belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/eval_support.h"
#include "app/json_checks.h"

namespace h2oprops::testing {
namespace {

#ifdef H2O_EVAL_PROGRAM

std::vector<std::string> namesOf(const JsonValue& list) {
    std::vector<std::string> names;
    for (const JsonValue& item : list.items) names.push_back(item.text);
    return names;
}

struct MethodRow {
    const char* request;
    const char* outcome;
    const char* region;
    const char* limit;
    std::vector<std::string> others;
    bool severalInPhase;
};

// h = 855.391113 kJ/kg and rho = 871.293762 kg/m^3 are the liquid's at 10 MPa
// and 200 deg C; rho = 732.00415 kg/m^3 is the liquid's at 300 deg C and any
// pressure above 18 MPa.
const std::vector<MethodRow> methodRows = {
    {"state flag=6 P=10 h=855.391113 method=bracketed", "found", "subcooled", "", {}, false},
    {"state flag=3 rho=871.293762 h=855.391113 method=bracketed",
     "found",
     "subcooled",
     "",
     {},
     false},
    {"state flag=7 T=200 h=855.391113 method=bracketed",
     "ambiguous",
     "saturated",
     "",
     {"liquid"},
     false},
    {"state flag=7 T=200 h=855.391113 method=bracketed phase=liquid",
     "found",
     "subcooled",
     "",
     {},
     false},
    {"state flag=7 T=200 h=855.391113 method=bracketed phase=vapour",
     "no-state",
     "none",
     "saturation-line",
     {},
     false},
    {"state flag=4 P=1 rho=0.0001 method=bracketed",
     "no-state",
     "none",
     "temperature-high",
     {},
     false},
    {"state flag=5 T=300 rho=732.00415 method=bracketed phase=liquid",
     "ambiguous",
     "subcooled",
     "",
     {},
     true},
    // The subcooled enthalpy jumps at 310.78 deg C at this pressure, the
    // saturated-vapour enthalpy (and every superheated one) at 0.348 MPa.
    {"state flag=6 P=10.838 h=1404 method=bracketed", "no-state", "none", "fit-jump", {}, false},
    {"state flag=6 P=10.838 h=1404 method=bracketed side=above",
     "found",
     "subcooled",
     "fit-jump",
     {},
     false},
    {"state flag=7 h=2901.6633 T=218.00688 method=bracketed",
     "ambiguous",
     "superheated",
     "",
     {},
     true},
    {"state flag=6 P=1 h=2900 method=newton", "found", "superheated", "", {}, false},
    {"state flag=6 P=1 h=2900 method=newton maxiter=2",
     "not-converged",
     "superheated",
     "",
     {},
     false},
};

TEST(EvalMethods, AnswersNameTheMethodAndItsOutcome) {
    std::string input;
    for (const MethodRow& row : methodRows) input += std::string(row.request) + "\n";
    const ProgramRun run = runEval(input);
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(run.lines.size(), methodRows.size()) << run.output;
    for (std::size_t i = 0; i < methodRows.size(); ++i) {
        const MethodRow& row = methodRows[i];
        SCOPED_TRACE(row.request);
        const JsonValue state = parsed(run.lines[i]);
        EXPECT_EQ(member(state, "outcome").text, row.outcome);
        EXPECT_EQ(member(state, "region").text, row.region);
        EXPECT_EQ(member(state, "limit").text, row.limit);
        EXPECT_EQ(namesOf(member(state, "others")), row.others);
        EXPECT_EQ(member(state, "severalInPhase").boolean, row.severalInPhase);
        const std::string method = std::string(row.request).find("bracketed") != std::string::npos
                                       ? "bracketed"
                                       : "newton";
        EXPECT_EQ(member(state, "method").text, method);
        // The five members follow the warning line (and precede the names of
        // values without a number, when there are any).
        const std::vector<std::string> keys = state.keys();
        const std::vector<std::string> inversion = {"messageLine", "method", "outcome",
                                                    "limit",       "others", "severalInPhase"};
        const auto at = std::find(keys.begin(), keys.end(), "messageLine");
        ASSERT_LE(inversion.size(), static_cast<std::size_t>(keys.end() - at));
        EXPECT_EQ(std::vector<std::string>(at, at + 6), inversion);
    }
}

TEST(EvalMethods, NoStateIsWrittenWithoutNumbersItDoesNotHave) {
    const ProgramRun run = runEval("state flag=4 P=1 rho=0.0001 method=bracketed\n");
    const JsonValue state = parsed(run.lines.at(0));
    EXPECT_EQ(member(state, "temperature").kind, JsonValue::Kind::Null);
    EXPECT_EQ(member(state, "pressure").text, "1");
    EXPECT_NE(member(state, "solverMessage").text.find("NO STATE WITHIN THE LIMITS"),
              std::string::npos);
    // No state returned is no state converged to.
    EXPECT_FALSE(member(state, "converged").boolean);
    const ProgramRun gap = runEval("state flag=6 P=10.838 h=1404 method=bracketed\n");
    const JsonValue inGap = parsed(gap.lines.at(0));
    EXPECT_FALSE(member(inGap, "converged").boolean);
    EXPECT_EQ(member(inGap, "solverMessage").text,
              "h FALLS IN A JUMP OF HFSUB AT 310.78 deg C: 1403.36 TO 1404.79");
}

// Without flag= the pair of known values decides; a pair without a FLAG is the
// direct evaluation of the state the bracketed search finds, and names itself.
TEST(EvalMethods, APairWithoutAFlagIsAnsweredAsItsDirectState) {
    const ProgramRun run = runEval(
        "state P=1 s=7.1199665\nstate flag=0 P=1 T=300.00003\nstate P=1 h=2900\n"
        "state flag=6 P=1 h=2900\nstate h=2900 P=1 method=bracketed\n");
    ASSERT_EQ(run.lines.size(), 5u) << run.output;
    const JsonValue pair = parsed(run.lines[0]);
    EXPECT_EQ(member(pair, "pair").text, "P,s");
    EXPECT_EQ(member(pair, "method").text, "bracketed");
    EXPECT_EQ(member(pair, "outcome").text, "found");
    // The answer up to its inversion members is the FLAG 0 answer.
    const std::string direct = run.lines[1].substr(0, run.lines[1].find(",\"method\""));
    EXPECT_EQ(run.lines[0].substr(0, direct.size() + 1), direct + ",");
    // The same answer but for its line.
    const auto withoutLine = [](const std::string& line) {
        return line.substr(0, line.find(",\"line\":"));
    };
    EXPECT_EQ(withoutLine(run.lines[2]), withoutLine(run.lines[3]));
    EXPECT_EQ(member(parsed(run.lines[4]), "pair").text, "h,P");
}

TEST(EvalMethods, NewtonNamedIsTheRequestWithoutAMethod) {
    const char* requests[] = {
        "state flag=6 P=1 h=2900",
        "state flag=3 rho=800 h=1200",
        "state flag=7 T=300 h=1000 P=10 tol=0",
    };
    for (const char* request : requests) {
        SCOPED_TRACE(request);
        const ProgramRun plain = runEval(std::string(request) + "\n");
        const ProgramRun named = runEval(std::string(request) + " method=newton\n");
        ASSERT_EQ(plain.lines.size(), 1u);
        ASSERT_EQ(named.lines.size(), 1u);
        // The same object, its method named Newton in both.
        EXPECT_EQ(named.lines[0], plain.lines[0]);
        EXPECT_NE(plain.lines[0].find(",\"method\":\"newton\",\"outcome\":"), std::string::npos);
    }
}

TEST(EvalMethods, CsvHeaderCarriesTheInversionColumns) {
    const ProgramRun run =
        runEval({"--format", "csv"},
                "state 1 0 1 6 0 0 0 2900 1e-6 200\nstate flag=6 P=1 h=2900 method=bracketed\n");
    ASSERT_EQ(run.lines.size(), 3u) << run.output;
    EXPECT_NE(
        run.lines[0].find(",messageLine,method,outcome,limit,others,severalInPhase,pair,warnings,"),
        std::string::npos);
    // A positional answer leaves the inversion cells empty.
    EXPECT_NE(run.lines[1].find(",,,,,,"), std::string::npos);
    EXPECT_NE(run.lines[2].find(",bracketed,found,"), std::string::npos);
}

struct BadRow {
    const char* request;
    const char* mentions;
};

const std::vector<BadRow> badRows = {
    {"state flag=6 P=1 h=2900 method=fast", "method must be newton or bracketed, got 'fast'"},
    {"state flag=6 P=1 h=2900 method=bracketed phase=solid", "phase must be liquid"},
    {"state flag=6 P=1 h=2900 phase=liquid", "phase=liquid needs method=bracketed"},
    {"state flag=6 P=1 h=2900 method=newton phase=vapour", "needs method=bracketed"},
    {"state flag=0 P=1 T=100 method=bracketed", "FLAG 0 does not take method"},
    {"state flag=1 P=1 phase=mixture", "FLAG 1 does not take phase"},
    {"state flag=6 P=1 h=2900 method=bracketed method=newton", "method given twice"},
    {"state flag=6 P=1 h=2900 method=", "method= needs a value"},
    {"state flag=6 P=1 h=2900 method=bracketed side=left", "side must be below or above"},
    {"state flag=6 P=1 h=2900 side=below", "side=below needs method=bracketed"},
    {"state flag=6 P=1 h=2900 method=bracketed side=below side=above", "side given twice"},
};

TEST(EvalMethods, BadWordsNameTheirProblem) {
    std::string input;
    for (const BadRow& row : badRows) input += std::string(row.request) + "\n";
    const ProgramRun run = runEval(input);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), badRows.size()) << run.output;
    for (std::size_t i = 0; i < badRows.size(); ++i) {
        SCOPED_TRACE(badRows[i].request);
        const JsonValue error = parsed(run.lines[i]);
        EXPECT_NE(member(error, "error").text.find(badRows[i].mentions), std::string::npos)
            << member(error, "error").text;
    }
}

// The range warnings of the state returned, beside the message line of the
// whole calculation: a warning of a start value or an iterate is no warning
// of the answer, and a no-state answer has none.
TEST(EvalWarnings, TheFitsAtTheAnswersOwnPressureAndTemperature) {
    struct Row {
        const char* request;
        std::vector<std::string> warnings;  // some of them, in their order
        bool none;                          // exactly none
        const char* messageLine;            // a part of it, or nullptr
    };
    const std::vector<Row> rows = {
        // The start value 0 of T warns on the message line, not of the answer.
        {"state flag=6 P=1 h=2900 method=bracketed", {}, true, "PSAT: TEMPERATURE LESS THAN"},
        {"state flag=4 P=1 rho=0.0001 method=bracketed", {}, true, nullptr},
        {"state flag=0 P=1 T=300", {}, true, nullptr},
        {"state flag=0 P=25 T=500",
         // In the order of the correlation table.
         {"PSAT: TEMPERATURE GREATER THAN 373.0 deg C", "VGSUB: PRESSURE GREATER THAN 18 MPa"},
         false,
         nullptr},
        {"state 25 500 1 0 0 0 0 0 0 0", {"VGSUB: PRESSURE GREATER THAN 18 MPa"}, false, nullptr},
        // P is limited to 0.002 MPa, where TSAT is 17.52 deg C, below PSAT's range.
        {"state flag=1 P=0.001 x=0.5", {"PSAT: TEMPERATURE LESS THAN 18.0 deg C"}, false, nullptr},
    };
    std::string input;
    for (const Row& row : rows) input += std::string(row.request) + "\n";
    const ProgramRun run = runEval(input);
    ASSERT_EQ(run.lines.size(), rows.size()) << run.output;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.request);
        const JsonValue state = parsed(run.lines[i]);
        const std::vector<std::string> warnings = namesOf(member(state, "warnings"));
        if (row.none) {
            EXPECT_TRUE(warnings.empty()) << run.lines[i];
        }
        auto at = warnings.begin();
        for (const std::string& expected : row.warnings) {
            at = std::find(at, warnings.end(), expected);
            EXPECT_NE(at, warnings.end()) << expected << " in " << run.lines[i];
        }
        for (const std::string& warning : warnings) {
            EXPECT_EQ(std::count(warnings.begin(), warnings.end(), warning), 1) << warning;
            EXPECT_EQ(warning, warning.substr(warning.find_first_not_of(' '))) << "blanks";
        }
        if (row.messageLine) {
            EXPECT_NE(member(state, "messageLine").text.find(row.messageLine), std::string::npos);
        }
    }
    // CSV and text hold the same list, apart by "; ".
    const char* hot = "state flag=0 P=25 T=500\n";
    const std::vector<std::string> list =
        namesOf(member(parsed(runEval(hot).lines[0]), "warnings"));
    std::string joined;
    for (const std::string& w : list) joined += (joined.empty() ? "" : "; ") + w;
    EXPECT_NE(runEval({"--format", "csv"}, hot).output.find("," + joined + ","), std::string::npos);
    EXPECT_NE(runEval({"--format", "text"}, hot).output.find("warnings          " + joined),
              std::string::npos);
}

// Every keyword answer says which method ran and what it found, FLAG 0 to 2
// included, as the Python module does; a positional answer keeps its members.
TEST(EvalMethods, EveryKeywordAnswerNamesItsMethodAndOutcome) {
    const ProgramRun run = runEval(
        "state flag=0 P=1 T=300\nstate flag=1 P=1 x=0.5\nstate flag=6 P=1 h=3054 maxiter=1\n"
        "state 1 300 1 0 0 0 0 0 0 0\n");
    ASSERT_EQ(run.lines.size(), 4u);
    const std::vector<std::string> outcomes = {"found", "found", "not-converged"};
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const JsonValue state = parsed(run.lines[i]);
        EXPECT_EQ(member(state, "method").text, "newton") << run.lines[i];
        EXPECT_EQ(member(state, "outcome").text, outcomes[i]) << run.lines[i];
    }
    EXPECT_EQ(parsed(run.lines[3]).find("method"), nullptr);
}

#endif

}  // namespace
}  // namespace h2oprops::testing
