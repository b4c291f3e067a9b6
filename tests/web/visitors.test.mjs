// One program's page in one real browser (BROWSER, ISING_PROGRAM), for the visitors a mouse on a
// working WebGL does not cover: touch, the keyboard, screen readers, a browser without WebGL, a lost
// WebGL context, screens of other densities and phones, and a course page that shows the page in a
// frame. Pictures are compared cell for cell with the lattices the native model predicts for the
// page's pinned clock; every case checks that the console stayed silent.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {
  accessibilityViolations, comparePicture, grab, grabWindow, latticeSize, latticeSquare, launchBrowser, openPage,
  predictedLattices, serveFolder, waitForPicture, watchUnchanged, webOnlyPrograms,
} from '../support/web/harness.mjs';
import {
  browserKind, file, finish, middle, name, program, secondsOf, sharedBrowser, sleep, startPinned, SIZE,
  START_TIMEOUT, SWEEPS, touchSkip,
} from './page_fixture.mjs';

const ANIMATION_TIMEOUT = SWEEPS * program.spacingMs + 8000;
const FOCUS_RING = 0x1a55b0; // the page's focus ring colour
const onChromium = browserKind === 'chromium';

test('for a screen reader the canvas is an image named with the program\'s values, with the controls, inside the main landmark; ' +
  'axe finds nothing', async () => {
  const opened = await startPinned('2026-01-01T00:00:00', 0);
  const canvas = await opened.page.evaluate(() => {
    const element = document.querySelector('canvas');
    const description = document.getElementById(element.getAttribute('aria-describedby'));
    return { role: element.getAttribute('role'), label: element.getAttribute('aria-label'), inMain: !!element.closest('main'),
      description: description?.textContent ?? '', tooltip: element.title };
  });
  assert.equal(canvas.role, 'img');
  const side = latticeSize();
  assert.equal(canvas.label, `Ising model, ${side} × ${side} spins, T = ${program.temperature}`);
  assert.ok(canvas.inMain, 'the canvas is outside the main landmark');
  for (const control of ['Left click', 'Enter', 'tap', 'Right click', 'Space', 'long press', `${SWEEPS} sweeps`, `${program.spacingMs} ms`])
    assert.ok(canvas.description.includes(control), `the description "${canvas.description}" leaves out "${control}"`);
  for (const control of ['Left click', 'Right click', `${SWEEPS} sweeps`])
    assert.ok(canvas.tooltip.includes(control), `the tooltip "${canvas.tooltip}" leaves out "${control}"`);
  assert.equal(await accessibilityViolations(opened.page), '', 'axe-core finds violations');
  await finish(opened);
});

test('a lost WebGL context: presses still sweep, and when the browser gives it back the lattice shows as it is, frame white', async () => {
  const opened = await startPinned('2026-03-14T15:09:26', 2);
  const { page, states } = opened;
  await page.evaluate(() => { window.loseContext = Module.ctx.getExtension('WEBGL_lose_context'); window.loseContext.loseContext(); });
  await page.mouse.click(middle.x, middle.y, { button: 'right' });
  await sleep(300);
  await page.evaluate(() => window.loseContext.restoreContext());
  assert.equal(await waitForPicture(page, states[1], 5000), '', 'the picture after the context came back');
  await page.mouse.click(middle.x, middle.y, { button: 'right' });
  assert.equal(await waitForPicture(page, states[2], 5000), '', 'a right press after the context came back');
  assert.equal(await page.evaluate(() => document.getElementById('context-lost').hidden), true, 'the page asks for a reload');
  await finish(opened);
});

test('a WebGL context lost again as soon as it is back, and kept: the page says a reload is needed, and presses throw nothing',
  async () => {
  const opened = await startPinned('2026-03-15T09:00:00', 0);
  const { page } = opened;
  await page.evaluate(() => {
    const loseContext = Module.ctx.getExtension('WEBGL_lose_context');
    loseContext.loseContext();
    // Lost again before the redraw that the return asks for.
    canvas.addEventListener('webglcontextrestored', () => loseContext.loseContext(), { once: true });
    setTimeout(() => loseContext.restoreContext(), 100);
  });
  await page.mouse.click(middle.x, middle.y, { button: 'right' });
  await page.mouse.click(middle.x, middle.y);
  await page.waitForFunction(() => !document.getElementById('context-lost').hidden, { timeout: 10000 });
  const notice = await page.evaluate(() => document.getElementById('context-lost').textContent);
  assert.match(notice, /[Rr]eload/);
  await sleep(3 * program.spacingMs); // a few of the animation's sweeps, unseen
  await finish(opened);
});

test('one frame of the lattice is one draw call', async () => {
  const opened = await startPinned('2026-03-16T12:00:00', 1);
  const { page, states } = opened;
  // Counted from the next load of the page on.
  await page.evaluateOnNewDocument(() => {
    window.drawCalls = 0;
    const draw = WebGLRenderingContext.prototype.drawArrays;
    WebGLRenderingContext.prototype.drawArrays = function (...args) { ++window.drawCalls; return draw.apply(this, args); };
  });
  await page.reload();
  assert.equal(await waitForPicture(page, states[0], START_TIMEOUT), '', 'the first picture after a reload');
  await sleep(300);
  const before = await page.evaluate(() => window.drawCalls);
  await page.mouse.click(middle.x, middle.y, { button: 'right' });
  assert.equal(await waitForPicture(page, states[1], 5000), '', 'one right press');
  await sleep(300);
  assert.equal(await page.evaluate(() => window.drawCalls) - before, 1, 'draw calls for the frame after one sweep');
  await finish(opened);
});

// A course page showing the program's picture in a frame (the page's ?picture-only, as a frame
// too small for the page's text would), with more below it to scroll to, served with a copy of the
// page from a folder of its own.
async function openCoursePage(when, sweeps) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ising-course-'));
  fs.copyFileSync(file, path.join(folder, `${name}.html`));
  fs.writeFileSync(path.join(folder, 'course.html'), `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Course</title><link rel="icon" href="data:,"></head>
<body style="margin: 0"><iframe src="${name}.html?picture-only" title="${name}"
 style="display: block; width: 416px; height: 416px; border: 0"></iframe>
<p style="height: 3000px">The rest of the course.</p></body></html>`);
  const server = await serveFolder(folder);
  // The server and folder go when the case ends, and at once when the first picture is wrong, so
  // that no open server keeps the test from ending.
  const close = async () => { await server.close(); fs.rmSync(folder, { recursive: true }); };
  try {
    const states = predictedLattices(secondsOf(when), program.temperature, sweeps);
    const opened = await openPage(sharedBrowser(), `${server.url}/course.html`, secondsOf(when), { width: 800, height: 600 });
    const clip = { x: 0, y: 0, width: 416, height: 416 }; // 8 device pixels a cell: the picture fills it
    const differences = await waitForPicture(opened.page, states[0], START_TIMEOUT, { clip });
    assert.equal(differences, '', `the frame's first picture is not the fill for ${when}: ${differences}`);
    const frame = opened.page.frames().find((f) => f.url().includes(`/${name}.html`));
    return { ...opened, states, clip, frame, close };
  } catch (error) {
    await close();
    throw error;
  }
}

// The course page's scroll position once it has stood still for a while (browsers scroll smoothly).
async function scrolled(page) {
  let last = -1;
  for (let still = 0; still < 3; await sleep(150)) {
    const now = await page.evaluate(() => window.scrollY);
    still = now === last ? still + 1 : 0;
    last = now;
  }
  return last;
}
async function scrollBack(page) {
  await page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
  assert.equal(await scrolled(page), 0, 'the course page did not scroll back');
}

test('in a frame of a course page, the wheel scrolls the course page and a right press sweeps once with no menu; ' +
  'the keys work after it, with no ring', async () => {
  const course = await openCoursePage('2026-04-01T10:00:00', 2);
  try {
    const { page, states, clip, frame } = course;
    await page.mouse.move(208, 208);
    await page.mouse.wheel({ deltaY: 240 });
    assert.ok(await scrolled(page) > 0, 'the wheel over the frame did not scroll the course page');
    // The toolkit cancels every wheel it hears, which would keep the course page still in a browser
    // that let a window's listener do so. (Chromium's driver sends the frame no wheel at all.)
    assert.deepEqual(await frame.evaluate(() => window.wheelsCancelled), [], 'wheel events in the frame asked to be cancelled');
    await scrollBack(page);
    await page.mouse.click(208, 208, { button: 'right' });
    assert.equal(await waitForPicture(page, states[1], 5000, { clip }), '', 'one right press in the frame');
    const prevented = await frame.evaluate(() => window.contextMenusPrevented);
    assert.ok(prevented.length >= 1 && prevented.every((p) => p), `context menus kept closed: ${JSON.stringify(prevented)}`);
    assert.deepEqual(await page.evaluate(() => window.contextMenusPrevented), [], 'a context menu reached the course page');
    // The click gave the canvas the focus, as a keyboard user would need, but shows no ring for it.
    await page.keyboard.press(' ');
    assert.equal(await waitForPicture(page, states[2], 5000, { clip }), '', 'Space after a click, the frame white');
    await finish(course);
  } finally {
    await course.close();
  }
});

test('by keyboard: Space scrolls the course page until Tab gives the canvas the focus, shown by a ring in the frame; ' +
  'then Space sweeps once and Enter plays the animation, and the page stays put', async () => {
  const course = await openCoursePage('2026-04-02T11:00:00', SWEEPS + 1);
  try {
    const { page, states, clip, frame } = course;
    await page.keyboard.press(' ');
    assert.ok(await scrolled(page) > 0, 'Space on the course page did not scroll it');
    await scrollBack(page);

    // The page's own controls before the picture (the caution's, say) take a Tab each.
    const focused = () => frame.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
    const passed = [];
    for (let tabs = 0; tabs < 3 && (passed.length === 0 || passed.at(-1) !== 'canvas'); ++tabs) {
      await page.keyboard.press('Tab');
      passed.push(await focused());
    }
    assert.equal(passed.at(-1), 'canvas', `Tab did not reach the canvas: it went to ${passed.join(', ')}`);
    // Chromium does not pass a frame's key scrolling on to the page around it, so there the keys
    // are seen to be taken by the page that has them, as a browser sees it: cancelled.
    await frame.evaluate(() => {
      window.keysLeftToBrowser = [];
      window.addEventListener('keydown', (event) => { if (!event.defaultPrevented) window.keysLeftToBrowser.push(event.key); });
    });
    const picture = await grab(page, clip);
    assert.equal(comparePicture(picture, states[0], { frame: false }), '', 'the focus ring hides the lattice');
    assert.ok(picture.pixels.some((pixel) => pixel === FOCUS_RING), 'no focus ring shows');

    await page.keyboard.press(' ');
    assert.equal(await waitForPicture(page, states[1], 5000, { clip, frame: false }), '', 'Space');
    assert.equal(await watchUnchanged(page, states[1], 3 * program.spacingMs + 300, { clip, frame: false }), '',
      'Space did more than one sweep');
    await page.keyboard.press('Enter');
    assert.equal(await waitForPicture(page, states[SWEEPS + 1], ANIMATION_TIMEOUT, { clip, frame: false }), '',
      `Enter did not play ${SWEEPS} sweeps`);
    assert.equal(await scrolled(page), 0, 'the keys scrolled the course page');
    assert.deepEqual(await frame.evaluate(() => window.keysLeftToBrowser), [], 'keys left to the browser to act on');
    await finish(course);
  } finally {
    await course.close();
  }
});

// The accessibility tree a screen reader reads for the course page and for its frame that shows the
// page, through Chromium's DevTools protocol: the nodes it does not ignore, { role, name, description },
// in the document's order, and their text (StaticText) joined in that order.
async function accessibilityTrees(course) {
  const session = await course.page.createCDPSession();
  try {
    const { frameTree } = await session.send('Page.getFrameTree');
    const frameId = frameTree.childFrames?.find((child) => child.frame.url.includes(`/${name}.html`))?.frame.id;
    assert.ok(frameId, 'the course page has no frame of the page');
    const tree = async (id) => {
      const { nodes } = await session.send('Accessibility.getFullAXTree', id ? { frameId: id } : {});
      const byId = new Map(nodes.map((node) => [node.nodeId, node]));
      const ordered = [];
      const walk = (node) => {
        if (!node.ignored)
          ordered.push({ role: node.role?.value, name: node.name?.value ?? '', description: node.description?.value ?? '' });
        for (const child of node.childIds ?? []) if (byId.has(child)) walk(byId.get(child));
      };
      walk(nodes.find((node) => !node.parentId));
      const text = ordered.filter((node) => node.role === 'StaticText').map((node) => node.name).join('');
      return { nodes: ordered, text };
    };
    return { course: await tree(null), frame: await tree(frameId) };
  } finally {
    await session.detach();
  }
}

test('in a frame of a course page (?picture-only), a screen reader has the picture\'s name and description and the page\'s words, ' +
  'none of them painted', { skip: !onChromium && 'the accessibility tree is read through Chromium\'s protocol' },
async () => {
  const course = await openCoursePage('2026-04-03T12:00:00', 0);
  try {
    // openCoursePage found the frame's every pixel the lattice in its white frame: no word painted.
    const tree = await accessibilityTrees(course);
    assert.ok(tree.course.nodes.some((node) => node.role === 'Iframe' && node.name === name), 'the course page\'s frame has no name');
    const side = latticeSize();
    const images = tree.frame.nodes.filter((node) => node.role === 'image');
    assert.deepEqual(images.map((node) => node.name), [`Ising model, ${side} × ${side} spins, T = ${program.temperature}`],
      'the images a screen reader finds in the frame, by name');
    for (const words of [`${SWEEPS} sweeps`, `${program.spacingMs} ms`, 'Right click'])
      assert.ok(images[0].description.includes(words), `the picture's description "${images[0].description}" leaves out "${words}"`);
    // Each of the page's headings, paragraphs and disclosures' summaries (but what a closed disclosure
    // holds, which a screen reader opens as a sighted visitor does), its words as the page holds them,
    // among the tree's text (spaces aside: the tree cuts text where its elements do).
    const bare = (text) => text.replace(/\s+/g, '');
    const heard = bare(tree.frame.text);
    // What the page does not render at all (full screen's own button, outside full screen) it holds
    // for no one.
    const written = await course.frame.$$eval('#about :is(h1, h2, p, summary)', (elements) => elements
      .filter((element) => element.tagName === 'SUMMARY' || !element.closest('details:not([open])'))
      .filter((element) => getComputedStyle(element).display !== 'none')
      .map((element) => element.textContent));
    assert.ok(written.length >= 3, `the page holds only ${written.length} headings and paragraphs`);
    for (const words of written)
      assert.ok(heard.includes(bare(words)), `a screen reader does not find "${words.replace(/\s+/g, ' ').trim()}"`);
    await finish(course);
  } finally {
    await course.close();
  }
});

// Chromium's driver changes its emulated ratio without telling the page's media queries (their
// matches change, their listeners hear nothing); Firefox's tells them, as a move to another screen
// does. So this case runs in Firefox.
// The ratio changes more than once, and back, as a window dragged across screens would see it:
// each change must be heard, the second and the return as well as the first.
test('each change of the device pixel ratio alone brings the drawing buffer to the new density',
  { skip: onChromium && 'Chromium\'s emulated ratio tells no media query listener' }, async () => {
  const opened = await startPinned('2026-07-07T07:07:07', 0);
  for (const ratio of [2, 3, 1]) {
    const side = SIZE.width * ratio; // device pixels
    await opened.page.setViewport({ ...SIZE, deviceScaleFactor: ratio });
    await opened.page.waitForFunction((expected) => canvas.width === expected, { timeout: 5000 }, side)
      .catch(() => {});
    assert.deepEqual(await opened.page.evaluate(() => [canvas.width, canvas.height]), [side, side],
      `the drawing buffer at a ratio of ${ratio}`);
    assert.equal(await waitForPicture(opened.page, opened.states[0], 5000), '', `the picture at a ratio of ${ratio}`);
  }
  await finish(opened);
});

// Browsers of other computers, started for one case each.
async function inBrowser(options, body) {
  const other = await launchBrowser(browserKind, options);
  try {
    await body(other.browser);
  } finally {
    await other.close();
  }
}

test('without WebGL the page says what is missing and what to try, and stays silent through presses', async () => {
  await inBrowser({ chromiumArgs: ['--disable-webgl'], firefoxPrefs: { 'webgl.disabled': true } }, async (browser) => {
    const opened = await openPage(browser, 'file://' + file, secondsOf('2026-01-01T00:00:00'), SIZE);
    const { page } = opened;
    await page.waitForFunction(() => !document.getElementById('no-webgl').hidden, { timeout: START_TIMEOUT });
    const notice = await page.evaluate(() => document.getElementById('no-webgl').innerText);
    // A program's page offers its desktop program; a page of the web only has none to offer.
    const desktop = !(process.env.ISING_WEB_PROGRAM_TABLE && webOnlyPrograms().has(name));
    for (const words of ['WebGL', 'acceleration', 'another browser', ...(desktop ? [name] : [])])
      assert.ok(notice.includes(words), `the notice "${notice}" leaves out "${words}"`);
    if (!desktop) assert.ok(!/desktop/.test(notice), `the notice "${notice}" offers a desktop program ${name}, which there is not`);
    assert.equal(await page.evaluate(() => canvas.getClientRects().length), 0, 'the empty canvas still shows');
    await sleep(1000); // time for the program to start, were it started
    await page.mouse.click(middle.x, middle.y);
    await page.mouse.click(middle.x, middle.y, { button: 'right' });
    await page.mouse.click(middle.x, middle.y, { button: 'middle' });
    await sleep(1000);
    assert.equal(await accessibilityViolations(page), '', 'axe-core finds violations');
    await finish(opened);
  });
});

// A real scale factor, as on a laptop set to 125 %: the browser's own, not a driver's emulated one.
test('in a 1366 × 768 window at a real scale factor of 1.25 every pixel is red, black or white, and the picture exact', async () => {
  const windowSize = '--window-size=1366,768';
  const scale = { chromiumArgs: ['--force-device-scale-factor=1.25', windowSize], firefoxArgs: [windowSize],
    firefoxPrefs: { 'layout.css.devPixelsPerPx': '1.25' }, windowViewport: true };
  await inBrowser(scale, async (browser) => {
    const opened = await startPinned('2026-10-10T10:10:10', 0, {}, { browser });
    const ratio = await opened.page.evaluate(() => window.devicePixelRatio);
    assert.equal(ratio, 1.25);
    const picture = await grab(opened.page);
    const others = picture.pixels.filter((pixel) => pixel !== 0xff0000 && pixel !== 0x000000 && pixel !== 0xffffff);
    assert.equal(others.length, 0, `${others.length} pixels of the picture of other colours, the first ${others[0]?.toString(16)}`);
    const window = await grabWindow(opened.page);
    const buffer = await opened.page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(buffer, [window.width, window.height], 'the drawing buffer is not one pixel per screen pixel');
    await finish(opened);
  });
});

test('on a touch screen: a long press sweeps once, two fingers and a pinch do nothing, a tap plays the animation',
  { skip: touchSkip }, async () => {
  const opened = await startPinned('2026-02-03T04:05:06', SWEEPS + 1, { ...SIZE, hasTouch: true });
  const { page, states } = opened;
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
  await touch('touchStart', [[middle.x, middle.y]]);
  await sleep(800);
  await touch('touchEnd', []);
  assert.equal(await waitForPicture(page, states[1], 5000), '', 'a long press');
  assert.equal(await watchUnchanged(page, states[1], 3 * program.spacingMs + 300), '', 'a long press did more than one sweep');

  await touch('touchStart', [[middle.x - 50, middle.y], [middle.x + 50, middle.y]]);
  await sleep(60);
  await touch('touchEnd', []);
  assert.equal(await watchUnchanged(page, states[1], 3 * program.spacingMs + 300), '', 'a two-finger tap swept');
  await touch('touchStart', [[middle.x - 50, middle.y], [middle.x + 50, middle.y]]);
  for (let step = 1; step <= 10; ++step) {
    await touch('touchMove', [[middle.x - 50 - 10 * step, middle.y], [middle.x + 50 + 10 * step, middle.y]]);
    await sleep(16);
  }
  await touch('touchEnd', []);
  assert.equal(await watchUnchanged(page, states[1], 3 * program.spacingMs + 300), '', 'a pinch swept');
  const selected = await page.evaluate(() => [window.getSelection().toString(), window.contextMenusPrevented]);
  assert.deepEqual(selected, ['', []], 'a touch selected text or opened a context menu');

  await page.touchscreen.tap(middle.x, middle.y);
  assert.equal(await waitForPicture(page, states[SWEEPS + 1], ANIMATION_TIMEOUT), '', `a tap did not play ${SWEEPS} sweeps`);
  await finish(opened);
});

// Firefox keeps to its desktop layout whatever the viewport says: a phone's viewport is Chromium's
// emulation.
test('on a phone (360 × 740 CSS pixels at a ratio of 3) the page lays out at the phone\'s width and draws at its density',
  { skip: !onChromium && 'Firefox\'s driver has no phone to emulate' }, async () => {
  const phone = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const opened = await startPinned('2026-08-08T08:08:08', 0, phone);
  const buffer = await opened.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(buffer, [360 * 3, 740 * 3], 'the drawing buffer is not at the phone\'s density');
  await finish(opened);
});
