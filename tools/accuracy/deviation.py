"""Deviation arithmetic of the accuracy report: offsets, deviations, shares.

Everything here works on plain arrays (numpy) and knows nothing of the program
or of the reference implementation, so that the arithmetic can be checked on
hand-made tables.
"""

from dataclasses import dataclass

import numpy as np

# The bands of the report: the share of a region within each of these, percent.
THRESHOLDS = (0.1, 1.0, 5.0)

# How a deviation is expressed.
RELATIVE = "relative"  # percent of the reference value at the point
RANGE = "range"  # percent of the largest |reference| on the grid: for quantities that pass near zero


def deviation_percent(ours, ref, scale=RELATIVE, mask=None):
    """Signed deviation of ours from ref, in percent.

    RELATIVE divides by |ref| at each point. RANGE divides by the largest
    |ref| over the points of mask (all finite points when mask is None), which
    keeps the figure meaningful where the quantity changes sign.
    """
    ours = np.asarray(ours, dtype=float)
    ref = np.asarray(ref, dtype=float)
    difference = ours - ref
    if scale == RELATIVE:
        with np.errstate(divide="ignore", invalid="ignore"):
            return 100.0 * difference / np.abs(ref)
    if scale == RANGE:
        chosen = np.isfinite(ref) if mask is None else (np.asarray(mask, bool) & np.isfinite(ref))
        if not chosen.any():
            return np.full_like(difference, np.nan)
        return 100.0 * difference / np.max(np.abs(ref[chosen]))
    raise ValueError(f"unknown scale {scale!r}")


@dataclass
class Offset:
    """A constant difference between two tables and what removing it changes."""

    value: float  # median of ours - ref
    rms_before: float  # root mean square of ours - ref
    rms_after: float  # root mean square of ours - ref - value

    @property
    def explains(self):
        # The offset explains the difference when removing it leaves less
        # than half of the scatter: a shifted zero, not a fit that wanders.
        return self.rms_before > 0 and self.rms_after < 0.5 * self.rms_before


def constant_offset(ours, ref, mask=None):
    """The constant that best explains ours - ref (median, robust to the
    outliers of a fit used out of its range), over the finite points of mask."""
    difference = np.asarray(ours, dtype=float) - np.asarray(ref, dtype=float)
    chosen = np.isfinite(difference)
    if mask is not None:
        chosen &= np.asarray(mask, bool)
    d = difference[chosen]
    if d.size == 0:
        return Offset(float("nan"), float("nan"), float("nan"))
    value = float(np.median(d))
    return Offset(
        value=value,
        rms_before=float(np.sqrt(np.mean(d * d))),
        rms_after=float(np.sqrt(np.mean((d - value) ** 2))),
    )


@dataclass
class Summary:
    """The figures of one property over one region."""

    count: int  # points of the region
    nonfinite: int  # points where our value (or its deviation) is not a number
    worst: float  # signed deviation of largest magnitude, percent
    worst_index: int  # index of that point in the arrays given, -1 when none
    within: tuple  # share of the region (percent of count) within each THRESHOLDS band

    def share(self, threshold):
        return self.within[THRESHOLDS.index(threshold)]


def summarise(dev, mask=None):
    """Worst point and shares of a deviation array over the points of mask.

    A point whose deviation is not finite counts in the region but never as
    within a band, so a fit that returns no number cannot improve the shares.
    """
    dev = np.asarray(dev, dtype=float).ravel()
    chosen = np.ones(dev.shape, bool) if mask is None else np.asarray(mask, bool).ravel()
    indices = np.flatnonzero(chosen)
    count = int(indices.size)
    if count == 0:
        return Summary(0, 0, float("nan"), -1, tuple(float("nan") for _ in THRESHOLDS))
    values = dev[indices]
    finite = np.isfinite(values)
    nonfinite = int(count - finite.sum())
    if finite.any():
        magnitudes = np.where(finite, np.abs(values), -1.0)
        k = int(np.argmax(magnitudes))
        worst, worst_index = float(values[k]), int(indices[k])
    else:
        worst, worst_index = float("nan"), -1
    within = tuple(
        100.0 * float(np.count_nonzero(finite & (np.abs(np.where(finite, values, 0)) <= t))) / count
        for t in THRESHOLDS
    )
    return Summary(count, nonfinite, worst, worst_index, within)


def central_difference(f, x, relative_step):
    """Slope of f at the points x from a central difference with the step
    relative_step * x; f takes an array and returns an array."""
    x = np.asarray(x, dtype=float)
    dx = relative_step * x
    return (np.asarray(f(x + dx), float) - np.asarray(f(x - dx), float)) / (2.0 * dx)
