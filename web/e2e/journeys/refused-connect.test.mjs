import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { OUTSIDE_SERVER, accounts } from '../lib/service.mjs';

const FIXED_ALERT =
  'VPN connection could not be established. Windows IKEv2/EAP requires additional authentication configuration. ' +
  'Please contact VPN Nimo support if the problem continues.';

let app;
before(async () => {
  app = await openApp();
  await app.start();
  await app.signIn(accounts.outside);
});
after(async () => app?.close());

test('a server outside the VPN domain is refused with the fixed alert and the card is Ready again', async () => {
  assert.equal((await app.cardState()).server, 'Elsewhere');
  await app.card().click();
  const box = await app.waitForBox(1);
  assert.deepEqual(box, { type: 'alert', message: FIXED_ALERT });
  await app.page.waitForFunction(() => !document.querySelector('.pulse-wrapper.active'));
  await app.waitUntilIdle();
  const state = await app.cardState();
  assert.deepEqual([state.glyph, state.title, state.status], ['⚡', '> Connect <', 'Ready to connect']);
  assert.equal(await app.page.evaluate(() => localStorage.getItem('isConnected')), 'false');
  // The host refused before it touched any VPN profile.
  assert.equal(app.harness.phonebookText().includes(OUTSIDE_SERVER), false);
  assert.deepEqual(app.harness.profileStates(), {});
});
