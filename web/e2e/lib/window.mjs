// One start of the application's own window under WebKitGTK's WebDriver: the program built with
// automation allowed, with a phone book of its own and, through `env`, the VPN stand-in's test
// switches. The service stand-in must already listen on the port the program was built with.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { e2eDir, screenshotDir } from './paths.mjs';
import { linesOnceWritten, phonebookFolder, profileStatesIn } from './standin-files.mjs';
import { newSession, startDriver } from './webdriver.mjs';

export const appBinary = join(process.env.NIMO_AUTOMATION_BUILD_DIR ?? '', 'bin', 'vpn-nimo');

export const idle = `return !document.querySelector('#vpn-busy-overlay.visible') && !document.querySelector('#global-loader .ios-loader');`;
export const cardState = `const card = document.querySelector('.connect-card');
  return card && { glyph: card.querySelector('.connect-btn').textContent.trim(),
    title: card.querySelector('.connect-title').textContent.trim(),
    status: card.querySelector('div.connect-text').textContent.trim(),
    server: card.querySelector('p.connect-text').textContent.trim() };`;

export function openWindow({ env = {} } = {}) {
  return startIn(mkdtempSync(join(tmpdir(), 'nimo-window-')), env);
}

// A start that fails takes the work folder with it.
async function startIn(work, env) {
  try {
    return await windowIn(work, env);
  } catch (error) {
    rmSync(work, { recursive: true, force: true });
    throw error;
  }
}

// The program started on the phone book and link log in `work`, which outlive the window when it
// is restarted and go with it when it is closed.
async function windowIn(work, env) {
  let driver;
  let session;
  try {
    driver = await startDriver({
      env: {
        ...process.env,
        APPDATA: join(work, 'AppData', 'Roaming'),
        PATH: `${e2eDir}/bin:${process.env.PATH}`,
        NIMO_JOURNEY_OPENED_LOG: join(work, 'opened.log'),
        ...env,
      },
    });
    session = await newSession(driver.url, { binary: appBinary, args: ['--automation'] });
  } catch (error) {
    await driver?.stop();
    throw error;
  }
  const end = async () => {
    await session.close().catch(() => {});
    await driver.stop();
  };
  return {
    session,
    // The addresses the desktop's link opener was asked to open, in order, once it has written at
    // least `count` of them (or after five seconds).
    waitForOpenedLinks: (count = 1) => linesOnceWritten(join(work, 'opened.log'), count),
    // The VPN stand-in's connection states beside the phone book, by profile name.
    profileStates: () => profileStatesIn(phonebookFolder(join(work, 'AppData', 'Roaming'))),
    async shot(name) {
      mkdirSync(screenshotDir, { recursive: true });
      // The window paints a moment after the DOM has changed.
      await new Promise((resolve) => setTimeout(resolve, 300));
      writeFileSync(join(screenshotDir, `${name}.png`), await session.screenshot());
    },
    // Closes the window, which ends the program, and starts it again on the same phone book, as
    // a user who closes the app and opens it later. Gives the new window; this one is gone.
    async restart() {
      await end();
      return startIn(work, env);
    },
    async close() {
      await end();
      rmSync(work, { recursive: true, force: true });
    },
  };
}
