# The package h2oprops: the compiled module's correlations and state
# calculations under their own names, and beside them, imported on demand,
# h2oprops.lines (lines of constant pressure, temperature, quality, density and
# entropy as library states), h2oprops.charts (property charts, with
# matplotlib) and h2oprops.tables (steam tables).
from . import _h2oprops
from ._h2oprops import *  # noqa: F401,F403 (every public name of the compiled part)

__doc__ = _h2oprops.__doc__
