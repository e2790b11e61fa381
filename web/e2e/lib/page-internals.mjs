// What a user can't see but the page holds, read through Chromium's DevTools protocol: the
// window's listeners of an event, and the server records alive in the page's heap.

async function devtools(page) {
  return page.context().newCDPSession(page);
}

// How many listeners of `type` the window has. Zone.js stands one native listener in for all
// the listeners added through it, which it keeps in a task list on the target per capture flag;
// those stand-ins are replaced by the tasks they dispatch to.
export async function windowListenerCount(page, type) {
  const cdp = await devtools(page);
  try {
    const { result } = await cdp.send('Runtime.evaluate', { expression: 'window' });
    const { listeners } = await cdp.send('DOMDebugger.getEventListeners', { objectId: result.objectId });
    const native = listeners.filter((listener) => listener.type === type).length;
    const lists = await page.evaluate(
      (name) => [false, true].map((capture) => window[`__zone_symbol__${name}${capture}`]?.length ?? 0),
      type,
    );
    const standIns = lists.filter((length) => length > 0).length;
    return native - standIns + lists.reduce((sum, length) => sum + length, 0);
  } finally {
    await cdp.detach();
  }
}

// The ids of the server records (plain objects with a `server` and a `groupId`) still alive in
// the page, after a full garbage collection, whose password or secret is `secret`.
export async function recordsHolding(page, secret) {
  const cdp = await devtools(page);
  try {
    await cdp.send('HeapProfiler.collectGarbage');
    const { result: prototype } = await cdp.send('Runtime.evaluate', { expression: 'Object.prototype' });
    const { objects } = await cdp.send('Runtime.queryObjects', { prototypeObjectId: prototype.objectId });
    const { result } = await cdp.send('Runtime.callFunctionOn', {
      objectId: objects.objectId,
      functionDeclaration: `function (secret) {
        const ids = [];
        for (const o of this) {
          try {
            if (!('server' in o) || !('groupId' in o)) continue;
            if (o.password === secret || o.secret === secret) ids.push(o.id);
          } catch (e) {
            // Not a record (a guarded object of the framework).
          }
        }
        return ids.sort((a, b) => a - b);
      }`,
      arguments: [{ value: secret }],
      returnByValue: true,
    });
    return result.value;
  } finally {
    await cdp.detach();
  }
}
