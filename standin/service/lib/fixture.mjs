// The accounts and VPN records the stand-in serves. Server host names are built from the
// profile's VPN suffix, so the native host's suffix check admits them; country codes are among
// the flags the front end ships (us, de, gb, fr, jp, sg, ...).

export const FLAG_CODES = [
  'us', 'un', 'cn', 'at', 'de', 'in', 'jp', 'il', 'gb', 'eu', 'es',
  'au', 'bg', 'br', 'fr', 'kr', 'pl', 'ru', 'sg', 'tr', 'za', 'it',
];

function serviceServer(id, groupId, name, host, countryCode, country, city, suffix, extra = {}) {
  return {
    id,
    groupId,
    name,
    typeId: 1,
    desc: `${name} IKEv2 server`,
    server: host + suffix,
    remoteId: host + suffix,
    localId: '',
    userAuthentication: 2,
    username: '',
    password: '',
    secret: '',
    groupName: '',
    rsaSecurid: 0,
    sendAllTraffic: 1,
    vpnProxy: { status: 1, url: '', server: '', port: '', authentication: 0, username: '', password: '' },
    country,
    countryCode,
    city,
    ipv4: `198.51.100.${id}`,
    ipv6: `2001:db8::${id.toString(16)}`,
    hostingType: 'Dedicated',
    speedDown: 940,
    speedUp: 480,
    url: `https://speedtest${suffix.replace(/^\./, '.')}/${host}`,
    createdAt: '2024-03-18T09:30:00.000000Z',
    ...extra,
  };
}

// Returns a fresh, mutable fixture: { accounts: [{ email, password, vpnId, tokenTtlSeconds?, vpns }] }.
export function defaultFixture(suffix) {
  const shared = [
    serviceServer(11, 2, 'Frankfurt', 'de-fra-1', 'de', 'Germany', 'Frankfurt', suffix),
    serviceServer(12, 2, 'London', 'gb-lon-1', 'gb', 'United Kingdom', 'London', suffix),
    serviceServer(13, 2, 'New York', 'us-nyc-1', 'us', 'United States', 'New York', suffix),
    serviceServer(14, 2, 'Paris', 'fr-par-1', 'fr', 'France', 'Paris', suffix),
    serviceServer(15, 2, 'Tokyo', 'jp-tyo-1', 'jp', 'Japan', 'Tokyo', suffix),
    serviceServer(16, 2, 'Singapore', 'sg-sin-1', 'sg', 'Singapore', 'Singapore', suffix),
  ];
  const privateServer = serviceServer(41, 4, 'Private Zurich', 'at-vie-p1', 'at', 'at,de', 'Vienna', suffix);
  const ownProfile = {
    ...serviceServer(101, 1, 'My Office', 'office-1', 'it', 'Italy', 'Milan', suffix),
    username: 'office-user',
    password: 'office-password',
  };
  return {
    accounts: [
      {
        email: 'demo@vpnnimo.test',
        password: 'demo-password',
        vpnId: 11,
        vpns: [...shared, privateServer, ownProfile],
      },
      {
        email: 'second@vpnnimo.test',
        password: 'second-password',
        vpnId: 13,
        vpns: shared.map((vpn) => ({ ...vpn })),
      },
      // Signs in, but has no VPN records at all.
      { email: 'empty@vpnnimo.test', password: 'empty-password', vpnId: 0, vpns: [] },
      // Its tokens are expired as soon as they are issued: every call after sign-in fails.
      {
        email: 'expiring@vpnnimo.test',
        password: 'expiring-password',
        vpnId: 12,
        tokenTtlSeconds: 0,
        vpns: shared.map((vpn) => ({ ...vpn })),
      },
    ],
  };
}
