// Page start (overlay, status query, deviceready) and the busy overlay's texts, in Chromium.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { execInPage, launch } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

async function withPage(options, body) {
  const page = await browser.open(options);
  try {
    await body(page);
  } finally {
    await page.close();
  }
}

const overlayHidden = () => {
  const overlay = document.getElementById('vpn-busy-overlay');
  return overlay && !overlay.classList.contains('visible');
};

describe('page start', { concurrency: 4 }, () => {
  test('shows the initializing overlay, fires deviceready before the status answers, then publishes it', async () => {
    await withPage({ replies: { vpn_status: 'pending' } }, async (page) => {
      const overlay = await page.overlay();
      assert.deepEqual(
        [overlay.visible, overlay.shown, overlay.text, overlay.parentIsBody],
        [true, true, 'The app is initializing. Please wait...', true],
      );
      assert.deepEqual(overlay.structure, ['vpn-busy-card', 'vpn-busy-spinner', 'vpn-busy-message']);
      assert.deepEqual(await page.calls(), [{ command: 'vpn_status', args: {} }]);
      assert.deepEqual(await page.events(), [
        { type: 'deviceready', bubbles: false, cancelable: false, pendingCalls: 1 },
      ]);

      // Answer, then look in the next task: the state is written, the overlay still shows.
      const justAfter = await page.page.evaluate(async () => {
        window.__pending.shift().resolve({ connected: true, message: 'Connected' });
        await new Promise((resolve) => setTimeout(resolve, 0));
        const overlay = document.getElementById('vpn-busy-overlay');
        return [localStorage.getItem('isConnected'), overlay.classList.contains('visible')];
      });
      assert.deepEqual(justAfter, ['true', true]);
      await page.page.waitForFunction(overlayHidden);
      const events = await page.events();
      assert.deepEqual(events.slice(1), [{ type: 'isConnectedEvent', detail: { isConnected: true }, stored: 'true' }]);
      assert.deepEqual((await page.calls()).map((c) => c.command), ['vpn_status']);
    });
  });

  const outcomes = [
    ['connected', { value: { connected: true, message: '' } }, 'true'],
    ['not connected', { value: { connected: false, message: '' } }, 'false'],
    ['a reply without the flag', { value: { message: 'Connected' } }, 'false'],
    ['a text "true"', { value: { connected: 'true' } }, 'false'],
    ['a null reply', { value: null }, 'false'],
    ['a refusal', { error: 'PowerShell failed' }, 'false'],
  ];
  for (const [name, reply, stored] of outcomes) {
    test(`a status of ${name} is stored as ${stored} and the overlay goes`, async () => {
      await withPage({ replies: { vpn_status: reply }, storage: { isConnected: stored === 'true' ? 'false' : 'true' } }, async (page) => {
        await page.page.waitForFunction(overlayHidden);
        assert.equal(await page.page.evaluate(() => localStorage.getItem('isConnected')), stored);
        assert.deepEqual(await page.errors(), []);
      });
    });
  }

  test('without a bridge the state becomes false and the overlay still goes', async () => {
    await withPage({ host: 'none', storage: { isConnected: 'true' } }, async (page) => {
      await page.page.waitForFunction(overlayHidden);
      const events = await page.events();
      assert.deepEqual(events.map((e) => e.type), ['deviceready', 'isConnectedEvent']);
      assert.deepEqual(events[1].detail, { isConnected: false });
      assert.deepEqual(await page.errors(), []);
    });
  });

  test('deviceready comes once, and a listener added afterwards never hears it', async () => {
    await withPage({ replies: { vpn_status: { value: { connected: false } } } }, async (page) => {
      await page.settledStart();
      const late = await page.page.evaluate(
        () =>
          new Promise((resolve) => {
            let heard = 0;
            document.addEventListener('deviceready', () => heard++);
            setTimeout(() => resolve(heard), 300);
          }),
      );
      assert.equal(late, 0);
    });
  });

  test('a reload starts again with a new status query and a new deviceready', async () => {
    await withPage({ replies: { vpn_status: { value: { connected: false } } } }, async (page) => {
      await page.settledStart();
      await page.page.reload();
      await page.page.waitForFunction(overlayHidden);
      assert.deepEqual((await page.calls()).map((c) => c.command), ['vpn_status']);
      assert.deepEqual((await page.events()).map((e) => e.type), ['deviceready', 'isConnectedEvent']);
    });
  });
});

describe('busy overlay texts', { concurrency: 4 }, () => {
  const languages = [
    ['en', 'Connecting, please wait...', 'Disconnecting, please wait...', 'The app is initializing. Please wait...'],
    ['de', 'Verbindung wird hergestellt, bitte warten...', 'Verbindung wird getrennt, bitte warten...',
      'Die App wird initialisiert. Bitte warten...'],
    ['zh', '正在连接，请稍候...', '正在断开连接，请稍候...', '应用正在初始化，请稍候...'],
    ['es', 'Conectando, espere...', 'Desconectando, espere...', 'La aplicación se está inicializando. Espere...'],
    ['it', 'Connessione in corso, attendere...', 'Disconnessione in corso, attendere...',
      "L'applicazione si sta inizializzando. Attendere..."],
    ['ar', 'جارٍ الاتصال، يرجى الانتظار...', 'جارٍ قطع الاتصال، يرجى الانتظار...', 'جارٍ تهيئة التطبيق. يرجى الانتظار...'],
    ['fr', 'Connecting, please wait...', 'Disconnecting, please wait...', 'The app is initializing. Please wait...'],
    ['', 'Connecting, please wait...', 'Disconnecting, please wait...', 'The app is initializing. Please wait...'],
  ];
  for (const [code, connecting, disconnecting, initializing] of languages) {
    test(`stored language ${JSON.stringify(code)}`, async () => {
      await withPage(
        {
          storage: { vpnNimoLanguage: code },
          replies: { vpn_status: 'pending', vpn_connect: 'pending', vpn_disconnect: 'pending' },
        },
        async (page) => {
          assert.equal((await page.overlay()).text, initializing);
          await page.settle('vpn_status', { value: { connected: false } });
          await page.page.waitForFunction(overlayHidden);

          await execInPage(page.page, 'changeVpn', ['1', '{"id":1}']);
          assert.deepEqual([(await page.overlay()).visible, (await page.overlay()).text], [true, connecting]);
          await page.settle('vpn_connect', { value: { connected: true } });
          await page.page.waitForFunction(overlayHidden);

          await execInPage(page.page, 'disconnectVpn', 1);
          assert.deepEqual([(await page.overlay()).visible, (await page.overlay()).text], [true, disconnecting]);
          await page.settle('vpn_disconnect', { value: { connected: false } });
          await page.page.waitForFunction(overlayHidden);
        },
      );
    });
  }

  test('the text follows the language stored when each command starts', async () => {
    await withPage({ replies: { vpn_connect: 'pending' } }, async (page) => {
      await page.settledStart();
      await page.page.evaluate(() => localStorage.setItem('vpnNimoLanguage', 'ru'));
      await execInPage(page.page, 'changeVpn', ['1', '{"id":1}']);
      assert.equal((await page.overlay()).text, 'Подключение, пожалуйста, подождите...');
    });
  });

  test('the first answer hides the shared overlay while another command is still pending', async () => {
    await withPage({ replies: { vpn_connect: 'pending', vpn_disconnect: 'pending' } }, async (page) => {
      await page.settledStart();
      await execInPage(page.page, 'changeVpn', ['1', '{"id":1}']);
      await execInPage(page.page, 'disconnectVpn', 1);
      await page.settle('vpn_disconnect', { value: {} });
      await page.page.waitForFunction(overlayHidden);
      assert.equal(await page.page.evaluate(() => document.querySelectorAll('#vpn-busy-overlay').length), 1);
    });
  });

  test('the overlay covers the window and its card is styled by the page rules', async () => {
    await withPage({ replies: { vpn_status: 'pending' } }, async (page) => {
      const style = await page.page.evaluate(() => {
        const overlay = getComputedStyle(document.getElementById('vpn-busy-overlay'));
        const card = getComputedStyle(document.querySelector('.vpn-busy-card'));
        return [overlay.position, overlay.zIndex, overlay.display, overlay.cursor, card.borderRadius, card.minWidth];
      });
      assert.deepEqual(style, ['fixed', '100000', 'flex', 'wait', '22px', '300px']);
    });
  });
});
