import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { originAllowed } from '../lib/cors.mjs';
import { startService } from './helpers.mjs';

describe('origins granted', () => {
  const cases = [
    ['nimo://app', true],
    ['nimo://localhost', true],
    ['http://127.0.0.1:4200', true],
    ['http://localhost:8080', true],
    ['http://127.0.0.1', true],
    ['https://evil.test', false],
    ['http://127.0.0.1.evil.test', false],
    ['http://localhost.evil.test:80', false],
    ['null', false],
    ['', false],
    [undefined, false],
  ];
  for (const [origin, allowed] of cases) {
    test(`${origin}`, () => assert.equal(originAllowed(origin), allowed));
  }
  test('an extra origin named at start', () => assert.equal(originAllowed('https://app.test', ['https://app.test']), true));
});

describe('preflight', () => {
  let service;
  before(async () => {
    service = await startService();
  });
  after(() => service.close());

  async function preflight(origin) {
    return fetch(service.base + 'api/v1/vpn/groupbyuserid', {
      method: 'OPTIONS',
      headers: {
        Origin: origin,
        'Access-Control-Request-Method': 'GET',
        'Access-Control-Request-Headers': 'authorization,uuid',
      },
    });
  }

  test('grants the app origin Authorization and UUID', async () => {
    const response = await preflight('nimo://app');
    assert.equal(response.status, 204);
    assert.equal(response.headers.get('access-control-allow-origin'), 'nimo://app');
    const headers = response.headers.get('access-control-allow-headers').toLowerCase();
    assert.ok(headers.includes('authorization') && headers.includes('uuid'));
    assert.ok(response.headers.get('access-control-allow-methods').includes('POST'));
  });

  test('refuses a foreign origin', async () => {
    const response = await preflight('https://evil.test');
    assert.equal(response.status, 403);
    assert.equal(response.headers.get('access-control-allow-origin'), null);
  });

  test('failure answers carry the grant too, so the page can read them', async () => {
    const response = await fetch(service.base + 'api/v1/vpn/groupbyuserid', {
      headers: { Origin: 'http://127.0.0.1:4200', UUID: 'd' },
    });
    assert.equal(response.status, 401);
    assert.equal(response.headers.get('access-control-allow-origin'), 'http://127.0.0.1:4200');
  });
});
