// The teacher's guide (GUIDE_FILE, guide.html) in headless Chromium: its pictures are the native
// model's lattices for the stated seed, pixel for pixel; its tables and every point of its plots are
// the native model's numbers and Onsager's and Yang's exact values, worked out here from their
// definitions; every figure has a caption, a text alternative and a table; axe-core finds nothing;
// it opens from disk with the network cut off; it fits a phone's width and prints on A4.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  accessibilityViolations, comparePicture, env, grab, latticeSize, launchBrowser, openPage,
  predictedLattices, programTable, TEST_SEED,
} from '../../support/web/harness.mjs';

const guideFile = path.resolve(env('GUIDE_FILE'));
// The programs by temperature, from the programs' table: the guide follows the lowest and the highest.
const programs = [...programTable()].map(([name, { temperature }]) => ({ name, temperature }))
  .sort((a, b) => a.temperature - b.temperature);
const low = programs[0], high = programs[programs.length - 1];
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
// Onsager's energy per spin and Yang's spontaneous magnetisation of the infinite lattice.
function onsager(t) {
  const b = 2 / t, k = (2 * Math.sinh(b)) / Math.cosh(b) ** 2;
  return -(1 / Math.tanh(b)) * (1 + (2 / Math.PI) * (2 * Math.tanh(b) ** 2 - 1) * ellipticK(k));
}
const yang = (t) => (t >= CRITICAL ? 0 : (1 - Math.sinh(2 / t) ** -4) ** 0.125);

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
  return { curves, pixelOfY };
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

test("Figures 4 and 5 plot Onsager's and Yang's curves, and on them Table 2's averages of the model", async () => {
  const rows = await tableRows(opened.page, 'equilibrium-table');
  const failures = [];
  // Table 2: T, energy measured ± error, energy exact, |m| measured ± error, |m| exact.
  for (const { head, values, cells } of rows) {
    const t = Number(head);
    const [energy, energyExact, magnetisation, magnetisationExact] = values;
    const errors = [cells[0], cells[2]].map((c) => number(c.split('±')[1] ?? 'NaN'));
    if (!(Math.abs(energyExact - onsager(t)) <= 0.0006)) {
      failures.push(`T = ${t}: exact energy ${energyExact}, Onsager gives ${onsager(t).toFixed(4)}`);
    }
    if (!(Math.abs(magnetisationExact - yang(t)) <= 0.0006)) {
      failures.push(`T = ${t}: exact |m| ${magnetisationExact}, Yang gives ${yang(t).toFixed(4)}`);
    }
    // Long runs: within 0.01 of the exact energy (their errors are about 0.001); |m| too below the
    // critical temperature, and under 0.1 above it, where a finite lattice never averages to 0.
    if (!(Math.abs(energy - onsager(t)) <= 0.01)) {
      failures.push(`T = ${t}: measured energy ${energy}, Onsager gives ${onsager(t).toFixed(4)}`);
    }
    if (t < CRITICAL ? !(Math.abs(magnetisation - yang(t)) <= 0.01) : !(magnetisation < 0.1)) {
      failures.push(`T = ${t}: measured |m| ${magnetisation}, Yang gives ${yang(t).toFixed(4)}`);
    }
    if (!errors.every((e) => e >= 0 && e < 0.003)) failures.push(`T = ${t}: errors ${errors.join(', ')} are not those of long runs`);
  }
  assert.ok(rows.length >= 5, `only ${rows.length} temperatures`);
  assert.ok(rows.some((r) => Number(r.head) < CRITICAL) && rows.some((r) => Number(r.head) > CRITICAL),
    'no temperatures on both sides of the critical one');
  assert.deepEqual(failures, []);

  const cases = [
    { figure: 'fig-temperature-energy', curve: 'Onsager (exact)', exact: onsager, column: 0 },
    { figure: 'fig-temperature-magnetisation', curve: 'Yang (exact)', exact: yang, column: 2 },
  ];
  for (const { figure, curve, exact, column } of cases) {
    const { curves, pixelOfY } = readPlot(await plotUrl(figure), { logX: false });
    const points = curves.get(curve);
    assert.ok(points && points.length > 400, `${figure}: no curve titled ${curve}`);
    // Right at the critical point the curves are too steep to read; a pixel either side of it is enough.
    const wrong = points.filter((p) => Math.abs(p.x - CRITICAL) > 0.03 && Math.abs(p.y - exact(p.x)) > 1.5 * pixelOfY);
    assert.deepEqual(wrong.slice(0, 5).map((p) => `T = ${p.x.toFixed(3)}: plotted ${p.y.toFixed(4)}, exact ${exact(p.x).toFixed(4)}`), [],
      `${figure}: ${wrong.length} points of the curve are off the exact one`);
    assert.ok(points[0].x < 1 && points[points.length - 1].x > 5, `${figure}: the curve does not span the temperatures`);
    const dots = curves.get('The model, measured');
    const shown = rows.filter((r) => Number(r.head) <= 5.5);
    assert.equal(dots?.length, shown.length, `${figure}: ${dots?.length} dots for ${shown.length} measured temperatures`);
    for (const { head, values } of shown) {
      const dot = dots.find((p) => Math.abs(p.x - Number(head)) < 0.02);
      assert.ok(dot && Math.abs(dot.y - values[column]) <= pixelOfY,
        `${figure}: the dot at T = ${head} is at ${dot?.y.toFixed(4)}, Table 2 says ${values[column]}`);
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
  assert.equal(figures.length, 5, `${figures.length} figures`);
  assert.equal(tables.length, 2, 'the tables are missing');
  assert.ok(tables.every((caption) => caption.length > 20), 'a table without a caption');
  for (const { id, caption, alts } of figures) {
    assert.ok(caption.length > 40, `${id}: no caption`);
    assert.ok(alts.length > 0 && alts.every((alt) => alt.length > 40), `${id}: an image without a text alternative`);
    assert.ok(alts.every((alt) => /Table [12]/.test(alt)) || /Table [12]/.test(caption), `${id}: names no table of its numbers`);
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

test("on a phone's width nothing is wider than the screen and axe-core finds nothing; on A4 every figure fits a page", async () => {
  const { page } = await openPage(launched.browser, pathToFileURL(guideFile).href, TEST_SEED, { width: 360, height: 740 });
  const wide = await page.$$eval('body *', (all) => all
    .filter((e) => e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible')
    .map((e) => e.tagName + (e.id ? `#${e.id}` : '')));
  const widest = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(widest <= 360, `the page is ${widest} px wide at 360`);
  assert.deepEqual(wide, [], 'parts that scroll sideways at 360');
  assert.equal(await accessibilityViolations(page), '', 'at 360 px');
  // A4's printable area at the print stylesheet's margins, in CSS pixels (96 to the inch).
  const mm = 96 / 25.4;
  await page.emulateMediaType('print');
  await page.setViewport({ width: Math.floor((210 - 30) * mm), height: Math.floor((297 - 28) * mm) });
  const tall = await page.$$eval('figure, table', (all, pageHeight) => all
    .map((e) => ({ what: e.id || e.tagName, height: e.getBoundingClientRect().height }))
    .filter((e) => e.height > pageHeight), (297 - 28) * mm);
  assert.deepEqual(tall, [], 'taller than a printed page, so cut');
  const pdf = Buffer.from(await page.pdf({ format: 'A4', preferCSSPageSize: true }));
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page(?!s)/g) ?? []).length;
  assert.ok(pages >= 2 && pages <= 8, `the guide prints on ${pages} A4 pages`);
  await page.close();
});
