// Benchmark of the cold start (numbers, never a verdict): from starting the program to the page's
// DOMContentLoaded reaching it, for the real host (build/bench/cold-start-host) against a plain
// WebKitGTK view loading the same built files from disk, without and with WebKit's web process
// sandbox. The three start in turn, round after round, so a drift of the machine's speed falls on
// all of them; each prints the moment the event reached it on the monotonic clock, which is the
// clock this script reads when it starts them, so the teardown after the event is not counted.
// Run inside scripts/test-session.sh: `node web/e2e/bench/cold-start.bench.mjs [ROUNDS]`.
import { spawn } from 'node:child_process';
import { resolve } from 'node:path';

const buildDir = process.env.NIMO_BUILD_DIR ?? 'build';
const files = resolve('web/dist/web/browser');
const rounds = Number(process.argv[2] ?? 20);
const programs = {
  host: [`${buildDir}/bench/cold-start-host`],
  'plain view': [`${buildDir}/bench/cold-start-plain-webview`, files],
  'plain view, sandboxed': [`${buildDir}/bench/cold-start-plain-webview`, '--sandbox', files],
};

// Milliseconds from the start to the event, as the program reports it.
function timeToEvent(argv) {
  return new Promise((done, fail) => {
    const started = process.hrtime.bigint();
    const child = spawn(argv[0], argv.slice(1), { stdio: ['ignore', 'pipe', 'ignore'] });
    let out = '';
    child.stdout.on('data', (chunk) => (out += chunk));
    child.on('error', fail);
    child.on('close', (code) => {
      const at = /^dom-content-loaded (\d+)$/m.exec(out);
      if (!at)
        return fail(new Error(`${argv[0]} ended (${code}) without reaching DOMContentLoaded`));
      done(Number(BigInt(at[1]) * 1000n - started) / 1e6);
    });
  });
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const times = Object.fromEntries(Object.keys(programs).map((name) => [name, []]));
for (const name of Object.keys(programs)) await timeToEvent(programs[name]); // warm the caches
for (let round = 0; round < rounds; round += 1) {
  for (const [name, argv] of Object.entries(programs)) times[name].push(await timeToEvent(argv));
}
console.log(`cold start to DOMContentLoaded, median of ${rounds} rounds:`);
for (const [name, list] of Object.entries(times)) {
  console.log(
    `  ${name}: ${median(list).toFixed(0)} ms (${Math.min(...list).toFixed(0)}-${Math.max(...list).toFixed(0)})`,
  );
}
for (const yardstick of ['plain view', 'plain view, sandboxed']) {
  const ratios = times.host.map((ms, i) => ms / times[yardstick][i]);
  console.log(
    `  host against the ${yardstick}: ${median(ratios).toFixed(3)}x (median of the rounds' ratios)`,
  );
}
