"""The Python examples of README.md give what README shows."""

import doctest
import os
import re
import unittest

SOURCE_DIR = os.environ.get("H2O_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))


def interactive_blocks():
    """The fenced python blocks of README that are interactive sessions,
    in order (they share their names, as one session would)."""
    with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    blocks = re.findall(r"^```python\n(.*?)^```$", text, flags=re.M | re.S)
    return [block for block in blocks if block.startswith(">>>")]


class Readme(unittest.TestCase):
    def test_examples(self):
        blocks = interactive_blocks()
        self.assertGreaterEqual(len(blocks), 3)
        session = doctest.DocTestParser().get_doctest("\n".join(blocks), {}, "README.md",
                                                      "README.md", 0)
        runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
        runner.run(session)
        self.assertEqual(runner.failures, 0)


if __name__ == "__main__":
    unittest.main()
