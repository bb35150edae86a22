// A temperature-entropy or enthalpy-entropy chart in SVG: the saturation
// dome, the isobar of the state's pressure and the state itself, every point a
// value of the library.
const SVG = "http://www.w3.org/2000/svg";

function element(name, attributes = {}, text) {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

/// Round steps for an axis from lo to hi: about `count` of them.
function ticks(lo, hi, count) {
  const raw = (hi - lo) / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
  const out = [];
  for (let t = Math.ceil(lo / step) * step; t <= hi + 1e-9; t += step) out.push(Number(t.toFixed(10)));
  return out;
}

// What each chart puts upwards: its label and the least span it shows.
const UPWARDS = {
  T: { label: "T  deg C", name: "T", unit: "deg C", lo: 0, hi: 460 },
  h: { label: "h  kJ/kg", name: "h", unit: "kJ/kg", lo: 0, hi: 3300 },
};

/// Draws into `container`: dome {liquid, vapour} as {s, T, h} points along
/// rising pressure, isobar {P, points} or null, state {s, T, h, P}, with T
/// or h (`y`) upwards.
export function drawChart(container, { dome, isobar, state, y: upwards = "T" }) {
  const up = UPWARDS[upwards];
  const width = 640;
  const height = 400;
  const margin = { left: 70, right: 16, top: 20, bottom: 52 };
  const all = [...dome.liquid, ...dome.vapour, state, ...(isobar ? isobar.points : [])];
  const finite = all.filter((p) => Number.isFinite(p.s) && Number.isFinite(p[up.name]));
  const sLo = Math.min(0, ...finite.map((p) => p.s));
  const sHi = Math.max(9, ...finite.map((p) => p.s));
  const tLo = Math.min(up.lo, ...finite.map((p) => p[up.name]));
  const tHi = Math.max(up.hi, ...finite.map((p) => p[up.name]));
  const x = (s) => margin.left + ((s - sLo) / (sHi - sLo)) * (width - margin.left - margin.right);
  const y = (T) => height - margin.bottom - ((T - tLo) / (tHi - tLo)) * (height - margin.top - margin.bottom);
  const path = (points) =>
    points
      .filter((p) => Number.isFinite(p.s) && Number.isFinite(p[up.name]))
      .map((p, i) => `${i ? "L" : "M"}${x(p.s).toFixed(1)},${y(p[up.name]).toFixed(1)}`)
      .join("");

  const svg = element("svg", {
    viewBox: `0 0 ${width} ${height}`,
    role: "img",
    "aria-labelledby": "chart-title",
    class: "chart",
  });
  svg.append(
    element(
      "title",
      { id: "chart-title" },
      `${up.name === "T" ? "Temperature" : "Enthalpy"} against entropy: the saturation dome${isobar ? `, the isobar of ${state.P} MPa` : ""} and the state at s = ${state.s} kJ/kg K, ${up.name} = ${state[up.name]} ${up.unit}`,
    ),
  );

  const axes = element("g", { class: "axes" });
  for (const s of ticks(sLo, sHi, 9)) {
    axes.append(element("line", { x1: x(s), x2: x(s), y1: y(tLo), y2: y(tHi), class: "grid" }));
    axes.append(element("text", { x: x(s), y: height - margin.bottom + 22, "text-anchor": "middle" }, String(s)));
  }
  for (const T of ticks(tLo, tHi, 8)) {
    axes.append(element("line", { x1: x(sLo), x2: x(sHi), y1: y(T), y2: y(T), class: "grid" }));
    axes.append(element("text", { x: margin.left - 8, y: y(T) + 5, "text-anchor": "end" }, String(T)));
  }
  axes.append(element("text", { x: (margin.left + width - margin.right) / 2, y: height - 6, "text-anchor": "middle", class: "title" }, "s  kJ/kg K"));
  axes.append(
    element("text", { x: 16, y: (margin.top + height - margin.bottom) / 2, "text-anchor": "middle", class: "title", transform: `rotate(-90 16 ${(margin.top + height - margin.bottom) / 2})` }, up.label),
  );
  svg.append(axes);

  // The dome: up the liquid line, down the vapour line.
  svg.append(element("path", { d: path([...dome.liquid, ...[...dome.vapour].reverse()]), class: "dome" }));
  if (isobar && isobar.points.length > 1) {
    svg.append(element("path", { d: path(isobar.points), class: "isobar" }));
    const last = isobar.points[isobar.points.length - 1];
    svg.append(element("text", { x: x(last.s) - 4, y: y(last[up.name]) - 6, "text-anchor": "end", class: "isobar-label" }, `${state.P} MPa`));
  }
  if (Number.isFinite(state.s) && Number.isFinite(state[up.name])) {
    svg.append(element("circle", { cx: x(state.s), cy: y(state[up.name]), r: 6, class: "state" }));
  }
  container.replaceChildren(svg);
}
