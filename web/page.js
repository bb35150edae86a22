// The page: a state or a correlation asked for in the forms or in the address,
// answered by the library in this page, and shown with every value named by
// its field (data-field) as the %.9g text of its float.
import { load } from "./h2oprops.js";
import { floatOf, formatG } from "./format.js";
import { drawChart } from "./chart.js";

// What each known pair of the form asks for, as the library's keyword rules
// take it, by the value of its choice: the known values, the start values of
// its iteration, whether it takes a mixture value, and for a pair without a
// FLAG (asked without flag=, solved by the bracketed search alone) that it
// has no method to choose. The library itself checks every request; this
// only decides which inputs the form shows.
const PAIRS = {
  0: { known: ["P", "T"], starts: [] },
  1: { known: ["P"], starts: [], mixture: true },
  2: { known: ["T"], starts: [], mixture: true },
  3: { known: ["rho", "h"], starts: ["P", "T"] },
  4: { known: ["rho", "P"], starts: ["T"] },
  5: { known: ["rho", "T"], starts: ["P"] },
  6: { known: ["h", "P"], starts: ["T"] },
  7: { known: ["h", "T"], starts: ["P"] },
  "P,s": { known: ["P", "s"], starts: [], bracketedOnly: true },
  "T,s": { known: ["T", "s"], starts: [], bracketedOnly: true },
  "h,s": { known: ["h", "s"], starts: [], bracketedOnly: true },
  "rho,e": { known: ["rho", "e"], starts: [], bracketedOnly: true },
  "P,e": { known: ["P", "e"], starts: [], bracketedOnly: true },
  "T,e": { known: ["T", "e"], starts: [], bracketedOnly: true },
};
const MIXTURE = ["rho", "h", "x", "void"];
// The keyword order of a request, as the library lists its keywords.
const KEYWORDS = ["P", "T", "V", "rho", "h", "x", "void", "tol", "maxiter", "s", "e"];
// The keywords of known values: two of them name a pair without flag=.
const KNOWN = ["P", "T", "rho", "h", "s", "e"];

// The values of an answer before its three groups, with what the page calls
// them; the groups follow under the screens' headings.
const SUMMARY = {
  region: "Region",
  outcome: "Outcome",
  converged: "Converged",
  iterations: "Iterations",
  solverMessage: "Solver message",
  messageLine: "Range warnings",
  limited: "Entered values moved to a bound",
  pressure: "Pressure P",
  temperature: "Temperature T",
  flag: "FLAG",
  pair: "Known pair",
  choice: "Mixture choice",
  choiceValue: "Mixture value",
  tolerance: "Tolerance",
  method: "Method",
  limit: "Bound met",
  others: "Other phases with a state",
  severalInPhase: "Several states in the phase",
};
const GROUPS = {
  properties: "Thermodynamic properties",
  derivatives: "Derivatives",
  transport: "Transport properties",
};

const $ = (id) => document.getElementById(id);
let h2o = null;
let fieldInfo = new Map(); // name -> the fields request's description
let correlations = []; // the correlations request's table
let dome = null;

// ---- the state form ------------------------------------------------------

/// The pair of a state: its FLAG, or the name of its pair without a FLAG
/// (null for an address whose values name none of the form's pairs).
function pairKey(state) {
  return state.flag ?? state.pair;
}

function methodOf() {
  return document.querySelector('input[name="method"]:checked').value;
}

/// Shows the inputs the chosen pair and method take.
function showInputs() {
  const pair = PAIRS[$("flag").value];
  const only = Boolean(pair.bracketedOnly);
  const inverted = only || Number($("flag").value) >= 3;
  const newton = !only && methodOf() === "newton";
  const mixture = $("mixture").value;
  const shown = new Set(pair.known);
  shown.add("V");
  if (pair.mixture) {
    shown.add("mixture");
    if (mixture) shown.add(mixture);
  }
  if (inverted && newton) {
    for (const s of pair.starts) shown.add("start-" + s);
    shown.add("tol");
    shown.add("maxiter");
  }
  if (inverted && !newton) {
    shown.add("phase");
    shown.add("side");
  }
  for (const row of document.querySelectorAll("#state-form [data-input]")) {
    row.hidden = !shown.has(row.dataset.input);
  }
  $("method-set").hidden = !inverted;
  $("method-choices").hidden = only;
  $("method-only").hidden = !only;
}

/// The form as a state: its FLAG or its pair without one, its entered texts
/// by keyword, method, phase and side.
function formState() {
  const choice = $("flag").value;
  const pair = PAIRS[choice];
  const flag = pair.bracketedOnly ? null : Number(choice);
  const values = {};
  const take = (name, input) => {
    const text = input.value.trim();
    if (text !== "") values[name] = text;
  };
  for (const name of pair.known) take(name, $("in-" + name));
  if (pair.mixture && $("mixture").value) take($("mixture").value, $("in-" + $("mixture").value));
  take("V", $("in-V"));
  let method = null;
  let phase = "";
  let side = "";
  if (flag === null || flag >= 3) {
    method = flag === null ? null : methodOf();
    if (method === "newton") {
      for (const s of pair.starts) take(s, $("in-start-" + s));
      take("tol", $("in-tol"));
      take("maxiter", $("in-maxiter"));
    } else {
      phase = $("phase").value;
      side = $("side").value;
    }
  }
  return { flag, pair: flag === null ? choice : null, values, method, phase, side };
}

/// The request line of a state, in the keyword order; a pair without a FLAG
/// is asked without flag= and without a method, which it does not need.
function requestOf(state) {
  const words = ["state"];
  if (state.flag !== null) words.push(`flag=${state.flag}`);
  for (const name of KEYWORDS) if (name in state.values) words.push(`${name}=${state.values[name]}`);
  if (state.method) words.push(`method=${state.method}`);
  if (state.phase) words.push(`phase=${state.phase}`);
  if (state.side) words.push(`side=${state.side}`);
  return words.join(" ");
}

/// The address of a state: its keywords, the method of a FLAG only when it
/// is not the default Newton iteration (that of a request without a FLAG
/// only when the address gave one).
function queryOfState(state) {
  const q = new URLSearchParams();
  if (state.flag !== null) q.set("flag", String(state.flag));
  for (const name of KEYWORDS) if (name in state.values) q.set(name, state.values[name]);
  if (state.method === "bracketed" || (state.flag === null && state.method)) q.set("method", state.method);
  if (state.phase) q.set("phase", state.phase);
  if (state.side) q.set("side", state.side);
  return "?" + q.toString();
}

function stateOfQuery(q) {
  const values = {};
  for (const name of KEYWORDS) if (q.has(name)) values[name] = q.get(name);
  const phase = q.get("phase") ?? "";
  const side = q.get("side") ?? "";
  if (!q.has("flag")) {
    // Two known values name the pair, as the library reads them.
    const known = KNOWN.filter((name) => q.has(name));
    const pair = Object.keys(PAIRS).find(
      (key) => PAIRS[key].bracketedOnly && known.length === 2 && PAIRS[key].known.every((name) => known.includes(name)),
    );
    return { flag: null, pair: pair ?? null, values, method: q.get("method"), phase, side };
  }
  const flag = Number(q.get("flag"));
  const method = flag >= 3 ? (q.get("method") === "bracketed" ? "bracketed" : "newton") : null;
  return { flag, pair: null, values, method, phase, side };
}

function fillForm(state) {
  $("flag").value = String(pairKey(state));
  const pair = PAIRS[pairKey(state)];
  for (const input of document.querySelectorAll("#state-form input[inputmode]")) input.value = "";
  $("mixture").value = "";
  for (const [name, text] of Object.entries(state.values)) {
    if (pair.starts.includes(name)) {
      $("in-start-" + name).value = text;
    } else if ($("in-" + name)) {
      $("in-" + name).value = text;
      if (pair.mixture && MIXTURE.includes(name)) $("mixture").value = name;
    }
  }
  document.querySelector(`input[name="method"][value="${state.method === "bracketed" ? "bracketed" : "newton"}"]`).checked = true;
  $("phase").value = state.phase || "";
  $("side").value = state.side || "";
  showInputs();
}

// ---- refusals ------------------------------------------------------------

function clearRefusals() {
  for (const p of document.querySelectorAll(".refusal")) {
    p.textContent = "";
    p.removeAttribute("data-field");
  }
  for (const input of document.querySelectorAll("[aria-invalid]")) input.removeAttribute("aria-invalid");
}

/// Where a refusal of a state request is shown: beside the value it names.
function refusalPlace(message, key) {
  const pair = PAIRS[key] ?? PAIRS[0];
  const placeOf = (name) => {
    if (pair.starts.includes(name) && !pair.known.includes(name)) return "start-" + name;
    if (pair.mixture && MIXTURE.includes(name)) return name;
    return $("in-" + name) ? name : "flag";
  };
  let m;
  if ((m = /^(\w+) (?:is not a number|is out of range|must be an integer|is not a finite number)/.exec(message))) {
    return placeOf(m[1] === "flag" ? "flag" : m[1]);
  }
  if ((m = /(?:needs|does not take) (\w+)[:,]?/.exec(message)) && KEYWORDS.includes(m[1])) return placeOf(m[1]);
  if ((m = /^keyword (\w+) given twice/.exec(message))) return placeOf(m[1]);
  if (/takes at most one of rho, h, x, void/.test(message)) return "mixture";
  if (/^side/.test(message)) return "side";
  if (/^phase/.test(message) || /needs method=bracketed/.test(message)) return "phase";
  if (/^method/.test(message)) return "method";
  return "flag";
}

function showRefusal(id, message, input) {
  // A value the FLAG does not take (from an address) has no input in sight:
  // its refusal stands beside the FLAG.
  let place = $("refusal-" + id);
  if (!place || place.closest("[hidden]")) {
    place = $(id.startsWith("argument-") ? "refusal-correlation" : "refusal-flag");
    input = null;
  }
  place.textContent = message;
  place.dataset.field = "error";
  if (input) {
    input.setAttribute("aria-invalid", "true");
    input.setAttribute("aria-describedby", place.id);
  }
}

// ---- values --------------------------------------------------------------

/// The text of an answer's value: a float as %.9g, anything else as written.
function valueText(value) {
  if (value === null) return "not finite";
  if (typeof value === "number") {
    // A JSON number of the answer is the shortest decimal of a float, which
    // the double it was read as still spells.
    return formatG(floatOf(String(value)));
  }
  if (Array.isArray(value)) return value.join(" ");
  return String(value);
}

function cell(tag, text, className) {
  const c = document.createElement(tag);
  c.textContent = text;
  if (className) c.className = className;
  return c;
}

function valueCell(name, value) {
  const td = document.createElement("td");
  setValue(td, name, value);
  td.dataset.field = name;
  return td;
}

const INTEGERS = new Set(["flag", "choice", "iterations"]);

function table(caption, rows) {
  const t = document.createElement("table");
  t.append(cell("caption", caption));
  const head = document.createElement("tr");
  for (const h of ["Quantity", "Field", "Value", "Unit"]) head.append(cell("th", h));
  head.firstChild.scope = "col";
  const thead = document.createElement("thead");
  thead.append(head);
  const body = document.createElement("tbody");
  for (const r of rows) body.append(r);
  t.append(thead, body);
  const wrap = document.createElement("div");
  wrap.className = "table";
  wrap.append(t);
  return wrap;
}

function row(label, name, value, unit) {
  const tr = document.createElement("tr");
  tr.append(cell("th", label, "label"), cell("td", name, "name"), valueCell(name, value), cell("td", unit, "unit"));
  tr.firstChild.scope = "row";
  return tr;
}

function describe(name) {
  const info = fieldInfo.get(name);
  if (!info || info.screen === 0) return info ? `${name} (not on the screens)` : name;
  return info.column ? `${info.label}, ${info.column.toLowerCase()}` : info.label;
}

// The tables of the last answer, kept while the next answer has the same
// values: then only the texts change, which the browser lays out faster than
// new tables.
let shown = { shape: "", nodes: [], cells: new Map() };
// The tables of each kind of answer drawn so far (a FLAG of 0 to 2 writes
// fewer values than an inversion), to be shown again for the next of its kind.
const drawn = new Map();

function setValue(td, name, value) {
  td.textContent = INTEGERS.has(name) ? String(value) : valueText(value);
  td.className = typeof value === "number" || value === null ? "value" : "text";
  if (value === null) td.classList.add("nonfinite");
}

// The JSON form's list of its non-finite values and the place of a request
// in a batch run, which are no values of the state.
const NOT_SHOWN = new Set(["nonFinite", "line", "file"]);

function renderState(answer, line) {
  // The outcome first, then the entered values, then whatever else the
  // answer holds.
  const names = [...Object.keys(SUMMARY), ...Object.keys(answer)].filter(
    (name, i, all) =>
      name in answer && !NOT_SHOWN.has(name) && !(name in GROUPS) && all.indexOf(name) === i,
  );
  // A group names its values that are not finite in a list of its own; each
  // such value shows as not finite where it stands.
  const groups = Object.keys(GROUPS)
    .filter((group) => group in answer)
    .map((group) => [group, Object.entries(answer[group]).filter(([name]) => name !== "nonFinite")]);
  const shape = JSON.stringify([names, groups.map(([g, values]) => [g, values.map(([n]) => n)])]);
  const body = $("answer-body");
  if (shape !== shown.shape && drawn.has(shape)) {
    shown = drawn.get(shape);
    body.replaceChildren(...shown.nodes);
  }
  if (shape === shown.shape) {
    const code = body.querySelector(".request code");
    code.textContent = line;
    code.dataset.request = line;
    for (const name of names) setValue(shown.cells.get(name), name, answer[name]);
    for (const [, values] of groups) for (const [name, value] of values) setValue(shown.cells.get(name), name, value);
    return;
  }
  body.replaceChildren();
  const request = cell("p", "", "request");
  request.append("Request: ", cell("code", line));
  request.querySelector("code").dataset.request = line;
  body.append(request);
  const summary = names.map((name) => row(SUMMARY[name] ?? name, name, answer[name], fieldInfo.get(name)?.unit ?? ""));
  body.append(table("Outcome", summary));
  for (const [group, values] of groups) {
    const rows = values.map(([name, value]) => row(describe(name), name, value, fieldInfo.get(name)?.unit ?? ""));
    body.append(table(GROUPS[group], rows));
  }
  shown = {
    shape,
    nodes: [...body.childNodes],
    cells: new Map([...body.querySelectorAll("[data-field]")].map((td) => [td.dataset.field, td])),
  };
  drawn.set(shape, shown);
}

/// The chart of a state: the saturation dome, the isobar of its pressure and
/// the state itself, all from the library, as T-s or h-s as the reader chose.
let charted = null;

function renderChart(answer) {
  const { s, h } = answer.properties ?? {};
  const T = answer.temperature;
  const P = answer.pressure;
  const section = $("chart-section");
  if (typeof s !== "number" || typeof T !== "number" || typeof h !== "number") {
    section.hidden = true;
    charted = null;
    return;
  }
  section.hidden = false;
  const value = (x) => floatOf(String(x));
  charted = { dome, isobar: isobar(value(P)), state: { s: value(s), T: value(T), h: value(h), P } };
  drawChosenChart();
}

function drawChosenChart() {
  if (charted) drawChart($("chart"), { ...charted, y: $("chart-kind").value });
}

// Temperatures of an isobar, deg C: the span of the fits, 18 to 448.
const ISOBAR_T = Float32Array.from({ length: 44 }, (_, i) => 18 + i * 10);

/// The isobar of P: states of P and T on each side of the dome, joined across
/// it at the saturation temperature between the saturated liquid and vapour.
function isobar(P) {
  if (!(P >= 0.002 && P <= 21.5)) return null;
  const properties = [...fieldInfo.keys()].filter((n) => fieldInfo.get(n).group === "properties");
  const sAt = properties.indexOf("s");
  const hAt = properties.indexOf("h");
  const { values, regions, width } = h2o.states(0, new Float32Array(ISOBAR_T.length).fill(P), ISOBAR_T);
  const correlation = (name) => h2o.answer(`${name} ${P}`)[0].value;
  const Tsat = correlation("TSAT");
  const points = [];
  let crossed = false;
  for (let i = 0; i < ISOBAR_T.length; i++) {
    if (!crossed && ISOBAR_T[i] > Tsat) {
      points.push({ s: correlation("SF"), T: Tsat, h: correlation("HF") }, { s: correlation("SG"), T: Tsat, h: correlation("HG") });
      crossed = true;
    }
    const sValue = values[i * width + sAt];
    const hValue = values[i * width + hAt];
    if (regions[i] >= 0 && Number.isFinite(sValue) && Number.isFinite(hValue)) {
      points.push({ s: sValue, T: ISOBAR_T[i], h: hValue });
    }
  }
  return { P, points };
}

function computeDome() {
  const liquid = [];
  const vapour = [];
  const n = 80;
  for (let i = 0; i <= n; i++) {
    const P = Math.fround(0.002 * Math.pow(21.5 / 0.002, i / n));
    const value = (name) => h2o.answer(`${name} ${P}`)[0].value;
    const T = value("TSAT");
    liquid.push({ s: value("SF"), T, h: value("HF") });
    vapour.push({ s: value("SG"), T, h: value("HG") });
  }
  return { liquid, vapour };
}

// ---- answering -----------------------------------------------------------

function answerState(state, how) {
  const start = performance.now();
  clearRefusals();
  const line = requestOf(state);
  $("request").textContent = line;
  // A value with blanks inside would split into words of its own.
  for (const [name, text] of Object.entries(state.values)) {
    if (/\s/.test(text)) {
      const pair = PAIRS[pairKey(state)];
      const id = pair?.starts.includes(name) && !pair.known.includes(name) ? "start-" + name : name;
      showRefusal(id, `${name} must be one number, without blanks: '${text}'`, $("in-" + id));
      return;
    }
  }
  const answer = h2o.answer(line)[0];
  if (how === "push") history.pushState(null, "", queryOfState(state));
  else if (how === "replace") history.replaceState(null, "", queryOfState(state));
  const section = $("answer");
  section.hidden = false;
  if (answer.error) {
    const place = refusalPlace(answer.error, pairKey(state));
    const input = $("in-" + place) ?? $(place);
    showRefusal(place, answer.error, input);
    // The keyboard goes where the correction is to be typed.
    if (input && !input.closest("[hidden]")) input.focus();
    $("answer-body").replaceChildren(cell("p", "The request was refused: the reason stands beside the value it concerns.", "refused"));
    shown = { shape: "", nodes: [], cells: new Map() };
    $("chart-section").hidden = true;
  } else {
    renderState(answer, line);
    renderChart(answer);
  }
  void section.offsetHeight; // the layout of the new answer belongs to its cost
  const ms = performance.now() - start;
  section.dataset.request = line;
  // What a screen reader says of the answer: the status line, not the tables.
  $("status").textContent = answer.error
    ? `Refused: ${answer.error}`
    : `Answered: ${answer.region}${answer.outcome ? ", " + answer.outcome : ""}, ${answer.iterations} iterations.`;
  // Until the frame that shows the answer has been drawn: the callback of
  // the next frame runs before its painting, a task queued there after it.
  requestAnimationFrame(() =>
    setTimeout(() => {
      section.dataset.frameMs = (performance.now() - start).toFixed(2);
    }),
  );
  delete section.dataset.frameMs;
  section.dataset.ms = ms.toFixed(2);
}

// ---- correlations --------------------------------------------------------

function chosenCorrelation() {
  return correlations.find((c) => c.name === $("correlation").value) ?? correlations[0];
}

function showArguments() {
  const c = chosenCorrelation();
  $("correlation-about").textContent = `${c.quantity}${c.unit ? " [" + c.unit + "]" : ""}; valid for ${c.range}`;
  for (let i = 0; i < 2; i++) {
    const rowElement = document.querySelector(`[data-argument="${i}"]`);
    rowElement.hidden = i >= c.args.length;
    if (i < c.args.length) {
      rowElement.querySelector("label").textContent = `${c.args[i].name} [${c.args[i].unit}]`;
    }
  }
}

function correlationRows(c, lines) {
  const rows = [];
  for (const args of lines) {
    const tr = document.createElement("tr");
    const answer = h2o.answer(`${c.name} ${args.join(" ")}`)[0];
    tr.append(cell("td", args.join(" "), "args"));
    if (answer.error) {
      const td = cell("td", answer.error, "refused");
      td.colSpan = 2;
      td.dataset.field = "error";
      tr.append(td);
    } else {
      const argsCell = tr.firstChild;
      argsCell.textContent = answer.args.map(valueText).join(" ");
      argsCell.dataset.field = "args";
      tr.append(valueCell("value", answer.value));
      const message = cell("td", answer.message, "message");
      message.dataset.field = "message";
      tr.append(message);
    }
    rows.push(tr);
  }
  return rows;
}

function answerCorrelation(c, args, how) {
  clearRefusals();
  const column = $("column").value.trim();
  const out = $("correlation-answer");
  if (column && how === "form") {
    const lines = column.split(/\r?\n/).map((l) => l.trim()).filter((l) => l !== "").map((l) => l.split(/[\s,;]+/));
    out.replaceChildren(correlationTable(c, correlationRows(c, lines)));
    return;
  }
  const line = `${c.name} ${args.join(" ")}`.trim();
  const answer = h2o.answer(line)[0];
  if (how !== "none") {
    const q = new URLSearchParams();
    q.set("correlation", c.name);
    c.args.forEach((a, i) => q.set(a.name, args[i] ?? ""));
    if (how === "replace") history.replaceState(null, "", "?" + q.toString());
    else history.pushState(null, "", "?" + q.toString());
  }
  if (answer.error) {
    const m = /^argument (\d) of/.exec(answer.error);
    const id = m ? "argument-" + (Number(m[1]) - 1) : "correlation";
    showRefusal(id, answer.error, m ? $(id) : null);
    out.replaceChildren();
    return;
  }
  out.replaceChildren(correlationTable(c, correlationRows(c, [args])));
}

function correlationTable(c, rows) {
  const t = document.createElement("table");
  t.append(cell("caption", `${c.name}: ${c.quantity}${c.unit ? " [" + c.unit + "]" : ""}`));
  const head = document.createElement("tr");
  for (const h of [c.args.map((a) => `${a.name} [${a.unit}]`).join(", "), `${c.name} [${c.unit}]`, "Range warning"]) head.append(cell("th", h));
  const thead = document.createElement("thead");
  thead.append(head);
  const body = document.createElement("tbody");
  body.append(...rows);
  t.append(thead, body);
  const wrap = document.createElement("div");
  wrap.className = "table";
  wrap.append(t);
  return wrap;
}

function formArguments() {
  return chosenCorrelation().args.map((_, i) => $("argument-" + i).value.trim());
}

// ---- the address ---------------------------------------------------------

function answerAddress(how) {
  const q = new URLSearchParams(location.search);
  if (q.has("correlation")) {
    const c = correlations.find((x) => x.name === q.get("correlation"));
    if (!c) {
      showRefusal("correlation", `unknown correlation '${q.get("correlation")}'`, null);
      return;
    }
    $("correlation").value = c.name;
    showArguments();
    const args = c.args.map((a) => q.get(a.name) ?? "");
    args.forEach((a, i) => ($("argument-" + i).value = a));
    $("column").value = "";
    answerCorrelation(c, args, how);
    return;
  }
  if (q.has("flag")) {
    const state = stateOfQuery(q);
    if (!(state.flag >= 0 && state.flag <= 7 && Number.isInteger(state.flag))) {
      // No FLAG of the form: the library says what is wrong with it.
      clearRefusals();
      const words = [`state flag=${q.get("flag")}`, ...KEYWORDS.filter((n) => q.has(n)).map((n) => `${n}=${q.get(n)}`)];
      const answer = h2o.answer(words.join(" "))[0];
      showRefusal("flag", answer.error ?? `FLAG must be 0 to 7, got '${q.get("flag")}'`, $("flag"));
      return;
    }
    fillForm(state);
    answerState(state, how);
    return;
  }
  if (KEYWORDS.some((name) => q.has(name))) {
    // A request without a FLAG: a pair of the form fills it; any other is
    // answered, or refused beside the pair, as the library takes it.
    const state = stateOfQuery(q);
    if (state.pair) fillForm(state);
    answerState(state, how);
  }
}

// ---- start ---------------------------------------------------------------

async function start() {
  try {
    h2o = await load();
  } catch (error) {
    $("status").textContent = `The library could not be loaded: ${error.message}`;
    throw error;
  }
  for (const f of h2o.answer("fields")) fieldInfo.set(f.name, f);
  correlations = h2o.answer("correlations");
  for (const c of correlations) {
    const option = cell("option", `${c.name}: ${c.quantity}`);
    option.value = c.name;
    $("correlation").append(option);
  }
  dome = computeDome();

  $("flag").addEventListener("change", showInputs);
  $("mixture").addEventListener("change", showInputs);
  for (const r of document.querySelectorAll('input[name="method"]')) r.addEventListener("change", showInputs);
  $("state-form").addEventListener("submit", (event) => {
    event.preventDefault();
    answerState(formState(), "push");
  });
  $("chart-kind").addEventListener("change", drawChosenChart);
  $("correlation").addEventListener("change", showArguments);
  $("correlation-form").addEventListener("submit", (event) => {
    event.preventDefault();
    answerCorrelation(chosenCorrelation(), formArguments(), "form");
  });
  window.addEventListener("popstate", () => answerAddress("none"));
  showInputs();
  showArguments();
  $("status").textContent = "Ready: every value is computed here, by the library compiled to WebAssembly.";
  answerAddress("replace");
  document.body.dataset.ready = "true";

  if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("offline.js").catch((error) => {
      $("status").textContent += ` (offline use not available: ${error.message})`;
    });
  }
}

// For scripts and for the speed test: the module and the page's helpers.
window.h2oprops = {
  get module() {
    return h2o;
  },
  formatG,
  floatOf,
  ready: start(),
};
