// Benchmark of the real window's memory (numbers, never a verdict). In one run:
//  - the floor: a bare WebKitGTK window showing a one-line page (build/bench/memory-floor-webview,
//    same size and compositing policy as the host's window), with its web processes;
//  - the host with its web processes after sign-in, and the ratio of the two PSS figures;
//  - where each process's PSS lies (heap and other private memory, shared memory, libraries,
//    fonts), for both;
//  - the bridge round trip of a granted built-in query from the page;
//  - a long session (50 connects and disconnects, 100 tab switches): PSS growth and how many
//    window listeners the connection event has afterwards. It runs twice: first driven from
//    inside the page (one script clicks and waits, as the page sees a user's clicks), then by
//    WebDriver commands, each of which leaves some memory of its own in the web process.
// Both programs are started through WebKitWebDriver the same way. Run inside
// scripts/test-session.sh with the service stand-in's port free:
// `node web/e2e/bench/window-memory.bench.mjs`.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { e2eDir } from '../lib/paths.mjs';
import { programTree } from '../lib/processes.mjs';
import { accounts, profile, startService } from '../lib/service.mjs';
import { newSession, startDriver } from '../lib/webdriver.mjs';
import { idle } from '../lib/window.mjs';

const buildDir = process.env.NIMO_BUILD_DIR ?? 'build';
const appBinary = join(process.env.NIMO_AUTOMATION_BUILD_DIR ?? 'build/automation', 'bin', 'vpn-nimo');
const floorBinary = join(buildDir, 'bench', 'memory-floor-webview');
const CONNECTS = Number(process.env.NIMO_BENCH_CONNECTS ?? 50);
const TAB_SWITCHES = Number(process.env.NIMO_BENCH_TAB_SWITCHES ?? 100);
const ROUND_TRIPS = 500;
// Long enough for the web process's memory check (every 2 s) to have run once after a change.
const SETTLE_MS = 3000;

// One process's PSS in KiB, whole, by the kind of mapping it lies in and by mapping name.
function pssOf(pid) {
  const kinds = { private: 0, shared: 0, libraries: 0, fonts: 0, other: 0 };
  const byName = new Map();
  let name = '';
  let uss = 0;
  for (const line of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const mapping = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \d+\s*(.*)$/.exec(line);
    if (mapping) {
      name = mapping[1];
      continue;
    }
    const own = /^Private_(?:Clean|Dirty):\s+(\d+) kB/.exec(line);
    if (own) uss += Number(own[1]);
    const pss = /^Pss:\s+(\d+) kB/.exec(line);
    if (!pss) continue;
    const kib = Number(pss[1]);
    byName.set(name || '[anonymous]', (byName.get(name || '[anonymous]') ?? 0) + kib);
    if (name === '' || name.startsWith('[heap]') || name.startsWith('[stack') || name.startsWith('[anon')) kinds.private += kib;
    else if (/^\/(memfd:|dev\/shm|SYSV)|\(deleted\)$/.test(name)) kinds.shared += kib;
    else if (/\.(ttf|otf|ttc|pfb|woff2?)$/i.test(name)) kinds.fonts += kib;
    else if (/\.so[.\d]*$|\/bin\/|WebKit\w*Process$/.test(name)) kinds.libraries += kib;
    else kinds.other += kib;
  }
  const total = Object.values(kinds).reduce((a, b) => a + b, 0);
  const largest = [...byName].sort((a, b) => b[1] - a[1]).slice(0, 8);
  return { total, kinds, largest, uss };
}

function measure(binary) {
  const tree = programTree(binary);
  if (tree.length === 0) throw new Error(`${binary} is not running`);
  return tree.map((p) => {
    const rss = Number(/^VmRSS:\s+(\d+) kB/m.exec(readFileSync(`/proc/${p.pid}/status`, 'utf8'))?.[1] ?? 0);
    return { exe: p.exe.split('/').pop(), rss, ...pssOf(p.pid) };
  });
}

const mib = (kib) => (kib / 1024).toFixed(1);
const sum = (tree, key) => tree.reduce((n, p) => n + p[key], 0);

function print(label, tree) {
  console.log(`${label}: PSS ${mib(sum(tree, 'total'))} MiB, RSS ${mib(sum(tree, 'rss'))} MiB, private to the processes ${mib(sum(tree, 'uss'))} MiB`);
  for (const p of tree) {
    const kinds = Object.entries(p.kinds).map(([kind, kib]) => `${kind} ${mib(kib)}`).join(', ');
    console.log(`  ${p.exe}: PSS ${mib(p.total)} MiB (${kinds}), RSS ${mib(p.rss)} MiB`);
    if (process.env.NIMO_BENCH_MAPPINGS === '1') {
      for (const [name, kib] of p.largest) console.log(`    ${mib(kib)} MiB ${name}`);
    }
  }
}

// The bare view, started and measured the way the host is, then closed.
async function measureFloor(driver) {
  const session = await newSession(driver.url, { binary: floorBinary, args: ['--automation'] });
  await session.waitFor(`return document.readyState === 'complete' && !!document.querySelector('p');`, 'the one-line page');
  await settle();
  const tree = measure(floorBinary);
  await session.close().catch(() => {});
  return tree;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
const connectionListeners = `return typeof window.eventListeners === 'function' ? window.eventListeners('isConnectedEvent').length : null;`;

const work = mkdtempSync(join(tmpdir(), 'nimo-memory-'));
const service = await startService({ port: Number(new URL(profile['api-path']).port) });
const driver = await startDriver({
  env: { ...process.env, APPDATA: join(work, 'AppData', 'Roaming'), PATH: `${e2eDir}/bin:${process.env.PATH}` },
});
try {
  const floorBefore = await measureFloor(driver);

  const session = await newSession(driver.url, { binary: appBinary, args: ['--automation'] });
  await session.waitFor(`return location.hash === '#/login' && !!document.querySelector('#remember-password-row');`, 'the sign-in screen');
  await session.waitFor(idle, 'the start overlay to go');
  await session.type('.input-box input[type="email"]', accounts.demo.email);
  await session.type('.input-box input:is([type="password"], [type="text"])', accounts.demo.password);
  await session.click('.login-btn');
  await session.waitFor(`return location.hash.startsWith('#/tabs') && !!document.querySelector('.connect-card')
    && /\\S/.test(document.querySelector('.connect-card p.connect-text')?.textContent ?? '');`, 'the Main card');
  await session.waitFor(idle, 'the server list');
  await settle();
  const signedIn = measure(appBinary);

  const roundTrip = await session.execute(`return (async () => {
    const invoke = () => __HOST__.core.invoke('plugin:app|version', {});
    const reply = await invoke();
    const started = performance.now();
    for (let i = 0; i < ${ROUND_TRIPS}; i += 1) await invoke();
    return { reply, ms: (performance.now() - started) / ${ROUND_TRIPS} };
  })();`);

  const listenersBefore = await session.execute(connectionListeners);
  await session.execute(`return (async () => {
    const until = async (done, what) => {
      const deadline = Date.now() + 20000;
      while (!done()) {
        if (Date.now() > deadline) throw new Error('waited too long for ' + what);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    };
    const idle = () => { ${idle} };
    for (let i = 0; i < ${CONNECTS}; i += 1) {
      document.querySelector('.connect-card').click();
      await until(() => !!document.querySelector('.connect-btn.connected') && idle(), 'the connected card');
      document.querySelector('.connect-card').click();
      await until(() => !document.querySelector('.connect-btn.connected') && !document.querySelector('.pulse-wrapper.active') && idle(), 'the Ready card');
    }
    for (let i = 0; i < ${TAB_SWITCHES}; i += 1) {
      const tab = i % 2 === 0 ? 2 : 1;
      document.querySelectorAll('.tabs .tab')[tab - 1].click();
      await until(() => !!document.querySelector(tab === 1 ? 'app-main' : 'app-free'), 'tab ' + tab);
    }
    return true;
  })();`);
  await settle();
  const afterInPage = measure(appBinary);
  const listenersInPage = await session.execute(connectionListeners);

  for (let i = 0; i < CONNECTS; i += 1) {
    await session.click('.connect-card');
    await session.waitFor(`return !!document.querySelector('.connect-btn.connected');`, 'the connected card');
    await session.waitFor(idle, 'the overlay to go');
    await session.click('.connect-card');
    await session.waitFor(`return !document.querySelector('.connect-btn.connected') && !document.querySelector('.pulse-wrapper.active');`, 'the Ready card');
    await session.waitFor(idle, 'the overlay to go');
  }
  for (let i = 0; i < TAB_SWITCHES; i += 1) {
    const tab = i % 2 === 0 ? 2 : 1;
    await session.execute(`document.querySelectorAll('.tabs .tab')[${tab - 1}].click();`);
    await session.waitFor(`return !!document.querySelector('${tab === 1 ? 'app-main' : 'app-free'}');`, `tab ${tab}`);
  }
  await session.waitFor(idle, 'the page to settle');
  await settle();
  const after = measure(appBinary);
  const listenersAfter = await session.execute(connectionListeners);
  await session.close().catch(() => {});

  // The libraries' pages are shared with whatever else runs on the machine, which moves PSS;
  // the floor is taken on both sides of the host and the mean is the yardstick.
  const floorAfter = await measureFloor(driver);
  const floorPss = (sum(floorBefore, 'total') + sum(floorAfter, 'total')) / 2;
  print('bare view showing a one-line page, before the host', floorBefore);
  print('bare view showing a one-line page, after the host', floorAfter);
  print('host and web processes after sign-in', signedIn);
  console.log(`PSS after sign-in ${mib(sum(signedIn, 'total'))} MiB against the bare view's ${mib(floorPss)} MiB (mean of both): ${(sum(signedIn, 'total') / floorPss).toFixed(2)}x (+${mib(sum(signedIn, 'total') - floorPss)} MiB)`);
  const floorUss = (sum(floorBefore, 'uss') + sum(floorAfter, 'uss')) / 2;
  console.log(`memory private to the processes (no shared pages, so not moved by other programs): ${mib(sum(signedIn, 'uss'))} MiB against ${mib(floorUss)} MiB, +${mib(sum(signedIn, 'uss') - floorUss)} MiB`);
  console.log(`bridge round trip of plugin:app|version (reply ${JSON.stringify(roundTrip.reply)}): ${roundTrip.ms.toFixed(3)} ms, mean of ${ROUND_TRIPS}`);
  const anonymous = (tree) => tree.reduce((n, p) => n + p.kinds.private, 0);
  const growth = (label, from, to, listeners) =>
    console.log(`long session ${label}: PSS growth ${mib(sum(to, 'total') - sum(from, 'total'))} MiB (heap and other anonymous memory ${mib(anonymous(to) - anonymous(from))} MiB); window listeners for isConnectedEvent ${listenersBefore} after sign-in, ${listeners} at the end`);
  print(`after ${CONNECTS} connects and disconnects and ${TAB_SWITCHES} tab switches, driven in the page`, afterInPage);
  growth('driven in the page', signedIn, afterInPage, listenersInPage);
  print(`after the same again, driven by WebDriver commands`, after);
  growth('driven by WebDriver', afterInPage, after, listenersAfter);
} finally {
  await driver.stop();
  await service.close();
  rmSync(work, { recursive: true, force: true });
}
