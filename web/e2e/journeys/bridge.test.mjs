import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { profile } from '../lib/service.mjs';

const SUPPORT_MAIL = `mailto:${profile['support-email']}`;
let app;

before(async () => {
  app = await openApp();
  await app.start();
});
after(async () => app?.close());

const invoke = (name, args) =>
  app.page.evaluate(
    ([n, a]) => window.__HOST__.core.invoke(n, a).then((value) => ({ value }), (error) => ({ error })),
    [name, args],
  );

test('the page reaches the host only through the injected bridge, with the shell’s answers', async () => {
  const cases = [
    ['vpn_status', {}, { value: { connected: false, message: 'Disconnected' } }],
    ['VPN_STATUS', {}, { error: 'Command VPN_STATUS not found' }],
    ['vpn_status ', {}, { error: 'Command vpn_status  not found' }],
    ['load_login_credentials', {}, { value: null }],
    ['open_external', {}, { error: 'invalid args `url` for command `open_external`: command open_external missing required key url' }],
    ['plugin:window|set_title', { value: 'x' }, { error: 'Command plugin:window|set_title not allowed by ACL' }],
    ['plugin:log|log', {}, { error: 'Command plugin:log|log not allowed by ACL' }],
  ];
  for (const [name, args, expected] of cases) assert.deepEqual(await invoke(name, args), expected, name);
});

test('replies travel as data: a saved sign-in full of markup and quotes comes back unchanged', async () => {
  const username = '</script><script>window.__injected = 1</script>"); alert(1); ("\u2028@x.test';
  const password = "p'\"\\`${1}\n\u0000end";
  assert.deepEqual(await invoke('save_login_credentials', { username, password }), { value: null });
  assert.deepEqual(await invoke('load_login_credentials', {}), { value: { username, password } });
  assert.equal(await app.page.evaluate(() => window.__injected), undefined);
  assert.deepEqual(await invoke('clear_login_credentials', {}), { value: null });
  assert.deepEqual(await invoke('load_login_credentials', {}), { value: null });
});

test('a page of another origin cannot reach the commands through the harness', async () => {
  const other = await app.page.context().newPage();
  await other.goto(`${app.service.origin}/`);
  const status = await other.evaluate(async ([harness, url]) => {
    const message = JSON.stringify({ cmd: 'open_external', args: { url } });
    const response = await fetch(`${harness}/__harness/bridge`, {
      method: 'POST',
      mode: 'no-cors',
      body: JSON.stringify({ handler: 'nimoHost', message }),
    });
    return response.type;
  }, [app.harness.origin, SUPPORT_MAIL]);
  assert.equal(status, 'opaque');
  await other.close();
  // The same call from the application's own page does reach the link opener.
  assert.deepEqual(await invoke('open_external', { url: SUPPORT_MAIL }), { value: null });
  assert.deepEqual(await app.harness.waitForOpenedLinks(), [SUPPORT_MAIL]);
});
