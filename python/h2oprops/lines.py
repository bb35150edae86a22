"""Lines of water and steam as the library calculates them: the saturation
line, isobars, isotherms, lines of constant quality, density and entropy,
each a sequence of library states.

Every point of a line is one calculation of the library, kept with the inputs
that give it: FLAG 0 (P and T) in the liquid and the vapour, FLAG 1 (P and the
quality x) in the mixture, and FLAG 2 (T and x) for the mixture part of an
isotherm, whose temperature stays exact that way. A line is therefore where
h2oprops-eval says it is: solving a point's inputs again gives its values to
the last bit. Lines that no FLAG follows directly (constant density or
entropy) are found by bisection in T at fixed P over FLAG 0 states, or by the
quality that the mixture's linear rule gives; the point kept is still the
library's state at the inputs found.

Nothing here needs matplotlib; h2oprops.charts draws these lines.
"""

from dataclasses import dataclass, field

import numpy as np

from . import _h2oprops as _lib

# The fixed ranges of every calculation.
P_MIN, P_MAX = 0.002, 21.5  # MPa
T_MIN, T_MAX = 18.0, 450.0  # deg C

# The highest temperature of the subcooled liquid fits. Above it, which only
# the liquid above 18.7 MPa reaches, their values run away before the
# saturation line (at 21.5 MPa the enthalpy passes 6000 kJ/kg at 369 deg C and
# the entropy is infinite at 370 deg C), so lines in the liquid stop there.
T_LIQUID_MAX = 357.03  # deg C

# The values a point of a line carries, with their units; "x" is the quality,
# 0 or 1 outside the mixture as the library gives it.
QUANTITIES = {
    "P": "MPa",
    "T": "deg C",
    "v": "m^3/kg",
    "rho": "kg/m^3",
    "h": "kJ/kg",
    "s": "kJ/kg K",
    "e": "kJ/kg",
    "x": "",
}

_SUBCOOLED, _SATURATED, _SUPERHEATED = 0, 1, 2
# The parts of a searched line that hold no state, or a point left out.
_NONE, _DROPPED = -1, -2

F32 = np.float32


def _f32(values):
    return np.asarray(values, dtype=np.float32)


@dataclass
class Line:
    """One connected line of library states.

    kind is "saturated liquid", "saturated vapour", "isobar", "isotherm",
    "quality", "density" or "isentrope"; value is the constant it holds (None
    for the saturation line) in the unit of unit; label names it as a chart
    writes it. flag, P_in, T_in and x_in are the inputs of each point (FLAG 0
    takes P_in and T_in, FLAG 1 P_in and x_in, FLAG 2 T_in and x_in; the
    unused ones are NaN; the given ends of a path have FLAG -1 and no
    inputs); values holds each quantity of QUANTITIES, one float32 array per
    name, as the library calculated it, and region each point's region (0
    liquid, 1 mixture, 2 vapour)."""

    kind: str
    value: float | None
    unit: str
    label: str
    flag: np.ndarray
    P_in: np.ndarray
    T_in: np.ndarray
    x_in: np.ndarray
    values: dict = field(default_factory=dict)
    region: np.ndarray = None

    def __len__(self):
        return len(self.flag)

    def __getitem__(self, quantity):
        return self.values[quantity]

    def __repr__(self):
        return "<h2oprops.lines.Line %s %r, %d points>" % (self.kind, self.label, len(self))


# --- Points -------------------------------------------------------------------


@dataclass
class _Points:
    """Library states with their inputs, in the order of a line."""

    flag: np.ndarray
    P_in: np.ndarray
    T_in: np.ndarray
    x_in: np.ndarray
    values: dict
    region: np.ndarray

    def __len__(self):
        return len(self.flag)

    def take(self, index):
        return _Points(self.flag[index], self.P_in[index], self.T_in[index], self.x_in[index],
                       {name: array[index] for name, array in self.values.items()},
                       self.region[index])


def _values(result):
    p = result.properties
    return {"P": result.pressure, "T": result.temperature, "v": p.v, "rho": p.rho, "h": p.h,
            "s": p.s, "e": p.e, "x": p.quality}


def _calculate(flag, P=None, T=None, x=None):
    """The states of one flag at broadcast inputs, as _Points."""
    keywords = {name: _f32(value) for name, value in (("P", P), ("T", T), ("x", x))
                if value is not None}
    shape = np.broadcast_shapes(*(value.shape for value in keywords.values()))
    result = _lib.states(flag=flag, **keywords)
    nan = np.full(shape, np.nan, dtype=np.float32)
    inputs = {name: np.broadcast_to(keywords.get(name, nan), shape).copy() for name in "PTx"}
    region = np.broadcast_to(result.region, shape).astype(np.int32)
    points = _Points(np.full(shape, flag, dtype=np.int32), inputs["P"], inputs["T"], inputs["x"],
                     _values(result), region)
    return points, region


def _join(parts):
    parts = [part for part in parts if len(part)]
    if not parts:
        return _calculate(0, P=np.zeros(0), T=np.zeros(0))[0]
    return _Points(np.concatenate([p.flag for p in parts]),
                   np.concatenate([p.P_in for p in parts]),
                   np.concatenate([p.T_in for p in parts]),
                   np.concatenate([p.x_in for p in parts]),
                   {name: np.concatenate([p.values[name] for p in parts])
                    for name in parts[0].values},
                   np.concatenate([p.region for p in parts]))


def _single_phase(P, T, region):
    """FLAG 0 states at P and T, keeping those in region (the calculation
    decides the region by comparing P with PSAT(T), so a temperature at the
    saturation temperature can fall on either side)."""
    points, regions = _calculate(0, P=P, T=T)
    return points.take(regions == region)


def _line(kind, value, unit, label, points):
    # A chart cannot draw a value that is not finite (the liquid fits near
    # the critical point give an infinite entropy at 21.5 MPa and 370 deg C).
    finite = np.all([np.isfinite(points.values[name]) for name in QUANTITIES], axis=0)
    if len(points) and not finite.all():
        points = points.take(np.flatnonzero(finite))
    return Line(kind, value, unit, label, points.flag, points.P_in, points.T_in, points.x_in,
                points.values, points.region)


def _tsat(P):
    return _lib.TSAT(_f32(P))[0]


def _psat(T):
    return _lib.PSAT(_f32(T))[0]


def _pressure_grid(low, high, count):
    return np.geomspace(low, high, count).astype(np.float32)


# --- The lines a FLAG follows --------------------------------------------------


def saturation(count=160):
    """The saturated liquid and the saturated vapour line (FLAG 1, x = 0 and
    x = 1) from 0.002 to 21.5 MPa, the fits' own range; above 21.5 MPa the
    calculation holds no state, so the dome stays open below the critical
    point."""
    P = _pressure_grid(P_MIN, P_MAX, count)
    liquid, _ = _calculate(1, P=P, x=0.0)
    vapour, _ = _calculate(1, P=P, x=1.0)
    return [_line("saturated liquid", None, "", "saturated liquid", liquid),
            _line("saturated vapour", None, "", "saturated vapour", vapour)]


def _pressure_label(P):
    return "%s MPa" % _number(P)


def _temperature_label(T):
    return "%s \u00b0C" % _number(T)


def _number(value):
    return ("%.4g" % value).rstrip()


def within(value, low, high, what):
    """value as a float, or ValueError naming it when it lies outside low to
    high (a line outside the fits' range would be drawn at their bound)."""
    value = float(value)
    if not (np.isfinite(value) and low <= value <= high):
        raise ValueError("%s %s is outside %g to %g" % (what, _number(value), low, high))
    return value


def isobar(P, count=120):
    """The isobar at P (MPa): the liquid from 18 deg C to the saturation
    temperature, the mixture from x = 0 to 1, the vapour up to 450 deg C."""
    P = float(F32(within(P, P_MIN, P_MAX, "an isobar's pressure (MPa)")))
    tsat = float(_tsat(P))
    parts = []
    if tsat > T_MIN:
        top = min(tsat, T_LIQUID_MAX)
        parts.append(_single_phase(P, np.linspace(T_MIN, top, count), _SUBCOOLED))
    parts.append(_calculate(1, P=P, x=np.linspace(0.0, 1.0, count // 2))[0])
    parts.append(_single_phase(P, np.linspace(max(tsat, T_MIN), T_MAX, count), _SUPERHEATED))
    return _line("isobar", P, "MPa", _pressure_label(P), _join(parts))


def isotherm(T, count=120):
    """The isotherm at T (deg C): the vapour from 0.002 MPa to the saturation
    pressure, the mixture at that pressure (FLAG 2), the liquid up to 21.5
    MPa. Above the saturation temperature of 21.5 MPa it is vapour alone."""
    T = float(F32(within(T, T_MIN, T_MAX, "an isotherm's temperature (deg C)")))
    parts = []
    psat = float(_psat(T)) if T <= float(_tsat(P_MAX)) else None
    if psat is None:
        parts.append(_single_phase(_pressure_grid(P_MIN, P_MAX, count), T, _SUPERHEATED))
    else:
        if psat > P_MIN:
            parts.append(_single_phase(_pressure_grid(P_MIN, psat, count), T, _SUPERHEATED))
        parts.append(_calculate(2, T=T, x=np.linspace(1.0, 0.0, count // 2))[0])
        if T <= T_LIQUID_MAX:
            parts.append(_single_phase(_pressure_grid(psat, P_MAX, count), T, _SUBCOOLED))
    return _line("isotherm", T, "deg C", _temperature_label(T), _join(parts))


def quality(x, count=120):
    """The line of quality x in the mixture, from 0.002 to 21.5 MPa (FLAG 1)."""
    x = float(F32(within(x, 0.0, 1.0, "a quality")))
    points, _ = _calculate(1, P=_pressure_grid(P_MIN, P_MAX, count), x=x)
    return _line("quality", x, "", "x = %s" % _number(x), points)


# --- Lines of a constant the FLAGs do not hold ---------------------------------

# What each searched quantity is along an isobar: it grows from the liquid
# through the mixture into the vapour, and in the mixture it is the liquid's
# value plus x times the difference, for the specific volume (the density's
# inverse) and the entropy alike.
_SEARCHED = {"s": "s", "rho": "v"}


def _along_isobars(quantity, target, P, iterations=40):
    """For each pressure P (an array), the library state of the wanted value
    of quantity ("s" or "rho"): in the liquid or the vapour the FLAG 0 state
    at the temperature found by bisection between the saturation temperature
    and the range's end, in the mixture the FLAG 1 state at the quality the
    linear rule gives. Returns the points, and for each pressure the part
    that holds it (0 liquid, 1 mixture, 2 vapour, -1 none, -2 a point to
    leave out)."""
    linear = _SEARCHED[quantity]
    wanted = F32(1.0 / target if linear == "v" else target)
    P = _f32(P)
    liquid, _ = _calculate(1, P=P, x=0.0)
    vapour, _ = _calculate(1, P=P, x=1.0)
    f, g = liquid.values[linear].astype(np.float64), vapour.values[linear].astype(np.float64)
    tsat = liquid.values["T"].astype(np.float64)
    coldest = _calculate(0, P=P, T=T_MIN)[0].values[linear].astype(np.float64)
    hottest = _calculate(0, P=P, T=T_MAX)[0].values[linear].astype(np.float64)
    liquid_top = np.minimum(tsat, T_LIQUID_MAX)
    warmest = _calculate(0, P=P, T=liquid_top)[0].values[linear].astype(np.float64)
    part = np.full(P.shape, _NONE, dtype=np.int32)
    part[(wanted >= f) & (wanted <= g)] = _SATURATED
    part[(wanted < f) & (wanted >= coldest) & (tsat > T_MIN) &
         ((tsat <= T_LIQUID_MAX) | (wanted <= warmest))] = _SUBCOOLED
    part[(wanted > g) & (wanted <= hottest)] = _SUPERHEATED
    # One bisection for the liquid and the vapour points together, each
    # between the saturation temperature and its own end of the range; the
    # searched value grows with T at fixed P in either phase.
    searched = np.flatnonzero((part == _SUBCOOLED) | (part == _SUPERHEATED))
    liquid_side = part[searched] == _SUBCOOLED
    lo = np.where(liquid_side, T_MIN, np.maximum(tsat[searched], T_MIN))
    hi = np.where(liquid_side, liquid_top[searched], T_MAX)
    for _ in range(iterations):
        middle = 0.5 * (lo + hi)
        below = _calculate(0, P=P[searched], T=middle)[0].values[linear] < wanted
        lo = np.where(below, middle, lo)
        hi = np.where(below, hi, middle)
    T = np.full(P.shape, np.nan)
    T[searched] = 0.5 * (lo + hi)
    x = np.where(part == _SATURATED, (wanted - f) / np.where(g > f, g - f, 1.0), 0.0)
    T = _f32(np.where(np.isnan(T), T_MIN, T))
    x = _f32(np.clip(x, 0.0, 1.0))
    single, regions = _calculate(0, P=P, T=T)
    mixture, _ = _calculate(1, P=P, x=x)
    # A temperature found at the saturation temperature may be solved on the
    # other side of the line: such a point is left out (-2), without breaking
    # the line, since its neighbours hold.
    part[(part != _SATURATED) & (part >= 0) & (regions != part)] = _DROPPED
    mixed = part == _SATURATED
    nan = np.float32(np.nan)
    points = _Points(np.where(mixed, 1, 0).astype(np.int32), P, np.where(mixed, nan, T),
                     np.where(mixed, x, nan),
                     {name: np.where(mixed, mixture.values[name], single.values[name])
                      for name in single.values},
                     np.where(mixed, _SATURATED, regions).astype(np.int32))
    return points, part


def _constant_line(quantity, target, P_low, P_high, count, refine=24):
    """The connected runs of the states of constant quantity over the
    pressures between P_low and P_high, each end and each crossing of the
    saturation line found by bisection in pressure, as lists of _Points in
    the order of the pressures given (P_low may exceed P_high)."""
    logs = np.linspace(np.log(P_low), np.log(P_high), count)

    def at(log_pressures):
        return _along_isobars(quantity, target, np.exp(log_pressures))

    points, part = at(logs)
    # Every change of part between neighbours at once: a keeps the part of
    # the first, b that of the second.
    changes = np.flatnonzero(part[:-1] != part[1:])
    if len(changes):
        a, b, part_a = logs[changes], logs[changes + 1], part[changes]
        for _ in range(refine):
            middle = 0.5 * (a + b)
            same = at(middle)[1] == part_a
            a = np.where(same, middle, a)
            b = np.where(same, b, middle)
        logs = np.concatenate([logs, a, b])
        logs = logs[np.argsort(logs if P_high >= P_low else -logs, kind="stable")]
        points, part = at(logs)
    runs, start = [], None
    for i in range(len(part) + 1):
        valid = i < len(part) and part[i] != _NONE
        if valid and start is None:
            start = i
        elif not valid and start is not None:
            run = np.arange(start, i)
            run = run[part[run] != _DROPPED]
            if len(run) >= 2:
                runs.append(points.take(run))
            start = None
    return runs


def density(rho, count=160):
    """The lines of density rho (kg/m^3) over the whole pressure range: the
    parts in reach of the fits, each a Line (a list, since a density can
    leave the range and come back)."""
    rho = float(F32(within(rho, 0.0001, 1100.0, "a density (kg/m^3)")))
    return [_line("density", rho, "kg/m^3", "%s kg/m\u00b3" % _number(rho), run)
            for run in _constant_line("rho", rho, P_MIN, P_MAX, count)]


def isentrope(s, P_from=P_MIN, P_to=P_MAX, count=160):
    """The lines of entropy s (kJ/kg K) between two pressures, in the order
    from P_from to P_to, as a list of Lines."""
    s = float(F32(s))
    return [_line("isentrope", s, "kJ/kg K", "s = %s kJ/kg K" % _number(s), run)
            for run in _constant_line("s", s, P_from, P_to, count)]


def limits(count=120):
    """The edges of the region the calculation covers: the isobars at 0.002
    and 21.5 MPa and the isotherms at 18 and 450 deg C."""
    return [isobar(P_MIN, count), isobar(P_MAX, count), isotherm(T_MIN, count),
            isotherm(T_MAX, count)]


# --- One state -----------------------------------------------------------------

# The pair of known values that each FLAG takes, as h2oprops-eval names them.
PAIRS = {
    frozenset(("P", "T")): 0,
    frozenset(("P", "x")): 1,
    frozenset(("P", "void")): 1,
    frozenset(("T", "x")): 2,
    frozenset(("T", "void")): 2,
    frozenset(("rho", "h")): 3,
    frozenset(("rho", "P")): 4,
    frozenset(("rho", "T")): 5,
    frozenset(("h", "P")): 6,
    frozenset(("h", "T")): 7,
}

# Pairs no FLAG takes, which the library finds by its bracketed search when a
# state names them without a flag (entropy s and internal energy e).
SEARCHED_PAIRS = frozenset(frozenset(pair) for pair in (
    ("P", "s"), ("T", "s"), ("h", "s"), ("rho", "e"), ("P", "e"), ("T", "e")))

_KEYWORDS = ("P", "T", "rho", "h", "x", "void", "s", "e")
# The ranges of the known values: the calculation's fixed ranges, which it
# would move a value outside to, and the fractions.
_RANGES = {"P": (P_MIN, P_MAX, " MPa"), "T": (T_MIN, T_MAX, " deg C"),
           "h": (0.0, 3000.0, " kJ/kg"), "rho": (0.0001, 1100.0, " kg/m^3"),
           "x": (0.0, 1.0, ""), "void": (0.0, 1.0, "")}
_PAIR_NAMES = "P T, P x, T x, rho h, rho P, rho T, h P, h T, P s, T s, h s, rho e, P e, T e"


def parse_state(text, pair=False):
    """The keywords of a state written as h2oprops-eval's state request
    writes them, "P=1 T=300" or "flag=1 P=1 h=2000" (also phase= and
    method=); with pair true they must also name a pair that solve() takes.
    Raises ValueError naming what it cannot use."""
    keywords = {}
    written = {}  # each number as the text gives it, for the refusals
    for word in text.replace(",", " ").split():
        name, equals, value = word.partition("=")
        if not equals or not value:
            raise ValueError("%r: not NAME=VALUE in state %r" % (word, text))
        if name in keywords:
            raise ValueError("%s given twice in state %r" % (name, text))
        if name in ("phase", "method"):
            keywords[name] = value
            continue
        if name != "flag" and name not in _KEYWORDS:
            raise ValueError("unknown name %r in state %r (known: flag, %s, phase, method)"
                             % (name, text, ", ".join(_KEYWORDS)))
        try:
            number = int(value) if name == "flag" else float(value)
        except ValueError:
            raise ValueError("%s=%s is not a number in state %r" % (name, value, text)) from None
        if not np.isfinite(number):
            raise ValueError("%s=%s is not finite in state %r" % (name, value, text))
        keywords[name] = number
        written[name] = value
    if not keywords:
        raise ValueError("an empty state")
    names = frozenset(k for k in keywords if k in _KEYWORDS)
    # The enthalpy's range is the one FLAG 3, 6 and 7 limit an entered value
    # to; the search of a pair without a FLAG takes any enthalpy.
    searched = "flag" not in keywords and names in SEARCHED_PAIRS
    for name in names:
        low, high, unit = _RANGES.get(name, (-np.inf, np.inf, ""))
        if not low <= keywords[name] <= high and not (searched and name == "h"):
            raise ValueError("%s=%s is outside %g to %g%s in state %r"
                             % (name, written[name], low, high, unit, text))
    if pair and "flag" not in keywords and names not in PAIRS and names not in SEARCHED_PAIRS:
        raise ValueError("state %r: not a pair of known values (%s)" % (text, _PAIR_NAMES))
    return keywords


def solve(state=None, **keywords):
    """One library state from a pair of known values: a State as
    h2oprops.state() returns it (kept as it is), a text such as "P=1 T=300",
    or keywords. The pair picks the FLAG (P T: 0, P x: 1, T x: 2, rho h: 3,
    rho P: 4, rho T: 5, h P: 6, h T: 7; flag= chooses another, as flag=1 P=1
    h=2000 for the mixture of that enthalpy); the pairs with the entropy s or
    the internal energy e, which no FLAG takes, are the library's states
    without a flag (P s, T s, h s, rho e, P e, T e). FLAG 3 to 7 use the
    bracketed method unless method= says otherwise. Returns a State; raises ValueError for a pair it cannot use or a
    state the calculation does not find."""
    if isinstance(state, _lib.State):
        return state
    described = None
    if isinstance(state, str):
        keywords = {**parse_state(state), **keywords}
        described = state
    elif isinstance(state, dict):
        keywords = {**state, **keywords}
    elif state is not None:
        raise TypeError("a state is a h2oprops.State, a text or keywords, not %s"
                        % type(state).__name__)
    described = described or " ".join("%s=%s" % item for item in keywords.items())
    names = frozenset(k for k in keywords if k in _KEYWORDS)
    flag = keywords.pop("flag", None)
    if flag is None and names not in SEARCHED_PAIRS:
        if names not in PAIRS:
            raise ValueError("state %s: not a pair of known values (%s)"
                             % (described, _PAIR_NAMES))
        flag = PAIRS[names]
    # A pair without a FLAG goes to the library as it is: its search is the
    # bracketed one already.
    if flag is not None:
        keywords["flag"] = flag
        if flag >= 3 and "method" not in keywords:
            keywords["method"] = "bracketed"
    try:
        result = _lib.state(**keywords)
    except TypeError as error:
        raise ValueError("state %s: %s" % (described, error)) from None
    if result.limited:
        raise ValueError("state %s: %s outside the fits' range (0.002 to 21.5 MPa, 18 to 450 "
                         "deg C, h 0 to 3000 kJ/kg, rho 0.0001 to 1100 kg/m^3)"
                         % (described, " and ".join(result.limited)))
    if result.outcome not in ("", "found"):
        others = " (also %s: add phase=)" % " ".join(result.others) if result.others else ""
        why = " (%s)" % result.solver_message.strip() if result.solver_message.strip() else ""
        raise ValueError("state %s: %s%s%s" % (described, result.outcome, why, others))
    return result


def state_of(points, index):
    """The library's State of one point of a Line (or of its inner points)."""
    flag = int(points.flag[index])
    if flag == 0:
        return _lib.state(flag=0, P=points.P_in[index], T=points.T_in[index])
    if flag == 1:
        return _lib.state(flag=1, P=points.P_in[index], x=points.x_in[index])
    return _lib.state(flag=2, T=points.T_in[index], x=points.x_in[index])


def values_of(state):
    """The quantities of QUANTITIES of one State, as float32 numbers."""
    p = state.properties
    return {"P": state.pressure, "T": state.temperature, "v": p.v, "rho": p.rho, "h": p.h,
            "s": p.s, "e": p.e, "x": p.quality}


# --- Paths between two states --------------------------------------------------


def path(start, end, along, count=80):
    """The states between two states along an "isobar" (both at one
    pressure), an "isentrope" (from start's entropy to end's pressure) or a
    "line" (the two states alone, joined straight on a chart). start and end
    are anything solve() takes; for an isentrope end may be a pressure alone
    (a number, "P=0.01"). Returns a Line from start to end whose inner points
    are library states on the path."""
    first = solve(start)
    if along == "isentrope":
        pressure = _pressure_only(end)
        if pressure is not None:
            end = {"P": pressure, "s": float(first.properties.s)}
    last = solve(end)
    if along == "line":
        inner = []
    elif along == "isobar":
        if first.pressure != last.pressure:
            raise ValueError("an isobar joins states of one pressure, not %s and %s MPa"
                             % (first.pressure, last.pressure))
        line = isobar(first.pressure, count * 2)
        s0, s1 = first.properties.s, last.properties.s
        low, high = min(s0, s1), max(s0, s1)
        keep = (line["s"] > low) & (line["s"] < high)
        index = np.flatnonzero(keep)
        if s1 < s0:
            index = index[::-1]
        inner = [_Points(line.flag, line.P_in, line.T_in, line.x_in, line.values,
                         line.region).take(index)]
    elif along == "isentrope":
        runs = _constant_line("s", first.properties.s, first.pressure, last.pressure, count)
        inner = [run.take(np.arange(1, len(run) - 1)) if len(run) > 2 else run for run in runs]
    else:
        raise ValueError("along is isobar, isentrope or line, not %r" % (along,))
    ends = [_state_points(first), _state_points(last)]
    points = _join([ends[0]] + inner + [ends[1]])
    return _line(along, None, "", along, points)


def _pressure_only(end):
    """The pressure of an end given by its pressure alone, else None."""
    if isinstance(end, (int, float, np.floating, np.integer)):
        return float(end)
    if isinstance(end, str):
        end = parse_state(end)
    if isinstance(end, dict) and set(end) == {"P"}:
        return float(end["P"])
    return None


def _state_points(state):
    """One given State as the end of a path: FLAG -1, for a state of any
    FLAG, with its values and no inputs."""
    nan = np.full(1, np.nan, dtype=np.float32)
    return _Points(np.full(1, -1, dtype=np.int32), nan, nan.copy(), nan.copy(),
                   {name: np.array([value], dtype=np.float32)
                    for name, value in values_of(state).items()},
                   np.array([int(state.region)], dtype=np.int32))
