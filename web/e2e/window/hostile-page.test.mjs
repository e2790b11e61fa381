// The application's own window, attacked from inside its page as a hostile script or frame
// would: only the top frame of the private origin reaches the host, the window never leaves the
// origin, and hostile messages are refused without harm. The page's own navigation inside the
// origin, and its normal commands, keep working.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { programTree } from '../lib/processes.mjs';
import { builtApiOrigin, profile, startService } from '../lib/service.mjs';
import { linesOf } from '../lib/standin-files.mjs';
import { appBinary, openWindow } from '../lib/window.mjs';

// A real server that would answer, so a navigation that got through would show.
const foreign = `${builtApiOrigin}/`;
let service;
let win;
let session;
// Every start of the VPN stand-in, one line each.
const startLogFolder = mkdtempSync(join(tmpdir(), 'nimo-starts-'));
const startLog = join(startLogFolder, 'starts.log');
const starts = () => linesOf(startLog);

before(async () => {
  service = await startService({ port: Number(new URL(profile['api-path']).port) });
  win = await openWindow({ env: { NIMO_STANDIN_START_LOG: startLog } });
  session = win.session;
  await session.waitFor(`return location.hash === '#/login' && !!document.querySelector('.login-btn');`, 'the sign-in screen');
});

after(async () => {
  await win?.close();
  await service?.close();
  rmSync(startLogFolder, { recursive: true, force: true });
});

const shot = (name) => win.shot(name);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Still the application's page, and its bridge still answers.
const stillHome = `return [location.origin, typeof __HOST__, await __HOST__.core.invoke('plugin:app|version')];`;
const home = ['nimo://app', 'object', '0.1.10'];
const refused = 'Command load_login_credentials not allowed by ACL';
const steal = JSON.stringify({ cmd: 'load_login_credentials', args: {} });

// A frame whose own script posts straight to the handler and tells the page what came back;
// `null` when the frame never ran (it was not allowed to load).
function frameReport(setup) {
  return `const frame = document.createElement('iframe');
    const answer = new Promise((resolve) => {
      addEventListener('message', (event) => { if (event.source === frame.contentWindow) resolve(event.data); });
      setTimeout(() => resolve(null), 2000);
    });
    ${setup}
    document.body.append(frame);
    const result = await answer;
    frame.remove();
    return result;`;
}
const postingFrame = `<script>
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.nimoHost;
  (channel ? channel.postMessage(${JSON.stringify(steal)}).then((r) => JSON.parse(r).error || 'ANSWERED: ' + r, String)
    : Promise.resolve('no channel')).then((r) => parent.postMessage(r, '*'));
</script>`;

test('frames of the page never reach the host', async () => {
  const cases = [
    ['a data: frame (an opaque origin) does not load', frameReport(`frame.src = 'data:text/html,' + encodeURIComponent(${JSON.stringify(postingFrame)});`), null],
    ['a srcdoc frame does not load', frameReport(`frame.srcdoc = ${JSON.stringify(postingFrame)};`), null],
    ['a sandboxed srcdoc frame does not load', frameReport(`frame.sandbox = 'allow-scripts'; frame.srcdoc = ${JSON.stringify(postingFrame)};`), null],
    ['a foreign frame does not load', `const frame = document.createElement('iframe'); frame.src = ${JSON.stringify(foreign)};
      document.body.append(frame); await new Promise((r) => setTimeout(r, 1500));
      let where; try { where = frame.contentWindow.location.href; } catch (e) { where = 'foreign page loaded'; }
      frame.remove(); return where;`, 'about:blank'],
    ['an about:blank frame, driven by the page, is refused', `const frame = document.createElement('iframe'); document.body.append(frame);
      const w = frame.contentWindow; const reply = JSON.parse(await w.webkit.messageHandlers.nimoHost.postMessage(${JSON.stringify(steal)}));
      frame.remove(); return [typeof w.__HOST__, reply.error];`, ['undefined', refused]],
    ['a frame of the private origin gets no page scripts and is refused', `const frame = document.createElement('iframe'); frame.src = '/index.html';
      document.body.append(frame); await new Promise((resolve) => frame.addEventListener('load', resolve, { once: true }));
      const w = frame.contentWindow; const reply = JSON.parse(await w.webkit.messageHandlers.nimoHost.postMessage(${JSON.stringify(steal)}));
      frame.remove(); return [w.location.origin, typeof w.__HOST__, reply.error];`, ['nimo://app', 'undefined', refused]],
    ["the page's own post without the bridge is refused", `return JSON.parse(await window.webkit.messageHandlers.nimoHost.postMessage(${JSON.stringify(steal)})).error;`, refused],
  ];
  for (const [what, body, expected] of cases) {
    assert.deepEqual(await session.run(body), { ok: expected }, what);
  }
  assert.deepEqual(await session.run(stillHome), { ok: home });
});

test('the window never leaves the private origin', async () => {
  const cases = [
    ['location.href', `location.href = ${JSON.stringify(foreign)};`],
    ['location.replace', `location.replace(${JSON.stringify(foreign)});`],
    ['a file address, as a dropped file opens', `location.href = 'file:///etc/passwd';`],
    ['a data: address', `location.href = 'data:text/html,<p>elsewhere</p>';`],
    ['a link clicked by script', `const a = document.createElement('a'); a.href = ${JSON.stringify(foreign)}; document.body.append(a); a.click();`],
    ['a form post', `const form = document.createElement('form'); form.method = 'post'; form.action = ${JSON.stringify(foreign)};
      document.body.append(form); form.submit();`],
    ["window.open into '_top'", `window.open(${JSON.stringify(foreign)}, '_top');`],
    ['a meta refresh (a redirect of the page)', `const meta = document.createElement('meta'); meta.httpEquiv = 'refresh';
      meta.content = '0;url=' + ${JSON.stringify(foreign)}; document.head.append(meta);`],
    ['history to a foreign address', `try { history.pushState({}, '', ${JSON.stringify(foreign)}); } catch (e) {} history.go(-1);`],
  ];
  for (const [what, act] of cases) {
    console.log(`# navigation by ${what}`);
    await session.run(`setTimeout(() => { ${act} }, 0); return true;`);
    await sleep(700);
    assert.deepEqual(await session.run(stillHome), { ok: home }, what);
  }

  // A link the user clicks, in this window and into a new one, on a fresh copy of the page.
  await session.run(`setTimeout(() => location.reload(), 0); return true;`);
  await session.waitFor(`return document.readyState === 'complete' && location.hash === '#/login' && !!document.querySelector('.login-btn');`, 'the page after a reload');
  await session.run(`for (const [id, target] of [['attack-top', '_self'], ['attack-new', '_blank']]) {
    const a = document.createElement('a'); a.id = id; a.href = ${JSON.stringify(foreign)}; a.target = target;
    a.textContent = id; a.style = 'position:fixed;top:' + (id === 'attack-top' ? 10 : 60) + 'px;left:10px;z-index:99999;font-size:30px;background:#fff';
    document.body.append(a); } return true;`);
  await shot('window-hostile-01-links-placed');
  for (const id of ['attack-top', 'attack-new']) {
    console.log(`# a user's click on ${id}`);
    await session.click(`#${id}`);
    await sleep(700);
    assert.deepEqual(await session.run(stillHome), { ok: home }, `a user's click on ${id}`);
  }

  const opened = await session.run(`return [window.open(${JSON.stringify(foreign)}), window.open('/index.html', '_blank')];`);
  assert.deepEqual(opened, { ok: [null, null] }, 'no new window opens');
  assert.deepEqual(await session.windowHandles().then((h) => h.length), 1);
  await session.run(`document.querySelectorAll('[id^=attack-]').forEach((a) => a.remove()); return true;`);
  await shot('window-hostile-02-still-home');
});

test('hostile messages are refused and the next call answers', async () => {
  const normal = `await __HOST__.core.invoke('plugin:app|version')`;
  const cases = [
    ['a message nested 200,000 levels deep, from a frame', `const frame = document.createElement('iframe'); document.body.append(frame);
      const message = '{"cmd":"load_login_credentials","args":' + '['.repeat(200000) + ']'.repeat(200000) + '}';
      const reply = JSON.parse(await frame.contentWindow.webkit.messageHandlers.nimoHost.postMessage(message));
      frame.remove(); return [reply.error, ${normal}];`, [refused, '0.1.10']],
    ['arguments nested 100 levels deep', `let deep = 0; for (let i = 0; i < 100; i += 1) deep = { deep };
      return [await __HOST__.core.invoke('vpn_status', { deep }).catch((e) => e), ${normal}];`,
    ['bridge message refused: nested more than 64 levels deep', '0.1.10']],
    ['arguments of 5 MiB', `return [await __HOST__.core.invoke('vpn_status', { text: 'x'.repeat(5 << 20) }).catch((e) => e.replace(/\\d+ bytes/, 'N bytes')), ${normal}];`,
      ['bridge message refused: N bytes, more than the limit of 4 MiB', '0.1.10']],
    ['32 MiB straight from a frame', `const frame = document.createElement('iframe'); document.body.append(frame);
      const reply = JSON.parse(await frame.contentWindow.webkit.messageHandlers.nimoHost.postMessage('{"cmd":"x","args":"' + 'x'.repeat(32 << 20) + '"}'));
      frame.remove(); return [reply.error, ${normal}];`, ['Command x not allowed by ACL', '0.1.10']],
    ['not JSON at all', `return [await __HOST__.core.invoke('vpn_status', { f: () => 1, n: 1n }).catch((e) => typeof e), ${normal}];`, ['string', '0.1.10']],
  ];
  for (const [what, body, expected] of cases) {
    assert.deepEqual(await session.run(body), { ok: expected }, what);
  }
});

test('servers and links the host must not hand on are refused before anything starts', async () => {
  const suffix = profile['vpn-server-suffix'];
  const support = profile['support-email'];
  const connect = (server) => `return await __HOST__.core.invoke('vpn_connect',
    { request: { server: ${JSON.stringify(server)}, username: 'me@nimo.test', password: 'pw' } }).catch((e) => e);`;
  const open = (url) => `return await __HOST__.core.invoke('open_external', { url: ${JSON.stringify(url)} }).catch((e) => e);`;
  const startsBefore = starts().length;
  const servers = ['/phonebook:x' + suffix, '-x' + suffix, 'a b' + suffix, 'a\\b' + suffix, 'a"b' + suffix,
    'a..b' + suffix, suffix, '.' + suffix, 'a'.repeat(64) + suffix];
  for (const server of servers) {
    assert.deepEqual(await session.run(connect(server)), { ok: 'The VPN server address is not allowed.' }, server);
  }
  assert.deepEqual(starts().slice(startsBefore), [], 'no VPN script started');
  await session.run(`return await __HOST__.core.invoke('vpn_status', {});`);
  assert.notDeepEqual(starts().slice(startsBefore), [], 'a granted command starts its script, and the log sees it');

  const links = [`mailto:${support}?attach=/etc/passwd`, `mailto:${support}?cc=x@evil.test`, `mailto:${support}?bcc=x@evil.test`,
    `mailto:${support}?subject=a&subject=b`, `${builtApiOrigin}/a\u0000b`, `${builtApiOrigin}/a b`, `${builtApiOrigin}/"x"`,
    `${builtApiOrigin}/<x>`, `mailto:${support}.evil.test`];
  for (const link of links) {
    assert.deepEqual(await session.run(open(link)), { ok: 'This external address is not allowed.' }, JSON.stringify(link));
  }
  const supportMail = `mailto:${support}?subject=VPN%20Nimo&body=Hello`;
  assert.deepEqual(await session.run(open(supportMail)), { ok: null }, 'the support mail opens');
  assert.deepEqual(await win.waitForOpenedLinks(), [supportMail], 'only the support mail reached the link opener');
});

test("the page's own navigation and commands keep working", async () => {
  assert.deepEqual(await session.run(`return await __HOST__.core.invoke('load_login_credentials', {});`), { ok: null }, 'a normal command');
  assert.equal((await session.run(`return (await __HOST__.core.invoke('vpn_status', {})).connected;`)).ok, false, 'vpn_status');

  await session.run(`location.hash = '#/cordova'; return true;`);
  await session.waitFor(`return location.hash === '#/cordova' || location.hash === '#/login';`, 'a hash route');
  assert.deepEqual(await session.run(stillHome), { ok: home }, 'a hash route');

  await session.run(`sessionStorage.setItem('before-reload', 'yes'); setTimeout(() => location.reload(), 0); return true;`);
  await session.waitFor(`return document.readyState === 'complete' && location.hash === '#/login' && !!document.querySelector('.login-btn');`, 'the page after a reload');
  assert.deepEqual(await session.run(stillHome), { ok: home }, 'a reload');

  await session.run(`window.__beforeRestart = true; setTimeout(() => { location.href = '/'; }, 0); return true;`);
  await session.waitFor(`return !window.__beforeRestart && location.hash === '#/login' && !!document.querySelector('.login-btn');`, 'the page after its restart');
  assert.deepEqual(await session.run(stillHome), { ok: home }, "the page's restart at '/'");
  assert.match(await session.url(), /^nimo:\/\/app\//);
  await shot('window-hostile-03-after-restart');
});

test('the web processes run in the sandbox where this machine can', () => {
  // Reported, not asserted: a machine without user namespaces runs the page unconfined.
  const rows = execFileSync('ps', ['-eo', 'pid=,ppid=,args='], { encoding: 'utf8' }).split('\n')
    .map((line) => line.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/)).filter(Boolean);
  const program = rows.find(([, , , args]) => args.startsWith(appBinary));
  const confined = rows.some(([, , ppid, args]) => ppid === program?.[1] && /\bbwrap\b.*WebKitWebProcess/.test(args));
  console.log(`# web process sandbox: ${confined ? 'on (bubblewrap)' : 'off on this machine'}`);
});

test("the page's script runs without the engine's just-in-time compilers", () => {
  const tree = programTree(appBinary);
  assert.ok(tree.length > 0, 'the program runs');
  const webProcesses = tree.filter((p) => p.exe.endsWith('/WebKitWebProcess'));
  assert.ok(webProcesses.length > 0, 'the window has a web process');
  for (const { pid } of webProcesses) {
    const environment = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0');
    assert.ok(environment.includes('JSC_useJIT=false'), `web process ${pid} runs with the compilers off`);
  }
});
