"""The correlations from Python: the values and warnings h2oprops-eval gives,
arrays element by element, broadcasting, and the arguments refused."""

import unittest

from support import Float32Case, h2oprops, json_float, np, run_eval, text

OF_TEMPERATURE = ["PSAT", "DPDT"]
OF_PRESSURE = ["TSAT", "DTDP", "VF", "HF", "SF", "DF", "CPF", "VISCF", "DVFDP", "DHFDP",
               "DSFDP", "VG", "HG", "SG", "DG", "CPG", "VISCG", "DVGDP", "DHGDP", "DSGDP"]
OF_BOTH = ["VFSUB", "HFSUB", "SFSUB", "DFSUB", "CPFSUB", "DHFSUBDP", "DHFSUBDT", "DDFSUBDP",
           "DDFSUBDT", "DSFSUBDP", "DSFSUBDT", "VGSUB", "HGSUB", "SGSUB", "DGSUP", "CPGSUB",
           "DHGSUBDP", "DHGSUBDT", "DDGSUPDP", "DDGSUPDT", "DSGSUBDP", "DSGSUBDT"]

# Both sides of every range bound and piece end that matters, and values
# inside each region.
PRESSURES = np.array([0.001, 0.002, 0.01672, 0.03, 0.035, 0.05, 0.07, 0.0725, 0.085, 0.1,
                      0.359, 1, 1.676, 5, 8.511, 14, 17.69, 18, 18.5, 20.4, 21.35, 21.45, 21.5,
                      21.55, 21.6, 30], dtype=np.float32)
TEMPERATURES = np.array([10, 17.9, 18, 50, 56.275, 89.96, 91.79, 100, 139.781, 200, 263.99,
                         299.407, 300, 345, 355.636, 357.03, 364, 373, 373.1, 400, 450, 500],
                        dtype=np.float32)


class AgainstEval(Float32Case):
    """Each fit over a grid, as one array call, against h2oprops-eval's
    answer to the same request for every element."""

    @classmethod
    def setUpClass(cls):
        requests = []
        for name in OF_TEMPERATURE:
            requests += ["%s %s" % (name, text(T)) for T in TEMPERATURES]
        for name in OF_PRESSURE:
            requests += ["%s %s" % (name, text(P)) for P in PRESSURES]
        for name in OF_BOTH:
            requests += ["%s %s %s" % (name, text(P), text(T))
                         for P in PRESSURES for T in TEMPERATURES]
        cls.answers = iter(run_eval(requests))

    def expected(self, shape):
        values, warnings = [], []
        for _ in range(int(np.prod(shape))):
            answer = next(self.answers)
            values.append(json_float(answer["value"]))
            warnings.append(answer["message"].strip())
        return (np.array(values, dtype=np.float32).reshape(shape),
                np.array(warnings, dtype=str).reshape(shape))

    def check(self, name, *arguments):
        values, warnings = getattr(h2oprops, name)(*arguments)
        expected_values, expected_warnings = self.expected(values.shape)
        self.assertSameFloats(values, expected_values, name)
        self.assertEqual(warnings.dtype.kind, "U", name)
        mismatch = np.argwhere(warnings != expected_warnings)
        if mismatch.size:
            at = tuple(mismatch[0])
            self.fail("%s%s: warning %r, expected %r" % (name, list(at), warnings[at],
                                                         expected_warnings[at]))

    def test_every_fit(self):
        # One test, because the requests were answered in this order.
        for name in OF_TEMPERATURE:
            self.check(name, TEMPERATURES)
        for name in OF_PRESSURE:
            self.check(name, PRESSURES)
        for name in OF_BOTH:
            self.check(name, PRESSURES[:, None], TEMPERATURES[None, :])

    def test_names(self):
        exported = {name for name in dir(h2oprops) if name.isupper()}
        self.assertEqual(exported, set(OF_TEMPERATURE + OF_PRESSURE + OF_BOTH))


class Scalars(Float32Case):
    def test_scalar_gives_float32_and_str(self):
        value, warning = h2oprops.TSAT(0.101325)
        self.assertIsInstance(value, np.float32)
        self.assertEqual(value, np.float32(99.9934))
        self.assertEqual(warning, "")
        value, warning = h2oprops.HGSUB(5, 200)
        self.assertEqual(value, np.float32(2793.2996))
        self.assertEqual(warning, "HGSUB: TEMPERATURE LESS THAN SATURATION")

    def test_arrays_are_element_wise_scalar_calls(self):
        P = PRESSURES.reshape(2, 13)
        for name in OF_PRESSURE:
            values, warnings = getattr(h2oprops, name)(P)
            for index in np.ndindex(P.shape):
                value, warning = getattr(h2oprops, name)(P[index])
                self.assertSameFloat(values[index], value, "%s%s" % (name, index))
                self.assertEqual(warnings[index], warning)
        for name in OF_BOTH:
            values, warnings = getattr(h2oprops, name)(PRESSURES[:, None], TEMPERATURES)
            for i, j in np.ndindex(values.shape):
                value, warning = getattr(h2oprops, name)(PRESSURES[i], TEMPERATURES[j])
                self.assertSameFloat(values[i, j], value, "%s[%d, %d]" % (name, i, j))
                self.assertEqual(warnings[i, j], warning)

    def test_warning_belongs_to_its_own_element(self):
        # A warning of one element never stays for the next.
        values, warnings = h2oprops.TSAT([0.001, 1.0, 30.0, 1.0])
        self.assertEqual(list(warnings), ["TSAT: PRESSURE LESS THAN 0.002 MPa", "",
                                          "TSAT: PRESSURE GREATER THAN 21.5", ""])
        # The last writer of one call wins: CPFSUB's base CPF below 0.03 MPa.
        _, warnings = h2oprops.CPFSUB([5.0, 10.0], [50.0, 200.0])
        self.assertEqual(list(warnings), ["CPF: PRESSURE LESS THAN 0.03 MPa", ""])


class Broadcasting(Float32Case):
    def test_shapes(self):
        cases = [  # P, T, result shape
            (np.ones((3, 1)), np.full(4, 300.0), (3, 4)),
            (1.0, np.full((2, 3), 300.0), (2, 3)),
            (np.ones((2, 1, 5)), np.full((4, 1), 300.0), (2, 4, 5)),
            (np.ones(0), 300.0, (0,)),
            (np.array(1.0), 300.0, ()),
        ]
        for P, T, shape in cases:
            values, warnings = h2oprops.HGSUB(P, T)
            self.assertIsInstance(values, np.ndarray)
            self.assertEqual(values.shape, shape)
            self.assertEqual(warnings.shape, shape)
            self.assertEqual(values.dtype, np.float32)

    def test_broadcast_values(self):
        P = np.array([[1.0], [10.0]], dtype=np.float32)
        T = np.array([300.0, 400.0, 500.0], dtype=np.float32)
        values, _ = h2oprops.HGSUB(P, T)
        for i in range(2):
            for j in range(3):
                self.assertSameFloat(values[i, j], h2oprops.HGSUB(P[i, 0], T[j])[0])

    def test_every_input_layout_gives_the_same(self):
        P = np.linspace(0.001, 25, 60).reshape(6, 10)
        P32 = P.astype(np.float32)
        expected, _ = h2oprops.HF(P32)
        for layout in [P, P32.tolist(), np.asfortranarray(P32), P.astype(np.float128)]:
            self.assertSameFloats(h2oprops.HF(layout)[0], expected)
        # A strided view is read as its own elements.
        self.assertSameFloats(h2oprops.HF(P32[:, ::3])[0], expected[:, ::3])
        # Integers of any width.
        self.assertSameFloats(h2oprops.HF(np.arange(1, 7, dtype=np.int16))[0],
                              h2oprops.HF(np.arange(1, 7, dtype=np.float32))[0])


class BadArguments(unittest.TestCase):
    def test_refused(self):
        cases = [  # call, exception, text in the message
            (lambda: h2oprops.TSAT("1.0"), TypeError, "P must be a real number"),
            (lambda: h2oprops.TSAT(None), TypeError, "P must be a number, not None"),
            (lambda: h2oprops.PSAT(["100", "200"]), TypeError, "T must be a real number"),
            (lambda: h2oprops.TSAT(1 + 2j), TypeError, "not complex"),
            (lambda: h2oprops.TSAT(True), TypeError, "not bool"),
            (lambda: h2oprops.TSAT({"P": 1}), TypeError, "P must be"),
            (lambda: h2oprops.HGSUB(1, float("nan")), ValueError, "T is not finite: nan"),
            (lambda: h2oprops.HGSUB([1, 2], [300, np.inf]), ValueError, "T[1] is not finite"),
            (lambda: h2oprops.TSAT(np.array([[1, 2], [3, 1e300]])), ValueError,
             "P[1, 1] is beyond the range of float32"),
            (lambda: h2oprops.TSAT([[1, 2], [3]]), ValueError, "P is not a number or an array"),
            (lambda: h2oprops.HGSUB([1, 2, 3], [300, 400]), ValueError,
             "the shapes of P (3,) and T (2,) do not broadcast together"),
            (lambda: h2oprops.HGSUB(1), TypeError, "HGSUB"),
            (lambda: h2oprops.TSAT(Q=1), TypeError, "TSAT"),
        ]
        for call, exception, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(exception) as caught:
                    call()
                self.assertIn(message, str(caught.exception))

    def test_keywords_are_the_argument_names(self):
        self.assertEqual(h2oprops.HGSUB(T=300, P=1), h2oprops.HGSUB(1, 300))
        self.assertEqual(h2oprops.PSAT(T=100), h2oprops.PSAT(100))


if __name__ == "__main__":
    unittest.main()
