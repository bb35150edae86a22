// Screen 1: the entered state, the saturation values, the specific and
// extensive properties, quality and void, and the two message lines. The
// pieces every screen shares (header, banner, state line, FLAG table) live
// here too.
#include <array>
#include <string>
#include <vector>

#include "console/screens.h"

namespace h2oprops {

namespace screen {

// Rows and columns count from 1: at(5, 8) gives ESC[5;8f. The position is absolute, so a text that
// starts with it lands in its place even when writeLine emits a line break first.
std::string at(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "f";
}

// The visible parts add up to 79 columns for a one-digit screen number: 3 + 14 + 49 + 8 + 1 + 1 +
// 3.
std::string headerRule(int screenNumber) {
    return std::string(clear) + red + run(doubleLine, 3) + " Version 1.03 " + run(doubleLine, 49) +
           " Screen " + std::to_string(screenNumber) + " " + run(doubleLine, 3);
}

std::string bannerLine() {
    return std::string(white) + blanks(15) + "VALDOREN" + blanks(56);
}

// Callers choose the two runs so that this row is 79 columns wide too, as in 29 + 16 + 34 on
// screen 1.
std::string titleRule(int before, const std::string& title, int after) {
    return std::string(red) + run(doubleLine, before) + title + run(doubleLine, after);
}

// The yellow is not switched off here, so the labels and the FLAG table written after it stay
// yellow until stateLine sets white.
std::string headingsLine() {
    return std::string(yellow) + "           PRESSURE    TEMPERATURE   VOLUME    FLAG     STATE";
}

std::string phaseHeadings() {
    return "             LIQUID PHASE   VAPOUR PHASE  INTENSIVE";
}

// Three fields of 14 fill columns 8 to 49, the flag ends in column 51 under the last letter of its
// heading, and the name starts in column 56. The closing white matters because the values written
// next set no colour themselves.
std::string stateLine(const StateRecord& record) {
    return std::string(white) + at(5, 8) + formatReal(record.pressure, 14, 6) +
           formatReal(record.temperature, 14, 6) + formatReal(record.properties.volume, 14, 6) +
           formatInteger(record.flag, 2) + "  " + cyan + "  " +
           formatText(stateName(record.region), 12) + white;
}

// The 28 blanks are the two 14-column fields that slopesLine writes from column 9 to 36; a change
// to one needs the other.
std::string slopeLabels() {
    return "DTDP    " + blanks(28) + " DPDT";
}

std::string slopesLine(const DerivativeValues& derivatives) {
    return at(6, 9) + value(derivatives.dtsatDp) + value(derivatives.dpsatDt);
}

void drawFrame(Console& console, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) console.writeLine(line);
}

}  // namespace screen

using namespace screen;

// Each name is padded to 12 characters because formatText puts blanks in front of a shorter text,
// which would shift the name to the right in stateLine.
std::string stateName(Region region) {
    switch (region) {
        case Region::NoState:
            return "            ";
        case Region::Subcooled:
            return "SUBCOOLED   ";
        case Region::Saturated:
            return "SATURATED   ";
        case Region::Superheated:
            return "SUPERHEATED ";
    }
    return "UNKNOWN     ";  // a value the solver never stores
}

namespace {

// The FLAG table at the right of the prompt area: which pair each FLAG knows,
// and whether the state is saturated by construction.
struct FlagRow {
    // Nothing pads these cells when the table is drawn, so the vertical lines align only while
    // each text keeps exactly the width noted.
    const char* flag;       // 4 characters
    const char* variables;  // 12
    const char* state;      // 6
};

constexpr std::array<FlagRow, 9> flagTable{{
    {"FLAG", "INDEP. VAR. ", "STATE "},
    {" 0  ", "   P & T    ", "  ?   "},
    {" 1  ", "   P        ", " sat`d"},
    {" 2  ", "   T        ", " sat`d"},
    {" 3  ", "   den. & h ", "  ?   "},
    {" 4  ", "   den. & P ", "  ?   "},
    {" 5  ", "   den. & T ", "  ?   "},
    {" 6  ", "   h & P    ", "  ?   "},
    {" 7  ", "   h & T    ", "  ?   "},
}};

constexpr int flagTableTop = 16;
constexpr int flagTableColumn = 52;

// Rows 8 to 12: liquid, vapour, intensive and extensive value of a property.
struct PropertyRow {
    PhaseRow<PropertyValues> phases;
    float PropertyValues::*extensive;
};

using P = PropertyValues;
// Member pointers let one loop print every row: row 9 writes vLiquid, vVapour, v and volume at
// columns 11, 25, 39 and 53.
constexpr std::array<PropertyRow, 5> propertyRows{{
    {{8, &P::rhoLiquid, &P::rhoVapour, &P::rho}, &P::mass},
    {{9, &P::vLiquid, &P::vVapour, &P::v}, &P::volume},
    {{10, &P::hLiquid, &P::hVapour, &P::h}, &P::enthalpyTotal},
    {{11, &P::eLiquid, &P::eVapour, &P::e}, &P::energyTotal},
    {{12, &P::sLiquid, &P::sVapour, &P::s}, &P::entropyTotal},
}};

}  // namespace

std::string flagTableLine() {
    std::string line;
    int row = flagTableTop;
    for (const FlagRow& cells : flagTable) {
        // Each row positions itself, so the table goes out as a single text without line breaks
        // between its rows.
        line += at(row++, flagTableColumn);
        line += verticalLine;
        line += cells.flag;
        line += verticalLine;
        line += cells.variables;
        line += verticalLine;
        line += cells.state;
        line += verticalLine;
    }
    return line;
}

// Only the table at the end positions itself; the other entries land on their rows by order alone.
// The empty one keeps row 5 free for stateLine, and the 56 blanks hold four 14-column values,
// columns 11 to 66.
std::vector<std::string> propertiesFrame() {
    return {
        headerRule(1),
        bannerLine(),
        titleRule(29, " H2O PROPERTIES ", 34),
        headingsLine(),
        "",
        "Tsat(P)" + blanks(28) + " Psat(T)",
        phaseHeadings() + "  EXTENSIVE",
        "DEN kg/m^3" + blanks(56) + " kg",
        "v   m^3/kg" + blanks(56) + " m^3",
        "h    kJ/kg" + blanks(56) + " kJ",
        "e    kJ/kg" + blanks(56) + " kJ",
        "s  kJ/kg K" + blanks(56) + "kJ/K",
        blanks(9) + "    QUALITY" + blanks(14) + "         VOID",
        flagTableLine(),
    };
}

void drawPropertiesFrame(Console& console) {
    drawFrame(console, propertiesFrame());
}

void showProperties(Console& console, const StateRecord& record, const MessageLine& messages) {
    // Without a state nothing is written, so what the screen already shows stays.
    if (record.region == Region::NoState) return;
    const PropertyValues& values = record.properties;
    console.writeLine(stateLine(record));
    console.writeLine(at(6, 9) + value(values.tsatOfP) + value(values.psatOfT));
    for (const PropertyRow& r : propertyRows) {
        console.writeLine(phaseValues(r.phases, 11, values) + value(values.*r.extensive));
    }
    // These columns match the frame: the label QUALITY ends in column 20 and VOID in column 47.
    console.writeLine(at(13, 21) + value(values.quality) + at(13, 48) + value(values.voidFraction));
    // Both message fields are always 70 wide, so a shorter or empty message blanks out the one
    // before it.
    console.writeLine(at(14, 1) + formatText(record.solverMessage.view(), 70) +
                      formatInteger(record.iterations, 5));
    console.writeLine(at(15, 1) + formatText(messages.view(), 70));
}

}  // namespace h2oprops
