// Benchmarks of the real window (not tests; they print numbers): from the program's process start
// to the sign-in screen being interactive, as the median of 10 starts under Xvfb, and the memory
// of the host with its web processes after sign-in. Run inside scripts/test-session.sh with the
// service stand-in's port free: `node web/e2e/bench/window-startup.bench.mjs`.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { programTree } from '../lib/processes.mjs';
import { accounts, profile, startService } from '../lib/service.mjs';
import { newSession, startDriver } from '../lib/webdriver.mjs';

const appBinary = join(process.env.NIMO_AUTOMATION_BUILD_DIR ?? 'build/automation', 'bin', 'vpn-nimo');
const RUNS = Number(process.env.NIMO_BENCH_RUNS ?? 10);
const ticksPerSecond = 100; // USER_HZ on Linux
const bootTime = Number(/btime (\d+)/.exec(readFileSync('/proc/stat', 'utf8'))[1]) * 1000;

function memoryKiB(pid, field) {
  const text = readFileSync(`/proc/${pid}/${field === 'Pss' ? 'smaps_rollup' : 'status'}`, 'utf8');
  return Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] ?? 0);
}

const signInReady = `return location.hash === '#/login' && !!document.querySelector('#remember-password-row')
  && !document.querySelector('#vpn-busy-overlay.visible');`;

const service = await startService({ port: Number(new URL(profile['api-path']).port) });
const driver = await startDriver({ env: process.env });
const startups = [];
let memory;
try {
  for (let run = 1; run <= RUNS; run += 1) {
    const session = await newSession(driver.url, { binary: appBinary, args: ['--automation'] });
    // Polled closely; the driver's round trip (a few ms) bounds the precision.
    for (;;) {
      if (await session.execute(signInReady)) break;
    }
    const ready = Date.now();
    const [host] = programTree(appBinary);
    const started = bootTime + (host.start * 1000) / ticksPerSecond;
    startups.push(ready - started);

    if (run === RUNS) {
      await session.type('.input-box input[type="email"]', accounts.demo.email);
      await session.type('.input-box input:is([type="password"], [type="text"])', accounts.demo.password);
      await session.click('.login-btn');
      await session.waitFor(`return location.hash.startsWith('#/tabs') && !!document.querySelector('.connect-card')
        && !document.querySelector('#global-loader .ios-loader');`, 'the Main card');
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const tree = programTree(appBinary);
      memory = tree.map((p) => ({ exe: p.exe.split('/').pop(), rssKiB: memoryKiB(p.pid, 'VmRSS'), pssKiB: memoryKiB(p.pid, 'Pss') }));
    }
    await session.close().catch(() => {});
  }
} finally {
  await driver.stop();
  await service.close();
}

const sorted = [...startups].sort((a, b) => a - b);
const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
console.log(`process start -> sign-in interactive: median ${Math.round(median)} ms over ${RUNS} starts (${sorted.map(Math.round).join(', ')})`);
const total = (key) => memory.reduce((sum, p) => sum + p[key], 0);
for (const p of memory) console.log(`  ${p.exe}: RSS ${(p.rssKiB / 1024).toFixed(1)} MiB, PSS ${(p.pssKiB / 1024).toFixed(1)} MiB`);
console.log(`host and web processes after sign-in: RSS ${(total('rssKiB') / 1024).toFixed(1)} MiB, PSS ${(total('pssKiB') / 1024).toFixed(1)} MiB`);
