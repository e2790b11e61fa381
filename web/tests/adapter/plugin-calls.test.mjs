// The plugin-style `cordova.exec` mapping onto bridge commands, and the connection state it
// publishes, in real Chromium.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { execInPage, launch } from './harness.mjs';

const FAILED = 'The requested Windows action could not be completed.';
const CONNECT_ALERT =
  'VPN connection could not be established. Windows IKEv2/EAP requires additional authentication ' +
  'configuration. Please contact VPN Nimo support if the problem continues.';
const CONNECTED = { value: { connected: true, message: 'Connected' } };
const NOT_CONNECTED = { value: { connected: false, message: 'Not connected' } };
const REFUSED = { error: 'VPN server is missing.' };

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// stored: the isConnected value before the call; expect.stored: after it (undefined = untouched).
const cases = [
  {
    name: 'connect a record that the host connects',
    action: 'changeVpn', args: ['1', '{"id":5,"server":"a.vpn.nimo.test","vpnProxy":{"status":1}}', 'vpnArg2'],
    replies: { vpn_connect: CONNECTED },
    call: { command: 'vpn_connect', args: { request: { id: 5, server: 'a.vpn.nimo.test', vpnProxy: { status: 1 } } } },
    success: [CONNECTED.value], events: [true], stored: 'false', storedAfter: 'true',
  },
  {
    name: 'connect answered with connected false publishes not connected, without the alert',
    action: 'changeVpn', args: ['1', '{"id":5}', 'vpnArg2'],
    replies: { vpn_connect: NOT_CONNECTED },
    call: { command: 'vpn_connect', args: { request: { id: 5 } } },
    success: [NOT_CONNECTED.value], events: [false], stored: 'true', storedAfter: 'false',
  },
  {
    name: 'connect answered without a state publishes not connected',
    action: 'changeVpn', args: ['1', '{"id":5}', 'vpnArg2'],
    replies: { vpn_connect: { value: null } },
    call: { command: 'vpn_connect', args: { request: { id: 5 } } },
    success: [null], events: [false], stored: 'true', storedAfter: 'false',
  },
  {
    name: 'connect refused by the host',
    action: 'changeVpn', args: ['1', '{"id":0}', 'vpnArg2'],
    replies: { vpn_connect: REFUSED },
    call: { command: 'vpn_connect', args: { request: { id: 0 } } },
    failure: [FAILED], events: [false], alerts: [CONNECT_ALERT], stored: 'true', storedAfter: 'false',
  },
  {
    name: 'connect of the record "null" reaches the host as null',
    action: 'changeVpn', args: ['1', 'null'],
    replies: { vpn_connect: REFUSED },
    call: { command: 'vpn_connect', args: { request: null } },
    failure: [FAILED], events: [false], alerts: [CONNECT_ALERT], storedAfter: 'false',
  },
  {
    name: 'connect of a record that is not JSON',
    action: 'changeVpn', args: ['1', '{not json'],
    call: null, failure: ['Invalid VPN configuration.'], events: [], noOverlay: true,
  },
  { name: 'changeVpn with "2" asks for the status', action: 'changeVpn', args: ['2'],
    replies: { vpn_status: CONNECTED }, call: { command: 'vpn_status', args: {} }, success: [CONNECTED.value], events: [] },
  { name: 'changeVpn with an empty record asks for the status', action: 'changeVpn', args: ['1', ''],
    call: { command: 'vpn_status', args: {} }, success: [NOT_CONNECTED.value], events: [] },
  { name: 'changeVpn without arguments asks for the status', action: 'changeVpn', args: undefined,
    call: { command: 'vpn_status', args: {} }, success: [NOT_CONNECTED.value], events: [] },
  {
    name: 'disconnect publishes not connected whatever the reply says',
    action: 'disconnectVpn', args: 1, replies: { vpn_disconnect: CONNECTED },
    call: { command: 'vpn_disconnect', args: {} }, success: [CONNECTED.value], events: [false],
    stored: 'true', storedAfter: 'false',
  },
  // A refused disconnect asks the host for its status and publishes that.
  ...[
    ['still up', CONNECTED, true],
    ['gone after all', NOT_CONNECTED, false],
    ['unreadable', { error: 'status failed' }, false],
  ].map(([state, status, published]) => ({
    name: `a refused disconnect publishes the host's status: ${state}`,
    action: 'disconnectVpn', args: 1, replies: { vpn_disconnect: { error: 'rasdial failed' }, vpn_status: status },
    calls: [{ command: 'vpn_disconnect', args: {} }, { command: 'vpn_status', args: {} }],
    failure: [FAILED], events: [published], stored: 'true', storedAfter: String(published),
  })),
  { name: 'openSafari with an address', action: 'openSafari', args: ['http://127.0.0.1:8642/privacy'],
    call: { command: 'open_external', args: { url: 'http://127.0.0.1:8642/privacy' } }, success: [null], events: [] },
  { name: 'openSafari with a text instead of a list', action: 'openSafari', args: 'http://x.test/',
    replies: { open_external: { error: 'not allowed' } },
    call: { command: 'open_external', args: { url: '' } }, failure: [FAILED], events: [] },
  { name: 'openSafari with an empty list sends no url', action: 'openSafari', args: [],
    replies: { open_external: { error: 'missing url' } },
    call: { command: 'open_external', args: {} }, failure: [FAILED], events: [] },
  { name: 'connect with an object sends it unchanged', action: 'connect', args: [{ server: 'a', n: 1 }, 'x'],
    replies: { vpn_connect: CONNECTED },
    call: { command: 'vpn_connect', args: { request: { server: 'a', n: 1 } } }, success: [CONNECTED.value], events: [true] },
  { name: 'start without arguments sends an empty request', action: 'start', args: 'x',
    replies: { vpn_connect: NOT_CONNECTED },
    call: { command: 'vpn_connect', args: { request: {} } }, success: [NOT_CONNECTED.value], events: [false] },
  { name: 'stop disconnects', action: 'stop', args: null,
    call: { command: 'vpn_disconnect', args: {} }, success: [null], events: [false] },
  { name: 'isConnected asks for the status', action: 'isConnected', args: [],
    call: { command: 'vpn_status', args: {} }, success: [NOT_CONNECTED.value], events: [] },
  { name: 'action names are case-sensitive', action: 'Connect', args: [],
    call: null, failure: ['Unsupported Windows action: MessageTunnelPlugin.Connect'], events: [], noOverlay: true },
  {
    name: 'no bridge: a connect fails with the alert',
    host: 'none', action: 'changeVpn', args: ['1', '{"id":1}', 'vpnArg2'],
    call: null, failure: [FAILED], events: [false], alerts: [CONNECT_ALERT], stored: 'true', storedAfter: 'false',
  },
  {
    name: 'no bridge: a disconnect fails without an alert, and no status reads not connected',
    host: 'none', action: 'disconnectVpn', args: 1,
    call: null, failure: [FAILED], events: [false], stored: 'true', storedAfter: 'false',
  },
];

describe('cordova.exec', { concurrency: 4 }, () => {
  for (const c of cases) {
    test(c.name, async () => {
      const page = await browser.open({ host: c.host, replies: { vpn_status: NOT_CONNECTED, ...c.replies } });
      try {
        await page.settledStart();
        if (c.stored !== undefined) await page.page.evaluate((v) => localStorage.setItem('isConnected', v), c.stored);
        page.alerts.length = 0;
        const outcome = await execInPage(page.page, c.action, c.args);
        assert.deepEqual(outcome.success, c.success ?? []);
        assert.deepEqual(outcome.failure, c.failure ?? []);
        assert.deepEqual(await page.calls(), c.calls ?? (c.call ? [c.call] : []));
        const events = (await page.events()).filter((e) => e.type === 'isConnectedEvent');
        assert.deepEqual(events.map((e) => e.detail), c.events.map((isConnected) => ({ isConnected })));
        // Storage is written before the event goes out.
        for (const e of events) assert.equal(e.stored, String(e.detail.isConnected));
        assert.deepEqual(page.alerts, c.alerts ?? []);
        if (c.storedAfter !== undefined) {
          assert.equal(await page.page.evaluate(() => localStorage.getItem('isConnected')), c.storedAfter);
        }
        const overlay = await page.overlay();
        assert.equal(overlay.visible, false);
        if (c.noOverlay) assert.equal(overlay.text, 'The app is initializing. Please wait...');
        assert.deepEqual(await page.errors(), []);
      } finally {
        await page.close();
      }
    });
  }

  test('a success callback that throws ends in the failure branch', async () => {
    const page = await browser.open({ replies: { vpn_connect: CONNECTED } });
    try {
      await page.settledStart();
      const outcome = await execInPage(page.page, 'changeVpn', ['1', '{}'], { throwInSuccess: true });
      assert.deepEqual(outcome, { success: [CONNECTED.value], failure: [FAILED] });
      assert.deepEqual(page.alerts, [CONNECT_ALERT]);
    } finally {
      await page.close();
    }
  });

  test('callbacks that are not functions are skipped', async () => {
    const page = await browser.open({ replies: { vpn_connect: REFUSED } });
    try {
      await page.settledStart();
      await page.page.evaluate(() => {
        window.cordova.exec(null, undefined, 'MessageTunnelPlugin', 'changeVpn', ['1', '{"id":1}']);
        window.cordova.exec('x', 42, 'MessageTunnelPlugin', 'nothing', []);
      });
      await page.page.waitForFunction(() => localStorage.getItem('isConnected') === 'false');
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await page.close();
    }
  });

  test('the globals the application meets', async () => {
    const page = await browser.open({});
    try {
      const globals = await page.page.evaluate(() => ({
        device: window.device,
        userAgent: navigator.userAgent,
        platformId: window.cordova.platformId,
        plugins: window.cordova.plugins,
        alerts: [typeof window.externalAlertConnected, typeof window.externalAlertDisconnected],
      }));
      assert.deepEqual(globals.device, {
        platform: 'Windows',
        uuid: 'vpn-nimo-windows-desktop',
        model: 'Windows PC',
        manufacturer: 'Microsoft',
        version: globals.userAgent,
      });
      assert.equal(globals.platformId, 'electron');
      assert.deepEqual(globals.plugins, {});
      assert.deepEqual(globals.alerts, ['function', 'function']);
    } finally {
      await page.close();
    }
  });
});
