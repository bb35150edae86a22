// The piece tables of the fits along the saturation line, by the name of the
// correlation that evaluates each, for tools that look at where a fit changes
// from one piece to the next (the accuracy report's table of jumps).
#pragma once

#include <span>
#include <string_view>

#include "h2oprops/correlations/correlation.h"

namespace h2oprops {

struct NamedFit {
    std::string_view name;  ///< the correlation, as in the catalogue
    const Fit* fit;
};

/// PSAT, TSAT, DPDT and DTDP.
std::span<const NamedFit> saturationCurveFits();
/// The saturated-liquid fits.
std::span<const NamedFit> saturatedLiquidFits();
/// The saturated-vapour fits.
std::span<const NamedFit> saturatedVapourFits();

}  // namespace h2oprops
