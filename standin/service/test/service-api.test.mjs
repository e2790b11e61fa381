import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { FLAG_CODES } from '../lib/fixture.mjs';
import { SUFFIX, form, signIn, startService } from './helpers.mjs';

let service;
before(async () => {
  service = await startService();
});
after(() => service.close());

function authorized(token, withUuid = true) {
  return { Authorization: `Bearer ${token}`, ...(withUuid ? { UUID: 'test-device' } : {}) };
}

describe('sign-in', () => {
  const cases = [
    { name: 'right password', email: 'demo@vpnnimo.test', password: 'demo-password', completed: true },
    { name: 'e-mail in other case', email: 'DEMO@vpnnimo.test', password: 'demo-password', completed: true },
    { name: 'wrong password', email: 'demo@vpnnimo.test', password: 'demo-passwor', completed: false },
    { name: 'empty password', email: 'demo@vpnnimo.test', password: '', completed: false },
    { name: 'unknown account', email: 'nobody@vpnnimo.test', password: 'demo-password', completed: false },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const reply = await signIn(service.base, c.email, c.password);
      assert.equal(reply.completed, c.completed);
      if (c.completed) {
        assert.equal(reply.user.email, 'demo@vpnnimo.test');
        assert.equal(reply.user.passwordText, 'demo-password');
        assert.equal(typeof reply.user.accessToken, 'string');
        assert.equal(reply.user.vpnId, 11);
      } else {
        assert.equal(reply.user, undefined);
      }
    });
  }

  test('without the device id header is refused', async () => {
    const response = await fetch(service.base + 'api/v1/user/token', {
      method: 'POST',
      body: form([['email', 'demo@vpnnimo.test'], ['password', 'demo-password']]),
    });
    assert.equal(response.status, 400);
  });
});

describe('server list', () => {
  test('holds servers of groups 1, 2 and 4 that the host would admit, with shipped flags', async () => {
    const { user } = await signIn(service.base);
    const response = await fetch(service.base + 'api/v1/vpn/groupbyuserid', { headers: authorized(user.accessToken) });
    assert.equal(response.status, 200);
    const reply = await response.json();
    assert.equal(reply.user.email, user.email);
    assert.deepEqual([...new Set(reply.vpns.map((vpn) => vpn.groupId))].sort(), [1, 2, 4]);
    for (const vpn of reply.vpns) {
      assert.ok(vpn.server.endsWith(SUFFIX), vpn.server);
      assert.ok(FLAG_CODES.includes(vpn.countryCode), vpn.countryCode);
    }
    assert.ok(reply.vpns.some((vpn) => vpn.id === reply.user.vpnId));
  });

  const refusals = [
    { name: 'no Authorization', headers: { UUID: 'd' }, status: 401 },
    { name: 'unknown token', headers: { UUID: 'd', Authorization: 'Bearer nope' }, status: 401 },
    { name: 'empty bearer', headers: { UUID: 'd', Authorization: 'Bearer ' }, status: 401 },
  ];
  for (const c of refusals) {
    test(`refused with ${c.name}`, async () => {
      const response = await fetch(service.base + 'api/v1/vpn/groupbyuserid', { headers: c.headers });
      assert.equal(response.status, c.status);
      assert.equal((await response.json()).completed, false);
    });
  }

  test('an expired token is refused', async () => {
    const { user } = await signIn(service.base);
    service.clock.now += 3601 * 1000;
    const response = await fetch(service.base + 'api/v1/vpn/groupbyuserid', { headers: authorized(user.accessToken) });
    assert.equal(response.status, 401);
  });

  test('an account whose tokens expire at once signs in but cannot list', async () => {
    const { completed, user } = await signIn(service.base, 'expiring@vpnnimo.test', 'expiring-password');
    assert.equal(completed, true);
    const response = await fetch(service.base + 'api/v1/vpn/groupbyuserid', { headers: authorized(user.accessToken) });
    assert.equal(response.status, 401);
  });

  test('an account without records gets an empty list', async () => {
    const { user } = await signIn(service.base, 'empty@vpnnimo.test', 'empty-password');
    const reply = await (await fetch(service.base + 'api/v1/vpn/groupbyuserid', { headers: authorized(user.accessToken) })).json();
    assert.deepEqual(reply.vpns, []);
  });
});

describe('default server', () => {
  test('moves the account default and answers with the user', async () => {
    const { user } = await signIn(service.base, 'second@vpnnimo.test', 'second-password');
    const post = (id) =>
      fetch(service.base + 'api/v1/user/default-vpn', {
        method: 'POST',
        headers: authorized(user.accessToken),
        body: form([['vpn_id', String(id)]]),
      });
    const reply = await (await post(14)).json();
    assert.deepEqual([reply.completed, reply.user.vpnId], [true, 14]);
    const again = await signIn(service.base, 'second@vpnnimo.test', 'second-password');
    assert.equal(again.user.vpnId, 14);
    assert.equal((await post(999)).status, 422);
  });
});

describe('user-defined profiles', () => {
  async function call(token, path, entries, withUuid = true) {
    const response = await fetch(service.base + path, {
      method: 'POST',
      headers: authorized(token, withUuid),
      body: form(entries),
    });
    return { status: response.status, reply: await response.json() };
  }

  test('store, update without device id, and delete', async () => {
    const { user } = await signIn(service.base);
    const stored = await call(user.accessToken, 'api/v1/vpn/store', [
      ['name', 'Home'],
      ['type_id', '1'],
      ['server', 'home' + SUFFIX],
      ['user_authentication', '2'],
      ['username', 'me'],
      ['rsa_securid', '0'],
      ['password', 'p@ss "word"\r\nline two'],
      ['proxy_status', '2'],
      ['proxy_port', '3128'],
    ]);
    assert.equal(stored.status, 200);
    const home = stored.reply.vpns.at(-1);
    assert.deepEqual(
      [home.groupId, home.name, home.server, home.password, home.rsaSecurid, home.vpnProxy.status, home.vpnProxy.port],
      [1, 'Home', 'home' + SUFFIX, 'p@ss "word"\r\nline two', 0, 2, '3128'],
    );

    const updated = await call(user.accessToken, `api/v1/vpn/update/${home.id}`, [
      ['name', 'Home 2'],
      ['country_code', 'DE'],
      ['country', 'Germany'],
    ], false);
    assert.equal(updated.status, 200);
    const changed = updated.reply.vpns.find((vpn) => vpn.id === home.id);
    assert.deepEqual([changed.name, changed.countryCode, changed.server], ['Home 2', 'de', 'home' + SUFFIX]);

    const deleted = await call(user.accessToken, 'api/v1/vpn/delete', [['id', String(home.id)]]);
    assert.equal(deleted.reply.completed, true);
    assert.ok(!deleted.reply.vpns.some((vpn) => vpn.id === home.id));
  });

  const refusals = [
    { name: 'updating a service server', path: 'api/v1/vpn/update/11', entries: [['name', 'x']], status: 403 },
    { name: 'deleting a service server', path: 'api/v1/vpn/delete', entries: [['id', '12']], status: 403 },
    { name: 'deleting an unknown record', path: 'api/v1/vpn/delete', entries: [['id', '424242']], status: 404 },
    { name: 'storing without a server', path: 'api/v1/vpn/store', entries: [['name', 'x']], status: 422 },
    { name: 'a number field holding text', path: 'api/v1/vpn/store', entries: [['name', 'x'], ['server', 'y'], ['type_id', 'one']], status: 422 },
  ];
  for (const c of refusals) {
    test(`refuses ${c.name}`, async () => {
      const { user } = await signIn(service.base);
      const { status, reply } = await call(user.accessToken, c.path, c.entries);
      assert.deepEqual([status, reply.completed], [c.status, false]);
    });
  }
});

describe('requests outside the API', () => {
  const cases = [
    { name: 'site page', method: 'GET', path: 'privacy', status: 200, type: 'text/html' },
    { name: 'register page', method: 'GET', path: 'register', status: 200, type: 'text/html' },
    { name: 'unknown path', method: 'GET', path: 'api/v1/nothing', status: 404, type: 'application/json' },
    { name: 'wrong method', method: 'GET', path: 'api/v1/user/token', status: 405, type: 'application/json' },
    { name: 'update without id', method: 'POST', path: 'api/v1/vpn/update/', status: 404, type: 'application/json' },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const response = await fetch(service.base + c.path, { method: c.method });
      assert.equal(response.status, c.status);
      assert.ok(response.headers.get('content-type').startsWith(c.type));
    });
  }

  test('an unreadable form body is a failure status', async () => {
    const response = await fetch(service.base + 'api/v1/user/token', {
      method: 'POST',
      headers: { UUID: 'd', 'Content-Type': 'multipart/form-data; boundary=xyz' },
      body: 'not a multipart body',
    });
    assert.equal(response.status, 400);
  });

  test('an oversized body is refused', async () => {
    const response = await fetch(service.base + 'api/v1/user/token', {
      method: 'POST',
      headers: { UUID: 'd' },
      body: form([['email', 'x'.repeat(2 * 1024 * 1024)], ['password', 'y']]),
    }).catch((error) => ({ status: 'reset', error }));
    assert.ok(response.status === 413 || response.status === 'reset');
  });
});

describe('live fixture', () => {
  test('changes made through the API show in the fixture the service was started with', async () => {
    const { defaultFixture } = await import('../lib/fixture.mjs');
    const fixture = defaultFixture(SUFFIX);
    const own = await startService({ fixture });
    try {
      const { user } = await signIn(own.base);
      const headers = { Authorization: `Bearer ${user.accessToken}`, UUID: 'd' };
      await fetch(own.base + 'api/v1/user/default-vpn', { method: 'POST', headers, body: form([['vpn_id', '12']]) });
      await fetch(own.base + 'api/v1/vpn/delete', { method: 'POST', headers, body: form([['id', '101']]) });
      const demo = fixture.accounts.find((a) => a.email === 'demo@vpnnimo.test');
      assert.equal(demo.vpnId, 12);
      assert.ok(!demo.vpns.some((vpn) => vpn.id === 101));
    } finally {
      await own.close();
    }
  });
});
