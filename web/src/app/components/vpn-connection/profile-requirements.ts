/** VPN type numbers the profile screens offer a block for. */
export const IKEV2 = 1;
export const IPSEC = 2;
export const L2TP = 3;

/** User authentication of an IKEv2 profile. */
export const AUTH_NONE = 1;
export const AUTH_USERNAME = 2;

/** Proxy modes. */
export const PROXY_OFF = 1;
export const PROXY_MANUAL = 2;
export const PROXY_AUTO = 3;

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
 * The controls a new profile cannot be stored without. IKEv2 without user
 * authentication hides the user name and password and authenticates with the
 * shared secret alone, so that combination asks for the secret instead.
 */
export function requiredControls(type: number, userAuthentication: number): ProfileControlName[] {
  const always: ProfileControlName[] = ['name', 'server'];
  if (type === IKEV2 && userAuthentication === AUTH_USERNAME) {
    return [...always, 'username', 'password'];
  }
  if (type === IKEV2 && userAuthentication === AUTH_NONE) {
    return [...always, 'secret'];
  }
  if (type === IPSEC) {
    return [...always, 'username', 'password', 'secret'];
  }
  return always;
}
