// The home page (HOME_DIR/index.html) in headless Chromium (and Firefox, for the keyboard): both
// programs' frames, started together, from the same lattice, the native model's for the pinned second; live and
// independent under real presses; the pictures whole on the first screen, and brought whole into
// view when Tab reaches one; every link and download resolving, with the sizes and sums shown being
// those of the files; the flashing caution where the flashing rule finds an animation beyond the
// limit, with its figures; axe-core's WCAG 2.2 A and AA rules; a phone's width, with no file name
// broken inside a word; and a silent console throughout.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import test from 'node:test';

import {
  accessibilityViolations, env, flashingTable, grab, launchBrowser, openPage, predictedLattices, programTable,
  readLattice, serveFolder, TEST_SEED, waitForPicture, watchUnchanged, webOnlyPrograms,
} from '../support/web/harness.mjs';

const folder = path.resolve(env('HOME_DIR'));
const homeFile = path.join(folder, 'index.html');
const version = env('ISING_VERSION');
// The programs' built-in values, from the programs' table the build writes.
const programs = programTable();
// The flashing rule's verdict on each program's animation and its figures, as the build found them.
const flashing = flashingTable();
// The files the page must offer for download; unset for a copy of the page that comes without them.
const downloads = process.env.DOWNLOADS ? process.env.DOWNLOADS.split(' ') : null;

const START_TIMEOUT = 20000;
const FRAMES_APART_MS = 100; // the most by which the frames' starts may differ, started in one loop
const SIZE = { width: 1280, height: 800 };
const secondsOf = (text) => Date.parse(text + 'Z') / 1000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let launched, server;
test.before(async () => {
  assert.ok(fs.existsSync(homeFile), `${homeFile} is missing`);
  launched = await launchBrowser('chromium');
  server = await serveFolder(folder);
});
test.after(async () => {
  await server?.close();
  await launched?.close();
});

// Opens the home page at `url` and records every request it makes and how each ended.
async function openHome(url, seconds, options = SIZE) {
  const opened = await openPage(launched.browser, 'about:blank', seconds, options);
  const requests = [];
  opened.page.on('requestfinished', (request) => requests.push({ url: request.url(), status: request.response()?.status() }));
  opened.page.on('requestfailed', (request) => requests.push({ url: request.url(), failed: request.failure()?.errorText }));
  // Every read-out a frame sends the page, as it comes, with the frame's program.
  await opened.page.evaluateOnNewDocument(() => {
    if (window.top !== window) return;
    window.readoutsSent = [];
    window.addEventListener('message', (event) => {
      const figures = event.data?.isingReadout;
      const frame = [...document.querySelectorAll('iframe')].find((element) => element.contentWindow === event.source);
      if (figures && frame) window.readoutsSent.push({ program: frame.getAttribute('data-src').split('.html')[0], ...figures });
    });
  });
  await opened.page.goto(url);
  return { ...opened, requests };
}

// The box a frame covers, in the page's CSS pixels, for grabbing its pixels: scrolled into view first.
async function frameClip(element) {
  return element.evaluate((frame) => {
    frame.scrollIntoView({ block: 'nearest' });
    const box = frame.getBoundingClientRect();
    return { x: box.left + window.scrollX, y: box.top + window.scrollY, width: box.width, height: box.height };
  });
}

// The page's program frames: each one's program, by the page its frame opens, and the frame.
async function programFrames(page) {
  const frames = [];
  for (const element of await page.$$('iframe')) {
    const source = await element.evaluate((frame) => frame.getAttribute('data-src') ?? frame.getAttribute('src'));
    frames.push({ name: path.basename(source.split('?')[0], '.html'), element });
  }
  return frames;
}

// Waits for every frame to show the fill for `seconds` and checks that they are all the programs'.
async function expectFills(page, seconds) {
  const frames = await programFrames(page);
  assert.deepEqual(frames.map((frame) => frame.name).sort(), [...programs.keys()].sort(), 'the frames are not one per program');
  let fill;
  for (const { name, element } of frames) {
    fill = predictedLattices(seconds, programs.get(name).temperature, 0)[0];
    const differences = await waitForPicture(page, fill, START_TIMEOUT, { clip: await frameClip(element) });
    assert.equal(differences, '', `${name}'s frame does not show the fill for second ${seconds}: ${differences}`);
  }
  const shown = [];
  for (const { element } of frames) shown.push(readLattice(await grab(page, await frameClip(element))));
  assert.ok(shown.every((lattice) => lattice === shown[0]), 'the frames show different lattices');
  // They were started together, whatever their seconds: a frame's document's time origin is the
  // moment its navigation began, by the real clock, which the page's pinned one does not touch.
  const starts = [];
  for (const { element } of frames) starts.push(await (await element.contentFrame()).evaluate(() => performance.timeOrigin));
  const apart = Math.max(...starts) - Math.min(...starts);
  assert.ok(apart <= FRAMES_APART_MS, `the frames were started ${apart.toFixed(0)} ms apart, not at one moment`);
  return { fill, frames };
}

async function finish({ page, messages, requests }, local) {
  // The pages' WebAssembly comes inside them, as a data: URL; everything else from the folder.
  const bad = requests.filter((request) => !request.url.startsWith('data:') &&
    (request.failed || request.status >= 400 || !local(request.url)));
  assert.deepEqual(bad, [], 'requests that failed or left the page\'s own folder');
  assert.deepEqual(messages, [], 'the page wrote to the console');
  await page.close();
}
const fromServer = (url) => url.startsWith(server.url + '/');
const fromDisk = (url) => url.startsWith('file://' + folder + '/');

test('from a web server: both frames show the fill for the pinned second, the same lattice, and stay still', async () => {
  const when = secondsOf('2026-05-04T08:30:00');
  const opened = await openHome(`${server.url}/index.html`, when);
  const { fill, frames } = await expectFills(opened.page, when);
  for (const { name, element } of frames)
    assert.equal(await watchUnchanged(opened.page, fill, 1500, { clip: await frameClip(element) }), '', `${name}'s frame moved by itself`);
  assert.ok(opened.requests.some((request) => request.url === `${server.url}/ising.png` && request.status === 200),
    'the icon was not fetched');
  await finish(opened, fromServer);
});

test('opened from disk: the same, with nothing fetched from outside the folder', async () => {
  const when = secondsOf('2026-09-01T12:00:00');
  const opened = await openHome('file://' + homeFile, when);
  await expectFills(opened.page, when);
  await finish(opened, fromDisk);
});

test('a right press in one frame sweeps that program once and no other; starting both again brings back the fill', async () => {
  const when = secondsOf('2026-02-02T02:02:02');
  const opened = await openHome(`${server.url}/index.html`, when);
  const { page } = opened;
  const { fill, frames } = await expectFills(page, when);
  const [pressed, ...others] = frames;
  const afterOne = predictedLattices(when, programs.get(pressed.name).temperature, 1)[1];
  const clip = await frameClip(pressed.element);
  const box = await pressed.element.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'right' });
  const differences = await waitForPicture(page, afterOne, 5000, { clip });
  assert.equal(differences, '', `${pressed.name} does not show one sweep after a right press: ${differences}`);
  for (const { name, element } of others)
    assert.equal(await watchUnchanged(page, fill, 500, { clip: await frameClip(element) }), '',
      `a press in ${pressed.name}'s frame changed ${name}'s`);
  // Under each picture its read-out, as its page counts the sweeps.
  const sweepsShown = () => page.$$eval('.readout [data-figure="sweeps"]', (figures) => figures.map((figure) => figure.textContent));
  const expected = frames.map(({ name }) => (name === pressed.name ? '1' : '0'));
  for (const deadline = Date.now() + 2000; JSON.stringify(await sweepsShown()) !== JSON.stringify(expected) && Date.now() < deadline;)
    await sleep(50);
  assert.deepEqual(await sweepsShown(), expected, `the sweeps under the pictures of ${frames.map(({ name }) => name).join(', ')}`);
  await page.click('#restart');
  await expectFills(page, when);
  await finish(opened, fromServer);
});

// The second, from `from` on, whose fill the first frame shows once it has drawn one: with the clock
// running, a loaded machine may take a second or more to load the frames.
async function shownSecond(page, from) {
  const [{ name, element }] = await programFrames(page);
  const clip = await frameClip(element);
  const deadline = Date.now() + START_TIMEOUT;
  const fills = new Map();
  const fillOf = (second) => {
    if (!fills.has(second)) fills.set(second, predictedLattices(second, programs.get(name).temperature, 0)[0]);
    return fills.get(second);
  };
  do {
    const shown = readLattice(await grab(page, clip));
    for (let second = from; shown !== null && second < from + 30; ++second)
      if (shown === fillOf(second)) return second;
    await new Promise((resolve) => setTimeout(resolve, 200));
  } while (Date.now() < deadline);
  assert.fail(`${name}'s frame shows the fill of no second from ${from} to ${from + 29}`);
}

test('on a slow server, late in a second, both frames still start in one second: a later one', async () => {
  // One page comes 1200 ms later than the other, and the page opens 700 ms into a second: started
  // as each comes, the two would seed from different seconds.
  const slow = await serveFolder(folder, { [`${[...programs.keys()][1]}.html`]: 1200 });
  try {
    const when = secondsOf('2026-06-30T23:59:58');
    const opened = await openHome(`${slow.url}/index.html`, when + 0.7, { ...SIZE, clockRuns: true });
    await expectFills(opened.page, await shownSecond(opened.page, when + 1));
    await finish(opened, (url) => url.startsWith(slow.url + '/'));
  } finally {
    await slow.close();
  }
});

// What the server hands out for `url`: its status and body.
const fetchLocal = (url) => new Promise((resolve, reject) => {
  http.get(url, (response) => {
    const chunks = [];
    response.on('data', (chunk) => chunks.push(chunk));
    response.on('end', () => resolve({ status: response.statusCode, body: Buffer.concat(chunks) }));
  }).on('error', reject);
});

// The sizes that `text` shows, whatever its wording: each number with a unit of bytes (thousands set
// apart by commas or spaces, or not), its unit and the digits after its decimal point.
const SIZE_UNITS = { bytes: 1, kB: 1e3, MB: 1e6, GB: 1e9, KiB: 1024, MiB: 1024 ** 2, GiB: 1024 ** 3 };
const SIZE_PATTERN = /(\d{1,3}(?:[,\u00a0\u202f ]\d{3})+|\d+)(?:\.(\d+))?[\u00a0\u202f ]?(bytes|[kMG]B|[KMG]iB)(?![A-Za-z])/g;
const sizesShown = (text) => [...text.matchAll(SIZE_PATTERN)]
  .map(([, whole, fraction = '', unit]) => ({ shown: fraction ? `${whole}.${fraction}` : whole, unit, digits: fraction.length }));

test('every link resolves; the downloads are the release\'s files, with their sizes and SHA-256 sums', async () => {
  const opened = await openHome(`${server.url}/index.html`, TEST_SEED);
  const { page } = opened;
  const links = await page.$$eval('a[href], link[href], iframe[data-src]', (elements) =>
    elements.map((element) => element.getAttribute('href') ?? element.getAttribute('data-src')));
  assert.ok(links.length > 0, 'the page has no links');
  for (const link of links) {
    assert.ok(!/^[a-z][a-z0-9+.-]*:/i.test(link), `the link ${link} leaves the page's folder`);
    const { status } = await fetchLocal(new URL(link, `${server.url}/index.html`).href);
    assert.equal(status, 200, `the link ${link} does not resolve`);
  }
  for (const name of programs.keys())
    assert.ok(await page.$(`a[href="${name}.html"]`), `no link opens ${name} full size`);

  const items = await page.$$eval('#downloads ~ .downloads > li', (elements) => elements.map((item) => ({
    href: item.querySelector('a')?.getAttribute('href'),
    text: item.textContent.replace(/\s+/g, ' '),
  })));
  if (downloads === null) {
    assert.deepEqual(items, [], 'a copy of the page without the release\'s files lists downloads');
    // It says what it holds and where the rest comes from, and offers nothing it does not hold.
    const section = await page.$eval('#downloads', (heading) => {
      let text = '';
      for (let element = heading.nextElementSibling; element && element.tagName !== 'H2'; element = element.nextElementSibling)
        text += ` ${element.innerText}`;
      return text.replace(/\s+/g, ' ');
    });
    for (const name of programs.keys())
      assert.ok(section.includes(`${name}.html`), `the downloads section does not say the copy holds ${name}.html: "${section}"`);
    assert.ok(!/beside this page/.test(section), `the downloads section says the files are beside this page: "${section}"`);
    const text = await page.$eval('main', (main) => main.innerText.replace(/\s+/g, ' '));
    assert.ok(!/programs below/.test(text), 'the page points to programs below that this copy does not hold');
  } else {
    assert.deepEqual(items.map((item) => item.href).sort(), [...downloads].sort(), 'the downloads listed');
    for (const { href, text } of items) {
      const { body } = await fetchLocal(`${server.url}/${href}`);
      const sum = crypto.createHash('sha256').update(body).digest('hex');
      assert.ok(text.includes(sum), `${href}: its SHA-256 ${sum} is not shown in "${text}"`);
      const sizes = sizesShown(text);
      assert.ok(sizes.length > 0, `${href}: no size shown in "${text}"`);
      for (const { shown, unit, digits } of sizes) {
        const exact = body.length / SIZE_UNITS[unit];
        assert.ok(Math.abs(Number(shown.replace(/[^\d.]/g, '')) - exact) <= 0.5 * 10 ** -digits + 1e-9,
          `${href}: "${shown} ${unit}" is not its ${body.length} bytes in ${unit} of ${SIZE_UNITS[unit]} bytes to the digit shown ` +
          `(${exact.toFixed(digits + 3)})`);
      }
    }
  }
  const text = await page.$eval('body', (body) => body.innerText);
  assert.ok(text.includes(`ising-${version}.tar.gz`), 'the page does not say where the source is');
  assert.match(text, new RegExp(`Version ${version.replaceAll('.', '\\.')}\\b`), 'the page does not give the version');
  assert.match(text, /MIT licence/, 'the page does not give the licence');
  await finish(opened, fromServer);
});

test('the flashing caution comes before the pictures for each program the flashing rule finds beyond the limit, ' +
  'with its figures, and only there', async () => {
  const opened = await openHome(`${server.url}/index.html`, TEST_SEED);
  const { page } = opened;
  const cautions = await page.$$eval('.caution', (elements) => elements.map((element) => element.textContent.replace(/\s+/g, ' ').trim()));
  const accessibility = await page.$eval('#accessibility ~ p + p', (element) => element.innerText.replace(/\s+/g, ' '));
  for (const [name, values] of flashing) {
    const mine = cautions.filter((caution) => caution.includes(name));
    if (!values.beyond) {
      assert.deepEqual(mine, [], `${name}'s animation stays within the limit, yet has a caution`);
      assert.match(accessibility, new RegExp(`The ${name} picture stays within`),
        `the accessibility statement does not say that ${name} stays within the limit`);
      continue;
    }
    assert.equal(mine.length, 1, `${name}'s animation flashes beyond the limit: one caution expected`);
    assert.equal(mine[0], `${values.heading} ${values.text}`, `${name}'s caution is not in the words of every other text`);
    assert.match(accessibility, new RegExp(`flashing of the [^.]*${name}[^.]* is more than the three flashes a second`),
      `the accessibility statement does not name ${name}'s flashing`);
    const before = await page.evaluate(() => {
      const caution = document.querySelector('.caution');
      const firstFrame = document.querySelector('iframe');
      return Boolean(caution.compareDocumentPosition(firstFrame) & Node.DOCUMENT_POSITION_FOLLOWING);
    });
    assert.ok(before, `${name}'s caution comes after the pictures`);
  }
  if ([...flashing.values()].every((values) => !values.beyond))
    assert.match(accessibility, /No picture flashes more than the three flashes a second/,
      'the accessibility statement does not say nothing flashes beyond the limit');
  await finish(opened, fromServer);
});

// The box of each frame and of the caution, in the viewport's CSS pixels, unscrolled.
async function firstScreen(page) {
  return page.evaluate(() => {
    const box = (element) => { const r = element.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left,
      right: r.right, width: r.width }; };
    return { frames: [...document.querySelectorAll('iframe')].map(box), cautions: [...document.querySelectorAll('.caution')].map(box),
      restart: box(document.getElementById('restart')), controls: box(document.querySelector('.controls-line')) };
  });
}

test('on a laptop\'s or a projector\'s screen (1366 × 768, 1280 × 720, 1024 × 768) both pictures show whole without scrolling, ' +
  'side by side, at least 300 px, after the caution, with the restart control and the controls\' line under them', async () => {
  for (const size of [{ width: 1366, height: 768 }, { width: 1280, height: 720 }, { width: 1024, height: 768 }]) {
    const opened = await openHome(`${server.url}/index.html`, TEST_SEED, size);
    await expectFills(opened.page, TEST_SEED);
    await opened.page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
    const { frames, cautions, restart, controls } = await firstScreen(opened.page);
    const at = `at ${size.width} × ${size.height}`;
    for (const frame of frames) {
      assert.ok(frame.top >= 0 && frame.bottom <= size.height && frame.left >= 0 && frame.right <= size.width,
        `${at} a picture is not whole on the first screen: ${JSON.stringify(frame)}`);
      assert.ok(frame.width >= 300, `${at} a picture is ${frame.width} px wide`);
    }
    assert.ok(frames.length === 2 && Math.abs(frames[0].top - frames[1].top) < 1,
      `${at} the pictures are not side by side: ${JSON.stringify(frames)}`);
    for (const caution of cautions)
      assert.ok(caution.top >= 0 && caution.bottom <= frames[0].top,
        `${at} a caution is not on the first screen before the pictures: ${JSON.stringify(caution)}`);
    for (const [what, box] of [['the restart control', restart], ['the controls\' line', controls]])
      assert.ok(box.top >= frames[0].bottom && box.bottom <= size.height,
        `${at} ${what} is not on the first screen under the pictures: ${JSON.stringify(box)}`);
    await finish(opened, fromServer);
  }
});

// Each picture's read-out as shown: its box and its figures' size; once both pictures have sent
// their figures and the page has laid itself out around them.
async function readoutsShown(page) {
  await page.waitForFunction(() => [...document.querySelectorAll('.programs [data-figure="energy"]')]
    .every((figure) => figure.textContent !== ''), { timeout: 20000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
  return page.$$eval('.programs .readout', (lines) => lines.map((line) => {
    const r = line.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, figures: parseFloat(getComputedStyle(line.querySelector('[data-figure]')).fontSize) };
  }));
}

// A laptop's 1280 × 720 zoomed to 150 % and 200 %, as projectors are often set, and a small phone held
// sideways: CSS pixels at the ratio each gives.
const SHORT = [{ width: 853, height: 480, deviceScaleFactor: 1.5 }, { width: 640, height: 360, deviceScaleFactor: 2 },
  { width: 740, height: 360, deviceScaleFactor: 1, isMobile: true, hasTouch: true }];
test('in a short window (1280 × 720 zoomed to 150 % and 200 %, a phone held sideways) both pictures show whole side by side, ' +
  'each 3/4 of the height under the caution or more, with their read-outs on the first screen, after the caution, and the ' +
  'restart control within one scroll', async () => {
  for (const size of SHORT) {
    const opened = await openHome(`${server.url}/index.html`, TEST_SEED, size);
    // The driver's emulated ratio blends the frames' pixels: the fills are checked at a ratio of 1.
    if (size.deviceScaleFactor === 1) await expectFills(opened.page, TEST_SEED);
    const readouts = await readoutsShown(opened.page);
    const { frames, cautions, restart } = await firstScreen(opened.page);
    const at = `at ${size.width} × ${size.height}`;
    // What must stay above the pictures is the caution; the words after it give way before the
    // pictures shrink below 3/4 of the height it leaves.
    const left = size.height - Math.max(0, ...cautions.map((caution) => caution.bottom));
    for (const frame of frames) {
      assert.ok(frame.top >= 0 && frame.bottom <= size.height && frame.left >= 0 && frame.right <= size.width,
        `${at} a picture is not whole on the first screen: ${JSON.stringify(frame)}`);
      assert.ok(frame.width >= 0.75 * left, `${at} a picture is ${frame.width} px, under 3/4 of the ${left} px left under the caution`);
    }
    assert.ok(frames.length === 2 && Math.abs(frames[0].top - frames[1].top) < 1,
      `${at} the pictures are not side by side: ${JSON.stringify(frames)}`);
    const opens = await opened.page.$$eval('.programs figure', (figures) => figures.map((figure) =>
      figure.querySelector('a[href$=".html"]')?.getAttribute('href')));
    assert.deepEqual(opens.sort(), [...programs.keys()].map((name) => `${name}.html`).sort(), `${at} the links to the pages alone`);
    for (const readout of readouts)
      assert.ok(readout.top >= frames[0].bottom - 1 && readout.bottom <= size.height, `${at} a read-out is not on the first screen: ` +
        `${JSON.stringify(readout)}`);
    for (const caution of cautions)
      assert.ok(caution.top >= 0 && caution.bottom <= frames[0].top,
        `${at} a caution is not on the first screen before the pictures: ${JSON.stringify(caution)}`);
    assert.ok(restart.bottom <= 2 * size.height, `${at} the restart control is more than one scroll down: ${JSON.stringify(restart)}`);
    await finish(opened, fromServer);
  }
});

test('on a projector\'s screen (1280 × 720, 1366 × 768, 1920 × 1080) the read-outs\' figures are at least 1/28 of its height, ' +
  'on the first screen', async () => {
  for (const size of [{ width: 1280, height: 720 }, { width: 1366, height: 768 }, { width: 1920, height: 1080 }]) {
    const opened = await openHome(`${server.url}/index.html`, TEST_SEED, size);
    const readouts = await readoutsShown(opened.page);
    await expectFills(opened.page, TEST_SEED);
    for (const readout of readouts) {
      assert.ok(readout.figures >= size.height / 28 - 0.05,
        `at ${size.width} × ${size.height} the figures are ${readout.figures} px, under 1/28 of the height`);
      assert.ok(readout.bottom <= size.height, `at ${size.width} × ${size.height} a read-out ends at ${readout.bottom} px`);
    }
    await finish(opened, fromServer);
  }
});

// What the page's scroll position settles at, once it has stood still for a while.
async function settled(page) {
  let last = null;
  for (let still = 0; still < 3; await sleep(150)) {
    const now = await page.evaluate(() => window.scrollY);
    still = now === last ? still + 1 : 0;
    last = now;
  }
  return last;
}

for (const kind of ['chromium', 'firefox']) {
  test(`in ${kind}, on a phone's width, Tab to each picture brings it whole into view before a key can start it`, async () => {
    const browser = kind === 'chromium' ? launched : await launchBrowser(kind);
    try {
      const size = { width: 360, height: 740 };
      const opened = await openPage(browser.browser, `${server.url}/index.html`, TEST_SEED, size);
      const { page } = opened;
      await page.waitForFunction(() => [...document.querySelectorAll('iframe')].every((frame) => frame.src), { timeout: START_TIMEOUT });
      await sleep(1000);
      const seen = [];
      for (let press = 0; press < 12 && seen.length < 2; ++press) {
        await page.keyboard.press('Tab');
        const focused = await page.evaluate(() => {
          const element = document.activeElement;
          return element?.tagName === 'IFRAME' ? element.title : null;
        });
        if (!focused || seen.includes(focused)) continue;
        seen.push(focused);
        await settled(page);
        const box = await page.evaluate(() => { const r = document.activeElement.getBoundingClientRect(); return { top: r.top,
          bottom: r.bottom }; });
        // Scrolling goes by whole pixels, layout by fractions of one.
        assert.ok(box.top > -1 && box.bottom < size.height + 1,
          `Tab gave "${focused}" the focus, but it shows at ${JSON.stringify(box)} in a ${size.height} px screen`);
      }
      assert.equal(seen.length, 2, `Tab reached ${seen.length} of the two pictures: ${seen.join(', ')}`);
      assert.deepEqual(opened.messages, [], 'the page wrote to the console');
      await page.close();
    } finally {
      if (kind !== 'chromium') await browser.close();
    }
  });
}

// The keys that scroll any page, with nothing focused: each from where the one before left the page,
// and which way it must move it (down, up, or to an end).
const SCROLL_KEYS = [
  { key: 'ArrowDown', goes: 'down' }, { key: 'PageDown', goes: 'down' }, { key: 'End', goes: 'bottom' },
  { key: 'ArrowUp', goes: 'up' }, { key: 'PageUp', goes: 'up' }, { key: 'Home', goes: 'top' },
];
for (const kind of ['chromium', 'firefox']) {
  test(`in ${kind}, with nothing focused, the arrows, Page Up and Down, Home and End scroll the page`, async () => {
    const browser = kind === 'chromium' ? launched : await launchBrowser(kind);
    try {
      const size = { width: 1280, height: 720 };
      const opened = await openPage(browser.browser, `${server.url}/index.html`, TEST_SEED, size);
      const { page } = opened;
      await page.waitForFunction(() => [...document.querySelectorAll('iframe')].every((frame) => frame.src), { timeout: START_TIMEOUT });
      await sleep(1000);
      const focused = await page.evaluate(() => document.activeElement === document.body || document.activeElement === null);
      assert.ok(focused, 'something has the focus at load');
      // The page's length, whichever element holds it: the window's scroll must reach its end.
      const bottom = await page.evaluate(() => Math.max(document.documentElement.scrollHeight, document.body.scrollHeight) -
        window.innerHeight);
      assert.ok(bottom > size.height, `the page is only ${bottom} px longer than the window`);
      let at = await settled(page);
      for (const { key, goes } of SCROLL_KEYS) {
        await page.keyboard.press(key);
        const now = await settled(page);
        const moved = { down: now > at, up: now < at, bottom: Math.abs(now - bottom) <= 1, top: now === 0 }[goes];
        assert.ok(moved, `${key} did not scroll ${goes}: from ${at} px to ${now} px (the bottom at ${bottom} px)`);
        at = now;
      }
      assert.deepEqual(opened.messages, [], 'the page wrote to the console');
      await page.close();
    } finally {
      if (kind !== 'chromium') await browser.close();
    }
  });
}

test('axe-core finds no violation of WCAG 2.2 A and AA nor of its best practices', async () => {
  const when = TEST_SEED;
  const opened = await openHome(`${server.url}/index.html`, when);
  const { page } = opened;
  await expectFills(page, when);
  await plotsShown(page);
  const violations = await accessibilityViolations(page);
  assert.equal(violations, '', 'axe-core\'s violations');
  await finish(opened, fromServer);
});

test('on a phone 360 × 740 the page lays out at the phone\'s width, half the first picture or more on the first screen, ' +
  'nothing scrolls sideways, no file name breaks inside a word, and both frames show the fill', async () => {
  const when = secondsOf('2026-07-07T07:07:07');
  const phoneWidth = 360; // CSS pixels
  const opened = await openHome(`${server.url}/index.html`, when, { width: phoneWidth, height: 740, isMobile: true, hasTouch: true });
  const { page } = opened;
  await expectFills(page, when);
  const widths = await page.evaluate(() => ({
    scroll: document.documentElement.scrollWidth, view: document.documentElement.clientWidth,
    widest: Math.max(...[...document.body.querySelectorAll('*')].map((element) => element.getBoundingClientRect().right)),
  }));
  // A page that does not ask for the device's width is laid out as a desktop's, 980 px, and shrunk.
  assert.equal(widths.view, phoneWidth, `the page lays out ${widths.view} px wide on a ${phoneWidth} px phone`);
  assert.ok(widths.scroll <= widths.view && widths.widest <= widths.view,
    `the page is ${widths.scroll} px wide (its widest element reaching ${widths.widest} px) in a ${widths.view} px screen`);
  await page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
  const { frames } = await firstScreen(page);
  const shown = Math.min(740, frames[0].bottom) - frames[0].top;
  assert.ok(shown >= (frames[0].bottom - frames[0].top) / 2, `the first screen shows ${shown} px of the first picture: ` +
    JSON.stringify(frames[0]));
  // Where a file name in code runs onto another line, the line ends with a hyphen (checksums, which
  // have no words, may break anywhere).
  const broken = await page.evaluate(() => {
    const found = [];
    for (const code of document.querySelectorAll('code')) {
      if (code.closest('.downloads dd')) continue;
      const text = code.firstChild;
      if (!text || text.nodeType !== Node.TEXT_NODE) continue;
      const range = document.createRange();
      let lastTop = null;
      for (let k = 0; k < text.length; ++k) {
        range.setStart(text, k);
        range.setEnd(text, k + 1);
        const top = range.getBoundingClientRect().top;
        if (lastTop !== null && top > lastTop + 1 && !/[-\s]/.test(text.data[k - 1]))
          found.push(`${text.data.slice(0, k)} / ${text.data.slice(k)}`);
        lastTop = top;
      }
    }
    return found;
  });
  assert.deepEqual(broken, [], 'file names broken inside a word');
  await finish(opened, fromServer);
});

// Phones held sideways: the header is short enough that the pictures begin on the first screen.
const SIDEWAYS = [{ name: 'a small phone', width: 740, height: 360 }, { name: 'a larger phone', width: 915, height: 412 }];
test('on a phone held sideways (740 × 360, 915 × 412) half the first picture or more is on the first screen', async () => {
  for (const { name, width, height } of SIDEWAYS) {
    const opened = await openHome(`${server.url}/index.html`, TEST_SEED, { width, height, isMobile: true, hasTouch: true });
    await expectFills(opened.page, TEST_SEED);
    await opened.page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
    const [first] = (await firstScreen(opened.page)).frames;
    const shown = Math.min(height, first.bottom) - Math.max(0, first.top);
    assert.ok(shown >= (first.bottom - first.top) / 2,
      `${name}, ${width} × ${height}: the first screen shows ${shown} px of the first picture: ${JSON.stringify(first)}`);
    await finish(opened, fromServer);
  }
});

test('on a phone 360 × 740 a vertical swipe that starts on a picture scrolls the page by 100 px or more and presses nothing', async () => {
  const when = secondsOf('2026-03-03T03:03:03');
  const opened = await openHome(`${server.url}/index.html`, when, { width: 360, height: 740, isMobile: true, hasTouch: true });
  const { page } = opened;
  const { fill, frames } = await expectFills(page, when);
  await page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
  await settled(page);
  // A finger on the first picture's middle, as far down as the first screen shows it, drawn up by 300 px.
  const box = await frames[0].element.evaluate((frame) => { const r = frame.getBoundingClientRect(); return { x: r.left + r.width / 2,
    y: Math.min(r.top + r.height / 2, 700) }; });
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y })) });
  await touch('touchStart', [[box.x, box.y]]);
  for (let step = 1; step <= 15; ++step) {
    await touch('touchMove', [[box.x, box.y - 20 * step]]);
    await sleep(16);
  }
  await touch('touchEnd', []);
  const scrolledBy = await settled(page);
  assert.ok(scrolledBy >= 100, `the swipe scrolled the page by ${scrolledBy} px`);
  for (const { name, element } of frames)
    assert.equal(await watchUnchanged(page, fill, 1000, { clip: await frameClip(element) }), '', `the swipe changed ${name}'s picture`);
  await finish(opened, fromServer);
});

test('after the pictures and their controls, in smaller type, the home page links each page of the web only, ' +
  '"nearer the critical temperature", by its name and temperature; the pictures are the programs\' alone', async () => {
  const opened = await openHome('file://' + homeFile, TEST_SEED);
  const found = await opened.page.evaluate(() => {
    const nearer = document.querySelector('.nearer');
    const live = document.getElementById('live');
    const size = (element) => parseFloat(getComputedStyle(element).fontSize);
    return {
      frames: [...live.querySelectorAll('iframe')].map((frame) => (frame.getAttribute('data-src') ?? frame.src).replace(/\.html.*/, '')),
      text: nearer?.textContent.replace(/\s+/g, ' '),
      links: nearer ? [...nearer.querySelectorAll('a')].map((a) => ({ href: a.getAttribute('href'), text: a.textContent })) : [],
      afterPictures: !!nearer && !!(live.compareDocumentPosition(nearer) & Node.DOCUMENT_POSITION_FOLLOWING),
      smaller: !!nearer && size(nearer) < size(document.querySelector('header p')),
    };
  });
  const pages = webOnlyPrograms();
  assert.ok(pages.size > 0, 'the web build\'s table has no page of the web only');
  assert.deepEqual(found.frames, [...programs.keys()], 'the pictures are not the programs\'');
  assert.ok(found.text?.startsWith('Nearer the critical temperature'), `no line "Nearer the critical temperature": ${found.text}`);
  const expected = [...pages].map(([name, { temperature }]) => ({ href: `${name}.html`, text: `${name}: T = ${temperature}` }));
  assert.deepEqual(found.links, expected, 'the links to the pages of the web only');
  for (const { href } of found.links) assert.ok(fs.existsSync(path.join(folder, href)), `${href} is not beside the home page`);
  assert.equal(found.afterPictures, true, 'the links come before the pictures');
  assert.equal(found.smaller, true, 'the links are not in smaller type than the introduction');
  await finish(opened, fromDisk);
});

// Waits until each picture's plot under it has had its first drawing.
async function plotsShown(page) {
  await page.waitForFunction(() => document.querySelectorAll('.plot').length === 2 &&
    document.querySelectorAll('.plot.waiting').length === 0, { timeout: START_TIMEOUT });
}

// A per-spin value as the English read-out writes it: three decimals, a minus sign in front.
const readoutFigure = (value) => (value < 0 ? '\u2212' : '') + Math.abs(value).toFixed(3);

test('under each picture its plot: after 1 and 101 sweeps its points are the read-outs its page sent, one per redraw ' +
  'with new sweeps, its line has as many, and its text alternative reads the latest', async () => {
  const when = secondsOf('2026-04-04T04:04:04');
  const opened = await openHome(`${server.url}/index.html`, when, { width: 1366, height: 768 });
  const { page } = opened;
  const { frames } = await expectFills(page, when);
  await plotsShown(page);
  for (const { name, element } of frames) {
    for (const [button, sweeps] of [['right', 1], ['left', 101]]) {
      const box = await element.boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button });
      const program = name;
      // Its points and its words come in one message and are written together.
      await page.waitForFunction((program, sweeps) => window.isingPlots[program]?.at(-1)?.sweeps === sweeps, { timeout: 30000 },
        program, sweeps);
      const shown = await page.evaluate((program) => {
        const plot = document.querySelector(`.plot[data-program="${program}"]`);
        return { points: window.isingPlots[program], sent: window.readoutsSent.filter((sent) => sent.program === program),
          paths: [...plot.querySelectorAll('.panel path')].map((line) => line.getAttribute('d')),
          words: plot.querySelector('.for-readers').textContent };
      }, program);
      // The read-outs sent, one for each new count of sweeps, against the plot's points, as the read-out writes them.
      const expected = [];
      for (const { sweeps, energy, magnetisation } of shown.sent)
        if (expected.at(-1)?.sweeps !== sweeps) expected.push({ sweeps: String(sweeps), energy, magnetisation });
      const plotted = shown.points.map((point) => ({ sweeps: String(point.sweeps), energy: readoutFigure(point.energy),
        magnetisation: readoutFigure(point.magnetisation) }));
      assert.deepEqual(plotted, expected, `${name}'s plot after ${sweeps} sweeps is not its read-outs`);
      assert.ok(expected.length >= (sweeps === 1 ? 2 : 3), `${name} sent only ${expected.length} read-outs by ${sweeps} sweeps`);
      // Each panel's line goes through every point (its first twice, so that a lone point shows).
      for (const d of shown.paths) {
        const corners = (d.match(/[ML]/g) ?? []).length - 1;
        assert.equal(corners, plotted.length, `${name}'s line has ${corners} points, its plot ${plotted.length}: ${d.slice(0, 80)}`);
      }
      const last = plotted.at(-1);
      assert.ok(shown.words.includes(`after ${last.sweeps} sweeps: energy per spin ${last.energy}, |magnetisation| per spin ` +
        `${last.magnetisation}.`), `${name}'s plot's text alternative does not read the latest values: ${shown.words}`);
    }
  }
  await finish(opened, fromServer);
});

// Windows of phones held either way, a laptop's and a projector's, where the first plot begins
// within one scroll of the page's top; and the smallest, whose words above the pictures take more
// than a screen, where only a screen after the pictures is asked of each plot.
const PHONE = { isMobile: true, hasTouch: true };
const PLOT_SIZES = [{ width: 360, height: 740, ...PHONE, firstPlotOnScreens: 2 },
  { width: 740, height: 360, ...PHONE, firstPlotOnScreens: 2 },
  { width: 1366, height: 768, firstPlotOnScreens: 2 }, { width: 1920, height: 1080, firstPlotOnScreens: 2 }, { width: 300, height: 300 }];
test('each plot comes after its picture, covering none, in view or one scroll away, with its figures readable', async () => {
  for (const { firstPlotOnScreens, ...size } of PLOT_SIZES) {
    const opened = await openHome(`${server.url}/index.html`, TEST_SEED, size);
    const { page } = opened;
    await expectFills(page, TEST_SEED);
    await plotsShown(page);
    await page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
    const { frames } = await firstScreen(page);
    const plots = await page.$$eval('.plot', (figures) => figures.map((figure) => {
      const r = figure.getBoundingClientRect(), panel = figure.querySelector('.panel');
      return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width,
        figures: parseFloat(getComputedStyle(panel).fontSize), drawn: panel.querySelectorAll('svg text').length };
    }));
    const at = `at ${size.width} × ${size.height}`;
    assert.equal(plots.length, frames.length, `${at} not one plot per picture`);
    plots.forEach((plot, k) => {
      const own = frames[k];
      for (const frame of frames)
        assert.ok(plot.top >= frame.bottom || plot.bottom <= frame.top, `${at} a plot ${JSON.stringify(plot)} covers a picture ` +
          JSON.stringify(frame));
      assert.ok(plot.top >= own.bottom, `${at} a plot ${JSON.stringify(plot)} does not come after its picture ${JSON.stringify(own)}`);
      // It begins within a screen of the last picture above it, one scroll on from the pictures, or,
      // one plot under the other, right after the plot above it.
      const previous = plots[k - 1];
      if (previous && plot.top >= previous.bottom) {
        assert.ok(plot.top - previous.bottom < 50, `${at} a plot ${JSON.stringify(plot)} is apart from the one above it ` +
          JSON.stringify(previous));
      } else {
        const above = Math.max(...frames.filter((frame) => frame.bottom <= plot.top).map((frame) => frame.bottom));
        assert.ok(plot.top < above + size.height, `${at} a plot begins more than a screen after the pictures above it, ` +
          `whose last ends at ${above}: ${JSON.stringify(plot)}`);
      }
      if (k === 0 && firstPlotOnScreens)
        assert.ok(plot.top < firstPlotOnScreens * size.height,
          `${at} the first plot begins more than one scroll down: ${JSON.stringify(plot)}`);
      assert.ok(plot.left >= 0 && plot.right <= size.width && plot.width >= 200,
        `${at} a plot is not across its column: ${JSON.stringify(plot)}`);
      assert.ok(plot.figures >= 14, `${at} a plot's figures are ${plot.figures} px`);
      assert.ok(plot.drawn >= 5, `${at} a plot's panel has ${plot.drawn} figures drawn`);
    });
    await finish(opened, fromServer);
  }
});
