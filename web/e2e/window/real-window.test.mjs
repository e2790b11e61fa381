// The application's own window under Xvfb, driven by WebKitGTK's WebDriver: the program built
// with automation allowed, the real private origin, shell and command layer.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { e2eDir, screenshotDir } from '../lib/paths.mjs';
import { accounts, profile, startService } from '../lib/service.mjs';
import { newSession, startDriver } from '../lib/webdriver.mjs';

const appBinary = join(process.env.NIMO_AUTOMATION_BUILD_DIR ?? '', 'bin', 'vpn-nimo');
const server = 'de-fra-1' + profile['vpn-server-suffix'];
let service;
let driver;
let session;
let work;

before(async () => {
  // The program calls the service address it was built with, so the stand-in takes that port.
  service = await startService({ port: Number(new URL(profile['api-path']).port) });
  work = mkdtempSync(join(tmpdir(), 'nimo-window-'));
  driver = await startDriver({
    env: {
      ...process.env,
      APPDATA: join(work, 'AppData', 'Roaming'),
      PATH: `${e2eDir}/bin:${process.env.PATH}`,
      NIMO_JOURNEY_OPENED_LOG: join(work, 'opened.log'),
    },
  });
  session = await newSession(driver.url, { binary: appBinary, args: ['--automation'] });
});

after(async () => {
  await session?.close().catch(() => {});
  await driver?.stop();
  await service?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// The VPN stand-in's connection states beside the phone book, by profile name.
function profileStates() {
  const file = join(work, 'AppData', 'Roaming', 'Microsoft', 'Network', 'Connections', 'Pbk', 'rasphone.state');
  if (!existsSync(file)) return {};
  return Object.fromEntries(readFileSync(file, 'utf8').split('\n').filter(Boolean).map((line) => line.split('\t').reverse()));
}

async function shot(name) {
  mkdirSync(screenshotDir, { recursive: true });
  // The window paints a moment after the DOM has changed.
  await new Promise((resolve) => setTimeout(resolve, 300));
  writeFileSync(join(screenshotDir, `${name}.png`), await session.screenshot());
}

const idle = `return !document.querySelector('#vpn-busy-overlay.visible') && !document.querySelector('#global-loader .ios-loader');`;
const cardState = `const card = document.querySelector('.connect-card');
  return card && { glyph: card.querySelector('.connect-btn').textContent.trim(),
    title: card.querySelector('.connect-title').textContent.trim(),
    status: card.querySelector('div.connect-text').textContent.trim(),
    server: card.querySelector('p.connect-text').textContent.trim() };`;

test('in the window: sign in, connect from the Main card, disconnect', async () => {
  await session.waitFor(`return location.hash === '#/login' && !!document.querySelector('#remember-password-row');`, 'the sign-in screen');
  await session.waitFor(idle, 'the start overlay to go');
  assert.match(await session.url(), /^nimo:\/\/app\/.*#\/login$/);
  await shot('window-01-sign-in');

  await session.type('.input-box input[type="email"]', accounts.demo.email);
  await session.type('.input-box input:is([type="password"], [type="text"])', accounts.demo.password);
  await session.click('.login-btn');
  await session.waitFor(`return location.hash.startsWith('#/tabs') && /\\S/.test(document.querySelector('.connect-card p.connect-text')?.textContent ?? '');`, 'the Main card');
  await session.waitFor(idle, 'the server list');
  assert.deepEqual(await session.execute(cardState), { glyph: '⚡', title: '> Connect <', status: 'Ready to connect', server: 'Frankfurt' });
  await shot('window-02-main-ready');

  await session.click('.connect-card');
  await session.waitFor(`return !!document.querySelector('.connect-btn.connected');`, 'the connected card');
  await session.waitFor(idle, 'the overlay to go');
  assert.deepEqual(await session.execute(cardState), { glyph: '✓', title: 'Connected', status: 'Protected', server: 'Frankfurt' });
  await shot('window-03-main-connected');
  assert.equal(await session.execute(`return localStorage.getItem('isConnected');`), 'true');
  assert.equal(profileStates()[server], 'Connected');

  await session.click('.connect-card');
  await session.waitFor(`return !document.querySelector('.connect-btn.connected') && !document.querySelector('.pulse-wrapper.active');`, 'the Ready card');
  await session.waitFor(idle, 'the overlay to go');
  assert.deepEqual(await session.execute(cardState), { glyph: '⚡', title: '> Connect <', status: 'Ready to connect', server: 'Frankfurt' });
  assert.equal(await session.execute(`return localStorage.getItem('isConnected');`), 'false');
  assert.notEqual(profileStates()[server], 'Connected');
});
