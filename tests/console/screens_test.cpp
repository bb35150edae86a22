// The three screens byte for byte: each frame, each value routine on a small
// record whose fields all differ (so a value in the wrong gap shows), and the
// places on an 80 by 25 screen where the texts land.
#include "console/screens.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "support/terminal.h"

namespace h2oprops {
namespace {

using testing::Terminal;

// What a frame or value routine sends to the terminal, from a fresh console.
class Output {
  public:
    Output() : console_(in_, out_, err_) {}
    Console& console() { return console_; }
    // Everything written so far, not just the last call: when a frame and its values go to one
    // Output, their bytes come back joined in the order drawn.
    std::string bytes() const { return out_.str(); }

  private:
    // Declared ahead of console_ because members are built in declaration order: the streams must
    // exist when the constructor hands them to the console, and they are destroyed after it.
    std::istringstream in_;
    std::ostringstream out_;
    std::ostringstream err_;
    Console console_;
};

// Glyphs as the terminal receives them.
const std::string dbl = "\u2550";     // CP437 0xCD
// The glyphs are UTF-8: the box characters and the half block take three bytes, the degree sign,
// micro and beta two. size() therefore overstates their width, so blanks beside them are counted
// by hand in the expected rows.
const std::string bar = "\u2502";     // CP437 0xB3
const std::string thin = "\u2500";    // CP437 0xC4
const std::string half = "\u2590";    // CP437 0xDE
const std::string degree = "\u00b0";  // CP437 0xF8
const std::string micro = "\u00b5";   // CP437 0xE6
const std::string beta = "\u00df";    // CP437 0xE1

// Start of a control sequence; the letter that closes it picks the action. "31m" sets a colour,
// "16;52f" moves the cursor to row 16, column 52, both counted from 1.
const std::string esc = "\x1b[";
// Both sequences are needed: 2J erases the screen but leaves the cursor where it was, and H then
// takes it to row 1, column 1.
const std::string clearHome = "\x1b[2J\x1b[H";

// Repeats whole strings, so a three-byte glyph counts as one: times(dbl, 3) fills three columns
// with nine bytes. Zero or a negative n gives an empty string.
std::string times(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}
// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string sp(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A field text right-justified in w columns.
std::string field(std::string_view text, std::size_t w) {
    // text may be at most w bytes long. The subtraction is unsigned, so a longer text would wrap
    // round to a huge count and throw. Width is taken in bytes, which suits the plain ASCII
    // numbers passed here.
    return std::string(w - text.size(), ' ') + std::string(text);
}
// Column for a value with six significant digits. Plain form ends in four blanks where the
// exponent would stand, so "7.00000    " and ".625000E-01" are both 11 characters and get three
// blanks in front; a minus sign uses up one of those.
std::string r14(std::string_view text) {
    return field(text, 14);
}
// Narrower column with four significant digits, used in the formula rows of the derivatives
// screen: "1500.    " and ".5000E-03" are both 9 characters, again with three blanks in front.
std::string r12(std::string_view text) {
    return field(text, 12);
}

// Lines as the console writes them: CR LF before every line but the first.
std::string lines(std::initializer_list<std::string> texts) {
    std::string r;
    // A flag rather than a test for an empty r, so that an empty first text would still be
    // followed by its line break. No break follows the last text, which keeps the cursor on the
    // row where the text ends.
    bool first = true;
    for (const std::string& t : texts) {
        if (!first) r += "\r\n";
        r += t;
        first = false;
    }
    return r;
}

// The parts add up to 3 + 14 + 49 + 10 + 3 = 79 columns. Column 80 stays free, so the line cannot
// trigger a wrap. These strings are initialised in order of definition, so one built from others
// has to stay below them.
const std::string header1 = clearHome + esc + "31m" + times(dbl, 3) + " Version 1.03 " +
                            times(dbl, 49) + " Screen 1 " + times(dbl, 3);
// Also 79 columns: 15 + 8 + 56. The 15 blanks put the word in column 16.
const std::string banner = esc + "37m" + sp(15) + "VALDOREN" + sp(56);
// The frames set no further colour after this one, so the labels below the headings and the flag
// table inherit it.
const std::string headings =
    esc + "33m" + "           PRESSURE    TEMPERATURE   VOLUME    FLAG     STATE";

// One text for the console, without line breaks: a cursor move places each of the nine rows, 16 to
// 24. A row is 1 + 4 + 1 + 12 + 1 + 6 + 1 = 26 columns wide and covers 52 to 77, with bars at 52,
// 57, 70 and 77.
const std::string flagTable =
    esc + "16;52f" + bar + "FLAG" + bar + "INDEP. VAR. " + bar + "STATE " + bar +  //
    esc + "17;52f" + bar + " 0  " + bar + "   P & T    " + bar + "  ?   " + bar +  //
    esc + "18;52f" + bar + " 1  " + bar + "   P        " + bar + " sat`d" + bar +  //
    esc + "19;52f" + bar + " 2  " + bar + "   T        " + bar + " sat`d" + bar +  //
    esc + "20;52f" + bar + " 3  " + bar + "   den. & h " + bar + "  ?   " + bar +  //
    esc + "21;52f" + bar + " 4  " + bar + "   den. & P " + bar + "  ?   " + bar +  //
    esc + "22;52f" + bar + " 5  " + bar + "   den. & T " + bar + "  ?   " + bar +  //
    esc + "23;52f" + bar + " 6  " + bar + "   h & P    " + bar + "  ?   " + bar +  //
    esc + "24;52f" + bar + " 7  " + bar + "   h & T    " + bar + "  ?   " + bar;

// ---------------------------------------------------------------- frames

TEST(ScreenFrames, PropertiesFrameBytes) {
    // The position of a text in the list is its row, down to row 13; the empty text holds row 5
    // for the state values. After a ten-character label, 57 blanks take four 14-wide values in
    // columns 11 to 66 plus one blank, so the unit starts in 68. The entropy row has only 56, so
    // kJ/K starts in 67, right behind its value.
    Output out;
    drawPropertiesFrame(out.console());
    EXPECT_EQ(out.bytes(), lines({
                               header1,
                               banner,
                               esc + "31m" + times(dbl, 29) + " H2O PROPERTIES " + times(dbl, 34),
                               headings,
                               "",
                               "Tsat(P)" + sp(29) + "Psat(T)",
                               "             LIQUID PHASE   VAPOUR PHASE  INTENSIVE  EXTENSIVE",
                               "DEN kg/m^3" + sp(57) + "kg",
                               "v   m^3/kg" + sp(57) + "m^3",
                               "h    kJ/kg" + sp(57) + "kJ",
                               "e    kJ/kg" + sp(57) + "kJ",
                               "s  kJ/kg K" + sp(56) + "kJ/K",
                               sp(13) + "QUALITY" + sp(23) + "VOID",
                               flagTable,
                           }));
}

TEST(ScreenFrames, DerivativesFrameBytes) {
    // Row 12 has to hold four 12-wide values and its texts in 79 columns: 3 + 12 + 8 + 12 + 4 + 1
    // + 4 + 12 + 8 + 12 + 3. Rows 13 to 15 are laid out as one quotient, with the 51 thin lines of
    // row 14 between the terms above and below.
    Output out;
    drawDerivativesFrame(out.console());
    EXPECT_EQ(out.bytes(),
              lines({
                  clearHome + esc + "31m" + times(dbl, 3) + " Version 1.03 " + times(dbl, 49) +
                      " Screen 2 " + times(dbl, 3),
                  banner,
                  esc + "31m" + times(dbl, 28) + " H2O DERIVATIVES " + times(dbl, 34),
                  headings,
                  "",
                  "DTDP" + sp(33) + "DPDT",
                  "             LIQUID PHASE   VAPOUR PHASE  INTENSIVE",
                  "dRho/dP   ",
                  "dRho/dT   ",
                  "dh/dP      ",
                  "dh/dT     ",
                  esc + "12;1f" + "dP=" + sp(12) + "*dRho + " + sp(12) + "*dh " + half +
                      " dT=" + sp(12) + "*dRho + " + sp(12) + "*dh",
                  esc + "13;1f" + sp(17) + "*dM + " + sp(12) + "*dH + " + sp(12) + "*dV",
                  esc + "14;1f" + "dP =  " + times(thin, 51),
                  esc + "15;15f" + sp(12) + "* Mg + " + sp(13) + "* Mf",
                  flagTable,
              }));
}

TEST(ScreenFrames, TransportFrameBytes) {
    // Ten-column labels are followed by 43 blanks: three 14-wide values in columns 11 to 52 and
    // one blank, so a definition starts in 54. The k row has 42, which puts its minus sign in 53
    // and keeps "1/v" in line with the row above.
    Output out;
    drawTransportFrame(out.console());
    EXPECT_EQ(out.bytes(),
              lines({
                  clearHome + esc + "31m" + times(dbl, 3) + " Version 1.03 " + times(dbl, 49) +
                      " Screen 3 " + times(dbl, 3),
                  banner,
                  esc + "31m" + times(dbl, 26) + " H2O TRANSPORT PROPERTIES " + times(dbl, 27),
                  headings,
                  "",
                  "DTDP" + sp(33) + "DPDT",
                  "             LIQUID PHASE   VAPOUR PHASE  INTENSIVE",
                  "Cp kJ/kg" + degree + "K" + sp(43) + "dh/dT | P",
                  "Cv kJ/kg" + degree + "K" + sp(43) + "de/dT | P",
                  micro + "    kg/sm" + sp(43) + "dynamic (*10^-6)",
                  beta + "    1/" + degree + "K " + sp(43) + "1/v * dv/dT | P",
                  "k    m^2/N" + sp(42) + "-1/v * dv/dP | T",
                  "c    m/s  " + sp(43) + "speed of sound",
                  flagTable,
              }));
}

// Where the frame texts land on the screen, as a user reads them.
struct Placement {
    // Row and column count from 1, as in the cursor sequences. Blanks at either end of text are
    // checked too, so " kg " at column 67 pins the unit to 68 and 69 and requires empty cells on
    // both sides.
    int row;
    int column;
    std::string text;
};

void expectPlaced(const Terminal& screen, std::initializer_list<Placement> placements) {
    for (const Placement& p : placements) {
        // One column per character, glyphs included.
        int n = 0;
        // Skips UTF-8 continuation bytes, whose top two bits are 10, and so counts characters. "Cp
        // kJ/kg" + degree + "K " has 12 bytes but adds up to 11 columns.
        for (unsigned char c : p.text) n += (c & 0xc0) != 0x80;
        // EXPECT rather than ASSERT, so one misplaced text does not hide the others; the row and
        // column in the message tell which entry failed.
        EXPECT_EQ(screen.text(p.row, p.column, n), p.text)
            << "row " << p.row << ", column " << p.column;
    }
}

// Replays the bytes of one frame on a new Terminal, so nothing left by another frame can satisfy a
// placement.
Terminal drawn(void (*draw)(Console&)) {
    Output out;
    draw(out.console());
    Terminal screen;
    screen.feed(out.bytes());
    return screen;
}

// Texts found at the same place on the three screens. The blanks expected at row 1, column 80 and
// row 24, column 78 fix the right edges of the header and the flag table. The array behind this
// list lives as long as the list itself, here the whole run.
const std::initializer_list<Placement> sharedPlacements = {
    {1, 1, times(dbl, 3) + " Version 1.03 "},
    {1, 79, dbl},
    {1, 80, " "},
    {2, 16, "VALDOREN"},
    {4, 12, "PRESSURE"},
    {4, 24, "TEMPERATURE"},
    {4, 38, "VOLUME"},
    {4, 48, "FLAG"},
    {4, 57, "STATE"},
    {7, 14, "LIQUID PHASE"},
    {7, 29, "VAPOUR PHASE"},
    {7, 43, "INTENSIVE"},
    {16, 52, bar + "FLAG" + bar + "INDEP. VAR. " + bar + "STATE " + bar},
    {18, 70, bar + " sat`d" + bar},
    {24, 52, bar + " 7  " + bar + "   h & T    " + bar + "  ?   " + bar},
    {24, 78, " "},
};

TEST(ScreenFrames, EveryFrameFitsTheScreenWithItsHeaderOnRowOne) {
    for (auto draw : {&drawPropertiesFrame, &drawDerivativesFrame, &drawTransportFrame}) {
        const Terminal screen = drawn(draw);
        // A scroll would shift the rows and a wrap would spill a line into the next one. Both are
        // counted by the terminal, so they show up even where no placement looks.
        EXPECT_EQ(screen.scrolls(), 0);
        EXPECT_EQ(screen.wraps(), 0);
        expectPlaced(screen, sharedPlacements);
        // The shared placements look at only three rows of the table; this checks the four bars on
        // the remaining rows as well.
        for (int r = 16; r <= 24; ++r) {
            for (int c : {52, 57, 70, 77}) EXPECT_EQ(screen.cell(r, c), bar) << r << "," << c;
        }
    }
}

TEST(ScreenFrames, PropertiesLabelColumns) {
    // Most of these texts carry the blank next to the label, so a label that moves by one column
    // or gains a character fails.
    const Terminal screen = drawn(&drawPropertiesFrame);
    expectPlaced(screen, {
                             {1, 67, " Screen 1 "},
                             {3, 30, " H2O PROPERTIES "},
                             {6, 1, "Tsat(P) "},
                             {6, 36, " Psat(T)"},
                             {7, 54, "EXTENSIVE"},
                             {8, 1, "DEN kg/m^3 "},
                             {8, 67, " kg "},
                             {9, 67, " m^3"},
                             {10, 67, " kJ "},
                             {11, 67, " kJ "},
                             {12, 66, " kJ/K"},
                             {13, 13, " QUALITY "},
                             {13, 43, " VOID "},
                         });
}

TEST(ScreenFrames, DerivativesLabelColumns) {
    // The blanks around the operators in rows 12, 13 and 15 are the edges of the value gaps: "dP=
    // " at column 1 shows that the first gap opens in column 4, and " *dRho + " at 15 that it
    // closes there.
    const Terminal screen = drawn(&drawDerivativesFrame);
    expectPlaced(screen, {
                             {1, 67, " Screen 2 "},
                             {3, 29, " H2O DERIVATIVES "},
                             {6, 1, "DTDP "},
                             {6, 37, " DPDT"},
                             {10, 1, "dh/dP "},
                             {12, 1, "dP= "},
                             {12, 15, " *dRho + "},
                             {12, 35, " *dh " + half + " dT= "},
                             {12, 56, " *dRho + "},
                             {12, 76, " *dh"},
                             {13, 17, " *dM + "},
                             {13, 35, " *dH + "},
                             {13, 53, " *dV"},
                             {14, 1, "dP =  " + thin},
                             {14, 57, thin + " "},
                             {15, 27, "* Mg + "},
                             {15, 46, " * Mf"},
                         });
}

TEST(ScreenFrames, TransportDefinitionsStartInColumn53) {
    // Column 53 is the blank in front of the definitions. In row 12 the minus sign stands there,
    // so that text is checked from column 52.
    const Terminal screen = drawn(&drawTransportFrame);
    expectPlaced(screen, {
                             {1, 67, " Screen 3 "},
                             {3, 27, " H2O TRANSPORT PROPERTIES "},
                             {8, 1, "Cp kJ/kg" + degree + "K "},
                             {8, 53, " dh/dT | P"},
                             {9, 53, " de/dT | P"},
                             {10, 1, micro + "    kg/sm "},
                             {10, 53, " dynamic (*10^-6)"},
                             {11, 1, beta + "    1/" + degree + "K "},
                             {11, 53, " 1/v * dv/dT | P"},
                             {12, 1, "k    m^2/N "},
                             {12, 52, " -1/v * dv/dP | T"},
                             {13, 53, " speed of sound"},
                         });
}

// ----------------------------------------------------------- state names

TEST(ScreenStateName, EveryRegionInTwelveCharacters) {
    struct Case {
        Region region;
        const char* name;
    };
    // Region values on either side of the named ones must fall back to UNKNOWN, padded to twelve
    // characters like the others: seven letters and five blanks. The fixed width lets a short name
    // cover a longer one shown before it.
    for (const Case& c : {
             Case{Region::Subcooled, "SUBCOOLED   "},
             Case{Region::Saturated, "SATURATED   "},
             Case{Region::Superheated, "SUPERHEATED "},
             Case{static_cast<Region>(3), "UNKNOWN     "},
             Case{static_cast<Region>(-2), "UNKNOWN     "},
             Case{static_cast<Region>(1000), "UNKNOWN     "},
         }) {
        EXPECT_EQ(stateName(c.region), c.name) << static_cast<int>(c.region);
    }
    // Only the length is pinned for NoState, not the wording; the value routines write nothing at
    // all in that state.
    EXPECT_EQ(stateName(Region::NoState).size(), 12u);
}

// ---------------------------------------------------------- value routines

// A record whose fields all differ and are exact in single precision.
StateRecord fixture() {
    StateRecord r;
    r.pressure = 7.0f;
    r.temperature = 285.5f;
    r.flag = 1;
    r.region = Region::Saturated;
    r.iterations = 12;
    // Appears in row 14 of the properties screen, padded from 34 to 70 columns, with the iteration
    // count right-justified in the five columns after it.
    r.solverMessage.write(" MAXIMUM NUMBER OF ITERATIONS USED");

    PropertyValues& p = r.properties;
    // Shown twice on the properties screen: under VOLUME in row 5 and as the extensive value, in
    // m^3, of row 9.
    p.volume = 0.5f;
    p.tsatOfP = 285.75f;
    p.psatOfT = 6.5f;
    p.rhoLiquid = 1000.0f, p.rhoVapour = 36.5f, p.rho = 250.0f, p.mass = 125.0f;
    // Values below 0.1 switch to exponent form: 0.0625 is expected as .625000E-01, while 0.5
    // elsewhere stays .500000.
    p.vLiquid = 0.0625f, p.vVapour = 0.03125f, p.v = 4.0f;
    p.hLiquid = 1250.5f, p.hVapour = 2775.25f, p.h = 1500.0f, p.enthalpyTotal = 187500.0f;
    // One million has seven digits before the point, one too many for six significant digits, so
    // it is expected as .100000E+07. The 187500 of the row above just fits and stays in plain
    // form.
    p.eLiquid = 1243.75f, p.eVapour = 2589.5f, p.e = -12.5f, p.energyTotal = 1000000.0f;
    p.sLiquid = 3.125f, p.sVapour = 5.75f, p.s = 3.5f, p.entropyTotal = 437.5f;
    p.quality = 0.5f;
    p.voidFraction = 0.875f;

    DerivativeValues& d = r.derivatives;
    d.dtsatDp = 4.5f, d.dpsatDt = 0.125f;
    d.drhoDpLiquid = 0.5f, d.drhoDpVapour = 5.25f, d.drhoDp = 12.5f;
    d.drhoDtLiquid = -0.75f, d.drhoDtVapour = -0.375f, d.drhoDt = -2.5f;
    d.dhDpLiquid = 1.25f, d.dhDpVapour = -15.5f, d.dhDp = 100.0f;
    d.dhDtLiquid = 4.25f, d.dhDtVapour = 2.125f, d.dhDt = 3000.0f;
    // With four significant digits the limit comes earlier: 250000 is expected as .2500E+06, while
    // 12 still prints as 12.00.
    d.dpDrho = 0.0005f, d.dpDh = 250000.0f, d.dtDrho = -0.25f, d.dtDh = 12.0f;
    // 2675.6 has one digit more than the 12-wide column shows, so the expected 2676. proves
    // rounding rather than cutting off.
    d.dpCoefMass = 1500.0f, d.dpCoefEnthalpy = -0.125f, d.dpCoefVolume = 2675.6f;
    // Just under 0.1, so the exponent form is chosen from the unrounded value; rounding to four
    // digits then carries into the exponent and gives .1000E+00, not .9999E-01 or .1000.
    d.dpCoefVapourMass = 0.0999999f, d.dpCoefLiquidMass = 8.5f;

    TransportValues& t = r.transport;
    t.cpLiquid = 4.5f, t.cpVapour = 2.25f, t.cp = 6.75f;
    t.cvLiquid = 4.125f, t.cvVapour = 1.625f, t.cv = 3.75f;
    t.muLiquid = 95.5f, t.muVapour = 18.25f, t.mu = 50.0f;
    // 0.001953125 is a power of two and so exact, which makes it a true tie at six digits:
    // .1953125E-02 must go up to .195313E-02, where rounding half to even would give .195312E-02.
    t.betaLiquid = 0.001953125f, t.betaVapour = 0.0078125f, t.beta = -0.5f;
    // Powers of two written in hex: 2^-30 is about 9.31323E-10 and is expected as .931323E-09,
    // since the mantissa starts right after the point.
    t.kappaLiquid = 0x1p-30f, t.kappaVapour = 0x1p-20f, t.kappa = 0.25f;
    t.soundLiquid = 1500.0f, t.soundVapour = 475.5f, t.sound = 1.0f;
    return r;
}

// Row 5 of every screen for the fixture.
const std::string stateRow = esc + "37m" + esc + "5;8f" + r14("7.00000    ") + r14("285.500    ") +
                             r14(".500000    ") + " 1" + "  " + esc + "36m" + "  " +
                             "SATURATED   " + esc + "37m";
// Row 6 of screens 2 and 3, from dtsatDp and dpsatDt. The two values fill columns 9 to 22 and 23
// to 36, between the labels DTDP and DPDT. Screen 1 shows tsatOfP and psatOfT in the same columns.
const std::string slopesRow = esc + "6;9f" + r14("4.50000    ") + r14(".125000    ");

TEST(ScreenValues, ShowPropertiesBytes) {
    const StateRecord record = fixture();
    // Separate from the message inside the record: that one goes to row 14, this one to row 15.
    // Both are padded to 70 columns, here 26 + 44, so a shorter message wipes out a longer one
    // from an earlier calculation.
    MessageLine messages;
    messages.write(" VG: PRESSURE OUT OF RANGE");
    Output out;
    showProperties(out.console(), record, messages);
    EXPECT_EQ(out.bytes(),
              lines({
                  stateRow,
                  esc + "6;9f" + r14("285.750    ") + r14("6.50000    "),
                  esc + "8;11f" + r14("1000.00    ") + r14("36.5000    ") + r14("250.000    ") +
                      r14("125.000    "),
                  esc + "9;11f" + r14(".625000E-01") + r14(".312500E-01") + r14("4.00000    ") +
                      r14(".500000    "),
                  esc + "10;11f" + r14("1250.50    ") + r14("2775.25    ") + r14("1500.00    ") +
                      r14("187500.    "),
                  esc + "11;11f" + r14("1243.75    ") + r14("2589.50    ") + r14("-12.5000    ") +
                      r14(".100000E+07"),
                  esc + "12;11f" + r14("3.12500    ") + r14("5.75000    ") + r14("3.50000    ") +
                      r14("437.500    "),
                  esc + "13;21f" + r14(".500000    ") + esc + "13;48f" + r14(".875000    "),
                  esc + "14;1f" + " MAXIMUM NUMBER OF ITERATIONS USED" + sp(36) + "   12",
                  esc + "15;1f" + " VG: PRESSURE OUT OF RANGE" + sp(44),
              }));
}

TEST(ScreenValues, ShowDerivativesBytes) {
    const StateRecord record = fixture();
    // Rows 8 to 11 start in column 10, on a blank that ends the label, and use the 14-wide column.
    // Rows 12, 13 and 15 use the 12-wide one, with a cursor move before each value to step over
    // the text printed between the gaps.
    Output out;
    showDerivatives(out.console(), record);
    EXPECT_EQ(out.bytes(),
              lines({
                  stateRow,
                  slopesRow,
                  esc + "8;10f" + r14(".500000    ") + r14("5.25000    ") + r14("12.5000    "),
                  esc + "9;10f" + r14("-.750000    ") + r14("-.375000    ") + r14("-2.50000    "),
                  esc + "10;10f" + r14("1.25000    ") + r14("-15.5000    ") + r14("100.000    "),
                  esc + "11;10f" + r14("4.25000    ") + r14("2.12500    ") + r14("3000.00    "),
                  esc + "12;4f" + r12(".5000E-03") + esc + "12;24f" + r12(".2500E+06") + esc +
                      "12;45f" + r12("-.2500    ") + esc + "12;65f" + r12("12.00    "),
                  esc + "13;6f" + r12("1500.    ") + esc + "13;24f" + r12("-.1250    ") + esc +
                      "13;42f" + r12("2676.    "),
                  esc + "15;15f" + r12(".1000E+00") + esc + "15;33f" + r12("8.500    "),
              }));
}

TEST(ScreenValues, ShowTransportBytes) {
    const StateRecord record = fixture();
    // The three values of a row follow one cursor move to column 11, just behind the ten-column
    // label, and run on to column 52 without further moves.
    Output out;
    showTransport(out.console(), record);
    EXPECT_EQ(out.bytes(),
              lines({
                  stateRow,
                  slopesRow,
                  esc + "8;11f" + r14("4.50000    ") + r14("2.25000    ") + r14("6.75000    "),
                  esc + "9;11f" + r14("4.12500    ") + r14("1.62500    ") + r14("3.75000    "),
                  esc + "10;11f" + r14("95.5000    ") + r14("18.2500    ") + r14("50.0000    "),
                  esc + "11;11f" + r14(".195313E-02") + r14(".781250E-02") + r14("-.500000    "),
                  esc + "12;11f" + r14(".931323E-09") + r14(".953674E-06") + r14(".250000    "),
                  esc + "13;11f" + r14("1500.00    ") + r14("475.500    ") + r14("1.00000    "),
              }));
}

TEST(ScreenValues, NothingIsShownBeforeTheFirstCalculation) {
    StateRecord record = fixture();
    // The other fields keep their values, so the empty output can only come from the region. One
    // Output serves the three calls; even a lone colour code or cursor move from any of them would
    // fail the test.
    record.region = Region::NoState;
    Output out;
    showProperties(out.console(), record, MessageLine{});
    showDerivatives(out.console(), record);
    showTransport(out.console(), record);
    EXPECT_EQ(out.bytes(), "");
}

// The values fill the gaps of their frame and cover none of its labels.
TEST(ScreenValues, ValuesLandInTheirGaps) {
    StateRecord record = fixture();
    record.flag = 100;                       // too wide for its field of 2
    record.region = static_cast<Region>(3);  // never stored by the solver
    {
        // Frame and values share one console, as the values are written over a frame already on
        // the screen. Each block starts with its own Output and Terminal, so the screens cannot
        // mix.
        Output out;
        drawPropertiesFrame(out.console());
        showProperties(out.console(), record, MessageLine{});
        Terminal screen;
        screen.feed(out.bytes());
        expectPlaced(screen, {
                                 {5, 8, r14("7.00000    ")},
                                 {5, 50, "**    UNKNOWN     "},
                                 {6, 1, "Tsat(P) " + r14("285.750    ")},
                                 {6, 23, r14("6.50000    ") + "Psat(T)"},
                                 {8, 1, "DEN kg/m^3" + r14("1000.00    ")},
                                 {8, 53, r14("125.000    ") + " kg"},
                                 {12, 53, r14("437.500    ") + "kJ/K"},
                                 {13, 14, "QUALITY" + r14(".500000    ")},
                                 {13, 44, "VOID" + r14(".875000    ")},
                                 {14, 71, "   12"},
                                 {16, 52, bar + "FLAG"},
                             });
        // The flag table leaves the cursor on row 24 of 25, and the values then jump up to row 5.
        // Output that ran past the bottom row would scroll the frame and shift its labels.
        EXPECT_EQ(screen.scrolls(), 0);
    }
    {
        Output out;
        drawDerivativesFrame(out.console());
        // Row 12 is compared as one unbroken string from column 1, which shows the four values and
        // the texts between them meeting without overlap or gap.
        showDerivatives(out.console(), record);
        Terminal screen;
        screen.feed(out.bytes());
        expectPlaced(screen,
                     {
                         {6, 1, "DTDP    " + r14("4.50000    ")},
                         {6, 23, r14(".125000    ") + " DPDT"},
                         {8, 1, "dRho/dP  " + r14(".500000    ")},
                         {10, 1, "dh/dP    " + r14("1.25000    ")},
                         {12, 1,
                          "dP=" + r12(".5000E-03") + "*dRho + " + r12(".2500E+06") + "*dh " + half +
                              " dT=" + r12("-.2500    ") + "*dRho + " + r12("12.00    ") + "*dh"},
                         {13, 6,
                          r12("1500.    ") + "*dM + " + r12("-.1250    ") + "*dH + " +
                              r12("2676.    ") + "*dV"},
                         // The second value starts on the blank that ends "* Mg + ".
                         {15, 15, r12(".1000E+00") + "* Mg +" + r12("8.500    ") + "  * Mf"},
                     });
        EXPECT_EQ(screen.scrolls(), 0);
    }
    {
        Output out;
        drawTransportFrame(out.console());
        // In row 12 the k value ends in column 52 and the minus sign follows in 53 with no spare
        // blank. Only the four blanks that end a plain-form value keep them apart.
        showTransport(out.console(), record);
        Terminal screen;
        screen.feed(out.bytes());
        expectPlaced(screen, {
                                 {8, 1, "Cp kJ/kg" + degree + "K" + r14("4.50000    ")},
                                 {8, 39, r14("6.75000    ") + " dh/dT | P"},
                                 {12, 39, r14(".250000    ") + "-1/v * dv/dP | T"},
                                 {13, 39, r14("1.00000    ") + " speed of sound"},
                             });
        EXPECT_EQ(screen.scrolls(), 0);
    }
}

}  // namespace
}  // namespace h2oprops
