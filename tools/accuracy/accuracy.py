#!/usr/bin/python3
"""Accuracy of the fits against IAPWS-IF97, and where the inversions find a state.

Computes our values through build/h2oprops-eval over grids of the saturation
line and of the subcooled and superheated regions, compares them with
IAPWS-IF97 (Debian's python3-iapws), runs the FLAG 3 to 7 round trips, and
writes the PNG plots under docs/accuracy/ and the tables into the generated
blocks of docs/accuracy.md. Run it with Debian's interpreter, from anywhere:

    /usr/bin/python3 tools/accuracy/accuracy.py

It needs python3-iapws, python3-numpy and python3-matplotlib (apt-get).
"""

import argparse
import datetime
import hashlib
import re
import sys
import time
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

import batch  # noqa: E402
import convergence  # noqa: E402
import deviation  # noqa: E402
import pieces  # noqa: E402
import report  # noqa: E402
import screens  # noqa: E402
from deviation import RANGE, RELATIVE  # noqa: E402
from report import fmt, share  # noqa: E402

KELVIN = 273.15  # the Celsius zero, used to read the program's deg C
PROGRAM_KELVIN = 273.16  # the zero the program adds where it needs an absolute temperature

# The limits the program accepts (its inputs are moved into these).
P_LOW, P_HIGH = 0.002, 21.5  # MPa
T_LOW, T_HIGH = 18.0, 450.0  # deg C

# Saturated properties: (label, correlation, phase, IF97 name, fit range of P in MPa, unit).
SATURATED = [
    ("v liquid", "VF", "liquid", "v", (0.002, 21.5), "m^3/kg"),
    ("v vapour", "VG", "vapour", "v", (0.002, 21.5), "m^3/kg"),
    ("h liquid", "HF", "liquid", "h", (0.002, 21.5), "kJ/kg"),
    ("h vapour", "HG", "vapour", "h", (0.002, 21.5), "kJ/kg"),
    ("s liquid", "SF", "liquid", "s", (0.002, 21.5), "kJ/kg K"),
    ("s vapour", "SG", "vapour", "s", (0.002, 21.5), "kJ/kg K"),
    ("cp liquid", "CPF", "liquid", "cp", (0.03, 21.5), "kJ/kg K"),
    ("cp vapour", "CPG", "vapour", "cp", (0.05, 20.4), "kJ/kg K"),
    ("viscosity liquid", "VISCF", "liquid", "mu", (0.035, 21.45), "1e-6 kg/m s"),
    ("viscosity vapour", "VISCG", "vapour", "mu", (0.04, 21.35), "1e-6 kg/m s"),
]

# Slopes along the saturation line against central differences of IF97:
# (label, correlation, phase, IF97 name, scale, unit).
SLOPES = [
    ("dv/dP liquid", "DVFDP", "liquid", "v", RELATIVE, "m^3/kg MPa"),
    ("dv/dP vapour", "DVGDP", "vapour", "v", RELATIVE, "m^3/kg MPa"),
    ("dh/dP liquid", "DHFDP", "liquid", "h", RELATIVE, "kJ/kg MPa"),
    # hg has its maximum near 3 MPa, so its slope passes through zero.
    ("dh/dP vapour", "DHGDP", "vapour", "h", RANGE, "kJ/kg MPa"),
    ("ds/dP liquid", "DSFDP", "liquid", "s", RELATIVE, "kJ/kg K MPa"),
    ("ds/dP vapour", "DSGDP", "vapour", "s", RELATIVE, "kJ/kg K MPa"),
]

# Single-phase quantities: (key, label, record group, subcooled field, superheated field, IF97 name, unit).
SINGLE = [
    ("v", "v", "properties", "v", "v", "v", "m^3/kg"),
    ("h", "h", "properties", "h", "h", "h", "kJ/kg"),
    ("s", "s", "properties", "s", "s", "s", "kJ/kg K"),
    ("cp", "cp", "transport", "cp", "cp", "cp", "kJ/kg K"),
    ("mu", "viscosity", "transport", "mu", "mu", "mu", "1e-6 kg/m s"),
    ("w", "speed of sound", "transport", "sound", "sound", "w", "m/s"),
]

SUBCOOLED, SATURATED_REGION, SUPERHEATED = 0, 1, 2
REGION_NAME = {SUBCOOLED: "subcooled", SATURATED_REGION: "saturated", SUPERHEATED: "superheated"}
REGION_CODE = {name: code for code, name in REGION_NAME.items()}


def region_of(answer):
    """The region of a state answer as a code; h2oprops-eval writes it by name ("none": -1)."""
    return REGION_CODE.get(answer["region"], -1)


# The qualities of the mixture grid (the ends are the saturated phases).
MIX_QUALITIES = (0.0, 0.02, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.98, 1.0)

STARTS = (0.5, 2.0)  # start values of the unknowns, as factors of the answer, for the advice

FD_STEP = 1e-3  # relative step of the central differences of IF97 along the saturation line
FD_STEP_CURVE = 1e-5  # the same for Tsat(P) and Psat(T), which IF97 gives in closed form


def field(answer, group, name):
    value = answer[group][name] if group else answer[name]
    return float("nan") if value is None else float(value)


def log(message, start=[time.time()]):
    print(f"[{time.time() - start[0]:6.1f} s] {message}", file=sys.stderr, flush=True)


# ---------------------------------------------------------------- saturation line


def saturation_line(ev, if97, n):
    P = np.geomspace(P_LOW, P_HIGH, n)
    T = np.linspace(T_LOW, 373.0, n)
    names = [c for _, c, *_ in SATURATED] + [c for _, c, *_ in SLOPES] + ["TSAT", "DTDP"]
    requests = [batch.correlation_request(name, p) for name in names for p in P]
    requests += [batch.correlation_request(name, t) for name in ("PSAT", "DPDT") for t in T]
    values = np.array(ev.values(requests)).reshape(len(names) + 2, n)
    ours = dict(zip(names + ["PSAT", "DPDT"], values))

    liquid, vapour = if97.saturated(P)
    ref_phase = {"liquid": liquid, "vapour": vapour}
    up_l, up_v = if97.saturated(P * (1 + FD_STEP))
    down_l, down_v = if97.saturated(P * (1 - FD_STEP))
    slope_phase = {
        "liquid": {k: (up_l[k] - down_l[k]) / (2 * FD_STEP * P) for k in liquid},
        "vapour": {k: (up_v[k] - down_v[k]) / (2 * FD_STEP * P) for k in vapour},
    }
    ref_tsat = if97.tsat(P)
    ref_psat = if97.psat(T)
    ref_dtdp = deviation.central_difference(if97.tsat, P, FD_STEP_CURVE)
    ref_dpdt = deviation.central_difference(if97.psat, T, FD_STEP_CURVE)

    rows = []

    def add(label, name, x_name, x, ref, unit, fit_range=None, scale=RELATIVE, shift=0.0):
        x_range = fit_range or (float(x[0]), float(x[-1]))
        mask = (x >= x_range[0]) & (x <= x_range[1])
        rows.append(
            {
                "label": label,
                "name": name,
                "x_name": x_name,
                "x": x,
                "range": x_range,
                "ours": ours[name],
                "ref": ref,
                "dev": deviation.deviation_percent(ours[name] + shift, ref + shift, scale),
                "mask": mask,
                "unit": unit,
                "scale": scale,
            }
        )

    # TSAT relative to the absolute temperature: degrees Celsius pass near zero.
    add("T sat", "TSAT", "P", P, ref_tsat, "K", shift=KELVIN)
    add("P sat", "PSAT", "T", T, ref_psat, "MPa")
    for label, name, phase, key, fit_range, unit in SATURATED:
        add(label, name, "P", P, ref_phase[phase][key], unit, fit_range)
    add("dTsat/dP", "DTDP", "P", P, ref_dtdp, "K/MPa")
    add("dPsat/dT", "DPDT", "T", T, ref_dpdt, "MPa/K")
    for label, name, phase, key, scale, unit in SLOPES:
        add(label, name, "P", P, slope_phase[phase][key], unit, scale=scale)
    return {"P": P, "T": T, "rows": rows, "ours": ours, "liquid": liquid, "vapour": vapour, "tsat": ref_tsat, "psat": ref_psat}


def reference_checks(sat, if97):
    """The zero of temperature, enthalpy and entropy against IF97's."""
    T, ours = sat["T"], sat["ours"]
    checks = {}
    for zero in (KELVIN, PROGRAM_KELVIN):
        # Read the program's deg C as kelvin minus `zero`: its TSAT is then
        # TSAT + zero kelvin, and its PSAT(t) belongs to t + zero kelvin.
        dT = (ours["TSAT"] + zero) - (sat["tsat"] + KELVIN)
        dP = deviation.deviation_percent(ours["PSAT"], if97.psat(T + zero - KELVIN))
        checks[zero] = {
            "tsat_mean": float(np.mean(dT)),
            "tsat_rms": float(np.sqrt(np.mean(dT * dT))),
            "psat_mean": float(np.mean(dP)),
            "psat_rms": float(np.sqrt(np.mean(dP * dP))),
        }
    both = lambda a, b: np.concatenate([a, b])  # noqa: E731
    offsets = {
        "h": deviation.constant_offset(both(ours["HF"], ours["HG"]), both(sat["liquid"]["h"], sat["vapour"]["h"])),
        "s": deviation.constant_offset(both(ours["SF"], ours["SG"]), both(sat["liquid"]["s"], sat["vapour"]["s"])),
        "h liquid": deviation.constant_offset(ours["HF"], sat["liquid"]["h"]),
        "h vapour": deviation.constant_offset(ours["HG"], sat["vapour"]["h"]),
        "s liquid": deviation.constant_offset(ours["SF"], sat["liquid"]["s"]),
        "s vapour": deviation.constant_offset(ours["SG"], sat["vapour"]["s"]),
    }
    low = {
        "hf": (ours["HF"][0], sat["liquid"]["h"][0]),
        "sf": (ours["SF"][0], sat["liquid"]["s"][0]),
    }
    return {"temperature": checks, "offsets": offsets, "low": low}


# ---------------------------------------------------------------- single-phase regions


def single_phase_regions(ev, if97, n_p, n_t):
    P1 = np.geomspace(P_LOW, P_HIGH, n_p)
    T1 = np.linspace(T_LOW, T_HIGH, n_t)
    PP, TT = np.meshgrid(P1, T1, indexing="ij")
    P, T = PP.ravel(), TT.ravel()
    answers = ev.run(batch.state_request(p, t, 0) for p, t in zip(P, T))
    region = np.array([region_of(a) for a in answers])
    ps = np.array([field(a, "properties", "psatOfT") for a in answers])
    ts = np.array([field(a, "properties", "tsatOfP") for a in answers])
    ours = {
        key: np.array([field(a, group, sub if r == SUBCOOLED else sup) for a, r in zip(answers, region)])
        for key, _, group, sub, sup, _, _ in SINGLE
    }
    ref = if97.single_phase(P, T)
    sub = (region == SUBCOOLED) & (ref["phase"] == 1)
    sup = (region == SUPERHEATED) & (ref["phase"] == -1)
    disagree = ((region == SUBCOOLED) & (ref["phase"] == -1)) | ((region == SUPERHEATED) & (ref["phase"] == 1))

    # The fits' own ranges of validity.
    sub_vh = (P >= ps) & (P <= 18) & (T >= 91.79) & (T <= 357.03)
    sub_sc = (P >= ps) & (P <= 18) & (T >= 89.96) & (T <= 357.03)
    sup_base = T >= ts
    fit = {
        SUBCOOLED: {
            "v": sub_vh,
            "h": sub_vh,
            "s": sub_sc,
            "cp": sub_sc,
            "mu": (P >= 0.035) & (P <= 21.45),
            "w": sub_vh & sub_sc,
        },
        SUPERHEATED: {
            "v": sup_base & (P >= 0.085) & (P <= 18) & (T <= 450),
            "h": sup_base & (P >= 0.075) & (P <= 18) & (T <= 450),
            "s": sup_base & (P >= 0.07) & (P <= 18) & (T <= 450),
            "cp": sup_base & (P >= 0.07) & (P <= 14) & (T <= 400),
            "mu": (P >= 0.04) & (P <= 21.35),
            "w": sup_base & (P >= 0.085) & (P <= 14) & (T <= 400),
        },
    }
    return {
        "P1": P1,
        "T1": T1,
        "P": P,
        "T": T,
        "region": region,
        "ours": ours,
        "ref": ref,
        "accepted": {SUBCOOLED: sub, SUPERHEATED: sup},
        "fit": fit,
        "disagree": disagree,
        "shape": PP.shape,
        "answers": answers,
    }


def single_deviations(sp, offsets):
    """Deviation arrays of each quantity (percent) on the whole grid, and the
    same for h and s with the saturation-line offset removed."""
    dev = {}
    for key, *_ in SINGLE:
        dev[key] = deviation.deviation_percent(sp["ours"][key], sp["ref"][key])
    for key in ("h", "s"):
        dev[key + "0"] = deviation.deviation_percent(sp["ours"][key] - offsets[key].value, sp["ref"][key])
    return dev


# ---------------------------------------------------------------- convergence map


def round_trips(ev, n_p, n_t, n_x):
    P1 = np.geomspace(P_LOW, P_HIGH, n_p)
    T1 = np.linspace(T_LOW, T_HIGH, n_t)
    X1 = np.linspace(0.0, 1.0, n_x)
    origins = [batch.state_request(p, t, 0) for p in P1 for t in T1]
    origins += [batch.state_request(p, 0, 1, choice=3, value=x) for p in P1 for x in X1]
    states = ev.run(origins)
    P0 = np.array([field(a, None, "pressure") for a in states])
    T0 = np.array([field(a, None, "temperature") for a in states])
    R0 = np.array([region_of(a) for a in states])
    rho0 = np.array([field(a, "properties", "rho") for a in states])
    h0 = np.array([field(a, "properties", "h") for a in states])
    kinds = np.array(["flag0"] * (n_p * n_t) + ["flag1"] * (n_p * n_x))

    def run(flag, start):
        requests = []
        for p, t, rho, h in zip(P0, T0, rho0, h0):
            ep, et, erho, eh = convergence.round_trip_entry(flag, p, t, rho, h, start)
            requests.append(
                batch.state_request(
                    ep, et, flag, rho=erho, h=eh, tolerance=convergence.TOLERANCE, maximum=convergence.MAXIMUM
                )
            )
        answers = ev.run(requests)
        P = np.array([field(a, None, "pressure") for a in answers])
        T = np.array([field(a, None, "temperature") for a in answers])
        its = np.array([a["iterations"] for a in answers])
        region = np.array([region_of(a) for a in answers])
        message = [a["solverMessage"] for a in answers]
        classes = np.array([convergence.classify(*args) for args in zip(P0, T0, P, T, its, message)])
        close = np.array(
            [
                convergence.near(a, b, convergence.FOUND) and convergence.near(c, d, convergence.FOUND)
                for a, b, c, d in zip(P0, P, T0, T)
            ]
        )
        return {"P": P, "T": T, "iterations": its, "region": region, "class": classes, "close": close}

    results = {}
    for flag in convergence.KNOWN:
        results[flag] = run(flag, 0.0)
        log(f"FLAG {flag}: {np.mean(results[flag]['class'] == 'found') * 100:.1f} % found")
    # The bracketed method on the same pairs: it takes only what the FLAG knows.
    bracketed = {}
    for flag in convergence.KNOWN:
        answers = ev.run(convergence.bracketed_request(flag, *args) for args in zip(P0, T0, rho0, h0))
        P = [a["pressure"] for a in answers]
        T = [a["temperature"] for a in answers]
        outcome = [a["outcome"] for a in answers]
        bracketed[flag] = np.array([convergence.classify_bracketed(*args) for args in zip(P0, T0, P, T, outcome)])
    # For the advice: the same round trips with the unknowns started at a
    # factor of their answer, as a user with a rough idea would type them.
    started = {(flag, f): run(flag, f)["class"] for flag in convergence.KNOWN for f in STARTS}
    return {
        "P1": P1,
        "T1": T1,
        "X1": X1,
        "P0": P0,
        "T0": T0,
        "region0": R0,
        "rho0": rho0,
        "h0": h0,
        "kind": kinds,
        "results": results,
        "bracketed": bracketed,
        "started": started,
        "n": (n_p, n_t, n_x),
    }


# ---------------------------------------------------------------- tables


def at_point(x_name, x, index, unit_x):
    if index < 0:
        return "-"
    return f"{x_name} = {fmt(float(x[index]), 4)} {unit_x}"


def saturation_table(sat):
    header = ["quantity", "fit", "range", "points", "worst (%)", "worst (abs)", "at", "<= 0.1 %", "<= 1 %", "<= 5 %"]
    rows = []
    for row in sat["rows"]:
        s = deviation.summarise(row["dev"], row["mask"])
        i = s.worst_index
        worst_abs = float(row["ours"][i] - row["ref"][i]) if i >= 0 else float("nan")
        unit_x = "MPa" if row["x_name"] == "P" else "deg C"
        lo, hi = row["range"]
        label = row["label"] + (" (1)" if row["scale"] == RANGE else "")
        rows.append(
            [label, f"`{row['name']}`", f"{fmt(lo, 3)} to {fmt(hi, 3)} {unit_x}", s.count, fmt(s.worst)]
            + [f"{fmt(worst_abs)} {row['unit']}", at_point(row["x_name"], row["x"], i, unit_x)]
            + [share(v) for v in s.within]
        )
    return report.table(header, rows) + (
        "\n\n(1) Passes through zero: the deviation is given in percent of the largest |IF97 value| on the line."
    )


def saturation_outside_table(sat):
    """The fits with a narrower range, over the rest of the accepted 0.002 to 21.5 MPa."""
    header = ["quantity", "fit range (MPa)", "worst outside it (%)", "at"]
    rows = []
    for row in sat["rows"]:
        if row["mask"].all():
            continue
        s = deviation.summarise(row["dev"], ~row["mask"])
        lo, hi = row["range"]
        rows.append([row["label"], f"{fmt(lo, 3)} to {fmt(hi, 3)}", fmt(s.worst), at_point("P", row["x"], s.worst_index, "MPa")])
    return report.table(header, rows)


def reference_table(checks):
    t = checks["temperature"]
    rows = []
    for zero in (KELVIN, PROGRAM_KELVIN):
        c = t[zero]
        rows.append(
            [
                f"deg C read as K - {zero:.2f}",
                f"{c['tsat_mean']:+.4f} K (rms {c['tsat_rms']:.4f} K)",
                f"{c['psat_mean']:+.4f} % (rms {c['psat_rms']:.4f} %)",
            ]
        )
    temperature = report.table(["temperature scale", "TSAT - IF97, 0.002 to 21.5 MPa", "PSAT - IF97, 18 to 373 deg C"], rows)
    rows = []
    for key, unit in (("h", "kJ/kg"), ("h liquid", "kJ/kg"), ("h vapour", "kJ/kg"), ("s", "kJ/kg K"), ("s liquid", "kJ/kg K"), ("s vapour", "kJ/kg K")):
        o = checks["offsets"][key]
        rows.append(
            [
                key if " " in key else f"{key} liquid and vapour",
                f"{o.value:+.4f} {unit}",
                f"{o.rms_before:.4f}",
                f"{o.rms_after:.4f}",
                "yes" if o.explains else "no",
            ]
        )
    offsets = report.table(["saturation line, 0.002 to 21.5 MPa", "median offset", "rms before", "rms after removing it", "offset explains the difference"], rows)
    hf, sf = checks["low"]["hf"], checks["low"]["sf"]
    low = (
        f"At 0.002 MPa, the lowest pressure of the fits: `HF` {fmt(hf[0], 5)} kJ/kg against IF97 {fmt(hf[1], 5)}, "
        f"`SF` {fmt(sf[0], 4)} kJ/kg K against IF97 {fmt(sf[1], 4)}."
    )
    return temperature + "\n\n" + offsets + "\n\n" + low


def single_table(sp, dev, offsets, region):
    header = ["quantity", "domain", "points", "worst (%)", "worst (abs)", "at", "<= 0.1 %", "<= 1 %", "<= 5 %", "no number"]
    rows = []
    accepted = sp["accepted"][region]
    P, T = sp["P"], sp["T"]
    for key, label, *_, unit in SINGLE:
        variants = [(key, label)]
        if key in ("h", "s"):
            variants.append((key + "0", label + " (offset removed)"))
        for dkey, dlabel in variants:
            for domain, mask in (("fit range", accepted & sp["fit"][region][key]), ("accepted", accepted)):
                s = deviation.summarise(dev[dkey], mask)
                i = s.worst_index
                if i >= 0:
                    ours = sp["ours"][key][i] - (offsets[key].value if dkey != key else 0.0)
                    worst_abs = f"{fmt(float(ours - sp['ref'][key][i]))} {unit}"
                    where = f"{fmt(float(P[i]), 4)} MPa, {fmt(float(T[i]), 4)} deg C"
                else:
                    worst_abs, where = "-", "-"
                rows.append([dlabel, domain, s.count, fmt(s.worst), worst_abs, where] + [share(v) for v in s.within] + [s.nonfinite])
    return report.table(header, rows)


def convergence_table(rt):
    header = ["FLAG", "origin", "states"] + [convergence.CLASS_TEXT[c] + " (%)" for c in convergence.CLASSES] + ["iterations when found: median / 95 % / max", "at maximum yet within 1e-4"]
    rows = []
    for flag, res in rt["results"].items():
        groups = [("all", np.ones(len(res["class"]), bool))] + [
            (REGION_NAME[r], rt["region0"] == r) for r in (SUBCOOLED, SATURATED_REGION, SUPERHEATED)
        ]
        for name, mask in groups:
            c = res["class"][mask]
            n = int(mask.sum())
            shares = [share(100.0 * float(np.count_nonzero(c == k)) / n) if n else "-" for k in convergence.CLASSES]
            its = res["iterations"][mask][c == "found"]
            it_text = f"{int(np.median(its))} / {int(np.percentile(its, 95))} / {int(its.max())}" if its.size else "-"
            stuck_close = int(np.count_nonzero((c == "maximum") & res["close"][mask]))
            rows.append([str(flag) if name == "all" else "", name, n] + shares + [it_text, stuck_close])
    return report.table(header, rows)


# Areas of the origin states where the fits themselves decide the outcome,
# tested in this order (first match): (name, test of P0, T0, region0, h0, FLAG).
AREAS = [
    ("on the line at 0.002 MPa (TSAT below 18 deg C)", lambda P, T, r, h, f: (r == SATURATED_REGION) & (P <= P_LOW)),
    ("h above the 3000 kJ/kg limit", lambda P, T, r, h, f: (h > 3000.0) & convergence.KNOWN[f][1]),
    ("superheated below 0.085 MPa", lambda P, T, r, h, f: (r == SUPERHEATED) & (P < 0.085)),
    ("above 18 MPa", lambda P, T, r, h, f: (r != SATURATED_REGION) & (P > 18.0)),
    ("subcooled below 91.79 deg C", lambda P, T, r, h, f: (r == SUBCOOLED) & (T < 91.79)),
    ("subcooled, inside the fits' ranges", lambda P, T, r, h, f: r == SUBCOOLED),
    ("saturated", lambda P, T, r, h, f: r == SATURATED_REGION),
    ("superheated, inside the fits' ranges", lambda P, T, r, h, f: r == SUPERHEATED),
]


INSIDE = ("subcooled, inside the fits' ranges", "saturated", "superheated, inside the fits' ranges")


def area_of(rt, flag):
    """The index into AREAS of each origin state for this FLAG."""
    args = (rt["P0"], rt["T0"], rt["region0"], rt["h0"], flag)
    area = np.full(len(rt["P0"]), -1)
    for i, (_, test) in enumerate(AREAS):
        area[(area < 0) & test(*args)] = i
    return area


def bracketed_table(rt):
    """The bracketed method's outcomes on the round trips by the area of the
    original state, beside the Newton iteration's share found."""
    header = ["FLAG", "origin area", "states", "Newton: found the original state (%)"] + [
        "bracketed: " + convergence.BRACKETED_TEXT[c] + " (%)" for c in convergence.BRACKETED_CLASSES
    ]
    rows = []
    for flag, classes in rt["bracketed"].items():
        newton = rt["results"][flag]["class"]
        for first, name, m, n in areas_with_states(rt, flag):
            c = classes[m]
            rows.append(
                [str(flag) if first else "", name, n, share(100.0 * float(np.count_nonzero(newton[m] == "found")) / n)]
                + [share(100.0 * float(np.count_nonzero(c == k)) / n) for k in convergence.BRACKETED_CLASSES]
            )
    return report.table(header, rows)


def areas_with_states(rt, flag):
    """(first of the FLAG, name, mask, count) of each area that holds origin states."""
    area = area_of(rt, flag)
    first = True
    for i, (name, _) in enumerate(AREAS):
        m = area == i
        n = int(m.sum())
        if n:
            yield first, name, m, n
            first = False


def areas_table(rt):
    header = ["FLAG", "origin area", "states"] + [convergence.CLASS_TEXT[c] + " (%)" for c in convergence.CLASSES]
    rows = []
    for flag, res in rt["results"].items():
        for first, name, m, n in areas_with_states(rt, flag):
            c = res["class"][m]
            rows.append(
                [str(flag) if first else "", name, n]
                + [share(100.0 * float(np.count_nonzero(c == k)) / n) for k in convergence.CLASSES]
            )
    return report.table(header, rows)


def start_table(rt):
    """Found shares with the user's 0 and with start values near the answer,
    for the states inside the fits' ranges."""
    header = ["FLAG", "origin (states)"] + ["found, start 0 (%)"] + [f"found, start {f:g} x answer (%)" for f in STARTS]
    rows = []
    for flag, res in rt["results"].items():
        area = area_of(rt, flag)
        for i, (name, _) in enumerate(AREAS):
            if name not in INSIDE:
                continue
            m = area == i
            n = int(m.sum())
            if n == 0:
                continue
            cells = [share(100.0 * float(np.count_nonzero(res["class"][m] == "found")) / n)]
            cells += [share(100.0 * float(np.count_nonzero(rt["started"][flag, f][m] == "found")) / n) for f in STARTS]
            rows.append([str(flag), f"{name} ({n})"] + cells)
    return report.table(header, rows)


def other_state_table(rt):
    """Where the iterations that converged elsewhere ended, by origin and end region."""
    header = ["FLAG", "origin", "ended in", "cases", "median relative change of P", "median relative change of T"]
    rows = []
    for flag, res in rt["results"].items():
        other = res["class"] == "other"
        for r0 in (SUBCOOLED, SATURATED_REGION, SUPERHEATED):
            for r in (SUBCOOLED, SATURATED_REGION, SUPERHEATED):
                m = other & (rt["region0"] == r0) & (res["region"] == r)
                if not m.any():
                    continue
                dp = np.abs(res["P"][m] - rt["P0"][m]) / rt["P0"][m]
                dt = np.abs(res["T"][m] - rt["T0"][m]) / rt["T0"][m]
                rows.append([str(flag), REGION_NAME[r0], REGION_NAME[r], int(m.sum()), fmt(float(np.median(dp))), fmt(float(np.median(dt)))])
    return report.table(header, rows)


def screens_table(rows):
    """One line per value of the screens and region: median, 95th percentile and
    maximum of the deviation inside the fits' ranges, and where the maximum lies."""
    header = ["value", "screen/row", "field", "region", "against", "points", "median (%)", "95 % (%)", "max (%)", "at the max", "unit"]
    out = []
    for row in sorted(rows, key=lambda r: ([q[0] for q in screens.QUANTITIES].index(r["key"]), screens.REGIONS.index(r["region"]))):
        st = screens.statistics(row)
        if st is None:
            continue
        label = screens.LABEL[row["key"]] + (" (2)" if row["scale"] == RANGE else "")
        signed = fmt(st["signed"]) if np.isfinite(st["signed"]) else "no number"
        out.append(
            [label, screens.SCREEN[row["key"]], f"`{row['key']}`", row["region"], row["against"], st["count"]]
            + [fmt(st["median"]), fmt(st["p95"]), signed, screens.where(row, st["index"], fmt), screens.UNIT[row["key"]] or "-"]
        )
    return report.table(header, out) + (
        "\n\n(1) Not defined by IF97: the pressure change of a closed volume of 1 m^3 per unit of mass, enthalpy or volume "
        "added, from the coefficients of rows 13 to 15, against the same change from differences of the program's own states."
        "\n\n(2) Changes sign in the region: the deviation is given in percent of the largest |reference| there."
        "\n\n(3) Not a value of the screens: what a user can compute from them, a difference of states of the program "
        "(single phases: FLAG 0 states 1 % of P (at least 0.2 MPa) or 0.1 % of P, and 0.2 K or 0.5 K apart, liquid or "
        "vapour; mixture: the change of e between FLAG 1 states of one density 0.1 % of P apart, divided by the change "
        "of the saturation temperature)."
    )


def jumps_table(rows, units):
    """Every piece end of every saturation-line fit with the fit just below and above it."""
    header = ["fit", "piece end", "value below", "value above", "jump", "unit", "jump (% of value)"]
    out = []
    for r in rows:
        at = f"T = {r['end']:.6g} deg C" if r["name"] in ("PSAT", "DPDT") else f"P = {r['end']:.6g} MPa"
        jump = "0" if r["jump"] == 0 else f"{r['jump']:+.3g}"
        percent = "0" if r["jump"] == 0 else f"{r['percent']:+.3g}"
        out.append([f"`{r['name']}`", at, fmt(r["left"], 6), fmt(r["right"], 6), jump, units.get(r["name"], "") or "-", percent])
    return report.table(header, out)


# ---------------------------------------------------------------- main

INPUTS = re.compile(r"<!-- inputs: sha256 ([0-9a-f]{64}) -->")


def inputs_digest(ev):
    """What the report was made from: the tool's own sources and every request
    and answer of the program, in order. IF97's numbers are left out: they
    depend on the Debian package, whose version the report names."""
    digest = hashlib.sha256()
    for path in sorted(HERE.glob("*.py")):
        if not path.name.startswith("test_"):
            digest.update(path.name.encode() + b"\0" + path.read_bytes())
    digest.update(ev.digest.digest())
    return digest.hexdigest()


def collect(ev, if97, args, quick):
    """Every calculation of the report, ours and IF97's."""
    if quick:
        n_sat, n_p, n_t, c_p, c_t, c_x, n_mix = 80, 30, 30, 20, 20, 6, 60
    else:
        n_sat, n_p, n_t, c_p, c_t, c_x, n_mix = 400, 100, 109, 70, 73, 21, 400
    log("saturation line")
    sat = saturation_line(ev, if97, n_sat)
    checks = reference_checks(sat, if97)
    log("single-phase regions")
    sp = single_phase_regions(ev, if97, n_p, n_t)
    dev = single_deviations(sp, checks["offsets"])
    log("round trips")
    rt = round_trips(ev, c_p, c_t, c_x)
    log("screens")
    missing = screens.uncompared(pieces.table(args.eval, "fields", ev))
    if missing:
        raise RuntimeError("fields of the screens with neither a reference nor a reason to leave them out: " + ", ".join(missing))
    single_rows = screens.single_phases(ev, sp)
    two = screens.saturated(ev, if97, n_mix, MIX_QUALITIES)
    log("piece ends")
    jumps = pieces.jumps(ev, args.piece_ends)
    jump_units = pieces.units(args.eval, ev)
    return {
        "n": (n_sat, n_p, n_t), "sat": sat, "checks": checks, "sp": sp, "dev": dev, "rt": rt,
        "single_rows": single_rows, "two": two, "jumps": jumps, "jump_units": jump_units,
    }


def check(args):
    import no_reference

    doc = Path(args.doc or ROOT / "docs" / "accuracy.md")
    ev = batch.Evaluator(args.eval)
    with np.errstate(all="ignore"):
        collect(ev, no_reference, args, args.quick)
    found = INPUTS.search(doc.read_text())
    current = inputs_digest(ev)
    if found and found.group(1) == current:
        log(f"{doc} is current")
        return 0
    print(
        f"{doc} is not current: the program's answers or the accuracy tool changed since it was written "
        "(run script/accuracy and commit the report and its plots)",
        file=sys.stderr,
    )
    return 1


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--eval", default=str(ROOT / "build" / "h2oprops-eval"), help="the batch program (default: build/h2oprops-eval)")
    parser.add_argument(
        "--doc", help="report whose generated blocks are rewritten (default: docs/accuracy.md; with --quick a copy in build/)"
    )
    parser.add_argument("--piece-ends", default=str(ROOT / "build" / "piece_ends"), help="the program that lists the fits' piece ends (default: build/piece_ends)")
    parser.add_argument("--plots", help="folder of the PNG plots (default: accuracy/ beside the report)")
    parser.add_argument("--date", default=datetime.date.today().isoformat(), help="date written into the report")
    parser.add_argument(
        "--quick", action="store_true", help="coarse grids, for trying the tool; writes build/accuracy-quick/ unless --doc is given"
    )
    parser.add_argument(
        "--check",
        action="store_true",
        help="only say whether the report is current: run every request of the report through the program, "
        "without IF97, and compare the digest of the requests, the answers and this tool with the report's (exit 1 if not)",
    )
    args = parser.parse_args(argv)
    if args.check:
        return check(args)
    source_doc = ROOT / "docs" / "accuracy.md"
    if args.doc is None:
        # Coarse figures must never overwrite the report's own.
        args.doc = str(ROOT / "build" / "accuracy-quick" / "accuracy.md" if args.quick else source_doc)
        if args.quick:
            Path(args.doc).parent.mkdir(parents=True, exist_ok=True)
            Path(args.doc).write_text(source_doc.read_text())
    if args.plots is None:
        args.plots = str(Path(args.doc).parent / "accuracy")

    # The reference and the plotting packages are needed by the full run only.
    import if97
    import plots

    ev = batch.Evaluator(args.eval)
    c = collect(ev, if97, args, args.quick)
    n_sat, n_p, n_t = c["n"]
    sat, checks, sp, dev, rt = c["sat"], c["checks"], c["sp"], c["dev"], c["rt"]
    single_rows, two, jumps, jump_units = c["single_rows"], c["two"], c["jumps"], c["jump_units"]

    log("plots")
    out = Path(args.plots)
    out.mkdir(parents=True, exist_ok=True)
    written = []
    written.append(plots.saturation_properties(sat, out / "saturation-properties.png"))
    written.append(plots.saturation_slopes(sat, out / "saturation-slopes.png"))
    for region in (SUBCOOLED, SUPERHEATED):
        written.append(plots.region_map(sp, dev, region, REGION_NAME[region], [(q[0], q[1]) for q in SINGLE], out / f"{REGION_NAME[region]}-deviation.png"))
    for flag in rt["results"]:
        written.append(plots.convergence_map(rt, flag, out / f"convergence-flag{flag}.png"))
    written.append(plots.bracketed_map(rt, out / "bracketed-map.png"))
    written += plots.screen_maps(sp, single_rows, out)
    written += plots.saturated_screens(two, out)

    module, package = if97.version()
    n_sub = int(sp["accepted"][SUBCOOLED].sum())
    n_sup = int(sp["accepted"][SUPERHEATED].sum())
    c_p, c_t, c_x = rt["n"]
    blocks = {
        "run": (
            f"Generated on {args.date} by `tools/accuracy/accuracy.py` against python3-iapws {package} "
            f"(module version {module}). Saturation line: {n_sat} pressures from 0.002 to 21.5 MPa spaced evenly "
            f"in log P, and {n_sat} temperatures from 18 to 373 deg C. Single-phase regions: a grid of {n_p} pressures "
            f"(even in log P, 0.002 to 21.5 MPa) by {n_t} temperatures (18 to 450 deg C, every "
            f"{fmt((T_HIGH - T_LOW) / (n_t - 1))} K), of which "
            f"{n_sub} points are subcooled and {n_sup} superheated for both the program and IF97, and "
            f"{int(sp['disagree'].sum())} lie between the two saturation lines and are left out. Round trips: "
            f"{c_p} x {c_t} FLAG 0 states over the same ranges and {c_p} x {c_x} FLAG 1 states (qualities 0 to 1), "
            f"each fed to FLAG 3 to 7, {len(rt['P0']) * 5 * (1 + len(STARTS))} calculations in all, and to the "
            f"bracketed method, {len(rt['P0']) * 5} more. Screens: the single-phase grid, and {len(two['P1'])} pressures "
            f"(as the saturation line) at the qualities {', '.join(f'{x:g}' for x in MIX_QUALITIES)}."
            f"\n\n<!-- inputs: sha256 {inputs_digest(ev)} -->"
        ),
        "reference": reference_table(checks),
        "saturation": saturation_table(sat),
        "saturation-outside": saturation_outside_table(sat),
        "subcooled": single_table(sp, dev, checks["offsets"], SUBCOOLED),
        "superheated": single_table(sp, dev, checks["offsets"], SUPERHEATED),
        "convergence": convergence_table(rt),
        "areas": areas_table(rt),
        "start": start_table(rt),
        "other-state": other_state_table(rt),
        "bracketed": bracketed_table(rt),
        "screens": screens_table(single_rows + two["rows"]),
        "jumps": jumps_table(jumps, jump_units),
    }
    doc = Path(args.doc)
    doc.write_text(report.splice(doc.read_text(), blocks))
    for path in written:
        size = path.stat().st_size
        log(f"{path.relative_to(ROOT) if path.is_relative_to(ROOT) else path}: {size // 1024} KB")
        if size > 200 * 1024:
            print(f"warning: {path} is larger than 200 KB", file=sys.stderr)
    log(f"wrote {doc}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
