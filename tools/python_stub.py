"""Writes the type stub of the Python module h2oprops from the module itself.

    PYTHONPATH=build/python /usr/bin/python3 tools/python_stub.py > python/h2oprops.pyi

The stub is kept in the tree and installed beside the module, so that editors
complete the names and show their units; the module's tests check that it is
the text this writes.
"""

import re
import sys
import textwrap

import h2oprops

COMMENT = "# Type stub of the module h2oprops, written by tools/python_stub.py."

IMPORTS = '''\
import enum
from collections.abc import Sequence
from typing import Any, Literal, overload

import numpy as np
from numpy.typing import ArrayLike, NDArray

Real = float | int | np.floating[Any] | np.integer[Any]
Integer = int | np.integer[Any]
'''

# The keywords of state() and states() with their kinds, in the order their
# docstring lists them.
KEYWORDS = ["P", "T", "V", "rho", "h", "x", "void", "tol", "maxiter"]

# Attribute types from the first words of their docstrings.
TYPES = [
    ("float32 array", "NDArray[np.float32]"),
    ("int32 array", "NDArray[np.int32]"),
    ("bool array", "NDArray[np.bool_]"),
    ("str array", "NDArray[np.str_]"),
    ("uint16 array", "NDArray[np.uint16]"),
    ("float32", "np.float32"),
    ("int", "int"),
    ("bool", "bool"),
    ("str", "str"),
    ("tuple of str", "tuple[str, ...]"),
    ("Region", "Region"),
    ("Properties", "Properties"),
    ("Derivatives", "Derivatives"),
    ("Transport", "Transport"),
    ("PropertyArrays", "PropertyArrays"),
    ("DerivativeArrays", "DerivativeArrays"),
    ("TransportArrays", "TransportArrays"),
]


def attribute_type(doc):
    head = re.split("[,:;]", doc, maxsplit=1)[0].strip()
    for words, annotation in TYPES:
        if head == words:
            return annotation
    raise SystemExit("no type for an attribute documented as %r" % doc)


def docstring(text, indent):
    pad = " " * indent
    lines = []
    for line in text.strip().splitlines():
        # The docstrings of attributes are one long line each.
        lines += textwrap.wrap(line, 92 - indent) if len(line) > 92 - indent else [line]
    body = "\n".join((pad + line).rstrip() for line in lines)
    return '%s"""%s"""' % (pad, body.lstrip()) if len(lines) == 1 else \
        '%s"""%s\n%s"""' % (pad, body.lstrip(), pad)


def correlations():
    out = []
    for name in sorted(n for n in dir(h2oprops) if n.isupper()):
        function = getattr(h2oprops, name)
        signature = function.__doc__.splitlines()[0]
        arguments = re.match(r"\w+\(([^)]*)\)", signature).group(1).split(", ")
        scalar = ", ".join("%s: Real" % a for a in arguments)
        array = ", ".join("%s: ArrayLike" % a for a in arguments)
        out.append("@overload\ndef %s(%s) -> tuple[np.float32, str]: ..." % (name, scalar))
        out.append("@overload\ndef %s(%s) -> tuple[NDArray[np.float32], NDArray[np.str_]]:\n%s"
                   % (name, array, docstring(function.__doc__, 4)))
    return out


def calculations():
    out = []
    for name, result, partial, real, integer in [
            ("state", "State", "PartialState", "Real", "Integer"),
            ("states", "StateArrays", "PartialStates", "ArrayLike", "ArrayLike")]:
        keywords = ", ".join(["%s: %s = ..." % (k, integer if k == "maxiter" else real)
                              for k in KEYWORDS] + [
            'method: Literal["newton", "bracketed"] = ...',
            'phase: Literal["liquid", "mixture", "vapour"] = ...'])
        out.append("@overload\ndef %s(flag: Integer, *, %s, fields: None = ...) -> %s: ..."
                   % (name, keywords, result))
        out.append("@overload\ndef %s(flag: Integer, *, %s, fields: str | Sequence[str]) -> %s:"
                   "\n%s" % (name, keywords, partial,
                             docstring(getattr(h2oprops, name).__doc__, 4)))
    return out


def partial_class(cls):
    return "\n".join(["class %s:" % cls.__name__, docstring(cls.__doc__, 4),
                      "    def __getattr__(self, name: str) -> Any: ...",
                      "    def as_dict(self) -> dict[str, Any]: ..."])


def region():
    lines = ["class Region(enum.IntEnum):", docstring(h2oprops.Region.__doc__, 4)]
    lines += ["    %s = %d" % (member.name, member.value) for member in h2oprops.Region]
    return "\n".join(lines)


def record_class(cls):
    lines = ["class %s:" % cls.__name__, docstring(cls.__doc__, 4)]
    for name, member in cls.__dict__.items():
        if isinstance(member, property):
            lines.append("    @property\n    def %s(self) -> %s:\n%s"
                         % (name, attribute_type(member.__doc__), docstring(member.__doc__, 8)))
    lines.append("    def as_dict(self) -> dict[str, Any]: ...")
    return "\n".join(lines)


def main():
    parts = [COMMENT + "\n" + docstring(h2oprops.__doc__, 0), IMPORTS.rstrip("\n"), region()]
    parts += [record_class(getattr(h2oprops, name)) for name in
              # Each class after those its attributes name.
              ["Properties", "Derivatives", "Transport", "State",
               "PropertyArrays", "DerivativeArrays", "TransportArrays", "StateArrays"]]
    parts += [partial_class(getattr(h2oprops, name)) for name in ["PartialState", "PartialStates"]]
    parts += calculations() + correlations()
    sys.stdout.write("\n\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
