import { VpnAccount, flagIsOn } from '../../classes';
import { ProfileSettings } from '../vpn-connection/profile-entries';
import { ProxyMode } from '../vpn-connection/profile-requirements';

/** The editor's fields: the profile settings plus the country the flag shows. */
export interface EditedProfile extends ProfileSettings {
  selectedCountryCode: string | null | undefined;
  selectedCountryName: string | null | undefined;
}

/**
 * Copies a record into the editor's fields. A record without proxy settings edits as proxy Off
 * with no values, so that the proxy choice and its switch always have a state.
 */
export function editedProfileOf(vpn: VpnAccount): EditedProfile {
  const proxy = vpn.vpnProxy;
  return {
    selected: vpn.typeId,
    selectedUA: vpn.userAuthentication,
    selectedProxy: proxy ? proxy.status : ProxyMode.Off,
    selectedCountryCode: vpn.countryCode,
    selectedCountryName: vpn.country,
    name: vpn.name,
    description: vpn.desc,
    server: vpn.server,
    remoteId: vpn.remoteId,
    localId: vpn.localId,
    username: vpn.username,
    toggleRsaSecurlD: flagIsOn(vpn.rsaSecurid),
    password: vpn.password,
    groupName: vpn.groupName,
    secret: vpn.secret,
    toggleSendAllTraffic: flagIsOn(vpn.sendAllTraffic),
    proxyUrl: proxy?.url,
    proxyServer: proxy?.server,
    proxyPort: proxy?.port,
    toggleProxyAu: proxy?.authentication === 1,
    proxyUsername: proxy?.username,
    proxyPassword: proxy?.password,
  };
}
