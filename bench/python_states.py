"""states() against the library's own solve of the same states, in one run;
the peak memory of a whole FLAG 0 state through states(), inputs included;
states() with fields= against the whole state; the warnings column read; a
Python loop of state() and states() on four threads. Prints the times, their
ratios and the bytes.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_states.py [build]

The library's solve is timed by build/bench/h2oprops_solve_states on the same
float32 inputs, one pass at a time in turn with the calls of states(): each
round times a library pass with its records dropped, one call, and a library
pass with its records kept, so that a ratio compares figures taken side by
side. Without the program those lines are left out.
"""

import os
import struct
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import h2oprops

N = 1_000_000
MEMORY_N = 2_000_000
FOUR = ("h", "v", "s", "cp")


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def inputs(n, seed=1):
    # Subcooled and superheated states across the whole range of the fits.
    rng = np.random.default_rng(seed)
    P = rng.uniform(0.01, 20.0, n).astype(np.float32)
    T = rng.uniform(20.0, 440.0, n).astype(np.float32)
    return P, T


ROUNDS = 9


class Library:
    """The library's solve of the inputs, one pass on each request."""

    def __init__(self, build, P, T):
        program = os.path.join(build, "bench", "h2oprops_solve_states")
        self.process = None
        if os.path.exists(program):
            self.process = subprocess.Popen([program], stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE)
            self.process.stdin.write(struct.pack("<Q", len(P)) + P.tobytes() + T.tobytes())
            self.process.stdin.flush()

    def seconds(self, kind):
        """One pass: "d" with each record dropped, "k" with every record kept."""
        self.process.stdin.write(kind.encode())
        self.process.stdin.flush()
        return float(self.process.stdout.readline())

    def close(self):
        if self.process is not None:
            self.process.stdin.close()
            self.process.wait()


def timed(work):
    """The seconds of one call; what it returns is dropped after the clock
    stops, as the library's kept records are."""
    start = time.perf_counter()
    result = work()
    seconds = time.perf_counter() - start
    del result
    return seconds


def side_by_side(library, P, T):
    """ROUNDS rounds of a library pass, a call of states() and the other
    library pass (the order turned round every other round): the times of
    each, and the ratio of the call to each pass of its round."""
    times = {"d": [], "states": [], "k": [], "warnings": []}
    for round_ in range(ROUNDS):
        first, last = ("d", "k") if round_ % 2 == 0 else ("k", "d")
        if library.process is not None:
            times[first].append(library.seconds(first))
        times["states"].append(timed(lambda: h2oprops.states(flag=0, P=P, T=T)))
        if library.process is not None:
            times[last].append(library.seconds(last))
        times["warnings"].append(timed(lambda: h2oprops.states(flag=0, P=P, T=T).warnings_codes))
    return times


# The high-water mark of the child's own memory (its rusage maximum would
# start from its parent's at the fork).
MEMORY_CHILD = """
import sys, numpy as np, h2oprops
def peak():
    for line in open("/proc/self/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) * 1024
n, fields, dtype = int(sys.argv[1]), sys.argv[2], sys.argv[3]
rng = np.random.default_rng(1)
before = peak()
P = rng.uniform(0.01, 20.0, n).astype(dtype)
T = rng.uniform(20.0, 440.0, n).astype(dtype)
arrays = h2oprops.states(flag=0, P=P, T=T, **({"fields": fields} if fields else {}))
print((peak() - before) / n)
"""


def peak_bytes_per_state(fields="", dtype="float64"):
    """Peak resident memory a state adds, inputs included, in a fresh child."""
    run = subprocess.run([sys.executable, "-c", MEMORY_CHILD, str(MEMORY_N), fields, dtype],
                         capture_output=True, text=True, check=True)
    return float(run.stdout)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    P, T = inputs(N)
    print("%d FLAG 0 states, P 0.01 to 20 MPa and T 20 to 440 deg C drawn at random" % N)
    h2oprops.states(flag=0, P=P, T=T)  # the first call's set-up left out
    library = Library(build, P, T)
    times = side_by_side(library, P, T)
    library.close()
    array = min(times["states"])
    four = best_of(3, lambda: h2oprops.states(flag=0, P=P, T=T, fields=FOUR))
    rows = [("states(), one call", array)]
    if times["d"]:
        rows[:0] = [("the library's solve", min(times["d"])),
                    ("the same, records kept", min(times["k"]))]
    rows.append(("states(), warnings read", min(times["warnings"])))
    rows.append(("states(fields=h,v,s,cp)", four))

    n_loop = N // 10
    pairs = list(zip(P[:n_loop].tolist(), T[:n_loop].tolist()))
    loop = best_of(3, lambda: [h2oprops.state(flag=0, P=p, T=t) for p, t in pairs]) * 10
    rows.append(("Python loop of state()", loop))
    quarters = [slice(k, N, 4) for k in range(4)]
    with ThreadPoolExecutor(4) as pool:
        threads = best_of(3, lambda: list(pool.map(
            lambda part: h2oprops.states(flag=0, P=P[part], T=T[part]), quarters)))
    rows.append(("states() on 4 threads", threads))
    print("best of %d rounds (the first four lines), of 3 calls (the others):" % ROUNDS)
    for what, seconds in rows:
        print("%-26s %7.3f s  %5.2f us a state  %5.2f x the one call"
              % (what, seconds, seconds / N * 1e6, seconds / array))
    if times["d"]:
        for kind, what in (("d", "the library's solve"), ("k", "the same with its records kept")):
            ratios = sorted(s / l for s, l in zip(times["states"], times[kind]))
            print("states() per state against %s: %.2f x (best against best), "
                  "round by round median %.2f x, %.2f to %.2f"
                  % (what, array / min(times[kind]), ratios[len(ratios) // 2], ratios[0],
                     ratios[-1]))
    print("states(fields=h,v,s,cp): %.2f x faster than the whole state" % (array / four))
    for fields, dtype in [("", "float64"), ("", "float32"), (",".join(FOUR), "float64")]:
        what = "fields=" + fields if fields else "whole state"
        print("peak memory, %s, %s inputs: %.0f bytes a state"
              % (what, dtype, peak_bytes_per_state(fields, dtype)))


if __name__ == "__main__":
    main()
