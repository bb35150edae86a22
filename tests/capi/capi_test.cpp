// The C interface from C++ (the header compiles as both): the same answers as
// h2oprops-eval, bit for bit, through every form of entry; the statuses of
// refusals, bad pointers and short buffers; many threads at once; and the
// shared library's exported names.
#include "h2oprops/capi.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "capi/answers.h"
#include "h2oprops/correlations/catalogue.h"
#include "h2oprops/solver/fields.h"

namespace h2oprops::testing {
namespace {

// Checks that every way into the C interface gives one and the same answer. The keyword request is
// the reference: the table's requests are compared with the JSON of h2oprops-eval, and the typed,
// array and entry forms with the keyword request for the same values. The comparisons walk the
// field list by index until a name comes back empty, so they cover new fields without being
// changed. Other tests pin down the statuses for refusals, null pointers and short buffers,
// compare threads with a serial run, and match the library's exports with the header.
std::string fieldName(std::size_t index, int* isNumber = nullptr) {
    char name[64];
    return h2o_field_name(index, name, sizeof name, isNumber) == H2O_OK ? name : "";
}

// The index runs until a name is refused. A name that does not fit the 64 bytes of fieldName()
// would also come back empty and end the list early.
std::vector<std::string> allFieldNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; !fieldName(i).empty(); ++i) names.push_back(fieldName(i));
    return names;
}

// Every field of a state as a door prints it: numbers as %.9g.
PrintedFields printed(const h2o_state& state) {
    PrintedFields fields;
    int isNumber = 0;
    // The loop condition also sets isNumber for the field at this index, which decides below which
    // of the two readers is used.
    for (std::size_t i = 0; !fieldName(i, &isNumber).empty(); ++i) {
        const std::string name = fieldName(i);
        if (isNumber != 0) {
            double value = 0;
            EXPECT_EQ(h2o_field(&state, name.c_str(), &value), H2O_OK) << name;
            // The float itself, widened without change.
            EXPECT_TRUE(std::isnan(value) ||
                        static_cast<double>(static_cast<float>(value)) == value)
                << name;
            char text[32];
            // Nine significant digits bring back the same float when read again. A NaN prints as
            // text that strtof reads as NaN, which the comparison with a JSON null relies on.
            std::snprintf(text, sizeof text, "%.9g", value);
            fields[name] = text;
        } else {
            char text[256];
            EXPECT_EQ(h2o_field_text(&state, name.c_str(), text, sizeof text), H2O_OK) << name;
            fields[name] = text;
        }
    }
    return fields;
}

// Two states alike in every field, bit for bit.
void expectSameState(const h2o_state& a, const h2o_state& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.status, b.status);
    // Printing both states also checks that each of their fields can be read, and x supplies the
    // names for the loop.
    const PrintedFields x = printed(a);
    const PrintedFields y = printed(b);
    for (const auto& [name, value] : x) {
        double u = 0;
        double v = 0;
        // Only a number field answers H2O_OK here, so the status separates numbers from texts
        // without a second table.
        if (h2o_field(&a, name.c_str(), &u) == H2O_OK) {
            h2o_field(&b, name.c_str(), &v);
            // Bit patterns are compared because a NaN never equals itself as a number, while here
            // two equal NaNs must pass and 0 and -0 must not.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(u), std::bit_cast<std::uint64_t>(v)) << name;
        } else {
            EXPECT_EQ(value, y.at(name)) << name;
        }
    }
}

// Answers a keyword request and checks its status. A mismatch is recorded but the state is still
// returned, so the calling test goes on. No message buffer is passed; the text can still be read
// from the state.
h2o_state request(const std::string& text, int expected = H2O_OK) {
    h2o_state state;
    EXPECT_EQ(h2o_state_request(text.c_str(), &state, nullptr, 0), expected) << text;
    return state;
}

TEST(CApi, EveryRequestOfTheTableAsTheBatchFrontEnd) {
    const std::vector<std::string> requests = tableRequests();
    const std::vector<JsonValue> answers = evalAnswers(requests);
    // Requests and answers are matched by index below, so unequal counts must stop the test here.
    ASSERT_EQ(answers.size(), requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        h2o_state state;
        char message[512];
        const int status = h2o_state_request(requests[i].c_str(), &state, message, sizeof message);
        EXPECT_EQ(state.status, status);
        if (const JsonValue* error = answers[i].find("error")) {
            EXPECT_EQ(status, H2O_EREFUSED) << requests[i];
            EXPECT_EQ(std::string(message), error->text);
            // The reason is stored in the state as well, so it can be read after the call without
            // the buffer that was passed in.
            char kept[512];
            EXPECT_EQ(h2o_state_message(&state, kept, sizeof kept), H2O_OK);
            EXPECT_EQ(std::string(kept), error->text);
            double value = 0;
            // A refused state has no values: reading a field repeats the refusal instead of giving
            // a number.
            EXPECT_EQ(h2o_field(&state, "h", &value), H2O_EREFUSED);
            continue;
        }
        // A state found is H2O_OK; a Newton iteration stopped short or a
        // search without a single state is H2O_ENOTFOUND.
        const JsonValue* outcome = answers[i].find("outcome");
        // Convergence alone is not enough. An ambiguous search has converged on one of several
        // states and still answers H2O_ENOTFOUND. An answer without an outcome member is judged by
        // convergence only.
        const bool found = answers[i].find("converged")->boolean &&
                           (outcome == nullptr || outcome->text == "found");
        EXPECT_EQ(status, found ? H2O_OK : H2O_ENOTFOUND) << requests[i];
        EXPECT_EQ(std::string(message), answers[i].find("messageLine")->text);
        // printed() turns the state into the same name and text form that the other doors print,
        // so one comparison serves them all.
        expectSameAnswer(answers[i], printed(state), requests[i]);
    }
}

TEST(CApi, TypedEntriesAreTheKeywordRequests) {
    // The pair code is also the FLAG number and the index into the tables below. In method and
    // phase a plain 0 stands for H2O_NEWTON and H2O_PHASE_ANY.
    struct Row {
        int pair;
        double a, b;
        int method, phase;
        std::string keywords;
    };
    const Row rows[] = {
        {H2O_PAIR_PT, 1, 200, 0, 0, "flag=0 P=1 T=200"},
        {H2O_PAIR_PX, 7, 0.25, 0, 0, "flag=1 P=7 x=0.25"},
        {H2O_PAIR_TX, 250, 0.5, 0, 0, "flag=2 T=250 x=0.5"},
        {H2O_PAIR_RHOH, 50, 2000, 0, 0, "flag=3 rho=50 h=2000"},
        {H2O_PAIR_RHOP, 900, 10, H2O_BRACKETED, 0, "flag=4 rho=900 P=10 method=bracketed"},
        {H2O_PAIR_RHOT, 5, 300, 0, 0, "flag=5 rho=5 T=300"},
        {H2O_PAIR_PH, 1, 2900, H2O_BRACKETED, H2O_PHASE_VAPOUR,
         "flag=6 P=1 h=2900 method=bracketed phase=vapour"},
        {H2O_PAIR_TH, 100, 430, H2O_BRACKETED, H2O_PHASE_LIQUID,
         "flag=7 T=100 h=430 method=bracketed phase=liquid"},
    };
    using Typed = int (*)(double, double, int, int, h2o_state*);
    // Indexed by pair code, so the order must stay that of FLAG 0 to 7. The first three entry
    // points take neither method nor phase; the lambdas drop these so that one signature fits all
    // eight.
    const std::array<Typed, 8> typed{
        [](double a, double b, int, int, h2o_state* s) { return h2o_state_pt(a, b, s); },
        [](double a, double b, int, int, h2o_state* s) { return h2o_state_px(a, b, s); },
        [](double a, double b, int, int, h2o_state* s) { return h2o_state_tx(a, b, s); },
        h2o_state_rhoh,
        h2o_state_rhop,
        h2o_state_rhot,
        h2o_state_ph,
        h2o_state_th,
    };
    for (const Row& row : rows) {
        const h2o_state keyword = request(row.keywords);
        h2o_state one;
        EXPECT_EQ(typed[row.pair](row.a, row.b, row.method, row.phase, &one), H2O_OK);
        expectSameState(one, keyword, row.keywords + " (typed)");

        // The array form, with a value no state has between two good ones.
        const double a[] = {row.a, NAN, row.a};
        const double b[] = {row.b, row.b, row.b};
        h2o_state many[3];
        // The start value shows up in the checks below if the call leaves a status unwritten.
        int statuses[3] = {-1, -1, -1};
        ASSERT_EQ(h2o_state_pairs(row.pair, 3, a, b, row.method, row.phase, many, statuses),
                  H2O_OK);
        EXPECT_EQ(statuses[1], H2O_EREFUSED);
        EXPECT_EQ(many[1].status, H2O_EREFUSED);
        char reason[128];
        h2o_state_message(&many[1], reason, sizeof reason);
        EXPECT_NE(std::string(reason).find("is not a finite number"), std::string::npos) << reason;
        for (const int i : {0, 2}) {
            EXPECT_EQ(statuses[i], H2O_OK);
            expectSameState(many[i], keyword, row.keywords + " (array)");
        }

        // The whole entry, as the dialogue takes it.
        h2o_entry entry{};
        entry.flag = row.pair;
        entry.volume = 1;
        // The keyword requests name no tolerance, iteration limit or volume, so the values set
        // here must lead to the same fields as the defaults used there. Only FLAG 3 to 7 are given
        // a tolerance and a limit; for the others both stay 0.
        entry.tolerance = row.pair >= 3 ? 1e-6 : 0;
        entry.max_iterations = row.pair >= 3 ? 200 : 0;
        if (row.pair == H2O_PAIR_PT) {
            entry.pressure = row.a;
            entry.temperature = row.b;
        } else if (row.pair <= H2O_PAIR_TX) {
            (row.pair == H2O_PAIR_PX ? entry.pressure : entry.temperature) = row.a;
            // For FLAG 1 and 2 the second value is the x of the keyword form. It goes in as choice
            // 3 with its value beside it, not in a field of its own.
            entry.choice = 3;
            entry.choice_value = row.b;
        } else {
            // Names the entry field for each of the two values, by pair code. The first three rows
            // are empty because the branches above deal with them. For FLAG 4, rho=900 goes to
            // entry.rho and P=10 to entry.pressure.
            const std::string_view known[8][2] = {
                {}, {}, {}, {"rho", "h"}, {"rho", "P"}, {"rho", "T"}, {"P", "h"}, {"T", "h"}};
            for (int side = 0; side < 2; ++side) {
                const double x = side == 0 ? row.a : row.b;
                const std::string_view name = known[row.pair][side];
                (name == "rho" ? entry.rho
                 : name == "h" ? entry.h
                 : name == "P" ? entry.pressure
                               : entry.temperature) = x;
            }
        }
        h2o_state whole;
        EXPECT_EQ(h2o_state_entry(&entry, row.method, row.phase, &whole), H2O_OK);
        expectSameState(whole, keyword, row.keywords + " (entry)");
    }
}

TEST(CApi, RefusalsOfTheTypedForms) {
    h2o_entry badFlag{};
    badFlag.flag = 9;
    // 1e300 is finite as a double but far above the largest float, about 3.4e38, so it reaches the
    // range check and not the one for finite numbers. The flag stays 0 from the empty braces.
    h2o_entry huge{};
    huge.pressure = 1e300;
    // The lambdas must not capture, or they would not convert to a plain function pointer. That is
    // why the two prepared entries are handed in as arguments, even to rows that ignore them.
    struct Row {
        int (*call)(h2o_state*, const h2o_entry&, const h2o_entry&);
        int status;
        std::string reason;
    };
    const Row rows[] = {
        {[](h2o_state* s, const h2o_entry&, const h2o_entry&) {
             return h2o_state_ph(1, 2900, 7, 0, s);
         },
         H2O_EREFUSED, "method must be H2O_NEWTON (0) or H2O_BRACKETED (1), got 7"},
        {[](h2o_state* s, const h2o_entry&, const h2o_entry&) {
             return h2o_state_ph(1, 2900, H2O_NEWTON, H2O_PHASE_LIQUID, s);
         },
         H2O_EREFUSED, "phase=liquid needs method=bracketed"},
        {[](h2o_state* s, const h2o_entry&, const h2o_entry&) {
             return h2o_state_ph(1, 2900, H2O_BRACKETED, 9, s);
         },
         H2O_EREFUSED,
         "phase must be H2O_PHASE_ANY (0), H2O_PHASE_LIQUID (1), H2O_PHASE_MIXTURE (2) or "
         "H2O_PHASE_VAPOUR (3), got 9"},
        {[](h2o_state* s, const h2o_entry&, const h2o_entry&) {
             return h2o_state_pt(INFINITY, 20, s);
         },
         H2O_EREFUSED, "P is not a finite number"},
        {[](h2o_state* s, const h2o_entry& e, const h2o_entry&) {
             return h2o_state_entry(&e, 0, 0, s);
         },
         H2O_EREFUSED, "FLAG must be 0 to 7, got 9"},
        {[](h2o_state* s, const h2o_entry&, const h2o_entry& e) {
             return h2o_state_entry(&e, 0, 0, s);
         },
         H2O_EREFUSED, "P is out of range of a float"},
        {[](h2o_state* s, const h2o_entry&, const h2o_entry&) {
             return h2o_state_entry(nullptr, 0, 0, s);
         },
         H2O_ENULL, "the entry is NULL"},
        {[](h2o_state* s, const h2o_entry&, const h2o_entry&) {
             return h2o_state_request(nullptr, s, nullptr, 0);
         },
         H2O_ENULL, "the request is NULL"},
    };
    for (const Row& row : rows) {
        // Left unfilled on purpose: even a call refused for a null argument must write the status
        // and the reason into the state, which the checks below read back.
        h2o_state state;
        EXPECT_EQ(row.call(&state, badFlag, huge), row.status) << row.reason;
        EXPECT_EQ(state.status, row.status);
        char reason[200];
        EXPECT_EQ(h2o_state_message(&state, reason, sizeof reason), H2O_OK);
        EXPECT_EQ(std::string(reason), row.reason);
    }
    h2o_state state;
    // The pair code is checked even when there is nothing to compute, so a count of 0 does not
    // hide a wrong code. With a valid code and a count of 0 the null arrays are accepted, while a
    // count of 1 makes them H2O_ENULL.
    EXPECT_EQ(h2o_state_pairs(-1, 0, nullptr, nullptr, 0, 0, nullptr, nullptr), H2O_EREFUSED);
    EXPECT_EQ(h2o_state_pairs(H2O_PAIR_RHOE + 1, 0, nullptr, nullptr, 0, 0, nullptr, nullptr),
              H2O_EREFUSED);
    EXPECT_EQ(h2o_state_pairs(0, 1, nullptr, nullptr, 0, 0, &state, nullptr), H2O_ENULL);
    EXPECT_EQ(h2o_state_pairs(0, 0, nullptr, nullptr, 0, 0, nullptr, nullptr), H2O_OK);
}

// The pairs without a FLAG, (P, s), (T, s), (P, e), (T, e), (h, s), (rho, e).
struct SearchedPair {
    // The code selects the pair in the array forms; the function beside it is the typed entry for
    // the same pair.
    int code;
    // The two ints are phase and side here, not method and phase as in the typed entries for FLAG
    // 3 to 7. The signatures are identical, so the compiler would not notice a mix-up.
    int (*typed)(double, double, int, int, h2o_state*);
    const char* first;   // the fields of the pair's two values, in its order
    const char* second;  // (and the keywords of a request without flag=)
};
// The order matters: the test of imposed phases and sides picks its pair by index, 0 for (P, s) up
// to 5 for (rho, e).
const SearchedPair searchedPairs[] = {
    {H2O_PAIR_PS, h2o_state_ps, "P", "s"}, {H2O_PAIR_TS, h2o_state_ts, "T", "s"},
    {H2O_PAIR_PE, h2o_state_pe, "P", "e"}, {H2O_PAIR_TE, h2o_state_te, "T", "e"},
    {H2O_PAIR_HS, h2o_state_hs, "h", "s"}, {H2O_PAIR_RHOE, h2o_state_rhoe, "rho", "e"},
};

// Requests say P and T where the fields are called pressure and temperature; h, s, rho and e have
// one name in both. A failed read leaves NaN, which no later comparison with a number accepts.
double fieldValue(const h2o_state& state, std::string name) {
    if (name == "P") name = "pressure";
    if (name == "T") name = "temperature";
    double value = NAN;
    EXPECT_EQ(h2o_field(&state, name.c_str(), &value), H2O_OK) << name;
    return value;
}

std::string fieldText(const h2o_state& state, const char* name) {
    char text[256];
    EXPECT_EQ(h2o_field_text(&state, name, text, sizeof text), H2O_OK) << name;
    return text;
}

// Nine digits identify a float, so the text stands for the same values as the typed call. The
// extra words bring their own leading blank: 1 and 7.1199665 with " phase=vapour" give "P=1
// s=7.1199665 phase=vapour".
std::string pairRequest(const SearchedPair& pair, double a, double b, const std::string& words) {
    char text[160];
    std::snprintf(text, sizeof text, "%s=%.9g %s=%.9g%s", pair.first, a, pair.second, b,
                  words.c_str());
    return text;
}

// Fed the values of FLAG 0 and FLAG 1 states in each region, every typed entry
// answers its keyword request, alone and in the array form, with a state that
// holds the pair and is shown as the direct evaluation of that state.
TEST(CApi, TypedEntriesOfThePairsWithoutAFlag) {
    struct Origin {
        // This is a pair code, and not an index into searchedPairs like the field of the same name
        // in the next test.
        int pair;  // H2O_PAIR_PT or H2O_PAIR_PX
        double a, b;
        const char* region;
    };
    const Origin origins[] = {
        {H2O_PAIR_PT, 1, 100, "subcooled"},   {H2O_PAIR_PT, 10, 250, "subcooled"},
        {H2O_PAIR_PT, 5, 200, "subcooled"},   {H2O_PAIR_PT, 0.1, 150, "superheated"},
        {H2O_PAIR_PT, 1, 300, "superheated"}, {H2O_PAIR_PT, 15, 420, "superheated"},
        {H2O_PAIR_PX, 0.1, 0.9, "saturated"}, {H2O_PAIR_PX, 1, 0.5, "saturated"},
        {H2O_PAIR_PX, 7, 0.25, "saturated"},
    };
    // Every value of the state's properties, by name.
    std::vector<std::string> properties;
    // Only the property, derivative and transport tables are gathered. A searched state and a
    // direct one must agree in these, but not in fields that tell how the state was obtained, such
    // as the method.
    for (const auto& f : propertyFields()) properties.emplace_back(f.info.name);
    for (const auto& f : derivativeFields()) properties.emplace_back(f.info.name);
    for (const auto& f : transportFields()) properties.emplace_back(f.info.name);
    for (const Origin& origin : origins) {
        h2o_state o;
        // Statuses may be left out: with a null pointer the outcome is still found in the state
        // itself.
        ASSERT_EQ(h2o_state_pairs(origin.pair, 1, &origin.a, &origin.b, 0, 0, &o, nullptr), H2O_OK);
        // An origin in another region than the one named would make the region check on the search
        // result meaningless, so the test stops here.
        ASSERT_EQ(fieldText(o, "region"), origin.region);
        for (const SearchedPair& pair : searchedPairs) {
            // The saturation temperature of a mixture is not quite its own T.
            if (origin.pair == H2O_PAIR_PX && pair.first == std::string("T")) continue;
            const double a = fieldValue(o, pair.first);
            const double b = fieldValue(o, pair.second);
            const std::string keywords = pairRequest(pair, a, b, "");
            SCOPED_TRACE(keywords + " from the " + origin.region);
            const h2o_state keyword = request(keywords);
            h2o_state typed;
            ASSERT_EQ(pair.typed(a, b, H2O_PHASE_ANY, H2O_SIDE_ANY, &typed), H2O_OK);
            expectSameState(typed, keyword, "typed");
            EXPECT_EQ(fieldText(typed, "pair"), std::string(pair.first) + "," + pair.second);
            EXPECT_EQ(fieldText(typed, "method"), "bracketed");
            EXPECT_EQ(fieldText(typed, "region"), origin.region);
            for (const char* name : {pair.first, pair.second}) {
                const double want = fieldValue(o, name);
                // The relative part allows for the search tolerance and the absolute part keeps
                // the limit above zero for values near 0. A wanted 2000 may be off by 0.2001.
                EXPECT_NEAR(fieldValue(typed, name), want, 1e-4 * std::fabs(want) + 1e-4) << name;
            }
            // Shown exactly as the direct evaluation of the state it found.
            h2o_state direct;
            // In a mixture P and T depend on each other and do not fix the state, so it is
            // evaluated again from P and quality. Outside the mixture P and T are enough.
            if (origin.pair == H2O_PAIR_PX) {
                EXPECT_EQ(
                    h2o_state_px(fieldValue(typed, "P"), fieldValue(typed, "quality"), &direct),
                    H2O_OK);
            } else {
                EXPECT_EQ(h2o_state_pt(fieldValue(typed, "P"), fieldValue(typed, "T"), &direct),
                          H2O_OK);
            }
            for (const std::string& name : properties) {
                double u = 0;
                double v = 0;
                h2o_field(&typed, name.c_str(), &u);
                h2o_field(&direct, name.c_str(), &v);
                // No tolerance here: the inputs are read back from the found state, so evaluating
                // them again must give the very same bits.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(u), std::bit_cast<std::uint64_t>(v)) << name;
            }

            // The array forms, with a value no state has between two good ones;
            // the method is not read for these pairs.
            const double as[] = {a, NAN, a};
            const double bs[] = {b, b, b};
            h2o_state many[3];
            int statuses[3] = {-1, -1, -1};
            // H2O_NEWTON is passed although the result must equal the keyword state, whose method
            // is bracketed. This shows that the argument has no effect on these pairs.
            ASSERT_EQ(
                h2o_state_pairs(pair.code, 3, as, bs, H2O_NEWTON, H2O_PHASE_ANY, many, statuses),
                H2O_OK);
            EXPECT_EQ(statuses[1], H2O_EREFUSED);
            for (const int i : {0, 2}) {
                EXPECT_EQ(statuses[i], H2O_OK);
                expectSameState(many[i], keyword, "array");
            }
            // The count of 1 makes the call read only the first element of the arrays and refill
            // many[0], which is then compared.
            ASSERT_EQ(h2o_state_pairs_side(pair.code, 1, as, bs, H2O_BRACKETED, H2O_PHASE_ANY,
                                           H2O_SIDE_ANY, many, statuses),
                      H2O_OK);
            expectSameState(many[0], keyword, "array with a side");
        }
    }
}

// What the search reports without a single state, the phase and the side it
// takes, and the refusals, each as the keyword request with the same words.
TEST(CApi, PairsWithoutAFlagImposedPhaseSideAndRefusals) {
    struct Row {
        // Not a pair code: 4 means (h, s), the fifth row of searchedPairs.
        int pair;  // index in searchedPairs
        double a, b;
        int phase, side;
        std::string words;  // of the same keyword request; empty: none
        int status;
        std::string outcome;  // or the reason of a refusal
    };
    // Two vapour states of (rho, e) at 0.05 MPa, near 85 and 142 deg C.
    const double rho = 0.498035789;
    // Both states are vapour, so naming a phase could not tell them apart. A side chooses which of
    // them is returned, but the outcome remains ambiguous in the rows below.
    const double e = 2568.96729;
    // The refusals put their full reason in the last column. An s of 1e300 is finite as a double,
    // yet the typed pair answers with the reason for a number that is not finite, unlike the whole
    // entry in the previous test.
    const Row rows[] = {
        {0, 1, 7.1199665, H2O_PHASE_VAPOUR, 0, " phase=vapour", H2O_OK, "found"},
        {0, 1, 7.1199665, H2O_PHASE_LIQUID, 0, " phase=liquid", H2O_ENOTFOUND, "no-state"},
        {4, 3054.166, 7.1199665, H2O_PHASE_MIXTURE, 0, " phase=mixture", H2O_ENOTFOUND, "no-state"},
        {0, 1, 70, 0, 0, "", H2O_ENOTFOUND, "no-state"},
        {3, 500, 2000, 0, 0, "", H2O_ENOTFOUND, "no-state"},
        {5, rho, e, 0, 0, "", H2O_ENOTFOUND, "ambiguous"},
        {5, rho, e, 0, H2O_SIDE_BELOW, " side=below", H2O_ENOTFOUND, "ambiguous"},
        {5, rho, e, 0, H2O_SIDE_ABOVE, " side=above", H2O_ENOTFOUND, "ambiguous"},
        {0, NAN, 7, 0, 0, "", H2O_EREFUSED, "P is not a finite number"},
        {5, 1, INFINITY, 0, 0, "", H2O_EREFUSED, "e is not a finite number"},
        {1, 300, 1e300, 0, 0, "", H2O_EREFUSED, "s is not a finite number"},
        {2, 1, 2600, 4, 0, "", H2O_EREFUSED,
         "phase must be H2O_PHASE_ANY (0), H2O_PHASE_LIQUID (1), H2O_PHASE_MIXTURE (2) or "
         "H2O_PHASE_VAPOUR (3), got 4"},
        {2, 1, 2600, 0, -1, "", H2O_EREFUSED,
         "side must be H2O_SIDE_ANY (0), H2O_SIDE_BELOW (1) or H2O_SIDE_ABOVE (2), got -1"},
    };
    for (const Row& row : rows) {
        const SearchedPair& pair = searchedPairs[row.pair];
        const std::string keywords = pairRequest(pair, row.a, row.b, row.words);
        SCOPED_TRACE(keywords);
        h2o_state typed;
        EXPECT_EQ(pair.typed(row.a, row.b, row.phase, row.side, &typed), row.status);
        EXPECT_EQ(typed.status, row.status);
        // Refused rows end here. They have no fields to read, and the keyword form would word some
        // of these refusals differently because it takes names where the typed form takes codes.
        if (row.status == H2O_EREFUSED) {
            char reason[200];
            EXPECT_EQ(h2o_state_message(&typed, reason, sizeof reason), H2O_OK);
            EXPECT_EQ(std::string(reason), row.outcome);
            continue;
        }
        EXPECT_EQ(fieldText(typed, "outcome"), row.outcome);
        // An ambiguous answer is a state, one of several.
        EXPECT_EQ(fieldValue(typed, "converged"), row.outcome == "no-state" ? 0 : 1);
        if (row.outcome == "no-state") {
            // A search without a result must still say what stopped it, both as a limit and in
            // words.
            EXPECT_NE(fieldText(typed, "limit"), "none");
            EXPECT_FALSE(fieldText(typed, "solverMessage").empty());
        }
        // The row's own status is passed as the expected one, because a request without a single
        // state does not answer H2O_OK.
        expectSameState(typed, request(keywords, row.status), "typed");
        const double as[] = {row.a};
        const double bs[] = {row.b};
        h2o_state one;
        int status = -1;
        ASSERT_EQ(h2o_state_pairs_side(pair.code, 1, as, bs, H2O_NEWTON, row.phase, row.side, &one,
                                       &status),
                  H2O_OK);
        EXPECT_EQ(status, row.status);
        expectSameState(one, typed, "array");
    }
    // The two states of the ambiguous pair, one on each side.
    h2o_state below;
    h2o_state above;
    // The return values are not looked at, since the rows above have already shown both calls to
    // be H2O_ENOTFOUND. Such a state still has readable fields.
    h2o_state_rhoe(rho, e, H2O_PHASE_ANY, H2O_SIDE_BELOW, &below);
    h2o_state_rhoe(rho, e, H2O_PHASE_ANY, H2O_SIDE_ABOVE, &above);
    EXPECT_EQ(fieldValue(below, "severalInPhase"), 1);
    EXPECT_NEAR(fieldValue(below, "T"), 85, 0.01);
    EXPECT_NEAR(fieldValue(above, "T"), 142.2, 0.1);
    for (const h2o_state* s : {&below, &above}) {
        // Both temperatures must give back the same rho and e to one part in a million; otherwise
        // they would not be two answers to one question.
        EXPECT_NEAR(fieldValue(*s, "rho"), rho, 1e-6 * rho);
        EXPECT_NEAR(fieldValue(*s, "e"), e, 1e-6 * e);
    }

    // The side of FLAG 3 to 7 through the array form, and its refusal without
    // the bracketed method.
    const double p = 10.838;
    const double h = 1404;
    h2o_state flagged;
    int status = -1;
    ASSERT_EQ(h2o_state_pairs_side(H2O_PAIR_PH, 1, &p, &h, H2O_BRACKETED, H2O_PHASE_ANY,
                                   H2O_SIDE_ABOVE, &flagged, &status),
              H2O_OK);
    // The status from the array form is handed on as the expected one, so the check asks for the
    // same result from both forms and does not fix which one it is.
    expectSameState(flagged, request("flag=6 P=10.838 h=1404 method=bracketed side=above", status),
                    "FLAG 6 side=above");
    // The call succeeds although its only element is refused: complaints about an element go to
    // its status, not to the return value.
    ASSERT_EQ(h2o_state_pairs_side(H2O_PAIR_PH, 1, &p, &h, H2O_NEWTON, H2O_PHASE_ANY,
                                   H2O_SIDE_ABOVE, &flagged, &status),
              H2O_OK);
    EXPECT_EQ(status, H2O_EREFUSED);
    char reason[100];
    h2o_state_message(&flagged, reason, sizeof reason);
    EXPECT_STREQ(reason, "side=above needs method=bracketed");
}

TEST(CApi, EveryFieldOfTheTablesIsReadByName) {
    std::vector<std::string> expected;
    // The order in which the tables are appended is the order of the field indexes, with the
    // message line between the transport and the inversion fields and the warnings last. A table
    // moved or added in the library needs the same change here.
    for (const FieldInfo& f : stateFields()) expected.emplace_back(f.name);
    for (const auto& f : propertyFields()) expected.emplace_back(f.info.name);
    for (const auto& f : derivativeFields()) expected.emplace_back(f.info.name);
    for (const auto& f : transportFields()) expected.emplace_back(f.info.name);
    expected.emplace_back(messageLineField().name);
    for (const FieldInfo& f : inversionFields()) expected.emplace_back(f.name);
    expected.emplace_back(warningsField().name);
    const std::vector<std::string> names = allFieldNames();
    EXPECT_EQ(names, expected);
    // Fields are looked up by name, so one that occurred twice would hide the second. The set
    // drops duplicates, and equal sizes show that there are none.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    // Each one answers, as a number or as a text, and by its kind only.
    const h2o_state state = request("flag=6 P=1 h=2900 method=bracketed");
    int isNumber = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        fieldName(i, &isNumber);
        double value = 0;
        char text[128];
        const char* name = names[i].c_str();
        // Exactly one of the two readers accepts a field. The other answers with a status that
        // says the kind is wrong, not that the name is unknown.
        EXPECT_EQ(h2o_field(&state, name, &value), isNumber ? H2O_OK : H2O_ENOTNUMBER) << name;
        EXPECT_EQ(h2o_field_text(&state, name, text, sizeof text), isNumber ? H2O_ENOTTEXT : H2O_OK)
            << name;
    }
    double value = 0;
    char text[16];
    EXPECT_EQ(h2o_field(&state, "enthalpy", &value), H2O_ENAME);
    // Names are matched exactly: h is a field and H is not.
    EXPECT_EQ(h2o_field(&state, "H", &value), H2O_ENAME);
    EXPECT_EQ(h2o_field_text(&state, "nothing", text, sizeof text), H2O_ENAME);
    // The first index past the end is refused and the buffer is left as an empty string, so a
    // caller that ignores the status still reads terminated text.
    EXPECT_EQ(h2o_field_name(names.size(), text, sizeof text, nullptr), H2O_ENAME);
    EXPECT_EQ(std::string(text), "");
}

TEST(CApi, NullPointersShortBuffersAndForeignStates) {
    double value = 0;
    char text[8];
    EXPECT_EQ(h2o_state_request("flag=0 P=1 T=20", nullptr, text, sizeof text), H2O_ENULL);

    // A state never filled, whatever its bytes, is refused.
    h2o_state garbage;
    // A fixed pattern stands in for memory that was never written, so that the test does not
    // depend on what the stack happens to hold.
    std::memset(&garbage, 0xab, sizeof garbage);
    EXPECT_EQ(h2o_field(&garbage, "h", &value), H2O_ESTATE);
    EXPECT_EQ(h2o_field_text(&garbage, "region", text, sizeof text), H2O_ESTATE);
    EXPECT_EQ(h2o_state_message(&garbage, text, sizeof text), H2O_ESTATE);
    EXPECT_EQ(h2o_field(nullptr, "h", &value), H2O_ENULL);

    const h2o_state state = request("flag=0 P=1 T=200");
    EXPECT_EQ(h2o_field(&state, nullptr, &value), H2O_ENULL);
    EXPECT_EQ(h2o_field(&state, "h", nullptr), H2O_ENULL);
    EXPECT_EQ(h2o_field_text(&state, "region", nullptr, 4), H2O_ENULL);
    // A text reader needs room for at least the terminator. The message buffer of a request is
    // optional instead and may be null with size 0.
    EXPECT_EQ(h2o_field_text(&state, "region", text, 0), H2O_ENULL);

    // Too small: the text cut and terminated.
    EXPECT_EQ(h2o_field_text(&state, "region", text, sizeof text), H2O_ETRUNCATED);
    EXPECT_EQ(std::string(text), "superhe");
    char name[4];
    EXPECT_EQ(h2o_field_name(1, name, sizeof name, nullptr), H2O_ETRUNCATED);
    EXPECT_EQ(std::string(name), "tem");

    // An answer with a warning cut short; a refusal keeps its own status.
    char message[10];
    EXPECT_EQ(h2o_state_request("flag=6 P=1 h=2900", &garbage, message, sizeof message),
              H2O_ETRUNCATED);
    EXPECT_EQ(std::string(message), "PSAT: TEM");
    // Only the message was cut. The state itself is complete, and its earlier garbage has been
    // replaced, so its fields can be read.
    EXPECT_EQ(h2o_field(&garbage, "h", &value), H2O_OK);
    // The buffer is too short here too, but a refusal outranks the truncation; otherwise a caller
    // could take a refused request for an answered one.
    EXPECT_EQ(h2o_state_request("flag=9", &garbage, message, sizeof message), H2O_EREFUSED);
    EXPECT_EQ(std::string(message), "FLAG must");
    // One byte has room for the terminator only, which gives an empty text.
    EXPECT_EQ(h2o_state_request("flag=9", &garbage, message, 1), H2O_EREFUSED);
    EXPECT_EQ(std::string(message), "");

    char warning[6];
    EXPECT_EQ(h2o_correlation("TSAT", 30, 0, &value, warning, sizeof warning), H2O_ETRUNCATED);
    EXPECT_EQ(std::string(warning), " TSAT");
    // Without a buffer nothing is cut, and the single call does not report the warning in its
    // status. The array form does, as H2O_EWARNED.
    EXPECT_EQ(h2o_correlation("TSAT", 30, 0, &value, nullptr, 0), H2O_OK);
    EXPECT_EQ(h2o_correlation("TSAT", 30, 0, nullptr, nullptr, 0), H2O_ENULL);
    EXPECT_EQ(h2o_correlation(nullptr, 30, 0, &value, nullptr, 0), H2O_ENULL);
    EXPECT_EQ(h2o_correlation("tsat", 30, 0, &value, nullptr, 0), H2O_ENAME);
    // HFSUB takes two arguments, so its second array is required, whereas TSAT may be called with
    // a null one.
    EXPECT_EQ(h2o_correlation_array("HFSUB", 1, &value, nullptr, &value, nullptr), H2O_ENULL);
    EXPECT_EQ(h2o_correlation_array("NOPE", 0, nullptr, nullptr, nullptr, nullptr), H2O_ENAME);
    int arity = 0;
    EXPECT_EQ(h2o_correlation_arity("HFSUB", &arity), H2O_OK);
    EXPECT_EQ(arity, 2);
    EXPECT_EQ(h2o_correlation_arity("NOPE", &arity), H2O_ENAME);
}

// Each correlation inside its range and beyond it, against h2oprops-eval.
TEST(CApi, EveryCorrelationAsTheBatchFrontEnd) {
    struct Call {
        // Points into the correlation table. The loop that fills the calls must therefore bind its
        // element by reference, as a copy would be gone after each turn.
        const CorrelationInfo* c;
        // The second place stays 0 for a correlation of one argument; it is passed on all the
        // same.
        std::array<float, 2> args;
    };
    std::vector<Call> calls;
    for (const CorrelationInfo& c : correlationTable()) {
        std::array<float, 2> inside{};
        std::array<float, 2> beyond{};
        for (int i = 0; i < c.arity(); ++i) {
            const CorrelationArgument& a = c.arguments[static_cast<std::size_t>(i)];
            // The middle of the range lies inside it, and one and a half times the upper limit
            // plus 1 lies beyond a limit of 0 or more: 20 gives 31.
            inside[static_cast<std::size_t>(i)] = (a.lower + a.upper) / 2;
            beyond[static_cast<std::size_t>(i)] = a.upper * 1.5f + 1;
        }
        calls.push_back({&c, inside});
        calls.push_back({&c, beyond});
    }
    std::string input;
    for (const Call& call : calls) {
        input += std::string(call.c->name);
        for (int i = 0; i < call.c->arity(); ++i) {
            input += ' ';
            input += shortest(call.args[static_cast<std::size_t>(i)]);
        }
        input += "\n";
    }
    const ProgramRun run = runEval(input);
    // Each input line must have produced one output line, since the answers are picked by the
    // index of the call.
    ASSERT_EQ(run.lines.size(), calls.size());
    std::size_t warned = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        const std::optional<JsonValue> answer = JsonReader::parse(run.lines[i]);
        ASSERT_TRUE(answer);
        double value = 0;
        char warning[128];
        EXPECT_EQ(h2o_correlation(std::string(call.c->name).c_str(), call.args[0], call.args[1],
                                  &value, warning, sizeof warning),
                  H2O_OK);
        const JsonValue* expected = answer->find("value");
        // JSON cannot write a NaN or an infinity, so null in the answer must meet a value here
        // that is not finite.
        if (expected->kind == JsonValue::Kind::Null) {
            EXPECT_FALSE(std::isfinite(value)) << run.lines[i];
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(value)),
                      floatBits(expected->text))
                << run.lines[i];
        }
        EXPECT_EQ(std::string(warning), answer->find("message")->text) << run.lines[i];

        // The array form: the same value, and the warning as the status.
        const double a[] = {call.args[0], call.args[0]};
        const double b[] = {call.args[1], call.args[1]};
        double values[2];
        int statuses[2];
        ASSERT_EQ(
            h2o_correlation_array(std::string(call.c->name).c_str(), 2, a, b, values, statuses),
            H2O_OK);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(values[1]), std::bit_cast<std::uint64_t>(value))
            << run.lines[i];
        // The warning from the single call decides which status the array form owes for the same
        // arguments.
        EXPECT_EQ(statuses[1], warning[0] == '\0' ? H2O_OK : H2O_EWARNED);
        warned += warning[0] != '\0';
    }
    // If no call had warned, the comparisons of warnings above would have passed on empty texts
    // alone.
    EXPECT_GT(warned, 0u);

    // The names in the table's order, for bindings that list them.
    std::size_t i = 0;
    for (const CorrelationInfo& c : correlationTable()) {
        char name[16];
        int arity = 0;
        // The index advances here and ends at the size of the table, which the last check then
        // uses as the first index past the end.
        EXPECT_EQ(h2o_correlation_name(i++, name, sizeof name, &arity), H2O_OK);
        EXPECT_EQ(std::string(name), c.name);
        EXPECT_EQ(arity, c.arity());
    }
    char name[16];
    EXPECT_EQ(h2o_correlation_name(i, name, sizeof name, nullptr), H2O_ENAME);
}

// Threads calling at once give the serial answers.
TEST(CApi, ThreadsAtOnceGiveTheSerialAnswers) {
    const std::vector<std::string> requests = tableRequests();
    // The reference is computed before any thread starts, by the same calls one after another.
    std::vector<h2o_state> serial(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        h2o_state_request(requests[i].c_str(), &serial[i], nullptr, 0);
    }
    constexpr int threadCount = 8;
    // All rows are sized in advance and each thread writes only to its own, so no lock is needed
    // and no vector moves its elements while threads run.
    std::vector<std::vector<h2o_state>> results(threadCount,
                                                std::vector<h2o_state>(requests.size()));
    std::vector<std::vector<std::string>> messages(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The thread number is captured by value because the loop variable changes while threads
        // are starting. The rest is captured by reference and outlives the threads, which are
        // joined below.
        threads.emplace_back([&, t] {
            // Each thread starts at another request, so different ones overlap.
            for (std::size_t k = 0; k < requests.size(); ++k) {
                // Thread 3 begins with request 3 and wraps around at the end, so each thread still
                // covers the whole table.
                const std::size_t i = (k + static_cast<std::size_t>(t)) % requests.size();
                char message[128];
                h2o_state_request(requests[i].c_str(), &results[t][i], message, sizeof message);
                double tsat = 0;
                // The result is not checked; the call mixes another entry point into the
                // overlapping requests.
                h2o_correlation("TSAT", 0.1 * static_cast<double>(i + 1), 0, &tsat, nullptr, 0);
            }
        });
    }
    // All threads must have ended before the results are read below.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < threadCount; ++t) {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            // A refused state has no readable fields, so comparing field by field would fail. For
            // these only the status is compared.
            if (serial[i].status == H2O_EREFUSED) {
                EXPECT_EQ(results[t][i].status, H2O_EREFUSED);
                continue;
            }
            expectSameState(results[t][i], serial[i], requests[i]);
        }
    }
}

TEST(CApi, Version) {
    // The function answers from the library that was loaded, while the macros were compiled into
    // this test, so a library of another version is noticed.
    EXPECT_STREQ(h2o_version(), H2O_VERSION);
    EXPECT_STREQ(H2O_VERSION_STRING, H2O_VERSION);
    EXPECT_EQ(h2o_version_number(), H2O_VERSION_NUMBER);
    EXPECT_EQ(sizeof(h2o_state), std::size_t{H2O_STATE_BYTES});
}

// The shared library exports the names the header declares, and nothing else.
TEST(CApi, TheLibraryExportsTheHeadersNamesOnly) {
    // Only the dynamic symbols that the library itself defines are listed, not those it takes from
    // other libraries.
    const ProgramRun nm = runProgram("nm", {"-D", "--defined-only", H2O_C_LIBRARY}, "");
    ASSERT_EQ(nm.status, 0) << nm.error;
    std::set<std::string> exported;
    for (const std::string& line : nm.lines) {
        std::istringstream words(line);
        std::string address, kind, name;
        words >> address >> kind >> name;
        // A symbol line holds an address, a kind letter and a name. A line with fewer words leaves
        // the name empty and is skipped.
        if (!name.empty()) exported.insert(name);
    }
    std::ifstream header(H2O_SOURCE_DIR "/h2oprops/capi.h");
    const std::string text{std::istreambuf_iterator<char>(header), {}};
    // Matches H2O_API, then text without a semicolon or parenthesis, then an h2o_ name directly
    // before its parenthesis. From "H2O_API int h2o_example(" it captures h2o_example. A function
    // declared without H2O_API is not counted.
    const std::regex declaration(R"(H2O_API[^;(]*\b(h2o_\w+)\s*\()");
    std::set<std::string> declared;
    // The iterator keeps references to the text and the pattern, so both must be named variables
    // that live as long as the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        declared.insert((*it)[1]);
    }
    // Guards against a header that was not found or a pattern that no longer fits: two empty sets
    // would otherwise compare equal.
    EXPECT_GT(declared.size(), 15u);
    EXPECT_EQ(exported, declared);
}

}  // namespace
}  // namespace h2oprops::testing
