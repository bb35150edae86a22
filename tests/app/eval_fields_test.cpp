// State requests with fields=: each field asked for is the value of the whole
// state, alone or with others, in every format; the answer holds the identity
// and messageLine; a CSV table starts anew when other fields are asked for.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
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

using batch::Cell;
using batch::StateAnswer;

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
};

StateAnswer answerOf(const std::string& request) {
    const std::optional<batch::Answer> answer = batch::evaluateLine(request);
    if (!answer || !std::holds_alternative<StateAnswer>(*answer)) {
        ADD_FAILURE() << request << ": no state answer";
        return {};
    }
    return std::get<StateAnswer>(*answer);
}

// The value of a written field of a whole answer, by name.
const Cell* cellNamed(const std::vector<Cell>& cells, std::string_view name) {
    for (const Cell& cell : cells) {
        if (cell.field->name == name) return &cell;
    }
    return nullptr;
}

bool sameValue(const batch::CellValue& a, const batch::CellValue& b) {
    if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b)) {
        return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::vector<std::string> groupNames() {
    std::vector<std::string> names;
    for (const auto& f : propertyFields()) names.emplace_back(f.info.name);
    for (const auto& f : derivativeFields()) names.emplace_back(f.info.name);
    for (const auto& f : transportFields()) names.emplace_back(f.info.name);
    return names;
}

TEST(EvalFields, EveryFieldAloneIsTheWholeStatesValue) {
    const std::vector<std::string> fields = groupNames();
    for (const std::string& request : requests) {
        const std::vector<Cell> whole = batch::stateCells(answerOf(request));
        for (const std::string& field : fields) {
            const std::string asked = request + " fields=" + field;
            const std::vector<Cell> part = batch::stateCells(answerOf(asked));
            std::vector<std::string> names;
            for (const Cell& cell : part) names.emplace_back(cell.field->name);
            std::vector<std::string> expected{"pressure",  "temperature", "region",
                                              "converged", field,         "messageLine"};
            if (request.find("method=") != std::string::npos) {
                for (const FieldInfo& f : inversionFields()) expected.emplace_back(f.name);
            }
            ASSERT_EQ(names, expected) << asked;
            for (const Cell& cell : part) {
                if (cell.field->name == "messageLine") continue;
                const Cell* same = cellNamed(whole, cell.field->name);
                ASSERT_NE(same, nullptr) << asked << " " << cell.field->name;
                EXPECT_TRUE(sameValue(cell.value, same->value)) << asked << " " << cell.field->name;
            }
        }
    }
}

TEST(EvalFields, EveryFieldTogetherGivesTheWholeMessageLine) {
    std::string list;
    for (const std::string& field : groupNames()) list += (list.empty() ? "" : ",") + field;
    for (const std::string& request : requests) {
        const StateAnswer whole = answerOf(request);
        const StateAnswer part = answerOf(request + " fields=" + list + ",iterations,limited");
        EXPECT_EQ(part.messages.view(), whole.messages.view()) << request;
        EXPECT_EQ(part.record.iterations, whole.record.iterations) << request;
    }
}

std::string written(batch::Format format, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    batch::runBatch(in, out, err, format);
    return out.str() + err.str();
}

TEST(EvalFields, FormsOfAnAnswerInPart) {
    const std::string input =
        "state flag=0 P=1 T=300 fields=h,v,s,cp\n"
        "state flag=0 P=20 T=300 fields=h,v,s,cp\n"
        "state flag=0 P=20 T=300 fields=v\n"
        "state flag=0 P=1 T=300\n";
    const std::string json = written(batch::Format::Json, input);
    EXPECT_EQ(json.substr(0, json.find('\n')),
              R"({"pressure":1,"temperature":300,"region":"superheated","converged":true,)"
              R"("h":3054.166,"v":0.25747126,"s":7.1199665,"cp":2.1170313,"messageLine":""})");
    const std::string csv = written(batch::Format::Csv, input);
    const std::string partHeader =
        "pressure [MPa],temperature [deg C],region,converged,h [kJ/kg],v [m^3/kg],"
        "s [kJ/kg K],cp [kJ/kg K],messageLine\n";
    EXPECT_EQ(csv.substr(0, csv.find("pressure", 1)),
              partHeader + "1,300,superheated,true,3054.166,0.25747126,7.1199665,2.1170313,\n" +
                  "20,300,subcooled,true,1333.9816,0.0013661125,3.2110586,5.359872,"
                  "CPFSUB: PRESSURE GREATER THAN 18 MPa\n");
    // Other fields start a table of their own, and so does the whole state.
    EXPECT_NE(csv.find("converged,v [m^3/kg],messageLine\n20,300,subcooled,true,0.0013661125,"
                       "VFSUB: PRESSURE GREATER THAN 18 MPa\n"),
              std::string::npos);
    EXPECT_NE(csv.find("\npressure [MPa],temperature [deg C],flag,"), std::string::npos);
    const std::string text = written(batch::Format::Text, "state flag=0 P=1 T=300 fields=cp\n");
    EXPECT_EQ(text,
              "pressure     1          MPa\n"
              "temperature  300        deg C\n"
              "region       superheated\n"
              "converged    true\n"
              "cp           2.1170313  kJ/kg K\n"
              "messageLine\n");
}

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
        ASSERT_TRUE(answer && std::holds_alternative<batch::ErrorAnswer>(*answer)) << request;
        EXPECT_EQ(std::get<batch::ErrorAnswer>(*answer).message, message) << request;
    }
}

}  // namespace
}  // namespace h2oprops::testing
#endif
