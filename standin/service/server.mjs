#!/usr/bin/env node
// The VPN Nimo service stand-in: `node standin/service/server.mjs [--port N] [--profile NAME]
// [--allow-origin ORIGIN]...`. Listens on 127.0.0.1, by default at the port of the profile's
// api-path, and prints one line "listening on http://127.0.0.1:N/" once ready.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { createServiceApp } from './lib/service-app.mjs';

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

const { values } = parseArgs({
  options: {
    port: { type: 'string' },
    profile: { type: 'string', default: 'local' },
    'allow-origin': { type: 'string', multiple: true, default: [] },
  },
});

if (!/^[A-Za-z0-9_-]+$/.test(values.profile)) {
  console.error(`invalid profile name: ${values.profile}`);
  process.exit(2);
}
const profile = JSON.parse(readFileSync(join(repoRoot, 'context', 'profiles', `${values.profile}.json`), 'utf8'));
const port = Number(values.port ?? new URL(profile['api-path']).port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`invalid port: ${values.port}`);
  process.exit(2);
}

const server = createServer(
  createServiceApp({ suffix: profile['vpn-server-suffix'], extraOrigins: values['allow-origin'] }),
);
server.on('error', (error) => {
  console.error(`service stand-in: ${error.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`listening on http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
