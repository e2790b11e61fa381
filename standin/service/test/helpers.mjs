import { createServer } from 'node:http';

import { createServiceApp } from '../lib/service-app.mjs';

export const SUFFIX = '.vpn.nimo.test';

// Starts a stand-in on a free loopback port; `clock.now` can be moved to expire tokens.
export async function startService(options = {}) {
  const clock = { now: Date.now() };
  const server = createServer(createServiceApp({ suffix: SUFFIX, now: () => clock.now, ...options }));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}/`;
  return { base, clock, close: () => new Promise((resolve) => server.close(resolve)) };
}

export function form(entries) {
  const data = new FormData();
  for (const [name, value] of entries) data.append(name, value);
  return data;
}

export async function signIn(base, email = 'demo@vpnnimo.test', password = 'demo-password') {
  const response = await fetch(base + 'api/v1/user/token', {
    method: 'POST',
    headers: { UUID: 'test-device' },
    body: form([['email', email], ['password', password]]),
  });
  return response.json();
}
