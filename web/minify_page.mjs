// Makes a built page's script smaller in place: the toolchain's runtime and page.js, which the link
// leaves with their long local names and dead branches, compressed and their local names shortened
// by terser (Debian's node-terser). Names at the top of the script stay as they are: the page's
// other scripts, and whoever looks into the page, know them by name.
//   node minify_page.mjs PAGE.html
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { minify } = require('terser');

const file = process.argv[2];
const page = fs.readFileSync(file, 'utf8');
const open = '<script>', close = '</script>';
const start = page.lastIndexOf(open), end = page.lastIndexOf(close); // the toolchain's, the last
if (start < 0 || end < start) throw new Error(`${file} holds no script to minify`);
const script = page.slice(start + open.length, end);
const result = await minify(script, { compress: true, mangle: { toplevel: false }, format: { comments: false } });
fs.writeFileSync(file, page.slice(0, start + open.length) + result.code + page.slice(end));
