// What the searches of the bracketed inversions share beyond the scan: the
// result of one region, the search of one calculation, the problems of one
// unknown (FLAG 4 to 7) and of a pair (FLAG 3), and the functions of the
// single phases, the mixture and the outcome that the entry point puts
// together.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/solver/bracket_search.h"
#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/pairs.h"
#include "h2oprops/solver/phase_rules.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops::bracketed {
/// What one region holds for the known pair.
struct RegionResult {
    Region region = Region::NoState;
    int count = 0;  // states found; 2 stands for two or more
    float P = notANumber;
    float T = notANumber;
    Limit limit = Limit::None;  // count 0: the bound the search ran into
    float miss = infinity;      // count 0: the relative residual nearest to a state
    // Limit FitJump: the jump, the fit the residual names, the known value's
    // name and whether the unknown is the pressure.
    Jump jump;
    Correlation fit = Correlation::count;
    std::string_view known;
    bool pressureUnknown = false;
    // The state returned is the one at an end of that jump (a side chosen).
    bool atJump = false;
};

/// The searches of one calculation: the tolerance, the calculation through
/// which the fits are asked, and the count of residuals. The search asks the
/// same correlation at the same argument again and again (the saturation
/// pressure of the known temperature inside every liquid fit, the saturated
/// values at the known pressure inside every vapour fit, the scan points of
/// a second scan), and the final evaluation asks again what the search
/// computed at the state found: the calculation computes each value once.
struct Search {
    Search(float tol, JumpSide s, Calculation& c) : tolerance(tol), side(s), calc(c) {}
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    float tolerance;
    JumpSide side;
    Calculation& calc;
    std::int32_t evaluations = 0;
    int scanFactor = 1;  // how many times finer than the first scan
};

// A region without a state whose residual jumps over the known value: the
// limit FitJump, or with a side chosen the state at that end of the jump.
// Returns whether that state is returned.
inline bool inJump(const Search& search, const Roots& roots, RegionResult& result) {
    if (!roots.inJump) return false;
    result.limit = Limit::FitJump;
    result.jump = roots.jump;
    if (search.side == JumpSide::Any) return false;
    result.count = 1;
    result.atJump = true;
    return true;
}

// The root a side asks for: the one of the lowest unknown (the first, also
// without a side) or of the highest; at a jump, that end of it.
inline const Point& chosenRoot(const Search& search, const Roots& roots,
                               const RegionResult& result) {
    if (result.atJump) {
        return search.side == JumpSide::Above ? result.jump.above : result.jump.below;
    }
    return search.side == JumpSide::Above ? roots.last : roots.first;
}

inline float scaleOf(float K) {
    const float m = std::fabs(K);
    return m > 1.0f ? m : 1.0f;
}

/// How far a state's value may lie from the known value K where bounds rule a
/// region out: a root keeps a residual within the acceptance, a scan point
/// without a sign change one within the tolerance, both with room for rounding.
inline Ext boundsMargin(const Search& search, float K) {
    Ext kept = ext(acceptance(search.tolerance));
    if (ext(search.tolerance) > kept) kept = ext(search.tolerance);
    return (2.0L * kept + 1e-4L) * ext(scaleOf(K));
}

using Boundaries = std::vector<Boundary>;

// The tables of every search, spread once: they hold constants of the fits.
struct BoundaryTables {
    Boundaries liquidDensityOfT;       // DFSUB of T: PSAT, and DF at PSAT(T)
    Boundaries liquidEnthalpyOfT;      // HFSUB of T: PSAT, and HF at PSAT(T)
    Boundaries vapourDensityOfP;       // DGSUP of P: TSAT, VG
    Boundaries vapourEnthalpyOfP;      // HGSUB of P: TSAT, HG
    Boundaries vapourPairOfP;          // FLAG 3 in the vapour: TSAT, HG, VG
    Boundaries mixturePairOfP;         // FLAG 3 in the mixture: HF, HG, VF, VG
    Boundaries liquidEntropyOfT;       // SFSUB of T: PSAT, and SF at PSAT(T)
    Boundaries liquidEnergyOfT;        // HFSUB - P VFSUB of T: PSAT, and HF, DF at PSAT(T)
    Boundaries vapourEntropyOfP;       // SGSUB of P: TSAT, SG
    Boundaries vapourEnergyOfP;        // HGSUB - P VGSUB of P: TSAT, HG, VG
    Boundaries vapourEntropyPairOfP;   // (h, s) in the vapour: TSAT, HG, SG
    Boundaries mixtureEntropyPairOfP;  // (h, s) in the mixture: HF, HG, SF, SG
};

using StateFit = float (*)(float P, float T, Calculation& calc);

/// The fits of one property the residual of a single unknown matches: each
/// phase's fit of (P, T) and its saturated value at P, the names a message
/// gives them, and where the residual may jump in each phase's unknown.
using LineFit = float (*)(float P, Calculation& calc);
struct PropertyFits {
    StateFit liquid;
    StateFit vapour;
    LineFit liquidLine;
    LineFit vapourLine;
    Correlation liquidName;
    Correlation vapourName;
    std::string_view keyword;
    /// The liquid holds more of it than the vapour (the density); for h, s and
    /// e the vapour holds more.
    bool liquidHolderOfMore;
    const Boundaries* liquidOfT;
    const Boundaries* vapourOfP;
};

/// The fits of rho, h, s or e.
const PropertyFits& fitsOf(Quantity property);

/// The density as a state shows it, 1/v of each phase's volume fit.
const PropertyFits& shownDensityFits();

/// The phase of a known value at the pressure of the saturation line, as
/// regionOnLine decides it for a density or an enthalpy: a value equal to a
/// saturated one lies on the line, and the vapour is consulted only when the
/// liquid test fails.
Region regionOnLineOf(const PropertyFits& fits, float Pline, float K, Calculation& calc);

struct OneUnknown {
    Quantity known;           // the property: rho (FLAG 4, 5), h (FLAG 6, 7), s or e
    bool temperatureUnknown;  // FLAG 4, 6; else the pressure (FLAG 5, 7)
    float K;                  // the known density or enthalpy
    float P;                  // the known pressure (FLAG 4, 6)
    float T;                  // the known temperature (FLAG 5, 7)
    float Pline;              // the pressure at which the pair meets the line
    bool asShown = false;     // a pair without a FLAG: states as shownIn puts them
};

/// Two known properties, neither of them P or T: FLAG 3 (rho, h) and the
/// pairs (h, s) and (rho, e). At each pressure the temperature that matches
/// the inner one (h or e, which rise with the temperature) is searched, then
/// the pressure that matches the outer one (rho or s).
struct PairProblem {
    float rho;  // the outer value (rho, or s)
    float h;    // the inner value (h, or e)
    Quantity outer = Quantity::Density;
    Quantity inner = Quantity::Enthalpy;
    /// A pair without a FLAG, answered as the direct evaluation of its
    /// state: the outer density is the one a state shows, the reciprocal of
    /// its volume fit (below 0.085 MPa the vapour's density fit is not that),
    /// and a state counts in its phase only where that evaluation puts it
    /// (see shownIn). FLAG 3 matches the density fits.
    bool asShown = false;
};

/// Whether the direct evaluation of (P, T) shows a state of that phase: the
/// liquid where P lies above PSAT(T), the vapour where it lies below. Just
/// below TSAT(P) the saturation pressure of T may already exceed P.
bool shownIn(bool liquid, float P, float T, Calculation& calc);

// ---------------------------------------------------------------- piece ends

/// The name of a fit as its warnings and the correlation table spell it.
std::string_view fitName(Correlation fit);

/// The places where the residuals may jump, spread once from the fits' tables.
const BoundaryTables& boundaryTables();

// ---------------------------------------------------------------- single phases

/// The state of FLAG 4 to 7 in one single phase (Subcooled or Superheated).
RegionResult singlePhase(Search& search, const OneUnknown& problem, Region region);

/// The state of FLAG 4 to 7 on the saturation line.
RegionResult onLine(Search& search, const OneUnknown& problem);

/// The state of FLAG 3 in one single phase.
RegionResult singlePhasePair(Search& search, const PairProblem& pair, Region region);

/// Whether the fits of one phase give the inner value of a pair without a
/// FLAG nowhere: it lies below the lowest value the vapour fits give or above
/// the highest the liquid fits give, both on the saturation line (they rise
/// with the temperature at every pressure), so that the phase holds no state
/// of the pair; or, for the liquid, the outer value lies beyond the lowest
/// density or the highest entropy of any liquid state by more than the
/// search at `tolerance` may miss it.
bool outOfPhase(const PairProblem& pair, Region region, float tolerance);

/// The bounds of one kind for each of the two nested pairs, spread once per
/// process at the first use of each: those of (rho, e) (fromVolume true) or of
/// (h, s). Each caller's `spread` (a lambda of its own type) keeps its own two.
template <class Spread>
const auto& spreadOnce(bool fromVolume, Spread spread) {
    if (fromVolume) {
        static const auto ofVolume = spread(true);
        return ofVolume;
    }
    static const auto ofEnthalpy = spread(false);
    return ofEnthalpy;
}

/// Bounds of a vapour pair's two fits (the inner h or e, the outer s or the
/// density shown) over boxes of pressure and temperature: pressure intervals
/// of equal logarithmic width, and intervals of the temperature above the
/// line (or above the lowest temperature) gathered toward it, each box
/// holding the vapour states of its pressures whose temperatures lie that
/// far above the line (T holds the offsets, in K). The last `finer` of the
/// `coarse` pressure intervals (from 9.9 MPa up) are cut in `split`: there
/// the saturated vapour's enthalpy falls with the pressure, so that a box a
/// kelvin or two above the line spans the values of mixtures of high quality.
struct VapourBounds {
    static constexpr std::size_t coarse = 96;
    static constexpr std::size_t finer = 8;
    static constexpr std::size_t split = 4;
    static constexpr std::size_t pressures = coarse - finer + finer * split;
    static constexpr std::size_t temperatures = 32;
    std::array<float, pressures + 1> P{};
    std::array<float, temperatures + 1> T{};
    // Per box [i][j]: least and greatest inner, then outer value; a box
    // without vapour states keeps lows above highs.
    std::array<std::array<std::array<float, 4>, temperatures>, pressures> box{};
    // The same over each pressure interval's boxes together.
    std::array<std::array<float, 4>, pressures> row{};
};
/// Those of (h, s) (fromVolume false) or of (rho, e).
const VapourBounds& vapourBoundsOf(bool fromVolume);

/// Whether the bounds show that the vapour holds no state of a pair without a
/// FLAG: no box holds both known values within what a state keeps of them.
bool vapourHoldsNoState(const Search& search, const PairProblem& pair);

/// Bounds of a liquid pair's outer value (s, or the density shown) over bins
/// of equal width of its inner value (h or e): every liquid state at or below
/// the line whose inner value lies in bin k has its outer value within
/// outer[k] (least, greatest). They come from cells of a grid of pressure and
/// temperature, each cell's values (its corners, widened by the largest step
/// between two of them) entered in every bin its inner values reach; a bin no
/// cell reaches keeps its least above its greatest.
struct LiquidBounds {
    static constexpr std::size_t bins = 1024;
    float innerLow = 0;  // bin k spans innerLow + [k, k + 1) width
    float width = 1;
    std::array<std::array<float, 2>, bins> outer{};
};
/// Those of (h, s) (fromVolume false) or of (rho, e).
const LiquidBounds& liquidBoundsOf(bool fromVolume);

/// Whether the bounds show that the liquid holds no state of a pair without a
/// FLAG: no bin that the inner value reaches, within what a state keeps of
/// it, holds the outer value.
bool liquidHoldsNoState(const Search& search, const PairProblem& pair);

// ---------------------------------------------------------------- mixture

/// The lever rule of the two-phase set: (vapour - liquid) times the fraction
/// plus liquid.
float lever(float liquid, float vapour, float fraction);

/// Where a mixture value lies between the phases.
float leverFraction(float liquid, float vapour, float mixture);

/// The state of FLAG 3 in the mixture.
RegionResult mixturePair(Search& search, const PairProblem& pair);

/// The bounds of the four saturated values a pair without a FLAG reads in the
/// mixture (the two its quality comes from, then the two its other value is
/// the lever of), over each interval of a fine logarithmic grid of the
/// pressure range: the least and greatest of each fit at the interval's ends,
/// at points inside it and on both sides of each piece end in it, widened by
/// the largest step between neighbouring ones where the fit turns back in the
/// interval and by a millionth of the value where it does not. Each interval
/// is the union of `split` finer ones, whose bounds tell a liquid or a
/// vapour beside the line from the saturated phase at the same value.
struct SaturatedBounds {
    static constexpr std::size_t groups = 48;
    static constexpr std::size_t perGroup = 12;
    static constexpr std::size_t intervals = groups * perGroup;
    static constexpr std::size_t split = 8;
    static constexpr std::size_t fine = intervals * split;
    std::array<float, intervals + 1> P{};
    std::array<std::array<float, 4>, intervals> low{};
    std::array<std::array<float, 4>, intervals> high{};
    // The finer intervals: fineP[i * split] is P[i]; kept on the heap, as
    // they are large.
    std::vector<float> fineP;
    std::vector<std::array<float, 4>> fineLow;
    std::vector<std::array<float, 4>> fineHigh;
    // The same over each group of perGroup intervals.
    std::array<std::array<float, 4>, groups> groupLow{};
    std::array<std::array<float, 4>, groups> groupHigh{};
};
/// Those of (h, s) (fromVolume false) or of (rho, e).
const SaturatedBounds& saturatedBoundsOf(bool fromVolume);

/// Whether the bounds show that the mixture holds no state of a pair without
/// a FLAG at the search's tolerance: at no pressure of the range does its
/// quality lie inside the dome with the lever value within what a state
/// keeps of the known one.
bool mixtureHoldsNoState(const Search& search, const PairProblem& pair);

// ---------------------------------------------------------------- outcome

/// The phase an imposed Phase stands for (NoState for Any).
Region regionOf(Phase phase);

/// The outcome from the regions searched; `primary` is the region whose state
/// is returned when it has one (the region rule, or the imposed phase).
InversionOutcome decide(const std::array<RegionResult, 3>& results, Region primary, Phase phase,
                        float tolerance, const RegionResult*& chosen);

/// The solver's line of a NoState answer without a jump to name.
std::string_view limitText(Limit limit);

/// The line of a jump: the value in its gap, or the state at one end.
std::string jumpText(const RegionResult& r, JumpSide side);

/// The line of an Ambiguous answer.
std::string ambiguityText(const InversionOutcome& outcome);

/// A record that holds no state: the known values and the volume stay, the
/// rest carries no number.
void markNoState(StateRecord& record);

}  // namespace h2oprops::bracketed
