"""Every number of screens 1 to 3 against IAPWS-IF97, per region.

The single phases come from the FLAG 0 states of the single-phase grid; the
saturated phases and the mixture from FLAG 1 states (P and a quality). IF97's
own derivatives give the partial derivatives of the single phases through the
identities of thermodynamics (dh/dP at constant T = v (1 - T alpha), ...);
derivatives along the saturation line and those of the two-phase mixture come
from central differences of IF97's saturated states. What IF97 does not define
(the closed-volume coefficients) is checked against differences of the
program's own states instead.
"""

import numpy as np

import batch
import deviation
from deviation import RANGE, RELATIVE

FD_STEP = 1e-3  # relative step in P of the differences of IF97 along the saturation line
OWN_STEP = 1e-3  # relative step in P of the differences of the program's own two-phase states

# The regions of the summary, in its order.
SUBCOOLED, SUPERHEATED, LIQUID, VAPOUR, MIXTURE = "subcooled", "superheated", "saturated liquid", "saturated vapour", "mixture"
# The saturated phases' values as a single-phase state just off the line gives
# them, and the mixture's Cv from the program's own mixture states.
LIQUID_OFF, VAPOUR_OFF = "saturated liquid, from 1 K below", "saturated vapour, from 1 K above"
MIXTURE_OWN = "mixture, from own states (3)"
SUBCOOLED_OWN, SUPERHEATED_OWN = "subcooled, from own states (3)", "superheated, from own states (3)"
REGIONS = (SUBCOOLED, SUBCOOLED_OWN, SUPERHEATED, SUPERHEATED_OWN, LIQUID, LIQUID_OFF, VAPOUR, VAPOUR_OFF, MIXTURE, MIXTURE_OWN)
OFF_LINE = 1.0  # K between the saturation line and the single-phase state that stands for a saturated phase

# What a reference is.
IF97 = "IF97"
IDENTITY = "IF97 derivatives"
DIFFERENCE = "IF97 differences"
OWN = "own states (1)"

# (key, label, screen and row, unit). The key is the intensive field of a state
# answer; the saturated phases use the Liquid and Vapour fields of the same name.
QUANTITIES = [
    ("rho", "density", "1/8", "kg/m^3"),
    ("v", "specific volume", "1/9", "m^3/kg"),
    ("h", "enthalpy", "1/10", "kJ/kg"),
    ("e", "internal energy", "1/11", "kJ/kg"),
    ("s", "entropy", "1/12", "kJ/kg K"),
    ("voidFraction", "void fraction", "1/13", ""),
    ("drhoDp", "dRho/dP", "2/8", "(kg/m^3)/MPa"),
    ("drhoDt", "dRho/dT", "2/9", "(kg/m^3)/K"),
    ("dhDp", "dh/dP", "2/10", "(kJ/kg)/MPa"),
    ("dhDt", "dh/dT", "2/11", "(kJ/kg)/K"),
    ("dsDp", "ds/dP", "-", "(kJ/kg K)/MPa"),
    ("dsDt", "ds/dT", "-", "(kJ/kg K)/K"),
    ("dpDrho", "dP/dRho", "2/12", "MPa/(kg/m^3)"),
    ("dpDh", "dP/dh", "2/12", "MPa/(kJ/kg)"),
    ("dtDrho", "dT/dRho", "2/12", "K/(kg/m^3)"),
    ("dtDh", "dT/dh", "2/12", "K/(kJ/kg)"),
    ("closedMass", "closed volume: dP per dM", "2/13-15", "MPa/kg"),
    ("closedEnthalpy", "closed volume: dP per dH", "2/13-15", "MPa/kJ"),
    ("closedVolume", "closed volume: dP per dV", "2/13-15", "MPa/m^3"),
    ("cp", "Cp", "3/8", "kJ/kg K"),
    ("cv", "Cv", "3/9", "kJ/kg K"),
    ("mu", "viscosity", "3/10", "1e-6 kg/m s"),
    ("beta", "expansion beta", "3/11", "1/K"),
    ("kappa", "compressibility k", "3/12", "m^2/N"),
    ("sound", "speed of sound c", "3/13", "m/s"),
]
LABEL = {key: label for key, label, _, _ in QUANTITIES}
SCREEN = {key: screen for key, _, screen, _ in QUANTITIES}
UNIT = {key: unit for key, _, _, unit in QUANTITIES}
CLOSED = ("closedMass", "closedEnthalpy", "closedVolume")
# The closed-volume responses read the coefficients of rows 13 to 15.
COEFFICIENTS = ("dpCoefMass", "dpCoefEnthalpy", "dpCoefVolume", "dpCoefVapourMass", "dpCoefLiquidMass")
# The values of a phase column, besides the intensive one of the same name.
PHASE_KEYS = ("rho", "v", "h", "e", "s", "drhoDp", "drhoDt", "dhDp", "dhDt", "dsDp", "dsDt", "cp", "cv", "mu", "beta", "kappa", "sound")

# Fields of the screens that the summary does not compare, and why.
NOT_COMPARED = {
    "pressure": "entered, or PSAT(T) (saturation-line table)",
    "temperature": "entered, or TSAT(P) (saturation-line table)",
    "volume": "entered",
    "flag": "entered",
    "quality": "entered, or 0 and 1 in the single phases",
    "region": "a name",
    "iterations": "a count",
    "solverMessage": "a text",
    "messageLine": "a text",
    "mass": "the intensive value times the volume",
    "enthalpyTotal": "the intensive value times the mass",
    "entropyTotal": "the intensive value times the mass",
    "energyTotal": "the intensive value times the mass",
    "psatOfT": "PSAT (saturation-line table)",
    "tsatOfP": "TSAT (saturation-line table)",
    "dtsatDp": "DTDP (saturation-line table)",
    "dpsatDt": "DPDT (saturation-line table)",
}


def uncompared(fields):
    """The fields shown on screens 1 to 3 (rows of the `fields` answer) that the
    summary neither compares nor names in NOT_COMPARED: a new field of a screen
    must be given a reference or a reason."""
    compared = {k for k, *_ in QUANTITIES if k not in CLOSED} | set(COEFFICIENTS)
    compared |= {k + suffix for k in PHASE_KEYS for suffix in ("Liquid", "Vapour")}
    shown = [f["group"] + "." + f["name"] if f["group"] else f["name"] for f in fields if f["screen"] in ("1", "2", "3")]
    return [path for path in shown if path.split(".")[-1] not in compared | set(NOT_COMPARED)]


def _field(answer, name):
    for group in ("properties", "derivatives", "transport"):
        if name in answer.get(group, {}):
            value = answer[group][name]
            return float("nan") if value is None else float(value)
    raise KeyError(name)


def _column(answers, name):
    return np.array([_field(a, name) for a in answers])


def _closed_volume(ours, mass_liquid, mass_vapour):
    """The pressure change of a closed volume per unit change of the mass, the
    enthalpy and the volume (screen 2, rows 13 to 15, read as one fraction)."""
    den = ours["dpCoefLiquidMass"] * mass_liquid + ours["dpCoefVapourMass"] * mass_vapour
    with np.errstate(divide="ignore", invalid="ignore"):
        return {
            "closedMass": ours["dpCoefMass"] / den,
            "closedEnthalpy": ours["dpCoefEnthalpy"] / den,
            "closedVolume": ours["dpCoefVolume"] / den,
        }


def _closed_from_slopes(rho, h, dp_drho, dp_dh):
    """The same responses of a volume of 1 m^3 holding rho kg, from the slopes
    (dP/dRho at constant h, dP/dh at constant rho) of a state: adding mass at
    constant H raises rho and lowers h = H/M, adding enthalpy raises h, and
    growing the volume lowers rho. A state without a slope gives no number."""
    with np.errstate(invalid="ignore"):
        return {
            "closedMass": dp_drho - (h / rho) * dp_dh,
            "closedEnthalpy": dp_dh / rho,
            "closedVolume": -rho * dp_drho,
        }


def _jacobian_inverse(rho_p, rho_t, h_p, h_t):
    det = rho_p * h_t - rho_t * h_p
    with np.errstate(divide="ignore", invalid="ignore"):
        return {"dpDrho": h_t / det, "dpDh": -rho_t / det, "dtDrho": -h_p / det, "dtDh": rho_p / det}


# ---------------------------------------------------------------- single phases


def _if97_single(ref):
    """Every screen value of a single-phase state from IF97's properties and derivatives."""
    rho, v, tk, alpha = ref["rho"], ref["v"], ref["Tk"], ref["alfav"]
    out = {
        "rho": rho,
        "v": v,
        "h": ref["h"],
        "e": ref["u"],
        "s": ref["s"],
        "cp": ref["cp"],
        "cv": ref["cv"],
        "mu": ref["mu"],
        "sound": ref["w"],
        "beta": alpha,
        "kappa": ref["xkappa"] * 1e-6,
        "drhoDp": rho * ref["xkappa"],
        "drhoDt": -rho * alpha,
        "dhDp": 1000.0 * v * (1.0 - tk * alpha),
        "dhDt": ref["cp"],
        "dsDp": -1000.0 * v * alpha,
        "dsDt": ref["cp"] / tk,
    }
    out.update(_jacobian_inverse(out["drhoDp"], out["drhoDt"], out["dhDp"], out["dhDt"]))
    return out


# One-sided steps of the program's own single-phase states, away from the
# saturation line and inside the fits' ranges: (liquid, vapour).
P_STEP = {"liquid": (0.01, 0.2), "vapour": (1e-3, 0.0)}  # (relative, smallest absolute MPa)
T_STEP = {"liquid": 0.2, "vapour": 0.5}  # K


def _one_sided(f0, f1, f2, h):
    """Slope at x from f(x), f(x + h) and f(x + 2h), second order; h may be negative."""
    return (-3.0 * f0 + 4.0 * f1 - f2) / (2.0 * h)


def single_phases(ev, sp):
    """Rows of the summary for the subcooled and superheated grids of `sp`
    (accuracy.single_phase_regions, with its answers and IF97 table)."""
    P, T, answers = sp["P"], sp["T"], sp["answers"]
    names = [k for k, *_ in QUANTITIES if k not in CLOSED] + [
        "dpCoefMass", "dpCoefEnthalpy", "dpCoefVolume", "dpCoefLiquidMass", "dpCoefVapourMass", "psatOfT", "tsatOfP"
    ]
    ours = {name: _column(answers, name) for name in names}
    ref = _if97_single(sp["ref"])
    liquid = sp["region"] == 0
    ours.update(_closed_volume(ours, np.where(liquid, ours["rho"], 0.0), np.where(liquid, 0.0, ours["rho"])))

    # The program's own slopes, from its states a step or two away.
    rel = np.where(liquid, P_STEP["liquid"][0], P_STEP["vapour"][0])
    hp = np.maximum(rel * P, np.where(liquid, P_STEP["liquid"][1], P_STEP["vapour"][1]))
    hp = np.where(liquid, np.where(P + 2 * hp <= 18.0, hp, -hp), np.where(P - 2 * hp >= 0.085, -hp, hp))
    ht = np.where(liquid, -T_STEP["liquid"], T_STEP["vapour"])
    ht = np.where(liquid, np.where(T + 2 * ht >= 91.79, ht, -ht), np.where(T + 2 * ht <= 450.0, ht, -ht))
    requests = []
    for k in (1, 2):
        requests += [batch.state_request(p + k * d, t, 0) for p, t, d in zip(P, T, hp)]
        requests += [batch.state_request(p, t + k * d, 0) for p, t, d in zip(P, T, ht)]
    near = ev.run(requests)
    n = len(P)
    parts = [near[i * n : (i + 1) * n] for i in range(4)]
    rho = {key: _column(part, "rho") for key, part in zip(("p1", "t1", "p2", "t2"), parts)}
    h = {key: _column(part, "h") for key, part in zip(("p1", "t1", "p2", "t2"), parts)}
    rho_p = _one_sided(ours["rho"], rho["p1"], rho["p2"], hp)
    rho_t = _one_sided(ours["rho"], rho["t1"], rho["t2"], ht)
    h_p = _one_sided(ours["h"], h["p1"], h["p2"], hp)
    h_t = _one_sided(ours["h"], h["t1"], h["t2"], ht)
    own = _jacobian_inverse(rho_p, rho_t, h_p, h_t)
    own_closed = _closed_from_slopes(ours["rho"], ours["h"], own["dpDrho"], own["dpDh"])

    ps, ts = ours["psatOfT"], ours["tsatOfP"]
    fits = {
        SUBCOOLED: (P >= ps) & (P <= 18.0) & (T >= 91.79) & (T <= 357.03),
        SUPERHEATED: (T >= ts) & (P >= 0.085) & (P <= 18.0) & (T <= 450.0),
    }
    # The vapour's specific heat has the narrower range, and so has everything built on it.
    heat = {SUBCOOLED: fits[SUBCOOLED], SUPERHEATED: fits[SUPERHEATED] & (P <= 14.0) & (T <= 400.0)}
    mu = {SUBCOOLED: (P >= 0.035) & (P <= 21.45), SUPERHEATED: (P >= 0.04) & (P <= 21.35)}
    own_slopes = {"drhoDp": rho_p, "drhoDt": rho_t, "dhDp": h_p, "dhDt": h_t}
    rows = []
    for region, code in ((SUBCOOLED, 0), (SUPERHEATED, 2)):
        inside = sp["accepted"][code]
        # The slopes as differences of the program's own states, for comparison.
        for key, value in own_slopes.items():
            rows.append(_row(key, SUBCOOLED_OWN if code == 0 else SUPERHEATED_OWN, IF97, value, ref[key], inside & fits[region], P, T, "T"))
        for key, *_ in QUANTITIES:
            if key == "voidFraction":
                continue
            mask = inside & (heat[region] if key in ("cp", "cv", "sound") else mu[region] if key == "mu" else fits[region])
            if key in CLOSED:
                rows.append(_row(key, region, OWN, ours[key], own_closed[key], mask, P, T, "T"))
            else:
                against = IF97 if key in ("rho", "v", "h", "e", "s", "cp", "cv", "mu", "sound", "beta", "kappa") else IDENTITY
                rows.append(_row(key, region, against, ours[key], ref[key], mask, P, T, "T"))
    return rows


# ---------------------------------------------------------------- saturated phases and the mixture


def _mixture(liq, vap, x):
    """IF97's two-phase mixture of quality x from its saturated phases."""
    v = liq["v"] + x * (vap["v"] - liq["v"])
    return {
        "v": v,
        "rho": 1.0 / v,
        "h": liq["h"] + x * (vap["h"] - liq["h"]),
        "s": liq["s"] + x * (vap["s"] - liq["s"]),
        "e": liq["u"] + x * (vap["u"] - liq["u"]),
        "voidFraction": x * vap["v"] / v,
    }


def _quality(liq, vap, key, value):
    """The quality of the mixture whose `key` (v, h, s or u) is value."""
    return (value - liq[key]) / (vap[key] - liq[key])


def saturated(ev, if97, n_p, qualities):
    """Rows of the summary for the saturated phases (from n_p pressures) and
    the mixture (the same pressures at each of the qualities)."""
    P1 = np.geomspace(0.002, 21.5, n_p)
    X1 = np.asarray(qualities, float)
    PP, XX = np.meshgrid(P1, X1, indexing="ij")
    P, X = PP.ravel(), XX.ravel()
    answers = ev.run(batch.state_request(p, 0, 1, choice=3, value=x) for p, x in zip(P, X))
    names = [k for k, *_ in QUANTITIES if k not in CLOSED] + [
        "dpCoefMass", "dpCoefEnthalpy", "dpCoefVolume", "dpCoefLiquidMass", "dpCoefVapourMass", "quality", "dtsatDp"
    ]
    ours = {name: _column(answers, name) for name in names}
    ours.update(_closed_volume(ours, (1 - ours["quality"]) * ours["rho"], ours["quality"] * ours["rho"]))
    phase_names = {"Liquid": {}, "Vapour": {}}
    for suffix in phase_names:
        for key in PHASE_KEYS:
            phase_names[suffix][key] = _column(answers, key + suffix)

    # IF97 at each pressure and a step either side along its saturation line.
    liq, vap = if97.saturated(P1)
    up_l, up_v = if97.saturated(P1 * (1 + FD_STEP))
    dn_l, dn_v = if97.saturated(P1 * (1 - FD_STEP))
    dP = 2 * FD_STEP * P1
    dT = if97.tsat(P1 * (1 + FD_STEP)) - if97.tsat(P1 * (1 - FD_STEP))
    dtsat_dp = dT / dP

    def phase_ref(mid, up, dn):
        out = {
            "rho": mid["rho"], "v": mid["v"], "h": mid["h"], "e": mid["u"], "s": mid["s"],
            "cp": mid["cp"], "cv": mid["cv"], "mu": mid["mu"], "sound": mid["w"],
            "beta": mid["alfav"], "kappa": mid["xkappa"] * 1e-6,
        }
        for key, name in (("rho", "drho"), ("h", "dh"), ("s", "ds")):
            out[name + "Dp"] = (up[key] - dn[key]) / dP
            out[name + "Dt"] = (up[key] - dn[key]) / dT
        return out

    ref_phase = {"Liquid": phase_ref(liq, up_l, dn_l), "Vapour": phase_ref(vap, up_v, dn_v)}

    # The mixture of each quality, and its slopes at constant density or enthalpy
    # from the saturated phases at the neighbouring pressures.
    rep = lambda a: np.repeat(a, len(X1))  # noqa: E731
    L = {k: rep(v) for k, v in liq.items()}
    V = {k: rep(v) for k, v in vap.items()}
    Lu, Vu = {k: rep(v) for k, v in up_l.items()}, {k: rep(v) for k, v in up_v.items()}
    Ld, Vd = {k: rep(v) for k, v in dn_l.items()}, {k: rep(v) for k, v in dn_v.items()}
    dPm, dTm = rep(dP), rep(dT)
    mix = _mixture(L, V, X)

    def along(key, fixed, up_pair, dn_pair):
        """d(key)/dP of the mixture at constant `fixed` (v, h or s)."""
        xu = _quality(*up_pair, fixed, mix[fixed] if fixed != "u" else mix["e"])
        xd = _quality(*dn_pair, fixed, mix[fixed] if fixed != "u" else mix["e"])
        return (_mixture(*up_pair, xu)[key] - _mixture(*dn_pair, xd)[key]) / dPm

    up_pair, dn_pair = (Lu, Vu), (Ld, Vd)
    dpsat_dt = dPm / dTm
    ref_mix = dict(mix)
    ref_mix["drhoDp"] = along("rho", "h", up_pair, dn_pair)
    ref_mix["dhDp"] = along("h", "v", up_pair, dn_pair)
    ref_mix["dsDp"] = along("s", "v", up_pair, dn_pair)
    for name in ("drho", "dh", "ds"):
        ref_mix[name + "Dt"] = ref_mix[name + "Dp"] * dpsat_dt
    ref_mix["beta"] = -ref_mix["drhoDt"] / mix["rho"]
    ref_mix["kappa"] = ref_mix["drhoDp"] / mix["rho"] * 1e-6
    ref_mix["dpDrho"] = 1.0 / ref_mix["drhoDp"]
    ref_mix["dpDh"] = 1.0 / ref_mix["dhDp"]
    ref_mix["dtDrho"] = ref_mix["dpDrho"] / dpsat_dt
    ref_mix["dtDh"] = ref_mix["dpDh"] / dpsat_dt
    # The true Cv of the mixture, de/dT at constant volume, and the speed of
    # sound of the mixture in equilibrium, sqrt(dP/dRho at constant s).
    ref_mix["cv"] = along("e", "v", up_pair, dn_pair) * dpsat_dt
    with np.errstate(invalid="ignore"):
        ref_mix["sound"] = np.sqrt(1e6 / along("rho", "s", up_pair, dn_pair))

    # The program's own mixture at the neighbouring pressures: the enthalpy at
    # the same density and the density at the same enthalpy, one-sided (down
    # from the top of the range, up elsewhere), so that no step leaves it.
    sign = np.where(P * (1 + 2 * OWN_STEP) <= 21.5, 1.0, -1.0)
    step = sign * OWN_STEP * P
    requests = []
    for k in (1, 2):
        requests += [batch.state_request(p + k * d, 0, 1, choice=1, value=r) for p, d, r in zip(P, step, ours["rho"])]
        requests += [batch.state_request(p + k * d, 0, 1, choice=2, value=h) for p, d, h in zip(P, step, ours["h"])]
    near = ev.run(requests)
    n = len(P)
    h1, rho1, h2, rho2 = (near[i * n : (i + 1) * n] for i in range(4))
    own_h_p = _one_sided(ours["h"], _column(h1, "h"), _column(h2, "h"), step)
    own_rho_p = _one_sided(ours["rho"], _column(rho1, "rho"), _column(rho2, "rho"), step)
    own_closed = _closed_from_slopes(ours["rho"], ours["h"], 1.0 / own_rho_p, 1.0 / own_h_p)
    # Cv of the mixture, de/dT at constant density, from the same states.
    own_cv = _one_sided(ours["e"], _column(h1, "e"), _column(h2, "e"), step) * ours["dtsatDp"] ** -1

    # The single-phase states just off the line, at the program's own saturation temperature.
    tsat = np.array([a["temperature"] for a in answers[first_of(len(X1))]])
    off = ev.run(
        [batch.state_request(p, t - OFF_LINE, 0) for p, t in zip(P1, tsat)]
        + [batch.state_request(p, t + OFF_LINE, 0) for p, t in zip(P1, tsat)]
    )
    off_liquid, off_vapour = off[:n_p], off[n_p:]

    rows = []
    # The phases: one pressure each (their values do not depend on the quality).
    first = first_of(len(X1))
    heat = {"Liquid": (P1 >= 0.03), "Vapour": (P1 >= 0.05) & (P1 <= 20.4)}
    visc = {"Liquid": (P1 >= 0.035) & (P1 <= 21.45), "Vapour": (P1 >= 0.04) & (P1 <= 21.35)}
    for suffix, region in (("Liquid", LIQUID), ("Vapour", VAPOUR)):
        for key, value in phase_names[suffix].items():
            mask = heat[suffix] if key in ("cp", "cv", "sound") else visc[suffix] if key == "mu" else np.ones(n_p, bool)
            against = DIFFERENCE if key.startswith("d") else IF97
            rows.append(_row(key, region, against, value[first], ref_phase[suffix][key], mask, P1, None, None))
    # The phases as the single-phase states beside the line give them, inside
    # the single-phase fits' ranges.
    for answers_off, region, suffix, mask in (
        (off_liquid, LIQUID_OFF, "Liquid", (tsat - OFF_LINE >= 91.79) & (P1 <= 18.0)),
        (off_vapour, VAPOUR_OFF, "Vapour", (P1 >= 0.085) & (P1 <= 14.0) & (tsat + OFF_LINE <= 400.0)),
    ):
        for key in ("cp", "cv", "beta", "kappa", "sound", "drhoDp", "dhDp"):
            ref = ref_phase[suffix][key] if key not in ("drhoDp", "dhDp") else IF97_PHASE_SLOPE[key](ref_phase[suffix], suffix, liq, vap)
            rows.append(_row(key, region, IF97, _column(answers_off, key), ref, mask, P1, None, None))
    # The mixture, without the ends (quality 0 and 1 are the phases).
    inner = (X > 0) & (X < 1)
    heat_m = (P >= 0.05) & (P <= 20.4)
    for key, *_ in QUANTITIES:
        if key in ("cp", "mu"):
            continue  # IF97 defines neither for a mixture: cp is infinite there
        mask = inner & (heat_m if key in ("cv", "sound") else True)
        if key in CLOSED:
            rows.append(_row(key, MIXTURE, OWN, ours[key], own_closed[key], mask, P, X, "x"))
        else:
            against = IF97 if key in ("rho", "v", "h", "e", "s", "voidFraction") else DIFFERENCE
            rows.append(_row(key, MIXTURE, against, ours[key], ref_mix[key], mask, P, X, "x"))
    rows.append(_row("cv", MIXTURE_OWN, DIFFERENCE, own_cv, ref_mix["cv"], inner, P, X, "x"))
    sat = {
        "P1": P1, "X1": X1, "P": P, "X": X, "ours": ours, "phases": phase_names,
        "ref_phase": ref_phase, "ref_mix": ref_mix, "rows": rows,
    }
    return sat


def first_of(stride):
    """The first state of each pressure in a grid of `stride` qualities per pressure."""
    return slice(0, None, stride)


def _isothermal(phase, suffix, liq, vap):
    mid = liq if suffix == "Liquid" else vap
    return {
        "drhoDp": mid["rho"] * mid["xkappa"],
        "dhDp": 1000.0 * mid["v"] * (1.0 - mid["Tk"] * mid["alfav"]),
    }


# The single-phase slopes at constant temperature of IF97's saturated phases.
IF97_PHASE_SLOPE = {
    "drhoDp": lambda phase, suffix, liq, vap: _isothermal(phase, suffix, liq, vap)["drhoDp"],
    "dhDp": lambda phase, suffix, liq, vap: _isothermal(phase, suffix, liq, vap)["dhDp"],
}


# ---------------------------------------------------------------- the summary


def _row(key, region, against, ours, ref, mask, P, second, second_name):
    mask = np.asarray(mask, bool) & np.isfinite(ref)
    finite_ref = ref[mask]
    # A quantity whose reference changes sign in the region is measured in
    # percent of its largest magnitude there.
    crosses = finite_ref.size > 0 and finite_ref.min() < 0 < finite_ref.max()
    scale = RANGE if crosses else RELATIVE
    dev = deviation.deviation_percent(ours, ref, scale, mask)
    return {
        "key": key, "region": region, "against": against, "ours": np.asarray(ours, float), "ref": np.asarray(ref, float),
        "mask": mask, "dev": dev, "scale": scale, "P": P, "second": second, "second_name": second_name,
    }


def statistics(row):
    """Median, 95th percentile and maximum of |deviation| (percent) over the
    row's points, the signed deviation at the maximum and its index."""
    idx = np.flatnonzero(row["mask"])
    if idx.size == 0:
        return None
    d = row["dev"][idx]
    bad = ~np.isfinite(d)
    a = np.where(bad, np.inf, np.abs(d))
    k = int(np.argmax(a))
    return {
        "count": int(idx.size),
        "median": float(np.median(a)),
        "p95": float(np.percentile(a, 95)) if not bad.any() else float(np.sort(a)[int(np.ceil(0.95 * a.size)) - 1]),
        "max": float(a[k]),
        "signed": float(d[k]),
        "index": int(idx[k]),
        "nonfinite": int(bad.sum()),
    }


def where(row, i, fmt):
    text = f"{fmt(float(row['P'][i]), 4)} MPa"
    if row["second_name"] == "T":
        text += f", {fmt(float(row['second'][i]), 4)} deg C"
    elif row["second_name"] == "x":
        text += f", x = {float(row['second'][i]):.2f}"
    return text
