// The account password goes into a server record only when a connect really goes out, and no
// record keeps it after sign-out. The page's heap is searched for records that hold it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { recordsHolding } from '../lib/page-internals.mjs';
import { accounts, profile } from '../lib/service.mjs';

const LONDON_ID = 12;
let app;
before(async () => {
  app = await openApp();
  await app.start();
  await app.signIn(accounts.demo);
  await app.openServerList();
});
after(async () => app?.close());

const connectButton = (name) => app.serverRow(name).locator('.icon-btn:not(.blue)');

test('"No" to the connect question leaves every record without the account password', async () => {
  await connectButton('London').click();
  await app.question().waitFor();
  await app.answerQuestion(false);
  assert.deepEqual(await recordsHolding(app.page, accounts.demo.password), []);
  assert.deepEqual(app.harness.profileStates(), {});
});

test('"Yes" connects with the account credentials; sign-out leaves no record holding them', async () => {
  await connectButton('London').click();
  await app.question().waitFor();
  await app.answerQuestion(true);
  await app.page.locator('.server-row.connected').waitFor();
  await app.waitUntilIdle();
  assert.equal(app.harness.profileStates()['gb-lon-1' + profile['vpn-server-suffix']], 'Connected');
  assert.deepEqual(await recordsHolding(app.page, accounts.demo.password), [LONDON_ID]);

  await app.page.locator('.menu-btn').click();
  await app.page.locator('.ios-menu button').nth(1).click();
  await app.waitForBox(1);
  await app.waitForSignInScreen();
  await app.shot('25-signed-out-no-lingering-records');
  assert.deepEqual(await recordsHolding(app.page, accounts.demo.password), []);
});
