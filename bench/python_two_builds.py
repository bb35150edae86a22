"""states() of two builds of the module, taking turns in one run: each build
in a process of its own, every round timing one call of each case in each
build (which build goes first turned round every other round). Prints, per
case, each build's best call and the ratio of the second build's to the
first's, best against best and the median of the round-by-round ratios.

    /usr/bin/python3 bench/python_two_builds.py BEFORE_BUILD AFTER_BUILD [rounds]

The cases: 10^6 FLAG 0 states (P 0.01 to 20 MPa and T 20 to 440 deg C drawn at
random, as bench/python_states.py draws them), alone and with warnings_codes
read; 2*10^5 FLAG 6 states by Newton from the P and h of such states, start T
150 deg C, alone and with warnings_codes read. A call's result is dropped
after the clock stops.
"""

import subprocess
import sys

CHILD = r'''
import sys, time, numpy as np, h2oprops
rng = np.random.default_rng(1)
n = 1_000_000
P = rng.uniform(0.01, 20.0, n).astype(np.float32)
T = rng.uniform(20.0, 440.0, n).astype(np.float32)
h = h2oprops.states(flag=0, P=P[:200_000], T=T[:200_000]).properties.h.copy()
calls = {
    "flag0": lambda: h2oprops.states(flag=0, P=P, T=T),
    "flag6": lambda: h2oprops.states(flag=6, P=P[:200_000], h=h, T=150.0),
}
for line in sys.stdin:
    case, read = line.split()
    start = time.perf_counter()
    result = calls[case]()
    if read == "1":
        result.warnings_codes
    seconds = time.perf_counter() - start
    del result
    print(seconds / (n if case == "flag0" else 200_000) * 1e6, flush=True)
'''

CASES = [("flag0", "0", "10^6 FLAG 0 states"), ("flag0", "1", "the same, warnings_codes read"),
         ("flag6", "0", "2*10^5 FLAG 6 states, Newton"),
         ("flag6", "1", "the same, warnings_codes read")]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    builds = sys.argv[1:3]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    processes = [subprocess.Popen([sys.executable, "-c", CHILD], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True,
                                  env={"PYTHONPATH": build + "/python"}) for build in builds]
    times = {(b, case): [] for b in range(2) for case in range(len(CASES))}
    for round_ in range(rounds):
        order = [0, 1] if round_ % 2 == 0 else [1, 0]
        for case, (name, read, _) in enumerate(CASES):
            for b in order:
                processes[b].stdin.write("%s %s\n" % (name, read))
                processes[b].stdin.flush()
                times[(b, case)].append(float(processes[b].stdout.readline()))
    for process in processes:
        process.stdin.close()
        process.wait()
    print("%d rounds, us a state: %s | %s | best / best | median of the rounds' ratios"
          % (rounds, builds[0], builds[1]))
    for case, (_, _, what) in enumerate(CASES):
        before, after = times[(0, case)], times[(1, case)]
        ratios = sorted(a / b for a, b in zip(after, before))
        print("%-32s %6.2f  %6.2f  %5.2f  %5.2f" % (what, min(before), min(after),
                                                  min(after) / min(before),
                                                  ratios[len(ratios) // 2]))


if __name__ == "__main__":
    main()
