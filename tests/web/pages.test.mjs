// One program's page in one real browser (BROWSER, ISING_PROGRAM): the first picture, every picture
// after a press, the animation's timing, resizing, the title, crisp pixels and a silent console, each
// compared cell for cell with the lattices the native model predicts for the page's pinned clock.
// The program's values come from its build target, through the test's environment.
import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';

import {
  comparePicture, grab, latticeSize, readLattice, serveFolder, waitForPicture, watchAnimation, watchUnchanged,
} from '../../support/web/harness.mjs';
import { file, finish, middle, name, program, sleep, startPinned, SIZE, SWEEPS, touchSkip } from './page_fixture.mjs';

test('the first picture is the fill for the clock\'s second, framed, titled with the program\'s name', async () => {
  const opened = await startPinned('2026-01-01T00:00:00', 0);
  assert.equal(await opened.page.title(), name);
  await finish(opened);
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

test('resizing the browser window stretches the same lattice over the new size', async () => {
  const opened = await startPinned('2026-12-24T18:00:00', 0);
  await opened.page.setViewport({ width: 420, height: 260 });
  assert.equal(await waitForPicture(opened.page, opened.states[0], 5000), '', 'the picture at 420 × 260');
  const size = await opened.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [420, 260]);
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
