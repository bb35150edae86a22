"""Round trips through the inversions: the requests and the classes of outcome.

A state computed from P and T (FLAG 0) or on the saturation line (FLAG 1) is
fed back as the pair a FLAG 3 to 7 calculation knows, with the start values a
user would type: the known variables, and 0 for the unknown ones.
"""

TOLERANCE = 1e-6  # relative tolerance given to the iterations
MAXIMUM = 200  # largest number of iterations allowed
FOUND = 1e-4  # relative distance in P and in T that counts as the original state

# The classes, in the order of the tables and legends.
CLASSES = ("found", "maximum", "guard", "other")
CLASS_TEXT = {
    "found": "found the original state",
    "maximum": "ended at the maximum",
    "guard": "stopped by the undefined-fit guard",
    "other": "converged to another state",
}

# What each FLAG knows besides P or T: (density known, enthalpy known, P known, T known).
KNOWN = {
    3: (True, True, False, False),
    4: (True, False, True, False),
    5: (True, False, False, True),
    6: (False, True, True, False),
    7: (False, True, False, True),
}

GUARD_TEXT = "ITERATION STOPPED"
MAXIMUM_TEXT = "MAXIMUM NUMBER OF ITERATIONS USED"


def round_trip_entry(flag, P, T, rho, h, start=0.0):
    """The positional fields (P, T, rho, h) typed for a round trip of this FLAG
    from the state (P, T, rho, h): the unknown P or T start at `start` times
    their value (0: what a user types who knows no better), unused values are 0."""
    with_rho, with_h, with_p, with_t = KNOWN[flag]
    return (
        P if with_p else start * P,
        T if with_t else start * T,
        rho if with_rho else 0.0,
        h if with_h else 0.0,
    )


def classify(P0, T0, P, T, iterations, solver_message, maximum=MAXIMUM, found=FOUND):
    """The class of one outcome against the original state (P0, T0).

    The guard and the maximum are what the program itself reports, so they
    come first: a state reached at the maximum is shown with the warning that
    the iteration did not converge, whatever its distance from the original.
    """
    message = solver_message or ""
    if GUARD_TEXT in message:
        return "guard"
    if iterations >= maximum or MAXIMUM_TEXT in message:
        return "maximum"
    if near(P0, P, found) and near(T0, T, found):
        return "found"
    return "other"


def near(a, b, relative):
    """|b - a| within relative times |a| (exactly equal when a is 0)."""
    return abs(b - a) <= relative * abs(a)


# The bracketed method's outcomes, in the order of its tables and legends.
BRACKETED_CLASSES = ("found", "ambiguous-original", "ambiguous-other", "no-state", "other")
BRACKETED_TEXT = {
    "found": "found the original state",
    "ambiguous-original": "ambiguous, answered the original",
    "ambiguous-other": "ambiguous, answered another state",
    "no-state": "no state within the limits",
    "other": "found another state",
}


def bracketed_request(flag, P, T, rho, h, tolerance=TOLERANCE):
    """The keyword request of a bracketed inversion that knows what FLAG knows;
    the method needs no start value and no maximum."""
    with_rho, with_h, with_p, with_t = KNOWN[flag]
    known = [("P", P, with_p), ("T", T, with_t), ("rho", rho, with_rho), ("h", h, with_h)]
    fields = [f"{name}={float(value)!r}" for name, value, used in known if used]
    return f"state flag={flag} " + " ".join(fields) + f" tol={tolerance!r} method=bracketed"


def classify_bracketed(P0, T0, P, T, outcome, found=FOUND):
    """The class of one bracketed outcome against the original state (P0, T0)."""
    original = P is not None and T is not None and near(P0, P, found) and near(T0, T, found)
    if outcome == "no-state":
        return "no-state"
    if outcome == "ambiguous":
        return "ambiguous-original" if original else "ambiguous-other"
    return "found" if original else "other"
