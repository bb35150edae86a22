"""Writes the chart gallery under docs/charts/ and the generated parts of
docs/charts.md, or checks that they are current.

    script/charts                        (builds the module, then runs this)
    PYTHONPATH=build/python /usr/bin/python3 tools/gallery.py [--check]

Each chart of GALLERY becomes docs/charts/NAME.png (and NAME.svg where asked);
the PNG files are stored with a palette of 96 colours, a quarter of the size.
Pictures depend on the matplotlib that draws them, so the check does not
compare them: docs/charts/gallery.json keeps, for each chart, the parameters
it was drawn with and a SHA-256 digest of every point of every line it draws
(each point's FLAG, inputs and float32 values), and --check computes those
again from the library and compares them, with the steam tables of
docs/charts.md, which are text. A change of the library's values, of the
lines a chart draws or of the gallery's list makes the check fail until this
is run again.
"""

import hashlib
import json
import os
import subprocess
import sys

import numpy as np

import h2oprops.charts as charts
import h2oprops.lines as lines

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FOLDER = os.path.join(ROOT, "docs", "charts")
MANIFEST = os.path.join(FOLDER, "gallery.json")
PAGE = os.path.join(ROOT, "docs", "charts.md")

RANKINE = (10.0, 400.0, 0.01)  # boiler MPa, deg C; condenser MPa

# The charts of the gallery: a name (its files), the kind, the formats, and
# what it shows over the kind's own lines.
GALLERY = [
    {"name": "mollier", "kind": "h-s", "formats": ["png", "svg"]},
    {"name": "T-s", "kind": "T-s", "formats": ["png"]},
    {"name": "p-h", "kind": "p-h", "formats": ["png"]},
    {"name": "T-h", "kind": "T-h", "formats": ["png"]},
    {"name": "p-v", "kind": "p-v", "formats": ["png"]},
    {"name": "T-v", "kind": "T-v", "formats": ["png"]},
    {"name": "rankine-T-s", "kind": "T-s", "formats": ["png"], "rankine": RANKINE},
    {"name": "rankine-h-s", "kind": "h-s", "formats": ["png"], "rankine": RANKINE},
    {"name": "expansion-h-s", "kind": "h-s", "formats": ["png"],
     "isentropes": [6.0, 6.5, 7.0, 7.5],
     "process": {"states": ["P=5 T=400", "P=0.05"], "along": "isentrope"},
     "states": ["P=1 T=250", "h=2500 P=0.2"]},
]

# The steam tables shown in docs/charts.md, each the arguments of
# h2oprops-chart table.
TABLES = [
    ["table", "saturation-pressure", "-P", "0.01,0.1,0.5,1,5,10,20", "-f", "markdown"],
    ["table", "saturation-temperature", "-T", "25:350:50", "-f", "markdown"],
    ["table", "superheated", "-P", "0.1,1,10", "-T", "150:450:100", "-f", "markdown"],
]


def parameters(entry):
    """Everything a chart is drawn from, the kind's default lines written out."""
    kind = entry["kind"]
    chosen = charts.default_lines(kind)
    chosen["isentropes"] = ()
    for key in chosen:
        if key in entry:
            chosen[key] = entry[key]
    out = {"kind": kind, "formats": entry["formats"]}
    out.update({key: [float(v) for v in values] for key, values in chosen.items()})
    for key in ("rankine", "process", "states"):
        if key in entry:
            out[key] = entry[key]
    return out


def chart_lines(entry):
    """Every Line the chart of entry draws, in order (states as one-point
    lines)."""
    p = parameters(entry)
    drawn = [line for _, line in charts.chart_lines(
        p["kind"], p["isobars"], p["isotherms"], p["qualities"], p["densities"],
        p["isentropes"])]
    if "rankine" in p:
        legs, solved = charts.process_lines(charts.rankine_states(*p["rankine"]),
                                            ["isentrope", "isobar", "isentrope", "isobar"],
                                            closed=True)
        drawn += legs + [lines.path(s, s, "line") for s in solved]
    if "process" in p:
        legs, solved = charts.process_lines(p["process"]["states"], p["process"]["along"])
        drawn += legs + [lines.path(s, s, "line") for s in solved]
    for text in p.get("states", []):
        state = lines.solve(text)
        drawn.append(lines.path(state, state, "line"))
    return drawn


def digest(drawn):
    """SHA-256 of every point of every line: its kind and label, then each
    point's FLAG, inputs and values, as little-endian bytes."""
    sha = hashlib.sha256()
    for line in drawn:
        sha.update(("%s|%s|%d\n" % (line.kind, line.label, len(line))).encode())
        sha.update(np.asarray(line.flag, "<i4").tobytes())
        for array in (line.P_in, line.T_in, line.x_in):
            sha.update(np.asarray(array, "<f4").tobytes())
        for name in lines.QUANTITIES:
            sha.update(np.asarray(line[name], "<f4").tobytes())
    return sha.hexdigest()


def manifest():
    out = []
    for entry in GALLERY:
        drawn = chart_lines(entry)
        out.append({"name": entry["name"], "parameters": parameters(entry),
                    "files": ["%s.%s" % (entry["name"], f) for f in entry["formats"]],
                    "lines": len(drawn), "points": sum(len(line) for line in drawn),
                    "sha256": digest(drawn)})
    return out


def manifest_text():
    return json.dumps(manifest(), indent=1) + "\n"


def render(entry):
    import matplotlib

    matplotlib.use("agg")
    matplotlib.rcParams["svg.hashsalt"] = "h2oprops-chart"
    import matplotlib.pyplot as plt

    p = parameters(entry)
    figure = plt.figure(figsize=charts.DEFAULT_SIZE, layout="constrained")
    ax = figure.add_subplot()
    charts.chart(p["kind"], ax, p["isobars"], p["isotherms"], p["qualities"], p["densities"],
                 p["isentropes"])
    if "rankine" in p:
        charts.process(charts.rankine_states(*p["rankine"]),
                       along=["isentrope", "isobar", "isentrope", "isobar"], ax=ax, closed=True)
        ax.set_title("Rankine cycle, %g MPa and %g \u00b0C to %g MPa, on the %s"
                     % (p["rankine"][0], p["rankine"][1], p["rankine"][2],
                        charts.TITLES[p["kind"]].replace(" of water and steam", "")),
                     fontsize=11)
    if "process" in p:
        charts.process(p["process"]["states"], along=p["process"]["along"], ax=ax)
    if "states" in p:
        charts.points(p["states"], ax=ax, names=["A", "B", "C", "D"][:len(p["states"])])
    for form in entry["formats"]:
        path = os.path.join(FOLDER, "%s.%s" % (entry["name"], form))
        metadata = {"Date": None, "Creator": None} if form == "svg" else {"Software": None}
        figure.savefig(path, metadata=metadata)
        if form == "png":
            _palette(path)
    plt.close(figure)


def _palette(path):
    """Rewrites a PNG with a palette of 96 colours, which a chart of thin lines
    on white does not miss, at a quarter of the size, to keep the repository
    small (Pillow comes with matplotlib)."""
    from PIL import Image

    with Image.open(path) as image:
        picture = image.convert("RGB")
    picture.quantize(colors=96, method=Image.Quantize.MEDIANCUT,
                     dither=Image.Dither.NONE).save(path, optimize=True)


def table_blocks():
    """The text of each table of TABLES as the command writes it."""
    command = [sys.executable, "-m", "h2oprops.command"]
    out = []
    for arguments in TABLES:
        run = subprocess.run(command + arguments, capture_output=True, text=True, check=True)
        out.append("$ h2oprops-chart %s\n\n%s" % (" ".join(_quoted(a) for a in arguments),
                                                   run.stdout))
    return out


def _quoted(word):
    return word if all(c.isalnum() or c in "-.,:_" for c in word) else "'%s'" % word


BEGIN, END = "<!-- begin tables (tools/gallery.py) -->", "<!-- end tables -->"


def page_with_tables(page):
    head, rest = page.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    blocks = []
    for block in table_blocks():
        command, _, table = block.partition("\n\n")
        blocks.append("```sh\n%s\n```\n\n%s" % (command, table.replace("## ", "#### ", 1)))
    return head + BEGIN + "\n" + "\n".join(blocks) + END + tail


def main(argv):
    check = argv == ["--check"]
    if argv and not check:
        sys.stderr.write("usage: tools/gallery.py [--check]\n")
        return 2
    with open(PAGE, encoding="utf-8") as f:
        page = f.read()
    wanted_page = page_with_tables(page)
    wanted = manifest_text()
    if check:
        stale = []
        kept = open(MANIFEST, encoding="utf-8").read() if os.path.exists(MANIFEST) else ""
        if kept != wanted:
            stale.append("docs/charts/gallery.json")
        if page != wanted_page:
            stale.append("the tables of docs/charts.md")
        for entry in json.loads(wanted):
            for name in entry["files"]:
                if not os.path.exists(os.path.join(FOLDER, name)):
                    stale.append("docs/charts/" + name)
        if stale:
            sys.stderr.write("out of date: %s; run script/charts\n" % ", ".join(stale))
            return 1
        return 0
    os.makedirs(FOLDER, exist_ok=True)
    for entry in GALLERY:
        render(entry)
    with open(MANIFEST, "w", encoding="utf-8") as f:
        f.write(wanted)
    with open(PAGE, "w", encoding="utf-8") as f:
        f.write(wanted_page)
    for entry in GALLERY:
        for form in entry["formats"]:
            path = os.path.join(FOLDER, "%s.%s" % (entry["name"], form))
            print("%-40s %7.1f KB" % (os.path.relpath(path, ROOT), os.path.getsize(path) / 1e3))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
