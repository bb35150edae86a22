"""h2oprops.lines and h2oprops.charts: every point of every line is the
library's state at the point's own inputs, lines hold their constant, and
every kind of chart renders without a warning, with its legend off the plot
and a PNG under 300 KB."""

import doctest
import io
import os
import re
import tempfile
import unittest
import warnings

from support import Float32Case, h2oprops, np

import h2oprops.lines as lines

try:
    import matplotlib

    matplotlib.use("agg")
    import matplotlib.pyplot as plt

    import h2oprops.charts as charts
except ImportError:  # charts need Debian's python3-matplotlib
    charts = None

QUANTITIES = list(lines.QUANTITIES)
SOURCE_DIR = os.environ.get("H2O_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))


def solved_again(line):
    """The values of each point's inputs solved again by states(), as the
    line's arrays (the given ends of a path, FLAG -1, keep theirs)."""
    again = {name: np.array(line[name]) for name in QUANTITIES}
    region = np.array(line.region)
    for flag, inputs in ((0, ("P", "T")), (1, ("P", "x")), (2, ("T", "x"))):
        where = np.flatnonzero(line.flag == flag)
        if not len(where):
            continue
        given = {"P": line.P_in[where], "T": line.T_in[where], "x": line.x_in[where]}
        result = h2oprops.states(flag=flag, **{k: given[k] for k in inputs})
        p = result.properties
        for name, values in (("P", result.pressure), ("T", result.temperature), ("v", p.v),
                             ("rho", p.rho), ("h", p.h), ("s", p.s), ("e", p.e),
                             ("x", p.quality)):
            again[name][where] = values
        region[where] = result.region
    return again, region


class LineCase(Float32Case):
    def assertLibraryStates(self, line):
        self.assertGreaterEqual(len(line), 2, line)
        self.assertTrue(set(np.unique(line.flag)) <= {-1, 0, 1, 2}, line)
        again, region = solved_again(line)
        for name in QUANTITIES:
            self.assertSameFloats(line[name], again[name], "%r %s" % (line, name))
        np.testing.assert_array_equal(line.region, region, "%r region" % line)
        # Inside the fits' range; the mixture at 0.002 MPa is at its
        # saturation temperature, 17.52 deg C.
        self.assertTrue(np.all((line["P"] >= np.float32(0.002)) & (line["P"] <= 21.5)), line)
        self.assertTrue(np.all(line["T"] <= 450), line)
        self.assertTrue(np.all(line["T"][line.flag == 0] >= 18), line)


class Lines(LineCase):
    def test_every_family_is_library_states_holding_its_constant(self):
        # (line, quantity held, value, tolerance: 0 for the exact inputs)
        cases = [(line, None, None, None) for line in lines.saturation()]
        cases += [(lines.isobar(P), "P", P, 0) for P in (0.002, 0.1, 1.0, 19.0, 21.5)]
        cases += [(lines.isotherm(T), "T", T, 0) for T in (18.0, 100.0, 360.0, 400.0, 450.0)]
        cases += [(lines.quality(x), "x", x, 0) for x in (0.0, 0.5, 1.0)]
        # Found by bisection: as close as a float32 temperature comes.
        cases += [(run, "rho", rho, 2e-4) for rho in (0.02, 1.0, 500.0)
                  for run in lines.density(rho)]
        cases += [(run, "s", s, 2e-4) for s in (0.7, 4.0, 6.5)
                  for run in lines.isentrope(s)]
        for line, quantity, value, tolerance in cases:
            with self.subTest(line=repr(line)):
                self.assertLibraryStates(line)
                if quantity is not None:
                    got = line[quantity].astype(np.float64)
                    np.testing.assert_allclose(got, np.float32(value), rtol=tolerance, atol=0,
                                               err_msg=repr(line))

    def test_saturation_line_is_flag_1_at_x_0_and_1(self):
        liquid, vapour = lines.saturation()
        self.assertTrue(np.all(liquid.flag == 1) and np.all(liquid["x"] == 0))
        self.assertTrue(np.all(vapour.flag == 1) and np.all(vapour["x"] == 1))
        self.assertEqual((liquid["P"][0], liquid["P"][-1]), (np.float32(0.002), np.float32(21.5)))

    def test_parts_of_an_isobar(self):
        line = lines.isobar(1.0)
        tsat = h2oprops.TSAT(1.0)[0]
        self.assertTrue(np.all(line["T"][line.region == 0] <= tsat))
        self.assertTrue(np.all(line["T"][line.region == 2] >= tsat))
        self.assertTrue(np.all(line.flag[line.region == 1] == 1))
        # From the coldest liquid to the hottest vapour, the entropy growing.
        self.assertEqual((line["T"][0], line["T"][-1]), (np.float32(18), np.float32(450)))
        self.assertTrue(np.all(np.diff(line["s"]) >= 0))

    def test_liquid_stops_at_the_fits_highest_temperature(self):
        # Above 357.03 deg C the liquid fits run away (infinite entropy at
        # 21.5 MPa and 370 deg C); no line draws them.
        for line in [lines.isobar(21.5), lines.isotherm(365.0)] + lines.density(500.0):
            liquid = line.region == 0
            self.assertTrue(np.all(line["T"][liquid] <= lines.T_LIQUID_MAX), line)
            self.assertTrue(all(np.all(np.isfinite(line[q])) for q in QUANTITIES), line)

    def test_lines_outside_the_range_are_refused(self):
        # The calculation would move them to the bound, under a wrong label.
        for make, value in ((lines.isobar, 0.001), (lines.isobar, 22.0), (lines.isotherm, 17.0),
                            (lines.isotherm, 451.0), (lines.quality, -0.1),
                            (lines.density, 0.0), (lines.isobar, float("nan"))):
            with self.assertRaisesRegex(ValueError, "is outside"):
                make(value)

    def test_ends_found_by_bisection_reach_the_limits(self):
        (run,) = lines.density(0.02)
        self.assertAlmostEqual(float(run["T"][-1]), 450.0, delta=0.01)
        self.assertEqual(run.region[0], 1)
        self.assertEqual(run["P"][0], np.float32(0.002))

    def test_paths(self):
        down = lines.path("P=10 T=400", "P=0.01", "isentrope")
        self.assertLibraryStates(down)
        self.assertEqual((down.flag[0], down.flag[-1]), (-1, -1))
        self.assertEqual((down["P"][0], down["P"][-1]), (np.float32(10), np.float32(0.01)))
        np.testing.assert_allclose(down["s"], down["s"][0], rtol=2e-4)
        heat = lines.path("P=10 s=0.649", "P=10 T=400", "isobar")
        self.assertLibraryStates(heat)
        self.assertTrue(np.all(heat["P"] == np.float32(10)))
        self.assertTrue(np.all(np.diff(heat["T"]) >= 0))
        self.assertEqual(len(lines.path("P=1 T=300", "P=2 T=300", "line")), 2)
        with self.assertRaisesRegex(ValueError, "one pressure"):
            lines.path("P=1 T=300", "P=2 T=300", "isobar")
        with self.assertRaisesRegex(ValueError, "along"):
            lines.path("P=1 T=300", "P=2 T=300", "isochore")


class Solve(Float32Case):
    def test_each_pair_picks_its_flag(self):
        cases = [("P=1 T=300", 0), ("P=1 x=0.5", 1), ("P=1 void=0.5", 1), ("T=100 x=0.2", 2),
                 ("rho=5 h=2900", 3), ("rho=5 P=1", 4), ("rho=900 T=150", 5),
                 ("h=2900 P=1", 6), ("h=2900 T=250", 7), ("flag=1 P=1 h=2000", 1)]
        for text, flag in cases:
            with self.subTest(text=text):
                state = lines.solve(text)
                self.assertEqual(state.flag, flag)
                self.assertTrue(state.outcome in ("", "found"))

    def test_pairs_without_a_flag_are_the_library_states(self):
        # The chart's state of a pair no FLAG takes is the one h2oprops.state
        # finds, bit for bit, in each region (0 liquid, 1 mixture, 2 vapour).
        cases = [("P=1 s=6.5", 1), ("P=1 s=7", 2), ("P=10 s=0.649", 0), ("T=200 s=7", 2),
                 ("h=3054.166 s=7.1199665", 2), ("h=1500 s=4", 1), ("rho=3.8839285 e=2796.6948", 2),
                 ("rho=919.7 e=630.1", 0), ("P=1 e=1500", 1), ("T=300 e=2796", 2)]
        for text, region in cases:
            with self.subTest(text=text):
                state = lines.solve(text)
                known = {k: float(v) for k, v in (word.split("=") for word in text.split())}
                direct = h2oprops.state(**known)
                self.assertEqual(int(state.region), region)
                self.assertEqual(state.pair, direct.pair)
                self.assertSameFloat(state.pressure, direct.pressure, text)
                self.assertSameFloat(state.temperature, direct.temperature, text)
                self.assertSameFloat(state.properties.h, direct.properties.h, text)

    def test_refusals_name_the_state(self):
        cases = [("P=30 T=100", "P=30 is outside"), ("P=1", "not a pair"),
                 ("P=1 Q=2", "unknown name 'Q'"), ("P=a T=1", "not a number"),
                 ("P=1 P=2", "twice"), ("P", "not NAME=VALUE"), ("P=nan T=1", "not finite"),
                 ("P=1 s=20", "no-state .NO STATE WITHIN THE LIMITS"), ("rho=1000 h=2900", "no-state")]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaisesRegex(ValueError, message):
                    lines.solve(text)


@unittest.skipIf(charts is None, "no matplotlib (Debian: python3-matplotlib)")
class Charts(LineCase):
    def tearDown(self):
        plt.close("all")

    def test_each_kind_renders_without_warnings(self):
        for kind in charts.KINDS:
            with self.subTest(kind=kind), warnings.catch_warnings():
                warnings.simplefilter("error")
                ax = charts.chart(kind)
                charts.process(["P=5 T=400", "P=0.05"], along="isentrope", ax=ax)
                charts.points(["P=1 T=250"], ax=ax, names=["A"])
                png, svg = io.BytesIO(), io.BytesIO()
                ax.figure.savefig(png, format="png")
                ax.figure.savefig(svg, format="svg")
                self.assertLess(len(png.getvalue()), 300_000)
                self.assertTrue(svg.getvalue().startswith(b"<?xml"))
                self.check_drawing(ax, kind)

    def check_drawing(self, ax, kind):
        renderer = ax.figure.canvas.get_renderer()
        frame = ax.get_window_extent(renderer)
        # The legend lies beside the plot, over no line.
        legend = ax.get_legend().get_window_extent(renderer)
        self.assertGreaterEqual(legend.x0, frame.x1, kind)
        drawn = [a for a in ax.get_lines() if hasattr(a, "h2oprops_line")]
        self.assertGreater(len(drawn), 20, kind)
        x, y = charts.KINDS[kind][:2]
        for artist in drawn:
            line = artist.h2oprops_line
            # What is drawn is the line's values, breaks between its parts
            # aside; the line's values are the library's.
            data_x, data_y = (np.asarray(d, dtype=np.float64) for d in artist.get_data())
            kept = ~np.isnan(data_x)
            np.testing.assert_array_equal(data_x[kept], line[x].astype(np.float64))
            np.testing.assert_array_equal(data_y[kept], line[y].astype(np.float64))
            self.assertLibraryStates(line)
        # Each labelled line has its label once, in its colour.
        labelled = [a for a in drawn if getattr(a, "h2oprops_label", None)]
        texts = [t.get_text() for t in ax.texts]
        for artist in labelled:
            self.assertIn(artist.h2oprops_label, texts, kind)
        self.assertTrue(any(t.endswith(" MPa") or t.endswith(" \u00b0C") for t in texts))

    def test_drawing_functions_take_and_return_the_axes(self):
        figure, ax = plt.subplots()
        calls = [lambda a: charts.dome("T-s", a), lambda a: charts.isobars([1, 10], ax=a),
                 lambda a: charts.isotherms([300], ax=a), lambda a: charts.qualities([0.5], ax=a),
                 lambda a: charts.densities([1], ax=a), lambda a: charts.isentropes([6.5], ax=a),
                 lambda a: charts.limits(ax=a), lambda a: charts.points(["P=1 T=300"], ax=a),
                 lambda a: charts.process(["P=1 T=300", "P=1 x=0.5"], "isobar", ax=a),
                 charts.label_lines, charts.legend]
        for call in calls:
            self.assertIs(call(ax), ax)
        self.assertEqual(ax.h2oprops_kind, "T-s")
        new = charts.isobars([1.0], kind="p-v")
        self.assertIsNot(new, ax)
        self.assertEqual(new.get_xscale(), "log")
        self.assertEqual(new.get_yscale(), "log")

    def test_rankine_cycle(self):
        one, two, three, four = charts.rankine_states(10.0, 400.0, 0.01)
        self.assertEqual((one.properties.quality, two.region.name, three.temperature),
                         (0.0, "SUBCOOLED", np.float32(400)))
        legs, solved = charts.process_lines([one, two, three, four],
                                            ["isentrope", "isobar", "isentrope", "isobar"],
                                            closed=True)
        self.assertEqual(len(legs), 4)
        for leg in legs:
            self.assertLibraryStates(leg)
        self.assertAlmostEqual(float(four.properties.s), float(three.properties.s), delta=1e-3)
        ax = charts.rankine()
        self.assertEqual(ax.h2oprops_kind, "T-s")

    def test_refusals(self):
        with self.assertRaisesRegex(ValueError, "kind of chart 'x-y'"):
            charts.chart("x-y")
        figure, ax = plt.subplots()
        with self.assertRaisesRegex(ValueError, "no kind of chart"):
            charts.points(["P=1 T=300"], ax=ax)
        with self.assertRaisesRegex(ValueError, "2 paths for 1 steps"):
            charts.process(["P=1 T=300", "P=1 T=200"], ["line", "line"], kind="T-s")

    def test_examples_of_the_charts_page(self):
        with open(os.path.join(SOURCE_DIR, "docs", "charts.md"), encoding="utf-8") as page:
            blocks = re.findall(r"^```python\n(.*?)^```$", page.read(), flags=re.M | re.S)
        session = [b for b in blocks if b.startswith(">>>")]
        self.assertEqual(len(session), 1)
        test = doctest.DocTestParser().get_doctest(session[0], {}, "charts.md", "charts.md", 0)
        runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
        runner.run(test)
        self.assertEqual(runner.failures, 0)
        # The cycle of the Python example is the one rankine() draws.
        (example,) = [b for b in blocks if b.startswith("import h2oprops.charts")]
        with tempfile.TemporaryDirectory() as folder:
            cwd = os.getcwd()
            os.chdir(folder)
            try:
                exec(compile(example, "charts.md", "exec"), {})
                self.assertTrue(os.path.exists("rankine.png"))
            finally:
                os.chdir(cwd)


if __name__ == "__main__":
    unittest.main()
