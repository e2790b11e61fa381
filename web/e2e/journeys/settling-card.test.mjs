// The Main card after the host answers a connect as not connected, or refuses a disconnect: it
// ends in what the host reports, Ready or Connected, and takes the next click.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { accounts, profile } from '../lib/service.mjs';

const DEFAULT_SERVER = 'de-fra-1' + profile['vpn-server-suffix'];
const READY = ['⚡', '> Connect <', 'Ready to connect', false];
const CONNECTED = ['✓', 'Connected', 'Protected', false];
let app;
afterEach(async () => {
  await app?.close();
  app = undefined;
});

async function settledCard() {
  await app.page.waitForFunction(() => !document.querySelector('.pulse-wrapper.active'));
  await app.waitUntilIdle();
  const state = await app.cardState();
  return [state.glyph, state.title, state.status, state.pulsing];
}

// The overlay shows for each VPN command; waiting for it to come and go spans one request.
async function clickCardAndWait(text) {
  await app.card().click();
  await app.page.waitForFunction(
    (want) => document.querySelector('#vpn-busy-overlay.visible .vpn-busy-message')?.textContent === want,
    text,
  );
  return settledCard();
}

test('a connect the host answers as not connected leaves the card Ready, and the next click connects again', async () => {
  // The dial succeeds but the profile never comes up.
  app = await openApp({ harnessEnv: { NIMO_STANDIN_DIAL_STATUS: 'Disconnected', NIMO_STANDIN_DIAL_DELAY_MS: '400' } });
  await app.start();
  await app.signIn(accounts.demo);

  assert.deepEqual(await clickCardAndWait('Connecting, please wait...'), READY);
  await app.shot('20-main-ready-after-not-connected');
  assert.equal(await app.page.evaluate(() => localStorage.getItem('isConnected')), 'false');
  assert.notEqual(app.harness.profileStates()[DEFAULT_SERVER], 'Connected');
  // Not connected is an answer, not a failure: no alert.
  assert.deepEqual(app.boxes, []);

  // The card is not stuck: a second click sends a second connect.
  assert.deepEqual(await clickCardAndWait('Connecting, please wait...'), READY);
  assert.deepEqual(app.boxes, []);
});

test('a disconnect the host refuses leaves the card Connected as the host reports, and the next click tries again', async () => {
  app = await openApp({ harnessEnv: { NIMO_STANDIN_HANGUP_ERROR: '668', NIMO_STANDIN_DIAL_DELAY_MS: '400' } });
  await app.start();
  await app.signIn(accounts.demo);
  assert.deepEqual(await clickCardAndWait('Connecting, please wait...'), CONNECTED);

  assert.deepEqual(await clickCardAndWait('Disconnecting, please wait...'), CONNECTED);
  await app.shot('21-main-connected-after-refused-disconnect');
  assert.equal(app.harness.profileStates()[DEFAULT_SERVER], 'Connected');
  assert.equal(await app.page.evaluate(() => localStorage.getItem('isConnected')), 'true');

  assert.deepEqual(await clickCardAndWait('Disconnecting, please wait...'), CONNECTED);
  assert.deepEqual(app.boxes, []);
});
