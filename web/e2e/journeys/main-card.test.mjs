import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { accounts, profile } from '../lib/service.mjs';

const DEFAULT_SERVER = 'de-fra-1' + profile['vpn-server-suffix'];
let app;

before(async () => {
  // A slow dial keeps the connecting state on screen long enough to look at it.
  app = await openApp({ harnessEnv: { NIMO_STANDIN_DIAL_DELAY_MS: '1500' } });
  await app.start();
  await app.signIn(accounts.demo);
});
after(async () => app?.close());

test('the card shows the default server with its flag image and the page fonts', async () => {
  const { page } = app;
  const flag = await page.evaluate(async () => {
    const url = /url\("?([^")]+)"?\)/.exec(getComputedStyle(document.querySelector('.connect-card .flag-icon')).backgroundImage)[1];
    const response = await fetch(url);
    return { path: new URL(url).pathname, status: response.status, type: response.headers.get('content-type'), svg: (await response.text()).includes('<svg') };
  });
  assert.deepEqual(flag, { path: '/de.svg', status: 200, type: 'image/svg+xml', svg: true });
  await page.evaluate(() => document.fonts.ready);
  const failed = await page.evaluate(() => [...document.fonts].filter((font) => font.status === 'error').map((font) => font.family));
  assert.deepEqual(failed, []);
  await app.shot('04-main-ready');
});

test('one click on the card connects the default server through the host', async () => {
  const { page } = app;
  await app.card().click();
  await page.locator('#vpn-busy-overlay.visible').waitFor();
  assert.equal(await app.overlayText(), 'Connecting, please wait...');
  assert.equal((await app.cardState()).pulsing, true);
  await app.shot('05-main-connecting');

  await page.locator('.connect-btn.connected').waitFor();
  await app.waitUntilIdle();
  assert.deepEqual(await app.cardState(), {
    glyph: '✓',
    title: 'Connected',
    status: 'Protected',
    server: 'Frankfurt',
    flag: 'flag-icon flag-icon-de',
    pulsing: false,
  });
  await app.shot('06-main-connected');
  assert.equal(app.harness.profileStates()[DEFAULT_SERVER], 'Connected');
  assert.equal(await page.evaluate(() => localStorage.getItem('isConnected')), 'true');
  assert.equal(await page.evaluate(() => sessionStorage.getItem('connectedVpnId')), '11');
});

test('a second click disconnects and the card returns to Ready', async () => {
  const { page } = app;
  await app.card().click();
  await page.waitForFunction(() => document.querySelector('#vpn-busy-overlay .vpn-busy-message')?.textContent === 'Disconnecting, please wait...');
  await page.waitForFunction(() => !document.querySelector('.connect-btn.connected'));
  await app.waitUntilIdle();
  const state = await app.cardState();
  assert.deepEqual([state.glyph, state.title, state.status, state.pulsing], ['⚡', '> Connect <', 'Ready to connect', false]);
  assert.notEqual(app.harness.profileStates()[DEFAULT_SERVER], 'Connected');
  assert.equal(await page.evaluate(() => localStorage.getItem('isConnected')), 'false');
});

test('the support link hands the host the exact prepared support mail', async () => {
  const before = new Date();
  await app.page.locator('.support-link a').click();
  await app.page.waitForFunction(() => true);
  const links = await app.harness.waitForOpenedLinks();
  assert.equal(links.length, 1);
  const match = /^mailto:support@vpnnimo\.test\?subject=VPN%20Support%20-%20(\d{4}-\d\d-\d\dT\d\d%3A\d\d%3A\d\d\.\d{3}Z)&body=(.*)$/.exec(links[0]);
  assert.ok(match, links[0]);
  const sent = new Date(decodeURIComponent(match[1]));
  assert.ok(sent >= new Date(before.getTime() - 1000) && sent <= new Date(), `time ${sent.toISOString()}`);
  assert.equal(
    match[2],
    '%0AHello%2C%0A%0AI%20have%20an%20issue%20with%3A%0A%0A%5BPlease%20describe%20your%20issue%20here%5D%0A%0A' +
      'email%2Fid%3A%20demo%40vpnnimo.test%0Aversion%3A%201.1.5%0Aplatform%3A%20Windows%0AThank%20you.',
  );
});
