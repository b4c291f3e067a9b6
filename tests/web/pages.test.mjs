// One program's page in one real browser (BROWSER, ISING_PROGRAM): the first picture, every picture
// after a press, the animation's timing, a square lattice in windows of every shape, what the page
// says to a visitor who opens it alone, the title and icon, crisp pixels and a silent console, each
// picture compared cell for cell with the lattices the native model predicts for the page's pinned
// clock. The program's values and the flashing rule's verdict come from its build target, through
// the test's environment.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';

import {
  comparePicture, crop, grab, grabWindow, latticeSize, latticeSquare, launchBrowser, openPage, predictedLattices, readLattice,
  programTable, serveFolder, waitForPicture, watchAnimation, watchUnchanged, webOnlyPrograms,
} from '../support/web/harness.mjs';
import {
  browserKind, file, finish, flashing, middle, name, program, secondsOf, sharedBrowser, sleep, startPinned, SIZE, START_TIMEOUT, SWEEPS,
  touchSkip, valuesOf, written,
} from './page_fixture.mjs';

test('the first picture is the fill for the clock\'s second, framed; the title names the program and its temperature', async () => {
  const opened = await startPinned('2026-01-01T00:00:00', 0);
  assert.equal(await opened.page.title(), `${name}: the Ising model at T = ${program.temperature}`);
  await finish(opened);
});

test('the page makes one WebGL context, the one it draws the picture with', async () => {
  const page = await sharedBrowser().newPage();
  await page.setViewport(SIZE);
  await page.evaluateOnNewDocument(() => {
    // Every context any canvas of the page hands out, each once.
    window.contextsMade = [];
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...args) {
      const context = getContext.apply(this, args);
      if (context && !window.contextsMade.includes(context)) window.contextsMade.push(context);
      return context;
    };
  });
  await page.goto('file://' + file);
  await page.waitForFunction(() => window.Module?.ctx, { timeout: START_TIMEOUT });
  const contexts = await page.evaluate(() => ({ made: window.contextsMade.length, drawnWith: window.contextsMade.indexOf(Module.ctx) }));
  assert.deepEqual(contexts, { made: 1, drawnWith: 0 }, 'contexts made, and which of them the picture is drawn with');
  await page.close();
});

test('the icon is the project\'s, inside the page', async () => {
  const opened = await startPinned('2026-01-01T00:00:00', 0);
  const href = await opened.page.$eval('link[rel="icon"]', (link) => link.getAttribute('href'));
  assert.match(href, /^data:image\/png[;,]/, 'the icon is not a PNG inside the page');
  const data = href.slice(href.indexOf(',') + 1);
  const bytes = /;base64,/.test(href) ? Buffer.from(data, 'base64')
    : Buffer.from(data.replace(/%([0-9a-f]{2})|([^%])/gi, (all, hex, plain) => String.fromCharCode(hex ? parseInt(hex,
      16) : plain.charCodeAt(0))), 'latin1');
  const icon = fs.readFileSync(new URL('../../data/icons/32x32/ising.png', import.meta.url));
  assert.ok(bytes.equals(icon), `the page's icon (${bytes.length} bytes) is not data/icons/32x32/ising.png (${icon.length} bytes)`);
  await finish(opened);
});

// What a page says of its temperature's side of the critical one (about 2.269): far above it the
// lattice stays disordered; just above it no colour wins, yet clusters form and break up; below it
// domains grow.
const PHASE_WORDS = {
  disordered: ['Far above the critical temperature', 'stays a disordered mix'],
  clustering: ['Just above the critical temperature', 'neither colour takes over', 'keep forming and breaking up'],
  ordering: ['Below the critical temperature', 'grow and merge'],
};

test(`opened alone, the page says what it shows, how to use it, what a sweep and the temperature's unit are, ` +
  `${flashing.beyond ? 'its flashing caution' : 'that its animation stays within the flashing limit'}, and offers full screen`,
  async () => {
  const phone = { width: 360, height: 740, deviceScaleFactor: 1 };
  for (const size of [SIZE, phone, { width: 1366, height: 768 }]) {
    const opened = await startPinned('2026-01-01T00:00:00', 0, size);
    const { page } = opened;
    // The words, whether shown or a tap away.
    const words = await page.evaluate(() => {
      const text = (element) => element?.textContent.replace(/\s+/g, ' ') ?? null;
      return { text: text(document.getElementById('bar')) + ' ' + text(document.getElementById('about')),
        caution: text(document.getElementById('caution')), fullScreen: text(document.getElementById('full-screen')) };
    });
    const at = `at ${size.width} × ${size.height}`;
    for (const said of [name, `T = ${program.temperature}`, ...PHASE_WORDS[program.phase],
      'Left click', 'tap', 'Enter', `${SWEEPS} sweeps`, `${program.spacingMs} ms`, 'Right click', 'long press', 'Space',
      `A sweep: ${program.latticeSize ** 2} tries`, 'J/kB', 'not kelvin'])
      assert.ok(words.text.includes(said), `${at} the page's text "${words.text}" leaves out "${said}"`);
    assert.equal(words.fullScreen, 'Full screen', `${at} no full-screen control`);
    if (flashing.beyond) {
      assert.ok(words.caution, `${at} no caution, though the animation flashes beyond the limit`);
      assert.equal(words.caution.trim(), `${flashing.heading} ${flashing.text}`,
        `${at} the caution is not in the words of every other text`);
    } else {
      assert.equal(words.caution, null, `${at} a caution, though the animation stays within the flashing limit`);
      assert.ok(words.text.includes(flashing.heading), `${at} the page does not say "${flashing.heading}": "${words.text}"`);
      assert.ok(!/flash/i.test(words.text.replace(flashing.heading, '')),
        `${at} the page speaks of flashing beyond its one line: "${words.text}"`);
    }
    await finish(opened);
  }
});

// The energy per spin and |magnetisation| per spin of a lattice as the page shows them: to three
// decimals, with a minus sign. From the lattice read off the picture.
function figuresOf(lattice) {
  const { energy, magnetisation } = valuesOf(lattice);
  return { energy: written(energy), magnetisation: written(magnetisation) };
}

test('with nothing focused Space sweeps once and Enter plays the animation; the read-out says 0, 1 and ' +
  `${SWEEPS + 1} sweeps, with the energy and |m| of the picture shown; nothing is announced as it changes`, async () => {
  const opened = await startPinned('2026-11-11T11:11:11', SWEEPS + 1);
  const { page, states } = opened;
  const readout = () => page.evaluate(() => ({ sweeps: document.getElementById('sweeps').textContent,
    energy: document.getElementById('energy').textContent, magnetisation: document.getElementById('magnetisation').textContent,
    focused: document.activeElement.tagName, seen: document.getElementById('readout').checkVisibility() }));
  const expectReadout = async (sweeps, what) => {
    const lattice = readLattice(await grab(page));
    const expected = { sweeps: String(sweeps), ...figuresOf(lattice), focused: 'BODY', seen: true };
    let got = await readout();
    for (const deadline = Date.now() + 2000; JSON.stringify(got) !== JSON.stringify(expected) && Date.now() < deadline; await sleep(50))
      got = await readout();
    assert.deepEqual(got, expected, `the read-out ${what}`);
  };
  await expectReadout(0, 'at the start');
  await page.keyboard.press(' ');
  assert.equal(await waitForPicture(page, states[1], 5000), '', 'Space with nothing focused');
  await expectReadout(1, 'after Space');
  await page.keyboard.press('Enter');
  assert.equal(await waitForPicture(page, states[SWEEPS + 1], SWEEPS * program.spacingMs + 8000), '', 'Enter with nothing focused');
  await expectReadout(SWEEPS + 1, 'after the animation');
  // A screen reader reads the read-out when asked: no live region sends it each change.
  const live = await page.evaluate(() => [...document.querySelectorAll('[aria-live], [role=status], [role=log], [role=alert], ' +
    '[role=timer], [role=marquee], output')].map((element) => element.outerHTML.slice(0, 80)));
  assert.deepEqual(live, [], 'live regions');
  await finish(opened);
});

// A key held down: the browser sends its keydown again and again (event.repeat), as the driver does
// for a key pressed while it is still down.
async function holdKey(page, key, repeats) {
  await page.keyboard.down(key);
  for (let k = 0; k < repeats; ++k) await page.keyboard.down(key);
  const seen = await page.evaluate(() => window.keyRepeatsSeen);
  await page.keyboard.up(key);
  return seen;
}

test('a held Space sweeps once and a held Enter plays one animation: the key\'s repeats press nothing more', async () => {
  const opened = await startPinned('2026-08-08T08:08:08', SWEEPS + 1);
  const { page, states } = opened;
  await page.evaluate(() => {
    window.keyRepeatsSeen = 0;
    window.addEventListener('keydown', (event) => { if (event.repeat) window.keyRepeatsSeen += 1; }, true);
  });
  const REPEATS = 5;
  assert.equal(await holdKey(page, ' ', REPEATS), REPEATS, 'the browser sent Space\'s repeats');
  assert.equal(await waitForPicture(page, states[1], 5000), '', 'a held Space');
  assert.equal(await watchUnchanged(page, states[1], 400), '', 'a held Space swept more than once');
  assert.equal(await holdKey(page, 'Enter', REPEATS), 2 * REPEATS, 'the browser sent Enter\'s repeats');
  assert.equal(await waitForPicture(page, states[SWEEPS + 1], SWEEPS * program.spacingMs + 8000), '', 'a held Enter');
  assert.equal(await watchUnchanged(page, states[SWEEPS + 1], 3 * program.spacingMs + 300), '',
    'a held Enter played more than one animation');
  await finish(opened);
});

// Whether each element is wholly inside the window as scrolled now (a name for each not).
function outOfView(selectors) {
  return selectors.filter((selector) => {
    const box = document.querySelector(selector).getBoundingClientRect();
    return !(box.height > 0 && box.top >= -0.5 && box.bottom <= innerHeight + 0.5);
  });
}

test('in a 300 × 300 window, with nothing focused, PageDown and End scroll to the read-out and the links, ' +
  'Home and PageUp back to the top, and the arrows scroll too', async () => {
  const opened = await startPinned('2026-03-03T03:03:03', 0, { width: 300, height: 300 });
  const { page } = opened;
  // Where the window's scroll comes to rest: the same for half a second (a smooth scroll may start late).
  const settle = async () => {
    let now = await page.evaluate(() => window.scrollY), still = 0;
    for (const deadline = Date.now() + 4000; still < 5 && Date.now() < deadline; await sleep(100)) {
      const next = await page.evaluate(() => window.scrollY);
      still = next === now ? still + 1 : 0;
      now = next;
    }
    return now;
  };
  const focused = () => page.evaluate(() => document.activeElement.tagName);
  assert.equal(await focused(), 'BODY', 'something has the focus at the start');
  const links = ['#about nav a:last-of-type', '#readout'];
  assert.notDeepEqual(await page.evaluate(outOfView, links), [], 'the read-out and the links are in view before any key');
  // PageDown, a press at a time, until the read-out is in view; then End to the links.
  let presses = 0;
  while ((await page.evaluate(outOfView, ['#readout'])).length && presses < 10) {
    await page.keyboard.press('PageDown');
    ++presses;
    await settle();
  }
  assert.deepEqual(await page.evaluate(outOfView, ['#readout']), [],
    `${presses} presses of PageDown left the read-out out of view (scrolled to ${await settle()} px)`);
  await page.keyboard.press('End');
  const end = await settle();
  assert.deepEqual(await page.evaluate(outOfView, ['#about nav a:last-of-type']), [], `End scrolled to ${end} px, the links out of view`);
  await page.keyboard.press('Home');
  assert.equal(await settle(), 0, 'Home did not scroll back to the top');
  await page.keyboard.press('ArrowDown');
  const down = await settle();
  assert.ok(down > 0, 'ArrowDown did not scroll');
  await page.keyboard.press('ArrowUp');
  assert.ok(await settle() < down, 'ArrowUp did not scroll back');
  await page.keyboard.press('End');
  await settle();
  await page.keyboard.press('PageUp');
  assert.ok(await settle() < end, 'PageUp did not scroll up');
  assert.equal(await focused(), 'BODY', 'a key moved the focus');
  await finish(opened);
});

test('the page links the home page, the guide and the other programs beside it, by relative links', async () => {
  const opened = await startPinned('2026-01-01T00:00:00', 0);
  const links = await opened.page.$$eval('#about a[href]', (anchors) => anchors.map((a) => a.getAttribute('href')));
  const others = [...programTable().keys(), ...(process.env.ISING_WEB_PROGRAM_TABLE ? webOnlyPrograms().keys() : [])]
    .filter((other) => other !== name).map((other) => `${other}.html`);
  for (const target of ['index.html', 'guide.html', ...others]) {
    assert.ok(links.includes(target), `no link to ${target} among ${JSON.stringify(links)}`);
    assert.ok(fs.existsSync(path.join(path.dirname(file), target)), `the link to ${target} leads to no file beside the page`);
  }
  await finish(opened);
});

// What a class needs to see in full screen, as shown now: the read-out and (on a program beyond the
// flashing limit) the caution's line, each in view and not covered; the button that leaves; the
// figures' size; the picture's square, in device pixels.
function fullScreenNow() {
  const seen = (element) => {
    if (!element) return null;
    const r = element.getBoundingClientRect();
    const at = document.elementFromPoint(r.left + Math.min(r.width / 2, 20), (r.top + r.bottom) / 2);
    return r.width > 0 && r.height > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight + 0.5 && r.right <= innerWidth + 0.5 &&
      !!at && element.contains(at);
  };
  const figures = document.getElementById('energy');
  return { full: document.fullscreenElement !== null, readout: seen(document.getElementById('readout')),
    caution: seen(document.getElementById('caution')), leave: seen(document.getElementById('leave-full-screen')),
    figures: parseFloat(getComputedStyle(figures).fontSize), height: innerHeight, width: innerWidth,
    square: Module.pictureSquare, buffer: [canvas.width, canvas.height] };
}

test('full screen keeps the read-out' + (flashing.beyond ? ' and the caution\'s line' : '') + ' in view, in large figures, beside ' +
  'the largest square of whole cells; its own button leaves, by click and by Enter, and the words come back', async () => {
  for (const size of [{ width: 800, height: 500 }, { width: 1366, height: 768 }]) {
    const opened = await startPinned('2026-01-01T00:00:00', 0, size);
    const { page, states } = opened;
    const at = `at ${size.width} × ${size.height}`;
    for (const how of ['click', 'Enter']) {
      await page.click('#full-screen');
      await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const view = await page.evaluate(fullScreenNow);
      const shown = JSON.stringify(view);
      assert.equal(view.readout, true, `${at} full screen hides or covers the read-out: ${shown}`);
      if (flashing.beyond) assert.equal(view.caution, true, `${at} full screen hides or covers the caution: ${shown}`);
      assert.equal(view.leave, true, `${at} full screen shows no button that leaves it: ${shown}`);
      const ratio = await page.evaluate(() => devicePixelRatio);
      assert.equal(view.square.side % 52, 0, `${at} the square is not whole cells: ${shown}`);
      assert.ok(view.square.side / ratio >= 0.75 * Math.min(view.width, view.height), `${at} the square is under 3/4: ${shown}`);
      if (Math.min(view.width, view.height) >= 600)
        assert.ok(view.figures >= view.height / 28 - 0.05, `${at} the figures are ${view.figures} px, under 1/28 of ${view.height}`);
      assert.equal(await waitForPicture(page, states[0], 5000), '', `${at} the picture in full screen`);
      if (how === 'click') {
        await page.click('#leave-full-screen');
      } else {
        await page.focus('#leave-full-screen');
        await page.keyboard.press('Enter');
      }
      await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 })
        .catch(() => assert.fail(`${at} the button that leaves full screen, by ${how}, did not leave it`));
      await page.waitForFunction(() => document.getElementById('controls').getClientRects().length > 0, { timeout: 5000 });
      assert.equal(await waitForPicture(page, states[0], 5000), '', `${at} the picture after full screen, left by ${how}`);
    }
    await finish(opened);
  }
});

// The windows a class has, CSS pixels: small frames, phones either way up, laptops, near-square
// windows, projectors.
const WINDOWS = [[300, 300], [400, 400], [320, 480], [740, 360], [915, 412], [360, 740], [800, 700], [1024, 768], [1366, 768],
  [1920, 1080]];
const PICTURE_ONLY_WINDOWS = [[300, 300], [740, 360], [1366, 768]];
const RATIOS = [1, 2, 3];
// Real fractional scale factors, each with windows a phone or a laptop set to it gives, in CSS pixels:
// its screen's pixels over the ratio, less what the browser's bars take (so often not whole screen
// pixels a CSS pixel).
const FRACTIONAL = [
  [1.25, [[1093, 614], [1536, 864]]], // 1366 × 768 and 1920 × 1080 laptops at 125 %
  [1.5, [[1280, 720], [911, 455], [853, 480]]], // the last, 1280 × 720 zoomed to 150 %
  [1.75, [[1463, 823], [411, 797]]],
  [2.25, [[1280, 800], [360, 719]]],
  [2.625, [[412, 915], [917, 327]]], // a common phone's, upright and sideways under its bars
];
// Each ratio with the windows its pages are given: opened alone, then as the picture only; and 1280 × 720
// zoomed to 200 %.
const SCALES = [...RATIOS.map((ratio) => [ratio, WINDOWS, PICTURE_ONLY_WINDOWS]),
  ...FRACTIONAL.map(([ratio, windows]) => [ratio, windows, windows.slice(0, 1)]), [2, [[640, 360]], []]];
// The ratio a browser gives for a scale factor asked of it: Firefox counts 60 units a CSS pixel and a
// whole number of them a device pixel (1.75 gives 60/34).
const ratioGiven = (ratio) => (browserKind === 'firefox' ? 60 / Math.round(60 / ratio) : ratio);
const CELLS_ACROSS = program.latticeSize + 2; // the lattice and its white frame
const COLUMN_MIN_REM = 17; // the narrowest column of words beside the picture, some 35 characters: else they go under it

// A browser whose screen has a real scale factor of `ratio` (not a driver's emulated one, which
// blends pixels), and a way to give one of its pages a window of width × height CSS pixels.
async function browserAt(ratio) {
  const launched = await launchBrowser(browserKind, { chromiumArgs: [`--force-device-scale-factor=${ratio}`],
    firefoxPrefs: { 'layout.css.devPixelsPerPx': String(ratio) }, windowViewport: true });
  const sessions = new Map();
  const resize = async (page, width, height) => {
    if (browserKind !== 'chromium') return page.setViewport({ width, height }); // the window's own ratio
    if (!sessions.has(page)) sessions.set(page, await page.createCDPSession()); // kept: detached, it drops the size
    // A deviceScaleFactor of 0 keeps the screen's.
    await sessions.get(page).send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 0, mobile: false });
  };
  return { ...launched, resize };
}

// What a page shows in its window at this moment: the picture's square, in device pixels; the window; the
// caution's element, as seen (rendered, in view, not covered); the boxes of the words; the widest
// element's right edge.
function layoutNow() {
  const ratio = window.devicePixelRatio;
  const box = (element) => { const r = element.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right,
    bottom: r.bottom }; };
  const caution = document.getElementById('caution');
  let cautionSeen = null;
  if (caution) {
    const r = caution.getBoundingClientRect();
    const style = getComputedStyle(caution);
    const inView = r.width >= 40 && r.height >= 10 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    const atCentre = document.elementFromPoint((r.left + Math.min(r.right, r.left + 40)) / 2, (r.top + r.bottom) / 2);
    cautionSeen = { box: box(caution), display: style.display, visibility: style.visibility, inView,
      rendered: caution.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true }),
      uncovered: !!atCentre && caution.contains(atCentre) };
  }
  const visible = [...document.body.querySelectorAll('*')].filter((element) => element.getClientRects().length > 0 &&
    !element.closest('.for-readers'));
  // Where an element's right edge shows: cut at that of any box around it (but the page's own, which
  // would hide what is too wide) that clips what overflows it.
  const shownRight = (element) => {
    let right = element.getBoundingClientRect().right;
    for (let around = element.parentElement; around && around !== document.body; around = around.parentElement)
      if (getComputedStyle(around).overflowX !== 'visible') right = Math.min(right, around.getBoundingClientRect().right);
    return right;
  };
  // The square as GL draws in it: its viewport, from the buffer's top left.
  const gl = Module.ctx, [x, y, side] = gl.getParameter(gl.VIEWPORT);
  return { ratio, width: innerWidth, height: innerHeight, buffer: [canvas.width, canvas.height],
    square: { x, y: gl.drawingBufferHeight - y - side, side },
    caution: cautionSeen, words: ['bar', 'about'].map((id) => box(document.getElementById(id))),
    rem: parseFloat(getComputedStyle(document.documentElement).fontSize),
    figures: parseFloat(getComputedStyle(document.getElementById('energy')).fontSize),
    widest: Math.max(document.documentElement.scrollWidth, ...visible.map(shownRight)) };
}

// What is wrong with the page's picture in a window of width × height at `ratio` ('' if nothing):
// the square a whole number of cells in device pixels, at least three quarters of the window's
// shorter side, in the window, with at most one line of words above it and none over it, and any
// words beside it in a column of at least COLUMN_MIN_REM; the picture exact in every pixel (with
// whole cells none lies on a cell's edge, so every cell has as many); the caution seen before any
// press; nothing wider than the window.
async function layoutProblems(page, lattice, [asked, askedHeight], ratio, alone) {
  const view = await page.evaluate(layoutNow);
  const { square } = view;
  // At a fractional ratio the browser rounds the window to its screen's pixels, and gives its inner
  // size as the whole CSS pixels nearest: it may be a pixel off the size asked for.
  const off = Number.isInteger(ratio) ? 0 : 1;
  if (Math.abs(view.ratio - ratioGiven(ratio)) > 1e-9 || Math.abs(view.width - asked) > off || Math.abs(view.height - askedHeight) > off)
    return `${asked} × ${askedHeight} at ${ratio}: the window is ${view.width} × ${view.height} at ${view.ratio}`;
  const { width, height } = view;
  ratio = view.ratio;
  const at = `${width} × ${height} at ${ratio}`;
  const problems = [];
  const side = square.side / ratio; // CSS pixels
  if (square.side % CELLS_ACROSS !== 0) problems.push(`the side, ${square.side} device px, is not a whole number of ${CELLS_ACROSS} cells`);
  if (side < 0.75 * Math.min(width, height)) problems.push(`the side, ${side} px, is under 3/4 of ${Math.min(width, height)} px`);
  if (square.x < 0 || square.y < 0 || square.x + square.side > view.buffer[0] || square.y + square.side > view.buffer[1])
    problems.push(`the square ${JSON.stringify(square)} leaves the window's ${view.buffer.join(' × ')} device px`);
  if (alone && square.y / ratio > 2.5 * view.rem) problems.push(`the square starts ${square.y / ratio} px down, below one line of words`);
  const squareBox = { left: square.x / ratio, top: square.y / ratio, right: (square.x + square.side) / ratio,
    bottom: (square.y + square.side) / ratio };
  for (const words of alone ? view.words : []) {
    if (words.left < squareBox.right - 0.5 && words.right > squareBox.left + 0.5 && words.top < squareBox.bottom - 0.5 &&
        words.bottom > squareBox.top + 0.5) problems.push(`words at ${JSON.stringify(words)} lie over the picture`);
    const beside = words.left >= squareBox.right - 0.5 || words.right <= squareBox.left + 0.5;
    if (beside && words.right - words.left < COLUMN_MIN_REM * view.rem - 0.5) {
      problems.push(`the words beside the picture at ${JSON.stringify(words)} are squeezed into a column of ` +
        `${words.right - words.left} px, under ${COLUMN_MIN_REM} rem (${COLUMN_MIN_REM * view.rem} px)`);
    }
  }
  // A projector's: the figures of the read-out at least 1/28 of the window's height, for the back row.
  if (alone && Math.min(width, height) >= 600 && view.figures < height / 28 - 0.05) // Firefox's sizes go by 1/60 px
    problems.push(`the read-out's figures are ${view.figures} px high, under 1/28 of ${height} px`);
  if (view.widest > width + 0.5) problems.push(`something reaches ${view.widest} px, wider than the window`);
  if (alone && flashing.beyond) {
    const c = view.caution;
    if (!c || !c.inView || !c.rendered || !c.uncovered || c.display === 'none' || c.visibility !== 'visible')
      problems.push(`the caution is not seen before any press: ${JSON.stringify(c)}`);
  }
  const whole = await grabWindow(page);
  const differences = comparePicture(crop(whole, { x: square.x, y: square.y, width: square.side, height: square.side }), lattice);
  if (differences) problems.push(`the picture at ${JSON.stringify(square)}: ${differences}`);
  return problems.length ? `${at}: ${problems.join('; ')}` : '';
}

// One browser for each ratio, its pages given one window after another.
test('opened alone and as the picture only (?picture-only), the lattice is at least 3/4 of the window\'s shorter side, ' +
  `a whole number of device pixels a cell, exact, in every window a class has, at ratios 1 to 3 and fractional ones` +
  `${flashing.beyond ? ', the caution seen before any press' : ''}, no words over it, nothing wider than the window`, async () => {
  for (const [ratio, windows, pictureOnlyWindows] of SCALES) {
    const browser = await browserAt(ratio);
    try {
      for (const alone of [true, false]) {
        // Opened in the first window.
        const when = '2026-05-05T05:05:05';
        const opened = await openPage(browser.browser, 'about:blank', secondsOf(when), {});
        await browser.resize(opened.page, ...windows[0]);
        await opened.page.goto(`file://${file}${alone ? '' : '?picture-only'}`);
        opened.states = predictedLattices(secondsOf(when), program.temperature, 0);
        assert.equal(await waitForPicture(opened.page, opened.states[0], START_TIMEOUT), '', 'the first picture');
        for (const size of alone ? windows : pictureOnlyWindows) {
          await browser.resize(opened.page, ...size);
          // The buffer at the new size (to a pixel: a fractional ratio leaves it the browser's to round),
          // then a redraw.
          await opened.page.waitForFunction((w, h) => Math.abs(canvas.width - w * devicePixelRatio) <= 1 &&
            Math.abs(canvas.height - h * devicePixelRatio) <= 1, { timeout: 5000 }, ...size).catch(() => {});
          await opened.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
          let problem = await layoutProblems(opened.page, opened.states[0], size, ratio, alone);
          for (const deadline = Date.now() + 5000; problem && Date.now() < deadline; await sleep(200))
            problem = await layoutProblems(opened.page, opened.states[0], size, ratio, alone);
          assert.equal(problem, '', alone ? 'opened alone' : 'as the picture only');
        }
        await finish(opened);
      }
    } finally {
      await browser.close();
    }
  }
});

test('served by a plain web server, the page shows the same first picture and stays silent', async () => {
  const server = await serveFolder(path.dirname(file));
  try {
    await finish(await startPinned('2026-04-01T10:00:00', 0, SIZE, { url: `${server.url}/${name}.html` }));
  } finally {
    await server.close();
  }
});

test('a right press sweeps once and keeps the context menu closed; middle, wheel and releases do nothing', async () => {
  // A window with the words beside the picture, so that the wheel has no page to scroll.
  const opened = await startPinned('2026-03-14T15:09:26', 2, { width: 1366, height: 768 });
  const { page, states } = opened;
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.click(middle.x, middle.y, { button: 'middle' });
  assert.equal(await watchUnchanged(page, states[0], 400), '', 'a middle press changed the picture');
  await page.mouse.wheel({ deltaY: 120 });
  await page.mouse.wheel({ deltaY: -120 });
  assert.equal(await watchUnchanged(page, states[0], 400), '', 'the wheel changed the picture');
  // The toolkit never hears the wheel, and so never cancels it: a course page around a frame scrolls.
  assert.deepEqual(await page.evaluate(() => window.wheelsCancelled), [], 'wheel events asked to be cancelled');

  await page.mouse.down({ button: 'right' });
  assert.equal(await waitForPicture(page, states[1], 5000), '', 'one right press');
  await page.mouse.up({ button: 'right' });
  assert.equal(await watchUnchanged(page, states[1], 400), '', 'a right release changed the picture');
  const prevented = await page.evaluate(() => window.contextMenusPrevented);
  assert.ok(prevented.length >= 1 && prevented.every((p) => p), `context menus kept closed: ${JSON.stringify(prevented)}`);

  // Had anything above swept unseen, the generator would be off and this would not match.
  await page.mouse.click(middle.x, middle.y, { button: 'right' });
  assert.equal(await waitForPicture(page, states[2], 5000), '', 'a second right press');
  await finish(opened);
});

test('presses on the white around the picture do nothing', async () => {
  const laptop = { width: 1366, height: 768 };
  const opened = await startPinned('2026-03-15T15:15:15', 0, laptop);
  const { page, states } = opened;
  // Under the square, which stands at the window's left beside the words, and right of it in the words' column's foot.
  const square = await latticeSquare(page);
  for (const [x, y] of [[square.x + square.width / 2, laptop.height - 2], [square.x + square.width + 5, laptop.height - 2]]) {
    const what = await page.evaluate((px, py) => document.elementFromPoint(px, py)?.id, x, y);
    for (const button of ['left', 'right']) {
      await page.mouse.click(x, y, { button });
      assert.equal(await watchUnchanged(page, states[0], 3 * program.spacingMs + 300), '',
        `a ${button} press at (${x}, ${y}), on ${what || 'the page'}, changed the picture`);
    }
  }
  await finish(opened);
});

// Makes `presses` left presses, half a spacing apart, and watches the animation until
// SWEEPS × `presses` sweeps show and stay; fails on any picture out of order. Gives the times in ms
// from the first press.
async function playAnimation({ page, states }, presses) {
  const spacing = program.spacingMs;
  await page.mouse.move(middle.x, middle.y);
  const pressed = Date.now();
  for (let press = 0; press < presses; ++press) {
    if (press > 0) await sleep(spacing / 2);
    await page.mouse.click(middle.x, middle.y);
  }
  const times = await watchAnimation(page, states, SWEEPS * presses, pressed, SWEEPS * spacing + 8000, 3 * spacing + 500);
  assert.equal(times.failure, undefined, times.failure);
  return times;
}

test(`a left press plays ${SWEEPS} timed sweeps, then stops`, async () => {
  const opened = await startPinned('2026-06-21T12:00:00', SWEEPS + 10);
  const spacing = program.spacingMs;
  const times = await playAnimation(opened, 1);
  assert.ok(times.firstChange >= spacing * 0.8, `the first sweep showed ${times.firstChange} ms after the press`);
  assert.ok(times.reached >= SWEEPS * spacing - 20, `${SWEEPS} sweeps showed after ${times.reached} ms: too early`);
  assert.ok(times.reached <= SWEEPS * spacing + 3000, `${SWEEPS} sweeps showed after ${times.reached} ms: too late`);
  await finish(opened);
});

test(`two quick left presses play ${2 * SWEEPS} sweeps side by side`, async () => {
  const opened = await startPinned('2026-09-01T08:30:00', 2 * SWEEPS + 10);
  const spacing = program.spacingMs;
  const times = await playAnimation(opened, 2);
  assert.ok(times.reached <= SWEEPS * spacing + spacing + 3000, `${2 * SWEEPS} sweeps showed after ${times.reached} ms`);
  await finish(opened);
});

test('resizing the browser window draws the same lattice, still square, in the new room', async () => {
  const opened = await startPinned('2026-12-24T18:00:00', 0);
  await opened.page.setViewport({ width: 420, height: 260 });
  assert.equal(await waitForPicture(opened.page, opened.states[0], 5000), '', 'the picture at 420 × 260');
  const size = await opened.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [420, 260]);
  const square = await latticeSquare(opened.page);
  assert.equal(square.width, square.height, `the picture at 420 × 260 is ${square.width} × ${square.height}`);
  await finish(opened);
});

test('pixels are crisp at a device pixel ratio of 2: one canvas pixel per screen pixel', async () => {
  const opened = await startPinned('2026-01-01T00:00:00', 0, { ...SIZE, deviceScaleFactor: 2 });
  const size = await opened.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [1200, 1200]);
  // A buffer of 600 × 600 stretched to the screen's 1200 × 1200 puts cell edges a pixel off.
  const picture = await grab(opened.page);
  assert.equal(comparePicture(picture, opened.states[0]), '', 'the picture at 1200 × 1200 screen pixels');
  await finish(opened);
});

test('on a touch screen a tap acts as a left press', { skip: touchSkip }, async () => {
  const opened = await startPinned('2026-02-02T02:02:02', SWEEPS, { ...SIZE, hasTouch: true });
  await opened.page.touchscreen.tap(middle.x, middle.y);
  const differences = await waitForPicture(opened.page, opened.states[SWEEPS], SWEEPS * program.spacingMs + 8000);
  assert.equal(differences, '', `a tap did not play the ${SWEEPS} sweeps`);
  await finish(opened);
});

// Read off once here so that a failure of readLattice itself shows up plainly.
test('the picture reads back as a lattice of the programs\' side', async () => {
  const opened = await startPinned('2026-05-05T05:05:05', 0);
  const lattice = readLattice(await grab(opened.page));
  assert.equal(lattice?.length, latticeSize() * latticeSize());
  assert.equal(lattice, opened.states[0]);
  await finish(opened);
});
