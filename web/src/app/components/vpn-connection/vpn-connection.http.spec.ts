import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { ReactiveFormsModule } from '@angular/forms';
import { MatFormFieldModule } from '@angular/material/form-field';
import { MatInputModule } from '@angular/material/input';
import { MatSelectModule } from '@angular/material/select';
import { provideRouter } from '@angular/router';

import { AppSettings } from '../../app.config';
import { serviceProfile } from '../../generated/service-profile';
import { TransPipe } from '../../trans.pipe';
import { VpnConnectionComponent } from './vpn-connection.component';
import { formFields, PluginExec } from '../profile-http.testing';

// The profile form through the real session service and API client, down to the request.
// Material forms (and the editor's 250 country options) can take seconds on a busy machine;
// these limits only stop a hung test.
vi.setConfig({ testTimeout: 30_000, hookTimeout: 30_000 });

describe('VpnConnectionComponent storing through the service API', () => {
  let fixture: ComponentFixture<VpnConnectionComponent>;
  let http: HttpTestingController;
  let exec: ReturnType<typeof vi.fn<PluginExec>>;
  const storeUrl = serviceProfile.apiPath + 'api/v1/vpn/store';

  beforeEach(async () => {
    await TestBed.configureTestingModule({
      declarations: [VpnConnectionComponent, TransPipe],
      imports: [ReactiveFormsModule, MatFormFieldModule, MatInputModule, MatSelectModule],
      providers: [provideRouter([]), provideHttpClient(), provideHttpClientTesting(), TransPipe],
    }).compileComponents();
    http = TestBed.inject(HttpTestingController);
    AppSettings.API_TOKEN = 'token-1';
    AppSettings.UUID = 'device-1';
    exec = vi.fn<PluginExec>();
    (window as unknown as { cordova: unknown }).cordova = { exec };
    fixture = TestBed.createComponent(VpnConnectionComponent);
    fixture.detectChanges();
  });

  afterEach(() => {
    http.verify();
    delete (window as unknown as { cordova?: unknown }).cordova;
    vi.restoreAllMocks();
  });

  function fill(values: Record<string, string>): void {
    fixture.componentInstance.formValidator.patchValue(values);
  }

  function submit(): void {
    fixture.nativeElement.querySelector('form').dispatchEvent(new Event('submit'));
  }

  const cases: {
    title: string;
    type: number;
    ua: number;
    proxy: number;
    values: Record<string, string>;
    fields: [string, string][];
  }[] = [
    {
      title:
        'IKEv2 with user name: empty and "null" fields left out, flags as "0", the password twice',
      type: 1,
      ua: 2,
      proxy: 1,
      values: {
        name: 'Office',
        description: 'null',
        server: 'office.example.org',
        remoteId: '',
        username: 'alice',
        password: 'pw1',
      },
      fields: [
        ['name', 'Office'],
        ['type_id', '1'],
        ['server', 'office.example.org'],
        ['user_authentication', '2'],
        ['username', 'alice'],
        ['rsa_securid', '0'],
        ['password', 'pw1'],
        ['secret', 'pw1'],
        ['send_all_traffic', '0'],
        ['proxy_status', '1'],
      ],
    },
    {
      title: 'IKEv2 without user authentication: the typed secret',
      type: 1,
      ua: 1,
      proxy: 1,
      values: { name: 'PSK', server: 'psk.example.org', secret: 'shared' },
      fields: [
        ['name', 'PSK'],
        ['type_id', '1'],
        ['server', 'psk.example.org'],
        ['user_authentication', '1'],
        ['rsa_securid', '0'],
        ['secret', 'shared'],
        ['send_all_traffic', '0'],
        ['proxy_status', '1'],
      ],
    },
    {
      title: 'IPsec with a manual proxy: what hidden blocks hold is not sent',
      type: 2,
      ua: 2,
      proxy: 2,
      values: {
        name: 'Branch',
        server: 'b.example.org',
        localId: 'me',
        username: 'acc',
        password: 'p',
        groupName: 'g',
        secret: 's',
        proxyServer: 'proxy.local',
        proxyPort: '3128',
        proxyUsername: 'pu',
      },
      fields: [
        ['name', 'Branch'],
        ['type_id', '2'],
        ['server', 'b.example.org'],
        ['username', 'acc'],
        ['rsa_securid', '0'],
        ['password', 'p'],
        ['group_name', 'g'],
        ['secret', 's'],
        ['send_all_traffic', '0'],
        ['proxy_status', '2'],
        ['proxy_server', 'proxy.local'],
        ['proxy_port', '3128'],
        ['proxy_authentication', '0'],
      ],
    },
  ];

  for (const c of cases) {
    it(`posts ${c.title}`, () => {
      const form = fixture.componentInstance;
      form.selected = c.type;
      form.selectedUA = c.ua;
      form.selectedProxy = c.proxy;
      fill(c.values);
      submit();
      const request = http.expectOne(storeUrl);
      expect(request.request.method).toBe('POST');
      expect(request.request.headers.keys()).toEqual(['Authorization', 'UUID']);
      expect(request.request.headers.get('Authorization')).toBe('Bearer token-1');
      expect(formFields(request.request.body)).toEqual(c.fields);
      request.flush({ completed: true, vpns: [] });
      expect(exec).not.toHaveBeenCalled();
    });
  }

  it('sends nothing while a required field is empty', () => {
    fill({ name: 'Office', server: 'office.example.org', username: 'alice' });
    submit();
    http.expectNone(storeUrl);
  });

  it('connects the last private record of the reply when asked to connect', () => {
    fill({ name: 'Office', server: 'office.example.org', username: 'alice', password: 'pw1' });
    fixture.componentInstance.saveAndConnect(true);
    http.expectOne(storeUrl).flush({
      completed: true,
      vpns: [
        { id: 1, groupId: 1, name: 'Older', server: 'older.example.org' },
        { id: 2, groupId: 2, name: 'Service server' },
        {
          id: 9,
          groupId: 1,
          name: 'Office',
          server: 'office.example.org',
          username: 'alice',
          password: 'pw1',
        },
      ],
    });
    expect(exec).toHaveBeenCalledTimes(1);
    const [, , service, action, args] = exec.mock.calls[0];
    expect([service, action]).toEqual(['MessageTunnelPlugin', 'changeVpn']);
    expect(JSON.parse((args as string[])[1])).toMatchObject({
      id: 9,
      server: 'office.example.org',
    });
    expect(fixture.componentInstance.formValidator.controls.name.value).toBe('Office');
  });

  it('keeps the form as it is when the store fails', () => {
    vi.spyOn(window, 'confirm').mockReturnValue(false);
    fill({ name: 'Office', server: 'office.example.org', username: 'alice', password: 'pw1' });
    fixture.componentInstance.saveAndConnect(true);
    http.expectOne(storeUrl).flush('down', { status: 503, statusText: 'Service Unavailable' });
    expect(exec).not.toHaveBeenCalled();
    expect(fixture.componentInstance.formValidator.getRawValue()).toMatchObject({
      name: 'Office',
      password: 'pw1',
    });
  });
});
