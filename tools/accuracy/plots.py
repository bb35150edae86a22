"""The PNG plots of the accuracy report (matplotlib, no display needed)."""

import matplotlib

matplotlib.use("Agg")

import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.colors import BoundaryNorm, ListedColormap, LogNorm  # noqa: E402
from matplotlib.patches import Patch  # noqa: E402
from matplotlib.ticker import FixedLocator, FuncFormatter  # noqa: E402

import convergence  # noqa: E402

DPI = 80
BANDS = [-1e9, -5, -1, -0.1, 0.1, 1, 5, 1e9]  # percent; the thresholds of the tables
# Blue below IF97, red above, green within the finest band; white is no point of the region.
BAND_COLOURS = ["#2166ac", "#67a9cf", "#d1e5f0", "#a6dba0", "#fddbc7", "#ef8a62", "#b2182b"]
BAND_LABELS = ["< -5 %", "-5 to -1 %", "-1 to -0.1 %", "within 0.1 %", "0.1 to 1 %", "1 to 5 %", "> 5 %"]
CLASS_COLOURS = {"found": "#4daf4a", "maximum": "#ff7f00", "guard": "#984ea3", "other": "#e41a1c"}


def _save(fig, path):
    fig.savefig(path, dpi=DPI)
    plt.close(fig)
    return path


def _deviation_axis(ax, title):
    ax.set_xscale("log")
    ax.set_yscale("symlog", linthresh=0.1)
    ax.yaxis.set_major_locator(FixedLocator([-100, -10, -1, -0.1, 0, 0.1, 1, 10, 100]))
    ax.yaxis.set_minor_locator(FixedLocator([]))
    ax.yaxis.set_major_formatter(FuncFormatter(lambda v, _: f"{v:g}"))
    ax.axhline(0, color="0.6", lw=0.6)
    for t in (0.1, 1, 5):
        ax.axhline(t, color="0.85", lw=0.5, ls=":")
        ax.axhline(-t, color="0.85", lw=0.5, ls=":")
    ax.set_title(title, fontsize=10)
    ax.grid(True, which="major", axis="x", color="0.9", lw=0.5)


def _rows(sat):
    return {row["label"]: row for row in sat["rows"]}


def _line(ax, row, label, x=None, colour=None):
    xs = row["x"] if x is None else x
    dev, mask = row["dev"], row["mask"]
    lines = ax.plot(xs, np.where(mask, dev, np.nan), lw=1.2, label=label, color=colour)
    if not mask.all():
        ax.plot(xs, np.where(mask, np.nan, dev), lw=0.8, ls="--", color=lines[0].get_color())


def _saturation_figure(sat, path, shape, size, first, panels, ylabel, title):
    """A grid of deviation plots along the saturation line: the saturation curve itself
    (or its slopes) in the first panel, then one panel per property with its liquid and
    vapour lines."""
    rows = _rows(sat)
    fig, axes = plt.subplots(*shape, figsize=size, sharex=True)
    first_title, curves = first
    _deviation_axis(axes[0, 0], first_title)
    for key, label, on_psat in curves:
        # Fits of T are computed on a temperature grid; place them at the IF97 pressure
        # of that temperature.
        _line(axes[0, 0], rows[key], label, x=sat["psat"] if on_psat else None)
    for ax, (key, panel_title) in zip(axes.ravel()[1:], panels):
        _deviation_axis(ax, panel_title)
        _line(ax, rows[f"{key} liquid"], "liquid", colour="#1f77b4")
        _line(ax, rows[f"{key} vapour"], "vapour", colour="#d62728")
    for ax in axes.ravel():
        ax.legend(fontsize=8, loc="best")
        ax.set_ylabel(ylabel, fontsize=8)
    for ax in axes[-1]:
        ax.set_xlabel("pressure (MPa)")
    fig.suptitle(title, fontsize=11)
    fig.tight_layout()
    return _save(fig, path)


def saturation_properties(sat, path):
    return _saturation_figure(
        sat, path, (3, 2), (10, 9.5),
        ("saturation curve", (("T sat", "TSAT (relative to kelvin)", False), ("P sat", "PSAT", True))),
        (("v", "specific volume"), ("h", "enthalpy"), ("s", "entropy"),
         ("cp", "specific heat cp"), ("viscosity", "viscosity")),
        "deviation from IF97 (%)",
        "Saturation line: fits against IAPWS-IF97 (dashed: outside the fit's range)",
    )


def saturation_slopes(sat, path):
    return _saturation_figure(
        sat, path, (2, 2), (10, 7),
        ("slopes of the saturation curve", (("dTsat/dP", "DTDP", False), ("dPsat/dT", "DPDT", True))),
        (("dv/dP", "dv/dP along saturation"),
         ("dh/dP", "dh/dP along saturation (vapour: % of its largest |value|)"),
         ("ds/dP", "ds/dP along saturation")),
        "deviation (%)",
        "Saturation line: slopes against central differences of IAPWS-IF97",
    )


def _pt_axes(ax, title):
    ax.set_yscale("log")
    ax.set_xlabel("temperature (deg C)", fontsize=8)
    ax.set_ylabel("pressure (MPa)", fontsize=8)
    ax.set_title(title, fontsize=10)
    ax.tick_params(labelsize=8)


def region_map(sp, dev, region, name, quantities, path):
    """Deviation maps of the quantities, a list of (key, label), in one region."""
    shape = sp["shape"]
    T1, P1 = sp["T1"], sp["P1"]
    accepted = sp["accepted"][region]
    cmap = ListedColormap(BAND_COLOURS)
    norm = BoundaryNorm(BANDS, cmap.N)
    fig, axes = plt.subplots(2, 3, figsize=(12, 7.2), sharex=True, sharey=True)
    for ax, (key, label) in zip(axes.ravel(), quantities):
        values = np.where(accepted, dev[key], np.nan).reshape(shape)
        ax.pcolormesh(T1, P1, np.ma.masked_invalid(values), cmap=cmap, norm=norm, shading="nearest")
        fit = (accepted & sp["fit"][region][key]).reshape(shape).astype(float)
        if 0 < fit.sum() < fit.size:
            ax.contour(T1, P1, fit, levels=[0.5], colors="k", linewidths=0.8)
        _pt_axes(ax, label)
    handles = [Patch(color=c, label=t) for c, t in zip(BAND_COLOURS, BAND_LABELS)]
    handles.append(Patch(facecolor="white", edgecolor="k", label="inside the black line: the fit's own range"))
    fig.legend(handles=handles, loc="lower center", ncol=4, fontsize=8, frameon=False)
    fig.suptitle(f"{name.capitalize()} region: deviation from IAPWS-IF97", fontsize=11)
    fig.tight_layout(rect=(0, 0.08, 1, 0.96))
    return _save(fig, path)


def convergence_map(rt, flag, path):
    res = rt["results"][flag]
    n_p, n_t, n_x = rt["n"]
    zero = rt["kind"] == "flag0"
    one = ~zero
    codes = {c: i for i, c in enumerate(convergence.CLASSES)}
    cls = np.array([codes[c] for c in res["class"]], float)
    cmap = ListedColormap([CLASS_COLOURS[c] for c in convergence.CLASSES])
    norm = BoundaryNorm(np.arange(len(codes) + 1) - 0.5, cmap.N)
    its = res["iterations"].astype(float)
    its_norm = LogNorm(1, convergence.MAXIMUM)
    its_plot = np.where(its > 0, its, np.nan)

    # The program's saturation line, from the FLAG 1 states of quality 0.
    p_line = rt["P0"][one].reshape(n_p, n_x)[:, 0]
    t_line = rt["T0"][one].reshape(n_p, n_x)[:, 0]

    fig, axes = plt.subplots(2, 2, figsize=(11, 8.4), gridspec_kw={"width_ratios": [2.2, 1]})
    fig.subplots_adjust(top=0.88, bottom=0.07, hspace=0.3, wspace=0.15, left=0.07, right=0.88)
    T1, P1, X1 = rt["T1"], rt["P1"], rt["X1"]
    axes[0, 0].pcolormesh(T1, P1, cls[zero].reshape(n_p, n_t), cmap=cmap, norm=norm, shading="nearest")
    axes[0, 1].pcolormesh(X1, P1, cls[one].reshape(n_p, n_x), cmap=cmap, norm=norm, shading="nearest")
    mesh = axes[1, 0].pcolormesh(T1, P1, np.ma.masked_invalid(its_plot[zero].reshape(n_p, n_t)), cmap="viridis", norm=its_norm, shading="nearest")
    axes[1, 1].pcolormesh(X1, P1, np.ma.masked_invalid(its_plot[one].reshape(n_p, n_x)), cmap="viridis", norm=its_norm, shading="nearest")
    for ax, title in ((axes[0, 0], "outcome, from FLAG 0 states"), (axes[1, 0], "iterations, from FLAG 0 states")):
        _pt_axes(ax, title)
        ax.plot(t_line, p_line, color="k", lw=0.8)
    for ax, title in ((axes[0, 1], "outcome, from FLAG 1 states"), (axes[1, 1], "iterations, from FLAG 1 states")):
        ax.set_yscale("log")
        ax.set_xlabel("quality X", fontsize=8)
        ax.set_title(title, fontsize=10)
        ax.tick_params(labelsize=8)
    bottom = axes[1, 1].get_position()
    cbar = fig.colorbar(mesh, cax=fig.add_axes((0.9, bottom.y0, 0.015, bottom.height)))
    cbar.set_label("iterations (white: none, placed on the saturation line)", fontsize=8)
    cbar.ax.tick_params(labelsize=8)
    handles = [Patch(color=CLASS_COLOURS[c], label=convergence.CLASS_TEXT[c]) for c in convergence.CLASSES]
    fig.legend(handles=handles, loc="upper center", ncol=4, fontsize=8, frameon=False, bbox_to_anchor=(0.5, 0.955))
    fig.suptitle(f"FLAG {flag} round trips (tolerance 1e-6, maximum 200; black: the program's saturation line)", fontsize=11)
    return _save(fig, path)


BRACKETED_COLOURS = {
    "found": "#4daf4a",
    "ambiguous-original": "#a6d854",
    "ambiguous-other": "#377eb8",
    "no-state": "#999999",
    "other": "#e41a1c",
}


def bracketed_map(rt, path):
    """Per FLAG, the Newton iteration's outcome beside the bracketed method's,
    over the same round trips (P-T grid of the FLAG 0 states, P-x grid of the
    FLAG 1 states)."""
    n_p, n_t, n_x = rt["n"]
    zero = rt["kind"] == "flag0"
    T1, P1, X1 = rt["T1"], rt["P1"], rt["X1"]
    flags = list(rt["bracketed"])
    # The program's saturation line, from the FLAG 1 states of quality 0.
    p_line = rt["P0"][~zero].reshape(n_p, n_x)[:, 0]
    t_line = rt["T0"][~zero].reshape(n_p, n_x)[:, 0]
    fig, axes = plt.subplots(len(flags), 4, figsize=(13, 3.0 * len(flags)), gridspec_kw={"width_ratios": [2, 1, 2, 1]})
    for row, flag in zip(axes, flags):
        for (classes, names, colours), (ax_t, ax_x), method in (
            ((rt["results"][flag]["class"], convergence.CLASSES, CLASS_COLOURS), row[:2], "Newton"),
            ((rt["bracketed"][flag], convergence.BRACKETED_CLASSES, BRACKETED_COLOURS), row[2:], "bracketed"),
        ):
            codes = {c: i for i, c in enumerate(names)}
            cls = np.array([codes[c] for c in classes], float)
            cmap = ListedColormap([colours[c] for c in names])
            norm = BoundaryNorm(np.arange(len(names) + 1) - 0.5, cmap.N)
            ax_t.pcolormesh(T1, P1, cls[zero].reshape(n_p, n_t), cmap=cmap, norm=norm, shading="nearest")
            ax_x.pcolormesh(X1, P1, cls[~zero].reshape(n_p, n_x), cmap=cmap, norm=norm, shading="nearest")
            _pt_axes(ax_t, f"FLAG {flag}, {method}: from FLAG 0 states")
            ax_t.plot(t_line, p_line, color="k", lw=0.8)
            ax_x.set_yscale("log")
            ax_x.set_xlabel("quality X", fontsize=8)
            ax_x.set_title("from FLAG 1 states", fontsize=10)
            ax_x.tick_params(labelsize=8)
    handles = [Patch(color=CLASS_COLOURS[c], label="Newton: " + convergence.CLASS_TEXT[c]) for c in convergence.CLASSES]
    handles += [Patch(color=BRACKETED_COLOURS[c], label="bracketed: " + convergence.BRACKETED_TEXT[c]) for c in convergence.BRACKETED_CLASSES]
    fig.legend(handles=handles, loc="lower center", ncol=3, fontsize=8, frameon=False)
    fig.suptitle("Round trips: the Newton iteration (left) and the bracketed method (right); black: the saturation line", fontsize=11)
    fig.tight_layout(rect=(0, 0.05, 1, 0.98))
    return _save(fig, path)


def _band_mesh(ax, x, y, values):
    cmap = ListedColormap(BAND_COLOURS)
    norm = BoundaryNorm(BANDS, cmap.N)
    ax.pcolormesh(x, y, np.ma.masked_invalid(values), cmap=cmap, norm=norm, shading="nearest")


def _band_legend(fig, extra):
    handles = [Patch(color=c, label=t) for c, t in zip(BAND_COLOURS, BAND_LABELS)]
    handles.append(Patch(facecolor="white", edgecolor="k", label=extra))
    fig.legend(handles=handles, loc="lower center", ncol=4, fontsize=8, frameon=False)


def screen_maps(sp, rows, folder):
    """Deviation maps of the values of screens 1 to 3 that the region maps do
    not show, one figure per single-phase region."""
    import screens

    shown = {"v", "h", "s", "cp", "mu", "sound", "rho"}
    written = []
    for region, code in ((screens.SUBCOOLED, 0), (screens.SUPERHEATED, 2)):
        chosen = [r for r in rows if r["region"] == region and r["key"] not in shown]
        accepted = sp["accepted"][code]
        ncol = 4
        nrow = -(-len(chosen) // ncol)
        fig, axes = plt.subplots(nrow, ncol, figsize=(14, 2.9 * nrow + 0.8), sharex=True, sharey=True)
        for ax, row in zip(axes.ravel(), chosen):
            values = np.where(accepted, row["dev"], np.nan).reshape(sp["shape"])
            _band_mesh(ax, sp["T1"], sp["P1"], values)
            fit = (accepted & row["mask"]).reshape(sp["shape"]).astype(float)
            if 0 < fit.sum() < fit.size:
                ax.contour(sp["T1"], sp["P1"], fit, levels=[0.5], colors="k", linewidths=0.8)
            title = f"{screens.LABEL[row['key']]} ({row['against']})"
            _pt_axes(ax, title + (" *" if row["scale"] == "range" else ""))
        for ax in axes.ravel()[len(chosen):]:
            ax.set_visible(False)
        _band_legend(fig, "inside the black line: the fits' ranges; * in % of the largest |reference|")
        fig.suptitle(f"{region.capitalize()} region: screen values against IAPWS-IF97", fontsize=11)
        fig.tight_layout(rect=(0, 0.05, 1, 0.97))
        written.append(_save(fig, folder / f"{region}-screens.png"))
    return written


def saturated_screens(two, folder):
    """The saturated phases' screen values along the line, and the mixture's
    deviation maps over pressure and quality."""
    import screens

    by = {(r["key"], r["region"]): r for r in two["rows"]}
    keys = ["rho", "e", "drhoDp", "drhoDt", "dhDt", "dsDt", "cv", "beta", "kappa", "sound"]
    fig, axes = plt.subplots(4, 3, figsize=(12, 12), sharex=True)
    for ax, key in zip(axes.ravel(), keys):
        _deviation_axis(ax, screens.LABEL[key])
        for region, colour in ((screens.LIQUID, "#1f77b4"), (screens.VAPOUR, "#d62728")):
            row = by[(key, region)]
            _line(ax, {"x": row["P"], "dev": row["dev"], "mask": row["mask"]}, region.split()[1], colour=colour)
        ax.legend(fontsize=8, loc="best")
        ax.set_ylabel("deviation (%)", fontsize=8)
    for ax in axes.ravel()[len(keys):]:
        ax.set_visible(False)
    for ax in axes[-1]:
        ax.set_xlabel("pressure (MPa)")
    fig.suptitle("Saturated phases: screen values against IAPWS-IF97 (dashed: outside the fits' ranges)", fontsize=11)
    fig.tight_layout()
    written = [_save(fig, folder / "saturated-screens.png")]

    rows = [r for r in two["rows"] if r["region"] == screens.MIXTURE]
    shape = (len(two["P1"]), len(two["X1"]))
    ncol = 4
    nrow = -(-len(rows) // ncol)
    fig, axes = plt.subplots(nrow, ncol, figsize=(14, 2.6 * nrow + 0.8), sharex=True, sharey=True)
    index = np.arange(len(two["X1"]))
    for ax, row in zip(axes.ravel(), rows):
        values = np.where(row["mask"], row["dev"], np.nan).reshape(shape)
        _band_mesh(ax, two["P1"], index, values.T)
        ax.set_xscale("log")
        ax.set_yticks(index[1:-1:2], [f"{x:g}" for x in two["X1"][1:-1:2]], fontsize=7)
        ax.set_title(f"{screens.LABEL[row['key']]} ({row['against']})" + (" *" if row["scale"] == "range" else ""), fontsize=9)
        ax.tick_params(labelsize=8)
    for ax in axes.ravel()[len(rows):]:
        ax.set_visible(False)
    for ax in axes[-1]:
        ax.set_xlabel("pressure (MPa)", fontsize=8)
    for ax in axes[:, 0]:
        ax.set_ylabel("quality X", fontsize=8)
    _band_legend(fig, "white: outside the fits' ranges; * in % of the largest |reference|")
    fig.suptitle("Mixture: screen values against IAPWS-IF97", fontsize=11)
    fig.tight_layout(rect=(0, 0.05, 1, 0.97))
    written.append(_save(fig, folder / "mixture-screens.png"))
    return written
