"""fields=: a state asked for in part gives each field the value of the whole
state, in both forms; a Python int is a number; Ctrl-C stops a long call."""

import os
import signal
import subprocess
import sys
import time
import unittest

from support import Float32Case, h2oprops, np
from test_states import ENTRIES

GROUPS = ("properties", "derivatives", "transport")


def group_fields():
    """Every field of the three groups, by group, as State's groups name them."""
    state = h2oprops.state(0, P=1.0, T=100.0)
    return {group: list(getattr(state, group).as_dict()) for group in GROUPS}


def whole_value(whole, name):
    for group in GROUPS:
        values = getattr(whole, group).as_dict()
        if name in values:
            return values[name]
    return getattr(whole, name)


class PartialAgainstWhole(Float32Case):
    def test_every_field_alone_and_together(self):
        fields = [name for names in group_fields().values() for name in names]
        for flag, values in ENTRIES:
            whole = h2oprops.state(flag, **values)
            where = "flag=%d %s" % (flag, values)
            # Each field asked alone: only its own fits are called.
            for name in fields:
                part = h2oprops.state(flag, fields=[name], **values)
                self.assertSameFloat(getattr(part, name), whole_value(whole, name),
                                     "%s %s" % (where, name))
                for identity in ("pressure", "temperature"):
                    self.assertSameFloat(getattr(part, identity), getattr(whole, identity),
                                         "%s %s" % (where, identity))
                self.assertEqual(part.region, whole.region, where)
                self.assertEqual(part.converged, whole.converged, where)
            # All of them at once give the whole state's message line.
            every = h2oprops.state(flag, fields=fields, **values)
            self.assertEqual(every.message_line, whole.message_line, where)

    def test_arrays_against_scalars(self):
        P = np.array([0.5, 1.0, 5.0, 15.0, 20.0, 0.001], dtype=np.float32)
        T = np.array([100.0, 300.0, 250.0, 340.0, 440.0, 10.0], dtype=np.float32)
        names = ("h", "v", "s", "cp", "rho_liquid", "dtsat_dp", "sound", "psat_of_t",
                 "iterations", "limited", "solver_message")
        arrays = h2oprops.states(flag=0, P=P, T=T, fields=names)
        whole = h2oprops.states(flag=0, P=P, T=T)
        self.assertEqual(list(arrays.as_dict()),
                         ["pressure", "temperature", "region", "converged", *names,
                          "message_line"])
        for name in ("h", "v", "s", "cp"):
            self.assertSameFloats(getattr(arrays, name), whole_value(whole, name), name)
        self.assertEqual(list(arrays.limited), list(whole.limited))
        for i in range(len(P)):
            one = h2oprops.state(0, P=P[i], T=T[i], fields=names)
            self.assertEqual(arrays.message_line[i], one.message_line, i)
            self.assertSameFloat(arrays.sound[i], one.sound, i)
        self.assertEqual(list(arrays.message_line_texts[c] for c in arrays.message_line_codes),
                         list(arrays.message_line))

    def test_the_message_line_is_of_the_fits_called(self):
        # The heat capacity fit writes the whole state's last warning; without
        # it the volume fit's is last.
        whole = h2oprops.state(0, P=20.0, T=300.0)
        part = h2oprops.state(0, P=20.0, T=300.0, fields="v")
        self.assertEqual(whole.message_line, "CPFSUB: PRESSURE GREATER THAN 18 MPa")
        self.assertEqual(part.message_line, "VFSUB: PRESSURE GREATER THAN 18 MPa")

    def test_with_a_method(self):
        part = h2oprops.state(6, P=1.0, h=2900.0, method="bracketed", fields=("cp",))
        whole = h2oprops.state(6, P=1.0, h=2900.0, method="bracketed")
        self.assertEqual(part.outcome, "found")
        self.assertSameFloat(part.cp, whole.transport.cp)
        self.assertNotIn("outcome", dir(h2oprops.state(6, P=1.0, h=2900.0, fields="cp")))

    def test_refused(self):
        cases = [(dict(fields=()), ValueError, "names no field"),
                 (dict(fields="h,nope"), ValueError, "unknown field 'nope'"),
                 (dict(fields=("h", "h")), ValueError, "'h' given twice"),
                 (dict(fields=3), TypeError, "fields must be a str or a sequence"),
                 (dict(fields=("h", 3)), TypeError, "field names")]
        for arguments, error, text in cases:
            for function in (h2oprops.state, h2oprops.states):
                with self.assertRaisesRegex(error, text):
                    function(0, P=1.0, T=100.0, **arguments)


class IntegersAreNumbers(Float32Case):
    def test_big_ints_read_as_their_floats(self):
        self.assertEqual(h2oprops.state(0, P=10**30, T=100).as_dict(),
                         h2oprops.state(0, P=1e30, T=100).as_dict())
        self.assertSameFloat(h2oprops.TSAT(10**30)[0], h2oprops.TSAT(1e30)[0])
        arrays = h2oprops.states(0, P=[10**30, 1], T=100)
        self.assertSameFloats(arrays.pressure, [21.5, 1.0])

    def test_beyond_the_ranges(self):
        with self.assertRaisesRegex(ValueError, "P is beyond the range of float32"):
            h2oprops.state(0, P=10**40, T=100)
        with self.assertRaisesRegex(ValueError, "P is beyond the range of float32"):
            h2oprops.state(0, P=10**400, T=100)
        with self.assertRaisesRegex(ValueError, "maxiter is out of range"):
            h2oprops.state(6, P=1, h=2900, maxiter=10**30)
        with self.assertRaisesRegex(TypeError, "P must be a real number"):
            h2oprops.states(0, P=[10**30, "1"], T=100)


# Each long call, run in a child that reports when it starts; the call would
# take minutes unless stopped.
LONG_CALLS = {
    # 8*10^7 states from small inputs; the arrays of the one field asked for
    # are touched only as far as the call gets.
    "states": "h2oprops.states(flag=0, P=np.full((8000, 1), 1.0), T=np.linspace(20, 440, 10000), "
              "fields=('h',))",
    "iteration": "h2oprops.state(flag=3, rho=500., h=3500., P=1., T=100., tol=-1., "
                 "maxiter=2_000_000_000)",
    "iterations in states": "h2oprops.states(flag=3, rho=[500.], h=3500., P=1., T=100., "
                            "tol=-1., maxiter=2_000_000_000)",
}

CHILD = """
import sys, threading, numpy as np, h2oprops
print("started", flush=True)
try:
    %s
except KeyboardInterrupt:
    print("interrupted", threading.active_count(), flush=True)
    sys.exit(0)
print("finished", flush=True)
"""


class CtrlC(unittest.TestCase):
    def test_a_long_call_stops_at_sigint(self):
        for name, call in LONG_CALLS.items():
            with self.subTest(name):
                child = subprocess.Popen([sys.executable, "-c", CHILD % call],
                                         stdout=subprocess.PIPE, text=True, env=os.environ)
                try:
                    self.assertEqual(child.stdout.readline(), "started\n")
                    time.sleep(0.5)
                    child.send_signal(signal.SIGINT)
                    # Stopped within milliseconds; minutes if the signal waited.
                    out, _ = child.communicate(timeout=20)
                finally:
                    child.kill()
                    child.wait()
                self.assertEqual(out, "interrupted 1\n")
                self.assertEqual(child.returncode, 0)


if __name__ == "__main__":
    unittest.main()
