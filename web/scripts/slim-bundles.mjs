#!/usr/bin/env node
// Runs after `ng build` and shrinks what the page has to load, without changing what it does:
//   external.js  the bridge adapter, written to be read in web/public/, ships minified (its texts
//                stay as they are; esbuild keeps every string's value);
//   main.js      the component stylesheets that the UI libraries ship as indented text inside
//                the bundle are minified as CSS, as the build already does for the app's own,
//                and lose the rules for the looks of a form field or a button the app never uses;
//                then the whole bundle goes through the minifier once more, which still finds
//                shorter forms in what the build's own pass wrote.
// The bundle stays ASCII: a non-ASCII character would make the engine hold the whole script
// source as UTF-16, twice its memory, to save a few kilobytes of escapes.
// Usage: node scripts/slim-bundles.mjs [OUTPUT_FOLDER] (default dist/web/browser).
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { transform } from 'esbuild';

const webRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..');

// A script minified with its top-level names kept (the adapter has none but the strict function
// it runs in; the bundle's are module-scoped anyway) and every string literal keeping its value.
export async function minifyScript(source) {
  const { code } = await transform(source, { loader: 'js', minify: true, charset: 'ascii' });
  return code;
}

// A compiled component's `styles:[`...`,`...`]`. Only template literals without `\`, `$` and
// backticks inside are taken: their raw text is exactly the stylesheet, so replacing it cannot
// change the meaning of the script around it. Any other array is left as the build wrote it.
const stylesArray = /styles:\[((?:`[^`\\$]*`,)*`[^`\\$]*`)\]/g;
const literal = /`([^`]*)`/g;

// Classes that only the outline form field and the raised, flat, stroked and tonal buttons carry.
// Every form field of the app is a filled one and every button a text button (a test of the
// templates holds them to that), so no element ever has one of these classes.
export const unusedLooks = [
  'mdc-text-field--outlined',
  'mdc-notched-outline',
  'mat-mdc-notch-piece',
  'mat-mdc-raised-button',
  'mat-mdc-unelevated-button',
  'mat-mdc-outlined-button',
  'mat-tonal-button',
];
const unusedLook = new RegExp(`\\.(?:${unusedLooks.join('|')})(?![\\w-])`);

// Where the text at `from` opens a block, the index just past the brace that closes it; strings
// and escapes are stepped over. -1 when the text is not balanced.
function closingBrace(css, from) {
  let depth = 0;
  for (let i = from; i < css.length; i++) {
    const c = css[i];
    if (c === '\\') i++;
    else if (c === '"' || c === "'") {
      for (i++; i < css.length && css[i] !== c; i++) if (css[i] === '\\') i++;
    } else if (c === '{') depth++;
    else if (c === '}' && --depth === 0) return i + 1;
  }
  return -1;
}

// The selectors of a list, split at the commas that are outside parentheses.
function selectorList(prelude) {
  const selectors = [];
  let depth = 0;
  let start = 0;
  for (let i = 0; i < prelude.length; i++) {
    if (prelude[i] === '(') depth++;
    else if (prelude[i] === ')') depth--;
    else if (prelude[i] === ',' && depth === 0) {
      selectors.push(prelude.slice(start, i));
      start = i + 1;
    }
  }
  selectors.push(prelude.slice(start));
  return selectors;
}

// A selector that needs one of the unused classes on an element matches nothing. A class inside
// parentheses (`:not(...)`, `:is(...)`) does not count: there it may well match.
const needsUnusedLook = (selector) => unusedLook.test(selector.replace(/\([^()]*(?:\([^()]*\)[^()]*)*\)/g, ''));

// Minified CSS without the selectors that need an unused class; a rule left without selectors
// and a conditional group left without rules go too. Anything not understood stays as it is.
export function pruneUnusedLooks(css) {
  let out = '';
  let i = 0;
  while (i < css.length) {
    const open = css.indexOf('{', i);
    const semicolon = css.indexOf(';', i);
    if (open < 0 || (semicolon >= 0 && semicolon < open)) {
      // A statement at-rule (`@charset`, `@import`) or the end of the text.
      const end = semicolon < 0 ? css.length : semicolon + 1;
      out += css.slice(i, end);
      i = end;
      continue;
    }
    const end = closingBrace(css, open);
    if (end < 0) return css;
    const prelude = css.slice(i, open);
    const body = css.slice(open + 1, end - 1);
    if (/^@(?:media|supports|container|layer)\b/.test(prelude)) {
      const inner = pruneUnusedLooks(body);
      if (inner !== '') out += `${prelude}{${inner}}`;
    } else if (prelude.startsWith('@') || body.includes('{')) {
      out += css.slice(i, end);
    } else {
      const kept = selectorList(prelude).filter((selector) => !needsUnusedLook(selector));
      if (kept.length > 0) out += `${kept.join(',')}{${body}}`;
    }
    i = end;
  }
  return out;
}

async function minifyCss(css) {
  try {
    const { code } = await transform(css, { loader: 'css', minify: true, charset: 'ascii' });
    const minified = pruneUnusedLooks(code.trimEnd());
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
  await slimFile(folder, 'main.js', async (bundle) => minifyScript(await minifyComponentStyles(bundle)));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  await main();
}
