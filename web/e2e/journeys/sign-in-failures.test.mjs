// Sign-in when the service cannot answer, and a sign-in button pressed again while it runs.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp, RESTART_TEXT } from '../lib/app.mjs';
import { accounts } from '../lib/service.mjs';

const isTokenCall = (url) => url.pathname.endsWith('/api/v1/user/token');

let app;
before(async () => {
  app = await openApp();
  await app.start();
  // Cancel in the connection-problem box keeps the page, so the screen can be looked at.
  app.answerBoxes(() => false);
});
after(async () => app?.close());

const failures = [
  { name: 'the service cannot be reached', shot: '23-sign-in-unreachable', answer: (route) => route.abort('connectionrefused') },
  {
    name: 'the service answers with a server error',
    shot: '24-sign-in-server-error',
    answer: (route) =>
      route.fulfill({
        status: 500,
        contentType: 'application/json',
        headers: { 'Access-Control-Allow-Origin': route.request().headers().origin ?? '*' },
        body: '{"completed":false,"message":"Internal error."}',
      }),
  },
];
for (const failure of failures) {
  test(`${failure.name}: the connection-problem text, not the wrong-credentials message`, async () => {
    const { page } = app;
    const context = page.context();
    const handler = (route) => failure.answer(route);
    await context.route(isTokenCall, handler);
    const seen = app.boxes.length;
    await app.typeSignIn(accounts.demo.email, accounts.demo.password);
    await page.locator('.login-btn').click();
    const box = await app.waitForBox(seen + 1);
    assert.deepEqual(box, { type: 'confirm', message: RESTART_TEXT });
    await app.waitUntilIdle();
    // Give a stray message dialog the time to show up before looking.
    await page.waitForTimeout(300);
    await app.shot(failure.shot);
    assert.equal(await page.locator('.ios-alert').count(), 0);
    assert.match(page.url(), /#\/login$/);
    assert.equal(await app.emailInput().inputValue(), accounts.demo.email);
    await context.unroute(isTokenCall, handler);
  });
}

test('a refusal of the credentials still gets "Sorry the credentials you are using are invalid."', async () => {
  await app.typeSignIn(accounts.demo.email, 'not-the-password');
  await app.page.locator('.login-btn').click();
  await app.message().waitFor();
  assert.equal((await app.message().locator('p').textContent()).trim(), 'Sorry the credentials you are using are invalid.');
  await app.message().getByRole('button', { name: 'Ok' }).click();
  await app.message().waitFor({ state: 'detached' });
});

test('pressing sign-in again while it runs sends one sign-in', async () => {
  const { page } = app;
  const signIns = await app.holdRequests(isTokenCall);
  await app.typeSignIn(accounts.demo.email, accounts.demo.password);
  await page.locator('.login-btn').click();
  await page.locator('#global-loader .ios-loader').waitFor();
  await app.shot('25-sign-in-waiting');
  // The spinner leaves the page usable: the button (beside the spinner's panel) and the Enter
  // key both still reach it.
  await page.locator('.login-btn').click({ position: { x: 30, y: 20 } });
  await app.passwordInput().press('Enter');
  await page.locator('.login-btn').click({ position: { x: 30, y: 20 } });
  await page.waitForTimeout(300);
  assert.equal(signIns.sent, 1);
  signIns.release();
  await app.waitForMainCard();
  assert.equal(signIns.sent, 1);
  await signIns.unroute();
  assert.deepEqual(app.pageErrors, []);
});
