// The field table of a written state: every member named once, units as the
// screens label them, and the Python spelling of the names.
#include "h2oprops/solver/fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace h2oprops {
namespace {

// Group is deduced from the argument, and deduction makes no conversions, so each table function
// passed here has to return a std::span of its own GroupField type. Copying just the info drops
// the member pointer, whose type differs per group, and lets all tables share one vector.
template <class Group>
void collect(std::span<const GroupField<Group>> fields, std::vector<FieldInfo>& all) {
    for (const auto& field : fields) all.push_back(field.info);
}

std::vector<FieldInfo> everyField() {
    // The two iterators come from separate calls, so stateFields() must give views of the same
    // storage each time.
    std::vector<FieldInfo> all(stateFields().begin(), stateFields().end());
    collect(propertyFields(), all);
    collect(derivativeFields(), all);
    collect(transportFields(), all);
    all.push_back(messageLineField());
    return all;
}

TEST(FieldTable, NamesAreUniqueSoAFlatTableCanUseThem) {
    std::set<std::string_view> names;
    for (const FieldInfo& field : everyField()) {
        EXPECT_TRUE(names.insert(field.name).second) << field.name << " twice";
    }
    // The terms follow the order in which everyField() appends, 83 in all. Only the sum is
    // compared, so adding a field means raising one term.
    EXPECT_EQ(names.size(), 11u + 24u + 29u + 18u + 1u);
}

TEST(FieldTable, MembersInRecordOrderEachOnce) {
    // The member pointers walk the group from its first float to its last.
    PropertyValues p;
    // Comparing addresses with base + i requires the group's floats to lie next to each other
    // without gaps, and entry i of the table to point at float i. Reordering either the struct or
    // the table alone fails here.
    const float* base = &p.vLiquid;
    std::size_t i = 0;
    for (const auto& field : propertyFields()) EXPECT_EQ(&(p.*field.member), base + i++);
    DerivativeValues d;
    // Each group counts from its own first member, so the index starts again.
    i = 0;
    for (const auto& field : derivativeFields()) {
        EXPECT_EQ(&(d.*field.member), &d.drhoDpLiquid + i++) << field.info.name;
    }
    TransportValues t;
    i = 0;
    for (const auto& field : transportFields()) {
        EXPECT_EQ(&(t.*field.member), &t.cpLiquid + i++) << field.info.name;
    }
}

TEST(FieldTable, UnitsAndPlacesOfRepresentativeFields) {
    struct Row {
        std::string_view name, unit;
        std::int32_t screen, row;
        std::string_view label, column;
    };
    // A field's unit is separate from the unit in its label: entropyTotal is in kJ/K on the row
    // labelled "s kJ/kg K", and mass is in kg on the "DEN kg/m^3" row.
    const Row rows[] = {
        {"pressure", "MPa", 1, 5, "PRESSURE", ""},
        {"temperature", "deg C", 1, 5, "TEMPERATURE", ""},
        {"region", "", 1, 5, "STATE", ""},
        {"iterations", "", 1, 14, "", ""},
        {"messageLine", "", 1, 15, "", ""},
        {"vVapour", "m^3/kg", 1, 9, "v m^3/kg", "VAPOUR PHASE"},
        {"mass", "kg", 1, 8, "DEN kg/m^3", "EXTENSIVE"},
        {"entropyTotal", "kJ/K", 1, 12, "s kJ/kg K", "EXTENSIVE"},
        {"quality", "", 1, 13, "QUALITY", ""},
        {"tsatOfP", "deg C", 1, 6, "Tsat(P)", ""},
        {"dtsatDp", "K/MPa", 2, 6, "DTDP", ""},
        {"dhDt", "(kJ/kg)/K", 2, 11, "dh/dT", "INTENSIVE"},
        {"dpDh", "MPa/(kJ/kg)", 2, 12, "dP=", "*dh"},
        {"dpCoefLiquidMass", "", 2, 15, "dP = (denominator)", "* Mf"},
        {"dsDt", "(kJ/kg K)/K", 0, 0, "", ""},
        {"muLiquid", "10^-6 kg/m s", 3, 10, "mu kg/sm (*10^-6)", "LIQUID PHASE"},
        {"kappa", "m^2/N", 3, 12, "k m^2/N", "INTENSIVE"},
        {"cvVapour", "kJ/kg K", 3, 9, "Cv kJ/kg K", "VAPOUR PHASE"},
    };
    const std::vector<FieldInfo> all = everyField();
    for (const Row& row : rows) {
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const FieldInfo& f) { return f.name == row.name; });
        // ASSERT ends the test here, since the checks below would otherwise dereference end().
        ASSERT_NE(found, all.end()) << row.name;
        EXPECT_EQ(found->unit, row.unit) << row.name;
        EXPECT_EQ(found->screen, row.screen) << row.name;
        EXPECT_EQ(found->row, row.row) << row.name;
        EXPECT_EQ(found->label, row.label) << row.name;
        EXPECT_EQ(found->column, row.column) << row.name;
    }
}

TEST(FieldTable, ScalarsInTheirWrittenOrder) {
    std::vector<std::string_view> names;
    for (const FieldInfo& field : stateFields()) names.push_back(field.name);
    // Comparing whole vectors catches an added, dropped or swapped entry. The outer parentheses
    // keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(names, (std::vector<std::string_view>{
                         "pressure", "temperature", "flag", "choice", "choiceValue", "tolerance",
                         "iterations", "region", "solverMessage", "converged", "limited"}));
}

TEST(FieldTable, SnakeCase) {
    EXPECT_EQ(snakeCase("hLiquid"), "h_liquid");
    EXPECT_EQ(snakeCase("drhoDpLiquid"), "drho_dp_liquid");
    // A capital at the very end still becomes a word of its own: psatOfT gives psat, of, t.
    EXPECT_EQ(snakeCase("psatOfT"), "psat_of_t");
    EXPECT_EQ(snakeCase("dpCoefVapourMass"), "dp_coef_vapour_mass");
    EXPECT_EQ(snakeCase("cp"), "cp");
    EXPECT_EQ(snakeCase("solverMessage"), "solver_message");
}

}  // namespace
}  // namespace h2oprops
