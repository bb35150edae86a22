/*
 * Sorts a one-argument fit into one of three families and passes the correlation on, since each
 * family's function covers several fits.
 */
#include "h2oprops/correlations/piece_ends.h"

namespace h2oprops {

std::span<const PieceEnd> pieceEnds(Correlation fit) {
    switch (fit) {
        case Correlation::PSAT:
        case Correlation::TSAT:
            return detail::saturationPieceEnds(fit);
        case Correlation::VF:
        case Correlation::HF:
        case Correlation::SF:
        case Correlation::DF:
            return detail::saturatedLiquidPieceEnds(fit);
        case Correlation::VG:
        case Correlation::HG:
        case Correlation::SG:
        case Correlation::DG:
            return detail::saturatedVapourPieceEnds(fit);
        // Any correlation without a case above lands here, and a loop over its empty span runs
        // zero times.
        default:
            return {};
    }
}

}  // namespace h2oprops
