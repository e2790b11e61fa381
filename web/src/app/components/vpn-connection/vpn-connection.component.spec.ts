import { ComponentFixture, TestBed } from '@angular/core/testing';
import { ReactiveFormsModule } from '@angular/forms';
import { MatButtonModule } from '@angular/material/button';
import { MatFormFieldModule } from '@angular/material/form-field';
import { MatInputModule } from '@angular/material/input';
import { MatSelectModule } from '@angular/material/select';
import { Router, provideRouter } from '@angular/router';

import { FormEntry, Steps } from '../../classes';
import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { PROFILE_ENTRY_ORDER } from '../profile-http.testing';
import { VpnConnectionComponent } from './vpn-connection.component';

interface StoreCall {
  step: Steps;
  list: FormEntry[];
  connect: boolean;
}

class DataServiceStub {
  stores: StoreCall[] = [];
  vpnStore(step: Steps, list: FormEntry[], connect = false): void {
    this.stores.push({ step, list, connect });
  }
}

// Material forms (and the editor's 250 country options) can take seconds on a busy machine;
// these limits only stop a hung test.
vi.setConfig({ testTimeout: 30_000, hookTimeout: 30_000 });

describe('VpnConnectionComponent', () => {
  let fixture: ComponentFixture<VpnConnectionComponent>;
  let component: VpnConnectionComponent;
  let data: DataServiceStub;
  let host: HTMLElement;

  beforeEach(async () => {
    data = new DataServiceStub();
    await TestBed.configureTestingModule({
      declarations: [VpnConnectionComponent, TransPipe],
      imports: [
        ReactiveFormsModule,
        MatFormFieldModule,
        MatInputModule,
        MatSelectModule,
        MatButtonModule,
      ],
      providers: [provideRouter([]), { provide: DataService, useValue: data }],
    }).compileComponents();
    localStorage.removeItem('vpnNimoLanguage');
    fixture = TestBed.createComponent(VpnConnectionComponent);
    component = fixture.componentInstance;
    host = fixture.nativeElement;
    fixture.detectChanges();
  });

  function choose(
    type: number,
    userAuthentication: number,
    proxy = 1,
    proxyAuthentication = false,
  ): void {
    component.selected = type;
    component.selectedUA = userAuthentication;
    component.selectedProxy = proxy;
    component.toggleProxyAu = proxyAuthentication;
    component.applyRequiredControls();
    fixture.detectChanges();
  }

  /** What the form shows, top to bottom: the name's placeholder, then every field label. */
  function shownFields(): string[] {
    const name = host.querySelector<HTMLInputElement>('input[formcontrolname="name"]')!;
    const labels = Array.from(host.querySelectorAll('mat-label'), (label) =>
      label.textContent!.trim(),
    );
    return [name.placeholder, ...labels];
  }

  function type(control: string, value: string): void {
    const input = host.querySelector<HTMLInputElement>(`input[formcontrolname="${control}"]`)!;
    input.value = value;
    input.dispatchEvent(new Event('input'));
  }

  function submit(): void {
    host.querySelector('form')!.dispatchEvent(new Event('submit'));
    fixture.detectChanges();
  }

  /** Labels of the fields that show "This field is mandatory.". */
  function fieldsMarkedMandatory(): string[] {
    return Array.from(host.querySelectorAll('mat-form-field'))
      .filter(
        (field) =>
          field.querySelector('mat-error')?.textContent?.trim() === 'This field is mandatory.',
      )
      .map((field) => field.querySelector('mat-label')?.textContent?.trim() ?? 'name');
  }

  function sentValue(list: FormEntry[], name: string): FormEntry['value'] {
    return list.find((entry) => entry.name === name)?.value;
  }

  it('starts on IKEv2 with user name and password and proxy Off', async () => {
    await fixture.whenStable();
    fixture.detectChanges();
    expect(shownFields()).toEqual([
      'My New VPN',
      'VPN type',
      'Description',
      'Server',
      'Remote ID',
      'Local ID',
      'User Authentication',
      'Username',
      'Password',
      'Proxy',
    ]);
    expect(host.querySelector('.vpn-type-select')!.textContent).toContain('IKEv2');
    expect(host.querySelector('.user-authentication-select')!.textContent).toContain('Username');
    expect(host.querySelector('.proxy-select')!.textContent).toContain('Off');
  });

  const blockCases: {
    title: string;
    type: number;
    ua: number;
    proxy: number;
    auth: boolean;
    fields: string[];
  }[] = [
    {
      title: 'IKEv2 without user authentication shows the secret alone',
      type: 1,
      ua: 1,
      proxy: 1,
      auth: false,
      fields: [
        'My New VPN',
        'VPN type',
        'Description',
        'Server',
        'Remote ID',
        'Local ID',
        'User Authentication',
        'Secret',
        'Proxy',
      ],
    },
    {
      title: 'IPsec shows account, password, group name and secret',
      type: 2,
      ua: 2,
      proxy: 1,
      auth: false,
      fields: [
        'My New VPN',
        'VPN type',
        'Description',
        'Server',
        'Account',
        'Password',
        'Group Name',
        'Secret',
        'Proxy',
      ],
    },
    {
      title: 'proxy Auto adds the URL',
      type: 2,
      ua: 2,
      proxy: 3,
      auth: false,
      fields: [
        'My New VPN',
        'VPN type',
        'Description',
        'Server',
        'Account',
        'Password',
        'Group Name',
        'Secret',
        'Proxy',
        'URL',
      ],
    },
    {
      title: 'proxy Manual adds server and port',
      type: 1,
      ua: 2,
      proxy: 2,
      auth: false,
      fields: [
        'My New VPN',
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
      ],
    },
    {
      title: 'proxy Manual with authentication adds the proxy credentials',
      type: 1,
      ua: 2,
      proxy: 2,
      auth: true,
      fields: [
        'My New VPN',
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
        'Proxy Username',
        'Proxy Password',
      ],
    },
  ];

  for (const c of blockCases) {
    it(c.title, () => {
      choose(c.type, c.ua, c.proxy, c.auth);
      expect(shownFields()).toEqual(c.fields);
    });
  }

  it('re-evaluates blocks and required fields when a choice is picked in the drop-down', async () => {
    host.querySelector<HTMLElement>('.vpn-type-select .mat-mdc-select-trigger')!.click();
    fixture.detectChanges();
    await fixture.whenStable();
    const ipsec = Array.from(document.querySelectorAll<HTMLElement>('mat-option')).find(
      (option) => option.textContent!.trim() === 'IPsec',
    )!;
    ipsec.click();
    fixture.detectChanges();
    expect(component.selected).toBe(2);
    expect(shownFields()).toContain('Group Name');
    expect(component.formValidator.controls.secret.hasError('required')).toBe(true);
  });

  it('masks password, secret and proxy password', () => {
    choose(2, 2, 2, true);
    for (const control of ['password', 'secret', 'proxyPassword']) {
      expect(
        host.querySelector<HTMLInputElement>(`input[formcontrolname="${control}"]`)!.type,
      ).toBe('password');
    }
    expect(host.querySelector<HTMLInputElement>('input[formcontrolname="username"]')!.type).toBe(
      'text',
    );
  });

  it('shows the proxy authentication switch as the flag stands and flips it on a click', () => {
    choose(1, 2, 2, false);
    expect(host.querySelector('#toggleProxyAu-checkbox2')).not.toBeNull();
    host.querySelector<HTMLElement>('label[for="toggleProxyAu-checkbox2"]')!.click();
    fixture.detectChanges();
    expect(component.toggleProxyAu).toBe(true);
    const on = host.querySelector<HTMLInputElement>('#toggleProxyAu-checkbox1')!;
    expect(on.checked).toBe(true);
    on.click();
    fixture.detectChanges();
    expect(component.toggleProxyAu).toBe(false);
  });

  it('keeps the typed user name and password when switching from IKEv2 to IPsec', () => {
    type('username', 'alice');
    type('password', 'pw1');
    choose(2, 2);
    expect(host.querySelector<HTMLInputElement>('input[formcontrolname="username"]')!.value).toBe(
      'alice',
    );
    expect(host.querySelector<HTMLInputElement>('input[formcontrolname="password"]')!.value).toBe(
      'pw1',
    );
  });

  it('has a hidden submit button labelled Save & Connect', () => {
    const button = host.querySelector<HTMLButtonElement>('button[type="submit"]')!;
    expect(button.hidden).toBe(true);
    expect(button.textContent!.trim().replace(/\s+/g, ' ')).toBe('Save & Connect');
  });

  const validationCases: {
    title: string;
    type: number;
    ua: number;
    typed: Record<string, string>;
    sent: boolean;
    mandatory: string[];
  }[] = [
    {
      title: 'IKEv2/Username with nothing typed',
      type: 1,
      ua: 2,
      typed: {},
      sent: false,
      mandatory: ['name', 'Server', 'Username', 'Password'],
    },
    {
      title: 'IKEv2/Username without password',
      type: 1,
      ua: 2,
      typed: { name: 'n', server: 's', username: 'u' },
      sent: false,
      mandatory: ['Password'],
    },
    {
      title: 'IKEv2/Username complete',
      type: 1,
      ua: 2,
      typed: { name: 'n', server: 's', username: 'u', password: 'p' },
      sent: true,
      mandatory: [],
    },
    {
      title: 'IKEv2/None without secret',
      type: 1,
      ua: 1,
      typed: { name: 'n', server: 's' },
      sent: false,
      mandatory: ['Secret'],
    },
    {
      title: 'IKEv2/None with secret, no user name',
      type: 1,
      ua: 1,
      typed: { name: 'n', server: 's', secret: 'k' },
      sent: true,
      mandatory: [],
    },
    {
      title: 'IPsec with an empty secret',
      type: 2,
      ua: 2,
      typed: { name: 'n', server: 's', username: 'u', password: 'p' },
      sent: false,
      mandatory: ['Secret'],
    },
    {
      title: 'IPsec without account',
      type: 2,
      ua: 2,
      typed: { name: 'n', server: 's', password: 'p', secret: 'k' },
      sent: false,
      mandatory: ['Account'],
    },
    {
      title: 'IPsec complete, group name optional',
      type: 2,
      ua: 2,
      typed: { name: 'n', server: 's', username: 'u', password: 'p', secret: 'k' },
      sent: true,
      mandatory: [],
    },
    {
      title: 'IPsec without name',
      type: 2,
      ua: 2,
      typed: { server: 's', username: 'u', password: 'p', secret: 'k' },
      sent: false,
      mandatory: ['name'],
    },
  ];

  for (const c of validationCases) {
    it(`validates ${c.title}`, () => {
      choose(c.type, c.ua);
      for (const [control, value] of Object.entries(c.typed)) type(control, value);
      expect(fieldsMarkedMandatory()).toEqual([]);
      submit();
      expect(data.stores.length).toBe(c.sent ? 1 : 0);
      expect(fieldsMarkedMandatory()).toEqual(c.mandatory);
    });
  }

  it('marks an emptied required field once it has been touched', () => {
    const server = host.querySelector<HTMLInputElement>('input[formcontrolname="server"]')!;
    server.dispatchEvent(new Event('focus'));
    server.dispatchEvent(new Event('blur'));
    fixture.detectChanges();
    expect(fieldsMarkedMandatory()).toEqual(['Server']);
  });

  it('sends all twenty fields in order, the IKEv2 password also as secret', () => {
    type('name', 'Office');
    type('server', 'office.example.org');
    type('username', 'alice');
    type('password', 'pw1');
    submit();
    expect(data.stores).toEqual([
      {
        step: new Steps('vpn-connection', 'tabs'),
        connect: false,
        list: [
          { name: 'name', value: 'Office' },
          { name: 'type_id', value: 1 },
          { name: 'desc', value: null },
          { name: 'server', value: 'office.example.org' },
          { name: 'remote_id', value: null },
          { name: 'local_id', value: null },
          { name: 'user_authentication', value: 2 },
          { name: 'username', value: 'alice' },
          { name: 'rsa_securid', value: 0 },
          { name: 'password', value: 'pw1' },
          { name: 'group_name', value: null },
          { name: 'secret', value: 'pw1' },
          { name: 'send_all_traffic', value: 0 },
          { name: 'proxy_status', value: 1 },
          { name: 'proxy_url', value: null },
          { name: 'proxy_server', value: null },
          { name: 'proxy_port', value: null },
          // The switch shows only with a manual proxy.
          { name: 'proxy_authentication', value: null },
          { name: 'proxy_username', value: null },
          { name: 'proxy_password', value: null },
        ],
      },
    ]);
  });

  it('sends the typed secret for IKEv2 without user authentication, and not the hidden password', () => {
    type('password', 'typed-before');
    choose(1, 1);
    type('name', 'n');
    type('server', 's');
    type('secret', 'shared');
    submit();
    const list = data.stores[0].list;
    expect(sentValue(list, 'user_authentication')).toBe(1);
    expect(sentValue(list, 'secret')).toBe('shared');
    expect(sentValue(list, 'password')).toBeNull();
  });

  describe('sends only the fields of the blocks on show', () => {
    // Every field is typed first, each while its block shows; then the choices are set as below.
    function typeEverything(): void {
      choose(1, 2, 2, true);
      for (const control of [
        'name',
        'description',
        'server',
        'remoteId',
        'localId',
        'username',
        'password',
        'proxyServer',
        'proxyPort',
        'proxyUsername',
        'proxyPassword',
      ]) {
        type(control, control + '-typed');
      }
      choose(1, 1, 3);
      type('secret', 'secret-typed');
      type('proxyUrl', 'proxyUrl-typed');
      choose(2, 2);
      type('groupName', 'groupName-typed');
    }
    const always = [
      'name',
      'type_id',
      'desc',
      'server',
      'rsa_securid',
      'send_all_traffic',
      'proxy_status',
    ];
    const cases: { title: string; choices: [number, number, number, boolean]; sent: string[] }[] = [
      {
        title: 'IKEv2 with a user name, proxy Off: no group name, no proxy fields',
        choices: [1, 2, 1, true],
        sent: [
          ...always,
          'remote_id',
          'local_id',
          'user_authentication',
          'username',
          'password',
          'secret',
        ],
      },
      {
        title: 'IKEv2 without user authentication: the secret, no user name or password',
        choices: [1, 1, 1, false],
        sent: [...always, 'remote_id', 'local_id', 'user_authentication', 'secret'],
      },
      {
        title: 'IPsec, proxy Auto: no remote or local id, no user authentication, only the URL',
        choices: [2, 2, 3, true],
        sent: [...always, 'username', 'password', 'group_name', 'secret', 'proxy_url'],
      },
      {
        title: 'IPsec, proxy Manual with the switch off: no proxy credentials',
        choices: [2, 1, 2, false],
        sent: [
          ...always,
          'username',
          'password',
          'group_name',
          'secret',
          'proxy_server',
          'proxy_port',
          'proxy_authentication',
        ],
      },
      {
        title: 'proxy Manual with the switch on: the proxy credentials as well',
        choices: [2, 2, 2, true],
        sent: [
          ...always,
          'username',
          'password',
          'group_name',
          'secret',
          'proxy_server',
          'proxy_port',
          'proxy_authentication',
          'proxy_username',
          'proxy_password',
        ],
      },
    ];
    for (const c of cases) {
      it(c.title, () => {
        typeEverything();
        choose(...c.choices);
        submit();
        expect(data.stores).toHaveLength(1);
        const list = data.stores[0].list;
        // Still the twenty entries in their order; the hidden ones are empty, so none is posted.
        expect(list.map((entry) => entry.name)).toEqual(PROFILE_ENTRY_ORDER);
        const sent = list.filter((entry) => entry.value !== null && entry.value !== undefined);
        expect(sent.map((entry) => entry.name).sort()).toEqual([...c.sent].sort());
      });
    }

    it('a value typed into a hidden block stays on screen for when the block shows again', () => {
      typeEverything();
      choose(1, 2, 1, false);
      submit();
      expect(sentValue(data.stores[0].list, 'group_name')).toBeNull();
      choose(2, 2);
      expect(
        host.querySelector<HTMLInputElement>('input[formcontrolname="groupName"]')!.value,
      ).toBe('groupName-typed');
    });

    it('IKEv2 with a user name sends its password as the secret, over one typed elsewhere', () => {
      typeEverything();
      choose(1, 2, 1, false);
      submit();
      expect(sentValue(data.stores[0].list, 'secret')).toBe('password-typed');
    });
  });

  it('stars only Server as required, in every block, while the others are still checked', () => {
    const starred = () =>
      Array.from(host.querySelectorAll('mat-form-field'))
        .filter((field) => field.querySelector('.mat-mdc-form-field-required-marker'))
        .map((field) => field.querySelector('mat-label')?.textContent?.trim() ?? 'name');
    for (const [typeId, ua] of [
      [1, 2],
      [1, 1],
      [2, 2],
    ]) {
      choose(typeId, ua);
      expect(starred()).toEqual(['Server']);
    }
    submit();
    expect(fieldsMarkedMandatory()).toEqual(['name', 'Server', 'Account', 'Password', 'Secret']);
  });

  it('sends once per passing submission and keeps the values afterwards', () => {
    choose(1, 1);
    type('name', 'n');
    type('server', 's');
    type('secret', 'k');
    submit();
    submit();
    expect(data.stores.length).toBe(2);
    expect(component.formValidator.controls.name.value).toBe('n');
  });

  it('passes the connect flag through', () => {
    choose(1, 1);
    type('name', 'n');
    type('server', 's');
    type('secret', 'k');
    component.saveAndConnect(true);
    expect(data.stores[0].connect).toBe(true);
  });

  it('goes back to the tabs', () => {
    const router = TestBed.inject(Router);
    const navigate = vi.spyOn(router, 'navigate').mockResolvedValue(true);
    host.querySelector<HTMLButtonElement>('.back-btn')!.click();
    expect(navigate).toHaveBeenCalledWith(['tabs']);
  });
});
