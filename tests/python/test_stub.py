"""The type stub beside the module: the text tools/python_stub.py writes from
the module as built, so that it names every function, class and attribute."""

import ast
import os
import subprocess
import sys
import unittest

import h2oprops

SOURCE_DIR = os.environ.get("H2O_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))


class Stub(unittest.TestCase):
    def test_is_the_text_written_from_the_module(self):
        writer = os.path.join(SOURCE_DIR, "tools", "python_stub.py")
        written = subprocess.run([sys.executable, writer], capture_output=True, text=True,
                                 check=True).stdout
        with open(os.path.join(SOURCE_DIR, "python", "h2oprops.pyi"), encoding="ascii") as stub:
            kept = stub.read()
        self.assertEqual(kept, written,
                         "python/h2oprops.pyi is out of date: PYTHONPATH=build/python "
                         "/usr/bin/python3 tools/python_stub.py > python/h2oprops.pyi")

    def test_names_every_public_name(self):
        with open(os.path.join(SOURCE_DIR, "python", "h2oprops.pyi"), encoding="ascii") as stub:
            tree = ast.parse(stub.read())
        declared = {node.name for node in tree.body
                    if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
        public = {name for name in dir(h2oprops) if not name.startswith("_")}
        self.assertEqual(public - declared, set())


if __name__ == "__main__":
    unittest.main()
