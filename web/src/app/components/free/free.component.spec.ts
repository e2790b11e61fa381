import { ComponentFixture, TestBed } from '@angular/core/testing';
import { BehaviorSubject, ReplaySubject } from 'rxjs';

import { User } from '../../classes/user';
import { VpnAccount } from '../../classes/vpn-account';
import { DataService } from '../../services/data.service';
import { FreeComponent } from './free.component';

interface Question {
  type: number;
  title: string;
  message: string;
  vpnName: string;
  vpn: VpnAccount;
  callback: string;
}

class DataServiceStub {
  freeVpns = new BehaviorSubject<VpnAccount[]>([]);
  privateVpns = new BehaviorSubject<VpnAccount[]>([]);
  vpns = new BehaviorSubject<VpnAccount[]>([]);
  login = new BehaviorSubject<User | null>(null);
  connectedVpnId = new ReplaySubject<number>();
  isConnected = new ReplaySubject<boolean>();
  questions: Question[] = [];
  inFlight = new Set<string>();
  isRequestInFlight(request: string): boolean {
    return this.inFlight.has(request);
  }
  showDialogAreYouSure(type: number, title: string, message: string, vpnName: string, vpn: VpnAccount, callback: string): void {
    this.questions.push({ type, title, message, vpnName, vpn, callback });
  }
}

function server(id: number, name: string): VpnAccount {
  return Object.assign(new VpnAccount(), { id, name, groupId: 2, countryCode: 'de', server: name + '.vpn.nimo.test' });
}

const account: User = Object.assign(new User(), { email: 'me@vpnnimo.test', passwordText: 'pw', vpnId: 2 });

describe('FreeComponent', () => {
  let fixture: ComponentFixture<FreeComponent>;
  let data: DataServiceStub;
  let host: HTMLElement;

  beforeEach(async () => {
    sessionStorage.clear();
    data = new DataServiceStub();
    await TestBed.configureTestingModule({
      declarations: [FreeComponent],
      providers: [{ provide: DataService, useValue: data }],
    }).compileComponents();
    data.freeVpns.next([server(1, 'Alpha'), server(2, 'Bravo'), server(3, 'Charlie')]);
  });

  function create(): void {
    fixture = TestBed.createComponent(FreeComponent);
    host = fixture.nativeElement;
    fixture.detectChanges();
  }

  function rows() {
    return Array.from(host.querySelectorAll('.server-row'), (row) => ({
      name: row.querySelector('.server-name')!.childNodes[1].textContent!.trim(),
      connected: row.classList.contains('connected'),
      green: row.querySelector('.icon-btn:not(.blue)')!.classList.contains('green'),
      badge: row.querySelector('.default-location')?.textContent!.trim() ?? null,
    }));
  }

  function row(name: string): HTMLElement {
    return Array.from(host.querySelectorAll<HTMLElement>('.server-row')).find((r) =>
      r.querySelector('.server-name')!.textContent!.includes(name),
    )!;
  }

  describe('row states follow the published values', () => {
    const cases = [
      { name: 'nothing published', user: null, ids: [], connected: [], marked: null, badge: null },
      { name: 'connected to 3, default 2', user: account, ids: [3], connected: [true], marked: 'Charlie', badge: 'Bravo' },
      { name: 'connected and default on the same row', user: account, ids: [2], connected: [true], marked: 'Bravo', badge: 'Bravo' },
      { name: 'disconnected after a connect: id kept, no mark', user: account, ids: [3], connected: [true, false], marked: null, badge: 'Bravo' },
      { name: 'an id of 0 later leaves the last real id', user: account, ids: [3, 0], connected: [true], marked: 'Charlie', badge: 'Bravo' },
      { name: 'signed out: no badge', user: null, ids: [1], connected: [true], marked: 'Alpha', badge: null },
    ];
    for (const c of cases) {
      it(c.name, () => {
        data.login.next(c.user);
        c.ids.forEach((id) => data.connectedVpnId.next(id));
        c.connected.forEach((value) => data.isConnected.next(value));
        create();
        const shown = rows();
        expect(shown.map((r) => r.name)).toEqual(['Alpha', 'Bravo', 'Charlie']);
        expect(shown.filter((r) => r.connected).map((r) => r.name)).toEqual(c.marked ? [c.marked] : []);
        expect(shown.filter((r) => r.green).map((r) => r.name)).toEqual(c.marked ? [c.marked] : []);
        const badged = shown.filter((r) => r.badge !== null);
        expect(badged.map((r) => r.name)).toEqual(c.badge ? [c.badge] : []);
        badged.forEach((r) => expect(r.badge).toBe('🌎 Default'));
      });
    }

    it('a value arriving outside change detection redraws the rows at once', () => {
      data.login.next(account);
      create();
      data.connectedVpnId.next(1);
      data.isConnected.next(true);
      expect(rows().find((r) => r.connected)?.name).toBe('Alpha');
      expect(sessionStorage.getItem('connectedVpnId')).toBe('1');
    });
  });

  describe('every action asks first and names its operation', () => {
    // Charlie is clicked each time; Alpha (id 1) is the server last asked to connect.
    const cases = [
      { name: 'connect button, not connected', connected: false, target: '.icon-btn:not(.blue)', message: 'are_you_sure', callback: 'sendConnectionStatus', asked: 'Charlie' },
      { name: 'connect button, connected elsewhere: names the server Yes disconnects', connected: true, target: '.icon-btn:not(.blue)', message: 'are_you_sure', callback: 'dissconnectVpn', asked: 'Alpha' },
      { name: 'default button', connected: false, target: '.icon-btn.blue', message: 'are_you_sure_default', callback: 'chooseDefaultConnection', asked: 'Charlie' },
      { name: 'default button while connected', connected: true, target: '.icon-btn.blue', message: 'are_you_sure_default', callback: 'chooseDefaultConnection', asked: 'Charlie' },
      { name: 'name cell', connected: false, target: '.server-name', message: 'are_you_sure_default', callback: 'chooseDefaultConnection', asked: 'Charlie' },
    ];
    for (const c of cases) {
      it(c.name, () => {
        data.login.next(account);
        data.connectedVpnId.next(1);
        data.isConnected.next(c.connected);
        create();
        row('Charlie').querySelector<HTMLElement>(c.target)!.click();
        expect(data.questions.length).toBe(1);
        const q = data.questions[0];
        expect({ type: q.type, title: q.title, message: q.message, vpnName: q.vpnName, callback: q.callback }).toEqual({
          type: 2,
          title: 'question',
          message: c.message,
          vpnName: c.asked,
          callback: c.callback,
        });
        expect(q.vpn).toBe(data.freeVpns.value.find((vpn) => vpn.name === c.asked));
      });
    }
  });

  describe('the disconnect question names the connection that is up', () => {
    // Bravo (id 2) is the account's default server; Charlie's connect button is clicked.
    const profile = Object.assign(new VpnAccount(), { id: 50, name: 'Home Office', groupId: 1 });
    const outsideTheLists = Object.assign(new VpnAccount(), { id: 60, name: 'Reykjavik', groupId: 3 });
    const cases = [
      { name: 'a user-defined profile connected from its editor', ids: [50], defaultId: 2, asked: 'Home Office' },
      { name: 'the row itself', ids: [3], defaultId: 2, asked: 'Charlie' },
      { name: 'a server of neither list, connected from the Main card', ids: [60], defaultId: 60, asked: 'Reykjavik' },
      { name: 'a connection from an earlier run: the default server the Main card shows', ids: [], defaultId: 2, asked: 'Bravo' },
      { name: 'an earlier run, default outside both lists', ids: [], defaultId: 60, asked: 'Reykjavik' },
      { name: 'an id that no list holds: the default server', ids: [99], defaultId: 2, asked: 'Bravo' },
      { name: 'neither known: the row', ids: [], defaultId: 0, asked: 'Charlie' },
      { name: 'neither known, no user record: the row', ids: [], defaultId: null, asked: 'Charlie' },
    ];
    for (const c of cases) {
      it(c.name, () => {
        data.privateVpns.next([profile]);
        data.vpns.next([...data.freeVpns.value, profile, outsideTheLists]);
        data.login.next(c.defaultId === null ? null : { ...account, vpnId: c.defaultId });
        c.ids.forEach((id) => data.connectedVpnId.next(id));
        data.isConnected.next(true);
        create();
        row('Charlie').querySelector<HTMLElement>('.icon-btn:not(.blue)')!.click();
        expect(data.questions.map((q) => [q.vpnName, q.vpn.name, q.callback])).toEqual([[c.asked, c.asked, 'dissconnectVpn']]);
      });
    }
  });

  it('while a default change is being sent, further default choices ask nothing', () => {
    data.login.next(account);
    create();
    data.inFlight.add('vpnDefaultId');
    row('Alpha').querySelector<HTMLElement>('.icon-btn.blue')!.click();
    row('Bravo').querySelector<HTMLElement>('.server-name')!.click();
    expect(data.questions).toEqual([]);
    // Connecting is not held up by it.
    row('Alpha').querySelector<HTMLElement>('.icon-btn:not(.blue)')!.click();
    expect(data.questions.map((q) => q.callback)).toEqual(['sendConnectionStatus']);
    data.inFlight.clear();
    row('Bravo').querySelector<HTMLElement>('.icon-btn.blue')!.click();
    expect(data.questions.map((q) => q.callback)).toEqual(['sendConnectionStatus', 'chooseDefaultConnection']);
  });

  // The credentials go in only when "Yes" runs the connect (the state service's follow-up), so
  // a "No" leaves the row's record as it was.
  it('a connect question leaves the row untouched until it is answered', () => {
    data.login.next(account);
    create();
    const before = { ...data.freeVpns.value[0] };
    row('Alpha').querySelector<HTMLElement>('.icon-btn:not(.blue)')!.click();
    expect(data.questions.length).toBe(1);
    expect({ ...data.freeVpns.value[0] }).toEqual(before);
  });

  it('a disconnect question copies nothing', () => {
    data.login.next(account);
    data.isConnected.next(true);
    create();
    row('Alpha').querySelector<HTMLElement>('.icon-btn:not(.blue)')!.click();
    expect(data.freeVpns.value[0].username).toBeUndefined();
  });

  it('rows, cells, buttons and the badge carry no padding of their own', () => {
    data.login.next(account);
    create();
    const paddings = ['.server-name', '.server-actions', '.icon-btn', '.icon-btn.blue', '.default-location'].map(
      (selector) => {
        const style = getComputedStyle(host.querySelector(selector)!);
        return [selector, [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].filter((p) => p && p !== '0px')];
      },
    );
    expect(paddings.filter(([, set]) => set.length > 0)).toEqual([]);
  });

  it('an empty list shows no rows', () => {
    data.freeVpns.next([]);
    create();
    expect(host.querySelectorAll('.server-row').length).toBe(0);
  });
});
