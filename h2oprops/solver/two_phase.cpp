// The saturated two-phase state at a given pressure.
//
// The liquid and vapour columns hold the saturated-line fits at P; the mixture
// follows from whichever of density, enthalpy, quality or void fraction is
// known, by the lever rule on specific volume (quality) or on density (void).
// Nothing is limited to [0, 1]: a known value outside the two phases gives the
// straight-line extrapolation, and a zero divisor gives the IEEE result.
//
// Every correlation may leave its range warning in the message line, so the
// calls below keep their order; some fits are called a second time where the
// value enters a second formula, and the last warning written is the one shown.
#include <string_view>

#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/solver/phase_rules.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

constexpr std::string_view liquidAssumed = " PHASE QUANTITIES CALCULATED BASED ON X=0";

// Second choices: which mixture value the caller put into the record.
enum Choice : std::int32_t {
    dummy = 0,
    knownDensity = 1,
    knownEnthalpy = 2,
    knownQuality = 3,
    knownVoid = 4,
};

// A mixture value on the line between the phases: (vapour - liquid) times the
// fraction plus liquid, with the fraction a quality or a void fraction.
float lever(float liquid, float vapour, float fraction) {
    return store((ext(vapour) - ext(liquid)) * ext(fraction) + ext(liquid));
}

// Where a mixture value lies on that line: (liquid - mixture) / (liquid -
// vapour), the quality from v or the void fraction from rho.
float leverFraction(float liquid, float vapour, float mixture) {
    return store((ext(liquid) - ext(mixture)) / (ext(liquid) - ext(vapour)));
}

float reciprocal(float x) {
    return store(1.0L / ext(x));
}

// The mixture values of the intensive column from the known one.
void mixture(StateRecord& record, std::int32_t choice) {
    PropertyValues& p = record.properties;
    switch (choice) {
        case dummy:
            // Only P (or T) is known: the state is taken as saturated liquid.
            p.quality = 0;
            p.voidFraction = 0;
            p.rho = p.rhoLiquid;
            p.v = p.vLiquid;
            p.h = p.hLiquid;
            p.e = p.eLiquid;
            p.s = p.sLiquid;
            record.solverMessage.write(liquidAssumed);
            return;
        case knownDensity:
            p.voidFraction = leverFraction(p.rhoLiquid, p.rhoVapour, p.rho);
            p.v = reciprocal(p.rho);
            p.quality = leverFraction(p.vLiquid, p.vVapour, p.v);
            p.h = lever(p.hLiquid, p.hVapour, p.quality);
            break;
        case knownEnthalpy:
            p.quality = store((ext(p.h) - ext(p.hLiquid)) / (ext(p.hVapour) - ext(p.hLiquid)));
            p.v = lever(p.vLiquid, p.vVapour, p.quality);
            p.rho = reciprocal(p.v);
            p.voidFraction = leverFraction(p.rhoLiquid, p.rhoVapour, p.rho);
            break;
        case knownQuality:
            p.v = lever(p.vLiquid, p.vVapour, p.quality);
            p.rho = reciprocal(p.v);
            p.voidFraction = leverFraction(p.rhoLiquid, p.rhoVapour, p.rho);
            p.h = lever(p.hLiquid, p.hVapour, p.quality);
            break;
        case knownVoid:
            p.rho = lever(p.rhoLiquid, p.rhoVapour, p.voidFraction);
            p.v = reciprocal(p.rho);
            p.quality = leverFraction(p.vLiquid, p.vVapour, p.v);
            p.h = lever(p.hLiquid, p.hVapour, p.quality);
            break;
        default:
            // Not a choice: the mixture values stay as they were.
            return;
    }
    // The given enthalpy, or the one just found, stays; e and s follow X.
    p.e = lever(p.eLiquid, p.eVapour, p.quality);
    p.s = lever(p.sLiquid, p.sVapour, p.quality);
}

}  // namespace

namespace context {

void evaluateTwoPhase(StateRecord& record, float P, std::int32_t choice, Calculation& calc) {
    PropertyValues& p = record.properties;
    DerivativeValues& d = record.derivatives;
    TransportValues& t = record.transport;

    // Phase values on the saturation line.
    p.vLiquid = VF(P, calc);
    p.vVapour = VG(P, calc);
    p.hLiquid = HF(P, calc);
    p.hVapour = HG(P, calc);
    p.sLiquid = SF(P, calc);
    p.sVapour = SG(P, calc);

    // e = h - P v; MPa times m^3/kg is MJ/kg, hence 1000 for kJ/kg.
    p.eLiquid = store(ext(HF(P, calc)) - ext(P) * ext(p.vLiquid) * 1000.0f);
    p.eVapour = store(ext(HG(P, calc)) - ext(P) * ext(p.vVapour) * 1000.0f);

    p.rhoVapour = reciprocal(p.vVapour);
    p.rhoLiquid = reciprocal(p.vLiquid);

    mixture(record, choice);

    // Mass, enthalpy, energy and entropy held in the volume.
    p.mass = store(ext(p.rho) * ext(p.volume));
    p.enthalpyTotal = store(ext(p.rho) * ext(p.volume) * ext(p.h));
    p.energyTotal = store(ext(p.e) * ext(p.mass));
    p.entropyTotal = store(ext(p.s) * ext(p.mass));

    // Slopes of the saturation curve; dPsat/dT at the saturation temperature of P.
    p.tsatOfP = TSAT(P, calc);
    d.dtsatDp = DTDP(P, calc);
    d.dpsatDt = DPDT(p.tsatOfP, calc);

    // Phase derivatives along the saturation line. Along it T follows P, so
    // each temperature derivative is the pressure derivative times dPsat/dT.
    d.dhDpLiquid = DHFDP(P, calc);
    const float dvf = DVFDP(P, calc);
    d.drhoDpLiquid = store(-(ext(DVFDP(P, calc)) * ext(p.rhoLiquid) * ext(p.rhoLiquid)));
    d.dsDpLiquid = DSFDP(P, calc);
    d.dhDpVapour = DHGDP(P, calc);
    const float dvg = DVGDP(P, calc);
    d.drhoDpVapour = store(-(ext(DVGDP(P, calc)) * ext(p.rhoVapour) * ext(p.rhoVapour)));
    d.dsDpVapour = DSGDP(P, calc);
    d.dhDtLiquid = store(ext(DHFDP(P, calc)) * ext(d.dpsatDt));
    d.drhoDtLiquid = store(ext(d.drhoDpLiquid) * ext(d.dpsatDt));
    d.dhDtVapour = store(ext(DHGDP(P, calc)) * ext(d.dpsatDt));
    d.drhoDtVapour = store(ext(d.drhoDpVapour) * ext(d.dpsatDt));
    d.dsDtLiquid = store(ext(DSFDP(P, calc)) * ext(d.dpsatDt));
    d.dsDtVapour = store(ext(DSGDP(P, calc)) * ext(d.dpsatDt));

    // Mixture derivatives: h and s at constant mixture density, the density at
    // constant mixture enthalpy; moving along the line takes the phase slopes
    // and the shift of the lever as v of the phases changes.
    const Ext X = ext(p.quality);
    const Ext liquidShare = 1.0L - X;
    const Ext vfg = ext(p.vVapour) - ext(p.vLiquid);
    const Ext hfg = ext(p.hVapour) - ext(p.hLiquid);
    const Ext sfg = ext(p.sVapour) - ext(p.sLiquid);
    const Ext leverShift = X * (ext(dvg) - ext(dvf)) + ext(dvf);
    d.dhDp =
        store(ext(d.dhDpLiquid) * liquidShare - (hfg / vfg) * leverShift + ext(d.dhDpVapour) * X);
    d.dsDp =
        store(ext(d.dsDpLiquid) * liquidShare - (sfg / vfg) * leverShift + ext(d.dsDpVapour) * X);
    const float dvdp =
        store(liquidShare * ext(dvf) -
              ((ext(d.dhDpVapour) - ext(d.dhDpLiquid)) * X + ext(d.dhDpLiquid)) * (vfg / hfg) +
              X * ext(dvg));
    d.drhoDp = store(-(ext(p.rho) * ext(p.rho) * ext(dvdp)));
    d.drhoDt = store(ext(d.drhoDp) * ext(d.dpsatDt));
    d.dhDt = store(ext(d.dhDp) * ext(d.dpsatDt));
    d.dsDt = store(ext(d.dsDp) * ext(d.dpsatDt));

    // Pressure response of a closed volume:
    // dP = (cM dM + cH dH + cV dV) / (cG Mg + cF Mf).
    d.dpCoefMass = store(ext(p.hVapour) * ext(p.vLiquid) - ext(p.hLiquid) * ext(p.vVapour));
    d.dpCoefEnthalpy = store(vfg);
    d.dpCoefVolume = store(ext(p.hLiquid) - ext(p.hVapour));
    d.dpCoefVapourMass = store(ext(d.dpCoefEnthalpy) * ext(d.dhDpVapour) - hfg * ext(dvg));
    d.dpCoefLiquidMass = store(ext(d.dpCoefEnthalpy) * ext(d.dhDpLiquid) - hfg * ext(dvf));

    // dP and dT from dRho and dh; T follows P along the line.
    const float den = store(liquidShare * ext(d.dpCoefLiquidMass) + X * ext(d.dpCoefVapourMass));
    d.dpDrho = store(-((ext(p.v) * ext(p.v) * ext(d.dpCoefVolume)) / ext(den)));
    d.dpDh = store(ext(d.dpCoefEnthalpy) / ext(den));
    d.dtDrho = store(ext(d.dpDrho) * ext(d.dtsatDp));
    d.dtDh = store(ext(d.dpDh) * ext(d.dtsatDp));

    // Expansion 1/v dv/dT = -1/rho drho/dT; compressibility per Pa (1e-6 per MPa).
    t.beta = store(-(ext(d.drhoDt) / ext(p.rho)));
    t.betaLiquid = store(-(ext(d.drhoDtLiquid) / ext(p.rhoLiquid)));
    t.betaVapour = store(-(ext(d.drhoDtVapour) / ext(p.rhoVapour)));
    t.kappa = store((ext(d.drhoDp) / ext(p.rho)) * 1e-6f);
    t.kappaLiquid = store((ext(d.drhoDpLiquid) / ext(p.rhoLiquid)) * 1e-6f);
    t.kappaVapour = store((ext(d.drhoDpVapour) / ext(p.rhoVapour)) * 1e-6f);

    t.cpLiquid = CPF(P, calc);
    t.cpVapour = CPG(P, calc);
    t.cp = store(liquidShare * ext(t.cpLiquid) + ext(t.cpVapour) * X);
    const float Tk = store(ext(p.tsatOfP) + 273.16f);
    t.cvLiquid = isochoricHeat(t.cpLiquid, t.betaLiquid, p.vLiquid, Tk, t.kappaLiquid);
    t.cvVapour = isochoricHeat(t.cpVapour, t.betaVapour, p.vVapour, Tk, t.kappaVapour);
    t.cv = store(liquidShare * ext(t.cvLiquid) + ext(t.cvVapour) * X);

    t.muLiquid = VISCF(P, calc);
    t.muVapour = VISCG(P, calc);
    t.mu = store(liquidShare * ext(t.muLiquid) + X * ext(t.muVapour));

    // The mixture's sound speed comes from its own derivatives, not a mean.
    t.soundLiquid = soundSpeed(t.cpLiquid, Tk, d.drhoDpLiquid, p.vLiquid, d.drhoDtLiquid);
    t.soundVapour = soundSpeed(t.cpVapour, Tk, d.drhoDpVapour, p.vVapour, d.drhoDtVapour);
    t.sound = soundSpeed(t.cp, Tk, d.drhoDp, p.v, d.drhoDt);
}

}  // namespace context

void evaluateTwoPhase(StateRecord& record, float P, std::int32_t choice, MessageLine& messages) {
    Calculation calc(messages);
    evaluateTwoPhase(record, P, choice, calc);
}

}  // namespace h2oprops
