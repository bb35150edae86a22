#!/usr/bin/env python3
"""How often each extended type gives another float than the x87 type: builds
h2oprops-eval with H2O_EXTENDED forced to binary128, double-double and double
(in BUILD_FOLDER/NAME), sends every build and build/ (the hardware type) the
same random requests (correlations over their ranges and beyond, states of
every FLAG with both methods) and counts the stored values (every number of
every answer) that differ bit for bit as floats, and the answers they are in.

    python3 tools/type_agreement.py [BUILD_FOLDER] [STATES] [CORRELATIONS]
        (defaults build/types, 120000, 1000000)
"""
import json
import math
import os
import random
import struct
import subprocess
import sys
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
TYPES = ["binary128", "double-double", "double"]


def f32(x):
    return repr(struct.unpack("f", struct.pack("f", float(x)))[0])


def requests(states, correlations, listing):
    rng = random.Random(10_000_000)
    out = []
    entries = [json.loads(line) for line in listing]
    for _ in range(correlations):
        entry = rng.choice(entries)
        args = []
        for arg in entry["args"]:
            lo, hi = arg["lower"], arg["upper"]
            w = hi - lo
            x = math.exp(rng.uniform(math.log(lo), math.log(hi))) if lo > 0 and rng.random() < 0.5 \
                else rng.uniform(lo - 0.1 * w, hi + 0.1 * w)
            args.append(f32(x))
        out.append(entry["name"] + " " + " ".join(args))
    known = {3: ("rho", "h"), 4: ("rho", "P"), 5: ("rho", "T"), 6: ("h", "P"), 7: ("h", "T")}
    draw = {"rho": lambda: math.exp(rng.uniform(math.log(0.01), math.log(1050))),
            "h": lambda: rng.uniform(10, 3200),
            "P": lambda: math.exp(rng.uniform(math.log(0.002), math.log(24))),
            "T": lambda: rng.uniform(10, 480)}
    for _ in range(states):
        flag = rng.choice(range(8))
        if flag == 0:
            out.append(f"state flag=0 P={f32(draw['P']())} T={f32(draw['T']())}")
        elif flag in (1, 2):
            name = "P" if flag == 1 else "T"
            out.append(f"state flag={flag} {name}={f32(draw[name]())} x={f32(rng.uniform(0, 1))}")
        else:
            words = [f"{n}={f32(draw[n]())}" for n in known[flag]]
            method = rng.choice(["newton", "bracketed"])
            out.append(f"state flag={flag} " + " ".join(words) + f" method={method}")
    return ("\n".join(out) + "\n").encode()


def numbers(obj, into):
    if isinstance(obj, dict):
        for v in obj.values():
            numbers(v, into)
    elif isinstance(obj, list):
        for v in obj:
            numbers(v, into)
    elif isinstance(obj, (int, float)) and not isinstance(obj, bool):
        into.append(struct.pack("f", float(obj)))
    elif obj is None:
        into.append(b"null")
    return into


def build(folder, kind):
    tree = folder / kind
    subprocess.run(["cmake", "-S", str(TOP), "-B", str(tree), f"-DH2O_EXTENDED={kind}",
                    "-DBUILD_TESTING=OFF", "-DH2O_BUILD_PYTHON=OFF", "-DH2O_BUILD_BENCHMARKS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(tree), "-j8", "--target", "h2oprops-eval"], check=True,
                   stdout=subprocess.DEVNULL)
    return tree / "h2oprops-eval"


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else TOP / "build/types")
    states = int(sys.argv[2]) if len(sys.argv) > 2 else 120000
    correlations = int(sys.argv[3]) if len(sys.argv) > 3 else 1000000
    reference = TOP / "build/h2oprops-eval"
    listing = subprocess.run([str(reference), "-e", "correlations"], capture_output=True, text=True,
                             check=True).stdout.splitlines()
    text = requests(states, correlations, listing)
    base = subprocess.run([str(reference)], input=text, capture_output=True).stdout.splitlines()
    base_numbers = None
    for kind in TYPES:
        answers = subprocess.run([str(build(folder, kind))], input=text, capture_output=True).stdout.splitlines()
        values = differing_values = differing_answers = 0
        examples = []
        for request, a, b in zip(text.splitlines(), base, answers):
            if a == b:
                # Counted without parsing: the same bytes are the same values.
                values += a.count(b",") + 1 if base_numbers is None else 0
                continue
            na, nb = numbers(json.loads(a), []), numbers(json.loads(b), [])
            differing_answers += 1
            differing_values += sum(x != y for x, y in zip(na, nb)) + abs(len(na) - len(nb))
            if len(examples) < 3:
                examples.append(request.decode())
        if base_numbers is None:
            base_numbers = sum(len(numbers(json.loads(a), [])) for a in base)
        print(f"{kind}: {differing_values} of {base_numbers} stored values differ from x87, "
              f"in {differing_answers} of {len(base)} answers")
        for e in examples:
            print(f"  {e}")


if __name__ == "__main__":
    main()
