import { VpnType } from '../../vpn-type.enum';

// Choices are enums so that screens read them as members (UserAuthentication.None): the test
// runner's module transform leaves bare imported names inside class field initialisers unbound.

/** User authentication of an IKEv2 profile. */
export enum UserAuthentication {
  None = 1,
  Username = 2,
}

/** Proxy modes. */
export enum ProxyMode {
  Off = 1,
  Manual = 2,
  Auto = 3,
}

export type ProfileControlName =
  | 'name'
  | 'description'
  | 'server'
  | 'remoteId'
  | 'localId'
  | 'username'
  | 'password'
  | 'groupName'
  | 'secret'
  | 'proxyUrl'
  | 'proxyServer'
  | 'proxyPort'
  | 'proxyUsername'
  | 'proxyPassword';

export const PROFILE_CONTROL_NAMES: readonly ProfileControlName[] = [
  'name',
  'description',
  'server',
  'remoteId',
  'localId',
  'username',
  'password',
  'groupName',
  'secret',
  'proxyUrl',
  'proxyServer',
  'proxyPort',
  'proxyUsername',
  'proxyPassword',
];

/**
 * The controls a new profile cannot be stored without. IKEv2 without user authentication hides
 * the user name and password and authenticates with the shared secret alone, so that
 * combination asks for the secret instead.
 */
export function requiredControls(type: number, userAuthentication: number): ProfileControlName[] {
  const always: ProfileControlName[] = ['name', 'server'];
  if (type === VpnType.IKEv2 && userAuthentication === UserAuthentication.Username) {
    return [...always, 'username', 'password'];
  }
  if (type === VpnType.IKEv2 && userAuthentication === UserAuthentication.None) {
    return [...always, 'secret'];
  }
  if (type === VpnType.IPsec) {
    return [...always, 'username', 'password', 'secret'];
  }
  return always;
}
