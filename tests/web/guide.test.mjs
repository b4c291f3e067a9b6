// The teacher's guide (GUIDE_FILE, guide.html) in headless Chromium: its pictures are the native
// model's lattices for the stated seed, pixel for pixel; its tables and every point of its plots are
// the native model's numbers and Onsager's and Yang's exact values, worked out here from their
// definitions; every number its text quotes is worked out here again from its source; every figure
// has a caption, a text alternative and a table; axe-core finds nothing; it opens from disk with the
// network cut off; it fits a phone's width; printed by Chromium, the teacher's copy and the student
// sheet keep every figure, table, step and question whole on a page and nothing meant for the screen.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  accessibilityViolations, comparePicture, env, flashingTable, grab, latticeSize, launchBrowser, openPage,
  predictedLattices, programTable, TEST_SEED, webOnlyPrograms,
} from '../support/web/harness.mjs';

const guideFile = path.resolve(env('GUIDE_FILE'));
// The programs by temperature, from the programs' table: the guide follows the lowest and the highest.
const programs = [...programTable()].map(([name, { temperature }]) => ({ name, temperature }))
  .sort((a, b) => a.temperature - b.temperature);
const low = programs[0], high = programs[programs.length - 1];
const lowValues = programTable().get(low.name), highValues = programTable().get(high.name);
const HISTORY_SWEEPS = 1000; // the sweeps the guide follows from the start

// ---- The physics, from the definitions -------------------------------------------------------------

// Energy per spin of a lattice ('+'/'-', spin [i][j] at i * N + j): -1 for each equal pair of
// neighbours, +1 for each unequal one, each pair once, the lattice wrapping around.
function energyPerSpin(lattice) {
  const n = latticeSize();
  const s = (i, j) => (lattice[((i + n) % n) * n + ((j + n) % n)] === '+' ? 1 : -1);
  let sum = 0;
  for (let i = 0; i < n; ++i)
    for (let j = 0; j < n; ++j) sum -= s(i, j) * (s(i + 1, j) + s(i, j + 1));
  return sum / (n * n);
}
function magnetisationPerSpin(lattice) {
  let sum = 0;
  for (const c of lattice) sum += c === '+' ? 1 : -1;
  return Math.abs(sum) / lattice.length;
}

// K(k) = ∫₀^{π/2} dθ / √(1 − k² sin²θ) by Simpson's rule.
function ellipticK(k) {
  const steps = 20000, h = Math.PI / 2 / steps;
  const f = (theta) => 1 / Math.sqrt(1 - k * k * Math.sin(theta) ** 2);
  let sum = f(0) + f(Math.PI / 2);
  for (let n = 1; n < steps; ++n) sum += (n % 2 ? 4 : 2) * f(n * h);
  return (sum * h) / 3;
}
const CRITICAL = 2 / Math.log(1 + Math.SQRT2);
// Onsager's energy per spin and Yang's spontaneous magnetisation of the infinite lattice; at the
// critical point the energy is its limit, -sqrt 2, where K diverges and its factor vanishes.
function onsager(t) {
  if (Math.abs(t - CRITICAL) < 1e-9) return -Math.SQRT2;
  const b = 2 / t, k = (2 * Math.sinh(b)) / Math.cosh(b) ** 2;
  return -(1 / Math.tanh(b)) * (1 + (2 / Math.PI) * (2 * Math.tanh(b) ** 2 - 1) * ellipticK(k));
}
const yang = (t) => (t >= CRITICAL ? 0 : (1 - Math.sinh(2 / t) ** -4) ** 0.125);

// Kaufman's energy per spin of an m × n periodic lattice: -(1/mn) d(ln Z)/dK at K = 1/t, the
// derivative taken term by term from
//   Z = 1/2 (2 sinh 2K)^(mn/2) (Z1 + Z2 + Z3 + Z4),
//   Z1, Z2 = prod_{r<n} 2 cosh, 2 sinh (m γ_{2r+1} / 2),  Z3, Z4 = prod_{r<n} 2 cosh, 2 sinh (m γ_{2r} / 2),
//   cosh γ_l = cosh 2K coth 2K − cos(π l / n) (l > 0),  γ_0 = 2K + ln tanh K.
function kaufman(t, m, n) {
  let K = 1 / t;
  if (Math.abs(2 * K + Math.log(Math.tanh(K))) < 1e-10) K *= 1 + 1e-12; // γ_0 = 0 at T_c: step beside it
  const c = Math.cosh(2 * K) / Math.tanh(2 * K);
  const dc = 2 * Math.cosh(2 * K) * (1 - 1 / Math.sinh(2 * K) ** 2); // dc/dK
  const gammas = (parity) => Array.from({ length: n }, (_, r) => {
    const l = 2 * r + parity;
    if (l === 0) return { g: 2 * K + Math.log(Math.tanh(K)), dg: 2 + 2 / Math.sinh(2 * K) };
    const g = Math.acosh(c - Math.cos((Math.PI * l) / n));
    return { g, dg: dc / Math.sinh(g) };
  });
  // Each Z_i as its sign, ln |Z_i| and d ln|Z_i| / dK.
  const terms = [[1, 'cosh'], [1, 'sinh'], [0, 'cosh'], [0, 'sinh']].map(([parity, kind]) => {
    let sign = 1, log = 0, dlog = 0;
    for (const { g, dg } of gammas(parity)) {
      const x = (m * g) / 2, a = Math.abs(x);
      if (kind === 'cosh') {
        log += a + Math.log1p(Math.exp(-2 * a));
        dlog += (m / 2) * dg * Math.tanh(x);
      } else {
        log += a + Math.log1p(-Math.exp(-2 * a));
        dlog += (m / 2) * dg / Math.tanh(x);
        if (x < 0) sign = -sign;
      }
    }
    return { sign, log, dlog };
  });
  const top = Math.max(...terms.map((z) => z.log));
  const weights = terms.map((z) => z.sign * Math.exp(z.log - top));
  const sum = weights.reduce((a, b) => a + b, 0);
  const dlogSum = terms.reduce((a, z, i) => a + (weights[i] / sum) * z.dlog, 0);
  return -((m * n) / Math.tanh(2 * K) + dlogSum) / (m * n);
}

// The energy per spin of an L × L periodic lattice in equilibrium, summed over all its 2^(L²) states.
function bruteForceEnergy(t, L) {
  let z = 0, e = 0;
  const count = L * L;
  for (let state = 0; state < 2 ** count; ++state) {
    const s = (i, j) => ((state >> (((i % L) * L) + (j % L))) & 1 ? 1 : -1);
    let energy = 0;
    for (let i = 0; i < L; ++i) for (let j = 0; j < L; ++j) energy -= s(i, j) * (s(i + 1, j) + s(i, j + 1));
    const weight = Math.exp(-(energy + 2 * count) / t); // measured from the ground state, against overflow
    z += weight;
    e += energy * weight;
  }
  return e / z / count;
}

// The heat capacity per spin of an L × L periodic lattice from its energy's fluctuation over all its
// 2^(L²) states, (<E²> − <E>²) / (t² L²).
function bruteForceHeatCapacity(t, L) {
  let z = 0, e = 0, e2 = 0;
  const count = L * L;
  for (let state = 0; state < 2 ** count; ++state) {
    const s = (i, j) => ((state >> (((i % L) * L) + (j % L))) & 1 ? 1 : -1);
    let energy = 0;
    for (let i = 0; i < L; ++i) for (let j = 0; j < L; ++j) energy -= s(i, j) * (s(i + 1, j) + s(i, j + 1));
    const weight = Math.exp(-(energy + 2 * count) / t);
    z += weight;
    e += energy * weight;
    e2 += energy * energy * weight;
  }
  return (e2 / z - (e / z) ** 2) / (t * t) / count;
}
// C/k_B = dE/dT of an m × n lattice, a central difference of Kaufman's energy.
const heatCapacity = (t, m, n) => (kaufman(t + 1e-4, m, n) - kaufman(t - 1e-4, m, n)) / 2e-4;
const onsagerHeatCapacity = (t) => (onsager(t + 1e-4) - onsager(t - 1e-4)) / 2e-4;

// Spins whose four neighbours all have the other colour, in a lattice as predictedLattices gives it.
function loneSpins(lattice) {
  const n = latticeSize();
  const at = (i, j) => lattice[((i + n) % n) * n + ((j + n) % n)];
  const lone = new Set();
  for (let i = 0; i < n; ++i) {
    for (let j = 0; j < n; ++j) {
      const c = at(i, j);
      if (at(i + 1, j) !== c && at(i - 1, j) !== c && at(i, j + 1) !== c && at(i, j - 1) !== c) lone.add(i * n + j);
    }
  }
  return lone;
}

// The sites the first sweep from the seed's fill never tries: the generator (state * 214013 +
// 2531011 mod 2^32, an output bits 16 to 30) gives the fill one output per site, then each attempt
// three: i and j as outputs modulo N, then the flip's chance.
function untriedSites(seed) { return untriedSet(seed).size; }
function untriedSet(seed) {
  const n = latticeSize();
  let state = seed >>> 0;
  const next = () => { state = (Math.imul(state, 214013) + 2531011) >>> 0; return (state >>> 16) & 0x7fff; };
  for (let k = 0; k < n * n; ++k) next();
  const tried = new Set();
  for (let k = 0; k < n * n; ++k) {
    const i = next() % n, j = next() % n;
    next();
    tried.add(i * n + j);
  }
  return new Set(Array.from({ length: n * n }, (_, site) => site).filter((site) => !tried.has(site)));
}

// The minority colour's largest piece (four neighbours, across the edges): its size, and the edges
// through which it joins itself, 'left and right' when its cells meet again across the first index
// (drawn left to right), 'top and bottom' across the second.
function largestPiece(lattice) {
  const n = latticeSize();
  const plus = [...lattice].filter((c) => c === '+').length;
  const minority = plus * 2 > n * n ? '-' : '+';
  const seen = new Map(); // site -> its coordinates unwrapped from the piece's first cell
  let largest = { size: 0, across: new Set() };
  for (let start = 0; start < n * n; ++start) {
    if (lattice[start] !== minority || seen.has(start)) continue;
    const queue = [[Math.floor(start / n), start % n]];
    seen.set(start, queue[0]);
    let size = 0;
    const across = new Set();
    while (queue.length) {
      const [x, y] = queue.pop();
      ++size;
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const [u, v] = [x + dx, y + dy];
        const site = (((u % n) + n) % n) * n + (((v % n) + n) % n);
        if (lattice[site] !== minority) continue;
        if (seen.has(site)) {
          const [p, q] = seen.get(site);
          if (p !== u) across.add('left and right');
          if (q !== v) across.add('top and bottom');
        } else {
          seen.set(site, [u, v]);
          queue.push([u, v]);
        }
      }
    }
    if (size > largest.size) largest = { size, across };
  }
  return largest;
}

// What a class sees in a lattice after a few animations at the low temperature: 'one colour' when
// the minority colour's largest piece has at most 4 cells, else 'band' when that piece reaches
// around the square and meets itself, else 'patch'.
function outcome(lattice) {
  const { size, across } = largestPiece(lattice);
  if (size <= 4) return 'one colour';
  return across.size ? 'band' : 'patch';
}

// Each temperature's run from the seed, measured after every sweep by the definitions above.
const runs = new Map(programs.map(({ temperature }) => {
  const lattices = predictedLattices(TEST_SEED, temperature, HISTORY_SWEEPS);
  return [temperature, {
    lattices,
    energy: lattices.map(energyPerSpin),
    magnetisation: lattices.map(magnetisationPerSpin),
  }];
}));

// ---- Reading the page and its plots --------------------------------------------------------------

const number = (text) => Number(text.trim().replace('\u2212', '-'));

// A plot's SVG (from the image's data: URL) read as a person reads it: the axes from their labelled
// ticks, and each curve's points in the axes' units, by its title.
function readPlot(url, { logX }) {
  const svg = Buffer.from(url.replace(/^data:image\/svg\+xml;base64,/, ''), 'base64').toString('utf8');
  const xTicks = [], yTicks = [];
  const tick = new RegExp(String.raw`<path stroke='black'\s+d='M([\d.]+),([\d.]+)[^']*'\/>\s*` +
    String.raw`<g transform="translate\(([\d.]+),([\d.]+)\)"[^>]*text-anchor="(end|middle)">\s*<text><tspan[^>]*>([^<]*)<\/tspan>`, 'g');
  for (const m of svg.matchAll(tick)) {
    if (m[5] === 'end') yTicks.push({ pixel: Number(m[2]), value: number(m[6]) });
    else xTicks.push({ pixel: Number(m[3]), value: number(m[6]) });
  }
  assert.ok(xTicks.length >= 2 && yTicks.length >= 2,
    `a plot without two labelled ticks on each axis (${xTicks.length}, ${yTicks.length})`);
  const scale = (ticks, f) => {
    const [a, b] = [ticks[0], ticks[ticks.length - 1]];
    return (pixel) => f.inverse(f(a.value) + ((pixel - a.pixel) * (f(b.value) - f(a.value))) / (b.pixel - a.pixel));
  };
  const linear = Object.assign((v) => v, { inverse: (v) => v });
  const log = Object.assign((v) => Math.log10(v), { inverse: (v) => 10 ** v });
  const toX = scale(xTicks, logX ? log : linear), toY = scale(yTicks, linear);
  // One pixel of each axis in its units, around a value: how closely a point can be read.
  const pixelOfY = Math.abs(toY(yTicks[0].pixel + 1) - toY(yTicks[0].pixel));
  const pixelOfX = Math.abs(toX(xTicks[0].pixel + 1) - toX(xTicks[0].pixel));
  // The curves: each plot's group (drawn once with the data and once more in the key), its points
  // from the drawing with the most of them.
  const curves = new Map();
  for (const chunk of svg.split('<g id="gnuplot_plot_').slice(1)) {
    const group = chunk.slice(0, chunk.indexOf('\n\t</g>'));
    const title = /<title>([^<]*)<\/title>/.exec(group)[1];
    const points = [...group.matchAll(/(?:[ML]|translate\()([\d.]+),([\d.]+)/g)]
      .map((m) => ({ x: toX(Number(m[1])), y: toY(Number(m[2])), px: Number(m[1]), py: Number(m[2]) }));
    if (!curves.has(title) || curves.get(title).length < points.length) curves.set(title, points);
  }
  return { curves, pixelOfY, pixelOfX };
}

// The rows of a table: its header cell and its numbers (a "±" cell as the number before it).
async function tableRows(page, id) {
  const rows = await page.$$eval(`#${id} tbody tr`, (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  return rows.map(([head, ...cells]) => ({ head: head.trim(), values: cells.map((c) => number(c.split('±')[0])), cells }));
}

let launched, opened;
test.before(async () => {
  assert.ok(fs.existsSync(guideFile), `${guideFile} is missing`);
  launched = await launchBrowser('chromium');
  opened = await openPage(launched.browser, pathToFileURL(guideFile).href, TEST_SEED, { width: 1366, height: 768 });
});
test.after(async () => { await launched?.close(); });

test('the pictures are the lattices the model goes through from the stated seed, as the programs draw them', async () => {
  const { page } = opened;
  const text = await page.evaluate(() => document.body.textContent);
  assert.ok(text.includes(String(TEST_SEED)), `the page does not state the seed ${TEST_SEED}`);
  const pictures = await page.$$eval('#fig-snapshots img', (images) => images.map((image) => {
    const box = image.getBoundingClientRect();
    return { alt: image.alt, clip: { x: box.left + window.scrollX, y: box.top + window.scrollY, width: box.width, height: box.height } };
  }));
  const expected = [...[0, 1, 10, 100, 1000].map((k) => [low, k]), ...[0, 100].map((k) => [high, k])];
  assert.deepEqual(pictures.map((p) => /^(\S+) after (\d+) sweep/.exec(p.alt)?.slice(1, 3).join(' ')),
    expected.map(([program, k]) => `${program.name} ${k}`), 'the pictures are not those the guide names');
  for (const [n, [program, k]] of expected.entries()) {
    const differences = comparePicture(await grab(page, pictures[n].clip), runs.get(program.temperature).lattices[k]);
    assert.equal(differences, '', `${program.name} after ${k} sweeps: the picture is not the model's lattice: ${differences}`);
    const red = [...runs.get(program.temperature).lattices[k]].filter((c) => c === '+').length;
    assert.ok(pictures[n].alt.includes(`${red} red cells`),
      `${program.name} after ${k} sweeps: its text does not give its ${red} red cells: ${pictures[n].alt}`);
  }
});

test("Table 1's numbers are the model's, sweep by sweep, and the exact equilibrium values", async () => {
  const rows = await tableRows(opened.page, 'sweeps-table');
  const exact = rows.pop();
  assert.equal(exact.head, 'Exact', 'the last row is not the exact equilibrium values');
  assert.ok(rows.length >= 8, `only ${rows.length} rows of sweeps`);
  const failures = [];
  for (const { head, values } of rows) {
    const k = Number(head);
    const want = [low, high].flatMap(({ temperature }) => [runs.get(temperature).energy[k], runs.get(temperature).magnetisation[k]]);
    want.forEach((w, c) => {
      if (!(Math.abs(values[c] - w) <= 0.0005 + 1e-9)) {
        failures.push(`after ${k} sweeps, column ${c + 2}: ${values[c]}, the model gives ${w.toFixed(4)}`);
      }
    });
  }
  const wantExact = [onsager(low.temperature), yang(low.temperature), onsager(high.temperature), yang(high.temperature)];
  wantExact.forEach((w, c) => {
    if (!(Math.abs(exact.values[c] - w) <= 0.0006)) failures.push(`exact, column ${c + 2}: ${exact.values[c]}, expected ${w.toFixed(4)}`);
  });
  assert.deepEqual(failures, []);
});

// The plots' images, by figure.
async function plotUrl(id) { return opened.page.$eval(`#${id} img`, (image) => image.src); }

test("Figures 2 and 3 plot the model's numbers after every sweep, and the exact values as lines", async () => {
  const cases = [
    { figure: 'fig-sweeps-energy', measure: 'energy',
      exactLine: `Onsager, T = ${low.temperature} and T = ${high.temperature}`, exact: onsager },
    { figure: 'fig-sweeps-magnetisation', measure: 'magnetisation',
      exactLine: `Yang, T = ${low.temperature} and T = ${high.temperature}`, exact: yang },
  ];
  for (const { figure, measure, exactLine, exact } of cases) {
    const { curves, pixelOfY } = readPlot(await plotUrl(figure), { logX: true });
    const tolerance = pixelOfY; // one pixel: an error of a few hundredths is several
    for (const { temperature } of [low, high]) {
      const points = curves.get(`T = ${temperature}`);
      assert.ok(points, `${figure}: no curve titled T = ${temperature} (${[...curves.keys()].join(', ')})`);
      // Sweep 0 has no place on a log axis: the curve starts at sweep 1.
      assert.equal(points.length, HISTORY_SWEEPS, `${figure}, T = ${temperature}: ${points.length} points`);
      const wrong = points.map((p, n) => ({ p, k: n + 1 })).filter(({ p, k }) =>
        Math.abs(Math.log10(p.x) - Math.log10(k)) > 0.002 || Math.abs(p.y - runs.get(temperature)[measure][k]) > tolerance);
      assert.deepEqual(wrong.slice(0, 5).map(({ p, k }) =>
        `sweep ${k}: plotted (${p.x.toFixed(2)}, ${p.y.toFixed(4)}), the model gives ${runs.get(temperature)[measure][k].toFixed(4)}`), [],
        `${figure}, T = ${temperature}: ${wrong.length} points are not the model's`);
    }
    // The exact values: one dotted line at each temperature's value (the second untitled).
    const lines = [...curves].filter(([title]) => title === exactLine || /^gnuplot_plot_\d+$/.test(title)).map(([, points]) => points);
    assert.equal(lines.length, 2, `${figure}: the exact values are not two lines`);
    for (const { temperature } of [low, high]) {
      const value = exact(temperature);
      assert.ok(lines.some((points) =>
        points.length > 10 && points.every((p) => Math.abs(p.y - value) <= tolerance) && points[0].x <= 1.01),
        `${figure}: no line across the plot at the exact value ${value.toFixed(4)} for T = ${temperature}`);
    }
  }
});

// Table 2's rows: T, then the energy measured (mean ± error), exact for the programs' lattice and for
// an infinite one, then |m| measured (mean ± error) and exact for an infinite lattice; each number with
// its text, to check the decimals it is written to.
async function equilibriumRows() {
  const rows = await tableRows(opened.page, 'equilibrium-table');
  return rows.map(({ head, cells }) => {
    const [energy, energyFinite, energyInfinite, magnetisation, magnetisationInfinite] = cells.map((c) => c.trim());
    const measured = (cell) => {
      const [mean, error] = cell.split('±').map((part) => part.trim());
      return { mean, error };
    };
    return { t: Number(head), energy: measured(energy), energyFinite, energyInfinite,
      magnetisation: measured(magnetisation), magnetisationInfinite };
  });
}
const decimalsOf = (text) => (/\.(\d+)$/.exec(text)?.[1].length ?? 0);

test("Table 2: the model's averages with honest errors, beside Kaufman's, Onsager's and Yang's exact values", async () => {
  const rows = await equilibriumRows();
  const n = latticeSize();
  const failures = [];
  assert.ok(rows.length >= 5, `only ${rows.length} temperatures`);
  assert.ok(rows.some((r) => r.t < CRITICAL) && rows.some((r) => r.t > CRITICAL), 'no temperatures on both sides of the critical one');
  for (const { t, energy, energyFinite, energyInfinite, magnetisation, magnetisationInfinite } of rows) {
    // Each mean to its error's decimal place, each error to one or two significant figures and not
    // zero, the exact values beside it to the same place.
    for (const [what, { mean, error }, exacts] of [['energy', energy, [energyFinite, energyInfinite]],
      ['|m|', magnetisation, [magnetisationInfinite]]]) {
      const figures = error.replace(/^[0.]+/, '');
      if (!(number(error) > 0)) failures.push(`T = ${t}, ${what}: the error reads ${error}`);
      if (!/^\d{1,2}$/.test(figures)) failures.push(`T = ${t}, ${what}: the error ${error} has ${figures.length} significant figures`);
      // Two figures when the error begins with 1, one otherwise.
      if (figures.length !== (figures.startsWith('1') ? 2 : 1)) {
        failures.push(`T = ${t}, ${what}: the error ${error} begins with ${figures[0]} but has ${figures.length} significant figures`);
      }
      if (decimalsOf(mean) !== decimalsOf(error)) failures.push(`T = ${t}, ${what}: ${mean} ± ${error}, decimals that differ`);
      for (const exact of exacts) {
        if (decimalsOf(exact) !== decimalsOf(mean)) failures.push(`T = ${t}, ${what}: exact ${exact} beside ${mean}, decimals that differ`);
      }
    }
    const within = (text, value) => Math.abs(number(text) - value) <= 0.5 * 10 ** -decimalsOf(text) + 1e-12;
    if (!within(energyFinite, kaufman(t, n, n))) {
      failures.push(`T = ${t}: ${n} × ${n} energy ${energyFinite}, Kaufman gives ${kaufman(t, n, n)}`);
    }
    if (!within(energyInfinite, onsager(t))) failures.push(`T = ${t}: infinite energy ${energyInfinite}, Onsager gives ${onsager(t)}`);
    if (!within(magnetisationInfinite, yang(t))) failures.push(`T = ${t}: infinite |m| ${magnetisationInfinite}, Yang gives ${yang(t)}`);
    // Long runs, errors of the size of their spread: the energy within four errors (and the rounding)
    // of the lattice's own exact value, |m| too below the critical temperature; above it, where a
    // finite lattice never averages to 0, under 0.1. Errors far too small fail here.
    const off = (m, exact) => (Math.abs(number(m.mean) - exact) - 0.5 * 10 ** -decimalsOf(m.mean)) / number(m.error);
    if (!(off(energy, kaufman(t, n, n)) <= 4)) {
      failures.push(`T = ${t}: measured energy ${energy.mean} ± ${energy.error}, ` +
        `${off(energy, kaufman(t, n, n)).toFixed(1)} errors off Kaufman's ${kaufman(t, n, n).toFixed(5)}`);
    }
    if (t < CRITICAL ? !(off(magnetisation, yang(t)) <= 4) : !(number(magnetisation.mean) < 0.1)) {
      failures.push(`T = ${t}: measured |m| ${magnetisation.mean} ± ${magnetisation.error}, Yang gives ${yang(t).toFixed(5)}`);
    }
    if (!(number(energy.error) < 0.003 && number(magnetisation.error) < 0.003)) {
      failures.push(`T = ${t}: errors ${energy.error}, ${magnetisation.error} are not those of long runs`);
    }
  }
  assert.deepEqual(failures, []);
});

test("Kaufman's energy as worked out here: the sum over a 4 × 4 lattice's 2^16 states, Onsager's far from T_c", () => {
  const failures = [];
  for (const t of [1, 2, CRITICAL, 2.5, 3, 5]) {
    const brute = bruteForceEnergy(t, 4), exact = kaufman(t, 4, 4);
    if (!(Math.abs(brute - exact) < 1e-9)) failures.push(`4 × 4 at T = ${t}: Kaufman ${exact}, the sum over states ${brute}`);
  }
  const n = latticeSize();
  for (const t of [1, 2, 3, 4, 5]) {
    if (!(Math.abs(kaufman(t, n, n) - onsager(t)) < 1e-5)) {
      failures.push(`${n} × ${n} at T = ${t}: Kaufman ${kaufman(t, n, n)}, Onsager ${onsager(t)}`);
    }
  }
  assert.deepEqual(failures, []);
});

test("the heat capacity as worked out here: the 4 × 4 lattice's energy fluctuation over its 2^16 states", () => {
  const failures = [];
  for (const t of [1, 2, CRITICAL, 2.5, 3, 5]) {
    const brute = bruteForceHeatCapacity(t, 4), exact = heatCapacity(t, 4, 4);
    if (!(Math.abs(brute - exact) < 1e-6)) failures.push(`4 × 4 at T = ${t}: dE/dT ${exact}, the fluctuation ${brute}`);
  }
  assert.deepEqual(failures, []);
});

test("Figure 6 and Table 3: the heat capacity of the programs' lattice, finite, and the infinite one's", async () => {
  const n = latticeSize();
  const { curves, pixelOfY } = readPlot(await plotUrl('fig-temperature-heat'), { logX: false });
  const failures = [];
  const heatCurves = [[`dE/dT, ${n} × ${n}`, (t) => heatCapacity(t, n, n)], ['dE/dT, infinite', onsagerHeatCapacity]];
  for (const [title, exact] of heatCurves) {
    const points = curves.get(title);
    assert.ok(points && points.length > 400, `no curve titled ${title} (${[...curves.keys()].join(', ')})`);
    assert.ok(points[0].x < 1 && points[points.length - 1].x > 5, `${title}: the curve does not span the temperatures`);
    // Every vertex on the plot's area, away from T_c for the infinite lattice's, where it grows without
    // bound: within 1.5 pixels of the heat capacity at its drawn temperature, give or take a hundredth
    // of a pixel there.
    const wrong = points.filter((p) => p.y < 2.95 && Math.abs(p.x - CRITICAL) > 0.01).filter((p) => {
      const values = [exact(p.x - 0.001), exact(p.x + 0.001)];
      return !(p.y >= Math.min(...values) - 1.5 * pixelOfY && p.y <= Math.max(...values) + 1.5 * pixelOfY);
    });
    if (wrong.length) {
      failures.push(`${title}: ${wrong.length} points off, first at T = ${wrong[0].x.toFixed(3)}: ${wrong[0].y.toFixed(3)}`);
    }
  }
  // The finite lattice's peak is on the plot, finite; the infinite one's rises past the top by T_c.
  const finite = curves.get(`dE/dT, ${n} × ${n}`);
  const top = finite.reduce((a, p) => (p.y > a.y ? p : a));
  if (!(Math.abs(top.y - 2.13) < 0.05 && Math.abs(top.x - 2.285) < 0.02)) {
    failures.push(`the ${n} × ${n} curve peaks at ${top.y.toFixed(3)} near T = ${top.x.toFixed(3)}`);
  }
  const rows = await tableRows(opened.page, 'heat-table');
  assert.ok(rows.length >= 5, `Table 3 has ${rows.length} rows`);
  for (const { head, cells } of rows) {
    const t = Math.abs(Number(head) - CRITICAL) < 0.0005 ? CRITICAL : Number(head); // T_c's row, rounded
    const [finiteCell, infiniteCell] = cells.map((c) => c.trim());
    const within = (text, value) => Math.abs(number(text) - value) <= 0.5 * 10 ** -decimalsOf(text) + 1e-9;
    if (!within(finiteCell, heatCapacity(t, n, n))) failures.push(`Table 3, T = ${t}: ${finiteCell}, dE/dT gives ${heatCapacity(t, n, n)}`);
    if (Math.abs(t - CRITICAL) < 0.001 ? infiniteCell !== '∞' : !within(infiniteCell, onsagerHeatCapacity(t))) {
      failures.push(`Table 3, T = ${t}: infinite ${infiniteCell}, Onsager's dE/dT gives ${onsagerHeatCapacity(t)}`);
    }
  }
  assert.ok(rows.some((r) => Math.abs(Number(r.head) - CRITICAL) < 0.001), 'Table 3 has no row at T_c');
  assert.deepEqual(failures, []);
});

test("Figures 4 and 5: Kaufman's, Onsager's and Yang's curves, at T_c and on both sides of it; Table 2's averages", async () => {
  const rows = await equilibriumRows();
  const n = latticeSize();
  const cases = [
    { figure: 'fig-temperature-energy', curve: `Kaufman, ${n} × ${n}`, exact: (t) => kaufman(t, n, n), dots: (r) => r.energy.mean,
      atCritical: kaufman(CRITICAL, n, n) },
    { figure: 'fig-temperature-energy', curve: 'Onsager, infinite', exact: onsager, dots: (r) => r.energy.mean,
      atCritical: -Math.SQRT2 },
    { figure: 'fig-temperature-magnetisation', curve: 'Yang, infinite', exact: yang, dots: (r) => r.magnetisation.mean,
      atCritical: 0 },
  ];
  for (const { figure, curve, exact, dots: column, atCritical } of cases) {
    const { curves, pixelOfY, pixelOfX } = readPlot(await plotUrl(figure), { logX: false });
    const points = curves.get(curve);
    assert.ok(points && points.length > 400, `${figure}: no curve titled ${curve} (${[...curves.keys()].join(', ')})`);
    assert.ok(points[0].x < 1 && points[points.length - 1].x > 5, `${figure}: the curve does not span the temperatures`);
    // Every vertex, the steep ones by T_c too: its height within 1.5 pixels of the exact values over the
    // temperatures its x can stand for (its drawn position, to a hundredth of a pixel).
    const slack = pixelOfX / 100;
    const range = (x) => {
      const values = [exact(x - slack), exact(x + slack)];
      if (Math.abs(x - CRITICAL) <= slack) values.push(exact(CRITICAL), atCritical);
      return [Math.min(...values), Math.max(...values)];
    };
    const wrong = points.filter((p) => {
      const [lowest, highest] = range(p.x);
      return !(p.y >= lowest - 1.5 * pixelOfY && p.y <= highest + 1.5 * pixelOfY);
    });
    assert.deepEqual(wrong.slice(0, 5).map((p) => `T = ${p.x.toFixed(4)}: plotted ${p.y.toFixed(4)}, exact ${exact(p.x).toFixed(4)}`), [],
      `${figure}, ${curve}: ${wrong.length} points off the exact curve`);
    // T_c itself is a vertex, at the exact value there, and the curve has vertices close on both sides.
    const critical = points.find((p) => Math.abs(p.x - CRITICAL) <= slack);
    assert.ok(critical && Math.abs(critical.y - atCritical) <= 1.5 * pixelOfY,
      `${figure}, ${curve}: at T_c = ${CRITICAL.toFixed(4)} it is ${critical?.y.toFixed(4)}, exact ${atCritical.toFixed(4)}`);
    for (const side of [-1, 1]) {
      assert.ok(points.some((p) => side * (p.x - CRITICAL) > slack && side * (p.x - CRITICAL) < 0.02),
        `${figure}, ${curve}: no vertex within 0.02 ${side < 0 ? 'below' : 'above'} T_c`);
    }
    const dots = curves.get('The model');
    const shown = rows.filter((r) => r.t <= 5.5);
    assert.equal(dots?.length, shown.length, `${figure}: ${dots?.length} dots for ${shown.length} measured temperatures`);
    for (const row of shown) {
      const dot = dots.find((p) => Math.abs(p.x - row.t) < 0.02);
      assert.ok(dot && Math.abs(dot.y - number(column(row))) <= pixelOfY,
        `${figure}: the dot at T = ${row.t} is at ${dot?.y.toFixed(4)}, Table 2 says ${column(row)}`);
    }
  }
});

test('every figure has a caption, a text alternative and a table of its numbers', async () => {
  const figures = await opened.page.$$eval('main > figure', (all) => all.map((figure) => ({
    id: figure.id,
    caption: figure.querySelector(':scope > figcaption')?.textContent.trim() ?? '',
    alts: [...figure.querySelectorAll('img')].map((image) => image.getAttribute('alt') ?? ''),
  })));
  const tables = await opened.page.$$eval('table', (all) => all.map((table) => table.caption?.textContent.trim() ?? ''));
  assert.equal(figures.length, 6, `${figures.length} figures`);
  assert.equal(tables.length, 3, 'the tables are missing');
  assert.ok(tables.every((caption) => caption.length > 20), 'a table without a caption');
  for (const { id, caption, alts } of figures) {
    assert.ok(caption.length > 40, `${id}: no caption`);
    assert.ok(alts.length > 0 && alts.every((alt) => alt.length > 40), `${id}: an image without a text alternative`);
    assert.ok(alts.every((alt) => /Table [123]/.test(alt)) || /Table [123]/.test(caption), `${id}: names no table of its numbers`);
  }
});

test('axe-core finds nothing, with the answers folded and open', async () => {
  const { page } = opened;
  assert.equal(await accessibilityViolations(page), '', 'folded');
  await page.click('#answers');
  assert.equal(await page.$$eval('details', (all) => all.every((d) => d.open)), true, 'the button did not open every answer');
  assert.equal(await accessibilityViolations(page), '', 'open');
  await page.click('#answers');
});

test('it opens from disk with the network cut off, every image drawn and the console silent', async () => {
  const { page, messages } = await openPage(launched.browser, 'about:blank', TEST_SEED, { width: 1366, height: 768 });
  await page.setRequestInterception(true);
  const elsewhere = [];
  page.on('request', (request) => {
    if (/^(file|data):/.test(request.url())) request.continue();
    else { elsewhere.push(request.url()); request.abort(); }
  });
  await page.goto(pathToFileURL(guideFile).href, { waitUntil: 'load' });
  const broken = await page.$$eval('img', (all) =>
    all.filter((image) => !image.complete || image.naturalWidth === 0).map((image) => image.alt));
  assert.deepEqual(elsewhere, [], 'it asked the network');
  assert.deepEqual(broken, [], 'images not drawn');
  const links = await page.$$eval('a[href]', (all) => all.map((a) => a.getAttribute('href')));
  assert.ok(links.includes('index.html'), 'no link to the home page');
  assert.deepEqual(messages, []);
  await page.close();
});

test("on a phone's width nothing is wider than the screen and axe-core finds nothing", async () => {
  const { page } = await openPage(launched.browser, pathToFileURL(guideFile).href, TEST_SEED, { width: 360, height: 740 });
  const wide = await page.$$eval('body *', (all) => all
    .filter((e) => e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible')
    .map((e) => e.tagName + (e.id ? `#${e.id}` : '')));
  const widest = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(widest <= 360, `the page is ${widest} px wide at 360`);
  assert.deepEqual(wide, [], 'parts that scroll sideways at 360');
  assert.equal(await accessibilityViolations(page), '', 'at 360 px');
  await page.close();
});

// ---- The numbers the text quotes ---------------------------------------------------------------

// Every number the text quotes sits in an element data-quote="NAME"; here each NAME's value, worked
// out from its source, and the largest difference from it that the number's own rounding allows
// (half a unit of its last decimal) unless given.
async function quotedSources() {
  const n = latticeSize();
  const lattices = runs.get(low.temperature).lattices;
  const lone = [0, 1, 2, 5].map((k) => loneSpins(lattices[k]));
  const rows = await equilibriumRows();
  const above = rows.find((r) => r.t > CRITICAL);
  const randomM = Math.sqrt(2 / (Math.PI * n * n)); // the mean |m| of N² independent spins
  // The steepest slope of the lattice's exact energy against temperature, its heat capacity's peak, on
  // a grid of 0.001.
  let steepest = { slope: 0, at: 0 };
  for (let k = 0; k <= 600; ++k) {
    const t = 2 + k / 1000, slope = heatCapacity(t, n, n);
    if (slope > steepest.slope) steepest = { slope, at: t };
  }
  // What the first sweep makes of the spins lone at the start: flipped; kept their colour but no longer
  // lone; kept it and still lone, and of those the ones it never tried.
  const untried = untriedSet(TEST_SEED);
  const kept = [...lone[0]].filter((site) => lattices[1][site] === lattices[0][site]);
  const stayed = kept.filter((site) => lone[1].has(site));
  // The mean |m| of N² independent spins: sum over k red of C(N², k) / 2^(N²) |2k − N²| / N².
  const sites = n * n;
  let logChoose = -sites * Math.LN2, exactRandomM = 0;
  for (let k = 0; k <= sites; ++k) {
    if (k > 0) logChoose += Math.log((sites - k + 1) / k);
    exactRandomM += Math.exp(logChoose) * Math.abs(2 * k - sites) / sites;
  }
  const coupling = await opened.page.$$eval('#guide [data-quote^="coupling-kelvin"]', (all) => all.map((e) => Number(e.textContent)));
  return new Map(Object.entries({
    'lone-0': lone[0].size, 'lone-1': lone[1].size, 'lone-2': lone[2].size, 'lone-5': lone[3].size,
    'lone-new-1': [...lone[1]].filter((site) => !lone[0].has(site)).length,
    'lone-flipped': lone[0].size - kept.length, 'lone-flipped-percent': (100 * (lone[0].size - kept.length)) / lone[0].size,
    'lone-freed': kept.length - stayed.length, 'lone-stayed': stayed.length,
    'lone-stayed-untried': stayed.filter((site) => untried.has(site)).length,
    untried: untried.size, 'untried-percent': (100 * untried.size) / sites,
    'untried-expected-percent': 100 * (1 - 1 / sites) ** sites,
    'random-m-exact': exactRandomM,
    'm-high-table': number(rows.find((r) => r.t === high.temperature).magnetisation.mean),
    // Kelvin for the range of J/k_B the text gives (its two ends checked as numbers there).
    'coupling-kelvin-from': coupling[0], 'coupling-kelvin-to': coupling[1],
    'low-kelvin-from': low.temperature * coupling[0], 'low-kelvin-to': low.temperature * coupling[1],
    'high-kelvin-from': high.temperature * coupling[0], 'high-kelvin-to': high.temperature * coupling[1],
    'low-energy-1': runs.get(low.temperature).energy[1],
    'low-animation-sweeps': lowValues.animationSweeps,
    'low-animation-seconds': (lowValues.animationSweeps * lowValues.spacingMs) / 1000,
    'high-animation-sweeps': highValues.animationSweeps,
    'high-animation-seconds': (highValues.animationSweeps * highValues.spacingMs) / 1000,
    'low-flip-4': Math.exp(-4 / low.temperature), 'low-flip-8': Math.exp(-8 / low.temperature),
    'high-flip-8': Math.exp(-8 / high.temperature),
    'steepest-at': [steepest.at, 0.001], 'steepest-slope': steepest.slope,
    'finite-critical': kaufman(CRITICAL, n, n), 'infinite-critical': -Math.SQRT2,
    critical: CRITICAL, 'yang-low': yang(low.temperature), 'yang-2': yang(2),
    'random-m': randomM, 'm-high': number(rows.find((r) => r.t === high.temperature).magnetisation.mean),
    above: above.t, 'm-above': number(above.magnetisation.mean),
    'm-above-ratio': [number(above.magnetisation.mean) / randomM, 0.1],
  }));
}

test('every number the text quotes is its source\'s: the model\'s runs, the programs\' values, the formulas', async () => {
  const sources = await quotedSources();
  const quoted = await opened.page.$$eval('#guide [data-quote]', (all) => all.map((e) => ({ name: e.dataset.quote, text: e.textContent })));
  // Step 3's outcomes: the model's lattices after the quoted presses, from as many starts a second apart.
  const starts = Number(quoted.find((q) => q.name === 'outcome-starts')?.text);
  const presses = Number(quoted.find((q) => q.name === 'outcome-presses')?.text);
  assert.ok(starts >= 10 && presses >= 1, `Step 3 quotes ${starts} starts and ${presses} presses`);
  const counts = { 'one colour': 0, band: 0, patch: 0 };
  for (let k = 0; k < starts; ++k) {
    const lattices = predictedLattices(TEST_SEED + k, low.temperature, presses * lowValues.animationSweeps);
    ++counts[outcome(lattices[lattices.length - 1])];
  }
  Object.assign(Object.fromEntries(sources), {});
  sources.set('outcome-starts', starts).set('outcome-presses', presses)
    .set('outcome-sweeps', presses * lowValues.animationSweeps)
    .set('outcome-one-colour', counts['one colour']).set('outcome-band', counts.band).set('outcome-patch', counts.patch);

  const failures = [];
  for (const { name, text } of quoted) {
    if (!sources.has(name)) { failures.push(`"${text}" quotes ${name}, which this test does not know`); continue; }
    const [value, allowed] = [].concat(sources.get(name));
    const decimals = decimalsOf(text.trim());
    const tolerance = allowed ?? 0.5 * 10 ** -decimals + 1e-9;
    if (!(Math.abs(number(text) - value) <= tolerance)) failures.push(`${name}: the text says ${text}, its source gives ${value}`);
  }
  for (const name of sources.keys()) {
    if (!quoted.some((q) => q.name === name)) failures.push(`${name} is quoted nowhere`);
  }
  // No number with decimals in the text outside those: none written by hand (the tables' numbers are
  // checked with them, the guideline's number and the version are no quantity).
  const loose = await opened.page.$eval('#guide', (guide) => {
    const walker = document.createTreeWalker(guide, NodeFilter.SHOW_TEXT);
    const found = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.parentElement.closest('[data-quote], table, script')) continue;
      found.push(...(node.textContent.match(/\d+\.\d+(\.\d+)*/g) ?? []));
    }
    return found;
  });
  failures.push(...loose.filter((n) => n !== '2.3.1' && !/^\d+\.\d+\.\d+$/.test(n)).map((n) => `${n} is written by hand`));
  assert.deepEqual(failures, []);
});

// The edges through which the minority colour's largest piece joins itself.
function bandEdges(lattice) { return [...largestPiece(lattice).across]; }

test("Figure 1's caption says through which edges the last picture's band joins itself", async () => {
  const caption = await opened.page.$eval('#fig-snapshots > figcaption', (e) => e.textContent.replace(/\s+/g, ' '));
  const edges = bandEdges(runs.get(low.temperature).lattices[HISTORY_SWEEPS]);
  assert.deepEqual(edges, ['left and right'], `the band joins itself through the ${edges.join(', ')} edges`);
  assert.match(caption, /joins itself through the left and right edges/, 'the caption does not say where the band joins itself');
  assert.doesNotMatch(caption, /joins itself through the top and bottom/,
    'the caption has the band join itself through the top and bottom');
});

test('the text says that most lone spins go in the first sweep, not all, and why', async () => {
  const text = await opened.page.$eval('#guide', (guide) =>
    [guide.textContent, ...[...guide.querySelectorAll('img')].map((image) => image.alt)].join(' ').replace(/\s+/g, ' '));
  const lattices = runs.get(low.temperature).lattices;
  assert.ok(loneSpins(lattices[1]).size > 0, 'the model leaves no lone spin after one sweep: the text has nothing to explain');
  // Any claim that every lone spin goes, whatever its words.
  const claim = /(?<!\bnot )\b(all|every)\b[^.]*\blone\b|\bno lone\b|\blone\b[^.]*\b(vanish|vanishes|gone|at once|disappear)/i;
  const claims = text.split(/(?<=[.!?])\s/).filter((sentence) => claim.test(sentence));
  assert.deepEqual(claims, [], 'sentences that say every lone spin goes in the first sweep');
  assert.match(text, /most lone spins/i, 'the text does not say that most lone spins go');
  const untried = Number(await opened.page.$eval('#guide [data-quote="untried"]', (e) => e.textContent));
  assert.equal(untried, untriedSites(TEST_SEED), 'the untried sites quoted are not those of the first sweep');
});

test('the caution, with the flashing figures, is in view before the lesson\'s first press; every press names each device', async () => {
  const { page } = opened;
  const cautions = flashingTable();
  const caution = await page.evaluate(() => {
    const box = document.getElementById('caution');
    const rect = box.getBoundingClientRect();
    const style = getComputedStyle(box);
    const firstStep = document.querySelector('.steps > li');
    return {
      text: box.textContent.replace(/\s+/g, ' '),
      rendered: rect.width > 100 && rect.height > 30 && style.visibility === 'visible' && style.display !== 'none' &&
        Number(style.opacity) > 0.5 && box.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true }),
      before: Boolean(box.compareDocumentPosition(firstStep) & Node.DOCUMENT_POSITION_FOLLOWING),
    };
  });
  assert.ok(caution.rendered, 'the caution is not rendered where it can be seen');
  assert.ok(caution.before, 'the caution comes after the first step');
  // Each program's caution as the flashing rule's words give it, its figures in them.
  for (const [name, { heading, text }] of cautions) {
    assert.ok(caution.text.includes(`${heading} ${text}`), `the caution does not say what the rule says of ${name}: ${heading} ${text}`);
  }
  // Each step that makes a press says it for the mouse, a touch screen and the keys, alike on
  // the student sheet.
  const devices = [
    { mouse: /right click/i, touch: /long press/i, keys: /\bSpace\b/ },
    { mouse: /left click/i, touch: /\btap\b/i, keys: /\bEnter\b/ },
  ];
  const steps = await page.$$eval('#guide .steps > li', (all) => all.map((li) => li.textContent.replace(/\s+/g, ' ')));
  const failures = [];
  steps.forEach((step, k) => {
    for (const device of devices) {
      const named = Object.entries(device).filter(([, pattern]) => pattern.test(step)).map(([name]) => name);
      if (named.length && named.length < 3) failures.push(`step ${k + 1} names the ${named.join(', ')} only`);
    }
  });
  assert.ok(steps.some((step) => devices[0].mouse.test(step)) && steps.some((step) => devices[1].mouse.test(step)), 'no step presses');
  assert.deepEqual(failures, []);
});

// The low program's caution gives the shares of the cells its first redraws change: the second,
// third, fourth and tenth, and the redraw from which on every one changes at most a given share. The
// flashing rule plays an animation from 10 random starts (the fills for the seed and the 9 seconds
// after it) and averages each redraw's share of changed cells over them: here the same from the
// native model's lattices.
test("the low program's caution gives the shares its animation's redraws change, as the model plays them", async () => {
  const text = await opened.page.$eval('#caution', (box) => box.textContent.replace(/\s+/g, ' '));
  const said = new RegExp(String.raw`next ones change fewer and fewer \((\d+) %, (\d+) %, (\d+) % … (\d+) % by the tenth redraw\), ` +
    String.raw`and from redraw (\d+) on at most (\d+) % each`).exec(text);
  assert.ok(said, `the caution does not give the first redraws' shares: ${text}`);
  const [second, third, fourth, tenth, from, atMost] = said.slice(1).map(Number);
  const n = latticeSize(), sweeps = lowValues.animationSweeps, starts = 10;
  const shares = new Array(sweeps).fill(0);
  for (let start = 0; start < starts; ++start) {
    const lattices = predictedLattices(TEST_SEED + start, low.temperature, sweeps);
    for (let k = 0; k < sweeps; ++k) {
      let changed = 0;
      for (let site = 0; site < n * n; ++site) changed += lattices[k][site] !== lattices[k + 1][site];
      shares[k] += changed / (n * n) / starts;
    }
  }
  const percent = shares.map((share) => Math.round(100 * share));
  assert.deepEqual([second, third, fourth, tenth], [percent[1], percent[2], percent[3], percent[9]],
    `the caution's shares of the 2nd, 3rd, 4th and 10th redraws; the model's first twelve: ${percent.slice(0, 12).join(' ')}`);
  const later = percent.slice(from - 1);
  assert.ok(Math.max(...later) === atMost && percent[from - 2] > atMost,
    `from redraw ${from} on at most ${atMost} %: the model's shares from redraw ${from - 1} on are ${percent.slice(from - 2).join(' ')}`);
});

// ---- The prints ---------------------------------------------------------------------------------

// The page printed to PDF by Chromium on paper of the given size, and the text of each page as
// poppler's pdftotext reads it, reduced to letters and digits.
const letters = (text) => text.normalize('NFKC').toLowerCase().replace(/[^\p{L}\p{N}]/gu, '');
async function printed(page, size) {
  // The stylesheet's page size gives the layout (Chromium scales it to any other paper), so another
  // size is set there.
  const rule = size && await page.addStyleTag({ content: `@page { size: ${size}; }` });
  const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: false });
  await rule?.evaluate((element) => element.remove());
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'guide-')), 'print.pdf');
  fs.writeFileSync(file, pdf);
  const run = spawnSync(env('PDFTOTEXT'), ['-raw', '-enc', 'UTF-8', file, '-'], { encoding: 'utf8' });
  fs.rmSync(path.dirname(file), { recursive: true });
  if (run.status !== 0) throw new Error(`pdftotext failed: ${run.stderr}`);
  const pages = run.stdout.split('\f').slice(0, -1);
  return { pages: pages.map(letters), count: pages.length,
    lines: pages.map((text) => text.split('\n').filter((line) => letters(line) !== '').length) };
}

// What must stay whole on one printed page: each figure, table, step and question with its answer,
// by the first and last letters of its printed text (a plot's first are its key's longest title,
// inside its image).
async function wholes(page) {
  return page.evaluate(() => {
    const shown = (e) => e.checkVisibility();
    const items = [];
    const push = (what, head, tail) => items.push({ what, head, tail });
    for (const figure of document.querySelectorAll('main > figure')) {
      if (!shown(figure)) continue;
      const caption = figure.querySelector(':scope > figcaption').textContent;
      push(figure.id, figure.classList.contains('plot') ? `plot:${figure.id}` : figure.textContent, caption);
    }
    for (const table of document.querySelectorAll('table')) {
      if (shown(table)) push(table.id, table.caption.textContent, table.rows[table.rows.length - 1].textContent);
    }
    for (const li of document.querySelectorAll('.steps > li, .questions > li')) {
      const name = `${li.parentElement.className} ${[...li.parentElement.children].indexOf(li) + 1}`;
      if (shown(li)) push(name, li.textContent, li.textContent);
    }
    return items;
  });
}

// Fails unless each whole's first and last letters are on the same page, and returns the pages.
function pagesOfWholes(print, items, heads, label) {
  const failures = [];
  const pageOf = (piece) => print.pages.findIndex((text) => text.includes(piece));
  for (const { what, head, tail } of items) {
    const first = heads.get(head) ?? letters(head).slice(0, 30);
    const last = letters(tail).slice(-30);
    const [p, q] = [pageOf(first), pageOf(last)];
    if (p < 0 || q < 0) failures.push(`${label}: ${what} is not printed (${p < 0 ? first : last})`);
    else if (p !== q) failures.push(`${label}: ${what} begins on page ${p + 1} and ends on page ${q + 1}`);
  }
  return failures;
}

// The stylesheet's A4, and other page sizes so that the breaks fall elsewhere: what a print rule
// keeps whole stays whole on each.
const A4 = null;
const PAPERS = [['A4', A4], ['Letter', 'letter'], ['210 × 270 mm', '210mm 270mm'], ['210 × 250 mm', '210mm 250mm'],
  ['210 × 220 mm', '210mm 220mm']];

test("the teacher's copy prints on at most six A4 pages, each answer with its question, nothing cut or of the screen's", async () => {
  const { page } = await openPage(launched.browser, pathToFileURL(guideFile).href, TEST_SEED, { width: 1366, height: 768 });
  // A plot's first letters: its key's first title, drawn inside its image.
  const heads = new Map();
  for (const id of await page.$$eval('main > figure.plot', (all) => all.map((f) => f.id))) {
    const { curves } = readPlot(await page.$eval(`#${id} img`, (image) => image.src), { logX: id.includes('sweeps') });
    const titles = [...curves.keys()].filter((title) => !/^gnuplot_plot_/.test(title));
    heads.set(`plot:${id}`, letters(titles.reduce((a, b) => (b.length > a.length ? b : a))));
  }
  // The words meant for the screen, as the screen shows them.
  const screenOnly = await page.$$eval('.screen-only, button', (all) => all.map((e) => e.innerText));
  await page.emulateMediaType('print');
  const items = await wholes(page);
  const answers = await page.$$eval('details', (all) => all.map((d) => d.querySelector('p').textContent));
  await page.emulateMediaType(null); // as printing finds it, which prints with the print rules
  const failures = [];
  for (const [name, paper] of PAPERS) {
    const print = await printed(page, paper);
    if (name === 'A4' && !(print.count <= 6)) failures.push(`A4: ${print.count} pages`);
    failures.push(...pagesOfWholes(print, items, heads, name));
    const all = print.pages.join('');
    for (const answer of answers.filter((words) => !all.includes(letters(words)))) {
      failures.push(`${name}: an answer is not printed: ${answer.slice(0, 60)}`);
    }
    for (const words of screenOnly.filter((words) => all.includes(letters(words)))) {
      failures.push(`${name}: printed, though meant for the screen: ${words.trim()}`);
    }
  }
  assert.ok(items.length >= 5 + 2 + 5 + 7, `only ${items.length} figures, tables, steps and questions found`);
  assert.deepEqual(failures, []);
  await page.close();
});

test('the student sheet holds every question with room to write and no answer, on at most two A4 pages', async () => {
  const guide = opened.page;
  const questions = await guide.$$eval('#guide .question', (all) => all.map((q) => q.textContent.replace(/\s+/g, ' ').trim()));
  const answers = await guide.$$eval('#guide details p', (all) => all.map((p) => p.textContent.replace(/\s+/g, ' ').trim()));
  const link = await guide.$eval('#sheet-link', (a) => a.href);
  const { page } = await openPage(launched.browser, link, TEST_SEED, { width: 1366, height: 768 });
  const sheet = await page.evaluate(() => {
    const visible = [...document.body.children].filter((e) => e.checkVisibility());
    const root = document.getElementById('student-sheet');
    return {
      visible: visible.map((e) => e.id || e.tagName),
      questions: [...root.querySelectorAll('.question')].map((q) => q.textContent.replace(/\s+/g, ' ').trim()),
      text: root.textContent.replace(/\s+/g, ' '),
      details: root.querySelectorAll('details').length,
      steps: [...root.querySelectorAll('p, li')].map((e) => e.textContent.replace(/\s+/g, ' ')).join(' '),
    };
  });
  assert.deepEqual(sheet.visible.filter((id) => id !== 'SCRIPT'), ['student-sheet'], 'the sheet does not show alone');
  assert.equal(await accessibilityViolations(page), '', 'the student sheet');
  assert.deepEqual(sheet.questions, questions, 'the sheet\'s questions are not the guide\'s');
  assert.equal(sheet.details, 0, 'the sheet folds something away');
  const given = answers.filter((answer) => sheet.text.includes(answer.slice(0, 40)));
  assert.deepEqual(given, [], 'answers on the student sheet');
  for (const pattern of [/right click/i, /long press/i, /\bSpace\b/, /left click/i, /\btap\b/i, /\bEnter\b/, /flash/i]) {
    assert.match(sheet.steps, pattern, 'the sheet\'s steps miss a device, or the caution');
  }
  await page.emulateMediaType('print');
  const mm = 96 / 25.4;
  const room = await page.$$eval('#student-sheet .questions > li', (all) =>
    all.map((li) => li.querySelector('.write')?.getBoundingClientRect().height ?? 0));
  assert.ok(room.length === questions.length && room.every((height) => height >= 20 * mm), `room to write, in px: ${room.join(', ')}`);
  const items = await wholes(page);
  await page.emulateMediaType(null);
  const print = await printed(page, A4);
  assert.ok(print.count <= 2, `the sheet prints on ${print.count} A4 pages`);
  assert.deepEqual(pagesOfWholes(print, items, new Map(), 'A4'), []);
  await page.close();
});

// Every language's guide: the English one and those in the folders beside it.
const guides = [['en', guideFile], ...fs.readdirSync(path.dirname(guideFile), { withFileTypes: true })
  .filter((entry) => entry.isDirectory() && fs.existsSync(path.join(path.dirname(guideFile), entry.name, 'guide.html')))
  .map((entry) => [entry.name, path.join(path.dirname(guideFile), entry.name, 'guide.html')])];

// Marks where each paragraph, figure, table, step and question begins and ends with a word of its
// own, out of the flow (the layout stays the page's) and white, which pdftotext then finds on the
// page it printed on: the same in every script (pdftotext reads right-to-left lines word by word
// from the left, and splits some ligatures). Each word at its line's height in one of eight lanes
// across the page, so that none reaches past the page's edge or lies over another. Gives each
// whole's name and its two words.
function markWholes() {
  const wholes = [];
  const mark = (element, where, word, lane, place = '') => {
    const span = document.createElement('span');
    span.textContent = word;
    span.style.cssText = `position: absolute; left: ${lane * 12}%; ${place} font-size: 4px; white-space: nowrap; color: #fff;`;
    element[where](span);
  };
  // The end word goes into the innermost last element holding words, in their last line: after a
  // block (an answer's box), it would stand below that, where the page may already have ended.
  // An element that ends in a box holding no words (the sheet's room to write) ends with that box:
  // the word goes inside it, on its bottom edge.
  const add = (name, first, last) => {
    while (last.lastElementChild && last.lastElementChild.textContent.trim() !== '') last = last.lastElementChild;
    const k = wholes.length;
    wholes.push({ name, begin: `qzxbegin${k}qzx`, end: `qzxend${k}qzx` });
    mark(first, 'prepend', wholes[k].begin, k % 8);
    const box = last.lastElementChild;
    if (box && getComputedStyle(box).display === 'block' && box.getBoundingClientRect().height > 0) {
      if (getComputedStyle(box).position === 'static') box.style.position = 'relative';
      mark(box, 'append', wholes[k].end, (k + 4) % 8, 'bottom: 0;');
    } else {
      mark(last, 'append', wholes[k].end, (k + 4) % 8);
    }
  };
  const shown = (element) => element.checkVisibility() && element.textContent.trim() !== '';
  for (const figure of document.querySelectorAll('main > figure'))
    if (shown(figure)) add(`figure ${figure.id}`, figure, figure.querySelector(':scope > figcaption'));
  for (const table of document.querySelectorAll('table'))
    if (shown(table)) add(`table ${table.id}`, table.caption, table.rows[table.rows.length - 1].lastElementChild);
  document.querySelectorAll('.steps > li, .questions > li').forEach((li) => {
    if (shown(li)) add(`${li.parentElement.className} ${[...li.parentElement.children].indexOf(li) + 1}`, li, li);
  });
  document.querySelectorAll('main p').forEach((p, k) => {
    if (shown(p)) add(`paragraph ${k + 1} ("${p.textContent.trim().slice(0, 40)}")`, p, p);
  });
  return wholes;
}

test('in every language the teacher\'s copy prints on at most six and the student sheet on at most two A4 and Letter pages, ' +
  'no paragraph, figure, table, step or question cut, the last page more than a heading and a line', async () => {
  assert.ok(guides.length >= 2, `only ${guides.map(([tag]) => tag).join(', ')} found beside ${guideFile}`);
  const failures = [];
  for (const [tag, file] of guides) {
    for (const [what, query, most] of [['teacher\'s copy', '', 6], ['student sheet', '?sheet', 2]]) {
      const { page } = await openPage(launched.browser, pathToFileURL(file).href + query, TEST_SEED, { width: 1366, height: 768 });
      await page.emulateMediaType('print');
      const wholes = await page.evaluate(markWholes);
      await page.emulateMediaType(null);
      for (const [paper, size] of [['A4', A4], ['Letter', 'letter']]) {
        const label = `${tag} ${what}, ${paper}`;
        const print = await printed(page, size);
        if (print.count > most) failures.push(`${label}: ${print.count} pages`);
        const pagesOf = (word) => print.pages.flatMap((text, k) => (text.includes(word) ? [k + 1] : []));
        for (const { name, begin, end } of wholes) {
          const [first, last] = [pagesOf(begin), pagesOf(end)];
          if (first.length !== 1 || last.length !== 1) failures.push(`${label}: ${name} is not printed once (${first}; ${last})`);
          else if (first[0] !== last[0]) failures.push(`${label}: ${name} begins on page ${first[0]} and ends on page ${last[0]}`);
        }
        const lines = print.lines[print.count - 1];
        if (lines <= 2) failures.push(`${label}: the last page holds ${lines} lines`);
      }
      await page.close();
    }
  }
  assert.equal(failures.length, 0, failures.join('\n'));
});

test('every question that names T = 2 or T = 3, on the screen and on the student sheet, and the lesson\'s step on T_c ' +
  'link the page at that temperature, beside the guide', async () => {
  const pages = [...webOnlyPrograms()].map(([name, { temperature }]) => ({ name, temperature }));
  assert.deepEqual(pages.map((p) => p.temperature).sort(), [2, 3], 'the pages of the web only are not at T = 2 and T = 3');
  const linked = (selector) => opened.page.$$eval(selector, (items) => items.map((item) => ({
    text: item.textContent.replace(/\s+/g, ' '), links: [...item.querySelectorAll('a')].map((a) => a.getAttribute('href')) })));
  const step = (await linked('#guide ol:not(.questions) > li')).find((s) => s.text.includes('T = 2 or T = 3'));
  assert.ok(step, 'no step of the lesson asks about T = 2 or T = 3');
  for (const { name, temperature } of pages) {
    assert.ok(fs.existsSync(path.join(path.dirname(guideFile), `${name}.html`)), `${name}.html is not beside the guide`);
    assert.ok(step.links.includes(`${name}.html`), `the step "${step.text.slice(0, 60)}…" does not link ${name}.html: ${step.links}`);
    const names = new RegExp(`T = ${temperature}(?![0-9])`);
    for (const where of ['#guide', '#student-sheet']) {
      const asking = (await linked(`${where} .questions .question`)).filter((q) => names.test(q.text));
      assert.ok(asking.length > 0, `${where}: no question names T = ${temperature}`);
      for (const question of asking)
        assert.ok(question.links.includes(`${name}.html`), `${where}: "${question.text}" does not link ${name}.html: ${question.links}`);
    }
  }
});
