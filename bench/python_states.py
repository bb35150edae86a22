"""10^5 FLAG 0 states through states() in one call, through a Python loop of
state() calls, and through states() on four threads (each a quarter of the
entries), timed in one run; prints the times and their ratios.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_states.py
"""

import time
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import h2oprops

N = 100_000


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    # Subcooled and superheated states across the whole range of the fits.
    rng = np.random.default_rng(1)
    P = rng.uniform(0.01, 20.0, N).astype(np.float32)
    T = rng.uniform(20.0, 440.0, N).astype(np.float32)
    pairs = list(zip(P.tolist(), T.tolist()))

    array = best_of(3, lambda: h2oprops.states(flag=0, P=P, T=T))
    loop = best_of(3, lambda: [h2oprops.state(flag=0, P=p, T=t) for p, t in pairs])
    print("%d FLAG 0 states, P 0.01 to 20 MPa and T 20 to 440 deg C drawn at random" % N)
    quarters = [slice(k, N, 4) for k in range(4)]
    with ThreadPoolExecutor(4) as pool:
        threads = best_of(3, lambda: list(pool.map(
            lambda part: h2oprops.states(flag=0, P=P[part], T=T[part]), quarters)))
    for what, seconds in [("states(), one call", array), ("Python loop of state()", loop),
                          ("states() on 4 threads", threads)]:
        print("%-24s %6.3f s  %5.1f us a state  %5.2f x the one call"
              % (what, seconds, seconds / N * 1e6, array / seconds))


if __name__ == "__main__":
    main()
