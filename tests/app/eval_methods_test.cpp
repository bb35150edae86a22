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
    const std::string direct = run.lines[1].substr(0, run.lines[1].size() - 1);
    EXPECT_EQ(run.lines[0].substr(0, direct.size()), direct);
    EXPECT_EQ(run.lines[2], run.lines[3]);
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
        // The same object, with the inversion members added before its end.
        const std::string head = plain.lines[0].substr(0, plain.lines[0].size() - 1);
        EXPECT_EQ(named.lines[0].substr(0, head.size()), head);
        EXPECT_EQ(named.lines[0].find("\"method\":\"newton\""), head.size() + 1);
    }
}

TEST(EvalMethods, CsvHeaderCarriesTheInversionColumns) {
    const ProgramRun run = runEval(
        {"--format", "csv"}, "state flag=6 P=1 h=2900\nstate flag=6 P=1 h=2900 method=bracketed\n");
    ASSERT_EQ(run.lines.size(), 4u) << run.output;
    EXPECT_EQ(run.lines[0].find("method"), std::string::npos);
    EXPECT_NE(run.lines[2].rfind(",method,outcome,limit,others,severalInPhase"), std::string::npos);
    EXPECT_NE(run.lines[3].find(",bracketed,found,"), std::string::npos);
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

#endif

}  // namespace
}  // namespace h2oprops::testing
