// The bracketed inversions of FLAG 3 to 7: the regions searched and put
// together into one outcome, and the final evaluation of the state found.
#include "h2oprops/solver/bracketed.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/bracket_search.h"
#include "h2oprops/solver/bracketed_regions.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/pairs.h"
#include "h2oprops/solver/phase_rules.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

using namespace bracketed;

// Whether Newton's branch test, h against the saturated enthalpies at the
// state's own pressure, puts a state of FLAG 3 into its region.
bool branchAgrees(Search& search, const RegionResult& r, float h) {
    const float hf = HF(r.P, search.calc);
    const float hg = HG(r.P, search.calc);
    switch (r.region) {
        case Region::Subcooled:
            return h < hf;
        case Region::Superheated:
            return h > hg;
        default:
            return !(h < hf) && !(h > hg);
    }
}

// The tolerance at which a search decides whether a pair has a state: a
// bracket this narrow leaves the residual of a state well inside what a root
// keeps, and that of a pole or a jump well outside.
constexpr float decidingTolerance = 1e-6f;

float searchTolerance(float tolerance) {
    // A tolerance of 0, a negative one or none narrows to adjacent floats.
    return tolerance > 0 ? tolerance : 0.0f;
}

/// What the searches of all wanted regions found.
struct Searched {
    std::array<RegionResult, 3> results;
    Region primary = Region::NoState;
    std::int32_t mixtureChoice = mixtureFromDensity;
};

// The three regions in their order (the line or the mixture, the liquid, the
// vapour), each searched where the phase wants it and left without a state
// where it does not.
template <class Mixture, class SinglePhase>
void searchThree(Phase phase, std::array<RegionResult, 3>& results, Mixture mixture,
                 SinglePhase single) {
    const Region imposed = regionOf(phase);
    auto wanted = [&](Region region) { return phase == Phase::Any || region == imposed; };
    auto skipped = [](Region region) {
        RegionResult none;
        none.region = region;
        return none;
    };
    results[0] = wanted(Region::Saturated) ? mixture() : skipped(Region::Saturated);
    results[1] = wanted(Region::Subcooled) ? single(Region::Subcooled) : skipped(Region::Subcooled);
    results[2] =
        wanted(Region::Superheated) ? single(Region::Superheated) : skipped(Region::Superheated);
}

// The three regions of a pair of FLAG 3, (h, s) or (rho, e).
void searchPairRegions(Search& search, const PairProblem& pair, Phase phase,
                       std::array<RegionResult, 3>& results) {
    searchThree(
        phase, results, [&] { return mixturePair(search, pair); },
        [&](Region region) { return singlePhasePair(search, pair, region); });
}

// Where no region holds a state, a region whose fit jumps over the pair is
// the one reported: its jump is why, not the bound another region reached.
void reportJump(const std::array<RegionResult, 3>& results, Region& primary) {
    for (const RegionResult& r : results) {
        if (r.count > 0) return;
    }
    for (const RegionResult& r : results) {
        if (r.limit == Limit::FitJump) {
            primary = r.region;
            return;
        }
    }
}

// The regions of a nested pair, (h, s) or (rho, e): the region that holds a
// state first (the mixture, the liquid, the vapour), or without one the
// region that came nearest, so that its bound is the one reported.
void searchNested(Search& search, const PairProblem& pair, Phase phase, Searched& searched) {
    const bool allRegions = phase == Phase::Any;
    std::array<RegionResult, 3>& results = searched.results;
    if (allRegions) {
        // A single phase whose fits give the inner value nowhere holds no
        // state: where another region holds one, what bound its search would
        // reach is not reported, and it is not searched.
        // So is a mixture whose saturated values hold the pair nowhere: its
        // search follows the single phases only where neither holds a state.
        const bool mixtureLater = mixtureHoldsNoState(search, pair);
        if (mixtureLater) {
            results[0] = RegionResult{};
            results[0].region = Region::Saturated;
        } else {
            results[0] = mixturePair(search, pair);
        }
        bool held = results[0].count > 0;
        const std::array<Region, 2> phases{Region::Subcooled, Region::Superheated};
        // The phases searched already (the parameter `searched` is the outcome).
        std::array<bool, 2> looked{};
        for (std::size_t i = 0; i < 2; ++i) {
            if (outOfPhase(pair, phases[i], search.tolerance)) continue;
            // A phase whose fits' bounds hold the pair nowhere, where another
            // region holds a state, is not searched either.
            if (held && (phases[i] == Region::Subcooled ? liquidHoldsNoState(search, pair)
                                                        : vapourHoldsNoState(search, pair))) {
                continue;
            }
            results[i + 1] = singlePhasePair(search, pair, phases[i]);
            looked[i] = true;
            held = held || results[i + 1].count > 0;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            if (looked[i]) continue;
            if (held) {
                results[i + 1] = RegionResult{};
                results[i + 1].region = phases[i];
            } else {
                results[i + 1] = singlePhasePair(search, pair, phases[i]);
            }
        }
        if (mixtureLater && !held) results[0] = mixturePair(search, pair);
    } else {
        searchPairRegions(search, pair, phase, results);
    }
    searched.primary = regionOf(phase);
    if (!allRegions) return;
    float nearest = infinity;
    for (const RegionResult& r : results) {
        if (r.count > 0) {
            searched.primary = r.region;
            return;
        }
        if (r.miss < nearest) {
            nearest = r.miss;
            searched.primary = r.region;
        }
    }
    reportJump(results, searched.primary);
}

// The regions of one unknown P or T: the line, the liquid, the vapour.
void searchOneUnknown(Search& search, const OneUnknown& problem, Phase phase, Searched& searched) {
    searchThree(
        phase, searched.results, [&] { return onLine(search, problem); },
        [&](Region region) { return singlePhase(search, problem, region); });
    searched.primary = phase == Phase::Any ? regionOnLineOf(fitsOf(problem.known), problem.Pline,
                                                            problem.K, search.calc)
                                           : regionOf(phase);
}

Searched searchRegions(Search& search, const StateRecord& record, Phase phase) {
    const std::int32_t flag = record.flag;
    const bool allRegions = phase == Phase::Any;
    const Region imposed = regionOf(phase);
    Searched searched;
    std::array<RegionResult, 3>& results = searched.results;
    Region& primary = searched.primary;
    primary = imposed;

    std::int32_t& mixtureChoice = searched.mixtureChoice;
    if (flag == 3) {
        const PairProblem pair{record.properties.rho, record.properties.h};
        searchPairRegions(search, pair, phase, results);
        if (allRegions) {
            // The region Newton's branch test gives a state at its own
            // pressure; without a state, the region that came nearest, so
            // that its bound is the one reported.
            primary = Region::NoState;
            for (const RegionResult& r : results) {
                if (r.count > 0 && branchAgrees(search, r, pair.h)) {
                    primary = r.region;
                    break;
                }
            }
            if (primary == Region::NoState) {
                float nearest = infinity;
                for (const RegionResult& r : results) {
                    if (r.count > 0) {
                        primary = r.region;
                        break;
                    }
                    if (r.miss < nearest) {
                        nearest = r.miss;
                        primary = r.region;
                    }
                }
                reportJump(results, primary);
            }
        }
    } else {
        OneUnknown problem{};
        problem.known = (flag == 4 || flag == 5) ? Quantity::Density : Quantity::Enthalpy;
        problem.temperatureUnknown = flag == 4 || flag == 6;
        problem.K =
            problem.known == Quantity::Density ? record.properties.rho : record.properties.h;
        problem.P = record.pressure;
        problem.T = record.temperature;
        problem.Pline =
            problem.temperatureUnknown ? record.pressure : PSAT(record.temperature, search.calc);
        if (problem.known == Quantity::Enthalpy) mixtureChoice = mixtureFromEnthalpy;
        searchOneUnknown(search, problem, phase, searched);
    }
    return searched;
}

// The result of the region whose limit a NoState answer reports.
const RegionResult* regionResult(const Searched& searched) {
    for (const RegionResult& r : searched.results) {
        if (r.region == searched.primary) return &r;
    }
    return nullptr;
}

// The solver's line of a state returned: the other states of an ambiguous
// answer, or the jump at whose end the state lies.
void writeStateLine(StateRecord& record, InversionOutcome& outcome, const RegionResult& chosen,
                    JumpSide side) {
    if (outcome.outcome == Outcome::Ambiguous) {
        record.solverMessage.write(ambiguityText(outcome));
    } else if (chosen.atJump) {
        outcome.limit = Limit::FitJump;
        record.solverMessage.write(jumpText(chosen, side));
    }
}

// The searches of every wanted region, again on a finer scan where the first
// finds no state, and again at the deciding tolerance where a loose one
// finds none: a bracket as wide as a loose tolerance may end where the
// residual is larger than a state keeps, though the pair has a state.
template <class SearchAll>
InversionOutcome searchUntilDecided(Search& search, Phase phase, SearchAll searchAll,
                                    Searched& searched, const RegionResult*& chosen) {
    InversionOutcome outcome;
    for (;;) {
        searched = searchAll();
        outcome = decide(searched.results, searched.primary, phase, search.tolerance, chosen);
        if (outcome.outcome == Outcome::NoState) {
            search.scanFactor = finerScan;
            searched = searchAll();
            outcome = decide(searched.results, searched.primary, phase, search.tolerance, chosen);
        }
        if (outcome.outcome != Outcome::NoState || !(search.tolerance > decidingTolerance)) break;
        search.tolerance = decidingTolerance;
        search.scanFactor = 1;
    }
    return outcome;
}

InversionOutcome solveBracketedInversion(StateRecord& record, Phase phase, JumpSide side,
                                         FitSet fits, Calculation& calc) {
    // The fits called at trial states write their warnings too; the line gets
    // back what the entered values left before the final evaluation writes.
    const MessageLine entered = calc.messages();
    Search search(searchTolerance(record.tolerance), side, calc);
    Searched searched;
    const RegionResult* chosen = nullptr;
    const InversionOutcome found = searchUntilDecided(
        search, phase, [&] { return searchRegions(search, record, phase); }, searched, chosen);
    InversionOutcome outcome = found;
    calc.messages() = entered;
    const std::int32_t mixtureChoice = searched.mixtureChoice;
    record.iterations = search.evaluations;
    if (outcome.outcome == Outcome::NoState) {
        markNoState(record);
        const RegionResult* rule = regionResult(searched);
        if (outcome.limit == Limit::FitJump && rule != nullptr) {
            record.solverMessage.write(jumpText(*rule, side));
        } else {
            record.solverMessage.write(limitText(outcome.limit));
        }
        return outcome;
    }

    // The final evaluation of the region found, as the Newton iteration ends,
    // of the fits asked for.
    calc.restrictFits(fits);
    record.pressure = chosen->P;
    record.temperature = chosen->T;
    record.region = chosen->region;
    switch (chosen->region) {
        case Region::Subcooled:
            context::evaluateSubcooled(record, chosen->P, chosen->T, calc);
            break;
        case Region::Superheated:
            context::evaluateSuperheated(record, chosen->P, chosen->T, calc);
            break;
        default:
            context::evaluateTwoPhase(record, chosen->P, mixtureChoice, calc);
            break;
    }
    writeStateLine(record, outcome, *chosen, side);
    return outcome;
}

}  // namespace

InversionOutcome solvePair(const PairEntry& entry, Phase phase, JumpSide side, StateRecord& record,
                           MessageLine& messages) {
    const PairInfo& pair = *entry.pair;
    float P = notANumber;
    float T = notANumber;
    float K = notANumber;
    for (const auto& [quantity, value] :
         {std::pair{pair.first, entry.first}, std::pair{pair.second, entry.second}}) {
        if (quantity == Quantity::Pressure) {
            P = value;
        } else if (quantity == Quantity::Temperature) {
            T = value;
        } else {
            K = value;
        }
    }
    // The known pressure or temperature is limited as every entered one is.
    const bool nested = pair.nested();
    const bool temperatureUnknown = pair.fixed == Quantity::Pressure;
    if (!nested && temperatureUnknown) clampPressure(P);
    if (!nested && !temperatureUnknown) clampTemperature(T);
    // A nested pair: the outer value and the inner one.
    const Quantity inner = pair.first == pair.matched ? pair.second : pair.first;
    const float outerValue = pair.first == pair.matched ? entry.first : entry.second;
    const float innerValue = pair.first == pair.matched ? entry.second : entry.first;

    messages.blank();
    InversionOutcome outcome;
    // A value that is no number holds no state (the keyword forms refuse it).
    if (!std::isfinite(entry.first) || !std::isfinite(entry.second)) {
        record = StateRecord{};
        record.properties.volume = entry.volume;
        markNoState(record);
        outcome.outcome = Outcome::NoState;
        record.solverMessage.write(limitText(Limit::None));
        return outcome;
    }
    Searched searched;
    const RegionResult* chosen = nullptr;
    std::int32_t evaluations = 0;
    {
        Calculation calc(messages);
        OneUnknown problem{};
        problem.known = pair.matched;
        problem.temperatureUnknown = temperatureUnknown;
        problem.K = K;
        problem.P = P;
        problem.T = T;
        problem.Pline = temperatureUnknown ? P : PSAT(T, calc);
        problem.asShown = true;
        Search search(searchTolerance(entry.tolerance), side, calc);
        const PairProblem both{outerValue, innerValue, pair.matched, inner, true};
        outcome = searchUntilDecided(
            search, phase,
            [&] {
                Searched one;
                if (nested) {
                    searchNested(search, both, phase, one);
                } else {
                    searchOneUnknown(search, problem, phase, one);
                }
                return one;
            },
            searched, chosen);
        evaluations = search.evaluations;
    }

    if (outcome.outcome == Outcome::NoState) {
        record = StateRecord{};
        record.properties.volume = entry.volume;
        record.tolerance = entry.tolerance;
        markNoState(record);
        record.pressure = P;
        record.temperature = T;
        for (const auto& [quantity, value] :
             {std::pair{pair.first, entry.first}, std::pair{pair.second, entry.second}}) {
            switch (quantity) {
                case Quantity::Density:
                    record.properties.rho = value;
                    break;
                case Quantity::Enthalpy:
                    record.properties.h = value;
                    break;
                case Quantity::Entropy:
                    record.properties.s = value;
                    break;
                case Quantity::Energy:
                    record.properties.e = value;
                    break;
                default:
                    break;
            }
        }
        record.iterations = evaluations;
        const RegionResult* rule = regionResult(searched);
        record.solverMessage.write(outcome.limit == Limit::FitJump && rule != nullptr
                                       ? jumpText(*rule, side)
                                       : std::string(limitText(outcome.limit)));
        messages.blank();
        return outcome;
    }

    // The state found, as its direct evaluation shows it.
    StateEntry direct;
    direct.volume = entry.volume;
    direct.pressure = chosen->P;
    if (chosen->region == Region::Saturated) {
        // The quality of the value the mixture is read from: the known one,
        // the enthalpy of (h, s), the volume of (rho, e).
        MessageLine quiet;
        Calculation calc(quiet);
        const bool fromVolume = nested && pair.matched == Quantity::Density;
        const PropertyFits& fits = fitsOf(nested ? inner : pair.matched);
        const float liquid = fromVolume ? VF(chosen->P, calc) : fits.liquidLine(chosen->P, calc);
        const float vapour = fromVolume ? VG(chosen->P, calc) : fits.vapourLine(chosen->P, calc);
        const float known = fromVolume ? store(1.0L / ext(outerValue)) : (nested ? innerValue : K);
        direct.flag = 1;
        direct.choice = 3;
        direct.choiceValue = leverFraction(liquid, vapour, known);
    } else {
        direct.flag = 0;
        direct.temperature = chosen->T;
    }
    record = StateRecord{};
    solveEntry(direct, record, messages);
    writeStateLine(record, outcome, *chosen, side);
    return outcome;
}

InversionOutcome solveStateBracketed(StateRecord& record, Phase phase, MessageLine& messages) {
    return solveStateBracketed(record, phase, JumpSide::Any, messages);
}

InversionOutcome solveStateBracketed(StateRecord& record, Phase phase, JumpSide side,
                                     MessageLine& messages) {
    return solveStateBracketed(record, phase, side, allFits, messages);
}

InversionOutcome solveStateBracketed(StateRecord& record, Phase phase, JumpSide side, FitSet fits,
                                     MessageLine& messages) {
    if (record.flag < 3 || record.flag > 7) {
        Calculation calc(messages);
        calc.restrictFits(fits);
        context::solveState(record, relaxationFactor, calc);
        return {};
    }
    Calculation calc(messages);
    context::startCalculation(record, calc);
    return solveBracketedInversion(record, phase, side, fits, calc);
}

}  // namespace h2oprops
