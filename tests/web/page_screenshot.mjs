// Not a test: the README's picture of a page. Opens ising-t1's page in headless Chromium with its
// clock pinned, plays one animation with a left press and saves what the browser window shows.
//   node page_screenshot.mjs PAGE.html OUT.png     (CHROMIUM names the browser)
import fs from 'node:fs';

import { launchBrowser, openPage } from './harness.mjs';

const [pagePath, out] = process.argv.slice(2);
const ANIMATION_MS = 100 * 100; // ising-t1: 100 sweeps, 100 ms apart
const launched = await launchBrowser('chromium');
try {
  const { page, messages } = await openPage(launched.browser, 'file://' + pagePath, 1767225600, { width: 640, height: 400 });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.mouse.click(320, 200);
  await new Promise((resolve) => setTimeout(resolve, ANIMATION_MS + 1500));
  fs.writeFileSync(out, await page.screenshot({ type: 'png' }));
  if (messages.length) throw new Error(`the page wrote to the console: ${messages.join(' / ')}`);
} finally {
  await launched.close();
}
