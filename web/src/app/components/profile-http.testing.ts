// Shared by the profile screens' HTTP tests: the plugin-call signature they spy on, and the
// multipart fields of a request body in the order they were sent.
export type PluginExec = (
  ok: unknown,
  fail: unknown,
  service: string,
  action: string,
  args: unknown,
) => void;

export function formFields(body: unknown): [string, string][] {
  if (!(body instanceof FormData)) throw new Error('the request body is not multipart form data');
  return [...body.entries()].map(([name, value]) => [name, String(value)]);
}
