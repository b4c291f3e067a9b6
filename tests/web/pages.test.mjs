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
  comparePicture, crop, grab, grabWindow, latticeSize, latticeSquare, readLattice, serveFolder, waitForPicture,
  watchAnimation, watchUnchanged,
} from '../../support/web/harness.mjs';
import {
  browserKind, file, finish, flashing, middle, name, program, sleep, startPinned, SIZE, SWEEPS, touchSkip,
} from './page_fixture.mjs';

test('the first picture is the fill for the clock\'s second, framed; the title names the program and its temperature', async () => {
  const opened = await startPinned('2026-01-01T00:00:00', 0);
  assert.equal(await opened.page.title(), `${name}: the Ising model at T = ${program.temperature}`);
  await finish(opened);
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

test(`opened alone, the page says what it shows, how to use it and ${flashing.beyond ? 'its flashing caution' : 'its line on flashing'}, ` +
  'beside the picture and before any press', async () => {
  const phone = { width: 360, height: 740, deviceScaleFactor: 1 };
  for (const size of [SIZE, phone, { width: 1366, height: 768 }]) {
    const opened = await startPinned('2026-01-01T00:00:00', 0, size);
    const { page } = opened;
    const about = await page.evaluate(() => {
      const box = (element) => { const r = element.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left,
        right: r.right }; };
      const panel = document.getElementById('about');
      const caution = panel.querySelector('.caution');
      return { text: panel.innerText.replace(/\s+/g, ' '), caution: caution && { text: caution.textContent.replace(/\s+/g, ' ').trim(),
        box: box(caution) } };
    });
    const at = `at ${size.width} × ${size.height}`;
    for (const words of [name, `T = ${program.temperature}`, program.phase === 'disordered' ? 'disordered' : 'grow and merge',
      'Left click', 'tap', 'Enter', `${SWEEPS} sweeps`, `${program.spacingMs} ms`, 'Right click', 'long press', 'Space'])
      assert.ok(about.text.includes(words), `${at} the page's text "${about.text}" leaves out "${words}"`);
    if (flashing.beyond) {
      assert.ok(about.caution, `${at} no caution, though the animation flashes beyond the limit`);
      assert.equal(about.caution.text, `${flashing.heading} ${flashing.text}`, `${at} the caution is not in the words of every other text`);
      assert.ok(about.caution.box.bottom <= size.height && about.caution.box.top >= 0,
        `${at} the caution is not all on the screen: ${JSON.stringify(about.caution.box)}`);
    } else {
      assert.equal(about.caution, null, `${at} a caution, though the animation stays within the flashing limit`);
      assert.ok(about.text.includes(flashing.heading), `${at} the page does not say "${flashing.heading}": "${about.text}"`);
      assert.ok(!/flash/i.test(about.text.replace(flashing.heading, '')),
        `${at} the page speaks of flashing beyond its one line: "${about.text}"`);
    }
    await finish(opened);
  }
});

// Windows of every shape: a laptop's, a projector's and a phone's, at its density.
const WINDOWS = [
  { name: '1366 × 768', width: 1366, height: 768 },
  { name: '1920 × 1080', width: 1920, height: 1080 },
  { name: 'a phone\'s 360 × 740 at a ratio of 3', width: 360, height: 740, deviceScaleFactor: 3,
    ...(browserKind === 'chromium' ? { isMobile: true, hasTouch: true } : {}) },
];

// Checks that the picture is the largest square that fits in the window beside the page's text (or
// in the whole window), centred in the room it has, exact to the pixel, and that everything else
// but the text is white. Returns '' or what is wrong.
async function checkSquare(page, lattice, alone) {
  const whole = await grabWindow(page);
  const square = await latticeSquare(page);
  const text = await page.evaluate(() => {
    const r = document.getElementById('about').getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, ratio: window.devicePixelRatio };
  });
  const r = text.ratio;
  const textBox = { x0: Math.floor(text.left * r), y0: Math.floor(text.top * r), x1: Math.ceil(text.right * r),
    y1: Math.ceil(text.bottom * r) };
  const textShows = textBox.x1 - textBox.x0 > r && textBox.y1 - textBox.y0 > r;
  if (textShows !== alone) return `the page's text ${alone ? 'does not show' : 'shows'}: ${JSON.stringify(text)}`;
  if (square.width !== square.height) return `the picture is ${square.width} × ${square.height}`;
  // The room left beside the text, or below it when it runs across the window.
  let room = { x: 0, y: 0, width: whole.width, height: whole.height };
  if (alone && textBox.x1 >= whole.width - 1) room = { x: 0, y: textBox.y1, width: whole.width, height: whole.height - textBox.y1 };
  else if (alone) room = { x: textBox.x1, y: 0, width: whole.width - textBox.x1, height: whole.height };
  const side = Math.min(room.width, room.height);
  const where = `the picture at (${square.x}, ${square.y}), ${square.width} px, in the room ${JSON.stringify(room)}`;
  if (square.width > side || square.width < side - 1) return `${where} is not the largest square that fits`;
  if (Math.abs(square.x - (room.x + (room.width - square.width) / 2)) > 1 ||
      Math.abs(square.y - (room.y + (room.height - square.height) / 2)) > 1) return `${where} is not centred`;
  const differences = comparePicture(crop(whole, square), lattice);
  if (differences) return `${where}: ${differences}`;
  for (let y = 0; y < whole.height; ++y) {
    for (let x = 0; x < whole.width; ++x) {
      const inSquare = x >= square.x && x < square.x + square.width && y >= square.y && y < square.y + square.height;
      const inText = alone && x >= textBox.x0 && x < textBox.x1 && y >= textBox.y0 && y < textBox.y1;
      if (!inSquare && !inText && whole.pixels[y * whole.width + x] !== 0xffffff)
        return `${where}: pixel (${x}, ${y}) outside it and the text is ${whole.pixels[y * whole.width + x].toString(16)}, not white`;
    }
  }
  return '';
}

for (const alone of [true, false]) {
  test(`${alone ? 'opened alone' : 'as the picture only (?picture-only)'}, the lattice is the largest square that fits` +
    `${alone ? ' beside the text' : ''}, centred, exact, the rest white, in windows of every shape`, async () => {
    for (const window of WINDOWS) {
      const { name: windowName, ...size } = window;
      const opened = await startPinned('2026-05-05T05:05:05', 0, size, alone ? {} : { url: `file://${file}?picture-only` });
      let problem = await checkSquare(opened.page, opened.states[0], alone);
      for (const deadline = Date.now() + 5000; problem && Date.now() < deadline; await sleep(100))
        problem = await checkSquare(opened.page, opened.states[0], alone);
      assert.equal(problem, '', `in ${windowName}`);
      await finish(opened);
    }
  });
}

test('served by a plain web server, the page shows the same first picture and stays silent', async () => {
  const server = await serveFolder(path.dirname(file));
  try {
    await finish(await startPinned('2026-04-01T10:00:00', 0, SIZE, { url: `${server.url}/${name}.html` }));
  } finally {
    await server.close();
  }
});

test('a right press sweeps once and keeps the context menu closed; middle, wheel and releases do nothing', async () => {
  const opened = await startPinned('2026-03-14T15:09:26', 2);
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
