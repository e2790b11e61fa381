import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { FormError, parseForm } from '../lib/multipart.mjs';

// Encodes like a browser's FormData, through the platform's own encoder.
async function encoded(entries) {
  const data = new FormData();
  for (const [name, value] of entries) data.append(name, value);
  const request = new Request('http://x.invalid/', { method: 'POST', body: data });
  return { body: Buffer.from(await request.arrayBuffer()), type: request.headers.get('content-type') };
}

describe('form bodies', () => {
  const roundTrips = [
    ['plain fields in order', [['email', 'a@b.test'], ['password', 'secret']]],
    ['an empty value', [['password', '']]],
    ['line breaks and quotes in a value', [['password', 'a\r\n--b "c"\r\n']]],
    ['non-ASCII text', [['name', 'Zürich 東京 Москва']]],
    ['a repeated field', [['id', '1'], ['id', '2']]],
  ];
  for (const [name, entries] of roundTrips) {
    test(`multipart: ${name}`, async () => {
      const { body, type } = await encoded(entries);
      assert.deepEqual(parseForm(body, type), entries);
    });
  }

  test('url-encoded', () => {
    assert.deepEqual(parseForm(Buffer.from('a=1&b=x+y'), 'application/x-www-form-urlencoded'), [['a', '1'], ['b', 'x y']]);
  });

  test('no body at all', () => assert.deepEqual(parseForm(Buffer.alloc(0), ''), []));

  const broken = [
    ['no boundary', 'multipart/form-data', '--x\r\n'],
    ['boundary never appears', 'multipart/form-data; boundary=abc', 'hello'],
    ['part without closing boundary', 'multipart/form-data; boundary=abc',
      '--abc\r\nContent-Disposition: form-data; name="a"\r\n\r\nvalue'],
    ['part without a name', 'multipart/form-data; boundary=abc',
      '--abc\r\nContent-Disposition: form-data\r\n\r\nvalue\r\n--abc--'],
    ['json body', 'application/json', '{"a":1}'],
  ];
  for (const [name, type, body] of broken) {
    test(`refused: ${name}`, () => assert.throws(() => parseForm(Buffer.from(body), type), FormError));
  }
});
