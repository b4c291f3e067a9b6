// The frames that docs/web.md and the web zip's README.txt give for putting a page on a course page:
// the same in both, and, at the sizes they give, in Chromium, each showing the lattice large: a
// square at least three quarters of the frame's shorter side.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import { env, latticeSquare, launchBrowser, openPage, serveFolder, TEST_SEED } from '../support/web/harness.mjs';

const pagesDir = env('PAGES_DIR');
// Every <iframe …></iframe> of a text, its white space made single spaces.
const framesOf = (text) => (text.match(/<iframe[\s\S]*?<\/iframe>/g) ?? []).map((frame) => frame.replace(/\s+/g, ' '));
const documented = framesOf(fs.readFileSync(env('WEB_DOC'), 'utf8'));
const readme = framesOf(fs.readFileSync(path.join(pagesDir, 'README.txt'), 'utf8'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('docs/web.md and the web zip\'s README.txt give the same frames for a course page', () => {
  assert.ok(documented.length >= 2, `docs/web.md gives ${documented.length} frames, not the page's and the picture's alone`);
  assert.deepEqual(readme, documented, 'README.txt and docs/web.md give different frames');
});

const launched = await launchBrowser('chromium');
after(() => launched.close());

test('at the sizes given, each frame shows the lattice at least three quarters of its shorter side', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ising-frames-'));
  const server = await serveFolder(folder);
  try {
    // The course page: the frames one below the other, as a course platform's page would hold them.
    for (const name of fs.readdirSync(pagesDir).filter((file) => file.endsWith('.html')))
      fs.copyFileSync(path.join(pagesDir, name), path.join(folder, name));
    fs.writeFileSync(path.join(folder, 'course.html'), `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Course</title><link rel="icon" href="data:,"></head>
<body>${documented.map((frame) => `<p>${frame}</p>`).join('\n')}</body></html>`);
    const { page } = await openPage(launched.browser, `${server.url}/course.html`, TEST_SEED, { width: 1366, height: 2000 });
    const sizes = await page.$$eval('iframe', (elements) => elements.map((element) =>
      ({ src: element.getAttribute('src'), width: element.clientWidth, height: element.clientHeight })));
    for (const [k, size] of sizes.entries()) {
      const frame = page.frames().find((f) => f.url().endsWith(`/${size.src}`));
      assert.ok(frame, `no frame of ${size.src}`);
      let square = null;
      for (let waited = 0; waited < 20000 && !(square?.width > 0); waited += 250, await sleep(250))
        square = await latticeSquare(frame);
      assert.ok(square, `${documented[k]}: no picture`);
      const shorter = Math.min(size.width, size.height);
      assert.equal(square.width, square.height, `${documented[k]}: the picture is not square: ${JSON.stringify(square)}`);
      assert.ok(square.width >= 0.75 * shorter,
        `${documented[k]}: the picture is ${square.width} px, less than three quarters of ${shorter} px`);
    }
    await page.close();
  } finally {
    await server.close();
    fs.rmSync(folder, { recursive: true });
  }
});
