"""h2oprops-chart and h2oprops.tables: the command's arguments and refusals,
the files it writes, and steam-table rows against the states h2oprops-eval
gives for them."""

import csv
import io
import os
import subprocess
import sys
import tempfile
import unittest

from support import Float32Case, bits, np, run_eval

import h2oprops.tables as tables

BINARY_DIR = os.environ.get("H2O_BINARY_DIR", "")
PROGRAM = os.path.join(BINARY_DIR, "h2oprops-chart")

try:
    import matplotlib  # noqa: F401

    HAVE_MATPLOTLIB = True
except ImportError:  # charts need Debian's python3-matplotlib
    HAVE_MATPLOTLIB = False


def run(*arguments, cwd=None):
    if not os.path.exists(PROGRAM):
        raise unittest.SkipTest("no h2oprops-chart in H2O_BINARY_DIR")
    return subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, cwd=cwd,
                          check=False)


class Arguments(unittest.TestCase):
    def test_help_and_version(self):
        for option in ("--help", "-h"):
            done = run(option)
            self.assertEqual((done.returncode, done.stderr), (0, ""))
            self.assertTrue(done.stdout.startswith("Usage: h2oprops-chart [OPTION]... KIND\n"))
        done = run("--version")
        self.assertEqual((done.returncode, done.stdout), (0, "h2oprops-chart 1.4.0\n"))

    def test_refusals(self):
        # The arguments, and what the one line on standard error says.
        cases = [
            ([], "no KIND of chart"),
            (["x-y"], "unknown kind of chart 'x-y'"),
            (["h-s", "T-s"], "unexpected argument 'T-s'"),
            (["--bogus"], "unknown option '--bogus'"),
            (["h-s", "-o"], "-o needs a value"),
            (["h-s", "-o", "a.pdf"], "must end in .png or .svg"),
            (["h-s", "-o", "a.png", "--output", "b.png"], "--output given twice"),
            (["h-s", "--isobars", "1,a"], "--isobars: 'a' is not a number"),
            (["h-s", "--isotherms", "300:100:50"], "START <= STOP"),
            (["h-s", "--isobars", "0.001"], "--isobars: 0.001 is outside 0.002 to 21.5"),
            (["h-s", "--isotherms", "500"], "--isotherms: 500 is outside 18 to 450"),
            (["h-s", "--qualities", "1.5"], "--qualities: 1.5 is outside 0 to 1"),
            (["h-s", "--state", "P=1"], "not a pair of known values"),
            (["h-s", "--state", "P=30 T=100"], "P=30 is outside 0.002 to 21.5 MPa"),
            (["h-s", "--state", "P=1 Q=2"], "unknown name 'Q'"),
            (["h-s", "--process", "P=1 T=300"], "two states or more"),
            (["h-s", "--process", "P=1 T=300; P=0.1", "--along", "isobar"], "not a pair"),
            (["h-s", "--process", "P=1 T=300; P=0.1 T=200", "--along", "isochore"],
             "--along is line, isobar or isentrope"),
            (["h-s", "--process", "P=1 T=300; P=0.1 T=200; P=1 T=200", "--along",
              "line,line,line"], "3 paths for 2 steps"),
            (["h-s", "--along", "isobar"], "--along needs --process"),
            (["h-s", "--closed"], "--closed needs --process"),
            (["h-s", "--rankine", "10,400"], "--rankine takes 3 positive numbers"),
            (["h-s", "--size", "10"], "--size takes 2 positive numbers"),
            (["h-s", "--dpi", "5"], "--dpi is 10 to 1200"),
            (["table"], "table needs a TABLE"),
            (["table", "foo"], "unknown table 'foo'"),
            (["table", "superheated", "-P", "1"], "needs --temperatures"),
            (["table", "saturation-pressure"], "needs --pressures"),
            (["table", "saturation-pressure", "-P", "1", "-T", "100"], "takes no --temperatures"),
            (["table", "saturation-pressure", "-P", "30"], "pressure 30 MPa is outside"),
            (["table", "saturation-temperature", "-T", "380"], "temperature 380 deg C is outside"),
            (["table", "saturation-pressure", "-P", "1", "-f", "xml"],
             "--format is text, csv or markdown"),
            (["table", "saturation-pressure", "-P", "0.1:1:0"], "STEP > 0"),
            (["table", "saturation-pressure", "-P", "1,,2"], "an empty item"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                done = run(*arguments)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(done.stdout, "")
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertTrue(lines[0].startswith("h2oprops-chart: "), lines[0])
                self.assertIn(message, lines[0])
                self.assertTrue(lines[0].endswith("(try h2oprops-chart --help)"), lines[0])

    @unittest.skipUnless(HAVE_MATPLOTLIB, "no matplotlib (Debian: python3-matplotlib)")
    def test_failures_exit_1(self):
        cases = [(["h-s", "--state", "rho=1000 h=2900"], "no-state"),
                 (["h-s", "-o", "/nonexistent/folder/a.png"], "No such file")]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                done = run(*arguments)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(message, done.stderr)


@unittest.skipUnless(HAVE_MATPLOTLIB, "no matplotlib (Debian: python3-matplotlib)")
class Pictures(unittest.TestCase):
    def test_png_and_svg(self):
        with tempfile.TemporaryDirectory() as folder:
            done = run("T-s", "--rankine", "10,400,0.01", cwd=folder)
            self.assertEqual((done.returncode, done.stdout, done.stderr), (0, "", ""))
            with open(os.path.join(folder, "T-s.png"), "rb") as png:
                data = png.read()
            self.assertTrue(data.startswith(b"\x89PNG\r\n\x1a\n"))
            self.assertLess(len(data), 300_000)
            done = run("p-h", "-o", "chart.svg", "--isotherms", "none", "--state", "P=1 T=300",
                       "--process", "P=10 T=400; P=0.01", "--along", "isentrope", cwd=folder)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(os.path.join(folder, "chart.svg"), encoding="utf-8") as svg:
                text = svg.read()
            self.assertTrue(text.startswith("<?xml"))
            # The same arguments give the same file: no date in it.
            first = text
            run("p-h", "-o", "chart.svg", "--isotherms", "none", "--state", "P=1 T=300",
                "--process", "P=10 T=400; P=0.01", "--along", "isentrope", cwd=folder)
            with open(os.path.join(folder, "chart.svg"), encoding="utf-8") as svg:
                self.assertEqual(svg.read(), first)


# Where each column of a table is in h2oprops-eval's answer.
def answer_value(answer, column):
    if column in ("pressure", "temperature", "region"):
        return answer[column]
    if column == "cp":
        return answer["transport"]["cp"]
    return answer["properties"][column]


class Tables(Float32Case):
    def test_rows_are_the_states_eval_gives(self):
        cases = [tables.saturation_by_pressure([0.002, 0.01, 0.1, 1, 10, 21.5]),
                 tables.saturation_by_temperature([18, 50, 100, 200, 300, 370]),
                 tables.superheated([0.01, 0.1, 1, 10, 20], [50, 100, 200, 300, 400, 450])]
        for table in cases:
            answers = run_eval(["state " + request for request in table.requests])
            self.assertEqual(len(table.rows), len(answers))
            # The text the command writes reads back to the same floats.
            written = list(csv.reader(io.StringIO(tables.formatted(table, "csv"))))
            self.assertEqual(len(written), len(table.rows) + 1)
            for r, (row, answer) in enumerate(zip(written[1:], answers)):
                for (name, unit), cell in zip(table.columns, row):
                    what = "%s row %d %s" % (table.kind, r, name)
                    expected = answer_value(answer, name)
                    if name == "region":
                        self.assertEqual(cell, expected, what)
                    else:
                        self.assertEqual(bits(np.float32(cell)), bits(expected), what)

    def test_superheated_rows(self):
        table = tables.superheated([1.0], [100, 200, 300])
        regions = [row[2] for row in table.rows]
        # The saturated vapour first; 100 deg C is liquid at 1 MPa, left out.
        self.assertEqual(regions, ["saturated", "superheated", "superheated"])
        self.assertEqual([row[1] for row in table.rows][1:], [200, 300])

    def test_formats_hold_the_same_cells(self):
        table = tables.saturation_by_pressure([0.01, 1])
        text = tables.formatted(table, "text").splitlines()
        markdown = tables.formatted(table, "markdown").splitlines()
        written = list(csv.reader(io.StringIO(tables.formatted(table, "csv"))))
        self.assertEqual(written[0][:3], ["pressure [MPa]", "temperature [deg C]",
                                          "vLiquid [m^3/kg]"])
        self.assertEqual(text[0], "Saturated water and steam by pressure")
        self.assertEqual(text[2].split(), " ".join(written[0]).split())
        self.assertEqual(len({len(line) for line in text[2:]}), 1)  # aligned
        self.assertEqual(markdown[0], "## Saturated water and steam by pressure")
        self.assertEqual(markdown[3], "|" + "|".join(["---:"] * 12) + "|")
        for row, text_row, markdown_row in zip(written[1:], text[3:], markdown[4:]):
            self.assertEqual(text_row.split(), row)
            self.assertEqual([c.strip() for c in markdown_row.strip("|").split("|")], row)

    def test_command_writes_the_module_text(self):
        done = run("table", "superheated", "-P", "0.1,1", "-T", "150:450:150", "-f", "csv")
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertEqual(done.stdout, tables.formatted(
            tables.superheated([0.1, 1], [150, 300, 450]), "csv"))

    def test_lists(self):
        cases = [("1", [1.0]), ("0.1:1:0.1", [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0]),
                 ("1,2:3:0.5,10", [1.0, 2.0, 2.5, 3.0, 10.0]), ("18:30:5", [18.0, 23.0, 28.0]),
                 ("-1e3", [-1000.0])]
        for text, values in cases:
            self.assertEqual(tables.parse_values(text), values, text)
        for text in ("", "a", "1:2", "1:2:3:4", "2:1:1", "1:2:-1", "inf", "0:1e9:1"):
            with self.assertRaises(ValueError, msg=text):
                tables.parse_values(text)


if __name__ == "__main__":
    sys.exit(unittest.main())
