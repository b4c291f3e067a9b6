// Each placeholder of a translated message keeps its role, not only its count: two of them swapped
// would have the build fill in the right numbers at each other's places ("100 sweeps, one every
// 50 ms" become "50 sweeps, one every 100 ms"). A placeholder's role shows in what stands beside it
// in every language: a time in milliseconds (its name ends in _MS) or in seconds (…SECONDS) and a
// share in per cent (…PERCENT) keep their unit, in the language's writing, right before or after
// them; a temperature that English writes after "T = " is written after "T = " as often in every
// translation. First on messages made here whose faults are known, then on every catalogue in po/.
// Placeholders are @NAME@, $[NAME] (or $[target,NAME]) and {{{ NAME }}}.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';

const po = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'po');

// The units as each language writes them after (or before) a number: a pattern each. Where a
// language has no entry of its own, the symbol. In Chinese and Japanese a unit runs on into the
// next word with no space, and in Korean into its particle (초 동안, ms마다); Thai writes no space
// between words; Bengali joins its case ending to the unit (সেকেন্ডে).
const UNITS = {
  ms: {
    default: 'ms', ar: 'ملّي ثانية', fa: 'میلی‌ثانیه', ja: 'ミリ秒', ru: 'мс', ur: 'ملی سیکنڈ', 'zh-Hans': '毫秒',
    ko: 'ms|밀리초', th: 'ms|มิลลิวินาที', bn: 'ms|মিলিসেকেন্ড[\\p{L}\\p{M}]*',
  },
  seconds: {
    default: 's', en: 's|seconds?', ar: 'ثانية|ثوان[ٍي]?', de: 's|Sekunden?', es: 's|segundos?', fr: 's|secondes?',
    fa: 'ثانیه', ur: 'سیکنڈ', sw: 's|sekunde',
    hi: 's|सेकंड', id: 's|detik', ja: '秒', 'pt-BR': 's|segundos?', ru: 'с|секунд[а-я]*', tr: 's|saniye[a-zçğıöşü]*', 'zh-Hans': '秒',
    it: 's|second[oi]',
    nl: 's|seconden?',
    el: 's|δευτερόλεπτ[οα]',
    ko: '초', th: 's|วินาที', bn: 's|সেকেন্ড[\\p{L}\\p{M}]*',
  },
  percent: { default: '%' },
};
UNITS.ms.uk = 'мс';
UNITS.seconds.uk = 'с|секунд[а-яґєії]*';
UNITS.seconds.vi = 'giây';
const RUN_ON = new Set(['ja', 'ko', 'th', 'zh-Hans']);
// The role of a placeholder's name: the unit it is written with, if any.
const unitOf = (name) => (/_MS$/.test(name) ? 'ms' : /SECONDS$/.test(name) ? 'seconds' : /PERCENT$/.test(name) ? 'percent' : null);

const PLACEHOLDER = /@([A-Za-z0-9_]+)@|\$\[(?:[a-z_]+,)?([A-Za-z0-9_]+)\]|\{\{\{ ([A-Z]+) \}\}\}/g;
const placeholders = (text) => [...text.matchAll(PLACEHOLDER)].map((m) => ({ name: m[1] ?? m[2] ?? m[3], at: m.index,
  end: m.index + m[0].length }));
const SPACE = '[\\s\\u00a0\\u202f]*';

// What is wrong with the roles of the placeholders of `text`, in language `tag`, against its
// English `english`: a list of sentences, empty if nothing.
export function roleProblems(english, text, tag) {
  const problems = [];
  for (const { name, at, end } of placeholders(text)) {
    const unit = unitOf(name);
    if (!unit) continue;
    const words = UNITS[unit][tag] ?? UNITS[unit].default;
    const edge = RUN_ON.has(tag) || unit === 'percent' ? '' : '(?![\\p{L}\\p{M}])';
    const after = new RegExp(`^(?:</[a-z]+>)?${SPACE}(?:${words})${edge}`, 'u');
    const before = new RegExp(`(?:${words})${SPACE}(?:<[a-z][^>]*>)?$`, 'u');
    if (!after.test(text.slice(end)) && !before.test(text.slice(0, at)))
      problems.push(`${name} is not written with its unit (${words}): "…${text.slice(Math.max(0, at - 30), end + 30)}…"`);
  }
  const afterT = (message) => {
    const counts = {};
    for (const { name, at } of placeholders(message))
      if (/T ?= ?(?:<[a-z][^>]*>)?$/.test(message.slice(0, at))) counts[name] = (counts[name] ?? 0) + 1;
    return counts;
  };
  const inEnglish = afterT(english), inText = afterT(text);
  for (const name of new Set([...Object.keys(inEnglish), ...Object.keys(inText)])) {
    if ((inEnglish[name] ?? 0) !== (inText[name] ?? 0))
      problems.push(`${name} follows "T = " ${inText[name] ?? 0} times, in English ${inEnglish[name] ?? 0}: "${text}"`);
  }
  return problems;
}

// The translated messages of a catalogue, each { id, str }; the header, fuzzy and untranslated ones left out.
function messages(file) {
  const ESCAPES = { n: '\n', t: '\t', r: '\r' };
  const unquote = (quoted) => quoted.slice(1, -1).replace(/\\(.)/g, (all, c) => ESCAPES[c] ?? c);
  const found = [];
  let entry = null, field = null;
  const close = () => {
    if (entry && entry.id && entry.str && !entry.fuzzy) found.push(entry);
    entry = null;
  };
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const start = /^(msgctxt|msgid|msgstr) (".*")$/.exec(line);
    if (start) {
      if (start[1] !== 'msgstr' && entry && 'str' in entry) close();
      entry ??= { fuzzy: false };
      field = { msgctxt: 'context', msgid: 'id', msgstr: 'str' }[start[1]];
      entry[field] = unquote(start[2]);
    } else if (/^".*"$/.test(line) && entry) {
      entry[field] += unquote(line);
    } else if (/^#,.*\bfuzzy\b/.test(line)) {
      close();
      entry = { fuzzy: true };
    } else if (line.trim() === '' || (/^#/.test(line) && entry && 'str' in entry)) {
      close();
    }
  }
  close();
  return found;
}

// Messages made here, each with the verdict it must get.
const CASES = [
  { name: 'the unit beside its number', tag: 'fr', faulty: false,
    english: 'Left click: $[ISING_ANIMATION_SWEEPS] sweeps, one every $[ISING_SWEEP_SPACING_MS] ms.',
    text: 'Clic gauche : $[ISING_ANIMATION_SWEEPS] balayages, un toutes les $[ISING_SWEEP_SPACING_MS] ms.' },
  { name: 'the sweeps and the spacing swapped', tag: 'fr', faulty: true,
    english: 'Left click: $[ISING_ANIMATION_SWEEPS] sweeps, one every $[ISING_SWEEP_SPACING_MS] ms.',
    text: 'Clic gauche : $[ISING_SWEEP_SPACING_MS] balayages, un toutes les $[ISING_ANIMATION_SWEEPS] ms.' },
  { name: 'the spacing and the seconds swapped', tag: 'de', faulty: true,
    english: '@ISING_PROGRAM@: one every @ISING_SWEEP_SPACING_MS@ ms, @ISING_ANIMATION_SECONDS@ s in all',
    text: '@ISING_PROGRAM@: einer alle @ISING_ANIMATION_SECONDS@ ms, @ISING_SWEEP_SPACING_MS@ s insgesamt' },
  { name: 'seconds in a word after a closing tag', tag: 'de', faulty: false,
    english: 'in <span data-quote="s">@LOW_ANIMATION_SECONDS@</span> seconds.',
    text: 'in <span data-quote="s">@LOW_ANIMATION_SECONDS@</span> Sekunden ab.' },
  { name: 'a unit that runs on into the next word', tag: 'ja', faulty: false,
    english: 'one every @ISING_SWEEP_SPACING_MS@ ms', text: '@ISING_SWEEP_SPACING_MS@ ミリ秒ごと' },
  { name: 'the per cent sign before its number, in an opening tag', tag: 'tr', faulty: false,
    english: 'about <span data-quote="p">@GUIDE_UNTRIED_EXPECTED_PERCENT@</span> %',
    text: 'yaklaşık %<span data-quote="p">@GUIDE_UNTRIED_EXPECTED_PERCENT@</span>' },
  { name: 'a word that begins with the unit\'s letter is no unit', tag: 'fr', faulty: true,
    english: '@ANIMATION_SECONDS@ s', text: '@ANIMATION_SECONDS@ secrets' },
  { name: 'a temperature and a program swapped', tag: 'fr', faulty: true,
    english: '<strong>@LOW_PROGRAM@</strong> (T = @LOW@)', text: '<strong>@LOW@</strong> (T = @LOW_PROGRAM@)' },
  { name: 'the temperatures kept after "T = ", in another order', tag: 'ar', faulty: false,
    english: 'T = @LOW@ on one side, T = @HIGH@ on the other.', text: 'T = @HIGH@ على جانب و T = @LOW@ على الآخر.' },
  { name: 'a Korean unit with its particle joined on', tag: 'ko', faulty: false,
    english: '@ISING_PROGRAM@: one every @ISING_SWEEP_SPACING_MS@ ms, @ISING_ANIMATION_SECONDS@ s in all',
    text: '@ISING_PROGRAM@: @ISING_SWEEP_SPACING_MS@ ms마다 한 번, 모두 @ISING_ANIMATION_SECONDS@초' },
  { name: 'the spacing and the seconds swapped, in Korean', tag: 'ko', faulty: true,
    english: '@ISING_PROGRAM@: one every @ISING_SWEEP_SPACING_MS@ ms, @ISING_ANIMATION_SECONDS@ s in all',
    text: '@ISING_PROGRAM@: @ISING_ANIMATION_SECONDS@ ms마다 한 번, 모두 @ISING_SWEEP_SPACING_MS@초' },
  { name: 'a Thai unit with the next word run on', tag: 'th', faulty: false,
    english: 'in <span data-quote="s">@LOW_ANIMATION_SECONDS@</span> seconds.',
    text: 'ใน <span data-quote="s">@LOW_ANIMATION_SECONDS@</span> วินาทีโดเมน' },
  { name: 'a Bengali unit with its case ending', tag: 'bn', faulty: false,
    english: '@ISING_PROGRAM@: one every @ISING_SWEEP_SPACING_MS@ ms, @ISING_ANIMATION_SECONDS@ s in all',
    text: '@ISING_PROGRAM@: প্রতি @ISING_SWEEP_SPACING_MS@ মিলিসেকেন্ডে একটি, মোট @ISING_ANIMATION_SECONDS@ সেকেন্ড' },
  { name: 'the spacing and the seconds swapped, in Bengali', tag: 'bn', faulty: true,
    english: '@ISING_PROGRAM@: one every @ISING_SWEEP_SPACING_MS@ ms, @ISING_ANIMATION_SECONDS@ s in all',
    text: '@ISING_PROGRAM@: প্রতি @ISING_ANIMATION_SECONDS@ মিলিসেকেন্ডে একটি, মোট @ISING_SWEEP_SPACING_MS@ সেকেন্ড' },
];

test('messages whose faults are known', () => {
  for (const { name, tag, faulty, english, text } of CASES) {
    const problems = roleProblems(english, text, tag);
    assert.equal(problems.length > 0, faulty, `${name}: ${faulty ? 'no fault found' : problems.join('; ')}`);
  }
});

const catalogues = fs.readdirSync(po).filter((file) => file.endsWith('.po')).sort();
test('there are catalogues', () => assert.ok(catalogues.length > 0, `no catalogue in ${po}`));
for (const file of catalogues) {
  const tag = file.replace(/\.po$/, '');
  test(`${tag}: every placeholder keeps its role`, () => {
    const found = messages(path.join(po, file));
    assert.ok(found.length > 0, `${file} has no translated message`);
    const problems = [];
    for (const { id, str } of found) {
      for (const problem of roleProblems(id, id, 'en')) problems.push(`English: ${problem}`);
      problems.push(...roleProblems(id, str, tag));
    }
    assert.deepEqual([...new Set(problems)], [], `${file}: placeholders out of their roles`);
  });
}
