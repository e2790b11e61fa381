// The settings both halves are built from must agree: the web build's api-path and support
// address, the native host's generated header, and the VPN domain the service stand-in's servers
// use, all come from the same context/profiles/<name>.json.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { countryTable, PROFILE_DIR, readProfile, reducedCountries } from './generate-sources.mjs';
import { defaultFixture } from '../../standin/service/lib/fixture.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webRoot = resolve(here, '..');
const repoRoot = resolve(webRoot, '..');
const profiles = readdirSync(PROFILE_DIR).filter((f) => f.endsWith('.json')).map((f) => f.slice(0, -5));

function generatedProfile(name) {
  const dir = mkdtempSync(join(tmpdir(), 'generated-'));
  try {
    execFileSync(process.execPath, [join(here, 'generate-sources.mjs')], {
      env: { ...process.env, VPN_NIMO_PROFILE: name, VPN_NIMO_GENERATED_DIR: dir },
    });
    const source = readFileSync(join(dir, 'service-profile.ts'), 'utf8');
    const value = (key) => JSON.parse(new RegExp(`^  ${key}: (".*"),$`, 'm').exec(source)[1]);
    return { apiPath: value('apiPath'), supportEmail: value('supportEmail'), vpnServerSuffix: value('vpnServerSuffix') };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function headerConstants(file) {
  const text = readFileSync(file, 'utf8');
  const constant = (name) => new RegExp(`${name} = "([^"]*)";`).exec(text)[1];
  return {
    name: constant('name'),
    site: constant('site_url_prefix'),
    mail: constant('support_mail_prefix'),
    suffix: constant('vpn_server_suffix'),
  };
}

describe('shared service settings', () => {
  for (const name of profiles) {
    test(`profile ${name}: the web sources and the stand-in take its values`, () => {
      const profile = readProfile(name);
      assert.deepEqual(generatedProfile(name), {
        apiPath: profile['api-path'],
        supportEmail: profile['support-email'],
        vpnServerSuffix: profile['vpn-server-suffix'],
      });
      for (const account of defaultFixture(profile['vpn-server-suffix']).accounts) {
        for (const vpn of account.vpns) assert.ok(vpn.server.endsWith(profile['vpn-server-suffix']), vpn.server);
      }
    });
  }

  test('a profile name that leaves the profile folder is refused', () => {
    for (const bad of ['../package', 'local.json', '', 'a/b']) assert.throws(() => readProfile(bad));
  });

  // The native host's header, as CMake generated it in a build directory.
  const buildDirs = [process.env.NIMO_BUILD_DIR, join(repoRoot, 'build')].filter(Boolean);
  const header = buildDirs.map((dir) => join(dir, 'generated', 'service_profile.h')).find(existsSync);
  test('the native host was built from the same values', { skip: header ? false : 'no native build yet' }, () => {
    const constants = headerConstants(header);
    const profile = readProfile(constants.name);
    assert.deepEqual(constants, {
      name: constants.name,
      site: profile['api-path'],
      mail: 'mailto:' + profile['support-email'],
      suffix: profile['vpn-server-suffix'],
    });
  });

  // The built bundle carries the values of the profile it was built for (make web leaves a stamp).
  const dist = join(webRoot, 'dist');
  const stamp = existsSync(dist) ? readdirSync(dist).find((f) => f.startsWith('.built-')) : undefined;
  const mainJs = join(dist, 'web', 'browser', 'main.js');
  test('the web build carries the same values', { skip: stamp && existsSync(mainJs) ? false : 'no web build yet' }, () => {
    const profile = readProfile(stamp.slice('.built-'.length));
    const bundle = readFileSync(mainJs, 'utf8');
    assert.ok(bundle.includes(JSON.stringify(profile['api-path'])), 'api-path');
    assert.ok(bundle.includes(JSON.stringify(profile['support-email'])), 'support e-mail');
    for (const other of profiles.filter((p) => p !== stamp.slice('.built-'.length))) {
      assert.ok(!bundle.includes(JSON.stringify(readProfile(other)['api-path'])), `no api-path of ${other}`);
    }
  });
});

test('the packed country table unpacks to every country, names with commas and accents included', async () => {
  const all = reducedCountries();
  const generated = readFileSync(join(webRoot, 'src', 'app', 'generated', 'countries.ts'), 'utf8');
  const { transform } = await import('esbuild');
  const { code } = await transform(generated, { loader: 'ts', format: 'cjs' });
  const module = { exports: {} };
  Function('module', 'exports', code)(module, module.exports);
  assert.deepEqual(module.exports.countries, all);
  assert.ok(all.some(({ name }) => name.common.includes(',')) && all.some(({ name }) => /[^\x00-\x7f]/.test(name.common)));
  assert.throws(() => countryTable([{ cca2: 'XX', name: { common: 'A|B' } }]), /cannot be packed/);
});
