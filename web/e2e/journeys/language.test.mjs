import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { repoRoot } from '../lib/paths.mjs';
import { accounts } from '../lib/service.mjs';

const table = (code) => JSON.parse(readFileSync(`${repoRoot}/web/src/assets/i18n/${code}.json`, 'utf8'));
// The adapter's own label of the remember row, by language.
const REMEMBER = {
  en: 'Save password securely',
  de: 'Passwort sicher speichern',
  ru: 'Безопасно сохранить пароль',
  bs: 'Sigurno sačuvaj lozinku',
  zh: '安全保存密码',
};
const LANGUAGES = [['EN', 'en'], ['DE', 'de'], ['RU', 'ru'], ['BS', 'bs'], ['ZH', 'zh']];

let app;
before(async () => {
  app = await openApp();
  await app.start();
});
after(async () => app?.close());

async function chooseLanguage(label) {
  await app.page.locator('.lang-btn').click();
  await app.page.locator('.lang-menu').waitFor();
  if (label === 'DE') await app.shot('11-language-menu-open');
  await app.page.locator('.lang-menu button', { hasText: label }).click();
  await app.page.locator('.lang-menu').waitFor({ state: 'detached' });
}

async function signInTexts() {
  return app.page.evaluate(() => ({
    lang: document.documentElement.lang,
    button: document.querySelector('.login-btn').textContent.trim(),
    heading: document.querySelector('.login-card h2').textContent.trim(),
    remember: document.querySelector('#remember-password-row span').textContent,
  }));
}

for (const [label, code] of LANGUAGES.slice(1).concat([LANGUAGES[0]])) {
  test(`choosing ${label} switches the texts at once and a reload starts in ${label}`, async () => {
    const texts = table(code);
    await chooseLanguage(label);
    const expected = { lang: code, button: texts.login, heading: texts.account.sign_in_to_continue, remember: REMEMBER[code] };
    await app.page.waitForFunction((want) => document.querySelector('#remember-password-row span')?.textContent === want, REMEMBER[code]);
    assert.deepEqual(await signInTexts(), expected);
    assert.equal(await app.page.evaluate(() => localStorage.getItem('vpnNimoLanguage')), code);

    await app.page.goto(`${app.harness.origin}/`);
    await app.waitForSignInScreen();
    await app.page.waitForFunction((want) => document.querySelector('#remember-password-row span')?.textContent === want, REMEMBER[code]);
    const reloaded = await signInTexts();
    assert.deepEqual([reloaded.button, reloaded.heading, reloaded.remember], [expected.button, expected.heading, expected.remember]);
    await app.shot(`12-sign-in-${code}`);
  });
}

test('after sign-in in German the tabs and the card speak German', async () => {
  await chooseLanguage('DE');
  await app.signIn(accounts.demo);
  const de = table('de');
  const texts = await app.page.evaluate(() => ({
    tabs: [...document.querySelectorAll('.tabs .tab span')].map((span) => span.textContent.trim()),
    title: document.querySelector('.connect-title').textContent.trim(),
    status: document.querySelector('div.connect-text').textContent.trim(),
    support: document.querySelector('.support-link a').textContent.trim(),
  }));
  assert.deepEqual(texts, {
    tabs: [de.tabs.main.name, de.tabs.free.name],
    title: `> ${de.connect} <`,
    status: de.ready_to_connect,
    support: de.having_issues_contact_support,
  });
  await app.shot('13-main-de');
});

// Codes that name members every object has are unknown codes like any other.
test('a stored language "constructor", "toString" or "__proto__" shows the English texts', async () => {
  const en = table('en');
  for (const code of ['constructor', 'toString', '__proto__']) {
    await app.page.evaluate((stored) => localStorage.setItem('vpnNimoLanguage', stored), code);
    await app.page.goto(`${app.harness.origin}/`);
    await app.waitForSignInScreen();
    const texts = await signInTexts();
    assert.deepEqual([texts.button, texts.heading, texts.remember], [en.login, en.account.sign_in_to_continue, REMEMBER.en], code);
    const placeholders = await app.page.$$eval('.input-box input', (inputs) => inputs.map((input) => input.placeholder));
    assert.deepEqual(placeholders, [en.account.login.email, en.account.login.password], code);
    if (code === 'constructor') await app.shot('24-sign-in-stored-constructor');
  }
  await app.page.evaluate(() => localStorage.removeItem('vpnNimoLanguage'));
});
