// The service stand-in for the journeys, in the test's own process: the stand-in's fixture plus
// one account whose default server lies outside the VPN domain, which the host must refuse, and
// one whose e-mail address holds characters that URL encoding leaves as they are.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';

import { createServiceApp } from '../../../standin/service/lib/service-app.mjs';
import { defaultFixture } from '../../../standin/service/lib/fixture.mjs';
import { repoRoot } from './paths.mjs';

export const profile = JSON.parse(readFileSync(`${repoRoot}/context/profiles/local.json`, 'utf8'));

export const accounts = {
  demo: { email: 'demo@vpnnimo.test', password: 'demo-password' },
  expiring: { email: 'expiring@vpnnimo.test', password: 'expiring-password' },
  outside: { email: 'outside@vpnnimo.test', password: 'outside-password' },
  // An address with the characters that encodeURIComponent leaves as they are.
  quoted: { email: "o'brien!~*_-.x@vpnnimo.test", password: 'quoted-password' },
};

export const OUTSIDE_SERVER = 'gateway.elsewhere.example';

function journeyFixture(suffix) {
  const fixture = defaultFixture(suffix);
  const demo = fixture.accounts.find((account) => account.email === accounts.demo.email);
  const outsideRecord = {
    ...demo.vpns.find((vpn) => vpn.id === 11),
    id: 77,
    name: 'Elsewhere',
    server: OUTSIDE_SERVER,
    remoteId: OUTSIDE_SERVER,
    countryCode: 'us',
  };
  fixture.accounts.push({
    ...accounts.outside,
    vpnId: 77,
    vpns: [outsideRecord, ...demo.vpns.filter((vpn) => vpn.groupId === 2).map((vpn) => ({ ...vpn }))],
  });
  fixture.accounts.push({
    ...accounts.quoted,
    vpnId: 11,
    vpns: demo.vpns.filter((vpn) => vpn.groupId === 2).map((vpn) => ({ ...vpn })),
  });
  return fixture;
}

// The service address the front end was built with.
export const builtApiOrigin = new URL(profile['api-path']).origin;

// Starts a fresh stand-in (fresh fixture). The real window needs the port of the local profile's
// api-path; a browser can be pointed at any free port (0).
export async function startService({ port = 0 } = {}) {
  const fixture = journeyFixture(profile['vpn-server-suffix']);
  const server = createServer(createServiceApp({ suffix: profile['vpn-server-suffix'], fixture }));
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const listeningPort = server.address().port;
  return {
    origin: `http://127.0.0.1:${listeningPort}`,
    // Stops answering, as a service that went away: open connections are cut, new ones refused.
    stop: () => new Promise((resolve) => { server.closeAllConnections(); server.close(() => resolve()); }),
    // Answers again on the same address, with everything it held before.
    resume: () => new Promise((resolve, reject) => {
      server.once('error', reject);
      server.listen(listeningPort, '127.0.0.1', () => { server.off('error', reject); resolve(); });
    }),
    // The records the stand-in holds for an account now (stored and updated ones included).
    vpnsOf: (email) => fixture.accounts.find((account) => account.email === email).vpns,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(() => resolve()); }),
  };
}
