import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { accounts, profile } from '../lib/service.mjs';

let app;
before(async () => {
  app = await openApp();
  await app.start();
});
after(async () => app?.close());

async function signOut() {
  const boxesBefore = app.boxes.length;
  await app.page.locator('.menu-btn').click();
  await app.page.locator('.ios-menu').waitFor();
  await app.shot('10-menu-open');
  await app.page.locator('.ios-menu button').nth(1).click();
  const box = await app.waitForBox(boxesBefore + 1);
  assert.deepEqual(box, { type: 'alert', message: 'You are now logged out.' });
  await app.waitForSignInScreen();
}

test('a ticked remember box brings the sign-in back filled and ticked after sign-out', async () => {
  await app.typeSignIn(accounts.demo.email, accounts.demo.password);
  await app.rememberBox().check();
  await app.page.locator('.login-btn').click();
  await app.waitForMainCard();
  await signOut();
  await app.page.waitForFunction(() => document.querySelector('.input-box input[type="email"]').value !== '');
  assert.equal(await app.emailInput().inputValue(), accounts.demo.email);
  assert.equal(await app.passwordInput().inputValue(), accounts.demo.password);
  assert.equal(await app.rememberBox().isChecked(), true);
  assert.equal(await app.page.locator('h2').first().textContent(), 'Sign in to continue');
});

test('signing in with the box unticked forgets the remembered sign-in', async () => {
  await app.rememberBox().uncheck();
  await app.page.locator('.login-btn').click();
  await app.waitForMainCard();
  await signOut();
  // The saved sign-in is gone for good: a fresh page load offers nothing either.
  await app.page.reload();
  await app.waitForSignInScreen();
  await app.page.waitForTimeout(300);
  assert.equal(await app.emailInput().inputValue(), '');
  assert.equal(await app.passwordInput().inputValue(), '');
  assert.equal(await app.rememberBox().isChecked(), false);
});

test('signing out while connected disconnects first, then alerts and shows the sign-in screen', async () => {
  await app.signIn(accounts.demo);
  await app.card().click();
  await app.page.locator('.connect-btn.connected').waitFor();
  await app.waitUntilIdle();
  const server = 'de-fra-1' + profile['vpn-server-suffix'];
  assert.equal(app.harness.profileStates()[server], 'Connected');
  await signOut();
  assert.notEqual(app.harness.profileStates()[server], 'Connected');
  assert.deepEqual(
    await app.page.evaluate(() => [localStorage.getItem('isConnected'), localStorage.getItem('API_TOKEN'), localStorage.getItem('autologin_token')]),
    ['false', null, null],
  );
});
