// Shared by the profile screens' tests: the plugin-call signature they spy on, the multipart
// fields of a request body in the order they were sent, and the order in which a profile's
// entries are handed to the service.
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

export const PROFILE_ENTRY_ORDER: readonly string[] = [
  'name',
  'type_id',
  'desc',
  'server',
  'remote_id',
  'local_id',
  'user_authentication',
  'username',
  'rsa_securid',
  'password',
  'group_name',
  'secret',
  'send_all_traffic',
  'proxy_status',
  'proxy_url',
  'proxy_server',
  'proxy_port',
  'proxy_authentication',
  'proxy_username',
  'proxy_password',
];
