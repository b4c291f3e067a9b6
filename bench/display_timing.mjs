// Not a test: a measurement. Opens the display-timing page in headless Chromium at 600 × 600 and
// prints the mean time of one display() that the page reports.
//   node display_timing.mjs PAGE.html     (CHROMIUM names the browser)
import { launchBrowser, openPage, TEST_SEED } from '../tests/support/web/harness.mjs';

const launched = await launchBrowser('chromium');
try {
  const { page, messages } = await openPage(launched.browser, 'file://' + process.argv[2], TEST_SEED, { width: 600, height: 600 });
  const deadline = Date.now() + 60000;
  while (!messages.some((m) => m.includes('per frame')) && Date.now() < deadline)
    await new Promise((resolve) => setTimeout(resolve, 100));
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  const report = messages.find((m) => m.includes('per frame'));
  if (!report) throw new Error(`no timing came; the page said: ${messages.join(' / ')}`);
  console.log(`${report.replace(/^console\.\w+: /, '')}, canvas ${size[0]} × ${size[1]}`);
} finally {
  await launched.close();
}
