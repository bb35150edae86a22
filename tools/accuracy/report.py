"""Markdown for the accuracy report: number formats, tables, and the
replacement of generated blocks inside docs/accuracy.md."""

import math
import re


def fmt(x, digits=3):
    """A number in at most `digits` significant digits, '-' when undefined."""
    if x is None or (isinstance(x, float) and not math.isfinite(x)):
        return "-"
    if x == 0:
        return "0"
    magnitude = abs(x)
    if magnitude >= 1e5 or magnitude < 1e-3:
        return f"{x:.{digits - 1}e}"
    decimals = max(0, digits - 1 - int(math.floor(math.log10(magnitude))))
    return f"{x:.{decimals}f}"


def share(x):
    """A share in percent with one decimal."""
    if x is None or not math.isfinite(x):
        return "-"
    return f"{x:.1f}"


def table(header, rows):
    """A markdown table; each row a list of cells already formatted."""
    lines = ["| " + " | ".join(header) + " |", "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


BLOCK = re.compile(r"(<!-- generated:([\w-]+) -->\n)(.*?)(<!-- end:\2 -->)", re.S)


def splice(document, blocks):
    """The document with the text between each '<!-- generated:NAME -->' and
    '<!-- end:NAME -->' replaced by blocks[NAME]. Every name given must have
    its markers, and every marker pair its block, so that nothing is left stale."""
    found = set()

    def replace(match):
        name = match.group(2)
        if name not in blocks:
            raise KeyError(f"no generated content for the block '{name}'")
        found.add(name)
        return match.group(1) + blocks[name].rstrip("\n") + "\n" + match.group(4)

    result = BLOCK.sub(replace, document)
    missing = sorted(set(blocks) - found)
    if missing:
        raise KeyError("document lacks the markers of: " + ", ".join(missing))
    return result
