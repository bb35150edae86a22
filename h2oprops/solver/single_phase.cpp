// Single-phase states given by pressure and temperature: compressed liquid and
// superheated vapour.
//
// The two sets are mirror images. The phase that exists takes the values of its
// single-phase fits, the other phase's column is zero, and the intensive column
// copies the phase. The fits are called in a fixed order (volume, enthalpy,
// entropy, the three temperature derivatives, the three pressure derivatives,
// the saturation slopes, specific heat, viscosity) because each may leave its
// range warning, and the last one written is the one shown.
#include <array>

#include "h2oprops/correlations/precision.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "h2oprops/solver/phase_rules.h"
#include "h2oprops/solver/solver.h"

namespace h2oprops {
namespace {

using StateFit = float (*)(float P, float T, Calculation& calc);
using LineFit = float (*)(float P, Calculation& calc);

// The fits of one phase, in the roles the property set gives them, and the
// correlation each one is, for a calculation asked for part of the set.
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
    std::array<Correlation, 11> ids;  // in the order of the fits above
};

constexpr PhaseFits subcooledFits{
    context::VFSUB,
    context::HFSUB,
    context::SFSUB,
    context::DDFSUBDT,
    context::DHFSUBDT,
    context::DSFSUBDT,
    context::DDFSUBDP,
    context::DHFSUBDP,
    context::DSFSUBDP,
    context::CPFSUB,
    context::VISCF,
    0.0f,
    {Correlation::VFSUB, Correlation::HFSUB, Correlation::SFSUB, Correlation::DDFSUBDT,
     Correlation::DHFSUBDT, Correlation::DSFSUBDT, Correlation::DDFSUBDP, Correlation::DHFSUBDP,
     Correlation::DSFSUBDP, Correlation::CPFSUB, Correlation::VISCF}};
constexpr PhaseFits superheatedFits{
    context::VGSUB,
    context::HGSUB,
    context::SGSUB,
    context::DDGSUPDT,
    context::DHGSUBDT,
    context::DSGSUBDT,
    context::DDGSUPDP,
    context::DHGSUBDP,
    context::DSGSUBDP,
    context::CPGSUB,
    context::VISCG,
    1.0f,
    {Correlation::VGSUB, Correlation::HGSUB, Correlation::SGSUB, Correlation::DDGSUPDT,
     Correlation::DHGSUBDT, Correlation::DSGSUBDT, Correlation::DDGSUPDP, Correlation::DHGSUBDP,
     Correlation::DSGSUBDP, Correlation::CPGSUB, Correlation::VISCG}};

// Which of the fits a calculation evaluates, in their roles.
struct Evaluated {
    bool v, h, s, rhoT, hT, sT, rhoP, hP, sP, cp, mu, dpsatDt, dtsatDp;
};

Evaluated evaluatedFits(const PhaseFits& fits, const Calculation& calc) {
    const auto& id = fits.ids;
    return {calc.evaluates(id[0]),
            calc.evaluates(id[1]),
            calc.evaluates(id[2]),
            calc.evaluates(id[3]),
            calc.evaluates(id[4]),
            calc.evaluates(id[5]),
            calc.evaluates(id[6]),
            calc.evaluates(id[7]),
            calc.evaluates(id[8]),
            calc.evaluates(id[9]),
            calc.evaluates(id[10]),
            calc.evaluates(Correlation::DPDT),
            calc.evaluates(Correlation::DTDP)};
}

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

// One value of the phase that exists: its own field, zero in the other phase's
// field, and the same value in the intensive column.
template <class Group>
void setPhase(Group& group, float Group::*own, float Group::*other, float Group::*intensive,
              float value) {
    group.*own = value;
    group.*other = 0;
    group.*intensive = value;
}

// Every value of the set is computed from its fits; a calculation asked for
// part of the set leaves out the fits it was not asked for and every value
// that needs one of them (those members keep what the record held). The fits
// it calls keep their order, so its message line is the last warning of those.
void evaluateSinglePhase(StateRecord& record, float P, float T, const PhaseFits& fits,
                         const PhaseColumn& phase, const PhaseColumn& other, Calculation& calc) {
    using PV = PropertyValues;
    using DV = DerivativeValues;
    using TV = TransportValues;
    PropertyValues& p = record.properties;
    DerivativeValues& d = record.derivatives;
    TransportValues& t = record.transport;
    const Evaluated has = evaluatedFits(fits, calc);

    p.quality = fits.qualityAndVoid;
    p.voidFraction = fits.qualityAndVoid;

    float v = 0;
    float h = 0;
    float s = 0;
    if (has.v) v = fits.volume(P, T, calc);
    if (has.h) h = fits.enthalpy(P, T, calc);
    if (has.s) s = fits.entropy(P, T, calc);
    const float rho = has.v ? store(1.0L / ext(v)) : 0.0f;
    if (has.v) {
        setPhase(p, phase.v, other.v, &PV::v, v);
        setPhase(p, phase.rho, other.rho, &PV::rho, rho);
    }
    if (has.h) setPhase(p, phase.h, other.h, &PV::h, h);
    if (has.s) setPhase(p, phase.s, other.s, &PV::s, s);
    if (has.v && has.h) {
        // e = h - P v; MPa times m^3/kg is MJ/kg, hence 1000 for kJ/kg.
        const float e = store(ext(h) - ext(P) * ext(v) * 1000.0f);
        setPhase(p, phase.e, other.e, &PV::e, e);
    }

    // Mass, enthalpy, energy and entropy held in the volume.
    if (has.v) p.mass = store(ext(p.rho) * ext(p.volume));
    if (has.v && has.h) {
        p.enthalpyTotal = store(ext(p.rho) * ext(p.volume) * ext(p.h));
        p.energyTotal = store(ext(p.e) * ext(p.mass));
    }
    if (has.v && has.s) p.entropyTotal = store(ext(p.s) * ext(p.mass));

    float rhoT = 0;
    float hT = 0;
    float rhoP = 0;
    float hP = 0;
    if (has.rhoT) rhoT = fits.drhoDt(P, T, calc);
    if (has.hT) hT = fits.dhDt(P, T, calc);
    if (has.sT) setPhase(d, phase.dsDt, other.dsDt, &DV::dsDt, fits.dsDt(P, T, calc));
    if (has.rhoP) rhoP = fits.drhoDp(P, T, calc);
    if (has.hP) hP = fits.dhDp(P, T, calc);
    if (has.sP) setPhase(d, phase.dsDp, other.dsDp, &DV::dsDp, fits.dsDp(P, T, calc));
    if (has.rhoT) setPhase(d, phase.drhoDt, other.drhoDt, &DV::drhoDt, rhoT);
    if (has.hT) setPhase(d, phase.dhDt, other.dhDt, &DV::dhDt, hT);
    if (has.rhoP) setPhase(d, phase.drhoDp, other.drhoDp, &DV::drhoDp, rhoP);
    if (has.hP) setPhase(d, phase.dhDp, other.dhDp, &DV::dhDp, hP);

    // Saturation slopes at the state's own temperature and pressure.
    if (has.dpsatDt) d.dpsatDt = DPDT(T, calc);
    if (has.dtsatDp) d.dtsatDp = DTDP(P, calc);

    // Jacobian of (rho, h) with respect to (P, T): its determinant closes the
    // closed-volume response and its inverse gives dP and dT from dRho and dh.
    if (has.v && has.h && has.rhoT && has.hT) {
        d.dpCoefMass = store(ext(p.rho) * ext(hT) + ext(p.h) * ext(rhoT));
    }
    if (has.rhoT) d.dpCoefEnthalpy = store(-ext(rhoT));
    if (has.v && has.hT) d.dpCoefVolume = store(-(ext(p.rho) * ext(p.rho) * ext(hT)));
    if (has.rhoT && has.hT && has.rhoP && has.hP) {
        const float det = jacobianDeterminant(rhoT, hT, rhoP, hP);
        d.*phase.massCoefficient = det;
        d.*other.massCoefficient = 0;

        const InverseJacobian inverse = invertJacobian(det, rhoT, hT, rhoP, hP);
        d.dpDrho = inverse.a;
        d.dpDh = inverse.b;
        d.dtDrho = inverse.c;
        d.dtDh = inverse.d;
    }

    // Expansion 1/v dv/dT = -1/rho drho/dT; compressibility per Pa (1e-6 per MPa).
    const float beta = has.v && has.rhoT ? store(-(ext(rhoT) / ext(rho))) : 0.0f;
    const float kappa = has.v && has.rhoP ? store((ext(rhoP) / ext(rho)) * 1e-6f) : 0.0f;
    if (has.v && has.rhoT) setPhase(t, phase.beta, other.beta, &TV::beta, beta);
    if (has.v && has.rhoP) setPhase(t, phase.kappa, other.kappa, &TV::kappa, kappa);

    if (has.cp) {
        const float cp = fits.cp(P, T, calc);
        setPhase(t, phase.cp, other.cp, &TV::cp, cp);
        const float Tk = store(ext(T) + 273.16f);
        if (has.v && has.rhoT && has.rhoP) {
            setPhase(t, phase.cv, other.cv, &TV::cv, isochoricHeat(cp, beta, v, Tk, kappa));
        }
        if (has.mu) setPhase(t, phase.mu, other.mu, &TV::mu, fits.viscosity(P, calc));
        if (has.v && has.rhoT && has.rhoP) {
            setPhase(t, phase.sound, other.sound, &TV::sound, soundSpeed(cp, Tk, rhoP, v, rhoT));
        }
    } else if (has.mu) {
        setPhase(t, phase.mu, other.mu, &TV::mu, fits.viscosity(P, calc));
    }
}

}  // namespace

namespace context {

void evaluateSubcooled(StateRecord& record, float P, float T, Calculation& calc) {
    evaluateSinglePhase(record, P, T, subcooledFits, liquidColumn, vapourColumn, calc);
}

void evaluateSuperheated(StateRecord& record, float P, float T, Calculation& calc) {
    evaluateSinglePhase(record, P, T, superheatedFits, vapourColumn, liquidColumn, calc);
}

}  // namespace context

void evaluateSubcooled(StateRecord& record, float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    evaluateSubcooled(record, P, T, calc);
}

void evaluateSuperheated(StateRecord& record, float P, float T, MessageLine& messages) {
    Calculation calc(messages);
    evaluateSuperheated(record, P, T, calc);
}

}  // namespace h2oprops
