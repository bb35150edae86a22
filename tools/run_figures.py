#!/usr/bin/env python3
"""Measures what an iteration of each inverted FLAG costs, and how many tests the suite has and
how long CTest takes for them, and writes the figures into README.md, docs/guide.md and
docs/reliability.md between their marker lines, so that the documents state the costs of the
build at hand rather than of an older one. With --check it only says whether every marked block
is present and in the form this tool writes (exit status 1 if not); the figures themselves depend
on the machine and are not compared.

  tools/run_figures.py [--check] BUILD_DIR

An iteration's cost is taken from runs that never converge (a tolerance of -1), as the time of
10^6 iterations more, so that parsing, the start and the final evaluation cancel out. Each FLAG
is measured from several starts (liquid, vapour, mixture, a pair limited at a bound), and the
table gives the range over them, on one core of this machine.
"""
import re
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DOCUMENTS = [ROOT / "README.md", ROOT / "docs" / "guide.md", ROOT / "docs" / "reliability.md"]

PAIRS = {3: "density and enthalpy", 4: "density and P", 5: "density and T",
         6: "enthalpy and P", 7: "enthalpy and T"}

# Starts per FLAG: the known values and the start P and T, as keyword requests.
STARTS = {
    3: ["rho=900 h=700 P=5 T=150", "rho=5 h=2900 P=1 T=200", "rho=50 h=1500 P=3 T=230",
        "rho=500 h=3500 P=1 T=100"],
    4: ["rho=900 P=5 T=150", "rho=5 P=1 T=200", "rho=50 P=3 T=230"],
    5: ["rho=900 T=150 P=5", "rho=5 T=200 P=1", "rho=50 T=230 P=3"],
    6: ["h=700 P=5 T=150", "h=2900 P=1 T=200", "h=1500 P=3 T=230"],
    7: ["h=700 T=150 P=5", "h=2900 T=200 P=1", "h=1500 T=230 P=3"],
}
FEW, MANY, REPEATS = 1, 1000001, 2


def run_time(program, request, repeats):
    text = (request + "\n") * repeats
    best = None
    for _ in range(3):
        start = time.perf_counter()
        subprocess.run([program], input=text.encode(), stdout=subprocess.DEVNULL, check=False)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def iteration_costs(program):
    costs = {}
    for flag, starts in STARTS.items():
        per = []
        for start in starts:
            base = f"state flag={flag} {start} tol=-1"
            few = run_time(program, f"{base} maxiter={FEW}", REPEATS)
            many = run_time(program, f"{base} maxiter={MANY}", REPEATS)
            per.append(max(many - few, 0.0) / (REPEATS * (MANY - FEW)))
        costs[flag] = (min(per), max(per))
    return costs


def span(low, high, scale, unit):
    a, b = low * scale, high * scale

    def fmt(x):
        return f"{x:.2g}" if x < 10 else f"{x:.0f}"

    return f"{fmt(a)} {unit}" if fmt(a) == fmt(b) else f"{fmt(a)} to {fmt(b)} {unit}"


def duration(seconds):
    if seconds < 120:
        return f"{seconds:.0f} s"
    if seconds < 2 * 3600:
        return f"{seconds / 60:.0f} minutes"
    return f"{seconds / 3600:.1f} hours"


def blocks(costs, tests, suite_seconds):
    slowest = max(high for _, high in costs.values())
    table = ["| FLAG | known pair | one iteration | 1000 iterations | 10^6 iterations |",
             "|---|---|---|---|---|"]
    for flag, (low, high) in costs.items():
        table.append(f"| {flag} | {PAIRS[flag]} | {span(low, high, 1e6, 'us')} | "
                     f"{span(low, high, 1e6, 'ms')} | {span(low, high, 1e6, 's')} |")
    table.append("")
    table.append(f"So a maximum of 1000 answers within about {slowest * 1e3 * 1000:.2g} ms of "
                 f"iterations, and 2·10^9 iterations of the slowest start would take about "
                 f"{duration(slowest * 2e9)}.")
    words = ", ".join(f"FLAG {flag} {span(low, high, 1e6, 'us')}" for flag, (low, high) in costs.items())
    sentence = [f"Each iteration takes time ({words}, measured on one core by "
                f"tools/run_figures.py): a maximum of 1000 answers within about "
                f"{slowest * 1e3 * 1000:.2g} ms, and 2·10^9 iterations that never meet the "
                f"tolerance would run for about {duration(slowest * 2e9)}."]
    suite = [f"The suite has {tests} tests; CTest ran them in {suite_seconds:.0f} s side by side "
             f"on this machine (build not included)."]
    return {"iteration-costs": table, "iteration-sentence": sentence, "test-suite": suite}


def marker(name):
    return (re.compile(rf"^<!-- begin {name} \(tools/run_figures.py\) -->$", re.M),
            re.compile(rf"^<!-- end {name} -->$", re.M))


def replace(text, name, lines):
    begin, end = marker(name)
    b, e = begin.search(text), end.search(text)
    if not b or not e or e.start() < b.end():
        return text, False
    return text[:b.end()] + "\n" + "\n".join(lines) + "\n" + text[e.start():], True


def check():
    ok = True
    for document in DOCUMENTS:
        text = document.read_text()
        found = 0
        for name in ("iteration-costs", "iteration-sentence", "test-suite"):
            begin, end = marker(name)
            b, e = begin.search(text), end.search(text)
            if b and e and e.start() > b.end():
                found += 1
                body = text[b.end():e.start()]
                if name == "iteration-costs" and body.count("\n| ") != 6:
                    print(f"{document.name}: the {name} block is not a table of FLAG 3 to 7")
                    ok = False
        if found == 0:
            print(f"{document.name}: no block written by tools/run_figures.py")
            ok = False
    # A figure of iteration cost outside the blocks is one that can go stale.
    for document in DOCUMENTS:
        outside = document.read_text()
        for name in ("iteration-costs", "iteration-sentence", "test-suite"):
            outside, _ = replace(outside, name, [])
        if re.search(r"\b\d+ us (for|per) FLAG|\biteration costs about|\d+ tests in \d+ s", outside):
            print(f"{document.name}: a cost or test count outside the blocks of tools/run_figures.py")
            ok = False
    return 0 if ok else 1


def main(argv):
    if len(argv) >= 2 and argv[1] == "--check":
        return check()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = Path(argv[1])
    program = build / "h2oprops-eval"
    costs = iteration_costs(str(program))
    listing = subprocess.run(["ctest", "--test-dir", str(build), "-N"], capture_output=True,
                             text=True, check=True).stdout
    tests = int(re.search(r"Total Tests: (\d+)", listing).group(1))
    start = time.perf_counter()
    subprocess.run(["ctest", "--test-dir", str(build), "-j", str(max(2, len(__import__("os").sched_getaffinity(0))))],
                   stdout=subprocess.DEVNULL, check=False)
    suite_seconds = time.perf_counter() - start
    generated = blocks(costs, tests, suite_seconds)
    for document in DOCUMENTS:
        text = document.read_text()
        for name, lines in generated.items():
            text, _ = replace(text, name, lines)
        document.write_text(text)
    for line in generated["iteration-costs"]:
        print(line)
    print(generated["test-suite"][0])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
