// State requests with fields=: each field asked for is the value of the whole
// state, alone or with others, in every format; the answer holds the identity,
// messageLine and the inversion's members; in CSV its cells stand in the
// columns of the run's one table.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "h2oprops/solver/fields.h"

#ifdef H2O_EVAL_SOURCES_LINKED
#include "app/eval/batch.h"
#include "app/eval/cells.h"

namespace h2oprops::testing {
namespace {

using batch::StateAnswer;

// A written value as a text that tells every value apart: a float by its bits.
struct Written {
    std::string name;
    // The first letter gives the kind and the rest the content, so a float 0 ("f0") and an integer
    // 0 ("i0") stay different.
    std::string value;
};

// The walk every format writes, recorded.
struct Recorder {
    // Kept in the order of the calls, because the tests compare the sequence of names as well as
    // the values.
    std::vector<Written> values;
    // A kind letter, then the value's text.
    void add(const FieldInfo& f, char kind, std::string_view text) {
        std::string value(1, kind);
        value += text;
        values.push_back({std::string(f.name), std::move(value)});
    }
    // Records the bit pattern instead of a decimal, so that 0 and -0 differ and a NaN equals
    // itself when its bits are the same. For 1.0f the pattern 0x3F800000 gives "f1065353216".
    void number(const FieldInfo& f, float x) {
        add(f, 'f', std::to_string(std::bit_cast<std::uint32_t>(x)));
    }
    void integer(const FieldInfo& f, std::int64_t n) { add(f, 'i', std::to_string(n)); }
    void text(const FieldInfo& f, std::string_view t) { add(f, 't', t); }
    void boolean(const FieldInfo& f, bool b) {
        values.push_back({std::string(f.name), b ? "b1" : "b0"});
    }
    // Ends each item with a bar, so the lengths of lists show: no items give "l", one empty item
    // gives "l|", and P with T gives "lP|T|".
    void texts(const FieldInfo& f, std::span<const std::string_view> list) {
        std::string joined = "l";
        for (const std::string_view item : list) joined += std::string(item) + "|";
        values.push_back({std::string(f.name), joined});
    }
    // Group boundaries are dropped. A field is therefore matched by its bare name, wherever in the
    // answer it was written.
    void open(std::string_view) {}
    void close() {}
};

std::vector<Written> writtenValues(const StateAnswer& answer) {
    Recorder recorder;
    batch::visitState(answer, recorder);
    return recorder.values;
}

// Requests of every FLAG in each region it reaches, with moved inputs and a
// stopped iteration.
const std::vector<std::string> requests = {
    "state flag=0 P=1 T=100",
    "state flag=0 P=1 T=300 V=2.5",
    "state flag=0 P=20 T=300",
    "state flag=0 P=30 T=500",
    "state flag=0 P=0.001 T=10",
    "state flag=1 P=1 x=0.5",
    "state flag=2 T=200 h=1500",
    "state flag=3 rho=800 h=1200",
    "state flag=3 rho=5 h=2900 P=1 T=200",
    "state flag=4 rho=5 P=1",
    "state flag=5 T=300 rho=20",
    "state flag=6 P=1 h=2900",
    "state flag=6 P=10 h=850",
    "state flag=6 P=1 h=2900 maxiter=2",
    "state flag=7 T=300 h=1338 P=10",
    "state flag=6 P=1 h=2900 method=bracketed",
    "state flag=6 P=10 h=850 method=bracketed",
    "state flag=6 P=1 h=1500 method=bracketed",
    "state flag=4 rho=5 P=1 method=bracketed",
    "state flag=5 T=300 rho=20 method=bracketed",
    "state flag=7 T=300 h=1338 P=10 method=bracketed",
};

// Reports a line that gives no state answer as a non-fatal failure, since the fatal gtest macros
// cannot be used in a function that returns a value. The caller then goes on with an empty answer,
// and its own checks run against that.
StateAnswer answerOf(const std::string& request) {
    const std::optional<batch::Answer> answer = batch::evaluateLine(request);
    if (!answer || !std::holds_alternative<StateAnswer>(*answer)) {
        ADD_FAILURE() << request << ": no state answer";
        return {};
    }
    return std::get<StateAnswer>(*answer);
}

// The value of a written field of a whole answer, by name.
const Written* valueNamed(const std::vector<Written>& values, std::string_view name) {
    // Takes the first match. The pointer refers into the caller's vector and holds only while that
    // vector lives unchanged.
    for (const Written& value : values) {
        if (value.name == name) return &value;
    }
    return nullptr;
}

// Collects the names from the library's own field tables, so a field added to one of the three
// groups enters the tests below without a change here.
std::vector<std::string> groupNames() {
    std::vector<std::string> names;
    for (const auto& f : propertyFields()) names.emplace_back(f.info.name);
    for (const auto& f : derivativeFields()) names.emplace_back(f.info.name);
    for (const auto& f : transportFields()) names.emplace_back(f.info.name);
    return names;
}

// Asks for each field of the three groups separately, for every request, and compares the result
// bit for bit with the answer to the same request without fields=.
TEST(EvalFields, EveryFieldAloneIsTheWholeStatesValue) {
    const std::vector<std::string> fields = groupNames();
    for (const std::string& request : requests) {
        const std::vector<Written> whole = writtenValues(answerOf(request));
        for (const std::string& field : fields) {
            const std::string asked = request + " fields=" + field;
            const std::vector<Written> part = writtenValues(answerOf(asked));
            std::vector<std::string> names;
            for (const Written& value : part) names.emplace_back(value.name);
            // The expected sequence is the four identity members, the one field asked for,
            // messageLine, then the inversion's members. A field too many, too few or out of place
            // fails here, before values are compared.
            std::vector<std::string> expected{"pressure",  "temperature", "region",
                                              "converged", field,         "messageLine"};
            for (const FieldInfo& f : inversionFields()) expected.emplace_back(f.name);
            ASSERT_EQ(names, expected) << asked;
            for (const Written& value : part) {
                // The message depends on which fits ran, so a partial answer may rightly show
                // another one. At P=20 and T=300, fields=v leaves the VFSUB warning while h,v,s,cp
                // leaves the CPFSUB one, as the forms test below expects.
                if (value.name == "messageLine") continue;
                const Written* same = valueNamed(whole, value.name);
                ASSERT_NE(same, nullptr) << asked << " " << value.name;
                EXPECT_EQ(value.value, same->value) << asked << " " << value.name;
            }
        }
    }
}

// Complements the test above: with every group field asked for, the last warning left must be that
// of the whole state, and the iteration count must not change either.
TEST(EvalFields, EveryFieldTogetherGivesTheWholeMessageLine) {
    std::string list;
    for (const std::string& field : groupNames()) list += (list.empty() ? "" : ",") + field;
    for (const std::string& request : requests) {
        const StateAnswer whole = answerOf(request);
        // Adds two names from outside the three groups, which shows that fields= accepts them
        // beside the group fields.
        const StateAnswer part = answerOf(request + " fields=" + list + ",iterations,limited");
        EXPECT_EQ(part.messages.view(), whole.messages.view()) << request;
        EXPECT_EQ(part.record.iterations, whole.record.iterations) << request;
    }
}

// Runs a whole batch in memory. Standard error is appended to the output, so an unexpected refusal
// shows up in the compared text or as an extra row.
std::string written(batch::Format format, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    batch::runBatch(in, out, err, format);
    return out.str() + err.str();
}

// One input serves the JSON and CSV checks: three partial states with different field lists, then
// a whole one, so the CSV table must fit both kinds.
TEST(EvalFields, FormsOfAnAnswerInPart) {
    const std::string input =
        "state flag=0 P=1 T=300 fields=h,v,s,cp\n"
        "state flag=0 P=20 T=300 fields=h,v,s,cp\n"
        "state flag=0 P=20 T=300 fields=v\n"
        "state flag=0 P=1 T=300\n";
    // Cuts the text just before the inversion's members, so this pins the exact start of the first
    // answer and leaves the search details out.
    const std::string json = written(batch::Format::Json, input);
    EXPECT_EQ(json.substr(0, json.find(",\"method\"")),
              R"({"pressure":1,"temperature":300,"region":"superheated","converged":true,)"
              R"("h":3054.166,"v":0.25747126,"s":7.1199665,"cp":2.1170313,"messageLine":"")");
    // CSV: one table for the run; a state in part fills the columns of its
    // fields and of its identity, and leaves the others empty.
    const std::string csv = written(batch::Format::Csv, input);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream split(line);
        while (std::getline(split, cell, ',')) cells.push_back(cell);
        // getline yields no last cell after a trailing comma: "1,2," gives two cells. The empty
        // third one is added here, so that row lengths match the header.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    ASSERT_EQ(rows.size(), 5u) << csv;  // the header, then a row per request line
    std::map<std::string, std::size_t> column;
    for (std::size_t i = 0; i < rows[0].size(); ++i) column[rows[0][i]] = i;
    // An unknown column name throws from at(), which fails the test instead of passing as an empty
    // cell. A row shorter than the header reads as empty.
    const auto at = [&](std::size_t row, const std::string& name) {
        const std::size_t i = column.at(name);
        return i < rows[row].size() ? rows[row][i] : std::string();
    };
    EXPECT_EQ(at(1, "line"), "1");
    EXPECT_EQ(at(1, "pressure [MPa]"), "1");
    EXPECT_EQ(at(1, "region"), "superheated");
    EXPECT_EQ(at(1, "h [kJ/kg]"), "3054.166");
    EXPECT_EQ(at(1, "cp [kJ/kg K]"), "2.1170313");
    // flag is no part of the identity, so a partial row leaves it empty, while the whole state in
    // row 4 fills it with 0.
    EXPECT_EQ(at(1, "flag"), "");
    EXPECT_EQ(at(1, "rho [kg/m^3]"), "");
    // Rows 2 and 3 have the same P and T and differ in their fields. With cp asked for, its
    // warning comes last and is shown; with v alone, the volume's warning remains.
    EXPECT_EQ(at(2, "messageLine"), "CPFSUB: PRESSURE GREATER THAN 18 MPa");
    EXPECT_EQ(at(3, "v [m^3/kg]"), "0.0013661125");
    EXPECT_EQ(at(3, "h [kJ/kg]"), "");
    EXPECT_EQ(at(3, "messageLine"), "VFSUB: PRESSURE GREATER THAN 18 MPa");
    EXPECT_EQ(at(4, "flag"), "0");
    EXPECT_EQ(at(4, "h [kJ/kg]"), "3054.166");
    const std::string text = written(batch::Format::Text, "state flag=0 P=1 T=300 fields=cp\n");
    // Text: the record's rows in that order, each name with its value.
    std::vector<std::string> rowsOfText;
    std::istringstream textLines(text);
    for (std::string line; std::getline(textLines, line);) {
        std::istringstream words(line);
        std::string name, value;
        // Keeps the first two words and drops what follows, such as a unit. A row without a value
        // leaves the second word empty, which is why expected entries such as "messageLine " end
        // in a blank.
        words >> name >> value;
        rowsOfText.push_back(name + " " + value);
    }
    const std::vector<std::string> expectedText = {
        "line 1",         "pressure 1",   "temperature 300", "region superheated",
        "converged true", "cp 2.1170313", "messageLine ",    "method newton",
        "outcome found",  "limit ",       "others ",         "severalInPhase false",
        "pair P,T"};
    EXPECT_EQ(rowsOfText, expectedText) << text;
}

// Each row pairs a request with its complete error text, compared whole. An empty item, as in
// "h,,v", counts as an unknown field with an empty name.
TEST(EvalFields, Refused) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"state flag=0 P=1 T=300 fields=", "state: fields= needs a value"},
        {"state flag=0 P=1 T=300 fields=h,nope",
         "state: unknown field 'nope' (the fields request lists them)"},
        {"state flag=0 P=1 T=300 fields=h,,v",
         "state: unknown field '' (the fields request lists them)"},
        {"state flag=0 P=1 T=300 fields=h,h", "state: field 'h' given twice"},
        {"state flag=0 P=1 T=300 fields=h fields=v", "keyword fields given twice"},
    };
    for (const auto& [request, message] : rows) {
        const std::optional<batch::Answer> answer = batch::evaluateLine(request);
        // Must stop the test when it fails, because std::get below throws if the answer holds
        // another alternative.
        ASSERT_TRUE(answer && std::holds_alternative<batch::ErrorAnswer>(*answer)) << request;
        EXPECT_EQ(std::get<batch::ErrorAnswer>(*answer).message, message) << request;
    }
}

}  // namespace
}  // namespace h2oprops::testing
#endif
