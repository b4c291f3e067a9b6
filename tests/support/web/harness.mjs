// Opens a page in a real browser and looks at it as a person would: the canvas's pixels through
// screenshots, real mouse and touch input, and everything the page writes to the console.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

// The value of the environment variable `name`, which the CTest test (or the script) sets.
export const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (the CTest test sets it)`);
  return value;
};

// The clock's second pinned when any will do: the guide's seed, as web/guide/guide_seed.h sets it
// (and tests/support/test_seed.h takes it).
export const TEST_SEED = (() => {
  const header = new URL('../../../web/guide/guide_seed.h', import.meta.url);
  const match = /\bGUIDE_SEED = (\d+)u;/.exec(fs.readFileSync(header, 'utf8'));
  if (!match) throw new Error(`${header.pathname} sets no GUIDE_SEED`);
  return Number(match[1]);
})();

// The programs' table the build writes (ISING_PROGRAM_TABLE: programs.tsv, tab-separated, a header
// then one row per program): a Map from each program's name to its values.
const TABLE_HEADER = 'ISING_PROGRAM ISING_TEMPERATURE ISING_SWEEP_SPACING_MS ISING_ANIMATION_SWEEPS ISING_LATTICE_SIZE ISING_PHASE ' +
  'ISING_WEB_ONLY';
export function programTable() {
  return readProgramTable(env('ISING_PROGRAM_TABLE'));
}

// The pages the web build makes beyond the programs, which are the web's only: the rows of its own
// programs' table (ISING_WEB_PROGRAM_TABLE) marked so, as programTable() gives them.
export function webOnlyPrograms() {
  return new Map([...readProgramTable(env('ISING_WEB_PROGRAM_TABLE'))].filter(([, { webOnly }]) => webOnly));
}

function readProgramTable(tablePath) {
  const [header, ...rows] = fs.readFileSync(tablePath, 'utf8').trimEnd().split('\n').map((line) => line.split('\t'));
  if (header.join(' ') !== TABLE_HEADER) throw new Error(`${tablePath} begins "${header.join(' ')}", not "${TABLE_HEADER}"`);
  return new Map(rows.map(([name, ...values]) => {
    const [temperature, spacingMs, animationSweeps, latticeSize] = values.slice(0, 4).map(Number);
    return [name, {
      temperature, // energy units
      spacingMs, // between animation sweeps
      animationSweeps, // one left press plays them
      latticeSize, // spins along each side
      phase: values[4], // 'disordered' far above the critical temperature, 'clustering' just above, 'ordering' below
      webOnly: values[5] === 'TRUE', // a page of the web only, which the native build does not make
    }];
  }));
}

// The flashing rule's verdict on each program's animation, from the table the build writes
// (ISING_FLASHING_TABLE: flashing.tsv, tab-separated, a header then one row per program): a Map from
// each program's name to { beyond, sharePercent, redrawsPerSecond, flashesPerSecond, heading, text },
// the figures as the texts give them (the typical share of the picture a redraw changes, in %; the
// redraws a second; the most flashes in one second) and the caution's words, its short line and the rest.
export function flashingTable() {
  const tablePath = env('ISING_FLASHING_TABLE');
  const [header, ...rows] = fs.readFileSync(tablePath, 'utf8').trimEnd().split('\n').map((line) => line.split('\t'));
  const expected = 'ISING_PROGRAM VERDICT TYPICAL_SHARE_PERCENT REDRAWS_A_SECOND FLASHES_IN_A_SECOND CAUTION_HEADING CAUTION_TEXT';
  if (header.join(' ') !== expected) throw new Error(`${tablePath} begins "${header.join(' ')}", not "${expected}"`);
  return new Map(rows.map(([name, verdict, sharePercent, redrawsPerSecond, flashesPerSecond, heading, text]) =>
    [name, { beyond: verdict === 'beyond', sharePercent, redrawsPerSecond, flashesPerSecond, heading, text }]));
}

// The values of the program `name`, from the programs' table.
export function programValues(name) {
  const values = programTable().get(name) ?? (process.env.ISING_WEB_PROGRAM_TABLE && webOnlyPrograms().get(name));
  if (!values) throw new Error(`${name} is not in the programs' table ${env('ISING_PROGRAM_TABLE')}`);
  return values;
}

// The side N of the programs' lattice, as the build sets it: the same in every program.
export function latticeSize() {
  const sides = new Set([...programTable().values()].map((values) => values.latticeSize));
  if (sides.size !== 1) throw new Error(`the programs' table gives the sides ${[...sides].join(', ')}`);
  return [...sides][0];
}

// Element k: the lattice after k sweeps from the programs' fill for `seed`, as the native model
// works it out; character i * N + j is '+' or '-'.
export function predictedLattices(seed, temperature, sweeps) {
  const run = spawnSync(env('PRINT_LATTICES'), [String(seed), String(temperature), String(sweeps)], {
    encoding: 'utf8', maxBuffer: 64 << 20,
  });
  if (run.status !== 0) throw new Error(`print_lattices failed: ${run.stderr}`);
  return run.stdout.trim().split('\n');
}

// An Xvfb of its own, for a browser that draws WebGL only in a real window (Firefox); one that has
// not reported its display within XVFB_DEADLINE_MS is ended and named.
const XVFB_DEADLINE_MS = 20000;
async function startXvfb() {
  const server = spawn(env('XVFB'), ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  let timer;
  const display = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    server.on('exit', () => reject(new Error('Xvfb ended before it reported its display')));
    timer = setTimeout(() => {
      server.kill();
      reject(new Error(`Xvfb (${env('XVFB')}) reported no display within ${XVFB_DEADLINE_MS / 1000} s`));
    }, XVFB_DEADLINE_MS);
  }).finally(() => clearTimeout(timer));
  return { display, stop: () => server.kill() };
}

// Starts `kind` ('chromium' or 'firefox'); `close()` ends it and whatever it needed. `chromiumArgs`,
// `firefoxArgs` and `firefoxPrefs` set up a browser of another kind of computer (one without WebGL,
// say); with `windowViewport`, pages keep the window's size and scale unless openPage sets them.
export async function launchBrowser(kind, { chromiumArgs = [], firefoxArgs = [], firefoxPrefs = {}, windowViewport = false } = {}) {
  if (kind === 'chromium') {
    const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic',
      // This machine has no GPU: WebGL runs on SwiftShader, which Chromium wants asked for.
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader', ...chromiumArgs];
    if (process.getuid?.() === 0) args.push('--no-sandbox'); // Chromium will not start as root without it
    const browser = await puppeteer.launch({ executablePath: env('CHROMIUM'), headless: true, args,
      ...(windowViewport ? { defaultViewport: null } : {}) });
    return { browser, close: () => browser.close() };
  }
  // Headless Firefox has no WebGL here; run normally, in an X server of its own.
  const xvfb = await startXvfb();
  try {
    const browser = await puppeteer.launch({
      product: 'firefox', protocol: 'webDriverBiDi', executablePath: env('FIREFOX'), headless: false,
      env: { ...process.env, DISPLAY: xvfb.display }, extraPrefsFirefox: firefoxPrefs, args: firefoxArgs,
      ...(windowViewport ? { defaultViewport: null } : {}),
    });
    return { browser, close: async () => { await browser.close(); xvfb.stop(); } };
  } catch (error) {
    xvfb.stop();
    throw error;
  }
}

// A static web server for the files of `folder` on a free port of the loopback address, as any
// plain server would serve them. Returns its address and `close()`. `delays` maps a file's name to
// the milliseconds the server waits before answering for it, as a slow server would.
export async function serveFolder(folder, delays = {}) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
  const server = http.createServer((request, response) => {
    const file = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    setTimeout(() => {
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
      fs.createReadStream(file).pipe(response);
    }, delays[path.basename(file)] ?? 0);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // Browsers keep idle connections open for minutes; close() would wait for them.
  const close = () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  return { url: `http://127.0.0.1:${server.address().port}`, close };
}

// Opens the page at `url` with its clock standing at `seconds` since 1970, at a viewport of
// width × height CSS pixels (with no width, the browser window's own). Returns the page and the
// console's messages (filled as they come). With `clockRuns` the clock reads `seconds` (which may
// have a fraction) now and runs on from there, the same clock in every frame of the page.
export async function openPage(browser, url, seconds,
  { width, height, deviceScaleFactor = 1, hasTouch = false, isMobile = false, clockRuns = false }) {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(`console.${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`uncaught: ${error.message}`));
  if (width !== undefined) await page.setViewport({ width, height, deviceScaleFactor, hasTouch, isMobile });
  await page.evaluateOnNewDocument((milliseconds, runsFrom) => {
    // The clock stands still at the given second, so the page's seed is known, or runs on from it.
    const RealDate = Date;
    const now = runsFrom === null ? () => milliseconds : () => milliseconds + (RealDate.now() - runsFrom);
    class PinnedDate extends RealDate {
      constructor(...args) { if (args.length === 0) super(now()); else super(...args); }
      static now() { return now(); }
    }
    window.Date = PinnedDate;
    // Whether each context menu that reached the page was kept closed.
    window.contextMenusPrevented = [];
    window.addEventListener('contextmenu', (event) => window.contextMenusPrevented.push(event.defaultPrevented));
    // The wheel events that a listener of the page asked to cancel (which a passive one may ask, in
    // vain), by type. Only asked, not listened to: a listener for 'wheel' would keep Chromium from
    // sending the page the older 'mousewheel' events at all.
    window.wheelsCancelled = [];
    const cancel = Event.prototype.preventDefault;
    Event.prototype.preventDefault = function () {
      if (/wheel|MouseScroll/i.test(this.type)) window.wheelsCancelled.push(this.type);
      return cancel.call(this);
    };
  }, seconds * 1000, clockRuns ? Date.now() : null);
  // A new page shows about:blank already. Loaded once more, with the script above run in it, it makes
  // Firefox 140 report "Permission denied to access property "length"" in the page it then goes to.
  if (url !== 'about:blank') await page.goto(url);
  return { page, messages };
}

// The square a program's page draws its picture in, as the page's GL viewport says, in the
// screenshot's pixels from the top left: { x, y, width, height }; null for a page without a program.
export async function latticeSquare(page) {
  return page.evaluate(() => {
    const gl = window.Module?.ctx;
    if (!gl || gl.isContextLost()) return null;
    const [x, y, width, height] = gl.getParameter(gl.VIEWPORT);
    return { x, y: gl.drawingBufferHeight - y - height, width, height };
  });
}

// The pixels of `box` (in the picture's pixels) out of `picture`.
export function crop(picture, box) {
  const pixels = new Uint32Array(box.width * box.height);
  for (let y = 0; y < box.height; ++y)
    pixels.set(picture.pixels.subarray((box.y + y) * picture.width + box.x, (box.y + y) * picture.width + box.x + box.width),
      y * box.width);
  return { width: box.width, height: box.height, pixels };
}

// What the page's viewport shows (or the box `clip`, in CSS pixels) as 0xRRGGBB values, row by row
// from the top.
export async function grabWindow(page, clip) {
  const png = PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png', ...(clip ? { clip } : {}) })));
  const pixels = new Uint32Array(png.width * png.height);
  for (let k = 0; k < pixels.length; ++k)
    pixels[k] = (png.data[4 * k] << 16) | (png.data[4 * k + 1] << 8) | png.data[4 * k + 2];
  return { width: png.width, height: png.height, pixels };
}

// The picture: the pixels of `clip` (a box in CSS pixels) if given; else, on a program's page, those
// of the square it draws the lattice in; else the whole viewport's.
export async function grab(page, clip) {
  if (clip) return grabWindow(page, clip);
  const square = await latticeSquare(page);
  const whole = await grabWindow(page);
  return square ? crop(whole, square) : whole;
}

// The cell a pixel centre falls in along one axis `cells` cells long (-1 and cells - 2 for the frame),
// or null when the centre lies within a tenth of a pixel of a cell edge, where rasterisers may round
// either way.
function cellAlong(pixel, extent, cells) {
  const centre = pixel + 0.5;
  const inCells = (centre * cells) / extent;
  if (Math.abs(centre - (Math.round(inCells) * extent) / cells) < 0.1) return null;
  return Math.floor(inCells) - 1;
}

const RED = 0xff0000, BLACK = 0x000000, WHITE = 0xffffff;
const hex = (colour) => colour.toString(16).padStart(6, '0');

// Compares every pixel with the lattice drawn in a white frame one cell wide, filling the picture:
// first index left to right, second bottom to top. '' when all agree, else what differs. With
// `frame` false the frame's pixels are not looked at (a focus ring may lie over it).
export function comparePicture(picture, lattice, { frame = true } = {}) {
  const side = latticeSize();
  const across = side + 2; // the lattice and its white frame, one cell each side
  const wrongCells = new Map();
  let wrongFrame = 0, firstFrame = '';
  for (let y = 0; y < picture.height; ++y) {
    const j = cellAlong(picture.height - 1 - y, picture.height, across);
    if (j === null) continue;
    for (let x = 0; x < picture.width; ++x) {
      const i = cellAlong(x, picture.width, across);
      if (i === null) continue;
      const inLattice = i >= 0 && i < side && j >= 0 && j < side;
      if (!inLattice && !frame) continue;
      const expected = !inLattice ? WHITE : lattice[i * side + j] === '+' ? RED : BLACK;
      const got = picture.pixels[y * picture.width + x];
      if (got === expected) continue;
      const what = `pixel (${x}, ${y}) is ${hex(got)}, expected ${hex(expected)}`;
      if (inLattice) { if (!wrongCells.has(`${i},${j}`)) wrongCells.set(`${i},${j}`, what); }
      else if (wrongFrame++ === 0) firstFrame = what;
    }
  }
  if (wrongCells.size === 0 && wrongFrame === 0) return '';
  const cells = [...wrongCells].slice(0, 10).map(([cell, what]) => `\n  cell (${cell}): ${what}`).join('');
  return `${wrongCells.size} cells differ${cells}` + (wrongFrame ? `\n  ${wrongFrame} frame pixels, first ${firstFrame}` : '');
}

// The lattice read off the picture from each cell's centre pixel; null if one is neither red nor black.
export function readLattice(picture) {
  const side = latticeSize();
  const across = side + 2; // the lattice and its white frame
  let lattice = '';
  for (let i = 0; i < side; ++i) {
    for (let j = 0; j < side; ++j) {
      const x = Math.floor(((i + 1.5) * picture.width) / across);
      const y = picture.height - 1 - Math.floor(((j + 1.5) * picture.height) / across);
      const colour = picture.pixels[y * picture.width + x];
      if (colour !== RED && colour !== BLACK) return null;
      lattice += colour === RED ? '+' : '-';
    }
  }
  return lattice;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A picture that something has drawn (not one colour all over, as a page still loading shows) and
// that stays the same this long is what the page goes on showing: waiting longer for another is
// waiting for a page that has gone wrong.
const STILL_MS = 3000;
const samePixels = (a, b) => a.width === b.width && a.height === b.height &&
  Buffer.from(a.pixels.buffer).equals(Buffer.from(b.pixels.buffer));
const drawn = (picture) => picture.pixels.some((pixel) => pixel !== picture.pixels[0]);

// Waits up to `timeout` ms for the page to show `lattice` to the pixel; '' then, else the differences,
// at once when another drawn picture has stood still for STILL_MS. `clip` and `frame` as for grab
// and comparePicture.
export async function waitForPicture(page, lattice, timeout, { clip, frame } = {}) {
  const deadline = Date.now() + timeout;
  let differences, last = null, since = 0;
  do {
    const picture = await grab(page, clip);
    differences = comparePicture(picture, lattice, { frame });
    if (differences === '') return '';
    if (last === null || !samePixels(picture, last)) {
      last = picture;
      since = Date.now();
    } else if (Date.now() - since >= STILL_MS && drawn(picture)) {
      return `${differences}\n  and this picture has stood still for ${Date.now() - since} ms`;
    }
    await sleep(20);
  } while (Date.now() < deadline);
  return differences;
}

// Watches the page for `duration` ms; the first picture other than `lattice` is returned as the
// differences, '' if none came. `clip` and `frame` as for grab and comparePicture.
export async function watchUnchanged(page, lattice, duration, { clip, frame } = {}) {
  const deadline = Date.now() + duration;
  while (Date.now() < deadline) {
    const differences = comparePicture(await grab(page, clip), lattice, { frame });
    if (differences !== '') return differences;
    await sleep(20);
  }
  return '';
}

// Watches an animation from `pressed` (a Date.now() time): every picture must be the lattice after
// some number of sweeps, never going back nor past `sweeps`, until `sweeps` shows and stays. Returns
// the ms from `pressed` to the first change and to `sweeps`, and a failure if one was seen.
export async function watchAnimation(page, states, sweeps, pressed, timeout, settle) {
  const sweepsOf = new Map(states.map((lattice, k) => [lattice, k]));
  let shown = 0, firstChange = -1, reached = -1;
  while (Date.now() < pressed + timeout) {
    if (reached >= 0 && Date.now() - pressed > reached + settle) break;
    const lattice = readLattice(await grab(page));
    const now = Date.now() - pressed;
    if (lattice === null) return { failure: 'a picture shows a cell neither red nor black' };
    const k = sweepsOf.get(lattice);
    if (k === undefined) {
      return { failure: `after ${shown} sweeps the page shows a lattice no number of sweeps up to ${states.length - 1} gives` };
    }
    if (k < shown) return { failure: `the picture went back from ${shown} to ${k} sweeps` };
    if (k > sweeps) return { failure: `the animation went on to ${k} sweeps` };
    if (k > 0 && firstChange < 0) firstChange = now;
    if (k === sweeps && reached < 0) reached = now;
    shown = k;
  }
  if (shown !== sweeps) return { failure: `the animation stopped at ${shown} sweeps` };
  return { firstChange, reached };
}

// What axe-core finds on the page against WCAG 2.2 A and AA (the target size among them) and its own
// best practices: '' when nothing, else one line per violation with the elements it found it in.
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
export async function accessibilityViolations(page) {
  await page.addScriptTag({ path: AXE });
  const violations = await page.evaluate(async () => {
    const results = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
    });
    return results.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
  return violations.join('\n');
}
