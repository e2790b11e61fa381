#!/usr/bin/env node
// Runs after `ng build` and shrinks what the page has to load, without changing what it does:
//   external.js  the bridge adapter, written to be read in web/public/, ships minified (its texts
//                stay as they are; esbuild keeps every string's value);
//   main.js      the component stylesheets that the UI libraries ship as indented text inside
//                the bundle are minified as CSS, as the build already does for the app's own.
// The bundle stays ASCII: a non-ASCII character would make the engine hold the whole script
// source as UTF-16, twice its memory, to save a few kilobytes of escapes.
// Usage: node scripts/slim-bundles.mjs [OUTPUT_FOLDER] (default dist/web/browser).
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { transform } from 'esbuild';

const webRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..');

// The adapter, minified as the classic script it is: its top-level names stay (it has none but
// the strict function it runs in) and every string literal keeps its value.
export async function minifyScript(source) {
  const { code } = await transform(source, { loader: 'js', minify: true, charset: 'ascii' });
  return code;
}

// A compiled component's `styles:[`...`,`...`]`. Only template literals without `\`, `$` and
// backticks inside are taken: their raw text is exactly the stylesheet, so replacing it cannot
// change the meaning of the script around it. Any other array is left as the build wrote it.
const stylesArray = /styles:\[((?:`[^`\\$]*`,)*`[^`\\$]*`)\]/g;
const literal = /`([^`]*)`/g;

async function minifyCss(css) {
  try {
    const { code } = await transform(css, { loader: 'css', minify: true, charset: 'ascii' });
    const minified = code.trimEnd();
    // Kept only while it is still plain text for a template literal.
    return /[`\\$]/.test(minified) ? css : minified;
  } catch {
    return css;
  }
}

export async function minifyComponentStyles(bundle) {
  const pieces = [];
  let last = 0;
  for (const match of bundle.matchAll(stylesArray)) {
    const sheets = [];
    for (const [, css] of match[1].matchAll(literal)) sheets.push('`' + (await minifyCss(css)) + '`');
    const start = match.index + 'styles:['.length;
    pieces.push(bundle.slice(last, start), sheets.join(','));
    last = start + match[1].length;
  }
  pieces.push(bundle.slice(last));
  return pieces.join('');
}

async function slimFile(folder, name, slim) {
  const file = join(folder, name);
  const before = readFileSync(file, 'utf8');
  const after = await slim(before);
  writeFileSync(file, after);
  console.log(`${name}: ${Buffer.byteLength(before)} -> ${Buffer.byteLength(after)} bytes`);
}

async function main() {
  const folder = resolve(process.argv[2] ?? join(webRoot, 'dist', 'web', 'browser'));
  await slimFile(folder, 'external.js', minifyScript);
  await slimFile(folder, 'main.js', minifyComponentStyles);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  await main();
}
