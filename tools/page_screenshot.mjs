// The picture of a page in docs/web.md: opens a program's page in headless Chromium with its clock
// pinned in a laptop's 1366 × 768 window, plays one animation with a left press on the picture and
// saves what the browser window shows: the square picture, its read-out and words beside it.
//   node page_screenshot.mjs PAGE.html OUT.png
// CHROMIUM names the browser; the program's values come from the programs' table the build writes
// (ISING_PROGRAM_TABLE), under the page's name.
import fs from 'node:fs';
import path from 'node:path';

import { launchBrowser, openPage, programValues, TEST_SEED } from '../tests/support/web/harness.mjs';

const [pagePath, out] = process.argv.slice(2);
const { animationSweeps, spacingMs } = programValues(path.basename(pagePath, '.html'));
const ANIMATION_MS = animationSweeps * spacingMs;
const launched = await launchBrowser('chromium');
try {
  const { page, messages } = await openPage(launched.browser, 'file://' + pagePath, TEST_SEED, { width: 1366, height: 768 });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const square = await page.evaluate(() => Module.pictureSquare); // the picture, in device pixels (here CSS ones)
  await page.mouse.click(square.x + square.side / 2, square.y + square.side / 2);
  await new Promise((resolve) => setTimeout(resolve, ANIMATION_MS + 1500));
  fs.writeFileSync(out, await page.screenshot({ type: 'png' }));
  if (messages.length) throw new Error(`the page wrote to the console: ${messages.join(' / ')}`);
} finally {
  await launched.close();
}
