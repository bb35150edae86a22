"""A stand-in for the IF97 module with the same functions and no numbers, for
the staleness check: it runs every request of the report through the program
without computing the reference, which the program's answers do not depend on."""

import numpy as np

NAMES = ("v", "rho", "h", "s", "cp", "mu", "w", "u", "cv", "alfav", "xkappa", "Tk")


def _nan(P):
    return np.full(np.ravel(P).shape, np.nan)


def saturated(P):
    return {n: _nan(P) for n in NAMES}, {n: _nan(P) for n in NAMES}


def tsat(P):
    return _nan(P)


def psat(T):
    return _nan(T)


def single_phase(P, T):
    table = {n: _nan(P) for n in NAMES}
    table["phase"] = np.zeros(np.ravel(P).shape, int)
    return table
