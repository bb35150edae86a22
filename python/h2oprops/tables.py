"""Steam tables from the library's own states: saturation by pressure and by
temperature, and superheated vapour by pressure.

    import h2oprops.tables as tables
    table = tables.saturation_by_pressure([0.01, 0.1, 1.0])
    print(tables.formatted(table, "markdown"))

Every value in a table is a field of one state as h2oprops-eval calculates it,
written as the shortest decimal that reads back to the same float (as
h2oprops-eval writes it), under the field's own name and unit. Values outside
the fits' range (0.002 to 21.5 MPa, 18 to 450 deg C) are refused, since the
calculation would move them to the bound.
"""

import csv
import io
from dataclasses import dataclass

import numpy as np

from . import _h2oprops as _lib
from .lines import P_MAX, P_MIN, T_MAX, T_MIN

KINDS = ("saturation-pressure", "saturation-temperature", "superheated")

# The columns of each table: the field's name as h2oprops-eval writes it, its
# unit, and how it is read from a State.
_PAIRED = [
    ("vLiquid", "m^3/kg", lambda s: s.properties.v_liquid),
    ("vVapour", "m^3/kg", lambda s: s.properties.v_vapour),
    ("rhoLiquid", "kg/m^3", lambda s: s.properties.rho_liquid),
    ("rhoVapour", "kg/m^3", lambda s: s.properties.rho_vapour),
    ("hLiquid", "kJ/kg", lambda s: s.properties.h_liquid),
    ("hVapour", "kJ/kg", lambda s: s.properties.h_vapour),
    ("eLiquid", "kJ/kg", lambda s: s.properties.e_liquid),
    ("eVapour", "kJ/kg", lambda s: s.properties.e_vapour),
    ("sLiquid", "kJ/kg K", lambda s: s.properties.s_liquid),
    ("sVapour", "kJ/kg K", lambda s: s.properties.s_vapour),
]
_PRESSURE = ("pressure", "MPa", lambda s: s.pressure)
_TEMPERATURE = ("temperature", "deg C", lambda s: s.temperature)
_SINGLE = [
    ("region", "", lambda s: s.region.name.lower()),
    ("v", "m^3/kg", lambda s: s.properties.v),
    ("rho", "kg/m^3", lambda s: s.properties.rho),
    ("h", "kJ/kg", lambda s: s.properties.h),
    ("e", "kJ/kg", lambda s: s.properties.e),
    ("s", "kJ/kg K", lambda s: s.properties.s),
    ("cp", "kJ/kg K", lambda s: s.transport.cp),
]


@dataclass
class Table:
    """A steam table: its title, its columns (name, unit), and one row per
    state, with the state (a h2oprops.State) and the request that gives it
    (h2oprops-eval's state request, without its word state)."""

    kind: str
    title: str
    columns: list
    rows: list
    states: list
    requests: list


def number(value):
    """The shortest decimal that reads back to the float32 of value, as
    h2oprops-eval writes numbers (1, not 1.0)."""
    text = str(np.float32(value))
    if text.endswith(".0"):
        text = text[:-2]
    return text


def _check(values, name, low, high, unit):
    values = [float(v) for v in values]
    if not values:
        raise ValueError("no %s given" % name)
    for value in values:
        if not np.isfinite(value) or not low <= value <= high:
            raise ValueError("%s %s %s is outside %g to %g %s" % (name, number(value), unit, low,
                                                                  high, unit))
    return values


def _table(kind, title, columns, states, requests):
    rows = [[read(state) for _, _, read in columns] for state in states]
    return Table(kind, title, [(name, unit) for name, unit, _ in columns], rows, states,
                 requests)


def saturation_by_pressure(pressures):
    """The saturated liquid and vapour at each pressure (MPa): FLAG 1 with
    x = 0, whose record holds both phases."""
    pressures = _check(pressures, "pressure", P_MIN, P_MAX, "MPa")
    requests = ["flag=1 P=%s x=0" % number(P) for P in pressures]
    states = [_lib.state(flag=1, P=P, x=0.0) for P in pressures]
    return _table("saturation-pressure", "Saturated water and steam by pressure",
                  [_PRESSURE, _TEMPERATURE] + _PAIRED, states, requests)


def saturation_by_temperature(temperatures):
    """The saturated liquid and vapour at each temperature (deg C): FLAG 2
    with x = 0. Above the saturation temperature of 21.5 MPa there is none."""
    top = float(_lib.TSAT(P_MAX)[0])
    temperatures = _check(temperatures, "temperature", T_MIN, top, "deg C")
    requests = ["flag=2 T=%s x=0" % number(T) for T in temperatures]
    states = [_lib.state(flag=2, T=T, x=0.0) for T in temperatures]
    return _table("saturation-temperature", "Saturated water and steam by temperature",
                  [_TEMPERATURE, _PRESSURE] + _PAIRED, states, requests)


def superheated(pressures, temperatures):
    """Superheated vapour: for each pressure (MPa), the saturated vapour
    (FLAG 1, x = 1), then each temperature (deg C) at which the pressure's
    FLAG 0 state is superheated; the others are left out."""
    pressures = _check(pressures, "pressure", P_MIN, P_MAX, "MPa")
    temperatures = _check(temperatures, "temperature", T_MIN, T_MAX, "deg C")
    states, requests = [], []
    for P in pressures:
        requests.append("flag=1 P=%s x=1" % number(P))
        states.append(_lib.state(flag=1, P=P, x=1.0))
        for T in temperatures:
            state = _lib.state(flag=0, P=P, T=T)
            if state.region == _lib.Region.SUPERHEATED:
                requests.append("flag=0 P=%s T=%s" % (number(P), number(T)))
                states.append(state)
    return _table("superheated", "Superheated steam by pressure",
                  [_PRESSURE, _TEMPERATURE] + _SINGLE, states, requests)


def make(kind, pressures=None, temperatures=None):
    """The table of kind (one of KINDS) for the values given."""
    if kind == "saturation-pressure":
        return saturation_by_pressure(pressures or [])
    if kind == "saturation-temperature":
        return saturation_by_temperature(temperatures or [])
    if kind == "superheated":
        return superheated(pressures or [], temperatures or [])
    raise ValueError("table %r: not one of %s" % (kind, ", ".join(KINDS)))


def _cells(table):
    header = ["%s [%s]" % (name, unit) if unit else name for name, unit in table.columns]
    body = [[cell if isinstance(cell, str) else number(cell) for cell in row]
            for row in table.rows]
    return header, body


def formatted(table, form="text"):
    """The table as text: "csv" (a header row, then one row per state, as
    h2oprops-eval --format csv heads its columns), "text" (aligned columns
    under a title) or "markdown" (a pipe table under a heading)."""
    header, body = _cells(table)
    if form == "csv":
        out = io.StringIO()
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(header)
        writer.writerows(body)
        return out.getvalue()
    numeric = [not isinstance(cell, str) for cell in table.rows[0]] if table.rows else []
    if form == "text":
        widths = [max([len(h)] + [len(row[i]) for row in body]) for i, h in enumerate(header)]

        def line(cells):
            return "  ".join(c.rjust(w) if numeric[i] else c.ljust(w)
                             for i, (c, w) in enumerate(zip(cells, widths))).rstrip()

        return "\n".join([table.title, "", line(header)] + [line(row) for row in body]) + "\n"
    if form == "markdown":
        rule = ["---:" if n else ":---" for n in numeric]
        lines = ["## " + table.title, "", "| " + " | ".join(header) + " |",
                 "|" + "|".join(rule) + "|"]
        lines += ["| " + " | ".join(row) + " |" for row in body]
        return "\n".join(lines) + "\n"
    raise ValueError("format %r: not csv, text or markdown" % (form,))


def parse_values(text):
    """Numbers from a list such as "0.01,0.05,0.1:1:0.1": numbers and ranges
    START:STOP:STEP (STOP included when the steps reach it), separated by
    commas. Raises ValueError naming what it cannot read."""
    values = []
    for item in text.split(","):
        item = item.strip()
        if not item:
            raise ValueError("an empty item in %r" % text)
        parts = item.split(":")
        try:
            numbers = [float(p) for p in parts]
        except ValueError:
            raise ValueError("%r is not a number or START:STOP:STEP" % item) from None
        if not all(np.isfinite(n) for n in numbers):
            raise ValueError("%r is not finite" % item)
        if len(numbers) == 1:
            values.append(numbers[0])
        elif len(numbers) == 3:
            start, stop, step = numbers
            if step <= 0 or stop < start:
                raise ValueError("%r: a range needs START <= STOP and STEP > 0" % item)
            count = int(np.floor((stop - start) / step * (1 + 1e-12) + 1e-9)) + 1
            if count > 100000:
                raise ValueError("%r gives %d values, more than 100000" % (item, count))
            # Each value from the start and its index, not by adding steps, so
            # that 0.1:1:0.1 gives 0.3 and not 0.30000000000000004.
            values += [float("%.12g" % (start + i * step)) for i in range(count)]
        else:
            raise ValueError("%r is not a number or START:STOP:STEP" % item)
    return values
