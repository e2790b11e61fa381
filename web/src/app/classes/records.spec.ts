import { VpnType } from '../vpn-type.enum';
import { Steps } from './steps';
import { VpnAccount, flagIsOn } from './vpn-account';

describe('service records', () => {
  it('the placeholder VPN record holds only its id, so a connect of it sends {"id":0}', () => {
    expect(JSON.stringify(new VpnAccount())).toBe('{"id":0}');
    expect(Object.keys(new VpnAccount())).toEqual(['id']);
  });

  it('a record keeps the service fields and copied credentials when serialised, in its own order', () => {
    const record = Object.assign(new VpnAccount(), { id: 3, server: 'a.vpn.nimo.test', vpnProxy: { status: 1 } });
    record.username = 'me@x.test';
    expect(JSON.parse(JSON.stringify(record))).toEqual({
      id: 3,
      server: 'a.vpn.nimo.test',
      vpnProxy: { status: 1 },
      username: 'me@x.test',
    });
  });

  const flags: [unknown, boolean][] = [
    [true, true],
    [1, true],
    ['1', true],
    ['0', true],
    [false, false],
    [0, false],
    ['', false],
    [null, false],
    [undefined, false],
  ];
  for (const [value, on] of flags) {
    it(`a flag ${JSON.stringify(value)} counts as ${on ? 'on' : 'off'}`, () => expect(flagIsOn(value)).toBe(on));
  }

  it('VPN types name a record type by number, with no member 5', () => {
    expect([1, 2, 3, 4, 5, 6].map((n) => VpnType[n])).toEqual(['IKEv2', 'IPsec', 'L2TP', 'OpenVPN', undefined, 'PPTP']);
  });

  it('a flow step defaults every route to null', () => {
    expect({ ...new Steps('tabs') }).toEqual({ currentComponent: 'tabs', nextComponent: null, errorComponent: null });
  });
});
