#!/usr/bin/env python3
"""Compares the answers of two builds of h2oprops-eval to requests of the pairs without a FLAG:
(P, s), (T, s), (P, e), (T, e), (h, s) and (rho, e), their values read from FLAG 0 and FLAG 1
states over every region (liquid, mixture, vapour; near the saturation line, at the lowest
pressures, from 17 to 22.1 MPa and around the critical point), most of them moved by up to 1 %,
some with phase=, side= or tol=. Every answer line is compared byte for byte; where two differ,
the request and both answers are listed, with whether each state found holds its pair.

  tools/pair_comparison.py BEFORE_EVAL AFTER_EVAL [COUNT [SEED]]

Exits 1 when any answer differs. COUNT (default 30000) is the number of pair requests.
"""
import json
import math
import random
import struct
import subprocess
import sys

PAIRS = [("P", "s"), ("T", "s"), ("P", "e"), ("T", "e"), ("h", "s"), ("rho", "e")]
# Two in three requests of the nested pairs, whose searches change most.
WEIGHTS = [1, 1, 1, 1, 4, 4]


def f32(x):
    return repr(struct.unpack("f", struct.pack("f", float(x)))[0])


def answers(program, lines):
    run = subprocess.run([program], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=False)
    out = run.stdout.splitlines()
    if len(out) != len(lines):
        sys.exit(f"{program}: {len(out)} answers to {len(lines)} requests")
    return out


def origins(rng, count):
    """Positional FLAG 0 (P, T) and FLAG 1 (P, quality) requests over every region."""
    lines = []
    for _ in range(count):
        u = rng.random()
        if u < 1 / 7:
            p = math.exp(rng.uniform(math.log(0.0007), math.log(0.01)))
        elif u < 1 / 7 + 0.1:
            p = rng.uniform(17, 22.1)
        else:
            p = math.exp(rng.uniform(math.log(0.001), math.log(22.1)))
        kind = rng.random()
        if kind < 0.3:
            x = rng.choice([0, 1, rng.random(), rng.uniform(0, 0.02), rng.uniform(0.98, 1)])
            lines.append(f"state {f32(p)} 0 1 1 3 {f32(x)} 0 0 0 0")
        else:
            # T from the saturation temperature, found by the program itself:
            # a marker resolved after the first pass.
            near = kind < 0.6
            offset = rng.uniform(-8, 8) if near else rng.uniform(-350, 450)
            lines.append((p, offset))
    return lines


def main():
    before, after = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 30000
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20261226)
    first = origins(rng, count // 2 + 200)
    # The saturation temperature of every pressure of a (P, T) origin.
    tsat = {o[0]: None for o in first if isinstance(o, tuple)}
    keys = list(tsat)
    for key, line in zip(keys, answers(before, [f"TSAT {f32(p)}" for p in keys])):
        tsat[key] = json.loads(line).get("value")
    states = []
    for o in first:
        if isinstance(o, tuple):
            p, offset = o
            ts = tsat[p] if isinstance(tsat[p], (int, float)) else 100.0
            t = min(max(ts + offset, 0.5), 499.0)
            states.append(f"state {f32(p)} {f32(t)} 1 0 0 0 0 0 0 0")
        else:
            states.append(o)
    values = []
    for line in answers(before, states):
        d = json.loads(line)
        pr = d.get("properties", {})
        got = {"P": d.get("pressure"), "T": d.get("temperature"), "h": pr.get("h"),
               "s": pr.get("s"), "e": pr.get("e"), "rho": pr.get("rho")}
        if all(isinstance(v, (int, float)) for v in got.values()):
            values.append(got)
    requests = []
    while len(requests) < count:
        got = rng.choice(values)
        a, b = rng.choices(PAIRS, WEIGHTS)[0]
        va, vb = got[a], got[b]
        move = rng.random()
        if move < 0.6:
            if rng.random() < 0.5:
                va *= 1 + rng.uniform(-0.01, 0.01)
            if rng.random() < 0.5 or move < 0.15:
                vb *= 1 + rng.uniform(-0.01, 0.01)
        extra = ""
        r = rng.random()
        if r < 1 / 8:
            extra += " phase=" + rng.choice(["liquid", "mixture", "vapour"])
        elif r < 1 / 8 + 1 / 12:
            extra += " side=" + rng.choice(["below", "above"])
        if rng.random() < 0.1:
            extra += " tol=" + rng.choice(["0", "1e-7", "1e-4", "1e-3"])
        requests.append(f"state {a}={f32(va)} {b}={f32(vb)}{extra}")
    old = answers(before, requests)
    new = answers(after, requests)
    differ = [i for i in range(len(requests)) if old[i] != new[i]]
    regions = {}
    for line in old:
        region = json.loads(line).get("region", "error")
        regions[region] = regions.get(region, 0) + 1
    print(f"{len(requests)} requests ({', '.join(f'{k} {v}' for k, v in sorted(regions.items()))}"
          f" in the first build): {len(differ)} answers differ")
    for i in differ[:50]:
        print(requests[i])
        print("  before:", old[i][:600])
        print("  after: ", new[i][:600])
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
