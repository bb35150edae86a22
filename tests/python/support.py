"""What the Python module's tests share: h2oprops-eval on a list of requests,
float32 texts both sides read as the same float, and bit-for-bit comparison."""

import json
import os
import subprocess
import unittest

import numpy as np

import h2oprops

EVAL_PROGRAM = os.environ.get("H2O_EVAL_PROGRAM", "")


def text(x):
    """The shortest decimal that reads back to the float32 of x."""
    return str(np.float32(x))


def run_eval(requests):
    """The JSON object of each request, in order (error objects included)."""
    if not EVAL_PROGRAM:
        raise unittest.SkipTest("H2O_EVAL_PROGRAM names no h2oprops-eval")
    run = subprocess.run([EVAL_PROGRAM], input="".join(r + "\n" for r in requests),
                         capture_output=True, text=True, check=False)
    lines = run.stdout.splitlines()
    if len(lines) != len(requests):
        raise AssertionError("h2oprops-eval answered %d of %d requests:\n%s%s"
                             % (len(lines), len(requests), run.stdout, run.stderr))
    return [json.loads(line, parse_int=json_integer) for line in lines]


def json_integer(digits):
    """An integer of the JSON text; "-0", a float32 negative zero written
    as h2oprops-eval writes it, keeps its sign."""
    return -0.0 if digits == "-0" else int(digits)


def bits(x):
    """The float32 of x as its 32-bit pattern; every NaN is one pattern."""
    x = np.float32(x)
    if np.isnan(x):
        return "nan"
    return int(np.array(x, dtype=np.float32).view(np.uint32))


def json_float(value):
    """A number of h2oprops-eval's JSON as the float32 it names; null, which
    stands for any value that is not finite, as NaN. The comparisons below let
    an expected NaN match any value that is not finite."""
    return np.float32("nan") if value is None else np.float32(value)


class Float32Case(unittest.TestCase):
    """Assertions on float32 values, which say how far apart two values are."""

    def assertSameFloat(self, got, expected, what=""):
        got, expected = np.float32(got), np.float32(expected)
        if np.isnan(expected) and not np.isfinite(got):
            return
        if bits(got) != bits(expected):
            self.fail("%s: got %r, expected %r (%d ulp)" % (
                what, got, expected, ulp_distance(got, expected)))

    def assertSameFloats(self, got, expected, what=""):
        got = np.asarray(got)
        expected = np.asarray(expected, dtype=np.float32)
        self.assertEqual(got.dtype, np.float32, what)
        self.assertEqual(got.shape, expected.shape, what)
        same = (got.view(np.uint32) == expected.view(np.uint32)) | (
            np.isnan(expected) & ~np.isfinite(got))
        if not same.all():
            where = tuple(np.argwhere(~same)[0])
            self.fail("%s%s: got %r, expected %r" % (what, list(where), got[where],
                                                     expected[where]))


def ulp_distance(a, b):
    """Units in the last place between two finite float32 values."""
    def ordered(x):
        n = int(np.array(np.float32(x)).view(np.int32))
        return n if n >= 0 else -(n & 0x7FFFFFFF)
    return abs(ordered(a) - ordered(b))


__all__ = ["h2oprops", "np", "text", "run_eval", "bits", "json_float", "Float32Case",
           "ulp_distance"]
