// Where the residuals of the bracketed search may jump: the piece ends of the
// fits they call, read from the fits' own tables, in the unknown of each search.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "h2oprops/correlations/correlation.h"
#include "h2oprops/correlations/piece_ends.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/bracketed_regions.h"

namespace h2oprops::bracketed {

// The name of a fit as its warnings and the correlation table spell it.
std::string_view fitName(Correlation fit) {
    switch (fit) {
        case Correlation::PSAT:
            return "PSAT";
        case Correlation::TSAT:
            return "TSAT";
        case Correlation::VF:
            return "VF";
        case Correlation::HF:
            return "HF";
        case Correlation::SF:
            return "SF";
        case Correlation::DF:
            return "DF";
        case Correlation::VG:
            return "VG";
        case Correlation::HG:
            return "HG";
        case Correlation::SG:
            return "SG";
        case Correlation::DG:
            return "DG";
        case Correlation::HFSUB:
            return "HFSUB";
        case Correlation::SFSUB:
            return "SFSUB";
        case Correlation::DFSUB:
            return "DFSUB";
        case Correlation::HGSUB:
            return "HGSUB";
        case Correlation::SGSUB:
            return "SGSUB";
        case Correlation::DGSUP:
            return "DGSUP";
        case Correlation::VFSUB:
            return "VFSUB";
        case Correlation::VGSUB:
            return "VGSUB";
        default:
            return "A FIT";
    }
}

void sortByPlace(Boundaries& all) {
    std::sort(all.begin(), all.end(),
              [](const Boundary& a, const Boundary& b) { return a.below < b.below; });
}

// The piece ends of fits of the pressure, where the unknown is the pressure.
Boundaries pressureBoundaries(std::initializer_list<Correlation> fits) {
    Boundaries all;
    for (const Correlation fit : fits) {
        for (const PieceEnd& end : pieceEnds(fit)) all.push_back({end.last, end.first, fit});
    }
    sortByPlace(all);
    return all;
}

// The first temperature whose saturation pressure lies in the piece after
// `end`, from bisection over the floats (PSAT rises with the temperature);
// NaN where no temperature of the saturation line reaches it.
float firstTemperatureBeyond(const PieceEnd& end) {
    MessageLine quiet;
    auto beyond = [&](float T) { return !(PSAT(T, quiet) < end.first); };
    float lo = temperatureLow;
    float hi = 373.0f;  // the highest temperature of the saturation line
    if (beyond(lo) || !beyond(hi)) return notANumber;
    while (adjacentFloat(lo, 1) < hi) {
        const float mid = std::bit_cast<float>(static_cast<std::uint32_t>(
            (std::uint64_t{std::bit_cast<std::uint32_t>(lo)} + std::bit_cast<std::uint32_t>(hi)) /
            2));
        if (beyond(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return hi;
}

// Where a subcooled fit of the temperature may jump: the piece ends of the
// saturation pressure, and the temperatures at which that pressure passes a
// piece end of the saturated-liquid value the fit starts from.
Boundaries liquidTemperatureBoundaries(std::initializer_list<Correlation> bases) {
    Boundaries all;
    for (const PieceEnd& end : pieceEnds(Correlation::PSAT)) {
        all.push_back({end.last, end.first, Correlation::PSAT});
    }
    for (const Correlation base : bases) {
        for (const PieceEnd& end : pieceEnds(base)) {
            const float T = firstTemperatureBeyond(end);
            if (!std::isnan(T)) all.push_back({adjacentFloat(T, -1), T, base});
        }
    }
    sortByPlace(all);
    return all;
}

const BoundaryTables& boundaryTables() {
    static const BoundaryTables tables{
        liquidTemperatureBoundaries({Correlation::DF}),
        liquidTemperatureBoundaries({Correlation::HF}),
        pressureBoundaries({Correlation::TSAT, Correlation::VG}),
        pressureBoundaries({Correlation::TSAT, Correlation::HG}),
        pressureBoundaries({Correlation::TSAT, Correlation::HG, Correlation::VG}),
        pressureBoundaries({Correlation::HF, Correlation::HG, Correlation::VF, Correlation::VG}),
        liquidTemperatureBoundaries({Correlation::SF}),
        liquidTemperatureBoundaries({Correlation::HF, Correlation::DF}),
        pressureBoundaries({Correlation::TSAT, Correlation::SG}),
        pressureBoundaries({Correlation::TSAT, Correlation::HG, Correlation::VG}),
        pressureBoundaries({Correlation::TSAT, Correlation::HG, Correlation::SG}),
        pressureBoundaries({Correlation::HF, Correlation::HG, Correlation::SF, Correlation::SG}),
    };
    return tables;
}

}  // namespace h2oprops::bracketed
