#include "h2oprops/correlations/saturated_liquid.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "h2oprops/correlations/correlation.h"
#include "h2oprops/correlations/piece_tables.h"

namespace h2oprops {
namespace {

// Specific volume, m^3/kg. Most pieces are a*P^b + c; between 3.88 and 8.84 MPa
// the volume is linear in P and up to 14.463 MPa it grows exponentially, as the
// liquid begins to swell towards the critical point.
constexpr auto vf1 = [](auto p) { return 0.00019118f * power(p, 0.546472f) + 0.0009947f; };
constexpr auto vf2 = [](auto p) { return 0.0001380934f * power(p, 0.388715f) + 0.000987f; };
constexpr auto vf3 = [](auto p) { return 0.00012746977f * power(p, 0.4644339f) + 0.001f; };
constexpr auto vf4 = [](auto p) { return 0.00010476071f * power(p, 0.565109f) + 0.001022f; };
constexpr auto vf5 = [](auto p) { return 0.000032836717f * p + 0.0011217473f; };
constexpr auto vf6 = [](auto p) {
    return 0.00033551047f * exponential(0.058403566f * p) + 0.00085f;
};
constexpr auto vf7 = [](auto p) { return 3.1014626e-08f * power(p, 3.284754f) + 0.00143f; };
constexpr auto vf8 = [](auto p) { return 1.5490787e-11f * power(p, 5.7205f) + 0.001605f; };
constexpr auto vf9 = [](auto p) { return 4.103599e-24f * power(p, 15.03329f) + 0.00189f; };

constexpr Piece vfPieces[] = {
    {0.01468f, End::Open, vf1}, {0.275f, End::Open, vf2},  {1.0f, End::Closed, vf3},
    {3.88f, End::Closed, vf4},  {8.84f, End::Closed, vf5}, {14.463f, End::Closed, vf6},
    {18.052f, End::Open, vf7},  {20.204f, End::Open, vf8}, {21.5f, End::Closed, vf9},
};
constexpr Fit vfFit{
    {0.002f, nullptr, " VF: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " VF: PRESSURE GREATER THAN 21.5 MPa"},
    vfPieces,
};

// Density, kg/m^3: the reciprocal of the volume formula taken inside the one
// extended expression, so the density is rounded once and not derived from the
// rounded volume.
template <class Volume>
struct Reciprocal {
    auto operator()(auto p) const { return 1 / Volume{}(p); }
};

constexpr Piece dfPieces[] = {
    {0.01468f, End::Open, Reciprocal<decltype(vf1)>{}},
    {0.275f, End::Open, Reciprocal<decltype(vf2)>{}},
    {1.0f, End::Closed, Reciprocal<decltype(vf3)>{}},
    {3.88f, End::Closed, Reciprocal<decltype(vf4)>{}},
    {8.84f, End::Closed, Reciprocal<decltype(vf5)>{}},
    {14.463f, End::Closed, Reciprocal<decltype(vf6)>{}},
    {18.052f, End::Open, Reciprocal<decltype(vf7)>{}},
    {20.204f, End::Open, Reciprocal<decltype(vf8)>{}},
    {21.5f, End::Closed, Reciprocal<decltype(vf9)>{}},
};
constexpr Fit dfFit{
    {0.002f, nullptr, " DF: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " DF: PRESSURE GREATER THAN 21.5 MPa"},
    dfPieces,
};

// Enthalpy, kJ/kg: pieces a*P^b + c.
constexpr Piece hfPieces[] = {
    {0.0173f, End::Open, sharesPower,
     [](auto p) { return 1128.777f * power(p, 0.135196f) - 413.72f; }},
    {0.1028f, End::Open, sharesPower,
     [](auto p) { return 1050.7085f * power(p, 0.161797f) - 306.5f; }},
    {0.942f, End::Open, sharesPower,
     [](auto p) { return 912.1779f * power(p, 0.2061637f) - 150.0f; }},
    {4.02f, End::Open, sharesPower,
     [](auto p) { return 638.0621f * power(p, 0.2963192f) + 125.0f; }},
    {9.964f, End::Open, sharesPower,
     [](auto p) { return 373.7665f * power(p, 0.4235532f) + 415.0f; }},
    {16.673f, End::Open, sharesPower,
     [](auto p) { return 75.38673f * power(p, 0.8282384f) + 900.0f; }},
    {20.396f, End::Open, sharesPower,
     [](auto p) { return 0.1150827f * power(p, 2.711412f) + 1440.0f; }},
    {21.5f, End::Closed, sharesPower,
     [](auto p) { return 9.141726e-14f * power(p, 11.47287f) + 1752.0f; }},
};
constexpr Fit hfFit{
    {0.002f, nullptr, " HF: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " HF: PRESSURE GREATER THAN 21.5 MPa"},
    hfPieces,
};

// Entropy, kJ/kg K: pieces a*P^b + c, the last one in the shifted base P - 0.4.
constexpr Piece sfPieces[] = {
    {0.0812f, End::Open, [](auto p) { return 4.5397663f * power(p, 0.0829772f) - 2.449f; }},
    {1.666f, End::Open, [](auto p) { return 3.340244f * power(p, 0.125474f) - 1.2f; }},
    {8.825f, End::Open, [](auto p) { return 1.748203f * power(p, 0.2275611f) + 0.4f; }},
    {16.66f, End::Open, [](auto p) { return 0.2549248f * power(p, 0.6381866f) + 2.25f; }},
    {21.5f, End::Closed,
     [](auto p) { return 0.000043632383f * power(p - 0.4f, 3.153273f) + 3.5f; }},
};
// Above the range the entropy is held at the last piece's value for the base
// 20.85 (that is, at 21.25 MPa), about 0.6 % below its value at 21.5 MPa.
constexpr Fit sfFit{
    {0.002f, nullptr, " SF: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, [](Ext) { return 0.000043632383f * power(20.85f, 3.153273f) + 3.5f; },
     " SF: PRESSURE GREATER THAN 21.5 MPa"},
    sfPieces,
};

// Isobaric specific heat, kJ/kg K. It rises steeply towards the critical
// point, hence the shifted power and the exponential of the last pieces.
constexpr Piece cpfPieces[] = {
    {0.671f, End::Closed, [](auto p) { return 0.247763f * power(p, 0.5704026f) + 4.15f; }},
    {2.606f, End::Closed, [](auto p) { return 0.1795305f * power(p, 0.8967323f) + 4.223f; }},
    {6.489f, End::Closed, [](auto p) { return 0.09359843f * power(p, 1.239114f) + 4.34f; }},
    {11.009f, End::Closed, [](auto p) { return 0.01068888f * power(p, 2.11376f) + 4.74f; }},
    {14.946f, End::Closed, [](auto p) { return 0.0001333058f * power(p, 3.707294f) + 5.48f; }},
    {18.079f, End::Closed,
     [](auto p) { return 0.006635658f * power(p - 10.0f, 3.223323f) + 7.35f; }},
    {21.5f, End::Closed,
     [](auto p) { return 4.6844784e-06f * exponential(0.7396875f * p) + 10.02f; }},
};
// The upper clamp holds the exponent 0.7396875*21.5 as one single-precision
// constant, which puts it one unit in the last place off the last piece at 21.5.
constexpr Fit cpfFit{
    {0.03f, nullptr, " CPF: PRESSURE LESS THAN 0.03 MPa"},
    {21.5f, [](Ext) { return 4.6844784e-06f * exponential(15.903281f) + 10.02f; },
     " CPF: PRESSURE GREATER THAN 21.5 MPa"},
    cpfPieces,
};

// Dynamic viscosity, 10^-6 kg/m s. Between 18.868 and 20.43 MPa the fit is a
// quadratic in P without constant term.
constexpr Piece viscfPieces[] = {
    {0.96f, End::Open, [](auto p) { return 111.5993f * power(p, -0.3425488f) + 38.0f; }},
    {3.948f, End::Closed, [](auto p) { return 134.5288f * power(p, -0.28483f) + 15.0f; }},
    {9.514f, End::Open, [](auto p) { return 141.5415f - 25.91353f * logarithm(p); }},
    {15.074f, End::Open, [](auto p) { return 113.4599f * exponential(-0.03279562f * p); }},
    {18.868f, End::Open, [](auto p) { return 110.0f - 17.67922f * exponential(0.05556056f * p); }},
    {20.43f, End::Open, [](auto p) { return 9.12152f * p - 0.3159837f * p * p; }},
    {21.45f, End::Closed, [](auto p) { return 64.0f - 0.00261596f * exponential(0.4010038f * p); }},
};
// The upper clamp holds the exponent 0.4010038*21.45 as one single-precision constant.
constexpr Fit viscfFit{
    {0.035f, nullptr, " VISCF: PRESSURE LESS THAN 0.035 MPa"},
    {21.45f, [](Ext) { return 64.0f - 0.00261596f * exponential(8.601532f); },
     " VISCF: PRESSURE GREATER THAN 21.45 MPa"},
    viscfPieces,
};

// Slope of the volume along saturation, m^3/kg per MPa: the derivatives of the
// volume pieces on the same intervals, a*b*P^(b - 1) with a*b held as listed.
constexpr Piece dvfdpPieces[] = {
    {0.01468f, End::Open, [](auto p) { return 0.00010447452f * power(p, -0.453528f); }},
    {0.275f, End::Open, [](auto p) { return 0.000053678974f * power(p, -0.611285f); }},
    {1.0f, End::Closed, [](auto p) { return 0.000059201284f * power(p, -0.5355661f); }},
    {3.88f, End::Closed, [](auto p) { return 0.00005920122f * power(p, -0.434891f); }},
    {8.84f, End::Closed, [](auto) { return ext(0.000032836717f); }},
    {14.463f, End::Closed, [](auto p) { return 0.000019595009f * exponential(0.058403566f * p); }},
    {18.052f, End::Open, [](auto p) { return 1.01875415e-07f * power(p, 2.284754f); }},
    {20.204f, End::Open, [](auto p) { return 8.861505e-11f * power(p, 4.7205f); }},
    {21.5f, End::Closed, [](auto p) { return 6.169059e-23f * power(p, 14.03329f); }},
};
constexpr Fit dvfdpFit{
    {0.002f, nullptr, " DVFDP: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " DVFDP: PRESSURE GREATER THAN 21.5 MPa"},
    dvfdpPieces,
};

// Slope of the enthalpy along saturation, kJ/kg per MPa.
constexpr Piece dhfdpPieces[] = {
    {0.0173f, End::Open, sharesPower, [](auto p) { return 152.60614f * power(p, -0.864804f); }},
    {0.1028f, End::Open, sharesPower, [](auto p) { return 170.00148f * power(p, -0.838203f); }},
    {0.942f, End::Open, sharesPower, [](auto p) { return 188.05798f * power(p, -0.7938363f); }},
    {4.02f, End::Open, sharesPower, [](auto p) { return 189.07004f * power(p, -0.7036808f); }},
    {9.964f, End::Open, sharesPower, [](auto p) { return 158.31f * power(p, -0.5764468f); }},
    {16.673f, End::Open, sharesPower, [](auto p) { return 62.438183f * power(p, -0.17176157f); }},
    {20.396f, End::Open, sharesPower, [](auto p) { return 0.3120366f * power(p, 1.711412f); }},
    {21.5f, End::Closed, sharesPower, [](auto p) { return 1.0488183e-12f * power(p, 10.47287f); }},
};
constexpr Fit dhfdpFit{
    {0.002f, nullptr, " DHFDP: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " DHFDP: PRESSURE GREATER THAN 21.5 MPa"},
    dhfdpPieces,
};

// Slope of the entropy along saturation, kJ/kg K per MPa.
constexpr Piece dsfdpPieces[] = {
    {0.0812f, End::Open, [](auto p) { return 0.3766971f * power(p, -0.9170228f); }},
    {1.666f, End::Open, [](auto p) { return 0.4191138f * power(p, -0.874526f); }},
    {8.825f, End::Open, [](auto p) { return 0.397823f * power(p, -0.7724389f); }},
    {16.66f, End::Open, [](auto p) { return 0.16268958f * power(p, -0.36181343f); }},
    {21.5f, End::Closed, [](auto p) { return 0.00013758482f * power(p - 0.4f, 2.153273f); }},
};
// The upper clamp holds the base 21.5 - 0.4 as the single-precision constant 21.1.
constexpr Fit dsfdpFit{
    {0.002f, nullptr, " DSFDP: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, [](Ext) { return 0.00013758482f * power(21.1f, 2.153273f); },
     " DSFDP: PRESSURE GREATER THAN 21.5 MPa"},
    dsfdpPieces,
};

static_assert(sameIntervals(hfPieces, dhfdpPieces) && hfFit.lower.limit == dhfdpFit.lower.limit &&
              hfFit.upper.limit == dhfdpFit.upper.limit);

}  // namespace

namespace context {

float VF(float P, Calculation& calc) {
    return calc.once(Correlation::VF, P, 0.0f, [&] { return evaluate(vfFit, P, calc); });
}
float HF(float P, Calculation& calc) {
    return calc.once(Correlation::HF, P, 0.0f,
                     [&] { return evaluate(hfFit, P, calc, SharedPower::HF); });
}
float SF(float P, Calculation& calc) {
    return calc.once(Correlation::SF, P, 0.0f, [&] { return evaluate(sfFit, P, calc); });
}
float DF(float P, Calculation& calc) {
    return calc.once(Correlation::DF, P, 0.0f, [&] { return evaluate(dfFit, P, calc); });
}
float CPF(float P, Calculation& calc) {
    return calc.once(Correlation::CPF, P, 0.0f, [&] { return evaluate(cpfFit, P, calc); });
}
float VISCF(float P, Calculation& calc) {
    return calc.once(Correlation::VISCF, P, 0.0f, [&] { return evaluate(viscfFit, P, calc); });
}
float DVFDP(float P, Calculation& calc) {
    return calc.once(Correlation::DVFDP, P, 0.0f, [&] { return evaluate(dvfdpFit, P, calc); });
}
float DHFDP(float P, Calculation& calc) {
    return calc.once(Correlation::DHFDP, P, 0.0f,
                     [&] { return evaluate(dhfdpFit, P, calc, SharedPower::HF); });
}
bool HFWithDHFDP(float P, Calculation& calc, ValueAndSlope& out) {
    return evaluateWithSlope(hfFit, dhfdpFit, P, calc, SharedPower::HF, out);
}
float DSFDP(float P, Calculation& calc) {
    return calc.once(Correlation::DSFDP, P, 0.0f, [&] { return evaluate(dsfdpFit, P, calc); });
}

}  // namespace context

// One correlation on its own is a calculation of its own; it calls no other
// correlation, so the calculation keeps nothing.
float VF(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return VF(P, calc);
}
float HF(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return HF(P, calc);
}
float SF(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return SF(P, calc);
}
float DF(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DF(P, calc);
}
float CPF(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return CPF(P, calc);
}
float VISCF(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return VISCF(P, calc);
}
float DVFDP(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DVFDP(P, calc);
}
float DHFDP(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DHFDP(P, calc);
}
float DSFDP(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DSFDP(P, calc);
}

std::span<const float> densityPieceEnds() {
    static constexpr auto ends = [] {
        std::array<float, std::size(dfPieces) - 1> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = dfPieces[i].upper;
        return out;
    }();
    return ends;
}

std::span<const NamedFit> saturatedLiquidFits() {
    static constexpr NamedFit fits[] = {
        {"VF", &vfFit},       {"DF", &dfFit},       {"HF", &hfFit},
        {"SF", &sfFit},       {"CPF", &cpfFit},     {"VISCF", &viscfFit},
        {"DVFDP", &dvfdpFit}, {"DHFDP", &dhfdpFit}, {"DSFDP", &dsfdpFit},
    };
    return fits;
}

namespace detail {
std::span<const PieceEnd> saturatedLiquidPieceEnds(Correlation fit) {
    static constexpr auto vf = pieceEndsOf<std::size(vfPieces)>(vfPieces);
    static constexpr auto hf = pieceEndsOf<std::size(hfPieces)>(hfPieces);
    static constexpr auto sf = pieceEndsOf<std::size(sfPieces)>(sfPieces);
    static constexpr auto df = pieceEndsOf<std::size(dfPieces)>(dfPieces);
    switch (fit) {
        case Correlation::VF:
            return vf;
        case Correlation::HF:
            return hf;
        case Correlation::SF:
            return sf;
        case Correlation::DF:
            return df;
        default:
            return {};
    }
}
}  // namespace detail

}  // namespace h2oprops
