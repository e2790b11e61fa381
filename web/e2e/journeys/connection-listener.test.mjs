// Visits to the Main tab don't pile up connection listeners, and a screen created after a
// connection change starts from the latest state.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { windowListenerCount } from '../lib/page-internals.mjs';
import { accounts } from '../lib/service.mjs';

let app;
before(async () => {
  app = await openApp();
  await app.start();
  await app.signIn(accounts.demo);
});
after(async () => app?.close());

async function visitMainTab() {
  await app.openServerList();
  await app.openTab(1);
  await app.waitForMainCard();
}

test('the window keeps one connection listener however often the Main tab is shown', async () => {
  assert.equal(await windowListenerCount(app.page, 'isConnectedEvent'), 1);
  for (let visit = 0; visit < 3; visit += 1) await visitMainTab();
  assert.equal(await windowListenerCount(app.page, 'isConnectedEvent'), 1);
});

test('screens created after a connect and a disconnect show the latest state', async () => {
  const { page } = app;
  await app.card().click();
  await page.locator('.connect-btn.connected').waitFor();
  await app.waitUntilIdle();

  // The server list, created now, marks the row of the connection.
  await app.openTab(2);
  await page.locator('.server-row.connected').waitFor();
  assert.deepEqual(await page.$$eval('.server-row.connected .server-name', (names) => names.map((n) => n.textContent.replace('🌎 Default', '').trim())), ['Frankfurt']);
  await app.shot('22-server-list-created-while-connected');

  await app.openTab(1);
  await app.waitForMainCard();
  assert.deepEqual(await app.cardState().then((s) => [s.glyph, s.title, s.pulsing]), ['✓', 'Connected', false]);
  await app.card().click();
  await page.waitForFunction(() => !document.querySelector('.connect-btn.connected') && !document.querySelector('.pulse-wrapper.active'));
  await app.waitUntilIdle();

  await visitMainTab();
  assert.deepEqual(await app.cardState().then((s) => [s.glyph, s.title, s.pulsing]), ['⚡', '> Connect <', false]);
  await app.openServerList();
  assert.equal(await page.locator('.server-row.connected').count(), 0);
  assert.equal(await windowListenerCount(page, 'isConnectedEvent'), 1);
});
