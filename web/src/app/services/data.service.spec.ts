import { NgZone } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Router } from '@angular/router';
import { MatDialog } from '@angular/material/dialog';
import { Overlay } from '@angular/cdk/overlay';
import { Observable, Subject } from 'rxjs';

import { AppSettings } from '../app.config';
import { ApiReply } from '../classes/api-reply';
import { Steps } from '../classes/steps';
import { VpnAccount } from '../classes/vpn-account';
import { DialogComponent } from '../components/dialog/dialog.component';
import { GlobalLoaderDialogComponent } from '../components/global-loader-dialog/global-loader-dialog.component';
import { TransPipe } from '../trans.pipe';
import { ApihostService, FAILED_CALL_RESULT } from './apihost.service';
import { DataService } from './data.service';

// Each API method hands back a subject the test answers by hand.
class FakeApihost {
  calls: { method: string; args: unknown[]; reply: Subject<unknown> }[] = [];
  private record(method: string, args: unknown[]): Observable<ApiReply> {
    const reply = new Subject<unknown>();
    this.calls.push({ method, args, reply });
    return reply as unknown as Observable<ApiReply>;
  }
  observableUserToken = (...a: unknown[]) => this.record('observableUserToken', a);
  observableGroupByUserId = (...a: unknown[]) => this.record('observableGroupByUserId', a);
  observableVpnDefaultId = (...a: unknown[]) => this.record('observableVpnDefaultId', a);
  observableVpnStore = (...a: unknown[]) => this.record('observableVpnStore', a);
  observableVpnUpdate = (...a: unknown[]) => this.record('observableVpnUpdate', a);
  observableVpnDelete = (...a: unknown[]) => this.record('observableVpnDelete', a);
  observableValidateToken = (...a: unknown[]) => this.record('observableValidateToken', a);
  observableAppleUserToken = (...a: unknown[]) => this.record('observableAppleUserToken', a);

  answer(method: string, reply: unknown): void {
    const call = this.calls.find((c) => c.method === method);
    if (!call) throw new Error(`no ${method} call`);
    this.calls.splice(this.calls.indexOf(call), 1);
    call.reply.next(reply);
    call.reply.complete();
  }
}

// Whether code runs inside the framework's zone, read off the real zone; `runOutsideAngular`
// and `run` of the fake stand in for a reply or event that arrives from outside.
class ZoneProbe {
  constructor(private readonly ngZone: () => NgZone) {}
  private get zone(): NgZone {
    return this.ngZone();
  }
  get inside(): boolean {
    return NgZone.isInAngularZone();
  }
  run<T>(fn: () => T): T {
    return this.zone.run(fn);
  }
  runOutsideAngular<T>(fn: () => T): T {
    return this.zone.runOutsideAngular(fn);
  }
}

class FakeDialogRef {
  componentInstance = { onAdd: new Subject<string>() };
  closed = new Subject<unknown>();
  afterClosed = () => this.closed.asObservable();
}

class FakeDialog {
  opened: { component: unknown; config: any; ref: FakeDialogRef; inside: boolean }[] = [];
  closeAll = vi.fn(() => {
    for (const o of this.opened) o.ref.closed.next(undefined);
  });
  constructor(private zone: ZoneProbe) {}
  open(component: unknown, config: unknown) {
    const ref = new FakeDialogRef();
    this.opened.push({ component, config, ref, inside: this.zone.inside });
    return ref;
  }
}

interface ExecCall {
  service: string;
  action: string;
  args: unknown;
  inside: boolean;
  success: (v: unknown) => void;
  failure: (v: unknown) => void;
}

const server = (id: number, groupId: unknown, extra: Partial<VpnAccount> = {}) =>
  ({ id, groupId, name: `vpn ${id}`, server: `s${id}.vpn.nimo.test`, ...extra }) as VpnAccount;

const user = { email: 'me@x.test', passwordText: 'account-password', accessToken: 'secret-token', vpnId: 2 };

describe('DataService', () => {
  let service: DataService;
  let api: FakeApihost;
  let zone: ZoneProbe;
  let dialog: FakeDialog;
  let router: { navigate: ReturnType<typeof vi.fn>; inside: boolean[] };
  let exec: ExecCall[];

  function seen<T>(source: Observable<T>): T[] {
    const values: T[] = [];
    source.subscribe((v) => values.push(v));
    return values;
  }

  beforeEach(() => {
    localStorage.clear();
    sessionStorage.clear();
    AppSettings.API_TOKEN = '';
    api = new FakeApihost();
    zone = new ZoneProbe(() => TestBed.inject(NgZone));
    dialog = new FakeDialog(zone);
    const navigatedInside: boolean[] = [];
    router = {
      inside: navigatedInside,
      navigate: vi.fn(() => {
        navigatedInside.push(zone.inside);
        return Promise.resolve(true);
      }),
    };
    exec = [];
    (window as any).cordova = {
      exec: (success: any, failure: any, service: string, action: string, args: unknown) =>
        exec.push({ service, action, args, inside: zone.inside, success, failure }),
    };
    TestBed.configureTestingModule({
      providers: [
        TransPipe,
        { provide: ApihostService, useValue: api },
        { provide: MatDialog, useValue: dialog },
        { provide: Router, useValue: router },
        { provide: Overlay, useValue: { create: () => ({ hasAttached: () => false, attach: vi.fn(), detach: vi.fn() }) } },
      ],
    });
    service = TestBed.inject(DataService);
  });

  afterEach(() => {
    delete (window as any).cordova;
    vi.restoreAllMocks();
  });

  describe('sign-in', () => {
    it('publishes the user, keeps the token in memory only and goes to the next route in the zone', () => {
      const logins = seen(service.login);
      const busy = seen(service.loadingAnimation);
      service.userToken(new Steps('cordova', 'tabs'), 'me@x.test', 'pw');
      expect(busy).toEqual([true]);
      zone.runOutsideAngular(() => api.answer('observableUserToken', { completed: true, user }));
      expect(busy).toEqual([true, false]);
      expect(logins).toEqual([null, user]);
      expect(AppSettings.API_TOKEN).toBe('secret-token');
      expect(router.navigate).toHaveBeenCalledExactlyOnceWith(['tabs']);
      expect(router.inside).toEqual([true]);
      expect(JSON.stringify({ ...localStorage })).not.toContain('secret-token');
      expect(JSON.stringify({ ...sessionStorage })).not.toContain('secret-token');
    });

    const refusals: [string, unknown][] = [
      ['completed false', { completed: false, message: 'no' }],
      ['a reply that is an empty array', []],
      ['completed without a user record', { completed: true }],
      ['completed with a null user', { completed: true, user: null }],
      ['a bare JSON null', null],
    ];
    for (const [name, reply] of refusals) {
      it(`shows the failed sign-in message for ${name}`, () => {
        const logins = seen(service.login);
        service.userToken(new Steps('cordova', 'tabs'), 'me@x.test', 'pw');
        expect(() => zone.runOutsideAngular(() => api.answer('observableUserToken', reply))).not.toThrow();
        expect(router.navigate).not.toHaveBeenCalled();
        expect(logins).toEqual([null]);
        expect(dialog.opened).toHaveLength(1);
        expect(dialog.opened[0].component).toBe(DialogComponent);
        expect(dialog.opened[0].inside).toBe(true);
        expect(dialog.opened[0].config.data).toEqual({
          type: 1,
          title: 'Sorry :(',
          message: 'Sorry the credentials you are using are invalid.',
        });
      });
    }

    it('a call that got no reply does not blame the credentials (the client showed its box)', () => {
      const logins = seen(service.login);
      const busy = seen(service.loadingAnimation);
      service.userToken(new Steps('cordova', 'tabs'), 'me@x.test', 'pw');
      zone.runOutsideAngular(() => api.answer('observableUserToken', FAILED_CALL_RESULT));
      expect(busy).toEqual([true, false]);
      expect(dialog.opened).toEqual([]);
      expect(logins).toEqual([null]);
      expect(router.navigate).not.toHaveBeenCalled();
    });
  });

  describe('a request already in flight', () => {
    const list = [{ name: 'name', value: 'Home' }];
    const requests: { name: string; method: string; send: () => void; reply: unknown }[] = [
      {
        name: 'sign-in',
        method: 'observableUserToken',
        send: () => service.userToken(new Steps('cordova', 'tabs'), 'me@x.test', 'pw'),
        reply: { completed: false },
      },
      {
        name: 'default change',
        method: 'observableVpnDefaultId',
        send: () => service.chooseDefaultConnection(server(7, 2)),
        reply: { completed: true, user },
      },
      {
        name: 'store',
        method: 'observableVpnStore',
        send: () => service.vpnStore(new Steps('vpn-connection', 'tabs'), list),
        reply: { completed: true, vpns: [] },
      },
      {
        name: 'update',
        method: 'observableVpnUpdate',
        send: () => service.vpnUpdate(new Steps(), list, 3),
        reply: { completed: true, vpns: [] },
      },
    ];
    for (const r of requests) {
      it(`${r.name}: repeats are ignored until the reply, then a new one goes out`, () => {
        const busy = seen(service.loadingAnimation);
        r.send();
        r.send();
        r.send();
        expect(api.calls.map((c) => c.method)).toEqual([r.method]);
        expect(busy).toEqual([true]);
        api.answer(r.method, r.reply);
        expect(busy).toEqual([true, false]);
        r.send();
        expect(api.calls.map((c) => c.method)).toEqual([r.method]);
      });
    }

    it('a failed call frees the request as a reply does', () => {
      service.vpnStore(new Steps(), list);
      api.answer('observableVpnStore', FAILED_CALL_RESULT);
      expect(service.isRequestInFlight('vpnStore')).toBe(false);
      service.vpnStore(new Steps(), list);
      expect(api.calls).toHaveLength(1);
    });

    it('different requests do not hold each other up', () => {
      service.vpnStore(new Steps(), list);
      service.vpnDefaultId(new Steps('tabs'), 7);
      service.vpnGroupByUserId(new Steps('tabs', 'tabs'));
      service.vpnGroupByUserId(new Steps('tabs', 'tabs'));
      expect(api.calls.map((c) => c.method)).toEqual([
        'observableVpnStore',
        'observableVpnDefaultId',
        'observableGroupByUserId',
        'observableGroupByUserId',
      ]);
      expect(service.isRequestInFlight('vpnDefaultId')).toBe(true);
      expect(service.isRequestInFlight('userToken')).toBe(false);
    });
  });

  describe('server list', () => {
    it('publishes the list, then the user, then the split', () => {
      const order: string[] = [];
      service.vpns.subscribe((v) => v.length && order.push('vpns'));
      service.login.subscribe((u) => u && order.push('login'));
      service.privateVpns.subscribe((v) => v.length && order.push('private'));
      service.freeVpns.subscribe((v) => v.length && order.push('free'));
      service.vpnGroupByUserId(new Steps('tabs', 'tabs'));
      api.answer('observableGroupByUserId', { user, vpns: [server(1, 1), server(2, 2), server(4, 4)] });
      expect(order).toEqual(['vpns', 'login', 'private', 'free']);
      expect(seen(service.privateVpns)[0].map((v) => v.id)).toEqual([1, 4]);
      expect(seen(service.freeVpns)[0].map((v) => v.id)).toEqual([2]);
    });

    it('splits by numeric group, in reply order', () => {
      const records = [server(1, 2), server(2, 4), server(3, '2'), server(4, 3), server(5, 1), server(6, 2), server(7, undefined)];
      service.sortVpnsSources(records);
      expect(service.privateVpnsArray.map((v) => v.id)).toEqual([2, 5]);
      expect(seen(service.privateVpns)).toEqual([service.privateVpnsArray]);
      expect(seen(service.freeVpns)[0].map((v) => v.id)).toEqual([1, 6]);
    });

    const emptyReplies: [string, unknown][] = [
      ['a failed call', []],
      ['an empty list', { completed: true, user, vpns: [] }],
      ['no list', { completed: true, user }],
      ['a list that is not an array', { completed: true, user, vpns: { 0: server(1, 2) } }],
    ];
    for (const [name, reply] of emptyReplies) {
      it(`publishes nothing for ${name}`, () => {
        service.sortVpnsSources([server(9, 2)]);
        const lists = seen(service.vpns);
        const logins = seen(service.login);
        const free = seen(service.freeVpns);
        const busy = seen(service.loadingAnimation);
        service.vpnGroupByUserId(new Steps('tabs', 'tabs'));
        api.answer('observableGroupByUserId', reply);
        expect(lists).toEqual([[]]);
        expect(logins).toEqual([null]);
        expect(free.map((l) => l.map((v) => v.id))).toEqual([[9]]);
        expect(busy).toEqual([true, false]);
      });
    }
  });

  describe('default server', () => {
    const cases: [string, unknown, boolean][] = [
      ['completed with a user', { completed: true, user: { ...user, vpnId: 7 } }, true],
      ['completed without a user', { completed: true }, false],
      ['not completed', { completed: false, user }, false],
      ['a failed call', [], false],
    ];
    for (const [name, reply, publishes] of cases) {
      it(`${publishes ? 'publishes' : 'ignores'} ${name}`, () => {
        const logins = seen(service.login);
        service.chooseDefaultConnection(server(7, 2));
        expect(api.calls[0].args).toEqual([7]);
        api.answer('observableVpnDefaultId', reply);
        expect(logins.length).toBe(publishes ? 2 : 1);
      });
    }
  });

  describe('profile store and update', () => {
    const list = [{ name: 'name', value: 'Home' }];

    it('store with connect connects the last private record', () => {
      const all = seen(service.vpns);
      service.vpnStore(new Steps('vpn-connection', 'tabs'), list, true);
      api.answer('observableVpnStore', { completed: true, vpns: [server(1, 1), server(2, 4), server(3, 2)] });
      expect(exec.map((c) => c.action)).toEqual(['changeVpn']);
      expect(JSON.parse((exec[0].args as string[])[1]).id).toBe(2);
      expect(all).toEqual([[]]);
      expect(router.navigate).not.toHaveBeenCalled();
    });

    const storeCases: [string, boolean, unknown][] = [
      ['without connect', false, { completed: true, vpns: [server(1, 1)] }],
      ['with no private record in the reply', true, { completed: true, vpns: [server(3, 2)] }],
      ['when not completed', true, { completed: false, vpns: [server(1, 1)] }],
      ['when the call failed', true, []],
    ];
    for (const [name, connect, reply] of storeCases) {
      it(`store connects nothing ${name}`, () => {
        service.vpnStore(new Steps(), list, connect);
        api.answer('observableVpnStore', reply);
        expect(exec).toEqual([]);
      });
    }

    it('update with connect connects the updated record, also when it is not the last', () => {
      service.vpnUpdate(new Steps(), list, 1, true);
      expect(api.calls[0].args).toEqual([list, 1]);
      api.answer('observableVpnUpdate', { completed: true, vpns: [server(1, 1), server(5, 1)] });
      expect(exec).toHaveLength(1);
      expect(JSON.parse((exec[0].args as string[])[1]).id).toBe(1);
    });

    it('update connects nothing when the reply lacks the record', () => {
      service.vpnUpdate(new Steps(), list, 8, true);
      api.answer('observableVpnUpdate', { completed: true, vpns: [server(1, 1)] });
      expect(exec).toEqual([]);
    });
  });

  describe('delete', () => {
    const cases: [string, unknown, number[] | null, boolean][] = [
      ['completed with records', { completed: true, vpns: [server(3, 2)] }, [3], true],
      ['completed with no records left', { completed: true, vpns: [] }, null, true],
      ['not completed', { completed: false }, null, false],
      ['a failed call', [], null, false],
    ];
    for (const [name, reply, published, disconnects] of cases) {
      it(`${name}: ${disconnects ? 'disconnects' : 'keeps the connection'}`, () => {
        const lists = seen(service.vpns);
        service.deletePrivateConnection(server(9, 1));
        expect(api.calls[0].args).toEqual([9]);
        api.answer('observableVpnDelete', reply);
        expect(lists.slice(1).map((l) => l.map((v) => v.id))).toEqual(published ? [published] : []);
        expect(exec.map((c) => [c.action, c.args])).toEqual(disconnects ? [['disconnectVpn', 1]] : []);
      });
    }
  });

  describe('plugin-style calls', () => {
    it('connect sends the whole record outside the zone and publishes its id before the host answers', () => {
      const ids = seen(service.connectedVpnId);
      const record = server(5, 2, { username: 'me@x.test', password: 'pw', secret: 'pw', vpnProxy: { status: 1 } });
      zone.run(() => service.changeVpn(record));
      expect(exec).toHaveLength(1);
      const [call] = exec;
      expect([call.service, call.action, call.inside]).toEqual(['MessageTunnelPlugin', 'changeVpn', false]);
      expect(call.args).toEqual(['1', JSON.stringify(record), 'vpnArg2']);
      expect(ids).toEqual([5]);
    });

    it('the empty placeholder record is sent as it is', () => {
      service.changeVpn(new VpnAccount());
      expect((exec[0].args as string[])[1]).toBe('{"id":0}');
    });

    it('without the adapter nothing is called, and the connect still publishes its id', () => {
      delete (window as any).cordova;
      const ids = seen(service.connectedVpnId);
      expect(() => {
        service.changeVpn(server(3, 2));
        service.dissconnectVpn();
        service.openSafari('http://x.test/');
        service.userLogout();
      }).not.toThrow();
      expect(ids).toEqual([3]);
    });

    it('disconnect and link opening', () => {
      service.dissconnectVpn();
      service.openSafari('mailto:support@x.test');
      expect(exec.map((c) => [c.action, c.args])).toEqual([
        ['disconnectVpn', 1],
        ['openSafari', ['mailto:support@x.test']],
      ]);
      expect(() => exec.forEach((c) => (c.success(null), c.failure('x')))).not.toThrow();
    });
  });

  describe('connection state', () => {
    const seeds: [string | null, boolean][] = [
      ['true', true],
      ['false', false],
      [null, false],
      ['TRUE', false],
    ];
    for (const [stored, value] of seeds) {
      it(`seeds ${value} from a stored ${JSON.stringify(stored)}`, () => {
        if (stored !== null) localStorage.setItem('isConnected', stored);
        const values = seen(service.isConnected);
        service.isConnectedInitEventListener();
        expect(values).toEqual([value]);
      });
    }

    it('follows the connection event outside the zone, each event once however often it is set up', () => {
      const values: [boolean, boolean][] = [];
      service.isConnected.subscribe((v) => values.push([v, zone.inside]));
      const added = vi.spyOn(window, 'addEventListener');
      zone.run(() => {
        // As the Main card does on each of three visits to its tab.
        service.isConnectedInitEventListener();
        service.isConnectedInitEventListener();
        service.isConnectedInitEventListener();
      });
      expect(added.mock.calls.filter(([type]) => type === 'isConnectedEvent')).toHaveLength(1);
      const events: unknown[] = [true, 'true', false, 'false', undefined];
      for (const isConnected of events) {
        window.dispatchEvent(new CustomEvent('isConnectedEvent', { detail: { isConnected } }));
      }
      window.dispatchEvent(new CustomEvent('isConnectedEvent', { detail: null }));
      expect(values.slice(3).every(([, inside]) => !inside)).toBe(true);
      // Three seeds from storage, then one value per event.
      expect(values.map(([v]) => v)).toEqual([false, false, false, true, true, false, false, false, false]);
    });

    it('stops listening when the application is torn down', () => {
      service.isConnectedInitEventListener();
      const values = seen(service.isConnected);
      TestBed.resetTestingModule();
      window.dispatchEvent(new CustomEvent('isConnectedEvent', { detail: { isConnected: true } }));
      expect(values).toEqual([false]);
    });

    it('the listener was added outside the zone', () => {
      const added: boolean[] = [];
      const original = window.addEventListener.bind(window);
      vi.spyOn(window, 'addEventListener').mockImplementation((...args: Parameters<typeof window.addEventListener>) => {
        added.push(zone.inside);
        original(...args);
      });
      zone.run(() => service.isConnectedInitEventListener());
      expect(added).toEqual([false]);
    });

    const storedIds: [string | null, number[]][] = [
      ['7', [7]],
      ['0', []],
      ['-3', []],
      ['abc', []],
      [null, []],
    ];
    for (const [stored, published] of storedIds) {
      it(`a stored id ${JSON.stringify(stored)} publishes ${JSON.stringify(published)}`, () => {
        if (stored !== null) sessionStorage.setItem('connectedVpnId', stored);
        const ids = seen(service.connectedVpnId);
        service.connectedVpnIdInit();
        expect(ids).toEqual(published);
      });
    }

  });

  describe('confirmations', () => {
    const record = server(4, 2);

    function ask(callback: Parameters<DataService['showDialogAreYouSure']>[5]) {
      service.showDialogAreYouSure(2, 'question', 'are_you_sure', 'vpn 4', record, callback);
      return dialog.opened[dialog.opened.length - 1];
    }

    it('opens the closable confirmation with its data and classes', () => {
      const opened = ask('sendConnectionStatus');
      expect(opened.component).toBe(GlobalLoaderDialogComponent);
      expect(opened.config).toEqual({
        disableClose: false,
        data: { title: 'question', message: 'are_you_sure', vpnName: 'vpn 4', type: 2 },
        panelClass: 'ios-dialog-panel',
        backdropClass: 'ios-dialog-backdrop',
      });
    });

    const followUps: [Parameters<DataService['showDialogAreYouSure']>[5], string, unknown][] = [
      ['sendConnectionStatus', 'changeVpn', null],
      ['dissconnectVpn', 'disconnectVpn', 1],
      ['chooseDefaultConnection', 'observableVpnDefaultId', [4]],
      ['deletePrivateConnection', 'observableVpnDelete', [4]],
    ];
    for (const [callback, effect, args] of followUps) {
      it(`"Yes" closes every dialog and runs ${callback}`, () => {
        ask(callback).ref.componentInstance.onAdd.next('Yes');
        expect(dialog.closeAll).toHaveBeenCalledTimes(1);
        const actions = [...exec.map((c) => c.action), ...api.calls.map((c) => c.method)];
        expect(actions).toEqual([effect]);
        if (effect === 'disconnectVpn') expect(exec[0].args).toBe(args);
        else if (args) expect(api.calls[0].args).toEqual(args);
      });
    }

    it('"No" closes every dialog and runs nothing', () => {
      ask('sendConnectionStatus').ref.componentInstance.onAdd.next('No');
      expect(dialog.closeAll).toHaveBeenCalledTimes(1);
      expect(exec).toEqual([]);
    });

    describe('a confirmed connect takes the account credentials only on "Yes"', () => {
      const own = { username: 'own-user', password: 'own-pw', secret: 'own-secret' };
      const cases: [string, number, 'Yes' | 'No' | null, Partial<VpnAccount>][] = [
        ['a server, "Yes"', 2, 'Yes', { username: user.email, password: user.passwordText, secret: user.passwordText }],
        ['a server, "No"', 2, 'No', {}],
        ['a server, closed without an answer', 2, null, {}],
        ['a user-defined profile, "Yes"', 1, 'Yes', own],
      ];
      for (const [name, groupId, answer, expected] of cases) {
        it(name, () => {
          service.loginSource.next(user);
          const vpn = server(6, groupId, groupId === 1 ? { ...own } : {});
          const before = { ...vpn };
          service.showDialogAreYouSure(2, 'question', 'are_you_sure', 'vpn 6', vpn, 'sendConnectionStatus');
          const opened = dialog.opened[dialog.opened.length - 1];
          if (answer) opened.ref.componentInstance.onAdd.next(answer);
          else opened.ref.closed.next(undefined);
          expect(vpn).toEqual({ ...before, ...expected });
          expect(exec.length).toBe(answer === 'Yes' ? 1 : 0);
          if (answer === 'Yes') expect(JSON.parse((exec[0].args as string[])[1])).toEqual({ ...before, ...expected });
        });
      }
    });

    it('a dialog closed without an answer runs nothing, and later answers are not heard', () => {
      const opened = ask('sendConnectionStatus');
      opened.ref.closed.next(undefined);
      opened.ref.componentInstance.onAdd.next('Yes');
      expect(exec).toEqual([]);
      expect(dialog.closeAll).not.toHaveBeenCalled();
    });

    it('an unknown follow-up name runs nothing', () => {
      vi.spyOn(console, 'error').mockImplementation(() => undefined);
      ask('constructor' as never).ref.componentInstance.onAdd.next('Yes');
      expect(exec).toEqual([]);
      expect(api.calls).toEqual([]);
    });
  });

  it('sign-out clears the session and empties the lists', () => {
    localStorage.setItem('API_TOKEN', 'x');
    localStorage.setItem('autologin_token', 'y');
    localStorage.setItem('isConnected', 'true');
    localStorage.setItem('vpnNimoLanguage', 'de');
    sessionStorage.setItem('connectedVpnId', '4');
    AppSettings.API_TOKEN = 'secret-token';
    const records = [server(1, 2, { username: user.email, password: user.passwordText, secret: user.passwordText }), server(3, 1)];
    service.vpnsSource.next(records);
    service.sortVpnsSources(records);
    const logins = seen(service.login);
    const connected = seen(service.isConnected);
    const lists = [service.vpns, service.privateVpns, service.freeVpns].map((list) => seen(list));
    service.userLogout();
    expect(exec.map((c) => [c.action, c.args])).toEqual([['disconnectVpn', 1]]);
    expect({ ...localStorage }).toEqual({ isConnected: 'false', vpnNimoLanguage: 'de' });
    expect(sessionStorage.getItem('connectedVpnId')).toBeNull();
    expect(AppSettings.API_TOKEN).toBe('');
    expect(logins).toEqual([null, null]);
    expect(connected).toEqual([]);
    expect(lists.map((published) => published[published.length - 1])).toEqual([[], [], []]);
    expect(service.privateVpnsArray).toEqual([]);
    // Nothing the service still publishes carries the account password.
    const held = [seen(service.vpns), seen(service.privateVpns), seen(service.freeVpns), seen(service.login)];
    expect(JSON.stringify(held)).not.toContain(user.passwordText);
  });

  describe('replayed streams give a later subscriber only the latest value', () => {
    const cases: [string, (s: DataService) => void, (s: DataService) => Observable<unknown>, unknown[]][] = [
      ['tab index', (s) => [1, 0, 1].forEach((i) => s.navigateTabIndex(i)), (s) => s.navigationTabSelected, [1]],
      [
        'connected record id, also after sign-out',
        (s) => {
          s.changeVpn(server(1, 2));
          s.changeVpn(server(2, 2));
          s.userLogout();
        },
        (s) => s.connectedVpnId,
        [2],
      ],
      [
        'connection state',
        (s) => {
          localStorage.setItem('isConnected', 'true');
          s.isConnectedInitEventListener();
          window.dispatchEvent(new CustomEvent('isConnectedEvent', { detail: { isConnected: false } }));
        },
        (s) => s.isConnected,
        [false],
      ],
      [
        'busy flag',
        (s) => {
          s.vpnGroupByUserId(new Steps('tabs', 'tabs'));
          api.answer('observableGroupByUserId', []);
          s.vpnDefaultId(new Steps('tabs'), 3);
        },
        (s) => s.loadingAnimation,
        [true],
      ],
      ['nothing published yet', () => undefined, (s) => s.connectedVpnId, []],
    ];
    for (const [name, publish, stream, latest] of cases) {
      it(name, () => {
        publish(service);
        expect(seen(stream(service))).toEqual(latest);
      });
    }
  });

  it('never writes the token, the account password or record credentials to the console', () => {
    const written: unknown[] = [];
    for (const level of ['log', 'info', 'warn', 'error', 'debug'] as const) {
      vi.spyOn(console, level).mockImplementation((...args: unknown[]) => written.push(...args));
    }
    service.userToken(new Steps('cordova', 'tabs'), user.email, user.passwordText);
    api.answer('observableUserToken', { completed: true, user });
    service.vpnGroupByUserId(new Steps('tabs', 'tabs'));
    const record = server(2, 2, { username: user.email, password: user.passwordText, secret: user.passwordText });
    api.answer('observableGroupByUserId', { user, vpns: [record] });
    service.changeVpn(record);
    exec[0].success({ connected: true, message: 'Connected' });
    exec[0].failure('The requested Windows action could not be completed.');
    service.userLogout();
    service.dialogShow(1, 't', 'm');
    dialog.opened[0].ref.closed.next('Return');
    const text = JSON.stringify(written.map((w) => (w instanceof Error ? w.message : w)));
    expect(text).not.toContain(user.accessToken);
    expect(text).not.toContain(user.passwordText);
  });
});
