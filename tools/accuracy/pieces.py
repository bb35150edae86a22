"""Where the fits jump: every piece end of every saturation-line fit, read
from the fits' own tables (build/piece_ends), with the fit evaluated through
h2oprops-eval at the end and at the neighbouring float on the other side."""

import csv
import io
import subprocess

import numpy as np

import batch


def piece_ends(program, ev=None):
    """(correlation, end, side that owns the end) of every piece end, in the
    order of the fits' tables."""
    out = subprocess.run([program], capture_output=True, text=True, check=True).stdout
    if ev is not None:
        ev.note(out)
    ends = []
    for line in out.splitlines():
        name, value, owner = line.split()
        ends.append((name, float(np.float32(value)), owner))
    return ends


def sides(end, owner):
    """The two float arguments either side of a piece end: the end itself on
    the side of the piece that owns it, its neighbouring float on the other."""
    x = np.float32(end)
    if owner == "left":
        return float(x), float(np.nextafter(x, np.float32(np.inf)))
    return float(np.nextafter(x, np.float32(-np.inf))), float(x)


def jumps(ev, program):
    """One row per piece end: name, end, left and right value, jump (right
    minus left) in the fit's own unit, and the jump in percent of the value."""
    ends = piece_ends(program, ev)
    requests = []
    for name, end, owner in ends:
        below, above = sides(end, owner)
        requests += [batch.correlation_request(name, below), batch.correlation_request(name, above)]
    values = ev.values(requests)
    rows = []
    for i, (name, end, owner) in enumerate(ends):
        left, right = values[2 * i], values[2 * i + 1]
        jump = right - left
        scale = max(abs(left), abs(right))
        rows.append(
            {
                "name": name,
                "end": end,
                "owner": owner,
                "left": left,
                "right": right,
                "jump": jump,
                "percent": 100.0 * jump / scale if scale > 0 else float("nan"),
            }
        )
    return rows


def table(program, request, ev=None):
    """The rows of the program's `fields` or `correlations` answer."""
    out = subprocess.run([program, "--format", "csv", "-e", request], capture_output=True, text=True, check=True).stdout
    if ev is not None:
        ev.note(out)
    return list(csv.DictReader(io.StringIO(out)))


def units(program, ev=None):
    """The unit of each correlation, from the program's own table."""
    return {row["name"]: row["unit"] for row in table(program, "correlations", ev)}
