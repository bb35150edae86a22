/*
 * Computes the boiling curve of water in both directions, pressure from temperature and
 * temperature from pressure, together with the slope of each. A curve is a table of power-law
 * pieces wrapped in a fit that adds the range limits, the clamped values and the warnings. The
 * context functions evaluate a fit through the caller's Calculation, which can reuse a result for
 * the same argument, while the MessageLine overloads build a throwaway Calculation and forward to
 * them. PSAT and DPDT raise the same bases to exponents one apart, so their tables are kept in
 * step and evaluated under one shared-power tag.
 */
#include "h2oprops/correlations/saturation.h"

#include <iterator>

#include "h2oprops/correlations/correlation.h"
#include "h2oprops/correlations/piece_tables.h"

namespace h2oprops {
namespace {

// Saturation pressure, MPa: pieces ((T + c)/a)^n.
constexpr Piece psatPieces[] = {
    {56.275f, End::Open, sharesPower,
     [](auto t) { return power((t + 99.2f) / 270.121f, 7.406365f); }},
    {90.88f, End::Open, sharesPower,
     [](auto t) { return power((t + 78.2f) / 254.6831f, 6.405822f); }},
    {139.781f, End::Open, sharesPower,
     [](auto t) { return power((t + 57.0f) / 236.2315f, 5.602972f); }},
    {203.662f, End::Open, sharesPower,
     [](auto t) { return power((t + 28.0f) / 207.9248f, 4.778504f); }},
    {299.407f, End::Closed, sharesPower,
     [](auto t) { return power((t + 5.0f) / 185.0779f, 4.304376f); }},
    {355.636f, End::Open, sharesPower,
     [](auto t) { return power((t + 16.0f) / 195.1819f, 4.460843f); }},
    {373.0f, End::Closed, sharesPower,
     [](auto t) { return power((t + 50.0f) / 227.2963f, 4.960785f); }},
};
// The clamped bases (18 + 99.2)/270.121 and (373 + 50)/227.2963 are held as
// single-precision constants.
constexpr Fit psatFit{
    {18.0f, [](Ext) { return power(0.4338796f, 7.406365f); },
     " PSAT: TEMPERATURE LESS THAN 18.0 deg C"},
    {373.0f, [](Ext) { return power(1.861007f, 4.960785f); },
     " PSAT: TEMPERATURE GREATER THAN 373.0 deg C"},
    psatPieces,
};

// Saturation temperature, deg C: pieces a*P^b - c, the inverses of the PSAT pieces.
constexpr Piece tsatPieces[] = {
    {0.01672f, End::Open, [](auto p) { return 270.121f * power(p, 0.135019f) - 99.2f; }},
    {0.0725f, End::Open, [](auto p) { return 254.6831f * power(p, 0.156108f) - 78.2f; }},
    {0.359f, End::Closed, [](auto p) { return 236.2315f * power(p, 0.1784767f) - 57.0f; }},
    {1.676f, End::Closed, [](auto p) { return 207.9248f * power(p, 0.2092705f) - 28.0f; }},
    {8.511f, End::Closed, [](auto p) { return 185.0779f * power(p, 0.2323217f) - 5.0f; }},
    {17.69f, End::Closed, [](auto p) { return 195.1819f * power(p, 0.2241729f) - 16.0f; }},
    {21.5f, End::Closed, [](auto p) { return 227.2963f * power(p, 0.201581f) - 50.0f; }},
};
// With nullptr, the edge piece is evaluated at the bound, so results stay between about 17.5 deg C
// at 0.002 MPa and 371.9 deg C at 21.5 MPa. These limits do not mirror PSAT's: PSAT(18) is about
// 0.00206 MPa and PSAT(373) about 21.8 MPa, so a round trip near either end can leave the other
// fit's range.
constexpr Fit tsatFit{
    {0.002f, nullptr, " TSAT: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " TSAT: PRESSURE GREATER THAN 21.5"},
    tsatPieces,
};

// Slope of the saturation pressure, MPa/K: k*((T + c)/a)^(n - 1), k = n/a.
constexpr Piece dpdtPieces[] = {
    {56.275f, End::Open, sharesPower,
     [](auto t) { return 0.027418694f * power((t + 99.2f) / 270.121f, 6.406365f); }},
    {90.88f, End::Open, sharesPower,
     [](auto t) { return 0.025152126f * power((t + 78.2f) / 254.6831f, 5.405822f); }},
    {139.781f, End::Open, sharesPower,
     [](auto t) { return 0.023718141f * power((t + 57.0f) / 236.2315f, 4.602972f); }},
    {203.662f, End::Open, sharesPower,
     [](auto t) { return 0.022981884f * power((t + 28.0f) / 207.9248f, 3.778504f); }},
    {299.407f, End::Closed, sharesPower,
     [](auto t) { return 0.023257105f * power((t + 5.0f) / 185.0779f, 3.3043761f); }},
    {355.636f, End::Open, sharesPower,
     [](auto t) { return 0.0228548f * power((t + 16.0f) / 195.1819f, 3.460843f); }},
    {373.0f, End::Closed, sharesPower,
     [](auto t) { return 0.02182519f * power((t + 50.0f) / 227.2963f, 3.960785f); }},
};
// Below 18 deg C the slope is clamped like the curve; unlike the table's
// silence there, the routine says so, as every other range test does.
constexpr Fit dpdtFit{
    {18.0f, [](Ext) { return 0.027418694f * power(0.4338796f, 6.406365f); },
     " DPDT: TEMPERATURE LESS THAN 18.0 deg C"},
    {373.0f, [](Ext) { return 0.02182519f * power(1.861007f, 3.960785f); },
     " DPDT: TEMPERATURE GREATER THAN 373.0 deg C"},
    dpdtPieces,
};

// Slope of the saturation temperature, K/MPa: k*P^(b - 1), k = a*b.
constexpr Piece dtdpPieces[] = {
    {0.01672f, End::Open, [](auto p) { return 36.47147f * power(p, -0.864981f); }},
    {0.0725f, End::Open, [](auto p) { return 39.75807f * power(p, -0.843892f); }},
    {0.359f, End::Closed, [](auto p) { return 42.16182f * power(p, -0.8215233f); }},
    {1.676f, End::Closed, [](auto p) { return 43.512527f * power(p, -0.7907295f); }},
    {8.511f, End::Closed, [](auto p) { return 42.997612f * power(p, -0.7676783f); }},
    {17.69f, End::Closed, [](auto p) { return 43.754494f * power(p, -0.7758271f); }},
    {21.5f, End::Closed, [](auto p) { return 45.818615f * power(p, -0.798419f); }},
};
// The lower clamp uses the coefficient 36.471657, not the first piece's 36.47147.
constexpr Fit dtdpFit{
    {0.002f, [](Ext) { return 36.471657f * power(0.002f, -0.864981f); },
     " DTDP: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " DTDP: PRESSURE GREATER THAN 21.5 MPa"},
    dtdpPieces,
};

// Pairing a pressure with its slope needs both tables to choose the same piece. At 100 deg C each
// takes the third, with base 157/236.2315 = 0.6646: the power 5.602972 gives 0.1013 MPa, and
// 4.602972 times 0.023718141 gives 0.00362 MPa/K. An edit to an offset or divisor in one table has
// to be repeated in the other.
static_assert(sameIntervals(psatPieces, dpdtPieces) && psatFit.lower.limit == dpdtFit.lower.limit &&
              psatFit.upper.limit == dpdtFit.upper.limit);

}  // namespace

namespace context {

// Bypasses calc.once, so neither value is kept for later calls. On false the caller has to fall
// back on PSAT and DPDT, which clamp and warn.
bool PSATWithDPDT(float T, Calculation& calc, ValueAndSlope& out) {
    return evaluateWithSlope(psatFit, dpdtFit, T, calc, SharedPower::PSAT, out);
}

float PSAT(float T, Calculation& calc) {
    // The correlation has a single argument, so the second one given to once is a constant 0.0f.
    return calc.once(Correlation::PSAT, T, 0.0f,
                     [&] { return evaluate(psatFit, T, calc, SharedPower::PSAT); });
}
float TSAT(float P, Calculation& calc) {
    return calc.once(Correlation::TSAT, P, 0.0f, [&] { return evaluate(tsatFit, P, calc); });
}
// Outside the range this is the slope at the bound, not zero, although PSAT is constant there: at
// 10 deg C it gives about 0.00013 MPa/K.
float DPDT(float T, Calculation& calc) {
    return calc.once(Correlation::DPDT, T, 0.0f,
                     [&] { return evaluate(dpdtFit, T, calc, SharedPower::PSAT); });
}
// Uses its own fitted table rather than 1/DPDT, so the two slopes are reciprocal only
// approximately.
float DTDP(float P, Calculation& calc) {
    return calc.once(Correlation::DTDP, P, 0.0f, [&] { return evaluate(dtdpFit, P, calc); });
}

}  // namespace context

// One correlation on its own is a calculation of its own; it calls no other
// correlation, so the calculation keeps nothing.
float PSAT(float T, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    // The type of calc selects the context overload, so this is not a recursive call.
    return PSAT(T, calc);
}
float TSAT(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    // At 25 MPa, for example, this returns the clamped 371.9 deg C and the warning goes to the
    // caller's messages.
    return TSAT(P, calc);
}
float DPDT(float T, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DPDT(T, calc);
}
float DTDP(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DTDP(P, calc);
}

std::span<const NamedFit> saturationCurveFits() {
    // Static storage keeps the returned span valid after the call; the fits it points to are
    // namespace constants.
    static constexpr NamedFit fits[] = {
        {"PSAT", &psatFit},
        {"TSAT", &tsatFit},
        {"DPDT", &dpdtFit},
        {"DTDP", &dtdpFit},
    };
    return fits;
}

namespace detail {
// The ends are temperatures for PSAT but pressures for TSAT. Any other correlation gives an empty
// span, including DPDT, although its intervals equal PSAT's.
std::span<const PieceEnd> saturationPieceEnds(Correlation fit) {
    static constexpr auto psat = pieceEndsOf<std::size(psatPieces)>(psatPieces);
    static constexpr auto tsat = pieceEndsOf<std::size(tsatPieces)>(tsatPieces);
    if (fit == Correlation::PSAT) return psat;
    if (fit == Correlation::TSAT) return tsat;
    return {};
}
}  // namespace detail

}  // namespace h2oprops
