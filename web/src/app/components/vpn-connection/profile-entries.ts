import { FormEntry } from '../../classes';

type FieldValue = string | number | null | undefined;

/** What both profile screens hold for one profile, whatever blocks are shown. */
export interface ProfileSettings {
  name: FieldValue;
  description: FieldValue;
  server: FieldValue;
  remoteId: FieldValue;
  localId: FieldValue;
  username: FieldValue;
  password: FieldValue;
  groupName: FieldValue;
  secret: FieldValue;
  proxyUrl: FieldValue;
  proxyServer: FieldValue;
  proxyPort: FieldValue;
  proxyUsername: FieldValue;
  proxyPassword: FieldValue;
  selected: FieldValue;
  selectedUA: FieldValue;
  selectedProxy: FieldValue;
  toggleRsaSecurlD: boolean;
  toggleSendAllTraffic: boolean;
  toggleProxyAu: boolean;
}

function bit(flag: boolean): number {
  return flag ? 1 : 0;
}

/**
 * The service's profile fields in the order it expects them. Every field is listed, also those of
 * blocks hidden at the time; the API client drops the empty ones.
 */
export function profileEntries(s: ProfileSettings): FormEntry[] {
  return [
    { name: 'name', value: s.name },
    { name: 'type_id', value: s.selected },
    { name: 'desc', value: s.description },
    { name: 'server', value: s.server },
    { name: 'remote_id', value: s.remoteId },
    { name: 'local_id', value: s.localId },
    { name: 'user_authentication', value: s.selectedUA },
    { name: 'username', value: s.username },
    { name: 'rsa_securid', value: bit(s.toggleRsaSecurlD) },
    { name: 'password', value: s.password },
    { name: 'group_name', value: s.groupName },
    { name: 'secret', value: s.secret },
    { name: 'send_all_traffic', value: bit(s.toggleSendAllTraffic) },
    { name: 'proxy_status', value: s.selectedProxy },
    { name: 'proxy_url', value: s.proxyUrl },
    { name: 'proxy_server', value: s.proxyServer },
    { name: 'proxy_port', value: s.proxyPort },
    { name: 'proxy_authentication', value: bit(s.toggleProxyAu) },
    { name: 'proxy_username', value: s.proxyUsername },
    { name: 'proxy_password', value: s.proxyPassword },
  ];
}
