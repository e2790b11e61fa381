// Which page origins may call the stand-in from a browser: the host's private scheme and the
// loopback origins the browser tests serve the page from. Anything else gets no CORS grant.
const LOOPBACK = /^https?:\/\/(127\.0\.0\.1|localhost|\[::1\])(:\d{1,5})?$/;
const PRIVATE_SCHEME = /^nimo:\/\/[A-Za-z0-9.-]*$/;

export function originAllowed(origin, extraOrigins = []) {
  if (typeof origin !== 'string' || origin === '') return false;
  return LOOPBACK.test(origin) || PRIVATE_SCHEME.test(origin) || extraOrigins.includes(origin);
}

export const ALLOWED_HEADERS = 'Authorization, UUID, Content-Type';
export const ALLOWED_METHODS = 'GET, POST, OPTIONS';

// Headers that grant the origin of `request`, or none when it is not allowed.
export function corsHeaders(request, extraOrigins) {
  const origin = request.headers.origin;
  if (!originAllowed(origin, extraOrigins)) return { Vary: 'Origin' };
  return {
    'Access-Control-Allow-Origin': origin,
    'Access-Control-Allow-Headers': ALLOWED_HEADERS,
    'Access-Control-Allow-Methods': ALLOWED_METHODS,
    'Access-Control-Max-Age': '600',
    Vary: 'Origin',
  };
}
