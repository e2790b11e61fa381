import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { accounts } from '../lib/service.mjs';

let app;
before(async () => {
  app = await openApp();
});
after(async () => app?.close());

test('without the adapter the start screen waits with its spinner and offers a reload after 10 s', async () => {
  const page = await app.page.context().newPage();
  await page.route('**/external.js', (route) => route.abort());
  await page.goto(`${app.harness.origin}/`);
  await page.waitForURL(/#\/cordova$/);
  await page.locator('#cordova-spinner').waitFor();
  assert.equal((await page.locator('#cordova-spinner p').textContent()).trim(), 'Loading ...');
  await page.screenshot({ path: app.shotPath('01-start') });
  assert.equal(await page.locator('.reload-block').count(), 0);
  await page.locator('.reload-block').waitFor({ timeout: 15_000 });
  assert.equal((await page.locator('.reload-block p').textContent()).trim(), 'Sorry, but if this takes longer then expected please reload.');
  // The button's icon is the ligature "refresh" drawn as one glyph of the icon font, not the word.
  const icon = await page.locator('.reload-block button mat-icon').evaluate(async (element) => {
    await document.fonts.ready;
    return { text: element.textContent, font: getComputedStyle(element).fontFamily, inkWidth: element.scrollWidth };
  });
  assert.deepEqual({ text: icon.text, font: icon.font }, { text: 'refresh', font: '"Material Icons"' });
  assert.ok(icon.inkWidth <= 24, `the icon is ${icon.inkWidth}px wide: the word, not its glyph`);
  await page.screenshot({ path: app.shotPath('01-start-reload-offer') });
  await page.close();
});

test('the start screen hands over to the sign-in screen with its remember row', async () => {
  const { page } = app;
  await page.goto(`${app.harness.origin}/`);
  await app.waitForSignInScreen();
  assert.equal(await page.locator('#remember-password-row span').textContent(), 'Save password securely');
  assert.equal(await app.rememberBox().isChecked(), false);
  await app.shot('02-sign-in');
});

test('an address that is not an e-mail address is refused with an alert and nothing is sent', async () => {
  for (const [index, email] of ['demo@vpnnimo', 'demo vpn@nimo.test', '@vpnnimo.test', 'a@b@c.de', ''].entries()) {
    await app.typeSignIn(email, 'whatever');
    await app.page.locator('.login-btn').click();
    const box = await app.waitForBox(index + 1);
    assert.deepEqual(box, { type: 'alert', message: 'Please enter a valid email address' }, `for "${email}"`);
    assert.match(app.page.url(), /#\/login$/);
  }
  assert.equal(await app.emailInput().inputValue(), '');
});

test('a wrong password shows the "Sorry :(" message and keeps the typed values', async () => {
  await app.typeSignIn(accounts.demo.email, 'not-the-password');
  await app.page.locator('.login-btn').click();
  const message = app.message();
  await message.waitFor();
  assert.equal(await message.locator('h3').textContent(), 'Sorry :(');
  assert.equal((await message.locator('p').textContent()).trim(), 'Sorry the credentials you are using are invalid.');
  await app.shot('03-sign-in-refused');
  await message.getByRole('button', { name: 'Ok' }).click();
  await message.waitFor({ state: 'detached' });
  assert.match(app.page.url(), /#\/login$/);
  assert.equal(await app.emailInput().inputValue(), accounts.demo.email);
});

test('Enter in the password field signs in and opens the Main tab', async () => {
  await app.typeSignIn(`  ${accounts.demo.email} `, accounts.demo.password);
  await app.passwordInput().press('Enter');
  await app.waitForMainCard();
  assert.deepEqual(await app.cardState(), {
    glyph: '⚡',
    title: '> Connect <',
    status: 'Ready to connect',
    server: 'Frankfurt',
    flag: 'flag-icon flag-icon-de',
    pulsing: false,
  });
  assert.deepEqual(app.pageErrors, []);
});
