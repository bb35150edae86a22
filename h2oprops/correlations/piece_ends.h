// Where the fits of one argument pass from one piece to the next. The pieces
// of a fit need not meet, so a fit may jump there, and with it every property
// built on it: a search that inverts a fit has to know these places to tell a
// jump from a state.
#pragma once

#include <span>

#include "h2oprops/correlations/calculation.h"

namespace h2oprops {

/// The last argument the lower piece owns and the first one the next piece
/// owns: two adjacent floats.
struct PieceEnd {
    float last;
    float first;
};

/// The piece ends of a fit of one argument (PSAT, TSAT and the saturated
/// values VF, HF, SF, DF, VG, HG, SG, DG), in increasing order, read from its
/// own table; empty for every other correlation.
std::span<const PieceEnd> pieceEnds(Correlation fit);

namespace detail {
// The ends of the tables of each file, for pieceEnds.
std::span<const PieceEnd> saturationPieceEnds(Correlation fit);
std::span<const PieceEnd> saturatedLiquidPieceEnds(Correlation fit);
std::span<const PieceEnd> saturatedVapourPieceEnds(Correlation fit);
}  // namespace detail

}  // namespace h2oprops
