// Runs the bridge adapter in real Chromium against a fake host bridge. Every page gets a fresh
// browser context (fresh web storage) and is served from memory under http://adapter.test/.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const adapterSource = readFileSync(resolve(here, '../../public/external.js'), 'utf8');
// The adapter's overlay and remember-row rules live in the page's one style element.
const pageHtml = readFileSync(resolve(here, '../../src/index.html'), 'utf8');
const adapterStyles = /<style>([\s\S]*?)<\/style>/.exec(pageHtml)[1];
export const ORIGIN = 'http://adapter.test';

export const LOGIN_FORM = `
  <div class="login">
    <div class="input-box"><input type="email" id="email"></div>
    <div class="input-box"><input type="password" id="password"></div>
    <button class="login-btn" type="button">Login</button>
  </div>`;

export async function launch() {
  // Playwright gives every launch a fresh, temporary user-data directory.
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: [
      '--headless=new',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  return {
    open: (options) => openPage(browser, options),
    close: () => browser.close(),
  };
}

// The fake bridge: records every call, and answers each command from `replies`
// ({ value } resolves, { error } rejects, "pending" waits for the test to settle it).
function fakeHostScript({ host, replies, storage, session }) {
  return `
    (() => {
      const seed = ${JSON.stringify({ storage, session })};
      if (!sessionStorage.getItem('__seeded')) {
        for (const [k, v] of Object.entries(seed.storage || {})) localStorage.setItem(k, v);
        for (const [k, v] of Object.entries(seed.session || {})) sessionStorage.setItem(k, v);
        sessionStorage.setItem('__seeded', '1');
      }
      window.__calls = [];
      window.__pending = [];
      window.__replies = ${JSON.stringify(replies)};
      window.__events = [];
      window.__errors = [];
      window.addEventListener('unhandledrejection', (e) => window.__errors.push(String(e.reason)));
      window.addEventListener('error', (e) => window.__errors.push(String(e.message)));
      document.addEventListener('deviceready', (e) =>
        window.__events.push({ type: 'deviceready', bubbles: e.bubbles, cancelable: e.cancelable,
                               pendingCalls: window.__pending.length }));
      window.addEventListener('isConnectedEvent', (e) =>
        window.__events.push({ type: 'isConnectedEvent', detail: e.detail,
                               stored: localStorage.getItem('isConnected') }));
      if (${JSON.stringify(host)} !== 'none') {
        window.__HOST__ = { core: { invoke(command, args) {
          window.__calls.push({ command, args: JSON.parse(JSON.stringify(args === undefined ? null : args)) });
          const reply = Object.prototype.hasOwnProperty.call(window.__replies, command)
            ? window.__replies[command] : { value: null };
          if (reply === 'pending') {
            return new Promise((resolve, reject) => window.__pending.push({ command, resolve, reject }));
          }
          return 'error' in reply ? Promise.reject(new Error(reply.error)) : Promise.resolve(reply.value);
        } } };
      }
    })();`;
}

async function openPage(browser, { host = 'fake', replies = {}, storage = {}, session = {}, hash = '', body = '' } = {}) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const alerts = [];
  page.on('dialog', async (dialog) => {
    alerts.push(dialog.message());
    await dialog.accept();
  });
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await context.route(`${ORIGIN}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    if (path === '/external.js') {
      return route.fulfill({ contentType: 'text/javascript', body: adapterSource });
    }
    return route.fulfill({
      contentType: 'text/html',
      body: `<!doctype html><html lang="en"><head><meta charset="utf-8">
        <script src="external.js"></script><style>${adapterStyles}</style></head>
        <body>${body}</body></html>`,
    });
  });
  await page.addInitScript({ content: fakeHostScript({ host, replies, storage, session }) });
  await page.goto(`${ORIGIN}/index.html${hash}`);
  return {
    page,
    alerts,
    pageErrors,
    calls: () => page.evaluate(() => window.__calls),
    events: () => page.evaluate(() => window.__events),
    errors: () => page.evaluate(() => window.__errors),
    clearRecords: () => page.evaluate(() => {
      window.__calls.length = 0;
      window.__events.length = 0;
    }),
    // Settles the oldest pending call of `command`.
    settle: (command, outcome) =>
      page.evaluate(
        ([command, outcome]) => {
          const index = window.__pending.findIndex((p) => p.command === command);
          if (index < 0) throw new Error(`no pending ${command}`);
          const [pending] = window.__pending.splice(index, 1);
          if ('error' in outcome) pending.reject(new Error(outcome.error));
          else pending.resolve(outcome.value);
        },
        [command, outcome],
      ),
    overlay: () =>
      page.evaluate(() => {
        const overlay = document.getElementById('vpn-busy-overlay');
        if (!overlay) return null;
        return {
          visible: overlay.classList.contains('visible'),
          shown: getComputedStyle(overlay).display !== 'none',
          text: overlay.querySelector('.vpn-busy-message').textContent,
          parentIsBody: overlay.parentElement === document.body,
          structure: [...overlay.querySelectorAll('*')].map((e) => e.className),
        };
      }),
    // Waits until the page-start overlay has gone and forgets what the start recorded.
    settledStart: async () => {
      await page.waitForFunction(() => {
        const overlay = document.getElementById('vpn-busy-overlay');
        return overlay && !overlay.classList.contains('visible');
      });
      await page.evaluate(() => {
        window.__calls.length = 0;
        window.__events.length = 0;
      });
    },
    close: () => context.close(),
  };
}

// Calls cordova.exec in the page and resolves with which callback ran and with what.
export function execInPage(page, action, args, { throwInSuccess = false } = {}) {
  return page.evaluate(
    ([action, args, throwInSuccess]) =>
      new Promise((resolve) => {
        const outcome = { success: [], failure: [] };
        window.cordova.exec(
          (value) => {
            outcome.success.push(value);
            if (throwInSuccess) throw new Error('callback failed');
            setTimeout(() => resolve(outcome), 20);
          },
          (text) => {
            outcome.failure.push(text);
            setTimeout(() => resolve(outcome), 20);
          },
          'MessageTunnelPlugin',
          action,
          args,
        );
        // Calls that stay pending resolve with what has happened so far.
        setTimeout(() => resolve(outcome), 400);
      }),
    [action, args, throwInSuccess],
  );
}
