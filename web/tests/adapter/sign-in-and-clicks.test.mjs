// The remember-password row, Enter on the sign-in screen, server-row clicks and the language
// refresh, against sign-in and server-list markup shaped like the screens', in Chromium.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { LOGIN_FORM, launch } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// Stands in for the sign-in screen's own click handler (registered without capture): it notes
// how many bridge calls had been made when it ran.
const SCREEN_HANDLER = `
  <script>
    window.__screenClicks = [];
    document.querySelector('.login-btn').addEventListener('click', () =>
      window.__screenClicks.push(window.__calls.map((c) => c.command)));
  </script>`;

async function withLogin(options, body) {
  const page = await browser.open({ hash: '#/login', body: LOGIN_FORM + SCREEN_HANDLER, ...options });
  try {
    await page.page.waitForSelector('#remember-password-row');
    await page.page.waitForFunction(() => window.__calls.some((c) => c.command === 'load_login_credentials'));
    await body(page);
  } finally {
    await page.close();
  }
}

const state = (page) =>
  page.page.evaluate(() => ({
    email: document.getElementById('email').value,
    password: document.getElementById('password').value,
    ticked: document.getElementById('remember-password').checked,
  }));

const credentialCalls = async (page) =>
  (await page.calls()).filter((c) => c.command.endsWith('_login_credentials') && c.command !== 'load_login_credentials');

describe('remember-password row', { concurrency: 4 }, () => {
  test('sits right after the password box, unticked, labelled in the stored language', async () => {
    await withLogin({ storage: { vpnNimoLanguage: 'bs' } }, async (page) => {
      const row = await page.page.evaluate(() => {
        const row = document.getElementById('remember-password-row');
        return {
          tag: row.tagName,
          className: row.className,
          previous: row.previousElementSibling.querySelector('input').id,
          children: [...row.children].map((e) => `${e.tagName}#${e.id}:${e.type ?? ''}`),
          text: row.querySelector('span').textContent,
          rows: document.querySelectorAll('#remember-password-row').length,
        };
      });
      assert.deepEqual(row, {
        tag: 'LABEL',
        className: 'remember-password-row',
        previous: 'password',
        children: ['INPUT#remember-password:checkbox', 'SPAN#:'],
        text: 'Sigurno sačuvaj lozinku',
        rows: 1,
      });
      assert.deepEqual(await state(page), { email: '', password: '', ticked: false });
      await page.page.click('#remember-password-row span');
      assert.equal((await state(page)).ticked, true, 'a click on the label toggles the box');
    });
  });

  const saved = [
    ['a saved sign-in', { username: 'me@x.test', password: 'p w ' }, { email: 'me@x.test', password: 'p w ', ticked: true }],
    ['one with an empty user name', { username: '', password: 'pw' }, { email: '', password: 'pw', ticked: true }],
    ['one with members missing', {}, { email: '', password: '', ticked: true }],
    ['none', null, { email: '', password: '', ticked: false }],
  ];
  for (const [name, value, expected] of saved) {
    test(`fills the form from ${name}`, async () => {
      await withLogin({ replies: { load_login_credentials: { value } } }, async (page) => {
        await page.page.waitForFunction((ticked) => document.getElementById('remember-password').checked === ticked, expected.ticked);
        assert.deepEqual(await state(page), expected);
      });
    });
  }

  test('saved values replace text typed before they arrive, with input and change events', async () => {
    await withLogin({ replies: { load_login_credentials: 'pending' } }, async (page) => {
      await page.page.fill('#email', 'typed@x.test');
      await page.page.evaluate(() => {
        window.__inputEvents = [];
        for (const id of ['email', 'password']) {
          for (const type of ['input', 'change']) {
            document.body.addEventListener(type, (e) => e.target.id === id && window.__inputEvents.push(`${id}:${type}`));
          }
        }
      });
      await page.settle('load_login_credentials', { value: { username: 'saved@x.test', password: 'secret' } });
      await page.page.waitForFunction(() => document.getElementById('remember-password').checked);
      assert.deepEqual(await state(page), { email: 'saved@x.test', password: 'secret', ticked: true });
      assert.deepEqual(await page.page.evaluate(() => window.__inputEvents), [
        'email:input', 'email:change', 'password:input', 'password:change',
      ]);
    });
  });

  test('a failed load leaves the form alone', async () => {
    await withLogin({ replies: { load_login_credentials: { error: 'keyring locked' } } }, async (page) => {
      assert.deepEqual(await state(page), { email: '', password: '', ticked: false });
      assert.deepEqual(await page.errors(), []);
    });
  });

  const clicks = [
    ['ticked and both filled saves them exactly as typed', true, 'me@x.test', ' pass word ',
      [{ command: 'save_login_credentials', args: { username: 'me@x.test', password: ' pass word ' } }]],
    ['ticked with an empty password clears', true, 'me@x.test', '', [{ command: 'clear_login_credentials', args: {} }]],
    ['ticked with an empty e-mail clears', true, '', 'pw', [{ command: 'clear_login_credentials', args: {} }]],
    ['unticked clears', false, 'me@x.test', 'pw', [{ command: 'clear_login_credentials', args: {} }]],
  ];
  for (const [name, tick, email, password, expected] of clicks) {
    test(`login click: ${name}, before the screen's own handler`, async () => {
      await withLogin({}, async (page) => {
        await page.page.fill('#email', email);
        await page.page.fill('#password', password);
        if (tick) await page.page.check('#remember-password');
        await page.page.click('.login-btn');
        assert.deepEqual(await credentialCalls(page), expected);
        const screenSaw = await page.page.evaluate(() => window.__screenClicks);
        assert.equal(screenSaw.length, 1);
        assert.equal(screenSaw[0].at(-1), expected[0].command);
      });
    });
  }

  test('a refused save is ignored and the sign-in goes on', async () => {
    await withLogin({ replies: { save_login_credentials: { error: 'password too long' } } }, async (page) => {
      await page.page.fill('#email', 'me@x.test');
      await page.page.fill('#password', 'x'.repeat(600));
      await page.page.check('#remember-password');
      await page.page.click('.login-btn');
      await page.page.waitForTimeout(50);
      assert.equal((await page.page.evaluate(() => window.__screenClicks)).length, 1);
      assert.deepEqual(await page.errors(), []);
    });
  });

  test('finds the password input while it is shown as text', async () => {
    const body = LOGIN_FORM.replace('type="password"', 'type="text"') + SCREEN_HANDLER;
    const page = await browser.open({ hash: '#/login', body, replies: { load_login_credentials: { value: { username: 'u@x.test', password: 'shown' } } } });
    try {
      await page.page.waitForFunction(() => document.getElementById('remember-password')?.checked);
      assert.deepEqual(await state(page), { email: 'u@x.test', password: 'shown', ticked: true });
      await page.page.click('.login-btn');
      assert.deepEqual(await credentialCalls(page), [
        { command: 'save_login_credentials', args: { username: 'u@x.test', password: 'shown' } },
      ]);
    } finally {
      await page.close();
    }
  });

  test('a new rendering of the sign-in screen gets a new row, a new load and a hooked button', async () => {
    await withLogin({}, async (page) => {
      await page.page.evaluate((form) => {
        document.querySelector('.login').remove();
        document.body.insertAdjacentHTML('beforeend', form);
      }, LOGIN_FORM);
      await page.page.waitForSelector('#remember-password-row');
      await page.page.fill('#email', 'again@x.test');
      await page.page.fill('#password', 'pw');
      await page.page.check('#remember-password');
      await page.page.click('.login-btn');
      const commands = (await page.calls()).map((c) => c.command).filter((c) => c !== 'vpn_status');
      assert.deepEqual(commands, ['load_login_credentials', 'load_login_credentials', 'save_login_credentials']);
    });
  });

  const noRow = [
    ['outside the sign-in route', { hash: '#/tabs', body: LOGIN_FORM }],
    ['without a login button', { hash: '#/login', body: LOGIN_FORM.replace('class="login-btn"', 'class="other"') }],
    ['when the password input lies in no input box', {
      hash: '#/login', body: LOGIN_FORM.replace('<div class="input-box"><input type="password" id="password"></div>', '<input type="password" id="password">'),
    }],
  ];
  for (const [name, options] of noRow) {
    test(`no row ${name}`, async () => {
      const page = await browser.open(options);
      try {
        await page.page.waitForTimeout(100);
        assert.equal(await page.page.evaluate(() => !!document.getElementById('remember-password-row')), false);
        assert.deepEqual((await page.calls()).map((c) => c.command), ['vpn_status']);
      } finally {
        await page.close();
      }
    });
  }

  test('appears when the route changes to the sign-in screen', async () => {
    const page = await browser.open({ hash: '#/cordova', body: LOGIN_FORM });
    try {
      await page.page.evaluate(() => (location.hash = '#/login'));
      await page.page.waitForSelector('#remember-password-row');
    } finally {
      await page.close();
    }
  });

  test('without a bridge the row still appears and clicks throw nothing', async () => {
    const page = await browser.open({ host: 'none', hash: '#/login', body: LOGIN_FORM });
    try {
      await page.page.waitForSelector('#remember-password-row');
      await page.page.check('#remember-password');
      await page.page.fill('#email', 'a@b.test');
      await page.page.fill('#password', 'x');
      await page.page.click('.login-btn');
      await page.page.waitForTimeout(50);
      assert.deepEqual([page.pageErrors, await page.errors()], [[], []]);
    } finally {
      await page.close();
    }
  });
});

describe('Enter key', { concurrency: 4 }, () => {
  // target: a selector; expected: whether the login button is clicked (and the default prevented).
  const cases = [
    ['in the e-mail input', '#email', {}, true],
    ['in the password input', '#password', {}, true],
    ['in the remember checkbox', '#remember-password', {}, false],
    ['with the login button disabled', '#email', { disabled: true }, false],
    ['as an auto-repeat', '#email', { repeat: true }, false],
    ['during text composition', '#email', { composing: true }, false],
    ['outside the sign-in route', '#email', { hash: '#/tabs' }, false],
    ['another key', '#email', { key: 'Tab' }, false],
  ];
  for (const [name, target, options, clicks] of cases) {
    test(`${name}: ${clicks ? 'signs in' : 'does nothing'}`, async () => {
      await withLogin({}, async (page) => {
        const outcome = await page.page.evaluate(
          ([target, options]) => {
            if (options.disabled) document.querySelector('.login-btn').disabled = true;
            if (options.hash) history.replaceState(null, '', options.hash);
            const event = new KeyboardEvent('keydown', {
              key: options.key ?? 'Enter',
              repeat: !!options.repeat,
              isComposing: !!options.composing,
              bubbles: true,
              cancelable: true,
            });
            document.querySelector(target).dispatchEvent(event);
            return { prevented: event.defaultPrevented, clicks: window.__screenClicks.length };
          },
          [target, options],
        );
        assert.deepEqual(outcome, { prevented: clicks, clicks: clicks ? 1 : 0 });
        if (clicks) assert.deepEqual((await credentialCalls(page)).map((c) => c.command), ['clear_login_credentials']);
      });
    });
  }
});

const SERVER_LIST = `
  <div class="server-row" id="row">
    <div class="server-name" id="name"><span class="flag-icon flag-icon-de"></span> Frankfurt </div>
    <span class="free" id="free">info</span>
    <button class="icon-btn" id="connect">connect</button>
    <button class="icon-btn blue" id="default"><i id="default-icon">*</i></button>
  </div>
  <div class="server-row" id="plain-row"><span id="plain-free">no buttons</span></div>
  <div class="lang-menu"><button id="lang-de">DE</button><button id="lang-zh">ZH</button></div>
  <script>
    window.__clicked = [];
    for (const id of ['name', 'connect', 'default']) {
      document.getElementById(id).addEventListener('click', () => window.__clicked.push(id));
    }
    // The menu stores the language in its own handler, as the header menu does.
    document.getElementById('lang-de').addEventListener('click', () => localStorage.setItem('vpnNimoLanguage', 'de'));
    document.getElementById('lang-zh').addEventListener('click', () => localStorage.setItem('vpnNimoLanguage', 'zh'));
  </script>`;

describe('clicks', { concurrency: 4 }, () => {
  const rowClicks = [
    ['the free area of a row', '#free', ['default']],
    ['the row itself', '#row', ['default']],
    ['the server name', '#name', ['name']],
    ['the flag inside the name', '.flag-icon', ['name']],
    ['the connect button', '#connect', ['connect']],
    ['inside the make-default button', '#default-icon', ['default']],
    ['a row without a make-default button', '#plain-free', []],
  ];
  for (const [name, selector, clicked] of rowClicks) {
    test(`a click on ${name}`, async () => {
      const page = await browser.open({ hash: '#/tabs', body: SERVER_LIST });
      try {
        await page.page.evaluate((selector) => document.querySelector(selector).click(), selector);
        assert.deepEqual(await page.page.evaluate(() => window.__clicked), clicked);
      } finally {
        await page.close();
      }
    });
  }

  test('a language click refreshes the document language and the row label after the menu stored it', async () => {
    const page = await browser.open({ hash: '#/login', body: LOGIN_FORM + SERVER_LIST });
    try {
      await page.page.waitForSelector('#remember-password-row');
      await page.page.click('#lang-de');
      await page.page.waitForFunction(() => document.documentElement.lang === 'de');
      assert.equal(await page.page.textContent('#remember-password-row span'), 'Passwort sicher speichern');
      await page.page.click('#lang-zh');
      await page.page.waitForFunction(() => document.documentElement.lang === 'zh');
      assert.equal(await page.page.textContent('#remember-password-row span'), '安全保存密码');
    } finally {
      await page.close();
    }
  });

  test('a language click without a row only sets the document language', async () => {
    const page = await browser.open({ hash: '#/tabs', body: SERVER_LIST });
    try {
      await page.page.click('#lang-de');
      await page.page.waitForFunction(() => document.documentElement.lang === 'de');
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await page.close();
    }
  });
});
