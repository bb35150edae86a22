// Single-phase states given by pressure and temperature: compressed liquid and
// superheated vapour.
//
// The two sets are mirror images. The phase that exists takes the values of its
// single-phase fits, the other phase's column is zero, and the intensive column
// copies the phase. The fits are called in a fixed order (volume, enthalpy,
// entropy, the three temperature derivatives, the three pressure derivatives,
// the saturation slopes, specific heat, viscosity) because each may leave its
// range warning, and the last one written is the one shown.
#include "correlations/precision.h"
#include "correlations/saturated_liquid.h"
#include "correlations/saturated_vapour.h"
#include "correlations/saturation.h"
#include "correlations/subcooled_derivatives.h"
#include "correlations/subcooled_liquid.h"
#include "correlations/superheated_derivatives.h"
#include "correlations/superheated_vapour.h"
#include "solver/phase_rules.h"
#include "solver/solver.h"

namespace h2oprops {
namespace {

using StateFit = float (*)(float P, float T, MessageLine& messages);
using LineFit = float (*)(float P, MessageLine& messages);

// The fits of one phase, in the roles the property set gives them.
struct PhaseFits {
    StateFit volume;
    StateFit enthalpy;
    StateFit entropy;
    StateFit drhoDt;  // at constant P
    StateFit dhDt;
    StateFit dsDt;
    StateFit drhoDp;  // at constant T
    StateFit dhDp;
    StateFit dsDp;
    StateFit cp;
    LineFit viscosity;  // of the pressure only
    float qualityAndVoid;
};

constexpr PhaseFits subcooledFits{VFSUB,    HFSUB,    SFSUB,    DDFSUBDT, DHFSUBDT, DSFSUBDT,
                                  DDFSUBDP, DHFSUBDP, DSFSUBDP, CPFSUB,   VISCF,    0.0f};
constexpr PhaseFits superheatedFits{VGSUB,    HGSUB,    SGSUB,    DDGSUPDT, DHGSUBDT, DSGSUBDT,
                                    DDGSUPDP, DHGSUBDP, DSGSUBDP, CPGSUB,   VISCG,    1.0f};

// Where the values of one phase live in the record.
struct PhaseColumn {
    float PropertyValues::*v;
    float PropertyValues::*rho;
    float PropertyValues::*h;
    float PropertyValues::*s;
    float PropertyValues::*e;
    float DerivativeValues::*drhoDp;
    float DerivativeValues::*drhoDt;
    float DerivativeValues::*dhDp;
    float DerivativeValues::*dhDt;
    float DerivativeValues::*dsDp;
    float DerivativeValues::*dsDt;
    float DerivativeValues::*massCoefficient;  // closed-volume coefficient of its mass
    float TransportValues::*cp;
    float TransportValues::*mu;
    float TransportValues::*beta;
    float TransportValues::*kappa;
    float TransportValues::*sound;
    float TransportValues::*cv;
};

constexpr PhaseColumn liquidColumn{
    &PropertyValues::vLiquid,        &PropertyValues::rhoLiquid,
    &PropertyValues::hLiquid,        &PropertyValues::sLiquid,
    &PropertyValues::eLiquid,        &DerivativeValues::drhoDpLiquid,
    &DerivativeValues::drhoDtLiquid, &DerivativeValues::dhDpLiquid,
    &DerivativeValues::dhDtLiquid,   &DerivativeValues::dsDpLiquid,
    &DerivativeValues::dsDtLiquid,   &DerivativeValues::dpCoefLiquidMass,
    &TransportValues::cpLiquid,      &TransportValues::muLiquid,
    &TransportValues::betaLiquid,    &TransportValues::kappaLiquid,
    &TransportValues::soundLiquid,   &TransportValues::cvLiquid,
};

constexpr PhaseColumn vapourColumn{
    &PropertyValues::vVapour,        &PropertyValues::rhoVapour,
    &PropertyValues::hVapour,        &PropertyValues::sVapour,
    &PropertyValues::eVapour,        &DerivativeValues::drhoDpVapour,
    &DerivativeValues::drhoDtVapour, &DerivativeValues::dhDpVapour,
    &DerivativeValues::dhDtVapour,   &DerivativeValues::dsDpVapour,
    &DerivativeValues::dsDtVapour,   &DerivativeValues::dpCoefVapourMass,
    &TransportValues::cpVapour,      &TransportValues::muVapour,
    &TransportValues::betaVapour,    &TransportValues::kappaVapour,
    &TransportValues::soundVapour,   &TransportValues::cvVapour,
};

void evaluateSinglePhase(StateRecord& record, float P, float T, const PhaseFits& fits,
                         const PhaseColumn& phase, const PhaseColumn& other,
                         MessageLine& messages) {
    PropertyValues& p = record.properties;
    DerivativeValues& d = record.derivatives;
    TransportValues& t = record.transport;

    p.quality = fits.qualityAndVoid;
    p.voidFraction = fits.qualityAndVoid;

    p.*phase.v = fits.volume(P, T, messages);
    p.*other.v = 0;
    p.*phase.h = fits.enthalpy(P, T, messages);
    p.*other.h = 0;
    p.*phase.s = fits.entropy(P, T, messages);
    p.*other.s = 0;
    // e = h - P v; MPa times m^3/kg is MJ/kg, hence 1000 for kJ/kg.
    p.*phase.e = store(ext(p.*phase.h) - ext(P) * ext(p.*phase.v) * 1000.0f);
    p.*other.e = 0;
    p.*phase.rho = store(1.0L / ext(p.*phase.v));
    p.*other.rho = 0;

    p.rho = p.*phase.rho;
    p.v = p.*phase.v;
    p.h = p.*phase.h;
    p.e = p.*phase.e;
    p.s = p.*phase.s;

    // Mass, enthalpy, energy and entropy held in the volume.
    p.mass = store(ext(p.rho) * ext(p.volume));
    p.enthalpyTotal = store(ext(p.rho) * ext(p.volume) * ext(p.h));
    p.energyTotal = store(ext(p.e) * ext(p.mass));
    p.entropyTotal = store(ext(p.s) * ext(p.mass));

    const float rhoT = fits.drhoDt(P, T, messages);
    const float hT = fits.dhDt(P, T, messages);
    const float sT = fits.dsDt(P, T, messages);
    const float rhoP = fits.drhoDp(P, T, messages);
    const float hP = fits.dhDp(P, T, messages);
    const float sP = fits.dsDp(P, T, messages);
    d.*phase.drhoDt = rhoT;
    d.*phase.dhDt = hT;
    d.*phase.dsDt = sT;
    d.*phase.drhoDp = rhoP;
    d.*phase.dhDp = hP;
    d.*phase.dsDp = sP;
    d.*other.drhoDt = 0;
    d.*other.dhDt = 0;
    d.*other.dsDt = 0;
    d.*other.drhoDp = 0;
    d.*other.dhDp = 0;
    d.*other.dsDp = 0;

    // Saturation slopes at the state's own temperature and pressure.
    d.dpsatDt = DPDT(T, messages);
    d.dtsatDp = DTDP(P, messages);

    d.dhDp = hP;
    d.dhDt = hT;
    d.drhoDp = rhoP;
    d.drhoDt = rhoT;
    d.dsDp = sP;
    d.dsDt = sT;

    // Jacobian of (rho, h) with respect to (P, T): its determinant closes the
    // closed-volume response and its inverse gives dP and dT from dRho and dh.
    const float det = store(ext(rhoP) * ext(hT) - ext(rhoT) * ext(hP));
    d.dpCoefMass = store(ext(p.rho) * ext(hT) + ext(p.h) * ext(rhoT));
    d.dpCoefEnthalpy = store(-ext(rhoT));
    d.dpCoefVolume = store(-(ext(p.rho) * ext(p.rho) * ext(hT)));
    d.*phase.massCoefficient = det;
    d.*other.massCoefficient = 0;

    d.dpDrho = store(ext(hT) / ext(det));
    d.dpDh = store(-(ext(rhoT) / ext(det)));
    d.dtDrho = store(-(ext(hP) / ext(det)));
    d.dtDh = store(ext(rhoP) / ext(det));

    // Expansion 1/v dv/dT = -1/rho drho/dT; compressibility per Pa (1e-6 per MPa).
    const float rhoPhase = p.*phase.rho;
    const float beta = store(-(ext(rhoT) / ext(rhoPhase)));
    const float kappa = store((ext(rhoP) / ext(rhoPhase)) * 1e-6f);
    t.*phase.beta = beta;
    t.*other.beta = 0;
    t.beta = beta;
    t.*phase.kappa = kappa;
    t.*other.kappa = 0;
    t.kappa = kappa;

    const float cp = fits.cp(P, T, messages);
    t.*phase.cp = cp;
    t.*other.cp = 0;
    t.cp = cp;
    const float Tk = store(ext(T) + 273.16f);
    const float cv = isochoricHeat(cp, beta, p.*phase.v, Tk, kappa);
    t.*phase.cv = cv;
    t.*other.cv = 0;
    t.cv = cv;

    const float mu = fits.viscosity(P, messages);
    t.*phase.mu = mu;
    t.*other.mu = 0;
    t.mu = mu;

    const float sound = soundSpeed(cp, Tk, rhoP, p.*phase.v, rhoT);
    t.*phase.sound = sound;
    t.*other.sound = 0;
    t.sound = sound;
}

}  // namespace

void evaluateSubcooled(StateRecord& record, float P, float T, MessageLine& messages) {
    evaluateSinglePhase(record, P, T, subcooledFits, liquidColumn, vapourColumn, messages);
}

void evaluateSuperheated(StateRecord& record, float P, float T, MessageLine& messages) {
    evaluateSinglePhase(record, P, T, superheatedFits, vapourColumn, liquidColumn, messages);
}

}  // namespace h2oprops
