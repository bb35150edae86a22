// h2oprops-eval as a person or a spreadsheet uses it: keyword state requests
// against their positional twins, the names of region, converged and limited,
// the fields and correlations requests, -e, CSV and text, and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/eval_support.h"
#include "app/json_checks.h"
#include "h2oprops/correlations/catalogue.h"
#include "h2oprops/solver/fields.h"

namespace h2oprops::testing {
namespace {

#ifdef H2O_EVAL_PROGRAM

// ---------------------------------------------------------------------------
// Keyword requests: the same calculation as the positional request of the
// same entry, so the same answer byte for byte.

struct TwinRow {
    const char* keywords;
    // The ten values are P, T, V, flag, the choice of a fifth input, that input's value, rho, h,
    // the tolerance and the iteration limit. The choice is 1 for rho, 2 for h, 3 for x and 4 for
    // void, so "x=0.25" at flag 1 becomes "3 0.25".
    const char* positional;
};

// The positional side spells out what the keyword side leaves to its defaults: V is 1, and for
// flags 3 to 7 the tolerance is 1e-6 and the limit 200. Flags 0 to 2 have zeros in those two
// places. Some rows shuffle the keywords to show that their order does not matter.
const std::vector<TwinRow> twinRows = {
    {"state flag=0 P=1 T=300", "state 1 300 1 0 0 0 0 0 0 0"},
    {"state T=100 flag=0 V=2.5 P=5", "state 5 100 2.5 0 0 0 0 0 0 0"},
    {"state flag=0 P=30 T=500", "state 30 500 1 0 0 0 0 0 0 0"},
    {"state flag=1 P=7", "state 7 0 1 1 0 0 0 0 0 0"},
    {"state flag=1 P=7 rho=500", "state 7 0 1 1 1 500 0 0 0 0"},
    {"state flag=1 P=7 h=2000 V=3", "state 7 0 3 1 2 2000 0 0 0 0"},
    {"state flag=1 x=0.25 P=7", "state 7 0 1 1 3 0.25 0 0 0 0"},
    {"state flag=1 P=0.001 rho=2000", "state 0.001 0 1 1 1 2000 0 0 0 0"},
    {"state flag=2 T=250", "state 0 250 1 2 0 0 0 0 0 0"},
    {"state flag=2 T=250 void=0.5", "state 0 250 1 2 4 0.5 0 0 0 0"},
    {"state flag=3 rho=800 h=1200", "state 0 0 1 3 0 0 800 1200 1e-6 200"},
    {"state flag=3 rho=800 h=1200 P=5 T=250 tol=1e-5 maxiter=50 V=2",
     "state 5 250 2 3 0 0 800 1200 1e-5 50"},
    {"state flag=4 rho=5 P=1", "state 1 0 1 4 0 0 5 0 1e-6 200"},
    {"state flag=4 rho=5 P=1 T=200", "state 1 200 1 4 0 0 5 0 1e-6 200"},
    {"state flag=5 T=300 rho=20", "state 0 300 1 5 0 0 20 0 1e-6 200"},
    {"state flag=5 T=300 rho=20 P=3 maxiter=+7", "state 3 300 1 5 0 0 20 0 1e-6 7"},
    {"state flag=6 P=1 h=2900", "state 1 0 1 6 0 0 0 2900 1e-6 200"},
    {"state flag=6 P=1 h=3054 tol=0.0001 maxiter=1", "state 1 0 1 6 0 0 0 3054 0.0001 1"},
    {"state flag=7 T=300 h=1000", "state 0 300 1 7 0 0 0 1000 1e-6 200"},
    {"state flag=7 T=300 h=1000 P=10 tol=0", "state 10 300 1 7 0 0 0 1000 0 200"},
};

// Sends each column of the table as one run. Row i stands on line i + 1 in both inputs, so the
// answers can be paired by index.
TEST(EvalKeywords, EachFlagAnswersAsItsPositionalTwin) {
    std::string keywords;
    std::string positional;
    for (const TwinRow& row : twinRows) {
        keywords += std::string(row.keywords) + "\n";
        positional += std::string(row.positional) + "\n";
    }
    const ProgramRun byName = runEval(keywords);
    const ProgramRun byPlace = runEval(positional);
    EXPECT_EQ(byName.status, 0) << byName.output;
    // Both counts are asserted before the loop, which indexes the two lists of lines with the
    // table's index.
    ASSERT_EQ(byName.lines.size(), twinRows.size()) << byName.output;
    ASSERT_EQ(byPlace.lines.size(), twinRows.size());
    for (std::size_t i = 0; i < twinRows.size(); ++i) {
        SCOPED_TRACE(twinRows[i].keywords);
        EXPECT_EQ(byName.lines[i].find("\"error\""), std::string::npos) << byName.lines[i];
        EXPECT_EQ(asPositional(byName.lines[i]), withoutPlace(byPlace.lines[i]));
    }
}

struct BadKeywordRow {
    const char* request;
    // A part of the expected message, not the whole, so a row can pin just the words that tell its
    // problem apart.
    const char* mentions;
};

// Covers requests without flag=, bad flags, inputs that a flag needs or does not take, malformed
// numbers and malformed words. The last row repeats V many times and expects the text about "at
// most one each", not the "given twice" of a single repeat.
const std::vector<BadKeywordRow> badKeywordRows = {
    {"state P=1", "a state without flag= names exactly two known values"},
    {"state P=1 x=0.5", "names exactly two known values of P, T, rho, h, s, e, got 1 (P)"},
    {"state P=1 T=300 h=2900", "got 3 (P, T, h)"},
    {"state s=7 e=2500", "s and e are not a known pair"},
    {"state P=1 s=7 maxiter=5", "the pair P,s takes V and tol besides P and s, not maxiter"},
    {"state P=1 s=7 method=newton", "solved by the bracketed search only"},
    {"state flag=9 P=1 T=300", "FLAG must be 0 to 7, got 9"},
    {"state flag=-1 P=1 T=300", "FLAG must be 0 to 7, got -1"},
    {"state flag=1.5 P=1", "flag must be an integer"},
    {"state flag=x P=1", "flag is not a number"},
    {"state flag=0 flag=0 P=1 T=300", "flag given twice"},
    {"state flag=0 P=1", "FLAG 0 needs T"},
    {"state flag=6 P=1", "FLAG 6 needs h"},
    {"state flag=3 h=1200", "FLAG 3 needs rho"},
    {"state flag=0 P=1 T=300 h=5", "FLAG 0 does not take h"},
    {"state flag=1 P=1 tol=1e-6", "FLAG 1 does not take tol"},
    {"state flag=6 P=1 h=2900 x=0.5", "FLAG 6 does not take x"},
    {"state flag=1 P=7 rho=500 h=2000", "at most one of rho, h, x, void"},
    {"state flag=0 P=1 T=300 P=2", "P given twice"},
    {"state flag=0 P=1 T=300 Q=2", "unknown keyword 'Q'"},
    {"state flag=0 p=1 T=300", "unknown keyword 'p'"},  // names are case sensitive
    {"state flag=0 P=abc T=300", "P is not a number"},
    {"state flag=0 P= T=300", "P is not a number"},
    {"state flag=0 P=nan T=300", "P is not a number"},
    {"state flag=6 P=1 h=2900 maxiter=2.5", "maxiter must be an integer"},
    {"state flag=0 P=1 T=300 500", "'500' is not NAME=VALUE"},
    {"state flag=0 =1 T=300", "'=1' is not NAME=VALUE"},
    {"state flag=0 P=1 T=300 V=1 V=1 V=1 V=1 V=1 V=1 V=1 V=1 V=1 V=1 V=1 V=1 V=1 V=1 V=1",
     "at most one each"},
};

// All bad requests go through one run, which shows that a refusal does not stop the ones after it:
// each still gets its own answer line, and the exit status is 1 at the end.
TEST(EvalKeywords, BadRequestsNameTheirProblem) {
    std::string input;
    for (const BadKeywordRow& row : badKeywordRows) input += std::string(row.request) + "\n";
    const ProgramRun run = runEval(input);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), badKeywordRows.size()) << run.output;
    for (std::size_t i = 0; i < badKeywordRows.size(); ++i) {
        SCOPED_TRACE(badKeywordRows[i].request);
        const JsonValue error = parsed(run.lines[i]);
        EXPECT_NE(member(error, "error").text.find(badKeywordRows[i].mentions), std::string::npos)
            << member(error, "error").text;
        EXPECT_EQ(member(error, "line").text, std::to_string(i + 1));
    }
}

// ---------------------------------------------------------------------------
// What a state object says beside its numbers.

std::vector<std::string> namesIn(const JsonValue& list) {
    std::vector<std::string> names;
    for (const JsonValue& item : list.items) names.push_back(item.text);
    return names;
}

struct LimitedRow {
    const char* request;
    // Compared as a sequence, so the order of the names counts: P comes before T and before rho.
    std::vector<std::string> limited;
};

// The rows at 0.002 MPa and 18 deg C lie exactly on the lower bounds and report nothing, while
// 0.0019 and 17.9 just below them are reported. An inversion's given h or rho is listed too, and
// so is the rho that fixes the mixture at flag 1.
const std::vector<LimitedRow> limitedRows = {
    {"state flag=0 P=1 T=300", {}},
    {"state flag=0 P=30 T=500", {"P", "T"}},
    {"state flag=0 P=0.002 T=18", {}},  // the bounds themselves stay
    {"state flag=0 P=0.0019 T=17.9", {"P", "T"}},
    {"state flag=6 P=1 h=3054", {"h"}},
    {"state flag=1 P=0.001 rho=2000", {"P", "rho"}},
    {"state flag=5 T=300 rho=0.00001 P=99", {"rho"}},  // the start value P is no input
    {"state 1 0 1 6 0 0 0 3054 1e-6 200", {"h"}},      // the positional form alike
};

// Runs the program once per row. An empty expected list means that the member must be there with
// no items.
TEST(EvalStateNames, LimitedNamesTheMovedInputs) {
    for (const LimitedRow& row : limitedRows) {
        SCOPED_TRACE(row.request);
        const ProgramRun run = runEval(std::string(row.request) + "\n");
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_EQ(namesIn(member(parsed(run.lines[0]), "limited")), row.limited);
    }
}

// The first two requests are the same inversion with and without a limit of one iteration, so the
// difference in converged and solverMessage comes from the limit alone. The other two reach the
// saturated and subcooled regions.
TEST(EvalStateNames, ConvergedRegionAndStrippedMessages) {
    const ProgramRun run = runEval(
        "state flag=6 P=1 h=3054 maxiter=1\n"
        "state flag=6 P=1 h=3054\n"
        "state flag=1 P=7\n"
        "state flag=0 P=5 T=100\n");
    ASSERT_EQ(run.lines.size(), 4u);
    const JsonValue stopped = parsed(run.lines[0]);
    EXPECT_FALSE(member(stopped, "converged").boolean);
    EXPECT_EQ(member(stopped, "solverMessage").text, "MAXIMUM NUMBER OF ITERATIONS USED");
    const JsonValue found = parsed(run.lines[1]);
    // The table above shows that h=3054 is moved at this pressure. Moving an input therefore does
    // not by itself make the answer unconverged.
    EXPECT_TRUE(member(found, "converged").boolean);
    // Checks the kind as well, so that converged has to be a JSON true and not a number or a
    // string.
    EXPECT_EQ(member(found, "converged").kind, JsonValue::Kind::Boolean);
    EXPECT_EQ(member(found, "region").text, "superheated");
    EXPECT_EQ(member(found, "solverMessage").text, "");
    const JsonValue saturated = parsed(run.lines[2]);
    EXPECT_EQ(member(saturated, "region").text, "saturated");
    EXPECT_EQ(member(saturated, "solverMessage").text, "PHASE QUANTITIES CALCULATED BASED ON X=0");
    EXPECT_EQ(member(parsed(run.lines[3]), "region").text, "subcooled");
}

// ---------------------------------------------------------------------------
// The fields and correlations requests.

TEST(EvalTables, FieldsListEveryMemberOfAStateInItsOrder) {
    // Takes a real state answer as the reference for the fields listing, so a member added to one
    // and not to the other, or put in another place, fails the comparison.
    const ProgramRun run = runEval("state flag=0 P=1 T=300\nfields\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 2u);
    const JsonValue state = parsed(run.lines[0]);
    // The members of the state, the three groups opened up.
    std::vector<std::string> written;
    for (const auto& [name, value] : state.members) {
        if (value.kind == JsonValue::Kind::Object) {
            // Members of a group are written as group.name, the same form that the listing's group
            // and name are joined to below.
            for (const std::string& inner : value.keys()) written.push_back(name + "." + inner);
        } else {
            written.push_back(name);
        }
    }
    ASSERT_EQ(written.back(), "line");  // the answer's, no member of a state
    written.pop_back();
    std::vector<std::string> listed;
    for (std::size_t i = 1; i < run.lines.size(); ++i) {
        const JsonValue field = parsed(run.lines[i]);
        EXPECT_EQ(field.keys(), (std::vector<std::string>{"name", "group", "unit", "screen", "row",
                                                          "label", "column"}));
        // A field outside the groups has an empty group and is listed by its bare name, without a
        // leading dot.
        const std::string group = member(field, "group").text;
        listed.push_back((group.empty() ? "" : group + ".") + member(field, "name").text);
    }
    EXPECT_EQ(listed, written);

    // A few units as the screens label them.
    const auto unitOf = [&](const std::string& name) {
        // Searches by name alone and returns the first match. An absent field gives "(missing)",
        // since an empty result is a valid answer: quality has no unit.
        for (std::size_t i = 1; i < run.lines.size(); ++i) {
            const JsonValue field = parsed(run.lines[i]);
            if (member(field, "name").text == name) return member(field, "unit").text;
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(unitOf("pressure"), "MPa");
    EXPECT_EQ(unitOf("temperature"), "deg C");
    EXPECT_EQ(unitOf("volume"), "m^3");
    EXPECT_EQ(unitOf("rhoLiquid"), "kg/m^3");
    EXPECT_EQ(unitOf("v"), "m^3/kg");
    EXPECT_EQ(unitOf("h"), "kJ/kg");
    EXPECT_EQ(unitOf("s"), "kJ/kg K");
    EXPECT_EQ(unitOf("enthalpyTotal"), "kJ");
    EXPECT_EQ(unitOf("entropyTotal"), "kJ/K");
    EXPECT_EQ(unitOf("quality"), "");
}

// Compares the printed table row by row with the library's catalogue, so both contents and order
// must agree.
TEST(EvalTables, CorrelationsListEveryCorrelationWithItsRange) {
    const ProgramRun run = runEval("correlations\n");
    EXPECT_EQ(run.status, 0);
    const std::span<const CorrelationInfo> table = correlationTable();
    ASSERT_EQ(run.lines.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(std::string(table[i].name));
        const JsonValue row = parsed(run.lines[i]);
        EXPECT_EQ(member(row, "name").text, table[i].name);
        EXPECT_EQ(member(row, "unit").text, table[i].unit);
        EXPECT_EQ(member(row, "range").text, validRange(table[i]));
        const JsonValue& args = member(row, "args");
        // Asserted before items[0] is read below; it also ties the number of printed arguments to
        // the catalogue's arity.
        ASSERT_EQ(args.items.size(), static_cast<std::size_t>(table[i].arity()));
        EXPECT_EQ(member(args.items[0], "unit").text, table[i].arguments[0].unit);
    }
    // Checks the first row against literal names, independently of the catalogue, which the loop
    // above uses as its reference.
    const JsonValue psat = parsed(run.lines[0]);
    EXPECT_EQ(member(psat, "name").text, "PSAT");
    EXPECT_EQ(member(member(psat, "args").items[0], "name").text, "T");
}

// An extra word is refused instead of ignored: each request gives a single error line and no
// table.
TEST(EvalTables, TablesTakeNoArguments) {
    const ProgramRun run = runEval("fields 1\ncorrelations x\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_NE(run.lines[0].find("fields takes no arguments"), std::string::npos);
    EXPECT_NE(run.lines[1].find("correlations takes no arguments"), std::string::npos);
}

// ---------------------------------------------------------------------------
// -e: requests on the command line.

TEST(EvalOneShot, AnswersTheGivenRequestsInsteadOfTheInput) {
    // Standard input holds a request as well. Two answers, not three, show that it was left
    // unread.
    const ProgramRun run = runEval({"-e", "TSAT 1", "-e", "state flag=0 P=1 T=300"}, "PSAT 100\n");
    EXPECT_EQ(run.status, 0) << run.error;
    ASSERT_EQ(run.lines.size(), 2u);
    // The lines are compared whole, line member included, so the n-th -e request has to be
    // numbered like the n-th line of an input.
    const ProgramRun twin = runEval("TSAT 1\nstate flag=0 P=1 T=300\n");
    EXPECT_EQ(run.lines, twin.lines);
}

TEST(EvalOneShot, AnErrorNamesTheRequestByItsPlace) {
    const ProgramRun run = runEval({"-e", "TSAT 1", "-e", "", "-e", "NOSUCH 2"}, "");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2u);  // an empty request gives nothing, as a blank line
    const JsonValue error = parsed(run.lines[1]);
    EXPECT_EQ(member(error, "line").text, "3");
    EXPECT_NE(member(error, "error").text.find("NOSUCH"), std::string::npos);
}

// Files read in turn, "-" standing for standard input: every answer and
// every error names its file and line; a file that cannot be read is named
// and the others still answered.
TEST(EvalFiles, EachInTurnWithItsNameAndLine) {
    const auto dir = std::filesystem::path(H2O_BINARY_DIR);
    const std::string first = (dir / "eval_files_first.txt").string();
    const std::string second = (dir / "eval_files_second.txt").string();
    std::ofstream(first) << "TSAT 1\n\nTSAT x\n";
    std::ofstream(second) << "# a comment\nstate flag=0 P=1 T=300\n";
    // This path is not created; it stands between two readable inputs to show that the run goes on
    // after it.
    const std::string missing = (dir / "eval_files_missing.txt").string();
    const ProgramRun run = runEval({first, "-", missing, second}, "PSAT 100\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 4u) << run.output;
    const std::vector<std::pair<std::string, std::string>> places = {
        {first, "1"}, {first, "3"}, {"-", "1"}, {second, "2"}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const JsonValue answer = parsed(run.lines[i]);
        EXPECT_EQ(member(answer, "file").text, places[i].first);
        EXPECT_EQ(member(answer, "line").text, places[i].second);
    }
    EXPECT_NE(parsed(run.lines[1]).find("error"), nullptr);
    // Compared whole: in JSON the refused "TSAT x" appears in the answers alone, and standard
    // error holds just the unreadable file. The CSV run below repeats its refusal on standard
    // error.
    EXPECT_EQ(run.error, "h2oprops-eval: cannot read " + missing + ": No such file or directory\n");
    const ProgramRun csv = runEval({"--format", "csv", first}, "");
    EXPECT_EQ(csv.error, "h2oprops-eval: " + first +
                             ": line 3: argument 1 of TSAT is not a "
                             "number: 'x'\n");
    ASSERT_EQ(csv.lines.size(), 3u);
    EXPECT_EQ(csv.lines[0].rfind("file,line,pressure", 0), 0u);
    EXPECT_EQ(csv.lines[2].rfind(first + ",3,", 0), 0u);
    // Without files the answers name no file, as before.
    EXPECT_EQ(parsed(runEval("TSAT 1\n").lines.at(0)).find("file"), nullptr);
    // Giving both -e and a file is a usage error with status 2, unlike the 1 of a run in which
    // some request or file failed.
    EXPECT_EQ(runEval({"-e", "TSAT 1", first}, "").status, 2);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

// ---------------------------------------------------------------------------
// CSV and text.

// The cells of one CSV row (quoted cells unquoted).
std::vector<std::string> csvCells(const std::string& line) {
    // Starts with one cell and adds another at each unquoted comma, so a row with n such commas
    // has n + 1 cells, and a trailing comma yields a last empty one.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character. The second is skipped
            // so that it does not close the cell: "a""b" in quotes becomes a"b. This test has to
            // come before the one for a closing quote.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// Every scalar of a JSON state in written order, the groups opened up, as
// name and text: what a CSV row and the text form must carry.
std::vector<std::pair<std::string, std::string>> flatState(const JsonValue& state) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, value] : state.members) {
        // nonFinite is left out here and inside the groups below, so the CSV and text comparisons
        // do not look for it.
        if (name == "nonFinite") continue;
        if (value.kind == JsonValue::Kind::Object) {
            for (const auto& [inner, v] : value.members) {
                if (inner != "nonFinite") out.emplace_back(inner, v.text);
            }
        } else if (value.kind == JsonValue::Kind::Array) {
            std::string names;
            for (const JsonValue& item : value.items)
                names += (names.empty() ? "" : name == "warnings" ? "; " : " ") + item.text;
            out.emplace_back(name, names);
        } else if (value.kind == JsonValue::Kind::Boolean) {
            // A boolean's value is read from its own member and spelled as the CSV and text forms
            // spell it.
            out.emplace_back(name, value.boolean ? "true" : "false");
        } else {
            out.emplace_back(name, value.text);
        }
    }
    return out;
}

// A plain state, an inversion stopped after one iteration, and a state whose P and T are both
// moved: together they fill message and limited cells that the first leaves empty.
const char* const csvRequests =
    "state flag=0 P=1 T=300\n"
    "state flag=6 P=1 h=3054 maxiter=1\n"
    "state flag=0 P=30 T=500\n";

// The same requests run as CSV and as JSON, and every JSON scalar must be found under its own
// column with the same text, so no digits may differ between the formats.
TEST(EvalCsv, OneHeaderWithUnitsThenOneRowPerStateWithTheJsonValues) {
    const ProgramRun csv = runEval({"--format", "csv"}, csvRequests);
    const ProgramRun json = runEval(csvRequests);
    EXPECT_EQ(csv.status, 0) << csv.error;
    ASSERT_EQ(csv.lines.size(), 4u) << csv.output;
    const std::vector<std::string> header = csvCells(csv.lines[0]);
    EXPECT_EQ(header[0], "line");
    EXPECT_EQ(header[1], "pressure [MPa]");
    EXPECT_EQ(header[2], "temperature [deg C]");
    EXPECT_EQ(header[3], "flag");
    EXPECT_EQ(header.back(), "error");
    for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const std::vector<std::string> cells = csvCells(csv.lines[r + 1]);
        // Has to be an assertion, since the loop below uses each cell's index to read the header.
        ASSERT_EQ(cells.size(), header.size());
        std::map<std::string, std::string> byName;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Removes the unit: "pressure [MPa]" becomes "pressure". A heading without " [" makes
            // find return npos, and substr then keeps it whole.
            const std::string name = header[i].substr(0, header[i].find(" ["));
            // emplace reports false when the name is already there, which catches two columns that
            // differ in their unit alone.
            EXPECT_TRUE(byName.emplace(name, cells[i]).second) << "two columns " << name;
        }
        std::size_t filled = 0;
        for (const auto& [name, value] : flatState(parsed(json.lines[r]))) {
            // The name is looked up with count first, because operator[] would insert an empty
            // cell for an absent column and could hide it behind an empty value.
            ASSERT_EQ(byName.count(name), 1u) << name;
            EXPECT_EQ(byName[name], value) << name;
            ++filled;
        }
        // The correlation and error columns stay empty in a state's row.
        for (const char* other : {"name", "args", "value", "message", "error"}) {
            EXPECT_EQ(byName[other], "") << other;
        }
        // The filled columns and the five empty ones must account for the whole row, so a column
        // that no JSON member explains fails here.
        EXPECT_EQ(filled + 5, cells.size());
    }
    EXPECT_NE(csv.lines[3].find(",P T,"), std::string::npos);  // limited, blank separated
}

TEST(EvalCsv, ARefusedRequestIsARowWithItsLineAndError) {
    const ProgramRun run = runEval({"--format=csv"}, "TSAT 1\nTSAT x\n\nHFSUB 10 200\nTSAT 25\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 5u) << run.output;
    const std::vector<std::string> header = csvCells(run.lines[0]);
    // The name must be one of the header's cells. For any other the result equals the header's
    // size, one past the last valid cell index.
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1", "TSAT"}, {"2", ""}, {"4", "HFSUB"}, {"5", "TSAT"}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> cells = csvCells(run.lines[r + 1]);
        ASSERT_EQ(cells.size(), header.size());
        EXPECT_EQ(cells[column("line")], rows[r].first);
        EXPECT_EQ(cells[column("name")], rows[r].second);
    }
    EXPECT_EQ(csvCells(run.lines[1])[column("value")], shortest(179.9248f));
    EXPECT_EQ(csvCells(run.lines[2])[column("error")], "argument 1 of TSAT is not a number: 'x'");
    EXPECT_EQ(csvCells(run.lines[3])[column("args")], "10 200");
    EXPECT_EQ(csvCells(run.lines[4])[column("message")], "TSAT: PRESSURE GREATER THAN 21.5");
    EXPECT_EQ(run.error, "h2oprops-eval: line 2: argument 1 of TSAT is not a number: 'x'\n");
}

// Through one pipe, each refusal on standard error comes right after its own
// row or line, however many answers come before it.
TEST(EvalCsv, RefusalsFollowTheirRowsThroughOnePipe) {
#ifdef H2O_EVAL_PROGRAM
    // The process id keeps two test processes running at the same time from sharing the input and
    // output files.
    const auto base = std::filesystem::temp_directory_path() /
                      ("h2oprops-eval-pipe-" + std::to_string(::getpid()));
    const std::string in = base.string() + ".in", out = base.string() + ".out";
    {
        std::ofstream file(in, std::ios::binary);
        // Multiples of 97 up to 400 are 97, 194, 291 and 388, hence the four refusals expected
        // below, with long stretches of answers between them.
        for (int i = 1; i <= 400; ++i)
            file << (i % 97 == 0 ? "bogus\n" : "state flag=0 P=1 T=100\n");
    }
    for (const std::string format : {"csv", "text"}) {
        // Both streams are joined into one pipe, whose order cat preserves in the file. The shell
        // reports the status of cat, the last command, so the program's own status 1 for refused
        // requests does not fail the assertion.
        const std::string command = shellWord(H2O_EVAL_PROGRAM) + " --format " + format + " < " +
                                    shellWord(in) + " 2>&1 | cat > " + shellWord(out);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream file(out, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const std::vector<std::string> lines = splitLines(text.str());
        int refusals = 0;
        // Starts at 1 because each refusal is checked against the line just before it.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].rfind("h2oprops-eval: ", 0) != 0) continue;
            ++refusals;
            const std::string line = lines[i].substr(15, lines[i].find(':', 15) - 15);
            const std::string before = format == "csv" ? line.substr(5) + "," : line + ": error:";
            EXPECT_EQ(lines[i - 1].rfind(before, 0), 0u) << format << ": " << lines[i - 1];
        }
        // Without this count the loop would also pass if no refusal had reached the pipe.
        EXPECT_EQ(refusals, 4) << format;
    }
    std::filesystem::remove(in);
    std::filesystem::remove(out);
#endif
}

// Newton, bracketed, positional and correlation answers and a refused request
// in one run: one header, every row as long as it.
TEST(EvalCsv, OneTableWhateverTheMixOfRequests) {
    // Six requests and one header make seven lines. No request is blank, so the row at index r
    // answers line r, which the first cell must show.
    const ProgramRun run = runEval({"--format", "csv"},
                                   "TSAT 1\nstate flag=1 P=1\nstate flag=6 P=1 h=2900 "
                                   "method=bracketed\nNOSUCH\nstate 1 300 1 0 0 0 0 0 0 0\n"
                                   "TSAT 2\n");
    ASSERT_EQ(run.lines.size(), 7u) << run.output;
    EXPECT_EQ(run.lines[0].rfind("line,pressure [MPa],", 0), 0u);
    const std::size_t columns = csvCells(run.lines[0]).size();
    for (std::size_t r = 1; r < run.lines.size(); ++r) {
        const std::vector<std::string> cells = csvCells(run.lines[r]);
        EXPECT_EQ(cells.size(), columns) << run.lines[r];
        EXPECT_EQ(cells[0], std::to_string(r));
    }
}

TEST(EvalText, AStateIsAlignedNameValueUnitLines) {
    const ProgramRun run = runEval({"--format", "text"}, "state flag=0 P=1 T=300\nTSAT 1\n");
    EXPECT_EQ(run.status, 0);
    // Uses the JSON answer as the reference for names, values and their order, and the rotation
    // below moves its last member, line, to the front.
    auto expected = flatState(parsed(runEval("state flag=0 P=1 T=300\n").lines[0]));
    // The text form leads with the line.
    ASSERT_EQ(expected.back().first, "line");
    std::rotate(expected.begin(), expected.end() - 1, expected.end());
    // The extra line is the single-line answer to TSAT, which is checked at the end.
    ASSERT_EQ(run.lines.size(), expected.size() + 1);
    // The first row is the request's line number, 1, after a name without digits, so the first "1"
    // marks the column where the values of all rows must begin.
    const std::size_t valueColumn = run.lines[0].find("1");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(run.lines[i]);
        // A row without a value may be the bare name. Otherwise a blank must follow, so that a
        // longer name with the same beginning does not pass.
        EXPECT_TRUE(run.lines[i] == expected[i].first ||
                    run.lines[i].rfind(expected[i].first + " ", 0) == 0);
        if (!expected[i].second.empty()) {
            EXPECT_EQ(run.lines[i].substr(valueColumn, expected[i].second.size()),
                      expected[i].second);
        }
    }
    EXPECT_EQ(run.lines[1].substr(run.lines[1].size() - 4), " MPa");
    EXPECT_EQ(run.lines.back(), "line 2: TSAT 1 = " + shortest(179.9248f) + " deg C");
}

// ---------------------------------------------------------------------------
// The command line of both programs.

struct ArgumentRow {
    std::vector<std::string> args;
    int status;
    // The standard output must begin with this text; with nullptr it has to be empty.
    const char* output;  // start of the standard output, or nullptr for none
    // A nullptr leaves standard error to the check made for the output, which requires it to be
    // empty when output is expected.
    const char* error;   // a part of the one line on standard error, or nullptr
};

// Status 2 marks a command line that is refused, while the unreadable file gives 1, as a failed
// request does. Both ways of writing --format with its value are covered.
const std::vector<ArgumentRow> evalArgumentRows = {
    {{"--help"}, 0, "Usage: h2oprops-eval", nullptr},
    {{"-h"}, 0, "Usage: h2oprops-eval", nullptr},
    {{"--version"}, 0, "h2oprops-eval " H2O_VERSION "\n", nullptr},
    {{"--bogus"}, 2, nullptr, "unknown argument '--bogus'"},
    // An argument is quoted escaped, as a request's word is.
    {{"--bogus\x1b[31m"}, 2, nullptr, "unknown argument '--bogus\\x1b[31m'"},
    // A word that is no option names a file of requests.
    {{"no-such-input.txt"}, 1, nullptr, "cannot read no-such-input.txt: No such file"},
    {{"-e", "TSAT 1", "input.txt"}, 2, nullptr, "-e requests take no FILE arguments"},
    {{"-e"}, 2, nullptr, "-e needs a value"},
    {{"--format"}, 2, nullptr, "--format needs a value"},
    {{"--format", "xml"}, 2, nullptr, "--format must be json, csv or text, not 'xml'"},
    {{"--format=yaml"}, 2, nullptr, "not 'yaml'"},
};

const std::vector<ArgumentRow> programArgumentRows = {
    {{"--help"}, 0, "Usage: h2oprops", nullptr},
    {{"-h"}, 0, "Usage: h2oprops", nullptr},
    {{"--version"}, 0, "h2oprops " H2O_VERSION "\n", nullptr},
    {{"--bogus"}, 2, nullptr, "unknown argument '--bogus'"},
    {{"1"}, 2, nullptr, "unknown argument '1'"},
};

// Runs each row with the same requests waiting on standard input. Rows without expected output
// thus also show that a refused command line answers none of them.
void checkArguments(const std::string& program, const std::vector<ArgumentRow>& rows) {
    for (const ArgumentRow& row : rows) {
        // Every row needs at least one argument, because the trace message takes the first.
        SCOPED_TRACE(program + " " + row.args.front());
        const ProgramRun run = runProgram(program, row.args, "TSAT 1\nQ\n");
        EXPECT_EQ(run.status, row.status);
        if (row.output) {
            EXPECT_EQ(run.output.rfind(row.output, 0), 0u) << run.output;
            EXPECT_EQ(run.error, "");
        } else {
            EXPECT_EQ(run.output, "");
        }
        if (row.error) {
            EXPECT_NE(run.error.find(row.error), std::string::npos) << run.error;
            // Exactly one line is allowed, so a refusal may not be followed by a usage text or a
            // second message.
            EXPECT_EQ(splitLines(run.error).size(), 1u) << run.error;
        }
    }
}

TEST(Arguments, EvalHelpVersionAndRefusals) {
    checkArguments(H2O_EVAL_PROGRAM, evalArgumentRows);
}

TEST(Arguments, InteractiveHelpVersionAndRefusals) {
    checkArguments(H2O_PROGRAM, programArgumentRows);
}

#endif  // H2O_EVAL_PROGRAM

}  // namespace
}  // namespace h2oprops::testing
