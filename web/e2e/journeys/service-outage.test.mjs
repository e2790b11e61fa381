import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp, RESTART_TEXT } from '../lib/app.mjs';
import { settle } from '../lib/poll.mjs';
import { accounts, profile } from '../lib/service.mjs';

const OUTAGE_SERVER = 'outage-1' + profile['vpn-server-suffix'];

// One session in which the service stand-in stops three times, each time at another step; the
// prompt is cancelled, so the page shows what it kept.
let app;
before(async () => {
  app = await openApp();
  await app.start();
  app.answerBoxes(() => false);
});
after(async () => app?.close());

// The prompt that follows the boxes shown before the step.
async function expectRestartPrompt(boxesBefore) {
  assert.deepEqual(await app.waitForBox(boxesBefore + 1), { type: 'confirm', message: RESTART_TEXT });
}

test('a service gone at sign-in prompts for a restart and keeps what was typed', async () => {
  await app.typeSignIn(accounts.demo.email, accounts.demo.password);
  await app.rememberBox().check();
  await app.service.stop();
  const boxesBefore = app.boxes.length;
  await app.page.locator('.login-btn').click();
  await expectRestartPrompt(boxesBefore);
  // The prompt is the whole answer: nothing blames the credentials, and the screen is left as it was.
  await app.waitUntilIdle();
  await app.shot('30-service-gone-at-sign-in');
  assert.equal(await app.message().count(), 0);
  assert.match(app.page.url(), /#\/login$/);
  assert.equal(await app.emailInput().inputValue(), accounts.demo.email);
  assert.equal(await app.passwordInput().inputValue(), accounts.demo.password);
  assert.equal(await app.rememberBox().isChecked(), true);

  await app.service.resume();
  const boxes = app.boxes.length;
  await app.page.locator('.login-btn').click();
  await app.waitForMainCard();
  assert.equal(app.boxes.length, boxes, 'no prompt once the service is back');
});

test('a service gone while the server list loads prompts and keeps the signed-in card', async () => {
  const card = await app.cardState();
  await app.service.stop();
  const boxesBefore = app.boxes.length;
  await app.openTab(2);
  await app.openTab(1);
  await expectRestartPrompt(boxesBefore);
  await app.page.locator('.connect-card').waitFor();
  await app.waitUntilIdle();
  await app.shot('31-service-gone-at-server-list');
  assert.match(app.page.url(), /#\/tabs/);
  assert.equal((await app.cardState()).server, card.server);

  await app.service.resume();
  const boxes = app.boxes.length;
  await app.openTab(2);
  await app.openTab(1);
  await app.waitForMainCard();
  assert.deepEqual(await app.cardState(), card);
  assert.equal(app.boxes.length, boxes);
});

// No element of the interface opens the profile form; it is reached by its route.
async function openProfileForm() {
  await app.page.evaluate(() => { location.hash = '/vpn-connection'; });
  await app.page.locator('#vpn-connection-form').waitFor();
}
const field = (label) => app.page.locator('mat-form-field').filter({ has: app.page.locator('mat-label', { hasText: new RegExp(`^${label}$`) }) }).locator('input');
const outageRecords = () => app.service.vpnsOf(accounts.demo.email).filter((vpn) => vpn.server === OUTAGE_SERVER);

test('a service gone while a profile is stored prompts, keeps the form filled and stores it once later', async () => {
  await openProfileForm();
  await app.page.locator('#vpn-connection-form input').first().fill('Outage Office');
  await field('Server').fill(OUTAGE_SERVER);
  await field('Username').fill('outage-user');
  await field('Password').fill('outage-secret');
  await app.service.stop();
  const boxesBefore = app.boxes.length;
  await field('Password').press('Enter');
  await expectRestartPrompt(boxesBefore);
  await app.waitUntilIdle();
  await app.shot('32-service-gone-at-store');
  assert.equal(await app.page.locator('#vpn-connection-form input').first().inputValue(), 'Outage Office');
  assert.equal(await field('Server').inputValue(), OUTAGE_SERVER);
  assert.equal(await field('Username').inputValue(), 'outage-user');
  assert.equal(await field('Password').inputValue(), 'outage-secret');
  assert.deepEqual(outageRecords(), []);

  await app.service.resume();
  const boxes = app.boxes.length;
  await field('Password').press('Enter');
  await app.waitUntilIdle();
  assert.equal((await settle(outageRecords, (records) => records.length > 0)).length, 1);
  assert.equal(app.boxes.length, boxes);
  assert.deepEqual(app.pageErrors, []);
});
