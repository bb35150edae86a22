// Pairs at the places where a fit of the inversions passes from one piece to
// the next, read from the fits' own tables: for FLAG 4 and 6 the subcooled
// fits of the temperature (the pieces of PSAT, and the temperatures whose
// saturation pressure ends a piece of DF or HF), for FLAG 5 and 7 the
// superheated fits of the pressure (the pieces of TSAT, VG and HG), for FLAG 3
// the vapour of an enthalpy (TSAT, VG, HG), the mixture of a density (the
// pieces of HF, HG, VF and VG) and the liquid of an enthalpy (the
// temperatures whose saturation pressure ends a piece of HF, where HFSUB
// jumps and DFSUB does not). At each
// place the fit's values on the two sides give the cases: the known value
// inside the jump, and just outside it on both sides. A jump against the
// fit's own slope leaves a gap with no state; one along it a band in which
// the known value is met on both sides. Shared by the test and the program
// that writes the comparison table.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/piece_ends.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "h2oprops/solver/bracketed.h"

namespace h2oprops::jumps {

/// What a case should answer with its phase imposed.
enum class Expect {
    Found,    ///< the one state, on the side the known value lies
    Gap,      ///< no state, limit FitJump
    Several,  ///< ambiguous, several states in the phase, one on each side
};

struct Case {
    std::int32_t flag;
    float known;  // the P (FLAG 4, 6), T (FLAG 5, 7) or density (FLAG 3)
    float value;  // the density or enthalpy
    float below;  // the unknown on the two sides of the piece end
    float above;
    Expect expect;
    bool belowSide;  // Found: the state lies below the piece end
    std::string where;
    // FLAG 3: the vapour of a known enthalpy (value: the density), or the
    // mixture of a known density (value: the enthalpy).
    bool vapourOfEnthalpy = false;
    // FLAG 3: the liquid of a known density (value: the enthalpy), whose inner
    // search meets the jump of HFSUB in the temperature (below, above).
    bool liquidOfDensity = false;
    float pressure = 0;  // of that liquid
};

inline float nextFloat(float x, int direction) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) +
                                static_cast<std::uint32_t>(direction));
}

// The first temperature whose saturation pressure lies past `P`.
inline float temperatureOfPressure(float P) {
    MessageLine quiet;
    float lo = 18.0f;
    float hi = 373.0f;
    if (!(PSAT(lo, quiet) < P) || PSAT(hi, quiet) < P) return NAN;
    while (nextFloat(lo, 1) < hi) {
        const float mid = std::bit_cast<float>(static_cast<std::uint32_t>(
            (std::uint64_t{std::bit_cast<std::uint32_t>(lo)} + std::bit_cast<std::uint32_t>(hi)) /
            2));
        (PSAT(mid, quiet) < P ? lo : hi) = mid;
    }
    return hi;
}

struct Place {
    float below;
    float above;
    std::string fit;
};

inline std::vector<Place> liquidPlaces(Correlation base, const char* baseName) {
    std::vector<Place> places;
    for (const PieceEnd& end : pieceEnds(Correlation::PSAT)) {
        places.push_back({end.last, end.first, "PSAT"});
    }
    for (const PieceEnd& end : pieceEnds(base)) {
        const float T = temperatureOfPressure(end.first);
        if (!std::isnan(T)) places.push_back({nextFloat(T, -1), T, baseName});
    }
    return places;
}

inline std::vector<Place> vapourPlaces(Correlation base, const char* baseName) {
    std::vector<Place> places;
    for (const PieceEnd& end : pieceEnds(Correlation::TSAT)) {
        places.push_back({end.last, end.first, "TSAT"});
    }
    for (const PieceEnd& end : pieceEnds(base)) places.push_back({end.last, end.first, baseName});
    return places;
}

// How often the fit crosses `value` in [lo, hi], from a dense scan (on a
// logarithmic scale for pressures). A case counts only where the crossings on
// the two sides of the piece end are those its kind has, so that a value met
// again far away (the fits are not monotonic everywhere) is left out.
template <class Fit>
int crossings(Fit& fit, double value, float lo, float hi, bool logarithmic) {
    constexpr int points = 2000;
    double previous = NAN;
    int count = 0;
    for (int i = 0; i <= points; ++i) {
        const double t = static_cast<double>(i) / points;
        const float x = i == points   ? hi
                        : logarithmic ? static_cast<float>(lo * std::pow(hi / lo, t))
                                      : static_cast<float>(lo + (hi - lo) * t);
        const double f = static_cast<double>(fit(x)) - value;
        if (i > 0 && (f < 0) != (previous < 0)) ++count;
        previous = f;
    }
    return count;
}

// The three or four cases of one place of a fit with the slope `rising`.
template <class Fit>
void addCases(std::vector<Case>& out, std::int32_t flag, float known, const Place& place,
              bool rising, Fit fit, const std::string& name, float lo, float hi) {
    const float vb = fit(place.below);
    const float va = fit(place.above);
    const double jump = static_cast<double>(va) - static_cast<double>(vb);
    // A jump within rounding of the values is no jump to test.
    if (!(std::fabs(jump) > 1e-4 * std::fabs(static_cast<double>(vb)))) return;
    const bool gap = (jump > 0) == rising;
    // An enthalpy above 3000 kJ/kg is calculated as 3000, another pair.
    if ((flag == 6 || flag == 7) && std::fmax(vb, va) + std::fabs(jump) > 3000.0) return;
    const std::string where =
        name + " " + std::to_string(known) + " at " + place.fit + " " + std::to_string(place.below);
    const bool logarithmic = flag == 5 || flag == 7;
    auto add = [&](double value, Expect expect, bool belowSide, const char* what) {
        const float v = static_cast<float>(value);
        const int below = crossings(fit, v, lo, place.below, logarithmic);
        const int above = crossings(fit, v, place.above, hi, logarithmic);
        const bool clean = expect == Expect::Gap       ? below + above == 0
                           : expect == Expect::Several ? below == 1 && above == 1
                                                       : below + above == 1;
        if (!clean) return;
        out.push_back(
            {flag, known, v, place.below, place.above, expect, belowSide, where + " " + what});
    };
    const double mid = 0.5 * (static_cast<double>(vb) + static_cast<double>(va));
    add(mid, gap ? Expect::Gap : Expect::Several, true, "inside");
    // Just outside the jump: a quarter of it beyond the nearer value, where
    // the one state lies on that value's side.
    const double step = 0.25 * std::fabs(jump);
    const double low = std::fmin(vb, va) - step;
    const double high = std::fmax(vb, va) + step;
    // A rising fit meets a value below both sides before the piece end, a
    // falling one after it, whichever way it jumps.
    const bool lowBelow = rising;
    add(low, Expect::Found, lowBelow, "below the jump");
    add(high, Expect::Found, !lowBelow, "above the jump");
}

/// Every case of FLAG 4 to 7 at the fits' piece ends.
inline std::vector<Case> cases() {
    std::vector<Case> out;
    MessageLine m;
    const float pressures[] = {0.1f, 0.5f, 2.0f, 5.0f, 10.838f, 12.0f, 15.0f, 17.0f, 19.0f};
    for (const float P : pressures) {
        const float top = std::fmin(TSAT(P, m), 357.03f);
        for (const auto& [flag, base, name] :
             {std::tuple{4, Correlation::DF, "DF"}, std::tuple{6, Correlation::HF, "HF"}}) {
            for (const Place& place : liquidPlaces(base, name)) {
                if (!(place.below > 18.0f && place.above < top)) continue;
                auto fit = [&, flag = flag](float T) {
                    return flag == 4 ? DFSUB(P, T, m) : HFSUB(P, T, m);
                };
                addCases(out, flag, P, place, flag == 6, fit, "liquid P", 18.0f, top);
            }
        }
    }
    const float temperatures[] = {120.0f, 150.0f, 200.0f, 218.0f, 250.0f,
                                  300.0f, 340.0f, 380.0f, 420.0f};
    for (const float T : temperatures) {
        const float top = std::fmin(PSAT(T, m), 21.5f);
        for (const auto& [flag, base, name] :
             {std::tuple{5, Correlation::VG, "VG"}, std::tuple{7, Correlation::HG, "HG"}}) {
            for (const Place& place : vapourPlaces(base, name)) {
                // The superheated fits take their values at 0.085 (0.075) MPa
                // below that pressure and at 18 MPa above it.
                if (!(place.below > 0.085f && place.above < top && place.above < 18.0f)) continue;
                auto fit = [&, flag = flag](float P) {
                    return flag == 5 ? DGSUP(P, T, m) : HGSUB(P, T, m);
                };
                addCases(out, flag, T, place, flag == 5, fit, "vapour T", 0.002f, top);
            }
        }
    }
    // FLAG 3 in the liquid: at the pressures of the FLAG 6 cases up to 18 MPa
    // (above it the liquid fits are evaluated at 18 MPa, so that every
    // pressure up to 21.5 MPa holds the pair), where HFSUB jumps at a
    // temperature whose saturation pressure ends a piece of HF and DFSUB does
    // not, the enthalpies of FLAG 6 with the density of the liquid of each
    // (for one inside the jump, the density at the piece end). At the piece
    // ends of PSAT both fits move, and the pair is met at a nearby pressure.
    for (const float P : pressures) {
        if (!(P < 18.0f)) continue;
        const float top = std::fmin(TSAT(P, m), 357.03f);
        for (const Place& place : liquidPlaces(Correlation::HF, "HF")) {
            if (place.fit != "HF" || !(place.below > 18.0f && place.above < top)) continue;
            const float rhoBelow = DFSUB(P, place.below, m);
            if (std::fabs(DFSUB(P, place.above, m) - rhoBelow) > 1e-6f * rhoBelow) continue;
            auto fit = [&](float T) { return HFSUB(P, T, m); };
            std::vector<Case> liquid;
            addCases(liquid, 3, P, place, true, fit, "liquid P", 18.0f, top);
            for (Case& c : liquid) {
                // The temperature of the enthalpy on the case's side (HFSUB
                // rises with T), by bisection.
                float T = place.below;
                if (c.expect == Expect::Found) {
                    float lo = c.belowSide ? 18.0f : place.above;
                    float hi = c.belowSide ? place.below : top;
                    for (int i = 0; i < 60; ++i) {
                        const float mid = 0.5f * (lo + hi);
                        (HFSUB(P, mid, m) < c.value ? lo : hi) = mid;
                    }
                    T = lo;
                }
                c.known = DFSUB(P, T, m);
                c.liquidOfDensity = true;
                c.pressure = P;
                out.push_back(c);
            }
        }
    }
    // FLAG 3 in the vapour: at a fixed enthalpy the density of the vapour of
    // that enthalpy rises with the pressure, through TSAT, HG and VG.
    for (const float h : {2750.0f, 2800.0f, 2900.0f}) {
        // The superheated temperature of h at P, by bisection (HGSUB rises
        // with T); NaN where h lies below the saturated vapour's.
        auto temperatureOf = [&](float P) {
            float lo = TSAT(P, m);
            float hi = 450.0f;
            if (!(HGSUB(P, lo, m) <= h && HGSUB(P, hi, m) >= h)) return NAN;
            for (int i = 0; i < 60; ++i) {
                const float mid = 0.5f * (lo + hi);
                (HGSUB(P, mid, m) < h ? lo : hi) = mid;
            }
            return lo;
        };
        auto fit = [&](float P) { return DGSUP(P, temperatureOf(P), m); };
        // The pressures at which the vapour of h exists, up to 18 MPa.
        float hi = 0.085f;
        for (int i = 1; i <= 2000; ++i) {
            const float P = static_cast<float>(0.085 * std::pow(18.0 / 0.085, i / 2000.0));
            if (std::isnan(temperatureOf(P))) break;
            hi = P;
        }
        const std::size_t first = out.size();
        for (const Place& place : vapourPlaces(Correlation::VG, "VG")) {
            if (!(place.below > 0.085f && place.above < hi)) continue;
            addCases(out, 3, h, place, true, fit, "vapour h", 0.085f, hi);
        }
        for (const PieceEnd& end : pieceEnds(Correlation::HG)) {
            const Place place{end.last, end.first, "HG"};
            if (!(place.below > 0.085f && place.above < hi)) continue;
            addCases(out, 3, h, place, true, fit, "vapour h", 0.085f, hi);
        }
        for (std::size_t i = first; i < out.size(); ++i) out[i].vapourOfEnthalpy = true;
    }
    // FLAG 3 in the mixture: at a fixed density the mixture enthalpy rises
    // with the pressure, through HF, HG and the quality from VF and VG.
    const float densities[] = {2.0f, 10.0f, 50.0f, 200.0f, 500.0f};
    for (const float rho : densities) {
        auto quality = [&](float P) {
            const double vf = VF(P, m);
            return (vf - 1.0 / rho) / (vf - static_cast<double>(VG(P, m)));
        };
        auto fit = [&](float P) {
            const double hf = HF(P, m);
            return static_cast<float>((static_cast<double>(HG(P, m)) - hf) * quality(P) + hf);
        };
        // The mixture of this density lies inside the dome from the lowest
        // pressure up to where it meets a saturated phase.
        float hi = 0.002f;
        for (int i = 1; i <= 2000; ++i) {
            const float P = static_cast<float>(0.002 * std::pow(21.5 / 0.002, i / 2000.0));
            const double x = quality(P);
            if (!(x >= 0 && x <= 1)) break;
            hi = P;
        }
        const std::pair<Correlation, const char*> fits[] = {{Correlation::HF, "HF"},
                                                            {Correlation::HG, "HG"},
                                                            {Correlation::VF, "VF"},
                                                            {Correlation::VG, "VG"}};
        for (const auto& [fitOfP, name] : fits) {
            for (const PieceEnd& end : pieceEnds(fitOfP)) {
                const Place place{end.last, end.first, name};
                if (!(place.below > 0.002f && place.above < hi)) continue;
                addCases(out, 3, rho, place, true, fit, "mixture rho", 0.002f, hi);
            }
        }
    }
    return out;
}

/// The answer to a case with its phase imposed and the side given.
struct Answer {
    InversionOutcome outcome;
    StateRecord record;
};

inline Answer solve(const Case& c, JumpSide side) {
    StateRecord record;
    record.flag = c.flag;
    const bool pressureKnown = c.flag == 4 || c.flag == 6;
    record.pressure = pressureKnown ? c.known : 0.0f;
    record.temperature = pressureKnown || c.flag == 3 ? 0.0f : c.known;
    record.properties.volume = 1.0f;
    if (c.flag == 3) {
        record.properties.rho = c.vapourOfEnthalpy ? c.value : c.known;
        record.properties.h = c.vapourOfEnthalpy ? c.known : c.value;
    } else if (c.flag == 4 || c.flag == 5) {
        record.properties.rho = c.value;
    } else {
        record.properties.h = c.value;
    }
    record.tolerance = 1e-6f;
    MessageLine messages;
    const Phase phase = c.flag == 3 ? (c.vapourOfEnthalpy  ? Phase::Vapour
                                       : c.liquidOfDensity ? Phase::Liquid
                                                           : Phase::Mixture)
                                    : (pressureKnown ? Phase::Liquid : Phase::Vapour);
    Answer answer;
    answer.outcome = solveStateBracketed(record, phase, side, messages);
    answer.record = record;
    return answer;
}

/// The unknown of an answer.
inline float unknownOf(const Case& c, const StateRecord& r) {
    return c.flag == 4 || c.flag == 6 || c.liquidOfDensity ? r.temperature : r.pressure;
}

/// Whether the answers to the case are the right ones: the outcome and the
/// reason, and for states the side of the piece end they lie on.
inline bool right(const Case& c, std::string& why) {
    const Answer any = solve(c, JumpSide::Any);
    const float x = unknownOf(c, any.record);
    switch (c.expect) {
        case Expect::Found: {
            const bool side = c.belowSide ? !(x > c.below) : !(x < c.above);
            // The liquid of a density has its own pressure, not another's.
            const bool own = !c.liquidOfDensity ||
                             std::fabs(any.record.pressure - c.pressure) <= 1e-3f * c.pressure;
            if (any.outcome.outcome != Outcome::Found || !side || !own) {
                why = "expected found on the " + std::string(c.belowSide ? "low" : "high") +
                      " side, got " + std::string(outcomeName(any.outcome.outcome)) + " at " +
                      std::to_string(x);
                return false;
            }
            return true;
        }
        case Expect::Gap: {
            const std::string message(any.record.solverMessage.trimmed());
            const bool named = message.find("FALLS IN A JUMP OF") != std::string::npos;
            if (any.outcome.outcome != Outcome::NoState || any.outcome.limit != Limit::FitJump ||
                !named) {
                why = "expected no-state fit-jump, got " +
                      std::string(outcomeName(any.outcome.outcome)) + " " +
                      std::string(limitName(any.outcome.limit)) + " '" + message + "'";
                return false;
            }
            // The states at the two ends of the jump, on request.
            const Answer low = solve(c, JumpSide::Below);
            const Answer high = solve(c, JumpSide::Above);
            if (low.outcome.outcome != Outcome::Found || unknownOf(c, low.record) != c.below ||
                high.outcome.outcome != Outcome::Found || unknownOf(c, high.record) != c.above) {
                why = "the states at the ends of the jump are not the ends";
                return false;
            }
            return true;
        }
        case Expect::Several: {
            const Answer low = solve(c, JumpSide::Below);
            const Answer high = solve(c, JumpSide::Above);
            const bool marked =
                any.outcome.outcome == Outcome::Ambiguous && any.outcome.severalInPhase;
            const bool sides =
                !(unknownOf(c, low.record) > c.below) && !(unknownOf(c, high.record) < c.above);
            if (!marked || !sides) {
                why = "expected several states on the two sides, got " +
                      std::string(outcomeName(any.outcome.outcome)) + " at " +
                      std::to_string(unknownOf(c, low.record)) + " and " +
                      std::to_string(unknownOf(c, high.record));
                return false;
            }
            return true;
        }
    }
    return false;
}

}  // namespace h2oprops::jumps
