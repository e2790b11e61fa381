import { FormEntry } from '../../classes';
import { VpnType } from '../../vpn-type.enum';
import { ProxyMode, UserAuthentication } from './profile-requirements';

export interface BlockChoices {
  type: number;
  userAuthentication: number;
  proxy: number;
  proxyAuthentication: boolean;
}

/**
 * The entries that the blocks on show carry. The flags without a switch on the form go always;
 * the IKEv2 secret goes with a user name too, since it carries the password then.
 */
export function shownEntryNames(choices: BlockChoices): Set<string> {
  const names = [
    'name',
    'type_id',
    'desc',
    'server',
    'rsa_securid',
    'send_all_traffic',
    'proxy_status',
  ];
  if (choices.type === VpnType.IKEv2) {
    names.push('remote_id', 'local_id', 'user_authentication', 'secret');
    if (choices.userAuthentication === UserAuthentication.Username) {
      names.push('username', 'password');
    }
  }
  if (choices.type === VpnType.IPsec) {
    names.push('username', 'password', 'group_name', 'secret');
  }
  if (choices.proxy === ProxyMode.Auto) {
    names.push('proxy_url');
  }
  if (choices.proxy === ProxyMode.Manual) {
    names.push('proxy_server', 'proxy_port', 'proxy_authentication');
    if (choices.proxyAuthentication) names.push('proxy_username', 'proxy_password');
  }
  return new Set(names);
}

/**
 * The list with every entry of a hidden block emptied, so that what the user typed before
 * switching a block away stays on screen but is not sent (the API client leaves empty entries
 * out). Order and length stay as they are.
 */
export function onlyShownEntries(entries: FormEntry[], choices: BlockChoices): FormEntry[] {
  const shown = shownEntryNames(choices);
  return entries.map((entry) =>
    shown.has(entry.name) ? entry : { name: entry.name, value: null },
  );
}
