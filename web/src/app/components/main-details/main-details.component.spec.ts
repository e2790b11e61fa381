import { CommonModule } from '@angular/common';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { FormsModule } from '@angular/forms';
import { MatButtonModule } from '@angular/material/button';
import { MatFormFieldModule } from '@angular/material/form-field';
import { MatInputModule } from '@angular/material/input';
import { MatSelectModule } from '@angular/material/select';
import {
  ActivatedRoute,
  ParamMap,
  Router,
  convertToParamMap,
  provideRouter,
} from '@angular/router';
import { BehaviorSubject } from 'rxjs';

import { FormEntry, Steps, VpnAccount } from '../../classes';
import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { PROFILE_ENTRY_ORDER } from '../profile-http.testing';
import { MainDetailsComponent } from './main-details.component';
import { recordIdOf } from './record-id';

interface UpdateCall {
  step: Steps;
  list: FormEntry[];
  id: number;
  connect: boolean;
}

class DataServiceStub {
  privateVpns = new BehaviorSubject<VpnAccount[]>([]);
  updates: UpdateCall[] = [];
  reloads: Steps[] = [];
  vpnUpdate(step: Steps, list: FormEntry[], id: number, connect = false): void {
    this.updates.push({ step, list, id, connect });
  }
  vpnGroupByUserId(step: Steps): void {
    this.reloads.push(step);
  }
}

function record(fields: Partial<VpnAccount> & Record<string, unknown>): VpnAccount {
  return Object.assign(new VpnAccount(), fields);
}

const ikev2Record = record({
  id: 7,
  groupId: 1,
  name: 'Office',
  typeId: 1,
  desc: 'work',
  server: 'office.example.org',
  remoteId: 'rid',
  localId: 'lid',
  userAuthentication: 2,
  username: 'alice',
  password: 'pw1',
  groupName: 'grp',
  secret: 'sec',
  rsaSecurid: 0,
  sendAllTraffic: true,
  vpnProxy: {
    status: 2,
    url: 'http://pac',
    server: 'proxy.local',
    port: 8080,
    authentication: 1,
    username: 'pu',
    password: 'pp',
  },
  country: 'Austria',
  countryCode: 'at',
  ipv4: '10.0.0.7',
  createdAt: '2024-03-05T14:07:09',
});

// Material forms (and the editor's 250 country options) can take seconds on a busy machine;
// these limits only stop a hung test.
vi.setConfig({ testTimeout: 30_000, hookTimeout: 30_000 });

describe('MainDetailsComponent', () => {
  let fixture: ComponentFixture<MainDetailsComponent>;
  let component: MainDetailsComponent;
  let data: DataServiceStub;
  let host: HTMLElement;
  let params: BehaviorSubject<ParamMap>;

  async function open(id: string, vpns: VpnAccount[] = []): Promise<void> {
    params.next(convertToParamMap({ id }));
    data.privateVpns.next(vpns);
    fixture = TestBed.createComponent(MainDetailsComponent);
    component = fixture.componentInstance;
    host = fixture.nativeElement;
    await render();
  }

  async function render(): Promise<void> {
    fixture.detectChanges();
    await fixture.whenStable();
    fixture.detectChanges();
  }

  beforeEach(async () => {
    data = new DataServiceStub();
    params = new BehaviorSubject<ParamMap>(convertToParamMap({}));
    localStorage.removeItem('vpnNimoLanguage');
    await TestBed.configureTestingModule({
      declarations: [MainDetailsComponent, TransPipe],
      imports: [
        CommonModule,
        FormsModule,
        MatFormFieldModule,
        MatInputModule,
        MatSelectModule,
        MatButtonModule,
      ],
      providers: [
        provideRouter([]),
        { provide: DataService, useValue: data },
        {
          provide: ActivatedRoute,
          useValue: {
            get paramMap() {
              return params;
            },
          },
        },
      ],
    }).compileComponents();
  });

  /** Field labels and switch captions, top to bottom. */
  function shownFields(): string[] {
    return Array.from(host.querySelectorAll('mat-label, .switch-caption'), (e) =>
      e.textContent!.trim(),
    );
  }

  function inputValue(name: string): string {
    return host.querySelector<HTMLInputElement>(`input[name="${name}"]`)!.value;
  }

  function sent(list: FormEntry[]): Record<string, FormEntry['value']> {
    return Object.fromEntries(list.map((entry) => [entry.name, entry.value]));
  }

  it('reads the leading digits of the route parameter as the record id', () => {
    const cases: [string | null, number][] = [
      ['7', 7],
      ['07', 7],
      ['12abc', 12],
      ['abc', NaN],
      ['', NaN],
      [null, NaN],
    ];
    for (const [param, id] of cases) expect(recordIdOf(param)).toBe(id);
  });

  it('shows the not-found view until the record arrives, and the edit view once it does', async () => {
    await open('7');
    expect(host.textContent).toContain(
      'Sorry, it seems that we encounter unexpected error, please restart the App.',
    );
    expect(host.querySelector('.restart-btn')!.textContent!.trim()).toBe('Restart');

    host.querySelector<HTMLButtonElement>('.reload-btn')!.click();
    expect(data.reloads).toEqual([new Steps('main-details/7', 'main-details/7')]);

    data.privateVpns.next([record({ id: 3, name: 'Other' }), ikev2Record]);
    await render();
    expect(host.querySelector('.not-found')).toBeNull();
    expect(host.querySelector('.record-name')!.textContent!.trim()).toBe('Name: Office');
    expect(host.querySelector('.record-ip')!.textContent!.trim()).toBe('IP: 10.0.0.7');
    expect(inputValue('server')).toBe('office.example.org');
  });

  it('matches no record for an id without leading digits', async () => {
    await open('x7', [ikev2Record]);
    expect(host.querySelector('.not-found')).not.toBeNull();
  });

  it('maps a record onto the fields and sends all twenty-two fields back in order', async () => {
    await open('7', [ikev2Record]);
    expect(shownFields()).toEqual([
      'VPN type',
      'Description',
      'Server',
      'Remote ID',
      'Local ID',
      'User Authentication',
      'Username',
      'Password',
      'Proxy',
      'Proxy Server',
      'Proxy Port',
      'Proxy Authentication',
      'Proxy Username',
      'Proxy Password',
    ]);
    expect(inputValue('name')).toBe('Office');
    expect(inputValue('proxyPort')).toBe('8080');
    expect(host.querySelector('#toggleProxyAu-checkbox1')).not.toBeNull();
    expect(host.querySelector('.record-country .flag-icon')!.classList).toContain('flag-icon-at');
    // The framework's en-US locale data puts a narrow no-break space before AM/PM.
    expect(host.querySelector('.record-created')!.textContent!.trim()).toBe('Created: Mar 5, 2024, 2:07:09\u202fPM');

    host.querySelector<HTMLButtonElement>('.update-profile-btn')!.click();
    expect(data.updates).toEqual([
      {
        step: new Steps('main-details/7', 'main-details/7'),
        id: 7,
        connect: false,
        list: [
          { name: 'name', value: 'Office' },
          { name: 'type_id', value: 1 },
          { name: 'desc', value: 'work' },
          { name: 'server', value: 'office.example.org' },
          { name: 'remote_id', value: 'rid' },
          { name: 'local_id', value: 'lid' },
          { name: 'user_authentication', value: 2 },
          { name: 'username', value: 'alice' },
          { name: 'rsa_securid', value: 0 },
          { name: 'password', value: 'pw1' },
          { name: 'group_name', value: 'grp' },
          { name: 'secret', value: 'sec' },
          { name: 'send_all_traffic', value: 1 },
          { name: 'proxy_status', value: 2 },
          { name: 'proxy_url', value: 'http://pac' },
          { name: 'proxy_server', value: 'proxy.local' },
          { name: 'proxy_port', value: 8080 },
          { name: 'proxy_authentication', value: 1 },
          { name: 'proxy_username', value: 'pu' },
          { name: 'proxy_password', value: 'pp' },
          { name: 'country_code', value: 'at' },
          { name: 'country', value: 'Austria' },
        ],
      },
    ]);
  });

  const recordCases: {
    title: string;
    vpn: VpnAccount;
    fields: string[];
    typeShown: string;
    values?: Record<string, string>;
    sends: Record<string, FormEntry['value']>;
  }[] = [
    {
      title: 'an IPsec record',
      vpn: record({
        id: 7,
        groupId: 1,
        typeId: 2,
        username: 'acc',
        password: 'p',
        groupName: 'g',
        secret: 's',
        vpnProxy: { status: 1 },
      }),
      fields: [
        'VPN type',
        'Description',
        'Server',
        'Account',
        'Password',
        'Group Name',
        'Secret',
        'Proxy',
      ],
      typeShown: 'IPsec',
      values: { username: 'acc', password: 'p', groupName: 'g', secret: 's' },
      sends: { type_id: 2, username: 'acc', group_name: 'g', secret: 's', proxy_status: 1 },
    },
    {
      title: 'an L2TP record with RSA SecurID off',
      vpn: record({
        id: 7,
        groupId: 1,
        typeId: 3,
        username: 'acc',
        password: 'ask',
        secret: 's',
        rsaSecurid: false,
        sendAllTraffic: 1,
        vpnProxy: { status: 3, url: 'http://pac' },
      }),
      fields: [
        'VPN type',
        'Description',
        'Server',
        'Account',
        'RSA SecurID',
        'Password Ask Every Time',
        'Secret',
        'Send All Traffic',
        'Proxy',
        'URL',
      ],
      typeShown: '',
      values: { username: 'acc', password: 'ask', secret: 's', proxyUrl: 'http://pac' },
      sends: {
        type_id: 3,
        rsa_securid: 0,
        send_all_traffic: 1,
        password: 'ask',
        proxy_status: 3,
        proxy_url: 'http://pac',
      },
    },
    {
      title: 'an L2TP record with RSA SecurID on',
      vpn: record({
        id: 7,
        groupId: 1,
        typeId: 3,
        password: 'kept',
        rsaSecurid: true,
        sendAllTraffic: 0,
        vpnProxy: { status: 1 },
      }),
      fields: [
        'VPN type',
        'Description',
        'Server',
        'Account',
        'RSA SecurID',
        'Secret',
        'Send All Traffic',
        'Proxy',
      ],
      typeShown: '',
      sends: { rsa_securid: 1, send_all_traffic: 0, password: 'kept' },
    },
    {
      title: 'an OpenVPN record',
      vpn: record({
        id: 7,
        groupId: 1,
        typeId: 4,
        server: 'ovpn.example.org',
        vpnProxy: { status: 1 },
      }),
      fields: ['VPN type', 'Description', 'Server', 'Proxy'],
      typeShown: '',
      sends: { type_id: 4, server: 'ovpn.example.org' },
    },
    {
      title: 'a PPTP record',
      vpn: record({ id: 7, groupId: 1, typeId: 6, vpnProxy: { status: 1 } }),
      fields: ['VPN type', 'Description', 'Server', 'Proxy'],
      typeShown: '',
      sends: { type_id: 6 },
    },
    {
      title: 'a record without proxy settings or switches',
      vpn: record({ id: 7, groupId: 1, typeId: 1, userAuthentication: 1, secret: 'psk' }),
      fields: [
        'VPN type',
        'Description',
        'Server',
        'Remote ID',
        'Local ID',
        'User Authentication',
        'Secret',
        'Proxy',
      ],
      typeShown: 'IKEv2',
      values: { secret: 'psk' },
      sends: {
        proxy_status: 1,
        proxy_authentication: 0,
        rsa_securid: 0,
        send_all_traffic: 0,
        proxy_server: undefined,
        secret: 'psk',
      },
    },
    {
      title: 'a record whose proxy authentication is 2',
      vpn: record({
        id: 7,
        groupId: 1,
        typeId: 1,
        userAuthentication: 2,
        vpnProxy: { status: 2, authentication: 2, username: 'pu' },
      }),
      fields: [
        'VPN type',
        'Description',
        'Server',
        'Remote ID',
        'Local ID',
        'User Authentication',
        'Username',
        'Password',
        'Proxy',
        'Proxy Server',
        'Proxy Port',
        'Proxy Authentication',
      ],
      typeShown: 'IKEv2',
      sends: { proxy_authentication: 0, proxy_username: 'pu' },
    },
    {
      title: 'a private server of group 4',
      vpn: record({
        id: 7,
        groupId: 4,
        typeId: 1,
        userAuthentication: 2,
        username: 'u',
        vpnProxy: { status: 1 },
      }),
      fields: [
        'VPN type',
        'Description',
        'Server',
        'Remote ID',
        'Local ID',
        'User Authentication',
        'Username',
        'Password',
        'Proxy',
      ],
      typeShown: 'IKEv2',
      values: { username: 'u' },
      sends: { username: 'u' },
    },
  ];

  for (const c of recordCases) {
    it(`edits ${c.title}`, async () => {
      await open('7', [c.vpn]);
      expect(shownFields()).toEqual(c.fields);
      expect(host.querySelector('.vpn-type-select')!.textContent!.trim()).toBe(c.typeShown);
      for (const [name, value] of Object.entries(c.values ?? {}))
        expect(inputValue(name)).toBe(value);
      component.update();
      const list = data.updates[0].list;
      expect(list.map((entry) => entry.name)).toEqual([
        ...PROFILE_ENTRY_ORDER,
        'country_code',
        'country',
      ]);
      expect(sent(list)).toMatchObject(c.sends);
    });
  }

  it('masks the password, secret and proxy password inputs', async () => {
    await open('7', [record({ ...ikev2Record, typeId: 3, rsaSecurid: false })]);
    for (const name of ['password', 'secret', 'proxyPassword']) {
      expect(host.querySelector<HTMLInputElement>(`input[name="${name}"]`)!.type).toBe('password');
    }
  });

  it('sends the country picked in the drop-down, code lower-cased, and shows its flag at once', async () => {
    await open('7', [ikev2Record]);
    const select = host.querySelector<HTMLSelectElement>('.country-select')!;
    expect(select.options[select.selectedIndex].value).toBe('AT');
    select.value = 'DE';
    select.dispatchEvent(new Event('change'));
    fixture.detectChanges();
    expect(host.querySelector('.record-country .flag-icon')!.classList).toContain('flag-icon-de');
    component.update(true);
    expect(sent(data.updates[0].list)).toMatchObject({ country_code: 'de', country: 'Germany' });
    expect(data.updates[0].connect).toBe(true);
  });

  it('sends the record’s own country while none is picked, also one the table lacks', async () => {
    await open('7', [record({ ...ikev2Record, countryCode: 'xx', country: 'Nowhere' })]);
    const select = host.querySelector<HTMLSelectElement>('.country-select')!;
    expect(select.options[select.selectedIndex].value).toBe('');
    component.update();
    expect(sent(data.updates[0].list)).toMatchObject({ country_code: 'xx', country: 'Nowhere' });
  });

  it('sends an emptied field as empty and does not copy the password into the secret', async () => {
    await open('7', [ikev2Record]);
    const desc = host.querySelector<HTMLInputElement>('input[name="description"]')!;
    desc.value = '';
    desc.dispatchEvent(new Event('input'));
    const password = host.querySelector<HTMLInputElement>('input[name="password"]')!;
    password.value = 'new-pw';
    password.dispatchEvent(new Event('input'));
    host.querySelector<HTMLButtonElement>('.connect-profile-btn')!.click();
    expect(sent(data.updates[0].list)).toMatchObject({
      desc: '',
      password: 'new-pw',
      secret: 'sec',
    });
    expect(data.updates[0].connect).toBe(true);
  });

  it('keeps the former heading after an update and reloads everything on the next emission', async () => {
    await open('7', [ikev2Record]);
    const name = host.querySelector<HTMLInputElement>('input[name="name"]')!;
    name.value = 'Renamed';
    name.dispatchEvent(new Event('input'));
    component.update();
    await render();
    expect(host.querySelector('.record-name')!.textContent!.trim()).toBe('Name: Office');
    expect(inputValue('name')).toBe('Renamed');

    data.privateVpns.next([record({ ...ikev2Record, name: 'From service', typeId: 2 })]);
    await render();
    expect(host.querySelector('.record-name')!.textContent!.trim()).toBe('Name: From service');
    expect(inputValue('name')).toBe('From service');
    expect(shownFields()).toContain('Group Name');
  });

  it('looks the record up again when the router keeps the screen for another id', async () => {
    await open('7', [ikev2Record, record({ id: 8, groupId: 1, name: 'Second', typeId: 2 })]);
    params.next(convertToParamMap({ id: '8' }));
    await render();
    expect(host.querySelector('.record-name')!.textContent!.trim()).toBe('Name: Second');
    expect(shownFields()).toContain('Group Name');
    component.update();
    expect(data.updates[0].step).toEqual(new Steps('main-details/8', 'main-details/8'));
    expect(data.updates[0].id).toBe(8);
  });

  it('keeps the edit fields when a later list no longer holds the record', async () => {
    await open('7', [ikev2Record]);
    data.privateVpns.next([record({ id: 8 })]);
    await render();
    expect(host.querySelector('.not-found')).not.toBeNull();
    expect(component.server).toBe('office.example.org');
  });

  describe('shows the creation time as the date pipe\'s "medium" form in the local zone', () => {
    // The web tests run in America/New_York (TZ in package.json): a date read as UTC midnight
    // would show the day before. Winter is UTC-5, and from March 10, 2024, UTC-4.
    const cases = [
      { name: 'a date alone is local midnight of that day', createdAt: '2024-03-05', shown: 'Mar 5, 2024, 12:00:00\u202fAM' },
      { name: 'a date and time without a zone is local time', createdAt: '2024-03-05T14:07:09', shown: 'Mar 5, 2024, 2:07:09\u202fPM' },
      { name: 'a UTC time as the service sends it', createdAt: '2024-03-18T09:30:00.000000Z', shown: 'Mar 18, 2024, 5:30:00\u202fAM' },
      { name: 'a UTC time late in the day falls on the local day before', createdAt: '2024-03-05T02:07:09Z', shown: 'Mar 4, 2024, 9:07:09\u202fPM' },
      { name: 'an unreadable value shows no time and leaves the screen drawn', createdAt: 'not a date', shown: '' },
      { name: 'no value shows no time', createdAt: undefined, shown: '' },
    ];
    it('runs in a zone west of UTC', () => {
      expect(new Date(2024, 2, 5).getTimezoneOffset()).toBeGreaterThan(0);
    });
    for (const c of cases) {
      it(c.name, async () => {
        await open('7', [record({ ...ikev2Record, createdAt: c.createdAt })]);
        expect(host.querySelector('.record-created')!.textContent!.trim()).toBe(`Created: ${c.shown}`.trim());
        expect(host.querySelector('.record-name')!.textContent).toContain('Office');
      });
    }
  });

  it('shows no IP line for a record without ipv4', async () => {
    await open('7', [record({ ...ikev2Record, ipv4: undefined })]);
    expect(host.querySelector('.record-ip')).toBeNull();
  });

  it('flips a switch with a click on its track', async () => {
    await open('7', [record({ ...ikev2Record, typeId: 3, rsaSecurid: 0 })]);
    host.querySelector<HTMLElement>('label[for="toggleRsaSecurlD-checkbox2"]')!.click();
    await render();
    expect(component.toggleRsaSecurlD).toBe(true);
    expect(shownFields()).not.toContain('Password Ask Every Time');
  });

  it('goes back to the tabs', async () => {
    await open('7');
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigate').mockResolvedValue(true);
    host.querySelector<HTMLButtonElement>('.back-btn')!.click();
    expect(navigate).toHaveBeenCalledWith(['tabs']);
  });
});
