// The request handler of the service stand-in: the API the web application calls, with the
// same paths, headers and form fields, over a small in-memory fixture of accounts.
import { corsHeaders } from './cors.mjs';
import { defaultFixture } from './fixture.mjs';
import { FormError, parseForm } from './multipart.mjs';
import { sitePage } from './pages.mjs';
import { RecordError, applyProfileForm, emptyProfile } from './records.mjs';
import { TokenStore } from './tokens.mjs';

const MAX_BODY_BYTES = 1024 * 1024;
const DEFAULT_TOKEN_SECONDS = 3600;

class HttpFailure extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    request.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(new HttpFailure(413, 'Request body too large.'));
        request.destroy();
        return;
      }
      chunks.push(chunk);
    });
    request.on('end', () => resolve(Buffer.concat(chunks)));
    request.on('error', reject);
  });
}

function fieldOf(fields, name) {
  const found = fields.find(([key]) => key === name);
  return found ? found[1] : undefined;
}

function userRecord(account, accessToken) {
  return {
    id: account.id,
    email: account.email,
    accessToken,
    passwordText: account.password,
    vpnId: account.vpnId,
  };
}

export function createServiceApp({ suffix, fixture = defaultFixture(suffix), now, extraOrigins = [] } = {}) {
  if (!suffix) throw new Error('createServiceApp needs the VPN server suffix');
  const tokens = new TokenStore(now);
  // The fixture is the live state: sign-ins, default servers and profile edits change it in
  // place, so a test holding the fixture sees what the service holds now.
  const accounts = fixture.accounts;
  accounts.forEach((account, index) => {
    account.id ??= index + 1;
  });
  let nextRecordId = 1000;

  function accountByEmail(email) {
    const wanted = String(email).trim().toLowerCase();
    return accounts.find((account) => account.email.toLowerCase() === wanted) ?? null;
  }

  function requireDeviceId(request) {
    const uuid = request.headers.uuid;
    if (typeof uuid !== 'string' || uuid.trim() === '') throw new HttpFailure(400, 'The UUID header is required.');
  }

  // The signed-in account and its token, from "Authorization: Bearer <token>".
  function requireAccount(request) {
    const header = request.headers.authorization ?? '';
    const match = /^Bearer (.+)$/.exec(header);
    const email = match ? tokens.accountOf(match[1]) : null;
    const account = email ? accountByEmail(email) : null;
    if (!account) throw new HttpFailure(401, 'Unauthenticated.');
    return { account, token: match[1] };
  }

  function ownProfile(account, idText) {
    const id = Number(idText);
    const record = Number.isInteger(id) ? account.vpns.find((vpn) => vpn.id === id) : undefined;
    if (!record) throw new HttpFailure(404, 'No such VPN record.');
    if (record.groupId !== 1) throw new HttpFailure(403, 'Only your own VPN profiles can be changed.');
    return record;
  }

  const routes = {
    'POST api/v1/user/token': async (request, fields) => {
      requireDeviceId(request);
      const account = accountByEmail(fieldOf(fields, 'email') ?? '');
      if (!account || account.password !== fieldOf(fields, 'password')) {
        return { completed: false, message: 'These credentials do not match our records.' };
      }
      const token = tokens.issue(account.email, account.tokenTtlSeconds ?? DEFAULT_TOKEN_SECONDS);
      return { completed: true, user: userRecord(account, token) };
    },
    'POST api/v1/user/validate-token': async (request) => {
      requireDeviceId(request);
      const { account, token } = requireAccount(request);
      return { completed: true, user: userRecord(account, token) };
    },
    'POST api/v1/user/apple-token': async (request) => {
      requireDeviceId(request);
      return { completed: false, message: 'Sign in with Apple is not offered here.' };
    },
    'GET api/v1/vpn/groupbyuserid': async (request) => {
      requireDeviceId(request);
      const { account, token } = requireAccount(request);
      return { completed: true, user: userRecord(account, token), vpns: account.vpns };
    },
    'POST api/v1/user/default-vpn': async (request, fields) => {
      requireDeviceId(request);
      const { account, token } = requireAccount(request);
      const id = Number(fieldOf(fields, 'vpn_id'));
      if (!account.vpns.some((vpn) => vpn.id === id)) throw new HttpFailure(422, 'No such VPN record.');
      account.vpnId = id;
      return { completed: true, user: userRecord(account, token) };
    },
    'POST api/v1/vpn/store': async (request, fields) => {
      requireDeviceId(request);
      const { account } = requireAccount(request);
      const record = applyProfileForm(emptyProfile(nextRecordId), fields);
      if (!record.name || !record.server) throw new HttpFailure(422, 'Name and server are required.');
      nextRecordId += 1;
      account.vpns.push(record);
      return { completed: true, vpns: account.vpns };
    },
    'POST api/v1/vpn/delete': async (request, fields) => {
      requireDeviceId(request);
      const { account } = requireAccount(request);
      const record = ownProfile(account, fieldOf(fields, 'id'));
      account.vpns.splice(account.vpns.indexOf(record), 1);
      return { completed: true, vpns: account.vpns };
    },
  };

  // The update call carries the record id in its path and, unlike its siblings, no UUID.
  async function update(request, fields, idText) {
    const { account } = requireAccount(request);
    const record = ownProfile(account, idText);
    applyProfileForm(record, fields);
    return { completed: true, vpns: account.vpns };
  }

  async function respond(request, response) {
    const cors = corsHeaders(request, extraOrigins);
    const send = (status, type, body) => {
      response.writeHead(status, { ...cors, 'Content-Type': type, 'Cache-Control': 'no-store' });
      response.end(body);
    };
    const sendJson = (status, value) => send(status, 'application/json; charset=utf-8', JSON.stringify(value));

    const url = new URL(request.url, 'http://stand-in.invalid');
    const path = url.pathname.replace(/^\/+/, '');

    if (request.method === 'OPTIONS') {
      const granted = 'Access-Control-Allow-Origin' in cors;
      response.writeHead(granted ? 204 : 403, cors);
      response.end();
      return;
    }
    try {
      if (request.method === 'GET') {
        const page = sitePage(path);
        if (page !== null) return send(200, 'text/html; charset=utf-8', page);
        if (path === '') return send(200, 'text/plain; charset=utf-8', 'VPN Nimo service stand-in\n');
      }
      const updateMatch = /^api\/v1\/vpn\/update\/([^/]+)$/.exec(path);
      const handler = updateMatch
        ? request.method === 'POST' && ((req, fields) => update(req, fields, updateMatch[1]))
        : routes[`${request.method} ${path}`];
      if (!handler) {
        const known = updateMatch || Object.keys(routes).some((key) => key.endsWith(` ${path}`));
        throw new HttpFailure(known ? 405 : 404, known ? 'Method not allowed.' : 'Not found.');
      }
      const body = request.method === 'POST' ? await readBody(request) : Buffer.alloc(0);
      let fields;
      try {
        fields = parseForm(body, request.headers['content-type'] ?? '');
      } catch (error) {
        if (error instanceof FormError) throw new HttpFailure(400, 'The form could not be read.');
        throw error;
      }
      sendJson(200, await handler(request, fields));
    } catch (error) {
      if (error instanceof HttpFailure) return sendJson(error.status, { completed: false, message: error.message });
      if (error instanceof RecordError) return sendJson(422, { completed: false, message: error.message });
      sendJson(500, { completed: false, message: 'Internal error.' });
    }
  }

  return (request, response) => {
    respond(request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  };
}
