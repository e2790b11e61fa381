import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { CommonModule } from '@angular/common';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { FormsModule } from '@angular/forms';
import { MatFormFieldModule } from '@angular/material/form-field';
import { MatInputModule } from '@angular/material/input';
import { MatSelectModule } from '@angular/material/select';
import { ActivatedRoute, convertToParamMap, provideRouter } from '@angular/router';
import { of } from 'rxjs';

import { AppSettings } from '../../app.config';
import { VpnAccount } from '../../classes';
import { serviceProfile } from '../../generated/service-profile';
import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { MainDetailsComponent } from './main-details.component';
import { formFields, PluginExec } from '../profile-http.testing';

const profile = {
  id: 7,
  groupId: 1,
  name: 'Office',
  typeId: 1,
  desc: '',
  server: 'office.example.org',
  remoteId: 'null',
  userAuthentication: 2,
  username: 'alice',
  password: 'pw1',
  secret: 'pw1',
  rsaSecurid: 0,
  sendAllTraffic: 0,
  vpnProxy: { status: 1, authentication: 0 },
  countryCode: 'at',
  country: 'Austria',
} as VpnAccount;

// The editor through the real session service and API client, down to the request.
// Material forms (and the editor's 250 country options) can take seconds on a busy machine;
// these limits only stop a hung test.
vi.setConfig({ testTimeout: 30_000, hookTimeout: 30_000 });

describe('MainDetailsComponent updating through the service API', () => {
  let fixture: ComponentFixture<MainDetailsComponent>;
  let http: HttpTestingController;
  let data: DataService;
  let exec: ReturnType<typeof vi.fn<PluginExec>>;
  const updateUrl = serviceProfile.apiPath + 'api/v1/vpn/update/7';

  async function render(): Promise<void> {
    fixture.detectChanges();
    await fixture.whenStable();
    fixture.detectChanges();
  }

  beforeEach(async () => {
    await TestBed.configureTestingModule({
      declarations: [MainDetailsComponent, TransPipe],
      imports: [CommonModule, FormsModule, MatFormFieldModule, MatInputModule, MatSelectModule],
      providers: [
        provideRouter([]),
        provideHttpClient(),
        provideHttpClientTesting(),
        TransPipe,
        { provide: ActivatedRoute, useValue: { paramMap: of(convertToParamMap({ id: '7' })) } },
      ],
    }).compileComponents();
    http = TestBed.inject(HttpTestingController);
    data = TestBed.inject(DataService);
    AppSettings.API_TOKEN = 'token-1';
    AppSettings.UUID = 'device-1';
    exec = vi.fn<PluginExec>();
    (window as unknown as { cordova: unknown }).cordova = { exec };
    fixture = TestBed.createComponent(MainDetailsComponent);
  });

  afterEach(() => {
    http.verify();
    delete (window as unknown as { cordova?: unknown }).cordova;
  });

  it('loads the lists on Reload and then shows the record', async () => {
    await render();
    fixture.nativeElement.querySelector('.reload-btn').click();
    http.expectOne(serviceProfile.apiPath + 'api/v1/vpn/groupbyuserid').flush({
      completed: true,
      user: { vpnId: 2 },
      vpns: [{ id: 2, groupId: 2, name: 'Service server' }, profile],
    });
    await render();
    expect(fixture.nativeElement.querySelector('.record-name').textContent.trim()).toBe(
      'Name: Office',
    );
  });

  it('posts the record back without the device id, leaving out empty and "null" values', async () => {
    data.sortVpnsSources([profile]);
    await render();
    fixture.nativeElement.querySelector('.update-profile-btn').click();
    const request = http.expectOne(updateUrl);
    expect(request.request.headers.keys()).toEqual(['Authorization']);
    expect(formFields(request.request.body)).toEqual([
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
      ['proxy_authentication', '0'],
      ['country_code', 'at'],
      ['country', 'Austria'],
    ]);
    request.flush({ completed: true, vpns: [{ ...profile, name: 'Changed' }] });
    await render();
    // Without Connect nothing is published again, so the heading keeps the former name.
    expect(fixture.nativeElement.querySelector('.record-name').textContent.trim()).toBe(
      'Name: Office',
    );
    expect(exec).not.toHaveBeenCalled();
  });

  it('reloads the returned record and connects it on Connect, also when it is not the last', async () => {
    data.sortVpnsSources([profile]);
    await render();
    fixture.nativeElement.querySelector('.connect-profile-btn').click();
    http.expectOne(updateUrl).flush({
      completed: true,
      vpns: [
        { ...profile, name: 'Renamed' },
        { id: 8, groupId: 1, name: 'Later' },
      ],
    });
    await render();
    expect(fixture.nativeElement.querySelector('.record-name').textContent.trim()).toBe(
      'Name: Renamed',
    );
    expect(exec).toHaveBeenCalledTimes(1);
    const [, , , action, args] = exec.mock.calls[0];
    expect(action).toBe('changeVpn');
    expect(JSON.parse((args as string[])[1])).toMatchObject({ id: 7, name: 'Renamed' });
  });
});
