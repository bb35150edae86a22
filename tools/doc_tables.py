#!/usr/bin/env python3
"""Writes the field table and the correlation table of h2oprops-eval into README.md and the
manual page, between their marker lines, from what the program itself answers to `fields` and
`correlations`; with --check it only says whether they are current (exit status 1 if not).

  tools/doc_tables.py [--check] PATH/TO/h2oprops-eval
"""
import csv
import io
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
README = ROOT / "README.md"
MANUAL = ROOT / "docs" / "man" / "h2oprops-eval.1"


def rows(program, request):
    out = subprocess.run([program, "--format", "csv", "-e", request], check=True,
                         capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(out)))


def place(field):
    if field["screen"] == "0":
        return ""
    text = f"screen {field['screen']} row {field['row']}"
    if field["label"]:
        text += ": " + field["label"]
    if field["column"]:
        text += ", " + field["column"]
    return text


def path(field):
    return (field["group"] + "." if field["group"] else "") + field["name"]


def markdown_fields(fields):
    out = ["| member | unit | shown on |", "|---|---|---|"]
    for f in fields:
        out.append(f"| `{path(f)}` | {f['unit']} | {place(f)} |")
    return out


def markdown_correlations(table):
    out = ["| name | gives | unit | of | valid range |", "|---|---|---|---|---|"]
    for c in table:
        out.append(f"| `{c['name']}` | {c['quantity']} | {c['unit']} | {c['args']} | {c['range']} |")
    return out


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def roff_fields(fields):
    out = []
    for f in fields:
        out += [".TP", ".B " + roff(path(f)),
                roff("; ".join(x for x in [f["unit"] or "no unit", place(f)] if x))]
    return out


def roff_correlations(table):
    out = []
    for c in table:
        unit = f" [{c['unit']}]" if c["unit"] else ""
        out += [".TP", f".BI {c['name']} \" {roff(c['args'])}\"",
                roff(f"{c['quantity']}{unit}; {c['range']}")]
    return out


def replaced(text, begin, end, lines):
    head, sep, rest = text.partition(begin + "\n")
    if not sep:
        sys.exit(f"doc_tables: no line '{begin}'")
    _, sep, tail = rest.partition(end + "\n")
    if not sep:
        sys.exit(f"doc_tables: no line '{end}'")
    return head + begin + "\n" + "\n".join(lines) + "\n" + end + "\n" + tail


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) != 1:
        sys.exit(__doc__)
    fields = rows(args[0], "fields")
    table = rows(args[0], "correlations")
    markdown = {"fields": markdown_fields(fields), "correlations": markdown_correlations(table)}
    manual = {"fields": roff_fields(fields), "correlations": roff_correlations(table)}
    stale = []
    for file, blocks, begin, end in [
        (README, markdown, "<!-- begin {} (tools/doc_tables.py) -->", "<!-- end {} -->"),
        (MANUAL, manual, '.\\" begin {} (tools/doc_tables.py)', '.\\" end {}'),
    ]:
        old = file.read_text()
        new = old
        for name, lines in blocks.items():
            new = replaced(new, begin.format(name), end.format(name), lines)
        if new != old:
            stale.append(str(file.relative_to(ROOT)))
            if not check:
                file.write_text(new)
    if check and stale:
        print("doc_tables: not current: " + ", ".join(stale) +
              " (run tools/doc_tables.py build/h2oprops-eval)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
