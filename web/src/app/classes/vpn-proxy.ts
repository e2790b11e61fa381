// Proxy settings of a VPN record: status 1 Off, 2 Manual, 3 Auto; authentication 1 means the
// proxy wants a user name and password.
export interface VpnProxy {
  status?: number;
  url?: string;
  server?: string;
  port?: number | string;
  authentication?: number;
  username?: string;
  password?: string;
}
