// Numeric, so the reverse mapping (VpnType[1] === 'IKEv2') names a record's type.
export enum VpnType {
  IKEv2 = 1,
  IPsec = 2,
  L2TP = 3,
  OpenVPN = 4,
  PPTP = 6,
}
