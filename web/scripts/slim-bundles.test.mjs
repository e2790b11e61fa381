// The bundle slimming after the build: what it rewrites, and that it changes nothing else.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import { transform } from 'esbuild';

import { minifyComponentStyles, minifyScript, pruneUnusedLooks, unusedLooks } from './slim-bundles.mjs';

const webRoot = join(dirname(fileURLToPath(import.meta.url)), '..');

// The value of every quoted or template text in a script (templates without substitutions).
function texts(script) {
  const found = new Set();
  for (const [literal] of script.matchAll(/'(?:\\.|[^'\\\n])*'|"(?:\\.|[^"\\\n])*"|`(?:\\.|[^`\\$])*`/g)) {
    found.add(Function(`return ${literal};`)());
  }
  return found;
}

test('the adapter ships smaller with every text it shows or sends unchanged', async () => {
  const source = readFileSync(join(webRoot, 'public', 'external.js'), 'utf8');
  const shipped = await minifyScript(source);
  assert.ok(shipped.length < source.length * 0.7, `${shipped.length} of ${source.length} bytes`);
  assert.match(shipped, /^\s*\(?(?:\(\)=>|function\s*\(\))\{?"use strict"/);
  const kept = texts(shipped);
  // The texts of the source as written, read from a plain reprint that drops only its comments.
  const { code: reprinted } = await transform(source, { loader: 'js' });
  for (const text of texts(reprinted)) {
    if (text === 'use strict') continue;
    assert.ok(kept.has(text) || shipped.includes(JSON.stringify(text).slice(1, -1)), `lost ${JSON.stringify(text)}`);
  }
  assert.ok(!/[^\x00-\x7f]/.test(shipped), 'the adapter stays ASCII');
});

test('component stylesheets in the bundle are minified, other code is left byte for byte', async () => {
  const cases = [
    {
      name: 'one plain stylesheet',
      bundle: 'a=1;x.ɵcmp=f({styles:[`.mat-x {\n  color: red;\n}\n`],encapsulation:2});b=2;',
      expected: 'a=1;x.ɵcmp=f({styles:[`.mat-x{color:red}`],encapsulation:2});b=2;',
    },
    {
      name: 'two stylesheets in one array, two arrays',
      bundle: 'f({styles:[`.a {\n  top: 0;\n}`,`.b {\n  left: 0;\n}`]});g({styles:[`.c {\n  margin: 0px;\n}`]});',
      expected: 'f({styles:[`.a{top:0}`,`.b{left:0}`]});g({styles:[`.c{margin:0}`]});',
    },
    {
      name: 'a substitution, an escape or a quoted string is not touched',
      bundle: 'f({styles:[`.a {\n  top: ${t};\n}`]});g({styles:[`.b {\n  content: "\\2014";\n}`]});h({styles:[".c {\\n  top: 0;\\n}"]});',
      expected: 'f({styles:[`.a {\n  top: ${t};\n}`]});g({styles:[`.b {\n  content: "\\2014";\n}`]});h({styles:[".c {\\n  top: 0;\\n}"]});',
    },
    {
      name: 'template texts that are not stylesheets',
      bundle: 'const s=`a {\n  b: c;\n}`;log(`styles:[`);',
      expected: 'const s=`a {\n  b: c;\n}`;log(`styles:[`);',
    },
  ];
  for (const { name, bundle, expected } of cases) {
    assert.equal(await minifyComponentStyles(bundle), expected, name);
  }
});

test('the built bundle keeps its rules and its size shrinks', { skip: !existsBuilt() && 'no build in dist/' }, async () => {
  const bundle = readFileSync(join(webRoot, 'dist', 'web', 'browser', 'main.js'), 'utf8');
  const slimmed = await minifyComponentStyles(bundle);
  assert.ok(slimmed.length <= bundle.length);
  // Selectors the screens rely on are all still there.
  for (const selector of ['.mdc-text-field', '.mat-mdc-button-base', '.mat-mdc-dialog-container', '.cdk-overlay-container']) {
    assert.equal(slimmed.includes(selector), bundle.includes(selector), selector);
  }
  assert.equal(await minifyComponentStyles(slimmed), slimmed, 'a second pass changes nothing');
});

function existsBuilt() {
  return existsSync(join(webRoot, 'dist', 'web', 'browser', 'main.js'));
}

test('rules that need the look of an outline field or a filled button go, every other rule stays', () => {
  const cases = [
    ['.mat-mdc-raised-button{top:0}.a{top:1}', '.a{top:1}'],
    ['.a,.mat-mdc-outlined-button .b,.c{top:0}', '.a,.c{top:0}'],
    ['.mdc-text-field--outlined .mdc-floating-label{top:0}', ''],
    // Inside a negation the class means its absence, which every element of the app has.
    ['.mdc-text-field:not(.mdc-text-field--outlined) .x{top:0}', '.mdc-text-field:not(.mdc-text-field--outlined) .x{top:0}'],
    ['.x:is(.mat-tonal-button,.y){top:0}', '.x:is(.mat-tonal-button,.y){top:0}'],
    // A longer class that only starts with an unused one is a class of its own.
    ['.mdc-notched-outline--notched{top:0}.mdc-notched-outline__leading{top:1}', '.mdc-notched-outline--notched{top:0}.mdc-notched-outline__leading{top:1}'],
    ['@media (forced-colors:active){.mat-mdc-unelevated-button{top:0}}.a{top:1}', '.a{top:1}'],
    ['@media (forced-colors:active){.mat-mdc-unelevated-button{top:0}.b{top:2}}', '@media (forced-colors:active){.b{top:2}}'],
    ['@keyframes k{0%{opacity:0}to{opacity:1}}.a{content:"}.mat-tonal-button{"}', '@keyframes k{0%{opacity:0}to{opacity:1}}.a{content:"}.mat-tonal-button{"}'],
    ['.a{top:0', '.a{top:0'],
  ];
  for (const [css, expected] of cases) assert.equal(pruneUnusedLooks(css), expected, css);
});

// What the pruning takes as given: no template or setting of the app asks for an outline form
// field or a button other than the text one, so nothing ever carries the pruned classes.
test('the app only uses filled form fields and text buttons', () => {
  const sources = [];
  const walk = (folder) => {
    for (const entry of readdirSync(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (/\.(html|ts)$/.test(entry.name) && !entry.name.endsWith('.spec.ts')) sources.push(path);
    }
  };
  walk(join(webRoot, 'src'));
  assert.ok(sources.length > 10, 'the sources are found');
  const otherLooks =
    /appearance\s*[=:]\s*["']outline|mat-(?:raised|flat|stroked)-button|matButton\s*=\s*["'](?!text["'])|MAT_(?:FORM_FIELD_DEFAULT_OPTIONS|BUTTON_CONFIG)/;
  for (const path of sources) {
    const text = readFileSync(path, 'utf8');
    assert.doesNotMatch(text, otherLooks, path);
    for (const name of unusedLooks) assert.ok(!text.includes(name), `${path} names ${name}`);
  }
});
