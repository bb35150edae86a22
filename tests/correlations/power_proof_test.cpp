// The fast power leaves every float unchanged: each correlation evaluated with
// the fast power and with the C library's powl gives the same bits and the same
// message line, over 10^6 arguments each (H2O_PROOF_ARGUMENTS=100000000 for the
// long run): every interval end and range bound with its neighbouring floats,
// a dense grid over and beyond the range, and random points. Below that, the
// bound that the fast power claims is checked against powl itself.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/double_bounded.h"
#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "support/proof.h"

// The fast power and its bounds exist only on the x87 type.
#ifdef H2O_EXTENDED_X87

namespace h2oprops {
namespace {

using testing::Disagreements;
using testing::forEachIndex;
using testing::mix;
using testing::proofArguments;
using testing::unit;

// Moves x by k floats (k may be negative).
float stepped(float x, int k) {
    const float toward =
        k < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    for (int i = 0; i < (k < 0 ? -k : k); ++i) x = std::nextafter(x, toward);
    return x;
}

// An argument range, spread logarithmically or evenly.
struct Span {
    float low;
    float high;
    bool logarithmic;

    float at(double u) const {
        if (logarithmic) {
            return static_cast<float>(
                std::exp(std::log(low) + u * (std::log(high) - std::log(low))));
        }
        return static_cast<float>(low + u * (high - low));
    }
};

// Pressures (MPa) where a saturation-line fit changes piece or ends, and the
// temperatures (deg C) of the saturation curve's own pieces and bounds.
constexpr float pressureEnds[] = {
    0.002f,  0.01468f, 0.01672f, 0.0173f, 0.03f,   0.035f,  0.04f,   0.05f,   0.0725f, 0.0812f,
    0.0916f, 0.1028f,  0.1379f,  0.2139f, 0.275f,  0.348f,  0.359f,  0.599f,  0.671f,  0.942f,
    0.96f,   1.0f,     1.112f,   1.248f,  1.48f,   1.666f,  1.676f,  2.207f,  2.391f,  2.606f,
    2.955f,  3.88f,    3.932f,   3.948f,  4.02f,   5.48f,   5.661f,  6.489f,  6.522f,  8.05f,
    8.511f,  8.825f,   8.84f,    8.996f,  9.458f,  9.514f,  9.585f,  9.964f,  11.009f, 12.9f,
    14.351f, 14.463f,  14.628f,  14.946f, 15.074f, 15.64f,  16.309f, 16.497f, 16.66f,  16.673f,
    17.69f,  18.052f,  18.079f,  18.21f,  18.385f, 18.743f, 18.868f, 20.0f,   20.193f, 20.204f,
    20.253f, 20.347f,  20.396f,  20.4f,   20.43f,  21.35f,  21.45f,  21.5f,
};
constexpr float temperatureEnds[] = {18.0f,    56.275f,  90.88f,   139.781f,
                                     203.662f, 299.407f, 355.636f, 373.0f};

// Limits of the single-phase fits.
constexpr float statePressureEnds[] = {0.07f, 0.075f, 0.085f, 14.0f, 18.0f};
constexpr float stateTemperatureEnds[] = {89.96f, 91.79f, 357.03f, 364.0f, 369.0f,
                                          370.0f, 375.0f, 400.0f,  450.0f};

constexpr int neighbours = 16;  // floats on each side of every end

// The i-th of n arguments: ends with their neighbours first, then a grid over
// the span, then random points in it.
float lineArgument(std::size_t i, std::size_t n, std::span<const float> ends, const Span& span) {
    const std::size_t around = 2 * neighbours + 1;
    if (i < ends.size() * around) {
        return stepped(ends[i / around], static_cast<int>(i % around) - neighbours);
    }
    const std::size_t rest = n - ends.size() * around;
    const std::size_t j = i - ends.size() * around;
    if (j < rest / 2) return span.at(static_cast<double>(j) / static_cast<double>(rest / 2));
    return span.at(unit(i));
}

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

std::string describe(const char* name, float a, float b, float fast, float libm) {
    char text[160];
    std::snprintf(text, sizeof text, "%s(%.9g, %.9g): fast %.9g, powl %.9g", name, a, b, fast,
                  libm);
    return text;
}

// Both powers on one call; a disagreement in value or message line is tallied.
template <class Call>
void compare(const char* name, float a, float b, Call call, Disagreements& tally) {
    MessageLine fastLine;
    MessageLine libmLine;
    Calculation fastCalc(fastLine, PowerKind::Fast);
    Calculation libmCalc(libmLine, PowerKind::Libm);
    const float fast = call(fastCalc);
    const float libm = call(libmCalc);
    if (!sameBits(fast, libm) || !(fastLine == libmLine)) {
        if (tally.count++ == 0) tally.first = describe(name, a, b, fast, libm);
    }
}

struct LineFit {
    const char* name;
    float (*fit)(float, Calculation&);
    bool ofTemperature;
};

constexpr LineFit lineFits[] = {
    {"PSAT", context::PSAT, true},    {"DPDT", context::DPDT, true},
    {"TSAT", context::TSAT, false},   {"DTDP", context::DTDP, false},
    {"VF", context::VF, false},       {"HF", context::HF, false},
    {"SF", context::SF, false},       {"DF", context::DF, false},
    {"CPF", context::CPF, false},     {"VISCF", context::VISCF, false},
    {"DVFDP", context::DVFDP, false}, {"DHFDP", context::DHFDP, false},
    {"DSFDP", context::DSFDP, false}, {"VG", context::VG, false},
    {"HG", context::HG, false},       {"SG", context::SG, false},
    {"DG", context::DG, false},       {"CPG", context::CPG, false},
    {"VISCG", context::VISCG, false}, {"DVGDP", context::DVGDP, false},
    {"DHGDP", context::DHGDP, false}, {"DSGDP", context::DSGDP, false},
};

class LineFits : public ::testing::TestWithParam<LineFit> {};

TEST_P(LineFits, FastPowerGivesThePowlFloatAndMessage) {
    const LineFit& line = GetParam();
    const std::size_t n = proofArguments();
    const std::span<const float> ends = line.ofTemperature ? std::span<const float>(temperatureEnds)
                                                           : std::span<const float>(pressureEnds);
    // The span reaches past both bounds into the clamped values.
    const Span span = line.ofTemperature ? Span{10.0f, 390.0f, false} : Span{0.0015f, 23.0f, true};
    const Disagreements d = forEachIndex(n, [&](std::size_t i, Disagreements& tally) {
        const float x = lineArgument(i, n, ends, span);
        compare(
            line.name, x, 0.0f, [&](Calculation& calc) { return line.fit(x, calc); }, tally);
    });
    EXPECT_EQ(d.count, 0u) << d.first;
}

INSTANTIATE_TEST_SUITE_P(EveryLineFit, LineFits, ::testing::ValuesIn(lineFits),
                         [](const auto& info) { return std::string(info.param.name); });

// A slope taken after its curve in one calculation divides the power the
// curve kept (DPDT after PSAT at one temperature, DHFDP after HF at one
// pressure): the same floats and message lines as powl, over the same
// arguments as each fit alone.
struct CurveAndSlope {
    const char* name;
    float (*curve)(float, Calculation&);
    float (*slope)(float, Calculation&);
    bool ofTemperature;
};

constexpr CurveAndSlope curvesAndSlopes[] = {
    {"DPDT_after_PSAT", context::PSAT, context::DPDT, true},
    {"DHFDP_after_HF", context::HF, context::DHFDP, false},
};

class SlopesAfterCurves : public ::testing::TestWithParam<CurveAndSlope> {};

TEST_P(SlopesAfterCurves, KeptPowerGivesThePowlFloatAndMessage) {
    const CurveAndSlope& pair = GetParam();
    const std::size_t n = proofArguments();
    const std::span<const float> ends = pair.ofTemperature ? std::span<const float>(temperatureEnds)
                                                           : std::span<const float>(pressureEnds);
    const Span span = pair.ofTemperature ? Span{10.0f, 390.0f, false} : Span{0.0015f, 23.0f, true};
    const Disagreements d = forEachIndex(n, [&](std::size_t i, Disagreements& tally) {
        const float x = lineArgument(i, n, ends, span);
        compare(
            pair.name, x, 0.0f,
            [&](Calculation& calc) {
                pair.curve(x, calc);
                return pair.slope(x, calc);
            },
            tally);
    });
    EXPECT_EQ(d.count, 0u) << d.first;
}

INSTANTIATE_TEST_SUITE_P(BothPairs, SlopesAfterCurves, ::testing::ValuesIn(curvesAndSlopes),
                         [](const auto& info) { return std::string(info.param.name); });

struct StateFit {
    const char* name;
    float (*fit)(float, float, Calculation&);
};

constexpr StateFit stateFits[] = {
    {"VFSUB", context::VFSUB},       {"HFSUB", context::HFSUB},
    {"SFSUB", context::SFSUB},       {"DFSUB", context::DFSUB},
    {"CPFSUB", context::CPFSUB},     {"DHFSUBDP", context::DHFSUBDP},
    {"DHFSUBDT", context::DHFSUBDT}, {"DDFSUBDP", context::DDFSUBDP},
    {"DDFSUBDT", context::DDFSUBDT}, {"DSFSUBDP", context::DSFSUBDP},
    {"DSFSUBDT", context::DSFSUBDT}, {"VGSUB", context::VGSUB},
    {"HGSUB", context::HGSUB},       {"SGSUB", context::SGSUB},
    {"DGSUP", context::DGSUP},       {"CPGSUB", context::CPGSUB},
    {"DHGSUBDP", context::DHGSUBDP}, {"DHGSUBDT", context::DHGSUBDT},
    {"DDGSUPDP", context::DDGSUPDP}, {"DDGSUPDT", context::DDGSUPDT},
    {"DSGSUBDP", context::DSGSUBDP}, {"DSGSUBDT", context::DSGSUBDT},
};

// The i-th (P, T) of n: a pressure end with a temperature, a temperature end
// with a pressure, the saturation line and its neighbours, then random states
// (a grid in two arguments would be coarse).
std::pair<float, float> stateArgument(std::size_t i) {
    const Span pressures{0.001f, 25.0f, true};
    const Span temperatures{0.0f, 500.0f, false};
    const float P = pressures.at(unit(2 * i));
    const float T = temperatures.at(unit(2 * i + 1));
    MessageLine ignored;
    switch (i % 8) {
        case 0: {
            const float end = statePressureEnds[(i / 8) % std::size(statePressureEnds)];
            return {stepped(end, static_cast<int>(mix(i) % 9) - 4), T};
        }
        case 1: {
            const float end = stateTemperatureEnds[(i / 8) % std::size(stateTemperatureEnds)];
            return {P, stepped(end, static_cast<int>(mix(i) % 9) - 4)};
        }
        case 2:  // on and around the saturation temperature of P
            return {P, stepped(TSAT(P, ignored), static_cast<int>(mix(i) % 9) - 4)};
        case 3:  // on and around the saturation pressure of T
            return {stepped(PSAT(T, ignored), static_cast<int>(mix(i) % 9) - 4), T};
        default:
            return {P, T};
    }
}

class StateFits : public ::testing::TestWithParam<StateFit> {};

TEST_P(StateFits, FastPowerGivesThePowlFloatAndMessage) {
    const StateFit& state = GetParam();
    const Disagreements d =
        forEachIndex(proofArguments(), [&](std::size_t i, Disagreements& tally) {
            const std::pair<float, float> PT = stateArgument(i);
            const float P = PT.first;
            const float T = PT.second;
            compare(
                state.name, P, T, [&](Calculation& calc) { return state.fit(P, T, calc); }, tally);
        });
    EXPECT_EQ(d.count, 0u) << d.first;
}

INSTANTIATE_TEST_SUITE_P(EveryStateFit, StateFits, ::testing::ValuesIn(stateFits),
                         [](const auto& info) { return std::string(info.param.name); });

// A pass of an iteration on T takes the enthalpy fit and its slope in one
// call, which shares their parts and keeps nothing for reuse inside the range
// (deciding its four fits in double precision first, each power taken anew or
// by the series from the last power of its fit) and calls the two fits in
// turn outside it. Over the same states as each fit
// alone, each followed by iterates that move T by shrinking steps (so that the
// powers kept from one iterate meet the next) within one calculation: the
// same two floats, the same message line and the same warnings heard as the
// two fits in turn with powl, and as the fast power with every call computed
// again.
struct IterationPass {
    const char* name;
    ValueAndSlope (*pass)(float, float, Calculation&);
    float (*value)(float, float, Calculation&);
    float (*slope)(float, float, Calculation&);
};

// The vapour pass on the isobar of each call's P.
ValueAndSlope hgsubWithSlopeT(float P, float T, Calculation& calc) {
    return context::HGSUBWithSlopeT(context::HGSUBOnIsobar(P, calc), T, calc);
}

constexpr IterationPass iterationPasses[] = {
    {"HFSUB_with_DHFSUBDT", context::HFSUBWithSlopeT, context::HFSUB, context::DHFSUBDT},
    {"HGSUB_with_DHGSUBDT", hgsubWithSlopeT, context::HGSUB, context::DHGSUBDT},
};

class IterationPasses : public ::testing::TestWithParam<IterationPass> {};

TEST_P(IterationPasses, GiveTheFloatsAndWarningsOfBothFitsInTurn) {
    const IterationPass& fits = GetParam();
    struct Run {
        MessageLine line;
        std::vector<std::string_view> heard;
        std::vector<float> values;
    };
    // Each (P, T) of a run and the iterates after it, in one calculation.
    const auto iterate = [](float P, float T, std::size_t i, auto&& pass) {
        float t = T;
        for (int k = 0; k < 4; ++k) {
            pass(P, t);
            t = stepped(t, static_cast<int>(mix(i + static_cast<std::size_t>(k)) % 5) - 2) +
                std::ldexp(t, -4 - 4 * k);
        }
    };
    const Disagreements d = forEachIndex(proofArguments() / 4, [&](std::size_t i,
                                                                   Disagreements& tally) {
        const std::pair<float, float> PT = stateArgument(i);
        Run together;
        Run libm;
        Run fast;
        {
            Calculation calc(together.line, PowerKind::Fast);
            calc.listen(together.heard);
            iterate(PT.first, PT.second, i, [&](float P, float T) {
                const ValueAndSlope pass = fits.pass(P, T, calc);
                together.values.insert(together.values.end(), {pass.value, pass.slope});
            });
        }
        for (auto [run, power, reuse] : {std::tuple{&libm, PowerKind::Libm, Reuse::On},
                                         std::tuple{&fast, PowerKind::Fast, Reuse::Off}}) {
            Calculation calc(run->line, power, reuse);
            calc.listen(run->heard);
            std::vector<float>& values = run->values;
            iterate(PT.first, PT.second, i, [&](float P, float T) {
                const float value = fits.value(P, T, calc);
                values.insert(values.end(), {value, fits.slope(P, T, calc)});
            });
        }
        const auto sameRun = [&](const Run& a, const Run& b) {
            if (a.values.size() != b.values.size() || !(a.line == b.line) || a.heard != b.heard) {
                return false;
            }
            for (std::size_t k = 0; k < a.values.size(); ++k) {
                if (!sameBits(a.values[k], b.values[k])) return false;
            }
            return true;
        };
        if (!sameRun(together, libm) || !sameRun(together, fast)) {
            if (tally.count++ == 0) {
                tally.first =
                    describe(fits.name, PT.first, PT.second, together.values[0], libm.values[0]);
            }
        }
    });
    EXPECT_EQ(d.count, 0u) << d.first;
}

INSTANTIATE_TEST_SUITE_P(BothPhases, IterationPasses, ::testing::ValuesIn(iterationPasses),
                         [](const auto& info) { return std::string(info.param.name); });

// Every exponent of the formulas, and the bases around the table steps of the
// logarithm, at exact powers of two and next to one.
constexpr float exponents[] = {
    7.406365f,  6.405822f,    5.602972f,    4.778504f,    4.304376f,    4.460843f,    4.960785f,
    0.135019f,  0.156108f,    0.1784767f,   0.2092705f,   0.2323217f,   0.2241729f,   0.201581f,
    6.406365f,  5.405822f,    4.602972f,    3.778504f,    3.3043761f,   3.460843f,    3.960785f,
    -0.864981f, -0.843892f,   -0.8215233f,  -0.7907295f,  -0.7676783f,  -0.7758271f,  -0.798419f,
    0.546472f,  0.388715f,    0.4644339f,   0.565109f,    3.284754f,    5.7205f,      15.03329f,
    0.135196f,  0.161797f,    0.2061637f,   0.2963192f,   0.4235532f,   0.8282384f,   2.711412f,
    11.47287f,  0.0829772f,   0.125474f,    0.2275611f,   0.6381866f,   3.153273f,    0.5704026f,
    0.8967323f, 1.239114f,    2.11376f,     3.707294f,    3.223323f,    -0.3425488f,  -0.28483f,
    -0.453528f, -0.611285f,   -0.5355661f,  -0.434891f,   2.284754f,    4.7205f,      14.03329f,
    -0.864804f, -0.838203f,   -0.7938363f,  -0.7036808f,  -0.5764468f,  -0.17176157f, 1.711412f,
    10.47287f,  -0.9170228f,  -0.874526f,   -0.7724389f,  -0.36181343f, 2.153273f,    0.108652f,
    15.72364f,  14.72364f,    -0.891348f,   -0.0192733f,  0.2481072f,   0.9082161f,   2.012466f,
    1.779526f,  -1.0192733f,  -0.7518928f,  -0.09178388f, 1.012466f,    0.779526f,    0.6400569f,
    0.8197355f, 1.110271f,    1.766106f,    2.816897f,    0.2050149f,   0.3916208f,   0.7644731f,
    1.8f,       0.1f,         1.2f,         1.5f,         2.1f,         -0.9f,        1.1f,
    2.2f,       0.2f,         -1.0f,        2.0f,         3.0f,         4.0f,         5.0f,
    0.936226f,  0.9475862f,   1.038819f,    1.252148f,    1.831182f,    3.176484f,    5.660939f,
    13.03774f,  -0.06377399f, -0.05241382f, 0.038819f,    0.252148f,    0.831182f,    2.176484f,
    4.660939f,  12.03774f,
};

Ext baseArgument(std::size_t i) {
    switch (i % 4) {
        case 0: {  // next to a step of the logarithm's table, in some binade
            const int step = static_cast<int>(mix(i) % 129);
            const int binade = static_cast<int>(mix(i + 1) % 40) - 20;
            const Ext x = std::ldexp(1.0L + step / 128.0L, binade);
            const long offset = static_cast<long>(mix(i + 2) % 2001) - 1000;
            return x + offset * std::ldexp(1.0L, binade - 63);
        }
        case 1: {  // next to one
            const long offset = static_cast<long>(mix(i) % 200001) - 100000;
            return 1.0L + offset * 0x1p-63L;
        }
        default:  // anywhere from 1e-4 to 1e4
            return std::exp(-9.2L + 18.4L * static_cast<Ext>(unit(i)));
    }
}

// The claim the rounding test rests on: the fast power's value lies within its
// bound of powl's. Also reports the largest distance seen, in units of 2^-64.
TEST(FastPower, LiesWithinItsBoundOfPowl) {
    const std::size_t n = proofArguments() * 4;
    const Disagreements d = forEachIndex(n, [&](std::size_t i, Disagreements& tally) {
        const Ext x = baseArgument(i / std::size(exponents));
        const float y = exponents[i % std::size(exponents)];
        const Bounded fast = power(Bounded(x), y);
        const Ext libm = std::pow(x, ext(y));
        if (!(std::fabs(fast.value() - libm) <= fast.bound())) {
            if (tally.count++ == 0) {
                tally.first =
                    "x = " + std::to_string(static_cast<double>(x)) + ", y = " + std::to_string(y);
            }
        }
    });
    EXPECT_EQ(d.count, 0u) << d.first;
}

// The same claim for x^(n - 1 + d) found from a kept x^n (|d| up to 2^-20,
// with the exponent pairs of the tables among them): within its bound of powl.
TEST(KeptPower, QuotientLiesWithinItsBoundOfPowl) {
    const std::size_t n = proofArguments() * 4;
    const Disagreements d = forEachIndex(n, [&](std::size_t i, Disagreements& tally) {
        const Ext x = baseArgument(i / std::size(exponents));
        const float kept = exponents[i % std::size(exponents)];
        // One in four the float next to n - 1, one in four up to 2^-20 off it.
        float y = kept - 1.0f;
        if (i % 4 == 1) y = std::nextafter(y, 100.0f);
        if (i % 4 == 2) y = static_cast<float>(ext(y) + (unit(i) - 0.5) * 0x1p-19);
        KeptPower memo;
        power(SharedBounded(Bounded(x), memo), kept);
        const Bounded quotient = power(SharedBounded(Bounded(x), memo), y);
        const Ext libm = std::pow(x, ext(y));
        if (!(std::fabs(quotient.value() - libm) <= quotient.bound())) {
            if (tally.count++ == 0) {
                tally.first =
                    "x = " + std::to_string(static_cast<double>(x)) + ", y = " + std::to_string(y);
            }
        }
    });
    EXPECT_EQ(d.count, 0u) << d.first;
}

// The same claim for the fast exponential against expl: every other argument
// lies where the formulas' exponentials do and beyond, the rest over the whole
// span the fast exponential takes, where its reduction splits the largest
// multiples of log2 e.
TEST(FastExponential, LiesWithinItsBoundOfExpl) {
    const Disagreements d =
        forEachIndex(proofArguments(), [&](std::size_t i, Disagreements& tally) {
            const Ext u = static_cast<Ext>(unit(i));
            const Ext a = i % 2 == 0 ? -40.0L + 80.0L * u : -599.99L + 1199.98L * u;
            const Bounded fast = exponential(Bounded(a));
            if (!(std::fabs(fast.value() - std::exp(a)) <= fast.bound())) {
                if (tally.count++ == 0)
                    tally.first = "a = " + std::to_string(static_cast<double>(a));
            }
        });
    EXPECT_EQ(d.count, 0u) << d.first;
}

// And for the fast logarithm against logl, over many binades and next to one.
TEST(FastLogarithm, LiesWithinItsBoundOfLogl) {
    const Disagreements d =
        forEachIndex(proofArguments(), [&](std::size_t i, Disagreements& tally) {
            const Ext x = baseArgument(i);
            const Bounded fast = logarithm(Bounded(x));
            if (!(std::fabs(fast.value() - std::log(x)) <= fast.bound())) {
                if (tally.count++ == 0)
                    tally.first = "x = " + std::to_string(static_cast<double>(x));
            }
        });
    EXPECT_EQ(d.count, 0u) << d.first;
}

// The claims the double-precision passes rest on (double_bounded.h): the
// double power of an exact double base, and the power found by the series
// from the last power of the same exponent after one to eight relative steps
// of up to 2^-6 each (the anchor's bound growing with each), lie within their
// bounds of powl; so does a double formula's value of the extended one.
TEST(DoublePower, LiesWithinItsBoundOfPowl) {
    const std::size_t n = proofArguments() * 4;
    const Disagreements d = forEachIndex(n, [&](std::size_t i, Disagreements& tally) {
        const double x = static_cast<double>(baseArgument(i / std::size(exponents)));
        const float y = exponents[i % std::size(exponents)];
        detail::DoubleLogarithm log;
        PowerAnchor anchor;
        const DoubleBounded full = power(DoubleBounded(x, 0), y, log, anchor);
        bool within =
            std::fabs(full.value() - std::pow(static_cast<Ext>(x), ext(y))) <= full.bound();
        double base = x;
        for (std::size_t k = 0; k < 1 + mix(i) % 8; ++k) {
            base *= 1 + (unit(i + k) - 0.5) * 0x1p-5;
            detail::DoubleLogarithm next;
            const DoubleBounded stepped = power(DoubleBounded(base, 0), y, next, anchor);
            within = within && std::fabs(stepped.value() - std::pow(static_cast<Ext>(base),
                                                                    ext(y))) <= stepped.bound();
        }
        if (!within && tally.count++ == 0) {
            tally.first = "x = " + std::to_string(x) + ", y = " + std::to_string(y);
        }
    });
    EXPECT_EQ(d.count, 0u) << d.first;
}

// A double formula with a float argument against the same formula in
// extended precision with powl, as the saturation curve's pieces have it.
TEST(DoubleFormula, LiesWithinItsBoundOfTheExtendedFormula) {
    const Disagreements d =
        forEachIndex(proofArguments(), [&](std::size_t i, Disagreements& tally) {
            const float t = static_cast<float>(18 + 355 * unit(i));
            const float y = exponents[i % std::size(exponents)];
            const auto formula = [&](auto number, auto&&... log) {
                using E = decltype(number);
                const E base = (E(t) + E(16.0f)) / E(195.1819f);
                return E(75.38673f) * power(base, y, log...) - E(413.72f);
            };
            detail::DoubleLogarithm log;
            PowerAnchor anchor;
            const DoubleBounded wide = formula(DoubleBounded(), log, anchor);
            const Ext reference = formula(Ext{});
            if (!(std::fabs(static_cast<Ext>(wide.value()) - reference) <= wide.bound())) {
                if (tally.count++ == 0) {
                    tally.first = "t = " + std::to_string(t) + ", y = " + std::to_string(y);
                }
            }
        });
    EXPECT_EQ(d.count, 0u) << d.first;
}

// The double rounding test decides only where every value of the interval
// rounds to one float: a value at a midpoint between two floats, or within
// its bound of one, is left to the extended path; one well inside a float's
// interval decides that float.
TEST(DoubleRounding, DecidesOnlyAwayFromAFloatRoundingBoundary) {
    for (std::size_t i = 0; i < 20000; ++i) {
        const float below = static_cast<float>(std::exp(-30.0 + 60.0 * unit(i)));
        const float above = std::nextafter(below, 1e30f);
        const double midpoint = (static_cast<double>(below) + static_cast<double>(above)) / 2;
        const double unitOfFloat = static_cast<double>(above) - static_cast<double>(below);
        float rounded = 0;
        EXPECT_FALSE(roundsToOneFloat(DoubleBounded(midpoint, 0x1p-1000), rounded)) << midpoint;
        const double near = midpoint - unitOfFloat * 0x1p-20;
        EXPECT_FALSE(roundsToOneFloat(DoubleBounded(near, unitOfFloat * 0x1p-19), rounded)) << near;
        ASSERT_TRUE(roundsToOneFloat(DoubleBounded(near, unitOfFloat * 0x1p-21), rounded)) << near;
        EXPECT_TRUE(sameBits(rounded, below)) << near;
    }
}

// Where powl's value lies right at a float rounding boundary the bound must
// not decide, and the formula falls back to powl. The bases are chosen so that
// x^y is the midpoint between two floats, within a few extended units.
TEST(FastPower, FallsBackNextToAFloatRoundingBoundary) {
    std::size_t undecided = 0;
    const std::size_t n = 20000;
    for (std::size_t i = 0; i < n; ++i) {
        const float y = exponents[i % std::size(exponents)];
        const float below = static_cast<float>(std::exp(-3.0 + 6.0 * unit(i)));
        const Ext midpoint = (ext(below) + ext(std::nextafter(below, 1e30f))) / 2;
        const Ext x = std::pow(midpoint, 1.0L / ext(y));
        const float fast = storeFormula(PowerKind::Fast,
                                        [&](auto number) { return power(decltype(number)(x), y); });
        const float libm = store(std::pow(x, ext(y)));
        EXPECT_TRUE(sameBits(fast, libm)) << "x = " << static_cast<double>(x) << ", y = " << y;
        if (!decidesFloat(power(Bounded(x), y))) ++undecided;
    }
    // Nearly every one of these lies within the bound of the boundary.
    EXPECT_GT(undecided, n / 2);
}

}  // namespace
}  // namespace h2oprops

#endif  // H2O_EXTENDED_X87
