import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { accounts } from '../lib/service.mjs';

let app;
before(async () => {
  app = await openApp();
  await app.start();
  await app.signIn(accounts.quoted);
});
after(async () => app?.close());

// The host refuses links with quotes and the like; the apostrophe, "!", "~" and "*" that the
// Main card's encoding leaves in the account's address must still pass unchanged.
test('the support mail of an account whose address keeps characters unencoded opens unchanged', async () => {
  await app.page.locator('.support-link a').click();
  const links = await app.harness.waitForOpenedLinks();
  assert.equal(links.length, 1);
  const match = /^mailto:support@vpnnimo\.test\?subject=VPN%20Support%20-%20[0-9T%A-Z.-]+&body=(.*)$/.exec(links[0]);
  assert.ok(match, links[0]);
  assert.ok(match[1].includes("%0Aemail%2Fid%3A%20o'brien!~*_-.x%40vpnnimo.test%0A"), match[1]);
  assert.deepEqual(app.boxes, []);
});
