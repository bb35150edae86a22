// The shared scheme of a correlation of one argument along the saturation line.
//
// A fit is a list of pieces in order of increasing argument, each owning a
// half-open or closed interval, and a range whose two bounds carry the value
// returned outside the range and the warning written then. One evaluator applies
// the range tests, the piece selection and the precision rule for every table.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "h2oprops/correlations/calculation.h"
#include "h2oprops/correlations/double_bounded.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/piece_ends.h"
#include "h2oprops/correlations/precision.h"

namespace h2oprops {

/// The formula of a clamped value: extended in, extended out. Clamps are
/// constants of the fit, evaluated with the C library's power on both paths.
using Form = Ext (*)(Ext x);

/// The formula of one piece, in the two number types of `storeFormula`.
using FastForm = Bounded (*)(const Bounded& x);

/// Which of two adjacent pieces owns their shared end.
enum class End {
    Open,    ///< x < upper: the end belongs to the next piece
    Closed,  ///< x <= upper: the end belongs to this piece
};

/// The piece's formula at an argument, rounded once with the power given.
using RoundedForm = float (*)(float x, PowerKind power);

/// The rounding of `Formula` at x as one function, with the formula compiled
/// into it (see `storeFormula`): the compiler sees that the argument is exact,
/// and no bounded value passes through memory on its way to the rounding test.
template <class Formula>
float roundedAt(float x, PowerKind power) {
    return storeFormula(power, [x](auto number) { return Formula{}(decltype(number)(ext(x))); });
}

/// The piece's formula at an argument on the fast path, with the power it
/// takes kept in, or taken from, the power kept beside it.
using SharedForm = float (*)(float x, KeptPower& kept);

/// The piece's formula at an argument in double precision (double_bounded.h),
/// its base's logarithm kept beside it and its power found from the fit's
/// last (double_bounded.h): false where that cannot decide the float.
using DoubleForm = bool (*)(float x, detail::DoubleLogarithm& log, PowerAnchor& anchor, float& out);

/// The mark of a piece that shares its power with the piece of the same
/// interval of another fit (a curve and its slope): the base is the same
/// expression of the argument and the exponents differ by one.
struct SharesPower {};
inline constexpr SharesPower sharesPower{};

/// One piece of a fit. The last piece of a table takes every x that no earlier
/// piece took, so its `upper` and `end` are not read.
struct Piece {
    float upper;
    End end;
    FastForm fast;
    Form exact;
    RoundedForm rounded;
    SharedForm shared = nullptr;
    DoubleForm inDouble = nullptr;

    /// `formula` is a captureless generic lambda (or another empty callable)
    /// of one extended argument; both number types are instantiated from it.
    template <class Formula>
    constexpr Piece(float upper_, End end_, Formula)
        : upper(upper_),
          end(end_),
          fast([](const Bounded& x) -> Bounded { return Formula{}(x); }),
          exact([](Ext x) -> Ext { return Formula{}(x); }),
          rounded(roundedAt<Formula>) {}

    /// A piece that shares its power: the formula is also instantiated with
    /// a base that knows where the power is kept, and in double precision
    /// with a base that knows where its logarithm is kept.
    template <class Formula>
    constexpr Piece(float upper_, End end_, SharesPower, Formula formula)
        : Piece(upper_, end_, formula) {
        shared = sharedAt<Formula>;
        inDouble = doubleAt<Formula>;
    }

    // By reference: a copy of an extended pair through a call would be stored
    // in pieces of ten bytes and loaded in sixteen, which stalls.
    Bounded operator()(const Bounded& x) const { return fast(x); }
    Ext operator()(Ext x) const { return exact(x); }
};

/// One end of the range of validity. Outside it the fit returns `clamped()`, or
/// the edge piece evaluated at `limit` when `clamped` is null, and writes the
/// warning. Both range tests are strict: x equal to the limit is in range.
struct Bound {
    float limit;
    Form clamped;
    std::string_view warning;
};

struct Fit {
    Bound lower;
    Bound upper;
    std::span<const Piece> pieces;
};

/// The float next to a positive x, toward zero (-1) or away from it (+1).
constexpr float adjacentFloat(float x, int direction) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(
        static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(x)) + direction));
}

/// The ends of a table of N pieces (of positive arguments), in increasing order.
template <std::size_t N>
constexpr std::array<PieceEnd, N - 1> pieceEndsOf(std::span<const Piece> pieces) {
    std::array<PieceEnd, N - 1> ends{};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const Piece& p = pieces[i];
        ends[i] = p.end == End::Closed ? PieceEnd{p.upper, adjacentFloat(p.upper, 1)}
                                       : PieceEnd{adjacentFloat(p.upper, -1), p.upper};
    }
    return ends;
}

/// The piece of `fit` that owns x (x is taken to lie in the range).
inline const Piece& pieceFor(const Fit& fit, float x) {
    const std::size_t last = fit.pieces.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const Piece& p = fit.pieces[i];
        if (p.end == End::Closed ? x <= p.upper : x < p.upper) return p;
    }
    return fit.pieces[last];
}

/// The place in its table of the piece of `fit` that owns x (in the range).
inline std::size_t pieceIndexFor(const Fit& fit, float x) {
    return static_cast<std::size_t>(&pieceFor(fit, x) - fit.pieces.data());
}

/// Whether x lies in the range of `fit`, where it writes no warning (false
/// for an undefined x, which the range tests do not catch).
inline bool inRange(const Fit& fit, float x) {
    return x >= fit.lower.limit && x <= fit.upper.limit;
}

/// A curve and its slope evaluated together inside the range, where neither
/// writes: the piece that owns x is found once for both (their tables have
/// the same intervals), and the slope takes the power the curve kept. The
/// same floats as the two evaluations, with nothing kept for reuse. False,
/// with nothing computed, outside the range or where the calculation does not
/// keep fast powers. Both are first evaluated in double precision with one
/// logarithm of their base, or each from its last power in the calculation
/// by a series (double_bounded.h); where either cannot decide
/// its float there, the two take the extended path with the kept power.
inline bool evaluateWithSlope(const Fit& curve, const Fit& slope, float x, Calculation& calc,
                              SharedPower which, ValueAndSlope& out) {
    if (!fastPowerBuilt || calc.power() != PowerKind::Fast || !inRange(curve, x)) return false;
    KeptPower* kept = calc.keptPower(which);
    if (kept == nullptr) return false;
    const std::size_t piece = pieceIndexFor(curve, x);
    const Piece& curvePiece = curve.pieces[piece];
    const Piece& slopePiece = slope.pieces[piece];
    // Whether a piece shares its power is not a constant the compiler can
    // check in every build (a function's address is not, with the
    // sanitizers), so it is asked here: a piece without it takes the two
    // evaluations.
    if (curvePiece.shared == nullptr || slopePiece.shared == nullptr) return false;
    detail::DoubleLogarithm log;
    PowerAnchor* anchors = calc.powerAnchors(which);
    if (curvePiece.inDouble(x, log, anchors[0], out.value) &&
        slopePiece.inDouble(x, log, anchors[1], out.slope)) {
        return true;
    }
    out.value = curvePiece.shared(x, *kept);
    out.slope = slopePiece.shared(x, *kept);
    return true;
}

/// True when two tables have the same number of pieces on the same intervals.
constexpr bool sameIntervals(std::span<const Piece> a, std::span<const Piece> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        if (a[i].upper != b[i].upper || a[i].end != b[i].end) return false;
    }
    return true;
}

/// What a fit evaluates at x: a clamped constant, or a piece at an argument.
struct Selection {
    Form clamped = nullptr;
    const Piece* piece = nullptr;
    float at = 0;

    /// The selected formula in the number type E, before the final rounding.
    template <class E>
    E value() const {
        return clamped ? E(clamped(0)) : (*piece)(E(ext(at)));
    }
};

/// Range tests first (lower, then upper), then the piece that owns x. A
/// failing range test writes its warning; an in-range call leaves the line as
/// it was.
inline Selection select(const Fit& fit, float x, Calculation& calc) {
    if (x < fit.lower.limit) {
        calc.warn(fit.lower.warning);
        if (fit.lower.clamped) return {fit.lower.clamped, nullptr, 0};
        return {nullptr, &fit.pieces.front(), fit.lower.limit};
    }
    if (x > fit.upper.limit) {
        calc.warn(fit.upper.warning);
        if (fit.upper.clamped) return {fit.upper.clamped, nullptr, 0};
        return {nullptr, &fit.pieces.back(), fit.upper.limit};
    }
    return {nullptr, &pieceFor(fit, x), x};
}

/// The fit's value at x, rounded to float once.
inline float evaluate(const Fit& fit, float x, Calculation& calc) {
    const Selection selection = select(fit, x, calc);
    if (selection.clamped) return store(selection.clamped(0));
    return selection.piece->rounded(selection.at, calc.power());
}

/// The same with the power of its pieces shared through `which`: the value is
/// the same float; where the piece shares its power and the calculation keeps
/// powers, the power its formula takes is kept, or a kept one is divided.
inline float evaluate(const Fit& fit, float x, Calculation& calc, SharedPower which) {
    const Selection selection = select(fit, x, calc);
    if (selection.clamped) return store(selection.clamped(0));
    const Piece& piece = *selection.piece;
    KeptPower* kept = calc.keptPower(which);
    if (piece.shared != nullptr && kept != nullptr && calc.power() == PowerKind::Fast) {
        return piece.shared(selection.at, *kept);
    }
    return piece.rounded(selection.at, calc.power());
}

/// x moved into the range of `fit` (the argument at which a clamped fit that is
/// the edge piece at the bound was evaluated).
inline float limitToRange(const Fit& fit, float x) {
    if (x < fit.lower.limit) return fit.lower.limit;
    if (x > fit.upper.limit) return fit.upper.limit;
    return x;
}

}  // namespace h2oprops
