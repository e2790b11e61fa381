import { TestBed } from '@angular/core/testing';
import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Observable } from 'rxjs';

import { AppConfig, AppSettings } from '../app.config';
import { serviceProfile } from '../generated/service-profile';
import { FormEntry } from '../classes/form-entry';
import { ApihostService, CONNECTION_PROBLEM_TEXT, isFailedCall } from './apihost.service';

function formFields(body: unknown): [string, string][] {
  expect(body).toBeInstanceOf(FormData);
  return [...(body as FormData).entries()].map(([name, value]) => [name, String(value)]);
}

describe('ApihostService', () => {
  let api: ApihostService;
  let http: HttpTestingController;
  const base = serviceProfile.apiPath;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting()] });
    api = TestBed.inject(ApihostService);
    http = TestBed.inject(HttpTestingController);
    AppSettings.API_TOKEN = 'token-1';
    AppSettings.UUID = 'device-1';
  });

  afterEach(() => {
    http.verify();
    vi.restoreAllMocks();
  });

  it('takes its base URL and the support address from the shared service profile', () => {
    expect(AppConfig).toEqual([{ desc: 'api-path', path: serviceProfile.apiPath }]);
    expect(api.Url).toBe(base);
    expect(base).toMatch(/^https?:\/\/[^/]+\/$/);
    expect(AppSettings.SUPPORT_EMAIL).toBe(serviceProfile.supportEmail);
    expect(AppSettings.APP_VERSION).toBe('1.1.5');
  });

  const endpoints: {
    name: string;
    call: (api: ApihostService) => Observable<unknown>;
    method: string;
    path: string;
    headers: [string, string][];
    fields: [string, string][] | null;
  }[] = [
    {
      name: 'sign-in',
      call: (a) => a.observableUserToken('me@x.test', 'pw'),
      method: 'POST',
      path: 'api/v1/user/token',
      headers: [['UUID', 'device-1']],
      fields: [['email', 'me@x.test'], ['password', 'pw']],
    },
    {
      name: 'sign-in with an empty password still sends the field',
      call: (a) => a.observableUserToken('me@x.test', ''),
      method: 'POST',
      path: 'api/v1/user/token',
      headers: [['UUID', 'device-1']],
      fields: [['email', 'me@x.test'], ['password', '']],
    },
    {
      name: 'server list',
      call: (a) => a.observableGroupByUserId(),
      method: 'GET',
      path: 'api/v1/vpn/groupbyuserid',
      headers: [['Authorization', 'Bearer token-1'], ['UUID', 'device-1']],
      fields: null,
    },
    {
      name: 'default server',
      call: (a) => a.observableVpnDefaultId(12),
      method: 'POST',
      path: 'api/v1/user/default-vpn',
      headers: [['Authorization', 'Bearer token-1'], ['UUID', 'device-1']],
      fields: [['vpn_id', '12']],
    },
    {
      name: 'store',
      call: (a) => a.observableVpnStore([{ name: 'name', value: 'Home' }]),
      method: 'POST',
      path: 'api/v1/vpn/store',
      headers: [['Authorization', 'Bearer token-1'], ['UUID', 'device-1']],
      fields: [['name', 'Home']],
    },
    {
      name: 'update, without the device id',
      call: (a) => a.observableVpnUpdate([{ name: 'name', value: 'Home' }], 101),
      method: 'POST',
      path: 'api/v1/vpn/update/101',
      headers: [['Authorization', 'Bearer token-1']],
      fields: [['name', 'Home']],
    },
    {
      name: 'delete',
      call: (a) => a.observableVpnDelete(101),
      method: 'POST',
      path: 'api/v1/vpn/delete',
      headers: [['Authorization', 'Bearer token-1'], ['UUID', 'device-1']],
      fields: [['id', '101']],
    },
    {
      name: 'token check',
      call: (a) => a.observableValidateToken('stored-token'),
      method: 'POST',
      path: 'api/v1/user/validate-token',
      headers: [['UUID', 'device-1'], ['Authorization', 'Bearer stored-token']],
      fields: [],
    },
    {
      name: 'Apple sign-in',
      call: (a) => a.observableAppleUserToken('u', 'e', 'i', 'c'),
      method: 'POST',
      path: 'api/v1/user/apple-token',
      headers: [['UUID', 'device-1']],
      fields: [['appleUserId', 'u'], ['appleEmail', 'e'], ['appleIdentityToken', 'i'], ['appleAuthorizationCode', 'c']],
    },
  ];
  for (const e of endpoints) {
    it(`sends the ${e.name} request and passes the reply on`, () => {
      const replies: unknown[] = [];
      let completed = false;
      e.call(api).subscribe({ next: (r) => replies.push(r), complete: () => (completed = true) });
      const request = http.expectOne(base + e.path);
      expect(request.request.method).toBe(e.method);
      const headers = request.request.headers;
      expect(headers.keys().map((name) => [name, headers.get(name)])).toEqual(e.headers);
      if (e.fields === null) expect(request.request.body).toBeNull();
      else expect(formFields(request.request.body)).toEqual(e.fields);
      request.flush({ completed: false, extra: 1 });
      expect(replies).toEqual([{ completed: false, extra: 1 }]);
      expect(completed).toBe(true);
    });
  }

  it('reads the token when each request is built', () => {
    AppSettings.API_TOKEN = '';
    api.observableGroupByUserId().subscribe();
    AppSettings.API_TOKEN = 'later';
    expect(http.expectOne(base + 'api/v1/vpn/groupbyuserid').request.headers.get('Authorization')).toBe('Bearer ');
  });

  const profileValues: { name: string; value: FormEntry['value']; sent: string | null }[] = [
    { name: 'text', value: 'Home', sent: 'Home' },
    { name: 'number', value: 443, sent: '443' },
    { name: 'flag 0', value: 0, sent: '0' },
    { name: 'flag 1', value: 1, sent: '1' },
    { name: 'boolean', value: true, sent: 'true' },
    { name: 'blank text', value: ' ', sent: ' ' },
    { name: 'empty text', value: '', sent: null },
    { name: 'text "null"', value: 'null', sent: null },
    { name: 'null', value: null, sent: null },
    { name: 'undefined', value: undefined, sent: null },
  ];
  it('leaves empty, null and "null" values out of the profile form, in list order', () => {
    const list: FormEntry[] = profileValues.map((v, i) => ({ name: `f${i}`, value: v.value }));
    api.observableVpnStore(list).subscribe();
    const fields = formFields(http.expectOne(base + 'api/v1/vpn/store').request.body);
    const expected = profileValues.flatMap((v, i) => (v.sent === null ? [] : [[`f${i}`, v.sent]]));
    expect(fields).toEqual(expected);
  });

  describe('on failure', () => {
    const failures: { name: string; fail: (r: ReturnType<HttpTestingController['expectOne']>) => void }[] = [
      { name: 'an expired session (401)', fail: (r) => r.flush({ completed: false }, { status: 401, statusText: 'Unauthorized' }) },
      { name: 'a server error (500)', fail: (r) => r.flush('oops', { status: 500, statusText: 'Server Error' }) },
      { name: 'no network', fail: (r) => r.error(new ProgressEvent('error')) },
    ];
    for (const f of failures) {
      for (const confirmed of [true, false]) {
        it(`${f.name}: confirms, ${confirmed ? 'restarts' : 'stays'} and yields an empty array`, () => {
          const confirm = vi.spyOn(window, 'confirm').mockReturnValue(confirmed);
          const restart = vi.spyOn(api, 'restartApp').mockImplementation(() => undefined);
          const errorLog = vi.spyOn(console, 'error');
          const replies: unknown[] = [];
          let completed = false;
          api.observableGroupByUserId().subscribe({
            next: (r) => replies.push(r),
            error: () => expect.unreachable('no error reaches the caller'),
            complete: () => (completed = true),
          });
          f.fail(http.expectOne(base + 'api/v1/vpn/groupbyuserid'));
          expect(confirm).toHaveBeenCalledExactlyOnceWith(CONNECTION_PROBLEM_TEXT);
          expect(restart).toHaveBeenCalledTimes(confirmed ? 1 : 0);
          expect(replies).toEqual([[]]);
          expect(isFailedCall(replies[0])).toBe(true);
          expect(completed).toBe(true);
          expect(errorLog).not.toHaveBeenCalled();
        });
      }
    }

    it('confirms once per failing call', () => {
      const confirm = vi.spyOn(window, 'confirm').mockReturnValue(false);
      api.observableUserToken('a@b.test', 'x').subscribe();
      api.observableVpnDelete(3).subscribe();
      http.expectOne(base + 'api/v1/user/token').flush(null, { status: 502, statusText: 'Bad Gateway' });
      http.expectOne(base + 'api/v1/vpn/delete').flush(null, { status: 503, statusText: 'Unavailable' });
      expect(confirm).toHaveBeenCalledTimes(2);
    });

    it('a reply whose body is an empty array is a reply, not a failed call', () => {
      const confirm = vi.spyOn(window, 'confirm');
      const replies: unknown[] = [];
      api.observableUserToken('a@b.test', 'x').subscribe((r) => replies.push(r));
      http.expectOne(base + 'api/v1/user/token').flush([]);
      expect(replies).toEqual([[]]);
      expect(isFailedCall(replies[0])).toBe(false);
      expect(confirm).not.toHaveBeenCalled();
    });
  });
});
