"""The package as cmake --install leaves it under a prefix: in that prefix's
site-packages folder with its stub, imported from an empty folder."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BINARY_DIR = os.environ.get("H2O_BINARY_DIR", "")
CMAKE = os.environ.get("H2O_CMAKE", "cmake")
# Where the build installs the module under its prefix.
SITE = os.environ.get("H2O_PYTHON_INSTALL_DIR", "lib/python%d.%d/dist-packages"
                      % sys.version_info[:2])


@unittest.skipUnless(BINARY_DIR, "H2O_BINARY_DIR names no build folder")
class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="h2oprops-python-install-")
        cls.prefix = os.path.join(cls.root, "prefix")
        run = subprocess.run([CMAKE, "--install", BINARY_DIR, "--prefix", cls.prefix],
                             capture_output=True, text=True, check=False)
        if run.returncode != 0:
            shutil.rmtree(cls.root)
            raise AssertionError("cmake --install failed:\n" + run.stdout + run.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def test_package_and_stub_in_site_packages(self):
        package = os.path.join(self.prefix, SITE, "h2oprops")
        names = os.listdir(package)
        for name in ("__init__.py", "__init__.pyi", "lines.py", "charts.py", "tables.py",
                     "command.py", "_version.py"):
            self.assertIn(name, names)
        self.assertEqual(len([n for n in names if n.startswith("_h2oprops.") and
                              n.endswith(".so")]), 1, names)

    def test_imported_from_an_empty_folder(self):
        empty = os.path.join(self.root, "empty")
        os.mkdir(empty)
        environment = {"PATH": os.environ.get("PATH", ""),
                       "PYTHONPATH": os.path.join(self.prefix, SITE),
                       "PYTHONDONTWRITEBYTECODE": "1"}
        # A sanitizer tree's module needs its runtime preloaded.
        for name in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                environment[name] = os.environ[name]
        program = ("import h2oprops\n"
                   "print(h2oprops.__file__)\n"
                   "s = h2oprops.state(flag=6, P=1.0, h=2900.0)\n"
                   "print(s.region.name, s.temperature, h2oprops.TSAT(0.101325)[0])\n")
        run = subprocess.run([sys.executable, "-c", program], cwd=empty, env=environment,
                             capture_output=True, text=True, check=True)
        where, values = run.stdout.splitlines()
        self.assertEqual(where, os.path.join(self.prefix, SITE, "h2oprops", "__init__.py"))
        self.assertEqual(values, "SUPERHEATED 230.31729 99.9934")
        # h2oprops-chart finds the package under its own prefix.
        chart = os.path.join(self.prefix, "bin", "h2oprops-chart")
        environment.pop("PYTHONPATH")
        run = subprocess.run([chart, "table", "saturation-pressure", "-P", "1", "-f", "csv"],
                             cwd=empty, env=environment, capture_output=True, text=True,
                             check=True)
        self.assertEqual(run.stdout.splitlines()[1].split(",")[:2], ["1", "179.9248"])
        self.assertTrue(os.path.exists(os.path.join(self.prefix, "share", "man", "man1",
                                                    "h2oprops-chart.1")))


if __name__ == "__main__":
    unittest.main()
