import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { settle } from '../lib/poll.mjs';
import { accounts, profile } from '../lib/service.mjs';

const HOME_SERVER = 'home-1' + profile['vpn-server-suffix'];
let app;

before(async () => {
  app = await openApp();
  await app.start();
  await app.signIn(accounts.demo);
});
after(async () => app?.close());

// No element of the interface opens these screens; they are reached by their routes.
async function go(route) {
  await app.page.evaluate((hash) => { location.hash = hash; }, route);
  await app.page.waitForURL(new RegExp(`#${route.replace(/[/]/g, '\\/')}$`));
}

const field = (label) => app.page.locator('mat-form-field').filter({ has: app.page.locator('mat-label', { hasText: new RegExp(`^${label}$`) }) }).locator('input');
const homeRecord = () => app.service.vpnsOf(accounts.demo.email).find((vpn) => vpn.name === 'Home Office');

test('the profile form refuses an empty submit with its mandatory marks and sends nothing', async () => {
  await go('/vpn-connection');
  await app.page.locator('#vpn-connection-form').waitFor();
  await app.shot('14-profile-form');
  const stored = app.service.vpnsOf(accounts.demo.email).length;
  await app.page.locator('#vpn-connection-form input').first().press('Enter');
  await app.page.locator('mat-error').first().waitFor();
  const marks = await app.page.locator('mat-error').allTextContents();
  assert.deepEqual(marks.map((text) => text.trim()), Array(marks.length).fill('This field is mandatory.'));
  // Name, server, and for IKEv2 with a user name: user name and password.
  assert.equal(marks.length, 4);
  await app.shot('15-profile-form-mandatory');
  assert.equal(app.service.vpnsOf(accounts.demo.email).length, stored);
});

test('a filled profile form is stored at the service as the user typed it', async () => {
  await app.page.locator('#vpn-connection-form input').first().fill('Home Office');
  await field('Description').fill('My flat');
  await field('Server').fill(HOME_SERVER);
  await field('Username').fill('home-user');
  await field('Password').fill('home-secret');
  await field('Password').press('Enter');
  await app.waitUntilIdle();
  const record = await settle(homeRecord, Boolean);
  assert.ok(record, 'the service holds the new profile');
  assert.deepEqual(
    [record.groupId, record.server, record.desc, record.username, record.password],
    [1, HOME_SERVER, 'My flat', 'home-user', 'home-secret'],
  );
  // Storing without connecting leaves the VPN alone.
  assert.deepEqual(app.harness.profileStates(), {});
});

// A choice closes its panel with a short exit animation; a select clicked before that panel has
// gone opens nothing, so each choice waits for the last panel to leave.
const choose = async (label, option) => {
  await app.page.locator('.mat-mdc-select-panel').waitFor({ state: 'detached' });
  await app.page.locator('mat-form-field').filter({ has: app.page.locator('mat-label', { hasText: new RegExp(`^${label}$`) }) }).locator('mat-select').click();
  await app.page.locator('mat-option', { hasText: new RegExp(`^\\s*${option}\\s*$`) }).click();
};

test('a profile typed across blocks stores only the blocks on show, once for a double Enter', async () => {
  const { page } = app;
  await go('/tabs');
  await app.waitForMainCard();
  await go('/vpn-connection');
  await page.locator('#vpn-connection-form').waitFor();
  await page.locator('#vpn-connection-form input').first().fill('Branch');
  await field('Server').fill('branch-1' + profile['vpn-server-suffix']);
  // Typed under IPsec and a manual proxy, then switched away from.
  await choose('VPN type', 'IPsec');
  await field('Group Name').fill('branch-group');
  await choose('Proxy', 'Manual');
  await field('Proxy Server').fill('proxy.branch.example');
  await choose('Proxy', 'Off');
  await choose('VPN type', 'IKEv2');
  await field('Username').fill('branch-user');
  await field('Password').fill('branch-secret');
  await app.shot('28-profile-form-filled');

  const store = await app.holdRequests((url) => url.pathname.endsWith('/api/v1/vpn/store'));
  await field('Password').press('Enter');
  await page.locator('#global-loader .ios-loader').waitFor();
  await field('Password').press('Enter');
  await field('Username').press('Enter');
  await page.waitForTimeout(300);
  assert.equal(store.sent, 1);
  store.release();
  await store.unroute();
  await app.waitUntilIdle();
  const branches = () => app.service.vpnsOf(accounts.demo.email).filter((vpn) => vpn.name === 'Branch');
  await settle(branches, (found) => found.length > 0);
  await page.waitForTimeout(300);
  assert.equal(branches().length, 1);
  const [branch] = branches();
  assert.deepEqual(
    [branch.typeId, branch.username, branch.password, branch.secret, branch.groupName, branch.vpnProxy.status, branch.vpnProxy.server],
    [1, 'branch-user', 'branch-secret', 'branch-secret', '', 1, ''],
  );
  // What was typed in the hidden blocks is still there for when they show again.
  await choose('VPN type', 'IPsec');
  assert.equal(await field('Group Name').inputValue(), 'branch-group');
});

test('the profile editor shows the stored profile, updates it, and its Connect reaches the host', async () => {
  // The Main tab loads the lists the editor looks the record up in.
  await go('/tabs');
  await app.waitForMainCard();
  const id = homeRecord().id;
  await go(`/main-details/${id}`);
  await app.page.locator('.record-name').waitFor();
  assert.equal(await app.page.locator('.record-name').textContent(), 'Name: Home Office');
  assert.equal(await field('Server').inputValue(), HOME_SERVER);
  await app.shot('16-profile-editor');

  await field('Username').fill('home-user-2');
  await app.page.locator('.update-profile-btn').click();
  await app.waitUntilIdle();
  assert.equal((await settle(homeRecord, (record) => record.username === 'home-user-2')).username, 'home-user-2');
  assert.deepEqual(app.harness.profileStates(), {});

  await app.page.locator('.connect-profile-btn').click();
  await app.page.waitForFunction(() => localStorage.getItem('isConnected') === 'true');
  await app.waitUntilIdle();
  assert.equal(app.harness.profileStates()[HOME_SERVER], 'Connected');
  assert.match(app.harness.phonebookText(), new RegExp(`\\[${HOME_SERVER.replace(/\./g, '\\.')}\\]`));
});

test('an id that names no profile shows the not-found view with Restart and Reload', async () => {
  await go('/tabs');
  await app.waitForMainCard();
  await go('/main-details/424242');
  await app.page.locator('.not-found').waitFor();
  assert.deepEqual(
    (await app.page.locator('.not-found button').allTextContents()).map((text) => text.trim()),
    ['Restart', 'Reload'],
  );
  await app.shot('17-profile-editor-not-found');
});

test('the server details card of a service server, and Back to the server list', async () => {
  const { page } = app;
  await go('/free-details/12');
  await page.waitForTimeout(300);
  await app.shot('18-server-details');
  assert.match(await page.locator('app-free-details').textContent(), /London/);

  await page.locator('app-free-details .back-btn').click();
  await page.waitForURL(/#\/tabs\/1$/);
  await page.locator('.server-row').first().waitFor();
  await app.shot('29-server-details-back');
  const tabs = await page.$$eval('.tabs .tab', (elements) =>
    elements.map((tab) => ({ active: tab.classList.contains('active'), tinted: tab.querySelector('span').classList.contains('primary-color') })),
  );
  assert.deepEqual(tabs, [
    { active: false, tinted: false },
    { active: true, tinted: true },
  ]);
  assert.equal(await page.locator('.connect-card').count(), 0);
});

test('pressing Update again while the update runs sends one update', async () => {
  const { page } = app;
  await go('/tabs');
  await app.waitForMainCard();
  await go(`/main-details/${homeRecord().id}`);
  await page.locator('.record-name').waitFor();
  await field('Description').fill('My flat, second floor');
  const update = await app.holdRequests((url) => url.pathname.includes('/api/v1/vpn/update/'));
  await page.locator('.update-profile-btn').click();
  await page.locator('#global-loader .ios-loader').waitFor();
  await page.locator('.update-profile-btn').click();
  await page.locator('.update-profile-btn').click();
  await page.waitForTimeout(300);
  assert.equal(update.sent, 1);
  update.release();
  await update.unroute();
  await app.waitUntilIdle();
  assert.equal((await settle(homeRecord, (record) => record.desc === 'My flat, second floor')).desc, 'My flat, second floor');
  assert.equal(update.sent, 1);
});
