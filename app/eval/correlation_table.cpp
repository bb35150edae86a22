// The name table of the correlations. Names are the routines' own; a request
// must spell them exactly so.
#include <algorithm>
#include <array>

#include "app/eval/batch.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"

namespace h2oprops::batch {
namespace {

constexpr Correlation of(std::string_view name, float (*f)(float, MessageLine&)) {
    return Correlation{name, f, nullptr};
}

constexpr Correlation of(std::string_view name, float (*f)(float, float, MessageLine&)) {
    return Correlation{name, nullptr, f};
}

constexpr std::array table{
    // Saturation curve and its slopes.
    of("PSAT", PSAT),
    of("TSAT", TSAT),
    of("DPDT", DPDT),
    of("DTDP", DTDP),
    // Saturated liquid, of the pressure.
    of("VF", VF),
    of("HF", HF),
    of("SF", SF),
    of("DF", DF),
    of("CPF", CPF),
    of("VISCF", VISCF),
    of("DVFDP", DVFDP),
    of("DHFDP", DHFDP),
    of("DSFDP", DSFDP),
    // Saturated vapour, of the pressure.
    of("VG", VG),
    of("HG", HG),
    of("SG", SG),
    of("DG", DG),
    of("CPG", CPG),
    of("VISCG", VISCG),
    of("DVGDP", DVGDP),
    of("DHGDP", DHGDP),
    of("DSGDP", DSGDP),
    // Subcooled liquid, of pressure and temperature.
    of("VFSUB", VFSUB),
    of("HFSUB", HFSUB),
    of("SFSUB", SFSUB),
    of("DFSUB", DFSUB),
    of("CPFSUB", CPFSUB),
    of("DHFSUBDP", DHFSUBDP),
    of("DHFSUBDT", DHFSUBDT),
    of("DDFSUBDP", DDFSUBDP),
    of("DDFSUBDT", DDFSUBDT),
    of("DSFSUBDP", DSFSUBDP),
    of("DSFSUBDT", DSFSUBDT),
    // Superheated vapour, of pressure and temperature.
    of("VGSUB", VGSUB),
    of("HGSUB", HGSUB),
    of("SGSUB", SGSUB),
    of("DGSUP", DGSUP),
    of("CPGSUB", CPGSUB),
    of("DHGSUBDP", DHGSUBDP),
    of("DHGSUBDT", DHGSUBDT),
    of("DDGSUPDP", DDGSUPDP),
    of("DDGSUPDT", DDGSUPDT),
    of("DSGSUBDP", DSGSUBDP),
    of("DSGSUBDT", DSGSUBDT),
};

}  // namespace

std::span<const Correlation> correlations() {
    return table;
}

const Correlation* findCorrelation(std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const Correlation& c) { return c.name == name; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace h2oprops::batch
