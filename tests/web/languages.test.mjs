// Every page in every language, in one Chromium: each language's folder (PAGES_DIR/TAG/, English at
// the root) holds the home page, both programs' pages and the guide, each with its language's lang
// (and dir="rtl" for a right-to-left one), a <link rel="alternate" hreflang> to each version that
// leads to a file there, and a chooser naming each language in its own name. A program's page
// shows the same lattice as English's for the same second, unmirrored, the picture first at a
// phone's 360 × 740 and 740 × 360, nothing wider than the window, its caution with English's
// figures; axe-core finds nothing on any page; numbers read left to right (a minus sign in front)
// and no link breaks a program's name; German writes the critical temperature 2,269; a
// visitor whose browser prefers another language is offered it, and not sent there.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';

import {
  accessibilityViolations, env, latticeSquare, launchBrowser, openPage, predictedLattices, programValues, TEST_SEED,
  waitForPicture,
} from '../support/web/harness.mjs';

const folder = env('PAGES_DIR');
// The languages besides English (po/languages.txt): tag, locale, direction, decimal mark, own name.
const languages = fs.readFileSync(env('ISING_LANGUAGES'), 'utf8').split('\n').filter((line) => /^[^#\s]/.test(line))
  .map((line) => { const [tag, , direction, mark, name] = line.split('\t'); return { tag, direction, mark, name }; });
const versions = [{ tag: 'en', direction: 'ltr', mark: '.', name: 'English' }, ...languages];
const programs = ['ising-t300', 'ising-t1'];
// LANGUAGE_PAGES, when set, names the only pages to open (a release's test opens the home pages).
const only = process.env.LANGUAGE_PAGES?.split(' ');
const opens = (page) => !only || only.includes(page);
const fileOf = (tag, page) => path.join(folder, tag === 'en' ? '' : tag, page);
const PHONE = { width: 360, height: 740 };
const PHONE_ACROSS = { width: 740, height: 360 };

let launched;
test.before(async () => { launched = await launchBrowser('chromium'); });
test.after(async () => { await launched?.close(); });

// What a page says of its language: its lang and dir, its alternates and its chooser's links.
const languageOf = (page) => page.evaluate(() => ({
  lang: document.documentElement.getAttribute('lang'),
  dir: document.documentElement.getAttribute('dir'),
  alternates: [...document.querySelectorAll('link[rel="alternate"][hreflang]')].map((l) => [l.hreflang, l.getAttribute('href')]),
  chooser: [...document.querySelectorAll('nav.languages > a[hreflang]')].map((a) => ({
    tag: a.hreflang, lang: a.lang, text: a.textContent.trim(), href: a.getAttribute('href'), current: a.hasAttribute('aria-current'),
    shown: a.getBoundingClientRect().width > 0 && getComputedStyle(a).visibility === 'visible' })),
  text: document.body.innerText,
}));

// Checks a page's language against the version it is in; `where` names it in the failures.
function checkLanguage(found, version, page, where) {
  assert.equal(found.lang, version.tag, `${where}: lang`);
  assert.equal(found.dir ?? 'ltr', version.direction, `${where}: dir`);
  const expected = versions.map((v) => v.tag).concat('x-default').sort();
  assert.deepEqual(found.alternates.map(([tag]) => tag).sort(), expected, `${where}: the hreflang links`);
  for (const [tag, href] of found.alternates) {
    const target = path.resolve(path.dirname(fileOf(version.tag, page)), href);
    const wanted = fileOf(tag === 'x-default' ? 'en' : tag, page);
    assert.equal(target, wanted, `${where}: the hreflang link for ${tag} leads to ${href}`);
    assert.ok(fs.existsSync(target), `${where}: ${href} (for ${tag}) is missing`);
  }
  assert.deepEqual(found.chooser.map((c) => [c.tag, c.lang, c.text]), versions.map((v) => [v.tag, v.tag, v.name]),
    `${where}: the chooser names each language in its own name`);
  assert.ok(found.chooser.every((c) => c.shown), `${where}: a chooser's link is not shown`);
  assert.deepEqual(found.chooser.filter((c) => c.current).map((c) => c.tag), [version.tag], `${where}: the chooser's current`);
}

// The critical temperature as the version writes it.
const critical = (version) => '2.269'.replace('.', version.mark);
// The figures of a text: its runs of digits, as a sorted list.
const figures = (text) => (text.match(/[0-9]+/g) ?? []).sort();

// The caution (or the one line within the limit) of a program's page, as text.
const cautionOf = (page) => page.evaluate(() =>
  [...document.querySelectorAll('.caution, .flashing')].map((e) => e.textContent.replace(/\s+/g, ' ')).join(' '));

// A program's page at one size: the picture is the predicted lattice (never mirrored), first, whole
// on the screen and at least 3/4 of its shorter side, and nothing is wider than the window.
async function checkPicture(page, state, size, where) {
  await page.setViewport(size);
  const differences = await waitForPicture(page, state, 20000);
  assert.equal(differences, '', `${where} at ${size.width} × ${size.height}: the picture is not English's lattice: ${differences}`);
  const square = await latticeSquare(page);
  const shorter = Math.min(size.width, size.height);
  assert.ok(square.x >= 0 && square.y >= 0 && square.x + square.width <= size.width && square.y + square.height <= size.height &&
    square.width >= 0.75 * shorter, `${where} at ${size.width} × ${size.height}: the picture ${JSON.stringify(square)} is not first`);
  const widest = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(widest <= size.width, `${where} at ${size.width} × ${size.height}: the page is ${widest} px wide`);
}

// What reads out of order on a page as shown: a number whose minus sign shows after its figures
// (a right-to-left text gives a bare minus sign its own direction), a value shown after its error,
// and a link whose program name is broken across two lines at its hyphen (in a right-to-left text
// its halves swap sides).
const readingOrderProblems = (page) => page.evaluate((names) => {
  const problems = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  const boxOf = (node, from, to) => { range.setStart(node, from); range.setEnd(node, to); return range.getBoundingClientRect(); };
  for (let node; (node = walker.nextNode());) {
    if (!node.parentElement.getClientRects().length) continue;
    const text = node.data;
    const around = (at) => text.slice(Math.max(0, at - 12), at + 12).replace(/\s+/g, ' ');
    for (const found of text.matchAll(/\u2212(?=[0-9])/g)) {
      const minus = boxOf(node, found.index, found.index + 1), digit = boxOf(node, found.index + 1, found.index + 2);
      if (minus.width > 0 && Math.abs(minus.top - digit.top) < 2 && minus.left > digit.left)
        problems.push(`the minus sign shows after the figures in "${around(found.index)}"`);
    }
    // A measured value and its error, "value ± error", the value on the left, as in a left-to-right text.
    for (const found of text.matchAll(/[0-9] ?\u00b1/g)) {
      const end = found.index + found[0].length;
      const digit = boxOf(node, found.index, found.index + 1), sign = boxOf(node, end - 1, end);
      if (Math.abs(digit.top - sign.top) < 2 && digit.left > sign.left)
        problems.push(`the value shows after its error in "${around(found.index)}"`);
    }
    if (!node.parentElement.closest('a')) continue;
    for (const name of names) {
      for (let at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        range.setStart(node, at); range.setEnd(node, at + name.length);
        const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
        if (lines.size > 1) problems.push(`the link's name ${name} is broken across lines in "${around(at)}"`);
      }
    }
  }
  return problems;
}, programs);

const english = {}; // each page's caution's figures, from its English version

// The guide's images: the lattices' pictures (in the list of snapshots) and the plots, with their
// text alternatives.
const imagesOf = (page) => page.evaluate(() => [...document.querySelectorAll('#guide img')].map((img) => ({
  src: img.getAttribute('src'), alt: img.alt, snapshot: img.closest('li') !== null })));
// The same pictures as English's guide, bit for bit; its plots drawn with their words, and every
// text alternative, in the version's language.
function checkGuideFigures(images, version, where) {
  if (version.tag === 'en') {
    english.guideImages = images;
    return;
  }
  const theirs = english.guideImages;
  assert.equal(images.length, theirs.length, `${where}: ${images.length} images, English's guide ${theirs.length}`);
  images.forEach((image, k) => {
    if (image.snapshot) assert.equal(image.src, theirs[k].src, `${where}: picture ${k + 1} is not English's`);
    else assert.notEqual(image.src, theirs[k].src, `${where}: plot ${k + 1} has English's words`);
    assert.notEqual(image.alt, theirs[k].alt, `${where}: image ${k + 1}'s text alternative is English's`);
  });
}
// The guide's tables: each caption's figures (in whatever order the language puts them) and each
// column head, which is translated where the English one has words.
const tablesOf = (page) => page.evaluate(() => [...document.querySelectorAll('#guide table')].map((table) => ({
  caption: table.caption ? table.caption.textContent : '',
  heads: [...table.querySelectorAll('thead th')].map((head) => head.textContent) })));
function checkGuideTables(tables, version, where) {
  if (version.tag === 'en') {
    english.guideTables = tables;
    return;
  }
  const figuresOf = (text) => (text.match(/[0-9]+/g) ?? []).sort();
  const theirs = english.guideTables;
  assert.equal(tables.length, theirs.length, `${where}: ${tables.length} tables, English's guide ${theirs.length}`);
  tables.forEach((table, k) => {
    assert.deepEqual(figuresOf(table.caption), figuresOf(theirs[k].caption),
      `${where}: table ${k + 1}'s caption has other figures than English's: "${table.caption}"`);
    table.heads.forEach((head, n) => {
      if (/[A-Za-z]{3}/.test(theirs[k].heads[n]))
        assert.notEqual(head, theirs[k].heads[n], `${where}: table ${k + 1}'s column head "${head}" is English's`);
    });
  });
}
for (const version of versions) {
  test(`${version.tag}: both programs' pages, the home page and the guide`, async () => {
    for (const program of programs.filter((p) => opens(`${p}.html`))) {
      const page = `${program}.html`;
      const where = `${version.tag}/${page}`;
      assert.ok(fs.existsSync(fileOf(version.tag, page)), `${where} is missing`);
      const { temperature } = programValues(program);
      const [state] = predictedLattices(TEST_SEED, temperature, 0);
      const opened = await openPage(launched.browser, 'file://' + fileOf(version.tag, page), TEST_SEED, PHONE);
      await checkPicture(opened.page, state, PHONE, where);
      const found = await languageOf(opened.page);
      checkLanguage(found, version, page, where);
      const caution = figures(await cautionOf(opened.page));
      if (version.tag === 'en') english[program] = caution;
      assert.deepEqual(caution, english[program], `${where}: the caution's figures are not English's`);
      if (version.tag === 'de')
        assert.ok(found.text.includes(critical(version)) && !found.text.includes('2.269'), `${where}: Tc is not written 2,269`);
      assert.equal(await accessibilityViolations(opened.page), '', `${where}: axe-core`);
      assert.deepEqual(await readingOrderProblems(opened.page), [], `${where}: the reading order at 360 × 740`);
      await checkPicture(opened.page, state, PHONE_ACROSS, where);
      assert.deepEqual(opened.messages, [], `${where}: the page wrote to the console`);
      await opened.page.close();
    }
    for (const page of ['index.html', 'guide.html'].filter(opens)) {
      const where = `${version.tag}/${page}`;
      assert.ok(fs.existsSync(fileOf(version.tag, page)), `${where} is missing`);
      const opened = await openPage(launched.browser, 'file://' + fileOf(version.tag, page), TEST_SEED, PHONE);
      // The first picture's read-out, which its frame fills once its program draws (a frame out of
      // view may not draw until it is scrolled to).
      if (page === 'index.html') {
        await opened.page.waitForFunction(() => document.querySelector('[data-figure="energy"]').textContent !== '',
          { timeout: 30000 });
      }
      const found = await languageOf(opened.page);
      checkLanguage(found, version, page, where);
      if (version.tag === 'de')
        assert.ok(found.text.includes(critical(version)) && !found.text.includes('2.269'), `${where}: Tc is not written 2,269`);
      const caution = figures(await cautionOf(opened.page));
      if (version.tag === 'en') english[page] = caution;
      assert.deepEqual(caution, english[page], `${where}: the caution's figures are not English's`);
      if (page === 'guide.html') {
        checkGuideFigures(await imagesOf(opened.page), version, where);
        checkGuideTables(await tablesOf(opened.page), version, where);
      }
      const widest = await opened.page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(widest <= PHONE.width, `${where}: the page is ${widest} px wide at ${PHONE.width} px`);
      assert.equal(await accessibilityViolations(opened.page), '', `${where}: axe-core`);
      for (const size of [PHONE, { width: 1366, height: 768 }]) {
        await opened.page.setViewport(size);
        assert.deepEqual(await readingOrderProblems(opened.page), [], `${where}: the reading order at ${size.width} × ${size.height}`);
      }
      await opened.page.close();
    }
  });
}

// The browser's preference, as a visitor sets it (Chromium's Accept-Language and navigator.languages).
async function openPreferring(url, accepted) {
  const page = await launched.browser.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.setUserAgentOverride', { userAgent: await launched.browser.userAgent(), acceptLanguage: accepted });
  await page.setViewport(PHONE);
  await page.goto(url);
  return page;
}
const OFFERS = [
  { name: 'English page, German preferred', page: 'en', accepted: 'de-AT,de;q=0.9,en;q=0.5', offered: 'de' },
  { name: 'English page, Brazilian Portuguese by its language alone', page: 'en', accepted: 'pt', offered: 'pt-BR' },
  { name: 'German page, Chinese of China preferred', page: 'de', accepted: 'zh-CN,zh', offered: 'zh-Hans' },
  { name: 'German page, German preferred', page: 'de', accepted: 'de-DE,de', offered: null },
  { name: 'English page, English before German', page: 'en', accepted: 'en-GB,de', offered: null },
  { name: 'Arabic page, a language without a version first', page: 'ar', accepted: 'sw,fr', offered: 'fr' },
];
test('a visitor whose browser prefers another language is offered it, in its words, and stays', async () => {
  for (const offer of OFFERS) {
    const url = 'file://' + fileOf(offer.page, 'index.html');
    const page = await openPreferring(url, offer.accepted);
    const shown = await page.evaluate(() => {
      const link = document.querySelector('#language-offer a');
      return link && !link.closest('[hidden]') && link.getBoundingClientRect().width > 0
        ? { tag: link.hreflang, text: link.textContent, href: link.getAttribute('href') } : null;
    });
    assert.equal(page.url(), url, `${offer.name}: the page went elsewhere`);
    assert.equal(shown?.tag ?? null, offer.offered, `${offer.name}: offered ${JSON.stringify(shown)}`);
    if (offer.offered) {
      const target = path.resolve(path.dirname(fileOf(offer.page, 'index.html')), shown.href);
      assert.equal(target, fileOf(offer.offered, 'index.html'), `${offer.name}: the offer leads to ${shown.href}`);
      assert.ok(shown.text.length > 0 && shown.text !== 'This page in English' || offer.offered === 'en',
        `${offer.name}: the offer is not in its language's words: ${shown.text}`);
    }
    await page.close();
  }
});
