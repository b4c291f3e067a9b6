// Loads each page given with Lighthouse's mobile preset (a mid-range phone: 4 × slower processor,
// 562 ms latency, 1.47 Mbit/s), throttled by the browser's devtools, `RUNS` times each from a plain
// static server on loopback, a fresh Chromium for every run, and prints each page's medians beside
// the goals: time to interactive, total blocking time, cumulative layout shift and bytes.
// Usage: CHROME_PATH=chromium node run.mjs FOLDER PAGE... (each PAGE a path inside FOLDER).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

const RUNS = Number(process.env.RUNS || 3);
// The home page has two lattices, a program's page one; the guide, a long text, has no goal of time.
const ttiGoalMs = (page) => (page.endsWith('guide.html') ? Infinity : path.basename(page) === 'index.html' ? 1500 : 1200);
const TBT_GOAL_MS = 100;
const CLS_GOAL = 0;
const TYPES = { '.html': 'text/html; charset=utf-8', '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
                '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm', '.zip': 'application/zip' };

const [folder, ...pages] = process.argv.slice(2);
if (!folder || pages.length === 0) {
  console.error('usage: node run.mjs FOLDER PAGE...');
  process.exit(2);
}
const root = path.resolve(folder);

// A plain static server: the files as they are, no compression, no caching rules.
const server = http.createServer((request, response) => {
  const file = path.join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const flags = ['--headless=new', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
if (process.getuid?.() === 0) flags.push('--no-sandbox'); // Chromium will not start as root without it

async function measure(page) {
  const chrome = await chromeLauncher.launch({ chromeFlags: flags });
  try {
    const result = await lighthouse(`${origin}/${page}`, { port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance'], throttlingMethod: 'devtools' });
    const audits = result.lhr.audits;
    if (result.lhr.runtimeError) throw new Error(`${page}: ${result.lhr.runtimeError.message}`);
    return { tti: audits.interactive.numericValue, tbt: audits['total-blocking-time'].numericValue,
             cls: audits['cumulative-layout-shift'].numericValue, bytes: audits['total-byte-weight'].numericValue };
  } finally {
    await chrome.kill();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const pad = (text, width) => String(text).padEnd(width);
console.log(`Lighthouse ${JSON.parse(fs.readFileSync(new URL('./node_modules/lighthouse/package.json', import.meta.url))).version},` +
            ` mobile preset, devtools throttling, median of ${RUNS} runs`);
console.log(`${pad('page', 22)} ${pad('TTI (goal)', 18)} ${pad('TBT (goal)', 16)} ${pad('CLS (goal)', 14)} ${pad('KB', 8)} ` +
            'each run\'s TTI / TBT / CLS');
let missed = 0;
for (const page of pages) {
  const runs = [];
  for (let k = 0; k < RUNS; ++k) runs.push(await measure(page));
  const tti = median(runs.map((run) => run.tti)), tbt = median(runs.map((run) => run.tbt));
  const cls = median(runs.map((run) => run.cls)), bytes = median(runs.map((run) => run.bytes));
  const ttiGoal = ttiGoalMs(page);
  const mark = (ok) => (ok ? ' ' : '!');
  const ok = [tti <= ttiGoal, tbt <= TBT_GOAL_MS, cls <= CLS_GOAL];
  missed += ok.filter((value) => !value).length;
  const each = runs.map((run) => `${(run.tti / 1000).toFixed(2)}/${Math.round(run.tbt)}/${run.cls.toFixed(3)}`).join('  ');
  const goal = ttiGoal === Infinity ? '-' : ttiGoal / 1000;
  console.log(`${pad(page, 22)} ${pad(`${(tti / 1000).toFixed(2)} s${mark(ok[0])}(${goal})`, 18)} ` +
              `${pad(`${Math.round(tbt)} ms${mark(ok[1])}(${TBT_GOAL_MS})`, 16)} ` +
              `${pad(`${cls.toFixed(3)}${mark(ok[2])}(${CLS_GOAL})`, 14)} ${pad((bytes / 1000).toFixed(1), 8)} ${each}`);
}
console.log(missed ? `${missed} figures past their goal (marked !)` : 'every figure within its goal');
server.close();
