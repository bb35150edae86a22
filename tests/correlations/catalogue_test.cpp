// The table of correlations against the routines themselves: each name calls
// its own routine, and the range it states is where the routine writes no
// warning, with a warning one float beyond each numeric bound.
#include "h2oprops/correlations/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "h2oprops/correlations/saturation.h"

namespace h2oprops {
namespace {

float call(const CorrelationInfo& c, float a, float b, MessageLine& messages) {
    return c.arity() == 1 ? c.one(a, messages) : c.two(a, b, messages);
}

// The first word of a warning is the routine that wrote it.
std::string warningOf(const CorrelationInfo& c, float a, float b) {
    MessageLine messages;
    call(c, a, b, messages);
    return std::string(messages.trimmed());
}

float below(float x) {
    return std::nextafter(x, -1e30f);
}
float above(float x) {
    return std::nextafter(x, 1e30f);
}

TEST(CorrelationTable, EveryNameOnceAndFound) {
    std::set<std::string_view> names;
    for (const CorrelationInfo& c : correlationTable()) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_EQ(findCorrelation(c.name), &c);
        EXPECT_TRUE((c.one == nullptr) != (c.two == nullptr)) << c.name;
        EXPECT_FALSE(c.quantity.empty()) << c.name;
        EXPECT_FALSE(c.unit.empty()) << c.name;
    }
    EXPECT_EQ(names.size(), 44u);
    EXPECT_EQ(findCorrelation("tsat"), nullptr);
    EXPECT_EQ(findCorrelation("state"), nullptr);
}

TEST(CorrelationTable, OneArgumentRangesAreWhereTheFitsWarn) {
    for (const CorrelationInfo& c : correlationTable()) {
        if (c.arity() != 1) continue;
        SCOPED_TRACE(c.name);
        const CorrelationArgument& x = c.arguments[0];
        for (const float inside : {x.lower, x.upper, (x.lower + x.upper) / 2}) {
            EXPECT_EQ(warningOf(c, inside, 0), "") << inside;
        }
        EXPECT_NE(warningOf(c, below(x.lower), 0), "");
        EXPECT_NE(warningOf(c, above(x.upper), 0), "");
    }
}

TEST(CorrelationTable, TwoArgumentRangesAreWhereTheFitsWarn) {
    for (const CorrelationInfo& c : correlationTable()) {
        if (c.arity() != 2 || !c.limitsItself) continue;
        SCOPED_TRACE(c.name);
        const CorrelationArgument& p = c.arguments[0];
        const CorrelationArgument& t = c.arguments[1];
        MessageLine scratch;
        int inside = 0;
        if (c.saturation == SaturationLimit::PressureAtLeastPsat) {
            // P from the saturation pressure of T up to its upper bound.
            for (const float T : {t.lower, 200.0f, 300.0f, 350.0f, t.upper}) {
                const float ps = PSAT(T, scratch);
                if (ps > p.upper) continue;  // no liquid below 18 MPa that hot
                for (const float P : {ps, (ps + p.upper) / 2, p.upper}) {
                    EXPECT_EQ(warningOf(c, P, T), "") << P << " " << T;
                    ++inside;
                }
                EXPECT_NE(warningOf(c, below(ps), T), "") << T;
                EXPECT_NE(warningOf(c, above(p.upper), T), "") << T;
            }
            EXPECT_NE(warningOf(c, 10, below(t.lower)), "");
            EXPECT_NE(warningOf(c, p.upper, above(t.upper)), "");
        } else {
            ASSERT_EQ(c.saturation, SaturationLimit::TemperatureAtLeastTsat);
            for (const float P : {p.lower, 1.0f, 10.0f, p.upper}) {
                const float ts = TSAT(P, scratch);
                for (const float T : {ts, (ts + t.upper) / 2, t.upper}) {
                    // Near saturation above about 17.9 MPa the entropy fits
                    // have no number; the range there is nominal.
                    MessageLine messages;
                    if (std::isnan(call(c, P, T, messages))) continue;
                    EXPECT_EQ(messages.trimmed(), "") << P << " " << T;
                    ++inside;
                }
                EXPECT_NE(warningOf(c, P, below(ts)), "") << P;
                EXPECT_NE(warningOf(c, P, above(t.upper)), "") << P;
            }
            EXPECT_NE(warningOf(c, below(p.lower), 450), "");
            EXPECT_NE(warningOf(c, above(p.upper), 450), "");
        }
        EXPECT_GE(inside, 6);
    }
}

TEST(CorrelationTable, RangeInWords) {
    EXPECT_EQ(validRange(*findCorrelation("TSAT")), "0.002 <= P <= 21.5 MPa");
    EXPECT_EQ(validRange(*findCorrelation("PSAT")), "18 <= T <= 373 deg C");
    EXPECT_EQ(validRange(*findCorrelation("HFSUB")),
              "PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C");
    EXPECT_EQ(validRange(*findCorrelation("CPGSUB")),
              "0.07 <= P <= 14 MPa, TSAT(P) <= T <= 400 deg C");
}

}  // namespace
}  // namespace h2oprops
