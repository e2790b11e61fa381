// Parses a request body into an ordered list of [name, value] text pairs. Multipart form data
// (what the page's FormData sends) and URL-encoded forms are understood; file parts are kept as
// their text. Throws a FormError for a body that claims a form type but cannot be read as one.

export class FormError extends Error {}

function boundaryOf(contentType) {
  const match = /;\s*boundary=(?:"([^"]+)"|([^;]+))/i.exec(contentType);
  return match ? (match[1] ?? match[2]).trim() : null;
}

function parseDisposition(headerValue) {
  const name = /;\s*name="((?:[^"\\]|\\.)*)"/i.exec(headerValue) ?? /;\s*name=([^;]+)/i.exec(headerValue);
  if (!/^\s*form-data\b/i.test(headerValue) || !name) return null;
  return name[1].replace(/\\(.)/g, '$1');
}

export function parseMultipart(body, contentType) {
  const boundary = boundaryOf(contentType);
  if (!boundary) throw new FormError('multipart body without boundary');
  const text = body.toString('latin1');
  const delimiter = `--${boundary}`;
  const fields = [];
  let position = text.indexOf(delimiter);
  if (position < 0) throw new FormError('multipart body without its boundary');
  for (;;) {
    position += delimiter.length;
    if (text.startsWith('--', position)) return fields;
    if (!text.startsWith('\r\n', position)) throw new FormError('malformed multipart delimiter');
    position += 2;
    const headerEnd = text.indexOf('\r\n\r\n', position);
    if (headerEnd < 0) throw new FormError('multipart part without headers');
    const headers = text.slice(position, headerEnd).split('\r\n');
    const next = text.indexOf(`\r\n${delimiter}`, headerEnd + 4);
    if (next < 0) throw new FormError('multipart part without closing boundary');
    const disposition = headers.find((line) => /^content-disposition:/i.test(line));
    const name = disposition ? parseDisposition(disposition.slice(disposition.indexOf(':') + 1)) : null;
    if (name === null) throw new FormError('multipart part without a field name');
    const raw = text.slice(headerEnd + 4, next);
    fields.push([Buffer.from(name, 'latin1').toString('utf8'), Buffer.from(raw, 'latin1').toString('utf8')]);
    position = next + 2;
  }
}

export function parseForm(body, contentType = '') {
  const type = contentType.split(';')[0].trim().toLowerCase();
  if (type === 'multipart/form-data') return parseMultipart(body, contentType);
  if (type === 'application/x-www-form-urlencoded') return [...new URLSearchParams(body.toString('utf8'))];
  if (body.length === 0) return [];
  throw new FormError(`unsupported body type "${type}"`);
}
