import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { accounts, profile } from '../lib/service.mjs';

const suffix = profile['vpn-server-suffix'];
let app;

before(async () => {
  app = await openApp();
  await app.start();
  await app.signIn(accounts.demo);
  await app.openServerList();
});
after(async () => app?.close());

const row = (name) => app.serverRow(name);

async function rows() {
  return app.page.$$eval('.server-row', (elements) =>
    elements.map((element) => ({
      name: element.querySelector('.server-name').textContent.replace('🌎 Default', '').trim(),
      flag: element.querySelector('.flag-icon').className,
      isDefault: !!element.querySelector('.default-location'),
      connected: element.classList.contains('connected'),
    })),
  );
}

async function questionText() {
  const question = app.question();
  await question.waitFor();
  return { title: await question.locator('h3').textContent(), message: (await question.locator('p').textContent()).trim() };
}

test('the list shows the service servers in order with flags and the default badge', async () => {
  assert.deepEqual(await rows(), [
    { name: 'Frankfurt', flag: 'flag-icon flag-icon-de', isDefault: true, connected: false },
    { name: 'London', flag: 'flag-icon flag-icon-gb', isDefault: false, connected: false },
    { name: 'New York', flag: 'flag-icon flag-icon-us', isDefault: false, connected: false },
    { name: 'Paris', flag: 'flag-icon flag-icon-fr', isDefault: false, connected: false },
    { name: 'Tokyo', flag: 'flag-icon flag-icon-jp', isDefault: false, connected: false },
    { name: 'Singapore', flag: 'flag-icon flag-icon-sg', isDefault: false, connected: false },
  ]);
  await app.shot('07-server-list');
});

test('connecting a row asks first; No sends nothing, Yes connects that server', async () => {
  await row('London').locator('.icon-btn:not(.blue)').click();
  assert.deepEqual(await questionText(), { title: 'Question', message: 'Are you sure you want to connect/disconnect to "London" ?' });
  await app.shot('08-confirmation');
  await app.answerQuestion(false);
  assert.deepEqual(app.harness.profileStates(), {});

  await row('London').locator('.icon-btn:not(.blue)').click();
  await questionText();
  await app.answerQuestion(true);
  await row('London').and(app.page.locator('.connected')).waitFor();
  await app.waitUntilIdle();
  assert.equal(app.harness.profileStates()['gb-lon-1' + suffix], 'Connected');
  assert.equal(await row('London').locator('.icon-btn.green').count(), 1);
  await app.shot('09-server-list-connected');
});

test('while connected, the connect button of another row asks about the connected server and only disconnects', async () => {
  await row('Tokyo').locator('.icon-btn:not(.blue)').click();
  // Yes ends the London connection, so the question names London.
  assert.equal((await questionText()).message, 'Are you sure you want to connect/disconnect to "London" ?');
  await app.shot('26-server-list-disconnect-question');
  await app.answerQuestion(true);
  await app.page.waitForFunction(() => !document.querySelector('.server-row.connected'));
  await app.waitUntilIdle();
  const states = app.harness.profileStates();
  assert.notEqual(states['gb-lon-1' + suffix], 'Connected');
  assert.notEqual(states['jp-tyo-1' + suffix], 'Connected');
});

test('a click on the free area of a row makes it the default after the question, and the badge moves', async () => {
  const paris = row('Paris');
  const box = await paris.boundingBox();
  // Between the name cell and the buttons: neither a button nor the name.
  const actions = await paris.locator('.server-actions').boundingBox();
  await app.page.mouse.click(actions.x + 5, box.y + box.height / 2);
  assert.deepEqual(await questionText(), {
    title: 'Question',
    message: 'Are you sure you want this "Paris" to be your default connection?',
  });
  await app.answerQuestion(true);
  await paris.locator('.default-location').waitFor();
  await app.waitUntilIdle();
  assert.deepEqual((await rows()).filter((r) => r.isDefault).map((r) => r.name), ['Paris']);

  await app.openTab(1);
  await app.waitForMainCard();
  await app.page.waitForFunction(() => document.querySelector('.connect-card p.connect-text').textContent.includes('Paris'));
  assert.equal((await app.cardState()).flag, 'flag-icon flag-icon-fr');
});

test('choosing a default again while the first choice is being sent asks nothing and sends one request', async () => {
  const { page } = app;
  const defaultCalls = await app.holdRequests((url) => url.pathname.endsWith('/api/v1/user/default-vpn'));
  await app.openTab(2);
  await row('Tokyo').locator('.icon-btn.blue').click();
  await app.question().waitFor();
  await app.answerQuestion(true);
  await page.locator('#global-loader .ios-loader').waitFor();
  // No backdrop: the rows still take clicks while the spinner shows.
  await row('London').locator('.icon-btn.blue').click();
  await row('Singapore').locator('.server-name').click();
  await page.waitForTimeout(300);
  await app.shot('27-server-list-default-sending');
  assert.equal(await app.question().count(), 0);
  assert.equal(await page.locator('#global-loader .ios-loader').count(), 1);
  defaultCalls.release();
  await row('Tokyo').locator('.default-location').waitFor();
  await app.waitUntilIdle();
  assert.equal(defaultCalls.sent, 1);
  assert.deepEqual((await rows()).filter((r) => r.isDefault).map((r) => r.name), ['Tokyo']);
  await defaultCalls.unroute();
});
