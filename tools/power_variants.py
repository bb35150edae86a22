#!/usr/bin/python3
"""Builds the batch front end with both powers, g++ and clang++, at -O0, -O2
and -O3, sends every build the same requests (every correlation over a grid in
and out of range, and states of every FLAG) and compares the answers byte for
byte. Exits with 1 if any build answers differently from the first.

    /usr/bin/python3 tools/power_variants.py [BUILD_FOLDER]    (default build/variants)
"""
import math
import os
import random
import struct
import subprocess
import sys
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
ONE = ["PSAT", "TSAT", "DPDT", "DTDP", "VF", "HF", "SF", "DF", "CPF", "VISCF", "DVFDP", "DHFDP",
       "DSFDP", "VG", "HG", "SG", "DG", "CPG", "VISCG", "DVGDP", "DHGDP", "DSGDP"]
TWO = ["VFSUB", "HFSUB", "SFSUB", "DFSUB", "CPFSUB", "DHFSUBDP", "DHFSUBDT", "DDFSUBDP",
       "DDFSUBDT", "DSFSUBDP", "DSFSUBDT", "VGSUB", "HGSUB", "SGSUB", "DGSUP", "CPGSUB",
       "DHGSUBDP", "DHGSUBDT", "DDGSUPDP", "DDGSUPDT", "DSGSUBDP", "DSGSUBDT"]
VARIANTS = [(cxx, opt, power) for cxx in ("g++", "clang++") for opt in ("-O0", "-O2", "-O3")
            for power in ("fast", "libm")]


def f32(x):
    return repr(struct.unpack("f", struct.pack("f", float(x)))[0])


def requests():
    rng = random.Random(1010)
    out = []
    for name in ONE:
        for x in [0.0015, 0.002, 0.0021, 21.49, 21.5, 21.51, 18, 373, 450] + \
                 [math.exp(rng.uniform(-7, 3.2)) for _ in range(300)] + \
                 [rng.uniform(10, 380) for _ in range(100)]:
            out.append(f"{name} {f32(x)}")
    for name in TWO:
        for _ in range(400):
            p = math.exp(rng.uniform(math.log(0.001), math.log(25)))
            out.append(f"{name} {f32(p)} {f32(rng.uniform(0, 500))}")
    for _ in range(4000):
        flag = rng.choice([0, 0, 1, 2, 3, 4, 5, 6, 7])
        choice = rng.choice([0, 1, 2, 3, 4]) if flag in (1, 2) else 0
        value = {0: 0.0, 1: math.exp(rng.uniform(-2, 6.9)), 2: rng.uniform(100, 2800),
                 3: rng.uniform(0, 1), 4: rng.uniform(0, 1)}[choice]
        p = math.exp(rng.uniform(math.log(0.0015), math.log(24)))
        t = rng.uniform(10, 470)
        rho = math.exp(rng.uniform(math.log(0.05), math.log(1050))) if flag in (3, 4, 5) else 0
        h = rng.uniform(-10, 3100) if flag in (3, 6, 7) else 0
        tol, maxit = ("1e-6", rng.choice([1, 10, 200])) if flag >= 3 else ("0", 0)
        out.append(f"state {f32(p)} {f32(t)} 1 {flag} {choice} {f32(value)} {f32(rho)} {f32(h)} "
                   f"{tol} {maxit}")
    return ("\n".join(out) + "\n").encode()


def build(folder, cxx, opt, power):
    out = folder / f"{cxx}{opt}-{power}"
    subprocess.run(["cmake", "-S", str(TOP), "-B", str(out), "-DCMAKE_BUILD_TYPE=None",
                    f"-DCMAKE_CXX_COMPILER={cxx}", f"-DCMAKE_CXX_FLAGS={opt}",
                    f"-DH2O_POWER={power}", "-DBUILD_TESTING=OFF", "-DH2O_BUILD_BENCHMARKS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(out), "-j8", "--target", "h2oprops-eval"], check=True,
                   stdout=subprocess.DEVNULL)
    return out / "h2oprops-eval"


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else TOP / "build" / "variants"
    text = requests()
    reference = None
    differing = 0
    for cxx, opt, power in VARIANTS:
        program = build(folder, cxx, opt, power)
        answers = subprocess.run([str(program)], input=text, capture_output=True).stdout
        name = f"{cxx} {opt} {power}"
        if reference is None:
            reference = (name, answers)
            print(f"{name}: {len(answers.splitlines())} answers, the reference")
            continue
        lines = [i for i, (a, b) in enumerate(zip(reference[1].splitlines(), answers.splitlines()))
                 if a != b]
        same = not lines and len(answers) == len(reference[1])
        differing += 0 if same else 1
        print(f"{name}: " + ("identical" if same else f"{len(lines)} answers differ from "
                             f"{reference[0]}, first at request {lines[0] + 1 if lines else '?'}"))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
