"""h2oprops-chart: property charts and steam tables on the command line, a
thin layer over h2oprops.charts and h2oprops.tables.

    h2oprops-chart h-s -o mollier.png --process "P=10 T=400; P=0.01" --along isentrope
    h2oprops-chart table saturation-pressure -P 0.01:0.1:0.01 --format markdown

Exit status: 0 when done, 1 when the chart or table cannot be made or written,
2 for a command line it cannot use.
"""

import os
import sys

from ._version import VERSION

PROGRAM = "h2oprops-chart"

USAGE = """\
Usage: h2oprops-chart [OPTION]... KIND
  or:  h2oprops-chart table TABLE [OPTION]...
  or:  h2oprops-chart --help | --version

Draws a property chart of water and steam from the h2oprops fits, or writes a
steam table; every line, point and value is a state h2oprops-eval calculates.

Charts: KIND is h-s (Mollier), T-s, p-h, T-h, p-v or T-v.
  -o, --output FILE     write the chart to FILE, PNG or SVG by its ending
                        (default KIND.png)
  --isobars LIST        pressures of the isobars, MPa
  --isotherms LIST      temperatures of the isotherms, deg C
  --qualities LIST      qualities of the lines in the mixture
  --densities LIST      densities of the lines of constant density, kg/m^3
  --isentropes LIST     entropies of the isentropes, kJ/kg K (default none)
                        Each of these five takes "none" for no line of its
                        kind; without it the chart draws its own set.
  --state STATE         mark a state, e.g. "P=1 T=300" (repeatable)
  --process STATES      states joined in order, separated by ';', e.g.
                        "P=10 T=400; P=0.01" (repeatable: one process each)
  --along PATH          how --process joins its states: line (default),
                        isobar or isentrope, or one of them per step, comma-
                        separated; along an isentrope a state may be P alone
  --closed              join the last state of --process back to the first
  --rankine P1,T1,P2    a simple Rankine cycle: boiler at P1 MPa and T1 deg C,
                        condenser at P2 MPa
  --size W,H            figure size in inches (default 10,7)
  --dpi N               dots per inch of a PNG (default 100)
  --no-labels           no labels on the lines
  --no-title            no title above the chart

  A STATE is a pair of known values as h2oprops-eval's state request names
  them: P T, P x, T x, rho h, rho P, rho T, h P, h T, or without a FLAG
  P s, T s, h s (entropy s) and rho e, P e, T e (internal energy e);
  flag=N picks another FLAG for the pair, phase= and method= as in
  h2oprops-eval (FLAG 3 to 7 use method=bracketed here).

Tables: TABLE is saturation-pressure, saturation-temperature or superheated.
  -P, --pressures LIST  pressures, MPa (saturation-pressure, superheated)
  -T, --temperatures LIST
                        temperatures, deg C (saturation-temperature,
                        superheated: the superheated ones of each pressure)
  -f, --format FORMAT   text (aligned, the default), csv or markdown
  -o, --output FILE     write the table to FILE instead of standard output

A LIST is numbers and ranges START:STOP:STEP separated by commas, e.g.
0.01,0.05,0.1:1:0.1. Values outside 0.002 to 21.5 MPa or 18 to 450 deg C are
refused.

Options:
  -h, --help            show this help and exit
  --version             show the version and exit

Exit status: 0 when done, 1 when the chart or table cannot be made or
written, 2 for a bad command line. See h2oprops-chart(1).
"""



class UsageError(Exception):
    pass


def _refuse(message):
    raise UsageError(message)


def _take_value(argv, i, option):
    if i + 1 >= len(argv):
        _refuse("%s needs a value" % option)
    return argv[i + 1]


def _split_option(word):
    """--name=value as (--name, value); other words as (word, None)."""
    if word.startswith("--") and "=" in word:
        name, _, value = word.partition("=")
        return name, value
    return word, None


def _parse(argv, options, flags):
    """Options (each taking one value; a list when repeatable) and flags of
    argv, and the words that are neither. options maps each spelling to
    (key, repeatable)."""
    values, words, i = {}, [], 0
    while i < len(argv):
        word, inline = _split_option(argv[i])
        if word in options:
            key, repeatable = options[word]
            if inline is None:
                value = _take_value(argv, i, word)
                i += 1
            else:
                value = inline
            if repeatable:
                values.setdefault(key, []).append(value)
            elif key in values:
                _refuse("%s given twice" % word)
            else:
                values[key] = value
        elif word in flags and inline is None:
            values[flags[word]] = True
        elif word == "--":
            words += argv[i + 1:]
            break
        elif word.startswith("-") and word != "-" and not _is_number(word):
            _refuse("unknown option '%s'" % argv[i])
        else:
            words.append(argv[i])
        i += 1
    return values, words


def _is_number(word):
    try:
        float(word)
        return True
    except ValueError:
        return False


def _list(values, key, option, none_allowed=True):
    from . import tables

    if key not in values:
        return None
    text = values[key]
    if none_allowed and text == "none":
        return ()
    try:
        return tables.parse_values(text)
    except ValueError as error:
        _refuse("%s: %s" % (option, error))


def main(argv=None):
    argv = sys.argv[1:] if argv is None else list(argv)
    try:
        if "-h" in argv or "--help" in argv:
            sys.stdout.write(USAGE)
            return 0
        if "--version" in argv:
            sys.stdout.write("%s %s\n" % (PROGRAM, VERSION))
            return 0
        if argv and argv[0] == "table":
            return _table(argv[1:])
        return _chart(argv)
    except UsageError as error:
        sys.stderr.write("%s: %s (try %s --help)\n" % (PROGRAM, error, PROGRAM))
        return 2
    except (ValueError, OSError) as error:
        sys.stderr.write("%s: %s\n" % (PROGRAM, error))
        return 1


_TABLE_OPTIONS = {
    "-P": ("pressures", False), "--pressures": ("pressures", False),
    "-T": ("temperatures", False), "--temperatures": ("temperatures", False),
    "-f": ("format", False), "--format": ("format", False),
    "-o": ("output", False), "--output": ("output", False),
}


def _table(argv):
    from . import tables

    values, words = _parse(argv, _TABLE_OPTIONS, {})
    if not words:
        _refuse("table needs a TABLE: %s" % ", ".join(tables.KINDS))
    if len(words) > 1:
        _refuse("unexpected argument '%s'" % words[1])
    kind = words[0]
    if kind not in tables.KINDS:
        _refuse("unknown table '%s' (one of %s)" % (kind, ", ".join(tables.KINDS)))
    form = values.get("format", "text")
    if form not in ("text", "csv", "markdown"):
        _refuse("--format is text, csv or markdown, not '%s'" % form)
    pressures = _list(values, "pressures", "--pressures", none_allowed=False)
    temperatures = _list(values, "temperatures", "--temperatures", none_allowed=False)
    needs = {"saturation-pressure": ("pressures",), "saturation-temperature": ("temperatures",),
             "superheated": ("pressures", "temperatures")}[kind]
    for key in ("pressures", "temperatures"):
        given = {"pressures": pressures, "temperatures": temperatures}[key]
        if key in needs and given is None:
            _refuse("table %s needs --%s" % (kind, key))
        if key not in needs and given is not None:
            _refuse("table %s takes no --%s" % (kind, key))
    try:
        table = tables.make(kind, pressures, temperatures)
    except ValueError as error:
        _refuse(str(error))
    text = tables.formatted(table, form)
    _write_text(values.get("output"), text)
    return 0


def _write_text(path, text):
    if path is None or path == "-":
        sys.stdout.write(text)
        sys.stdout.flush()
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


_CHART_OPTIONS = {
    "-o": ("output", False), "--output": ("output", False),
    "--isobars": ("isobars", False), "--isotherms": ("isotherms", False),
    "--qualities": ("qualities", False), "--densities": ("densities", False),
    "--isentropes": ("isentropes", False),
    "--state": ("state", True), "--process": ("process", True),
    "--along": ("along", False), "--rankine": ("rankine", False),
    "--size": ("size", False), "--dpi": ("dpi", False),
}
_CHART_FLAGS = {"--closed": "closed", "--no-labels": "no_labels", "--no-title": "no_title"}


def _numbers(text, option, count):
    try:
        numbers = [float(part) for part in text.split(",")]
    except ValueError:
        numbers = []
    if len(numbers) != count or not all(0 < n < float("inf") for n in numbers):
        _refuse("%s takes %d positive numbers separated by commas, not '%s'"
                % (option, count, text))
    return numbers


def _chart(argv):
    from . import lines

    values, words = _parse(argv, _CHART_OPTIONS, _CHART_FLAGS)
    if not words:
        _refuse("no KIND of chart (h-s, T-s, p-h, T-h, p-v or T-v)")
    if len(words) > 1:
        _refuse("unexpected argument '%s'" % words[1])
    kind = words[0]
    kinds = ("h-s", "T-s", "p-h", "T-h", "p-v", "T-v")
    if kind not in kinds:
        _refuse("unknown kind of chart '%s' (one of %s)" % (kind, ", ".join(kinds)))
    output = values.get("output", kind + ".png")
    ending = os.path.splitext(output)[1].lower()
    if ending not in (".png", ".svg"):
        _refuse("--output must end in .png or .svg, not '%s'" % output)
    isolines = {key: _list(values, key, "--" + key)
                for key in ("isobars", "isotherms", "qualities", "densities", "isentropes")}
    for key, (low, high) in (("isobars", (lines.P_MIN, lines.P_MAX)),
                             ("isotherms", (lines.T_MIN, lines.T_MAX)),
                             ("qualities", (0.0, 1.0)), ("densities", (0.0001, 1100.0))):
        for value in isolines[key] or ():
            if not low <= value <= high:
                _refuse("--%s: %g is outside %g to %g" % (key, value, low, high))
    if isolines["isentropes"] is None:
        isolines["isentropes"] = ()
    size = _numbers(values["size"], "--size", 2) if "size" in values else None
    dpi = _numbers(values["dpi"], "--dpi", 1)[0] if "dpi" in values else 100
    if not 10 <= dpi <= 1200:
        _refuse("--dpi is 10 to 1200, not '%s'" % values["dpi"])
    along = values.get("along", "line").split(",")
    states = []
    for text in values.get("state", []):
        try:
            states.append(lines.parse_state(text, pair=True))
        except ValueError as error:
            _refuse("--state: %s" % error)
    processes = []
    for text in values.get("process", []):
        steps = [part.strip() for part in text.split(";")]
        if len(steps) < 2 or not all(steps):
            _refuse("--process needs two states or more separated by ';', not '%s'" % text)
        try:
            # Along an isentrope a later state may be its pressure alone.
            processes.append([lines.parse_state(step, pair=i == 0 or "isentrope" not in along)
                              for i, step in enumerate(steps)])
        except ValueError as error:
            _refuse("--process: %s" % error)
    for path in along:
        if path not in ("line", "isobar", "isentrope"):
            _refuse("--along is line, isobar or isentrope, not '%s'" % path)
    if "along" in values and not processes:
        _refuse("--along needs --process")
    if values.get("closed") and not processes:
        _refuse("--closed needs --process")
    for process in processes:
        steps = len(process) - (0 if values.get("closed") else 1)
        if len(along) not in (1, steps):
            _refuse("--along gives %d paths for %d steps" % (len(along), steps))
    rankine = _numbers(values["rankine"], "--rankine", 3) if "rankine" in values else None

    try:
        import matplotlib
    except ImportError:
        raise ValueError("charts need matplotlib (Debian: apt-get install python3-matplotlib); "
                         "tables do not") from None
    # Agg lays out and measures the labels; savefig writes SVG all the same,
    # its element names drawn from a fixed salt so that a chart is one file.
    matplotlib.use("agg")
    matplotlib.rcParams["svg.hashsalt"] = PROGRAM
    import matplotlib.pyplot as plt

    from . import charts

    figure = plt.figure(figsize=size or charts.DEFAULT_SIZE, layout="constrained")
    ax = figure.add_subplot()
    charts.chart(kind, ax, labels=not values.get("no_labels"),
                 title=not values.get("no_title"), **isolines)
    if rankine is not None:
        cycle = charts.rankine_states(*rankine)
        charts.process(cycle, along=["isentrope", "isobar", "isentrope", "isobar"], ax=ax,
                       closed=True)
    for process in processes:
        charts.process(process, along=along[0] if len(along) == 1 else along, ax=ax,
                       closed=bool(values.get("closed")))
    if states:
        charts.points(states, ax=ax)
    figure.savefig(output, dpi=dpi, metadata=_metadata(ending))
    plt.close(figure)
    return 0


def _metadata(ending):
    # No date or software version in the file, so that the same chart gives
    # the same file.
    if ending == ".svg":
        return {"Date": None, "Creator": None}
    return {"Software": None}


if __name__ == "__main__":
    sys.exit(main())
