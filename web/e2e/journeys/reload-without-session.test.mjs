// A reload drops the session, which lives in memory only: a page reloaded at a signed-in route
// starts over at the start screen and offers the sign-in, instead of asking the service with an
// empty token.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { accounts } from '../lib/service.mjs';

let app;
const listRequests = [];
before(async () => {
  app = await openApp();
  app.page.on('request', (request) => {
    if (request.url().includes('api/v1/vpn/groupbyuserid')) listRequests.push(request.url());
  });
  await app.start();
});
after(async () => app?.close());

// The start screen comes first (it copies the device description), then the sign-in.
async function reloadAndWatchRoutes() {
  const routes = [];
  const onFrame = (frame) => {
    if (frame === app.page.mainFrame()) routes.push(new URL(frame.url()).hash);
  };
  app.page.on('framenavigated', onFrame);
  await app.page.reload();
  await app.waitForSignInScreen();
  app.page.off('framenavigated', onFrame);
  return routes;
}

test('a reload at the tabs shows the sign-in, with the remembered sign-in filled in', async () => {
  await app.typeSignIn(accounts.demo.email, accounts.demo.password);
  await app.rememberBox().check();
  await app.page.locator('.login-btn').click();
  await app.waitForMainCard();
  const before = listRequests.length;

  const routes = await reloadAndWatchRoutes();
  assert.deepEqual([routes[0], routes.at(-1)], ['#/tabs', '#/login']);
  assert.ok(routes.includes('#/cordova'), routes.join(' '));
  await app.page.waitForFunction(() => document.querySelector('.input-box input[type="email"]').value !== '');
  assert.equal(await app.emailInput().inputValue(), accounts.demo.email);
  assert.equal(await app.passwordInput().inputValue(), accounts.demo.password);
  assert.equal(await app.rememberBox().isChecked(), true);
  await app.shot('23-reload-at-tabs-sign-in-filled');
  // No list request went out without a session, and so no connection-problem prompt either.
  assert.equal(listRequests.length, before);
  assert.deepEqual(app.boxes, []);
  // Signing in again works as usual.
  await app.signIn(accounts.demo);
  assert.equal(listRequests.length, before + 1);
});

test('a reload at another signed-in route restarts the same way', async () => {
  await app.page.evaluate(() => { location.hash = '/tabs/1'; });
  await app.page.waitForURL(/#\/tabs\/1$/);
  await app.waitForMainCard();
  const before = listRequests.length;
  const routes = await reloadAndWatchRoutes();
  assert.deepEqual([routes[0], routes.at(-1)], ['#/tabs/1', '#/login']);
  assert.ok(routes.includes('#/cordova'), routes.join(' '));
  assert.equal(listRequests.length, before);
  assert.deepEqual(app.boxes, []);
});
