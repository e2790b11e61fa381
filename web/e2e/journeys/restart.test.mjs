import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp, RESTART_TEXT } from '../lib/app.mjs';
import { accounts } from '../lib/service.mjs';


let app;
before(async () => {
  app = await openApp();
  await app.start();
});
after(async () => app?.close());

test('a failing service call offers a restart; Cancel keeps the page, OK starts the app afresh', async () => {
  // This account's session expires at once, so the server list request after sign-in fails.
  app.answerBoxes(() => false);
  await app.typeSignIn(accounts.expiring.email, accounts.expiring.password);
  await app.page.locator('.login-btn').click();
  assert.deepEqual(await app.waitForBox(1), { type: 'confirm', message: RESTART_TEXT });
  await app.page.waitForURL(/#\/tabs/);
  await app.waitUntilIdle();
  assert.equal(await app.page.locator('.connect-card').count(), 1);

  app.answerBoxes(() => true);
  await app.openTab(2);
  await app.openTab(1);
  assert.deepEqual(await app.waitForBox(2), { type: 'confirm', message: RESTART_TEXT });
  await app.waitForSignInScreen();
  assert.equal(await app.page.locator('.login-card h2').textContent(), 'Sign in to continue');
});
