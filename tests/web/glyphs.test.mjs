// No character of a page, in any language, shows as the missing-glyph box with the fonts this
// machine has (the tests install fonts-noto-core and fonts-noto-cjk): every page of every
// language's folder (PAGES_DIR/TAG/, English at the root) is opened in Chromium, its scripts off,
// and each character of its text, its attributes and its scripts is drawn in the font its element
// is set in, with the browser's own fallback, beside a code point that no font has. A character
// drawn exactly as that one has no glyph anywhere. The drawing's verdict is checked first on
// characters whose answer is known.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';

import { env, launchBrowser, serveFolder } from '../support/web/harness.mjs';

const folder = env('PAGES_DIR');
// English and the languages of po/languages.txt, by their folders' names.
const tags = ['en', ...fs.readFileSync(env('ISING_LANGUAGES'), 'utf8').split('\n')
  .filter((line) => /^[^#\s]/.test(line)).map((line) => line.split('\t')[0])];
const folderOf = (tag) => path.join(folder, tag === 'en' ? '' : tag);
// A code point that no font has a glyph for: the last of the private use plane 16.
const NOWHERE = '\u{10FFFD}';

// In the page: which of CHARACTERS (family -> string of characters) the browser draws, in that
// family and whatever it falls back to, exactly as it draws NOWHERE. Runs in the page.
function drawnAsNothing(characters, nowhere) {
  const canvas = document.createElement('canvas');
  canvas.width = 96;
  canvas.height = 64;
  const context = canvas.getContext('2d', { willReadFrequently: true });
  const draw = (text) => {
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.fillText(text, 16, 44);
    return context.getImageData(0, 0, canvas.width, canvas.height).data;
  };
  const missing = [];
  for (const [family, text] of Object.entries(characters)) {
    context.font = `36px ${family}`;
    const none = draw(nowhere);
    for (const character of text) {
      const drawn = draw(character);
      if (drawn.every((value, index) => value === none[index])) missing.push({ family, character });
    }
  }
  return missing;
}

// In the page: every character a reader may meet, by the font family of the element it is in (the
// head's, the scripts' and the attributes' in the body's), each with the words around it once.
// Runs in the page.
function charactersOfPage() {
  const byFamily = {};
  const around = {};
  const bodyFamily = getComputedStyle(document.body).fontFamily;
  const add = (text, family) => {
    for (const [index, character] of [...text].entries()) {
      if (/[\p{White_Space}\p{Cc}\p{Cf}]/u.test(character)) continue; // spaces and marks of direction
      byFamily[family] ??= new Set();
      byFamily[family].add(character);
      around[character] ??= [...text].slice(Math.max(0, index - 20), index + 20).join('').replace(/\s+/g, ' ');
    }
  };
  for (const element of document.querySelectorAll('*')) {
    const shown = element.closest('body') && !element.closest('script, style');
    const family = shown ? getComputedStyle(element).fontFamily : bodyFamily;
    for (const node of element.childNodes) {
      if (node.nodeType === Node.TEXT_NODE) add(node.textContent, family);
    }
    for (const attribute of element.attributes) add(attribute.value, family);
  }
  return { characters: Object.fromEntries(Object.entries(byFamily).map(([family, set]) => [family, [...set].join('')])), around };
}

const codePoint = (character) => `U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;

let launched;
let server;
test.before(async () => {
  launched = await launchBrowser('chromium');
  server = await serveFolder(folder);
});
test.after(async () => {
  await server?.close();
  await launched?.close();
});

// The verdict on characters whose answer is known, in the families the pages use.
const KNOWN = [
  { name: 'a Latin letter', family: 'system-ui, sans-serif', character: 'A', missing: false },
  { name: 'a Chinese character', family: 'system-ui, sans-serif', character: '漢', missing: false },
  { name: 'an Urdu letter, in Noto Nastaliq Urdu', family: '"Noto Nastaliq Urdu", system-ui, sans-serif', character: 'ڈ',
    missing: false },
  { name: 'a Persian letter, in Noto Sans Arabic', family: '"Noto Sans Arabic", system-ui, sans-serif', character: 'گ',
    missing: false },
  { name: 'a code point assigned to nothing, U+0378', family: 'system-ui, sans-serif', character: '\u0378', missing: true },
  { name: 'a private use code point, U+F0000', family: 'system-ui, sans-serif', character: '\u{F0000}', missing: true },
  { name: 'a code point assigned to nothing, in Noto Nastaliq Urdu', family: '"Noto Nastaliq Urdu", system-ui, sans-serif',
    character: '\u0378', missing: true },
];

test('the drawing tells a missing glyph from one a font has', async () => {
  const page = await launched.browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(`${server.url}/index.html`);
  const wrong = [];
  for (const known of KNOWN) {
    const missing = await page.evaluate(drawnAsNothing, { [known.family]: known.character }, NOWHERE);
    if ((missing.length > 0) !== known.missing) {
      wrong.push(`${known.name} (${codePoint(known.character)}, ${known.family}): ${known.missing ? 'drawn' : 'missing'}`);
    }
  }
  await page.close();
  assert.deepEqual(wrong, [], 'the verdict differs from the known answer');
});

for (const tag of tags) {
  test(`${tag}: every character of every page has a glyph`, async () => {
    const pages = fs.readdirSync(folderOf(tag)).filter((file) => file.endsWith('.html')).sort();
    assert.ok(pages.length >= 3, `${folderOf(tag)} holds ${pages.length} pages`);
    const missing = [];
    const page = await launched.browser.newPage();
    await page.setJavaScriptEnabled(false);
    for (const file of pages) {
      await page.goto(`${server.url}/${tag === 'en' ? '' : `${tag}/`}${file}`);
      const { characters, around } = await page.evaluate(charactersOfPage);
      for (const { family, character } of await page.evaluate(drawnAsNothing, characters, NOWHERE)) {
        missing.push(`${file}: ${codePoint(character)} "${character}" in ${family}, in "…${around[character]}…"`);
      }
    }
    await page.close();
    assert.deepEqual(missing, [], `${tag}: characters without a glyph`);
  });
}
