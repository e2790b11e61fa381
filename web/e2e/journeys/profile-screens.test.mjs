import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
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
  const deadline = Date.now() + 5000;
  while (!homeRecord() && Date.now() < deadline) await new Promise((r) => setTimeout(r, 25));
  const record = homeRecord();
  assert.ok(record, 'the service holds the new profile');
  assert.deepEqual(
    [record.groupId, record.server, record.desc, record.username, record.password],
    [1, HOME_SERVER, 'My flat', 'home-user', 'home-secret'],
  );
  // Storing without connecting leaves the VPN alone.
  assert.deepEqual(app.harness.profileStates(), {});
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
  const deadline = Date.now() + 5000;
  while (homeRecord().username !== 'home-user-2' && Date.now() < deadline) await new Promise((r) => setTimeout(r, 25));
  assert.equal(homeRecord().username, 'home-user-2');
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

test('the server details card of a service server', async () => {
  await go('/free-details/12');
  await app.page.waitForTimeout(300);
  await app.shot('18-server-details');
  assert.match(await app.page.locator('app-free-details').textContent(), /London/);
});
