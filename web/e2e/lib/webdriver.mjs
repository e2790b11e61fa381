// A small W3C WebDriver client over fetch, enough to drive the real window through WebKitGTK's
// own driver. Every POST carries a JSON body, as the driver requires, even when it is {}.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:net';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

export async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The processes that `pid` started and that still run (for the driver: the program it drives).
function childrenOf(pid) {
  try {
    return readdirSync(`/proc/${pid}/task`).flatMap((task) =>
      readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').split(' ').filter(Boolean).map(Number),
    );
  } catch {
    return [];
  }
}

export async function startDriver({ env }) {
  const port = await freePort();
  const child = spawn(process.env.NIMO_WEBKIT_DRIVER ?? 'WebKitWebDriver', [`--port=${port}`], {
    env,
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const url = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + 15_000;
  for (;;) {
    try {
      const status = await fetch(`${url}/status`).then((r) => r.json());
      if (status.value?.ready !== undefined) break;
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline || child.exitCode !== null) throw new Error('WebKitWebDriver did not start');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return {
    url,
    // Ending the session closes the program's window and so ends the program. One still running
    // would outlive its driver and hold the test run open, so it is ended here and reported.
    stop: async () => {
      if (child.exitCode !== null) return;
      const deadline = Date.now() + 10_000;
      let left = childrenOf(child.pid);
      while (left.length > 0 && Date.now() < deadline) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        left = childrenOf(child.pid);
      }
      for (const pid of left) process.kill(pid, 'SIGKILL');
      const exited = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      await exited;
      if (left.length > 0) throw new Error(`the program (pid ${left.join(', ')}) was still running 10 s after its session`);
    },
  };
}

async function call(method, url, body) {
  const response = await fetch(url, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: method === 'POST' ? JSON.stringify(body ?? {}) : undefined,
    // A driver that stops answering fails the journey in two minutes, not at fetch's own five.
    signal: AbortSignal.timeout(120_000),
  });
  const reply = await response.json();
  if (!response.ok) throw new Error(`${method} ${url}: ${reply.value?.error} ${reply.value?.message}`);
  return reply.value;
}

// Starts the program and opens a session on its window.
export async function newSession(driverUrl, { binary, args }) {
  const started = await call('POST', `${driverUrl}/session`, {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } } },
  });
  const base = `${driverUrl}/session/${started.sessionId}`;
  const session = {
    url: () => call('GET', `${base}/url`),
    execute: (script, args = []) => call('POST', `${base}/execute/sync`, { script, args }),
    // Runs the body of an async function in the page; gives {ok: value} or {err: rejection}.
    run: (body) =>
      call('POST', `${base}/execute/async`, {
        script: `const done = arguments[arguments.length - 1];
          (async () => { ${body} })().then((ok) => done({ ok }), (e) => done({ err: e instanceof Error ? String(e) : e }));`,
        args: [],
      }),
    find: async (css) => {
      const found = await call('POST', `${base}/element`, { using: 'css selector', value: css });
      if (!found?.[ELEMENT]) throw new Error(`no element reference for ${css}: ${JSON.stringify(found)}`);
      return found[ELEMENT];
    },
    click: async (css) => call('POST', `${base}/element/${await session.find(css)}/click`, {}),
    type: async (css, text) => call('POST', `${base}/element/${await session.find(css)}/value`, { text }),
    windowHandles: () => call('GET', `${base}/window/handles`),
    screenshot: async () => Buffer.from(await call('GET', `${base}/screenshot`), 'base64'),
    // Polls a script until it returns a truthy value.
    waitFor: async (script, what, timeout = 30_000) => {
      const deadline = Date.now() + timeout;
      for (;;) {
        // A poll that lands while the page is being replaced (a reload, a navigation the test
        // started) loses its frame; the next one reads the new page.
        const value = await session.execute(script).catch((error) => {
          if (/no such frame/.test(error.message)) return false;
          throw error;
        });
        if (value) return value;
        if (Date.now() > deadline) {
          const seen = await session.execute(
            `return [location.href, document.readyState, document.querySelector('#vpn-busy-overlay')?.className, localStorage.getItem('isConnected')].join(' | ');`,
          ).catch((error) => String(error));
          throw new Error(`timed out waiting for ${what}; the page: ${seen}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    },
    close: () => call('DELETE', base),
  };
  return session;
}
