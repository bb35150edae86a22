#!/usr/bin/env python3
"""Writes the fixed request file that CI gives to h2oprops-eval of every build
(g++, clang++, sanitizers) to show that all of them print the same bytes:
every correlation over a grid of its arguments, and a few thousand states of
every FLAG. Usage: tools/compare_requests.py BUILT_EVAL > tests/app/compare_requests.txt

The built program lists its correlations and their arguments, so the file
follows the catalogue without a copy of it here.
"""
import json
import subprocess
import sys

listing = subprocess.run([sys.argv[1], "-e", "correlations"], capture_output=True, text=True,
                         check=True).stdout.splitlines()
names = []
arity = {}
for line in listing:
    entry = json.loads(line)
    names.append(entry["name"])
    arity[entry["name"]] = len(entry["args"])

# Pressures (MPa) and temperatures (deg C) from below to above every range.
pressures = [-1, 0, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 3, 5, 7, 10,
             12.5, 15, 17, 17.87, 18, 19, 20, 21, 21.5, 22.09, 25, 30]
temperatures = [-10, 0, 10, 18, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 325,
                350, 357.6, 360, 365, 370, 374.15, 380, 400, 425, 450, 475, 500]
singles = sorted(set(pressures + temperatures))

lines = ["# Every correlation over a grid, then states of every FLAG (tools/compare_requests.py)."]
for name in names:
    if arity[name] == 1:
        lines += [f"{name} {x:g}" for x in singles]
    else:
        lines += [f"{name} {p:g} {t:g}" for p in pressures for t in temperatures]

# state P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE MAXITER
densities = [0.005, 0.01, 0.03, 0.1, 0.3, 1, 2, 5, 10, 20, 50, 100, 200, 322, 400, 500, 600, 700,
             800, 850, 900, 950, 1000, 1050, 1100]
enthalpies = [10, 50, 100, 200, 300, 420, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2200,
              2400, 2500, 2600, 2700, 2800, 2900, 3000, 3100, 3200]
# Where an iteration starts, and how far it may go.
starts = [(1, 100), (10, 300), (0.1, 50)]
fine_pressures = [0.002 + i * 0.43 for i in range(51)]
fine_temperatures = [18 + i * 8.64 for i in range(51)]
for p in pressures + fine_pressures:
    for t in temperatures + fine_temperatures:
        lines.append(f"state {p:g} {t:g} 1 0 0 0 0 0 0 0")
for flag, xs in ((1, pressures + fine_pressures), (2, temperatures + fine_temperatures)):
    for x in xs:
        for choice, values in ((0, [0]), (1, [1, 50, 500, 5]), (2, [500, 1500, 2600, 100]),
                               (3, [0, 0.3, 1, 0.7]), (4, [0.1, 0.9, 0.5]), (7, [1])):
            for v in values:
                p, t = (x, 0) if flag == 1 else (0, x)
                lines.append(f"state {p:g} {t:g} 2 {flag} {choice} {v:g} 0 0 0 0")
for rho in densities:
    for h in enthalpies:
        for (p, t), maximum in zip(starts, (60, 200, 20)):
            lines.append(f"state {p:g} {t:g} 1 3 0 0 {rho:g} {h:g} 1e-5 {maximum}")
for p0, t0 in starts:
    for rho in densities:
        for p in pressures:
            lines.append(f"state {p:g} {t0:g} 1 4 0 0 {rho:g} 0 1e-5 60")
        for t in temperatures:
            lines.append(f"state {p0:g} {t:g} 1 5 0 0 {rho:g} 0 1e-5 60")
    for h in enthalpies:
        for p in pressures:
            lines.append(f"state {p:g} {t0:g} 1 6 0 0 0 {h:g} 1e-5 60")
        for t in temperatures:
            lines.append(f"state {p0:g} {t:g} 1 7 0 0 0 {h:g} 1e-5 60")
print("\n".join(lines))
