#!/usr/bin/env python3
"""The page in a real browser: headless Chromium opens build-web/ from a local server, enters
a table of requests of every FLAG with both methods, refusals and correlations through the
forms, and compares every value the page shows (each element with a data-field) with the
answer of h2oprops-eval, bit for bit as the %.9g text of the float. Checks too that the page
logs no error to its console, that the address holds the request (a link gives the same
answer, the back button walks the answers), that the page keeps working with the server gone,
that it fits a phone's width, that a state can be entered by keyboard alone, and that the
module answers a corpus of requests byte for byte as h2oprops-eval does.

  browser_test.py --site build-web --eval build/h2oprops-eval [--speed NATIVE...]

With --speed it times the page's array call for 10^5 FLAG 0 states and the native programs
given (web/speed.cpp) on the same states in the same run, checks that all of them computed
the same bits, and times a state answered through the form, drawing included.

The browser is chromium on PATH or H2O_CHROMIUM, its driver chromedriver or H2O_CHROMEDRIVER.
Where the browser cannot start, the test says so in one line and passes.
"""
import argparse
import functools
import http.server
import json
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
from fractions import Fraction
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# ---- what is entered -------------------------------------------------------------------------

# States entered in the form: what it is, FLAG (or the name of a pair without one, asked without
# flag= and solved by the bracketed search alone), the inputs by their id (start-P and start-T
# are the start values of an iteration; mixture picks the mixture value of FLAG 1 and 2, side the
# side of the bracketed search), method, phase. Submitted alternately by the button and by Enter
# in the last input.
STATES = [
    ("superheated from P and T", 0, {"P": "1", "T": "200"}, None, ""),
    ("subcooled, with a volume", 0, {"P": "10", "T": "300", "V": "2.5"}, None, ""),
    ("P and T beyond the fits' ranges", 0, {"P": "30", "T": "500"}, None, ""),
    ("saturated at P", 1, {"P": "2"}, None, ""),
    ("saturated at P, quality", 1, {"P": "1", "mixture": "x", "x": "0.5"}, None, ""),
    ("saturated at T, density", 2, {"T": "150", "mixture": "rho", "rho": "100"}, None, ""),
    ("saturated at T, void fraction", 2, {"T": "200", "mixture": "void", "void": "0.3"}, None, ""),
    ("rho and h by Newton from a start", 3,
     {"rho": "5", "h": "2900", "start-P": "1", "start-T": "200"}, "newton", ""),
    ("rho and h, bracketed vapour", 3, {"rho": "5", "h": "2900"}, "bracketed", "vapour"),
    ("rho and P by Newton", 4, {"rho": "900", "P": "5"}, "newton", ""),
    ("rho and P, bracketed", 4, {"rho": "50", "P": "3"}, "bracketed", ""),
    ("rho and T, tolerance and maximum", 5,
     {"rho": "900", "T": "150", "tol": "1e-8", "maxiter": "50"}, "newton", ""),
    ("rho and T, bracketed liquid", 5, {"rho": "900", "T": "150"}, "bracketed", "liquid"),
    ("h and P by Newton", 6, {"h": "2900", "P": "1"}, "newton", ""),
    ("h and P, bracketed", 6, {"h": "700", "P": "5"}, "bracketed", ""),
    ("h and T stopped at its maximum", 7,
     {"h": "1500", "T": "230", "start-P": "3", "maxiter": "3"}, "newton", ""),
    ("h and T, bracketed mixture", 7, {"h": "1500", "T": "230"}, "bracketed", "mixture"),
    ("h and P, bracketed liquid with no such state", 6, {"h": "2900", "P": "1"}, "bracketed",
     "liquid"),
    ("h and P, bracketed, the side above", 6, {"h": "700", "P": "5", "side": "above"},
     "bracketed", ""),
    ("P and s, superheated", "P,s", {"P": "1", "s": "7.1199665"}, None, ""),
    ("P and s in the mixture", "P,s", {"P": "1", "s": "5"}, None, ""),
    ("P and s, liquid with no such state", "P,s", {"P": "1", "s": "7.1199665"}, None, "liquid"),
    ("T and s, vapour", "T,s", {"T": "200", "s": "7"}, None, "vapour"),
    ("h and s, from a Mollier chart", "h,s", {"h": "3054.166", "s": "7.1199665"}, None, ""),
    ("rho and e, the side above", "rho,e", {"rho": "3.8839285", "e": "2796.6948", "side": "above"},
     None, ""),
    ("P and e in the mixture, with a volume", "P,e", {"P": "1", "e": "2500", "V": "2"}, None, ""),
    ("T and e, liquid", "T,e", {"T": "150", "e": "630"}, None, "liquid"),
]

# Refused states: the same columns and the input beside which the library's reason must stand.
REFUSALS = [
    ("a pressure that is no number", 0, {"P": "abc", "T": "200"}, None, "", "P"),
    ("a needed value left out", 6, {"P": "1"}, "newton", "", "h"),
    ("a fraction for the maximum", 5, {"rho": "900", "T": "150", "maxiter": "1.5"}, "newton", "",
     "maxiter"),
    ("a temperature beyond a float", 0, {"P": "1", "T": "1e39"}, None, "", "T"),
    ("a start value that is no number", 3, {"rho": "5", "h": "2900", "start-P": "x"}, "newton",
     "", "start-P"),
    ("an entropy that is no number", "P,s", {"P": "1", "s": "abc"}, None, "", "s"),
]

# Correlations: name, the arguments typed, or a pasted column (lines of arguments).
CORRELATIONS = [
    ("TSAT", ["1"], None),
    ("HFSUB", ["10", "200"], None),
    ("PSAT", ["10"], None),  # below the fit's range: a warning
    ("SG", None, ["0.5", "1", "30", "0.001", "x"]),
    ("VGSUB", None, ["1 200", "5, 300", "0.1;150"]),
]
CORRELATION_REFUSAL = ("TSAT", ["abc"], "argument-0")

# Spellings of numbers at the edges of what a request reads (the module reads them without the
# standard library's floating from_chars, which its C++ library lacks): each is asked as a
# correlation's argument, a state's value and an integer.
EDGE_NUMBERS = ["1e-50", "1e-40", "7e-46", "7.1e-46", "1e-45", "-1e-50", "1e39", "3.4028236e38",
                "3.4028235677973366e38", "3.4028235677973367e38", "1e999", "0e999", "0e-999",
                "-0", ".5", "5.", "1.e5", "-.5", ".e5", "e5", "-", "1e", "1e+", "1e+5x", "3.5e",
                "2.e-3", "-e1", "1.2.3", "1e5e5", "0x10", "inf", "INF", "infinity", "nan",
                "nan(1)", "+1", "+-1", "++1", "-+1", "1,5", "1d5", "1E5", "00000.000001e6",
                "123456789012345678901234567890", "0." + "0" * 300 + "1", "1" + "0" * 4000]

KEYWORD_ORDER = ["P", "T", "V", "rho", "h", "x", "void", "tol", "maxiter", "s", "e"]
SELECTS = ("mixture", "side")  # inputs chosen from a list, not typed
INTEGER_FIELDS = {"flag", "choice", "iterations"}


def keywords(inputs):
    """The keyword values of a case, start values under their keyword names."""
    values = {}
    for key, text in inputs.items():
        if key not in SELECTS:
            values[key.removeprefix("start-")] = text
    return values


def flag_words(flag):
    """A FLAG's word of a request; none for a pair without a FLAG."""
    return [("flag", str(flag))] if isinstance(flag, int) else []


def request_line(flag, inputs, method, phase):
    values = keywords(inputs)
    words = ["state"] + [f"{k}={v}" for k, v in flag_words(flag)]
    words += [f"{k}={values[k]}" for k in KEYWORD_ORDER if k in values]
    if method:
        words.append(f"method={method}")
    if phase:
        words.append(f"phase={phase}")
    if "side" in inputs:
        words.append(f"side={inputs['side']}")
    return " ".join(words)


def address_of(flag, inputs, method, phase):
    values = keywords(inputs)
    query = flag_words(flag) + [(k, values[k]) for k in KEYWORD_ORDER if k in values]
    if method == "bracketed":
        query.append(("method", "bracketed"))
    if phase:
        query.append(("phase", phase))
    if "side" in inputs:
        query.append(("side", inputs["side"]))
    return query


# ---- what is expected ------------------------------------------------------------------------

def float_of(text):
    """The float a decimal names, correctly rounded (ties to even), exactly."""
    exact = Fraction(text)
    guess = struct.unpack("<f", struct.pack("<f", float(text)))[0]
    bits = struct.unpack("<I", struct.pack("<f", guess))[0]
    best = None
    for b in (bits - 1, bits, bits + 1):
        if b < 0 or (b & 0x7F800000) == 0x7F800000:
            continue
        candidate = struct.unpack("<f", struct.pack("<I", b))[0]
        key = (abs(Fraction(candidate) - exact), b & 1)
        if best is None or key < best[0]:
            best = (key, candidate)
    return best[1]


def shown(name, value, raw):
    """The text the page must show for one value of an answer (raw: its JSON text)."""
    if value is None:
        return "not finite"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, list):
        return " ".join(str(v) for v in value)
    if isinstance(value, str):
        return value
    if name in INTEGER_FIELDS:
        return str(value)
    return "%.9g" % float_of(raw)


def raw_numbers(line):
    """Each member's JSON text of a number in an answer line, by member name (the names of an
    answer are unique across its groups)."""
    return dict(re.findall(r'"(\w+)":(-?[0-9][0-9.eE+-]*)', line))


def expected_fields(answer_line):
    answer = json.loads(answer_line)
    raw = raw_numbers(answer_line)
    fields = {}
    for name, value in answer.items():
        # The place of the request in a batch run is no field of the state.
        if name in ("nonFinite", "line", "file"):
            continue
        if isinstance(value, dict):
            for inner, v in value.items():
                if inner != "nonFinite":
                    fields[inner] = shown(inner, v, raw.get(inner))
        else:
            fields[name] = shown(name, value, raw.get(name))
    return fields


def evaluate(program, lines):
    """h2oprops-eval's answer to each line (one line each), errors without their line number."""
    run = subprocess.run([program], input="".join(l + "\n" for l in lines), capture_output=True,
                         text=True, check=False)
    out = run.stdout.splitlines()
    assert len(out) == len(lines), f"h2oprops-eval gave {len(out)} answers to {len(lines)} lines"
    return [re.sub(r',"line":\d+(?=[,}])', "", l) for l in out]


# ---- the browser -----------------------------------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=str(site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(width=1280, height=1000):
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError as error:
        return None, f"python3-selenium is missing ({error})"
    binary = os.environ.get("H2O_CHROMIUM") or shutil.which("chromium")
    driver = os.environ.get("H2O_CHROMEDRIVER") or shutil.which("chromedriver")
    if not binary or not driver:
        return None, "no chromium or chromedriver found (set H2O_CHROMIUM and H2O_CHROMEDRIVER)"
    profile = tempfile.mkdtemp(prefix="h2oprops-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = binary
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--user-data-dir={profile}",
                 f"--window-size={width},{height}"]:
        options.add_argument(flag)
    # Chromium's sandbox refuses to run as root; any other user keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    try:
        browser = webdriver.Chrome(service=Service(driver), options=options)
    except Exception as error:  # the driver reports a browser that cannot start in many ways
        shutil.rmtree(profile, ignore_errors=True)
        return None, f"Chromium cannot start here ({str(error).splitlines()[0]})"
    browser.set_script_timeout(600)
    browser.h2o_profile = profile
    return browser, None


class Page:
    def __init__(self, browser, base):
        from selenium.webdriver.support.ui import WebDriverWait
        self.browser = browser
        self.base = base
        self.wait = lambda: WebDriverWait(browser, 30)
        self.failures = []

    def fail(self, text):
        self.failures.append(text)

    def open(self, query=""):
        self.browser.get(f"{self.base}/index.html{query}")
        self.wait().until(lambda b: b.execute_script("return document.body.dataset.ready === 'true'"))

    def element(self, id_):
        return self.browser.find_element("id", id_)

    def console_errors(self, where):
        for entry in self.browser.get_log("browser"):
            if entry["level"] in ("SEVERE", "ERROR"):
                self.fail(f"{where}: the console shows an error: {entry['message']}")

    def shown_fields(self, scope):
        return self.browser.execute_script(
            "return [...document.querySelectorAll(arguments[0] + ' [data-field]')]"
            ".map(e => [e.dataset.field, e.textContent, e.id])", scope)

    def answer_fields(self):
        fields = {}
        for name, text, _ in self.shown_fields("#answer-body"):
            if name in fields:
                self.fail(f"field {name} is shown twice")
            fields[name] = text
        return fields

    def refusals(self):
        return [(id_, text) for name, text, id_ in self.shown_fields("main") if name == "error"]

    def request_answered(self):
        return self.browser.execute_script("return document.getElementById('answer').dataset.request")

    def enter_state(self, flag, inputs, method, phase, by_enter):
        from selenium.webdriver.common.keys import Keys
        from selenium.webdriver.support.ui import Select
        self.browser.execute_script("delete document.getElementById('answer').dataset.ms")
        Select(self.element("flag")).select_by_value(str(flag))
        if "mixture" in inputs:
            Select(self.element("mixture")).select_by_value(inputs["mixture"])
        if method:
            self.browser.find_element(
                "css selector", f'input[name="method"][value="{method}"]').click()
        if method == "bracketed" or isinstance(flag, str):
            Select(self.element("phase")).select_by_value(phase)
            Select(self.element("side")).select_by_value(inputs.get("side", ""))
        last = None
        for key, text in inputs.items():
            if key in SELECTS:
                continue
            field = self.element(f"in-{key}")
            field.clear()
            field.send_keys(text)
            last = field
        if by_enter and last is not None:
            last.send_keys(Keys.ENTER)
        else:
            self.element("calculate").click()
        self.wait().until(lambda b: b.execute_script(
            "return document.getElementById('answer').dataset.ms !== undefined"))

    def query(self):
        return self.browser.execute_script(
            "return [...new URLSearchParams(location.search)].map(([k, v]) => [k, v])")

    def clear_state_form(self):
        self.browser.execute_script(
            "for (const i of document.querySelectorAll('#state-form input[inputmode]')) i.value = ''")


def check_states(page, program):
    """Every state and refusal through the form; returns the addresses and texts seen."""
    lines = [request_line(*case[1:5]) for case in STATES + REFUSALS]
    expected = evaluate(program, lines)
    seen = []
    page.open()
    for i, case in enumerate(STATES + REFUSALS):
        label, flag, inputs, method, phase = case[:5]
        line = lines[i]
        page.clear_state_form()
        page.enter_state(flag, inputs, method, phase, by_enter=i % 2 == 1)
        where = f"{label} ({line})"
        if page.request_answered() != line:
            page.fail(f"{where}: the page asked '{page.request_answered()}'")
            continue
        query = [tuple(q) for q in page.query()]
        if query != address_of(flag, inputs, method, phase):
            page.fail(f"{where}: the address holds {query}")
        answer = json.loads(expected[i])
        if i < len(STATES):
            if "error" in answer:
                page.fail(f"{where}: h2oprops-eval refused it: {answer['error']}")
                continue
            want = expected_fields(expected[i])
            got = page.answer_fields()
            for name in sorted(set(want) | set(got)):
                if want.get(name) != got.get(name):
                    page.fail(f"{where}: {name} shows {got.get(name)!r}, "
                              f"h2oprops-eval {want.get(name)!r}")
            if page.refusals():
                page.fail(f"{where}: a refusal is shown: {page.refusals()}")
            seen.append((query, line, got))
        else:
            place = case[5]
            refusals = page.refusals()
            if refusals != [(f"refusal-{place}", answer.get("error"))]:
                page.fail(f"{where}: the refusal shown is {refusals}, expected "
                          f"{answer.get('error')!r} beside {place}")
            seen.append((query, line, None))
        page.console_errors(where)
    return seen


def check_charts(page):
    """Both charts draw the state of a mixture."""
    from selenium.webdriver.support.ui import Select
    page.open("?flag=1&P=5&x=0.4")
    for kind, word in (("h", "Enthalpy"), ("T", "Temperature")):
        Select(page.element("chart-kind")).select_by_value(kind)
        title = page.browser.execute_script(
            "const svg = document.querySelector('#chart svg');"
            "return svg && svg.querySelector('circle.state') && svg.querySelector('title').textContent")
        if not title or not title.startswith(word):
            page.fail(f"the {kind}-s chart shows no state: {title!r}")
    page.console_errors("charts")


def check_history(page, seen):
    """The back button walks the answers in turn, newest first."""
    for k in range(len(seen) - 2, -1, -1):
        query, line, fields = seen[k]
        page.browser.back()
        page.wait().until(lambda b, l=line: b.execute_script(
            "return document.getElementById('answer').dataset.request") == l)
        if [tuple(q) for q in page.query()] != query:
            page.fail(f"back to {line}: the address holds {page.query()}")
        if fields is not None and page.answer_fields() != fields:
            page.fail(f"back to {line}: the answer shown differs from the one first shown")
    page.console_errors("walking back")


def check_addresses(page, seen):
    """A link to each answer, opened afresh, gives the same answer."""
    from urllib.parse import urlencode
    for query, line, fields in seen:
        page.open("?" + urlencode(query))
        if page.request_answered() != line:
            page.fail(f"link {query}: the page asked '{page.request_answered()}', not '{line}'")
        elif fields is not None and page.answer_fields() != fields:
            page.fail(f"link {query}: the answer differs from the one entered in the form")
        page.console_errors(f"link {query}")


# Links the form cannot make, refused by the library: the address and the request it asks.
ADDRESS_REFUSALS = [
    ("?flag=0&P=1&T=200&h=5", "state flag=0 P=1 T=200 h=5"),  # a value the FLAG does not take
    ("?P=1&T=200&s=7", "state P=1 T=200 s=7"),  # three known values without a FLAG
    ("?P=1&s=7&method=newton", "state P=1 s=7 method=newton"),  # a pair the iteration lacks
]


def check_address_refusal(page, program):
    """A link the library refuses: its reason beside the known pair."""
    wants = [json.loads(a)["error"] for a in evaluate(program, [l for _, l in ADDRESS_REFUSALS])]
    for (query, line), want in zip(ADDRESS_REFUSALS, wants):
        page.open(query)
        if page.request_answered() != line:
            page.fail(f"link {query}: the page asked '{page.request_answered()}', not '{line}'")
        if page.refusals() != [("refusal-flag", want)]:
            page.fail(f"link of {line}: the refusal shown is {page.refusals()}, expected {want!r}")
    page.console_errors("a link refused")


def check_correlations(page, program):
    from selenium.webdriver.support.ui import Select
    cases = []
    for name, args, column in CORRELATIONS:
        rows = [args] if args else [re.split(r"[\s,;]+", l.strip()) for l in column]
        lines = [" ".join([name] + r) for r in rows]
        cases.append((name, args, column, lines))
    expected = evaluate(program, [l for c in cases for l in c[3]] + [
        f"{CORRELATION_REFUSAL[0]} {' '.join(CORRELATION_REFUSAL[1])}"])
    page.open()
    at = 0
    for name, args, column, lines in cases:
        Select(page.element("correlation")).select_by_value(name)
        page.element("column").clear()
        if column:
            page.element("column").send_keys("\n".join(column))
        else:
            for i, a in enumerate(args):
                page.element(f"argument-{i}").clear()
                page.element(f"argument-{i}").send_keys(a)
        page.element("evaluate").click()
        rows = page.browser.execute_script(
            "return [...document.querySelectorAll('#correlation-answer tbody tr')].map(r =>"
            " Object.fromEntries([...r.querySelectorAll('[data-field]')]"
            ".map(e => [e.dataset.field, e.textContent])))")
        if len(rows) != len(lines):
            page.fail(f"{name}: {len(rows)} rows shown for {len(lines)} values")
        for line, row in zip(lines, rows):
            answer_line = expected[at]
            at += 1
            answer = json.loads(answer_line)
            if "error" in answer:
                if row != {"error": answer["error"]}:
                    page.fail(f"{line}: the page shows {row}, h2oprops-eval {answer['error']!r}")
                continue
            raw_args = re.search(r'"args":\[([^]]*)\]', answer_line).group(1).split(",")
            want = {"args": " ".join("%.9g" % float_of(a) for a in raw_args),
                    "value": shown("value", answer["value"], raw_numbers(answer_line).get("value")),
                    "message": answer["message"]}
            if row != want:
                page.fail(f"{line}: the page shows {row}, h2oprops-eval {want}")
        if args:
            query = page.query()
            info = {c["name"]: c for c in page.browser.execute_script(
                "return window.h2oprops.module.answer('correlations')")}
            names = [a["name"] for a in info[name]["args"]]
            if [tuple(q) for q in query] != [("correlation", name)] + list(zip(names, args)):
                page.fail(f"{name}: the address holds {query}")
    name, args, place = CORRELATION_REFUSAL
    Select(page.element("correlation")).select_by_value(name)
    page.element("column").clear()
    page.element("argument-0").clear()
    page.element("argument-0").send_keys(args[0])
    page.element("evaluate").click()
    want = json.loads(expected[at])["error"]
    if page.refusals() != [(f"refusal-{place}", want)]:
        page.fail(f"{name} {args}: the refusal shown is {page.refusals()}, expected {want!r}")
    page.console_errors("correlations")


def check_corpus(page, program):
    """The module answers every request of the comparison corpus as h2oprops-eval does."""
    corpus = (ROOT / "tests" / "app" / "compare_requests.txt").read_text()
    lines = [l for l in corpus.splitlines() if l.strip() and not l.lstrip().startswith("#")]
    for number in EDGE_NUMBERS:
        lines += [f"TSAT {number}", f"HFSUB 1 {number}", f"state flag=0 P={number} T=200",
                  f"state flag=6 P=1 h=2900 maxiter={number}",
                  f"state {number} 200 1 0 0 0 0 0 0 0"]
    want = evaluate(program, lines)
    got = page.browser.execute_script(
        "const m = window.h2oprops.module;"
        "return arguments[0].map(l => m.request(l).replace(/,\"line\":\\d+(?=[,}])/, ''));",
        lines)
    changed = [(l, w, g) for l, w, g in zip(lines, want, got) if g != w + "\n"]
    for line, w, g in changed[:5]:
        page.fail(f"corpus: {line}: the module answers {g.strip()}, h2oprops-eval {w}")
    if changed:
        page.fail(f"corpus: {len(changed)} of {len(lines)} answers differ")
    return len(lines)


def check_numbers(page):
    """The page's %.9g and its reading of decimals, against Python's, on random floats."""
    import random
    rng = random.Random(31)
    floats = []
    for bits in [0x15AE43FD, 0x95AE43FD, 1, 0x80000001, 0x7F7FFFFF, 0x00800000, 0x007FFFFF,
                 0x49742402] + [rng.getrandbits(32) for _ in range(20000)]:
        if (bits & 0x7F800000) != 0x7F800000:
            floats.append(struct.unpack("<f", struct.pack("<I", bits))[0])
    texts = ["%.9g" % f for f in floats] + ["%.17g" % f for f in floats] + ["7.038531e-26"]
    want = ["%.9g" % f for f in floats] * 2 + ["%.9g" % float_of("7.038531e-26")]
    got = page.browser.execute_script(
        "const {formatG, floatOf} = window.h2oprops;"
        "return arguments[0].map(t => formatG(floatOf(t)));", texts)
    wrong = [(t, w, g) for t, w, g in zip(texts, want, got) if w != g]
    for t, w, g in wrong[:5]:
        page.fail(f"number {t}: the page writes {g}, expected {w}")


def check_phone_and_keyboard(page, program):
    """At a phone's width nothing is wider than the screen; a state entered by keys alone."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    # A window of a desktop browser has a least width; a phone's screen is emulated.
    page.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    page.open("?flag=6&P=1&h=2900")
    overflow = page.browser.execute_script(
        "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
    if overflow > 0:
        page.fail(f"at 390 pixels the page is {overflow} pixels wider than the window")
    page.open()
    # Tab from the top of the page to the first control, the FLAG; down twice from FLAG 0 to
    # FLAG 2 (T, saturated), then Tab through the form.
    keys = ActionChains(page.browser)
    keys.send_keys(Keys.TAB, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.TAB, "150", Keys.TAB)
    # The mixture choice: down to density; then its value, and Enter.
    keys.send_keys(Keys.ARROW_DOWN, Keys.TAB, "100", Keys.ENTER)
    keys.perform()
    line = "state flag=2 T=150 rho=100"
    try:
        page.wait().until(lambda b: b.execute_script(
            "return document.getElementById('answer').dataset.request") == line)
    except Exception:
        page.fail(f"keyboard: the page asked '{page.request_answered()}', not '{line}'")
        return
    want = expected_fields(evaluate(program, [line])[0])
    if page.answer_fields() != want:
        page.fail("keyboard: the answer differs from h2oprops-eval's")
    page.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    page.console_errors("phone width and keyboard")


def check_offline(page, server):
    """With the server gone, the page and a new answer still come (from the offline cache)."""
    page.open("?flag=0&P=1&T=200")
    page.browser.execute_async_script(
        "const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));")
    page.open("?flag=0&P=1&T=200")  # now under the worker's control
    server.shutdown()
    server.server_close()
    page.open("?flag=7&h=1500&T=230")
    if page.request_answered() != "state flag=7 T=230 h=1500 method=newton":
        page.fail(f"offline: the page asked '{page.request_answered()}'")
    page.console_errors("offline")


# ---- speed -----------------------------------------------------------------------------------

SPEED_SCRIPT = """
const n = arguments[0];
const m = window.h2oprops.module;
const P = new Float32Array(n), T = new Float32Array(n);
for (let i = 0; i < n; i++) {
  P[i] = Math.fround(0.01 + 0.1 * (i % 211));
  T[i] = Math.fround(18 + (i % 431));
}
let best = Infinity, result = null;
for (let run = 0; run < 3; run++) {
  const start = performance.now();
  result = m.states(0, P, T);
  best = Math.min(best, (performance.now() - start) / 1000);
}
// Every NaN as one pattern: the bits of a NaN differ between processors (the
// answers write each as null), those of every other value do not.
for (let i = 0; i < result.values.length; i++) if (Number.isNaN(result.values[i])) result.values[i] = NaN;
let hash = 2166136261;
for (const bytes of [new Uint8Array(result.values.buffer), new Uint8Array(result.regions.buffer)])
  for (let i = 0; i < bytes.length; i++) hash = Math.imul(hash ^ bytes[i], 16777619) >>> 0;
return {states: n, seconds: best, digest: hash.toString(16).padStart(8, "0")};
"""

FORM_STATES = [(0, {"P": "1", "T": "200"}, None, ""), (6, {"h": "2900", "P": "1"}, "newton", ""),
               (3, {"rho": "5", "h": "2900"}, "bracketed", "vapour"),
               (1, {"P": "1", "mixture": "x", "x": "0.5"}, None, ""),
               (7, {"h": "1500", "T": "230"}, "newton", ""),
               (5, {"rho": "900", "T": "150"}, "bracketed", "liquid")]


def measure_speed(page, natives):
    n = 100000
    page.open()
    page_run = page.browser.execute_script(SPEED_SCRIPT, n)
    runs = [("page (WebAssembly, binary128, the C library's power)", page_run)]
    for native in natives:
        out = subprocess.run([native, str(n)], capture_output=True, text=True, check=True).stdout
        power = "fast power" if "fast" in Path(native).parent.name else "the C library's power"
        runs.append((f"native x86-64, {power}", json.loads(out)))
    for what, run in runs:
        print(f"speed: {what}: {run['states']} FLAG 0 states in {run['seconds']:.3f} s, "
              f"{run['states'] / run['seconds']:.0f} states/s, digest {run['digest']}")
    for what, run in runs[1:]:
        if run["digest"] != page_run["digest"]:
            page.fail(f"speed: {what} computed other bits than the page "
                      f"({run['digest']} against {page_run['digest']})")
        else:
            print(f"speed: the page takes {run['seconds'] and page_run['seconds'] / run['seconds']:.1f}"
                  f" times as long as {what}, with the same bits")
    # A state through the form: request, answer, the three groups and the chart laid out.
    times = []
    frames = []
    for _ in range(5):
        for flag, inputs, method, phase in FORM_STATES:
            page.clear_state_form()
            page.enter_state(flag, inputs, method, phase, by_enter=False)
            page.wait().until(lambda b: b.execute_script(
                "return document.getElementById('answer').dataset.frameMs !== undefined"))
            times.append(float(page.browser.execute_script(
                "return document.getElementById('answer').dataset.ms")))
            frames.append(float(page.browser.execute_script(
                "return document.getElementById('answer').dataset.frameMs")))
    # The first round compiles the page's code.
    times, frames = times[len(FORM_STATES):], frames[len(FORM_STATES):]
    print(f"speed: a state answered through the form, laid out: median "
          f"{statistics.median(times):.1f} ms, at most {max(times):.1f} ms; on the screen "
          f"(the next frame drawn): median {statistics.median(frames):.1f} ms, at most "
          f"{max(frames):.1f} ms, over {len(times)} states of {len(FORM_STATES)} kinds")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, type=Path)
    parser.add_argument("--eval", required=True)
    parser.add_argument("--speed", nargs="*")
    args = parser.parse_args()
    if not (args.site / "h2oprops.wasm").is_file():
        sys.exit(f"browser_test: no page in {args.site} (run script/web)")

    browser, problem = start_browser()
    if browser is None:
        print(f"h2oprops: skipped the page's browser test: {problem}")
        return 0
    server = serve(args.site)
    page = Page(browser, f"http://127.0.0.1:{server.server_address[1]}")
    try:
        if args.speed is not None:
            measure_speed(page, args.speed)
        else:
            seen = check_states(page, args.eval)
            check_history(page, seen)
            check_charts(page)
            check_addresses(page, seen)
            check_address_refusal(page, args.eval)
            check_correlations(page, args.eval)
            check_numbers(page)
            corpus = check_corpus(page, args.eval)
            check_phone_and_keyboard(page, args.eval)
            check_offline(page, server)
    finally:
        browser.quit()
        shutil.rmtree(browser.h2o_profile, ignore_errors=True)
    for failure in page.failures:
        print(f"browser_test: {failure}", file=sys.stderr)
    if page.failures:
        print(f"browser_test: {len(page.failures)} failures", file=sys.stderr)
        return 1
    if args.speed is None:
        print(f"browser_test: {len(STATES)} states, {len(REFUSALS)} refusals and "
              f"{len(CORRELATIONS) + 1} correlation requests entered in the page alike with "
              f"h2oprops-eval, the address and the back button, offline, a phone's width and "
              f"the keyboard; {corpus} corpus requests answered byte for byte")
    return 0


if __name__ == "__main__":
    sys.exit(main())
