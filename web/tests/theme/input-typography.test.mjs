// The built global stylesheet: form fields, their labels and the select trigger take the theme's
// `input` level (14px, line height 1.125, weight 400, letter spacing 1.5px) over Material's own
// body level. Reads the stylesheet the page loads, so it checks what the build emitted.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const stylesheet = resolve(dirname(fileURLToPath(import.meta.url)), '../../dist/web/browser/styles.css');

// The value a custom property ends with on the root element: the last declaration of it in a
// rule for `html` (later rules of equal weight win).
function rootValue(css, property) {
  let value;
  for (const rule of css.matchAll(/(^|})\s*html\s*{([^}]*)}/g)) {
    for (const declaration of rule[2].matchAll(/(--[\w-]+)\s*:\s*([^;]+)/g)) {
      if (declaration[1] === property) value = declaration[2].trim();
    }
  }
  return value;
}

const INPUT_LEVEL = { font: 'Montserrat-UltraLight', 'line-height': '1.125', size: '14px', tracking: '1.5px', weight: '400' };

const tokens = [
  ['--mat-form-field-container-text', ['font', 'line-height', 'size', 'tracking', 'weight']],
  ['--mat-form-field-filled-label-text', ['font', 'size', 'tracking', 'weight']],
  ['--mat-form-field-outlined-label-text', ['font', 'size', 'tracking', 'weight']],
  ['--mat-select-trigger-text', ['font', 'line-height', 'size', 'tracking', 'weight']],
];

test('form fields, labels and the select trigger end on the input level', () => {
  const css = readFileSync(stylesheet, 'utf8');
  for (const [prefix, parts] of tokens) {
    const actual = Object.fromEntries(parts.map((part) => [part, rootValue(css, `${prefix}-${part}`)]));
    const wanted = Object.fromEntries(parts.map((part) => [part, INPUT_LEVEL[part]]));
    assert.deepEqual(actual, wanted, prefix);
  }
});
