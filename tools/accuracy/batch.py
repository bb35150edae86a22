"""Our values: requests fed through h2oprops-eval, one process per chunk."""

import hashlib
import json
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor


def number(x):
    """A float as h2oprops-eval reads it back to the same float (repr is the
    shortest decimal of the double; the program rounds it to float once)."""
    return repr(float(x))


def state_request(P, T, flag, choice=0, value=0.0, rho=0.0, h=0.0, tolerance=0.0, maximum=0):
    """One positional state request: P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE MAXITER.
    VOLUME is 1 m^3, which leaves every intensive value as it is."""
    fields = [number(P), number(T), "1", str(int(flag)), str(int(choice)), number(value)]
    fields += [number(rho), number(h), number(tolerance), str(int(maximum))]
    return "state " + " ".join(fields)


def correlation_request(name, *args):
    return " ".join([name] + [number(a) for a in args])


class Evaluator:
    """Runs lists of requests through the batch program. Each chunk of
    requests goes through one process; chunks run side by side."""

    def __init__(self, program, workers=None, chunk=2000):
        if not os.access(program, os.X_OK):
            raise FileNotFoundError(
                f"{program} is not an executable; build it with "
                "'cmake -S . -B build && cmake --build build --target h2oprops-eval'"
            )
        self.program = program
        self.workers = workers or max(1, min(8, (os.cpu_count() or 2) // 2))
        self.chunk = chunk
        # Every request and every answer, in the order asked: what the report
        # was made from on the program's side.
        self.digest = hashlib.sha256()

    def note(self, text):
        """Adds text that the report depends on to the digest."""
        self.digest.update(text.encode())

    def _run(self, lines):
        done = subprocess.run(
            [self.program], input="\n".join(lines) + "\n", capture_output=True, text=True, check=False
        )
        answers = [json.loads(line) for line in done.stdout.splitlines()]
        if len(answers) != len(lines):
            raise RuntimeError(
                f"{self.program} answered {len(answers)} of {len(lines)} requests: {done.stderr.strip()}"
            )
        for line, answer in zip(lines, answers):
            if "error" in answer:
                raise RuntimeError(f"{self.program} refused '{line}': {answer['error']}")
        return answers, done.stdout

    def run(self, lines):
        """The JSON answer of every request, in order."""
        lines = list(lines)
        if not lines:
            return []
        chunks = [lines[i : i + self.chunk] for i in range(0, len(lines), self.chunk)]
        with ThreadPoolExecutor(self.workers) as pool:
            parts = list(pool.map(self._run, chunks))
        for chunk, (_, text) in zip(chunks, parts):
            self.note("\n".join(chunk) + "\n")
            self.note(text)
        return [answer for part, _ in parts for answer in part]

    def values(self, requests):
        """The value of each correlation request."""
        return [answer["value"] if answer["value"] is not None else float("nan") for answer in self.run(requests)]
