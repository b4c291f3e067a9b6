// What a class shares on one program's page (BROWSER, ISING_PROGRAM): a link that starts everyone
// from the same second, the plot of the energy and |magnetisation| as the lattice runs, and the
// lattice saved as a PNG file. Every lattice is checked against the native model's for the second
// the page should have started from; the exact values against the teacher's guide's table.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import zlib from 'node:zlib';

import {
  accessibilityViolations, latticeSize, latticeSquare, launchBrowser, openPage, predictedLattices, waitForPicture,
} from '../support/web/harness.mjs';
import {
  browserKind, file, finish, middle, name, program, secondsOf, sharedBrowser, SIZE, START_TIMEOUT, SWEEPS, valuesOf,
  written,
} from './page_fixture.mjs';

const CLOCK = '2026-09-01T08:00:00'; // the pinned clock, when the address gives no start of its own
const address = (query) => 'file://' + file + query;

// Opens `url` with the clock pinned at `when` and waits for the lattice of `seed`'s fill; gives the
// lattices of `seed` after 0 … `sweeps` sweeps.
async function openAt(url, when, seed, sweeps, { browser = sharedBrowser(), size = SIZE } = {}) {
  const opened = await openPage(browser, url, secondsOf(when), size);
  opened.states = predictedLattices(seed, program.temperature, sweeps);
  const differences = await waitForPicture(opened.page, opened.states[0], START_TIMEOUT);
  assert.equal(differences, '', `${url} at ${when}: the first picture is not the fill for ${seed}: ${differences}`);
  return opened;
}

// What the page says of its start: the second, the link shown (its text and its target), and
// whether the line about an unusable start shows.
const startShown = (page) => page.evaluate(() => ({
  second: document.getElementById('start-second').textContent,
  text: document.getElementById('start-link').textContent, href: document.getElementById('start-link').href,
  problem: document.getElementById('start-problem').checkVisibility(),
}));

test('two browsers opening the same ?start= link see the same lattice, cell for cell, and after the same presses the ' +
  'same pictures; the link shown is that second\'s', async () => {
  const start = 1234567890;
  const other = await launchBrowser(browserKind);
  try {
    // The two clocks a day apart: only the link's second can make them agree.
    const first = await openAt(address(`?start=${start}`), '2026-02-02T02:02:02', start, SWEEPS + 1);
    const second = await openAt(address(`?start=${start}`), '2026-02-03T02:02:02', start, SWEEPS + 1, { browser: other.browser });
    for (const { page, states } of [first, second]) {
      assert.deepEqual(await startShown(page), { second: String(start), text: address(`?start=${start}`),
        href: address(`?start=${start}`), problem: false }, 'the start the page says it shows');
      await page.mouse.click(middle.x, middle.y, { button: 'right' });
      assert.equal(await waitForPicture(page, states[1], 5000), '', 'after a right press');
      await page.mouse.click(middle.x, middle.y);
      assert.equal(await waitForPicture(page, states[SWEEPS + 1], SWEEPS * program.spacingMs + 8000), '', 'after a left press');
    }
    await finish(first);
    await finish(second);
  } finally {
    await other.close();
  }
});

test('with no start in the address the page starts from the clock\'s second and links to it', async () => {
  const opened = await openAt(address(''), CLOCK, secondsOf(CLOCK), 0);
  assert.deepEqual(await startShown(opened.page), { second: String(secondsOf(CLOCK)), text: address(`?start=${secondsOf(CLOCK)}`),
    href: address(`?start=${secondsOf(CLOCK)}`), problem: false });
  await finish(opened);
});

// The starts an address may give: the two ends of 32 bits are seconds; anything else is not, and
// the page says so and starts from the clock.
const STARTS = [
  { name: 'zero', query: '?start=0', seed: 0 },
  { name: 'the last 32-bit second', query: '?start=4294967295', seed: 4294967295 },
  { name: 'beside another parameter', query: '?lang=x&start=42', seed: 42 },
  { name: 'negative', query: '?start=-1' },
  { name: 'beyond 32 bits', query: '?start=4294967296' },
  { name: 'far beyond', query: '?start=123456789012345' },
  { name: 'a fraction', query: '?start=1.5' },
  { name: 'an exponent', query: '?start=1e9' },
  { name: 'hexadecimal', query: '?start=0x10' },
  { name: 'a word', query: '?start=noon' },
  { name: 'a plus sign', query: '?start=%2B5' },
  { name: 'a space before', query: '?start=%207' },
  { name: 'empty', query: '?start=' },
  { name: 'given twice', query: '?start=1&start=2' },
  { name: 'given twice, the same', query: '?start=7&start=7' },
];
for (const { name: caseName, query, seed } of STARTS) {
  const usable = seed !== undefined;
  test(`a start ${caseName} (${query}): ${usable ? 'that second\'s lattice' : 'a line saying so and the clock\'s lattice'}`,
    async () => {
      const used = usable ? seed : secondsOf(CLOCK);
      const opened = await openAt(address(query), CLOCK, used, 1);
      const shown = await startShown(opened.page);
      assert.deepEqual(shown, { second: String(used), text: address(`?start=${used}`), href: address(`?start=${used}`),
        problem: !usable }, `the start shown for ${query}`);
      // A working lattice: a right press sweeps it.
      await opened.page.mouse.click(middle.x, middle.y, { button: 'right' });
      assert.equal(await waitForPicture(opened.page, opened.states[1], 5000), '', `${query}: after a right press`);
      await finish(opened);
    });
}


// The guide's Table 2 row for temperature `t`: the exact energy of the programs' lattice and the
// infinite lattice's |m|, as printed, and how far a value may lie from them (half their last digit).
function guideExact(t) {
  const guide = fs.readFileSync(path.join(path.dirname(file), 'guide.html'), 'utf8');
  const table = /<table id="equilibrium-table">([\s\S]*?)<\/table>/.exec(guide)?.[1];
  assert.ok(table, 'the guide has no table of equilibrium values');
  const row = new RegExp(`<tr><th scope="row">${t}</th>(.*?)</tr>`).exec(table)?.[1];
  assert.ok(row, `the guide's table has no row for T = ${t}`);
  const cells = [...row.matchAll(/<td>(.*?)<\/td>/g)].map((cell) => cell[1]);
  const number = (text) => ({ value: Number(text.replace('\u2212', '-')), within: 0.5 * 10 ** -(text.split('.')[1] ?? '').length });
  return { energy: number(cells[1]), magnetisation: number(cells[4]) };
}

test(`the plot has a point for every redraw, each the lattice's energy and |m|, after 1 and after ${SWEEPS + 1} sweeps; ` +
  'its exact lines are the guide\'s values; its words for screen readers say the latest values and the range', async () => {
  const opened = await openAt(address(''), CLOCK, secondsOf(CLOCK), SWEEPS + 1);
  const { page, states } = opened;
  const checkPoints = async (sweeps) => {
    await page.waitForFunction((k) => Module.plotPoints.at(-1)?.sweeps === k, { timeout: 5000 }, sweeps).catch(() => {});
    const points = await page.evaluate(() => Module.plotPoints.map((point) => ({ ...point })));
    assert.equal(points.at(-1)?.sweeps, sweeps, `the plot's last point after ${sweeps} sweeps`);
    assert.equal(points[0].sweeps, 0, 'the plot begins at the start');
    for (const point of points) {
      const expected = valuesOf(states[point.sweeps]);
      assert.ok(Math.abs(point.energy - expected.energy) < 1e-12 && Math.abs(point.magnetisation - expected.magnetisation) < 1e-12,
        `the point at ${point.sweeps} sweeps is ${JSON.stringify(point)}, the lattice's ${JSON.stringify(expected)}`);
    }
    return points;
  };
  await checkPoints(0);
  await page.mouse.click(middle.x, middle.y, { button: 'right' });
  assert.equal(await waitForPicture(page, states[1], 5000), '', 'after a right press');
  await checkPoints(1);
  await page.mouse.click(middle.x, middle.y);
  assert.equal(await waitForPicture(page, states[SWEEPS + 1], SWEEPS * program.spacingMs + 8000), '', 'after a left press');
  const points = await checkPoints(SWEEPS + 1);
  // A redraw at every sweep of the animation, or nearly: the page redraws as the model sweeps.
  assert.ok(points.length >= SWEEPS / 2, `only ${points.length} points for ${SWEEPS + 1} sweeps`);

  const exact = await page.evaluate(() => Module.plotExact);
  const guide = guideExact(program.temperature);
  for (const key of ['energy', 'magnetisation'])
    assert.ok(Math.abs(exact[key] - guide[key].value) <= guide[key].within + 1e-12,
      `the plot's exact ${key} ${exact[key]}, the guide's ${guide[key].value}`);

  const latest = valuesOf(states[SWEEPS + 1]);
  await page.waitForFunction((k) => document.querySelector('[data-plot="sweeps"]').textContent === String(k), { timeout: 5000 },
    SWEEPS + 1).catch(() => {});
  const summary = await page.evaluate(() => document.querySelector('.plot .for-readers').textContent.replace(/\s+/g, ' '));
  const energies = points.map((point) => point.energy), magnetisations = points.map((point) => point.magnetisation);
  for (const said of [`after ${SWEEPS + 1} sweeps`, `energy per spin ${written(latest.energy)}`,
    `|magnetisation| per spin ${written(latest.magnetisation)}`, 'Since sweep 0',
    `from ${written(Math.min(...energies))} to ${written(Math.max(...energies))}`,
    `from ${written(Math.min(...magnetisations))} to ${written(Math.max(...magnetisations))}`,
    `exact value ${written(guide.energy.value)}`, `exact value for an infinite lattice ${written(guide.magnetisation.value)}`])
    assert.ok(summary.includes(said), `the plot's words for screen readers "${summary}" leave out "${said}"`);
  assert.equal(await accessibilityViolations(page), '', 'axe on the page with its plot drawn');
  await finish(opened);
});

test('in the windows a class has, the plot is in view or one scroll away and clear of the picture', async () => {
  for (const [width, height] of [[360, 740], [740, 360], [1366, 768], [1920, 1080]]) {
    const opened = await openAt(address(''), CLOCK, secondsOf(CLOCK), 0, { size: { width, height } });
    const square = await latticeSquare(opened.page);
    const plot = await opened.page.evaluate(() => {
      const box = document.getElementById('plot').getBoundingClientRect();
      const energy = document.getElementById('plot-energy').getBoundingClientRect();
      return { top: box.top + scrollY, bottom: box.bottom + scrollY, left: box.left, right: box.right, panel: energy.height };
    });
    const at = `at ${width} × ${height}: the plot ${JSON.stringify(plot)}, the picture ${JSON.stringify(square)}`;
    assert.ok(plot.top < 2 * height, `${at}: more than a scroll away`);
    assert.ok(plot.panel >= 40, `${at}: its panels are too low to read`);
    const apart = plot.left >= square.x + square.width || plot.right <= square.x || plot.top >= square.y + square.height ||
      plot.bottom <= square.y;
    assert.ok(apart, `${at}: they overlap`);
    await finish(opened);
  }
});

// The chunks of a PNG file: [{ type, data }].
function chunksOf(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'not a PNG signature');
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    assert.equal(bytes.readUInt32BE(at + 8 + length), crc32(bytes.subarray(at + 4, at + 8 + length)), `the ${type} chunk's CRC`);
    chunks.push({ type, data });
    at += 12 + length;
  }
  return chunks;
}
// CRC-32 as PNG defines it (ISO 3309), over a chunk's type and data.
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; ++bit) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}
// The pixels of an 8-bit RGB or RGBA PNG without interlacing: { width, height, colour(x, y) as 0xRRGGBB }.
function decodePng(chunks) {
  const header = chunks.find((chunk) => chunk.type === 'IHDR').data;
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
  const [depth, colourType, , , interlace] = header.subarray(8);
  assert.ok(depth === 8 && (colourType === 2 || colourType === 6) && interlace === 0, `a PNG of depth ${depth}, colour type ${colourType}`);
  const channels = colourType === 6 ? 4 : 3, stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(chunks.filter((chunk) => chunk.type === 'IDAT').map((chunk) => chunk.data)));
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0, b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      };
      const predicted = [0, a, b, (a + b) >> 1, filter === 4 ? paeth() : 0][filter];
      pixels[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  const colour = (x, y) => {
    const at = y * stride + x * channels;
    return (pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2];
  };
  return { width, height, colour };
}

test('the saved picture is a PNG of the lattice as it stands, whole pixels a cell in a white frame, named and ' +
  'labelled with the program, the start and the sweeps', async () => {
  const start = 1767225600;
  const opened = await openPage(sharedBrowser(), 'about:blank', secondsOf(CLOCK), SIZE);
  // The file the page hands the browser to download, read where the page makes its link.
  await opened.page.evaluateOnNewDocument(() => {
    window.downloads = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (!this.download) return click.call(this);
      const link = this;
      window.downloads.push(fetch(link.href).then((reply) => reply.arrayBuffer())
        .then((buffer) => ({ name: link.download, bytes: Array.from(new Uint8Array(buffer)) })));
    };
  });
  await opened.page.goto(address(`?start=${start}`));
  const states = predictedLattices(start, program.temperature, 1);
  assert.equal(await waitForPicture(opened.page, states[0], START_TIMEOUT), '', 'the first picture');
  await opened.page.mouse.click(middle.x, middle.y, { button: 'right' });
  assert.equal(await waitForPicture(opened.page, states[1], 5000), '', 'after a right press');
  await opened.page.click('#save-picture');
  await opened.page.waitForFunction(() => window.downloads.length > 0, { timeout: 5000 });
  const [saved] = await opened.page.evaluate(() => Promise.all(window.downloads));
  assert.equal(saved.name, `${name}-start${start}-sweeps1.png`, 'the file\'s name');
  const chunks = chunksOf(Buffer.from(saved.bytes));
  const texts = Object.fromEntries(chunks.filter((chunk) => chunk.type === 'tEXt').map((chunk) => {
    const nul = chunk.data.indexOf(0);
    return [chunk.data.toString('latin1', 0, nul), chunk.data.toString('latin1', nul + 1)];
  }));
  assert.deepEqual(texts, { Program: name, Start: String(start), Sweeps: '1' }, 'the file\'s text chunks');
  const png = decodePng(chunks);
  const across = latticeSize() + 2;
  assert.ok(png.width === png.height && png.width % across === 0, `a picture of ${png.width} × ${png.height} pixels`);
  const cell = png.width / across;
  const wrong = [];
  for (let y = 0; y < png.height; ++y) {
    for (let x = 0; x < png.width; ++x) {
      // Cell (i, j) with i across from the left and j up from the bottom, -1 and the side for the frame.
      const i = Math.floor(x / cell) - 1, j = across - 2 - Math.floor(y / cell);
      const inLattice = i >= 0 && j >= 0 && i < across - 2 && j < across - 2;
      const expected = !inLattice ? 0xffffff : states[1][i * (across - 2) + j] === '+' ? 0xff0000 : 0x000000;
      if (png.colour(x, y) !== expected && wrong.length < 5)
        wrong.push(`pixel (${x}, ${y}) is ${png.colour(x, y).toString(16)}, not ${expected.toString(16)}`);
    }
  }
  assert.deepEqual(wrong, [], 'the saved picture\'s pixels');
  // And the page shows that lattice still, once scrolled back to it from the button.
  await opened.page.evaluate(() => window.scrollTo(0, 0));
  assert.equal(await waitForPicture(opened.page, states[1], 5000), '', 'the picture after saving');
  await finish(opened);
});
