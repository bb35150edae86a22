#!/usr/bin/env python3
"""Writes the request corpus that every platform's h2oprops-eval answers for
script/cross-check, which compares the answers byte for byte with those of
the x86-64 build: every correlation over a grid of its arguments from below to
above its range, states of every FLAG in both forms (the ten numbers of the
dialogue, and keywords with both methods and every phase), and requests that
are refused. Deterministic, about 110 000 lines.

    tools/platform_requests.py BUILT_EVAL > requests.txt

The built program lists its correlations and their ranges, so the grid
follows the catalogue without a copy of it here.
"""
import json
import math
import random
import struct
import subprocess
import sys


def f32(x):
    """The shortest text of x rounded to a float."""
    return repr(struct.unpack("f", struct.pack("f", float(x)))[0])


def spread(lower, upper, count, rng):
    """count arguments over [lower, upper] widened by a fifth each way: a
    log grid for a positive range that spans a decade, a linear one otherwise,
    the two ends and values just inside and outside them, and random points."""
    width = upper - lower
    lo, hi = lower - 0.2 * width, upper + 0.2 * width
    points = [lower, upper, lower * (1 - 1e-7), upper * (1 + 1e-7), lower * (1 + 1e-7),
              upper * (1 - 1e-7), 0.0, -1.0]
    logarithmic = lower > 0 and upper / lower > 10
    grid = count - len(points) - count // 4
    for i in range(grid):
        s = i / (grid - 1)
        if logarithmic:
            points.append(math.exp(math.log(lower / 1.5) + s * math.log(upper * 1.5 / (lower / 1.5))))
        else:
            points.append(lo + s * (hi - lo))
    while len(points) < count:
        points.append(rng.uniform(lo, hi))
    return [f32(x) for x in points]


def main():
    rng = random.Random(30)
    listing = subprocess.run([sys.argv[1], "-e", "correlations"], capture_output=True, text=True,
                             check=True).stdout.splitlines()
    out = ["# Every correlation over a grid, states of every FLAG, refusals (tools/platform_requests.py)."]
    for line in listing:
        entry = json.loads(line)
        args = entry["args"]
        if len(args) == 1:
            for x in spread(args[0]["lower"], args[0]["upper"], 1000, rng):
                out.append(f"{entry['name']} {x}")
        else:
            first = spread(args[0]["lower"], args[0]["upper"], 50, rng)
            second = spread(args[1]["lower"], args[1]["upper"], 50, rng)
            out += [f"{entry['name']} {a} {b}" for a in first for b in second]

    def pressure():
        return f32(math.exp(rng.uniform(math.log(0.0005), math.log(30))))

    def temperature():
        return f32(rng.uniform(-10, 520))

    def density():
        return f32(math.exp(rng.uniform(math.log(0.002), math.log(1100))))

    def enthalpy():
        return f32(rng.uniform(-50, 3300))

    # The ten numbers: P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE MAXITER.
    for _ in range(4000):
        out.append(f"state {pressure()} {temperature()} 1 0 0 0 0 0 0 0")
    for flag in (1, 2):
        for _ in range(1500):
            choice = rng.choice([0, 1, 2, 3, 4, 7])
            value = {0: 0, 1: math.exp(rng.uniform(-3, 7)), 2: rng.uniform(50, 2900),
                     3: rng.uniform(-0.1, 1.1), 4: rng.uniform(-0.1, 1.1), 7: 1}[choice]
            p, t = (pressure(), 0) if flag == 1 else (0, temperature())
            out.append(f"state {p} {t} {f32(rng.uniform(0.5, 3))} {flag} {choice} {f32(value)} 0 0 0 0")
    for flag in range(3, 8):
        for _ in range(1500):
            rho = density() if flag in (3, 4, 5) else 0
            h = enthalpy() if flag in (3, 6, 7) else 0
            tol = rng.choice(["1e-5", "1e-6", "1e-4"])
            maxit = rng.choice([1, 5, 20, 60, 200])
            out.append(f"state {pressure()} {temperature()} 1 {flag} 0 0 {rho} {h} {tol} {maxit}")
    # Keywords, both methods, and the phases the bracketed search takes.
    known = {3: ("rho", "h"), 4: ("rho", "P"), 5: ("rho", "T"), 6: ("h", "P"), 7: ("h", "T")}
    draw = {"rho": density, "h": enthalpy, "P": pressure, "T": temperature}
    for flag, names in known.items():
        for method in ("newton", "bracketed"):
            for _ in range(1200):
                words = [f"flag={flag}"] + [f"{n}={draw[n]()}" for n in names]
                words.append(f"method={method}")
                if method == "bracketed" and rng.random() < 0.4:
                    words.append("phase=" + rng.choice(["liquid", "mixture", "vapour"]))
                if rng.random() < 0.3:
                    words.append(f"tol={rng.choice(['1e-5', '1e-7', '0.001'])}")
                if rng.random() < 0.3:
                    words.append(f"maxiter={rng.choice([3, 30, 100])}")
                out.append("state " + " ".join(words))
    # Refusals: unknown names, bad numbers and counts, bad FLAG and choices.
    bad = ["TSAT", "TSAT x", "TSAT 1 2", "HFSUB 1", "NOSUCH 1", "TSAT 1e99", "TSAT 1e-60",
           "TSAT inf", "TSAT nan", "TSAT 0x10", "TSAT 1,5", "TSAT --1", "TSAT +1", "TSAT .",
           "state", "state 1 2 3", "state 1 100 1 9 0 0 0 0 0 0", "state 1 100 1 -1 0 0 0 0 0 0",
           "state 1 100 1 1.5 0 0 0 0 0 0", "state flag=3 rho=1", "state flag=3 rho=1 h=1 method=x",
           "state flag=6 h=2000 P=1 phase=solid method=bracketed", "state flag=0 P=1 T=100 method=newton",
           "state flag=8 P=1", "state flag=6 h=2000 P=1 h=3", "state flag=6 h=abc P=1",
           "state P=1 T=100", "state flag=0 P=1 T=100 Z=3", "fields 1", "correlations x",
           "x" * 300, "state flag=0 P=1e40 T=100", "state 1 100 1 2 9 0 0 0 0 0"]
    for text in bad:
        out += [text] * 30
    out += ["fields", "correlations"] * 5
    print("\n".join(out))


if __name__ == "__main__":
    main()
