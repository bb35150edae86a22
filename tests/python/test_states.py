"""state() and states(): the records h2oprops-eval gives for the same
entries, arrays against element-wise calls, broadcasting, warnings per element,
threads, and the arguments refused."""

import re
import threading
import unittest

from support import Float32Case, h2oprops, json_float, np, run_eval, text

Region = h2oprops.Region

# Entries of every FLAG, in each region it reaches, with the optional values,
# inputs the fixed ranges move and an iteration stopped at its maximum.
# FLAG 1 and 2 are saturated by definition; FLAG 0 at T = TSAT(P) is too.
ENTRIES = [
    (0, dict(P=1.0, T=100.0)),
    (0, dict(P=1.0, T=300.0, V=2.5)),
    (0, dict(P=1.0, T=float(h2oprops.TSAT(1.0)[0]))),
    (0, dict(P=15.0, T=340.0)),
    (0, dict(P=0.001, T=10.0)),
    (0, dict(P=30, T=500)),
    (1, dict(P=1.0)),
    (1, dict(P=1.0, rho=100.0)),
    (1, dict(P=1.0, h=1500.0, V=0.1)),
    (1, dict(P=1.0, x=0.5)),
    (1, dict(P=0.05, void=0.9)),
    (1, dict(P=25.0, rho=2000.0)),
    (2, dict(T=200.0)),
    (2, dict(T=200.0, x=0.3)),
    (2, dict(T=200.0, rho=100.0)),
    (2, dict(T=200.0, h=1500.0)),
    (2, dict(T=200.0, void=0.9, V=3)),
    (2, dict(T=10.0, h=-5.0)),
    (3, dict(rho=720.0, h=1330.0)),
    (3, dict(rho=800.0, h=1000.0)),
    (3, dict(rho=5.0, h=2900.0, P=1.0, T=200.0)),
    (3, dict(rho=5.0, h=2900.0)),
    (3, dict(rho=3.0, h=3000.0, P=0.5, T=250.0, tol=1e-4, maxiter=50)),
    (3, dict(rho=1e-5, h=3100.0, P=0.5, T=250.0)),
    (4, dict(rho=990.0, P=5.0)),
    (4, dict(rho=100.0, P=1.0)),
    (4, dict(rho=4.0, P=1.0, T=250.0)),
    (4, dict(rho=3.0, P=1.0, T=300.0, maxiter=3)),
    (5, dict(rho=720.0, T=300.0)),
    (5, dict(rho=10.0, T=200.0)),
    (5, dict(rho=5.0, T=250.0, P=1.0)),
    (5, dict(rho=1200.0, T=460.0, P=1.0)),
    (6, dict(h=400.0, P=5.0)),
    (6, dict(h=1500.0, P=1.0)),
    (6, dict(h=2900.0, P=1.0)),
    (6, dict(h=2900.0, P=1.0, T=200.0, tol=1e-3)),
    (6, dict(h=3054.0, P=1.0, V=10)),
    (6, dict(h=2900.0, P=1.0, maxiter=2)),
    (7, dict(h=1338.0, T=300.0)),
    (7, dict(h=1338.0, T=300.0, P=10.0)),
    (7, dict(h=1500.0, T=200.0)),
    (7, dict(h=3000.0, T=300.0, P=1.0)),
    (7, dict(h=2900.0, T=250.0, P=1.0, maxiter=0)),
]

MIXTURE = ["rho", "h", "x", "void"]  # the second choice of FLAG 1 and 2, from 1


def positional(flag, values):
    """The entry as h2oprops-eval's ten numbers: P T VOLUME FLAG CHOICE VALUE
    RHO H TOLERANCE MAXITER, with what the keyword form leaves out."""
    choice, value, rho, h = 0, 0, 0, 0
    if flag in (1, 2):
        for number, name in enumerate(MIXTURE, 1):
            if name in values:
                choice, value = number, values[name]
    else:
        rho, h = values.get("rho", 0), values.get("h", 0)
    iterated = flag >= 3
    tol = values.get("tol", 1e-6 if iterated else 0)
    maxiter = values.get("maxiter", 200 if iterated else 0)
    reals = [values.get("P", 0), values.get("T", 0), values.get("V", 1)]
    return "state %s %s %s %d %d %s %s %s %s %d" % (
        *(text(x) for x in reals), flag, choice, text(value), text(rho), text(h), text(tol),
        maxiter)


def keyword(flag, values):
    """The entry as h2oprops-eval's keyword request."""
    return " ".join(["state", "flag=%d" % flag] + [
        "%s=%s" % (name, value if name == "maxiter" else text(value))
        for name, value in values.items()])


def snake_case(name):
    return re.sub("([A-Z])", r"_\1", name).lower()


# Members of h2oprops-eval's state object that are no fields of a state: the
# console's own, and the list naming the values that are not finite (written
# as null, which the comparison takes as any value that is not finite).
# The answer's line is where the request stood, no field of a state.
NOT_FIELDS = {"screenNumber", "answer", "nonFinite", "line"}
# What a keyword answer holds beyond its positional twin: how the inversion ran.
INVERSION_MEMBERS = ("method", "outcome", "limit", "others", "severalInPhase", "pair")


class RecordCase(Float32Case):
    """Records compared field by field: with h2oprops-eval's JSON object, and
    an element of a StateArrays with a State."""

    def assertSameField(self, got, expected, what):
        if isinstance(expected, bool):
            self.assertIs(got, expected, what)
        elif isinstance(expected, str):
            self.assertEqual(got, expected.strip(), what)
        elif isinstance(expected, list):
            self.assertEqual(got, tuple(expected), what)
        elif isinstance(expected, int) and not isinstance(got, np.float32):
            self.assertEqual(type(got), int, what)
            self.assertEqual(got, expected, what)
        else:
            self.assertSameFloat(got, json_float(expected), what)

    def check_record(self, state, answer, what):
        for name, expected in answer.items():
            if name in NOT_FIELDS:
                continue
            got = getattr(state, snake_case(name))
            if isinstance(expected, dict):
                for member, value in expected.items():
                    if member in NOT_FIELDS:
                        continue
                    self.assertSameField(getattr(got, snake_case(member)), value,
                                         "%s %s.%s" % (what, name, member))
            elif name == "region":
                # Written as its number or, by later front ends, its name.
                self.assertIsInstance(got, Region)
                self.assertEqual(got, Region[expected.upper()] if isinstance(expected, str)
                                 else expected, what)
            else:
                self.assertSameField(got, expected, "%s %s" % (what, name))

    def assertSameRecord(self, arrays, index, state, what):
        expected = fields_of(state)
        got = fields_of(element(arrays, index))
        self.assertEqual(got.keys(), expected.keys())
        for name, value in expected.items():
            if isinstance(value, np.float32):
                self.assertSameFloat(got[name], value, "%s %s" % (what, name))
            else:
                self.assertEqual(got[name], value, "%s %s" % (what, name))


class AgainstEval(RecordCase):
    """Every field of state() bit for bit as h2oprops-eval writes it for the
    same entry, asked for by keywords and by the ten positional numbers."""

    @classmethod
    def setUpClass(cls):
        cls.answers = run_eval([keyword(flag, values) for flag, values in ENTRIES])
        cls.positional_answers = run_eval([positional(flag, values) for flag, values in ENTRIES])

    def test_every_flag_and_region(self):
        reached = {}
        for (flag, values), answer, twin in zip(ENTRIES, self.answers, self.positional_answers):
            what = "flag=%d %s" % (flag, values)
            self.assertNotIn("error", answer, what)
            self.assertEqual({k: v for k, v in answer.items() if k not in INVERSION_MEMBERS},
                             twin, what)
            state = h2oprops.state(flag=flag, **values)
            self.check_record(state, answer, what)
            reached.setdefault(flag, set()).add(state.region)
        every = {Region.SUBCOOLED, Region.SATURATED, Region.SUPERHEATED}
        self.assertEqual(reached, {0: every, 1: {Region.SATURATED}, 2: {Region.SATURATED},
                                   3: every, 4: every, 5: every, 6: every, 7: every})

    def test_refused_with_the_same_text(self):
        refused = [(0, dict(P=1.0)), (0, dict(P=1.0, T=1.0, h=3.0)), (0, dict(P=1.0, T=1.0, Q=2)),
                   (1, dict(P=1.0, h=2.0, x=0.5)), (2, dict(T=1.0, tol=0.1)), (6, dict(P=1.0)),
                   (3, dict(rho=1.0, h=1.0, x=0.5))]
        errors = run_eval([keyword(flag, values) for flag, values in refused])
        for (flag, values), answer in zip(refused, errors):
            with self.assertRaises(TypeError) as caught:
                h2oprops.state(flag, **values)
            self.assertEqual(str(caught.exception), "state(): " + answer["error"])

    def test_arrays_of_the_same_entries(self):
        # Entries of one flag that share their keywords make one array call.
        groups = {}
        for (flag, values), answer in zip(ENTRIES, self.answers):
            groups.setdefault((flag, tuple(sorted(values))), []).append((values, answer))
        for (flag, names), rows in groups.items():
            arrays = h2oprops.states(flag, **{name: [values[name] for values, _ in rows]
                                              for name in names})
            for i, (values, answer) in enumerate(rows):
                self.check_record(element(arrays, i), answer, "flag=%d %s" % (flag, values))


class Element:
    """One element of a StateArrays read like a State, so that both forms
    are compared by one routine."""

    def __init__(self, arrays, index):
        self.arrays, self.index = arrays, index

    def __getattr__(self, name):
        value = getattr(self.arrays, name)
        if not isinstance(value, np.ndarray):
            return Element(value, self.index)
        item = value[self.index]
        if name == "region":
            return Region(int(item))
        if name in ("limited", "others"):
            return tuple(str(item).split())
        if name == "warnings":
            return tuple(str(item).split("; ")) if item else ()
        if value.dtype == np.float32:
            return item
        return item.item()


def element(arrays, index):
    return Element(arrays, index)


GROUPS = {"properties": h2oprops.Properties, "derivatives": h2oprops.Derivatives,
          "transport": h2oprops.Transport}


def public(cls):
    return [name for name in dir(cls) if not name.startswith("_") and name != "as_dict"]


def fields_of(record):
    """Every field of a State, or of an Element, by its attribute name."""
    out = {}
    for name in public(h2oprops.State):
        value = getattr(record, name)
        if name in GROUPS:
            for member in public(GROUPS[name]):
                out[name + "." + member] = getattr(value, member)
        else:
            out[name] = value
    return out


class ArraysAgainstScalars(RecordCase):
    def test_grids_of_every_flag(self):
        P = np.array([0.001, 0.05, 1.0, 8.0, 17.0, 25.0], dtype=np.float32)
        T = np.array([10.0, 60.0, 150.0, 250.0, 320.0, 420.0, 460.0], dtype=np.float32)
        rho = np.array([0.00001, 0.5, 5.0, 50.0, 700.0, 990.0, 1200.0], dtype=np.float32)
        h = np.array([-1.0, 200.0, 1000.0, 2000.0, 2800.0, 3100.0], dtype=np.float32)
        grids = [  # flag, keywords of a 2-D grid
            (0, dict(P=P[:, None], T=T)),
            (1, dict(P=P[:, None], x=np.linspace(0, 1, 5))),
            (2, dict(T=T[:, None], void=np.linspace(0, 1, 5), V=2.0)),
            (3, dict(rho=rho[:, None], h=h, P=1.0, T=200.0)),
            (4, dict(rho=rho[:, None], P=P, T=200.0, maxiter=np.array([5, 200])[:, None, None])),
            (5, dict(rho=rho[:, None], T=T, P=1.0, tol=1e-4)),
            (6, dict(h=h[:, None], P=P, T=150.0)),
            (7, dict(h=h[:, None], T=T)),
        ]
        for flag, values in grids:
            arrays = h2oprops.states(flag, **values)
            shape = np.broadcast_shapes(*(np.shape(v) for v in values.values()))
            self.assertEqual(arrays.pressure.shape, shape)
            for index in np.ndindex(shape):
                entry = {name: np.broadcast_to(v, shape)[index] for name, v in values.items()}
                entry = {name: (int(v) if name == "maxiter" else float(v))
                         for name, v in entry.items()}
                self.assertSameRecord(arrays, index, h2oprops.state(flag, **entry),
                                      "flag=%d %s" % (flag, entry))

    def test_types_of_the_arrays(self):
        arrays = h2oprops.states(0, P=[1.0, 30.0], T=[100.0, 500.0])
        kinds = {"flag": np.int32, "choice": np.int32, "iterations": np.int32,
                 "region": np.int32, "converged": np.bool_, "several_in_phase": np.bool_}
        for name, value in arrays.as_dict().items():
            if isinstance(value, dict):
                for member, column in value.items():
                    self.assertEqual(column.dtype, np.float32, member)
            elif name in ("solver_message", "message_line", "warnings", "limited", "method",
                          "outcome", "limit", "others", "pair"):
                self.assertEqual(value.dtype.kind, "U", name)
            else:
                self.assertEqual(value.dtype, kinds.get(name, np.float32), name)
        self.assertEqual(list(arrays.limited), ["", "P T"])
        self.assertEqual(list(arrays.region == Region.SUPERHEATED), [False, True])

    def test_a_hundred_thousand_states_in_one_call(self):
        n = 100000
        P = np.linspace(0.01, 20, n, dtype=np.float32)
        T = np.linspace(20, 440, n, dtype=np.float32)[::-1]
        arrays = h2oprops.states(flag=0, P=P, T=T)
        self.assertEqual(arrays.properties.h.shape, (n,))
        for i in range(0, n, 9973):
            self.assertSameRecord(arrays, i, h2oprops.state(0, P=P[i], T=T[i]), "[%d]" % i)

    def test_columns_that_change_deep_in_a_call(self):
        # The columns take the states a run at a time, and a column alike so
        # far is held as one value: each case keeps every column alike over
        # the first runs and changes it inside a later run, at either end of
        # one, or at the last element only; message lines then return to
        # lines seen before, and inputs the ranges move come and go.
        n = 300
        later = [(10.0, 25.0), (100.0, 1.0), (400.0, 1.0), (100.0, 0.001), (500.0, 1.0),
                 (10.0, 1.0), (100.0, 1.0), (400.0, 25.0)]  # T, P, in turn
        cases = {  # the elements that differ from the first, T and P of each
            "from inside a later run": {i: later[(i - 130) % len(later)]
                                        for i in range(130, n)},
            "at the ends of runs": {63: (10.0, 1.0), 64: (400.0, 1.0), 127: (10.0, 1.0),
                                    128: (500.0, 25.0), 191: (100.0, 0.001)},
            "the last element only": {n - 1: (400.0, 1.0)},
        }
        for name, differ in cases.items():
            T = np.full(n, 150.0, dtype=np.float32)
            P = np.full(n, 2.0, dtype=np.float32)
            for i, (t, p) in differ.items():
                T[i], P[i] = t, p
            arrays = h2oprops.states(0, P=P, T=T)
            for i in sorted(set(differ) | {0, 62, 129, n - 2}):
                self.assertSameRecord(arrays, i, h2oprops.state(0, P=P[i], T=T[i]),
                                      "%s [%d]" % (name, i))
            self.assertEqual(list(arrays.message_line),
                             [h2oprops.state(0, P=p, T=t).message_line for p, t in zip(P, T)],
                             name)


class Methods(RecordCase):
    """method= and phase=: the Newton iteration by default, the bracketed
    search on request, and the outcome of each."""

    def test_newton_is_the_default(self):
        for flag, values in (entry for entry in ENTRIES if entry[0] >= 3):
            arrays = h2oprops.states(flag, method="newton", **values)
            self.assertSameRecord(arrays, (), h2oprops.state(flag, **values),
                                  "flag=%d %s" % (flag, values))

    def test_outcomes(self):
        nan = float("nan")
        cases = [  # flag, keywords, outcome, other phases, region, pressure or None
            (6, dict(h=2900.0, P=1.0), "found", (), Region.SUPERHEATED, 1.0),
            (6, dict(h=2900.0, P=1.0, maxiter=2), "not-converged", (), Region.SUPERHEATED, 1.0),
            # Newton ends at a bound from the start values 0; the search finds it.
            (3, dict(rho=5.0, h=2900.0, method="bracketed"), "found", (), Region.SUPERHEATED,
             None),
            # A compressed liquid at 100 deg C has the enthalpy of a mixture there.
            (7, dict(h=430.0, T=100.0, method="bracketed"), "ambiguous", ("liquid",),
             Region.SATURATED, None),
            (7, dict(h=430.0, T=100.0, method="bracketed", phase="liquid"), "found", (),
             Region.SUBCOOLED, None),
            (7, dict(h=430.0, T=100.0, method="bracketed", phase="vapour"), "no-state", (),
             Region.NONE, nan),
            (6, dict(h=100.0, P=1.0, method="bracketed", phase="vapour"), "no-state", (),
             Region.NONE, 1.0),
            # HFSUB jumps over 1404 kJ/kg at 310.78 deg C; side= gives its ends.
            (6, dict(h=1404.0, P=10.838, method="bracketed"), "no-state", (), Region.NONE,
             10.838),
            (6, dict(h=1404.0, P=10.838, method="bracketed", side="below"), "found", (),
             Region.SUBCOOLED, 10.838),
        ]
        for flag, values, outcome, others, region, pressure in cases:
            with self.subTest(flag=flag, values=values):
                state = h2oprops.state(flag, **values)
                self.assertEqual((state.outcome, state.others, state.region),
                                 (outcome, others, region))
                if pressure is not None:
                    self.assertSameFloat(state.pressure, pressure, "pressure")
                if outcome == "found" and flag == 3:
                    # The state found has the entered pair.
                    self.assertAlmostEqual(state.properties.rho / values["rho"], 1, places=5)
                    self.assertAlmostEqual(state.properties.h / values["h"], 1, places=5)
                if outcome == "no-state":
                    self.assertRegex(state.solver_message, "NO STATE|FALLS IN A JUMP")
                self.assertEqual(state.converged, outcome in ("found", "ambiguous"))

    def test_arrays_element_wise(self):
        h = np.array([100.0, 430.0, 1500.0, 2700.0, 2900.0, 3100.0], dtype=np.float32)
        T = np.array([20.0, 100.0, 250.0, 440.0], dtype=np.float32)
        for phase in ({}, dict(phase="liquid"), dict(phase="mixture"), dict(phase="vapour")):
            arrays = h2oprops.states(7, h=h[:, None], T=T, method="bracketed", **phase)
            for i, j in np.ndindex(arrays.pressure.shape):
                state = h2oprops.state(7, h=float(h[i]), T=float(T[j]), method="bracketed",
                                       **phase)
                self.assertSameRecord(arrays, (i, j), state, "%s h=%s T=%s" % (phase, h[i], T[j]))
        self.assertIn("ambiguous", h2oprops.states(7, h=h, T=100.0, method="bracketed").outcome)

    def test_against_eval(self):
        # Every entry of FLAG 3 to 7 of the table by the bracketed method, and
        # pairs of more than one state or none in each imposed phase.
        cases = [(flag, dict(values, method="bracketed")) for flag, values in ENTRIES
                 if flag >= 3]
        for phase in ({}, dict(phase="liquid"), dict(phase="mixture"), dict(phase="vapour")):
            cases += [(7, dict(h=430.0, T=100.0, method="bracketed", **phase)),
                      (6, dict(h=100.0, P=1.0, method="bracketed", **phase)),
                      (3, dict(rho=990.0, h=300.0, method="bracketed", **phase))]
        cases.append((6, dict(h=2900.0, P=1.0, maxiter=2, method="newton")))

        def request(flag, values):
            words = ["%s=%s" % (name, value) for name, value in values.items()
                     if name in ("method", "phase")]
            numbers = {k: v for k, v in values.items() if k not in ("method", "phase")}
            return " ".join([keyword(flag, numbers)] + words)

        answers = run_eval([request(flag, values) for flag, values in cases])
        if any("method" in answer.get("error", "") for answer in answers):
            self.skipTest("h2oprops-eval takes no method= yet")
        outcomes = set()
        for (flag, values), answer in zip(cases, answers):
            what = "flag=%d %s" % (flag, values)
            self.assertNotIn("error", answer, what)
            state = h2oprops.state(flag, **values)
            self.check_record(state, answer, what)
            outcomes.add(state.outcome)
        self.assertEqual(outcomes, {"found", "no-state", "ambiguous", "not-converged"})

    def test_refused(self):
        cases = [  # flag, keywords, exception, text in the message
            (6, dict(P=1.0, h=2900.0, method="brent"), ValueError,
             "state(): method must be newton or bracketed, got 'brent'"),
            (6, dict(P=1.0, h=2900.0, method=1), TypeError, "state(): method must be a str"),
            (6, dict(P=1.0, h=2900.0, phase="liquid"), ValueError,
             "state(): phase=liquid needs method=bracketed"),
            (6, dict(P=1.0, h=2900.0, method="bracketed", phase="any"), ValueError,
             "state(): phase must be liquid, mixture or vapour, got 'any'"),
            (6, dict(P=1.0, h=2900.0, method="bracketed", phase=None), TypeError,
             "state(): phase must be a str, not NoneType"),
            (0, dict(P=1.0, T=100.0, method="bracketed"), TypeError,
             "state(): FLAG 0 does not take method: only FLAG 3 to 7 are inverted"),
            (2, dict(T=100.0, method="newton"), TypeError, "FLAG 2 does not take method"),
            (6, dict(P=1.0, h=2900.0, method="bracketed", side="left"), ValueError,
             "state(): side must be below or above, got 'left'"),
            (6, dict(P=1.0, h=2900.0, side="below"), ValueError,
             "state(): side=below needs method=bracketed"),
        ]
        for flag, values, exception, message in cases:
            with self.subTest(values=values):
                with self.assertRaises(exception) as caught:
                    h2oprops.state(flag, **values)
                self.assertIn(message, str(caught.exception))
        with self.assertRaises(TypeError) as caught:
            h2oprops.states(0, P=[1.0], T=[100.0], method="bracketed", phase="liquid")
        self.assertIn("states(): FLAG 0 does not take method", str(caught.exception))


class Alignment(Float32Case):
    def test_arrays_that_start_at_any_byte(self):
        # As a buffer read from a pickle or a file may be.
        P = np.linspace(0.5, 20.0, 50, dtype=np.float32)
        T = np.linspace(20.0, 440.0, 50)
        for offset in (1, 2, 3):
            raw = bytearray(offset + P.nbytes + T.nbytes)
            unaligned_P = np.frombuffer(raw, np.float32, len(P), offset)
            unaligned_T = np.frombuffer(raw, np.float64, len(T), offset + P.nbytes)
            unaligned_P[...] = P
            unaligned_T[...] = T
            self.assertFalse(unaligned_P.flags.aligned)
            arrays = h2oprops.states(0, P=unaligned_P, T=unaligned_T)
            self.assertSameFloats(arrays.properties.h, h2oprops.states(0, P=P, T=T).properties.h)
            values, _ = h2oprops.HGSUB(unaligned_P, unaligned_T)
            self.assertSameFloats(values, h2oprops.HGSUB(P, T)[0])


class Broadcasting(unittest.TestCase):
    def test_shapes(self):
        cases = [  # flag, keywords, shape
            (0, dict(P=np.ones((3, 1)), T=np.full(4, 300.0)), (3, 4)),
            (0, dict(P=1.0, T=np.full((2, 3), 300.0)), (2, 3)),
            (0, dict(P=1.0, T=300.0), ()),
            (0, dict(P=np.ones(0), T=300.0), (0,)),
            (1, dict(P=np.ones((2, 1, 5)), x=np.full((4, 1), 0.5)), (2, 4, 5)),
            (6, dict(P=1.0, h=2900.0, maxiter=[1, 2, 200]), (3,)),
        ]
        for flag, values, shape in cases:
            with self.subTest(flag=flag, shape=shape):
                arrays = h2oprops.states(flag, **values)
                for name, value in arrays.as_dict().items():
                    columns = value.values() if isinstance(value, dict) else [value]
                    for column in columns:
                        self.assertEqual(column.shape, shape, name)

    def test_every_element_is_its_own_calculation(self):
        # The iteration count of one element never carries into the next.
        arrays = h2oprops.states(6, P=1.0, h=2900.0, maxiter=[1, 2, 200])
        self.assertEqual(list(arrays.iterations), [1, 2, 19])
        self.assertEqual(list(arrays.converged), [False, False, True])
        self.assertEqual(list(arrays.solver_message),
                         ["MAXIMUM NUMBER OF ITERATIONS USED"] * 2 + [""])


class Warnings(RecordCase):
    def test_warnings_of_the_answer_as_h2oprops_eval_lists_them(self):
        # The warnings of the state returned, not the message line's last
        # warning of the whole calculation: the start value 0 of a bracketed
        # FLAG 6 warns on the line only; a no-state answer has none.
        cases = [  # keywords, no warnings, a blank message line
            (dict(flag=6, P=1.0, h=2900.0, method="bracketed"), True, False),
            (dict(flag=6, P=0.01, h=2600.0, method="bracketed"), True, False),  # no-state
            (dict(flag=6, P=1.0, h=100.0, method="bracketed", phase="vapour"), True, False),
            (dict(flag=7, h=430.0, T=100.0, method="bracketed"), True, False),  # ambiguous
            (dict(flag=3, rho=5.0, h=2900.0), False, False),  # not-converged
            (dict(flag=0, P=1.0, T=300.0), True, True),
            (dict(flag=0, P=0.001, T=10.0), False, False),  # outside the fixed ranges
            (dict(flag=0, P=0.01, T=float(h2oprops.TSAT(0.01)[0])), False, False),  # saturated
            (dict(flag=0, P=20.0, T=300.0), False, False),
            (dict(flag=1, P=0.01, x=0.5), False, False),
            (dict(flag=2, T=370.0, h=2000.0), False, False),
            (dict(P=1, s=7.1199665), True, True),
            (dict(P=0.01, s=8.5), False, False),
            (dict(P=1.0, s=20.0), True, True),  # no-state
        ]

        def request(values):
            return " ".join(["state"] + ["%s=%s" % (name, value if name in ("flag", "method",
                                                                         "phase") else text(value))
                                         for name, value in values.items()])

        answers = run_eval([request(values) for values, _, _ in cases])
        for (values, none, blank_line), answer in zip(cases, answers):
            with self.subTest(values=values):
                state = h2oprops.state(**values)
                self.assertEqual(state.warnings, tuple(answer["warnings"]))
                self.assertEqual((state.warnings == (), state.message_line == ""),
                                 (none, blank_line))
                if state.outcome == "no-state":
                    self.assertEqual(state.warnings, ())
                self.assertEqual(state.as_dict()["warnings"], state.warnings)
                # The same element of states(), and its codes into its texts.
                arrays = h2oprops.states(**{k: [v] if not isinstance(v, str) and k != "flag"
                                            else v for k, v in values.items()})
                self.assertEqual(element(arrays, 0).warnings, state.warnings)
                self.assertEqual(arrays.warnings_texts[arrays.warnings_codes[0]],
                                 "; ".join(state.warnings))

    def test_one_call_over_every_kind_of_state_as_h2oprops_eval_lists_them(self):
        # A whole FLAG 0 state inside the fixed ranges keeps the warnings it
        # heard as it was calculated; one on the saturation line or with an
        # input the ranges move is evaluated again when the column is read.
        # One call mixes them, in both regions, at the bounds of the fits and
        # beyond, so that they share the call's set of distinct warnings.
        P = np.concatenate([np.geomspace(0.001, 25, 23),
                            [0.002, 0.03, 0.07, 14, 18, 21.5, 21.6]]).astype(np.float32)
        T = np.concatenate([np.linspace(10, 460, 29),
                            [18, 91.79, 357.03, 373, 374, 400, 450, 451]]).astype(np.float32)
        grid_P, grid_T = (a.ravel() for a in np.meshgrid(P, T))
        line_P = np.geomspace(0.0015, 22, 40).astype(np.float32)
        all_P = np.concatenate([grid_P, line_P])
        all_T = np.concatenate([grid_T, h2oprops.TSAT(line_P)[0]]).astype(np.float32)
        order = np.random.default_rng(3).permutation(all_P.size)
        calls = [  # flag, keywords of one call
            (0, dict(P=all_P[order], T=all_T[order])),
            (6, dict(P=P[:, None], h=np.linspace(50, 3100, 9, dtype=np.float32))),
            (6, dict(P=P[:, None], h=np.linspace(50, 3100, 9, dtype=np.float32),
                     method="bracketed")),
        ]
        for flag, values in calls:
            with self.subTest(flag=flag, values=sorted(values)):
                arrays = h2oprops.states(flag, **values)
                shape = arrays.pressure.shape
                entries = [{name: v if isinstance(v, str) else
                            float(np.broadcast_to(v, shape)[index])
                            for name, v in values.items()} for index in np.ndindex(shape)]
                answers = run_eval([" ".join(["state", "flag=%d" % flag] + [
                    "%s=%s" % (name, v if isinstance(v, str) else text(v))
                    for name, v in entry.items()]) for entry in entries])
                expected = ["; ".join(answer["warnings"]) for answer in answers]
                texts = np.array(arrays.warnings_texts, dtype=object)
                self.assertEqual(texts[arrays.warnings_codes].ravel().tolist(), expected)
                self.assertEqual(arrays.warnings.ravel().tolist(), expected)
                self.assertEqual(len(set(arrays.warnings_texts)), len(arrays.warnings_texts))
                self.assertGreater(len(arrays.warnings_texts), 10)
            if flag == 0:
                self.assertGreater(set(arrays.region.flat), {Region.SATURATED})
        part = h2oprops.states(0, P=all_P, T=all_T, fields=("h", "v", "s", "cp"))
        self.assertNotIn("warnings", part.as_dict())

    def test_not_in_a_state_asked_for_in_part(self):
        part = h2oprops.state(0, P=0.001, T=10.0, fields="h")
        self.assertFalse(hasattr(part, "warnings"))
        self.assertNotIn("warnings", h2oprops.states(0, P=[0.001], T=10.0, fields="h").as_dict())

    def test_per_element(self):
        T = [10.0, 100.0, 400.0, 100.0, 500.0]
        arrays = h2oprops.states(0, P=1.0, T=T)
        expected = [h2oprops.state(0, P=1.0, T=t).message_line for t in T]
        self.assertEqual(list(arrays.message_line), expected)
        self.assertEqual(len(set(expected)), 3)  # two warnings and none
        self.assertEqual(list(arrays.limited), ["T", "", "", "", "T"])

    def test_limited_names_the_moved_inputs(self):
        cases = [  # flag, keywords, limited
            (0, dict(P=30, T=500), ("P", "T")),
            (0, dict(P=1, T=100), ()),
            (1, dict(P=1, rho=2000), ("rho",)),
            (2, dict(T=200, h=-5), ("h",)),
            (3, dict(rho=1e-5, h=3100, P=50, T=1000), ("h", "rho")),  # start values not
            (6, dict(h=3054, P=1), ("h",)),
            (7, dict(h=2900, T=10), ("T",)),
        ]
        for flag, values, limited in cases:
            with self.subTest(flag=flag, values=values):
                self.assertEqual(h2oprops.state(flag, **values).limited, limited)

    def test_states_find_them_when_first_read(self):
        # states() lists the warnings only when the column is read, from each
        # answer's own region, P and T: the same texts as state()'s list,
        # whatever the caller wrote into the arrays meanwhile.
        P = np.array([0.001, 0.01, 1.0, 20.0, 30.0], dtype=np.float32)
        T = np.array([10.0, 45.8075, 100.0, 300.0, 500.0], dtype=np.float32)
        h = np.array([-1.0, 100.0, 1404.0, 2600.0, 2900.0], dtype=np.float32)
        cases = [  # flag (None: a pair without one), keywords of a 2-D grid
            (0, dict(P=P[:, None], T=T)),  # outside the fixed ranges, on the line
            (0, dict(P=0.01, T=float(h2oprops.TSAT(0.01)[0]))),
            (1, dict(P=P[:, None], x=np.linspace(0, 1, 3))),
            (2, dict(T=T[:, None], h=h)),
            (6, dict(P=P[:, None], h=h, T=150.0)),
            (6, dict(P=P[:, None], h=h, maxiter=2)),  # not converged
            (6, dict(P=P[:, None], h=h, method="bracketed")),  # no-states among them
            (7, dict(T=T[:, None], h=h, method="bracketed", phase="vapour")),
            (None, dict(P=P[:, None], s=np.array([0.5, 7.12, 8.5, 20.0]))),
        ]
        for flag, values in cases:
            with self.subTest(flag=flag, values=values):
                args = () if flag is None else (flag,)
                arrays = h2oprops.states(*args, **values)
                shape = arrays.pressure.shape
                expected = np.empty(shape, dtype=object)
                for index in np.ndindex(shape):
                    entry = {name: v if isinstance(v, str) else
                             (int if name == "maxiter" else float)(np.broadcast_to(v, shape)[index])
                             for name, v in values.items()}
                    expected[index] = "; ".join(h2oprops.state(*args, **entry).warnings)
                for name in ("pressure", "temperature", "region"):
                    column = getattr(arrays, name)
                    if column.flags.writeable:
                        column[...] = 0
                self.assertEqual(arrays.warnings.tolist(), expected.tolist())
                texts = np.array(arrays.warnings_texts, dtype=object)
                self.assertEqual(np.asarray(texts[arrays.warnings_codes]).tolist(),
                                 expected.tolist())
                self.assertEqual(arrays.warnings_codes.dtype, np.uint16)
        # The pairs: none for a no-state, lists of several kinds for the rest.
        self.assertEqual(set(expected[arrays.outcome == "no-state"]), {""})
        self.assertGreater(len(set(expected.flat)), 3)

    def test_codes_read_first_and_at_once_by_threads(self):
        P = np.linspace(0.001, 25, 20000, dtype=np.float32)
        T = np.linspace(5, 460, 20000, dtype=np.float32)[::-1]
        expected = h2oprops.states(0, P=P, T=T).warnings
        arrays = h2oprops.states(0, P=P, T=T)
        results = [None] * 4
        start = threading.Barrier(4)

        def read(k):
            start.wait()
            results[k] = (arrays.warnings_codes if k % 2 else arrays.warnings).copy()

        threads = [threading.Thread(target=read, args=(k,)) for k in range(4)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        texts = np.array(arrays.warnings_texts)
        for k, got in enumerate(results):
            np.testing.assert_array_equal(texts[got] if k % 2 else got, expected)
        np.testing.assert_array_equal(arrays.as_dict()["warnings"], expected)
        self.assertGreater(len(arrays.warnings_texts), 3)

    def test_no_elements_and_one_state_held_once(self):
        empty = h2oprops.states(0, P=np.zeros((0, 3), dtype=np.float32), T=100.0)
        self.assertEqual((empty.warnings.shape, empty.warnings_codes.shape), ((0, 3), (0, 3)))
        self.assertEqual(empty.warnings_texts, ("",))
        alike = h2oprops.states(0, P=np.full((3, 4), 0.001), T=10.0)
        expected = "; ".join(h2oprops.state(0, P=0.001, T=10.0).warnings)
        self.assertEqual(set(alike.warnings.flat), {expected})
        self.assertEqual(alike.warnings_texts, ("", expected))

    def test_nothing_is_printed(self):
        import io
        import contextlib
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            h2oprops.state(0, P=0.001, T=10)
            h2oprops.states(0, P=[0.001], T=[10])
        self.assertEqual(out.getvalue() + err.getvalue(), "")


class Threads(Float32Case):
    def test_two_threads_give_the_serial_results(self):
        P = np.linspace(0.01, 20, 10000, dtype=np.float32)
        T = np.linspace(20, 440, 10000, dtype=np.float32)
        h = np.linspace(100, 2990, 10000, dtype=np.float32)
        jobs = [lambda: h2oprops.states(0, P=P, T=T[::-1]),
                lambda: h2oprops.states(6, P=P, h=h, T=150.0)]
        serial = [job() for job in jobs]
        results = [None, None]
        start = threading.Barrier(2)

        def run(k):
            start.wait()
            for _ in range(2):
                results[k] = jobs[k]()

        threads = [threading.Thread(target=run, args=(k,)) for k in range(2)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for expected, got in zip(serial, results):
            for group in ("properties", "derivatives", "transport"):
                for name, column in getattr(expected, group).as_dict().items():
                    self.assertSameFloats(getattr(getattr(got, group), name), column, name)
            for name in ("pressure", "temperature", "iterations", "region"):
                np.testing.assert_array_equal(getattr(got, name), getattr(expected, name))
            np.testing.assert_array_equal(got.message_line, expected.message_line)


class Pairs(RecordCase):
    """A state asked for without a flag: its pair of known values decides."""

    def test_a_flag_pair_is_that_flag(self):
        for values, flag in ((dict(P=1.0, h=2900.0), 6), (dict(T=300.0, rho=700.0), 5),
                             (dict(P=1.0, T=300.0), 0)):
            with self.subTest(values=values):
                self.assertEqual(fields_of(h2oprops.state(**values)),
                                 fields_of(h2oprops.state(flag, **values)))

    def test_new_pairs_answer_the_direct_state(self):
        cases = [  # keywords, the flag of the direct state
            (dict(P=1.0, s=7.1199665), 0),
            (dict(T=300.0, s=5.5), 1),
            (dict(P=1.0, e=2796.6948), 0),
            (dict(T=150.0, e=2580.0), 0),
        ]
        for values, flag in cases:
            with self.subTest(values=values):
                state = h2oprops.state(**values)
                self.assertEqual((state.outcome, state.method, state.flag),
                                 ("found", "bracketed", flag))
                self.assertEqual(state.pair, ",".join(values))
                name = "s" if "s" in values else "e"
                self.assertAlmostEqual(getattr(state.properties, name) / values[name], 1,
                                       places=5)
                direct = (h2oprops.state(0, P=state.pressure, T=state.temperature) if flag == 0
                          else h2oprops.state(1, P=state.pressure, x=state.properties.quality))
                got, expected = fields_of(state), fields_of(direct)
                for key in expected:
                    if key.split(".")[0] in GROUPS or key in ("pressure", "temperature"):
                        self.assertSameField(got[key], expected[key], key)
                self.assertEqual(state.region, direct.region)
        arrays = h2oprops.states(P=[1.0, 1.0], s=[7.1199665, 20.0])
        self.assertEqual(list(arrays.outcome), ["found", "no-state"])
        self.assertEqual(list(arrays.converged), [True, False])


class BadArguments(unittest.TestCase):
    def test_refused(self):
        cases = [  # call, exception, text in the message
            (lambda: h2oprops.state(flag=9, P=1, T=1), ValueError, "flag must be 0 to 7, got 9"),
            (lambda: h2oprops.state(-1, P=1, T=1), ValueError, "flag must be 0 to 7, got -1"),
            (lambda: h2oprops.states(8, P=[1], T=[1]), ValueError, "flag must be 0 to 7"),
            (lambda: h2oprops.state(P=1), TypeError,
             "state(): a state without flag= names exactly two known values"),
            (lambda: h2oprops.state(P=1, s=7.0, maxiter=3), TypeError,
             "the pair P,s takes V and tol besides P and s, not maxiter"),
            (lambda: h2oprops.state(P=1, s=7.0, method="newton"), ValueError,
             "solved by the bracketed search only"),
            (lambda: h2oprops.state("0", P=1, T=1), TypeError, "flag must be an integer"),
            (lambda: h2oprops.state(0.0, P=1, T=1), TypeError, "flag must be an integer"),
            (lambda: h2oprops.state(True, P=1, T=1), TypeError, "flag must be an integer"),
            (lambda: h2oprops.state(0, flag=0, P=1, T=1), TypeError, "flag given twice"),
            (lambda: h2oprops.states([0, 1], P=1, T=1), TypeError, "flag must be one integer"),
            (lambda: h2oprops.state(0, 1.0, 100.0), TypeError, "only positional argument"),
            (lambda: h2oprops.state(0, P=1), TypeError, "FLAG 0 needs T"),
            (lambda: h2oprops.state(6, h=2900), TypeError, "FLAG 6 needs P"),
            (lambda: h2oprops.state(0, P=1, T=1, h=3), TypeError, "FLAG 0 does not take h"),
            (lambda: h2oprops.state(1, P=1, tol=1e-3), TypeError, "FLAG 1 does not take tol"),
            (lambda: h2oprops.state(1, P=1, h=2, x=0.5), TypeError,
             "at most one of rho, h, x, void, got h and x"),
            (lambda: h2oprops.state(0, P=1, T=1, Q=1), TypeError, "unknown keyword 'Q'"),
            (lambda: h2oprops.state(0, p=1, T=1), TypeError, "unknown keyword 'p'"),
            (lambda: h2oprops.state(0, P="1", T=1), TypeError, "P must be a real number"),
            (lambda: h2oprops.state(0, P=None, T=1), TypeError, "P must be a number, not None"),
            (lambda: h2oprops.state(0, P=1, T=1j), TypeError, "T must be a real number"),
            (lambda: h2oprops.state(6, P=1, h=2900, maxiter=2.0), TypeError,
             "maxiter must be an integer"),
            (lambda: h2oprops.state(0, P=1, T=float("nan")), ValueError, "T is not finite"),
            (lambda: h2oprops.state(0, P=1e39, T=1), ValueError,
             "P is beyond the range of float32"),
            (lambda: h2oprops.state(6, P=1, h=2900, maxiter=2**40), ValueError,
             "maxiter is out of range"),
            (lambda: h2oprops.state(0, P=[1, 2], T=1), TypeError,
             "P must be a number; states() takes arrays"),
            (lambda: h2oprops.states(0, P=[1, 2], T=[1, 2, 3]), ValueError,
             "the shapes of P (2,) and T (3,) do not broadcast together"),
            (lambda: h2oprops.states(0, P=[1, np.inf], T=1), ValueError, "P[1] is not finite"),
            (lambda: h2oprops.states(0, P=[[1, 2], [3]], T=1), ValueError,
             "P is not a number or an array"),
            (lambda: h2oprops.states(0, P=["a"], T=1), TypeError, "P must be a real number"),
            (lambda: h2oprops.states(6, P=1, h=1, maxiter=[1.5]), TypeError,
             "maxiter must be an integer"),
        ]
        for call, exception, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(exception) as caught:
                    call()
                self.assertIn(message, str(caught.exception))

    def test_values_of_any_numeric_type(self):
        expected = h2oprops.state(6, P=1.0, h=2900.0, maxiter=200)
        for P, h, maxiter in [(1, 2900, 200), (np.float64(1), np.float32(2900), np.int64(200)),
                              (np.int8(1), np.uint16(2900), np.uint8(200))]:
            got = h2oprops.state(6, P=P, h=h, maxiter=maxiter)
            self.assertEqual(got.as_dict(), expected.as_dict())


class ResultObjects(unittest.TestCase):
    def test_names(self):
        state = h2oprops.state(flag=6, P=1.0, h=2900.0)
        for name in ["pressure", "temperature", "flag", "choice", "choice_value", "tolerance",
                     "iterations", "region", "solver_message", "converged", "limited",
                     "message_line", "warnings", "method", "outcome", "limit", "others",
                     "several_in_phase"]:
            self.assertTrue(hasattr(state, name), name)
        self.assertIsInstance(state.properties.h_liquid, np.float32)
        self.assertIsInstance(state.derivatives.drho_dp, np.float32)
        self.assertIsInstance(state.transport.cp, np.float32)
        self.assertEqual(state.region, Region.SUPERHEATED)
        self.assertEqual(str(Region.SATURATED), "Region.SATURATED")
        self.assertEqual([(r.name, r.value) for r in Region],
                         [("NONE", -1), ("SUBCOOLED", 0), ("SATURATED", 1), ("SUPERHEATED", 2)])

    def test_read_only(self):
        state = h2oprops.state(0, P=1, T=100)
        with self.assertRaises(AttributeError):
            state.pressure = 2.0
        with self.assertRaises(AttributeError):
            state.properties.h = 2.0

    def test_as_dict_and_repr(self):
        state = h2oprops.state(6, P=1.0, h=3054.0)
        record = state.as_dict()
        self.assertEqual(record["properties"]["h"], state.properties.h)
        self.assertEqual(record["limited"], ("h",))
        self.assertEqual(repr(state),
                         "<h2oprops.State flag=6 superheated pressure=1.0 temperature=275.0377 "
                         "h=2999.9998 iterations=20 limited=h "
                         "warning='PSAT: TEMPERATURE LESS THAN 18.0 deg C'>")
        self.assertEqual(repr(h2oprops.states(0, P=[1, 2], T=300)),
                         "<h2oprops.StateArrays of shape (2,)>")

    def test_docstrings_give_units(self):
        self.assertIn("MPa", h2oprops.State.pressure.__doc__)
        self.assertIn("kJ/kg", h2oprops.Properties.h_liquid.__doc__)
        self.assertIn("(kg/m^3)/MPa", h2oprops.Derivatives.drho_dp.__doc__)
        for function in (h2oprops.state, h2oprops.states):
            for unit in ("MPa", "deg C", "kJ/kg", "kg/m^3", "m^3", "0.002 to 21.5"):
                self.assertIn(unit, function.__doc__)


if __name__ == "__main__":
    unittest.main()
