// Screen 2: the slopes of the saturation curve, the partial derivatives of
// density and enthalpy, the coefficients that turn dRho and dh into dP and dT,
// and the pressure change of a closed volume written as one fraction.
#include <array>
#include <string>
#include <vector>

#include "console/screens.h"

namespace h2oprops {

using namespace screen;

namespace {

// Rows 8 to 11: liquid, vapour and intensive value of a derivative.
using D = DerivativeValues;
constexpr std::array<PhaseRow<D>, 4> derivativeRows{{
    {8, &D::drhoDpLiquid, &D::drhoDpVapour, &D::drhoDp},
    {9, &D::drhoDtLiquid, &D::drhoDtVapour, &D::drhoDt},
    {10, &D::dhDpLiquid, &D::dhDpVapour, &D::dhDp},
    {11, &D::dhDtLiquid, &D::dhDtVapour, &D::dhDt},
}};

std::string narrow(float x) {
    return formatReal(x, 12, 4);
}

}  // namespace

std::vector<std::string> derivativesFrame() {
    return {
        headerRule(2),
        bannerLine(),
        titleRule(28, " H2O DERIVATIVES ", 34),
        headingsLine(),
        "",
        slopeLabels(),
        phaseHeadings(),
        "dRho/dP   ",
        "dRho/dT   ",
        "dh/dP      ",
        "dh/dT     ",
        // dP = a dRho + b dh  |  dT = c dRho + d dh
        at(12, 1) + "dP=" + blanks(12) + "*dRho + " + blanks(12) + "*dh" + " " + halfBlock +
            " dT=" + blanks(12) + "*dRho + " + blanks(12) + "*dh",
        // closed volume: (cM dM + cH dH + cV dV) / (cG Mg + cF Mf)
        at(13, 1) + blanks(17) + "*dM + " + blanks(12) + "*dH + " + blanks(12) + "*dV",
        at(14, 1) + "dP =  " + run(lightLine, 51),
        at(15, 15) + blanks(12) + "* Mg + " + blanks(12) + " * Mf",
        flagTableLine(),
    };
}

void drawDerivativesFrame(Console& console) {
    drawFrame(console, derivativesFrame());
}

void showDerivatives(Console& console, const StateRecord& record) {
    if (record.region == Region::NoState) return;
    const DerivativeValues& d = record.derivatives;
    console.writeLine(stateLine(record));
    console.writeLine(slopesLine(d));
    for (const PhaseRow<D>& r : derivativeRows) console.writeLine(phaseValues(r, 10, d));
    console.writeLine(at(12, 4) + narrow(d.dpDrho) + at(12, 24) + narrow(d.dpDh) + at(12, 45) +
                      narrow(d.dtDrho) + at(12, 65) + narrow(d.dtDh));
    console.writeLine(at(13, 6) + narrow(d.dpCoefMass) + at(13, 24) + narrow(d.dpCoefEnthalpy) +
                      at(13, 42) + narrow(d.dpCoefVolume));
    // The second value starts on the blank that ends "* Mg + ".
    console.writeLine(at(15, 15) + narrow(d.dpCoefVapourMass) + at(15, 33) +
                      narrow(d.dpCoefLiquidMass));
}

}  // namespace h2oprops
