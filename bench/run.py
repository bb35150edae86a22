#!/usr/bin/python3
"""Runs the benchmarks once and prints the tables of docs/performance.md: every
figure is a median of repetitions from this one run, and every ratio compares
two figures of it.

    /usr/bin/python3 bench/run.py [BUILD_FOLDER]          (default: build)

Build first with  cmake -S . -B build && cmake --build build -j8.
"""
import json
import platform
import subprocess
import sys
from pathlib import Path


def run(program, *arguments):
    out = subprocess.run([str(program), "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                          "--benchmark_min_time=0.05",
                          *arguments], check=True, capture_output=True, text=True).stdout
    data = json.loads(out)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"].replace(" ", "")] = b
    return data["context"], medians


def ns(b):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b["real_time"] * scale


def machine(context):
    cpu = ""
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return (f"{cpu or platform.processor()}, {context.get('num_cpus')} cores at "
            f"{context.get('mhz_per_cpu')} MHz, {platform.system()} {platform.release()}; "
            f"one core per benchmark; medians of 5 repetitions")


def main():
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("build")
    context, fits = run(build / "bench" / "h2oprops_bench", "--benchmark_filter=^(lineFit|stateFit)")
    _, states = run(build / "bench" / "h2oprops_bench", "--benchmark_filter=^solve")
    print("Machine:", machine(context))
    print()
    print("| correlation | fast ns | powl ns | powl / fast |")
    print("|---|---:|---:|---:|")
    names = []
    for key in fits:
        name = key.split("/")[1]
        if name not in names:
            names.append(name)
    for name in names:
        kind = "lineFit" if f"lineFit/{name}/fast" in fits else "stateFit"
        fast = ns(fits[f"{kind}/{name}/fast"])
        libm = ns(fits[f"{kind}/{name}/powl"])
        print(f"| {name} | {fast:.0f} | {libm:.0f} | {libm / fast:.1f} |")
    print()
    print("| state | iterations | computed / reused | fast us | powl us | landed us | "
          "landed / fast | powl / fast |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    seen = []
    for key in states:
        name = key.split("/")[1]
        if name in seen:
            continue
        seen.append(name)
        fast = states[f"solve/{name}/fast"]
        libm = states[f"solve/{name}/powl"]
        landed = states[f"solve/{name}/landed"]
        print(f"| {name} | {fast['iterations']:.0f} | {fast['computed']:.0f} / {fast['reused']:.0f} "
              f"(landed {landed['computed']:.0f}) | {ns(fast) / 1e3:.2f} | {ns(libm) / 1e3:.2f} | "
              f"{ns(landed) / 1e3:.2f} | {ns(landed) / ns(fast):.1f} | {ns(libm) / ns(fast):.1f} |")
    evaluator = build / "bench" / "h2oprops_eval_bench"
    if evaluator.exists():
        _, ev = run(evaluator)
        by = {key.split("/")[0]: b for key, b in ev.items()}
        whole = by["evalWhole"]["per_request"] * 1e9
        solving = by["evalSolving"]["per_request"] * 1e9
        writing = by["evalWriting"]["per_request"] * 1e9
        print()
        print("| h2oprops-eval, 10^5 state requests | us per request |")
        print("|---|---:|")
        print(f"| whole | {whole / 1e3:.2f} |")
        print(f"| reading (whole less the others) | {(whole - solving - writing) / 1e3:.2f} |")
        print(f"| solving | {solving / 1e3:.2f} |")
        print(f"| writing | {writing / 1e3:.2f} |")
        # FLAG 0 side by side: each format's writing and whole request against
        # the library's solve of the same states.
        us = {key.split("/iterations")[0]: b["per_request"] * 1e6 for key, b in ev.items()
              if key.startswith("flag0") and "per_request" in b}
        if us:
            solve = us["flag0Solve"]
            print()
            print("| h2oprops-eval, FLAG 0 | us per request | times the solve |")
            print("|---|---:|---:|")
            print(f"| library solve | {solve:.2f} | 1.0 |")
            print(f"| range warnings of the answer | {us['flag0Warnings']:.2f} | "
                  f"{us['flag0Warnings'] / solve:.2f} |")
            for arg, name in (("0", "JSON"), ("1", "CSV"), ("2", "text")):
                write, whole = us[f"flag0Write/{arg}"], us[f"flag0Whole/{arg}"]
                print(f"| writing, {name} | {write:.2f} | {write / solve:.2f} |")
                print(f"| whole request, {name} (read, solve, warnings, write) | {whole:.2f} | "
                      f"{whole / solve:.2f} |")
        # The same phases in rounds (blocks of the states through every phase
        # in a turning order): the ratios that hold on a drifting machine.
        rounds = next((b for key, b in ev.items() if key.startswith("flag0Rounds")), None)
        if rounds:
            solve = rounds["solve"]
            print()
            print("| h2oprops-eval, FLAG 0 in rounds | us per request | times the solve |")
            print("|---|---:|---:|")
            print(f"| library solve | {solve:.2f} | 1.0 |")
            for name, label in (("Json", "JSON"), ("Csv", "CSV"), ("Text", "text"),
                                ("KeywordJson", "JSON, keyword form")):
                if "write" + name not in rounds:
                    continue
                write, whole = rounds["write" + name], rounds["whole" + name]
                reading = whole - solve - write
                print(f"| writing, {label} | {write:.2f} | {write / solve:.2f} |")
                print(f"| whole request, {label} | {whole:.2f} | {whole / solve:.2f} |")
                print(f"| reading and the rest, {label} (whole less solve and writing) | "
                      f"{reading:.2f} | {reading / solve:.2f} |")
        # The whole request to a file descriptor: the stream's own buffer (a
        # write per answer of 1024 bytes or more) against the output blocks.
        to_file = {key.split("/iterations")[0]: b for key, b in ev.items()
                   if key.startswith("flag0WholeToFile")}
        if to_file:
            print()
            print("| h2oprops-eval, FLAG 0 to /dev/null | stream buffer, us | blocks, us | ratio |")
            print("|---|---:|---:|---:|")
            for arg, name in (("0", "JSON"), ("1", "CSV"), ("2", "text")):
                b = to_file.get(f"flag0WholeToFile/{arg}")
                if b:
                    print(f"| whole request, {name} | {b['streamBuffer']:.2f} | {b['blocks']:.2f} | "
                          f"{b['blocks'] / b['streamBuffer']:.3f} |")
    powl = build / "bench" / "h2oprops_count_powl"
    if powl.exists():
        print()
        print("powl calls per state (this build's default power):")
        print(subprocess.run([str(powl)], check=True, capture_output=True, text=True).stdout)


if __name__ == "__main__":
    main()
