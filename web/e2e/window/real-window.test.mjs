// The application's own window under Xvfb, driven by WebKitGTK's WebDriver: the program built
// with automation allowed, the real private origin, shell and command layer. Each test starts the
// program afresh, some with the VPN stand-in's test switches.
import assert from 'node:assert/strict';
import { after, afterEach, before, test } from 'node:test';

import { accounts, profile, startService } from '../lib/service.mjs';
import { cardState, idle, openWindow } from '../lib/window.mjs';

const server = 'de-fra-1' + profile['vpn-server-suffix'];
const READY = { glyph: '⚡', title: '> Connect <', status: 'Ready to connect', server: 'Frankfurt' };
const CONNECTED = { glyph: '✓', title: 'Connected', status: 'Protected', server: 'Frankfurt' };
let service;
let win;

before(async () => {
  // The program calls the service address it was built with, so the stand-in takes that port.
  service = await startService({ port: Number(new URL(profile['api-path']).port) });
});
afterEach(async () => {
  await win?.close();
  win = undefined;
});
after(async () => service?.close());

const signInScreen = `return location.hash === '#/login' && !!document.querySelector('#remember-password-row');`;

async function signIn() {
  const { session } = win;
  await session.waitFor(signInScreen, 'the sign-in screen');
  await session.waitFor(idle, 'the start overlay to go');
  await session.type('.input-box input[type="email"]', accounts.demo.email);
  await session.type('.input-box input:is([type="password"], [type="text"])', accounts.demo.password);
  await session.click('.login-btn');
  await session.waitFor(`return location.hash.startsWith('#/tabs') && /\\S/.test(document.querySelector('.connect-card p.connect-text')?.textContent ?? '');`, 'the Main card');
  await session.waitFor(idle, 'the server list');
}

// Clicks the card and waits until the busy overlay has come and gone and the pulse has stopped:
// the card has settled on what the host reported.
async function clickCardAndSettle() {
  const { session } = win;
  await session.execute(`window.__busyShown = 0;
    const overlay = document.getElementById('vpn-busy-overlay');
    new MutationObserver(() => { if (overlay.classList.contains('visible')) window.__busyShown += 1; })
      .observe(overlay, { attributes: true, attributeFilter: ['class'] });`);
  await session.click('.connect-card');
  await session.waitFor(
    `return window.__busyShown > 0 && !document.querySelector('#vpn-busy-overlay.visible') && !document.querySelector('.pulse-wrapper.active');`,
    'the card to settle',
  );
  return session.execute(cardState);
}

test('in the window: sign in, connect from the Main card, disconnect', async () => {
  win = await openWindow();
  const { session } = win;
  await session.waitFor(signInScreen, 'the sign-in screen');
  await session.waitFor(idle, 'the start overlay to go');
  assert.match(await session.url(), /^nimo:\/\/app\/.*#\/login$/);
  await win.shot('window-01-sign-in');

  await signIn();
  assert.deepEqual(await session.execute(cardState), READY);
  await win.shot('window-02-main-ready');

  assert.deepEqual(await clickCardAndSettle(), CONNECTED);
  await win.shot('window-03-main-connected');
  assert.equal(await session.execute(`return localStorage.getItem('isConnected');`), 'true');
  assert.equal(win.profileStates()[server], 'Connected');

  assert.deepEqual(await clickCardAndSettle(), READY);
  assert.equal(await session.execute(`return localStorage.getItem('isConnected');`), 'false');
  assert.notEqual(win.profileStates()[server], 'Connected');
});

test('in the window: a connect the host answers as not connected ends Ready; a reload at the tabs restarts at sign-in', async () => {
  win = await openWindow({ env: { NIMO_STANDIN_DIAL_STATUS: 'Disconnected' } });
  const { session } = win;
  await signIn();
  assert.deepEqual(await clickCardAndSettle(), READY);
  await win.shot('window-04-main-ready-after-not-connected');
  assert.equal(await session.execute(`return localStorage.getItem('isConnected');`), 'false');
  // Not stuck: the next click connects again.
  assert.deepEqual(await clickCardAndSettle(), READY);

  await session.execute(`location.reload();`);
  await session.waitFor(signInScreen, 'the sign-in screen after the reload');
  await session.waitFor(idle, 'the start overlay to go');
  assert.equal(await session.execute(`return document.querySelector('.login-card h2').textContent.trim();`), 'Sign in to continue');
  await win.shot('window-05-reload-at-tabs-sign-in');
});

test('in the window: a disconnect the host refuses ends Connected, as the host reports', async () => {
  win = await openWindow({ env: { NIMO_STANDIN_HANGUP_ERROR: '668' } });
  const { session } = win;
  await signIn();
  assert.deepEqual(await clickCardAndSettle(), CONNECTED);
  assert.deepEqual(await clickCardAndSettle(), CONNECTED);
  await win.shot('window-06-main-connected-after-refused-disconnect');
  assert.equal(win.profileStates()[server], 'Connected');
  assert.equal(await session.execute(`return localStorage.getItem('isConnected');`), 'true');
});

test('in the window: after a restart with the VPN still up, the server list asks about the server the Main card shows', async () => {
  win = await openWindow();
  await signIn();
  assert.deepEqual(await clickCardAndSettle(), CONNECTED);
  // Closing the window hangs nothing up; the new page knows only what the host reports.
  win = await win.restart();
  const { session } = win;
  await signIn();
  assert.deepEqual(await session.execute(cardState), CONNECTED);
  assert.equal(win.profileStates()[server], 'Connected');

  await session.click('.tabs .tab:nth-child(2)');
  await session.waitFor(`return document.querySelectorAll('.server-row').length > 1;`, 'the server list');
  assert.equal(await session.execute(`return sessionStorage.getItem('connectedVpnId');`), null);
  const london = '.server-row:nth-child(2)';
  assert.match(await session.execute(`return document.querySelector('${london} .server-name').textContent;`), /London/);
  await session.click(`${london} .icon-btn:not(.blue)`);
  const question = await session.waitFor(
    `return document.querySelector('.ios-alert p')?.textContent.trim();`,
    'the question',
  );
  assert.equal(question, 'Are you sure you want to connect/disconnect to "Frankfurt" ?');
  await win.shot('window-07-server-list-question-after-restart');

  // Yes still ends the connection that is up, and connects nothing.
  await session.click('.ios-alert button:nth-of-type(1)');
  await session.waitFor(
    `return !document.querySelector('.ios-alert') && localStorage.getItem('isConnected') === 'false';`,
    'the disconnect',
  );
  await session.waitFor(idle, 'the busy overlay to go');
  assert.deepEqual(
    Object.entries(win.profileStates()).filter(([, state]) => state === 'Connected'),
    [],
  );
});

test('in the window: the profile editor shows the creation time in the local zone', async () => {
  // West of UTC, the service's UTC time falls on the local clock four hours earlier (EDT).
  win = await openWindow({ env: { TZ: 'America/New_York' } });
  const { session } = win;
  await signIn();
  await session.execute(`location.hash = '#/main-details/101';`);
  const created = await session.waitFor(
    `return document.querySelector('.record-created')?.textContent.trim();`,
    'the profile editor',
  );
  assert.equal(created, 'Created: Mar 18, 2024, 5:30:00\u202fAM');
  await session.execute(`document.querySelector('.record-created').scrollIntoView({ block: 'center' });`);
  await win.shot('window-08-profile-editor-created');
});
