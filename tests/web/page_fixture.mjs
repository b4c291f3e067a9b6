// What the tests of one program's page share: the program's values from the programs' table (the
// test's environment names the browser, BROWSER, the program, ISING_PROGRAM, and the table), one browser for the
// whole file, and opening the page with its clock pinned, first picture checked.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';

import {
  env, flashingTable, latticeSize, launchBrowser, openPage, predictedLattices, programValues, waitForPicture,
} from '../support/web/harness.mjs';

export const browserKind = env('BROWSER');
export const name = env('ISING_PROGRAM');
export const program = programValues(name); // temperature, spacingMs, animationSweeps, latticeSize
export const SWEEPS = program.animationSweeps;
// The flashing rule's verdict on the program's animation and its figures, as the build found them.
export const flashing = flashingTable().get(name);
export const file = path.join(env('PAGES_DIR'), `${name}.html`);
export const START_TIMEOUT = 20000;
export const SIZE = { width: 600, height: 600 };
export const middle = { x: SIZE.width / 2, y: SIZE.height / 2 };
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Firefox's driver here refuses touch input (its input.performActions fails with
// NS_ERROR_ILLEGAL_VALUE on a touch pointer), so the touch cases run in Chromium only.
export const touchSkip = browserKind !== 'chromium' && 'Firefox\'s driver refuses touch input here';

// Seconds since 1970 of a calendar time, UTC.
export const secondsOf = (text) => Date.parse(text + 'Z') / 1000;

let launched;
test.before(async () => {
  for (const value of ['temperature', 'spacingMs', 'animationSweeps', 'latticeSize'])
    assert.ok(Number.isInteger(program[value]) && program[value] > 0, `${name}'s ${value} from the build is ${program[value]}`);
  assert.ok(['disordered', 'clustering', 'ordering'].includes(program.phase), `${name}'s phase from the build is ${program.phase}`);
  assert.ok(fs.existsSync(file), `${file} is missing: build the pages with scripts/build-web.sh`);
  launched = await launchBrowser(browserKind);
});
test.after(async () => { await launched?.close(); });

// Opens the page (or `url`, in the file's browser or `browser`) pinned at `when`, waits for the
// first picture and gives the lattices after 0 … `sweeps` sweeps. Every test ends with finish().
export async function startPinned(when, sweeps, options = SIZE, { browser = launched.browser, url = 'file://' + file } = {}) {
  const states = predictedLattices(secondsOf(when), program.temperature, sweeps);
  const opened = await openPage(browser, url, secondsOf(when), options);
  const differences = await waitForPicture(opened.page, states[0], START_TIMEOUT);
  assert.equal(differences, '', `the first picture is not the fill for ${when}: ${differences}`);
  return { ...opened, states };
}

// The browser the file's cases share.
export const sharedBrowser = () => launched.browser;

// Checks that the page wrote nothing to the console, and closes it.
export async function finish({ page, messages }) {
  assert.deepEqual(messages, [], 'the page wrote to the console');
  await page.close();
}

// The energy per spin (-1 for each pair of equal neighbours, +1 for each unequal pair) and
// |magnetisation| per spin of a lattice from the native model (first index across, periodic).
export function valuesOf(lattice) {
  const side = latticeSize();
  const spin = (i, j) => (lattice[((i + side) % side) * side + ((j + side) % side)] === '+' ? 1 : -1);
  let energy = 0, sum = 0;
  for (let i = 0; i < side; ++i) {
    for (let j = 0; j < side; ++j) {
      energy -= spin(i, j) * (spin(i + 1, j) + spin(i, j + 1));
      sum += spin(i, j);
    }
  }
  return { energy: energy / side ** 2, magnetisation: Math.abs(sum) / side ** 2 };
}
// As the page writes a figure: three decimals, a minus sign (English's mark).
export const written = (value) => (value < 0 ? '\u2212' : '') + Math.abs(value).toFixed(3);
