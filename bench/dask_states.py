"""When the Dask helper pays: the cost Dask adds per block on a local cluster
of two worker processes (blocks of one state), against states() per state,
and a table of 4*10^6 FLAG 0 states in blocks of 2.5*10^5 on the cluster
against one serial call, in one run.

    PYTHONPATH=build/python /usr/bin/python3 bench/dask_states.py
"""

import time

import dask
import dask.array as da
import numpy as np
from distributed import Client, LocalCluster

import h2oprops
import h2oprops_dask

FOUR = ("h", "v", "s", "cp")


def seconds(work, runs=3):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        work()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    rng = np.random.default_rng(1)
    n = 4_000_000
    P = rng.uniform(0.01, 20.0, n).astype(np.float32)
    T = rng.uniform(20.0, 440.0, n).astype(np.float32)
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster):
        blocks = 400
        tiny = h2oprops_dask.states(0, fields=FOUR, P=da.from_array(P[:blocks], chunks=1),
                                    T=da.from_array(T[:blocks], chunks=1))
        per_block = seconds(lambda: dask.compute(tiny)) / blocks
        serial = seconds(lambda: h2oprops.states(0, P=P, T=T, fields=FOUR))
        big = h2oprops_dask.states(0, fields=FOUR, P=da.from_array(P, chunks=250_000),
                                   T=da.from_array(T, chunks=250_000))
        cluster_time = seconds(lambda: dask.compute(big))
    per_state = serial / n
    print("states(fields=h,v,s,cp), one call:    %.3f us a state" % (per_state * 1e6))
    print("Dask, blocks of one state:             %.0f us a block" % (per_block * 1e6))
    print("a block pays its scheduling from about %.0f states" % (per_block / per_state))
    print("%d states, 16 blocks on 2 workers: %.3f s against %.3f s serial (%.2f x)"
          % (n, cluster_time, serial, serial / cluster_time))


if __name__ == "__main__":
    main()
