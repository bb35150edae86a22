// Screen 3: specific heats, viscosity, expansion coefficient, compressibility
// and speed of sound, each with its unit at the left and its definition at the
// right.
#include <array>
#include <string>
#include <vector>

#include "console/screens.h"

namespace h2oprops {

using namespace screen;

namespace {

// Rows 8 to 13: liquid, vapour and intensive value of a property.
using T = TransportValues;
constexpr std::array<PhaseRow<T>, 6> transportRows{{
    {8, &T::cpLiquid, &T::cpVapour, &T::cp},
    {9, &T::cvLiquid, &T::cvVapour, &T::cv},
    {10, &T::muLiquid, &T::muVapour, &T::mu},
    {11, &T::betaLiquid, &T::betaVapour, &T::beta},
    {12, &T::kappaLiquid, &T::kappaVapour, &T::kappa},
    {13, &T::soundLiquid, &T::soundVapour, &T::sound},
}};

// A label of ten columns, the gap the values fill, and the definition from
// column 53.
std::string labelled(const std::string& label, const std::string& definition) {
    return label + blanks(42) + definition;
}

}  // namespace

std::vector<std::string> transportFrame() {
    return {
        headerRule(3),
        bannerLine(),
        titleRule(26, " H2O TRANSPORT PROPERTIES ", 27),
        headingsLine(),
        "",
        slopeLabels(),
        phaseHeadings(),
        labelled("Cp kJ/kg" + std::string(1, degreeSign) + "K", " dh/dT | P"),
        labelled("Cv kJ/kg" + std::string(1, degreeSign) + "K", " de/dT | P"),
        labelled(std::string(1, microSign) + "    kg/sm", " dynamic (*10^-6)"),
        labelled(std::string(1, sharpS) + "    1/" + degreeSign + "K ", " 1/v * dv/dT | P"),
        labelled("k    m^2/N", "-1/v * dv/dP | T"),
        labelled("c    m/s  ", " speed of sound"),
        flagTableLine(),
    };
}

void drawTransportFrame(Console& console) {
    drawFrame(console, transportFrame());
}

void showTransport(Console& console, const StateRecord& record) {
    if (record.region == Region::NoState) return;
    const TransportValues& t = record.transport;
    console.writeLine(stateLine(record));
    console.writeLine(slopesLine(record.derivatives));
    for (const PhaseRow<T>& r : transportRows) console.writeLine(phaseValues(r, 11, t));
}

}  // namespace h2oprops
