"""Property charts of water and steam drawn from the library's own states,
with matplotlib.

    import h2oprops.charts as charts
    ax = charts.chart("h-s")                       # a Mollier chart
    charts.process(["P=10 T=400", "P=0.01 s=6.2117"], along="isentrope", ax=ax)
    ax.figure.savefig("expansion.png")

Every drawing function takes ax=None (a new figure) or the Axes to draw on, and
returns that Axes, so charts compose with any matplotlib figure. The kind of
chart an Axes holds is kept on it, so that later calls need not repeat it.
Every line is a list of library states (h2oprops.lines): a point read off a
chart is the state h2oprops-eval gives for it. The fits cover 0.002 to 21.5
MPa and 18 to 450 deg C; those edges are drawn, and nothing beyond them.
"""

import math

import numpy as np
from matplotlib.lines import Line2D
from matplotlib.ticker import FuncFormatter, NullFormatter

from . import lines as _lines

# The kinds of chart: the quantity on each axis, and whether that axis is
# logarithmic (pressure and specific volume span four decades).
KINDS = {
    "h-s": ("s", "h", False, False),
    "T-s": ("s", "T", False, False),
    "p-h": ("h", "P", False, True),
    "T-h": ("h", "T", False, False),
    "p-v": ("v", "P", True, True),
    "T-v": ("v", "T", True, False),
}

AXIS_LABELS = {
    "s": "specific entropy s (kJ/kg K)",
    "h": "specific enthalpy h (kJ/kg)",
    "T": "temperature T (\u00b0C)",
    "P": "pressure p (MPa)",
    "v": "specific volume v (m\u00b3/kg)",
}

TITLES = {
    "h-s": "h-s (Mollier) chart of water and steam",
    "T-s": "T-s chart of water and steam",
    "p-h": "p-h chart of water and steam",
    "T-h": "T-h chart of water and steam",
    "p-v": "p-v chart of water and steam",
    "T-v": "T-v chart of water and steam",
}

# The isolines a chart draws unless told otherwise. Isobars are left off the
# charts whose axis is the pressure, isotherms off those whose axis is the
# temperature (there they are the grid), and lines of constant density off
# those whose axis is the specific volume, and off the T-h chart, where in the
# narrow vapour band they run along the isobars and hide them.
ISOBARS = (0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0)  # MPa
ISOTHERMS = (50.0, 100.0, 150.0, 200.0, 250.0, 300.0, 350.0, 400.0)  # deg C
QUALITIES = (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9)
DENSITIES = (0.02, 0.1, 0.5, 2.0, 10.0, 50.0)  # kg/m^3

# How each family of lines is drawn, and its entry in the legend.
STYLES = {
    "saturation": dict(color="black", linewidth=1.6, label="saturation line"),
    "isobar": dict(color="#1f5fa8", linewidth=0.8, label="isobar (MPa)"),
    "isotherm": dict(color="#c0392b", linewidth=0.8, label="isotherm (\u00b0C)"),
    "quality": dict(color="#6d6d6d", linewidth=0.6, linestyle=(0, (4, 2)),
                    label="quality x"),
    "density": dict(color="#2e8b57", linewidth=0.8, linestyle=(0, (1, 1.5)),
                    label="density (kg/m\u00b3)"),
    "isentrope": dict(color="#8e44ad", linewidth=0.8, linestyle=(0, (6, 2, 1, 2)),
                      label="isentrope (kJ/kg K)"),
    "limit": dict(color="#999999", linewidth=2.4, alpha=0.6, label="fits' limits"),
    "state": dict(color="#e67e22", marker="o", markersize=6, linestyle="none",
                  markeredgecolor="black", markeredgewidth=0.6, label="state"),
    "process": dict(color="#e67e22", linewidth=2.0, label="process"),
}

LABEL_SIZE = 7.0
DEFAULT_SIZE = (10.0, 7.0)  # inches, at 100 dots an inch: 1000 x 700 pixels


def _kind_of(ax, kind):
    if kind is None:
        kind = getattr(ax, "h2oprops_kind", None) if ax is not None else None
        if kind is None:
            raise ValueError("no kind of chart: give kind= (%s) or an Axes that a chart "
                             "was drawn on" % ", ".join(KINDS))
    if kind not in KINDS:
        raise ValueError("kind of chart %r: not one of %s" % (kind, ", ".join(KINDS)))
    return kind


def axes(kind, ax=None):
    """An Axes set up for a kind of chart: its scales, labels and grid, on
    a new figure of the default size when ax is None."""
    kind = _kind_of(None, kind)
    if ax is None:
        import matplotlib.pyplot as plt

        figure = plt.figure(figsize=DEFAULT_SIZE, layout="constrained")
        ax = figure.add_subplot()
    x, y, xlog, ylog = KINDS[kind]
    if getattr(ax, "h2oprops_kind", None) != kind:
        ax.h2oprops_kind = kind
        ax.h2oprops_legend = {}
        ax.set_xscale("log" if xlog else "linear")
        ax.set_yscale("log" if ylog else "linear")
        ax.set_xlabel(AXIS_LABELS[x])
        ax.set_ylabel(AXIS_LABELS[y])
        ax.grid(True, which="major", color="#e4e4e4", linewidth=0.6)
        # Logarithmic axes are numbered in plain decimals (0.01, 0.1, 1),
        # as engineers read them, with unnumbered ticks between.
        for axis, log in ((ax.xaxis, xlog), (ax.yaxis, ylog)):
            if log:
                axis.set_major_formatter(FuncFormatter(_plain))
                axis.set_minor_formatter(NullFormatter())
        ax.set_axisbelow(True)
    return ax


def _plain(value, _position=None):
    return "%g" % value


def _xy(kind, line):
    x, y = KINDS[kind][:2]
    return line[x], line[y]


def _remember(ax, family, handle=None):
    """Keeps one legend entry per family drawn on ax, in the order drawn."""
    if family not in ax.h2oprops_legend:
        style = STYLES[family]
        ax.h2oprops_legend[family] = handle or Line2D(
            [], [], **{k: v for k, v in style.items() if k != "label"})


def _current(ax):
    if ax is None:
        import matplotlib.pyplot as plt

        ax = plt.gca()
    return ax


def legend(ax=None):
    """Puts the legend of the families drawn on ax (None: pyplot's current
    Axes) outside the plot, to its right, where it covers no line. Returns
    the Axes."""
    ax = _current(ax)
    entries = getattr(ax, "h2oprops_legend", {})
    if entries:
        ax.legend(list(entries.values()), [STYLES[f]["label"] for f in entries],
                  loc="upper left", bbox_to_anchor=(1.01, 1.0), borderaxespad=0.0,
                  fontsize=8, frameon=False)
    return ax


def draw(lines, family, kind=None, ax=None, labels=True):
    """Draws Lines of h2oprops.lines in the style of family (a key of
    STYLES), each labelled on the line with its value and unit when labels
    is true. Returns the Axes."""
    kind = _kind_of(ax, kind)
    ax = axes(kind, ax)
    style = {k: v for k, v in STYLES[family].items() if k != "label"}
    for line in lines:
        x, y = _xy(kind, line)
        region = line.region
        if family != "process" and line.region is not None and len(line) > 1:
            # The parts of a line (liquid, mixture, vapour) are drawn apart:
            # where the fits of two parts disagree at the saturation line, a
            # joining stroke would show a state that no calculation gives.
            cuts = np.flatnonzero(line.region[1:] != line.region[:-1]) + 1
            x = np.insert(x.astype(np.float64), cuts, np.nan)
            y = np.insert(y.astype(np.float64), cuts, np.nan)
            region = np.insert(region, cuts, -1)
        (artist,) = ax.plot(x, y, **style)
        artist.h2oprops_line = line
        # The region of each point drawn, breaks included.
        artist.h2oprops_region = region
        artist.h2oprops_family = family
        if labels and family not in ("saturation", "process"):
            artist.h2oprops_label = _label_text(line, family)
    _remember(ax, family)
    return ax


def _label_text(line, family):
    if family == "limit":
        return line.label + " limit"
    if family == "isentrope":
        return "%s kJ/kg K" % _lines._number(line.value)
    return line.label


def dome(kind=None, ax=None):
    """The saturation line, liquid and vapour, over the fits' pressures."""
    return draw(_lines.saturation(), "saturation", kind, ax)


def isobars(pressures=ISOBARS, kind=None, ax=None, labels=True):
    """Isobars at the pressures given (MPa)."""
    return draw([_lines.isobar(P) for P in pressures], "isobar", kind, ax, labels)


def isotherms(temperatures=ISOTHERMS, kind=None, ax=None, labels=True):
    """Isotherms at the temperatures given (deg C)."""
    return draw([_lines.isotherm(T) for T in temperatures], "isotherm", kind, ax, labels)


def qualities(values=QUALITIES, kind=None, ax=None, labels=True):
    """Lines of constant quality in the mixture."""
    return draw([_lines.quality(x) for x in values], "quality", kind, ax, labels)


def densities(values=DENSITIES, kind=None, ax=None, labels=True):
    """Lines of constant density (kg/m^3)."""
    return draw([run for rho in values for run in _lines.density(rho)], "density", kind,
                ax, labels)


def isentropes(values, kind=None, ax=None, labels=True):
    """Lines of constant entropy (kJ/kg K) over the whole pressure range."""
    return draw([run for s in values for run in _lines.isentrope(s)], "isentrope", kind,
                ax, labels)


def limits(kind=None, ax=None, labels=True):
    """The edges of what the fits cover: 0.002 and 21.5 MPa, 18 and 450 deg C."""
    return draw(_lines.limits(), "limit", kind, ax, labels)


def default_lines(kind):
    """The isolines a chart of kind draws by default, as keyword values of
    chart(): isobars, isotherms, qualities, densities."""
    x, y = KINDS[kind][:2]
    return {
        "isobars": () if "P" in (x, y) else ISOBARS,
        "isotherms": () if "T" in (x, y) else ISOTHERMS,
        "qualities": QUALITIES,
        "densities": () if "v" in (x, y) or kind == "T-h" else DENSITIES,
    }


def chart_lines(kind, isobars=None, isotherms=None, qualities=None, densities=None,
                isentropes=()):
    """Every line a chart of kind draws, as (family, Line) pairs in the order
    drawn; None takes the kind's default set (default_lines)."""
    kind = _kind_of(None, kind)
    defaults = default_lines(kind)
    chosen = {"isobars": isobars, "isotherms": isotherms, "qualities": qualities,
              "densities": densities}
    chosen = {k: defaults[k] if v is None else tuple(v) for k, v in chosen.items()}
    pairs = [("limit", line) for line in _lines.limits()]
    pairs += [("density", run) for rho in chosen["densities"] for run in _lines.density(rho)]
    pairs += [("isentrope", run) for s in isentropes for run in _lines.isentrope(s)]
    pairs += [("quality", _lines.quality(x)) for x in chosen["qualities"]]
    pairs += [("isotherm", _lines.isotherm(T)) for T in chosen["isotherms"]]
    pairs += [("isobar", _lines.isobar(P)) for P in chosen["isobars"]]
    pairs += [("saturation", line) for line in _lines.saturation()]
    return pairs


def chart(kind="h-s", ax=None, isobars=None, isotherms=None, qualities=None, densities=None,
          isentropes=(), labels=True, title=True):
    """A whole chart of kind: the fits' limits, the saturation dome and the
    isolines (None: the kind's defaults, see default_lines; () draws none of
    that family), each labelled on the line, and the legend outside the plot.
    Returns the Axes."""
    kind = _kind_of(None, kind)
    ax = axes(kind, ax)
    by_family = {}
    for family, line in chart_lines(kind, isobars, isotherms, qualities, densities,
                                    isentropes):
        by_family.setdefault(family, []).append(line)
    for family, family_lines in by_family.items():
        draw(family_lines, family, kind, ax, labels)
    _frame(ax, kind)
    if title:
        ax.set_title(TITLES[kind], fontsize=11)
    legend(ax)
    if labels:
        label_lines(ax)
    return ax


def _frame(ax, kind):
    """Axis limits that hold every line drawn, with a small margin."""
    ax.relim()
    ax.autoscale_view()
    for axis, log in ((ax.xaxis, KINDS[kind][2]), (ax.yaxis, KINDS[kind][3])):
        low, high = axis.get_view_interval()
        if not log:
            span = high - low
            low, high = low - 0.01 * span, high + 0.01 * span
            if low < 0 <= low + 0.05 * span:
                low = 0.0
        (ax.set_xlim if axis is ax.xaxis else ax.set_ylim)(low, high)


# --- Labels on the lines -------------------------------------------------------

# Where along a line (a share of its length on the page) a label is tried,
# best first.
_PLACES = (0.5, 0.38, 0.62, 0.26, 0.74, 0.15, 0.85, 0.08, 0.92, 0.97, 0.03)

# The order in which families get their labels: the first take the best
# places.
_LABEL_ORDER = ("isobar", "isotherm", "quality", "density", "isentrope", "limit")


def _label_region(kind, family):
    """The region (0 liquid, 1 mixture, 2 vapour) where a family's labels go
    on a kind of chart, or None for anywhere. The liquid lines crowd against
    the saturation line on most charts; isobars and isotherms are flat in
    the mixture where the other axis is their own constant's neighbour (T
    for isobars on T-s and T-h, P for isotherms on p-h and p-v) and spread
    over the whole dome there. On T-v the vapour isobars stand well apart,
    and there they are labelled."""
    y = KINDS[kind][1]
    if family == "isobar":
        return 1 if y == "T" and KINDS[kind][0] != "v" else 2
    if family == "isotherm":
        return 1 if y == "P" else 2
    if family == "density":
        return 2
    return None


def label_lines(ax=None):
    """Writes each line's label on the line itself, turned along it, on a
    white ground that hides the line beneath: at the first place along the
    line where it stays inside the plot and clear of the labels already
    written. Call it once the figure's layout is settled (chart() does, after
    the legend): labels sit in data coordinates, but their angles are those
    the page shows now. ax None is pyplot's current Axes. Returns the Axes."""
    ax = _current(ax)
    figure = ax.figure
    # The Agg canvases (and the interactive ones built on them) lend their
    # renderer; for others (SVG, PDF) the figure makes one of its own.
    get_renderer = getattr(figure.canvas, "get_renderer", None)
    renderer = get_renderer() if get_renderer else figure._get_renderer()
    # The layout settles the plot's place on the page before any label is
    # measured against it.
    figure.draw_without_rendering()
    frame = ax.get_window_extent(renderer)
    kind = _kind_of(ax, None)
    taken = [text.get_window_extent(renderer) for text in ax.texts]
    # No label hides the saturation line.
    keep_clear = [_dense(ax.transData.transform(np.column_stack(a.get_data())))
                  for a in ax.get_lines() if getattr(a, "h2oprops_family", None) == "saturation"]
    keep_clear = np.concatenate(keep_clear) if keep_clear else np.zeros((0, 2))
    artists = [a for a in ax.get_lines() if getattr(a, "h2oprops_label", None) is not None and
               not getattr(a, "h2oprops_labelled", False)]
    artists.sort(key=lambda a: _LABEL_ORDER.index(a.h2oprops_family))
    for artist in artists:
        artist.h2oprops_labelled = True
        every = ax.transData.transform(np.column_stack(artist.get_data()))
        inside = ((every[:, 0] > frame.x0) & (every[:, 0] < frame.x1) &
                  (every[:, 1] > frame.y0) & (every[:, 1] < frame.y1) &
                  np.isfinite(every).all(axis=1))
        region = _label_region(kind, artist.h2oprops_family)
        choices = []
        if region is not None and artist.h2oprops_region is not None:
            choices.append(inside & (artist.h2oprops_region == region))
        choices.append(inside)
        label = None
        for chosen in choices:
            points = every[chosen]
            if len(points) < 2:
                continue
            label = _place(ax, artist, points, frame, taken, keep_clear, renderer)
            if label is not None:
                break
        if label is None and inside.sum() >= 2:
            # No clear place: the one that overlaps the fewest labels.
            label = _place(ax, artist, every[inside], frame, taken, keep_clear, renderer,
                           fewest=True)
        if label is not None:
            taken.append(label.get_window_extent(renderer))
    return ax


def _place(ax, artist, points, frame, taken, keep_clear, renderer, fewest=False):
    """The label at the first clear place along points, or None: inside the
    frame, clear of the boxes taken and of the points of keep_clear. With
    fewest, the place inside the frame that overlaps the fewest boxes."""
    length = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(points, axis=0).T))])
    if length[-1] <= 0:
        return None
    best, best_count = None, None
    for share in _PLACES:
        label = _label_at(ax, artist, points, length, share * length[-1])
        box = label.get_window_extent(renderer).expanded(1.1, 1.2)
        framed = (frame.x0 <= box.x0 and box.x1 <= frame.x1 and frame.y0 <= box.y0 and
                  box.y1 <= frame.y1)
        count = sum(box.overlaps(other) for other in taken) + _covers(label, box, keep_clear)
        if framed and count == 0 and not fewest:
            return label
        if fewest and framed and (best_count is None or count < best_count):
            if best is not None:
                best.remove()
            best, best_count = label, count
        else:
            label.remove()
    return best


def _dense(points, step=2.0):
    """Points of a polyline (pixels) no more than step apart."""
    out = [points[:1]]
    for a, b in zip(points[:-1], points[1:]):
        n = max(1, int(np.hypot(*(b - a)) / step))
        out.append(a + np.outer(np.arange(1, n + 1) / n, b - a))
    return np.concatenate(out)


def _covers(label, box, points):
    """Whether a turned label covers any of points (pixels): each point is
    turned back into the label's own frame and tested against its size."""
    if not len(points):
        return False
    near = points[(points[:, 0] >= box.x0) & (points[:, 0] <= box.x1) &
                  (points[:, 1] >= box.y0) & (points[:, 1] <= box.y1)]
    if not len(near):
        return False
    # The label's own width and height, unturned, around its anchor.
    angle = math.radians(label.get_rotation())
    cx, cy = label.get_transform().transform(label.get_position())
    dx, dy = near[:, 0] - cx, near[:, 1] - cy
    along = dx * math.cos(angle) + dy * math.sin(angle)
    across = -dx * math.sin(angle) + dy * math.cos(angle)
    c, s = abs(math.cos(angle)), abs(math.sin(angle))
    # The turned box's width w and height h from the upright extent (W, H):
    # W = w c + h s, H = w s + h c.
    det = c * c - s * s
    if abs(det) < 0.2:
        half_w, half_h = box.width / 2, box.height / 2
    else:
        w = (box.width * c - box.height * s) / det
        h = (box.height * c - box.width * s) / det
        half_w, half_h = abs(w) / 2 + 2, abs(h) / 2 + 2
    return bool(np.any((np.abs(along) <= half_w) & (np.abs(across) <= half_h)))


def _label_at(ax, artist, points, length, where):
    """A label at the point where of a line's length on the page, turned
    along the line."""
    i = int(np.clip(np.searchsorted(length, where), 1, len(points) - 1))
    share = (where - length[i - 1]) / max(length[i] - length[i - 1], 1e-9)
    x, y = points[i - 1] + share * (points[i] - points[i - 1])
    # The direction over a stretch of the line about as long as the label.
    reach = 20.0
    a = points[int(np.clip(np.searchsorted(length, where - reach), 0, len(points) - 1))]
    b = points[int(np.clip(np.searchsorted(length, where + reach), 0, len(points) - 1))]
    angle = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
    if angle > 90:
        angle -= 180
    elif angle < -90:
        angle += 180
    data_x, data_y = ax.transData.inverted().transform((x, y))
    # The limits' wide pale grey would make pale text: theirs is darker.
    color = "#6a6a6a" if artist.h2oprops_family == "limit" else artist.get_color()
    return ax.text(data_x, data_y, artist.h2oprops_label, rotation=angle,
                   rotation_mode="anchor", ha="center", va="center", fontsize=LABEL_SIZE,
                   color=color, zorder=artist.get_zorder() + 0.5, clip_on=True,
                   bbox=dict(boxstyle="square,pad=0.08", facecolor="white",
                             edgecolor="none", alpha=0.9))


# --- States and processes ------------------------------------------------------


def points(states, kind=None, ax=None, names=None):
    """Marks states (anything h2oprops.lines.solve takes: a State, a text
    such as "P=1 T=300", a dict of keywords), each with its name when names
    gives them. Returns the Axes."""
    kind = _kind_of(ax, kind)
    ax = axes(kind, ax)
    solved = [_lines.solve(state) for state in states]
    x, y = KINDS[kind][:2]
    values = [_lines.values_of(state) for state in solved]
    style = {k: v for k, v in STYLES["state"].items() if k != "label"}
    ax.plot([v[x] for v in values], [v[y] for v in values], zorder=5, **style)
    placed = []
    for i, v in enumerate(values):
        if names is not None and i < len(names) and names[i]:
            offset = _name_offset(ax, (v[x], v[y]), placed)
            ax.annotate(names[i], (v[x], v[y]), xytext=offset, textcoords="offset points",
                        fontsize=9, fontweight="bold", zorder=6,
                        bbox=dict(boxstyle="round,pad=0.15", facecolor="white",
                                  edgecolor="none", alpha=0.8))
    _remember(ax, "state")
    return legend(ax)


# Where a state's name goes beside its mark, in points, tried in order.
_NAME_OFFSETS = ((5, 4), (-12, 4), (5, -13), (-12, -13))


def _name_offset(ax, point, placed):
    """The offset of a state's name that keeps it farthest from the names
    already placed (pixels), which it joins."""
    where = ax.transData.transform(point)
    scale = ax.figure.dpi / 72.0
    best, best_distance = _NAME_OFFSETS[0], -1.0
    for offset in _NAME_OFFSETS:
        spot = where + scale * np.array(offset)
        distance = min((np.hypot(*(spot - other)) for other in placed), default=np.inf)
        if distance > best_distance + 1e-9:
            best, best_distance = offset, distance
        if distance > 18 * scale:
            break
    placed.append(where + scale * np.array(best))
    return best


def process(states, along="line", kind=None, ax=None, names=None, closed=False):
    """A process through states (anything h2oprops.lines.solve takes): each
    step joined along its path, "line" (straight on the chart), "isobar" or
    "isentrope" (along gives one path for every step, or one per step), the
    states marked and named (names, or 1, 2, ... when None). For an
    isentrope a step's end may be its pressure alone ("P=0.01"). closed
    joins the last state to the first, as a cycle. Returns the Axes."""
    kind = _kind_of(ax, kind)
    ax = axes(kind, ax)
    legs, solved = process_lines(states, along, closed)
    draw(legs, "process", kind, ax, labels=False)
    for artist in ax.get_lines()[-len(legs):]:
        artist.set_zorder(4)
    if names is None:
        names = [str(i + 1) for i in range(len(solved))]
    points(solved, kind, ax, names)
    return legend(ax)


def process_lines(states, along="line", closed=False):
    """The Lines of a process's steps (h2oprops.lines.path) and its states
    solved, as process() draws them."""
    states = list(states)
    steps = len(states) - (0 if closed else 1)
    if steps < 1:
        raise ValueError("a process needs two states or more")
    paths = [along] * steps if isinstance(along, str) else list(along)
    if len(paths) != steps:
        raise ValueError("%d paths for %d steps" % (len(paths), steps))
    solved = [_lines.solve(states[0])]
    legs = []
    for i, path_kind in enumerate(paths):
        last = closed and i == steps - 1
        end = solved[0] if last else states[i + 1]
        leg = _lines.path(solved[i], end, path_kind)
        legs.append(leg)
        if not last:
            solved.append(_path_end(leg, end) if path_kind == "isentrope" else
                          _lines.solve(end))
    return legs, solved


def _path_end(leg, end):
    """The state a path ends in: the given end, or for an isentrope to a
    pressure the state it found there."""
    if _lines._pressure_only(end) is None:
        return _lines.solve(end)
    return _lines.solve({"P": float(leg["P"][-1]), "s": float(leg["s"][0])})


def rankine(P_boiler=10.0, T_boiler=400.0, P_condenser=0.01, kind="T-s", ax=None):
    """A whole simple Rankine cycle on a chart: the pump (1 to 2, isentropic
    from saturated liquid at the condenser pressure), the boiler (2 to 3 along
    the isobar to T_boiler), the turbine (3 to 4, isentropic to the
    condenser pressure) and the condenser (4 to 1 along its isobar), over the
    chart of kind. Returns the Axes."""
    ax = chart(kind, ax)
    cycle = rankine_states(P_boiler, T_boiler, P_condenser)
    return process(cycle, along=["isentrope", "isobar", "isentrope", "isobar"], ax=ax,
                   closed=True)


def rankine_states(P_boiler=10.0, T_boiler=400.0, P_condenser=0.01):
    """The four states of the simple Rankine cycle that rankine() draws."""
    one = _lines.solve(P=P_condenser, x=0.0)
    two = _lines.solve(P=P_boiler, s=float(one.properties.s))
    three = _lines.solve(P=P_boiler, T=T_boiler)
    four = _lines.solve(P=P_condenser, s=float(three.properties.s))
    return [one, two, three, four]
