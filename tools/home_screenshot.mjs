// The picture of the home page in docs/release.md: opens it from disk in headless Chromium with its
// clock pinned in a laptop's 1366 × 768 window, plays one animation in each frame with a left press,
// waits until the page has stood still for two seconds (both animations over) and saves its first
// screen.
//   node home_screenshot.mjs HOME.html OUT.png     (CHROMIUM names the browser)
import fs from 'node:fs';

import { launchBrowser, openPage, TEST_SEED } from '../tests/support/web/harness.mjs';

const [homePath, out] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const launched = await launchBrowser('chromium');
try {
  const { page, messages } = await openPage(launched.browser, 'file://' + homePath, TEST_SEED, { width: 1366, height: 768 });
  await sleep(1500);
  for (const frame of await page.$$('iframe')) {
    const box = await frame.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }
  let picture = null, still = Date.now();
  for (const deadline = Date.now() + 60000; Date.now() - still < 2000; await sleep(200)) {
    if (Date.now() > deadline) throw new Error('the page did not stand still within a minute');
    const next = Buffer.from(await page.screenshot({ type: 'png' }));
    if (!picture || !next.equals(picture)) still = Date.now();
    picture = next;
  }
  fs.writeFileSync(out, picture);
  if (messages.length) throw new Error(`the page wrote to the console: ${messages.join(' / ')}`);
} finally {
  await launched.close();
}
