"""The accuracy tool's own arithmetic on hand-made tables: deviations, the
constant offset, the shares and worst points, and the classes of outcome.

Needs numpy only: the reference and the plotting packages stay unimported.
Run: /usr/bin/python3 -B -m unittest discover -s tools/accuracy -p 'test_*.py'
"""

import math
import os
import sys
import tempfile
import unittest

import numpy as np

import batch
import convergence
import deviation
import pieces
import report
import screens


class DeviationTest(unittest.TestCase):
    def test_relative_deviation_divides_by_the_magnitude_of_the_reference(self):
        ours = [101.0, 99.0, -49.0, 1.0]
        ref = [100.0, 100.0, -50.0, 0.0]
        dev = deviation.deviation_percent(ours, ref)
        np.testing.assert_allclose(dev[:3], [1.0, -1.0, 2.0])
        # A zero reference gives no relative figure, never a finite fake.
        self.assertFalse(math.isfinite(dev[3]))

    def test_range_deviation_divides_by_the_largest_reference_on_the_grid(self):
        # A slope that changes sign: relative figures would explode near 0.
        ours = [-1.9, 0.1, 4.0, 1000.0]
        ref = [-2.0, 0.0, 4.0, 5.0]
        mask = [True, True, True, False]
        dev = deviation.deviation_percent(ours, ref, deviation.RANGE, mask)
        np.testing.assert_allclose(dev[:3], [2.5, 2.5, 0.0])
        np.testing.assert_allclose(
            deviation.deviation_percent(ours[:3], ref[:3], deviation.RANGE), [2.5, 2.5, 0.0]
        )
        with self.assertRaises(ValueError):
            deviation.deviation_percent(ours, ref, "absolute")

    def test_a_shifted_zero_is_found_and_explains_the_difference(self):
        ref = np.array([10.0, 200.0, 1500.0, 2500.0, 2800.0])
        ours = ref + 0.5 + np.array([0.01, -0.01, 0.0, 0.02, -0.02])
        offset = deviation.constant_offset(ours, ref)
        self.assertAlmostEqual(offset.value, 0.5)
        self.assertTrue(offset.explains)
        self.assertLess(offset.rms_after, 0.02)
        # After removing it, what is left is the scatter alone.
        after = deviation.deviation_percent(ours - offset.value, ref)
        self.assertLess(np.max(np.abs(after)), 0.1)

    def test_scatter_without_a_shift_is_not_explained_by_an_offset(self):
        ref = np.arange(1.0, 9.0)
        ours = ref + np.array([1, -1, 1, -1, 1, -1, 1, -1], float)
        offset = deviation.constant_offset(ours, ref)
        self.assertAlmostEqual(offset.value, 0.0)
        self.assertFalse(offset.explains)
        self.assertAlmostEqual(offset.rms_before, offset.rms_after)

    def test_offset_ignores_outliers_points_outside_the_mask_and_missing_values(self):
        ref = np.zeros(7)
        ours = np.array([2.0, 2.0, 2.0, 2.0, 100.0, np.nan, -50.0])
        mask = np.array([True, True, True, True, True, True, False])
        self.assertAlmostEqual(deviation.constant_offset(ours, ref, mask).value, 2.0)
        self.assertTrue(math.isnan(deviation.constant_offset(ours, ref, np.zeros(7, bool)).value))

    def test_summary_reports_the_worst_point_and_the_shares(self):
        dev = np.array([0.05, -0.5, 3.0, -7.0, np.nan])
        s = deviation.summarise(dev)
        self.assertEqual((s.count, s.nonfinite), (5, 1))
        self.assertEqual((s.worst, s.worst_index), (-7.0, 3))
        # A point without a number counts in the region but in no band.
        np.testing.assert_allclose(s.within, (20.0, 40.0, 60.0))
        self.assertEqual(s.share(1.0), 40.0)

        mask = np.array([True, True, True, False, True])
        s = deviation.summarise(dev, mask)
        self.assertEqual((s.count, s.worst, s.worst_index), (4, 3.0, 2))
        np.testing.assert_allclose(s.within, (25.0, 50.0, 75.0))

    def test_band_edges_count_as_within(self):
        s = deviation.summarise([0.1, -1.0, 5.0, 5.0000001])
        np.testing.assert_allclose(s.within, (25.0, 50.0, 75.0))

    def test_summary_of_an_empty_or_undefined_region(self):
        empty = deviation.summarise([1.0, 2.0], [False, False])
        self.assertEqual((empty.count, empty.worst_index), (0, -1))
        self.assertTrue(math.isnan(empty.worst))
        undefined = deviation.summarise([np.nan, np.inf])
        self.assertEqual((undefined.count, undefined.nonfinite, undefined.worst_index), (2, 2, -1))
        self.assertEqual(undefined.within, (0.0, 0.0, 0.0))

    def test_central_difference_of_a_cubic(self):
        # (f(x+d) - f(x-d)) / 2d = 3x^2 + d^2 for f = x^3.
        x = np.array([2.0, 10.0])
        slope = deviation.central_difference(lambda v: v**3, x, 1e-3)
        np.testing.assert_allclose(slope, 3 * x**2 + (1e-3 * x) ** 2, rtol=1e-9)


class ConvergenceTest(unittest.TestCase):
    MAX = "MAXIMUM NUMBER OF ITERATIONS USED"
    GUARD = "ITERATION STOPPED: PROPERTY FIT UNDEFINED"

    def test_classes_of_outcome(self):
        rows = [
            # (P0, T0, P, T, iterations, message, class)
            (1.0, 300.0, 1.00005, 300.02, 25, "", "found"),
            (1.0, 300.0, 1.0002, 300.0, 25, "", "other"),
            (1.0, 300.0, 1.0, 300.04, 25, "", "other"),
            # The program's own reports come first, even at the original state.
            (1.0, 300.0, 1.0, 300.0, 200, self.MAX, "maximum"),
            (1.0, 300.0, 1.0, 300.0, 200, "", "maximum"),
            (1.0, 300.0, 1.0, 300.0, 7, " " + self.GUARD + "   ", "guard"),
            (1.0, 300.0, 0.002, 18.0, 12, self.GUARD, "guard"),
            (21.5, 450.0, 21.5, 450.0, 0, "", "found"),
        ]
        for P0, T0, P, T, its, message, expected in rows:
            with self.subTest(P=P, T=T, iterations=its, message=message):
                self.assertEqual(convergence.classify(P0, T0, P, T, its, message), expected)

    def test_near_at_zero_demands_equality(self):
        self.assertTrue(convergence.near(0.0, 0.0, 1e-4))
        self.assertFalse(convergence.near(0.0, 1e-12, 1e-4))

    def test_round_trips_type_zero_for_what_is_not_known(self):
        P, T, rho, h = 2.0, 250.0, 800.0, 1085.0
        expected = {
            3: (0.0, 0.0, rho, h),
            4: (P, 0.0, rho, 0.0),
            5: (0.0, T, rho, 0.0),
            6: (P, 0.0, 0.0, h),
            7: (0.0, T, 0.0, h),
        }
        for flag, entry in expected.items():
            with self.subTest(flag=flag):
                self.assertEqual(convergence.round_trip_entry(flag, P, T, rho, h), entry)
        # A start near the answer scales the unknowns only.
        self.assertEqual(convergence.round_trip_entry(5, P, T, rho, h, 0.5), (1.0, T, rho, 0.0))
        self.assertEqual(convergence.round_trip_entry(3, P, T, rho, h, 2.0), (4.0, 500.0, rho, h))

    def test_state_request_keeps_the_positional_order(self):
        line = batch.state_request(0.0, 250.0, 5, rho=800.5, tolerance=1e-6, maximum=200)
        self.assertEqual(line, "state 0.0 250.0 1 5 0 0.0 800.5 0.0 1e-06 200")
        # The shortest decimal of a float reads back to that float.
        self.assertEqual(float(batch.number(np.float32(3.8839288))), float(np.float32(3.8839288)))


class ReportTest(unittest.TestCase):
    DOC = "# Title\n<!-- generated:a -->\nold\n<!-- end:a -->\ntext\n<!-- generated:b -->\n<!-- end:b -->\n"

    def test_splice_replaces_each_block_and_keeps_the_rest(self):
        out = report.splice(self.DOC, {"a": "new table", "b": "x\n"})
        self.assertEqual(
            out, "# Title\n<!-- generated:a -->\nnew table\n<!-- end:a -->\ntext\n<!-- generated:b -->\nx\n<!-- end:b -->\n"
        )
        self.assertEqual(report.splice(out, {"a": "new table", "b": "x\n"}), out)

    def test_splice_refuses_stale_or_missing_blocks(self):
        with self.assertRaises(KeyError):
            report.splice(self.DOC, {"a": "only a"})
        with self.assertRaises(KeyError):
            report.splice(self.DOC, {"a": "", "b": "", "c": "no marker"})

    def test_number_formats(self):
        rows = [(0.0, "0"), (1.25e-6, "1.25e-06"), (-0.0123456, "-0.0123"), (3054.166, "3054"), (float("nan"), "-"), (None, "-")]
        for value, text in rows:
            with self.subTest(value=value):
                self.assertEqual(report.fmt(value), text)
        self.assertEqual(report.table(["a", "b"], [[1, 2]]), "| a | b |\n|---|---|\n| 1 | 2 |")


class BracketedTest(unittest.TestCase):
    def test_classes_of_bracketed_outcomes(self):
        rows = [
            # (P0, T0, P, T, outcome, class)
            (1.0, 300.0, 1.00005, 300.02, "found", "found"),
            (1.0, 300.0, 1.01, 300.0, "found", "other"),
            (1.0, 300.0, 1.0, 300.0, "ambiguous", "ambiguous-original"),
            (1.0, 300.0, 0.5, 300.0, "ambiguous", "ambiguous-other"),
            # No state: the program writes no temperature.
            (1.0, 300.0, 1.0, None, "no-state", "no-state"),
        ]
        for P0, T0, P, T, outcome, expected in rows:
            with self.subTest(P=P, T=T, outcome=outcome):
                self.assertEqual(convergence.classify_bracketed(P0, T0, P, T, outcome), expected)

    def test_bracketed_request_gives_only_what_the_flag_knows(self):
        self.assertEqual(
            convergence.bracketed_request(5, 2.0, 250.0, 800.5, 1085.0),
            "state flag=5 T=250.0 rho=800.5 tol=1e-06 method=bracketed",
        )
        self.assertEqual(
            convergence.bracketed_request(3, 2.0, 250.0, 800.5, 1085.0, 1e-5),
            "state flag=3 rho=800.5 h=1085.0 tol=1e-05 method=bracketed",
        )


class ScreensTest(unittest.TestCase):
    def test_closed_volume_of_a_single_phase_is_the_inverse_jacobian(self):
        # The coefficients of a single phase, read as the screen's fraction,
        # give the same responses as the slopes of P at constant h and rho.
        rho, h = np.array([870.0, 5.2]), np.array([854.0, 2900.0])
        rho_p, rho_t, h_p, h_t = np.array([0.74, 2.4]), np.array([-1.16, -0.012]), np.array([0.42, -30.0]), np.array([4.46, 2.3])
        det = rho_p * h_t - rho_t * h_p
        ours = {
            "dpCoefMass": rho * h_t + h * rho_t,
            "dpCoefEnthalpy": -rho_t,
            "dpCoefVolume": -(rho * rho * h_t),
            "dpCoefLiquidMass": np.array([det[0], 0.0]),
            "dpCoefVapourMass": np.array([0.0, det[1]]),
        }
        liquid = np.array([True, False])
        closed = screens._closed_volume(ours, np.where(liquid, rho, 0), np.where(liquid, 0, rho))
        inverse = screens._jacobian_inverse(rho_p, rho_t, h_p, h_t)
        expected = screens._closed_from_slopes(rho, h, inverse["dpDrho"], inverse["dpDh"])
        for key in screens.CLOSED:
            with self.subTest(key=key):
                np.testing.assert_allclose(closed[key], expected[key], rtol=1e-12)

    def test_a_new_field_of_a_screen_needs_a_reference_or_a_reason(self):
        fields = [
            {"group": "transport", "name": "cvVapour", "screen": "3"},
            {"group": "derivatives", "name": "dpCoefMass", "screen": "2"},
            {"group": "", "name": "iterations", "screen": "1"},
            {"group": "derivatives", "name": "dsDpNew", "screen": "0"},  # on no screen
        ]
        self.assertEqual(screens.uncompared(fields), [])
        fields.append({"group": "transport", "name": "conductivity", "screen": "3"})
        self.assertEqual(screens.uncompared(fields), ["transport.conductivity"])

    def test_one_sided_slope_is_exact_for_a_parabola(self):
        f = lambda x: 3.0 * x * x - 2.0 * x + 1.0  # noqa: E731
        for h in (0.1, -0.25):
            with self.subTest(h=h):
                self.assertAlmostEqual(screens._one_sided(f(2.0), f(2.0 + h), f(2.0 + 2 * h), h), 10.0, places=12)

    def test_a_reference_that_changes_sign_is_measured_against_its_range(self):
        P = np.arange(4.0)
        row = screens._row("dhDp", screens.SUBCOOLED, screens.IF97, np.array([1.1, 0.1, -1.0, 9.0]), np.array([1.0, 0.0, -2.0, 5.0]), np.array([1, 1, 1, 0], bool), P, P, "T")
        self.assertEqual(row["scale"], deviation.RANGE)
        st = screens.statistics(row)
        # Percent of the largest |reference| inside the mask (2), not of the point's own.
        self.assertEqual((st["count"], st["index"]), (3, 2))
        self.assertAlmostEqual(st["max"], 50.0)
        self.assertAlmostEqual(st["median"], 5.0)
        row = screens._row("v", screens.SUBCOOLED, screens.IF97, np.array([1.1, float("nan")]), np.array([1.0, 2.0]), np.ones(2, bool), P[:2], P[:2], "T")
        self.assertEqual(row["scale"], deviation.RELATIVE)
        # A point without a number is the worst one.
        self.assertEqual(screens.statistics(row)["nonfinite"], 1)
        self.assertEqual(screens.statistics(row)["index"], 1)


class PiecesTest(unittest.TestCase):
    def test_sides_of_a_piece_end_are_neighbouring_floats(self):
        end = float(np.float32(0.348))
        below, above = pieces.sides(end, "left")  # a closed end: it belongs to the piece below
        self.assertEqual(below, end)
        self.assertEqual(np.nextafter(np.float32(below), np.float32(1)), np.float32(above))
        below, above = pieces.sides(end, "right")  # an open end: it belongs to the piece above
        self.assertEqual(above, end)
        self.assertEqual(np.nextafter(np.float32(below), np.float32(1)), np.float32(above))


class DigestTest(unittest.TestCase):
    def program(self, folder, answer):
        path = os.path.join(folder, f"answer{len(os.listdir(folder))}")
        with open(path, "w") as f:
            f.write(f"#!/bin/sh\nwhile read -r line; do echo '{answer}'; done\n")
        os.chmod(path, 0o755)
        return path

    def test_the_digest_follows_every_answer(self):
        with tempfile.TemporaryDirectory() as folder:
            digests = []
            for answer in ('{"value": 1.5}', '{"value": 1.5}', '{"value": 1.25}'):
                ev = batch.Evaluator(self.program(folder, answer), chunk=2)
                self.assertEqual(ev.values(["HF 1", "HF 2", "HF 3"]), [float(answer[10:-1])] * 3)
                digests.append(ev.digest.hexdigest())
            self.assertEqual(digests[0], digests[1])
            self.assertNotEqual(digests[0], digests[2])


class ImportTest(unittest.TestCase):
    def test_arithmetic_needs_neither_the_reference_nor_the_plots(self):
        self.assertNotIn("iapws", sys.modules)
        self.assertNotIn("matplotlib", sys.modules)


if __name__ == "__main__":
    unittest.main()
