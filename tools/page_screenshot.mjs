// The README's picture of a page: opens a program's page in headless Chromium with its clock pinned,
// plays one animation with a left press and saves what the browser window shows.
//   node page_screenshot.mjs PAGE.html OUT.png
// CHROMIUM names the browser; ISING_SWEEP_SPACING_MS and ISING_ANIMATION_SWEEPS are the program's
// values, from its build target (the screenshots target sets them).
import fs from 'node:fs';

import { env, launchBrowser, openPage, TEST_SEED } from '../support/web/harness.mjs';

const [pagePath, out] = process.argv.slice(2);
const ANIMATION_MS = Number(env('ISING_ANIMATION_SWEEPS')) * Number(env('ISING_SWEEP_SPACING_MS'));
const launched = await launchBrowser('chromium');
try {
  const { page, messages } = await openPage(launched.browser, 'file://' + pagePath, TEST_SEED, { width: 640, height: 400 });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.mouse.click(320, 200);
  await new Promise((resolve) => setTimeout(resolve, ANIMATION_MS + 1500));
  fs.writeFileSync(out, await page.screenshot({ type: 'png' }));
  if (messages.length) throw new Error(`the page wrote to the console: ${messages.join(' / ')}`);
} finally {
  await launched.close();
}
