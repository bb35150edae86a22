"""states() against the library's own solve of the same states, in one run;
the peak memory of a whole FLAG 0 state through states(), inputs included;
states() with fields= against the whole state; a Python loop of state() and
states() on four threads. Prints the times, their ratios and the bytes.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_states.py [build]

The library's solve is timed by build/bench/h2oprops_solve_states on the same
float32 inputs; without it that line is left out.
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


def library_seconds(build, P, T):
    program = os.path.join(build, "bench", "h2oprops_solve_states")
    if not os.path.exists(program):
        return None
    data = struct.pack("<Q", len(P)) + P.tobytes() + T.tobytes()
    run = subprocess.run([program], input=data, capture_output=True, check=True)
    return [float(x) for x in run.stdout.split()]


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
    array = best_of(3, lambda: h2oprops.states(flag=0, P=P, T=T))
    library, kept = library_seconds(build, P, T) or (None, None)
    four = best_of(3, lambda: h2oprops.states(flag=0, P=P, T=T, fields=FOUR))
    rows = [("states(), one call", array)]
    if library is not None:
        rows[:0] = [("the library's solve", library),
                    ("the same, records kept", kept)]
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
    for what, seconds in rows:
        print("%-26s %7.3f s  %5.2f us a state  %5.2f x the one call"
              % (what, seconds, seconds / N * 1e6, seconds / array))
    if library is not None:
        print("states() per state: %.2f x the library's solve, %.2f x with its records kept"
              % (array / library, array / kept))
    print("states(fields=h,v,s,cp): %.2f x faster than the whole state" % (array / four))
    for fields, dtype in [("", "float64"), ("", "float32"), (",".join(FOUR), "float64")]:
        what = "fields=" + fields if fields else "whole state"
        print("peak memory, %s, %s inputs: %.0f bytes a state"
              % (what, dtype, peak_bytes_per_state(fields, dtype)))


if __name__ == "__main__":
    main()
