// The service stand-in as the page meets it: cross-origin requests from the app's own origin
// (a loopback http origin, as in the browser harness), with multipart bodies and the
// Authorization and UUID headers, pass the browser's CORS checks; a foreign origin's do not.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';

import { createServiceApp } from '../../../standin/service/lib/service-app.mjs';
import { launch } from './harness.mjs';

let browser;
let service;
let appOrigin;
let appServer;
let serviceUrl;

function listen(server) {
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));
}

before(async () => {
  browser = await launch();
  service = createServer(createServiceApp({ suffix: '.vpn.nimo.test' }));
  serviceUrl = `http://127.0.0.1:${await listen(service)}/`;
  appServer = createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end('<!doctype html><title>app</title>');
  });
  appOrigin = `http://127.0.0.1:${await listen(appServer)}`;
});
after(async () => {
  await browser?.close();
  service?.close();
  appServer?.close();
});

// Runs the sign-in and the server-list call the way the app's HTTP client sends them.
async function signInAndList(page, base) {
  return page.evaluate(async (base) => {
    const form = new FormData();
    form.append('email', 'demo@vpnnimo.test');
    form.append('password', 'demo-password');
    try {
      const token = await (await fetch(base + 'api/v1/user/token', { method: 'POST', headers: { UUID: 'device' }, body: form })).json();
      const list = await fetch(base + 'api/v1/vpn/groupbyuserid', {
        headers: { Authorization: 'Bearer ' + token.user.accessToken, UUID: 'device' },
      });
      const update = await fetch(base + 'api/v1/vpn/update/11', {
        method: 'POST',
        headers: { Authorization: 'Bearer ' + token.user.accessToken },
        body: new FormData(),
      });
      return { ok: true, signedIn: token.completed, listStatus: list.status, vpns: (await list.json()).vpns.length, updateStatus: update.status };
    } catch (error) {
      return { ok: false, error: String(error) };
    }
  }, base);
}

describe('service calls from a page', () => {
  test("the app's origin signs in, lists and reads failure statuses", async () => {
    const context = await browser.open({});
    try {
      await context.page.goto(appOrigin + '/');
      const outcome = await signInAndList(context.page, serviceUrl);
      assert.equal(outcome.ok, true, outcome.error);
      assert.deepEqual(
        [outcome.signedIn, outcome.listStatus, outcome.updateStatus],
        [true, 200, 403],
      );
      assert.ok(outcome.vpns > 0);
    } finally {
      await context.close();
    }
  });

  test('a foreign origin is stopped by the browser', async () => {
    const context = await browser.open({});
    try {
      // The harness page lives under http://adapter.test, which the stand-in does not grant.
      const outcome = await signInAndList(context.page, serviceUrl);
      assert.equal(outcome.ok, false);
      assert.match(outcome.error, /TypeError/);
    } finally {
      await context.close();
    }
  });
});
