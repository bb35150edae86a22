// The context of one calculation: its message line, its power, and the values
// it has already computed.
//
// A state evaluates the same correlation on the same argument many times: the
// saturation pressure of T inside every subcooled fit, the saturation
// temperature of P inside every superheated one, the saturated-line values and
// slopes that a property shares with its derivatives. The caller owns one
// Calculation for the duration of one calculation and passes it down; each
// correlation called through it is computed once per argument and then reused.
//
// Reuse is exact. A correlation is a pure function of its arguments, and its
// whole effect on the message line is the last warning it writes (writing
// replaces the line). So the context keeps, next to each value, the warning its
// evaluation left, and a reuse writes that warning again, just as the repeated
// call would. Nothing outlives the Calculation: there is no cache across
// calculations and no global or thread-local state.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "h2oprops/correlations/double_bounded.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/precision.h"

namespace h2oprops {

/// Every correlation a Calculation can hold a value of.
enum class Correlation : std::uint8_t {
    PSAT,
    TSAT,
    DPDT,
    DTDP,
    VF,
    HF,
    SF,
    DF,
    CPF,
    VISCF,
    DVFDP,
    DHFDP,
    DSFDP,
    VG,
    HG,
    SG,
    DG,
    CPG,
    VISCG,
    DVGDP,
    DHGDP,
    DSGDP,
    VFSUB,
    HFSUB,
    SFSUB,
    DFSUB,
    CPFSUB,
    DHFSUBDP,
    DHFSUBDT,
    DDFSUBDP,
    DDFSUBDT,
    DSFSUBDP,
    DSFSUBDT,
    VGSUB,
    HGSUB,
    SGSUB,
    DGSUP,
    CPGSUB,
    DHGSUBDP,
    DHGSUBDT,
    DDGSUPDP,
    DDGSUPDT,
    DSGSUBDP,
    DSGSUBDT,
    count
};

/// A set of correlations, one bit each (bit `Correlation` value): the fits a
/// caller asks a calculation to evaluate for the property set of its state.
using FitSet = std::uint64_t;
static_assert(static_cast<std::size_t>(Correlation::count) <= 64);
inline constexpr FitSet allFits = ~FitSet{0};
constexpr FitSet fitBit(Correlation which) {
    return FitSet{1} << static_cast<unsigned>(which);
}

/// A caller's way to stop a long iteration: `stop(context)` is asked every
/// `interruptionPeriod` iterations, and true ends the iteration where it is.
/// A caller that stops one discards its state.
struct Interruption {
    bool (*stop)(void* context) = nullptr;
    void* context = nullptr;
};
inline constexpr std::int32_t interruptionPeriod = 4096;

/// A fit's value and its partial derivative with respect to the unknown of an
/// iteration, at one iterate: the two floats one pass of a Newton iteration takes.
struct ValueAndSlope {
    float value;
    float slope;
};

/// The distinct warnings that the calculations of one caller heard, each
/// with a bit of its own in the order first heard, so that the warnings of
/// one calculation are a set of bits. A warning is a constant of its fit, so
/// the book keeps a view of it. It holds 64; a warning beyond them has no bit.
class WarningBook {
  public:
    static constexpr std::size_t capacity = 64;

    /// The bit of `warning`, given one if it is new; 0 when the book is full.
    std::uint64_t bitOf(std::string_view warning);

    std::size_t size() const { return size_; }
    std::string_view text(std::size_t index) const { return texts_[index]; }

    /// Whether no two warnings of `bits` are of one correlation. A warning
    /// names its correlation first (" VGSUB: PRESSURE ..."), and its place
    /// in a list is that correlation's place in the table; two of one
    /// correlation would be listed in the order a calculation heard them,
    /// which a set does not keep.
    bool oneOfEachCorrelation(std::uint64_t bits) const {
        std::uint64_t groups = 0;
        for (std::uint64_t shared = bits & sharesCorrelation_; shared != 0; shared &= shared - 1) {
            const std::uint64_t group = bit(group_[std::countr_zero(shared)]);
            if ((groups & group) != 0) return false;
            groups |= group;
        }
        return true;
    }

  private:
    static constexpr std::uint64_t bit(std::size_t index) { return std::uint64_t{1} << index; }

    void add(std::string_view warning);

    // Where a text was met, and its warning.
    struct Place {
        const char* text = nullptr;
        std::size_t size = 0;
        std::uint8_t index = 0;
    };
    static constexpr std::size_t slotCount = 2 * capacity;
    static std::size_t slotOf(const char* text) {
        const std::uint64_t address = reinterpret_cast<std::uintptr_t>(text);
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15u) >> 57) % slotCount;
    }

    static std::string_view correlationOf(std::string_view warning) {
        const std::size_t first = warning.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        return warning.substr(first, warning.find(':', first) - first);
    }

    std::array<std::string_view, capacity> texts_;
    // Each warning's group: the first warning of its correlation.
    std::array<std::uint8_t, capacity> group_{};
    std::uint64_t sharesCorrelation_ = 0;
    std::size_t size_ = 0;
    std::array<Place, slotCount> places_{};
    std::size_t placesTaken_ = 0;
};

/// What one calculation heard, as bits of the caller's book; `complete` is
/// false once a warning found the book full.
struct HeardWarnings {
    WarningBook* book = nullptr;
    std::uint64_t bits = 0;
    bool complete = true;

    void add(std::string_view warning) {
        const std::uint64_t bit = book->bitOf(warning);
        bits |= bit;
        if (bit == 0) complete = false;
    }
};

namespace context {

/// Unrounded slopes that a property and its derivatives share: the superheat
/// slopes of the enthalpy, density and entropy at one (p, t), and the decaying
/// term of the enthalpy slope at one t (kept with p = 0).
enum class SharedSlope : std::uint8_t { FH, FD, FS, decay, count };

/// Powers that a fit keeps for the fit of its slope (precision.h, KeptPower):
/// the saturation pressure's for DPDT, the liquid enthalpy's for DHFDP.
enum class SharedPower : std::uint8_t { PSAT, HF, count };

/// Whether a calculation reuses the values it has computed. Without reuse
/// every call computes again, as the library did before it had the context;
/// the benchmarks measure that against the reuse, in one run.
enum class Reuse { On, Off };

class Calculation {
  public:
    explicit Calculation(MessageLine& messages, PowerKind power = defaultPower,
                         Reuse reuse = Reuse::On)
        : messages_(&messages), power_(power), reuse_(reuse) {}

    Calculation(const Calculation&) = delete;
    Calculation& operator=(const Calculation&) = delete;

    /// The line the correlations write their warnings to. They write through
    /// `warn`, so that the calculation knows the warning each value leaves.
    MessageLine& messages() { return *messages_; }

    /// Writes a correlation's warning on the line, replacing what it held.
    /// Every warning is a constant of its fit (a literal, never blank), so the
    /// calculation keeps a view of it rather than a copy.
    void warn(std::string_view warning) {
        messages_->write(warning);
        lastWarning_ = warning;
        ++warnings_;
        if (heard_ != nullptr) heard_->push_back(warning);
        if (heardSet_ != nullptr) heardSet_->add(warning);
    }

    /// From now on every warning written is also added to `heard`, for a
    /// caller that wants each of them and not only the last the line keeps.
    void listen(std::vector<std::string_view>& heard) { heard_ = &heard; }

    /// The same as a set: every warning written from now on is added to
    /// `heard`, as a bit of its book; nothing is allocated.
    void listen(HeardWarnings& heard) { heardSet_ = &heard; }

    /// The fits the property set of the state evaluates (all unless a caller
    /// asks for fewer); the values that need a fit left out are not computed.
    void restrictFits(FitSet fits) { fits_ = fits; }
    bool evaluates(Correlation which) const { return (fits_ & fitBit(which)) != 0; }

    /// Whether the caller asked to stop: true once its interruption said so.
    void setInterruption(Interruption interruption) { interruption_ = interruption; }
    bool interrupted() {
        if (!interrupted_ && interruption_.stop != nullptr) {
            interrupted_ = interruption_.stop(interruption_.context);
        }
        return interrupted_;
    }
    /// An iteration's check, every interruptionPeriod iterations.
    bool interruptedAt(std::int32_t iteration) {
        return iteration % interruptionPeriod == 0 && interrupted();
    }

    /// The power of every formula of this calculation.
    PowerKind power() const { return power_; }

    /// Whether this calculation reuses the values it has computed.
    bool reuses() const { return reuse_ == Reuse::On; }

    /// How many correlation values this calculation computed, and how many
    /// times it reused one instead of computing it again.
    std::size_t computed() const { return computed_; }
    std::size_t reused() const { return reused_; }

    /// The value of correlation `which` at (a, b) (b is 0 for a function of
    /// one argument): `compute()` the first time, the kept value afterwards,
    /// with the warning of the first evaluation written again either way.
    template <class Compute>
    float once(Correlation which, float a, float b, Compute&& compute) {
        if (reuse_ == Reuse::Off) {
            ++computed_;
            return compute();
        }
        const std::uint32_t ka = std::bit_cast<std::uint32_t>(a);
        const std::uint32_t kb = std::bit_cast<std::uint32_t>(b);
        const std::size_t index = static_cast<std::size_t>(which);
        for (std::size_t w = 0; w < filled_[index]; ++w) {
            const Kept& kept = kept_[index][w];
            if (kept.a == ka && kept.b == kb) {
                if (kept.warningSize > 0) warn(kept.warning());
                ++reused_;
                return kept.value;
            }
        }
        ++computed_;

        // The evaluation writes on the caller's line; whether it wrote at all
        // is told by the count of warnings, and the last one written is the
        // one it leaves.
        const std::uint32_t before = warnings_;
        const float value = compute();

        Kept& kept = kept_[index][next_[index]];
        next_[index] = static_cast<std::uint8_t>((next_[index] + 1) % wayCount);
        if (filled_[index] < wayCount) ++filled_[index];
        kept.a = ka;
        kept.b = kb;
        kept.value = value;
        const std::string_view warning = warnings_ != before ? lastWarning_ : std::string_view{};
        kept.warningText = warning.data();
        kept.warningSize = static_cast<std::uint32_t>(warning.size());
        return value;
    }

    /// The unrounded slope `which` at (p, t) in the number type E of the
    /// formula asking: `compute()` the first time, the kept value afterwards.
    /// A slope writes no warning, and each number type keeps its own value.
    template <class E, class Compute>
    E slope(SharedSlope which, float p, float t, Compute&& compute) {
        if (reuse_ == Reuse::Off) return compute();
        const std::uint32_t kp = std::bit_cast<std::uint32_t>(p);
        const std::uint32_t kt = std::bit_cast<std::uint32_t>(t);
        KeptSlope& kept = slopes_[static_cast<std::size_t>(which)];
        if (!kept.keyed || kept.p != kp || kept.t != kt) {
            kept.keyed = true;
            kept.p = kp;
            kept.t = kt;
            kept.hasFast = false;
            kept.hasExact = false;
        }
        if constexpr (std::is_same_v<E, Bounded>) {
            if (!kept.hasFast) {
                const Bounded value = compute();
                kept.fastValue = value.value();
                kept.fastBound = value.bound();
                kept.hasFast = true;
            }
            return Bounded(kept.fastValue, kept.fastBound);
        } else {
            if (!kept.hasExact) {
                kept.exact = compute();
                kept.hasExact = true;
            }
            return kept.exact;
        }
    }

    /// Where the fits of one curve keep the power they share, or null when
    /// the calculation reuses nothing (every call then computes again).
    KeptPower* keptPower(SharedPower which) {
        if (reuse_ == Reuse::Off) return nullptr;
        return &powers_[static_cast<std::size_t>(which)];
    }

    /// The last double powers of a curve and of its slope (in that order),
    /// from which the next are found by a series (double_bounded.h). An
    /// anchor holds for any base, so a calculation that reuses nothing keeps
    /// these too.
    PowerAnchor* powerAnchors(SharedPower which) {
        return anchors_[static_cast<std::size_t>(which)].data();
    }

  private:
    // Two arguments per correlation: a state evaluates a few correlations at
    // two arguments (a limited copy of P, the moved pressure of the enthalpy
    // slope), and an iteration moves on to new ones.
    static constexpr std::size_t wayCount = 2;

    // Of plain members only, so that the array of them is left as it is when
    // a calculation begins. The warning is empty when the evaluation wrote none.
    struct Kept {
        std::uint32_t a;
        std::uint32_t b;
        float value;
        std::uint32_t warningSize;
        const char* warningText;

        std::string_view warning() const { return {warningText, warningSize}; }
    };

    // Only `keyed` is set up front (the rest is written before it is read).
    struct KeptSlope {
        bool keyed = false;
        bool hasFast;
        bool hasExact;
        std::uint32_t p;
        std::uint32_t t;
        Ext fastValue;
        double fastBound;
        Ext exact;
    };

    MessageLine* messages_;
    PowerKind power_;
    Reuse reuse_;
    FitSet fits_ = allFits;
    Interruption interruption_;
    bool interrupted_ = false;
    std::size_t computed_ = 0;
    std::size_t reused_ = 0;
    // The warnings written so far, and the last of them.
    std::uint32_t warnings_ = 0;
    std::string_view lastWarning_;
    std::vector<std::string_view>* heard_ = nullptr;
    HeardWarnings* heardSet_ = nullptr;
    // Only the counts are set up front, so that a calculation is cheap to
    // begin; a kept value is written before it is read.
    static constexpr std::size_t correlationCount = static_cast<std::size_t>(Correlation::count);
    std::uint8_t filled_[correlationCount]{};
    std::uint8_t next_[correlationCount]{};
    Kept kept_[correlationCount][wayCount];
    std::array<KeptSlope, static_cast<std::size_t>(SharedSlope::count)> slopes_;
    std::array<KeptPower, static_cast<std::size_t>(SharedPower::count)> powers_;
    std::array<std::array<PowerAnchor, 2>, static_cast<std::size_t>(SharedPower::count)> anchors_;
};

}  // namespace context

// The correlations that take a Calculation live in namespace context next to
// it, so that an unqualified call with a Calculation finds them while each name
// in namespace h2oprops still names a single function.
using context::Calculation;
using context::Reuse;
using context::SharedPower;

}  // namespace h2oprops
