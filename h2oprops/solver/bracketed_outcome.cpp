// The outcome of a bracketed inversion from what the regions hold: which
// state is returned, whether others are named, and the solver's line; and the
// names front ends write.
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "h2oprops/solver/bracketed_regions.h"

namespace h2oprops::bracketed {

// Two results are one state when both pressure and temperature agree. The window is measured from
// the values of `a`, and a NaN in either result makes the comparison false, so such a result never
// matches.
bool sameState(const RegionResult& a, const RegionResult& b, float tolerance) {
    auto near = [&](float x, float y) {
        // The window is twice the tolerance relative to x: at x = 300 and a tolerance of 1e-6 it
        // is 0.0006. The floor below keeps it from shrinking under the rounding of a float when
        // the tolerance is very small or x is zero.
        Ext close = 2.0L * ext(tolerance) * magnitude(x);
        const Ext floor = 8.0L * spacingAt(x);
        if (!(close > floor)) close = floor;
        return magnitude(ext(x) - ext(y)) <= close;
    };
    return near(a.P, b.P) && near(a.T, b.T);
}

// Flags are only ever set here, so adding a region twice changes nothing, and a region outside the
// three phases leaves the set as it was.
void addPhase(PhaseSet& set, Region region) {
    switch (region) {
        case Region::Subcooled:
            set.liquid = true;
            break;
        case Region::Saturated:
            set.mixture = true;
            break;
        case Region::Superheated:
            set.vapour = true;
            break;
        default:
            break;
    }
}

// Phase::Any names no single region and falls to NoState, so the primary region of a free search
// has to come from the region rule.
Region regionOf(Phase phase) {
    switch (phase) {
        case Phase::Liquid:
            return Region::Subcooled;
        case Phase::Mixture:
            return Region::Saturated;
        case Phase::Vapour:
            return Region::Superheated;
        default:
            return Region::NoState;
    }
}

// The views point at string literals and stay valid for the whole run. A limit without a case of
// its own, such as Limit::None, gets the bare text with no reason.
std::string_view limitText(Limit limit) {
    switch (limit) {
        case Limit::PressureLow:
            return " NO STATE WITHIN THE LIMITS: PRESSURE BELOW 0.002 MPa";
        case Limit::PressureHigh:
            return " NO STATE WITHIN THE LIMITS: PRESSURE ABOVE 21.5 MPa";
        case Limit::TemperatureLow:
            return " NO STATE WITHIN THE LIMITS: TEMPERATURE BELOW 18 deg C";
        case Limit::TemperatureHigh:
            return " NO STATE WITHIN THE LIMITS: TEMPERATURE ABOVE 450 deg C";
        case Limit::SaturationLine:
            return " NO STATE WITHIN THE LIMITS: PAIR BEYOND THE SATURATION LINE";
        case Limit::FitRange:
            return " NO STATE WITHIN THE LIMITS: LIQUID ABOVE 357.03 deg C";
        case Limit::FitJump:
            return " NO STATE WITHIN THE LIMITS: A FIT JUMPS OVER THE PAIR";
        default:
            return " NO STATE WITHIN THE LIMITS";
    }
}

// " h FALLS IN A JUMP OF HFSUB AT 310.79 deg C: 1403.33 TO 1404.82", or for
// the state at one end of it " STATE BELOW A JUMP OF HFSUB AT 310.79 deg C:
// h 1403.33".
std::string jumpText(const RegionResult& r, JumpSide side) {
    // Correlation::count stands for a fit that was not set; the name then comes from the boundary
    // at which the jump lies.
    const Correlation fit = r.fit != Correlation::count ? r.fit : r.jump.at.source;
    char place[32];
    std::snprintf(place, sizeof place, "%.5g %s", static_cast<double>(r.jump.at.above),
                  r.pressureUnknown ? "MPa" : "deg C");
    char values[48];
    std::string text;
    if (r.atJump) {
        // Every side other than Above, Any included, reports the lower end, and the wording below
        // makes the same choice, so value and text agree.
        const Point& end = side == JumpSide::Above ? r.jump.above : r.jump.below;
        std::snprintf(values, sizeof values, "%.6g", static_cast<double>(end.value));
        text = side == JumpSide::Above ? " STATE ABOVE" : " STATE BELOW";
        text += " A JUMP OF " + std::string(fitName(fit)) + " AT " + place + ": " +
                std::string(r.known) + " " + values;
    } else {
        // The values are printed in stored order, below then above, and are not sorted by size.
        std::snprintf(values, sizeof values, "%.6g TO %.6g",
                      static_cast<double>(r.jump.below.value),
                      static_cast<double>(r.jump.above.value));
        text = " " + std::string(r.known) + " FALLS IN A JUMP OF " + std::string(fitName(fit)) +
               " AT " + place + ": " + values;
    }
    return text;
}

// Several states in the phase and another in the vapour give " AMBIGUOUS: SEVERAL STATES OF THIS
// PHASE; ALSO VAPOUR". With no other phase the semicolon would end the text, so the loop at the
// end strips it.
std::string ambiguityText(const InversionOutcome& outcome) {
    std::string text = " AMBIGUOUS:";
    if (outcome.severalInPhase) text += " SEVERAL STATES OF THIS PHASE;";
    if (!outcome.others.empty()) {
        text += " ALSO";
        if (outcome.others.liquid) text += " LIQUID";
        if (outcome.others.mixture) text += " MIXTURE";
        if (outcome.others.vapour) text += " VAPOUR";
    }
    while (!text.empty() && text.back() == ';') text.pop_back();
    return text;
}

template <class Group, std::size_t... I>
Group filled(float value, std::index_sequence<I...>) {
    // The comma operator drops each index and leaves `value`, so a pack of three indices expands
    // to Group{value, value, value}.
    return Group{((void)I, value)...};
}

// Every member of a group of values set to `value`; the groups hold floats only.
template <class Group>
Group filledWith(float value) {
    // The size over that of a float is the number of initialisers, 12 bytes giving three. A member
    // of another type would break that count, and this check on the total size alone need not
    // catch it.
    static_assert(sizeof(Group) % sizeof(float) == 0);
    return filled<Group>(value, std::make_index_sequence<sizeof(Group) / sizeof(float)>());
}

// A record that holds no state: the known values and the volume stay, the rest
// carries no number.
void markNoState(StateRecord& record) {
    // The flag and the properties are copied first, because the whole group is overwritten before
    // the known members are put back.
    const std::int32_t flag = record.flag;
    const PropertyValues known = record.properties;
    record.properties = filledWith<PropertyValues>(notANumber);
    record.derivatives = filledWith<DerivativeValues>(notANumber);
    record.transport = filledWith<TransportValues>(notANumber);
    record.properties.volume = known.volume;
    record.properties.psatOfT = known.psatOfT;
    record.properties.tsatOfP = known.tsatOfP;
    // The flag tells which pair was given: 3 keeps rho and h, 4 rho and pressure, 5 rho and
    // temperature, 6 h and pressure, 7 h and temperature. The unknown ones of these four become
    // NaN.
    if (flag == 3 || flag == 4 || flag == 5) record.properties.rho = known.rho;
    if (flag == 3 || flag == 6 || flag == 7) record.properties.h = known.h;
    if (flag == 3 || flag == 5 || flag == 7) record.pressure = notANumber;
    if (flag == 3 || flag == 4 || flag == 6) record.temperature = notANumber;
    record.region = Region::NoState;
}

// The outcome from the regions searched; `primary` is the region whose state
// is returned when it has one (the region rule, or the imposed phase).
InversionOutcome decide(const std::array<RegionResult, 3>& results, Region primary, Phase phase,
                        float tolerance, const RegionResult*& chosen) {
    // `chosen` is set to point into `results`, so the array must outlive its use by the caller; it
    // stays null when no state is returned.
    InversionOutcome outcome;
    chosen = nullptr;
    const RegionResult* rule = nullptr;
    for (const RegionResult& r : results) {
        if (r.region == primary) rule = &r;
    }
    if (rule != nullptr && rule->count > 0) chosen = rule;
    // Only a free search may fall back to another region, and then the first in array order that
    // has a state wins. An imposed phase without a state ends as NoState even if another region
    // holds one.
    if (chosen == nullptr && phase == Phase::Any) {
        for (const RegionResult& r : results) {
            if (r.count > 0) {
                chosen = &r;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        outcome.outcome = Outcome::NoState;
        // The limit reported is that of the primary region, whatever stopped the others.
        outcome.limit = rule != nullptr ? rule->limit : Limit::None;
        return outcome;
    }
    if (phase == Phase::Any) {
        for (const RegionResult& r : results) {
            if (&r == chosen || r.count == 0) continue;
            // A state on the saturation line can be found from both sides and is not ambiguous. A
            // region with several states is named even if one of them matches, since the rest
            // differ.
            if (r.count == 1 && sameState(r, *chosen, tolerance)) continue;
            addPhase(outcome.others, r.region);
        }
    }
    outcome.severalInPhase = chosen->count > 1;
    if (outcome.severalInPhase || !outcome.others.empty()) outcome.outcome = Outcome::Ambiguous;
    return outcome;
}

}  // namespace h2oprops::bracketed

namespace h2oprops {

// Without a default case a compiler can warn of an enumerator left out; the return after the
// switch serves values outside the enumeration.
std::string_view outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Found:
            return "found";
        case Outcome::NoState:
            return "no-state";
        case Outcome::Ambiguous:
            return "ambiguous";
        case Outcome::NotConverged:
            return "not-converged";
    }
    return "unknown";
}

std::string_view phaseName(Phase phase) {
    switch (phase) {
        case Phase::Any:
            return "any";
        case Phase::Liquid:
            return "liquid";
        case Phase::Mixture:
            return "mixture";
        case Phase::Vapour:
            return "vapour";
    }
    return "unknown";
}

// Unlike the other names, a limit without a case gives an empty string, so Limit::None reads as no
// limit at all.
std::string_view limitName(Limit limit) {
    switch (limit) {
        case Limit::PressureLow:
            return "pressure-low";
        case Limit::PressureHigh:
            return "pressure-high";
        case Limit::TemperatureLow:
            return "temperature-low";
        case Limit::TemperatureHigh:
            return "temperature-high";
        case Limit::SaturationLine:
            return "saturation-line";
        case Limit::FitRange:
            return "fit-range";
        case Limit::FitJump:
            return "fit-jump";
        default:
            return "";
    }
}

std::string_view sideName(JumpSide side) {
    switch (side) {
        case JumpSide::Any:
            return "any";
        case JumpSide::Below:
            return "below";
        case JumpSide::Above:
            return "above";
    }
    return "unknown";
}

std::string_view methodName(InversionMethod method) {
    return method == InversionMethod::Bracketed ? "bracketed" : "newton";
}

}  // namespace h2oprops
