"""Reference values from IAPWS-IF97 (Debian's python3-iapws).

Units are turned into the program's: MPa, deg C (kelvin minus 273.15),
m^3/kg, kJ/kg, kJ/kg K, m/s and 10^-6 kg/m s for the viscosity (IAPWS-IF97
with the industrial viscosity formulation, computed from the IF97 density).
"""

import math
import subprocess

import numpy as np

import iapws
from iapws import IAPWS97
from iapws.iapws97 import Pc, Tc, _PSat_T, _TSat_P

KELVIN = 273.15  # the Celsius zero

CRITICAL_PRESSURE = Pc  # MPa
CRITICAL_TEMPERATURE = Tc - KELVIN  # deg C


def version():
    """The module's own version and the Debian package's, which may differ."""
    module = getattr(iapws, "__version__", "unknown")
    try:
        package = subprocess.run(
            ["dpkg-query", "-W", "-f=${Version}", "python3-iapws"], capture_output=True, text=True, check=False
        ).stdout.strip()
    except OSError:
        package = ""
    return module, package or "unknown"


def _properties(state):
    return {
        "v": state.v,
        "rho": state.rho,
        "h": state.h,
        "s": state.s,
        "cp": state.cp,
        "mu": state.mu * 1e6 if state.mu is not None else math.nan,
        "w": state.w,
        "u": state.u,
        "cv": state.cv,
        "alfav": state.alfav,  # isobaric cubic expansion, 1/K
        "xkappa": state.xkappa,  # isothermal compressibility, 1/MPa
        "Tk": state.T,
    }


NAMES = ("v", "rho", "h", "s", "cp", "mu", "w", "u", "cv", "alfav", "xkappa", "Tk")


def _table(states):
    rows = [_properties(s) for s in states]
    return {name: np.array([r[name] for r in rows], float) for name in NAMES}


def saturated(P):
    """Saturated liquid and vapour at the pressures P (MPa): two dicts of arrays."""
    liquid = _table(IAPWS97(P=float(p), x=0) for p in np.ravel(P))
    vapour = _table(IAPWS97(P=float(p), x=1) for p in np.ravel(P))
    return liquid, vapour


def tsat(P):
    """Saturation temperature, deg C."""
    return np.array([_TSat_P(float(p)) - KELVIN for p in np.ravel(P)])


def psat(T):
    """Saturation pressure of a temperature in deg C, MPa."""
    return np.array([_PSat_T(float(t) + KELVIN) for t in np.ravel(T)])


def single_phase(P, T):
    """Properties at the points (P, T); T in deg C. Also the phase: +1 where
    IF97 puts liquid (above the saturation pressure below the critical
    temperature), -1 vapour."""
    P = np.ravel(P)
    T = np.ravel(T)
    table = _table(IAPWS97(P=float(p), T=float(t) + KELVIN) for p, t in zip(P, T))
    below = T + KELVIN < Tc
    ps = np.array([_PSat_T(float(t) + KELVIN) if b else math.inf for t, b in zip(T, below)])
    table["phase"] = np.where(below & (P > ps), 1, -1)
    return table
