// Starts the browser harness (bin/vpn-nimo-browser-harness of the build) with a phone book of its
// own and the journeys' stand-in link opener on PATH, and reads back what the host did.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

import { buildDir, e2eDir } from './paths.mjs';
import { linesOf, linesOnceWritten, phonebookFolder, profileStatesIn, textOf } from './standin-files.mjs';

// Waits for the program's "listening on URL" line.
export function waitForListening(child, what) {
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    const fail = (why) => reject(new Error(`${what}: ${why}`));
    child.once('exit', (code) => fail(`exited with ${code} before listening`));
    child.once('error', (error) => fail(error.message));
    lines.on('line', (line) => {
      const match = /^listening on (http:\/\/127\.0\.0\.1:\d+)\/$/.exec(line);
      if (match) resolve(match[1]);
    });
  });
}

export async function startHarness({ env = {} } = {}) {
  const program = join(buildDir, 'bin', 'vpn-nimo-browser-harness');
  const work = mkdtempSync(join(tmpdir(), 'nimo-journey-'));
  const opened = join(work, 'opened.log');
  const child = spawn(program, ['--port', '0'], {
    env: {
      ...process.env,
      APPDATA: join(work, 'AppData', 'Roaming'),
      PATH: `${e2eDir}/bin:${process.env.PATH}`,
      NIMO_JOURNEY_OPENED_LOG: opened,
      ...env,
    },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const origin = await waitForListening(child, program);
  const pbkFolder = phonebookFolder(join(work, 'AppData', 'Roaming'));
  return {
    origin,
    // Addresses the host handed to the desktop's link opener, in order.
    openedLinks: () => linesOf(opened),
    // The same, once the opener has written at least `count` of them (or after five seconds).
    waitForOpenedLinks: (count = 1) => linesOnceWritten(opened, count),
    // The phone book's profiles and their connection states, as the VPN stand-in keeps them.
    profileStates: () => profileStatesIn(pbkFolder),
    phonebookText: () => textOf(join(pbkFolder, 'rasphone.pbk')),
    close: async () => {
      if (child.exitCode === null) {
        const exited = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGTERM');
        await exited;
      }
      rmSync(work, { recursive: true, force: true });
    },
  };
}
