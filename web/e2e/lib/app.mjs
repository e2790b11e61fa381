// One journey's world: a fresh service stand-in, a fresh harness and a fresh Chromium profile,
// with helpers that act on the page as a user does.
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';

import { startHarness } from './harness.mjs';
import { builtApiOrigin, startService } from './service.mjs';
import { screenshotDir } from './paths.mjs';

// The page's prompt after a failing service call, offering to restart the app.
export const RESTART_TEXT =
  'Connection problem detected. This may be caused by an internet issue or an expired login session. ' +
  'Please restart the app. If the problem continues, log out and sign in again.';

export const CHROMIUM_ARGS = [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export async function openApp({ harnessEnv = {} } = {}) {
  const service = await startService();
  const harness = await startHarness({ env: harnessEnv });
  const browser = await chromium.launch({
    executablePath: process.env.NIMO_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
  });
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  // The front end calls the service address it was built with; the journeys' own stand-in listens
  // on a free port, so nothing here depends on that port being free.
  await context.route(
    (url) => url.origin === builtApiOrigin,
    async (route) => {
      const url = service.origin + route.request().url().slice(builtApiOrigin.length);
      let response;
      try {
        response = await route.fetch({ url });
      } catch {
        // A stand-in that has stopped: the page sees the refused connection a browser would.
        await route.abort('connectionrefused');
        return;
      }
      await route.fulfill({ response });
    },
  );
  const page = await context.newPage();

  // Browser boxes (alert, confirm) are recorded in order and answered by `answerBoxes`.
  const boxes = [];
  let answer = () => true;
  page.on('dialog', async (box) => {
    boxes.push({ type: box.type(), message: box.message() });
    if (answer(box)) await box.accept();
    else await box.dismiss();
  });
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error));

  const app = {
    page,
    harness,
    service,
    boxes,
    pageErrors,
    answerBoxes(policy) {
      answer = policy;
    },
    async start() {
      await page.goto(`${harness.origin}/`);
      await app.waitForSignInScreen();
    },
    async waitForSignInScreen() {
      await page.waitForURL(/#\/login$/);
      await page.locator('#remember-password-row').waitFor();
      await app.waitUntilIdle();
    },
    // Holds every request `matches` picks until `release`, counting them; `unroute` stops
    // holding and counting.
    async holdRequests(matches) {
      const context = page.context();
      let release;
      const held = new Promise((resolve) => (release = resolve));
      const state = { sent: 0 };
      const handler = async (route) => {
        state.sent += 1;
        await held;
        await route.fallback();
      };
      await context.route(matches, handler);
      return {
        get sent() {
          return state.sent;
        },
        release,
        unroute: () => context.unroute(matches, handler),
      };
    },
    // Neither the busy overlay nor the spinner dialog is showing.
    async waitUntilIdle() {
      await page.waitForFunction(
        () => !document.querySelector('#vpn-busy-overlay.visible') && !document.querySelector('#global-loader .ios-loader'),
      );
    },
    emailInput: () => page.locator('.input-box input[type="email"]'),
    passwordInput: () => page.locator('.input-box input:is([type="password"], [type="text"])'),
    rememberBox: () => page.locator('#remember-password'),
    async typeSignIn(email, password) {
      await app.emailInput().fill(email);
      await app.passwordInput().fill(password);
    },
    async signIn({ email, password }) {
      await app.typeSignIn(email, password);
      await page.locator('.login-btn').click();
      await app.waitForMainCard();
    },
    async waitForMainCard() {
      await page.waitForURL(/#\/tabs/);
      await page.locator('.connect-card').waitFor();
      await app.waitUntilIdle();
      await page.waitForFunction(() => /\S/.test(document.querySelector('.connect-card p.connect-text')?.textContent ?? ''));
    },
    card: () => page.locator('.connect-card'),
    async cardState() {
      return page.evaluate(() => {
        const card = document.querySelector('.connect-card');
        return {
          glyph: card.querySelector('.connect-btn').textContent.trim(),
          title: card.querySelector('.connect-title').textContent.trim(),
          status: card.querySelector('div.connect-text').textContent.trim(),
          server: card.querySelector('p.connect-text').textContent.trim(),
          flag: card.querySelector('p.connect-text span').className,
          pulsing: card.querySelector('.pulse-wrapper').classList.contains('active'),
        };
      });
    },
    async overlayText() {
      return page.evaluate(() => {
        const overlay = document.querySelector('#vpn-busy-overlay.visible');
        return overlay ? overlay.querySelector('.vpn-busy-message').textContent : null;
      });
    },
    async openTab(number) {
      await page.locator('.tabs .tab').nth(number - 1).click();
    },
    // The second tab, once its server list is drawn.
    async openServerList() {
      await app.openTab(2);
      await page.locator('.server-row').first().waitFor();
    },
    // The server list's row of the server called `name`.
    serverRow: (name) => page.locator('.server-row').filter({ has: page.locator('.server-name', { hasText: name }) }),
    // The yes/no question of the confirmation dialog.
    question: () => page.locator('.ios-alert').filter({ has: page.locator('.info.ios-alert-icon') }),
    async answerQuestion(yes) {
      const question = app.question();
      await question.getByRole('button', { name: yes ? /^(Yes|Ja|Да|Da|是)$/ : /^(No|Nein|Нет|Ne|否)$/ }).click();
      await question.waitFor({ state: 'detached' });
    },
    // The message dialog (a title, a message and one Ok button).
    message: () => page.locator('.ios-alert').filter({ has: page.locator('.error.ios-alert-icon') }),
    shotPath(name) {
      mkdirSync(screenshotDir, { recursive: true });
      return `${screenshotDir}/${name}.png`;
    },
    async shot(name) {
      await page.screenshot({ path: app.shotPath(name) });
    },
    async waitForBox(count) {
      const deadline = Date.now() + 10_000;
      while (boxes.length < count) {
        if (Date.now() > deadline) throw new Error(`expected ${count} browser boxes, saw ${JSON.stringify(boxes)}`);
        await new Promise((resolve) => setTimeout(resolve, 25));
      }
      return boxes[count - 1];
    },
    async close() {
      await browser.close().catch(() => {});
      await harness.close();
      await service.close();
    },
  };
  return app;
}
