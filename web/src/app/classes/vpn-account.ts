import { VpnProxy } from './vpn-proxy';

// One server of the service or one user-defined profile. Only `id` is a real field: a fresh
// VpnAccount is the placeholder shown while no default server is known, and serialising it
// must give {"id":0}. Everything else comes from the service's JSON and is declared only.
export class VpnAccount {
  id = 0;
  declare groupId?: number;
  declare name?: string;
  declare typeId?: number;
  declare desc?: string;
  declare server?: string;
  declare remoteId?: string;
  declare localId?: string;
  declare userAuthentication?: number;
  declare username?: string;
  declare password?: string;
  declare secret?: string;
  declare groupName?: string;
  declare rsaSecurid?: boolean | number;
  declare sendAllTraffic?: boolean | number;
  declare vpnProxy?: VpnProxy;
  declare country?: string;
  declare countryCode?: string;
  declare city?: string;
  declare ipv4?: string;
  declare ipv6?: string;
  declare hostingType?: string;
  declare speedDown?: number;
  declare speedUp?: number;
  declare url?: string;
  declare createdAt?: string;
}

// A flag field counts as on for anything but false, 0, the empty text, null or absent.
export function flagIsOn(value: unknown): boolean {
  return !(value === false || value === 0 || value === '' || value === null || value === undefined);
}
