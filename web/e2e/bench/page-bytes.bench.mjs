// Benchmark (prints numbers): the JavaScript and CSS bytes the page loads, as served by the
// harness from the embedded asset table. `node web/e2e/bench/page-bytes.bench.mjs`.
import { chromium } from 'playwright-core';

import { CHROMIUM_ARGS } from '../lib/app.mjs';
import { startHarness } from '../lib/harness.mjs';

const harness = await startHarness();
const browser = await chromium.launch({ executablePath: process.env.NIMO_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_ARGS });
const page = await browser.newPage();
const loaded = [];
page.on('response', async (response) => {
  const type = response.request().resourceType();
  if (type !== 'script' && type !== 'stylesheet') return;
  const path = new URL(response.url()).pathname;
  if (path.startsWith('/__harness/')) return; // the harness's own carrier, not part of the page
  loaded.push({ type, path, bytes: (await response.body()).length });
});
await page.goto(`${harness.origin}/`);
await page.waitForURL(/#\/login$/);
await page.waitForLoadState('networkidle');
await browser.close();
await harness.close();

const sum = (type) => loaded.filter((r) => r.type === type).reduce((n, r) => n + r.bytes, 0);
for (const r of loaded.sort((a, b) => b.bytes - a.bytes)) console.log(`  ${r.path}: ${r.bytes} bytes`);
console.log(`page JS ${sum('script')} bytes + CSS ${sum('stylesheet')} bytes = ${sum('script') + sum('stylesheet')} bytes (uncompressed)`);
