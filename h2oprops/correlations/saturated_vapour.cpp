#include "h2oprops/correlations/saturated_vapour.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "h2oprops/correlations/correlation.h"
#include "h2oprops/correlations/piece_tables.h"

namespace h2oprops {
namespace {

// Density of saturated steam, kg/m^3, D(P) = a*P^b + c, with the slope of each
// piece a'*P^b' (a' = a*b and b' = b - 1 held as constants of their own).
// The specific volume is 1/D(P) on the same intervals, and its derivative along
// saturation is -VG^2 times the slope.
struct DensityRow {
    float upper;  // MPa
    End end;
    float a, b, c;
    float aSlope, bSlope;
};

constexpr DensityRow densityRows[] = {
    {0.2139f, End::Open, 5.0981617f, 0.936226f, -0.00025f, 4.7730317f, -0.06377399f},
    {1.112f, End::Open, 5.126076f, 0.9475862f, 0.012f, 4.857399f, -0.05241382f},
    {3.932f, End::Open, 4.630832f, 1.038819f, 0.52f, 4.8105965f, 0.038819f},
    {8.996f, End::Open, 2.868721f, 1.252148f, 3.8f, 3.5920634f, 0.252148f},
    {14.628f, End::Open, 0.5497653f, 1.831182f, 18.111f, 1.0067203f, 0.831182f},
    {18.21f, End::Closed, 0.008579158f, 3.176484f, 50.0f, 0.02725156f, 2.176484f},
    {20.253f, End::Closed, 3.5587113e-06f, 5.660939f, 88.0f, 2.0145648e-05f, 4.660939f},
    {21.5f, End::Closed, 3.558734e-16f, 13.03774f, 138.0f, 4.6397848e-15f, 12.03774f},
};

enum class DensityForm { Density, Volume, Slope };

template <DensityForm form, std::size_t i>
struct DensityPiece {
    template <class E>
    E operator()(E p) const {
        constexpr const DensityRow& row = densityRows[i];
        if constexpr (form == DensityForm::Density) return row.a * power(p, row.b) + row.c;
        if constexpr (form == DensityForm::Volume) return 1 / (row.a * power(p, row.b) + row.c);
        if constexpr (form == DensityForm::Slope) return row.aSlope * power(p, row.bSlope);
    }
};

template <DensityForm form, std::size_t... i>
constexpr std::array<Piece, sizeof...(i)> densityPieces(std::index_sequence<i...>) {
    return {Piece{densityRows[i].upper, densityRows[i].end, DensityPiece<form, i>{}}...};
}

template <DensityForm form>
constexpr auto densityTable =
    densityPieces<form>(std::make_index_sequence<std::size(densityRows)>{});

// Outside the range each of the three is its edge piece at the bound.
constexpr Fit dgFit{
    {0.002f, nullptr, " DG: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " DG: PRESSURE GREATER THAN 21.5 MPa"},
    densityTable<DensityForm::Density>,
};
constexpr Fit vgFit{
    {0.002f, nullptr, " VG: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " VG: PRESSURE GREATER THAN 21.5 MPa"},
    densityTable<DensityForm::Volume>,
};
constexpr Fit densitySlopeFit{
    {0.002f, nullptr, " DVGDP: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, nullptr, " DVGDP: PRESSURE GREATER THAN 21.5 MPa"},
    densityTable<DensityForm::Slope>,
};

// Enthalpy of saturated steam, kJ/kg. The quadratic pieces are written in a
// shifted pressure x that is not stored.
constexpr Piece hgPieces[] = {
    {0.1379f, End::Open, [](auto p) { return 529.44006f * power(p, 0.108652f) + 2263.5f; }},
    {0.348f, End::Closed,
     [](auto p) { return 2750.0f - 4.0381938e-06f * power(3.0f - p, 15.72364f); }},
    {1.248f, End::Closed,
     [](auto p) { return 2800.0f - 0.5767304f * exponential(-1.66153f * (p - 3.2f)); }},
    {2.955f, End::Open,
     [](auto p) {
         const auto x = 3.001f - p;
         return 2803.71f + 2.934312f * x - 7.835986f * (x * x);
     }},
    {6.522f, End::Closed,
     [](auto p) {
         const auto x = p - 2.999f;
         return 2803.35f - 2.326913f * x - 1.347244f * (x * x);
     }},
    {16.497f, End::Open,
     [](auto p) {
         const auto x = p - 9.0f;
         return 2742.03f - 16.38835f * x - 0.9219176f * (x * x);
     }},
    {20.193f, End::Open,
     [](auto p) {
         const auto x = p - 8.0f;
         return 2565.0f + 29.81305f * x - 3.532177f * (x * x);
     }},
    {21.5f, End::Closed,
     [](auto p) {
         const auto x = p - 18.0f;
         return 2415.01f + 44.23671f * x - 22.92521f * (x * x);
     }},
};
// Above the range the enthalpy is held at a constant below the last piece's
// value at 21.5 MPa (2289.0046).
constexpr Fit hgFit{
    {0.002f, nullptr, " HG: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, [](Ext) { return ext(2280.9236f); }, " HG: PRESSURE GREATER THAN 21.5 MPa"},
    hgPieces,
};

// Slope of the saturated steam enthalpy, kJ/kg per MPa: the derivatives of the
// enthalpy pieces, with their own coefficients.
constexpr Piece dhgdpPieces[] = {
    {0.1379f, End::Open, [](auto p) { return 57.524723f * power(p, -0.891348f); }},
    {0.348f, End::Closed, [](auto p) { return 6.349511e-05f * power(3.0f - p, 14.72364f); }},
    {1.248f, End::Closed, [](auto p) { return 0.9582548f * exponential(-1.66153f * (p - 3.2f)); }},
    {2.955f, End::Open, [](auto p) { return 15.671972f * (3.001f - p) - 2.934312f; }},
    {6.522f, End::Closed, [](auto p) { return -2.326913f - 2.694488f * (p - 2.999f); }},
    {16.497f, End::Open, [](auto p) { return -16.38835f - 1.8438352f * (p - 9.0f); }},
    {20.193f, End::Open, [](auto p) { return 29.81305f - 7.064354f * (p - 8.0f); }},
    {21.5f, End::Closed, [](auto p) { return 44.23671f - 45.85042f * (p - 18.0f); }},
};
// The upper warning names 21.55 MPa although the test is made at 21.5 MPa.
constexpr Fit dhgdpFit{
    {0.002f, nullptr, " DHGDP: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, [](Ext) { return ext(-116.23977f); }, " DHGDP: PRESSURE GREATER THAN 21.55 MPa"},
    dhgdpPieces,
};

// Entropy of saturated steam, kJ/kg K.
constexpr Piece sgPieces[] = {
    {0.0916f, End::Open, [](auto p) { return 16.644669f * power(p, -0.0192733f) - 10.039f; }},
    {1.48f, End::Closed, [](auto p) { return 6.58681f - 0.335924f * logarithm(p); }},
    {8.05f, End::Closed, [](auto p) { return 7.8f - 1.227644f * power(p, 0.2481072f); }},
    {15.64f, End::Closed, [](auto p) { return 6.3f - 0.08463851f * power(p, 0.9082161f); }},
    {20.0f, End::Closed, [](auto p) { return 5.5f - 0.003689716f * power(p - 7.8f, 2.012466f); }},
    {21.5f, End::Closed, [](auto p) { return 5.0f - 0.042830642f * power(p - 18.7f, 1.779526f); }},
};
// Above the range the last piece is taken with the base 2.8499985 rather than
// 21.5 - 18.7, which puts the clamped entropy below the value at 21.5 MPa.
constexpr Fit sgFit{
    {0.002f, nullptr, " SG: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, [](Ext) { return 5.0f - 0.042830642f * power(2.8499985f, 1.779526f); },
     " SG: PRESSURE GREATER THAN 21.5 MPa"},
    sgPieces,
};

// Slope of the saturated steam entropy, kJ/kg K per MPa.
constexpr Piece dsgdpPieces[] = {
    {0.0916f, End::Open, [](auto p) { return -0.32079768f * power(p, -1.0192733f); }},
    {1.48f, End::Closed, [](auto p) { return -0.335924f / p; }},
    {8.05f, End::Closed, [](auto p) { return -0.3045873f * power(p, -0.7518928f); }},
    {15.64f, End::Closed, [](auto p) { return -0.07687006f * power(p, -0.09178388f); }},
    {20.0f, End::Closed, [](auto p) { return -0.007425428f * power(p - 7.8f, 1.012466f); }},
    {21.5f, End::Closed, [](auto p) { return -0.07621824f * power(p - 18.7f, 0.779526f); }},
};
// The clamped base 21.5 - 18.7 is held as one constant.
constexpr Fit dsgdpFit{
    {0.002f, nullptr, " DSGDP: PRESSURE LESS THAN 0.002 MPa"},
    {21.5f, [](Ext) { return -0.07621824f * power(2.7999992f, 0.779526f); },
     " DSGDP: PRESSURE GREATER THAN 21.5 MPa"},
    dsgdpPieces,
};

// Isobaric specific heat of saturated steam, kJ/kg K. It rises steeply towards
// the critical point, hence the exponential pieces at high pressure.
constexpr Piece cpgPieces[] = {
    {0.599f, End::Closed, [](auto p) { return 0.6471635f * power(p - 0.006f, 0.6400569f) + 1.9f; }},
    {2.391f, End::Closed, [](auto p) { return 0.5560633f * power(p, 0.8197355f) + 2.0f; }},
    {5.661f, End::Closed, [](auto p) { return 0.3187082f * power(p, 1.110271f) + 2.3f; }},
    {9.458f, End::Closed, [](auto p) { return 0.064275995f * power(p, 1.766106f) + 3.12f; }},
    {12.9f, End::Closed, [](auto p) { return 0.0038011048f * power(p, 2.816897f) + 4.4f; }},
    {16.309f, End::Closed, [](auto p) { return 0.1876175f * exponential(0.2466925f * p) + 5.0f; }},
    {18.743f, End::Closed, [](auto p) { return 0.00762075f * exponential(0.4117289f * p) + 9.2f; }},
    {20.4f, End::Closed,
     [](auto p) { return 6.5162612e-06f * exponential(0.7562118f * p) + 17.1f; }},
};
// The clamped base 0.05 - 0.006 and exponent 20.4 * 0.7562118 are held as
// single-precision constants.
constexpr Fit cpgFit{
    {0.05f, [](Ext) { return 0.6471635f * power(0.044f, 0.6400569f) + 1.9f; },
     " CPG: PRESSURE LESS THAN 0.05 MPa"},
    {20.4f, [](Ext) { return 6.5162612e-06f * exponential(15.426721f) + 17.1f; },
     " CPG: PRESSURE GREATER THAN 20.4 MPa"},
    cpgPieces,
};

// Dynamic viscosity of saturated steam, 10^-6 kg/m s.
constexpr Piece viscgPieces[] = {
    {2.207f, End::Closed, [](auto p) { return 7.47362f * power(p, 0.2050149f) + 7.6f; }},
    {5.48f, End::Closed, [](auto p) { return 3.375163f * power(p, 0.3916208f) + 11.8f; }},
    {9.585f, End::Open, [](auto p) { return 0.916941f * power(p, 0.7644731f) + 15.0f; }},
    {14.351f, End::Open, [](auto p) { return 5.030544f * exponential(0.05045239f * p) + 12.0f; }},
    {18.385f, End::Open, [](auto p) { return 0.4423761f * exponential(0.1458726f * p) + 18.8f; }},
    {20.347f, End::Closed,
     [](auto p) { return 0.01082229f * exponential(0.3071918f * p) + 22.2f; }},
    {21.35f, End::Closed,
     [](auto p) { return 6.6753655e-06f * exponential(0.63477f * p) + 25.1f; }},
};
// The clamped exponent 21.35 * 0.63477 is held as one constant.
constexpr Fit viscgFit{
    {0.04f, nullptr, " VISCG: PRESSURE LESS THAN 0.04 MPa"},
    {21.35f, [](Ext) { return 6.6753655e-06f * exponential(13.55234f) + 25.1f; },
     " VISCG: PRESSURE GREATER THAN 21.35 MPa"},
    viscgPieces,
};

}  // namespace

namespace context {

float VG(float P, Calculation& calc) {
    return calc.once(Correlation::VG, P, 0.0f, [&] { return evaluate(vgFit, P, calc); });
}
float HG(float P, Calculation& calc) {
    return calc.once(Correlation::HG, P, 0.0f, [&] { return evaluate(hgFit, P, calc); });
}
float SG(float P, Calculation& calc) {
    return calc.once(Correlation::SG, P, 0.0f, [&] { return evaluate(sgFit, P, calc); });
}
float DG(float P, Calculation& calc) {
    return calc.once(Correlation::DG, P, 0.0f, [&] { return evaluate(dgFit, P, calc); });
}
float CPG(float P, Calculation& calc) {
    return calc.once(Correlation::CPG, P, 0.0f, [&] { return evaluate(cpgFit, P, calc); });
}
float VISCG(float P, Calculation& calc) {
    return calc.once(Correlation::VISCG, P, 0.0f, [&] { return evaluate(viscgFit, P, calc); });
}

float DVGDP(float P, Calculation& calc) {
    return calc.once(Correlation::DVGDP, P, 0.0f, [&] {
        // Out of range the slope is taken at the bound, and so is the volume: VG is
        // called with the bound itself, which lies in its range and writes nothing.
        const Selection slope = select(densitySlopeFit, P, calc);
        const Ext volume = ext(VG(limitToRange(densitySlopeFit, P), calc));
        return storeFormula(calc.power(), [&](auto number) {
            using E = decltype(number);
            return E(-volume * volume) * slope.value<E>();
        });
    });
}

float DHGDP(float P, Calculation& calc) {
    return calc.once(Correlation::DHGDP, P, 0.0f, [&] { return evaluate(dhgdpFit, P, calc); });
}
float DSGDP(float P, Calculation& calc) {
    return calc.once(Correlation::DSGDP, P, 0.0f, [&] { return evaluate(dsgdpFit, P, calc); });
}

}  // namespace context

// One correlation on its own is a calculation of its own; it calls no other
// correlation, so the calculation keeps nothing.
float VG(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return VG(P, calc);
}
float HG(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return HG(P, calc);
}
float SG(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return SG(P, calc);
}
float DG(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DG(P, calc);
}
float CPG(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return CPG(P, calc);
}
float VISCG(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return VISCG(P, calc);
}
float DVGDP(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DVGDP(P, calc);
}
float DHGDP(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DHGDP(P, calc);
}
float DSGDP(float P, MessageLine& messages) {
    Calculation calc(messages, defaultPower, Reuse::Off);
    return DSGDP(P, calc);
}

std::span<const NamedFit> saturatedVapourFits() {
    static constexpr NamedFit fits[] = {
        {"VG", &vgFit},
        {"DG", &dgFit},
        {"HG", &hgFit},
        {"SG", &sgFit},
        {"CPG", &cpgFit},
        {"VISCG", &viscgFit},
        {"DVGDP", &densitySlopeFit},
        {"DHGDP", &dhgdpFit},
        {"DSGDP", &dsgdpFit},
    };
    return fits;
}

namespace detail {
std::span<const PieceEnd> saturatedVapourPieceEnds(Correlation fit) {
    // The volume and the density share one table.
    static constexpr auto density = pieceEndsOf<std::size(densityRows)>(dgFit.pieces);
    static constexpr auto hg = pieceEndsOf<std::size(hgPieces)>(hgPieces);
    static constexpr auto sg = pieceEndsOf<std::size(sgPieces)>(sgPieces);
    switch (fit) {
        case Correlation::VG:
        case Correlation::DG:
            return density;
        case Correlation::HG:
            return hg;
        case Correlation::SG:
            return sg;
        default:
            return {};
    }
}
}  // namespace detail

}  // namespace h2oprops
